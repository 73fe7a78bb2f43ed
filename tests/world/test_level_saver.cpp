// tests/world/test_level_saver.cpp - the level saver: the bytes of each file, its numbers and paths, values
// outside the formats, a failed save, and round trips through the loader of the shipped and edited levels
#include "tests/fixtures/editor.h"

#include <math.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

using LevelSaverTest = EditorTest;

namespace
{

std::string LevelFile(int level, const char *ext)
{
    char name[40];
    snprintf(name, sizeof name, "levels/level%03d.%s", level, ext);
    return name;
}

// the level in memory as the files can hold it, sorted where a load reverses the order
struct Snapshot
{
    int width, height;
    std::vector<int> starts;
    std::vector<std::vector<double>> grounds, obstacles, dirtMaps, objects, vehicles, enemies;
};

// angles as whole degrees may lose one degree per save: they are compared apart from the rest
struct Angled
{
    std::vector<double> key;
    double angle;
};

bool AnglesWithinADegree(std::vector<Angled> a, std::vector<Angled> b)
{
    auto order = [](const Angled &x, const Angled &y) {
        return x.key != y.key ? x.key < y.key : x.angle < y.angle;
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].key != b[i].key || fabs(a[i].angle - b[i].angle) > 1.0001)
            return false;
    return true;
}

double Degrees(float radians)
{
    return radians * 180.0 / 3.14159265;
}

std::vector<Angled> VehicleRecords()
{
    std::vector<Angled> out;
    for (const Vehicle *v = vehicles.head; v; v = v->next)
        out.push_back({ { (double)v->type, (double)v->vid, (double)v->move, (double)v->ply, v->x, v->y },
                        Degrees(v->angle) });
    return out;
}

// the facing the file keeps, and a carried turret's direction on its carrier as a second record
std::vector<Angled> TurretRecords()
{
    std::vector<Angled> out;
    for (const Enemy *e = enemies.head; e; e = e->next)
    {
        bool carried = e->vid > 0;
        std::vector<double> key = { (double)e->type, (double)e->vid, (double)e->move, (double)e->ply,
                                    carried ? e->offsetDistance : e->x, carried ? 0 : e->y };
        out.push_back({ key, Degrees(e->move == 0 ? e->angle : e->startAngle) });
        if (carried)
            out.push_back({ { key[0], key[1], -1 }, Degrees(e->offsetAngle) });
    }
    return out;
}

template <class T, class Row>
std::vector<std::vector<double>> Rows(const EntityList<T> &list, Row row)
{
    std::vector<std::vector<double>> rows;
    for (const T *node = list.head; node; node = node->next)
        rows.push_back(row(*node));
    std::sort(rows.begin(), rows.end());
    return rows;
}

Snapshot Take()
{
    Snapshot s;
    s.width = levelWidth;
    s.height = levelHeight;
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        s.starts.push_back(startX[i]);
        s.starts.push_back(startY[i]);
    }
    // a cell's tiles keep their order: the base first
    std::map<std::pair<float, float>, int> inCell;
    s.grounds = Rows(grounds, [&inCell](const GroundTile &g) {
        int k = inCell[{ g.x, g.y }]++;
        return std::vector<double>{ g.y, g.x, (double)k, (double)g.set, (double)g.tile, (double)g.layer };
    });
    s.obstacles = Rows(obstacles, [](const Obstacle &o) {
        return std::vector<double>{ o.y, o.x, (double)o.type, o.angle };
    });
    s.dirtMaps = Rows(dirtMaps, [](const DirtMap &d) {
        return std::vector<double>{ d.y, d.x, (double)d.p, (double)d.q, (double)d.scale };
    });
    s.objects = Rows(objects, [](const LevelObject &o) { return std::vector<double>{ o.y, o.x, (double)o.type }; });
    return s;
}

