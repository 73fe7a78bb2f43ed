// world/editor_place.cpp - the editor's mouse: placing and removing tiles and entities, auto-tiling painted ground
#include "world/editor.h"

void EditorPlace()
{
}
