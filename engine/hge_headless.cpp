// engine/hge_headless.cpp - the engine without window or sound device: records drawing and sound for tests
#include "engine/hge_headless.h"

#include "engine/channel_table.h"
#include "engine/engine_core.h"

#include <map>
#include <new>

// as many sounds as a long test may leave playing without ending them
const int HEADLESS_CHANNEL_LIMIT = 4096;

struct HeadlessEffect
{
    std::string name;
};

struct ChannelHistory
{
    int volume, pan;
    bool stopped;
};

class HeadlessEngine final : public EngineCore<HGEHeadless>
{
public:
    HeadlessEngine()
    {
        DataPathSetRoot(0);
    }

    bool System_Initiate() override
    {
        initiated = true;
        return true;
    }

    void System_Shutdown() override
    {
        FreeAllTextures();
        effects.slots.clear();
        channels.slots.clear();
        initiated = false;
    }

    bool System_Start() override
    {
        if (!states.frameFunc)
        {
            System_Log("System_Start: No frame function defined");
            return false;
        }
        while (!RunFrame())
        {
        }
        return true;
    }

    float Timer_GetTime() override { return time; }
    float Timer_GetDelta() override { return frameDelta; }
    int Timer_GetFPS() override { return fpsSet ? fps : states.fps; }

    // with a size, filename points at the sound's bytes in memory
    HEFFECT Effect_Load(const char *filename, DWORD size) override
    {
        if (!filename)
            return 0;
        if (size == 0)
        {
            void *data = ReadWholeFile(DataPath(filename), 0);
            if (!data)
            {
                System_Log("Can't load sound: %s", filename);
                return 0;
            }
            free(data);
        }
        HeadlessEffect effect = { size == 0 ? filename : "(sound in memory)" };
        return HandleAdd(effects, effect);
    }

    void Effect_Free(HEFFECT eff) override
    {
        if (!HandleFind(effects, eff))
            return;
        for (int i = 0; i < (int)channels.slots.size(); i++)
        {
            HCHANNEL chn = HandleOfSlot(channels, i);
            if (chn && ChannelFind(channels, chn)->effect == eff)
                ChannelClose(channels, chn);
        }
        HandleRemove(effects, eff);
    }

    HCHANNEL Effect_Play(HEFFECT eff) override
    {
        return Effect_PlayEx(eff, 100, 0, 1.0f, false);
    }

    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) override
    {
        if (!HandleFind(effects, eff))
            return 0;
        int index = HandleFreeSlot(channels, HEADLESS_CHANNEL_LIMIT);
        HCHANNEL chn = index < 0 ? 0 : ChannelOpen(channels, index, eff, volume, pan, pitch, loop);
        RecordedSound sound = { eff, ClampVolume(volume), ClampPan(pan), SanePitch(pitch), loop, chn };
        sounds.push_back(sound);
        if (chn)
            history[chn] = ChannelHistory{ sound.volume, sound.pan, false };
        return chn;
    }

    void Channel_SetPanning(HCHANNEL chn, int pan) override
    {
        ChannelRecord *c = ChannelFind(channels, chn);
        if (c)
            c->pan = history[chn].pan = ClampPan(pan);
    }

    void Channel_SetVolume(HCHANNEL chn, int volume) override
    {
        ChannelRecord *c = ChannelFind(channels, chn);
        if (c)
            c->volume = history[chn].volume = ClampVolume(volume);
    }

    void Channel_Stop(HCHANNEL chn) override
    {
        if (!ChannelFind(channels, chn))
            return;
        history[chn].stopped = true;
        ChannelClose(channels, chn);
    }

    bool Channel_IsPlaying(HCHANNEL chn) override
    {
        return ChannelFind(channels, chn) != 0;
    }

    bool Gfx_BeginScene(HTEXTURE target) override
    {
        if (target)
            return false;   // no render targets
        sceneCount++;
        quads.clear();
        lines.clear();
        return true;
    }

    void Gfx_EndScene() override {}
    void Gfx_Clear(DWORD) override {}

    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override
    {
        lines.push_back(RecordedLine{ x1, y1, x2, y2, color, z });
    }

    void Gfx_RenderQuad(const hgeQuad *quad) override
    {
        if (quad)
            quads.push_back(RecordedQuad{ *quad });
    }

    void SetKey(int key, bool down) override { InputKeyEvent(input, key, down); }
    void SetChar(int chr) override { InputCharEvent(input, chr); }
    void SetFrameDelta(float seconds) override { frameDelta = seconds; }
    void SetDataRoot(const char *folder) override { DataPathSetRoot(folder); }

    void SetMousePos(float x, float y) override
    {
        input.mouseX = x;
        input.mouseY = y;
    }

    void SetFPS(int value) override
    {
        fps = value;
        fpsSet = true;
    }

    bool RunFrame() override
    {
        InputFrameUpdate(input);
        time += frameDelta;
        if (states.frameFunc && states.frameFunc())
            return true;
        if (states.renderFunc)
            states.renderFunc();
        return false;
    }

    const std::vector<RecordedQuad> &Quads() override { return quads; }
    const std::vector<RecordedLine> &Lines() override { return lines; }
    const std::vector<RecordedSound> &Sounds() override { return sounds; }
    int SceneCount() override { return sceneCount; }

    void ClearRecords() override
    {
        quads.clear();
        lines.clear();
        sounds.clear();
    }

    bool ChannelStopped(HCHANNEL chn) override
    {
        const ChannelHistory *h = HistoryOf(chn);
        return h && h->stopped;
    }

    int ChannelVolume(HCHANNEL chn) override
    {
        const ChannelHistory *h = HistoryOf(chn);
        return h ? h->volume : -1;
    }

    int ChannelPan(HCHANNEL chn) override
    {
        const ChannelHistory *h = HistoryOf(chn);
        return h ? h->pan : -1;
    }

    void EndChannel(HCHANNEL chn) override
    {
        ChannelClose(channels, chn);
    }

private:
    bool initiated = false;
    float frameDelta = 1.0f / 30.0f;
    float time = 0.0f;
    int fps = 0;
    bool fpsSet = false;
    int sceneCount = 0;
    HandleTable<HeadlessEffect> effects;
    ChannelTable channels;
    std::map<HCHANNEL, ChannelHistory> history;   // every handle given, for the test's questions
    std::vector<RecordedQuad> quads;
    std::vector<RecordedLine> lines;
    std::vector<RecordedSound> sounds;

    // what is known of a handle, null for one never given
    const ChannelHistory *HistoryOf(HCHANNEL chn) const
    {
        std::map<HCHANNEL, ChannelHistory>::const_iterator it = history.find(chn);
        return it != history.end() ? &it->second : 0;
    }
};

HGEHeadless *hgeCreateHeadless()
{
    HGE *current = EngineCurrent();
    if (current)
    {
        if (!EngineCurrentIsHeadless())
            return 0;   // the window engine is in use
        EngineAddReference();
        return static_cast<HeadlessEngine *>(current);
    }
    HeadlessEngine *engine = new (std::nothrow) HeadlessEngine();
    if (engine)
        EngineAttach(engine, true);
    return engine;
}
