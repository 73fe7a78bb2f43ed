// tests/shell/test_render_editor.cpp - the editor display: grid lines on screen, the cell readout, the panel's
// texts and previews for each tool, the start points, and the save dialog's result
#include "tests/fixtures/render.h"

#include "tests/fixtures/editor_selections.h"
#include "world/level.h"

namespace
{

enum
{
    MARK_OBSTACLE = 60000,   // + index, for each table below
    MARK_OBJECT = 61000,
    MARK_PICKUP = 62000,
    MARK_ENEMY = 63000,
    MARK_VEHICLE = 64000,
    MARK_TANK = 65000,
};

struct GridLines
{
    std::vector<float> vertical, horizontal;   // x of each vertical line, y of each horizontal one
    int brighter = 0;                          // lines of the 64-pixel marks on the 16-pixel grid
};

} // namespace

class RenderEditorTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        for (int i = 0; i < OBSTACLE_SPRITES; i++)
            Make(&obstacleSprites[i], MARK_OBSTACLE + i, 32, 32, 16, 16);
        for (int i = 0; i < OBJECT_SPRITES; i++)
            Make(&objectSprites[i], MARK_OBJECT + i, 32, 32, 16, 16);
        for (int i = 0; i < PICKUP_SPRITES; i++)
            Make(&pickupSprites[i], MARK_PICKUP + i, 16, 16, 8, 8);
        for (int i = 0; i < ENEMY_SPRITES; i++)
            Make(&enemySprites[i], MARK_ENEMY + i, 32, 32, 16, 16);
        for (int i = 0; i < VEHICLE_SPRITES; i++)
            Make(&vehicleSprites[i], MARK_VEHICLE + i, 64, 32, 32, 16);
        for (int i = 0; i < TANK_SPRITES; i++)
            Make(&tankSprites[i], MARK_TANK + i, 40, 40, 20, 20);
        ResetEditorSelections();
        levelNumber = 0;
        editorLayer = TOOL_GROUND;
        levelWidth = DEFAULT_LEVEL_WIDTH;
        levelHeight = DEFAULT_LEVEL_HEIGHT;
        levelSaveResult = SAVE_NONE;
    }

    void TearDown() override
    {
        ResetEditorSelections();
        editorLayer = 0;
        levelWidth = levelHeight = 0;
        levelSaveResult = SAVE_NONE;
        RenderTest::TearDown();
    }

    GridLines Grid()
    {
        GridLines g;
        for (const RecordedLine &l : engine->Lines())
        {
            if (l.z != 0.5f || (l.color != 0x55FFFFFF && l.color != 0x77FFFFFF && l.color != 0x44FFFFFF))
                continue;
            if (l.x1 == l.x2 && l.y1 == 0 && l.y2 == (float)screenHeight)
                g.vertical.push_back(l.x1);
            else if (l.y1 == l.y2 && l.x1 == 0 && l.x2 == (float)screenWidth)
                g.horizontal.push_back(l.y1);
            g.brighter += l.color == 0x77FFFFFF;
        }
        return g;
    }

    // the preview frame: four lines at depth 0 in the panel's text colour
    int FrameLines()
    {
        int n = 0;
        for (const RecordedLine &l : engine->Lines())
            n += l.z == 0.0f && l.color == 0xFFE0E0E0;
        return n;
    }

    float Centre(const std::string &text)
    {
        std::vector<DrawnText> texts = Texts();
        const DrawnText *t = FindText(texts, text);
        return t ? (t->left + t->right) / 2 : -1;
    }
};

