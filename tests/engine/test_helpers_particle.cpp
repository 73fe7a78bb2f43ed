// tests/engine/test_helpers_particle.cpp - particle preset decoding, emission, motion and drawing
#include "engine/hgeparticle.h"
#include "tests/fixtures/hge_folder.h"

#include <string.h>

#include <utility>
#include <vector>

// a preset record written byte by byte, little-endian, as the preset files hold it
struct PresetBytes
{
    unsigned char b[PARTICLE_PRESET_SIZE];
    PresetBytes() { memset(b, 0, sizeof b); }
    void U32(int at, uint32_t v) { for (int i = 0; i < 4; i++) b[at + i] = (unsigned char)(v >> (8 * i)); }
    void F32(int at, float f) { uint32_t v; memcpy(&v, &f, 4); U32(at, v); }
    std::string Text(size_t size = PARTICLE_PRESET_SIZE) const
    {
        std::string s((const char *)b, sizeof b);
        s.resize(size, 'x');
        return s;
    }
};

// every field a different value; the sprite bytes and the padding hold garbage
static PresetBytes DistinctPreset()
{
    PresetBytes p;
    p.U32(0, 0xDEADBEEF);
    p.U32(4, 250);
    p.F32(8, -1.0f);
    for (int at = 12; at < 128; at += 4)
        if (at != 28)
            p.F32(at, at / 4.0f);
    p.b[28] = 1;
    p.b[29] = p.b[30] = p.b[31] = 0xAB;
    return p;
}

typedef HgeFolderTest HelperParticle;

TEST_F(HelperParticle, PresetRecordIsDecodedFieldByField)
{
    WriteFile("particles/par1.psi", DistinctPreset().Text(140));   // longer files: the first 128 bytes count
    hgeSprite spr(0, 0, 0, 4, 4);
    hgeParticleSystem ps("particles//par1.psi", &spr);
    const hgeParticleSystemInfo &i = ps.info;
    EXPECT_EQ(&spr, i.sprite);
    EXPECT_EQ(250, i.nEmission);
    EXPECT_EQ(-1.0f, i.fLifetime);
    EXPECT_EQ(3.0f, i.fParticleLifeMin);
    EXPECT_EQ(4.0f, i.fParticleLifeMax);
    EXPECT_EQ(5.0f, i.fDirection);
    EXPECT_EQ(6.0f, i.fSpread);
    EXPECT_TRUE(i.bRelative);
    const float ranges[] = { i.fSpeedMin, i.fSpeedMax, i.fGravityMin, i.fGravityMax, i.fRadialAccelMin,
                             i.fRadialAccelMax, i.fTangentialAccelMin, i.fTangentialAccelMax, i.fSizeStart,
                             i.fSizeEnd, i.fSizeVar, i.fSpinStart, i.fSpinEnd, i.fSpinVar,
                             i.colColorStart.r, i.colColorStart.g, i.colColorStart.b, i.colColorStart.a,
                             i.colColorEnd.r, i.colColorEnd.g, i.colColorEnd.b, i.colColorEnd.a,
                             i.fColorVar, i.fAlphaVar };
    for (int k = 0; k < 24; k++)
        EXPECT_EQ(8.0f + k, ranges[k]) << "field at offset " << 32 + 4 * k;

    PresetBytes flag = DistinctPreset();
    flag.b[28] = 0;                       // padding alone does not make it relative
    hgeParticleSystemInfo decoded;
    EXPECT_TRUE(hgeDecodeParticlePreset(flag.b, PARTICLE_PRESET_SIZE, &decoded));
    EXPECT_FALSE(decoded.bRelative);
}

