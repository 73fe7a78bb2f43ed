// tools/datagen/datagen.h - the generator's topics; each writes its files under the game folder
#ifndef DATAGEN_DATAGEN_H
#define DATAGEN_DATAGEN_H

#include "tools/datagen/canvas.h"

#include <string>

// every writer returns false when a file could not be written
bool WriteTiles(const std::string &game);       // ground colours and masks, dirt overlays, empty atlases
bool WriteVehicles(const std::string &game);    // tank, enemy turrets, vehicles, team rings
bool WriteLevelThings(const std::string &game); // objects, obstacles, decals, pickups
bool WriteEffects(const std::string &game);     // weapons, corona, explosions, flashes, forcefield, marks
bool WriteInterface(const std::string &game);   // cursor, interface bar, minimap frame
bool WriteSounds(const std::string &game);
bool WriteFont(const std::string &game);
bool WritePresets(const std::string &game);

bool SaveImage(const Canvas &c, const std::string &game, const char *name);   // into images/

// shared small pictures
extern const Color KEY_COLORS[3];   // keys 1 to 3, their doors and their icons: red, blue, yellow
void DrawTread(Canvas &c, float x, float y, float w, float h, int phase, float spacing);
void DrawCrate(Canvas &c, float ox, float oy, float size, Color wood);
// the icons of the pickups: 0 armour, 1 life, 2 cash, 3 small armour, 4 shells, 5 bullets, 6 rockets,
// 7 empty box, 8 small life, 12 guided missile, 13 electro, 14 flame, 15 laser, 16 mortar, 17 mine
void DrawIcon(Canvas &c, float cx, float cy, int icon);
void DrawKey(Canvas &c, float cx, float cy, Color col);
void DrawLongVehicle(Canvas &c, float ox, float oy, int kind, bool wreck);   // kind 1..3, front on the left

#endif
