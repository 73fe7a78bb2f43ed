// tools/datagen/sounds.cpp - the 24 sound effects, synthesised and written as mono 16-bit 22050 Hz WAV;
// loops hold whole periods of every partial and start on a zero crossing, so they repeat without a click
#include "tools/datagen/datagen.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

static const int RATE = 22050;
static const double TWO_PI = 6.283185307179586;

typedef std::vector<float> Wave;

struct Noise
{
    uint32_t state;
};

static float NextNoise(Noise &n)   // -1..1, the same sequence on every run
{
    n.state = n.state * 1664525u + 1013904223u;
    return (float)((n.state >> 8) & 0xFFFF) / 32767.5f - 1.0f;
}

static Wave Silence(double seconds) { return Wave((size_t)(seconds * RATE), 0.0f); }

// one-pole low pass; `cutoff` in Hz
static void LowPass(Wave &w, double cutoff)
{
    double a = 1 - std::exp(-TWO_PI * cutoff / RATE), y = 0;
    for (float &s : w)
        s = (float)(y += a * (s - y));
}

static void HighPass(Wave &w, double cutoff)
{
    Wave low = w;
    LowPass(low, cutoff);
    for (size_t i = 0; i < w.size(); i++)
        w[i] -= low[i];
}

static void AddNoise(Wave &w, float gain, uint32_t seed)
{
    Noise n{ seed };
    for (float &s : w)
        s += gain * NextNoise(n);
}

// a tone that glides from f0 to f1 over the wave; shape 0 sine, 1 saw, 2 square
static void AddSweep(Wave &w, double f0, double f1, float gain, int shape)
{
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++)
    {
        double t = (double)i / w.size();
        phase += (f0 + (f1 - f0) * t) / RATE;
        double p = phase - std::floor(phase);
        double v = shape == 0 ? std::sin(TWO_PI * p) : (shape == 1 ? 2 * p - 1 : (p < 0.5 ? 1 : -1));
        w[i] += gain * (float)v;
    }
}

// attack, then an exponential decay with the given time constant
static void Envelope(Wave &w, double attack, double decay)
{
    for (size_t i = 0; i < w.size(); i++)
    {
        double t = (double)i / RATE;
        double e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        w[i] *= (float)e;
    }
}

static void FadeEnds(Wave &w, double seconds)
{
    size_t n = std::min(w.size() / 2, (size_t)(seconds * RATE));
    for (size_t i = 0; i < n; i++)
    {
        float g = (float)i / n;
        w[i] *= g;
        w[w.size() - 1 - i] *= g;
    }
}

static void Normalize(Wave &w, float peak)
{
    float m = 0;
    for (float s : w)
        m = std::max(m, std::fabs(s));
    if (m > 0)
        for (float &s : w)
            s *= peak / m;
}

static void Mixin(Wave &w, const Wave &o, size_t at, float gain)
{
    for (size_t i = 0; i < o.size() && at + i < w.size(); i++)
        w[at + i] += gain * o[i];
}

// a loop of `seconds` (a whole number of seconds keeps whole-hertz partials periodic)
static void AddPartial(Wave &w, int hz, float gain, double phase)
{
    for (size_t i = 0; i < w.size(); i++)
        w[i] += gain * (float)std::sin(TWO_PI * hz * (double)i / RATE + phase);
}

// band of noise made of whole-hertz partials with fixed random phases: periodic over one second
static void AddPeriodicNoise(Wave &w, int lowHz, int highHz, int step, float gain, uint32_t seed)
{
    Noise n{ seed };
    for (int hz = lowHz; hz <= highHz; hz += step)
    {
        float amp = (0.5f + 0.5f * std::fabs(NextNoise(n))) / std::sqrt((float)hz);
        AddPartial(w, hz, gain * amp, (NextNoise(n) + 1) * 3.14159265);
    }
}

// rotates a periodic wave so it starts (and therefore ends) on a rising zero crossing
static void StartOnZero(Wave &w)
{
    for (size_t i = 0; i + 1 < w.size(); i++)
        if (w[i] <= 0 && w[i + 1] > 0)
        {
            size_t start = -w[i] < w[i + 1] ? i : i + 1;   // the sample nearer to zero comes first
            Wave r(w.begin() + start, w.end());
            r.insert(r.end(), w.begin(), w.begin() + start);
            w = r;
            return;
        }
}

// a slow swell of the loudness: whole periods of `hz` in the loop keep it seamless
static void Throb(Wave &w, float depth, int hz)
{
    for (size_t i = 0; i < w.size(); i++)
        w[i] *= 1 - depth + depth * (float)std::sin(TWO_PI * hz * (double)i / RATE);
}

// a finished loop: its loudness set and its start on a zero crossing
static Wave FinishLoop(Wave w, float peak)
{
    Normalize(w, peak);
    StartOnZero(w);
    return w;
}

// adds `shot` every `period` samples around the loop; tails wrap to the start
static void AddAroundLoop(Wave &w, const Wave &shot, size_t period, float gain)
{
    for (size_t at = 0; at < w.size(); at += period)
        for (size_t i = 0; i < shot.size(); i++)
            w[(at + i) % w.size()] += gain * shot[i];
}