void ExpectSame(const Snapshot &a, const Snapshot &b, const std::string &what)
{
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_EQ(a.starts, b.starts) << what;
    EXPECT_EQ(a.grounds, b.grounds) << what;
    EXPECT_EQ(a.obstacles, b.obstacles) << what;
    EXPECT_EQ(a.dirtMaps, b.dirtMaps) << what;
    EXPECT_EQ(a.objects, b.objects) << what;
}

// loads the level as the restart does; the same random draws each time, so random obstacle angles agree
void LoadNumber(int level)
{
    restartPending = 1;
    EmptyEntityLists();
    restartPending = 0;
    srand(1);
    levelNumber = level;
    firstLoad = 0;
    LoadLevel();
}

} // namespace

TEST_F(LevelSaverTest, SmallLevelIsWrittenBackByteForByte)
{
    LevelFiles small = SmallLevel();
    Load(small);
    dialogLevelNumber = 8;
    ASSERT_TRUE(SaveLevel());
    EXPECT_EQ(small.gnd, ReadFile(LevelFile(8, "gnd")));
    EXPECT_EQ(small.obs, ReadFile(LevelFile(8, "obs")));
    EXPECT_EQ(small.dtm, ReadFile(LevelFile(8, "dtm")));
    EXPECT_EQ(small.obj, ReadFile(LevelFile(8, "obj")));
    // the load pushed each turret in front of the one before it
    EXPECT_EQ(";\r1,7,1,2,0,112,48,90;\r0,0,0,0,0,64,32,180;\r2,7,1,1,0,20,-45,0;\r|", ReadFile(LevelFile(8, "enm")));

    // the engine's ini file is the level's, as after a load
    EXPECT_EQ(128, engine->Ini_GetInt("LevelSize", "Width", 0));
    EXPECT_EQ(64, engine->Ini_GetInt("LevelSize", "Height", 0));
    EXPECT_EQ(40, engine->Ini_GetInt("Players", "100", 0));
    EXPECT_EQ(40, engine->Ini_GetInt("Players", "200", 0));
    EXPECT_EQ(500, engine->Ini_GetInt("Players", "131", 0));
    EXPECT_EQ(100, engine->Ini_GetInt("Players", "231", 0));
    EXPECT_EQ(std::string::npos, ReadFile(LevelFile(8, "ini")).find("tmp"));
}

TEST_F(LevelSaverTest, FilesAreNamedByThreeDigitsInTheDataFolderWhereverTheProgramRuns)
{
    Load(SmallLevel());
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(0, chdir("/"));
    engine->System_SetState(HGE_LOGFILE, "quob.log");
    struct Case { int number; const char *part; bool saved; } cases[] = {
        { 7, "007", true }, { 42, "042", true }, { 123, "123", true }, { 0, "000", true }, { 999, "999", true },
        { -1, "", false }, { 1000, "", false },
    };
    for (const Case &c : cases)
    {
        dialogLevelNumber = c.number;
        EXPECT_EQ(c.saved, SaveLevel()) << c.number;
        if (!c.saved)
            continue;
        for (const char *ext : { "ini", "gnd", "enm", "obs", "dtm", "obj" })
            EXPECT_TRUE(std::filesystem::exists(folder + "/levels/level" + c.part + "." + ext)) << c.part << ext;
    }
    ASSERT_EQ(0, chdir(here));
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder + "/levels"))
        files += entry.path().filename().string().find(".tmp") == std::string::npos;
    EXPECT_EQ(5 * 6, files) << "the five saves, level 7 over the one loaded, and nothing else";
    std::string log = ReadFile("quob.log");
    EXPECT_NE(std::string::npos, log.find("Level 1000 not saved")) << log;
    EXPECT_NE(std::string::npos, log.find("Level 042 saved")) << log;
}

