// shell/render_obstacles.cpp - obstacles: shadows first, then the obstacles with their glows
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"
#include "world/entities.h"

static bool ObstacleShown(const Obstacle &o)
{
    return OnScreen(o.x, o.y, 256.0f) && o.type >= 0 && o.type < OBSTACLE_TYPES;
}

// the players never see the hidden wall and the waypoints, so these cast no shadow
static bool CastsShadow(int type)
{
    return type != OBSTACLE_HIDDEN_WALL && type != OBSTACLE_WAYPOINT && type != OBSTACLE_WAYPOINT_DIAGONAL;
}

// whether the obstacle itself is drawn now, and in which colour
static bool ObstacleColour(int type, DWORD &colour)
{
    if (type == OBSTACLE_HIDDEN_WALL)
    {
        colour = 0xAAFF9999;
        return editorLayer != 0 || debugOverlay != 0;
    }
    if (type == OBSTACLE_WAYPOINT || type == OBSTACLE_WAYPOINT_DIAGONAL)
    {
        colour = 0xFFFF9999;
        return editorLayer != 0;
    }
    colour = 0xFFFFFFFF;
    return true;
}

void RenderObstacles()
{
    // every shadow lies under every obstacle, so they get a walk of their own
    for (Obstacle *o = obstacles.head; o; o = o->next)
    {
        if (!ObstacleShown(*o))
            continue;
        if (ShadowsShown(GATE_OBSTACLES) && CastsShadow(o->type))
            DrawShadow(obstacleSprites[o->type], 0.97f, o->x + (float)scrollX, o->y + (float)scrollY, o->angle);
    }
    for (Obstacle *o = obstacles.head; o; o = o->next)
    {
        if (!ObstacleShown(*o))
            continue;
        float sx = o->x + (float)scrollX, sy = o->y + (float)scrollY;
        hgeSprite *s = obstacleSprites[o->type];
        DWORD colour;
        if (s && ObstacleColour(o->type, colour))
        {
            s->SetZ(o->type == 0 ? 0.8f : 0.9f);
            s->SetColor(colour);
            s->RenderEx(sx, sy, o->angle, 1.0f);
        }
        // outlines and glows belong to hidden obstacles too
        if (debugOverlay != 0 && o->rect)
            DrawRectOutline(*o->rect, 0xFFFFFFFF);
        if (o->glowing != 0)
            DriveGlow(o->glow, sx, sy);
    }
}
