// tests/shell/test_data_files.cpp - the generated data files: particle presets, sounds, font, settings
#include "tests/fixtures/file_bytes.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <set>
#include <string>
#include <vector>

static std::vector<unsigned char> ReadGameFile(const std::string &name)
{
    return FileBytes(std::string(QUOB_GAME_DIR) + "/" + name);
}

static uint32_t U32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static float F32(const unsigned char *p)
{
    uint32_t bits = U32(p);
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

TEST(ParticlePresets, EightRecordsDecodeToTheirIntendedValues)
{
    // a trail sits still (its speeds are zeroed when drawn) and emits until stopped; a burst is short
    struct Case { const char *file; int emission; float lifetime; float sizeStart, sizeEnd; float startAlpha; } cases[] = {
        { "par1.psi", 40, -1, 1.2f, 0.2f, 0.85f },     // shell trails, glow of crates and towers
        { "par2.psi", 50, -1, 1.2f, 2.8f, 0.6f },      // mortar smoke
        { "par3.psi", 80, -1, 1.0f, 3.5f, 0.9f },      // rocket smoke
        { "par5.psi", 100, -1, 1.0f, 0.3f, 1.0f },     // cannon streak
        { "par6.psi", 60, 0.3f, 0.3f, 1.4f, 0.7f },    // explosion smoke burst
        { "par7.psi", 150, 0.2f, 1.0f, 0.2f, 1.0f },   // electric sparks
        { "par8.psi", 120, -1, 0.5f, 1.8f, 0.5f },     // flame
        { "par9.psi", 20, -1, 1.5f, 0.4f, 0.8f },      // pickup glow
    };
    for (const Case &c : cases)
    {
        std::vector<unsigned char> r = ReadGameFile(std::string("particles/") + c.file);
        ASSERT_EQ(128u, r.size()) << c.file;
        const unsigned char *p = r.data();
        EXPECT_EQ(0u, U32(p)) << c.file;                           // sprite: replaced on load
        EXPECT_EQ(c.emission, (int32_t)U32(p + 4)) << c.file;
        EXPECT_FLOAT_EQ(c.lifetime, F32(p + 8)) << c.file;
        EXPECT_GT(F32(p + 12), 0.0f) << c.file;                    // particle life range
        EXPECT_LE(F32(p + 12), F32(p + 16)) << c.file;
        EXPECT_FLOAT_EQ(6.2831853f, F32(p + 24)) << c.file;        // emitted all round
        EXPECT_EQ(0, p[28] | p[29] | p[30] | p[31]) << c.file;     // not relative, padding clear
        EXPECT_LE(F32(p + 32), F32(p + 36)) << c.file;             // speed range
        EXPECT_FLOAT_EQ(c.sizeStart, F32(p + 64)) << c.file;
        EXPECT_FLOAT_EQ(c.sizeEnd, F32(p + 68)) << c.file;
        EXPECT_FLOAT_EQ(c.startAlpha, F32(p + 100)) << c.file;
        for (int off = 88; off < 128; off += 4)                    // colours and variations 0..1
        {
            EXPECT_GE(F32(p + off), 0.0f) << c.file << " offset " << off;
            EXPECT_LE(F32(p + off), 1.0f) << c.file << " offset " << off;
        }
        EXPECT_LT(F32(p + 116), 0.1f) << c.file;                   // particles fade out
    }
    EXPECT_TRUE(ReadGameFile("particles/par4.psi").empty());
}

struct Wav
{
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

static bool ReadWav(const std::string &name, Wav &w)
{
    std::vector<unsigned char> b = ReadGameFile("sounds/" + name);
    if (b.size() < 44 || memcmp(b.data(), "RIFF", 4) || memcmp(b.data() + 8, "WAVEfmt ", 8) || memcmp(b.data() + 36, "data", 4))
        return false;
    w.channels = b[22] | b[23] << 8;
    w.rate = (int)U32(&b[24]);
    w.bits = b[34] | b[35] << 8;
    uint32_t bytes = U32(&b[40]);
    if (bytes > b.size() - 44)
        return false;
    for (uint32_t i = 0; i + 1 < bytes; i += 2)
        w.samples.push_back((int16_t)(b[44 + i] | b[45 + i] << 8));
    return true;
}

TEST(SoundFiles, TwentyFourShortWavesAndSeamlessLoops)
{
    const char *names[] = { "tank", "menu", "cannonsmall", "cannonmiddle", "impactsmall", "rocketlauncher", "mg",
                            "armor", "life", "cash", "electro", "tankexplode", "kiste", "sandsack", "enemy", "turm",
                            "flamethrower", "fire", "laser", "charge", "charge2", "chargemg1", "chargemg2",
                            "chargemg3" };
    const std::set<std::string> loops = { "tank", "electro", "flamethrower", "fire", "laser", "chargemg2" };
    for (const char *n : names)
    {
        Wav w;
        ASSERT_TRUE(ReadWav(std::string(n) + ".wav", w)) << n;
        EXPECT_EQ(1, w.channels) << n;
        EXPECT_EQ(22050, w.rate) << n;
        EXPECT_EQ(16, w.bits) << n;
        EXPECT_GT(w.samples.size(), 1000u) << n;
        EXPECT_LE(w.samples.size(), 22050u * 3) << n;
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, abs(s));
        EXPECT_GT(peak, 3000) << n << " is nearly silent";
        EXPECT_LT(peak, 32767) << n << " clips";
        if (loops.count(n))
        {
            // around the loop point the wave steps no further than it does inside the loop
            int maxStep = 0;
            for (size_t i = 1; i < w.samples.size(); i++)
                maxStep = std::max(maxStep, abs(w.samples[i] - w.samples[i - 1]));
            int wrapStep = abs(w.samples.front() - w.samples.back());
            EXPECT_LE(wrapStep, maxStep) << n;
            EXPECT_LE(abs(w.samples.front()), maxStep / 2 + 1) << n << " does not start at a zero crossing";
        }
        else
            EXPECT_LT(abs(w.samples.back()), 200) << n << " ends with a click";
    }
}

TEST(FontFile, DescribesEveryPrintableCharacterInsideItsPicture)
{
    std::vector<unsigned char> bytes = ReadGameFile("font1.fnt");
    std::string text(bytes.begin(), bytes.end());
    ASSERT_EQ(0u, text.find("[HGEFONT]"));
    size_t bitmap = text.find("Bitmap=font1.png");
    ASSERT_NE(std::string::npos, bitmap);
    int w = 0, h = 0, channels = 0;
    std::string picture = std::string(QUOB_GAME_DIR) + "/font1.png";
    ASSERT_EQ(1, stbi_info(picture.c_str(), &w, &h, &channels));
    std::set<int> seen;
    size_t pos = 0;
    while ((pos = text.find("Char=", pos)) != std::string::npos)
    {
        EXPECT_GT(pos, bitmap);   // letters take the picture named before them
        unsigned code;
        int x, y, cw, ch, pre, post;
        ASSERT_EQ(7, sscanf(text.c_str() + pos, "Char=%x,%d,%d,%d,%d,%d,%d", &code, &x, &y, &cw, &ch, &pre, &post));
        EXPECT_TRUE(x >= 0 && y >= 0 && cw > 0 && ch > 0 && x + cw <= w && y + ch <= h) << "char " << code;
        seen.insert((int)code);
        pos += 5;
    }
    for (int c = 32; c < 127; c++)
        EXPECT_TRUE(seen.count(c)) << "char " << c << " missing";
}

TEST(SettingsFile, HoldsEverySettingWithTheServersPort)
{
    std::vector<unsigned char> bytes = ReadGameFile("main.ini");
    std::string text(bytes.begin(), bytes.end());
    const char *lines[] = { "[Screensize]", "Width=1024", "Height=768", "[Globals]", "LevelNumber=1",
                            "MaxDecals=5000", "GodMode=0", "DebugMode=0", "[Network]", "Name=UNNAMED CLIENT",
                            "ServerPort=60000", "ClientPort=60001", "ServerIP=127.0.0.1" };
    for (const char *l : lines)
        EXPECT_NE(std::string::npos, text.find(l)) << l;
}
