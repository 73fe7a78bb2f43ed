// engine/sdl_sound.cpp - sound effects through SDL2_mixer, pitch by resampling, silent without a device
#include "engine/sdl_sound.h"

#include "engine/loaded_libraries.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

static bool mixerOpen;
static int mixerRate;
static Uint16 mixerFormat;
static int mixerChannels;

static bool OpenMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        KeepLoadedLibraries();   // the audio driver's libraries
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SoundOpen(std::string &report)
{
    if (mixerOpen)
        return true;
    if (OpenMixer())
        report = std::string("Sound: ") + SDL_GetCurrentAudioDriver();
    else
    {
        std::string reason = SDL_GetError();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer())
        {
            report = "Sound: no audio device and no dummy driver (" + reason + "), running silent";
            return false;
        }
        report = "Sound: no audio device (" + reason + "), running silent on the dummy driver";
    }
    Mix_AllocateChannels(SOUND_MIXER_CHANNELS);
    Mix_QuerySpec(&mixerRate, &mixerFormat, &mixerChannels);
    mixerOpen = true;
    return true;
}

void SoundClose()
{
    if (!mixerOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

HEFFECT SoundLoad(EffectTable &effects, const void *data, DWORD size)
{
    if (!mixerOpen || !data || size == 0 || size > 0x7FFFFFFF)
        return 0;
    SDL_RWops *rw = SDL_RWFromConstMem(data, (int)size);
    if (!rw)
        return 0;
    Mix_Chunk *chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk)
        return 0;
    SoundEffect effect;
    effect.chunk = chunk;
    HEFFECT eff = HandleAdd(effects, effect);
    if (!eff)
        Mix_FreeChunk(chunk);
    return eff;
}

static void HaltChannelsOf(ChannelTable &channels, HEFFECT eff)
{
    for (int i = 0; i < (int)channels.slots.size(); i++)
    {
        HCHANNEL chn = HandleOfSlot(channels, i);
        if (chn && ChannelFind(channels, chn)->effect == eff)
        {
            Mix_HaltChannel(i);
            ChannelClose(channels, chn);
        }
    }
}

void SoundFree(EffectTable &effects, ChannelTable &channels, HEFFECT eff)
{
    SoundEffect *effect = HandleFind(effects, eff);
    if (!effect)
        return;
    HaltChannelsOf(channels, eff);   // a chunk must not be freed while it plays
    for (PitchedChunk &p : effect->pitched)
    {
        Mix_FreeChunk(p.chunk);
        SDL_free(p.samples);
    }
    Mix_FreeChunk(effect->chunk);
    HandleRemove(effects, eff);
}

// the chunk played as if its rate were mixerRate * pitch; null when it cannot be converted
static Mix_Chunk *Resample(const Mix_Chunk *chunk, float pitch, unsigned char *&samples)
{
    samples = 0;
    SDL_AudioCVT cvt;
    int sourceRate = (int)lrintf(mixerRate * pitch);
    if (SDL_BuildAudioCVT(&cvt, mixerFormat, (Uint8)mixerChannels, sourceRate, mixerFormat, (Uint8)mixerChannels,
                          mixerRate) < 0)
        return 0;
    cvt.len = (int)chunk->alen;
    cvt.buf = (Uint8 *)SDL_malloc((size_t)cvt.len * cvt.len_mult);
    if (!cvt.buf)
        return 0;
    SDL_memcpy(cvt.buf, chunk->abuf, chunk->alen);
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0)
    {
        SDL_free(cvt.buf);
        return 0;
    }
    Mix_Chunk *out = Mix_QuickLoad_RAW(cvt.buf, (Uint32)cvt.len_cvt);
    if (!out)
    {
        SDL_free(cvt.buf);
        return 0;
    }
    samples = cvt.buf;   // a quick-loaded chunk does not own its samples
    return out;
}

static Mix_Chunk *ChunkForPitch(SoundEffect &effect, float pitch)
{
    int step = (int)lrintf(pitch * 100.0f);
    if (step == 100)
        return effect.chunk;
    for (const PitchedChunk &p : effect.pitched)
        if (p.pitchStep == step)
            return p.chunk;
    unsigned char *samples;
    Mix_Chunk *chunk = Resample(effect.chunk, step / 100.0f, samples);
    if (!chunk)
        return effect.chunk;   // plays at its own pitch rather than not at all
    effect.pitched.push_back(PitchedChunk{ step, chunk, samples });
    return chunk;
}

static void ApplyPan(int channel, int pan)
{
    Uint8 left = pan > 0 ? (Uint8)(255 * (100 - pan) / 100) : 255;
    Uint8 right = pan < 0 ? (Uint8)(255 * (100 + pan) / 100) : 255;
    Mix_SetPanning(channel, left, right);
}

static int MixerVolume(int volume)
{
    return ClampVolume(volume) * MIX_MAX_VOLUME / 100;
}

HCHANNEL SoundPlay(EffectTable &effects, ChannelTable &channels, HEFFECT eff, int volume, int pan, float pitch,
                   bool loop)
{
    SoundEffect *effect = HandleFind(effects, eff);
    if (!effect || !mixerOpen)
        return 0;
    int channel = -1;
    for (int i = 0; i < SOUND_MIXER_CHANNELS && channel < 0; i++)
        if (!Mix_Playing(i))
            channel = i;
    if (channel < 0)
        return 0;   // every mixer channel busy: the sound is dropped
    Mix_Chunk *chunk = ChunkForPitch(*effect, SanePitch(pitch));
    Mix_Volume(channel, MixerVolume(volume));
    ApplyPan(channel, ClampPan(pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        return 0;
    return ChannelOpen(channels, channel, eff, volume, pan, pitch, loop);
}

// the mixer channel of a live handle, -1 when the sound has ended or the handle is stale
static int LiveChannel(ChannelTable &channels, HCHANNEL chn)
{
    if (!mixerOpen || !ChannelFind(channels, chn))
        return -1;
    int channel = HandleIndex(chn);
    if (!Mix_Playing(channel))
    {
        ChannelClose(channels, chn);
        return -1;
    }
    return channel;
}

void SoundSetVolume(ChannelTable &channels, HCHANNEL chn, int volume)
{
    int channel = LiveChannel(channels, chn);
    if (channel < 0)
        return;
    ChannelFind(channels, chn)->volume = ClampVolume(volume);
    Mix_Volume(channel, MixerVolume(volume));
}

void SoundSetPan(ChannelTable &channels, HCHANNEL chn, int pan)
{
    int channel = LiveChannel(channels, chn);
    if (channel < 0)
        return;
    ChannelFind(channels, chn)->pan = ClampPan(pan);
    ApplyPan(channel, ClampPan(pan));
}

void SoundStop(ChannelTable &channels, HCHANNEL chn)
{
    int channel = LiveChannel(channels, chn);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    ChannelClose(channels, chn);
}

bool SoundIsPlaying(ChannelTable &channels, HCHANNEL chn)
{
    return LiveChannel(channels, chn) >= 0;
}
