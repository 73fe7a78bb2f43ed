// engine/hgegui.cpp - GUI manager: control list, focus, mouse and key handling, enter and leave
#include "engine/hgegui.h"

enum { GUI_IDLE = 0, GUI_ENTERING = 1, GUI_LEAVING = 2, GUI_LEFT = 3 };

hgeGUIObject::hgeGUIObject()
{
    hge = hgeCreate(HGE_VERSION);
    id = 0;
    bStatic = false;
    bVisible = true;
    bEnabled = true;
    color = 0xFFFFFFFF;
    gui = 0;
    next = 0;
}

hgeGUIObject::~hgeGUIObject()
{
    hge->Release();
}

hgeGUI::hgeGUI()
{
    hge = hgeCreate(HGE_VERSION);
    ctrls = 0;
    ctrlFocus = ctrlOver = ctrlLPressed = ctrlRPressed = 0;
    cursor = 0;
    navMode = HGEGUI_NONAVKEYS;
    enterLeave = GUI_IDLE;
    wasLDown = wasRDown = false;
    lastMouseX = lastMouseY = 0.0f;
}

hgeGUI::~hgeGUI()
{
    while (ctrls)
    {
        hgeGUIObject *ctrl = ctrls;
        ctrls = ctrl->next;
        delete ctrl;
    }
    hge->Release();
}

void hgeGUI::AddCtrl(hgeGUIObject *ctrl)
{
    if (!ctrl)
        return;
    ctrl->gui = this;
    ctrl->next = 0;
    if (!ctrls)
    {
        ctrls = ctrl;
        return;
    }
    hgeGUIObject *last = ctrls;
    while (last->next)
        last = last->next;
    last->next = ctrl;
}

void hgeGUI::DelCtrl(int id)
{
    hgeGUIObject *prev = 0, *ctrl = ctrls;
    while (ctrl && ctrl->id != id)
    {
        prev = ctrl;
        ctrl = ctrl->next;
    }
    if (!ctrl)
        return;
    if (prev)
        prev->next = ctrl->next;
    else
        ctrls = ctrl->next;
    if (ctrlFocus == ctrl) ctrlFocus = 0;
    if (ctrlOver == ctrl) ctrlOver = 0;
    if (ctrlLPressed == ctrl) ctrlLPressed = 0;
    if (ctrlRPressed == ctrl) ctrlRPressed = 0;
    delete ctrl;
}

hgeGUIObject *hgeGUI::GetCtrl(int id) const
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        if (ctrl->id == id)
            return ctrl;
    return 0;
}

bool hgeGUI::CanFocus(const hgeGUIObject *ctrl) const
{
    return ctrl && !ctrl->bStatic && ctrl->bEnabled && ctrl->bVisible;
}

void hgeGUI::SetFocus(int id)
{
    hgeGUIObject *ctrl = GetCtrl(id);
    if (!CanFocus(ctrl) || ctrl == ctrlFocus)
        return;
    hgeGUIObject *old = ctrlFocus;
    ctrlFocus = ctrl;                    // set first: a Focus callback may ask the GUI again
    if (old)
        old->Focus(false);
    ctrl->Focus(true);
}

int hgeGUI::GetFocus() const
{
    return ctrlFocus ? ctrlFocus->id : 0;
}

void hgeGUI::Enter()
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        ctrl->Enter();
    ctrlLPressed = ctrlRPressed = 0;
    enterLeave = GUI_ENTERING;
}

void hgeGUI::Leave()
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        ctrl->Leave();
    ctrlFocus = 0;                       // dropped without Focus(false): the controls are fading out
    ctrlLPressed = ctrlRPressed = 0;
    enterLeave = GUI_LEAVING;
}

void hgeGUI::Reset()
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        ctrl->Reset();
}

void hgeGUI::MoveFocus(bool forward)
{
    // the focusable controls in order; the one after (or before) the focus, wrapping when cycled
    hgeGUIObject *first = 0, *last = 0, *before = 0, *after = 0;
    bool passed = false;
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
    {
        if (ctrl == ctrlFocus)
        {
            passed = true;
            continue;
        }
        if (!CanFocus(ctrl))
            continue;
        if (!first)
            first = ctrl;
        last = ctrl;
        if (!passed)
            before = ctrl;
        else if (!after)
            after = ctrl;
    }
    hgeGUIObject *target;
    if (!ctrlFocus)
        target = forward ? first : last;
    else if (forward)
        target = after ? after : ((navMode & HGEGUI_CYCLED) ? first : 0);
    else
        target = before ? before : ((navMode & HGEGUI_CYCLED) ? last : 0);
    if (target)
        SetFocus(target->id);
}

