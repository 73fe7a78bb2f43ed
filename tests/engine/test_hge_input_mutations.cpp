// tests/engine/test_hge_input_mutations.cpp - ini files, font descriptions and particle presets, damaged
#include "engine/hgefont.h"
#include "engine/hgeparticle.h"
#include "engine/ini_file.h"
#include "tests/fixtures/hge_folder.h"
#include "tests/fixtures/mutations.h"

#include "stb_image_write.h"

#include <math.h>
#include <string.h>

#include <climits>
#include <vector>

namespace
{

const char VALID_INI[] = "; settings\r\n[Screensize]\r\nWidth=1280\r\n  height =  720  \r\n[Network]\r\n"
                         "Name = \"Tank Ace\"\r\nServerPort=60000\r\n[Globals]\r\nLevelNumber=3\r\n";

const char VALID_FONT[] = "[HGEFONT]\nBitmap=pic.png\nChar=\"A\",0,0,8,10,1,2\nChar=\"B\",8,0,6,12,0,0\n"
                          "Char=3F,20,0,4,8,0,0\nChar=\" \",24,0,3,8,0,1\n";

class InputMutations : public HgeFolderTest
{
protected:
    void SetUp() override
    {
        HgeFolderTest::SetUp();
        hge->System_SetState(HGE_LOGFILE, "test.log");
        std::filesystem::create_directories(folder + "/fonts");
        std::vector<unsigned char> rgba(64 * 32 * 4, 255);
        ASSERT_TRUE(stbi_write_png((folder + "/fonts/pic.png").c_str(), 64, 32, 4, rgba.data(), 64 * 4));
    }

    // reads every key of the valid file through the engine, as the programs do
    void ReadAllKeys(const std::string &bytes)
    {
        WriteFile("m.ini", bytes);
        hge->System_SetState(HGE_INIFILE, "m.ini");
        const char *const keys[][2] = { { "Screensize", "Width" }, { "Screensize", "Height" },
                                        { "Network", "Name" }, { "Network", "ServerPort" },
                                        { "Globals", "LevelNumber" }, { "", "" } };
        for (const auto &k : keys)
        {
            hge->Ini_GetInt(k[0], k[1], -7);
            const char *text = hge->Ini_GetString(k[0], k[1], "none");
            ASSERT_TRUE(text);
            EXPECT_LE(strlen(text), bytes.size() + 4);
        }
    }

    // a font from the bytes, asked for every character and drawn
    void UseFont(const std::string &bytes)
    {
        WriteFile("fonts/f.fnt", bytes);
        hgeFont font("fonts//f.fnt");
        EXPECT_TRUE(std::isfinite(font.GetHeight()));
        EXPECT_GE(font.GetHeight(), 0.0f);
        char all[256];
        for (int i = 0; i < 255; i++)
            all[i] = (char)(i + 1);
        all[255] = 0;
        EXPECT_TRUE(std::isfinite(font.GetStringWidth(all)));
        for (int align : { HGETEXT_LEFT, HGETEXT_CENTER, HGETEXT_RIGHT })
            font.Render(10, 10, align, all);
        font.printf(0, 0, HGETEXT_LEFT, "%s", "AB?\nBA");
    }

