// shell/render_vehicles.cpp - vehicles with their shadows, and their ids under the mouse for the editor
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
#include "shell/shell.h"
#include "world/entities.h"

const int VEHICLE_HOVERCRAFT = 4;   // lies above the tanks, below the shots
const int EDITOR_ENEMY_TOOL = 5;
const int EDITOR_VEHICLE_TOOL = 6;

// the long vehicles' pictures point the other way; the sum is worked in double precision
static float VehicleRotation(const Vehicle &v)
{
    double turn = v.type >= 1 && v.type <= 3 ? 3.14159265 : 1.570796325;
    return (float)((double)v.angle + turn);
}

// the id by which turrets are bound to the vehicle, while the mouse is on it with the enemy or vehicle tool
static void DrawVehicleId(const Vehicle &v, float sx, float sy)
{
    if (!fnt || (editorLayer != EDITOR_ENEMY_TOOL && editorLayer != EDITOR_VEHICLE_TOOL))
        return;
    if (mx - 10 < sx && sx < mx + 10 && my - 10 < sy && sy < my + 10)
        fnt->printf(sx, sy - 5, HGETEXT_CENTER, "%d", v.vid);
}

void RenderVehicles()
{
    for (Vehicle *v = vehicles.head; v; v = v->next)
    {
        if (!OnScreen(v->x, v->y, 128.0f) || v->type < 0 || v->type >= VEHICLE_TYPES)
            continue;
        float sx = v->x + (float)scrollX, sy = v->y + (float)scrollY;
        if (fnt)
        {
            fnt->SetScale(1.0f);
            fnt->SetZ(0);
            fnt->SetColor(0xFFFFFFFF);
        }
        DrawVehicleId(*v, sx, sy);
        hgeSprite *s = vehicleSprites[v->type];
        bool hovercraft = v->type == VEHICLE_HOVERCRAFT;
        float rotation = VehicleRotation(*v);
        if (ShadowsShown(GATE_VEHICLES))
            DrawShadow(s, hovercraft ? 0.502f : 0.961f, sx, sy, rotation);
        if (s)
        {
            s->SetZ(hovercraft ? 0.501f : 0.611f);
            s->SetColor(0xFFFFFFFF);
            s->RenderEx(sx, sy, rotation, 1.0f);
        }
        if (debugOverlay != 0)
            DrawCircle(sx, sy, (float)v->radius, 20, 0xFFFF0000);
    }
}
