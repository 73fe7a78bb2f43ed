// world/tanks.h - the tanks: the camera and the local tank's control, the weapons, every tank's simulation
#ifndef WORLD_TANKS_H
#define WORLD_TANKS_H

#include "engine/hge.h"

// ---- camera.cpp ----

extern int lastScrollX, lastScrollY;   // scroll at the end of the previous camera step
extern int interfaceBarDir;            // -1 sliding away, 0 at rest, +1 sliding home

void SlideInterfaceBar();        // Q slides the interface bar in and out
// follows the local tank, or glides to the pan target; keeps the view inside the level
void UpdateCamera();

// ---- local_control.cpp ----

extern HCHANNEL fireChannel;     // the loop of burning debris

void ControlLocalPlayer();       // the camera and the local tank, in play (no editor tool)
void UpdateFireSound();          // the loop of burning debris

// ---- weapons.cpp ----

// fires the local tank's selected weapon once; a weapon number outside 1..WEAPON_COUNT fires nothing
void FireWeapon();

// ---- tanks.cpp ----

void UpdatePlayers();            // every tank of the 32 slots

#endif
