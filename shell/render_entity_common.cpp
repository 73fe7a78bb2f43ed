// shell/render_entity_common.cpp - what the passes of the level's entities share: shadows and glows
#include "shell/render.h"

#include "engine/hgeparticle.h"
#include "engine/hgesprite.h"
#include "world/world.h"

bool ShadowsShown(int gate)
{
    // the gate is stepped before every shadow it may allow, whether or not the editor hides them
    return UpdateFpsGate(gate) != 0 && editorLayer == 0;
}

void DrawShadow(hgeSprite *sprite, float z, float sx, float sy, float rotation)
{
    if (!sprite)
        return;
    sprite->SetZ(z);
    sprite->SetColor(SHADOW_COLOUR);
    sprite->RenderEx(sx + 1, sy + 2, rotation, 1.0f);
}

void DrawUpright(hgeSprite *sprite, float z, DWORD colour, float sx, float sy)
{
    if (!sprite)
        return;
    sprite->SetZ(z);
    sprite->SetColor(colour);
    sprite->Render(sx, sy);
}

void DriveGlow(hgeParticleSystem *glow, float sx, float sy)
{
    if (!glow)
        return;
    glow->MoveTo(sx, sy, true);
    glow->Update(frameDelta);
    glow->Render();
}
