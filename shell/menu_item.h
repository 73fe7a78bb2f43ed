// shell/menu_item.h - the menu item: an animated text control of the menu GUI
#ifndef SHELL_MENU_ITEM_H
#define SHELL_MENU_ITEM_H

#include "engine/hgecolor.h"
#include "engine/hgefont.h"
#include "engine/hgegui.h"

// fades in after its delay, fades out on leave, glides between gold and white and shifts by 4 pixels
// with the focus, and reports a click on mouse release or on Enter or Space
class MenuItem : public hgeGUIObject
{
public:
    // the title is kept, not copied; x is the centre of the text, y its top
    MenuItem(int id, hgeFont *font, HEFFECT sound, float x, float y, float delay, const char *title);

    void Render() override;
    void Update(float dt) override;
    void Enter() override;
    void Leave() override;
    bool IsDone() override;
    void Focus(bool focused) override;
    void MouseOver(bool over) override;
    bool MouseLButton(bool down) override;
    bool KeyClick(int key, int chr) override;

    hgeFont *font;
    HEFFECT sound;
    float delay;                 // seconds before the enter or leave fade
    const char *title;
    hgeColorRGB focusStart, focusDelta;
    hgeColorRGB fadeStart, fadeDelta;
    hgeColorRGB shadowStart, shadowDelta;
    hgeColorRGB textColor, shadowColor;
    float offsetStart, offsetDelta;
    float offset;                // 0 .. 4 pixels
    float focusTimer;            // seconds into the focus glide; -1 when none runs
    float fadeTimer;             // seconds into the enter or leave fade; -1 when none runs
};

#endif
