// tests/e2e/tools/screen_probe.cpp - what the end-to-end scripts read from the X screen of $DISPLAY, cheaply
// enough to poll many times a second on a loaded machine:
//   screen_probe shot FILE [X Y W H]             the whole screen, or the box, as a binary PPM (P6) file
//   screen_probe count X Y W H TOL RRGGBB...     pixels of the box within TOL (per channel) of any colour
//   screen_probe wait SECONDS PID CONDITION      polls until the condition holds (status 0, and for "differs"
//                                                prints "COUNT WxH+X+Y" of the differing pixels), the time
//                                                runs out (1) or the program PID has ended (3; PID 0: none)
//     conditions: at-least N X Y W H TOL RRGGBB...   N pixels or more of the colours in the box
//                 below N X Y W H TOL RRGGBB...      fewer than N of them
//                 flame N X Y W H                    N pixels or more of an explosion's orange and yellow
//                 differs N FILE X Y W H [WIDTH]     N pixels or more of the box differ from the PPM FILE
//                                                    (a shot of the same screen), their bounding box at
//                                                    least WIDTH wide
//                 same N FILE X Y W H                fewer than N pixels of the box differ from FILE
//   screen_probe close WINDOW                    asks the window to close, as a window manager's close
//                                                button does (WM_DELETE_WINDOW)
//   screen_probe tap KEY | tap button N          a key (an X keysym name: Return, F5, w) or a mouse button
//                                                pressed and released in one request, so that the game
//                                                sees both within one frame: held for that frame alone
// Boxes are in screen pixels and are cut to the screen. Status 2: bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <vector>

struct Box
{
    int x, y, w, h;
};

struct Picture
{
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

struct Colour
{
    int r, g, b;
};

// a channel of two pixels further apart than this counts as a difference (JPEG-free screens: the game's
// own frames differ by whole sprites, while dithering of the virtual screen is none)
static const int DIFFERENCE = 24;

static bool ReadInt(const char *s, int &v)
{
    char *end = 0;
    long n = strtol(s, &end, 10);
    if (!*s || *end || n < -100000 || n > 100000)
        return false;
    v = (int)n;
    return true;
}

static bool ReadColour(const char *s, Colour &c)
{
    if (*s == '#')
        s++;
    char *end = 0;
    unsigned long v = strtoul(s, &end, 16);
    if (strlen(s) != 6 || *end)
        return false;
    c = { (int)(v >> 16) & 255, (int)(v >> 8) & 255, (int)v & 255 };
    return true;
}

static bool ReadBox(char **argv, Box &b)
{
    return ReadInt(argv[0], b.x) && ReadInt(argv[1], b.y) && ReadInt(argv[2], b.w) && ReadInt(argv[3], b.h);
}

// the box cut to a screen of w by h; false when nothing of it is left
static bool CutBox(Box &b, int w, int h)
{
    int x2 = b.x + b.w < w ? b.x + b.w : w, y2 = b.y + b.h < h ? b.y + b.h : h;
    b.x = b.x < 0 ? 0 : b.x;
    b.y = b.y < 0 ? 0 : b.y;
    b.w = x2 - b.x;
    b.h = y2 - b.y;
    return b.w > 0 && b.h > 0;
}

// the box of the screen as rgb rows; false when the screen cannot be read
static bool Grab(Display *display, Box b, Picture &p)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), b.x, b.y, b.w, b.h, AllPlanes, ZPixmap);
    if (!image)
        return false;
    p.w = b.w;
    p.h = b.h;
    p.rgb.resize((size_t)b.w * b.h * 3);
    unsigned char *out = p.rgb.data();
    for (int y = 0; y < b.h; y++)
        for (int x = 0; x < b.w; x++)
        {
            unsigned long v = XGetPixel(image, x, y);
            *out++ = (v >> 16) & 255;
            *out++ = (v >> 8) & 255;
            *out++ = v & 255;
        }
    XDestroyImage(image);
    return true;
}

static bool LoadPpm(const char *path, Picture &p)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    int max = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &p.w, &p.h, &max) == 3 && max == 255 && p.w > 0 && p.h > 0 &&
              p.w <= 16384 && p.h <= 16384 && fgetc(f) != EOF;
    if (ok)
    {
        p.rgb.resize((size_t)p.w * p.h * 3);
        ok = fread(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size();
    }
    fclose(f);
    return ok;
}

