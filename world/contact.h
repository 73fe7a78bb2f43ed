// world/contact.h - how bodies meet: the contact test, the horizontal or vertical contact, reflections,
// pushes, a tank's slide along a face and its set-back; shared by objects, obstacles and vehicles
#ifndef WORLD_CONTACT_H
#define WORLD_CONTACT_H

#include "engine/hgerect.h"
#include "world/world.h"

// the rules' own constants: quadrant thresholds, reflections and turns are double-precision decimals
const double CONTACT_PI = 3.14159265;
const double CONTACT_HALF_PI = 1.570796325;
const double CONTACT_THREE_HALF_PI = 4.712388975;
const double CONTACT_FULL_TURN = 6.2831853;

// directions handed to pushed objects and teleported tanks are the single-precision quarter turns
const float DIRECTION_RIGHT = 0.0f;
const float DIRECTION_DOWN = 1.5707964f;      // down the screen: y grows
const float DIRECTION_LEFT = 3.1415927f;
const float DIRECTION_UP = 4.712389f;

// the other body lies to the left or right (horizontal) or above or below (vertical); none for a heading
// outside 0 .. 2PI
enum ContactAxisKind { CONTACT_NONE = 0, CONTACT_HORIZONTAL, CONTACT_VERTICAL };

// the quadrant 0..3 of a heading by the double thresholds, -1 outside 0 .. 2PI (NaN included)
int HeadingQuadrant(float heading);

// the slope angle of the line between two centres, atan(dy / dx): PI/2 in size for a zero dx, NaN when the
// centres coincide (every threshold test then fails, which is the rule's answer for that case)
float ContactSlope(float dy, float dx);

// whether the body at the slope is met horizontally or vertically by a mover with this heading
ContactAxisKind ContactAxis(float heading, float slope);

// a moving object's direction bounced by the axis: PI - d, 2PI - d, or unchanged; not brought into 0 .. 2PI
float ReflectedDirection(float direction, ContactAxisKind axis);

// the direction an object takes when a mover with this heading pushes it along the axis; current for none
float PushedDirection(ContactAxisKind axis, float heading, float current);

// turns the tank by frameDelta * turnRate toward the axis running along the face it touches; no turn at
// the quarter-turn thresholds, outside 0 .. 2PI or with no axis
void TurnAlongContact(Player &p, ContactAxisKind axis);

// the tank goes back one step of its speed along its heading, stops, and its hull box follows it
void SetTankBack(Player &p);

// the two-stage contact test: both centres closer than window on each axis (strict), then the boxes
// overlap; false when either box is missing. inline: every obstacle tests it against every tank each frame
inline bool InContact(float ax, float ay, const hgeRect *a, float bx, float by, const hgeRect *b, float window)
{
    return a && b && InSquareWindow(ax, ay, bx, by, window) && a->Intersect(b);
}

#endif
