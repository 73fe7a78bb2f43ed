// engine/input_state.h - keys, characters and mouse as the frame sees them
#ifndef ENGINE_INPUT_STATE_H
#define ENGINE_INPUT_STATE_H

const int INPUT_KEY_COUNT = 256;

// events come in at any time; InputFrameUpdate turns what came since the last frame into the frame's
// view, so a key pressed and released between two frames is still held in the next frame's view
struct InputState
{
    bool held[INPUT_KEY_COUNT];          // live state from the events
    bool pressed[INPUT_KEY_COUNT];       // went down since the last frame update
    bool released[INPUT_KEY_COUNT];      // went up since the last frame update
    int pendingKey, pendingChar, pendingWheel;

    bool frameHeld[INPUT_KEY_COUNT];
    bool frameDown[INPUT_KEY_COUNT];
    bool frameUp[INPUT_KEY_COUNT];
    int frameKey, frameChar, frameWheel;

    float mouseX, mouseY;
    bool mouseOver;
};

void InputReset(InputState &in);
void InputKeyEvent(InputState &in, int key, bool down);   // keys outside 1..255 are ignored
void InputCharEvent(InputState &in, int chr);
void InputWheelEvent(InputState &in, int steps);
// the pointer stays on the window: while a button is held the window keeps the mouse and places outside it
// arrive too, which would aim and range a shot beyond anything the window shows
void InputMouseEvent(InputState &in, int x, int y, int width, int height);
void InputFrameUpdate(InputState &in);

bool InputHeld(const InputState &in, int key);
bool InputWentDown(const InputState &in, int key);
bool InputWentUp(const InputState &in, int key);

#endif