    // a system from the decoded record, run for a few frames and drawn
    static void RunPreset(const std::string &bytes, hgeSprite *sprite)
    {
        hgeParticleSystemInfo info;
        bool decoded = hgeDecodeParticlePreset(bytes.data(), (DWORD)bytes.size(), &info);
        EXPECT_EQ(bytes.size() >= PARTICLE_PRESET_SIZE, decoded);
        info.sprite = sprite;
        hgeParticleSystem ps(&info);
        ps.FireAt(100, 100);
        for (int frame = 0; frame < 6; frame++)
        {
            ps.MoveTo(100.0f + frame * 7, 100.0f - frame * 3);
            ps.Update(frame == 3 ? 2.0f : 1.0f / 60);
            ASSERT_GE(ps.GetParticlesAlive(), 0);
            ASSERT_LE(ps.GetParticlesAlive(), MAX_PARTICLES);
        }
        ps.Render();
    }
};

std::string ValidPreset()
{
    unsigned char record[PARTICLE_PRESET_SIZE] = { 0 };
    const int32_t emission = 200;
    const float fields[] = { 1.5f, 0.5f, 1.0f, 0.0f, 3.14f };
    memcpy(record + 4, &emission, 4);
    memcpy(record + 8, fields, sizeof fields);
    for (int at = 32; at < 128; at += 4)
    {
        float v = (at % 16 == 0) ? 1.0f : 0.25f * (at / 4);
        memcpy(record + at, &v, 4);
    }
    record[28] = 1;
    return std::string((const char *)record, sizeof record);
}

std::string WithFloat(std::string bytes, int at, float v)
{
    memcpy(&bytes[at], &v, 4);
    return bytes;
}

std::string WithInt(std::string bytes, int at, int32_t v)
{
    memcpy(&bytes[at], &v, 4);
    return bytes;
}

} // namespace

TEST_F(InputMutations, IniValuesOutOfRangeGiveBoundedNumbers)
{
    struct Case { const char *value; int want; } cases[] = {
        { "99999999999999999999", INT_MAX }, { "-99999999999999999999", INT_MIN }, { "2147483648", INT_MAX },
        { "-2147483648", INT_MIN }, { "nan", -7 }, { "-", -7 }, { "+", -7 }, { "", -7 }, { "1e39", 1 },
        { "\"\"", -7 }, { "\"", -7 }, { "'5'", 5 },
    };
    for (const Case &c : cases)
    {
        WriteFile("m.ini", std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(c.want, IniReadInt(folder + "/m.ini", "S", "K", -7)) << c.value;
    }
}

// a seeded run found a key with a NUL inside: the write took its line, and the NUL cut the new value off
TEST_F(InputMutations, KeyWithANulInsideIsNotTheKey)
{
    const std::string damaged("[Globals]\nLevelNumber\0=3\nOther=1\n", 33);
    WriteFile("m.ini", damaged);
    const std::string file = folder + "/m.ini";
    EXPECT_EQ(-1, IniReadInt(file, "Globals", "LevelNumber", -1));
    ASSERT_TRUE(IniWriteInt(file, "Globals", "LevelNumber", 14948));
    EXPECT_EQ(14948, IniReadInt(file, "Globals", "LevelNumber", -1));
    EXPECT_EQ(1, IniReadInt(file, "Globals", "Other", -1));
    EXPECT_NE(std::string::npos, ReadFile("m.ini").find(std::string("LevelNumber\0=3\n", 15)));   // kept as it was
}

// a fuzzed file found the look-up of an empty section and key comparing names through a null pointer
TEST_F(InputMutations, EmptySectionAndKeyNames)
{
    WriteFile("m.ini", "[]\n=5\n[S]\nK=6\n");
    const std::string file = folder + "/m.ini";
    EXPECT_EQ(5, IniReadInt(file, "", "", -1));
    EXPECT_EQ(-1, IniReadInt(file, "S", "", -1));
    EXPECT_EQ(6, IniReadInt(file, "S", "K", -1));
    ASSERT_TRUE(IniWriteInt(file, "", "", 8));
    EXPECT_EQ(8, IniReadInt(file, "", "", -1));
    EXPECT_EQ(6, IniReadInt(file, "S", "K", -1));
}

TEST_F(InputMutations, SeededIniFilesReadAndWrite)
{
    MutationRandom rnd(201);
    int rounds = MutationRounds(300);
    for (int round = 0; round < rounds && !HasFailure(); round++)
    {
        std::string bytes = Mutate(VALID_INI, rnd);
        ReadAllKeys(bytes);
        // a write keeps a readable file with the key's new value
        if (round % 4 == 0)
        {
            ASSERT_TRUE(IniWriteInt(folder + "/m.ini", "Globals", "LevelNumber", round));
            EXPECT_EQ(round, IniReadInt(folder + "/m.ini", "Globals", "LevelNumber", -1)) << "round " << round;
        }
    }
}

TEST_F(InputMutations, DamagedFontDescriptions)
{
    const char *const cases[] = {
        "[HGEFONT]\nBitmap=pic.png\nChar=\"A\",99999999999,-99999999999,99999999999,8,99999999999,-1\n",
        "[HGEFONT]\nBitmap=pic.png\nChar=FFFFFFFFFFFFFFFF,0,0,8,10,1,2\nChar=100,0,0,8,10,1,2\n",
        "[HGEFONT]\nBitmap=pic.png\nChar=\"\",0,0,8,10,1,2\nChar=\"A\"0,0,8,10,1,2\nChar=\"A\",,,,,,\n",
        "[HGEFONT]\nChar=\"A\",0,0,8,10,1,2\n",                      // letters before any picture
        "[HGEFONT]\nBitmap=\nBitmap=missing.png\nChar=\"A\",0,0,8,10,1,2\n",
        "[HGEFONT]\nBitmap=pic.png\nChar=\"\xff\",0,0,8,-10,1,2\nChar=00,0,0,8,10,1,2\n",
        "[HGEFONT]",
        "[HGEFONT]\nChar=",
        "",
    };
    for (const char *c : cases)
    {
        SCOPED_TRACE(c);
        UseFont(c);
    }
}

// letters of a huge width put a centred line far to the left, not past the end of an int
TEST_F(InputMutations, WideLettersCentreLeftOfThePoint)
{
    WriteFile("fonts/f.fnt", "[HGEFONT]\nBitmap=pic.png\nChar=\"A\",0,0,99999999999,8,0,0\n");
    hgeFont font("fonts//f.fnt");
    hge->ClearRecords();
    font.Render(10, 10, HGETEXT_CENTER, std::string(100, 'A').c_str());
    ASSERT_FALSE(hge->Quads().empty());
    EXPECT_LT(hge->Quads()[0].quad.v[0].x, -1e9f);
}

TEST_F(InputMutations, SeededFontDescriptions)
{
    MutationRandom rnd(202);
    int rounds = MutationRounds(200);
    for (int round = 0; round < rounds && !HasFailure(); round++)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        UseFont(Mutate(VALID_FONT, rnd));
    }
}

