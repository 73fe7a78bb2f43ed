// engine/data_path.cpp - the data folder and how the game's relative paths become file names
#include "engine/data_path.h"

#include <SDL.h>

static std::string dataRoot;
static bool dataRootSet;

static std::string ProgramFolder()
{
    char *base = SDL_GetBasePath();
    if (!base)
        return "./";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

void DataPathSetRoot(const char *folder)
{
    dataRoot = folder && folder[0] ? folder : ProgramFolder().c_str();
    if (dataRoot.back() != '/')
        dataRoot += '/';
    dataRootSet = true;
}

const std::string &DataPathRoot()
{
    if (!dataRootSet)
        DataPathSetRoot(0);
    return dataRoot;
}

std::string DataPath(const char *name)
{
    if (!name || !name[0])
        return std::string();
    std::string cleaned;
    for (const char *c = name; *c; c++)
    {
        char ch = *c == '\\' ? '/' : *c;
        if (ch == '/' && !cleaned.empty() && cleaned.back() == '/')
            continue;   // "images//cursor.png" names images/cursor.png
        cleaned += ch;
    }
    if (cleaned[0] == '/')
        return cleaned;
    return DataPathRoot() + cleaned;
}
