// tests/world/test_tanks_control.cpp - the camera and its glide, the interface bar, driving and turning, the
// trigger, the homing mark, weapon keys, display toggles, the host's level dialog, the revive, the fire loop
#include "tests/world/test_tanks_fixture.h"

#include "net/raknet.h"

TEST_F(TankTest, CameraCentresTheTankInsideTheLevel)
{
    struct Case { const char *what; int levelW, levelH; float x, y; int scrollX, scrollY; } cases[] = {
        { "centred", 2048, 2048, 1000, 1000, 512 - 1000, 384 - 1000 },
        { "fractions drop toward zero", 2048, 2048, 1000.7f, 1000.2f, -488, -616 },
        { "near the top left corner", 2048, 2048, 100, 100, 0, 0 },
        { "near the bottom right corner", 2048, 2048, 2000, 2000, 1024 - 2048, 768 - 2048 },
        { "a level smaller than the screen sits at a positive offset", 800, 600, 400, 300, 224, 168 },
    };
    for (const Case &c : cases)
    {
        ResetView();
        levelWidth = c.levelW;
        levelHeight = c.levelH;
        Local().x = c.x;
        Local().y = c.y;
        Frames(1);
        EXPECT_EQ(c.scrollX, scrollX) << c.what;
        EXPECT_EQ(c.scrollY, scrollY) << c.what;
        EXPECT_EQ(c.scrollX != 0 || c.scrollY != 0, scrollChanged == 1) << c.what;
        Frames(1);
        EXPECT_EQ(0, scrollChanged) << c.what;
        EXPECT_EQ(c.scrollX, prevScrollX) << c.what;   // the previous frame's scroll, for the trails
        EXPECT_EQ(c.scrollY, prevScrollY) << c.what;
    }
}

TEST_F(TankTest, CameraGlideEndsOnItsTargetOrAtTheLevelEdge)
{
    Local().x = Local().y = 1000;
    struct Case { const char *what; int panX, panY; int frames; int endX, endY; } cases[] = {
        { "20 pixels a frame to a target inside the level", -600, -616, 6, -600, -616 },
        { "both axes, the longer one decides", -400, -500, 6, -400, -500 },
        { "a target beyond the left edge stops at the edge", 300, -616, 25, 0, -616 },
        { "a target beyond the bottom edge stops at the edge", -488, -5000, 34, -488, -1280 },
    };
    for (const Case &c : cases)
    {
        ResetView();
        Frames(1);   // following the tank: (-488, -616)
        cameraPanActive = 1;
        cameraPanX = c.panX;
        cameraPanY = c.panY;
        Frames(c.frames - 1);
        EXPECT_EQ(1, cameraPanActive) << c.what;
        Frames(1);
        EXPECT_EQ(0, cameraPanActive) << c.what;
        EXPECT_EQ(c.endX, scrollX) << c.what;
        EXPECT_EQ(c.endY, scrollY) << c.what;
        Frames(1);   // and the camera follows the tank again
        EXPECT_EQ(-488, scrollX) << c.what;
        EXPECT_EQ(-616, scrollY) << c.what;
    }
}

TEST_F(TankTest, InterfaceBarSlidesAwayAndHomeWithQ)
{
    Hold('Q');
    Frames(1);
    EXPECT_EQ(-2, interfaceBarY);
    EXPECT_EQ(1, keyRepeatCounter);   // Q holds back the editor keys: reset to 0, then one frame's rise
    Release('Q');
    Frames(33);
    EXPECT_EQ(-68, interfaceBarY);
    EXPECT_EQ(-1, interfaceBarDir);
    Frames(1);
    EXPECT_EQ(0, interfaceBarDir);
    Frames(5);
    EXPECT_EQ(-68, interfaceBarY);   // at rest until Q again
    Hold('Q');
    Frames(34);
    EXPECT_EQ(0, interfaceBarY);
    Frames(1);
    EXPECT_EQ(0, interfaceBarDir);
    Frames(1);
    EXPECT_EQ(-2, interfaceBarY);   // held: the next slide starts at once

    Release('Q');
    interfaceBarY = interfaceBarDir = 0;
    editorLayer = 1;
    Hold('Q');
    Frames(3);
    EXPECT_EQ(0, interfaceBarY);   // not while editing
}

