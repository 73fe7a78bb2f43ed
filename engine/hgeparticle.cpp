// engine/hgeparticle.cpp - preset decoding, emission, particle motion and drawing
#include "engine/hgeparticle.h"

#include "engine/particle_presets.h"

#include <math.h>
#include <string.h>

#include <new>

static const float QUARTER_TURN = 1.570796325f;
static const int SMALLEST_PARTICLE_BLOCK = 16;

static const size_t PARTICLE_BYTES = sizeof(hgeParticle) + sizeof(hgeParticleMotion);
static size_t particleStorageBytes;

// +0 and nothing else: a still particle's values, for which a step of motion changes nothing
static bool PositiveZero(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    return bits == 0;
}

size_t hgeParticleStorageBytes()
{
    return particleStorageBytes;
}

// one generator for every system: systems made at once must not draw the same numbers
static uint32_t particleSeed = 0x2F6B9A1Du;

static uint32_t ReadU32(const unsigned char *b)
{
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

static float ReadF32(const unsigned char *b)
{
    uint32_t bits = ReadU32(b);
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

static hgeColorRGB ReadColor(const unsigned char *b)
{
    return hgeColorRGB(ReadF32(b), ReadF32(b + 4), ReadF32(b + 8), ReadF32(b + 12));
}

static void ClearInfo(hgeParticleSystemInfo *info)
{
    info->sprite = 0;
    info->nEmission = 0;
    info->fLifetime = 0;
    info->fParticleLifeMin = info->fParticleLifeMax = 0;
    info->fDirection = info->fSpread = 0;
    info->bRelative = false;
    info->fSpeedMin = info->fSpeedMax = 0;
    info->fGravityMin = info->fGravityMax = 0;
    info->fRadialAccelMin = info->fRadialAccelMax = 0;
    info->fTangentialAccelMin = info->fTangentialAccelMax = 0;
    info->fSizeStart = info->fSizeEnd = info->fSizeVar = 0;
    info->fSpinStart = info->fSpinEnd = info->fSpinVar = 0;
    info->colColorStart = info->colColorEnd = hgeColorRGB();
    info->fColorVar = info->fAlphaVar = 0;
}

bool hgeDecodeParticlePreset(const void *data, DWORD size, hgeParticleSystemInfo *info)
{
    ClearInfo(info);
    if (!data || size < PARTICLE_PRESET_SIZE)
        return false;
    const unsigned char *b = (const unsigned char *)data;
    // bytes 0..3 stood for the sprite where the record was written; the creator gives the sprite
    info->nEmission = (int32_t)ReadU32(b + 4);
    info->fLifetime = ReadF32(b + 8);
    info->fParticleLifeMin = ReadF32(b + 12);
    info->fParticleLifeMax = ReadF32(b + 16);
    info->fDirection = ReadF32(b + 20);
    info->fSpread = ReadF32(b + 24);
    info->bRelative = b[28] != 0;              // 3 bytes of padding follow
    info->fSpeedMin = ReadF32(b + 32);
    info->fSpeedMax = ReadF32(b + 36);
    info->fGravityMin = ReadF32(b + 40);
    info->fGravityMax = ReadF32(b + 44);
    info->fRadialAccelMin = ReadF32(b + 48);
    info->fRadialAccelMax = ReadF32(b + 52);
    info->fTangentialAccelMin = ReadF32(b + 56);
    info->fTangentialAccelMax = ReadF32(b + 60);
    info->fSizeStart = ReadF32(b + 64);
    info->fSizeEnd = ReadF32(b + 68);
    info->fSizeVar = ReadF32(b + 72);
    info->fSpinStart = ReadF32(b + 76);
    info->fSpinEnd = ReadF32(b + 80);
    info->fSpinVar = ReadF32(b + 84);
    info->colColorStart = ReadColor(b + 88);
    info->colColorEnd = ReadColor(b + 104);
    info->fColorVar = ReadF32(b + 120);
    info->fAlphaVar = ReadF32(b + 124);
    return true;
}

void hgeParticleSystem::Init()
{
    hge = hgeCreate(HGE_VERSION);
    particles = 0;
    motions = 0;
    vecPrevLocation = vecLocation = hgeVector(0.0f, 0.0f);
    tx = ty = 0.0f;
    fAge = 0.0f;
    fEmissionResidue = 0.0f;
    nParticlesAlive = 0;
    nParticlesAllocated = 0;
    bEmitting = false;
    bMoving = false;
}

hgeParticleSystem::hgeParticleSystem(const char *filename, hgeSprite *sprite)
{
    Init();
    ParticlePresetLoad(hge, filename, &info);   // a missing or short file leaves info zeroed
    info.sprite = sprite;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo *psi)
{
    Init();
    if (psi)
        info = *psi;
    else
        ClearInfo(&info);
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem &ps)
{
    Init();
    *this = ps;
}

hgeParticleSystem &hgeParticleSystem::operator=(const hgeParticleSystem &ps)
{
    if (this == &ps)
        return *this;
    info = ps.info;
    bEmitting = ps.bEmitting;
    fAge = ps.fAge;
    fEmissionResidue = ps.fEmissionResidue;
    vecPrevLocation = ps.vecPrevLocation;
    vecLocation = ps.vecLocation;
    tx = ps.tx;
    ty = ps.ty;
    nParticlesAlive = 0;                       // nothing of the old particles needs to move
    int count = ps.nParticlesAlive;
    if (!Reserve(count))
        count = nParticlesAllocated;           // out of memory: the copy keeps what fits
    for (int i = 0; i < count; i++)
    {
        particles[i] = ps.particles[i];
        motions[i] = ps.motions[i];
    }
    nParticlesAlive = count;
    bMoving = ps.bMoving;
    return *this;
}

hgeParticleSystem::~hgeParticleSystem()
{
    delete[] particles;
    delete[] motions;
    particleStorageBytes -= (size_t)nParticlesAllocated * PARTICLE_BYTES;
    if (hge)
        hge->Release();
}

// as many particles as the preset keeps alive at once, and the first births on top: while the preset's
// values stay as they are this first block is the only one
int hgeParticleSystem::FirstBlock(int count) const
{
    float life = info.fParticleLifeMax > info.fParticleLifeMin ? info.fParticleLifeMax : info.fParticleLifeMin;
    float steady = (float)info.nEmission * life;
    if (!(steady < (float)MAX_PARTICLES))     // NaN as well
        return MAX_PARTICLES;
    int size = (steady > 0.0f ? (int)steady + 1 : 0) + count;
    if (size < SMALLEST_PARTICLE_BLOCK)
        size = SMALLEST_PARTICLE_BLOCK;
    return size;
}

bool hgeParticleSystem::Reserve(int count)
{
    if (count <= nParticlesAllocated)
        return true;
    // doubling keeps the copying of live particles to a few times in a system's life
    int size = nParticlesAllocated > 0 ? nParticlesAllocated * 2 : FirstBlock(count);
    while (size < count)
        size *= 2;
    if (size > MAX_PARTICLES)
        size = MAX_PARTICLES;
    hgeParticle *block = new (std::nothrow) hgeParticle[size];
    hgeParticleMotion *motionBlock = block ? new (std::nothrow) hgeParticleMotion[size] : 0;
    if (!motionBlock)
    {
        delete[] block;
        return false;
    }
    for (int i = 0; i < nParticlesAlive; i++)
    {
        block[i] = particles[i];
        motionBlock[i] = motions[i];
    }
    delete[] particles;
    delete[] motions;
    particleStorageBytes += (size_t)(size - nParticlesAllocated) * PARTICLE_BYTES;
    particles = block;
    motions = motionBlock;
    nParticlesAllocated = size;
    return true;
}

float hgeParticleSystem::RandomFloat(float min, float max)
{
    particleSeed = particleSeed * 1664525u + 1013904223u;
    float t = (float)(particleSeed >> 8) * (1.0f / 16777216.0f);   // 0 <= t < 1
    return min + (max - min) * t;
}

void hgeParticleSystem::Fire()
{
    bEmitting = true;
    fAge = 0.0f;
    fEmissionResidue = 0.0f;
}

void hgeParticleSystem::FireAt(float x, float y)
{
    Stop();
    MoveTo(x, y);
    Fire();
}

void hgeParticleSystem::Stop(bool bKillParticles)
{
    bEmitting = false;
    if (bKillParticles)
    {
        nParticlesAlive = 0;
        bMoving = false;
    }
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles)
{
    if (bMoveParticles)
    {
        float dx = x - vecLocation.x, dy = y - vecLocation.y;
        hgeParticle *parts = particles;
        for (int i = 0, alive = nParticlesAlive; i < alive; i++)
        {
            parts[i].vecLocation.x += dx;
            parts[i].vecLocation.y += dy;
        }
        vecPrevLocation.x += dx;
        vecPrevLocation.y += dy;
    }
    else if (!bEmitting)
        vecPrevLocation = hgeVector(x, y);     // a stopped system has no path to spread new particles on
    else
        vecPrevLocation = vecLocation;
    vecLocation = hgeVector(x, y);
}

void hgeParticleSystem::Emit(float dt)
{
    float needed = (float)info.nEmission * dt + fEmissionResidue;
    if (!(needed > 0.0f))
    {
        fEmissionResidue = 0.0f;
        return;
    }
    float whole = floorf(needed);
    fEmissionResidue = needed - whole;
    int count = whole > (float)MAX_PARTICLES ? MAX_PARTICLES : (int)whole;
    if (count > MAX_PARTICLES - nParticlesAlive)
        count = MAX_PARTICLES - nParticlesAlive;
    if (count > 0 && !Reserve(nParticlesAlive + count))
        count = nParticlesAllocated - nParticlesAlive;   // out of memory: only the births that fit

    for (int i = 0; i < count; i++)
    {
        hgeParticleMotion &m = motions[nParticlesAlive];
        hgeParticle &p = particles[nParticlesAlive++];
        p.fAge = 0.0f;
        p.fTerminalAge = RandomFloat(info.fParticleLifeMin, info.fParticleLifeMax);
        p.vecLocation = vecPrevLocation + (vecLocation - vecPrevLocation) * RandomFloat(0.0f, 1.0f);

        // direction 0 is up on the screen; atan2 angles count from +x, so a quarter turn is taken off
        float ang = info.fDirection - QUARTER_TURN + RandomFloat(0.0f, info.fSpread) - info.fSpread / 2.0f;
        if (info.bRelative)
            ang += (vecPrevLocation - vecLocation).Angle() + QUARTER_TURN;
        float speed = RandomFloat(info.fSpeedMin, info.fSpeedMax);
        if (speed == 0.0f && isfinite(ang))
            m.vecVelocity = hgeVector(0.0f, 0.0f);   // trails: no turn to work out for a still particle
        else
            m.vecVelocity = hgeVector(cosf(ang) * speed, sinf(ang) * speed);

        m.fGravity = RandomFloat(info.fGravityMin, info.fGravityMax);
        m.fRadialAccel = RandomFloat(info.fRadialAccelMin, info.fRadialAccelMax);
        m.fTangentialAccel = RandomFloat(info.fTangentialAccelMin, info.fTangentialAccelMax);
        if (!PositiveZero(m.vecVelocity.x) || !PositiveZero(m.vecVelocity.y) || !PositiveZero(m.fGravity) ||
            !PositiveZero(m.fRadialAccel) || !PositiveZero(m.fTangentialAccel))
            bMoving = true;

        p.fSize = RandomFloat(info.fSizeStart, info.fSizeStart + (info.fSizeEnd - info.fSizeStart) * info.fSizeVar);
        p.fSpin = RandomFloat(info.fSpinStart, info.fSpinStart + (info.fSpinEnd - info.fSpinStart) * info.fSpinVar);
        const hgeColorRGB &c0 = info.colColorStart, &c1 = info.colColorEnd;
        p.colColor.r = RandomFloat(c0.r, c0.r + (c1.r - c0.r) * info.fColorVar);
        p.colColor.g = RandomFloat(c0.g, c0.g + (c1.g - c0.g) * info.fColorVar);
        p.colColor.b = RandomFloat(c0.b, c0.b + (c1.b - c0.b) * info.fColorVar);
        p.colColor.a = RandomFloat(c0.a, c0.a + (c1.a - c0.a) * info.fAlphaVar);

        // the deltas bring size, spin and colour to their end values at the particle's death
        if (p.fTerminalAge > 0.0f)
        {
            p.fSizeDelta = (info.fSizeEnd - p.fSize) / p.fTerminalAge;
            p.fSpinDelta = (info.fSpinEnd - p.fSpin) / p.fTerminalAge;
            p.colColorDelta = (c1 - p.colColor) / p.fTerminalAge;
        }
        else
        {
            p.fSizeDelta = p.fSpinDelta = 0.0f;
            p.colColorDelta = hgeColorRGB();
        }
    }
}

// velocity and place of every live particle by its motion, pulls first
void hgeParticleSystem::MoveParticles(float dt)
{
    hgeParticle *parts = particles;
    hgeParticleMotion *moves = motions;
    for (int i = 0, alive = nParticlesAlive; i < alive; i++)
    {
        hgeParticle &p = parts[i];
        hgeParticleMotion &m = moves[i];
        // without radial or tangential pull the direction to the emitter (a square root) is not needed
        if (m.fRadialAccel != 0.0f || m.fTangentialAccel != 0.0f)
        {
            hgeVector radial = p.vecLocation - vecLocation;
            radial.Normalize();
            hgeVector tangential(-radial.y, radial.x);
            hgeVector accel = radial * m.fRadialAccel + tangential * m.fTangentialAccel;
            m.vecVelocity += accel * dt;
        }
        m.vecVelocity.y += m.fGravity * dt;
        p.vecLocation += m.vecVelocity * dt;
    }
}

void hgeParticleSystem::Update(float dt)
{
    if (!(dt >= 0.0f))
        return;
    if (bEmitting)
    {
        fAge += dt;
        if (info.fLifetime >= 0.0f && fAge >= info.fLifetime)   // read live: the game shortens lifetimes
            bEmitting = false;
    }

    // a step of +0 velocity over a finite time moves nothing: adding it only turns a place of -0 into +0
    bool still = !bMoving && isfinite(dt);
    hgeParticle *parts = particles;
    int alive = nParticlesAlive;
    for (int i = 0; i < alive;)
    {
        hgeParticle &p = parts[i];
        p.fAge += dt;
        if (!(p.fAge < p.fTerminalAge))
        {
            parts[i] = parts[--alive];             // the last one takes its place
            if (bMoving)
                motions[i] = motions[alive];       // still particles' motions are all +0 alike
            continue;
        }
        if (still)
            p.vecLocation += hgeVector(0.0f, 0.0f);
        p.fSpin += p.fSpinDelta * dt;
        p.fSize += p.fSizeDelta * dt;
        p.colColor += p.colColorDelta * dt;
        i++;
    }
    nParticlesAlive = alive;
    if (!still)
        MoveParticles(dt);
    if (alive == 0)
        bMoving = false;

    if (bEmitting)
        Emit(dt);
    vecPrevLocation = vecLocation;
}

void hgeParticleSystem::Render()
{
    hgeSprite *sprite = info.sprite;
    if (!sprite)
        return;
    DWORD keep = sprite->GetColor();
    const hgeParticle *parts = particles;
    for (int i = 0, alive = nParticlesAlive; i < alive; i++)
    {
        const hgeParticle &p = parts[i];
        sprite->SetColor(p.colColor.GetHWColor());
        sprite->RenderEx(p.vecLocation.x + tx, p.vecLocation.y + ty, p.fSpin * p.fAge, p.fSize);
    }
    sprite->SetColor(keep);
}
