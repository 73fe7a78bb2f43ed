// shell/main.cpp - the game program's entry: settings, engine set-up, resources, menu, loop and tear-down
#include "shell/shell.h"

#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "shell/render.h"
#include "assets/assets.h"
#include "world/world.h"
#include "world/network.h"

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

static void LoadResources()
{
    LoadAssets();
    fnt = new (std::nothrow) hgeFont("font1.fnt", false);
    if (fnt)
        fnt->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    gui = new (std::nothrow) hgeGUI();
    if (gui)
    {
        gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
        gui->SetCursor(cursorSprite);
    }
}

// the font and GUI before the sprites they draw with, then textures and sounds
static void FreeResources()
{
    delete fnt;
    fnt = 0;
    delete gui;   // deletes the menu items still in it
    gui = 0;
    FreeAssets();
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
    if (started)
    {
        LoadResources();
        if (gui && fnt)   // the menu items need both
        {
            BuildMenu();
            hge->System_Start();
        }
        FreeResources();
    }
    if (connected)
        CloseNetworkGame();
    hge->System_Shutdown();
    hge->Release();
    return started ? 0 : 1;
}