TEST_F(LevelSaverTest, EnemyRecordsCarryWholeNumbersOfPositionsAndDegrees)
{
    levelWidth = levelHeight = 64;
    struct Case { const char *what; std::function<void()> add; const char *record; } cases[] = {
        { "vehicle at (8, 8)", [] { AddVehicle(0, 0, 1, 0, 8, 8, 0, 10, 100); }, "1,1,0,0,0,16,16,0" },
        { "vehicle at (96, 992)", [] { AddVehicle(2, 3, 9, 1, 96, 992, 0, 10, 100); }, "1,9,1,2,3,104,1000,0" },
        { "vehicle at (9992, 40)", [] { AddVehicle(4, 0, 2, 0, 9992, 40, 0, 10, 100); }, "1,2,0,4,0,10000,48,0" },
        { "heading 99.6", [] { AddVehicle(0, 0, 1, 0, 8, 8, 99.6f * 3.14159265f / 180, 10, 100); },
          "1,1,0,0,0,16,16,99" },
        { "heading 9.5", [] { AddVehicle(0, 0, 1, 0, 8, 8, 9.5f * 3.14159265f / 180, 10, 100); },
          "1,1,0,0,0,16,16,9" },
        { "placed at 225 degrees", [] { AddVehicle(0, 0, 1, 0, 8, 8, 3.9269907f, 10, 100); },
          "1,1,0,0,0,16,16,224" },
        { "placed at 315 degrees", [] { AddVehicle(0, 0, 1, 0, 8, 8, (float)(315 * 3.14159265 / 180), 10, 100); },
          "1,1,0,0,0,16,16,314" },
        { "314 degrees made in double", [] { AddVehicle(0, 0, 1, 0, 8, 8, (float)(314 * 3.14159265 / 180), 10, 100); },
          "1,1,0,0,0,16,16,313" },
        { "a move flag other than 1", [] { AddVehicle(0, 0, 1, 5, 8, 8, 0, 10, 100); }, "1,1,0,0,0,16,16,0" },
        { "carried turret at -45 degrees", [] { AddEnemy(1, 0, 1, 7, 20, -45 * PI / 180, 0, 0, 0, 0, 100, 0, 1, 0, 0, 0); },
          "2,7,1,1,0,20,-45,0" },
        { "aiming turret turned from 90 to 200",
          [] {
              AddEnemy(0, 0, 1, 0, 56, 24, 90 * PI / 180, 0, 0, 0, 100, 0, 1, 0, 0, 0);
              enemies.head->angle = 200 * PI / 180;
          },
          "0,0,1,0,0,64,32,90" },
        { "fixed turret turned to 200",
          [] {
              AddEnemy(0, 0, 0, 0, 56, 24, 90 * PI / 180, 0, 0, 0, 100, 0, 1, 0, 0, 0);
              enemies.head->angle = 200 * PI / 180;
          },
          "0,0,0,0,0,64,32,200" },
        // mended: a VID below 0 is no carrier, so the position stays a position
        { "turret with a VID below 0", [] { AddEnemy(3, 0, 0, -4, 56, 24, 0, 0, 0, 0, 100, 0, 1, 0, 0, 0); },
          "0,-4,0,3,0,64,32,0" },
        // mended: test mode can drive a vehicle anywhere; what is not a number becomes 0, the rest five digits
        { "vehicle driven off every edge",
          [] {
              AddVehicle(0, 0, 1, 0, 8, 8, 0, 10, 100);
              vehicles.head->x = 1e12f;
              vehicles.head->y = -1e12f;
              vehicles.head->angle = NAN;
          },
          "1,1,0,0,0,99999,-99991,0" },
        { "vehicle at infinity",
          [] {
              AddVehicle(0, 0, 123456, 0, 8, 8, 0, 10, 100);
              vehicles.head->x = INFINITY;
              vehicles.head->y = -INFINITY;
              vehicles.head->angle = INFINITY;
          },
          "1,99999,0,0,0,8,8,0" },
        { "a type outside the table is left out", [] { AddVehicle(9, 0, 1, 0, 8, 8, 0, 10, 100); }, "" },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        c.add();
        dialogLevelNumber = 9;
        ASSERT_TRUE(SaveLevel()) << c.what;
        std::string want = c.record[0] ? std::string(";\r") + c.record + ";\r|" : ";\r|";
        EXPECT_EQ(want, ReadFile(LevelFile(9, "enm"))) << c.what;
    }

    // every vehicle before every turret, each list from its head
    EmptyAllLists();
    AddEnemy(0, 0, 0, 0, 8, 8, 0, 0, 0, 0, 100, 0, 1, 0, 0, 0);
    AddVehicle(0, 0, 1, 0, 8, 8, 0, 10, 100);
    AddVehicle(0, 0, 2, 0, 8, 8, 0, 10, 100);
    ASSERT_TRUE(SaveLevel());
    EXPECT_EQ(";\r1,2,0,0,0,16,16,0;\r1,1,0,0,0,16,16,0;\r0,0,0,0,0,16,16,0;\r|", ReadFile(LevelFile(9, "enm")));
}

