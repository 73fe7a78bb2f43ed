// engine/ini_file.h - ini files with the Windows profile rules: [sections], key=value lines, ";" comments
#ifndef ENGINE_INI_FILE_H
#define ENGINE_INI_FILE_H

#include <string>

// sections and keys match without regard to case and surrounding blanks; the first match counts;
// a missing file, section or key (or an empty file name) gives the default
int IniReadInt(const std::string &file, const char *section, const char *key, int defaultValue);

// the text stays valid for the whole run (equal texts share one stored copy); null default gives null
const char *IniReadString(const std::string &file, const char *section, const char *key, const char *defaultValue);

// writes at once: replaces the key's value or adds the key (and its section), every other line
// unchanged; returns false when the file cannot be written
bool IniWriteInt(const std::string &file, const char *section, const char *key, int value);

#endif
