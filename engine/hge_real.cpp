// engine/hge_real.cpp - the window engine over SDL2, OpenGL and SDL2_mixer
#include "engine/engine_instance.h"

HGE *CreateRealEngine()
{
    return 0;   // the window engine lands next
}
