// tests/world/test_frame_menu.cpp - the frame's menu: ESC rules, actions after the leave animation, F1
#include "world/world.h"

#include "engine/hge_headless.h"
#include "engine/hgefont.h"
#include "engine/hgeanim.h"
#include "engine/hgegui.h"
#include "engine/hgerect.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/level.h"
#include "world/editor.h"
#include "world/network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace
{

bool NoRender()
{
    return false;
}

struct FrameMenu : ::testing::Test
{
    HGEHeadless *engine = 0;
    char dataRoot[32];

    void SetUp() override
    {
        strcpy(dataRoot, "/tmp/quob_frame_XXXXXX");
        engine = hgeCreateHeadless();
        ASSERT_NE(nullptr, engine);
        hge = engine;
        ASSERT_NE(nullptr, mkdtemp(dataRoot));
        // levels 1, 7 and 100 have only their .ini: restarts load small empty levels
        for (const char *level : { "001", "007", "100" })
            WriteFile(std::string("levels/level") + level + ".ini", "[LevelSize]\nWidth=1024\nHeight=768\n");
        engine->SetDataRoot(dataRoot);
        engine->System_SetState(HGE_LOGFILE, "quob.log");
        engine->System_SetState(HGE_FRAMEFUNC, FrameFunc);
        engine->System_SetState(HGE_RENDERFUNC, NoRender);
        engine->SetFrameDelta(1.0f / 30);
        fnt = new hgeFont("font1.fnt");
        gui = new hgeGUI();
        gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
        gameState = 0;
        editorLayer = 0;
        levelNumber = 0;
        menuShown = 1;
        restartPending = 0;
        firstLoad = 0;
        countdownActive = 0;
        gotoLevelDialog = 0;
        localPlayer = 0;
        debugMode = 0;
        startLevelNumber = 1;
        keyRepeatCounter = 25;
        toggleRepeatCounter = 12;
        clientPort = 0;   // "Network Game" really connects; tests side by side need their own ports
        BuildMenu();
    }
    void TearDown() override
    {
        FreeResources();
        countdownActive = 0;
        CloseLevelDialogs();
        levelNotice[0] = 0;
        engine->SetDataRoot(0);
        std::filesystem::remove_all(dataRoot);
        engine->Release();
        hge = 0;
    }
    void WriteFile(const std::string &name, const std::string &bytes)
    {
        std::filesystem::path path = std::string(dataRoot) + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Log()
    {
        std::ifstream in(std::string(dataRoot) + "/quob.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Run(int frames)   // true when a frame ended the program
    {
        for (int i = 0; i < frames; i++)
            if (engine->RunFrame())
                return true;
        return false;
    }
    bool Tap(int key)      // held for one frame
    {
        engine->SetKey(key, true);
        bool quit = engine->RunFrame();
        engine->SetKey(key, false);
        return quit;
    }
    // the running game with its menu hidden
    void StartPlaying()
    {
        ClearMenu();
        menuShown = 0;
        gameState = 1;
        levelNumber = 1;
    }
    // chooses item id of the open menu once its fade-in is over; true when the program ended
    bool Choose(int id)
    {
        if (Run(30))
            return true;
        for (int i = 1; i < id; i++)
            if (Tap(HGEK_DOWN) || Run(2))
                return true;
        return Tap(HGEK_ENTER) || Run(30);
    }
};

} // namespace

TEST_F(FrameMenu, EscDoesNothingOnThePlainTitleScreenOrInTheLevelDialog)
{
    engine->SetKey(HGEK_ESCAPE, true);
    Run(30);
    EXPECT_EQ(1, menuShown);
    EXPECT_NE(nullptr, gui->GetCtrl(4));

    engine->SetKey(HGEK_ESCAPE, false);
    StartPlaying();
    gotoLevelDialog = 1;
    // ESC closes the dialog, and the press that closed it does not open the menu as well
    engine->SetKey(HGEK_ESCAPE, true);
    Run(5);
    engine->SetKey(HGEK_ESCAPE, false);
    EXPECT_EQ(0, gotoLevelDialog);
    EXPECT_EQ(0, menuShown);
    EXPECT_EQ(nullptr, gui->GetCtrl(1));
}

TEST_F(FrameMenu, HeldEscTogglesEveryTwelveFramesAndATapOnce)
{
    StartPlaying();
    engine->SetKey(HGEK_ESCAPE, true);
    std::vector<int> toggles;
    int shown = menuShown;
    for (int frame = 1; frame <= 30; frame++)
    {
        engine->RunFrame();
        if (menuShown != shown)
            toggles.push_back(frame);
        shown = menuShown;
    }
    engine->SetKey(HGEK_ESCAPE, false);
    EXPECT_EQ((std::vector<int>{ 1, 13, 25 }), toggles);
    EXPECT_EQ(1, menuShown);
    EXPECT_NE(nullptr, gui->GetCtrl(2));   // the game menu stands

    Run(12);
    Tap(HGEK_ESCAPE);
    Run(30);
    EXPECT_EQ(0, menuShown);
    EXPECT_EQ(nullptr, gui->GetCtrl(1));
}

TEST_F(FrameMenu, ActionFollowsWhenTheLeaveAnimationEnds)
{
    engine->SetFrameDelta(0.0625f);
    StartPlaying();
    Tap(HGEK_ESCAPE);
    Run(10);                   // the game menu has faded in
    Tap(HGEK_ENTER);           // "Mainscreen" has the focus
    int frames = 0;
    while (gameState == 1 && frames < 30)
    {
        engine->RunFrame();
        frames++;
    }
    // the last item waits 0.1 s and fades 0.1 s: 0.25 s have passed in the fourth frame
    EXPECT_EQ(4, frames);
    EXPECT_EQ(0, gameState);
    EXPECT_EQ(0, levelNumber);
    EXPECT_EQ(1, menuShown);
    EXPECT_NE(nullptr, gui->GetCtrl(4));   // the title menu was built
}

TEST_F(FrameMenu, EscBeforeTheLeaveAnimationEndsCancelsTheAction)
{
    engine->SetFrameDelta(0.01f);   // the leave animation takes 20 frames
    StartPlaying();
    Tap(HGEK_ESCAPE);
    Run(25);
    Tap(HGEK_ENTER);
    Run(5);
    Tap(HGEK_ESCAPE);
    Run(60);
    EXPECT_EQ(1, gameState);
    EXPECT_EQ(1, levelNumber);
    EXPECT_EQ(0, menuShown);
    EXPECT_EQ(nullptr, gui->GetCtrl(1));
}

TEST_F(FrameMenu, TitleChoices)
{
    struct Case
    {
        const char *what;
        int item, startLevel;
        int gameState, levelNumber, editorLayer, localPlayer, laterStart;
    } cases[] = {
        { "single player, default setting", 1, 1, 1, 1, 0, 0, 1 },
        { "single player, LevelNumber 7", 1, 7, 1, 7, 0, 0, 1 },
        { "network game", 2, 7, 1, 100, 0, NO_SLOT, 7 },
        { "editor", 3, 7, 2, 0, 1, 0, 7 },
    };
    for (const Case &c : cases)
    {
        TearDown();
        SetUp();
        startLevelNumber = c.startLevel;
        EXPECT_FALSE(Choose(c.item)) << c.what;
        EXPECT_EQ(c.gameState, gameState) << c.what;
        EXPECT_EQ(c.levelNumber, levelNumber) << c.what;
        EXPECT_EQ(c.editorLayer, editorLayer) << c.what;
        EXPECT_EQ(c.localPlayer, localPlayer) << c.what;
        EXPECT_EQ(0, menuShown) << c.what;
        EXPECT_EQ(nullptr, gui->GetCtrl(1)) << c.what;
        EXPECT_EQ(c.laterStart, startLevelNumber) << c.what;   // the setting serves one single-player game
    }
}

TEST_F(FrameMenu, FirstSinglePlayerAfterTheEditorTakesTheSettingThenLevelOne)
{
    startLevelNumber = 7;
    ASSERT_FALSE(Choose(3));            // "Editor"
    Tap(HGEK_ESCAPE);
    ASSERT_FALSE(Choose(1));            // "Mainscreen"
    ASSERT_EQ(0, gameState);
    ASSERT_FALSE(Choose(1));            // "Single Player"
    EXPECT_EQ(1, gameState);
    EXPECT_EQ(7, levelNumber);
    Run(12);
    Tap(HGEK_ESCAPE);
    ASSERT_FALSE(Choose(1));            // "Mainscreen"
    ASSERT_FALSE(Choose(1));            // "Single Player" again
    EXPECT_EQ(1, levelNumber);
}

TEST_F(FrameMenu, ExitAndExitGameEndTheProgram)
{
    EXPECT_TRUE(Choose(4));
    TearDown();
    SetUp();
    StartPlaying();
    Tap(HGEK_ESCAPE);
    EXPECT_TRUE(Choose(2));
}

TEST_F(FrameMenu, MainscreenWhileWaitingForASlotGoesBackToSlotZero)
{
    ASSERT_FALSE(Choose(2));
    ASSERT_EQ(NO_SLOT, localPlayer);
    Run(10);                            // frames go on without a slot; the restart waits
    EXPECT_EQ(1, restartPending);
    Run(10);
    Tap(HGEK_ESCAPE);
    ASSERT_FALSE(Choose(1));            // "Mainscreen"
    EXPECT_EQ(0, localPlayer);
    EXPECT_EQ(0, gameState);
    EXPECT_EQ(0, levelNumber);
    EXPECT_EQ(0, restartPending);       // the title scene was loaded
    EXPECT_EQ(0, connected);
    ASSERT_FALSE(Choose(1));            // a single-player game can follow
    EXPECT_EQ(1, gameState);
    EXPECT_EQ(1, levelNumber);
}

unsigned int frozenNow;
unsigned int FrozenClock() { return frozenNow; }

TEST_F(FrameMenu, ANetworkGameWithoutAnAnswerGoesBackToTheTitleMenuWithItsNotice)
{
    networkClock = FrozenClock;
    frozenNow = 1000;
    serverPort = 9;                          // discard: nobody answers a game there
    ASSERT_FALSE(Choose(2));                 // "Network Game"
    ASSERT_EQ(NO_SLOT, localPlayer);
    ASSERT_EQ(1, connected);
    frozenNow += SLOT_WAIT_LIMIT - 1;
    Run(1);
    EXPECT_EQ(1, gameState) << "still waiting";
    frozenNow += 1;
    Run(1);
    EXPECT_EQ(0, gameState);
    EXPECT_EQ(1, menuShown);
    EXPECT_NE(nullptr, gui->GetCtrl(4));     // the title menu again
    EXPECT_EQ(0, levelNumber);
    EXPECT_EQ(0, localPlayer);
    EXPECT_EQ(0, connected);
    EXPECT_NE(nullptr, strstr(networkNotice, "No server answered at 127.0.0.1:9")) << networkNotice;
    ASSERT_FALSE(Choose(1));                 // the next choice clears it
    EXPECT_EQ(1, gameState);
    EXPECT_STREQ("", networkNotice);
    networkClock = RakNet::GetTime;
}

TEST_F(FrameMenu, F1SwitchesTheGroundToolInDebugModeOnly)
{
    StartPlaying();
    Tap(HGEK_F1);
    EXPECT_EQ(0, editorLayer);          // debug mode is off

    debugMode = 1;
    Run(25);
    Tap(HGEK_F1);
    EXPECT_EQ(1, editorLayer);
    Run(25);
    Tap(HGEK_F1);
    EXPECT_EQ(0, editorLayer);

    gameState = 2;                      // nothing in the editor
    Run(25);
    Tap(HGEK_F1);
    EXPECT_EQ(0, editorLayer);
}

TEST_F(FrameMenu, ALevelWithoutFilesKeepsTheTitleMenuWithItsNotice)
{
    std::filesystem::remove(std::string(dataRoot) + "/levels/level100.ini");
    struct Case { const char *what; int item, startLevel; const char *notice; int level; } cases[] = {
        { "single player, LevelNumber 5", MENU_SINGLE_PLAYER, 5, "Level 5 has no files in levels/: see quob.log", 5 },
        { "network game without its arena", MENU_NETWORK_GAME, 1, "Level 100 has no files in levels/: see quob.log",
          100 },
    };
    for (const Case &c : cases)
    {
        startLevelNumber = c.startLevel;
        std::filesystem::remove(std::string(dataRoot) + "/quob.log");
        ASSERT_FALSE(Choose(c.item)) << c.what;
        EXPECT_EQ(GAME_TITLE, gameState) << c.what;
        EXPECT_EQ(1, menuShown) << c.what;
        EXPECT_NE(nullptr, gui->GetCtrl(MENU_EXIT)) << c.what << ": the title menu again";
        EXPECT_EQ(0, levelNumber) << c.what;
        EXPECT_EQ(0, restartPending) << c.what;
        EXPECT_EQ(0, connected) << c.what;
        EXPECT_EQ(0, localPlayer) << c.what;
        EXPECT_STREQ(c.notice, levelNotice) << c.what;
        EXPECT_EQ(c.startLevel, startLevelNumber) << c.what << ": the setting still names the level";
        std::string want;
        for (const char *ext : { "ini", "gnd", "enm", "obs", "dtm", "obj" })
        {
            char line[96];
            snprintf(line, sizeof line, "Level file levels//level%03d.%s is missing: level %d is not started\n",
                     c.level, ext, c.level);
            want += line;
        }
        EXPECT_EQ(want, Log()) << c.what;
        ASSERT_FALSE(Run(30)) << c.what;
        EXPECT_NE(nullptr, gui->GetCtrl(MENU_EXIT)) << c.what << ": the menu stays";
    }

    // one file is enough to start: the loader says what the level goes without
    WriteFile("levels/level005.gnd", "");
    startLevelNumber = 5;
    ASSERT_FALSE(Choose(MENU_SINGLE_PLAYER));
    EXPECT_EQ(GAME_PLAYING, gameState);
    EXPECT_EQ(5, levelNumber);
    EXPECT_STREQ("", levelNotice) << "the next choice clears it";
}

// the dialogs the editor leaves open close with it, with the save's result; the menu's keys act on it alone
TEST_F(FrameMenu, LeavingTheEditorClosesItsDialogs)
{
    struct Case { const char *what; int dialogKey; int exit; } cases[] = {
        { "save dialog, Mainscreen", HGEK_F1 + 4, MENU_MAINSCREEN },
        { "save dialog, Exit Game", HGEK_F1 + 4, MENU_EXIT_GAME },
        { "save dialog, F1 back to play", HGEK_F1 + 4, 0 },
        { "level dialog, F1 back to play", HGEK_F1 + 3, 0 },
    };
    for (const Case &c : cases)
    {
        TearDown();
        SetUp();
        levelWidth = 6080;
        levelHeight = 5120;
        debugMode = 1;
        if (c.exit != 0)
            ASSERT_FALSE(Choose(MENU_EDITOR)) << c.what;
        else
        {
            StartPlaying();
            Tap(HGEK_F1);                    // the ground tool inside the running game
            ASSERT_EQ(1, editorLayer) << c.what;
            Run(25);
        }
        Tap(c.dialogKey);
        Run(25);
        if (c.dialogKey == HGEK_F1 + 4)
        {
            ASSERT_EQ(1, saveLevelDialog) << c.what;
            dialogLevelNumber = 7;
            Tap(HGEK_ENTER);
            ASSERT_EQ(SAVE_DONE, levelSaveResult) << c.what;
            for (const char *ext : { "ini", "gnd", "enm", "obs", "dtm", "obj" })
                std::filesystem::remove(std::string(dataRoot) + "/levels/level007." + ext);
        }
        else
        {
            ASSERT_EQ(1, gotoLevelDialog) << c.what;
        }
        if (c.exit == 0)
        {
            Tap(HGEK_F1);
            EXPECT_EQ(0, editorLayer) << c.what;
        }
        else
        {
            Run(12);
            Tap(HGEK_ESCAPE);                // the menu opens over the save dialog
            ASSERT_EQ(1, menuShown) << c.what;
            Run(30);
            // DOWN moves the focus round the two items, ENTER chooses: neither reaches the dialog
            for (int i = 0; i < (c.exit == MENU_MAINSCREEN ? 2 : 3); i++)
            {
                Tap(HGEK_DOWN);
                Run(2);
            }
            EXPECT_EQ(7, dialogLevelNumber) << c.what;
            bool ended = Tap(HGEK_ENTER) || Run(30);
            EXPECT_EQ(c.exit == MENU_EXIT_GAME, ended) << c.what;
            EXPECT_FALSE(std::filesystem::exists(std::string(dataRoot) + "/levels/level007.ini"))
                << c.what << ": ENTER chose the item and saved nothing";
            EXPECT_EQ(c.exit == MENU_MAINSCREEN ? GAME_TITLE : GAME_EDITOR, gameState) << c.what;
        }
        EXPECT_EQ(0, saveLevelDialog) << c.what;
        EXPECT_EQ(0, gotoLevelDialog) << c.what;
        EXPECT_EQ(SAVE_NONE, levelSaveResult) << c.what;
    }
}
