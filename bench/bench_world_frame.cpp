// bench/bench_world_frame.cpp - what one frame of the world's rules costs with one tank in play: levels of
// 512 to 8192 pixels a side with an obstacle and a crate in every 16-pixel cell, each beside the smallest,
// the tank buried in the fill beside the same level with an empty pocket round the tank, and every shipped
// level. "--walk" measures the same frames with every near test walking its whole list
#include "engine/hge_headless.h"
#include "assets/assets.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/level_format.h"
#include "world/near_index.h"
#include "world/world.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <new>

#ifndef QUOB_GAME_DIR
#define QUOB_GAME_DIR "build/game"
#endif

static const int FILLED_SIDES[] = { 512, 1024, 2048, MAX_LEVEL_SIZE };
static const int FILL_CELL = 16;
static const int WARM_UP_FRAMES = 3;         // crates laid on top of each other part in the first frames
static const int MEASURED_FRAMES = 8;        // a figure is the best of these
static const int SHIPPED_LEVELS[] = { 0, 1, 2, 3, 100 };
static const int SHIPPED_WARM_UP_FRAMES = 30;
static const int SHIPPED_MEASURED_FRAMES = 60;
static const double RATIO_GOAL = 6;          // the 2048 level's frame against the 1024 level's: four times the things
static const double BURIED_GOAL = 1.5;       // a buried tank's frame against the same level's with the tank free
static const int POCKET = 64;                // half side of the pocket kept empty round the tank's start
static const double FRAME_MS = 1000.0 / 30;

static double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// the local tank drives on, as if W were held, and is kept whole: a wreck would leave the measure
static void KeepDriving()
{
    Player &p = players[localPlayer];
    p.life = 100;
    if (p.speed < 3)
        p.speed = 3;
}

// the best of frames world frames after the warm-up, in milliseconds
static double BestFrameMs(int warmUp, int frames)
{
    double best = 1e30;
    for (int f = 0; f < warmUp + frames; f++)
    {
        KeepDriving();
        double start = Now();
        UpdateWorld();
        double ms = (Now() - start) * 1000;
        if (f >= warmUp && ms < best)
            best = ms;
    }
    return best;
}

static void EmptyLevel()
{
    restartPending = 1;   // silent, as the level restart empties the lists
    EmptyEntityLists();
    restartPending = 0;
}

// true when a thing at (x, y) whose box reaches reach pixels from there could reach into the pocket
static bool ReachesPocket(float x, float y, float reach, int side)
{
    float centre = (float)(side / 2);
    return fabsf(x - centre) < POCKET + reach && fabsf(y - centre) < POCKET + reach;
}

static float HalfSizeOf(hgeSprite *sprite)
{
    return sprite ? 0.5f * fmaxf(sprite->GetWidth(), sprite->GetHeight()) : 0;
}

// every 16-pixel cell holds an obstacle and a crate, the obstacles cycling through every type and the four
// quarter turns, the crates through every crate; one ground tile under every 64-pixel cell. The local
// tank starts in the middle, heading along the diagonal: buried in the fill, or in an empty pocket when
// pocket is set
static void FillLevel(int side, bool pocket)
{
    EmptyLevel();
    levelWidth = levelHeight = side;
    const int crates[] = { 0, 1, 2, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20 };
    const int crateKinds = (int)(sizeof crates / sizeof crates[0]);
    int cells = side / FILL_CELL;
    for (int r = 0; r < cells; r++)
        for (int c = 0; c < cells; c++)
        {
            float x = (float)(c * FILL_CELL + FILL_CELL / 2), y = (float)(r * FILL_CELL + FILL_CELL / 2);
            float angle = (float)((c + r) % 4) * HALF_PI;
            int type = (c + 3 * r) % OBSTACLE_TYPES, crate = crates[(c + 5 * r) % crateKinds];
            if (!pocket || !ReachesPocket(x, y, HalfSizeOf(obstacleSprites[type]), side))
                AddObstacleFromLevel(type, x, y, angle);
            if (!pocket || !ReachesPocket(x, y, HalfSizeOf(objectSprites[crate]), side))
                AddObjectFromLevel(crate, x, y);
        }
    for (int r = 0; r < side / 64; r++)
        for (int c = 0; c < side / 64; c++)
            AddGroundTileFromLevel(1, (c + r) % GROUND_SETS, 4, 64.0f * c + 32, 64.0f * r + 32);
    Player &p = players[localPlayer];
    startX[localPlayer] = side / 2;
    startY[localPlayer] = side / 2;
    SpawnPlayer(localPlayer);
    p.angle = 0.785f;
}

