// shell/render_editor.cpp - the editor display: grid, cell readout and the panel with its previews
#include "shell/render.h"

void RenderEditorGrid()
{
}

void RenderEditorHud()
{
}