TEST_F(TankTest, DrivingAcceleratesToTheDampedSpeedAndCoasts)
{
    struct Case { const char *what; int key; float speed; float dx; } cases[] = {
        { "W drives forward", 'W', 0.85f * 22 / 30 / 0.15f, +1 },
        { "S drives backward", 'S', -0.85f * 22 / 30 / 0.15f, -1 },
    };
    for (const Case &c : cases)
    {
        SpawnPlayer(0);
        Hold(c.key);
        Frames(90);
        Release(c.key);
        EXPECT_NEAR(c.speed, Local().speed, 1e-3) << c.what;   // s = 0.85 (s + 22 / 30)
        EXPECT_GT((Local().x - 500) * c.dx, 300) << c.what;
        EXPECT_FLOAT_EQ(400, Local().y) << c.what;
        float before = Local().speed;
        Frames(1);
        EXPECT_FLOAT_EQ(before * 0.85f, Local().speed) << c.what;
    }

    // a tile under the tank damps harder
    SpawnPlayer(0);
    AddGroundTile(1, 0, 0, 0, 480, 416, 0.5f, 0, 0, 0);
    Hold('W');
    Frames(1);
    EXPECT_FLOAT_EQ(0.85f * 0.5f * 22.0f / 30, Local().speed);
}

TEST_F(TankTest, TurningFollowsTheTurnRateAndTheGround)
{
    struct Case { const char *what; std::vector<int> keys; float friction; float angle; } cases[] = {
        { "A turns left and wraps below 0", { 'A' }, 0, FULL_TURN - 1.0f },
        { "D turns right", { 'D' }, 0, 1.0f },
        { "both cancel", { 'A', 'D' }, 0, 0 },
        { "the ground's factor slows the turn", { 'D' }, 0.5f, 0.5f },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        if (c.friction > 0)
        {
            AddGroundTile(1, 0, 0, 0, 480, 416, c.friction, 0, 0, 0);
            Frames(1);   // the factor comes from the ground of the previous frame
        }
        for (int key : c.keys)
            Hold(key);
        Frames(15);   // half a second at 2 radians per second
        for (int key : c.keys)
            Release(key);
        EXPECT_NEAR(c.angle, Local().angle, 1e-4) << c.what;
    }
}

TEST_F(TankTest, TreadsLayATrackMarkEveryThirdFrame)
{
    struct Case { const char *what; int key; int frames; int marks; int trackFrame; } cases[] = {
        { "W: the first frame wraps to 2", 'W', 1, 1, 2 },
        { "W: three marks in nine frames", 'W', 9, 3, 0 },
        { "S: the first wrap after three frames", 'S', 2, 0, 2 },
        { "S: three marks in nine frames", 'S', 9, 3, 0 },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        Hold(c.key);
        Frames(c.frames);
        Release(c.key);
        EXPECT_EQ(c.marks, CountDecals(DECAL_TRACK)) << c.what;
        EXPECT_EQ(c.trackFrame, Local().trackFrame) << c.what;
    }
    // a mark lies across the tank's path, where the tank stood
    EmptyAllLists();
    SpawnPlayer(0);
    Hold('W');
    Frames(1);
    ASSERT_TRUE(decals.head);
    EXPECT_FLOAT_EQ(HALF_PI, decals.head->angle);
    EXPECT_FLOAT_EQ(500, decals.head->x);
}

TEST_F(TankTest, EngineSoundHoldsTwentyFramesAfterDriving)
{
    Hold('W');
    Frames(1);
    Release('W');
    std::vector<RecordedSound> started = PlayedOf(SOUND_TANK_ENGINE);
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(0, started[0].volume);   // starts silent, steered from the next frame
    EXPECT_TRUE(started[0].loop);
    HCHANNEL channel = engineChannels[0];
    Frames(19);
    EXPECT_EQ(1, Local().moving);
    EXPECT_TRUE(engine->Channel_IsPlaying(channel));
    EXPECT_EQ(15, engine->ChannelVolume(channel));
    Frames(1);
    EXPECT_EQ(0, Local().moving);
    EXPECT_TRUE(engine->ChannelStopped(channel));

    // turning keeps the engine running only while the key is down
    Hold('A');
    Frames(2);
    EXPECT_EQ(1, Local().moving);
    Release('A');
    Frames(1);
    EXPECT_EQ(0, Local().moving);
}

