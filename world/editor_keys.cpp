// world/editor_keys.cpp - the editor's keys: scrolling, tools and their parameters, the level dialogs, test mode
#include "world/editor.h"

void LevelDialogs()
{
}

void EditorKeys()
{
}
