// engine/hge_real.cpp - the window engine: SDL2 window with OpenGL 2.1, SDL2_mixer sound, the frame loop
#include "engine/engine_core.h"
#include "engine/gl_renderer.h"
#include "engine/loaded_libraries.h"
#include "engine/sdl_keymap.h"
#include "engine/sdl_sound.h"

#include <GL/gl.h>
#include <SDL.h>

#include <new>

class RealEngine final : public EngineCore<HGE>
{
public:
    RealEngine()
    {
        DataPathSetRoot(0);
    }

    ~RealEngine() override
    {
        System_Shutdown();
    }

    bool System_Initiate() override
    {
        if (initiated)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        {
            System_Log("Can't initialize SDL: %s", SDL_GetError());
            return false;
        }
        if (!OpenWindow())
        {
            KeepLoadedLibraries();   // what SDL loaded before it gave up
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
            return false;
        }
        int drawableWidth, drawableHeight;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        RendererStart(states.width, states.height, drawableWidth, drawableHeight, states.zbuffer);
        System_Log("Window %dx%d, OpenGL %s, %s", states.width, states.height, (const char *)glGetString(GL_VERSION),
                   RendererUsesBlendProgram() ? "drawing through the blend program" : "drawing fixed-function");
        // textures made before the window get their copy now
        for (int i = 0; i < (int)textures.slots.size(); i++)
            if (HandleOfSlot(textures, i))
                RendererUpload(textures.slots[i].item);

        std::string report;
        SoundOpen(report);
        System_Log("%s", report.c_str());

        SDL_ShowCursor(SDL_DISABLE);   // the game draws its own cursor
        SDL_StartTextInput();
        startTicks = SDL_GetPerformanceCounter();
        fps = states.fps > 0 ? states.fps : 0;
        initiated = true;
        return true;
    }

    void System_Shutdown() override
    {
        if (!initiated)
            return;
        KeepLoadedLibraries();   // what SDL and the GL driver loaded for the window
        for (int i = 0; i < (int)effects.slots.size(); i++)
            SoundFree(effects, channels, HandleOfSlot(effects, i));
        SoundClose();
        FreeAllTextures();
        RendererStop();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        context = 0;
        window = 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        SDL_Quit();
        initiated = false;
    }

    // runs frames until the frame callback returns true or the window is closed
    bool System_Start() override
    {
        if (!initiated)
            return false;
        if (!states.frameFunc)
        {
            System_Log("System_Start: No frame function defined");
            return false;
        }
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 previous = SDL_GetPerformanceCounter();
        Uint64 deadline = previous;
        Uint64 fpsWindowStart = previous;
        int fpsFrames = -1;   // the first frame opens the first one-second window
        delta = 0.0f;
        for (;;)
        {
            if (!PumpEvents())
                break;
            Uint64 now = SDL_GetPerformanceCounter();
            delta = (float)((double)(now - previous) / (double)frequency);
            previous = now;
            fpsFrames++;
            if (now - fpsWindowStart >= frequency)
            {
                fps = (int)(fpsFrames * (double)frequency / (double)(now - fpsWindowStart) + 0.5);
                fpsFrames = 0;
                fpsWindowStart = now;
            }
            InputFrameUpdate(input);
            if (states.frameFunc())
                break;
            if (states.renderFunc)
                states.renderFunc();
            if (states.fps > 0)
                SleepToDeadline(deadline, frequency);
        }
        return true;
    }

    float Timer_GetTime() override
    {
        if (!initiated)
            return 0.0f;
        return (float)((double)(SDL_GetPerformanceCounter() - startTicks) / (double)SDL_GetPerformanceFrequency());
    }

    float Timer_GetDelta() override { return delta; }
    int Timer_GetFPS() override { return initiated ? fps : (states.fps > 0 ? states.fps : 0); }

    // with a size, filename points at the sound's bytes in memory
    HEFFECT Effect_Load(const char *filename, DWORD size) override
    {
        if (!filename)
            return 0;
        if (size)
            return SoundLoad(effects, filename, size);
        void *data = ReadWholeFile(DataPath(filename), &size);
        HEFFECT eff = data ? SoundLoad(effects, data, size) : 0;
        free(data);
        if (!eff)
            System_Log("Can't load sound: %s", filename);
        return eff;
    }

