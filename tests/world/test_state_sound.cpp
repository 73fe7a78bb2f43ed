// tests/world/test_state_sound.cpp - positional sound: volume falls off over 1000 pixels, pan follows the offset
#include "world/world.h"

#include "engine/hge_headless.h"
#include "assets/assets.h"

#include <gtest/gtest.h>

TEST(PositionalSound, VolumeAndPanFollowTheLocalTank)
{
    HGEHeadless *engine = hgeCreateHeadless();
    ASSERT_NE(nullptr, engine);
    hge = engine;
    HEFFECT effect = engine->Effect_Load("sound in memory", 1);
    sounds[7] = effect;
    localPlayer = 0;
    players[0].x = 600;
    players[0].y = 400;
    scrollX = -100;   // the listener stands at screen (500, 300)
    scrollY = -100;

    struct Case { const char *what; int volume, x, y; bool loop; int played, pan; } cases[] = {
        { "at the listener", 80, 500, 300, false, 80, 0 },
        { "300 to the right", 100, 800, 300, true, 70, 60 },
        { "600 to the left", 100, -100, 300, false, 40, -100 },
        { "1500 away", 100, 500, 1800, false, 1, 0 },
        { "301 away truncates", 100, 500, 601, false, 69, 0 },
        { "2 to the left: pan truncates toward zero", 50, 498, 300, false, 49, 0 },
    };
    for (const Case &c : cases)
    {
        engine->ClearRecords();
        PlayPositionalSound(7, c.volume, c.x, c.y, c.loop);
        ASSERT_EQ(1u, engine->Sounds().size()) << c.what;
        const RecordedSound &s = engine->Sounds()[0];
        EXPECT_EQ(effect, s.effect) << c.what;
        EXPECT_EQ(c.played, s.volume) << c.what;
        EXPECT_EQ(c.pan, s.pan) << c.what;
        EXPECT_EQ(c.loop, s.loop) << c.what;
        EXPECT_EQ(1.0f, s.pitch) << c.what;
    }

    engine->ClearRecords();
    PlayPositionalSound(SOUND_COUNT, 100, 500, 300, false);   // outside the table: nothing plays
    EXPECT_TRUE(engine->Sounds().empty());

    sounds[7] = 0;
    engine->Effect_Free(effect);
    scrollX = scrollY = 0;
    players[0] = Player();
    engine->Release();
    hge = 0;
}
