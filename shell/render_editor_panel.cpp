// shell/render_editor_panel.cpp - the editor panel: the tools, the chosen tool's selections with their keys,
// a preview of what a click places, the counts, and every start point for the start tool
#include "shell/render.h"

#include "assets/assets.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
#include "shell/shell.h"
#include "world/editor.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>

// the preview stands with its hot spot here, inside a frame from (23, 43) to (88, 108)
const float PREVIEW_X = 55.0f, PREVIEW_Y = 75.0f;
// the dark square behind the preview: in front of the panel, behind every preview
const float PREVIEW_BACKDROP_Z = 0.2f;
const DWORD PANEL_TEXT = 0xFFE0E0E0;
// the texts' places: y of the top row, the margin at the screen's right edge, the gaps between texts
const float PANEL_TOP = 5.0f, PANEL_MARGIN = 5.0f, COLUMN_GAP = 10.0f, ROW_GAP = 6.0f;
const float ROW_SCALE = 0.6f;      // the selections along the top; the right edge's texts are at 1.0

// ---- the places of the texts ----

// the width of a text at scale 1.0, whatever scale the font holds
static float WidthAtOne(const char *text)
{
    float scale = fnt->GetScale();
    fnt->SetScale(1.0f);
    float w = fnt->GetStringWidth(text);
    fnt->SetScale(scale);
    return w;
}

// the count of the tool's list, on the line under the readout; tool 7 has none
struct ToolCount
{
    int tool;
    const char *format;
    const int *count;
};
static const ToolCount toolCounts[] = {
    { TOOL_GROUND, "\nGcount: %d", &grounds.count },     { TOOL_DIRT_MAP, "\nDMcount: %d", &dirtMaps.count },
    { TOOL_OBSTACLE, "\nOBScount: %d", &obstacles.count }, { TOOL_OBJECT, "\nOBJcount: %d", &objects.count },
    { TOOL_ENEMY, "\nENMcount: %d", &enemies.count },     { TOOL_VEHICLE, "\nVcount: %d", &vehicles.count },
};
// no list of a level of the largest size holds a million things
const int WIDEST_COUNT = 888888;

static const ToolCount *CountOf(int tool)
{
    for (const ToolCount &c : toolCounts)
        if (c.tool == tool)
            return &c;
    return 0;
}

float EditorColumnX(int tool)
{
    if (!fnt)
        return (float)(screenWidth - 200);
    // the mouse lies on the screen: over the level, or left of and above one smaller than the screen
    int lowX = -screenWidth, highX = levelWidth > screenWidth ? levelWidth : screenWidth;
    int lowY = -screenHeight, highY = levelHeight > screenHeight ? levelHeight : screenHeight;
    const int xs[] = { lowX, highX, EditorMouseWorldX() }, ys[] = { lowY, highY, EditorMouseWorldY() };
    float widest = 0.0f;
    char text[READOUT_SIZE];
    for (int x : xs)
        for (int y : ys)
        {
            FormatCellReadout(text, tool, x, y);
            float w = WidthAtOne(text);
            widest = w > widest ? w : widest;
        }
    if (const ToolCount *c = CountOf(tool))
        for (int n : { WIDEST_COUNT, *c->count })
        {
            snprintf(text, sizeof text, c->format, n);
            float w = WidthAtOne(text);
            widest = w > widest ? w : widest;
        }
    return (float)screenWidth - PANEL_MARGIN - widest;
}

// the values of new ground tiles stand left of the column for the tools that place ground or take its values
static bool ShowsGroundValues(int tool)
{
    return tool == TOOL_GROUND || tool == TOOL_OBSTACLE || tool == TOOL_OBJECT;
}

static void FormatGroundValues(char (&text)[128])
{
    snprintf(text, sizeof text, "GFriction: %3.2f\nGLife: %3.2f\nGDamage: %3.2f\nGDmgMulti: %3.2f", editGFriction,
             editGLife, editGDamage, editGDmgMulti);
}

