// shell/render.h - the render callback, its passes in their order, and what every pass follows: frame-rate
// gates, culling and the debug outlines; grouped by the file that holds them
#ifndef SHELL_RENDER_H
#define SHELL_RENDER_H

#include "engine/hge.h"

class hgeParticleSystem;
class hgeRect;
class hgeSprite;

// ---- render_frame.cpp ----

bool RenderFunc();   // the engine's render callback; always returns false

// read at the start of every frame and used by all passes of that frame, with the mouse position
// mx, my of world/world.h
extern int frameRate;     // Timer_GetFPS

// ---- render_common.cpp ----

// frame-rate gates: one switch per layer, with hysteresis between a lower and an upper threshold
enum
{
    GATE_TANKS, GATE_PROJECTILES, GATE_DECALS, GATE_OBSTACLES, GATE_OBJECTS, GATE_ENEMIES, GATE_VEHICLES,
    GATE_PICKUPS, FPS_GATE_COUNT
};
extern int fpsGates[FPS_GATE_COUNT];
int UpdateFpsGate(int gate);   // steps the gate from frameRate and returns its new state
bool BelowFpsGate(int gate);   // the frame rate is below the gate's lower threshold

// true when the world point (x, y) lies within margin pixels of the screen rectangle
bool OnScreen(float x, float y, float margin);

// debug outlines at z 0.5: a circle of chords around a screen point, and a world rectangle
void DrawCircle(float x, float y, float r, int segments, DWORD colour);
void DrawRectOutline(const hgeRect &rect, DWORD colour);

// ---- render_ground.cpp, render_dirt_maps.cpp, render_decals.cpp ----

void RenderGround();
void RenderDirtMaps();
void RenderDecals();       // also removes every decal while the frame rate is below its gate

// ---- render_editor.cpp, render_editor_panel.cpp ----

void RenderEditorGrid();   // the grid and the cell readout while editing
void RenderEditorHud();    // the editor panel while an editor tool is chosen and the menu is closed
// the readout of the tool's cell that holds a world point: "Rx: %d, Ry: %d" on the ground grid, else
// "Mx: %d, My: %d" with the fine cell's right and lower edges
const int READOUT_SIZE = 48;
void FormatCellReadout(char (&text)[READOUT_SIZE], int tool, int worldX, int worldY);
// the left edge of the panel's column against the screen's right edge, which holds the readout with the
// tool's count under it: as far left as the widest readout the mouse can give over this level, or the
// widest count, needs
float EditorColumnX(int tool);

// ---- render_entity_common.cpp ----

const DWORD SHADOW_COLOUR = 0x55000000;   // translucent black: the item's own sprite as a dark silhouette

// the layer's gate, stepped from this frame's rate, is on and no editor tool hides the shadows
bool ShadowsShown(int gate);
// the sprite once more in translucent black at (sx + 1, sy + 2), turned like the item; a null sprite draws nothing
void DrawShadow(hgeSprite *sprite, float z, float sx, float sy, float rotation);
// the sprite unturned at its screen position with that depth and colour
void DrawUpright(hgeSprite *sprite, float z, DWORD colour, float sx, float sy);
// moves a glow and its particles to the screen point, advances it by the frame time and draws it
void DriveGlow(hgeParticleSystem *glow, float sx, float sy);

// ---- one file each: render_obstacles.cpp ... render_target_marks.cpp ----

void RenderObstacles();
void RenderVehicles();
void RenderEnemies();
void RenderObjects();
void RenderCoronas();
void RenderPickups();
// the network clock the pickups' appearance is judged by; tests put their own clock here
extern unsigned int (*pickupClock)();
void RenderPlayers();      // render_tanks.cpp
// the body sprite of a tread frame, clamped to 0..2: a record from a peer may hold any number
hgeSprite *TankBodySprite(int trackFrame);
void RenderProjectiles();
void RenderMuzzleFlashes();
void RenderExplosions();
void RenderTargetMarks();

// ---- hud.cpp ----

void RenderInterfaceBar();
void RenderPlayerNames();
void RenderMessages();
void RenderGameHud();

// ---- render_notice.cpp ----

// the "connecting to" line while a network game waits for its slot, and on the title menu the notice of
// why the last network game ended or why the level chosen was not started; called at the end of
// RenderMessages
void RenderNotices();

// ---- scoreboard.cpp ----

void RenderScoreboard();
void RenderCountdown();
// the countdown's pause inside the render callback; tests put a function here that does not sleep
extern void (*countdownWait)(int milliseconds);

#endif
