// tests/shell/test_hud.cpp - head-up display: what is drawn in title, play, editor and menu, the bar's
// layout, the values of the game display, names and messages
#include "tests/fixtures/render.h"

TEST_F(RenderTest, HudLayersByState)
{
    struct Case { const char *what; int level, editor, menu; bool cursor, bar, dimming; } cases[] = {
        { "title scene behind the menu", 0, 0, 1, false, false, false },
        { "title scene, menu closed", 0, 0, 0, false, false, false },
        { "playing", 1, 0, 0, true, true, false },
        { "playing with the menu open", 1, 0, 1, false, false, true },
        { "editor", 0, 3, 0, true, false, false },
        { "editor with the menu open", 0, 3, 1, false, false, true },
        { "editor on a level", 2, 3, 0, true, false, false },
        { "editor on a level with the menu open", 2, 3, 1, false, false, true },
    };
    for (const Case &c : cases)
    {
        levelNumber = c.level;
        editorLayer = c.editor;
        menuShown = c.menu;
        RenderFunc();
        EXPECT_EQ(c.cursor, !QuadsMarked(MARK_CURSOR).empty()) << c.what;
        EXPECT_EQ(c.bar, !QuadsMarked(MARK_INTERFACE + 0).empty()) << c.what;
        EXPECT_EQ(c.bar, !QuadsMarked(MARK_MINIMAP).empty()) << c.what;
        bool dimmed = false;
        for (const RecordedQuad *q : QuadsMarked(MARK_INTERFACE + 1))   // the editor panel is not the band
            dimmed = dimmed || (q->quad.v[0].col == 0xAA000000 && q->quad.v[0].y == screenHeight / 2 - 200);
        EXPECT_EQ(c.dimming, dimmed) << c.what;
        bool display = HasText("---");
        EXPECT_EQ(c.bar, display) << c.what;
    }
}

TEST_F(RenderTest, CursorFollowsTheMouse)
{
    engine->SetMousePos(300.0f, 200.0f);
    RenderFunc();
    std::vector<const RecordedQuad *> q = QuadsMarked(MARK_CURSOR);
    ASSERT_EQ(1u, q.size());
    EXPECT_FLOAT_EQ(300.0f - 15.5f, q[0]->quad.v[0].x);
    EXPECT_FLOAT_EQ(200.0f - 15.5f, q[0]->quad.v[0].y);
    EXPECT_FLOAT_EQ(0.0f, QuadZ(*q[0]));
}

TEST_F(RenderTest, SideFillersFollowTheScreenWidth)
{
    struct Case { int width; size_t fillers; float firstRight; } cases[] = {
        { 800, 0, 0.0f }, { 1024, 2, 512.0f + 562.0f }, { 1280, 4, 640.0f + 562.0f },
    };
    for (const Case &c : cases)
    {
        screenWidth = c.width;
        RenderFunc();
        std::vector<const RecordedQuad *> q = QuadsMarked(MARK_INTERFACE + 1);
        ASSERT_EQ(c.fillers, q.size()) << c.width;
        if (c.fillers)
        {
            EXPECT_FLOAT_EQ(c.firstRight - 50.0f, q[1]->quad.v[0].x) << c.width;
            EXPECT_EQ(0xFFFFFFFFu, q[0]->quad.v[0].col);
        }
    }
}

