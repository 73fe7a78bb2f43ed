// bench/bench_heavy_frame.cpp - the heaviest frame: level 100 with 32 tanks driving and firing, 1,000
// projectiles with their trails and 5,000 decals. On the headless engine it times the frame and the render
// callbacks beside submitting the same number of quads straight to the engine in one batch; on the window
// engine (offscreen or under Xvfb) it counts the draw calls and quads of the same scene
#include "engine/data_path.h"
#include "engine/gl_renderer.h"
#include "engine/hge_headless.h"
#include "engine/quad_batcher.h"
#include "assets/assets.h"
#include "shell/render.h"
#include "shell/shell.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

#include <math.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#ifndef QUOB_GAME_DIR
#define QUOB_GAME_DIR "build/game"
#endif

static const int SCENE_LEVEL = 100;
static const int TANKS = MAX_PLAYERS;
static const int PROJECTILES = 1000;
static const int DECALS = 5000;
static const int WARM_UP_FRAMES = 60;     // trails, flashes and explosions reach their steady numbers
static const int MEASURED_FRAMES = 120;
static const int RAW_RUNS = 20;

static double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- the scene ----

static int frameIndex;
static int nextShooter = 1;

// the other 31 tanks circle the local one on and around the screen, as their programs' reports would move them
static void DriveOtherTanks()
{
    const Player &me = players[localPlayer];
    for (int slot = 0; slot < TANKS; slot++)
    {
        Player &p = players[slot];
        p.life = 100;   // shots hit them, but the bench keeps all 32 in the scene
        p.dead = 0;
        if (slot == localPlayer)
            continue;
        float around = (float)slot / (TANKS - 1) * FULL_TURN + frameIndex * 0.01f;
        float reach = 120.0f + 100.0f * (slot % 4);
        p.angle = around + HALF_PI;
        p.x = me.x + reach * cosf(around);
        p.y = me.y + reach * sinf(around) * 0.7f;
        p.turretAngle = around + PI + 0.3f * sinf(frameIndex * 0.05f + slot);
        p.trackFrame = frameIndex / 3 % 3;
        p.moving = 1;
        p.firing = 1;
    }
}

// shots of the other tanks arrive as their programs send them: cannon shells with their trails and the
// flash at the tank, until PROJECTILES fly. (Rockets are left out: each leaves three smoke puffs per frame
// that live for four seconds, so a thousand rockets would make a scene of 370,000 muzzle flashes.)
static void FireOtherTanks()
{
    while (projectiles.count < PROJECTILES)
    {
        int slot = nextShooter;
        nextShooter = nextShooter % (TANKS - 1) + 1;
        const Player &p = players[slot];
        float angle = p.turretAngle + (rand() % 61 - 30) * PI / 180;
        float tx = p.x + 300 * cosf(angle), ty = p.y + 300 * sinf(angle);
        int before = projectiles.count;
        AddProjectile(0, slot + 1, 4, p.x, p.y, tx, ty, angle, 8.0f, 1.0f, 50, 30);
        if (projectiles.count == before)
            break;   // the projectile could not be made
        AddMuzzleFlash(0, 0, 7, p.x, p.y, angle, slot + 1, 1, 0.0f);
    }
}

static void ScatterDecals()
{
    const Player &me = players[localPlayer];
    for (int i = 0; i < DECALS; i++)
    {
        float x = me.x + (float)(rand() % 1400 - 700), y = me.y + (float)(rand() % 1000 - 500);
        AddDecal(i % 3 == 0 ? DECAL_IMPACT : DECAL_TRACK, x, y, (rand() % 360) * PI / 180, 1.0f, 0);
    }
}

// the first frame starts the level; the countdown is skipped and the scene is set
static void StartScene(HGE *engine)
{
    gameState = GAME_PLAYING;
    editorLayer = 0;
    menuShown = 0;
    localPlayer = 0;
    levelNumber = SCENE_LEVEL;
    firstLoad = 0;
    restartPending = 1;
    screenWidth = 1024;
    screenHeight = 768;
    maxDecals = DECALS;
    frameIndex = 0;
    nextShooter = 1;
    srand(1);
    (void)engine;
    FrameFunc();
    countdownActive = 0;
    DriveOtherTanks();
    ScatterDecals();
    FireOtherTanks();
}

