// shell/render_target_marks.cpp - target marks of the guided missiles
#include "shell/render.h"

void RenderTargetMarks()
{
}
