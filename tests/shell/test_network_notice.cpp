// tests/shell/test_network_notice.cpp - the words of a network game: where it connects while it waits, and
// on the title menu why the last one ended
#include "tests/fixtures/render.h"
#include "world/network.h"

TEST_F(RenderTest, WhileWaitingForItsSlotOneLineSaysWhereItConnects)
{
    strcpy(serverAddress, "10.0.0.5");
    serverPort = 60000;
    levelNumber = 0;                         // the title scene stays behind until the slot comes
    connected = 1;
    localPlayer = NO_SLOT;
    RenderFunc();
    EXPECT_TRUE(HasText("Connecting to 10.0.0.5:60000 ...")) << "waiting";

    localPlayer = 4;
    RenderFunc();
    EXPECT_FALSE(HasText("Connecting to 10.0.0.5:60000 ...")) << "slot given";
    connected = 0;
    localPlayer = 0;
}

// a network game's end and a level that has no files say why at the same place
TEST_F(RenderTest, TheNoticeStandsUnderTheTitleMenuOnly)
{
    struct Notice { char *buffer; const char *first, *second; } notices[] = {
        { networkNotice, "No server answered at 10.0.0.5:60000", "Check main.ini" },
        { levelNotice, "Level 5 has no files in levels/: see quob.log", 0 },
    };
    struct Case { const char *what; int state, menu; bool shown; } cases[] = {
        { "title menu", GAME_TITLE, 1, true },
        { "title, menu closed", GAME_TITLE, 0, false },
        { "playing", GAME_PLAYING, 1, false },
        { "editor", GAME_EDITOR, 1, false },
    };
    for (const Notice &n : notices)
    {
        snprintf(n.buffer, LEVEL_NOTICE_SIZE, "%s%s%s", n.first, n.second ? "\n" : "", n.second ? n.second : "");
        for (const Case &c : cases)
        {
            levelNumber = 0;
            gameState = c.state;
            menuShown = c.menu;
            RenderFunc();
            std::vector<DrawnText> texts = Texts();
            const DrawnText *first = FindText(texts, n.first);
            EXPECT_EQ(c.shown, first != 0) << n.first << ": " << c.what;
            if (n.second)
            {
                EXPECT_EQ(c.shown, FindText(texts, n.second) != 0) << c.what;
            }
            if (first)
            {
                EXPECT_GT(first->top, 384.0f + 96.0f) << "below the last item";
            }
        }
        n.buffer[0] = 0;
        gameState = GAME_TITLE;
        RenderFunc();
        EXPECT_FALSE(HasText(n.first));
    }
}