TEST_F(RenderEditorTest, GridDrawsTheLinesOnScreenUpToOneCellPastTheLevel)
{
    struct Case { const char *what; int tool, width, height, scrollX, scrollY; size_t vertical, horizontal; float firstX; } cases[] = {
        { "64-pixel grid", TOOL_GROUND, 6080, 5120, 0, 0, 17, 13, 0 },
        { "16-pixel grid", TOOL_OBSTACLE, 6080, 5120, 0, 0, 65, 49, 0 },
        { "a small level ends one cell past its edge", TOOL_GROUND, 128, 64, 0, 0, 4, 3, 0 },
        { "scrolled to the far edge", TOOL_GROUND, 6080, 5120, -5056, -4352, 17, 13, 0 },
        { "scrolled between lines", TOOL_OBSTACLE, 6080, 5120, -70, -5, 64, 48, 10 },
        { "a huge level costs no more", TOOL_OBSTACLE, MAX_LEVEL_SIZE, MAX_LEVEL_SIZE, -4000, -4000, 65, 49, 0 },
    };
    for (const Case &c : cases)
    {
        editorLayer = c.tool;
        levelWidth = c.width;
        levelHeight = c.height;
        scrollX = c.scrollX;
        scrollY = c.scrollY;
        RenderFunc();
        GridLines g = Grid();
        EXPECT_EQ(c.vertical, g.vertical.size()) << c.what;
        EXPECT_EQ(c.horizontal, g.horizontal.size()) << c.what;
        ASSERT_FALSE(g.vertical.empty()) << c.what;
        EXPECT_EQ(c.firstX, g.vertical[0]) << c.what;
    }
    // on the 16-pixel grid every fourth line is brighter: x 0, 64, ... 1024 and y 0, 64, ... 768
    scrollX = scrollY = 0;
    levelWidth = 6080;
    levelHeight = 5120;
    RenderFunc();
    EXPECT_EQ(17 + 13, Grid().brighter);
}

TEST_F(RenderEditorTest, ReadoutNamesTheCellUnderTheMouse)
{
    scrollX = -64;
    engine->SetMousePos(36.0f, 40.0f);   // world point (100, 40)
    RenderFunc();
    EXPECT_TRUE(HasText("Rx: 2, Ry: 1"));
    editorLayer = TOOL_OBSTACLE;
    RenderFunc();
    EXPECT_TRUE(HasText("Mx: 112, My: 48"));

    // with the menu open the grid and the readout stay, the panel goes
    menuShown = 1;
    RenderFunc();
    EXPECT_TRUE(HasText("Mx: 112, My: 48"));
    EXPECT_FALSE(Grid().vertical.empty());
    EXPECT_FALSE(HasText("Obstacle:"));
    EXPECT_EQ(0, FrameLines());
}

TEST_F(RenderEditorTest, GroundPanelNamesTheKeysThatActAndShowsTheCellWithItsLayers)
{
    RenderFunc();
    for (const char *text : { "Layers:", "[ER]:1", "LayerBT:", "[QW]:1-5", "=", "GFriction: 1.00", "GLife: 100.00",
                              "Gcount: 0", "[7]" })
        EXPECT_TRUE(HasText(text)) << text;
    EXPECT_FALSE(HasText("LayerMID:"));
    EXPECT_NEAR(235.0f, Centre("AutoExpand:"), 1.0f);
    EXPECT_EQ(2u, QuadsMarked(MARK_GROUND + 4).size()) << "the bottom tile at the preview and beside it";
    EXPECT_EQ(4, FrameLines());

    editLayers = 3;
    editLayerBTSet = 12;
    editLayerMIDSet = 2;
    editLayerMIDTile = 3;
    editLayerTOPSet = 11;
    editLayerTOPTile = 9;
    RenderFunc();
    for (const char *text : { "[ER]:3", "[QW]:12-5", "[ASDF]:2-3", "[YXCV]:11-9" })
        EXPECT_TRUE(HasText(text)) << text;
    EXPECT_NEAR(415.0f, Centre("AutoExpand:"), 1.0f);
    EXPECT_EQ(2u, QuadsMarked(MARK_GROUND + 9 * 11 + 4).size());
    EXPECT_EQ(2u, QuadsMarked(MARK_GROUND + 9 * 1 + 2).size());
    EXPECT_EQ(2u, QuadsMarked(MARK_GROUND + 9 * 10 + 8).size());
}

