// world/turning.cpp - the rules of motion that tanks, turrets, vehicles and guided missiles share
#include "world/world.h"

#include <math.h>

void TurnToward(float &angle, float target, float rate)
{
    float step = rate * frameDelta;
    if (angle < 0)
        angle += FULL_TURN;
    else if (angle > FULL_TURN)
        angle -= FULL_TURN;
    if (angle == target)
        return;
    if (fabsf(target - angle) < PI)
    {
        // the direct way; the turn stops on the target and never passes it
        if (target < angle)
            angle = angle - step < target ? target : angle - step;
        else
            angle = angle + step > target ? target : angle + step;
        return;
    }
    // the shorter way crosses 0: the target is reached one full turn away
    if (target < angle)
    {
        angle += step;
        if (angle > target + FULL_TURN)
            angle = target;
    }
    else
    {
        angle -= step;
        if (angle < target - FULL_TURN)
            angle = target;
    }
}