struct FilledFrames
{
    int obstacles, crates;
    double firstMs, bestMs;   // the first frame sets every box and searches round a buried tank once
};

static FilledFrames MeasureFilled(int side, bool pocket)
{
    srand(1);
    FillLevel(side, pocket);
    FilledFrames f = { obstacles.count, objects.count, 0, 0 };
    f.firstMs = BestFrameMs(0, 1);
    // the largest level's second frame pushes crates apart for most of a minute (the rules' own work, the
    // same with every near test walking its list), so its figure is its first frame
    f.bestMs = side == MAX_LEVEL_SIZE ? f.firstMs : BestFrameMs(WARM_UP_FRAMES - 1, MEASURED_FRAMES);
    return f;
}

// a shipped level as the level restart starts it, the countdown skipped
static void StartShippedLevel(int number)
{
    levelNumber = number;
    firstLoad = 0;
    restartPending = 1;
    RestartLevel();
    countdownActive = 0;
}

int main(int argc, char **argv)
{
    const char *game = QUOB_GAME_DIR;
    for (int i = 1; i < argc; i++)
    {
        if (strcmp(argv[i], "--walk") == 0)
            nearIndexesOff = true;
        else
            game = argv[i];
    }
    HGEHeadless *engine = hgeCreateHeadless();
    if (!engine)
        return 1;
    hge = engine;
    engine->SetDataRoot(game);
    engine->SetFrameDelta(1.0f / 30);
    LoadAssets();
    if (!obstacleSprites[0] || !objectSprites[0])
    {
        printf("no built game data in %s (build first, or name the game folder)\n", game);
        return 1;
    }
    frameDelta = 1.0f / 30;
    editorLayer = 0;
    localPlayer = 0;
    srand(1);
    // every record as the level restart leaves it, with its boxes; the first shipped level replaces them
    levelNumber = 1;
    firstLoad = 0;
    restartPending = 1;
    RestartLevel();

    printf("one world frame (UpdateWorld) on the headless engine, one tank in play%s; best of %d frames after %d "
           "(the largest level: its first frame):\n",
           nearIndexesOff ? ", every near test walking its whole list" : "", MEASURED_FRAMES, WARM_UP_FRAMES);
    const int filledCount = (int)(sizeof FILLED_SIDES / sizeof FILLED_SIDES[0]);
    double filledMs[filledCount];
    for (int i = 0; i < filledCount; i++)
    {
        int side = FILLED_SIDES[i];
        if (nearIndexesOff && side > 2048)
        {
            printf("filled %5dx%-5d: left out: the whole-list walks take minutes a frame there\n", side, side);
            filledMs[i] = 0;
            continue;
        }
        FilledFrames buried = MeasureFilled(side, false), free = MeasureFilled(side, true);
        filledMs[i] = buried.bestMs;
        printf("filled %5dx%-5d: %7d obstacles and %7d crates: %9.3f ms, x%6.2f of the %d level\n", side, side,
               buried.obstacles, buried.crates, buried.bestMs, buried.bestMs / filledMs[0], FILLED_SIDES[0]);
        printf("  the tank buried %9.3f ms, in an empty pocket of %d pixels %9.3f ms: x%.2f (goal at most %.1f); "
               "first frames, every box set and the buried tank's one search: %.3f and %.3f ms\n",
               buried.bestMs, 2 * POCKET, free.bestMs, buried.bestMs / free.bestMs, BURIED_GOAL, buried.firstMs,
               free.firstMs);
    }
    if (filledMs[1] > 0 && filledMs[2] > 0)
        printf("2048 level against the 1024 level (four times the things): x%.2f (goal at most %.0f); the 2048 "
               "level's frame %.3f ms of the %.1f ms a frame has at 30 frames a second\n",
               filledMs[2] / filledMs[1], RATIO_GOAL, filledMs[2], FRAME_MS);

    for (int number : SHIPPED_LEVELS)
    {
        srand(1);
        StartShippedLevel(number);
        int things = obstacles.count + objects.count + vehicles.count + enemies.count;
        double ms = BestFrameMs(SHIPPED_WARM_UP_FRAMES, SHIPPED_MEASURED_FRAMES);
        printf("shipped level %03d: %6d obstacles, objects, vehicles and turrets: %7.3f ms (best of %d after %d)\n",
               number, things, ms, SHIPPED_MEASURED_FRAMES, SHIPPED_WARM_UP_FRAMES);
    }

    EmptyWorld();
    FreeAssets();
    hge = 0;
    engine->Release();
    return 0;
}
