// tests/shell/test_menu_item.cpp - the menus on the GUI and the menu item's fades, focus glide and clicks
#include "shell/menu_item.h"

#include "engine/hge_headless.h"
#include "assets/assets.h"
#include "shell/shell.h"
#include "world/world.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace
{

const float DT = 1.0f / 64;   // sums of it stay exact
const DWORD GOLD = 0xFFFFE060;
const DWORD WHITE = 0xFFFFFFFF;

int lastResult;

bool GuiFrame()
{
    lastResult = gui->Update(DT);
    return false;
}

bool GuiRender()
{
    gui->Render();
    return false;
}

// every printable character 10 pixels wide and 20 high
void WriteFont(const std::string &root)
{
    static unsigned char pixels[32 * 32 * 4];
    memset(pixels, 255, sizeof pixels);
    stbi_write_png((root + "/font.png").c_str(), 32, 32, 4, pixels, 32 * 4);
    FILE *f = fopen((root + "/font1.fnt").c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs("[HGEFONT]\nBitmap=font.png\n", f);
    for (int c = 32; c < 127; c++)
        fprintf(f, "Char=%X,0,0,10,20,0,0\n", c);
    fclose(f);
}

// colours reached by adding a change to a start agree to float rounding, not always to the byte
void ExpectColor(DWORD want, const hgeColorRGB &got, const char *what)
{
    hgeColorRGB w(want);
    EXPECT_NEAR(w.a, got.a, 1e-5) << what;
    EXPECT_NEAR(w.r, got.r, 1e-5) << what;
    EXPECT_NEAR(w.g, got.g, 1e-5) << what;
    EXPECT_NEAR(w.b, got.b, 1e-5) << what;
}

struct Menus : ::testing::Test
{
    HGEHeadless *engine = 0;
    char root[32];

    void SetUp() override
    {
        strcpy(root, "/tmp/quob_menu_XXXXXX");
        ASSERT_NE(nullptr, mkdtemp(root));
        WriteFont(root);
        engine = hgeCreateHeadless();
        ASSERT_NE(nullptr, engine);
        hge = engine;
        engine->SetDataRoot(root);
        engine->System_SetState(HGE_FRAMEFUNC, GuiFrame);
        engine->System_SetState(HGE_RENDERFUNC, GuiRender);
        engine->SetMousePos(0, 0);
        screenWidth = 1024;
        screenHeight = 768;
        gameState = 0;
        fnt = new hgeFont("font1.fnt");
        gui = new hgeGUI();
        gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
    }
    void TearDown() override
    {
        delete gui;
        gui = 0;
        delete fnt;
        fnt = 0;
        gameState = 0;
        engine->SetDataRoot(0);
        engine->Release();
        hge = 0;
        unlink((std::string(root) + "/font.png").c_str());
        unlink((std::string(root) + "/font1.fnt").c_str());
        rmdir(root);
    }
    MenuItem *Item(int id) { return static_cast<MenuItem *>(gui->GetCtrl(id)); }
    void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            engine->RunFrame();
    }
    int Tap(int key)
    {
        engine->SetKey(key, true);
        engine->RunFrame();
        engine->SetKey(key, false);
        return lastResult;
    }
};

} // namespace

TEST_F(Menus, EachStateBuildsItsItemsCentredAtScaleOne)
{
    struct Case { int state; const char *titles[4]; int top; } cases[] = {
        { 0, { "Single Player", "Network Game", "Editor", "Exit" }, 384 - 60 },
        { 1, { "Mainscreen", "Exit Game" }, 384 - 20 },
        { 2, { "Mainscreen", "Exit Game" }, 384 - 20 },
    };
    fnt->SetScale(2.0f);   // another user's scale must not move the items
    for (const Case &c : cases)
    {
        gameState = c.state;
        BuildMenu();
        for (int i = 0; i < 4 && c.titles[i]; i++)
        {
            MenuItem *item = Item(i + 1);
            ASSERT_NE(nullptr, item) << c.state << " " << i;
            float w = 10.0f * strlen(c.titles[i]);
            EXPECT_STREQ(c.titles[i], item->title);
            EXPECT_FLOAT_EQ(512 - w / 2, item->rect.x1) << c.titles[i];
            EXPECT_FLOAT_EQ(512 + w / 2, item->rect.x2) << c.titles[i];
            EXPECT_FLOAT_EQ(c.top + 40.0f * i, item->rect.y1) << c.titles[i];
            EXPECT_FLOAT_EQ(c.top + 40.0f * i + 20, item->rect.y2) << c.titles[i];
        }
        EXPECT_EQ(1, gui->GetFocus());
        ClearMenu();
        EXPECT_EQ(nullptr, gui->GetCtrl(1));
    }
    EXPECT_EQ(2.0f, fnt->GetScale());

    gameState = 3;   // no menu for any other state
    BuildMenu();
    EXPECT_EQ(nullptr, gui->GetCtrl(1));
}

