// engine/hge_headless.h - the engine without window or sound device, for tests: records what is drawn
// and played, and takes keys, mouse and frame time from the test
#ifndef ENGINE_HGE_HEADLESS_H
#define ENGINE_HGE_HEADLESS_H

#include "engine/hge.h"

#include <string>
#include <vector>

struct RecordedQuad
{
    hgeQuad quad;   // corners, colours, z, texture and blend exactly as submitted
};

struct RecordedLine
{
    float x1, y1, x2, y2;
    DWORD color;
    float z;
};

struct RecordedSound
{
    HEFFECT effect;
    int volume, pan;
    float pitch;
    bool loop;
    HCHANNEL channel;   // the handle the engine gave back
};

class HGEHeadless : public HGE
{
public:
    // what the test feeds in
    virtual void SetKey(int key, bool down) = 0;             // held state from the next frame read on
    virtual void SetMousePos(float x, float y) = 0;
    virtual void SetChar(int chr) = 0;                       // one typed character for the next frame
    virtual void SetFrameDelta(float seconds) = 0;           // what Timer_GetDelta reports (1/30 at first)
    virtual void SetFPS(int fps) = 0;                        // what Timer_GetFPS reports (HGE_FPS at first)
    virtual void SetDataRoot(const char *folder) = 0;        // where relative paths start (the program's folder)

    // one pass of the frame loop: input update, frame callback, render callback (skipped, as in the
    // window engine, when the frame callback returns true); returns the frame callback's result
    virtual bool RunFrame() = 0;

    // what the game did; Gfx_BeginScene empties the quads and lines, so after a frame they hold that
    // frame's drawing; sounds gather until ClearRecords
    virtual const std::vector<RecordedQuad> &Quads() = 0;
    virtual const std::vector<RecordedLine> &Lines() = 0;
    virtual const std::vector<RecordedSound> &Sounds() = 0;
    virtual void ClearRecords() = 0;
    virtual int SceneCount() = 0;                            // Gfx_BeginScene calls so far
    virtual bool ChannelStopped(HCHANNEL chn) = 0;           // true once Channel_Stop reached it
    virtual int ChannelVolume(HCHANNEL chn) = 0;              // last value set; -1 for a handle never given
    virtual int ChannelPan(HCHANNEL chn) = 0;
    virtual void EndChannel(HCHANNEL chn) = 0;               // as if the sound had played out
};

// makes the headless engine the program's engine: later hgeCreate calls return it until its last Release
HGEHeadless *hgeCreateHeadless();

#endif
