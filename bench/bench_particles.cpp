// bench/bench_particles.cpp - what particle systems cost: idle systems (creation time, heap bytes) beside a
// plain 500-particle array, and emitting systems (update and render time per frame)
#include "engine/hge_headless.h"
#include "engine/hgeparticle.h"
#include "engine/hgesprite.h"

#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

static const int RUNS = 3;   // every figure is the best of this many runs

static double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// bytes the program holds on the heap, malloc's own bookkeeping included
static size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// a preset record as the preset files hold it (little-endian), for the fields the bench varies
struct Preset
{
    int emission;
    float lifetime, lifeMin, lifeMax, spread, speedMin, speedMax, sizeStart, sizeEnd;
};

static void PutU32(unsigned char *b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[i] = (unsigned char)(v >> (8 * i));
}

static void PutF32(unsigned char *b, float f)
{
    uint32_t v;
    memcpy(&v, &f, 4);
    PutU32(b, v);
}

static bool WritePreset(const std::string &path, const Preset &p)
{
    unsigned char b[PARTICLE_PRESET_SIZE] = {};
    PutU32(b + 4, (uint32_t)p.emission);
    PutF32(b + 8, p.lifetime);
    PutF32(b + 12, p.lifeMin);
    PutF32(b + 16, p.lifeMax);
    PutF32(b + 24, p.spread);
    PutF32(b + 32, p.speedMin);
    PutF32(b + 36, p.speedMax);
    PutF32(b + 64, p.sizeStart);
    PutF32(b + 68, p.sizeEnd);
    for (int c = 0; c < 8; c++)
        PutF32(b + 88 + 4 * c, 1.0f - 0.1f * c);   // colours at birth and death
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)b, sizeof b);
    return (bool)out;
}

struct IdleFigures
{
    double createUs = 1e30, deleteUs = 1e30;   // per system
    double heapBytes = 0;                      // per system, while all of them live
};

// count things made by make and held at once, then given to release; best of RUNS
template <class T, class Make, class Release>
static IdleFigures HeldAtOnce(int count, Make make, Release release)
{
    IdleFigures best;
    std::vector<T *> held(count);
    for (int run = 0; run < RUNS; run++)
    {
        size_t heap0 = HeapInUse();
        double t0 = Now();
        for (int i = 0; i < count; i++)
            held[i] = make();
        double t1 = Now();
        size_t heap1 = HeapInUse();
        for (int i = 0; i < count; i++)
            release(held[i]);
        double t2 = Now();
        best.createUs = std::min(best.createUs, (t1 - t0) * 1e6 / count);
        best.deleteUs = std::min(best.deleteUs, (t2 - t1) * 1e6 / count);
        best.heapBytes = (double)(heap1 - heap0) / count;
    }
    return best;
}

// count systems made from one preset file
static IdleFigures IdleSystems(const char *preset, hgeSprite *sprite, int count)
{
    return HeldAtOnce<hgeParticleSystem>(
        count, [&] { return new (std::nothrow) hgeParticleSystem(preset, sprite); },
        [](hgeParticleSystem *ps) { delete ps; });
}

// the baseline: per system a read of the preset file and a plain array of the most particles a system holds
static IdleFigures FileAndFullArray(HGE *hge, const char *preset, int count)
{
    return HeldAtOnce<hgeParticle>(
        count,
        [&] {
            DWORD size = 0;
            void *data = hge->Resource_Load(preset, &size);
            hgeParticleSystemInfo info;
            hgeDecodeParticlePreset(data, size, &info);
            hge->Resource_Free(data);
            return new (std::nothrow) hgeParticle[MAX_PARTICLES];
        },
        [](hgeParticle *array) { delete[] array; });
}

struct EmitFigures
{
    double growUpdateUs = 1e30, updateUs = 1e30, renderUs = 1e30;   // per frame
    double particles = 0;                                             // live per frame, steady part
    double heapBytes = 0;                                             // per system at the end
    double checksum = 0;                                              // of the last frame's drawing
};

