// engine/particle_presets.cpp - preset records read once from their files, then copied from memory
#include "engine/particle_presets.h"

#include "engine/data_path.h"
#include "engine/engine_instance.h"

#include <string.h>

#include <string>
#include <vector>

static const int PRESET_CACHE_SIZE = 16;   // the game ships eight presets; more are read every time

struct CachedPreset
{
    std::string path;                       // full file name, so another data folder is another file
    std::string name, root;                 // the name as asked for and the data folder it was asked in
    hgeParticleSystemInfo info;
};

static CachedPreset presetCache[PRESET_CACHE_SIZE];
static int presetCount;
static unsigned presetGeneration;           // the engine the entries were read through
static std::vector<std::string> presetsReported;   // missing or short files the log has been told of

// one line per file while one engine lasts, however many systems are made from it
static void ReportUnusable(HGE *hge, const std::string &path, const char *filename, const void *data, DWORD size)
{
    for (const std::string &p : presetsReported)
        if (p == path)
            return;
    presetsReported.push_back(path);
    if (!data)
        hge->System_Log("Particle preset %s is missing: its particle systems emit nothing", filename);
    else
        hge->System_Log("Particle preset %s is damaged: it holds %u of the record's %d bytes; its particle systems "
                        "emit nothing", filename, (unsigned)size, PARTICLE_PRESET_SIZE);
}

bool ParticlePresetLoad(HGE *hge, const char *filename, hgeParticleSystemInfo *info)
{
    // a released engine's entries are dropped: the next engine may look at other files (tests make
    // many engines over folders of their own; the game makes one)
    if (presetGeneration != EngineGeneration())
    {
        presetCount = 0;
        presetsReported.clear();
        presetGeneration = EngineGeneration();
    }
    // the name as it was asked for finds its entry without building a path: every glow of a level asks
    if (filename)
        for (int i = 0; i < presetCount; i++)
            if (strcmp(presetCache[i].name.c_str(), filename) == 0 && presetCache[i].root == DataPathRoot())
            {
                *info = presetCache[i].info;
                return true;
            }
    std::string path = DataPath(filename);
    for (int i = 0; i < presetCount; i++)
        if (presetCache[i].path == path)
        {
            *info = presetCache[i].info;
            return true;
        }

    DWORD size = 0;
    void *data = hge && !path.empty() ? hge->Resource_Load(filename, &size) : 0;
    bool whole = hgeDecodeParticlePreset(data, data ? size : 0, info);
    if (!whole && hge && !path.empty())
        ReportUnusable(hge, path, filename, data, size);
    if (data)
        hge->Resource_Free(data);
    // a missing or short file is not remembered: it gives a system that emits nothing, nothing more
    if (whole && presetCount < PRESET_CACHE_SIZE)
    {
        presetCache[presetCount].path = path;
        presetCache[presetCount].name = filename;
        presetCache[presetCount].root = DataPathRoot();
        presetCache[presetCount].info = *info;
        presetCount++;
    }
    return whole;
}
