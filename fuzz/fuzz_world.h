// fuzz/fuzz_world.h - the game's world on the headless engine for the fuzz targets that fill it: the game's
// own pictures, sounds, presets and sprites, read from a scratch folder that links to the game folder
#ifndef FUZZ_FUZZ_WORLD_H
#define FUZZ_FUZZ_WORLD_H

#include "fuzz/fuzz_common.h"

#include "assets/assets.h"
#include "engine/hge_headless.h"
#include "world/entities.h"
#include "world/world.h"

#include <sys/stat.h>

// makes the headless engine the game's hge over a scratch folder beside an empty levels folder of its own,
// and loads every resource as the game's start-up does; returns the folder
inline std::string StartWorldEngine(const char *name)
{
    std::string folder = ScratchFolder(name);
    for (const char *shared : { "images", "particles", "sounds", "font1.fnt", "font1.png" })
        if (symlink((std::string(QUOB_GAME_DIR) + "/" + shared).c_str(), (folder + "/" + shared).c_str()) != 0)
            abort();
    mkdir((folder + "/levels").c_str(), 0755);
    HGEHeadless *engine = hgeCreateHeadless();
    if (!engine)
        abort();
    hge = engine;
    engine->SetDataRoot(folder.c_str());
    engine->System_Initiate();
    LoadAssets();
    if (!minimapTexture)
        abort();   // the game folder of this build is incomplete
    return folder;
}

// empties the lists as the level restart does: without wrecks, pickups or sounds
inline void EmptyWorldQuietly()
{
    restartPending = 1;
    EmptyEntityLists();
    restartPending = 0;
}

#endif