TEST_F(TankTest, TriggerFiresOncePerCooldown)
{
    struct Case { const char *what; int key; } cases[] = {
        { "ENTER", HGEK_ENTER },
        { "the left mouse button", HGEK_LBUTTON },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        SpawnPlayer(0);
        Hold(c.key);
        Frames(1);
        EXPECT_EQ(1, projectiles.count) << c.what;
        EXPECT_EQ(45, Local().cooldownLimit) << c.what;
        Frames(44);
        EXPECT_EQ(1, projectiles.count) << c.what;
        Frames(1);
        EXPECT_EQ(2, projectiles.count) << c.what;   // 45 frames after the first
        Release(c.key);
    }
}

TEST_F(TankTest, OpenMenuHoldsTheTriggerButNotTheTreads)
{
    menuShown = 1;
    Local().weapon = 2;
    Local().chargeLimit = 15;
    Local().chargeCounter = 7;
    Local().firing = 1;
    Hold(HGEK_ENTER);
    Hold('W');
    Frames(1);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(0, Local().chargeLimit);
    EXPECT_EQ(0, Local().chargeCounter);
    EXPECT_EQ(0, Local().firing);
    EXPECT_GT(Local().speed, 0);
}

TEST_F(TankTest, RightButtonPlacesTheHomingMarkUnderTheMouse)
{
    Frames(1);   // the camera settles: scroll (0, -16)
    Local().weapon = 1;
    engine->SetMousePos(600, 300);
    Hold(HGEK_RBUTTON);
    Frames(1);
    EXPECT_EQ(0, targetMarks.count);   // only the guided missile uses a mark

    Local().weapon = 4;
    Frames(1);
    engine->SetMousePos(650, 320);
    Frames(1);
    ASSERT_EQ(1, targetMarks.count);   // one mark that follows the mouse
    EXPECT_FLOAT_EQ(650, targetMarks.head->x);
    EXPECT_FLOAT_EQ(320 + 16, targetMarks.head->y);
    EXPECT_EQ(0, targetMarks.head->tag);
    Release(HGEK_RBUTTON);

    Hold('4');   // choosing a weapon, even the same one, takes the mark away
    Frames(1);
    EXPECT_EQ(0, targetMarks.count);
}

TEST_F(TankTest, WeaponKeysChooseTheWeaponLastKeyWins)
{
    struct Case { const char *what; std::vector<int> keys; int weapon; } cases[] = {
        { "1", { '1' }, 1 },
        { "9", { '9' }, 9 },
        { "0 is weapon 10", { '0' }, 10 },
        { "[ is weapon 11", { HGEK_LBRACKET }, 11 },
        { "] is weapon 12", { HGEK_RBRACKET }, 12 },
        { "2 and 7 together", { '2', '7' }, 7 },
        { "1 and ] together", { '1', HGEK_RBRACKET }, 12 },
    };
    for (const Case &c : cases)
    {
        Local().weapon = 5;
        for (int key : c.keys)
            Hold(key);
        Frames(1);
        for (int key : c.keys)
            Release(key);
        EXPECT_EQ(c.weapon, Local().weapon) << c.what;
    }
}

