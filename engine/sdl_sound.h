// engine/sdl_sound.h - sound effects through SDL2_mixer, pitch by resampling, silent without a device
#ifndef ENGINE_SDL_SOUND_H
#define ENGINE_SDL_SOUND_H

#include "engine/channel_table.h"

#include <string>
#include <vector>

struct Mix_Chunk;

// 32 engine loops, 32 weapon loops and the effects of a busy fight
const int SOUND_MIXER_CHANNELS = 128;

struct PitchedChunk
{
    int pitchStep;        // pitch in hundredths
    Mix_Chunk *chunk;
    unsigned char *samples;
};

struct SoundEffect
{
    Mix_Chunk *chunk;
    std::vector<PitchedChunk> pitched;   // made on first use of each pitch
};

typedef HandleTable<SoundEffect> EffectTable;

// opens the audio device, or SDL's dummy driver when none opens; report gets one line for the log;
// false only when not even the dummy driver works, and then every effect load gives 0
bool SoundOpen(std::string &report);
void SoundClose();

HEFFECT SoundLoad(EffectTable &effects, const void *data, DWORD size);
void SoundFree(EffectTable &effects, ChannelTable &channels, HEFFECT eff);
HCHANNEL SoundPlay(EffectTable &effects, ChannelTable &channels, HEFFECT eff, int volume, int pan, float pitch,
                   bool loop);

// these do nothing for 0 and for handles of sounds that have ended or were stopped
void SoundSetVolume(ChannelTable &channels, HCHANNEL chn, int volume);
void SoundSetPan(ChannelTable &channels, HCHANNEL chn, int pan);
void SoundStop(ChannelTable &channels, HCHANNEL chn);
bool SoundIsPlaying(ChannelTable &channels, HCHANNEL chn);

#endif
