// world/contact.cpp - how bodies meet: contact axes, reflections, pushes, slides along faces and set-backs
#include "world/contact.h"

#include "engine/hgerect.h"

#include <math.h>

int HeadingQuadrant(float heading)
{
    double h = heading;
    if (h >= 0 && h < CONTACT_HALF_PI)
        return 0;
    if (h >= CONTACT_HALF_PI && h < CONTACT_PI)
        return 1;
    if (h >= CONTACT_PI && h < CONTACT_THREE_HALF_PI)
        return 2;
    if (h >= CONTACT_THREE_HALF_PI && h < CONTACT_FULL_TURN)
        return 3;
    return -1;
}

float ContactSlope(float dy, float dx)
{
    // floats follow IEEE rules here: dy / 0 is an infinity and 0 / 0 is NaN
    return (float)atan((double)(dy / dx));
}

ContactAxisKind ContactAxis(float heading, float slope)
{
    double a = fabs((double)slope);
    // d is kept in single precision: that is what settles a contact at exactly 45 degrees
    float d;
    switch (HeadingQuadrant(heading))
    {
    case 0:
        d = (float)((a + CONTACT_PI) * 180 / CONTACT_PI);
        return d < 225 ? CONTACT_HORIZONTAL : CONTACT_VERTICAL;
    case 1:
        d = (float)((CONTACT_FULL_TURN - a) * 180 / CONTACT_PI);
        return d < 315 ? CONTACT_VERTICAL : CONTACT_HORIZONTAL;
    case 2:
        d = (float)(a * 180 / CONTACT_PI);
        return d < 45 ? CONTACT_HORIZONTAL : CONTACT_VERTICAL;
    case 3:
        d = (float)((CONTACT_PI - a) * 180 / CONTACT_PI);
        return d < 135 ? CONTACT_VERTICAL : CONTACT_HORIZONTAL;
    default:
        return CONTACT_NONE;
    }
}

float ReflectedDirection(float direction, ContactAxisKind axis)
{
    if (axis == CONTACT_HORIZONTAL)
        return (float)(CONTACT_PI - direction);
    if (axis == CONTACT_VERTICAL)
        return (float)(CONTACT_FULL_TURN - direction);
    return direction;
}

float PushedDirection(ContactAxisKind axis, float heading, float current)
{
    int q = HeadingQuadrant(heading);
    if (axis == CONTACT_HORIZONTAL)
        return q == 0 || q == 3 ? DIRECTION_RIGHT : DIRECTION_LEFT;
    if (axis == CONTACT_VERTICAL)
        return q == 0 || q == 1 ? DIRECTION_DOWN : DIRECTION_UP;
    return current;
}

void TurnAlongContact(Player &p, ContactAxisKind axis)
{
    if (axis == CONTACT_NONE)
        return;
    double a = p.angle;
    // +1 where a horizontal face turns the tank clockwise; a vertical face turns it the other way
    int sense;
    if (a > 0 && a < CONTACT_HALF_PI)
        sense = 1;
    else if (a > CONTACT_HALF_PI && a < CONTACT_PI)
        sense = -1;
    else if (a > CONTACT_PI && a < CONTACT_THREE_HALF_PI)
        sense = 1;
    else if (a > CONTACT_THREE_HALF_PI && a < CONTACT_FULL_TURN)
        sense = -1;
    else
        return;
    if (axis == CONTACT_VERTICAL)
        sense = -sense;
    p.angle += sense * frameDelta * p.turnRate;
}

void SetTankBack(Player &p)
{
    p.x -= cosf(p.angle) * p.speed;
    p.y -= sinf(p.angle) * p.speed;
    p.speed = 0;
    if (p.tankRect)
        p.tankRect->SetRadius(p.x, p.y, (float)p.radius);
}
