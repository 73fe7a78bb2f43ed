// engine/engine_core.h - what both engines share: states, log, ini, resources, textures, input queries
#ifndef ENGINE_ENGINE_CORE_H
#define ENGINE_ENGINE_CORE_H

#include "engine/data_path.h"
#include "engine/engine_instance.h"
#include "engine/ini_file.h"
#include "engine/input_state.h"
#include "engine/resource_file.h"
#include "engine/texture_store.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

struct EngineStates
{
    hgeCallback frameFunc = 0, renderFunc = 0;
    std::string title = "HGE", iniFile, logFile;
    int width = 800, height = 600, bpp = 32, fps = 0;   // fps 0 or below: no cap
    bool windowed = false, zbuffer = false, showSplash = true;
};

// Interface is HGE or HGEHeadless; the engines derive from EngineCore<their interface>
template <class Interface> class EngineCore : public Interface
{
public:
    void Release() override
    {
        if (EngineDropReference(this))
            delete this;
    }

    void System_SetState(hgeBoolState state, bool value) override
    {
        if (state == HGE_WINDOWED)
            states.windowed = value;
        else if (state == HGE_ZBUFFER)
            states.zbuffer = value;
        else if (state == HGE_SHOWSPLASH)
            states.showSplash = value;
        StateChanged();
    }

    void System_SetState(hgeFuncState state, hgeCallback value) override
    {
        if (state == HGE_FRAMEFUNC)
            states.frameFunc = value;
        else if (state == HGE_RENDERFUNC)
            states.renderFunc = value;
    }

    void System_SetState(hgeIntState state, int value) override
    {
        if (state == HGE_SCREENWIDTH && value > 0)
            states.width = value;
        else if (state == HGE_SCREENHEIGHT && value > 0)
            states.height = value;
        else if (state == HGE_SCREENBPP)
            states.bpp = value;
        else if (state == HGE_FPS)
            states.fps = value;
        StateChanged();
    }

    void System_SetState(hgeStringState state, const char *value) override
    {
        std::string text = value ? value : "";
        if (state == HGE_TITLE)
            states.title = text;
        else if (state == HGE_INIFILE)
            states.iniFile = text;
        else if (state == HGE_LOGFILE)
        {
            states.logFile = text;
            LogFileStart(DataPath(text.c_str()));
        }
        StateChanged();
    }

    int System_GetState(hgeIntState state) override
    {
        switch (state)
        {
        case HGE_SCREENWIDTH: return states.width;
        case HGE_SCREENHEIGHT: return states.height;
        case HGE_SCREENBPP: return states.bpp;
        case HGE_FPS: return states.fps;
        }
        return 0;
    }

    void System_Log(const char *format, ...) override
    {
        if (!format || states.logFile.empty())
            return;
        char line[1024];
        va_list args;
        va_start(args, format);
        vsnprintf(line, sizeof line, format, args);
        va_end(args);
        LogFileAppend(DataPath(states.logFile.c_str()), line);
    }

    void *Resource_Load(const char *filename, DWORD *size) override
    {
        return ReadWholeFile(DataPath(filename), size);
    }

    void Resource_Free(void *res) override
    {
        free(res);
    }

    void Ini_SetInt(const char *section, const char *name, int value) override
    {
        IniWriteInt(DataPath(states.iniFile.c_str()), section, name, value);
    }

    int Ini_GetInt(const char *section, const char *name, int def_val) override
    {
        return IniReadInt(DataPath(states.iniFile.c_str()), section, name, def_val);
    }

    const char *Ini_GetString(const char *section, const char *name, const char *def_val) override
    {
        return IniReadString(DataPath(states.iniFile.c_str()), section, name, def_val);
    }

    bool Input_GetKeyState(int key) override { return InputHeld(input, key); }
    bool Input_KeyDown(int key) override { return InputWentDown(input, key); }
    bool Input_KeyUp(int key) override { return InputWentUp(input, key); }
    int Input_GetKey() override { return input.frameKey; }
    int Input_GetChar() override { return input.frameChar; }
    int Input_GetMouseWheel() override { return input.frameWheel; }
    bool Input_IsMouseOver() override { return input.mouseOver; }

    void Input_GetMousePos(float *x, float *y) override
    {
        if (x)
            *x = input.mouseX;
        if (y)
            *y = input.mouseY;
    }

    HTEXTURE Texture_Create(int width, int height) override
    {
        HTEXTURE tex = TextureAddBlank(textures, width, height);
        if (tex)
            TextureReady(*HandleFind(textures, tex));
        return tex;
    }

    // with a size, filename points at the picture's bytes in memory
    HTEXTURE Texture_Load(const char *filename, DWORD size, bool) override
    {
        if (!filename)
            return 0;
        void *file = 0;
        const void *data = filename;
        bool fromFile = size == 0;
        if (fromFile)
        {
            file = ReadWholeFile(DataPath(filename), &size);
            data = file;
        }
        int width, height;
        DWORD *pixels;
        bool decoded = data && TextureDecode(data, size, width, height, pixels);
        free(file);
        if (!decoded)
        {
            System_Log("Can't load texture: %s", fromFile ? filename : "(picture in memory)");
            return 0;
        }
        HTEXTURE tex = TextureAddPixels(textures, width, height, pixels);
        if (tex)
            TextureReady(*HandleFind(textures, tex));
        return tex;
    }

    void Texture_Free(HTEXTURE tex) override
    {
        TextureRecord *t = HandleFind(textures, tex);
        if (!t)
            return;
        TextureGone(*t);
        TextureRemove(textures, tex);
    }

    int Texture_GetWidth(HTEXTURE tex, bool) override
    {
        TextureRecord *t = HandleFind(textures, tex);
        return t ? t->width : 0;
    }

    int Texture_GetHeight(HTEXTURE tex, bool) override
    {
        TextureRecord *t = HandleFind(textures, tex);
        return t ? t->height : 0;
    }

    DWORD *Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override
    {
        return TextureLock(textures, tex, bReadOnly, left, top, width, height);
    }

    // a read-only lock hands nothing to the drawing side
    void Texture_Unlock(HTEXTURE tex) override
    {
        if (TextureUnlock(textures, tex))
            TextureReady(*HandleFind(textures, tex));
    }

protected:
    EngineStates states;
    InputState input;
    TextureTable textures;

    EngineCore() { InputReset(input); }
    ~EngineCore() override { FreeAllTextures(); }

    // the drawing side's hooks: new pixels to take, a texture going away, a state set
    virtual void TextureReady(TextureRecord &) {}
    virtual void TextureGone(TextureRecord &) {}
    virtual void StateChanged() {}

    void FreeAllTextures()
    {
        for (int i = 0; i < (int)textures.slots.size(); i++)
            Texture_Free(HandleOfSlot(textures, i));
    }
};

#endif