static Wave Blast(double seconds, double cutoff, double thumpHz, double decay, uint32_t seed)
{
    Wave w = Silence(seconds);
    AddNoise(w, 1.0f, seed);
    LowPass(w, cutoff);
    LowPass(w, cutoff * 1.5);
    Wave thump = Silence(seconds);
    AddSweep(thump, thumpHz * 1.6, thumpHz * 0.6, 1.0f, 0);
    Normalize(w, 1);
    Mixin(w, thump, 0, 0.7f);
    Envelope(w, 0.004, decay);
    Normalize(w, 0.9f);   // the thump on top of the noise would clip
    return w;
}

static Wave Chime(const std::vector<double> &notes, double each)
{
    Wave w = Silence(each * notes.size() + 0.3);
    for (size_t k = 0; k < notes.size(); k++)
    {
        Wave n = Silence(each + 0.3);
        AddSweep(n, notes[k], notes[k], 1.0f, 0);
        AddSweep(n, notes[k] * 2, notes[k] * 2, 0.3f, 0);
        AddSweep(n, notes[k] * 3.01, notes[k] * 3.01, 0.12f, 0);
        Envelope(n, 0.005, 0.12);
        Mixin(w, n, (size_t)(k * each * RATE), 1.0f);
    }
    Normalize(w, 0.8f);   // overlapping notes would clip
    return w;
}

static bool SaveWav(const Wave &w, const std::string &game, const char *name)
{
    std::string path = game + "/sounds/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
    {
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    uint32_t dataBytes = (uint32_t)w.size() * 2;
    auto u32 = [&](uint32_t v) { unsigned char b[4] = { (unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24) }; fwrite(b, 1, 4, f); };
    auto u16 = [&](uint32_t v) { unsigned char b[2] = { (unsigned char)v, (unsigned char)(v >> 8) }; fwrite(b, 1, 2, f); };
    fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);            // PCM
    u16(1);            // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (float s : w)
    {
        long v = std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767);
        u16((uint32_t)(uint16_t)(int16_t)v);
    }
    bool ok = fclose(f) == 0;
    if (!ok)
        fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

static Wave EngineLoop()
{
    Wave w = Silence(1.0);
    for (int h = 1; h <= 8; h++)
        AddPartial(w, 42 * h, 1.0f / h, h * 0.7);
    AddPeriodicNoise(w, 60, 900, 7, 0.5f, 11);
    Throb(w, 0.2f, 6);
    return FinishLoop(w, 0.7f);
}

static Wave ElectroLoop()
{
    Wave w = Silence(1.0);
    for (int h = 1; h <= 20; h++)
        AddPartial(w, 100 * h, (h % 2 ? 1.0f : 0.5f) / h, 0);
    AddPeriodicNoise(w, 2000, 6000, 37, 0.6f, 12);
    Throb(w, 0.3f, 15);
    return FinishLoop(w, 0.6f);
}

static Wave FlameLoop()
{
    Wave w = Silence(1.0);
    AddPeriodicNoise(w, 40, 2500, 3, 1.0f, 13);
    Throb(w, 0.15f, 9);
    return FinishLoop(w, 0.7f);
}

static Wave FireLoop()
{
    Wave w = Silence(2.0);
    AddPeriodicNoise(w, 30, 800, 2, 0.6f, 14);   // partials every 2 Hz over two seconds stay periodic
    Noise n{ 99 };
    for (int k = 0; k < 40; k++)                  // crackles, each fully decayed before the loop ends
    {
        Wave pop = Silence(0.03);
        AddNoise(pop, 1.0f, 200 + k);
        HighPass(pop, 1500);
        Envelope(pop, 0.0005, 0.004);
        size_t at = (size_t)((NextNoise(n) + 1) * 0.5 * (w.size() - pop.size() - 1));
        Mixin(w, pop, at, 0.8f + 0.4f * NextNoise(n));
    }
    return FinishLoop(w, 0.6f);
}

static Wave LaserLoop()
{
    Wave w = Silence(1.0);
    for (size_t i = 0; i < w.size(); i++)
    {
        double t = (double)i / RATE;
        w[i] = (float)(std::sin(TWO_PI * 880 * t + 2.0 * std::sin(TWO_PI * 30 * t)) * 0.6 +
                       std::sin(TWO_PI * 1760 * t) * 0.2);
    }
    return FinishLoop(w, 0.8f);
}

static Wave GunShot(double seconds, uint32_t seed)
{
    Wave w = Silence(seconds);
    AddNoise(w, 1.0f, seed);
    LowPass(w, 3500);
    Wave body = Silence(seconds);
    AddSweep(body, 220, 90, 0.8f, 0);
    Mixin(w, body, 0, 1.0f);
    Envelope(w, 0.001, seconds / 5);
    Normalize(w, 0.9f);
    return w;
}

static Wave MachineGunLoop()
{
    Wave w = Silence(1.0);
    Wave shot = GunShot(0.06, 21);
    AddAroundLoop(w, shot, w.size() / 15, 0.9f);
    return FinishLoop(w, 0.8f);
}

