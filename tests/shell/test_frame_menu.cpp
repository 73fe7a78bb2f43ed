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
#include "world/network.h"

#include <gtest/gtest.h>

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
        engine->SetDataRoot(dataRoot);   // no level files: restarts load empty levels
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
        CloseNetworkGame();
        delete gui;
        gui = 0;
        delete fnt;
        fnt = 0;
        localPlayer = 0;
        countdownActive = 0;
        EmptyWorld();
        engine->SetDataRoot(0);
        rmdir(dataRoot);
        engine->Release();
        hge = 0;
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
