// engine/hge.h - the engine interface: window and frame loop, ini files, resources, timer, sound, input, drawing
#ifndef ENGINE_HGE_H
#define ENGINE_HGE_H

#include <stdint.h>

#define HGE_VERSION 0x170

typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;

// handles are 32-bit numbers owned by the engine; 0 is "none" everywhere
typedef DWORD HTEXTURE;
typedef DWORD HEFFECT;
typedef DWORD HCHANNEL;

#define ARGB(a, r, g, b) ((DWORD(a) << 24) + (DWORD(r) << 16) + (DWORD(g) << 8) + DWORD(b))
#define GETA(col) ((col) >> 24)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col) & 0xFF)

// blend bits: additive versus alpha blend, colour-add versus colour-multiply, depth writing
#define BLEND_COLORMUL 0
#define BLEND_COLORADD 1
#define BLEND_ALPHAADD 0
#define BLEND_ALPHABLEND 2
#define BLEND_NOZWRITE 0
#define BLEND_ZWRITE 4
#define BLEND_DEFAULT (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE)

typedef bool (*hgeCallback)();

enum hgeBoolState
{
    HGE_WINDOWED = 12,
    HGE_ZBUFFER = 13,
    HGE_SHOWSPLASH = 27,
};

enum hgeFuncState
{
    HGE_FRAMEFUNC = 1,
    HGE_RENDERFUNC = 2,
};

enum hgeIntState
{
    HGE_SCREENWIDTH = 9,
    HGE_SCREENHEIGHT = 10,
    HGE_SCREENBPP = 11,
    HGE_FPS = 23,
};

enum hgeStringState
{
    HGE_TITLE = 8,
    HGE_INIFILE = 15,
    HGE_LOGFILE = 16,
};

// one corner of a quad: screen position, depth 0 (nearest) .. 1, colour, texture coordinates 0..1
struct hgeVertex
{
    float x, y;
    float z;
    DWORD col;
    float tx, ty;
};

// corners in order top-left, top-right, bottom-right, bottom-left
struct hgeQuad
{
    hgeVertex v[4];
    HTEXTURE tex;
    int blend;
};

// Windows virtual-key codes, as the game's key tables name them
enum
{
    HGEK_LBUTTON = 0x01, HGEK_RBUTTON = 0x02,
    HGEK_BACKSPACE = 0x08, HGEK_TAB = 0x09, HGEK_ENTER = 0x0D,
    HGEK_SHIFT = 0x10, HGEK_CTRL = 0x11, HGEK_ESCAPE = 0x1B, HGEK_SPACE = 0x20,
    HGEK_PGUP = 0x21, HGEK_PGDN = 0x22, HGEK_END = 0x23, HGEK_HOME = 0x24,
    HGEK_LEFT = 0x25, HGEK_UP = 0x26, HGEK_RIGHT = 0x27, HGEK_DOWN = 0x28,
    HGEK_INSERT = 0x2D, HGEK_DELETE = 0x2E,
    HGEK_0 = 0x30, HGEK_9 = 0x39, HGEK_A = 0x41, HGEK_Z = 0x5A,
    HGEK_F1 = 0x70, HGEK_F12 = 0x7B,
    HGEK_LBRACKET = 0xDB, HGEK_RBRACKET = 0xDD,
};

class HGE
{
public:
    virtual void Release() = 0;

    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    virtual bool System_Start() = 0;
    virtual void System_SetState(hgeBoolState state, bool value) = 0;
    virtual void System_SetState(hgeFuncState state, hgeCallback value) = 0;
    virtual void System_SetState(hgeIntState state, int value) = 0;
    virtual void System_SetState(hgeStringState state, const char *value) = 0;
    virtual int System_GetState(hgeIntState state) = 0;
    virtual void System_Log(const char *format, ...) = 0;

    // data files; paths are relative to the game's data folder, "//" and "\" work as separators
    virtual void *Resource_Load(const char *filename, DWORD *size = 0) = 0;   // null when missing
    virtual void Resource_Free(void *res) = 0;

    virtual void Ini_SetInt(const char *section, const char *name, int value) = 0;
    virtual int Ini_GetInt(const char *section, const char *name, int def_val) = 0;
    // the returned text stays valid for the whole run
    virtual const char *Ini_GetString(const char *section, const char *name, const char *def_val) = 0;

    virtual float Timer_GetTime() = 0;
    virtual float Timer_GetDelta() = 0;
    virtual int Timer_GetFPS() = 0;

    virtual HEFFECT Effect_Load(const char *filename, DWORD size = 0) = 0;
    virtual void Effect_Free(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false) = 0;
    virtual void Channel_SetPanning(HCHANNEL chn, int pan) = 0;
    virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
    virtual void Channel_Stop(HCHANNEL chn) = 0;
    virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;

    virtual void Input_GetMousePos(float *x, float *y) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;       // went down in this frame
    virtual bool Input_KeyUp(int key) = 0;         // went up in this frame
    virtual bool Input_GetKeyState(int key) = 0;   // held
    virtual int Input_GetKey() = 0;                // last key that went down in this frame, 0 if none
    virtual int Input_GetChar() = 0;               // last character typed in this frame, 0 if none

    virtual bool Gfx_BeginScene(HTEXTURE target = 0) = 0;
    virtual void Gfx_EndScene() = 0;
    virtual void Gfx_Clear(DWORD color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f) = 0;
    virtual void Gfx_RenderQuad(const hgeQuad *quad) = 0;

    virtual HTEXTURE Texture_Create(int width, int height) = 0;
    virtual HTEXTURE Texture_Load(const char *filename, DWORD size = 0, bool bMipmap = false) = 0;
    virtual void Texture_Free(HTEXTURE tex) = 0;
    virtual int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) = 0;
    // the whole texture as 0xAARRGGBB pixels in rows of the texture's width; null for handle 0
    virtual DWORD *Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0, int width = 0, int height = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE tex) = 0;

protected:
    virtual ~HGE() {}
};

// the one engine interface of the program: the first call creates the window engine (or returns the
// engine already made, the headless one of the tests included); every call takes a reference
HGE *hgeCreate(int ver);

#endif
