// shell/render_editor.cpp - the editor's grid over the ground layers and the readout of the cell under the mouse
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgefont.h"
#include "shell/shell.h"
#include "world/editor.h"
#include "world/level.h"
#include "world/world.h"

#include <stdio.h>

// the smallest i >= 0 whose line gridSize * i + scroll is not left of (above) the screen
static int FirstLineOnScreen(int gridSize, int scroll)
{
    if (scroll >= 0)
        return 0;
    return (int)((-(long long)scroll + gridSize - 1) / gridSize);
}

// lines i = 0 .. count + 1 of one direction; only those on the screen are drawn, so a huge level costs no
// more than a small one
static void DrawGridLines(int count, int gridSize, int scroll, int extent, bool vertical, bool ground)
{
    long long lastOnScreen = ((long long)extent - scroll) / gridSize;
    int last = lastOnScreen < count + 1 ? (int)lastOnScreen : count + 1;
    for (int i = FirstLineOnScreen(gridSize, scroll); i <= last; i++)
    {
        float at = (float)(gridSize * i + scroll);
        // the 16-pixel grid marks every 64 pixels brighter
        DWORD colour = ground ? 0x55FFFFFF : (i % 4 == 0 ? 0x77FFFFFF : 0x44FFFFFF);
        if (vertical)
            hge->Gfx_RenderLine(at, 0.0f, at, (float)screenHeight, colour, 0.5f);
        else
            hge->Gfx_RenderLine(0.0f, at, (float)screenWidth, at, colour, 0.5f);
    }
}

void FormatCellReadout(char (&text)[READOUT_SIZE], int tool, int worldX, int worldY)
{
    if (tool == TOOL_GROUND)
        snprintf(text, sizeof text, "Rx: %d, Ry: %d", EditorCell(worldX, GROUND_CELL_SIZE),
                 EditorCell(worldY, GROUND_CELL_SIZE));
    else
        snprintf(text, sizeof text, "Mx: %d, My: %d", FINE_CELL_SIZE * EditorCell(worldX, FINE_CELL_SIZE),
                 FINE_CELL_SIZE * EditorCell(worldY, FINE_CELL_SIZE));
}

void RenderEditorGrid()
{
    if (editorLayer == 0)
        return;
    bool ground = editorLayer == TOOL_GROUND;
    int gridSize = ground ? GROUND_CELL_SIZE : FINE_CELL_SIZE;
    DrawGridLines(levelWidth / gridSize, gridSize, scrollX, screenWidth, true, ground);
    DrawGridLines(levelHeight / gridSize, gridSize, scrollY, screenHeight, false, ground);

    if (!fnt)
        return;
    // the readout keeps the font's colour and scale as the panel left them, in the panel's right column
    char readout[READOUT_SIZE];
    FormatCellReadout(readout, editorLayer, EditorMouseWorldX(), EditorMouseWorldY());
    fnt->SetZ(0.0f);
    fnt->printf(EditorColumnX(editorLayer), 5.0f, HGETEXT_LEFT, "%s", readout);
}
