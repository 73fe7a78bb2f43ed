// tests/engine/test_hge_window.h - the window engine started for a test, silent, on an offscreen window
#ifndef TESTS_ENGINE_TEST_HGE_WINDOW_H
#define TESTS_ENGINE_TEST_HGE_WINDOW_H

#include "engine/hge.h"

#include <stdlib.h>

#include <string>

// a side by side window on SDL's offscreen driver, or on X11 when that fails and a display exists, with
// sound on the dummy driver; null when neither gives a window (tried then names the drivers tried)
inline HGE *StartWindowEngine(int side, int fps, bool zbuffer, std::string *tried = 0)
{
    const char *drivers[] = { "offscreen", "x11" };
    for (const char *driver : drivers)
    {
        if (std::string(driver) == "x11" && !getenv("DISPLAY"))
            continue;
        setenv("SDL_VIDEODRIVER", driver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        HGE *hge = hgeCreate(HGE_VERSION);
        if (!hge)
            return 0;
        hge->System_SetState(HGE_WINDOWED, true);
        hge->System_SetState(HGE_SCREENWIDTH, side);
        hge->System_SetState(HGE_SCREENHEIGHT, side);
        hge->System_SetState(HGE_FPS, fps);
        hge->System_SetState(HGE_ZBUFFER, zbuffer);
        if (hge->System_Initiate())
            return hge;
        if (tried)
            *tried += std::string(driver) + " ";
        hge->Release();
    }
    return 0;
}

#endif
