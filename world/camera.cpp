// world/camera.cpp - the view: following the local tank, the teleporters' glide, the level's edges, and the
// interface bar's slide
#include "world/tanks.h"

#include "assets/assets.h"
#include "world/world.h"

int lastScrollX = 0, lastScrollY = 0;
int interfaceBarDir = 0;

const int PAN_STEP = 20;             // pixels per frame of a glide, on each axis
const int BAR_STEP = 2;              // pixels per frame of the interface bar's slide

void SlideInterfaceBar()
{
    if (editorLayer != 0)
        return;
    if (hge->Input_GetKeyState('Q'))
    {
        keyRepeatCounter = 0;
        if (interfaceBarDir == 0)
            interfaceBarDir = interfaceBarY == 0 ? -1 : +1;
    }
    if (interfaceBarDir == -1)
    {
        if (interfaceBarY <= -67)
            interfaceBarDir = 0;
        else
            interfaceBarY -= BAR_STEP;
    }
    else if (interfaceBarDir == +1)
    {
        if (interfaceBarY >= 0)
            interfaceBarDir = 0;
        else
            interfaceBarY += BAR_STEP;
    }
}

// one axis of a glide: a step toward the target that stops on it
static int PanToward(int scroll, int target)
{
    if (target > scroll)
        return scroll + PAN_STEP > target ? target : scroll + PAN_STEP;
    return scroll - PAN_STEP < target ? target : scroll - PAN_STEP;
}

// the view shows nothing beyond the level; a level smaller than the screen is held by the second clamp
static int ClampScroll(int scroll, int screen, int level)
{
    if (scroll > 0)
        scroll = 0;
    if (scroll < screen - level)
        scroll = screen - level;
    return scroll;
}

void UpdateCamera()
{
    prevScrollX = lastScrollX;
    prevScrollY = lastScrollY;
    if (cameraPanActive)
    {
        int panX = PanToward(scrollX, cameraPanX);
        int panY = PanToward(scrollY, cameraPanY);
        scrollX = ClampScroll(panX, screenWidth, levelWidth);
        scrollY = ClampScroll(panY, screenHeight, levelHeight);
        // an axis is done on its target, or where the level's edge holds it short of a target beyond it;
        // so a target outside the level cannot keep the camera from following the tank for ever
        bool doneX = scrollX == cameraPanX || scrollX != panX;
        bool doneY = scrollY == cameraPanY || scrollY != panY;
        if (doneX && doneY)
            cameraPanActive = 0;
    }
    else if (IsPlayerSlot(localPlayer))
    {
        const Player &p = players[localPlayer];
        scrollX = ClampScroll((int)((float)(screenWidth / 2) - p.x), screenWidth, levelWidth);
        scrollY = ClampScroll((int)((float)(screenHeight / 2) - p.y), screenHeight, levelHeight);
    }
    scrollChanged = scrollX != lastScrollX || scrollY != lastScrollY ? 1 : 0;
    lastScrollX = scrollX;
    lastScrollY = scrollY;
}