TEST_F(LevelSaverTest, GridCellsTakeTheFirstNodesOnTheirCentreAndOnlyValuesOfTheirTables)
{
    levelWidth = 128;   // 2 by 1 ground cells, 8 by 4 fine cells
    levelHeight = 64;
    // four tiles in cell (0, 0): the first three found; cell (1, 0) has none
    for (int set = 1; set <= 4; set++)
        AddGroundTile(3, set, 4, 0, 32, 32, 1, 100, 0, 0);
    AddGroundTile(1, 12, 4, 0, 96, 32, 1, 100, 0, 0);   // a set beyond the table counts as no tile
    // two obstacles in one cell: the newest; the direction from the angle, compared in double
    struct Direction { float angle; char number; } directions[] = {
        { 0, '1' }, { 1.5707964f, '2' }, { 3.1415927f, '3' }, { 4.712389f, '4' }, { 2.0f, '2' }, { -1, '1' },
        { 7.0f, '4' },
    };
    for (int i = 0; i < 7; i++)
        AddObstacle(0, 0, 16.0f * i + 8, 8, directions[i].angle, 100, 0, 1);
    AddObstacle(31, 0, 8, 8, 0, 100, 0, 1);
    AddObstacle(32, 0, 8, 24, 0, 100, 0, 1);   // no such type
    AddDirtMap(3, 2, 8, 8, 8);
    AddDirtMap(3, 2, 9, 24, 8);                // a scale the format cannot hold
    AddObject(20, 0, 8, 8, 0, 0, 0.95f, 100, 0, 1);
    AddObject(3, 0, 25, 8, 0, 0, 0.95f, 100, 0, 1);   // pushed off its centre
    AddObject(3, 0, 8, 9000, 0, 0, 0.95f, 100, 0, 1); // outside the level
    dialogLevelNumber = 10;
    ASSERT_TRUE(SaveLevel());

    EXPECT_EQ("354555|000000|\r....", ReadFile(LevelFile(10, "gnd")));
    std::string obs = ReadFile(LevelFile(10, "obs"));
    ASSERT_EQ(4u * 17 + 4, obs.size());
    EXPECT_EQ('P', obs[0]);
    for (int i = 1; i < 7; i++)
        EXPECT_EQ(directions[i].number, obs[2 * i + 1]) << directions[i].angle;
    EXPECT_EQ('1', obs[1]);
    EXPECT_EQ("00", obs.substr(17, 2)) << "type 32 is no obstacle";
    EXPECT_EQ("439000", ReadFile(LevelFile(10, "dtm")).substr(0, 6));
    std::string obj = ReadFile(LevelFile(10, "obj"));
    EXPECT_EQ(std::string("E0000000\r") + "00000000\r" + "00000000\r" + "00000000\r....", obj);
}

