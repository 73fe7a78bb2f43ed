// engine/window_limits.h - the window sizes the game accepts: its layout fits them and the platform opens
// them. The settings take a size outside them as the default; what depends on the window's size (the
// longest shot a peer may send) is bounded by them
#ifndef ENGINE_WINDOW_LIMITS_H
#define ENGINE_WINDOW_LIMITS_H

const int MIN_SCREEN_WIDTH = 800, MAX_SCREEN_WIDTH = 7680;
const int MIN_SCREEN_HEIGHT = 600, MAX_SCREEN_HEIGHT = 4320;

#endif