TEST_F(TankTest, DisplayTogglesActOncePerTwelveFrames)
{
    struct Case { const char *what; int key; int *flag; bool isConnected; int frames; int changes; } cases[] = {
        { "X held 25 frames", 'X', &overlayX, false, 25, 3 },
        { "X tapped", 'X', &overlayX, false, 1, 1 },
        { "M held 13 frames", 'M', &minimapShown, false, 13, 2 },
        { "TAB alone in the level does nothing", HGEK_TAB, &scoreboardShown, false, 25, 0 },
        { "TAB in a network game", HGEK_TAB, &scoreboardShown, true, 13, 2 },
    };
    for (const Case &c : cases)
    {
        connected = c.isConnected;
        toggleRepeatCounter = 12;
        int changes = 0, last = *c.flag;
        Hold(c.key);
        for (int f = 0; f < c.frames; f++)
        {
            Frames(1);
            changes += *c.flag != last;
            last = *c.flag;
        }
        Release(c.key);
        EXPECT_EQ(c.changes, changes) << c.what;
    }
    connected = 0;

    // the toggles share their counter: of two keys in one frame only the first acts
    toggleRepeatCounter = 12;
    overlayX = minimapShown = 1;
    Hold('X');
    Hold('M');
    Frames(1);
    EXPECT_EQ(0, overlayX);
    EXPECT_EQ(1, minimapShown);
    Release('X');
    Release('M');

    Hold('Y');
    Frames(1);
    EXPECT_EQ(1, playerListHeld);
    Release('Y');
    Frames(1);
    EXPECT_EQ(0, playerListHeld);
}

TEST_F(TankTest, HostChoosesTheNextLevelInANetworkGame)
{
    Hold(HGEK_F1 + 3);   // F4, alone in the level
    Frames(1);
    Release(HGEK_F1 + 3);
    EXPECT_EQ(0, gotoLevelDialog);

    connected = 1;
    toggleRepeatCounter = 12;
    levelNumber = 7;
    Hold(HGEK_F1 + 3);
    Frames(1);
    Release(HGEK_F1 + 3);
    EXPECT_EQ(1, gotoLevelDialog);
    EXPECT_EQ(7, dialogLevelNumber);
    Hold(HGEK_LEFT);
    Frames(3);
    Release(HGEK_LEFT);
    EXPECT_EQ(4, dialogLevelNumber);
    Hold(HGEK_UP);
    Frames(5);
    Release(HGEK_UP);
    EXPECT_EQ(9, dialogLevelNumber);
    Hold(HGEK_RIGHT);
    Hold(HGEK_DOWN);   // lowering is read first and holds back the step up
    Frames(1);
    Release(HGEK_RIGHT);
    Release(HGEK_DOWN);
    EXPECT_EQ(8, dialogLevelNumber);
    Hold(HGEK_ENTER);
    Frames(1);
    EXPECT_EQ(0, gotoLevelDialog);
    EXPECT_EQ(7, levelNumber);   // the level changes when the server's echo arrives
    EXPECT_EQ(1, projectiles.count);   // ENTER also pulled the trigger
}

// the host's number keeps to the levels there are in every frame, whatever the editor's keys wait for;
// while the menu shows, its keys are the menu's
TEST_F(TankTest, TheHostsLevelDialogKeepsItsBoundsAndWaitsForTheMenu)
{
    connected = 1;
    struct Case { const char *what; int from, key, frames, to; } cases[] = {
        { "LEFT stops at 0", 2, HGEK_LEFT, 6, 0 },
        { "DOWN from 0", 0, HGEK_DOWN, 1, 0 },
        { "UP stops at 999", 997, HGEK_UP, 6, 999 },
        { "RIGHT from 999", 999, HGEK_RIGHT, 1, 999 },
    };
    for (const Case &c : cases)
    {
        gotoLevelDialog = 1;
        dialogLevelNumber = c.from;
        keyRepeatCounter = 0;                // as after a mouse press: the editor's dialog keys wait
        toggleRepeatCounter = toggleRepeatLimit;
        Hold(c.key);
        Frames(c.frames);
        Release(c.key);
        EXPECT_EQ(c.to, dialogLevelNumber) << c.what;
    }

    menuShown = 1;
    dialogLevelNumber = 50;
    toggleRepeatCounter = toggleRepeatLimit;
    for (int key : { HGEK_LEFT, HGEK_UP, HGEK_ENTER })
    {
        Hold(key);
        Frames(1);
        Release(key);
    }
    EXPECT_EQ(50, dialogLevelNumber);
    EXPECT_EQ(1, gotoLevelDialog) << "ENTER chose in the menu, not in the dialog";
    gotoLevelDialog = 0;
    Hold(HGEK_F1 + 3);
    Frames(1);
    Release(HGEK_F1 + 3);
    EXPECT_EQ(0, gotoLevelDialog) << "F4 opens no dialog under the menu";
}

