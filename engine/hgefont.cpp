// engine/hgefont.cpp - font description reading and text drawing
#include "engine/hgefont.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

static const int FONT_LINE_MAX = 255;   // longer lines are cut there

hgeFont::hgeFont(const char *filename, bool bMipmap)
{
    hge = hgeCreate(HGE_VERSION);
    for (int i = 0; i < 256; i++)
    {
        letters[i] = 0;
        pre[i] = 0;
        post[i] = 0;
    }
    height = 0;
    scale = 1.0f;
    z = 0.5f;
    color = 0xFFFFFFFF;
    blend = BLEND_DEFAULT;

    if (!filename)
        return;
    DWORD size = 0;
    void *data = hge->Resource_Load(filename, &size);
    if (!data)
    {
        hge->System_Log("Font %s is missing: texts draw nothing", filename);
        return;                          // no file: a font without picture or characters
    }
    ReadDescription(filename, (const char *)data, (int)size, bMipmap);
    hge->Resource_Free(data);

    for (int i = 0; i < 256; i++)
        if (letters[i] && letters[i]->GetHeight() > height)
            height = letters[i]->GetHeight();
}

hgeFont::~hgeFont()
{
    for (int i = 0; i < 256; i++)
        delete letters[i];
    for (size_t i = 0; i < textures.size(); i++)
        hge->Texture_Free(textures[i]);
    hge->Release();
}

// copies the next line of the text into line (cut at FONT_LINE_MAX); runs of CR and LF end a line,
// so empty lines never show. returns false at the end of the text
static bool NextLine(const char *text, int size, int *pos, char (&line)[FONT_LINE_MAX + 1])
{
    int p = *pos;
    while (p < size && (text[p] == '\r' || text[p] == '\n'))
        p++;
    if (p >= size)
    {
        *pos = p;
        return false;
    }
    int n = 0;
    while (p < size && text[p] != '\r' && text[p] != '\n')
    {
        if (n < FONT_LINE_MAX)
            line[n++] = text[p];
        p++;
    }
    line[n] = 0;
    *pos = p;
    return true;
}

static const char *SkipBlanks(const char *p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

static int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// reads " , <int>"; false when the text does not have that form
static bool ReadCommaInt(const char **pp, int *value)
{
    const char *p = SkipBlanks(*pp);
    if (*p != ',')
        return false;
    p = SkipBlanks(p + 1);
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        p++;
    }
    if (*p < '0' || *p > '9')
        return false;
    long v = 0;
    while (*p >= '0' && *p <= '9')
    {
        if (v < 100000000L)              // far beyond any texture; stops overflow
            v = v * 10 + (*p - '0');
        p++;
    }
    *value = (int)(negative ? -v : v);
    *pp = p;
    return true;
}

// "Char" line: after the first "=" a quoted character or a hexadecimal code, then six numbers;
// returns false for a line of another form. a code above FF gives chr -1: the line is skipped
static bool ParseCharLine(const char *line, int *chr, int (&num)[6])
{
    const char *p = strchr(line, '=');
    if (!p)
        return false;
    p = SkipBlanks(p + 1);
    if (*p == '"')
    {
        if (p[1] == 0 || p[2] != '"')
            return false;
        *chr = (unsigned char)p[1];
        p += 3;
    }
    else
    {
        int code = 0, digits = 0;
        for (int d; (d = HexValue(*p)) >= 0; p++, digits++)
            if (code <= 0xFF)
                code = code * 16 + d;
        if (digits == 0)
            return false;
        *chr = code > 0xFF ? -1 : code;
    }
    for (int i = 0; i < 6; i++)
        if (!ReadCommaInt(&p, &num[i]))
            return false;
    return true;
}

// "Bitmap" line: the word, optional blanks, "=", optional blanks, a name without blanks
static bool ParseBitmapLine(const char *line, std::string *name)
{
    const char *p = SkipBlanks(line + 6);
    if (*p != '=')
        return false;
    p = SkipBlanks(p + 1);
    const char *end = p;
    while (*end && *end != ' ' && *end != '\t')
        end++;
    if (end == p)
        return false;
    name->assign(p, end - p);
    return true;
}

