// engine/engine_instance.cpp - the one engine of the program and its reference count
#include "engine/engine_instance.h"

static HGE *currentEngine;
static bool currentHeadless;
static int currentReferences;
static unsigned currentGeneration;

HGE *EngineCurrent()
{
    return currentEngine;
}

bool EngineCurrentIsHeadless()
{
    return currentEngine && currentHeadless;
}

unsigned EngineGeneration()
{
    return currentGeneration;
}

void EngineAttach(HGE *engine, bool headless)
{
    currentGeneration++;
    currentEngine = engine;
    currentHeadless = headless;
    currentReferences = engine ? 1 : 0;
}

void EngineAddReference()
{
    if (currentEngine)
        currentReferences++;
}

bool EngineDropReference(HGE *engine)
{
    if (engine != currentEngine || currentReferences <= 0)
        return false;
    if (--currentReferences > 0)
        return false;
    currentEngine = 0;
    currentHeadless = false;
    return true;
}

HGE *hgeCreate(int)
{
    if (currentEngine)
    {
        currentReferences++;
        return currentEngine;
    }
    HGE *engine = CreateRealEngine();
    if (engine)
        EngineAttach(engine, false);
    return engine;
}
