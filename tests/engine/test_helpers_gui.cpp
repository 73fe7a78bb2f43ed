// tests/engine/test_helpers_gui.cpp - GUI focus, navigation, mouse and the 0 / id / -1 results of Update
#include "engine/hgegui.h"
#include "tests/fixtures/hge_folder.h"

#include <string>
#include <vector>

// a control shaped like a menu item: a fade of 0.1 s after its delay on enter and leave,
// a click on the left button's release or on Enter or Space
class RecordingControl : public hgeGUIObject
{
public:
    std::vector<std::string> *log;
    float delay;
    float fadeTimer = -1.0f;

    RecordingControl(int _id, float x1, float y1, float x2, float y2, float _delay, std::vector<std::string> *_log)
        : log(_log), delay(_delay)
    {
        id = _id;
        rect.Set(x1, y1, x2, y2);
    }
    void Note(const std::string &what) { log->push_back(std::to_string(id) + " " + what); }

    void Render() override { Note("render"); }
    void Update(float dt) override
    {
        if (fadeTimer >= 0.0f && (fadeTimer += dt) >= delay + 0.1f)
            fadeTimer = -1.0f;
    }
    void Enter() override { fadeTimer = 0.0f; }
    void Leave() override { fadeTimer = 0.0f; }
    bool IsDone() override { return fadeTimer < 0.0f; }
    void Focus(bool focused) override { Note(focused ? "focus" : "unfocus"); }
    void MouseOver(bool over) override { Note(over ? "over" : "out"); }
    bool MouseLButton(bool down) override { Note(down ? "press" : "release"); return !down; }
    bool KeyClick(int key, int chr) override
    {
        (void)chr;
        Note("key " + std::to_string(key));
        return key == HGEK_ENTER || key == HGEK_SPACE;
    }
};

class HelperGUI : public HgeFolderTest
{
protected:
    hgeGUI *gui = 0;
    std::vector<std::string> log;

    void SetUp() override
    {
        HgeFolderTest::SetUp();
        hge->SetMousePos(-100, -100);
        gui = new hgeGUI();
    }
    void TearDown() override
    {
        delete gui;                       // deletes the controls still in it
        HgeFolderTest::TearDown();
    }
    // three items 20 pixels high, one under the other, as the title menu lays them out
    void AddThree()
    {
        for (int i = 1; i <= 3; i++)
            gui->AddCtrl(new RecordingControl(i, 100, 20.0f * i, 200, 20.0f * i + 20, 0.1f * (i - 1), &log));
    }
    int Frame(float dt = 0.05f)
    {
        hge->RunFrame();                  // the engine's input update for this frame
        return gui->Update(dt);
    }
    int Key(int key)
    {
        hge->SetKey(key, true);
        int result = Frame();
        hge->SetKey(key, false);
        return result;
    }
    int Idle()                            // runs frames until entering has finished
    {
        int result = 0;
        for (int i = 0; i < 20; i++)
            result = Frame();
        return result;
    }
};

TEST_F(HelperGUI, UpdateGivesZeroDuringFadesIdOnClickAndMinusOneAfterLeave)
{
    gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
    AddThree();
    gui->SetFocus(1);
    gui->Enter();
    // the last item is done at 0.3 s: until then no input is handled
    EXPECT_EQ(0, Key(HGEK_ENTER));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(0, Frame(0.05f)) << "frame " << i;
    EXPECT_EQ(1, gui->GetFocus());
    Frame(0.15f);                         // 0.35 s: every item is done
    EXPECT_EQ(1, Key(HGEK_ENTER));
    EXPECT_EQ(0, Frame());
    EXPECT_EQ(1, Key(HGEK_SPACE));

    log.clear();
    gui->Leave();
    EXPECT_EQ(0, gui->GetFocus());
    for (const std::string &line : log)
        EXPECT_EQ(std::string::npos, line.find("focus")) << "Leave calls no Focus: " << line;
    EXPECT_EQ(0, Frame(0.2f));
    EXPECT_EQ(0, Key(HGEK_ENTER));        // no input while leaving
    EXPECT_EQ(-1, Frame(0.15f));          // 0.4 s: the slowest item has faded out
    EXPECT_EQ(-1, Frame());
    EXPECT_EQ(-1, Key(HGEK_ENTER));       // and in every later frame until Enter

    gui->SetFocus(2);
    gui->Enter();
    EXPECT_EQ(0, Frame());
    Idle();
    EXPECT_EQ(2, Key(HGEK_ENTER));
}

TEST_F(HelperGUI, EmptyGuiAfterLeaveReportsMinusOne)
{
    AddThree();
    gui->Enter();
    Idle();
    gui->Leave();
    for (int i = 1; i <= 3; i++)
        gui->DelCtrl(i);                  // items deleted right after Leave, as closing the menu does
    EXPECT_EQ(-1, Frame());
}

