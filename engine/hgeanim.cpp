// engine/hgeanim.cpp - frame stepping of animations: forward, reverse, ping-pong, looping or not
#include "engine/hgeanim.h"

hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h)
{
    origX = x;
    origY = y;
    nFrames = nframes > 0 ? nframes : 1;
    fps = FPS;
    mode = HGEANIM_FWD | HGEANIM_LOOP;
    delta = 1;
    bPlaying = false;
    sinceLastFrame = 0.0f;
    curFrame = 0;
    SetFrame(0);
}

void hgeAnimation::Rewind()
{
    bool reverse = (mode & HGEANIM_REV) != 0;
    delta = reverse ? -1 : 1;
    SetFrame(reverse ? nFrames - 1 : 0);
}

void hgeAnimation::Play()
{
    bPlaying = true;
    sinceLastFrame = 0.0f;
    Rewind();
}

void hgeAnimation::SetMode(int newMode)
{
    mode = newMode;
    Rewind();
}

void hgeAnimation::SetFrames(int n)
{
    nFrames = n > 0 ? n : 1;
    SetFrame(curFrame);
}

void hgeAnimation::SetTexture(HTEXTURE tex)
{
    hgeSprite::SetTexture(tex);
    SetFrame(curFrame);
}

void hgeAnimation::SetTextureRect(float x, float y, float w, float h)
{
    origX = x;
    origY = y;
    width = w;
    height = h;
    SetFrame(curFrame);
}

void hgeAnimation::SetFrame(int n)
{
    n %= nFrames;
    if (n < 0)
        n += nFrames;
    curFrame = n;

    float fx = origX + n * width, fy = origY;
    float texW = quad.tex ? (float)hge->Texture_GetWidth(quad.tex, true) : 0.0f;
    if (width > 0.0f && texW >= width && fx + width > texW)
    {
        // frames past the first row continue at the left edge of the rows below
        int firstRow = (int)((texW - origX) / width);
        int perRow = (int)(texW / width);
        if (firstRow < 0)
            firstRow = 0;
        int rest = n - firstRow;
        fx = (float)(rest % perRow) * width;
        fy = origY + (float)(1 + rest / perRow) * height;
    }
    hgeSprite::SetTextureRect(fx, fy, width, height, false);
}

bool hgeAnimation::StepFrame()
{
    int next = curFrame + delta;
    if (next >= 0 && next < nFrames)
    {
        SetFrame(next);
        return true;
    }
    if (mode & HGEANIM_PINGPONG)
    {
        int firstDelta = (mode & HGEANIM_REV) ? -1 : 1;
        // the turn at the far end always happens; back at the start only a looping one turns again
        if (delta != firstDelta && !(mode & HGEANIM_LOOP))
            return false;
        delta = -delta;
        if (nFrames > 1)
            SetFrame(curFrame + delta);
        return true;
    }
    if (!(mode & HGEANIM_LOOP))
        return false;
    SetFrame(delta > 0 ? 0 : nFrames - 1);
    return true;
}

void hgeAnimation::Update(float dt)
{
    if (!bPlaying || !(fps > 0.0f) || !(dt > 0.0f))
        return;
    double frameTime = 1.0 / fps;
    double elapsed = (double)sinceLastFrame + dt;
    if (elapsed < frameTime)
    {
        sinceLastFrame = (float)elapsed;
        return;
    }
    double whole = elapsed / frameTime;
    if (whole > 1e9)                               // far more than any animation has frames
        whole = 1e9;
    long steps = (long)whole;
    elapsed -= (double)steps * frameTime;
    sinceLastFrame = elapsed > 0.0 && elapsed < frameTime ? (float)elapsed : 0.0f;

    // a looping animation is back in the same state after one period, so long runs shrink below one
    if (mode & HGEANIM_LOOP)
    {
        long period = (mode & HGEANIM_PINGPONG) ? 2L * (nFrames - 1) : nFrames;
        if (period < 1)
            period = 1;
        steps %= period;
    }
    else if (steps > 2L * nFrames + 2)
        steps = 2L * nFrames + 2;                 // more than any non-looping run needs to end
    for (long i = 0; i < steps; i++)
    {
        if (!StepFrame())
        {
            bPlaying = false;
            sinceLastFrame = 0.0f;
            break;
        }
    }
}
