// tests/engine/test_hge_real_sound.cpp - the window engine's channels on SDL's dummy audio driver
#include "engine/hge.h"
#include "engine/sdl_sound.h"
#include "tests/fixtures/hge_window.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <vector>

// a mono 16-bit WAV of the given number of samples at 22050 Hz
static std::vector<unsigned char> WavBytes(int samples)
{
    std::vector<unsigned char> b;
    auto put32 = [&b](unsigned v) { for (int i = 0; i < 4; i++) b.push_back((unsigned char)(v >> (8 * i))); };
    auto put16 = [&b](unsigned v) { b.push_back((unsigned char)v); b.push_back((unsigned char)(v >> 8)); };
    auto tag = [&b](const char *t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"); put32(36 + samples * 2); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(22050); put32(44100); put16(2); put16(16);
    tag("data"); put32(samples * 2);
    for (int i = 0; i < samples; i++)
        put16((i / 20) % 2 ? 4000 : (unsigned)-4000);
    return b;
}

TEST(HgeRealSound, ChannelsCarryGenerationsAndEnoughRoom)
{
    HGE *hge = StartWindowEngine(32, 0, false);
    if (!hge)
        GTEST_SKIP() << "no window for the engine";
    std::vector<unsigned char> wav = WavBytes(22050);
    HEFFECT eff = hge->Effect_Load((const char *)wav.data(), (DWORD)wav.size());
    ASSERT_NE(0u, eff);
    const char junk[] = "RIFF but not a sound";
    EXPECT_EQ(0u, hge->Effect_Load(junk, sizeof junk));

    HCHANNEL slow = hge->Effect_PlayEx(eff, 100, 0, 0.8f, true);   // resampled
    ASSERT_NE(0u, slow);
    EXPECT_TRUE(hge->Channel_IsPlaying(slow));
    hge->Channel_Stop(slow);
    EXPECT_FALSE(hge->Channel_IsPlaying(slow));
    HCHANNEL next = hge->Effect_PlayEx(eff, 10, 0, 1.0f, true);     // the same mixer channel, a new handle
    ASSERT_NE(0u, next);
    EXPECT_NE(slow, next);
    hge->Channel_Stop(slow);
    hge->Channel_SetVolume(slow, 100);
    EXPECT_TRUE(hge->Channel_IsPlaying(next));
    EXPECT_FALSE(hge->Channel_IsPlaying(0));

    // 32 engine loops, 32 weapon loops and effects all find a channel
    std::vector<HCHANNEL> loops;
    for (int i = 0; i < 100; i++)
        loops.push_back(hge->Effect_PlayEx(eff, 0, (i % 201) - 100, i % 2 ? 0.8f : 1.0f, true));
    for (HCHANNEL c : loops)
        EXPECT_TRUE(hge->Channel_IsPlaying(c));

    hge->Effect_Free(eff);   // stops its sounds before the samples go
    EXPECT_FALSE(hge->Channel_IsPlaying(next));
    EXPECT_FALSE(hge->Channel_IsPlaying(loops[0]));
    EXPECT_EQ(0u, hge->Effect_Play(eff));
    hge->System_Shutdown();
    hge->Release();
}

TEST(HgeRealSound, PitchResamplesOncePerPitch)
{
    HGE *hge = StartWindowEngine(32, 0, false);   // opens the mixer
    if (!hge)
        GTEST_SKIP() << "no window for the engine";
    std::vector<unsigned char> wav = WavBytes(22050);
    EffectTable effects;
    ChannelTable channels;
    HEFFECT eff = SoundLoad(effects, wav.data(), (DWORD)wav.size());
    ASSERT_NE(0u, eff);
    HCHANNEL a = SoundPlay(effects, channels, eff, 50, 0, 0.8f, false);
    HCHANNEL b = SoundPlay(effects, channels, eff, 50, 0, 0.8f, false);
    HCHANNEL c = SoundPlay(effects, channels, eff, 50, 0, 1.0f, false);
    EXPECT_TRUE(a && b && c);
    SoundEffect *effect = HandleFind(effects, eff);
    ASSERT_EQ(1u, effect->pitched.size());   // one resampled copy for 0.8, none for 1.0
    double ratio = (double)effect->pitched[0].chunk->alen / effect->chunk->alen;
    EXPECT_NEAR(1.25, ratio, 0.01);          // 0.8 times the pitch lasts 1.25 times as long
    SoundFree(effects, channels, eff);
    EXPECT_FALSE(SoundIsPlaying(channels, a));
    hge->System_Shutdown();
    hge->Release();
}
