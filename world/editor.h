// world/editor.h - the level editor: placement with the mouse, its keys and dialogs
#ifndef WORLD_EDITOR_H
#define WORLD_EDITOR_H

// ---- editor_place.cpp ----

void EditorPlace();              // places and removes with the mouse while an editor tool is chosen

// ---- editor_keys.cpp ----

void LevelDialogs();             // F2 debug overlay, F3 test mode, F4 level dialog
void EditorKeys();               // scrolling, save dialog, tools and tool parameters, while editing

#endif
