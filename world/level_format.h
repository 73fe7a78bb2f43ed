// world/level_format.h - the six level files as bytes: names, limits, grids, records and ini keys; shared by
// the loader, the saver and the level writer of tools/, so it includes nothing
#ifndef WORLD_LEVEL_FORMAT_H
#define WORLD_LEVEL_FORMAT_H

// ---- names and limits ----

const int MAX_LEVEL_NUMBER = 999;          // three digits in the file names
// a level is at most this many 64-pixel cells (8192 pixels) wide and high: filled in every cell of every
// layer it holds 0.84 million things in about 120 MB, and loads within two seconds into fresh memory
const int MAX_LEVEL_TILES = 128;
const int MAX_LEVEL_SIZE = MAX_LEVEL_TILES * 64;
const int DEFAULT_LEVEL_WIDTH = 6080;
const int DEFAULT_LEVEL_HEIGHT = 5120;
const int DEFAULT_START = 100;             // start point of a slot the .ini does not name
const int LEVEL_START_SLOTS = 32;          // one start point per player slot
const int LEVEL_PATH_SIZE = 64;
const char LEVEL_PATH_FORMAT[] = "levels//level%03d.%s";   // number, extension

// ---- grid files: .gnd, .obs, .dtm, .obj ----

// cells follow row by row; each row ends in one byte the loader skips; four full stops end the file
const int GROUND_CELL_SIZE = 64;           // .gnd
const int FINE_CELL_SIZE = 16;             // .obs, .dtm, .obj
const int GND_CELL_BYTES = 7;              // top set and tile, middle set and tile, base set and tile, end
const int OBS_CELL_BYTES = 2;              // type, direction
const int DTM_CELL_BYTES = 3;              // p, q, scale
const int OBJ_CELL_BYTES = 1;              // type
const char GRID_ROW_END = '\r';
const char GND_CELL_END = '|';
const char GRID_FILE_END[] = "....";

// a small number v in a cell is the byte '0' + v; 0 in a cell's first byte means nothing stands there
inline int CellValue(unsigned char b) { return (int)b - '0'; }
inline char CellByte(int v) { return (char)('0' + v); }

// cells across a length of pixels: a remainder makes one more cell
inline int CellsAcross(int pixels, int cellSize) { return pixels / cellSize + (pixels % cellSize ? 1 : 0); }

// ---- .enm: records of eight numbers ----

// each record is "type,id,move,pic,ply,x,y,angle;" preceded by a CR; the file opens with ';' and ends in '|'
enum EnmField { ENM_TYPE = 1, ENM_ID, ENM_MOVE, ENM_PIC, ENM_PLY, ENM_X, ENM_Y, ENM_ANGLE, ENM_FIELDS = ENM_ANGLE };
const int ENM_MAX_DIGITS = 5;
const char ENM_FIELD_END = ',';
const char ENM_RECORD_END = ';';
const char ENM_FILE_END = '|';
enum EnmRecordType { ENM_FIXED_TURRET = 0, ENM_VEHICLE = 1, ENM_CARRIED_TURRET = 2 };

// ---- .ini: size and start points ----

const char INI_SIZE_SECTION[] = "LevelSize";
const char INI_WIDTH_KEY[] = "Width";
const char INI_HEIGHT_KEY[] = "Height";
const char INI_PLAYERS_SECTION[] = "Players";
const int INI_START_X_KEY = 100;           // the keys are the numbers 100 + slot and 200 + slot as text
const int INI_START_Y_KEY = 200;

#endif