// each of the six writes fails in turn (a folder stands where its file would go), then a rename: the old
// six files stay byte for byte, no temporary file is left, and the log names what failed
TEST_F(LevelSaverTest, AFailedSaveLeavesTheOldLevelWholeAndSaysSo)
{
    engine->System_SetState(HGE_LOGFILE, "quob.log");
    Load(SmallLevel());
    dialogLevelNumber = 42;
    ASSERT_TRUE(SaveLevel());
    const char *const exts[] = { "ini", "gnd", "enm", "obs", "dtm", "obj" };
    std::map<std::string, std::string> old;
    for (const char *ext : exts)
        old[ext] = ReadFile(LevelFile(42, ext));
    // the level in memory now differs from the saved one in every file
    AddGroundTile(1, 5, 4, 0, 96, 32, 1, 100, 0, 0);
    AddObstacle(3, 0, 24, 8, 0, 100, 0, 0);
    AddDirtMap(1, 1, 3, 24, 8);
    AddObject(11, 0, 24, 8, 0, 0, 0.95f, 100, 0, 0);
    AddVehicle(0, 0, 3, 0, 50, 50, 0, 10, 100);
    startX[3] = 777;

    struct Case { const char *what, *blocked, *logged; } cases[] = {
        { "the .gnd", "level042.gnd.tmp", "level042.gnd.tmp cannot be written" },
        { "the .obs", "level042.obs.tmp", "level042.obs.tmp cannot be written" },
        { "the .dtm", "level042.dtm.tmp", "level042.dtm.tmp cannot be written" },
        { "the .obj", "level042.obj.tmp", "level042.obj.tmp cannot be written" },
        { "the .enm", "level042.enm.tmp", "level042.enm.tmp cannot be written" },
        { "the .ini", "level042.ini.tmp", "level042.ini.tmp cannot be written" },
        { "the .ini after its copy", "level042.ini.tmp.tmp", "level042.ini.tmp cannot be written" },
        { "a rename", "level042.enm", "level042.enm is not a file that can be replaced" },
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string blocked = folder + "/levels/" + c.blocked;
        std::filesystem::remove(blocked);
        mkdir(blocked.c_str(), 0777);   // a folder where the file would go
        EXPECT_FALSE(SaveLevel());
        for (const char *ext : exts)
            if (folder + "/" + LevelFile(42, ext) != blocked)
            {
                EXPECT_EQ(old[ext], ReadFile(LevelFile(42, ext))) << ext;
            }
        for (const auto &entry : std::filesystem::directory_iterator(folder + "/levels"))
            if (entry.path() != blocked)
            {
                EXPECT_EQ(std::string::npos, entry.path().string().find(".tmp")) << entry.path();
            }
        EXPECT_TRUE(std::filesystem::is_directory(blocked)) << "what stood there stays";
        EXPECT_NE(std::string::npos, ReadFile("quob.log").find(c.logged));
        EXPECT_EQ(100, engine->Ini_GetInt("Players", "103", 0)) << "the engine reads the old .ini";
        std::filesystem::remove(blocked);
    }
    WriteFile(LevelFile(42, "enm"), old["enm"]);

    ASSERT_TRUE(SaveLevel());
    for (const char *ext : exts)
        EXPECT_NE(old[ext], ReadFile(LevelFile(42, ext))) << ext << ": the cases above would have shown a change";
    EXPECT_EQ(777, engine->Ini_GetInt("Players", "103", 0));

    // a levels folder that is gone is made again
    std::filesystem::remove_all(folder + "/levels");
    EXPECT_TRUE(SaveLevel());
    EXPECT_EQ(777, engine->Ini_GetInt("Players", "103", 0));
}

TEST_F(LevelSaverTest, EveryShippedLevelSurvivesASaveUnderAnotherNumber)
{
    int levels = 0;
    for (const auto &entry : std::filesystem::directory_iterator(std::string(QUOB_GAME_DIR) + "/levels"))
    {
        std::string name = entry.path().filename().string();
        std::filesystem::create_directories(folder + "/levels");
        std::filesystem::copy_file(entry.path(), folder + "/levels/" + name);
        levels += name.size() > 4 && name.substr(name.size() - 4) == ".ini";
    }
    ASSERT_GE(levels, 5);
    engine->System_SetState(HGE_LOGFILE, "quob.log");
    for (int level : { 0, 1, 2, 3, 100 })
    {
        LoadNumber(level);
        Snapshot loaded = Take();
        std::vector<Angled> vehiclesLoaded = VehicleRecords(), turretsLoaded = TurretRecords();
        ASSERT_GT(loaded.grounds.size(), 0u) << level;
        dialogLevelNumber = 500 + level;
        ASSERT_TRUE(SaveLevel()) << level << ReadFile("quob.log");

        LoadNumber(500 + level);
        ExpectSame(loaded, Take(), "level " + std::to_string(level));
        EXPECT_TRUE(AnglesWithinADegree(vehiclesLoaded, VehicleRecords())) << level;
        EXPECT_TRUE(AnglesWithinADegree(turretsLoaded, TurretRecords())) << level;
    }
}