bool WriteSounds(const std::string &game)
{
    bool ok = true;
    // one-shot sounds end in a short fade so nothing clicks when they stop; loops are written whole
    auto save = [&](const Wave &w, const char *name) {
        Wave out = w;
        size_t n = std::min(out.size(), (size_t)(0.02 * RATE));
        for (size_t i = 0; i < n; i++)
            out[out.size() - 1 - i] *= (float)i / n;
        ok = SaveWav(out, game, name) && ok;
    };
    auto saveLoop = [&](const Wave &w, const char *name) { ok = SaveWav(w, game, name) && ok; };

    saveLoop(EngineLoop(), "tank.wav");
    {
        Wave w = Silence(0.25);   // laying a mine: a dull click and a short beep
        AddSweep(w, 700, 700, 0.5f, 2);
        LowPass(w, 2000);
        Envelope(w, 0.002, 0.05);
        save(w, "menu.wav");
    }
    save(Blast(0.7, 900, 70, 0.12, 1), "cannonsmall.wav");
    save(Blast(1.0, 600, 50, 0.2, 2), "cannonmiddle.wav");
    {
        Wave w = Blast(0.3, 2500, 150, 0.04, 3);
        save(w, "impactsmall.wav");
    }
    {
        Wave w = Silence(0.9);    // rocket: a hissing whoosh
        AddNoise(w, 1.0f, 4);
        HighPass(w, 500);
        LowPass(w, 4000);
        Wave tone = Silence(0.9);
        AddSweep(tone, 300, 120, 0.3f, 1);
        Mixin(w, tone, 0, 1.0f);
        Envelope(w, 0.05, 0.25);
        Normalize(w, 0.8f);
        save(w, "rocketlauncher.wav");
    }
    save(GunShot(0.12, 5), "mg.wav");
    save(Chime({ 392, 523, 659 }, 0.08), "armor.wav");
    save(Chime({ 523, 659, 784, 1046 }, 0.07), "life.wav");
    save(Chime({ 1318, 1760, 1318, 1760 }, 0.05), "cash.wav");
    saveLoop(ElectroLoop(), "electro.wav");
    save(Blast(2.0, 400, 40, 0.5, 9), "tankexplode.wav");
    {
        Wave w = Silence(0.4);    // crate: splintering wood
        AddNoise(w, 1.0f, 10);
        HighPass(w, 300);
        LowPass(w, 2500);
        Envelope(w, 0.001, 0.06);
        Wave knock = Silence(0.4);
        AddSweep(knock, 320, 200, 0.6f, 0);
        Envelope(knock, 0.001, 0.05);
        Mixin(w, knock, 0, 1.0f);
        Normalize(w, 0.8f);
        save(w, "kiste.wav");
    }
    {
        Wave w = Blast(0.5, 300, 60, 0.08, 11);   // sandbag: a muffled thud
        LowPass(w, 500);
        Normalize(w, 0.8f);
        save(w, "sandsack.wav");
    }
    save(Blast(1.2, 700, 55, 0.3, 12), "enemy.wav");
    {
        Wave w = Blast(2.0, 350, 35, 0.6, 13);    // tower: a long rumble with falling rubble
        Noise n{ 77 };
        for (int k = 0; k < 25; k++)
        {
            Wave chunk = Silence(0.05);
            AddNoise(chunk, 1.0f, 300 + k);
            LowPass(chunk, 1800);
            Envelope(chunk, 0.001, 0.01);
            Mixin(w, chunk, (size_t)((0.2 + 1.5 * (NextNoise(n) + 1) / 2) * RATE), 0.4f);
        }
        Normalize(w, 0.9f);
        save(w, "turm.wav");
    }
    saveLoop(FlameLoop(), "flamethrower.wav");
    saveLoop(FireLoop(), "fire.wav");
    saveLoop(LaserLoop(), "laser.wav");
    {
        Wave w = Silence(0.6);    // charge: a rising whine
        AddSweep(w, 200, 1200, 0.6f, 1);
        LowPass(w, 3000);
        FadeEnds(w, 0.02);
        save(w, "charge.wav");
    }
    {
        Wave w = Silence(0.9);
        AddSweep(w, 300, 2000, 0.5f, 0);
        AddSweep(w, 303, 2010, 0.3f, 1);
        LowPass(w, 5000);
        FadeEnds(w, 0.03);
        save(w, "charge2.wav");
    }
    {
        Wave w = Silence(0.5);    // machine gun spinning up
        AddSweep(w, 60, 400, 0.6f, 1);
        AddNoise(w, 0.1f, 15);
        LowPass(w, 2500);
        FadeEnds(w, 0.02);
        save(w, "chargemg1.wav");
    }
    saveLoop(MachineGunLoop(), "chargemg2.wav");
    {
        Wave w = Silence(0.6);    // machine gun spinning down
        AddSweep(w, 400, 50, 0.6f, 1);
        LowPass(w, 2000);
        Envelope(w, 0.005, 0.25);
        FadeEnds(w, 0.01);
        save(w, "chargemg3.wav");
    }
    return ok;
}
