// tests/shell/test_campaign.cpp - the shipped campaign from the title menu through every key, door and exit of
// levels 1 to 3 and back to the title menu, frame by frame through the frame callback
#include "tests/fixtures/game_data.h"

#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "engine/hgerect.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/entities.h"
#include "world/level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

bool NoRender()
{
    return false;
}

struct Target
{
    std::string what;
    float x, y;
    int key;       // 0..2: the key object of that number; -1 none
    int door;      // 0..2: the door of that number; -1 none
    bool exit;
};

class Campaign : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        engine->System_SetState(HGE_FRAMEFUNC, FrameFunc);
        engine->System_SetState(HGE_RENDERFUNC, NoRender);
        engine->SetFrameDelta(1.0f / 30);
        LoadAssets();
        fnt = new hgeFont("font1.fnt");
        gui = new hgeGUI();
        gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
        // as the program starts: the first frame loads the title scene under the title menu
        gameState = GAME_TITLE;
        editorLayer = 0;
        levelNumber = 0;
        startLevelNumber = 1;
        menuShown = 1;
        restartPending = 1;
        firstLoad = 1;
        countdownActive = 0;
        gotoLevelDialog = 0;
        localPlayer = 0;
        connected = 0;
        returnToTitlePending = 0;
        keyRepeatCounter = 25;
        toggleRepeatCounter = 12;
        BuildMenu();
    }

    void TearDown() override
    {
        FreeResources();
        gameState = GAME_TITLE;
        menuShown = 1;
        GameDataTest::TearDown();
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            engine->RunFrame();
    }

    void Tap(int key)
    {
        engine->SetKey(key, true);
        engine->RunFrame();
        engine->SetKey(key, false);
    }

    // the start countdown is shown and ended by the drawing, which this test leaves out
    void EndCountdown()
    {
        countdownActive = 0;
    }

    // keys, then the door each opens, in key order, then the exit
    std::vector<Target> Targets()
    {
        std::vector<Target> targets;
        for (int k = 0; k < 3; k++)
        {
            for (LevelObject *o = objects.head; o; o = o->next)
                if (o->type == OBJECT_KEY_1 + k)
                    targets.push_back({ "key " + std::to_string(k + 1), o->x, o->y, k, -1, false });
            for (Obstacle *o = obstacles.head; o; o = o->next)
                if (o->type == OBSTACLE_DOOR_1 + k)
                    targets.push_back({ "door " + std::to_string(k + 1), o->x, o->y, -1, k, false });
        }
        for (LevelObject *o = objects.head; o; o = o->next)
            if (o->type == OBJECT_EXIT)
                targets.push_back({ "exit", o->x, o->y, -1, -1, true });
        return targets;
    }

    // the local tank put down on the spot, standing, as the player would have driven it there
    void PlaceLocalTank(float x, float y)
    {
        Player &p = players[localPlayer];
        p.x = x;
        p.y = y;
        p.speed = 0;
        p.life = 100;
        p.tankRect->SetRadius(x, y, (float)p.radius);
    }

    int DoorsLeft(int door)
    {
        int n = 0;
        for (Obstacle *o = obstacles.head; o; o = o->next)
            n += o->type == OBSTACLE_DOOR_1 + door;
        return n;
    }
};

} // namespace

TEST_F(Campaign, CanBeFinishedFromTheTitleMenuBackToIt)
{
    Run(30);                                 // the title scene under the menu
    ASSERT_EQ(0, levelNumber);
    Tap(HGEK_ENTER);                         // "Single Player" has the focus
    Run(30);
    ASSERT_EQ(GAME_PLAYING, gameState);

    struct Level { int number, width, height; } levels[] = { { 1, 3072, 3328 }, { 2, 2304, 1792 }, { 3, 2560, 1920 } };
    for (const Level &level : levels)
    {
        SCOPED_TRACE("level " + std::to_string(level.number));
        ASSERT_EQ(level.number, levelNumber);
        ASSERT_EQ(0, restartPending);
        ASSERT_EQ(level.width, levelWidth);
        ASSERT_EQ(level.height, levelHeight);
        ASSERT_EQ(1, countdownActive);
        ASSERT_EQ(startX[0], (int)players[0].x);   // the tank stands at its start
        EndCountdown();

        std::vector<Target> targets = Targets();
        ASSERT_FALSE(targets.empty());
        ASSERT_TRUE(targets.back().exit);
        for (const Target &t : targets)
        {
            SCOPED_TRACE(t.what);
            int doorsBefore = t.door >= 0 ? DoorsLeft(t.door) : 0;
            PlaceLocalTank(t.x, t.y);
            engine->RunFrame();
            if (t.key >= 0)
            {
                EXPECT_EQ(1, players[0].keys[t.key]);
            }
            if (t.door >= 0)
            {
                EXPECT_EQ(doorsBefore - 1, DoorsLeft(t.door));
            }
        }
        if (level.number < 3)
        {
            EXPECT_EQ(1, restartPending);
            EXPECT_EQ(level.number + 1, levelNumber);
            engine->RunFrame();              // the restart loads the next level
            EXPECT_EQ(0, players[0].keys[0]);
        }
    }

    // the last exit: no level 4, so the campaign is over and the title menu stands again
    EXPECT_EQ(GAME_TITLE, gameState);
    EXPECT_EQ(1, menuShown);
    EXPECT_NE(nullptr, gui->GetCtrl(MENU_EXIT));
    EXPECT_EQ(0, levelNumber);
    EXPECT_EQ(0, returnToTitlePending);
    engine->RunFrame();                      // the restart loads the title scene
    EXPECT_EQ(0, restartPending);
    EXPECT_EQ(1280, levelWidth);
    EXPECT_EQ(896, levelHeight);
    EXPECT_EQ(-1, players[0].life);          // no tank in the title scene
    EXPECT_EQ(0, countdownActive);

    Run(30);                                 // and a new game can start from it
    Tap(HGEK_ENTER);
    Run(30);
    EXPECT_EQ(GAME_PLAYING, gameState);
    EXPECT_EQ(1, levelNumber);
}
