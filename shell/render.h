// shell/render.h - the render callback, its passes, the culling helper, frame-rate gates and DrawCircle
#ifndef SHELL_RENDER_H
#define SHELL_RENDER_H

#include "engine/hge.h"

class hgeRect;

bool RenderFunc();   // the engine's render callback; always returns false

// read at the start of every frame and used by all passes of that frame, with the mouse position
// mx, my of world/world.h
extern int frameRate;     // Timer_GetFPS

// frame-rate gates: one switch per layer, with hysteresis between a lower and an upper threshold
enum
{
    GATE_TANKS, GATE_PROJECTILES, GATE_DECALS, GATE_OBSTACLES, GATE_OBJECTS, GATE_ENEMIES, GATE_VEHICLES,
    GATE_PICKUPS, FPS_GATE_COUNT
};
extern int fpsGates[FPS_GATE_COUNT];
int UpdateFpsGate(int gate);   // steps the gate from frameRate and returns its new state

// true when the world point (x, y) lies within margin pixels of the screen rectangle
bool OnScreen(float x, float y, float margin);

// debug outlines at z 0.5: a circle of chords around a screen point, and a world rectangle
void DrawCircle(float x, float y, float r, int segments, DWORD colour);
void DrawRectOutline(const hgeRect &rect, DWORD colour);

// ground layers
void RenderGround();
void RenderDirtMaps();
void RenderDecals();

// head-up display
void RenderInterfaceBar();
void RenderPlayerNames();
void RenderMessages();
void RenderGameHud();

// scoreboard and start countdown
void RenderScoreboard();
void RenderCountdown();
// the countdown's pause inside the render callback; tests put a function here that does not sleep
extern void (*countdownWait)(int milliseconds);

#endif
