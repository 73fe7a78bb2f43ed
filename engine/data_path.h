// engine/data_path.h - the data folder and how the game's relative paths become file names
#ifndef ENGINE_DATA_PATH_H
#define ENGINE_DATA_PATH_H

#include <string>

// the folder that relative paths start from; by default the folder that holds the program
void DataPathSetRoot(const char *folder);
const std::string &DataPathRoot();

// "//" and "\" count as one separator; an absolute path stays absolute; null or "" gives ""
std::string DataPath(const char *name);

#endif
