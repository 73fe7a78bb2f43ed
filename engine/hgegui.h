// engine/hgegui.h - GUI manager and the base of its controls: focus, mouse, keys, enter and leave
#ifndef ENGINE_HGEGUI_H
#define ENGINE_HGEGUI_H

#include "engine/hge.h"
#include "engine/hgerect.h"
#include "engine/hgesprite.h"

#define HGEGUI_NONAVKEYS 0
#define HGEGUI_LEFTRIGHT 1
#define HGEGUI_UPDOWN 2
#define HGEGUI_CYCLED 4

class hgeGUI;

// base of every control; the GUI owns a control once it is added and deletes it in DelCtrl
class hgeGUIObject
{
public:
    hgeGUIObject();
    virtual ~hgeGUIObject();

    // the callbacks; the bool ones return true to make hgeGUI::Update report the control's id
    virtual void Render() = 0;
    virtual void Update(float dt) { (void)dt; }
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Reset() {}
    virtual bool IsDone() { return true; }                    // its enter or leave animation has finished
    virtual void Focus(bool bFocused) { (void)bFocused; }
    virtual void MouseOver(bool bOver) { (void)bOver; }
    virtual bool MouseMove(float x, float y) { (void)x; (void)y; return false; }   // relative to rect's corner
    virtual bool MouseLButton(bool bDown) { (void)bDown; return false; }
    virtual bool MouseRButton(bool bDown) { (void)bDown; return false; }
    virtual bool MouseWheel(int nNotches) { (void)nNotches; return false; }
    virtual bool KeyClick(int key, int chr) { (void)key; (void)chr; return false; }
    virtual void SetColor(DWORD _color) { color = _color; }

    int id;
    bool bStatic;          // takes no focus (labels)
    bool bVisible;
    bool bEnabled;
    hgeRect rect;          // screen area for mouse tests and drawing
    DWORD color;
    hgeGUI *gui;           // set by AddCtrl
    HGE *hge;
    hgeGUIObject *next;    // the GUI's list link, in the order of adding

private:
    hgeGUIObject(const hgeGUIObject &);
    hgeGUIObject &operator=(const hgeGUIObject &);
};

// Update each frame: every control's Update first; after Enter or Leave it returns 0 and handles no input
// until every control's IsDone is true, and after a Leave it then returns -1 in every frame until the next
// Enter. Otherwise it returns the id of a control whose mouse or key callback returned true, else 0.
// mouse: the topmost (last added) visible, enabled control under the mouse gets MouseOver(true), the one
// before it MouseOver(false); a left press there focuses it and calls MouseLButton(true), the release calls
// MouseLButton(false) on that same control wherever the mouse is then (the right button alike).
// keys: navigation keys of the mode move the focus over the enabled, visible, non-static controls (without
// HGEGUI_CYCLED the ends hold; with no focus, next takes the first and previous the last); every other key
// and typed character goes to the focused control's KeyClick.
class hgeGUI
{
public:
    hgeGUI();
    ~hgeGUI();                                   // deletes the controls still in it

    void AddCtrl(hgeGUIObject *ctrl);            // appends it and takes ownership
    void DelCtrl(int id);                        // deletes the first control with that id; the GUI keeps no pointer to it
    hgeGUIObject *GetCtrl(int id) const;         // first control with that id, null when none

    void SetNavMode(int mode) { navMode = mode; }
    void SetCursor(hgeSprite *spr) { cursor = spr; }   // not owned; drawn at the mouse by Render
    void SetFocus(int id);                       // Focus(false) on the old control, Focus(true) on the new one
    int GetFocus() const;                        // id of the focused control, 0 when none

    void Enter();                                // every control's Enter
    void Leave();                                // every control's Leave; drops focus without calling Focus
    void Reset();                                // every control's Reset
    int Update(float dt);
    void Render();                               // visible controls in the order added, then the cursor while the mouse is over the window

private:
    HGE *hge;
    hgeGUIObject *ctrls;
    hgeGUIObject *ctrlFocus;
    hgeGUIObject *ctrlOver;
    hgeGUIObject *ctrlLPressed;
    hgeGUIObject *ctrlRPressed;
    hgeSprite *cursor;
    int navMode;
    int enterLeave;                              // 0 idle, 1 entering, 2 leaving, 3 left
    bool wasLDown, wasRDown;
    float lastMouseX, lastMouseY;

    hgeGUI(const hgeGUI &);
    hgeGUI &operator=(const hgeGUI &);
    bool CanFocus(const hgeGUIObject *ctrl) const;
    void MoveFocus(bool forward);
    int HandleMouse();
    int HandleKeys();
};

#endif
