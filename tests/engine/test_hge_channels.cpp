// tests/engine/test_hge_channels.cpp - effects, channels with generations and what is recorded of them
#include "tests/fixtures/hge_folder.h"

#include "engine/handle_table.h"

typedef HgeFolderTest HgeChannels;

TEST_F(HgeChannels, PlaysAndRecordsWithClampedValues)
{
    WriteFile("sounds/fire.wav", "RIFF");
    HEFFECT fire = hge->Effect_Load("sounds//fire.wav", 0);
    ASSERT_NE(0u, fire);
    EXPECT_EQ(0u, hge->Effect_Load("sounds//none.wav", 0));
    HCHANNEL chn = hge->Effect_PlayEx(fire, 150, -300, 0.8f, true);
    ASSERT_NE(0u, chn);
    ASSERT_EQ(1u, hge->Sounds().size());
    const RecordedSound &s = hge->Sounds()[0];
    EXPECT_EQ(fire, s.effect);
    EXPECT_EQ(100, s.volume);
    EXPECT_EQ(-100, s.pan);
    EXPECT_FLOAT_EQ(0.8f, s.pitch);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(chn, s.channel);
    EXPECT_TRUE(hge->Channel_IsPlaying(chn));

    hge->Channel_SetVolume(chn, -5);
    hge->Channel_SetPanning(chn, 101);
    EXPECT_EQ(0, hge->ChannelVolume(chn));
    EXPECT_EQ(100, hge->ChannelPan(chn));

    EXPECT_EQ(0u, hge->Effect_Play(0));   // a 0 effect plays nothing
    EXPECT_EQ(1u, hge->Sounds().size());
    EXPECT_FALSE(hge->Channel_IsPlaying(0));
    hge->Channel_Stop(0);
    hge->Effect_Free(0);
}

TEST_F(HgeChannels, StaleHandlesNeverReachLaterSounds)
{
    WriteFile("sounds/tank.wav", "RIFF");
    HEFFECT tank = hge->Effect_Load("sounds//tank.wav", 0);
    HCHANNEL first = hge->Effect_PlayEx(tank, 10, 0, 1.0f, true);
    hge->Channel_Stop(first);
    EXPECT_TRUE(hge->ChannelStopped(first));
    EXPECT_FALSE(hge->Channel_IsPlaying(first));

    HCHANNEL second = hge->Effect_PlayEx(tank, 20, 5, 1.0f, true);   // takes the freed slot
    ASSERT_NE(0u, second);
    EXPECT_NE(first, second);
    hge->Channel_SetVolume(first, 90);
    hge->Channel_SetPanning(first, -90);
    hge->Channel_Stop(first);
    EXPECT_TRUE(hge->Channel_IsPlaying(second));
    EXPECT_FALSE(hge->ChannelStopped(second));
    EXPECT_EQ(20, hge->ChannelVolume(second));
    EXPECT_EQ(5, hge->ChannelPan(second));

    hge->EndChannel(second);   // played out: not stopped, but no longer playing
    EXPECT_FALSE(hge->Channel_IsPlaying(second));
    EXPECT_FALSE(hge->ChannelStopped(second));
    HCHANNEL third = hge->Effect_Play(tank);
    hge->Channel_Stop(second);
    EXPECT_TRUE(hge->Channel_IsPlaying(third));

    hge->Effect_Free(tank);    // freeing an effect ends its sounds
    EXPECT_FALSE(hge->Channel_IsPlaying(third));
    EXPECT_EQ(0u, hge->Effect_Play(tank));
}

// the search for a free slot remembers where the used ones end; it must still find the lowest free slot
// after removals, after a cleared table, and after an add at a chosen index left gaps below it
TEST(HandleTableSlots, FreeSlotIsAlwaysTheLowest)
{
    HandleTable<int> table;
    DWORD h[6];
    for (int i = 0; i < 6; i++)
        h[i] = HandleAdd(table, i, 6);
    EXPECT_EQ(-1, HandleFreeSlot(table, 6));   // full below the limit
    EXPECT_EQ(6, HandleFreeSlot(table, 8));
    HandleRemove(table, h[4]);
    HandleRemove(table, h[1]);
    EXPECT_EQ(1, HandleFreeSlot(table, 6));
    HandleAdd(table, 10, 6);
    EXPECT_EQ(4, HandleFreeSlot(table, 6));
    HandleAdd(table, 11, 6);
    EXPECT_EQ(-1, HandleFreeSlot(table, 6));

    table.slots.clear();                       // as the engines' shutdown does
    EXPECT_EQ(0, HandleFreeSlot(table, 6));
    HandleAddAt(table, 3, 7);                  // a mixer channel of its own number
    EXPECT_EQ(0, HandleFreeSlot(table, 6));
    HandleAdd(table, 8, 6);
    HandleAdd(table, 9, 6);
    EXPECT_EQ(2, HandleFreeSlot(table, 6));
    HandleAdd(table, 10, 6);
    EXPECT_EQ(4, HandleFreeSlot(table, 6));
}
