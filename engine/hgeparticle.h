// engine/hgeparticle.h - particle system driven by a preset record: emission, motion and drawing of particles
#ifndef ENGINE_HGEPARTICLE_H
#define ENGINE_HGEPARTICLE_H

#include "engine/hge.h"
#include "engine/hgecolor.h"
#include "engine/hgesprite.h"
#include "engine/hgevector.h"

#include <stddef.h>

#define MAX_PARTICLES 500
#define PARTICLE_PRESET_SIZE 128   // bytes of the little-endian preset record at the start of a preset file

struct hgeParticleSystemInfo
{
    hgeSprite *sprite;             // not owned
    int nEmission;                 // particles per second
    float fLifetime;               // seconds of emission after Fire; negative emits until stopped
    float fParticleLifeMin, fParticleLifeMax;
    float fDirection;              // radians, 0 up on the screen, growing clockwise
    float fSpread;                 // cone width, radians
    bool bRelative;                // direction measured from the reverse of the emitter's last move
    float fSpeedMin, fSpeedMax;    // pixels per second
    float fGravityMin, fGravityMax;
    float fRadialAccelMin, fRadialAccelMax;
    float fTangentialAccelMin, fTangentialAccelMax;
    float fSizeStart, fSizeEnd, fSizeVar;
    float fSpinStart, fSpinEnd, fSpinVar;
    hgeColorRGB colColorStart, colColorEnd;
    float fColorVar, fAlphaVar;
};

// what ageing and drawing read of a particle: its place, look and age, 64 bytes
struct hgeParticle
{
    hgeVector vecLocation;
    float fSpin, fSpinDelta;
    float fSize, fSizeDelta;
    hgeColorRGB colColor, colColorDelta;
    float fAge, fTerminalAge;
};

// how a particle moves, kept in a block of its own: a system whose particles all stand still (the trails)
// never reads it
struct hgeParticleMotion
{
    hgeVector vecVelocity;
    float fGravity, fRadialAccel, fTangentialAccel;
};

// decodes the record at the start of a preset file field by field; the sprite field is left null.
// returns false (info zeroed) when fewer than PARTICLE_PRESET_SIZE bytes are given
bool hgeDecodeParticlePreset(const void *data, DWORD size, hgeParticleSystemInfo *info);

// heap bytes that all particle systems together hold for their particles
size_t hgeParticleStorageBytes();

// info is read live, so its values (emission and lifetime included) may change while the system runs;
// a system emits only between Fire and the end of its lifetime or Stop; at most MAX_PARTICLES live at once.
// particles are stored from the first emission on, in two blocks (looks, motions) that grow as they are born
// and are kept until the system is deleted, so a system that never emits holds no particle storage.
// random values come from the particle systems' own generator, shared by all systems (so no two systems
// repeat one pattern) and apart from rand, so the program's rand sequence is left alone
class hgeParticleSystem
{
public:
    hgeParticleSystemInfo info;

    // a preset file that is missing or shorter than the record gives a system that emits nothing;
    // a whole one is read from disk once and then copied from memory
    hgeParticleSystem(const char *filename, hgeSprite *sprite);
    hgeParticleSystem(const hgeParticleSystemInfo *psi);
    hgeParticleSystem(const hgeParticleSystem &ps);
    hgeParticleSystem &operator=(const hgeParticleSystem &ps);
    ~hgeParticleSystem();

    // every live particle with info.sprite at its place plus the transposition; the sprite's colour is kept
    void Render();
    void FireAt(float x, float y);               // stop, move there without dragging, fire
    void Fire();                                 // (re)starts emission with age 0
    void Stop(bool bKillParticles = false);      // ends emission; live particles go on unless killed
    void Update(float dt);                       // seconds
    // bMoveParticles drags the live particles by the same offset; otherwise new particles are spread
    // along the path from the old place to the new one
    void MoveTo(float x, float y, bool bMoveParticles = false);
    void Transpose(float x, float y) { tx = x; ty = y; }   // drawing offset, kept until set again

    void GetPosition(float *x, float *y) const { *x = vecLocation.x; *y = vecLocation.y; }
    void GetTransposition(float *x, float *y) const { *x = tx; *y = ty; }
    int GetParticlesAlive() const { return nParticlesAlive; }
    float GetAge() const { return bEmitting ? fAge : -1.0f; }   // seconds since Fire while emitting, else -1

private:
    HGE *hge;
    hgeParticle *particles;        // owned, room for nParticlesAllocated; null until the first emission
    hgeParticleMotion *motions;    // owned, the motion of particles[i] at motions[i]
    hgeVector vecPrevLocation, vecLocation;
    float tx, ty;
    float fAge;
    float fEmissionResidue;
    int nParticlesAlive;
    int nParticlesAllocated;
    bool bEmitting;
    bool bMoving;                  // false: every live particle has velocity, gravity and pulls of +0

    void Init();
    // makes room for count particles (count <= MAX_PARTICLES) keeping the live ones;
    // returns false, storage unchanged, when out of memory
    bool Reserve(int count);
    int FirstBlock(int count) const;
    float RandomFloat(float min, float max);
    void Emit(float dt);
    void MoveParticles(float dt);
};

#endif