TEST_F(HelperParticle, ShortOrMissingPresetGivesASystemThatEmitsNothing)
{
    WriteFile("particles/short.psi", DistinctPreset().Text(127));
    hgeSprite spr(0, 0, 0, 4, 4);
    const char *names[] = { "particles//short.psi", "particles//missing.psi" };
    for (const char *name : names)
    {
        hgeParticleSystem ps(name, &spr);
        EXPECT_EQ(&spr, ps.info.sprite) << name;
        EXPECT_EQ(0, ps.info.nEmission) << name;
        ps.Fire();
        ps.Update(1.0f);
        EXPECT_EQ(0, ps.GetParticlesAlive()) << name;
    }
}

// a system whose particles fly straight at a known speed: 10 per second, living 1 s
static hgeParticleSystemInfo Straight(hgeSprite *spr, float direction)
{
    hgeParticleSystemInfo info;
    hgeDecodeParticlePreset(0, 0, &info);     // all zero
    info.sprite = spr;
    info.nEmission = 10;
    info.fLifetime = -1.0f;
    info.fParticleLifeMin = info.fParticleLifeMax = 1.0f;
    info.fDirection = direction;
    info.fSpeedMin = info.fSpeedMax = 100.0f;
    info.fSizeStart = info.fSizeEnd = 1.0f;
    info.colColorStart = info.colColorEnd = hgeColorRGB(0x80FF0000);
    return info;
}

// centre of the first particle drawn (the sprite is 4 by 4 with its hot spot in the middle)
static bool FirstParticle(HGEHeadless *hge, hgeParticleSystem &ps, float *x, float *y)
{
    hge->ClearRecords();
    ps.Render();
    if (hge->Quads().empty())
        return false;
    *x = hge->Quads()[0].quad.v[0].x + 2.0f;
    *y = hge->Quads()[0].quad.v[0].y + 2.0f;
    return true;
}

TEST_F(HelperParticle, DirectionZeroIsUpAndAnglesGrowClockwise)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    spr.SetHotSpot(2, 2);
    struct Case { const char *what; float direction; bool relative; float dx, dy; } cases[] = {
        { "up",                       0.0f, false, 0, -10 },
        { "quarter turn: right",      1.570796325f, false, 10, 0 },
        { "half turn: down",          3.14159265f, false, 0, 10 },
        { "relative: against the move", 0.0f, true, -10, 0 },
    };
    for (const Case &c : cases)
    {
        hgeParticleSystemInfo info = Straight(&spr, c.direction);
        info.bRelative = c.relative;
        hgeParticleSystem ps(&info);
        ps.FireAt(50, 50);
        if (c.relative)
            ps.MoveTo(51, 50);                // the emitter's last move points right
        ps.Update(0.1f);                      // one particle born
        ASSERT_EQ(1, ps.GetParticlesAlive()) << c.what;
        float x0, y0, x1, y1;
        ASSERT_TRUE(FirstParticle(hge, ps, &x0, &y0));
        ps.Update(0.1f);                      // it flies 10 pixels
        ASSERT_TRUE(FirstParticle(hge, ps, &x1, &y1));
        EXPECT_NEAR(c.dx, x1 - x0, 1e-3) << c.what;
        EXPECT_NEAR(c.dy, y1 - y0, 1e-3) << c.what;
    }
}

TEST_F(HelperParticle, SystemsMadeTogetherDoNotRepeatOnePattern)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    info.fSpread = 3.0f;                      // random directions
    info.fSpeedMin = 10.0f;                   // and speeds
    hgeParticleSystem first(&info), second(&info);
    first.FireAt(50, 50);
    second.FireAt(50, 50);
    first.Update(0.1f);
    second.Update(0.1f);
    first.Update(0.1f);
    second.Update(0.1f);
    float x1, y1, x2, y2;
    ASSERT_TRUE(FirstParticle(hge, first, &x1, &y1));
    ASSERT_TRUE(FirstParticle(hge, second, &x2, &y2));
    EXPECT_TRUE(x1 != x2 || y1 != y2) << "two explosions made in one frame look alike";
}

