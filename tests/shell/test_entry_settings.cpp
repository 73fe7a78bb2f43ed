// tests/shell/test_entry_settings.cpp - the start-up settings from "main.ini": defaults, partial files, limits
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/world.h"

#include "engine/hge_headless.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace
{

struct Settings
{
    int width, height, level, decals, god, debug;
    std::string name;
    int serverPort, clientPort;
};

const Settings defaults = { 1024, 768, 1, 5000, 0, 0, "UNNAMED CLIENT", 80, 60001 };

// reads the settings from a data folder holding iniText as "main.ini" (none when iniText is null)
Settings ReadFrom(const char *iniText)
{
    char root[] = "/tmp/quob_settings_XXXXXX";
    EXPECT_NE(nullptr, mkdtemp(root));
    std::string ini = std::string(root) + "/main.ini";
    if (iniText)
    {
        FILE *f = fopen(ini.c_str(), "w");
        EXPECT_NE(nullptr, f);
        fputs(iniText, f);
        fclose(f);
    }
    HGEHeadless *engine = hgeCreateHeadless();
    EXPECT_NE(nullptr, engine);
    hge = engine;
    engine->SetDataRoot(root);
    // values that no case expects, so a setting left unread shows
    screenWidth = screenHeight = startLevelNumber = maxDecals = godMode = debugMode = -7;
    serverPort = clientPort = -7;
    strcpy(playerName, "stale");
    ReadSettings();
    Settings got = { screenWidth, screenHeight, startLevelNumber, maxDecals, godMode, debugMode, playerName,
                     serverPort, clientPort };
    engine->SetDataRoot(0);
    engine->Release();
    hge = 0;
    unlink(ini.c_str());
    rmdir(root);
    return got;
}

void ExpectSettings(const Settings &want, const Settings &got, const char *what)
{
    EXPECT_EQ(want.width, got.width) << what;
    EXPECT_EQ(want.height, got.height) << what;
    EXPECT_EQ(want.level, got.level) << what;
    EXPECT_EQ(want.decals, got.decals) << what;
    EXPECT_EQ(want.god, got.god) << what;
    EXPECT_EQ(want.debug, got.debug) << what;
    EXPECT_EQ(want.name, got.name) << what;
    EXPECT_EQ(want.serverPort, got.serverPort) << what;
    EXPECT_EQ(want.clientPort, got.clientPort) << what;
}

} // namespace

TEST(Settings, DefaultsWithoutMainIni)
{
    ExpectSettings(defaults, ReadFrom(0), "no main.ini");
}

TEST(Settings, PartialFileChangesOnlyWhatItSets)
{
    Settings want = defaults;
    want.serverPort = 60000;
    ExpectSettings(want, ReadFrom("[Network]\nServerPort=60000\n"), "server port only");

    want = defaults;
    want.width = 800;
    want.height = 600;
    want.level = 12;
    want.debug = 1;
    ExpectSettings(want, ReadFrom("[Screensize]\nWidth=800\nHeight=600\n[Globals]\nLevelNumber=12\nDebugMode=1\n"),
                   "screen and globals");
}

TEST(Settings, NameIsCutTo39Characters)
{
    std::string name(50, 'N');
    Settings want = defaults;
    want.name = name.substr(0, 39);
    ExpectSettings(want, ReadFrom(("[Network]\nName=" + name + "\n").c_str()), "long name");
}

TEST(Settings, LevelNumberOutsideTheLevelFilesStartsLevelOne)
{
    for (const char *value : { "0", "-3", "1000" })
    {
        Settings got = ReadFrom((std::string("[Globals]\nLevelNumber=") + value + "\n").c_str());
        EXPECT_EQ(1, got.level) << value;
    }
    EXPECT_EQ(999, ReadFrom("[Globals]\nLevelNumber=999\n").level);
}
