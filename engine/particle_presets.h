// engine/particle_presets.h - preset records read once from their files, then copied from memory
#ifndef ENGINE_PARTICLE_PRESETS_H
#define ENGINE_PARTICLE_PRESETS_H

#include "engine/hgeparticle.h"

// fills info from the preset file through hge's resource loader, the sprite field left null; a file that
// holds the whole record is read once while hge is the program's engine and later copied from memory.
// returns false (info zeroed) when the file is missing or shorter than the record; such a file is
// looked for again on the next call
bool ParticlePresetLoad(HGE *hge, const char *filename, hgeParticleSystemInfo *info);

#endif
