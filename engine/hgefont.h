// engine/hgefont.h - bitmap font read from a font description file, drawing text as sprites
#ifndef ENGINE_HGEFONT_H
#define ENGINE_HGEFONT_H

#include "engine/hgesprite.h"

#include <vector>

#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2
#define HGETEXT_HORZMASK 0x03
#define HGETEXT_TOP 0
#define HGETEXT_BOTTOM 4
#define HGETEXT_MIDDLE 8
#define HGETEXT_VERTMASK 0x0C

// a new font draws white, z 0.5, scale 1, blend BLEND_DEFAULT; these stay as last set.
// an undefined character draws as "?" (and as nothing when "?" is undefined too).
// text is placed from its top at y whatever the vertical alignment bits say.
class hgeFont
{
public:
    // reads the whole description file; a missing or malformed file gives a font without characters
    hgeFont(const char *filename, bool bMipmap = false);
    ~hgeFont();

    // "\n" starts a new line one line height (times the scale) lower; each line is aligned on its own
    void Render(float x, float y, int align, const char *string);
    void printf(float x, float y, int align, const char *format, ...)   // text cut at 1023 characters
        __attribute__((format(printf, 5, 6)));

    void SetColor(DWORD col) { color = col; }
    void SetZ(float z) { this->z = z; }
    void SetBlendMode(int blend) { this->blend = blend; }
    void SetScale(float scale) { this->scale = scale; }

    DWORD GetColor() const { return color; }
    float GetZ() const { return z; }
    int GetBlendMode() const { return blend; }
    float GetScale() const { return scale; }
    float GetHeight() const { return height; }   // line height in texels, not scaled
    // width at the current scale; multiline gives the widest line, otherwise up to the first "\n"
    float GetStringWidth(const char *string, bool bMultiline = true) const;

    hgeSprite *GetSprite(unsigned char chr) const { return letters[chr]; }   // null when undefined
    float GetPreWidth(unsigned char chr) const { return pre[chr]; }
    float GetPostWidth(unsigned char chr) const { return post[chr]; }

private:
    HGE *hge;
    std::vector<HTEXTURE> textures;      // every picture the file loaded; freed with the font
    hgeSprite *letters[256];
    float pre[256], post[256];
    float height;
    float scale;
    float z;
    DWORD color;
    int blend;

    hgeFont(const hgeFont &);
    hgeFont &operator=(const hgeFont &);
    void ReadDescription(const char *filename, const char *text, int size, bool bMipmap);
    hgeSprite *LetterFor(unsigned char chr, float *preWidth, float *postWidth) const;
};

#endif
