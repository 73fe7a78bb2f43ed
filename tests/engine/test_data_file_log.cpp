// tests/engine/test_data_file_log.cpp - a missing or damaged font description or particle preset still gives
// a usable object, and the log gets one line naming the file and what stands in for it
#include "engine/hgefont.h"
#include "engine/hgeparticle.h"
#include "tests/fixtures/hge_folder.h"

#include "stb_image_write.h"

#include <sstream>
#include <vector>

namespace
{

class DataFileLog : public HgeFolderTest
{
protected:
    void SetUp() override
    {
        HgeFolderTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        hge->System_SetState(HGE_LOGFILE, "quob.log");
        std::filesystem::create_directories(folder + "/fonts");
        std::vector<unsigned char> rgba(64 * 32 * 4, 255);
        ASSERT_TRUE(stbi_write_png((folder + "/fonts/pic.png").c_str(), 64, 32, 4, rgba.data(), 64 * 4));
    }

    // the lines logged since the log was last emptied, and the log emptied
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile("quob.log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        hge->System_SetState(HGE_LOGFILE, "quob.log");   // starts it anew
        return lines;
    }
};

std::string Preset(size_t size)
{
    unsigned char record[PARTICLE_PRESET_SIZE] = { 0 };
    int32_t emission = 40;
    memcpy(record + 4, &emission, 4);
    std::string s((const char *)record, sizeof record);
    s.resize(size, 'x');
    return s;
}

} // namespace

TEST_F(DataFileLog, FontsSayWhatTheyLack)
{
    const std::string head = "[HGEFONT]\nBitmap=pic.png\n";
    const std::string letter = "Char=\"A\",0,0,8,10,0,0\n";
    struct Case { const char *what; std::string text; std::vector<std::string> lines; bool letterA; } cases[] = {
        { "whole", head + letter, {}, true },
        { "missing", "(none)", { "Font fonts//f.fnt is missing: texts draw nothing" }, false },
        { "first line wrong", "[HGEFONT\nBitmap=pic.png\n", { "Font fonts//f.fnt has incorrect format." }, false },
        { "no characters", head,
          { "Font fonts//f.fnt is damaged: 0 characters are defined, texts draw nothing" }, false },
        { "damaged lines", head + letter + "Char=\"B\",0,0\nBitmap\nChar=1FF,0,0,1,1,0,0\n",
          { "Font fonts//f.fnt is damaged: 2 Bitmap or Char lines cannot be read; 1 characters are defined" }, true },
        { "picture gone", head + letter + "Bitmap=gone.png\nChar=\"B\",0,0,8,10,0,0\n",
          { "Can't load texture: fonts//gone.png",
            "Font fonts//f.fnt is damaged: its picture gone.png cannot be loaded, so the lines after it are not "
            "read; 1 characters are defined" },
          true },
    };
    for (const Case &c : cases)
    {
        std::filesystem::remove(folder + "/fonts/f.fnt");
        if (c.text != "(none)")
            WriteFile("fonts/f.fnt", c.text);
        TakeLog();
        hgeFont font("fonts//f.fnt");
        EXPECT_EQ(c.lines, TakeLog()) << c.what;
        EXPECT_EQ(c.letterA, font.GetSprite('A') != 0) << c.what;
        font.Render(10, 10, HGETEXT_LEFT, "AAA");   // draws what it has, nothing when it has nothing
    }
}

TEST_F(DataFileLog, PresetsSayOnceWhatTheyLack)
{
    struct Case { const char *what; std::string bytes; const char *line; int emission; } cases[] = {
        { "whole", Preset(PARTICLE_PRESET_SIZE), 0, 40 },
        { "longer than the record", Preset(200), 0, 40 },
        { "missing", "(none)", "Particle preset particles//p.psi is missing: its particle systems emit nothing", 0 },
        { "short", Preset(127),
          "Particle preset particles//p.psi is damaged: it holds 127 of the record's 128 bytes; its particle systems "
          "emit nothing", 0 },
        { "empty", "", "Particle preset particles//p.psi is damaged: it holds 0 of the record's 128 bytes", 0 },
    };
    for (const Case &c : cases)
    {
        // each case on an engine of its own: a preset is reported once for as long as one engine lasts
        hge->Release();
        hge = hgeCreateHeadless();
        ASSERT_TRUE(hge);
        hge->SetDataRoot(folder.c_str());
        hge->System_SetState(HGE_LOGFILE, "quob.log");
        hgeSprite spr(0, 0, 0, 4, 4);   // holds the engine, so it is made with it
        std::filesystem::remove(folder + "/particles/p.psi");
        if (c.bytes != "(none)")
            WriteFile("particles/p.psi", c.bytes);
        for (int i = 0; i < 20; i++)
        {
            hgeParticleSystem ps("particles//p.psi", &spr);
            EXPECT_EQ(c.emission, ps.info.nEmission) << c.what;
            ps.Fire();
            ps.Update(0.5f);
        }
        std::vector<std::string> log = TakeLog();
        if (!c.line)
        {
            EXPECT_EQ(std::vector<std::string>(), log) << c.what;
            continue;
        }
        ASSERT_EQ(1u, log.size()) << c.what;
        EXPECT_EQ(0u, log[0].find(c.line)) << c.what << ": " << log[0];
    }
}
