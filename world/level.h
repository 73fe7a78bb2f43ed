// world/level.h - level files: names, the start points and the loader that fills the world from them
#ifndef WORLD_LEVEL_H
#define WORLD_LEVEL_H

#include "protocol/messages.h"

const int MAX_LEVEL_NUMBER = 999;          // three digits in the file names
const int MAX_LEVEL_TILES = 256;           // a level is at most this many 64-pixel cells wide and high
const int MAX_LEVEL_SIZE = MAX_LEVEL_TILES * 64;
const int DEFAULT_LEVEL_WIDTH = 6080;
const int DEFAULT_LEVEL_HEIGHT = 5120;
const int DEFAULT_START = 100;             // start point of a slot the .ini does not name
const int LEVEL_PATH_SIZE = 64;

// start point of each player slot, world pixels, from the level's .ini
extern int startX[MAX_PLAYERS];
extern int startY[MAX_PLAYERS];

// "levels//levelNNN.ext"; false (and an empty path) for a level outside 0..999
bool LevelPath(char (&path)[LEVEL_PATH_SIZE], int level, const char *ext);

// reads the six files of level 0 on the first load, else of levelNumber, and fills the level lists,
// the size, the start points and the minimap; a missing or damaged file leaves that part empty
void LoadLevel();

#endif