TEST_F(RenderEditorTest, EachToolShowsItsSelectionsAndPreview)
{
    struct Case
    {
        const char *what;
        int tool;
        std::function<void()> choose;
        std::vector<std::string> texts;
        int previewMark;
        float previewZ;
    } cases[] = {
        { "dirt map at a quarter", TOOL_DIRT_MAP, [] {}, { "Dirtmap:", "[QWER]:1-1", "[AS]:0.25x", "DMcount: 0" },
          MARK_DIRT, 0.0f },
        { "dirt map at twice", TOOL_DIRT_MAP, [] { editMulti = 8; editDirtmapA = 2; editDirtmapB = 4; },
          { "[AS]:2.00x", "[QWER]:2-4" }, MARK_DIRT + 4 + 3, 0.0f },
        { "obstacle", TOOL_OBSTACLE, [] { editObstacle = 32; editObstacleDirection = 4; },
          { "Obstacle:", "[QW]:32", "[ER]:270", "OBScount: 0", "GDmgMulti: 0.00" }, MARK_OBSTACLE + 31, 0.1f },
        { "object", TOOL_OBJECT, [] { editObject = 4; }, { "Object:", "[QW]:4", "OBJcount: 0" }, MARK_OBJECT + 3, 0.1f },
        { "enemy", TOOL_ENEMY, [] { editEnemy = 2; editEnemyDirection = 8; editAutoAim = 1; editBindToVehicle = 500; },
          { "Enemy:", "[QW]:2", "[ER]:315", "[YX]:1", "Bind to Vehicle:", "[AS]:500", "ENMcount: 0" },
          MARK_ENEMY + 1, 0.1f },
        { "vehicle", TOOL_VEHICLE,
          [] { editVehicle = 5; editVehicleDirection = 2; editVehicleLife = 300; editMove = 1; editVID = 640; },
          { "Vehicle:", "[QW]:5", "[ER]:45", "[YX]:300", "[AS]:1", "[CV]:640", "Vcount: 0" }, MARK_VEHICLE + 4, 0.1f },
    };
    for (const Case &c : cases)
    {
        ResetEditorSelections();
        c.choose();
        editorLayer = c.tool;
        RenderFunc();
        for (const std::string &text : c.texts)
            EXPECT_TRUE(HasText(text)) << c.what << ": " << text;
        std::vector<const RecordedQuad *> preview = QuadsMarked(c.previewMark);
        ASSERT_EQ(1u, preview.size()) << c.what;
        EXPECT_FLOAT_EQ(c.previewZ, QuadZ(*preview[0])) << c.what;
        EXPECT_EQ(4, FrameLines()) << c.what;
    }

    // the dirt tile at the scale of the selection: 256 pixels times 2
    editorLayer = TOOL_DIRT_MAP;
    editMulti = 8;
    RenderFunc();
    const RecordedQuad *dirt = QuadsMarked(MARK_DIRT)[0];
    EXPECT_FLOAT_EQ(512.0f, dirt->quad.v[1].x - dirt->quad.v[0].x);
    EXPECT_FLOAT_EQ(55.0f - 256.0f, dirt->quad.v[0].x);
}

TEST_F(RenderEditorTest, ACrateShowsThePickupItHolds)
{
    struct Case { int object, pickup; } cases[] = { { 1, 0 }, { 3, 2 }, { 6, 3 }, { 11, 8 }, { 16, 9 }, { 21, 14 },
                                                    { 4, -1 }, { 5, -1 }, { 12, -1 }, { 15, -1 } };
    editorLayer = TOOL_OBJECT;
    for (const Case &c : cases)
    {
        editObject = c.object;
        RenderFunc();
        int shown = -1;
        for (int i = 0; i < PICKUP_SPRITES; i++)
            if (!QuadsMarked(MARK_PICKUP + i).empty())
            {
                shown = i;
                EXPECT_FLOAT_EQ(0.09f, QuadZ(*QuadsMarked(MARK_PICKUP + i)[0]));
            }
        EXPECT_EQ(c.pickup, shown) << "object " << c.object;
    }
}

TEST_F(RenderEditorTest, StartToolShowsEverySlotNumberedWithoutFrameOrCount)
{
    editorLayer = TOOL_PLAYER_START;
    editPlayer = 31;
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        startX[i] = 100 + 40 * i;
        startY[i] = 300;
    }
    scrollX = -40;
    RenderFunc();
    EXPECT_TRUE(HasText("Player:"));
    EXPECT_TRUE(HasText("[QW]:32"));
    EXPECT_EQ(32u, QuadsMarked(MARK_TANK + 0).size());
    EXPECT_EQ(32u, QuadsMarked(MARK_TANK + 3).size());
    EXPECT_EQ(0xCCFF6666u, QuadsMarked(MARK_TANK + 0)[0]->quad.v[0].col);
    std::vector<DrawnText> texts = Texts();
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        const DrawnText *t = FindText(texts, std::to_string(i + 1));
        ASSERT_TRUE(t) << i;
        EXPECT_NEAR(60.0f + 40 * i, (t->left + t->right) / 2, 0.5f) << i;
    }
    EXPECT_EQ(0, FrameLines());
    for (const DrawnText &t : texts)
        EXPECT_EQ(std::string::npos, t.text.find("count")) << t.text;
    for (int i = 0; i < MAX_PLAYERS; i++)
        startX[i] = startY[i] = 0;
}