static bool SavePpm(const char *path, const Picture &p)
{
    // written beside and renamed, so a reader never sees half a picture
    char temp[4096];
    snprintf(temp, sizeof temp, "%s.part", path);
    FILE *f = fopen(temp, "wb");
    if (!f)
        return false;
    bool ok = fprintf(f, "P6\n%d %d\n255\n", p.w, p.h) > 0 && fwrite(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size();
    ok = fclose(f) == 0 && ok;
    return ok && rename(temp, path) == 0;
}

static int Matching(const Picture &p, const std::vector<Colour> &colours, int tolerance)
{
    int n = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        for (const Colour &c : colours)
            if (abs(p.rgb[i] - c.r) <= tolerance && abs(p.rgb[i + 1] - c.g) <= tolerance &&
                abs(p.rgb[i + 2] - c.b) <= tolerance)
            {
                n++;
                break;
            }
    return n;
}

struct Difference
{
    int count, x1, y1, x2, y2;   // the bounding box in screen pixels, x2 and y2 inclusive
};

// the pixels of the grabbed box b that differ from the same place of the reference shot
static Difference Differing(const Picture &now, Box b, const Picture &reference)
{
    Difference d = { 0, 0, 0, -1, -1 };
    for (int y = 0; y < b.h; y++)
        for (int x = 0; x < b.w; x++)
        {
            int rx = b.x + x, ry = b.y + y;
            if (rx >= reference.w || ry >= reference.h)
                continue;
            const unsigned char *p = &now.rgb[((size_t)y * b.w + x) * 3];
            const unsigned char *q = &reference.rgb[((size_t)ry * reference.w + rx) * 3];
            if (abs(p[0] - q[0]) <= DIFFERENCE && abs(p[1] - q[1]) <= DIFFERENCE && abs(p[2] - q[2]) <= DIFFERENCE)
                continue;
            if (d.count++ == 0)
            {
                d.x1 = d.x2 = rx;
                d.y1 = d.y2 = ry;
            }
            d.x1 = rx < d.x1 ? rx : d.x1;
            d.x2 = rx > d.x2 ? rx : d.x2;
            d.y1 = ry < d.y1 ? ry : d.y1;
            d.y2 = ry > d.y2 ? ry : d.y2;
        }
    return d;
}

// an explosion's fire: strong red, much less green, little blue
static bool Flame(const unsigned char *c)
{
    return c[0] >= 190 && c[0] - c[1] >= 70 && c[2] <= 90;
}

static int Flames(const Picture &p)
{
    int n = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        n += Flame(&p.rgb[i]);
    return n;
}

enum ConditionKind
{
    AT_LEAST, BELOW, FLAME, DIFFERS, SAME
};

struct Condition
{
    ConditionKind kind;
    int least;
    Box box;
    int tolerance = 0;
    std::vector<Colour> colours;
    Picture reference;
    int width = 0;
};

// argv: X Y W H TOL RRGGBB...
static bool ReadColourBox(int argc, char **argv, Condition &c)
{
    if (argc < 6 || !ReadBox(argv, c.box) || !ReadInt(argv[4], c.tolerance))
        return false;
    for (int i = 5; i < argc; i++)
    {
        Colour k;
        if (!ReadColour(argv[i], k))
            return false;
        c.colours.push_back(k);
    }
    return true;
}

// argv from the condition's name on
static bool ReadCondition(int argc, char **argv, Condition &c)
{
    if (argc < 2 || !ReadInt(argv[1], c.least))
        return false;
    const char *name = argv[0];
    if (!strcmp(name, "at-least") || !strcmp(name, "below"))
    {
        c.kind = !strcmp(name, "at-least") ? AT_LEAST : BELOW;
        return ReadColourBox(argc - 2, argv + 2, c);
    }
    if (!strcmp(name, "flame"))
    {
        c.kind = FLAME;
        return argc == 6 && ReadBox(argv + 2, c.box);
    }
    bool differs = !strcmp(name, "differs");
    if (!differs && strcmp(name, "same"))
        return false;
    c.kind = differs ? DIFFERS : SAME;
    if (!(argc == 7 || (argc == 8 && differs)) || !ReadBox(argv + 3, c.box) || (argc == 8 && !ReadInt(argv[7], c.width)))
        return false;
    if (!LoadPpm(argv[2], c.reference))
    {
        fprintf(stderr, "screen_probe: %s is no PPM picture\n", argv[2]);
        return false;
    }
    return true;
}

// true when the condition holds on the screen now; a "differs" that holds prints what differed
static bool Holds(Display *display, Condition &c, int screenW, int screenH)
{
    Box b = c.box;
    if (!CutBox(b, screenW, screenH))
        return c.kind == BELOW || c.kind == SAME;
    Picture now;
    if (!Grab(display, b, now))
        return false;
    switch (c.kind)
    {
    case AT_LEAST:
        return Matching(now, c.colours, c.tolerance) >= c.least;
    case BELOW:
        return Matching(now, c.colours, c.tolerance) < c.least;
    case FLAME:
        return Flames(now) >= c.least;
    case SAME:
        return Differing(now, b, c.reference).count < c.least;
    case DIFFERS:
    {
        Difference d = Differing(now, b, c.reference);
        if (d.count < c.least || d.x2 - d.x1 + 1 < c.width)
            return false;
        printf("%d %dx%d+%d+%d\n", d.count, d.x2 - d.x1 + 1, d.y2 - d.y1 + 1, d.x1, d.y1);
        return true;
    }
    }
    return false;
}

static double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static bool Ended(int pid)
{
    return pid > 0 && kill(pid, 0) != 0;
}

static int Wait(Display *display, int argc, char **argv)
{
    int seconds, pid;
    Condition c;
    if (argc < 3 || !ReadInt(argv[0], seconds) || !ReadInt(argv[1], pid) || !ReadCondition(argc - 2, argv + 2, c))
        return 2;
    Screen *screen = DefaultScreenOfDisplay(display);
    double end = Now() + seconds;
    for (;;)
    {
        // the program is asked before the screen: a last picture it left still counts
        bool ended = Ended(pid);
        if (Holds(display, c, WidthOfScreen(screen), HeightOfScreen(screen)))
            return 0;
        if (ended)
            return 3;
        if (Now() >= end)
            return 1;
        usleep(20000);
    }
}

static int Close(Display *display, const char *window)
{
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)strtoul(window, 0, 0);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
    XSync(display, False);
    return sent ? 0 : 1;
}