TEST_F(HelperParticle, LiveInfoLifetimeAndEmissionChangesAfterFire)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    hgeParticleSystem ps(&info);
    ps.Update(1.0f);
    EXPECT_EQ(0, ps.GetParticlesAlive());     // not fired: nothing
    ps.Fire();
    for (int i = 0; i < 5; i++)
        ps.Update(0.1f);
    EXPECT_EQ(5, ps.GetParticlesAlive());
    ps.info.nEmission = 0;                    // the flame's park
    ps.Update(0.1f);
    EXPECT_EQ(5, ps.GetParticlesAlive());
    ps.info.nEmission = 10;
    ps.info.fLifetime = 0.3f;                 // already older than that: emission ends at the next update
    ps.Update(0.1f);
    EXPECT_LT(ps.GetAge(), 0.0f);
    EXPECT_EQ(5, ps.GetParticlesAlive());
    for (int i = 0; i < 10; i++)
        ps.Update(0.1f);
    EXPECT_EQ(0, ps.GetParticlesAlive());     // every particle lived its second out

    ps.info.fLifetime = -1.0f;
    ps.info.nEmission = 100000;
    ps.Fire();
    ps.Update(1.0f);
    EXPECT_EQ(MAX_PARTICLES, ps.GetParticlesAlive());
    ps.Stop();
    EXPECT_EQ(MAX_PARTICLES, ps.GetParticlesAlive());   // stopping keeps the live ones
    ps.Stop(true);
    EXPECT_EQ(0, ps.GetParticlesAlive());
}

TEST_F(HelperParticle, MoveToDragsParticlesAndTransposeStays)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    spr.SetHotSpot(2, 2);
    spr.SetColor(0xFF00FF00);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    info.fSpeedMin = info.fSpeedMax = 0.0f;   // trail particles stay where they are born
    hgeParticleSystem ps(&info);
    ps.FireAt(10, 10);
    ps.Update(0.1f);
    float x, y;
    ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
    EXPECT_FLOAT_EQ(10.0f, x);
    EXPECT_EQ(0x80FF0000u, hge->Quads()[0].quad.v[0].col);   // the particle's colour
    EXPECT_EQ(0xFF00FF00u, spr.GetColor());                  // the sprite's own is kept

    ps.MoveTo(30, 15, true);
    ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
    EXPECT_FLOAT_EQ(30.0f, x);
    EXPECT_FLOAT_EQ(15.0f, y);
    ps.MoveTo(0, 0);                          // without dragging the particle stays
    ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
    EXPECT_FLOAT_EQ(30.0f, x);

    ps.Transpose(-5, 100);
    ps.Update(0.01f);
    for (int frame = 0; frame < 2; frame++)   // the offset holds until it is set again
    {
        ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
        EXPECT_FLOAT_EQ(25.0f, x);
        EXPECT_FLOAT_EQ(115.0f, y);
    }
    float tx, ty;
    ps.GetTransposition(&tx, &ty);
    EXPECT_EQ(-5.0f, tx);
}

// a system whose particles first moved holds still ones after them: each keeps its own motion, also when
// the last one takes a dead mover's place
TEST_F(HelperParticle, StillParticlesStayWhereMoversLivedBeside)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    spr.SetHotSpot(2, 2);
    struct Case { const char *what; float speed, gravity; } cases[] = {
        { "a mover with a speed", 100.0f, 0.0f },
        { "a mover with gravity", 0.0f, 100.0f },
    };
    for (const Case &c : cases)
    {
        hgeParticleSystemInfo info = Straight(&spr, 0);
        info.fSpeedMin = info.fSpeedMax = c.speed;
        info.fGravityMin = info.fGravityMax = c.gravity;
        info.fParticleLifeMin = info.fParticleLifeMax = 0.25f;
        hgeParticleSystem ps(&info);
        ps.FireAt(50, 50);
        ps.Update(0.1f);                      // the mover is born
        ps.info.fSpeedMin = ps.info.fSpeedMax = 0.0f;
        ps.info.fGravityMin = ps.info.fGravityMax = 0.0f;
        ps.info.fParticleLifeMin = ps.info.fParticleLifeMax = 10.0f;
        ps.Update(0.1f);
        ps.Update(0.1f);                      // two still ones after it
        float x, y;
        ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
        EXPECT_TRUE(x != 50.0f || y != 50.0f) << c.what << " did not move";
        for (int frame = 0; frame < 3; frame++)   // the mover dies in the first of these
        {
            ps.Update(0.1f);
            hge->ClearRecords();
            ps.Render();
            for (const RecordedQuad &q : hge->Quads())
            {
                EXPECT_EQ(48.0f, q.quad.v[0].x) << c.what << ", frame " << frame;
                EXPECT_EQ(48.0f, q.quad.v[0].y) << c.what << ", frame " << frame;
            }
        }
        EXPECT_EQ(5, ps.GetParticlesAlive()) << c.what;
    }
}