TEST_F(Menus, TitleItemsFadeInByTheirDelayAndTheFocusedOneGlidesToWhite)
{
    BuildMenu();
    Run(1);
    EXPECT_GT(Item(1)->textColor.a, 0.0f);           // "Single Player" starts at once
    EXPECT_EQ(0.0f, Item(4)->textColor.a);
    Run(18);                                         // 0.297 s
    EXPECT_EQ(0.0f, Item(4)->textColor.a);           // "Exit" waits 0.3 s
    Run(1);                                          // 0.3125 s
    EXPECT_GT(Item(4)->textColor.a, 0.0f);
    EXPECT_LT(Item(4)->textColor.a, 1.0f);
    Run(6);                                          // 0.406 s
    ExpectColor(GOLD, Item(4)->textColor, "exit faded in");
    ExpectColor(0x30000000, Item(4)->shadowColor, "exit's shadow");

    // "Single Player" finished its fade at 0.1 s and glided to white with the focus for 0.2 s
    ExpectColor(WHITE, Item(1)->textColor, "focused");
    EXPECT_EQ(4.0f, Item(1)->offset);
    EXPECT_EQ(0.0f, Item(2)->offset);
    ExpectColor(GOLD, Item(2)->textColor, "not focused");
}

TEST_F(Menus, DownMovesTheFocusAndBothItemsGlideIn02Seconds)
{
    BuildMenu();
    Run(40);
    EXPECT_EQ(0, Tap(HGEK_DOWN));
    EXPECT_EQ(2, gui->GetFocus());
    Run(5);                                          // 0.078 s into the glide
    EXPECT_GT(Item(1)->offset, 0.0f);
    EXPECT_LT(Item(1)->offset, 4.0f);
    EXPECT_NEAR(4.0f, Item(1)->offset + Item(2)->offset, 1e-4);
    Run(8);                                          // 0.203 s
    EXPECT_EQ(0.0f, Item(1)->offset);
    ExpectColor(GOLD, Item(1)->textColor, "focus lost");
    EXPECT_EQ(4.0f, Item(2)->offset);
    ExpectColor(WHITE, Item(2)->textColor, "focus gained");

    Tap(HGEK_UP);
    Tap(HGEK_UP);                                    // cycles from the first to the last
    EXPECT_EQ(4, gui->GetFocus());
}

TEST_F(Menus, LeaveEndsWhenTheLongestDelayHasFaded)
{
    struct Case { int state; int frames; } cases[] = {
        { 0, 26 },   // 0.3 s delay + 0.1 s fade: 0.406 s
        { 2, 45 },   // 0.6 s + 0.1 s: 0.703 s
    };
    for (const Case &c : cases)
    {
        gameState = c.state;
        BuildMenu();
        Run(60);
        gui->Leave();
        int frames = 0;
        do
        {
            engine->RunFrame();
            frames++;
        } while (lastResult != -1 && frames < 100);
        EXPECT_EQ(c.frames, frames) << c.state;
        Run(3);
        EXPECT_EQ(-1, lastResult) << c.state;        // until the next Enter
        ClearMenu();
    }
}

TEST_F(Menus, EnterAndSpaceReportAtOnceTheMouseOnRelease)
{
    BuildMenu();
    Run(40);
    EXPECT_EQ(1, Tap(HGEK_ENTER));
    EXPECT_EQ(1, Tap(HGEK_SPACE));
    EXPECT_EQ(0, Tap('A'));

    MenuItem *exitItem = Item(4);
    engine->SetMousePos(exitItem->rect.x1 + 5, exitItem->rect.y1 + 5);
    Run(1);
    EXPECT_EQ(4, gui->GetFocus());                   // the mouse over an item focuses it
    engine->SetKey(HGEK_LBUTTON, true);
    Run(1);
    EXPECT_EQ(0, lastResult);                        // a press reports nothing
    EXPECT_EQ(0.0f, exitItem->offset);
    engine->SetMousePos(5, 5);                       // the release counts wherever the mouse is
    Run(1);
    engine->SetKey(HGEK_LBUTTON, false);
    Run(1);
    EXPECT_EQ(4, lastResult);
    EXPECT_EQ(4.0f, exitItem->offset);
}

TEST_F(Menus, ShadowDrawsBehindDownRightTheTextUpLeft)
{
    BuildMenu();
    Run(40);
    engine->ClearRecords();
    MenuItem *item = Item(1);                        // focused: offset 4, white
    item->Render();
    const std::vector<RecordedQuad> &quads = engine->Quads();
    ASSERT_EQ(26u, quads.size());                    // 13 letters, shadow and text
    const hgeQuad &shadow = quads[0].quad, &text = quads[13].quad;
    EXPECT_FLOAT_EQ(item->rect.x1 + 4 + 3, shadow.v[0].x);
    EXPECT_FLOAT_EQ(item->rect.y1 + 3, shadow.v[0].y);
    EXPECT_EQ(0x30000000u, shadow.v[0].col);
    EXPECT_FLOAT_EQ(item->rect.x1 - 4, text.v[0].x);
    EXPECT_FLOAT_EQ(item->rect.y1 - 4, text.v[0].y);
    EXPECT_EQ(WHITE, text.v[0].col);
}