// the local tank drives in a wide circle and fires its machine gun while the others circle it
static void SteerLocalTank(HGEHeadless *headless)
{
    if (!headless)
        return;
    headless->SetKey('W', true);
    headless->SetKey('D', frameIndex % 90 < 30);
    headless->SetKey(HGEK_LBUTTON, true);
    headless->SetKey('2', frameIndex == 1);
    headless->SetMousePos(512 + 200 * cosf(frameIndex * 0.03f), 384 + 150 * sinf(frameIndex * 0.03f));
}

// ---- timing on the headless engine ----

static HGEHeadless *headless;
static double frameSeconds, renderSeconds;
static size_t quadSum;
static int measuredFrames;

static bool TimedFrame()
{
    frameIndex++;
    DriveOtherTanks();
    FireOtherTanks();
    SteerLocalTank(headless);
    double start = Now();
    bool end = FrameFunc();
    if (frameIndex > WARM_UP_FRAMES)
        frameSeconds += Now() - start;
    return end;
}

// a picture's fingerprint: FNV-style over the words of every quad of every measured frame, so a speed-up that
// changes what is drawn shows as a different value
static uint64_t pictureHash = 1469598103934665603ull;

static void HashQuads(const std::vector<RecordedQuad> &quads)
{
    for (const RecordedQuad &q : quads)
    {
        uint32_t words[sizeof(q.quad.v) / 4];
        memcpy(words, q.quad.v, sizeof(words));
        for (uint32_t w : words)
            pictureHash = (pictureHash ^ w) * 1099511628211ull;
        pictureHash = (pictureHash ^ (uint32_t)q.quad.tex) * 1099511628211ull;
        pictureHash = (pictureHash ^ (uint32_t)q.quad.blend) * 1099511628211ull;
    }
}

static bool TimedRender()
{
    double start = Now();
    RenderFunc();
    if (frameIndex > WARM_UP_FRAMES)
    {
        renderSeconds += Now() - start;
        if (headless)
        {
            quadSum += headless->Quads().size();
            HashQuads(headless->Quads());
        }
        measuredFrames++;
    }
    return false;
}

struct SceneCounts
{
    int projectiles, trailsAlive, decals, tanks, explosions, flashes, obstacles;
};

static SceneCounts CountScene()
{
    SceneCounts c = { projectiles.count, 0, decals.count, 0, explosions.count, muzzleFlashes.count, obstacles.count };
    for (Projectile *p = projectiles.head; p; p = p->next)
        if (p->trail)
            c.trailsAlive += p->trail->GetParticlesAlive();
    for (int slot = 0; slot < TANKS; slot++)
        if (players[slot].life > 0)
            c.tanks++;
    return c;
}

// the quads of the last frame, submitted again straight to the engine in one scene
static double RawSubmission(const std::vector<RecordedQuad> &quads)
{
    double best = 1e30;
    for (int run = 0; run < RAW_RUNS; run++)
    {
        double start = Now();
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(0);
        for (const RecordedQuad &q : quads)
            hge->Gfx_RenderQuad(&q.quad);
        hge->Gfx_EndScene();
        double seconds = Now() - start;
        if (seconds < best)
            best = seconds;
    }
    return best;
}

