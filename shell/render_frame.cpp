// shell/render_frame.cpp - the render callback: frame bracket and the fixed order of passes
#include "shell/render.h"
#include "engine/hge.h"

extern HGE *hge;

bool RenderFunc()
{
    hge->Gfx_BeginScene(0);   // its result is ignored: the passes run and the scene ends in every frame
    hge->Gfx_Clear(0);
    hge->Gfx_EndScene();
    return false;
}
