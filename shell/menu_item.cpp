// shell/menu_item.cpp - the menu item's fades, focus glide, drawing and clicks
#include "shell/menu_item.h"

const DWORD GOLD = 0xFFFFE060;
const DWORD CLEAR_GOLD = 0x00FFE060;
const DWORD WHITE = 0xFFFFFFFF;
const DWORD SHADOW = 0x30000000;

MenuItem::MenuItem(int _id, hgeFont *_font, HEFFECT _sound, float x, float y, float _delay, const char *_title)
{
    id = _id;
    font = _font;
    sound = _sound;
    delay = _delay;
    title = _title;
    textColor.SetHWColor(GOLD);
    shadowColor.SetHWColor(SHADOW);
    offsetStart = offsetDelta = 0;
    offset = 0;
    focusTimer = -1;
    fadeTimer = -1;
    bStatic = false;
    bVisible = true;
    bEnabled = true;

    // items are drawn at scale 1 whatever scale the shared font had when the menu was built
    float scale = font->GetScale();
    font->SetScale(1.0f);
    float w = font->GetStringWidth(title);
    font->SetScale(scale);
    rect.Set(x - w / 2, y, x + w / 2, y + font->GetHeight());
}

void MenuItem::Render()
{
    font->SetColor(shadowColor.GetHWColor());
    font->Render(rect.x1 + offset + 3, rect.y1 + 3, HGETEXT_LEFT, title);
    font->SetColor(textColor.GetHWColor());
    font->Render(rect.x1 - offset, rect.y1 - offset, HGETEXT_LEFT, title);
}

void MenuItem::Update(float dt)
{
    if (fadeTimer != -1)
    {
        fadeTimer += dt;
        if (fadeTimer >= delay + 0.1f)
        {
            textColor = fadeStart + fadeDelta;
            shadowColor = shadowStart + shadowDelta;
            offset = 0;
            fadeTimer = -1;
        }
        else if (fadeTimer < delay)
        {
            textColor = fadeStart;
            shadowColor = shadowStart;
        }
        else
        {
            float t = (fadeTimer - delay) * 10;
            textColor = fadeStart + fadeDelta * t;
            shadowColor = shadowStart + shadowDelta * t;
        }
    }
    else if (focusTimer != -1)
    {
        focusTimer += dt;
        if (focusTimer >= 0.2f)
        {
            textColor = focusStart + focusDelta;
            offset = offsetStart + offsetDelta;
            focusTimer = -1;
        }
        else
        {
            float t = focusTimer * 5;
            textColor = focusStart + focusDelta * t;
            offset = offsetStart + offsetDelta * t;
        }
    }
}

void MenuItem::Enter()
{
    fadeStart = hgeColorRGB(CLEAR_GOLD);
    fadeDelta = hgeColorRGB(GOLD) - hgeColorRGB(CLEAR_GOLD);
    shadowStart = hgeColorRGB(0);
    shadowDelta = hgeColorRGB(SHADOW) - hgeColorRGB(0);
    fadeTimer = 0;
}

void MenuItem::Leave()
{
    fadeStart = hgeColorRGB(GOLD);
    fadeDelta = hgeColorRGB(CLEAR_GOLD) - hgeColorRGB(GOLD);
    shadowStart = hgeColorRGB(SHADOW);
    shadowDelta = hgeColorRGB(0) - hgeColorRGB(SHADOW);
    fadeTimer = 0;
}

bool MenuItem::IsDone()
{
    return fadeTimer == -1;
}

void MenuItem::Focus(bool focused)
{
    hgeColorRGB target;
    if (focused)
    {
        hge->Effect_Play(sound);
        focusStart = hgeColorRGB(GOLD);
        target = hgeColorRGB(WHITE);
        offsetStart = 0;
        offsetDelta = 4;
    }
    else
    {
        focusStart = hgeColorRGB(WHITE);
        target = hgeColorRGB(GOLD);
        offsetStart = 4;
        offsetDelta = -4;
    }
    focusDelta = target - focusStart;
    focusTimer = 0;
}

void MenuItem::MouseOver(bool over)
{
    if (over)
        gui->SetFocus(id);
}

bool MenuItem::MouseLButton(bool down)
{
    if (down)
    {
        hge->Effect_Play(sound);
        offset = 0;
        return false;
    }
    offset = 4;
    return true;
}

bool MenuItem::KeyClick(int key, int chr)
{
    (void)chr;
    if (key == HGEK_ENTER || key == HGEK_SPACE)
    {
        MouseLButton(true);
        return MouseLButton(false);
    }
    return false;
}