// the texts along the top, left to right at the row's scale: each centred at its own x, unless it would
// reach into the text before it (it then follows that one) or into the right edge's texts (it then goes
// under the readout's column, where the count leaves room, left to right)
struct PanelRow
{
    float next;             // the first x a text may take
    float limit;            // the last x a text may reach
    float spareX, spareY;   // the next place under the column
};

// the row starts right of the tool list
static PanelRow StartRow(int tool, float toolListRight)
{
    PanelRow row;
    row.next = toolListRight + ROW_GAP;
    float column = EditorColumnX(tool);
    row.limit = column - ROW_GAP;
    if (ShowsGroundValues(tool))
    {
        char values[128];
        FormatGroundValues(values);
        row.limit = column - COLUMN_GAP - WidthAtOne(values) - ROW_GAP;
    }
    row.spareX = column;
    row.spareY = PANEL_TOP + 2 * fnt->GetHeight() + ROW_GAP;   // under the readout and the count
    return row;
}

static void RowText(PanelRow &row, float x, const char *format, ...) __attribute__((format(printf, 3, 4)));
static void RowText(PanelRow &row, float x, const char *format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    float w = fnt->GetStringWidth(text), half = truncf(w / 2);   // the font centres on whole pixels
    if (x - half < row.next)
        x = row.next + half;
    if (x - half + w > row.limit)
    {
        fnt->printf(row.spareX + half, row.spareY, HGETEXT_CENTER, "%s", text);
        row.spareX += w + ROW_GAP;
        return;
    }
    fnt->printf(x, PANEL_TOP, HGETEXT_CENTER, "%s", text);
    row.next = x - half + w + ROW_GAP;
}

// the entry of a table chosen by a selection numbered from 1; null outside the table
static hgeSprite *Entry(hgeSprite *const *table, int count, int selection)
{
    return selection >= 1 && selection <= count ? table[selection - 1] : 0;
}

static hgeSprite *GroundPreview(int set, int piece)
{
    if (set < 1 || set > GROUND_SETS || piece < 1 || piece > GROUND_SHAPES)
        return 0;
    return groundTiles[set - 1][piece - 1];
}

static void DrawAt(hgeSprite *s, float z, float x, float y, float rotation = 0.0f, float scale = 1.0f)
{
    if (!s)
        return;
    s->SetZ(z);
    s->RenderEx(x, y, rotation, scale);
}

// a direction in whole degrees, turned as the sprites of that kind face, worked in double
static float PreviewAngle(int degrees, double turn)
{
    return (float)(degrees * 3.14159265 / 180 + turn);
}

// ---- the chosen tool ----

// the cell as it will be painted at the preview, then each layer on its own beside it
static void GroundTool(PanelRow &row)
{
    RowText(row, 55, "Layers:\n[ER]:%d", editLayers);
    RowText(row, 145, "LayerBT:\n[QW]:%d-%d", editLayerBTSet, editLayerBTTile);
    if (editLayers >= 2)
        RowText(row, 235, "LayerMID:\n[ASDF]:%d-%d", editLayerMIDSet, editLayerMIDTile);
    if (editLayers == 3)
        RowText(row, 325, "LayerTOP:\n[YXCV]:%d-%d", editLayerTOPSet, editLayerTOPTile);
    RowText(row, 145.0f + 90.0f * editLayers, "AutoExpand:\n[TZ]:%d", editAutoExpand);
    fnt->printf(101, 66, HGETEXT_CENTER, "=");
    if (editLayers >= 2)
        fnt->printf(190, 68, HGETEXT_CENTER, "+");
    if (editLayers == 3)
        fnt->printf(280, 68, HGETEXT_CENTER, "+");

    hgeSprite *bottom = GroundPreview(editLayerBTSet, editLayerBTTile);
    DrawAt(bottom, 0.0f, PREVIEW_X, PREVIEW_Y);
    DrawAt(bottom, 0.0f, 145, PREVIEW_Y);
    if (editLayers >= 2)
    {
        hgeSprite *middle = GroundPreview(editLayerMIDSet, editLayerMIDTile);
        DrawAt(middle, 0.0f, PREVIEW_X, PREVIEW_Y);
        DrawAt(middle, 0.0f, 235, PREVIEW_Y);
    }
    if (editLayers == 3)
    {
        hgeSprite *top = GroundPreview(editLayerTOPSet, editLayerTOPTile);
        DrawAt(top, 0.0f, PREVIEW_X, PREVIEW_Y);
        DrawAt(top, 0.0f, 325, PREVIEW_Y);
    }
}