TEST_F(RenderEditorTest, SaveDialogShowsTheResultOfTheLastSave)
{
    saveLevelDialog = 1;
    dialogLevelNumber = 42;
    RenderFunc();
    EXPECT_TRUE(HasText("New levelnumber: >>42<<"));
    EXPECT_FALSE(HasText("Saved as level 042"));
    levelSaveResult = SAVE_DONE;
    levelSaveNumber = 42;
    RenderFunc();
    EXPECT_TRUE(HasText("Saved as level 042"));
    levelSaveResult = SAVE_FAILED;
    RenderFunc();
    EXPECT_TRUE(HasText("Level 042 not saved: see quob.log"));
    saveLevelDialog = 0;
    RenderFunc();
    EXPECT_FALSE(HasText("Level 042 not saved: see quob.log"));
}

namespace
{

// one line of a text the shipped font drew: its letters side by side, joined in the order they were drawn
struct TextLine
{
    std::string text;
    float left, right, top, bottom;
};

} // namespace

// the panel's texts with the font the game ships, whose letters differ in width: at every window size the
// settings accept, for every tool at its widest selections and counts and with the mouse at the farthest
// cells, no text reaches into another or past the screen's edges
TEST_F(RenderEditorTest, EveryToolsPanelTextsFitTheScreenWithoutOverlapping)
{
    delete fnt;
    engine->SetDataRoot(QUOB_GAME_DIR);
    fnt = new hgeFont("font1.fnt");
    ASSERT_TRUE(fnt->GetSprite('A'));
    HTEXTURE letters = fnt->GetSprite('A')->GetTexture();
    ASSERT_NE(0u, letters);
    float pictureW = (float)engine->Texture_GetWidth(letters), pictureH = (float)engine->Texture_GetHeight(letters);
    auto charAt = [&](float tx, float ty) {
        for (int c = 32; c < 127; c++)
        {
            float x, y, w, h;
            if (!fnt->GetSprite((unsigned char)c))
                continue;
            fnt->GetSprite((unsigned char)c)->GetTextureRect(&x, &y, &w, &h);
            if (fabsf(x - tx) < 0.5f && fabsf(y - ty) < 0.5f)
                return (char)c;
        }
        return '?';
    };
    auto linesDrawn = [&]() {
        std::vector<TextLine> lines;
        bool open = false;
        for (const RecordedQuad &q : engine->Quads())
        {
            if (q.quad.tex != letters)
            {
                open = false;
                continue;
            }
            const hgeVertex &a = q.quad.v[0], &b = q.quad.v[2];
            char c = charAt(a.tx * pictureW, a.ty * pictureH);
            // a letter follows the one before it when it starts where that one ends, on the same top line
            if (open && lines.back().top == a.y && fabsf(a.x - lines.back().right) < 3.0f)
            {
                lines.back().text += c;
                lines.back().right = b.x;
            }
            else
            {
                lines.push_back(TextLine{ std::string(1, c), a.x, b.x, a.y, b.y });
                open = true;
            }
        }
        return lines;
    };
    struct Size { int width, height; } sizes[] = { { 800, 600 }, { 1024, 768 }, { 1280, 720 }, { 1920, 1080 },
                                                    { 3840, 2160 }, { MAX_SCREEN_WIDTH, MAX_SCREEN_HEIGHT } };
    struct Tool { const char *what; int tool; std::function<void()> widest; } tools[] = {
        { "ground, one layer", TOOL_GROUND, [] { editLayers = 1; editLayerBTSet = 12; } },
        { "ground, two layers", TOOL_GROUND, [] { editLayers = 2; editLayerBTSet = 12; editLayerMIDSet = 11;
                                                   editLayerMIDTile = 9; } },
        { "ground, three layers", TOOL_GROUND, [] { editLayers = 3; editLayerBTSet = 12; editLayerMIDSet = 11;
                                                     editLayerMIDTile = 9; editLayerTOPSet = 11; editLayerTOPTile = 9; } },
        { "dirt map", TOOL_DIRT_MAP, [] { editDirtmapA = editDirtmapB = 4; editMulti = 8; } },
        { "obstacle", TOOL_OBSTACLE, [] { editObstacle = 32; editObstacleDirection = 4; } },
        { "object", TOOL_OBJECT, [] { editObject = 21; } },
        { "enemy", TOOL_ENEMY, [] { editEnemy = 4; editEnemyDirection = 8; editAutoAim = 1; editBindToVehicle = 500; } },
        { "vehicle", TOOL_VEHICLE, [] { editVehicle = 5; editVehicleDirection = 8; editVehicleLife = 300; editMove = 1;
                                         editVID = 1000; } },
        { "player start", TOOL_PLAYER_START, [] { editPlayer = 31; } },
    };
    // the level and where the mouse points: the far corner of the default level, of the largest one
    // scrolled to its end, and left of and above a level smaller than the screen
    struct Mouse { const char *what; int levelSize; bool farEnd; } mice[] = {
        { "default level", 0, false }, { "largest level", MAX_LEVEL_SIZE, true }, { "small level", 256, false },
    };
    int *counts[] = { &grounds.count, &dirtMaps.count, &obstacles.count, &objects.count, &enemies.count,
                      &vehicles.count };
    for (int *n : counts)
        *n = 765432;                         // a huge level's worth, with no nodes behind
    for (const Size &size : sizes)
        for (const Tool &tool : tools)
            for (const Mouse &mouse : mice)
            {
                std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                                   tool.what + ", " + mouse.what;
                screenWidth = size.width;
                screenHeight = size.height;
                ResetEditorSelections();
                tool.widest();
                editorLayer = tool.tool;
                levelWidth = mouse.levelSize ? mouse.levelSize : DEFAULT_LEVEL_WIDTH;
                levelHeight = mouse.levelSize ? mouse.levelSize : DEFAULT_LEVEL_HEIGHT;
                bool small = levelWidth < screenWidth;
                scrollX = mouse.farEnd ? screenWidth - levelWidth : small ? screenWidth - levelWidth : 0;
                scrollY = mouse.farEnd ? screenHeight - levelHeight : small ? screenHeight - levelHeight : 0;
                if (small)
                    engine->SetMousePos(0.0f, 0.0f);
                else
                    engine->SetMousePos((float)(screenWidth - 1), (float)(screenHeight - 1));
                for (int i = 0; i < MAX_PLAYERS; i++)   // the start points' numbers stand low in the world
                {
                    startX[i] = 40 + 40 * i - scrollX;
                    startY[i] = screenHeight - 40 - scrollY;
                }
                RenderFunc();
                std::vector<TextLine> panel;
                for (const TextLine &l : linesDrawn())
                    if (l.top < 200.0f)
                        panel.push_back(l);
                ASSERT_GE(panel.size(), 10u) << what;
                for (size_t i = 0; i < panel.size(); i++)
                {
                    const TextLine &a = panel[i];
                    EXPECT_TRUE(a.left >= 0.0f && a.right <= (float)screenWidth && a.top >= 0.0f && a.bottom <= 120.0f)
                        << what << ": \"" << a.text << "\" at " << a.left << ".." << a.right << ", " << a.top << ".."
                        << a.bottom << " leaves the panel";
                    for (size_t j = i + 1; j < panel.size(); j++)
                    {
                        const TextLine &b = panel[j];
                        // a pixel's touch is the letters' own blank border
                        bool overlap = a.left < b.right - 1.0f && b.left < a.right - 1.0f && a.top < b.bottom - 1.0f &&
                                       b.top < a.bottom - 1.0f;
                        EXPECT_FALSE(overlap) << what << ": \"" << a.text << "\" (" << a.left << ".." << a.right
                                              << ") runs into \"" << b.text << "\" (" << b.left << ".." << b.right << ")";
                    }
                }
            }
    for (int *n : counts)
        *n = 0;
    for (int i = 0; i < MAX_PLAYERS; i++)
        startX[i] = startY[i] = 0;
}