void hgeFont::ReadDescription(const char *filename, const char *text, int size, bool bMipmap)
{
    char line[FONT_LINE_MAX + 1];
    int pos = 0;
    if (!NextLine(text, size, &pos, line) || strcmp(line, "[HGEFONT]") != 0)
    {
        hge->System_Log("Font %s has incorrect format.", filename);
        return;
    }

    // the picture's name is taken relative to the folder of the description file
    std::string folder(filename);
    size_t cut = folder.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);

    HTEXTURE tex = 0;
    int damaged = 0;                     // "Bitmap" and "Char" lines of another form
    std::string lostPicture;
    while (NextLine(text, size, &pos, line))
    {
        if (strncmp(line, "Bitmap", 6) == 0)
        {
            std::string name;
            if (!ParseBitmapLine(line, &name))
            {
                damaged++;
                continue;
            }
            tex = hge->Texture_Load((folder + name).c_str(), 0, bMipmap);
            if (!tex)
            {
                lostPicture = name;      // a picture that cannot be loaded ends the file; earlier letters stay
                break;
            }
            textures.push_back(tex);
        }
        else if (strncmp(line, "Char", 4) == 0)
        {
            int chr = 0, num[6];
            if (!ParseCharLine(line, &chr, num))
            {
                damaged++;
                continue;
            }
            if (chr < 0)
                continue;
            hgeSprite *letter = new (std::nothrow) hgeSprite(tex, (float)num[0], (float)num[1], (float)num[2], (float)num[3]);
            if (!letter)
                continue;
            delete letters[chr];         // a later line for the same character replaces the earlier one
            letters[chr] = letter;
            pre[chr] = (float)num[4];
            post[chr] = (float)num[5];
        }
    }

    // one line for what the file lacked, so an invisible menu has its reason in the log
    int defined = 0;
    for (int i = 0; i < 256; i++)
        defined += letters[i] != 0;
    char said[160] = "";
    int n = 0;
    if (!lostPicture.empty())
        n = snprintf(said, sizeof said, "its picture %.60s cannot be loaded, so the lines after it are not read",
                     lostPicture.c_str());
    if (damaged > 0 && n < (int)sizeof said)
        snprintf(said + n, sizeof said - n, "%s%d Bitmap or Char line%s be read", n ? ", " : "", damaged,
                 damaged == 1 ? " cannot" : "s cannot");
    if (said[0] || defined == 0)
        hge->System_Log("Font %s is damaged: %s%s%d characters are defined%s", filename, said, said[0] ? "; " : "",
                        defined, defined ? "" : ", texts draw nothing");
}

hgeSprite *hgeFont::LetterFor(unsigned char chr, float *preWidth, float *postWidth) const
{
    if (!letters[chr])
        chr = '?';
    *preWidth = pre[chr];
    *postWidth = post[chr];
    return letters[chr];
}

float hgeFont::GetStringWidth(const char *string, bool bMultiline) const
{
    if (!string)
        return 0.0f;
    float widest = 0.0f, w = 0.0f;
    for (const char *p = string; *p; p++)
    {
        if (*p == '\n')
        {
            if (!bMultiline)
                break;
            if (w > widest)
                widest = w;
            w = 0.0f;
            continue;
        }
        float preWidth, postWidth;
        const hgeSprite *letter = LetterFor((unsigned char)*p, &preWidth, &postWidth);
        if (letter)
            w += preWidth + letter->GetWidth() + postWidth;
    }
    if (w > widest)
        widest = w;
    return widest * scale;
}

void hgeFont::Render(float x, float y, int align, const char *string)
{
    if (!string)
        return;
    align &= HGETEXT_HORZMASK;
    const char *lineStart = string;
    while (true)
    {
        float fx = x;
        if (align == HGETEXT_RIGHT)
            fx = x - GetStringWidth(lineStart, false);
        else if (align == HGETEXT_CENTER)
            fx = x - truncf(GetStringWidth(lineStart, false) / 2.0f);   // whole pixels; no int cast to overflow

        const char *p = lineStart;
        for (; *p && *p != '\n'; p++)
        {
            float preWidth, postWidth;
            hgeSprite *letter = LetterFor((unsigned char)*p, &preWidth, &postWidth);
            if (!letter)
                continue;
            fx += preWidth * scale;
            letter->SetColor(color);
            letter->SetZ(z);
            letter->SetBlendMode(blend);
            letter->RenderEx(fx, y, 0.0f, scale);
            fx += (letter->GetWidth() + postWidth) * scale;
        }
        if (*p != '\n')
            break;
        lineStart = p + 1;
        y += height * scale;
    }
}

void hgeFont::printf(float x, float y, int align, const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Render(x, y, align, buffer);
}