static void DirtMapTool(PanelRow &row)
{
    RowText(row, 55, "Dirtmap:\n[QWER]:%d-%d", editDirtmapA, editDirtmapB);
    RowText(row, 145, "Multi.:\n[AS]:%1.2fx", editMulti / 4.0);
    if (editDirtmapA >= 1 && editDirtmapA <= DIRT_TILES && editDirtmapB >= 1 && editDirtmapB <= DIRT_TILES)
        DrawAt(dirtTiles[editDirtmapA - 1][editDirtmapB - 1], 0.0f, PREVIEW_X, PREVIEW_Y, 0.0f, editMulti / 4.0f);
}

static void ObstacleTool(PanelRow &row)
{
    RowText(row, 55, "Obstacle:\n[QW]:%d", editObstacle);
    RowText(row, 145, "Direction:\n[ER]:%d", (editObstacleDirection - 1) * 90);
    DrawAt(Entry(obstacleSprites, OBSTACLE_SPRITES, editObstacle), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editObstacleDirection - 1) * 90, 0));
}

// a crate shows the pickup it leaves when it is destroyed
static void ObjectTool(PanelRow &row)
{
    RowText(row, 55, "Object:\n[QW]:%d", editObject);
    DrawAt(Entry(objectSprites, OBJECT_SPRITES, editObject), 0.1f, PREVIEW_X, PREVIEW_Y);
    int type = editObject - 1;
    if (ObjectIsCrate(type))
        DrawAt(Entry(pickupSprites, PICKUP_SPRITES, CratePickup(type) + 1), 0.09f, PREVIEW_X, PREVIEW_Y);
}

static void EnemyTool(PanelRow &row)
{
    RowText(row, 55, "Enemy:\n[QW]:%d", editEnemy);
    RowText(row, 145, "Direction:\n[ER]:%d\n\nAutoAim:\n[YX]:%d", (editEnemyDirection - 1) * 45, editAutoAim);
    RowText(row, 235, "Bind to Vehicle:\n[AS]:%d", editBindToVehicle);
    DrawAt(Entry(enemySprites, ENEMY_SPRITES, editEnemy), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editEnemyDirection - 1) * 45, 1.570796325));
}

static void VehicleTool(PanelRow &row)
{
    RowText(row, 55, "Vehicle:\n[QW]:%d", editVehicle);
    RowText(row, 145, "Direction:\n[ER]:%d\n\nLife:\n[YX]:%d", (editVehicleDirection - 1) * 45, editVehicleLife);
    RowText(row, 235, "Move:\n[AS]:%d", editMove);
    RowText(row, 325, "VID:\n[CV]:%d", editVID);
    // the long vehicles' pictures point the other way from the small ones'
    double turn = editVehicle >= 2 && editVehicle <= 4 ? 3.14159265 : 1.570796325;
    DrawAt(Entry(vehicleSprites, VEHICLE_SPRITES, editVehicle), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editVehicleDirection - 1) * 45, turn));
}

// every slot's start point in the world, with its number
static void PlayerStartTool(PanelRow &row)
{
    RowText(row, 55, "Player:\n[QW]:%d", editPlayer + 1);
    hgeSprite *body = tankSprites[0], *turret = tankSprites[3];
    if (body)
        body->SetColor(0xCCFF6666);
    if (turret)
        turret->SetColor(0xCCFF6666);
    fnt->SetScale(1.0f);
    fnt->SetZ(0.0f);
    fnt->SetColor(0xFFFFFFFF);
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        float x = (float)(startX[i] + scrollX), y = (float)(startY[i] + scrollY);
        DrawAt(body, 0.111f, x, y, 1.5707964f);
        DrawAt(turret, 0.11f, x, y, 1.5707964f);
        fnt->printf(x, y, HGETEXT_CENTER, "%d", i + 1);
    }
}

