// shell/render_target_marks.cpp - the target marks that guided missiles fly to, every player's
#include "shell/render.h"

#include "engine/hgeanim.h"
#include "world/entities.h"

void RenderTargetMarks()
{
    for (TargetMark *t = targetMarks.head; t; t = t->next)
    {
        if (!t->anim || !OnScreen(t->x, t->y, 64.0f))
            continue;
        t->anim->SetZ(0.35f);
        t->anim->Update(frameDelta);
        t->anim->RenderEx(t->x + (float)scrollX, t->y + (float)scrollY, 0.0f, 1.0f);
    }
}
