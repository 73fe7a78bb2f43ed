// tests/world/test_level_files_log.cpp - missing and damaged level files: the level still loads, and quob.log
// gets one line per such file naming it and what stands in for it
#include "tests/fixtures/level_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{

class LevelLogTest : public LevelFileTest
{
protected:
    void SetUp() override
    {
        LevelFileTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        engine->System_SetState(HGE_LOGFILE, "quob.log");
    }

    void TearDown() override
    {
        engine->System_SetState(HGE_LOGFILE, "");
        LevelFileTest::TearDown();
    }

    // the lines logged since the last call, and the log emptied
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile("quob.log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::ofstream(folder + "/quob.log", std::ios::trunc);
        return lines;
    }
};

bool Contains(const std::string &line, const std::string &part)
{
    return line.find(part) != std::string::npos;
}

} // namespace

TEST_F(LevelLogTest, EachMissingOrDamagedFileWritesOneLine)
{
    struct Case
    {
        const char *what;
        void (*damage)(LevelFiles &);
        std::vector<std::string> line;   // the parts of the file's line
        size_t lines = 1;                // a size that stands in also misfits the four grids: a line each
    } cases[] = {
        { "ini missing", [](LevelFiles &f) { f.ini = MISSING; }, { "levels//level007.ini is missing", "6080 by 5120" }, 5 },
        { "gnd missing", [](LevelFiles &f) { f.gnd = MISSING; }, { "levels//level007.gnd is missing", "no ground" } },
        { "enm missing", [](LevelFiles &f) { f.enm = MISSING; },
          { "levels//level007.enm is missing", "no vehicles or turrets" } },
        { "obs missing", [](LevelFiles &f) { f.obs = MISSING; }, { "levels//level007.obs is missing", "no obstacles" } },
        { "dtm missing", [](LevelFiles &f) { f.dtm = MISSING; },
          { "levels//level007.dtm is missing", "no dirt overlays" } },
        { "obj missing", [](LevelFiles &f) { f.obj = MISSING; }, { "levels//level007.obj is missing", "no objects" } },
        { "width not a number", [](LevelFiles &f) { f.ini = "[LevelSize]\nWidth=12\x01z\nHeight=64\n"; },
          { "level007.ini is damaged", "Width \"12?z\" is not a whole number", "6080 by 64 pixels" }, 5 },
        { "height too large", [](LevelFiles &f) { f.ini = Ini(128, 8193); },
          { "level007.ini is damaged", "Height 8193 lies outside 0 to 8192", "128 by 5120 pixels" }, 5 },
        { "size keys absent", [](LevelFiles &f) { f.ini = "[LevelSize]\n[Players]\n"; },
          { "level007.ini is damaged", "no Width, no Height" }, 5 },
        { "ground set 13", [](LevelFiles &f) { f.gnd[4] = '='; },
          { "level007.gnd is damaged", "1 cell holds unknown values", "left empty" } },
        { "object type 22", [](LevelFiles &f) { f.obj[3] = 'F'; }, { "level007.obj is damaged", "1 cell holds" } },
        { "dirt scale 1", [](LevelFiles &f) { f.dtm[2] = '1'; }, { "level007.dtm is damaged", "1 cell holds" } },
        { "obstacles cut short", [](LevelFiles &f) { f.obs.resize(20); },
          { "level007.obs is damaged", "it ends in row 2 of 4" } },
        { "a row end lost", [](LevelFiles &f) { f.obs.erase(16, 1); },
          { "level007.obs is damaged", "4 rows do not end where the level's size puts them" } },
        { "a bad enm number", [](LevelFiles &f) { f.enm.replace(f.enm.find("112"), 3, "1x2"); },
          { "level007.enm is damaged", "1 record cannot be read", "other vehicles and turrets are loaded" } },
        { "an unknown enm type", [](LevelFiles &f) { f.enm.replace(2, 1, "5"); },
          { "level007.enm is damaged", "unknown type 5 leaves out itself and the 2 records after it" } },
        { "enm ends inside a record", [](LevelFiles &f) { f.enm.resize(f.enm.size() - 8); },
          { "level007.enm is damaged", "1 record cannot be read" } },
    };
    Load(SmallLevel());
    EXPECT_EQ(std::vector<std::string>(), TakeLog()) << "a whole level says nothing";
    for (const Case &c : cases)
    {
        LevelFiles files = SmallLevel();
        c.damage(files);
        Load(files);
        std::vector<std::string> log = TakeLog();
        ASSERT_EQ(c.lines, log.size()) << c.what << ": " << (log.empty() ? "" : log[0]);
        for (const std::string &part : c.line)
            EXPECT_TRUE(Contains(log[0], part)) << c.what << ": " << log[0];
        for (size_t i = 1; i < log.size(); i++)
            EXPECT_TRUE(Contains(log[i], "not of the level's size")) << c.what << ": " << log[i];
        EXPECT_TRUE(minimapSprite) << c.what;
    }
}

TEST_F(LevelLogTest, LevelNumberWithoutFilesSaysSo)
{
    levelNumber = 1000;
    LoadLevel();
    std::vector<std::string> log = TakeLog();
    ASSERT_EQ(1u, log.size());
    EXPECT_TRUE(Contains(log[0], "Level 1000 has no files")) << log[0];
}

// a shipped level with its .ini replaced by noise: its grids no longer fit the default size, and reading
// them shifted used to scatter tens of thousands of obstacles; now the rows that do not fit are left out
TEST_F(LevelLogTest, NoiseInTheIniDoesNotScatterTheGrids)
{
    engine->SetDataRoot(QUOB_GAME_DIR);
    engine->System_SetState(HGE_LOGFILE, "");   // the game folder's own log stays as it is
    EmptyAllLists();
    levelNumber = 1;
    LoadLevel();
    int whole[] = { grounds.count, obstacles.count, dirtMaps.count, objects.count };
    std::string noise;
    for (uint32_t x = 12345; noise.size() < 600;)
    {
        x = x * 1103515245u + 12345u;
        noise += (char)(x >> 24);
    }
    engine->SetDataRoot(folder.c_str());
    engine->System_SetState(HGE_LOGFILE, "quob.log");
    WriteFile("levels/level007.ini", noise);
    for (const char *ext : { "gnd", "enm", "obs", "dtm", "obj" })
        std::filesystem::copy_file(std::string(QUOB_GAME_DIR) + "/levels/level001." + ext,
                                   folder + "/levels/level007." + ext, std::filesystem::copy_options::overwrite_existing);
    EmptyAllLists();
    levelNumber = 7;
    LoadLevel();
    EXPECT_EQ(6080, levelWidth);
    EXPECT_LE(grounds.count, whole[0]);
    EXPECT_LE(obstacles.count, whole[1]);
    EXPECT_LE(dirtMaps.count, whole[2]);
    EXPECT_LE(objects.count, whole[3]);
    std::vector<std::string> log = TakeLog();
    ASSERT_EQ(5u, log.size());   // the .ini, and each grid that does not fit the size that stands in
    EXPECT_TRUE(Contains(log[0], "level007.ini is damaged")) << log[0];
    for (size_t i = 1; i < log.size(); i++)
        EXPECT_TRUE(Contains(log[i], "not of the level's size 6080 by 5120")) << log[i];
}