int hgeGUI::HandleMouse()
{
    float mx = 0.0f, my = 0.0f;
    hge->Input_GetMousePos(&mx, &my);
    bool lDown = hge->Input_GetKeyState(HGEK_LBUTTON);
    bool rDown = hge->Input_GetKeyState(HGEK_RBUTTON);
    bool lPressed = lDown && !wasLDown, lReleased = !lDown && wasLDown;
    bool rPressed = rDown && !wasRDown, rReleased = !rDown && wasRDown;
    bool moved = mx != lastMouseX || my != lastMouseY;
    wasLDown = lDown;
    wasRDown = rDown;
    lastMouseX = mx;
    lastMouseY = my;

    // topmost: the last added control under the mouse
    hgeGUIObject *over = 0;
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        if (ctrl->bEnabled && ctrl->bVisible && ctrl->rect.TestPoint(mx, my))
            over = ctrl;
    if (over != ctrlOver)
    {
        hgeGUIObject *old = ctrlOver;
        ctrlOver = over;
        if (old)
            old->MouseOver(false);
        if (over && ctrlOver == over)
            over->MouseOver(true);
    }

    // ids are taken before each callback: a callback may change the focus or delete controls
    int result = 0;
    if (moved)
    {
        hgeGUIObject *target = ctrlLPressed ? ctrlLPressed : ctrlOver;
        if (target)
        {
            int id = target->id;
            if (target->MouseMove(mx - target->rect.x1, my - target->rect.y1))
                result = id;
        }
    }
    if (lPressed && ctrlOver && !ctrlLPressed)
    {
        hgeGUIObject *ctrl = ctrlOver;
        int id = ctrl->id;
        SetFocus(id);
        if (ctrlOver == ctrl)
        {
            ctrlLPressed = ctrl;
            if (ctrl->MouseLButton(true) && !result)
                result = id;
        }
    }
    else if (lReleased && ctrlLPressed)
    {
        hgeGUIObject *ctrl = ctrlLPressed;
        int id = ctrl->id;
        ctrlLPressed = 0;
        if (ctrl->MouseLButton(false) && !result)
            result = id;
    }
    if (rPressed && ctrlOver && !ctrlRPressed)
    {
        hgeGUIObject *ctrl = ctrlOver;
        int id = ctrl->id;
        ctrlRPressed = ctrl;
        if (ctrl->MouseRButton(true) && !result)
            result = id;
    }
    else if (rReleased && ctrlRPressed)
    {
        hgeGUIObject *ctrl = ctrlRPressed;
        int id = ctrl->id;
        ctrlRPressed = 0;
        if (ctrl->MouseRButton(false) && !result)
            result = id;
    }
    int wheel = hge->Input_GetMouseWheel();
    if (wheel && ctrlOver)
    {
        int id = ctrlOver->id;
        if (ctrlOver->MouseWheel(wheel) && !result)
            result = id;
    }
    return result;
}

int hgeGUI::HandleKeys()
{
    int key = hge->Input_GetKey();
    int chr = hge->Input_GetChar();
    if (key == HGEK_LBUTTON || key == HGEK_RBUTTON)
        key = 0;
    if (!key && !chr)
        return 0;
    if (((navMode & HGEGUI_UPDOWN) && (key == HGEK_UP || key == HGEK_DOWN)) ||
        ((navMode & HGEGUI_LEFTRIGHT) && (key == HGEK_LEFT || key == HGEK_RIGHT)))
    {
        MoveFocus(key == HGEK_DOWN || key == HGEK_RIGHT);
        return 0;
    }
    if (!ctrlFocus)
        return 0;
    int id = ctrlFocus->id;
    return ctrlFocus->KeyClick(key, chr) ? id : 0;
}

int hgeGUI::Update(float dt)
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        ctrl->Update(dt);

    if (enterLeave != GUI_IDLE)
    {
        // buttons are still followed, so a press held through the fade does not count as new
        wasLDown = hge->Input_GetKeyState(HGEK_LBUTTON);
        wasRDown = hge->Input_GetKeyState(HGEK_RBUTTON);
        if (enterLeave == GUI_LEFT)
            return -1;
        for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
            if (!ctrl->IsDone())
                return 0;
        if (enterLeave == GUI_LEAVING)
        {
            enterLeave = GUI_LEFT;
            return -1;
        }
        enterLeave = GUI_IDLE;
        // entering has finished: input is handled from this frame on
        hge->Input_GetMousePos(&lastMouseX, &lastMouseY);
    }

    int result = HandleMouse();
    if (result)
        return result;
    return HandleKeys();
}

void hgeGUI::Render()
{
    for (hgeGUIObject *ctrl = ctrls; ctrl; ctrl = ctrl->next)
        if (ctrl->bVisible)
            ctrl->Render();
    if (cursor && hge->Input_IsMouseOver())
    {
        float mx = 0.0f, my = 0.0f;
        hge->Input_GetMousePos(&mx, &my);
        cursor->Render(mx, my);
    }
}
