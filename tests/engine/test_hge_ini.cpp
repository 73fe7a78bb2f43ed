// tests/engine/test_hge_ini.cpp - ini files: profile rules, defaults, kept texts, writing one key
#include "tests/fixtures/hge_folder.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef HgeFolderTest HgeIni;

TEST_F(HgeIni, ReadsWithProfileRules)
{
    WriteFile("main.ini",
              "; settings\r\n"
              "[Screensize]\r\n"
              "Width=1280\r\n"
              "  height =  720  \r\n"
              ";Width=1\r\n"
              "\r\n"
              "[network]\r\n"
              "Name = \"Tank Ace\"\r\n"
              "ServerPort=60000junk\r\n"
              "ClientPort=abc\r\n"
              "[Screensize]\r\n"
              "Width=9\r\n");
    hge->System_SetState(HGE_INIFILE, "main.ini");
    struct Case { const char *section, *key; int def, want; } cases[] = {
        { "Screensize", "Width", 1024, 1280 },      // the first section of a name counts
        { "SCREENSIZE", "HEIGHT", 768, 720 },       // case and blanks do not matter
        { "Network", "ServerPort", 80, 60000 },     // leading digits
        { "Network", "ClientPort", 60001, 60001 },  // no number: the default
        { "Network", "Missing", 5, 5 },
        { "Globals", "LevelNumber", 1, 1 },         // missing section
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.want, hge->Ini_GetInt(c.section, c.key, c.def)) << c.section << "/" << c.key;
    EXPECT_STREQ("Tank Ace", hge->Ini_GetString("NETWORK", "name", "UNNAMED CLIENT"));
}

