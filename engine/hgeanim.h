// engine/hgeanim.h - a sprite that steps through frames of one texture at a frame rate
#ifndef ENGINE_HGEANIM_H
#define ENGINE_HGEANIM_H

#include "engine/hgesprite.h"

#define HGEANIM_FWD 0
#define HGEANIM_REV 1
#define HGEANIM_PINGPONG 2
#define HGEANIM_NOPINGPONG 0
#define HGEANIM_LOOP 4
#define HGEANIM_NOLOOP 0

// frames are w by h, laid left to right from (x, y); a frame that would cross the texture's right edge
// continues at the left edge (x 0) of the next row down.
// a new animation is stopped at frame 0 in mode HGEANIM_FWD | HGEANIM_LOOP.
// time counts from Play: each 1/fps seconds of Update moves one frame; a long Update moves several.
// without HGEANIM_LOOP the animation stops on its last frame (ping-pong: after coming back to the first).
class hgeAnimation : public hgeSprite
{
public:
    hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h);

    void Play();                        // from the mode's first frame (the last frame in reverse)
    void Stop() { bPlaying = false; }
    void Resume() { bPlaying = true; }  // on from the current frame and time
    void Update(float dt);              // seconds; does nothing while stopped
    bool IsPlaying() const { return bPlaying; }

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h);   // moves the first frame; shows the current one
    void SetMode(int mode);             // also puts the animation on the mode's first frame
    void SetSpeed(float FPS) { fps = FPS; }
    void SetFrame(int n);               // taken modulo the frame count (negative counts from the end)
    void SetFrames(int n);              // at least 1

    int GetMode() const { return mode; }
    float GetSpeed() const { return fps; }
    int GetFrame() const { return curFrame; }
    int GetFrames() const { return nFrames; }

private:
    float origX, origY;                 // first frame's corner in texels
    int nFrames;
    float fps;
    int mode;
    int delta;                          // +1 or -1: the direction of the next step
    bool bPlaying;
    float sinceLastFrame;
    int curFrame;

    bool StepFrame();                   // false when a non-looping animation has ended
    void Rewind();                      // the mode's first frame and direction
};

#endif
