// shell/menu.cpp - the title menu and the in-game and editor menus on the one GUI
#include "shell/shell.h"

#include "shell/menu_item.h"
#include "assets/assets.h"
#include "world/world.h"

struct MenuEntry
{
    int id;
    const char *title;
    int yOffset;   // from the screen's middle to the top of the text
    float delay;   // seconds before the item fades
};

static const MenuEntry titleMenu[] = {
    { MENU_SINGLE_PLAYER, "Single Player", -60, 0.0f },
    { MENU_NETWORK_GAME, "Network Game", -20, 0.1f },
    { MENU_EDITOR, "Editor", 20, 0.2f },
    { MENU_EXIT, "Exit", 60, 0.3f },
};
static const MenuEntry gameMenu[] = {
    { MENU_MAINSCREEN, "Mainscreen", -20, 0.0f },
    { MENU_EXIT_GAME, "Exit Game", 20, 0.1f },
};
static const MenuEntry editorMenu[] = {
    { MENU_MAINSCREEN, "Mainscreen", -20, 0.5f },
    { MENU_EXIT_GAME, "Exit Game", 20, 0.6f },
};

// the items of the current gameState; none for any other value
static const MenuEntry *CurrentMenu(int *count)
{
    switch (gameState)
    {
    case GAME_TITLE:
        *count = sizeof titleMenu / sizeof titleMenu[0];
        return titleMenu;
    case GAME_PLAYING:
        *count = sizeof gameMenu / sizeof gameMenu[0];
        return gameMenu;
    case GAME_EDITOR:
        *count = sizeof editorMenu / sizeof editorMenu[0];
        return editorMenu;
    }
    *count = 0;
    return 0;
}

void BuildMenu()
{
    int count;
    const MenuEntry *menu = CurrentMenu(&count);
    for (int i = 0; i < count; i++)
    {
        MenuItem *item = new (std::nothrow) MenuItem(menu[i].id, fnt, 0, (float)(screenWidth / 2),
                                                     (float)(screenHeight / 2 + menu[i].yOffset), menu[i].delay,
                                                     menu[i].title);
        if (item)
            gui->AddCtrl(item);
    }
    gui->SetCursor(cursorSprite);
    gui->SetFocus(1);
    gui->Enter();
}

void ClearMenu()
{
    int count;
    const MenuEntry *menu = CurrentMenu(&count);
    for (int i = 0; i < count; i++)
        gui->DelCtrl(menu[i].id);
}
