// shell/render_coronas.cpp - coronas: the growing rings of heat
#include "shell/render.h"

void RenderCoronas()
{
}
