// engine/resource_file.h - whole files into memory, and the engine's log file
#ifndef ENGINE_RESOURCE_FILE_H
#define ENGINE_RESOURCE_FILE_H

#include "engine/hge.h"

#include <string>

// the whole file in a malloc'd block with one hidden 0 byte after its end; null when it cannot be
// read; size (when given) gets the length, 0 on failure
void *ReadWholeFile(const std::string &path, DWORD *size);

// the log file starts empty when it is chosen; every line is appended and flushed at once
void LogFileStart(const std::string &path);
void LogFileAppend(const std::string &path, const char *line);

#endif
