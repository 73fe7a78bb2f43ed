// shell/render_frame.cpp - the render callback: frame bracket and the fixed order of passes
#include "shell/render.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/world.h"

int frameRate;

// the editor panel stands at the top while an editor tool is chosen and the menu is closed; the game
// display and the scoreboard then stay away
static bool EditorPanelShown()
{
    return editorLayer != 0 && menuShown == 0;
}

bool RenderFunc()
{
    frameRate = hge->Timer_GetFPS();
    hge->Input_GetMousePos(&mx, &my);

    hge->Gfx_BeginScene(0);   // its result is ignored: the passes run and the scene ends in every frame
    hge->Gfx_Clear(0);

    RenderGround();
    RenderDirtMaps();
    RenderDecals();
    RenderEditorGrid();
    RenderObstacles();
    RenderVehicles();
    RenderEnemies();
    RenderObjects();
    RenderCoronas();
    RenderPickups();
    RenderPlayers();
    RenderProjectiles();
    RenderMuzzleFlashes();
    RenderExplosions();
    RenderTargetMarks();
    RenderInterfaceBar();
    RenderPlayerNames();
    RenderMessages();
    RenderEditorHud();
    if (!EditorPanelShown())
    {
        RenderGameHud();
        RenderScoreboard();
    }
    RenderCountdown();

    hge->Gfx_EndScene();
    return false;
}
