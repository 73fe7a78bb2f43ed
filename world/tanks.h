// world/tanks.h - the tanks: the camera and the local tank's control, the weapons, every tank's simulation
#ifndef WORLD_TANKS_H
#define WORLD_TANKS_H

// ---- local_control.cpp ----

void SlideInterfaceBar();        // Q slides the interface bar in and out
void ControlLocalPlayer();       // the camera and the local tank, in play (no editor tool)
void UpdateFireSound();          // the loop of burning debris

// ---- tanks.cpp ----

void UpdatePlayers();            // every tank of the 32 slots

#endif