// count systems fired at once, each moving along its own circle, updated and drawn for frames frames;
// the first second (30 frames) is timed apart: there the systems fill up
static EmitFigures EmittingSystems(HGEHeadless *hge, const char *preset, hgeSprite *sprite, int count,
                                   int frames)
{
    const int fillFrames = 30;
    const float dt = 1.0f / 30.0f;
    EmitFigures best;
    std::vector<hgeParticleSystem *> systems(count);
    for (int run = 0; run < RUNS; run++)
    {
        size_t heap0 = HeapInUse();
        for (int i = 0; i < count; i++)
        {
            systems[i] = new (std::nothrow) hgeParticleSystem(preset, sprite);
            systems[i]->FireAt((float)(i % 40) * 25.0f, (float)(i / 40) * 25.0f);
        }
        double grow = 0, update = 0, render = 0;
        long alive = 0;
        for (int f = 0; f < frames; f++)
        {
            double t0 = Now();
            for (int i = 0; i < count; i++)
            {
                float cx = (float)(i % 40) * 25.0f, cy = (float)(i / 40) * 25.0f;
                float a = 0.05f * (float)f + (float)i;
                systems[i]->MoveTo(cx + 20.0f * cosf(a), cy + 20.0f * sinf(a));
                systems[i]->Update(dt);
            }
            double t1 = Now();
            hge->Gfx_BeginScene(0);
            for (int i = 0; i < count; i++)
                systems[i]->Render();
            hge->Gfx_EndScene();
            double t2 = Now();
            if (f < fillFrames)
                grow += t1 - t0;
            else
            {
                update += t1 - t0;
                render += t2 - t1;
                for (int i = 0; i < count; i++)
                    alive += systems[i]->GetParticlesAlive();
            }
        }
        size_t heap1 = HeapInUse();
        double sum = 0;
        for (const RecordedQuad &q : hge->Quads())
            sum += q.quad.v[0].x + 3.0 * q.quad.v[0].y;
        for (int i = 0; i < count; i++)
            delete systems[i];
        int steady = frames - fillFrames;
        best.growUpdateUs = std::min(best.growUpdateUs, grow * 1e6 / fillFrames);
        best.updateUs = std::min(best.updateUs, update * 1e6 / steady);
        best.renderUs = std::min(best.renderUs, render * 1e6 / steady);
        best.particles = (double)alive / steady;
        best.heapBytes = (double)(heap1 - heap0) / count;
        best.checksum = sum;
    }
    return best;
}

int main(int argc, char **argv)
{
    int idleCount = argc > 1 ? atoi(argv[1]) : 10000;
    int frames = argc > 2 ? atoi(argv[2]) : 300;
    if (idleCount < 1)
        idleCount = 1;
    if (frames < 31)
        frames = 31;

    char name[] = "/tmp/quob_bench_particles_XXXXXX";
    if (!mkdtemp(name))
    {
        printf("no temporary folder\n");
        return 1;
    }
    std::string folder = name;
    std::filesystem::create_directories(folder + "/particles");
    // a glow or trail (40 per second, up to 0.6 s) and a flame (120 per second, up to 0.4 s), as shipped
    const Preset trail = { 40, -1.0f, 0.3f, 0.6f, 6.28f, 4.0f, 12.0f, 1.2f, 0.2f };
    const Preset flame = { 120, -1.0f, 0.2f, 0.4f, 0.5f, 60.0f, 120.0f, 0.5f, 1.8f };
    if (!WritePreset(folder + "/particles/par1.psi", trail) || !WritePreset(folder + "/particles/par8.psi", flame))
    {
        printf("cannot write the presets in %s\n", name);
        return 1;
    }

    HGEHeadless *hge = hgeCreateHeadless();
    if (!hge)
    {
        printf("no headless engine\n");
        return 1;
    }
    hge->SetDataRoot(name);
    hgeSprite sprite(0, 0, 0, 16, 16);
    sprite.SetHotSpot(8, 8);

    printf("sizeof(hgeParticleSystem) %zu bytes, sizeof(hgeParticle) %zu bytes, %d particles at most\n\n",
           sizeof(hgeParticleSystem), sizeof(hgeParticle), MAX_PARTICLES);

    IdleFigures idle = IdleSystems("particles//par1.psi", &sprite, idleCount);
    IdleFigures base = FileAndFullArray(hge, "particles//par1.psi", idleCount);
    printf("%d idle systems from one preset file:\n", idleCount);
    printf("  %-44s %8.3f us to create, %7.3f us to delete, %8.0f heap bytes each\n", "systems", idle.createUs,
           idle.deleteUs, idle.heapBytes);
    printf("  %-44s %8.3f us to create, %7.3f us to delete, %8.0f heap bytes each\n",
           "baseline: file read + 500-particle array", base.createUs, base.deleteUs, base.heapBytes);
    printf("\n");

    struct Run { const char *what; const char *preset; int count; } runs[] = {
        { "100 flames (120/s)", "particles//par8.psi", 100 },
        { "100 trails (40/s)", "particles//par1.psi", 100 },
        { "1000 trails (40/s)", "particles//par1.psi", 1000 },
    };
    printf("emitting systems, %d frames of 1/30 s, moving every frame:\n", frames);
    for (const Run &r : runs)
    {
        EmitFigures e = EmittingSystems(hge, r.preset, &sprite, r.count, frames);
        printf("  %-20s update %8.1f us/frame (first second %8.1f), render %8.1f us/frame, %7.0f particles,"
               " %7.0f heap bytes per system, checksum %.6g\n",
               r.what, e.updateUs, e.growUpdateUs, e.renderUs, e.particles, e.heapBytes, e.checksum);
    }

    hge->Release();
    std::filesystem::remove_all(folder);
    return 0;
}