static int Tap(Display *display, int argc, char **argv)
{
    int button = 0;
    if (argc == 2 && !strcmp(argv[0], "button"))
    {
        if (!ReadInt(argv[1], button) || button < 1 || button > 5)
            return 2;
        XTestFakeButtonEvent(display, (unsigned)button, True, CurrentTime);
        XTestFakeButtonEvent(display, (unsigned)button, False, CurrentTime);
        XSync(display, False);
        return 0;
    }
    KeySym sym = argc == 1 ? XStringToKeysym(argv[0]) : NoSymbol;
    KeyCode code = sym != NoSymbol ? XKeysymToKeycode(display, sym) : 0;
    if (!code)
        return 2;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    return 0;
}

static int Run(Display *display, int argc, char **argv)
{
    Screen *screen = DefaultScreenOfDisplay(display);
    if ((argc == 3 || argc == 7) && !strcmp(argv[1], "shot"))
    {
        Picture p;
        Box b = { 0, 0, WidthOfScreen(screen), HeightOfScreen(screen) };
        if (argc == 7 && !ReadBox(argv + 3, b))
            return 2;
        if (!CutBox(b, WidthOfScreen(screen), HeightOfScreen(screen)))
            return 1;
        return Grab(display, b, p) && SavePpm(argv[2], p) ? 0 : 1;
    }
    if (argc >= 8 && !strcmp(argv[1], "count"))
    {
        Condition c;
        if (!ReadColourBox(argc - 2, argv + 2, c))
            return 2;
        Box b = c.box;
        Picture p;
        bool seen = CutBox(b, WidthOfScreen(screen), HeightOfScreen(screen)) && Grab(display, b, p);
        printf("%d\n", seen ? Matching(p, c.colours, c.tolerance) : 0);
        return 0;
    }
    if (argc >= 3 && !strcmp(argv[1], "wait"))
        return Wait(display, argc - 2, argv + 2);
    if (argc == 3 && !strcmp(argv[1], "close"))
        return Close(display, argv[2]);
    if (argc >= 3 && !strcmp(argv[1], "tap"))
        return Tap(display, argc - 2, argv + 2);
    return 2;
}

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(0);
    if (!display)
    {
        fprintf(stderr, "screen_probe: no display\n");
        return 2;
    }
    int status = Run(display, argc, argv);
    if (status == 2)
        fprintf(stderr, "screen_probe: bad arguments (see the head of tests/e2e/tools/screen_probe.cpp)\n");
    XCloseDisplay(display);
    return status;
}