TEST_F(RenderTest, MinimapStandsTopRightInsideItsFrame)
{
    screenWidth = 1280;
    minimapSprite->SetColor(0x12345678);
    minimapFrameSprite->SetColor(0x12345678);
    RenderFunc();
    std::vector<const RecordedQuad *> frame = QuadsMarked(MARK_MINIMAP_FRAME);
    std::vector<const RecordedQuad *> picture = QuadsMarked(MARK_MINIMAP);
    ASSERT_EQ(1u, frame.size());
    ASSERT_EQ(1u, picture.size());
    EXPECT_FLOAT_EQ(1280.0f - 201.0f, frame[0]->quad.v[0].x);
    EXPECT_FLOAT_EQ(79.0f, frame[0]->quad.v[0].y);
    EXPECT_EQ(0xFFFFFFFFu, frame[0]->quad.v[0].col);
    EXPECT_FLOAT_EQ(1280.0f - 200.0f, picture[0]->quad.v[0].x);
    EXPECT_FLOAT_EQ(80.0f, picture[0]->quad.v[0].y);
    EXPECT_EQ(0xA0FFFFFFu, picture[0]->quad.v[0].col);

    minimapShown = 0;   // M hides both; the bar stays
    RenderFunc();
    EXPECT_TRUE(QuadsMarked(MARK_MINIMAP_FRAME).empty());
    EXPECT_TRUE(QuadsMarked(MARK_MINIMAP).empty());
    EXPECT_EQ(1u, QuadsMarked(MARK_INTERFACE + 0).size());
}

TEST_F(RenderTest, MenuDimmingBandSpansTheScreen)
{
    menuShown = 1;
    RenderFunc();
    std::vector<const RecordedQuad *> q = QuadsMarked(MARK_INTERFACE + 1);
    ASSERT_EQ(1u, q.size());
    const hgeQuad &band = q[0]->quad;
    EXPECT_FLOAT_EQ(-50.0f, band.v[0].x);
    EXPECT_FLOAT_EQ(384.0f - 200.0f, band.v[0].y);
    EXPECT_FLOAT_EQ(1024.0f + 50.0f, band.v[2].x);
    EXPECT_FLOAT_EQ(384.0f + 200.0f, band.v[2].y);
    EXPECT_FLOAT_EQ(0.4f, band.v[0].z);
}

TEST_F(RenderTest, BarSlidesUpWithItsTexts)
{
    players[0].life = 100.0f;
    interfaceBarY = -68;
    RenderFunc();
    std::vector<const RecordedQuad *> bar = QuadsMarked(MARK_INTERFACE + 0);
    ASSERT_EQ(1u, bar.size());
    EXPECT_FLOAT_EQ(-68.0f, bar[0]->quad.v[0].y);
    std::vector<DrawnText> texts = Texts();
    const DrawnText *life = FindText(texts, "100");
    ASSERT_TRUE(life);
    EXPECT_FLOAT_EQ(-68.0f + 8.5f, life->top);
}

TEST_F(RenderTest, GameDisplayShowsTheLocalRecord)
{
    localPlayer = 2;
    Player &p = players[2];
    p.life = 0.4f;
    p.armor = 150.0f;
    p.money = 1000;
    p.points = 7;
    p.weapon = 12;
    for (int w = 0; w < 12; w++)
        p.ammo[w] = 10 * w;
    RenderFunc();
    std::vector<DrawnText> texts = Texts();
    const float c = 512.0f;
    struct Want { const char *text; float x; int align; float top; } wants[] = {
        { "  0", c - 448.0f, HGETEXT_RIGHT, 8.5f },
        { " 1000", c - 365.0f, HGETEXT_RIGHT, 8.5f },
        { "150", c - 448.0f, HGETEXT_RIGHT, 41.5f },
        { "    7", c - 365.0f, HGETEXT_RIGHT, 41.5f },
        { "---", c - 338.0f, HGETEXT_CENTER, 52.5f },
        { "10", c - 338.0f + 60.0f, HGETEXT_CENTER, 52.5f },
        { "110", c + 322.0f, HGETEXT_CENTER, 52.5f },
    };
    for (const Want &w : wants)
    {
        const DrawnText *t = FindText(texts, w.text);
        ASSERT_TRUE(t) << "\"" << w.text << "\"";
        float x = w.align == HGETEXT_RIGHT ? t->right : (t->left + t->right) / 2.0f;
        EXPECT_NEAR(w.x, x, 1.0f) << w.text;   // centring rounds to whole pixels
        EXPECT_FLOAT_EQ(w.top, t->top) << w.text;
        EXPECT_EQ(0xFFE0E0E0u, t->colour) << w.text;
        EXPECT_FLOAT_EQ(0.0f, t->z) << w.text;
        EXPECT_NEAR(8.0f * 0.7f * strlen(w.text), t->right - t->left, 0.01f) << w.text;
    }
    // weapon 12's marker slot
    std::vector<const RecordedQuad *> marker = QuadsMarked(MARK_INTERFACE + 5);
    ASSERT_EQ(1u, marker.size());
    EXPECT_FLOAT_EQ(c + 322.0f - 25.0f, marker[0]->quad.v[0].x);
}