TEST_F(HelperParticle, SystemsHoldParticleStorageOnlyOnceTheyEmit)
{
    // no particle array inside the system itself
    EXPECT_LT(sizeof(hgeParticleSystem), MAX_PARTICLES * sizeof(hgeParticle) / 100);

    WriteFile("particles/par1.psi", DistinctPreset().Text());
    hgeSprite spr(0, 0, 0, 4, 4);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    size_t before = hgeParticleStorageBytes();
    {
        hgeParticleSystem fromFile("particles//par1.psi", &spr), fromInfo(&info), fired(&info);
        fired.Fire();                         // fired, but nothing born yet
        fired.MoveTo(5, 5, true);
        fired.Render();
        hgeParticleSystem copy(fromFile), assigned(&info);
        assigned = fired;
        fromInfo.Update(1.0f);                // never fired: nothing is born
        EXPECT_EQ(before, hgeParticleStorageBytes()) << "an idle system holds particle storage";

        fired.Update(0.1f);
        EXPECT_EQ(1, fired.GetParticlesAlive());
        EXPECT_GT(hgeParticleStorageBytes(), before);
        EXPECT_LE(hgeParticleStorageBytes() - before, 100 * sizeof(hgeParticle))
            << "10 particles a second living 1 s need far fewer than " << MAX_PARTICLES;
    }
    EXPECT_EQ(before, hgeParticleStorageBytes()) << "deleted systems left their storage behind";
}

TEST_F(HelperParticle, GrowingStorageKeepsTheLiveParticles)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    spr.SetHotSpot(2, 2);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    info.fSpeedMin = info.fSpeedMax = 0.0f;
    hgeParticleSystem ps(&info);
    ps.FireAt(10, 10);
    ps.Update(0.1f);                          // one particle at (10, 10)
    ps.MoveTo(300, 300);
    ps.info.nEmission = 4000;                 // the game raises a trail's rate while it runs
    ps.Update(0.1f);                          // 400 more: the storage grows under the first one
    ASSERT_EQ(401, ps.GetParticlesAlive());
    float x, y;
    ASSERT_TRUE(FirstParticle(hge, ps, &x, &y));
    EXPECT_FLOAT_EQ(10.0f, x);
    EXPECT_FLOAT_EQ(10.0f, y);
    EXPECT_EQ(401u, hge->Quads().size());
}

// the particles' places as drawn
static std::vector<std::pair<float, float>> Drawn(HGEHeadless *hge, hgeParticleSystem &ps)
{
    hge->ClearRecords();
    ps.Render();
    std::vector<std::pair<float, float>> at;
    for (const RecordedQuad &q : hge->Quads())
        at.push_back(std::make_pair(q.quad.v[0].x, q.quad.v[0].y));
    return at;
}