TEST_F(HelperGUI, NavigationKeysMoveFocusByMode)
{
    struct Case { const char *what; int mode; std::vector<int> keys; std::vector<int> focus; } cases[] = {
        { "up-down cycled", HGEGUI_UPDOWN | HGEGUI_CYCLED, { HGEK_DOWN, HGEK_DOWN, HGEK_DOWN, HGEK_UP }, { 2, 3, 1, 3 } },
        { "up-down holds at the ends", HGEGUI_UPDOWN, { HGEK_UP, HGEK_DOWN, HGEK_DOWN, HGEK_DOWN }, { 1, 2, 3, 3 } },
        { "left-right", HGEGUI_LEFTRIGHT | HGEGUI_CYCLED, { HGEK_RIGHT, HGEK_LEFT, HGEK_LEFT, HGEK_DOWN }, { 2, 1, 3, 3 } },
        { "no navigation keys", HGEGUI_NONAVKEYS, { HGEK_DOWN, HGEK_RIGHT }, { 1, 1 } },
    };
    for (const Case &c : cases)
    {
        delete gui;
        gui = new hgeGUI();
        AddThree();
        gui->SetNavMode(c.mode);
        gui->SetFocus(1);
        gui->Enter();
        Idle();
        std::vector<int> seen;
        for (int key : c.keys)
        {
            EXPECT_EQ(0, Key(key)) << c.what;
            seen.push_back(gui->GetFocus());
        }
        EXPECT_EQ(c.focus, seen) << c.what;
    }
}

TEST_F(HelperGUI, FocusChangesCallBothControlsAndSkipUnfocusable)
{
    AddThree();
    gui->AddCtrl(new RecordingControl(4, 0, 0, 0, 0, 0, &log));
    static_cast<RecordingControl *>(gui->GetCtrl(2))->bEnabled = false;
    static_cast<RecordingControl *>(gui->GetCtrl(3))->bStatic = true;
    gui->SetNavMode(HGEGUI_UPDOWN | HGEGUI_CYCLED);
    gui->SetFocus(1);
    gui->Enter();
    Idle();
    log.clear();
    Key(HGEK_DOWN);                       // 2 is disabled and 3 static: on to 4
    EXPECT_EQ(4, gui->GetFocus());
    EXPECT_EQ((std::vector<std::string>{ "1 unfocus", "4 focus" }), log);
    log.clear();
    gui->SetFocus(4);                     // the focused one again: nothing
    gui->SetFocus(3);                     // static: refused
    gui->SetFocus(9);                     // no such control
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(4, gui->GetFocus());
    Key('X');                             // other keys go to the focused control
    EXPECT_EQ((std::vector<std::string>{ "4 key 88" }), log);
}

TEST_F(HelperGUI, MouseHoverPressAndReleaseOnThePressedControl)
{
    AddThree();
    gui->AddCtrl(new RecordingControl(7, 150, 20, 250, 40, 0, &log));   // over item 1, added later: on top
    gui->Enter();
    Idle();
    log.clear();

    hge->SetMousePos(120, 30);            // item 1 only
    EXPECT_EQ(0, Frame());
    hge->SetMousePos(160, 30);            // both: the topmost wins
    EXPECT_EQ(0, Frame());
    EXPECT_EQ((std::vector<std::string>{ "1 over", "1 out", "7 over" }), log);

    log.clear();
    hge->SetKey(HGEK_LBUTTON, true);
    EXPECT_EQ(0, Frame());                // a press reports nothing and focuses the control
    EXPECT_EQ(7, gui->GetFocus());
    EXPECT_EQ(0, Frame());                // held
    hge->SetMousePos(120, 70);            // the release lands over item 3
    hge->SetKey(HGEK_LBUTTON, false);
    EXPECT_EQ(7, Frame());                // still reported by the pressed control
    EXPECT_EQ((std::vector<std::string>{ "7 focus", "7 press", "7 out", "3 over", "7 release" }), log);
}

TEST_F(HelperGUI, DelCtrlDropsEveryPointerToTheControl)
{
    AddThree();
    gui->Enter();
    Idle();
    hge->SetMousePos(150, 50);            // item 2
    hge->SetKey(HGEK_LBUTTON, true);
    Frame();
    ASSERT_EQ(2, gui->GetFocus());
    gui->DelCtrl(2);                      // hovered, focused and pressed at once
    EXPECT_EQ(nullptr, gui->GetCtrl(2));
    EXPECT_EQ(0, gui->GetFocus());
    hge->SetKey(HGEK_LBUTTON, false);
    EXPECT_EQ(0, Frame());                // the release reaches no deleted control
    EXPECT_EQ(0, Key(HGEK_ENTER));
    gui->DelCtrl(2);                      // gone already: nothing
    EXPECT_NE(nullptr, gui->GetCtrl(3));
}

TEST_F(HelperGUI, RenderDrawsVisibleControlsInOrderThenTheCursor)
{
    HTEXTURE tex = hge->Texture_Create(32, 32);
    hgeSprite cursor(tex, 0, 0, 32, 32);
    cursor.SetHotSpot(15.5f, 15.5f);
    AddThree();
    gui->GetCtrl(2)->bVisible = false;
    gui->SetCursor(&cursor);
    hge->SetMousePos(300, 200);
    log.clear();
    gui->Render();
    EXPECT_EQ((std::vector<std::string>{ "1 render", "3 render" }), log);
    ASSERT_EQ(1u, hge->Quads().size());
    EXPECT_EQ(284.5f, hge->Quads()[0].quad.v[0].x);
    EXPECT_EQ(tex, hge->Quads()[0].quad.tex);
    hge->Texture_Free(tex);
}