// the batches the window engine's renderer makes of these quads, in the order they came
// (best of RAW_RUNS scenes, in seconds: what the batching adds to the window engine's frame)
static int Batches(const std::vector<RecordedQuad> &quads, BatchRules rules, int &largestRun, double &seconds)
{
    QuadBatcher batcher;
    BatcherStart(batcher, 1024, 768, rules);
    seconds = 1e30;
    for (int run = 0; run < RAW_RUNS; run++)
    {
        BatcherDrop(batcher);
        double start = Now();
        for (const RecordedQuad &q : quads)
        {
            BatchVertex v[4];
            for (int i = 0; i < 4; i++)
                v[i] = BatchVertex{ q.quad.v[i].x, q.quad.v[i].y, q.quad.v[i].z, { 0, 0, 0, 0 }, q.quad.v[i].tx,
                                    q.quad.v[i].ty, 0, 0, { 0, 0 } };
            BatcherSubmit(batcher, BATCH_QUADS, (unsigned)q.quad.tex, q.quad.blend & 7, v, 4);
        }
        seconds = std::min(seconds, Now() - start);
    }
    largestRun = 0;
    for (size_t i = 0; i < batcher.batchCount; i++)
        largestRun = std::max(largestRun, (int)batcher.batches[i].vertices.size() / 4);
    return (int)batcher.batchCount;
}

// how many draw calls the same quads would take when every change of texture or blend ended a batch
static int ChangesOfKind(const std::vector<RecordedQuad> &quads)
{
    int calls = 0;
    for (size_t i = 0; i < quads.size(); i++)
        if (i == 0 || quads[i].quad.tex != quads[i - 1].quad.tex ||
            (quads[i].quad.blend & 7) != (quads[i - 1].quad.blend & 7))
            calls++;
    return calls;
}

static bool MeasureHeadless(const char *gameFolder)
{
    headless = hgeCreateHeadless();
    hge = headless;
    headless->SetDataRoot(gameFolder);
    headless->SetFPS(30);
    headless->SetFrameDelta(1.0f / 30);
    if (!LoadResources() || !gui)
    {
        printf("headless: resources missing in %s\n", gameFolder);
        return false;
    }
    StartScene(headless);
    headless->System_SetState(HGE_FRAMEFUNC, TimedFrame);
    headless->System_SetState(HGE_RENDERFUNC, TimedRender);
    frameSeconds = renderSeconds = 0;
    quadSum = 0;
    measuredFrames = 0;
    for (int f = 0; f < WARM_UP_FRAMES + MEASURED_FRAMES; f++)
        headless->RunFrame();
    SceneCounts c = CountScene();
    std::vector<RecordedQuad> last = headless->Quads();
    double raw = RawSubmission(last);
    double frameMs = frameSeconds / measuredFrames * 1000, renderMs = renderSeconds / measuredFrames * 1000;
    double quadsPerFrame = (double)quadSum / measuredFrames;
    printf("scene (last frame): %d tanks, %d projectiles with %d trail particles, %d decals, %d explosions, "
           "%d muzzle flashes, %d obstacles\n",
           c.tanks, c.projectiles, c.trailsAlive, c.decals, c.explosions, c.flashes, c.obstacles);
    printf("headless, mean of %d frames: FrameFunc %.3f ms + RenderFunc %.3f ms = %.3f ms for %.0f quads; "
           "raw submission of the last frame's %zu quads in one scene %.3f ms (best of %d); ratio %.2f "
           "(goal at most 3)\n",
           measuredFrames, frameMs, renderMs, frameMs + renderMs, quadsPerFrame, last.size(), raw * 1000, RAW_RUNS,
           (frameMs + renderMs) / (raw * 1000));
    printf("picture fingerprint of the measured frames: %016llx\n", (unsigned long long)pictureHash);
    int changes = ChangesOfKind(last);
    struct Way { const char *name; BatchRules rules; } ways[] = {
        { "through the blend program", BLEND_PROGRAM_BATCHING },
        { "fixed-function, a texture and blend each", FIXED_FUNCTION_BATCHING },
    };
    for (const Way &way : ways)
    {
        int largestRun = 0;
        double batching = 0;
        int batches = Batches(last, way.rules, largestRun, batching);
        printf("the window engine's batching of the last frame's quads %s: %d draw calls, %.1f quads per draw "
               "call (goal at least 100), the largest %d, in %.3f ms (best of %d); %.1f times fewer than the %d "
               "where every change of texture or blend ends one\n",
               way.name, batches, batches ? (double)last.size() / batches : 0.0, largestRun, batching * 1000,
               RAW_RUNS, batches ? (double)changes / batches : 0.0, changes);
    }
    FreeResources();
    headless->System_SetState(HGE_FRAMEFUNC, (hgeCallback)0);
    headless->System_SetState(HGE_RENDERFUNC, (hgeCallback)0);
    hge = 0;
    headless->Release();
    headless = 0;
    return true;
}

