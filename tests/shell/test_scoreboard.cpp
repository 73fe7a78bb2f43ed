// tests/shell/test_scoreboard.cpp - the network scoreboard rows and the start countdown's steps and waits
#include "tests/fixtures/render.h"

static std::vector<int> waits;
static void RecordWait(int milliseconds) { waits.push_back(milliseconds); }

static const char header[] = "Playername  |  Money  |  Points";

TEST_F(RenderTest, ScoreboardRowsStayAtTheirSlots)
{
    scoreboardShown = 1;
    struct Row { int slot; float x, y; } rows[] = {
        { 0, 0.0f, 0.0f }, { 1, 50.0f, 60.0f }, { 5, 10.0f, 10.0f }, { 20, 70.0f, 80.0f },
    };
    for (const Row &r : rows)
    {
        players[r.slot].x = r.x;
        players[r.slot].y = r.y;
        players[r.slot].money = 100 + r.slot;
        players[r.slot].points = r.slot;
        snprintf(players[r.slot].name, sizeof players[r.slot].name, "p%d", r.slot);
    }
    players[7].x = -1.0f;   // not placed: no row
    players[7].y = 10.0f;
    snprintf(players[7].name, sizeof players[7].name, "p7");
    RenderFunc();
    std::vector<DrawnText> texts = Texts();

    const float c = 512.0f;
    struct Want { const char *text; float x; bool right; float top; DWORD colour; } wants[] = {
        { "p0", c - 450.0f, false, 175.0f, 0xFF55BBFF },
        { "100", c - 212.0f, true, 175.0f, 0xFF55BBFF },
        { "p1", c - 450.0f, false, 200.0f, 0xFF88DDFF },
        { "101", c - 212.0f, true, 200.0f, 0xFF88DDFF },
        { "p5", c - 450.0f, false, 300.0f, 0xFF88DDFF },
        { "5", c - 108.0f, true, 300.0f, 0xFF88DDFF },
        { "p20", c + 62.0f, false, 275.0f, 0xFF55BBFF },
        { "120", c + 300.0f, true, 275.0f, 0xFF55BBFF },
        { "20", c + 404.0f, true, 275.0f, 0xFF55BBFF },
    };
    for (const Want &w : wants)
    {
        const DrawnText *t = FindText(texts, w.text);
        ASSERT_TRUE(t) << w.text;
        EXPECT_NEAR(w.x, w.right ? t->right : t->left, 0.01f) << w.text;
        EXPECT_FLOAT_EQ(w.top, t->top) << w.text;
        EXPECT_EQ(w.colour, t->colour) << w.text;
    }
    EXPECT_FALSE(FindText(texts, "p7"));

    // the left header with its shadow; slot 16 is absent, so the right column has none
    int headers = 0;
    for (const DrawnText &t : texts)
        if (t.text == header)
        {
            headers++;
            EXPECT_NEAR(t.colour == 0xFF333333 ? c - 449.0f : c - 450.0f, t.left, 0.01f);
        }
    EXPECT_EQ(2, headers);

    std::vector<const RecordedQuad *> panel;
    for (const RecordedQuad *q : QuadsMarked(MARK_INTERFACE + 1))
        if (q->quad.v[0].col == 0xAA000000)
            panel.push_back(q);
    ASSERT_EQ(1u, panel.size());
    EXPECT_FLOAT_EQ(c - 470.0f, panel[0]->quad.v[0].x);
    EXPECT_FLOAT_EQ(120.0f, panel[0]->quad.v[0].y);
    EXPECT_FLOAT_EQ(585.0f, panel[0]->quad.v[2].y);
    EXPECT_FLOAT_EQ(0.1f, panel[0]->quad.v[0].z);   // the z the fillers left
}

TEST_F(RenderTest, ScoreboardRightHeaderWithSlotSixteen)
{
    scoreboardShown = 1;
    players[16].x = players[16].y = 5.0f;
    RenderFunc();
    int right = 0;
    for (const DrawnText &t : Texts())
        if (t.text == header && t.left > 512.0f)
            right++;
    EXPECT_EQ(2, right);
}

TEST_F(RenderTest, ScoreboardHiddenInTheEditorPanel)
{
    scoreboardShown = 1;
    players[0].x = players[0].y = 5.0f;
    editorLayer = 1;
    RenderFunc();
    for (const DrawnText &t : Texts())
        EXPECT_NE(header, t.text);
}

TEST_F(RenderTest, CountdownWaitsThenShowsGoThenEnds)
{
    void (*saved)(int) = countdownWait;
    countdownWait = RecordWait;
    waits.clear();

    countdownActive = 1;
    countdownValue = 0;
    RenderFunc();
    EXPECT_EQ(std::vector<int>{ 1000 }, waits);
    EXPECT_EQ(-1, countdownValue);
    EXPECT_EQ(1, countdownActive);
    std::vector<DrawnText> texts = Texts();
    const DrawnText *go = FindText(texts, "GO !");
    ASSERT_TRUE(go);
    EXPECT_EQ(0xFFFFC040u, go->colour);
    EXPECT_NEAR(512.0f, (go->left + go->right) / 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(384.0f, go->top);
    EXPECT_NEAR(8.0f * 2.75f * 4.0f, go->right - go->left, 0.01f);

    RenderFunc();
    EXPECT_EQ((std::vector<int>{ 1000, 500 }), waits);
    EXPECT_EQ(-2, countdownValue);
    EXPECT_EQ(0, countdownActive);
    EXPECT_FALSE(HasText("GO !"));

    RenderFunc();
    EXPECT_EQ(2u, waits.size());
    EXPECT_EQ(-2, countdownValue);

    // nothing runs while the countdown is off, whatever its value
    countdownValue = 0;
    RenderFunc();
    EXPECT_EQ(2u, waits.size());
    EXPECT_EQ(0, countdownValue);
    countdownWait = saved;
}