TEST_F(RenderTest, LifeAtZeroShowsZero)
{
    players[0].life = 0.0f;
    RenderFunc();
    std::vector<DrawnText> texts = Texts();
    const DrawnText *t = FindText(texts, "0");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(8.5f, t->top);
}

TEST_F(RenderTest, NamesOnlyWhileConnectedAndHeld)
{
    snprintf(players[4].name, sizeof players[4].name, "anna");
    players[4].life = 50.0f;
    players[4].x = 400.0f;
    players[4].y = 300.0f;
    snprintf(players[5].name, sizeof players[5].name, "ghost");   // no tank: not written
    struct Case { int connected, held; bool names; } cases[] = { { 0, 1, false }, { 1, 0, false }, { 1, 1, true } };
    for (const Case &c : cases)
    {
        connected = (unsigned char)c.connected;
        playerListHeld = c.held;
        scrollX = -100;
        RenderFunc();
        std::vector<DrawnText> texts = Texts();
        int copies = 0;
        for (const DrawnText &t : texts)
            if (t.text == "anna")
            {
                copies++;
                bool shadow = t.colour == 0xFF000000;
                EXPECT_NEAR(shadow ? 301.0f : 300.0f, (t.left + t.right) / 2.0f, 1.0f);
                EXPECT_FLOAT_EQ(shadow ? 301.5f : 300.0f, t.top);
            }
        EXPECT_EQ(c.names ? 2 : 0, copies);
        EXPECT_FALSE(FindText(texts, "ghost"));
    }
}

TEST_F(RenderTest, MessagesForDialogsAndTheRevivePrompt)
{
    dialogLevelNumber = 42;
    gotoLevelDialog = 1;
    players[0].dead = 1;
    RenderFunc();
    std::vector<DrawnText> texts = Texts();
    const DrawnText *dialog = FindText(texts, "Next level: >>42<<");
    ASSERT_TRUE(dialog);
    EXPECT_NEAR(512.0f, (dialog->left + dialog->right) / 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(200.0f, dialog->top);
    const DrawnText *revive = FindText(texts, "Press <SPACE> to revive !");
    ASSERT_TRUE(revive);
    EXPECT_FLOAT_EQ(384.0f, revive->top);

    gotoLevelDialog = 0;
    saveLevelDialog = 1;
    menuShown = 1;
    RenderFunc();
    texts = Texts();
    EXPECT_TRUE(FindText(texts, "New levelnumber: >>42<<"));
    EXPECT_FALSE(FindText(texts, "Press <SPACE> to revive !"));
}

// a network game waiting for the server's slot has no record of its own yet
TEST_F(RenderTest, NoSlotYetDrawsTheBarWithoutARecord)
{
    levelNumber = 100;
    localPlayer = NO_SLOT;
    RenderFunc();
    EXPECT_EQ(1u, QuadsMarked(MARK_INTERFACE + 0).size());
    EXPECT_TRUE(QuadsMarked(MARK_INTERFACE + 5).empty());
    std::vector<DrawnText> texts = Texts();
    EXPECT_FALSE(FindText(texts, "---"));
    EXPECT_FALSE(FindText(texts, "Press <SPACE> to revive !"));
}
