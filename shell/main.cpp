// shell/main.cpp - the game program's entry: settings, engine set-up, resources, menu, loop and tear-down
#include "shell/shell.h"

#include "engine/data_path.h"
#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "engine/hgesprite.h"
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

const char FONT_FILE[] = "font1.fnt";

// every text of the game is printable ASCII, the menus' first: a font that cannot draw one of those
// letters from its picture is damaged. Says so on standard error (and why in the log); false then
static bool FontServes()
{
    if (!fnt)
        return false;
    void *bytes = hge->Resource_Load(FONT_FILE);
    if (!bytes)   // the font's own line in the log says it is missing
    {
        fprintf(stderr, "quob: %s is missing or cannot be read\n", DataPath(FONT_FILE).c_str());
        return false;
    }
    hge->Resource_Free(bytes);
    int drawn = 0;
    char firstLacking = 0;
    for (char c = ' '; c <= '~'; c++)
    {
        const hgeSprite *letter = fnt->GetSprite((unsigned char)c);
        if (letter && letter->GetTexture())
            drawn++;
        else if (!firstLacking)
            firstLacking = c;
    }
    if (!firstLacking)
        return true;
    hge->System_Log("Font %s is damaged: it draws %d of the %d printable characters, not '%c': the game "
                    "cannot show its texts", FONT_FILE, drawn, '~' - ' ' + 1, firstLacking);
    fprintf(stderr, "quob: %s is damaged; quob.log beside the program says how\n", DataPath(FONT_FILE).c_str());
    return false;
}

// the assets, the font and the menu manager; false when the font cannot serve, and then no menu manager
static bool LoadResources()
{
    LoadAssets();
    fnt = new (std::nothrow) hgeFont(FONT_FILE, false);
    if (!FontServes())
        return false;
    fnt->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    gui = new (std::nothrow) hgeGUI();
    if (gui)
    {
        gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
        gui->SetCursor(cursorSprite);
    }
    return true;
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
    if (connected)
        CloseNetworkGame();
    hge->System_Shutdown();
    hge->Release();
    return status;
}