// the fixed values of new ground tiles left of the column, and the count of the tool's list in it, under
// the cell readout
static void RightEdgeTexts(int tool)
{
    fnt->SetScale(1.0f);
    float column = EditorColumnX(tool);
    if (ShowsGroundValues(tool))
    {
        char values[128];
        FormatGroundValues(values);
        fnt->printf(column - COLUMN_GAP - fnt->GetStringWidth(values), PANEL_TOP, HGETEXT_LEFT, "%s", values);
    }
    if (const ToolCount *c = CountOf(tool))
        fnt->printf(column, PANEL_TOP, HGETEXT_LEFT, c->format, *c->count);
}

// ---- the panel ----

static void PanelBackground()
{
    hgeSprite *filler = interfaceSprites[1];
    if (filler)
    {
        filler->SetZ(0.4f);
        filler->SetColor(0xAA000000);
        filler->RenderStretch(-50.0f, 0.0f, (float)(screenWidth + 50), 120.0f);
    }
    hgeSprite *backdrop = objectSprites[0];
    if (backdrop)
    {
        backdrop->SetZ(PREVIEW_BACKDROP_Z);
        backdrop->SetColor(0x99000000);
        backdrop->RenderStretch(23.0f, 43.0f, 87.0f, 107.0f);
        backdrop->SetColor(0xFFFFFFFF);
    }
}

// returns the list's right edge
static float ToolList()
{
    float right = 0.0f;
    for (int i = 1; i <= EDITOR_TOOLS; i++)
    {
        bool chosen = i == editorLayer;
        fnt->SetColor(chosen ? PANEL_TEXT : 0xFFA0A0A0);
        // the chosen one stands 2 pixels to the right; both clear of the screen's left edge
        float x = chosen ? 13.0f : 11.0f;
        char text[8];
        snprintf(text, sizeof text, "[%d]", i);
        fnt->printf(x, (float)(16 * i - 10), HGETEXT_CENTER, "%s", text);
        float w = fnt->GetStringWidth(text);
        if (x - truncf(w / 2) + w > right)
            right = x - truncf(w / 2) + w;
    }
    return right;
}

static void PreviewFrame()
{
    hge->Gfx_RenderLine(23, 108, 23, 43, PANEL_TEXT, 0.0f);
    hge->Gfx_RenderLine(88, 43, 88, 108, PANEL_TEXT, 0.0f);
    hge->Gfx_RenderLine(23, 43, 88, 43, PANEL_TEXT, 0.0f);
    hge->Gfx_RenderLine(88, 108, 23, 108, PANEL_TEXT, 0.0f);
}

void RenderEditorHud()
{
    if (editorLayer == 0 || menuShown != 0)
        return;
    PanelBackground();
    if (!fnt)
        return;
    fnt->SetZ(0.0f);
    fnt->SetScale(ROW_SCALE);
    float toolListRight = ToolList();
    fnt->SetColor(PANEL_TEXT);
    PanelRow row = StartRow(editorLayer, toolListRight);
    switch (editorLayer)
    {
    case TOOL_GROUND: GroundTool(row); break;
    case TOOL_DIRT_MAP: DirtMapTool(row); break;
    case TOOL_OBSTACLE: ObstacleTool(row); break;
    case TOOL_OBJECT: ObjectTool(row); break;
    case TOOL_ENEMY: EnemyTool(row); break;
    case TOOL_VEHICLE: VehicleTool(row); break;
    case TOOL_PLAYER_START: PlayerStartTool(row); break;
    }
    RightEdgeTexts(editorLayer);
    if (editorLayer != TOOL_PLAYER_START)
        PreviewFrame();
}
