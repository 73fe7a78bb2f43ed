// tools/datagen/main.cpp - writes every picture, sound, the font and the particle presets into a game folder
#include "tools/datagen/datagen.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

static bool MakeFolder(const std::string &path)
{
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool SaveImage(const Canvas &c, const std::string &game, const char *name)
{
    std::string path = game + "/images/" + name;
    if (!SavePng(c, path.c_str()))
    {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: datagen GAME_FOLDER\n");
        return 2;
    }
    std::string game = argv[1];
    if (!MakeFolder(game) || !MakeFolder(game + "/images") || !MakeFolder(game + "/sounds") ||
        !MakeFolder(game + "/particles"))
    {
        fprintf(stderr, "datagen: cannot make the folders under %s\n", game.c_str());
        return 1;
    }
    bool ok = WriteTiles(game);
    ok = WriteVehicles(game) && ok;
    ok = WriteLevelThings(game) && ok;
    ok = WriteEffects(game) && ok;
    ok = WriteInterface(game) && ok;
    ok = WriteSounds(game) && ok;
    ok = WriteFont(game) && ok;
    ok = WritePresets(game) && ok;
    return ok ? 0 : 1;
}