TEST_F(TankTest, WreckIgnoresEveryKeyButSpace)
{
    Local().life = 0;
    Frames(1);
    EXPECT_EQ(-1.0f, Local().life);
    EXPECT_EQ(1, Local().dead);
    EXPECT_EQ(1, CountDecals(DECAL_WRECK));

    playerListHeld = 1;
    Local().cooldownCounter = 10;
    Local().moving = Local().firing = 1;
    const std::vector<int> keys = { HGEK_ENTER, HGEK_LBUTTON, '3', 'X', 'M', 'W', 'A' };
    for (int key : keys)
        Hold(key);
    Frames(3);
    for (int key : keys)
        Release(key);
    EXPECT_EQ(0, projectiles.count);
    EXPECT_EQ(1, Local().weapon);
    EXPECT_EQ(1, overlayX);
    EXPECT_EQ(1, minimapShown);
    EXPECT_EQ(1, playerListHeld);   // Y is not read: it keeps its last value
    EXPECT_EQ(10, Local().cooldownCounter);
    EXPECT_EQ(0, Local().moving);
    EXPECT_EQ(0, Local().firing);
    EXPECT_FLOAT_EQ(500, Local().x);
    EXPECT_EQ(1, CountDecals(DECAL_WRECK));   // a finished wreck is left alone
}

TEST_F(TankTest, SpaceRevivesAndBringsThePickupsBackAlone)
{
    struct Case { const char *what; bool isConnected; bool pickupsReset; } cases[] = {
        { "alone in the level", false, true },
        { "in a network game", true, false },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        connected = c.isConnected;
        AddPickup(0, 50, 50);
        uint32_t before = pickups.head->appearTime;
        Local().life = -1;
        Local().dead = 1;
        Local().x = 900;
        Local().ammo[2] = 3;
        Local().weapon = 3;
        Hold(HGEK_SPACE);
        uint32_t now = RakNet::GetTime();
        Frames(1);
        Release(HGEK_SPACE);
        EXPECT_EQ(100.0f, Local().life) << c.what;
        EXPECT_EQ(0, Local().dead) << c.what;
        EXPECT_FLOAT_EQ(500, Local().x) << c.what;
        EXPECT_EQ(999, Local().ammo[2]) << c.what;
        EXPECT_EQ(3, Local().weapon) << c.what;
        if (c.pickupsReset)
        {
            EXPECT_GE(pickups.head->appearTime, now + 1000) << c.what;
            EXPECT_LE(pickups.head->appearTime, RakNet::GetTime() + 1000) << c.what;
        }
        else
            EXPECT_EQ(before, pickups.head->appearTime) << c.what;
    }
    connected = 0;
}

TEST_F(TankTest, FireLoopPlaysWhileDebrisBurns)
{
    explosions.burningCount = 1;
    Frames(1);
    std::vector<RecordedSound> started = PlayedOf(SOUND_FIRE);
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(0, started[0].volume);
    EXPECT_FLOAT_EQ(0.8f, started[0].pitch);
    EXPECT_TRUE(started[0].loop);
    HCHANNEL fire = fireChannel;
    Frames(1);
    EXPECT_EQ(30, engine->ChannelVolume(fire));
    EXPECT_EQ(1u, PlayedOf(SOUND_FIRE).size());
    explosions.burningCount = 0;
    Frames(1);
    EXPECT_TRUE(engine->ChannelStopped(fire));

    // a loop that played out leaves a stale handle: it is started again, and never stops another sound
    explosions.burningCount = 1;
    Frames(1);
    engine->EndChannel(fireChannel);
    HCHANNEL other = engine->Effect_PlayEx(sounds[SOUND_CASH], 50, 0, 1.0f, true);
    explosions.burningCount = 0;
    Frames(1);
    EXPECT_TRUE(engine->Channel_IsPlaying(other));
    explosions.burningCount = 1;
    Frames(1);
    EXPECT_EQ(3u, PlayedOf(SOUND_FIRE).size());
    EXPECT_TRUE(engine->Channel_IsPlaying(fireChannel));
}