    void Effect_Free(HEFFECT eff) override { SoundFree(effects, channels, eff); }
    HCHANNEL Effect_Play(HEFFECT eff) override { return SoundPlay(effects, channels, eff, 100, 0, 1.0f, false); }

    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) override
    {
        return SoundPlay(effects, channels, eff, volume, pan, pitch, loop);
    }

    void Channel_SetPanning(HCHANNEL chn, int pan) override { SoundSetPan(channels, chn, pan); }
    void Channel_SetVolume(HCHANNEL chn, int volume) override { SoundSetVolume(channels, chn, volume); }
    void Channel_Stop(HCHANNEL chn) override { SoundStop(channels, chn); }
    bool Channel_IsPlaying(HCHANNEL chn) override { return SoundIsPlaying(channels, chn); }

    bool Gfx_BeginScene(HTEXTURE target) override
    {
        if (!initiated || target || inScene)
            return false;   // no render targets
        RendererBeginScene();
        inScene = true;
        return true;
    }

    void Gfx_EndScene() override
    {
        if (!inScene)
            return;
        RendererEndScene();
        SDL_GL_SwapWindow(window);
        inScene = false;
    }

    void Gfx_Clear(DWORD color) override
    {
        if (initiated)
            RendererClear(color);
    }

    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override
    {
        if (initiated)
            RendererLine(x1, y1, x2, y2, color, z);
    }

    // a quad on a 0 or freed texture draws in its vertex colours alone
    void Gfx_RenderQuad(const hgeQuad *quad) override
    {
        if (!initiated || !quad)
            return;
        TextureRecord *t = HandleFind(textures, quad->tex);
        RendererQuad(*quad, t ? t->glName : 0);
    }

protected:
    void TextureReady(TextureRecord &texture) override
    {
        if (initiated)
            RendererUpload(texture);
    }

    void TextureGone(TextureRecord &texture) override
    {
        if (initiated)
            RendererDelete(texture);
    }

    void StateChanged() override
    {
        if (window)
            SDL_SetWindowTitle(window, states.title.c_str());
    }

private:
    SDL_Window *window = 0;
    SDL_GLContext context = 0;
    bool initiated = false, inScene = false;
    Uint64 startTicks = 0;
    float delta = 0.0f;
    int fps = 0;
    EffectTable effects;
    ChannelTable channels;

    bool OpenWindow()
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL | (states.windowed ? 0 : SDL_WINDOW_FULLSCREEN);
        const int depthSizes[] = { 24, 16 };
        for (int depth : depthSizes)
        {
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
            window = SDL_CreateWindow(states.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      states.width, states.height, flags);
            if (!window)
                continue;
            context = SDL_GL_CreateContext(window);
            if (context)
                break;
            System_Log("No OpenGL context with a %d-bit depth buffer: %s", depth, SDL_GetError());
            KeepLoadedLibraries();
            SDL_DestroyWindow(window);   // undo the window before trying again
            window = 0;
        }
        if (!window)
        {
            System_Log("Can't create window: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(0);   // the frame cap sleeps; vsync would double it up
        return true;
    }

    // false when the window was closed
    bool PumpEvents()
    {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            switch (e.type)
            {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                else if (e.window.event == SDL_WINDOWEVENT_ENTER)
                    input.mouseOver = true;
                else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                    input.mouseOver = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                KeyEvent(e.key);
                break;
            case SDL_TEXTINPUT:
                TextEvent(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                InputMouseEvent(input, e.motion.x, e.motion.y, states.width, states.height);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            {
                int key = e.button.button == SDL_BUTTON_LEFT ? HGEK_LBUTTON
                          : e.button.button == SDL_BUTTON_RIGHT ? HGEK_RBUTTON
                          : e.button.button == SDL_BUTTON_MIDDLE ? 0x04 : 0;
                InputMouseEvent(input, e.button.x, e.button.y, states.width, states.height);
                InputKeyEvent(input, key, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                InputWheelEvent(input, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            }
        }
        return open;
    }

    void KeyEvent(const SDL_KeyboardEvent &key)
    {
        int vk = VirtualKeyOf(key.keysym.sym);
        if (!vk)
            vk = VirtualKeyAtPosition(key.keysym.scancode);
        bool down = key.type == SDL_KEYDOWN;
        if (!down && (vk == HGEK_SHIFT || vk == HGEK_CTRL))
        {
            // 0x10 and 0x11 stand for either key: held while the other one still is
            const Uint8 *keys = SDL_GetKeyboardState(0);
            bool other = vk == HGEK_SHIFT ? keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT]
                                          : keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
            if (other)
                return;
        }
        InputKeyEvent(input, vk, down);   // auto-repeat reaches the GUI as a key; the held state stays
        int chr = down ? ControlCharOf(key.keysym.sym) : 0;
        if (chr)
            InputCharEvent(input, chr);
    }

    // the first character of the text, when it fits in one byte (Latin-1)
    void TextEvent(const char *text)
    {
        const unsigned char *s = (const unsigned char *)text;
        int chr = 0;
        if (s[0] < 0x80)
            chr = s[0];
        else if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80)
            chr = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
        if (chr >= 32 && chr < 256)
            InputCharEvent(input, chr);
    }

    void SleepToDeadline(Uint64 &deadline, Uint64 frequency)
    {
        Uint64 period = frequency / (Uint64)states.fps;
        Uint64 now = SDL_GetPerformanceCounter();
        deadline += period;
        if (deadline + period < now)
            deadline = now;   // far behind: start counting again instead of racing to catch up
        if (deadline > now)
        {
            Uint64 ms = (deadline - now) * 1000 / frequency;
            if (ms > 0)
                SDL_Delay((Uint32)ms);
        }
    }
};

HGE *CreateRealEngine()
{
    return new (std::nothrow) RealEngine();
}
