// shell/resources.cpp - what the game program makes once its engine runs: assets, font and menu manager at
// the start; the network game and the world it made since are freed with them at the end
#include "shell/shell.h"

#include "engine/data_path.h"
#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "engine/hgesprite.h"
#include "assets/assets.h"
#include "world/level.h"
#include "world/network.h"

#include <stdio.h>

#include <new>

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

bool LoadResources()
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

void FreeResources()
{
    CloseNetworkGame();
    EmptyWorld();
    delete gui;   // deletes the menu items still in it
    gui = 0;
    delete fnt;
    fnt = 0;
    FreeAssets();
}
