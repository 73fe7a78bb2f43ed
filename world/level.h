// world/level.h - levels: the start points, the loader that fills the world from the six files, the restart
#ifndef WORLD_LEVEL_H
#define WORLD_LEVEL_H

#include "protocol/messages.h"
#include "world/level_format.h"

// ---- level_loader.cpp ----

// start point of each player slot, world pixels, from the level's .ini
extern int startX[MAX_PLAYERS];
extern int startY[MAX_PLAYERS];

// "levels//levelNNN.ext"; false (and an empty path) for a level outside 0..999
bool LevelPath(char (&path)[LEVEL_PATH_SIZE], int level, const char *ext);

// true when at least one of the level's six files is there
bool LevelExists(int level);
// for a level none of whose files is there: one line in the engine's log for each file, saying that the
// level is not started
void LogLevelNotStarted(int level);

// reads the six files of level 0 on the first load, else of levelNumber, and fills the level lists,
// the size, the start points and the minimap; a missing or damaged file leaves that part empty and
// writes one line to the engine's log naming the file and what stands in for it
void LoadLevel();

// ---- level_saver.cpp ----

// writes the level in memory to the six files of level dialogLevelNumber in the data folder's levels/;
// each file goes in whole or not at all. Returns false (and says why in the engine's log) when the
// number lies outside 0..999 or a file could not be written; the old files then stay as they were
bool SaveLevel();

// ---- restart.cpp ----

void RestartLevel();          // does nothing unless restartPending is set
void SpawnPlayer(int slot);   // places the slot's tank at its start, full life and ammunition
// the end of a run: every list, the target marks too, emptied without side effects, the player records
// freed of what the restarts gave them and zeroed, as at program start, and the minimap sprite freed
void EmptyWorld();

#endif
