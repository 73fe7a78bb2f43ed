// shell/render_tanks.cpp - tanks: bodies, turrets, team rings, shields and minimap dots
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgeanim.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "world/world.h"

#include <math.h>

const int TANK_TURRET_SPRITE = 3;
const int TANK_RING_SPRITE = 4;        // 4..7, one per block of eight slots
const int TANK_MARGIN = 36;            // a tank is drawn while its centre lies this close to the level

// team colours by slot modulo 8: red, blue, yellow, green, purple, orange, white, black
static const DWORD teamColours[8] = { 0xFFFF0000, 0xFF0000FF, 0xFFFFFF00, 0xFF00FF00,
                                      0xFF800080, 0xFFFF8000, 0xFFFFFFFF, 0xFF000000 };

static bool InsideLevel(const Player &p)
{
    float m = (float)TANK_MARGIN;
    return p.x > -m && p.x < levelWidth + m && p.y > -m && p.y < levelHeight + m;
}

hgeSprite *TankBodySprite(int trackFrame)
{
    if (trackFrame < 0)
        trackFrame = 0;
    if (trackFrame > 2)
        trackFrame = 2;
    return tankSprites[trackFrame];
}

static DWORD ShieldColour(int alpha)
{
    if (alpha < 0)
        alpha = 0;
    if (alpha > 255)
        alpha = 255;
    return ((DWORD)alpha << 24) + 0x00C3DCF5u;
}

// the ring turns one degree per frame and pulses between 0.84 and 1.0 three times per turn
static void DrawTeamRing(int slot, float sx, float sy)
{
    if (!overlayX)
        return;
    for (int r = 0; r < 4; r++)
        if (tankSprites[TANK_RING_SPRITE + r])
            tankSprites[TANK_RING_SPRITE + r]->SetZ(0.98f);
    hgeSprite *ring = tankSprites[TANK_RING_SPRITE + slot / 8];
    if (!connected || !ring)
        return;
    double degrees = frameDegrees * 3.14159265 / 180;
    float scale = (float)(sin(3 * degrees) * 0.08 + 0.92);
    ring->SetColor(teamColours[slot % 8]);
    ring->RenderEx(sx, sy, (float)degrees, scale, scale);
}

// rising by 20 after a hit until 180, then fading by 5 to nothing
static void StepShieldFlash(Player &p)
{
    if (p.shieldHit == 0)
        p.shieldAlpha -= 5;
    else
        p.shieldAlpha += 20;
    if (p.shieldAlpha < 0)
        p.shieldAlpha = 0;
    else if (p.shieldAlpha >= 180)
        p.shieldHit = 0;
}

static void DrawTank(int slot, Player &p)
{
    float sx = (float)scrollX + p.x, sy = (float)scrollY + p.y;
    hgeSprite *body = TankBodySprite(p.trackFrame);
    if (body)
    {
        body->SetZ(0.6f);
        if (UpdateFpsGate(GATE_TANKS) && editorLayer == 0)
        {
            body->SetColor(0x55000000);
            body->RenderEx(sx + 1, sy + 2, p.angle + HALF_PI, 1.0f);
        }
        body->SetColor(0xFFFFFFFF);
        body->RenderEx(sx, sy, p.angle + HALF_PI, 1.0f);
    }
    hgeSprite *turret = tankSprites[TANK_TURRET_SPRITE];
    if (turret)
    {
        turret->SetColor(0xFFFFFFFF);
        turret->SetZ(0.597f);
        turret->RenderEx(sx, sy, p.turretAngle + HALF_PI, 1.0f);
    }
    DrawTeamRing(slot, sx, sy);

    StepShieldFlash(p);
    if (p.forcefield)
    {
        p.forcefield->SetZ(0.595f);
        p.forcefield->SetColor(ShieldColour(p.shieldAlpha));
        p.forcefield->Update(frameDelta);
        p.forcefield->Render(sx, sy);   // in every frame; invisible at alpha 0
    }

    if (minimapShown && editorLayer == 0 && minimapDotSprite)
    {
        minimapDotSprite->SetZ(0.0f);
        minimapDotSprite->SetColor(slot == localPlayer ? 0xFFAAEEFF : 0xFFFF6600);
        minimapDotSprite->Render(screenWidth - 200 + p.x / 32, 80 + p.y / 32);
    }
    if (debugOverlay != 0)
        DrawCircle(sx, sy, (float)p.radius, 20, 0xFF00FFFF);
}

void RenderPlayers()
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        Player &p = players[i];
        if (p.life > 0)
        {
            if (InsideLevel(p))   // false also for a position that is not a number
                DrawTank(i, p);
        }
        else if (p.life == -1.0f && p.tankRect)
            p.tankRect->Set(0.0f, 0.0f, 2.0f, 2.0f);   // no tank in the slot: its box waits in the corner
    }
}
