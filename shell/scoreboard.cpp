// shell/scoreboard.cpp - the network scoreboard (TAB) and the start countdown with its "GO !"
#include "shell/render.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/world.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"

#include <chrono>
#include <thread>

static void SleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void (*countdownWait)(int milliseconds) = SleepMilliseconds;

static const char scoreHeader[] = "Playername  |  Money  |  Points";

// a slot is listed once its tank has a place on the map; the restart parks every slot at -150, -150
static bool SlotPresent(int slot)
{
    return players[slot].x >= 0.0f && players[slot].y >= 0.0f;
}

void RenderScoreboard()
{
    if (scoreboardShown == 0 || !fnt)
        return;
    float c = (float)(screenWidth / 2);
    hgeSprite *panel = interfaceSprites[1];
    if (panel)
    {
        // the panel keeps the z that the head-up display of this frame left on the filler
        panel->SetColor(0xAA000000);
        panel->RenderStretch(c - 470.0f, 120.0f, c + 470.0f, 585.0f);
    }

    bool rightColumn = SlotPresent(16);
    fnt->SetScale(1.0f);
    fnt->SetZ(0.0f);
    fnt->SetColor(0xFF333333);
    fnt->printf(c - 449.0f, 132.0f, HGETEXT_LEFT, "%s", scoreHeader);
    if (rightColumn)
        fnt->printf(c + 63.0f, 132.0f, HGETEXT_LEFT, "%s", scoreHeader);
    fnt->SetColor(0xFFE0E0E0);
    fnt->printf(c - 450.0f, 130.0f, HGETEXT_LEFT, "%s", scoreHeader);
    if (rightColumn)
        fnt->printf(c + 62.0f, 130.0f, HGETEXT_LEFT, "%s", scoreHeader);

    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        fnt->SetColor(i % 2 == 0 ? 0xFF55BBFF : 0xFF88DDFF);
        if (!SlotPresent(i))
            continue;
        const Player &p = players[i];
        float x = i < 16 ? c : c + 512.0f;
        float y = i < 16 ? 175.0f + 25.0f * (float)i : 25.0f * (float)i - 225.0f;
        fnt->printf(x - 450.0f, y, HGETEXT_LEFT, "%s", p.name);
        fnt->printf(x - 212.0f, y, HGETEXT_RIGHT, "%d", p.money);
        fnt->printf(x - 108.0f, y, HGETEXT_RIGHT, "%d", p.points);
    }
}

// the waits hold the last picture of the old level, then the first one of the new level under "GO !"
void RenderCountdown()
{
    if (countdownActive != 1)
        return;
    float c = (float)(screenWidth / 2), h = (float)(screenHeight / 2);
    if (fnt)
    {
        fnt->SetScale(2.75f);
        fnt->SetColor(0xFFFFC040);
    }
    if (countdownValue == 0)
    {
        countdownWait(1000);
        countdownValue = -1;
        if (fnt)
            fnt->printf(c, h, HGETEXT_CENTER, "GO !");
    }
    else if (countdownValue == -1)
    {
        countdownWait(500);
        countdownValue = -2;
        if (fnt)
            fnt->printf(c, h, HGETEXT_CENTER, "%s", "");
        countdownActive = 0;
    }
}