// ---- draw calls on the window engine ----

static int realDrawCalls, realQuads, realFrames, realFpsSum;

static bool CountedFrame()
{
    frameIndex++;
    DriveOtherTanks();
    FireOtherTanks();
    players[localPlayer].life = 100;
    FrameFunc();
    return frameIndex >= WARM_UP_FRAMES + MEASURED_FRAMES / 4;
}

static bool CountedRender()
{
    RenderFunc();
    if (frameIndex > WARM_UP_FRAMES)
    {
        realDrawCalls += RendererDrawCallsLastScene();
        realQuads += RendererQuadsLastScene();
        realFpsSum += hge->Timer_GetFPS();
        realFrames++;
    }
    return false;
}

static bool MeasureDrawCalls(const char *gameFolder)
{
    if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HGE *engine = hgeCreate(HGE_VERSION);
    if (dynamic_cast<HGEHeadless *>(engine))
    {
        printf("window engine: the headless engine is still held by something of the first run\n");
        engine->Release();
        return false;
    }
    hge = engine;
    DataPathSetRoot(gameFolder);   // the window engine starts from the program's own folder
    engine->System_SetState(HGE_FRAMEFUNC, CountedFrame);
    engine->System_SetState(HGE_RENDERFUNC, CountedRender);
    engine->System_SetState(HGE_TITLE, "QUOB bench");
    engine->System_SetState(HGE_FPS, 30);
    engine->System_SetState(HGE_WINDOWED, true);
    engine->System_SetState(HGE_SCREENWIDTH, 1024);
    engine->System_SetState(HGE_SCREENHEIGHT, 768);
    engine->System_SetState(HGE_SCREENBPP, 32);
    engine->System_SetState(HGE_ZBUFFER, true);
    if (!engine->System_Initiate())
    {
        printf("window engine: no OpenGL window (SDL_VIDEODRIVER=%s)\n",
               getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "(unset)");
        hge = 0;
        engine->Release();
        return false;
    }
    bool ok = LoadResources() && gui;
    if (ok)
    {
        StartScene(engine);
        realDrawCalls = realQuads = realFrames = realFpsSum = 0;
        engine->System_Start();
        SceneCounts c = CountScene();
        double calls = realFrames ? (double)realDrawCalls / realFrames : 0;
        double quads = realFrames ? (double)realQuads / realFrames : 0;
        printf("window engine (%s), mean of %d frames at %d frames per second: %.0f draw calls for %.0f quads "
               "per frame, %.1f quads per draw call (goal at least 100); last frame %d projectiles with %d trail "
               "particles, %d decals\n",
               RendererUsesBlendProgram() ? "through the blend program" : "fixed-function", realFrames,
               realFrames ? realFpsSum / realFrames : 0, calls, quads, calls > 0 ? quads / calls : 0.0,
               c.projectiles, c.trailsAlive, c.decals);
        if (realFrames && realFpsSum / realFrames < 30)
            printf("  (below 30 frames per second the game's frame-rate gates drop decals and trails, so this "
                   "scene is lighter than the headless one; the batching line above is the full scene)\n");
    }
    else
        printf("window engine: resources missing in %s\n", gameFolder);
    FreeResources();
    engine->System_Shutdown();
    hge = 0;
    engine->Release();
    return ok;
}

// bench_heavy_frame [game folder [headless | window]]: both parts unless one is named
int main(int argc, char **argv)
{
    const char *gameFolder = argc > 1 ? argv[1] : QUOB_GAME_DIR;
    std::string only = argc > 2 ? argv[2] : "";
    setvbuf(stdout, 0, _IOLBF, 0);
    bool headlessOk = only == "window" || MeasureHeadless(gameFolder);
    bool windowOk = only == "headless" || MeasureDrawCalls(gameFolder);
    return headlessOk && windowOk ? 0 : 1;
}
