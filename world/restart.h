// world/restart.h - level restart (step 4 of the frame) and the spawn of a player's tank
#ifndef WORLD_RESTART_H
#define WORLD_RESTART_H

void RestartLevel();          // does nothing unless restartPending is set
void SpawnPlayer(int slot);   // places the slot's tank at its start, full life and ammunition

#endif