TEST_F(InputMutations, DamagedParticlePresets)
{
    hgeSprite sprite(0, 0, 0, 8, 8);
    const float nan = NAN, inf = INFINITY;
    const std::string valid = ValidPreset();
    const std::string cases[] = {
        valid.substr(0, PARTICLE_PRESET_SIZE - 1),
        "",
        WithInt(valid, 4, INT_MAX),
        WithInt(valid, 4, INT_MIN),
        WithInt(valid, 4, -1),
        WithFloat(valid, 8, nan),
        WithFloat(valid, 12, inf),
        WithFloat(valid, 16, inf),
        WithFloat(valid, 12, -inf),
        WithFloat(valid, 20, nan),
        WithFloat(valid, 32, 3e38f),
        WithFloat(valid, 36, inf),
        WithFloat(valid, 64, nan),
        WithFloat(valid, 88, inf),
        WithFloat(valid, 120, nan),
        valid + std::string(4096, '\xff'),
    };
    for (const std::string &c : cases)
        RunPreset(c, &sprite);
}

TEST_F(InputMutations, SeededParticlePresets)
{
    hgeSprite sprite(0, 0, 0, 8, 8);
    MutationRandom rnd(203);
    const std::string valid = ValidPreset();
    const float specials[] = { NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 1e-40f, 0.0f, -1.0f, 1e9f };
    int rounds = MutationRounds(300);
    for (int round = 0; round < rounds && !HasFailure(); round++)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string bytes = valid;
        if (round % 3 == 0)
            bytes = Mutate(valid, rnd);
        else
            for (int k = 1 + (int)rnd.Below(4); k > 0; k--)
                bytes = WithFloat(bytes, 4 * (int)rnd.Below(PARTICLE_PRESET_SIZE / 4),
                                  specials[rnd.Below(sizeof specials / sizeof specials[0])]);
        RunPreset(bytes, &sprite);
    }
}