TEST_F(HelperParticle, CopiesAreIndependentSystems)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    hgeParticleSystemInfo info = Straight(&spr, 0);
    info.fSpread = 3.0f;
    hgeParticleSystem *source = new hgeParticleSystem(&info);
    source->FireAt(50, 50);
    for (int i = 0; i < 5; i++)
        source->Update(0.1f);
    ASSERT_EQ(5, source->GetParticlesAlive());
    std::vector<std::pair<float, float>> shown = Drawn(hge, *source);

    hgeParticleSystem big(&info);             // assigned over a system with more particles of its own
    big.info.nEmission = 1000;
    big.Fire();
    big.Update(0.1f);
    ASSERT_GT(big.GetParticlesAlive(), 5);
    big = *source;
    hgeParticleSystem idle(&info);            // and over one that has no storage yet
    idle = *source;
    hgeParticleSystem copied(*source);
    hgeParticleSystem *copies[] = { &big, &idle, &copied };

    source->Stop(true);                       // the source's particles go, then the source itself
    source->Update(0.1f);
    delete source;
    for (hgeParticleSystem *copy : copies)
    {
        EXPECT_EQ(5, copy->GetParticlesAlive());
        EXPECT_EQ(shown, Drawn(hge, *copy));
        copy->Update(0.1f);                   // still emitting: the copy goes on by itself
        EXPECT_EQ(6, copy->GetParticlesAlive());
    }
    copied = copied;                          // assignment to itself changes nothing
    EXPECT_EQ(6, copied.GetParticlesAlive());
}

TEST_F(HelperParticle, PresetFileIsReadOnceWhileTheEngineLives)
{
    hgeSprite spr(0, 0, 0, 4, 4);
    PresetBytes preset = DistinctPreset();
    WriteFile("particles/par1.psi", preset.Text());
    {
        hgeParticleSystem first("particles//par1.psi", &spr);
        ASSERT_EQ(250, first.info.nEmission);
    }
    std::filesystem::remove(folder + "/particles/par1.psi");
    hgeParticleSystem second("particles//par1.psi", &spr);   // taken from memory
    EXPECT_EQ(250, second.info.nEmission);
    EXPECT_EQ(6.0f, second.info.fSpread);
    EXPECT_EQ(&spr, second.info.sprite);

    // a missing or short file is not remembered: once it is whole it is used
    const char *late[] = { "particles//late.psi", "particles//short.psi" };
    WriteFile("particles/short.psi", preset.Text(100));
    for (const char *name : late)
    {
        EXPECT_EQ(0, hgeParticleSystem(name, &spr).info.nEmission) << name;
        WriteFile(std::string(name).replace(9, 2, "/"), preset.Text());
        EXPECT_EQ(250, hgeParticleSystem(name, &spr).info.nEmission) << name;
    }
}

TEST_F(HelperParticle, PresetsOfAReleasedEngineOrAnotherFolderAreNotUsed)
{
    PresetBytes preset = DistinctPreset();
    WriteFile("particles/par1.psi", preset.Text());
    EXPECT_EQ(250, hgeParticleSystem("particles//par1.psi", 0).info.nEmission);

    // another data folder holds other files under the same names
    char name[] = "/tmp/quob_engine_XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    std::string other = name;
    preset.U32(4, 33);
    std::filesystem::create_directories(other + "/particles");
    std::ofstream(other + "/particles/par1.psi", std::ios::binary) << preset.Text();
    hge->SetDataRoot(other.c_str());
    EXPECT_EQ(33, hgeParticleSystem("particles//par1.psi", 0).info.nEmission);
    std::filesystem::remove_all(other);

    // the next engine over the same folder reads the file as it is now
    hge->SetDataRoot(folder.c_str());
    preset.U32(4, 7);
    WriteFile("particles/par1.psi", preset.Text());
    hge->Release();                           // nothing else holds the engine: it goes
    hge = hgeCreateHeadless();
    ASSERT_TRUE(hge);
    hge->SetDataRoot(folder.c_str());
    EXPECT_EQ(7, hgeParticleSystem("particles//par1.psi", 0).info.nEmission);
}