TEST_F(HgeIni, MissingFileGivesDefaultsBeforeInitiate)
{
    hge->System_SetState(HGE_INIFILE, "main.ini");
    EXPECT_EQ(1024, hge->Ini_GetInt("Screensize", "Width", 1024));
    EXPECT_STREQ("127.0.0.1", hge->Ini_GetString("Network", "ServerIP", "127.0.0.1"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/main.ini"));   // reading creates nothing
}

TEST_F(HgeIni, ReturnedTextStaysValid)
{
    WriteFile("a.ini", "[Network]\nName=first\nServerIP=10.0.0.1\n");
    hge->System_SetState(HGE_INIFILE, "a.ini");
    const char *name = hge->Ini_GetString("Network", "Name", "x");
    const char *address = hge->Ini_GetString("Network", "ServerIP", "x");
    std::string temporaryDefault = "made on the fly";
    const char *fallback = hge->Ini_GetString("Network", "Nothing", temporaryDefault.c_str());
    temporaryDefault.assign("overwritten text");
    WriteFile("a.ini", "[Network]\nName=second\n");
    EXPECT_STREQ("second", hge->Ini_GetString("Network", "Name", "x"));
    EXPECT_STREQ("first", name);
    EXPECT_STREQ("10.0.0.1", address);
    EXPECT_STREQ("made on the fly", fallback);
}

TEST_F(HgeIni, SetIntKeepsEveryOtherLine)
{
    const char *before =
        "; level size\r\n"
        "[LevelSize]\r\n"
        "Width=6080\r\n"
        "Height=5120\r\n"
        "\r\n"
        "[Players]\r\n"
        "100=64\r\n";
    WriteFile("levels/level001.ini", before);
    hge->System_SetState(HGE_INIFILE, "levels\\level001.ini");
    hge->Ini_SetInt("levelsize", "WIDTH", 640);      // replaced in place, keeping its spelling
    hge->Ini_SetInt("Players", "200", -32);          // added to its section
    hge->Ini_SetInt("Extra", "Count", 3);            // new section at the end
    EXPECT_EQ("; level size\r\n"
              "[LevelSize]\r\n"
              "Width=640\r\n"
              "Height=5120\r\n"
              "\r\n"
              "[Players]\r\n"
              "100=64\r\n"
              "200=-32\r\n"
              "[Extra]\r\n"
              "Count=3\r\n",
              ReadFile("levels/level001.ini"));
    EXPECT_EQ(640, hge->Ini_GetInt("LevelSize", "Width", 0));
    EXPECT_EQ(-32, hge->Ini_GetInt("Players", "200", 0));
}

TEST_F(HgeIni, SetIntCreatesMissingFile)
{
    hge->System_SetState(HGE_INIFILE, "new.ini");
    hge->Ini_SetInt("Players", "131", 2147483647);
    hge->Ini_SetInt("Players", "231", -2147483647 - 1);
    EXPECT_EQ(2147483647, hge->Ini_GetInt("Players", "131", 0));
    EXPECT_EQ(-2147483647 - 1, hge->Ini_GetInt("Players", "231", 0));
    EXPECT_EQ("[Players]\n131=2147483647\n231=-2147483648\n", ReadFile("new.ini"));
}

TEST_F(HgeIni, SetIntKeepsHowTheLastLineEnds)
{
    // the last line ends in a lone carriage return, in nothing, or in a full line end
    struct Case { const char *what, *before, *section, *key; int value; const char *after; } cases[] = {
        { "lone CR, key of another section", "[A]\r\nx=1\r\n[B]\r\ny=2\r", "A", "x", 5,
          "[A]\r\nx=5\r\n[B]\r\ny=2\r" },
        { "lone CR, key added in another section", "[A]\r\nx=1\r\n[B]\r\ny=2\r", "A", "z", 5,
          "[A]\r\nx=1\r\nz=5\r\n[B]\r\ny=2\r" },
        { "lone CR, that very key", "[A]\nx=1\ny=2\r", "A", "y", 7, "[A]\nx=1\ny=7\r" },
        { "lone CR, a key added after it", "[A]\nx=1\ny=2\r", "A", "z", 5, "[A]\nx=1\ny=2\nz=5\n" },
        { "no line end, key before it", "[A]\nx=1\ny=2", "A", "x", 3, "[A]\nx=3\ny=2" },
        { "no line end, new section after it", "[A]\r\nx=1", "B", "k", 3, "[A]\r\nx=1\r\n[B]\r\nk=3\r\n" },
        { "two CRs before the LF", "[A]\nx=1\ny=2\r\r\n", "A", "x", 4, "[A]\nx=4\ny=2\r\r\n" },
    };
    for (const Case &c : cases)
    {
        WriteFile("end.ini", c.before);
        hge->System_SetState(HGE_INIFILE, "end.ini");
        hge->Ini_SetInt(c.section, c.key, c.value);
        EXPECT_EQ(c.after, ReadFile("end.ini")) << c.what;
        EXPECT_EQ(c.value, hge->Ini_GetInt(c.section, c.key, -1)) << c.what;
    }
    WriteFile("end.ini", "[B]\r\ny=2\r");
    hge->System_SetState(HGE_INIFILE, "end.ini");
    EXPECT_EQ(2, hge->Ini_GetInt("B", "y", -1));   // the carriage return is no part of the value
}

// a file ending in two CRs has a last line whose text ends in a CR (the reader takes the second CR for the
// line's end); a line written after it, and a later write of that key, leave that text as it was
TEST_F(HgeIni, SetIntAfterALastLineEndingInACarriageReturnKeepsIt)
{
    struct Case { const char *before, *section, *key, *after, *again; } cases[] = {
        { "\r\r", "s", "n", "\r\r\n[s]\nn=1\n", "\r\r\n[s]\nn=2\n" },
        { "x\r\r", "s", "n", "x\r\r\n[s]\nn=1\n", "x\r\r\n[s]\nn=2\n" },
        { "[a]\nk=v\r\r", "a", "n", "[a]\nk=v\r\r\nn=1\n", "[a]\nk=v\r\r\nn=2\n" },
        { "[a]\nk=v\r\r", "b", "n", "[a]\nk=v\r\r\n[b]\nn=1\n", "[a]\nk=v\r\r\n[b]\nn=2\n" },
        { "[a]\nk=v\r\r", "a", "k", "[a]\nk=1\r", "[a]\nk=2\r" },
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(c.before)) + " " + c.section + " " + c.key);
        WriteFile("end.ini", c.before);
        hge->System_SetState(HGE_INIFILE, "end.ini");
        hge->Ini_SetInt(c.section, c.key, 1);
        EXPECT_EQ(c.after, ReadFile("end.ini"));
        hge->Ini_SetInt(c.section, c.key, 2);
        EXPECT_EQ(c.again, ReadFile("end.ini"));
        EXPECT_EQ(2, hge->Ini_GetInt(c.section, c.key, -1));
        if (strcmp(c.key, "k") != 0 && c.before[0] == '[')
        {
            EXPECT_STREQ("v\r", hge->Ini_GetString("a", "k", ""));
        }
    }
}

// a file read once is kept while it stays as it was; every change must still be seen: one made at once
// (the file clock may not have moved), one that keeps size and modification time, and a removal
TEST_F(HgeIni, ChangedFileIsReadAgain)
{
    hge->System_SetState(HGE_INIFILE, "level.ini");
    WriteFile("level.ini", "[LevelSize]\nWidth=100\n");
    EXPECT_EQ(100, hge->Ini_GetInt("LevelSize", "Width", 0));
    WriteFile("level.ini", "[LevelSize]\nWidth=200\n");
    EXPECT_EQ(200, hge->Ini_GetInt("LevelSize", "Width", 0));

    // once the file has settled it is kept; rewriting it in place with its old time is still a change
    std::string path = folder + "/level.ini";
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    usleep(2100 * 1000);
    EXPECT_EQ(200, hge->Ini_GetInt("LevelSize", "Width", 0));
    EXPECT_EQ(200, hge->Ini_GetInt("LevelSize", "Width", 0));
    {
        FILE *f = fopen(path.c_str(), "r+");
        ASSERT_TRUE(f);
        fputs("[LevelSize]\nWidth=300\n", f);
        fclose(f);
    }
    struct timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
    EXPECT_EQ(300, hge->Ini_GetInt("LevelSize", "Width", 0));

    std::filesystem::remove(path);
    EXPECT_EQ(7, hge->Ini_GetInt("LevelSize", "Width", 7));
}
