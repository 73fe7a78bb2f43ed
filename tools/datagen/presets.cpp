// tools/datagen/presets.cpp - the eight particle presets, each one 128-byte little-endian record
#include "tools/datagen/datagen.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

struct Preset
{
    const char *name;
    int32_t emission;
    float lifetime, lifeMin, lifeMax, direction, spread;
    uint8_t relative;
    float speedMin, speedMax, gravityMin, gravityMax, radialMin, radialMax, tangentialMin, tangentialMax;
    float sizeStart, sizeEnd, sizeVar, spinStart, spinEnd, spinVar;
    float colorStart[4], colorEnd[4];   // r, g, b, a
    float colorVar, alphaVar;
};

static const float TURN = 6.2831853f;

// trails (-1: emit until stopped) sit still where they are born, because the drawing zeroes their speeds;
// the explosion bursts emit for a fraction of a second
static const Preset PRESETS[] = {
    // shell trails and the glow of crates and towers: small warm sparks drifting off
    { "par1.psi", 40, -1, 0.3f, 0.6f, 0, TURN, 0, 4, 12, 0, 0, 0, 0, 0, 0, 1.2f, 0.2f, 0.2f, 0, 0, 0,
      { 1.0f, 0.92f, 0.6f, 0.85f }, { 1.0f, 0.5f, 0.15f, 0.0f }, 0.1f, 0.1f },
    // mortar trails: a thin grey smoke line
    { "par2.psi", 50, -1, 0.5f, 0.9f, 0, TURN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.2f, 2.8f, 0.3f, 0, 0, 0,
      { 0.85f, 0.85f, 0.8f, 0.6f }, { 0.5f, 0.5f, 0.5f, 0.0f }, 0.05f, 0.1f },
    // rocket and missile trails: hot at the nozzle, then smoke
    { "par3.psi", 80, -1, 0.6f, 1.2f, 0, TURN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 3.5f, 0.3f, 0, 0, 0,
      { 1.0f, 0.8f, 0.45f, 0.9f }, { 0.55f, 0.55f, 0.55f, 0.0f }, 0.1f, 0.1f },
    // cannon shell trail: a short bright streak
    { "par5.psi", 100, -1, 0.15f, 0.3f, 0, TURN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 0.3f, 0.1f, 0, 0, 0,
      { 1.0f, 0.9f, 0.6f, 1.0f }, { 1.0f, 0.4f, 0.1f, 0.0f }, 0.05f, 0.05f },
    // explosion smoke: a short burst of puffs pushed outward that slow down and grow
    { "par6.psi", 60, 0.3f, 0.8f, 1.6f, 0, TURN, 0, 20, 70, 0, 0, -25, -5, 0, 0, 0.3f, 1.4f, 0.3f, -1, 1, 0.5f,
      { 0.9f, 0.6f, 0.3f, 0.7f }, { 0.3f, 0.3f, 0.3f, 0.0f }, 0.1f, 0.2f },
    // electric sparks: a fast burst that scatters and dies
    { "par7.psi", 150, 0.2f, 0.2f, 0.5f, 0, TURN, 0, 60, 160, 0, 0, -100, -40, 0, 0, 1.0f, 0.2f, 0.2f, 0, 0, 0,
      { 0.7f, 0.85f, 1.0f, 1.0f }, { 0.3f, 0.5f, 1.0f, 0.0f }, 0.1f, 0.1f },
    // flame: starts pale blue and small; the drawing turns it orange and lets it grow in flight
    { "par8.psi", 120, -1, 0.2f, 0.4f, 0, TURN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 1.8f, 0.2f, -2, 2, 0.5f,
      { 0.35f, 0.2f, 0.8f, 0.5f }, { 0.5f, 0.1f, 0.05f, 0.07f }, 0.1f, 0.1f },
    // pickup glow: cool sparkles swirling round the pickup
    { "par9.psi", 20, -1, 0.8f, 1.5f, 0, TURN, 0, 5, 12, 0, 0, 0, 0, 10, 20, 1.5f, 0.4f, 0.2f, 0, 0, 0,
      { 0.6f, 0.9f, 1.0f, 0.8f }, { 0.3f, 0.6f, 1.0f, 0.0f }, 0.1f, 0.1f },
};

static void PutU32(unsigned char *p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

static void PutF32(unsigned char *p, float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    PutU32(p, bits);
}

static void Encode(const Preset &s, unsigned char (&r)[128])
{
    memset(r, 0, sizeof r);   // the sprite field (0..3) and the padding after the flag stay 0
    PutU32(r + 4, (uint32_t)s.emission);
    const float head[] = { s.lifetime, s.lifeMin, s.lifeMax, s.direction, s.spread };
    for (int i = 0; i < 5; i++)
        PutF32(r + 8 + 4 * i, head[i]);
    r[28] = s.relative;
    const float tail[] = { s.speedMin, s.speedMax, s.gravityMin, s.gravityMax, s.radialMin, s.radialMax,
                           s.tangentialMin, s.tangentialMax, s.sizeStart, s.sizeEnd, s.sizeVar,
                           s.spinStart, s.spinEnd, s.spinVar };
    for (int i = 0; i < 14; i++)
        PutF32(r + 32 + 4 * i, tail[i]);
    for (int i = 0; i < 4; i++)
    {
        PutF32(r + 88 + 4 * i, s.colorStart[i]);
        PutF32(r + 104 + 4 * i, s.colorEnd[i]);
    }
    PutF32(r + 120, s.colorVar);
    PutF32(r + 124, s.alphaVar);
}

bool WritePresets(const std::string &game)
{
    bool ok = true;
    for (const Preset &p : PRESETS)
    {
        unsigned char record[128];
        Encode(p, record);
        std::string path = game + "/particles/" + p.name;
        FILE *f = fopen(path.c_str(), "wb");
        bool written = f && fwrite(record, 1, sizeof record, f) == sizeof record;
        if (f && fclose(f) != 0)
            written = false;
        if (!written)
        {
            fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