TEST_F(LevelSaverTest, ALevelEditedInMemorySurvivesSaveAndLoad)
{
    levelWidth = 640;
    levelHeight = 512;
    editAutoExpand = 0;
    editLayers = 2;
    editLayerMIDSet = 3;
    editLayerMIDTile = 2;
    Click(TOOL_GROUND, 300, 300);
    editLayers = 1;
    Click(TOOL_GROUND, 400, 300);
    editAutoExpand = 1;
    editLayerBTSet = 7;
    Click(TOOL_GROUND, 200, 200);
    editDirtmapA = 4;
    editMulti = 8;
    Click(TOOL_DIRT_MAP, 333, 111);
    editObstacle = 12;
    editObstacleDirection = 4;
    Click(TOOL_OBSTACLE, 250, 90);
    editObject = 9;
    Click(TOOL_OBJECT, 260, 90);
    editVehicle = 3;
    editVehicleDirection = 3;
    editVID = 12;
    Click(TOOL_VEHICLE, 480, 400);
    editEnemy = 2;
    editEnemyDirection = 6;
    editAutoAim = 1;
    Click(TOOL_ENEMY, 100, 400);
    editBindToVehicle = 12;
    Click(TOOL_ENEMY, 500, 420);
    editPlayer = 9;
    Click(TOOL_PLAYER_START, 70, 70);

    Snapshot edited = Take();
    std::vector<Angled> vehiclesEdited = VehicleRecords(), turretsEdited = TurretRecords();
    ASSERT_EQ(1, vehicles.count);
    ASSERT_EQ(2, enemies.count);
    dialogLevelNumber = 77;
    ASSERT_TRUE(SaveLevel());
    LoadNumber(77);
    ExpectSame(edited, Take(), "edited level");
    EXPECT_TRUE(AnglesWithinADegree(vehiclesEdited, VehicleRecords()));
    EXPECT_FALSE(AnglesWithinADegree(turretsEdited, TurretRecords())) << "the carried turret's distance is cut";
    for (Angled &t : turretsEdited)
        if (t.key.size() > 4 && t.key[1] == 12)
            t.key[4] = floor(t.key[4]);
    EXPECT_TRUE(AnglesWithinADegree(turretsEdited, TurretRecords()));
}

TEST_F(LevelSaverTest, PaintingPastTheIdentifierWrapLeavesNoHoles)
{
    levelWidth = 20 * 64;
    levelHeight = 20 * 64;
    editAutoExpand = 0;
    int adds = 0;
    for (int pass = 0; adds <= MAX_ENTITY_ID + 400; pass++)
        for (int r = 1; r <= 20; r++)
            for (int c = 1; c <= 20; c++, adds++)
            {
                editLayerBTSet = 1 + (pass + r + c) % 12;
                Click(TOOL_GROUND, 64.0f * c - 10, 64.0f * r - 10);
            }
    ASSERT_EQ(400, grounds.count);
    Snapshot painted = Take();
    dialogLevelNumber = 78;
    ASSERT_TRUE(SaveLevel());
    LoadNumber(78);
    ASSERT_EQ(400, grounds.count);
    std::vector<std::vector<double>> loaded = Take().grounds;
    // friction comes from the set on loading; the cells are the same
    for (size_t i = 0; i < loaded.size(); i++)
        EXPECT_EQ(painted.grounds[i], loaded[i]);
}
