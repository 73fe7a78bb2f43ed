// shell/main.cpp - the game program's entry: settings, engine set-up, resources, menu, loop and tear-down
#include "shell/shell.h"

#include "shell/render.h"
#include "assets/assets.h"
#include "world/world.h"

#include <malloc.h>
#include <stdio.h>

static void SetEngineStates()
{
    hge->System_SetState(HGE_LOGFILE, "quob.log");
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
    hge->System_SetState(HGE_TITLE, "QUOB");
    hge->System_SetState(HGE_SHOWSPLASH, false);
    hge->System_SetState(HGE_FPS, 30);
    hge->System_SetState(HGE_WINDOWED, true);
    hge->System_SetState(HGE_SCREENWIDTH, screenWidth);
    hge->System_SetState(HGE_SCREENHEIGHT, screenHeight);
    hge->System_SetState(HGE_SCREENBPP, 32);
    hge->System_SetState(HGE_ZBUFFER, true);
}

// every level change frees the level's nodes and makes the next level's at once: the heap keeps freed
// memory for them instead of handing the pages back and taking them fresh again, which costs more than
// the load itself
const int KEPT_FREE_BYTES = 1 << 30;

int main(int, char **)
{
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
    hge = hgeCreate(HGE_VERSION);
    if (!hge)
        return 0;   // no engine could be made: nothing to set up or tear down
    ReadSettings();
    SetEngineStates();
    LogSettingNotes();
    bool started = hge->System_Initiate();
    if (!started)   // the engine's log holds the reason
        fprintf(stderr, "quob: the %d by %d game window cannot be opened; quob.log beside the program says why\n",
                screenWidth, screenHeight);
    int status = 1;
    if (started)
    {
        // without a font that draws its texts the game could show no menu: it says so and ends
        if (LoadResources() && gui)   // the menu items need the menu manager too
        {
            BuildMenu();
            hge->System_Start();
            status = 0;
        }
        FreeResources();
    }
    hge->System_Shutdown();
    hge->Release();
    return status;
}
