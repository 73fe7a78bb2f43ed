// world/local_control.cpp - the camera and the local tank: driving, aiming, the display toggles, the revive
#include "world/tanks.h"

void SlideInterfaceBar()
{
}

void ControlLocalPlayer()
{
}

void UpdateFireSound()
{
}
