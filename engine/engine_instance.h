// engine/engine_instance.h - the one engine of the program and its reference count
#ifndef ENGINE_ENGINE_INSTANCE_H
#define ENGINE_ENGINE_INSTANCE_H

#include "engine/hge.h"

// the engine in use (null when none) and whether it is the headless one
HGE *EngineCurrent();
bool EngineCurrentIsHeadless();
// changes every time an engine becomes the program's engine, so what was kept for a released engine
// can tell that it is stale even when a new engine takes the old one's address
unsigned EngineGeneration();

// makes engine the program's engine with one reference
void EngineAttach(HGE *engine, bool headless);
void EngineAddReference();
// drops one reference; true when it was the last, the engine is then detached and the caller deletes it
bool EngineDropReference(HGE *engine);

// the window engine over SDL2, OpenGL and SDL2_mixer; null when out of memory
HGE *CreateRealEngine();

#endif
