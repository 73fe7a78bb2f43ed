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

// the preview stands with its hot spot here, inside a frame from (23, 43) to (88, 108)
const float PREVIEW_X = 55.0f, PREVIEW_Y = 75.0f;
// the dark square behind the preview: in front of the panel, behind every preview
const float PREVIEW_BACKDROP_Z = 0.2f;
const DWORD PANEL_TEXT = 0xFFE0E0E0;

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
static void GroundTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Layers:\n[ER]:%d", editLayers);
    fnt->printf(145, 5, HGETEXT_CENTER, "LayerBT:\n[QW]:%d-%d", editLayerBTSet, editLayerBTTile);
    if (editLayers >= 2)
        fnt->printf(235, 5, HGETEXT_CENTER, "LayerMID:\n[ASDF]:%d-%d", editLayerMIDSet, editLayerMIDTile);
    if (editLayers == 3)
        fnt->printf(325, 5, HGETEXT_CENTER, "LayerTOP:\n[YXCV]:%d-%d", editLayerTOPSet, editLayerTOPTile);
    fnt->printf(145.0f + 90.0f * editLayers, 5, HGETEXT_CENTER, "AutoExpand:\n[TZ]:%d", editAutoExpand);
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

static void DirtMapTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Dirtmap:\n[QWER]:%d-%d", editDirtmapA, editDirtmapB);
    fnt->printf(145, 5, HGETEXT_CENTER, "Multi.:\n[AS]:%1.2fx", editMulti / 4.0);
    if (editDirtmapA >= 1 && editDirtmapA <= DIRT_TILES && editDirtmapB >= 1 && editDirtmapB <= DIRT_TILES)
        DrawAt(dirtTiles[editDirtmapA - 1][editDirtmapB - 1], 0.0f, PREVIEW_X, PREVIEW_Y, 0.0f, editMulti / 4.0f);
}

static void ObstacleTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Obstacle:\n[QW]:%d", editObstacle);
    fnt->printf(145, 5, HGETEXT_CENTER, "Direction:\n[ER]:%d", (editObstacleDirection - 1) * 90);
    DrawAt(Entry(obstacleSprites, OBSTACLE_SPRITES, editObstacle), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editObstacleDirection - 1) * 90, 0));
}

// a crate shows the pickup it leaves when it is destroyed
static void ObjectTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Object:\n[QW]:%d", editObject);
    DrawAt(Entry(objectSprites, OBJECT_SPRITES, editObject), 0.1f, PREVIEW_X, PREVIEW_Y);
    int type = editObject - 1;
    if (ObjectIsCrate(type))
        DrawAt(Entry(pickupSprites, PICKUP_SPRITES, CratePickup(type) + 1), 0.09f, PREVIEW_X, PREVIEW_Y);
}

static void EnemyTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Enemy:\n[QW]:%d", editEnemy);
    fnt->printf(145, 5, HGETEXT_CENTER, "Direction:\n[ER]:%d\n\nAutoAim:\n[YX]:%d", (editEnemyDirection - 1) * 45, editAutoAim);
    fnt->printf(235, 5, HGETEXT_CENTER, "Bind to Vehicle:\n[AS]:%d", editBindToVehicle);
    DrawAt(Entry(enemySprites, ENEMY_SPRITES, editEnemy), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editEnemyDirection - 1) * 45, 1.570796325));
}

static void VehicleTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Vehicle:\n[QW]:%d", editVehicle);
    fnt->printf(145, 5, HGETEXT_CENTER, "Direction:\n[ER]:%d\n\nLife:\n[YX]:%d", (editVehicleDirection - 1) * 45,
         editVehicleLife);
    fnt->printf(235, 5, HGETEXT_CENTER, "Move:\n[AS]:%d", editMove);
    fnt->printf(325, 5, HGETEXT_CENTER, "VID:\n[CV]:%d", editVID);
    // the long vehicles' pictures point the other way from the small ones'
    double turn = editVehicle >= 2 && editVehicle <= 4 ? 3.14159265 : 1.570796325;
    DrawAt(Entry(vehicleSprites, VEHICLE_SPRITES, editVehicle), 0.1f, PREVIEW_X, PREVIEW_Y,
           PreviewAngle((editVehicleDirection - 1) * 45, turn));
}

// every slot's start point in the world, with its number
static void PlayerStartTool()
{
    fnt->printf(55, 5, HGETEXT_CENTER, "Player:\n[QW]:%d", editPlayer + 1);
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

// the fixed values of new ground tiles, and the count of the tool's list under the cell readout
static void RightEdgeTexts(int tool)
{
    fnt->SetScale(1.0f);
    float left = (float)(screenWidth - 380), right = (float)(screenWidth - 200);
    if (tool == TOOL_GROUND || tool == TOOL_OBSTACLE || tool == TOOL_OBJECT)
        fnt->printf(left, 5, HGETEXT_LEFT, "GFriction: %3.2f\nGLife: %3.2f\nGDamage: %3.2f\nGDmgMulti: %3.2f",
                    editGFriction, editGLife, editGDamage, editGDmgMulti);
    switch (tool)
    {
    case TOOL_GROUND: fnt->printf(right, 5, HGETEXT_LEFT, "\nGcount: %d", grounds.count); break;
    case TOOL_DIRT_MAP: fnt->printf(right, 5, HGETEXT_LEFT, "\nDMcount: %d", dirtMaps.count); break;
    case TOOL_OBSTACLE: fnt->printf(right, 5, HGETEXT_LEFT, "\nOBScount: %d", obstacles.count); break;
    case TOOL_OBJECT: fnt->printf(right, 5, HGETEXT_LEFT, "\nOBJcount: %d", objects.count); break;
    case TOOL_ENEMY: fnt->printf(right, 5, HGETEXT_LEFT, "\nENMcount: %d", enemies.count); break;
    case TOOL_VEHICLE: fnt->printf(right, 5, HGETEXT_LEFT, "\nVcount: %d", vehicles.count); break;
    }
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

static void ToolList()
{
    for (int i = 1; i <= EDITOR_TOOLS; i++)
    {
        bool chosen = i == editorLayer;
        fnt->SetColor(chosen ? PANEL_TEXT : 0xFFA0A0A0);
        fnt->printf(chosen ? 11.0f : 9.0f, (float)(16 * i - 10), HGETEXT_CENTER, "[%d]", i);
    }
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
    fnt->SetScale(0.6f);
    ToolList();
    fnt->SetColor(PANEL_TEXT);
    switch (editorLayer)
    {
    case TOOL_GROUND: GroundTool(); break;
    case TOOL_DIRT_MAP: DirtMapTool(); break;
    case TOOL_OBSTACLE: ObstacleTool(); break;
    case TOOL_OBJECT: ObjectTool(); break;
    case TOOL_ENEMY: EnemyTool(); break;
    case TOOL_VEHICLE: VehicleTool(); break;
    case TOOL_PLAYER_START: PlayerStartTool(); break;
    }
    RightEdgeTexts(editorLayer);
    if (editorLayer != TOOL_PLAYER_START)
        PreviewFrame();
}
