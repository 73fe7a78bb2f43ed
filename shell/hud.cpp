// shell/hud.cpp - head-up display: cursor, interface bar, minimap, menu dimming and menu, names over
// tanks, level dialogs with the result of a save, the revive prompt, and the game display on the bar
#include "shell/render.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/editor.h"
#include "world/world.h"
#include "engine/hgefont.h"
#include "engine/hgegui.h"
#include "engine/hgesprite.h"

// the local tank's record; the slot is NO_SLOT while a network game waits for the server
static Player *LocalRecord()
{
    if (!IsPlayerSlot(localPlayer))
        return 0;
    return &players[localPlayer];
}

static void DrawSprite(hgeSprite *s, float z, float x, float y)
{
    if (!s)
        return;
    s->SetZ(z);
    s->Render(x, y);
}

static void DrawBar(const Player *p)
{
    int c = screenWidth / 2;
    float b = (float)interfaceBarY;
    DrawSprite(interfaceSprites[0], 0.1f, (float)c, b);

    // screens wider than the bar get fillers of 100 pixels on both sides
    int fillers = (screenWidth - 1024) / 2 / 100 + 1;
    hgeSprite *filler = interfaceSprites[1];
    for (int k = 0; filler && k < fillers; k++)
    {
        filler->SetZ(0.1f);
        filler->SetColor(0xFFFFFFFF);
        filler->Render((float)(c - 562 - 100 * k), b);
        filler->Render((float)(c + 562 + 100 * k), b);
    }

    if (p)
    {
        DrawSprite(interfaceSprites[5], 0.05f, (float)(c - 338 + 60 * (p->weapon - 1)), b);
        for (int k = 0; k < 3; k++)
            if (p->keys[k] != 0)
                DrawSprite(interfaceSprites[2 + k], 0.05f, (float)(c + 381 + 50 * k), b);
    }

    if (minimapShown != 0)
    {
        if (minimapFrameSprite)
        {
            minimapFrameSprite->SetColor(0xFFFFFFFF);
            DrawSprite(minimapFrameSprite, 0.16f, (float)(screenWidth - 201), 79.0f);
        }
        if (minimapSprite)
        {
            minimapSprite->SetColor(0xA0FFFFFF);
            DrawSprite(minimapSprite, 0.15f, (float)(screenWidth - 200), 80.0f);
        }
    }
}

void RenderInterfaceBar()
{
    bool levelOrEditor = levelNumber != 0 || editorLayer != 0;
    if (menuShown == 0 && levelOrEditor)
    {
        DrawSprite(cursorSprite, 0.0f, mx, my);
        if (editorLayer == 0)
            DrawBar(LocalRecord());
    }

    if (fnt)
    {
        fnt->SetScale(1.0f);
        fnt->SetZ(0.0f);
        fnt->SetColor(0xFFFFFFFF);
    }

    // a dark band behind the menu while a level or the editor runs; the title scene stays undimmed
    if (menuShown != 0 && levelOrEditor && interfaceSprites[1])
    {
        int h = screenHeight / 2;
        interfaceSprites[1]->SetZ(0.4f);
        interfaceSprites[1]->SetColor(0xAA000000);
        interfaceSprites[1]->RenderStretch(-50.0f, (float)(h - 200), (float)(screenWidth + 50), (float)(h + 200));
    }

    if (gui)
        gui->Render();
}

void RenderPlayerNames()
{
    if (!connected || !playerListHeld || !fnt)
        return;
    // slots without a living tank are parked off the map; their names are not written
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        const Player &p = players[i];
        if (p.life <= 0.0f)
            continue;
        float sx = p.x + (float)scrollX, sy = p.y + (float)scrollY;
        fnt->SetScale(0.85f);
        fnt->SetColor(0xFF000000);
        fnt->printf(sx + 1.0f, sy + 1.5f, HGETEXT_CENTER, "%s", p.name);
        fnt->SetScale(0.85f);
        fnt->SetColor(0xFFEEEEEE);
        fnt->printf(sx, sy, HGETEXT_CENTER, "%s", p.name);
    }
}

void RenderMessages()
{
    if (!fnt)
        return;
    float c = (float)(screenWidth / 2), h = (float)(screenHeight / 2);
    if (gotoLevelDialog != 0)
        fnt->printf(c, 200.0f, HGETEXT_CENTER, "Next level: >>%d<<", dialogLevelNumber);
    if (saveLevelDialog != 0)
    {
        fnt->printf(c, 200.0f, HGETEXT_CENTER, "New levelnumber: >>%d<<", dialogLevelNumber);
        // the last ENTER's save, under the number it wrote
        if (levelSaveResult == SAVE_DONE)
            fnt->printf(c, 230.0f, HGETEXT_CENTER, "Saved as level %03d", levelSaveNumber);
        else if (levelSaveResult == SAVE_FAILED)
            fnt->printf(c, 230.0f, HGETEXT_CENTER, "Level %03d not saved: see quob.log", levelSaveNumber);
    }
    const Player *p = LocalRecord();
    if (p && p->dead == 1 && levelNumber != 0 && menuShown == 0)
        fnt->printf(c, h, HGETEXT_CENTER, "Press <SPACE> to revive !");
    RenderNotices();
}

void RenderGameHud()
{
    const Player *p = LocalRecord();
    if (levelNumber == 0 || menuShown != 0 || !fnt || !p)
        return;
    float c = (float)(screenWidth / 2), b = (float)interfaceBarY;
    fnt->SetScale(0.7f);
    fnt->SetZ(0.0f);
    fnt->SetColor(0xFFE0E0E0);
    if (p->life > 0.0f)
        fnt->printf(c - 448.0f, b + 8.5f, HGETEXT_RIGHT, "%3.0f", p->life);
    else
        fnt->printf(c - 448.0f, b + 8.5f, HGETEXT_RIGHT, "0");
    fnt->printf(c - 365.0f, b + 8.5f, HGETEXT_RIGHT, "%5.1d", p->money);
    fnt->printf(c - 448.0f, b + 41.5f, HGETEXT_RIGHT, "%3.0f", p->armor);
    fnt->printf(c - 365.0f, b + 41.5f, HGETEXT_RIGHT, "%5.1d", p->points);
    fnt->printf(c - 338.0f, b + 52.5f, HGETEXT_CENTER, "---");
    for (int w = 2; w <= 12; w++)
        fnt->printf(c - 338.0f + 60.0f * (float)(w - 1), b + 52.5f, HGETEXT_CENTER, "%d", p->ammo[w - 1]);
}
