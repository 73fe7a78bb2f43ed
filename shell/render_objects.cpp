// shell/render_objects.cpp - crates, teleporters, the exit, keys and mines, with shadows, glows and, in the
// editor, the pickup each crate holds
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

#include <math.h>

const float OBJECT_Z = 0.7f;
const float MINE_SEEN_WITHIN = 64;   // another player's mine shows only to a tank this close on both axes

// a mine laid by this program's tank is always seen; any other only from close by, and faintly
static void DrawMine(const LevelObject &o, hgeSprite *s, float sx, float sy)
{
    if (o.owner == localPlayer + 1)
    {
        DrawUpright(s, OBJECT_Z, 0xFFFFFFFF, sx, sy);
        return;
    }
    // while a network game waits for its slot there is no tank to see it from
    if (!IsPlayerSlot(localPlayer))
        return;
    const Player &p = players[localPlayer];
    if (fabsf(p.x - o.x) < MINE_SEEN_WITHIN && fabsf(p.y - o.y) < MINE_SEEN_WITHIN)
        DrawUpright(s, OBJECT_Z, 0x44FFFFFF, sx, sy);
}

void RenderObjects()
{
    for (LevelObject *o = objects.head; o; o = o->next)
    {
        if (!OnScreen(o->x, o->y, 256.0f) || o->type < 0 || o->type >= OBJECT_TYPES)
            continue;
        float sx = o->x + (float)scrollX, sy = o->y + (float)scrollY;
        hgeSprite *s = objectSprites[o->type];
        bool mine = o->type == OBJECT_MINE;
        // the shadow lies at the object's own depth, drawn before it
        if (ShadowsShown(GATE_OBJECTS) && !mine)
            DrawUpright(s, OBJECT_Z, SHADOW_COLOUR, sx + 1, sy + 2);
        if (mine)
            DrawMine(*o, s, sx, sy);
        else
            DrawUpright(s, OBJECT_Z, 0xFFFFFFFF, sx, sy);
        if (debugOverlay != 0 && o->rect)
            DrawRectOutline(*o->rect, 0xFFFFFFFF);
        // the designer sees what each crate holds
        if (editorLayer != 0 && ObjectIsCrate(o->type))
            DrawUpright(pickupSprites[CratePickup(o->type)], 0.69f, 0xFFFFFFFF, sx, sy);
        if (o->glowing != 0)
            DriveGlow(o->glow, sx, sy);
    }
}
