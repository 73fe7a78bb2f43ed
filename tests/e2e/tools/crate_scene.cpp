// tests/e2e/tools/crate_scene.cpp - what shoot_crate.sh reads from its screenshots of level 1 (binary PPM
// files of the window):
//   crate_scene road A B            share (per mille) of the pixels of the road the tank drives on that differ
//   crate_scene crates SHOT         centre x y of every wooden crate on the rows where level 1's crates stand
//   crate_scene differ A B X Y R    share (percent) of the pixels within R of (X, Y) that differ
//   crate_scene fire SHOT X Y R     pixels of flame colour within R of (X, Y)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
struct Picture { int w = 0, h = 0; std::vector<unsigned char> rgb; };
static bool Load(const char *path, Picture &p)
{
    FILE *f = fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    bool ok = fscanf(f, "P6 %d %d %d", &p.w, &p.h, &max) == 3 && max == 255 && fgetc(f) != EOF;
    if (ok) { p.rgb.resize((size_t)p.w * p.h * 3); ok = fread(p.rgb.data(), 1, p.rgb.size(), f) == p.rgb.size(); }
    fclose(f);
    return ok;
}
static const unsigned char *At(const Picture &p, int x, int y) { return &p.rgb[((size_t)y * p.w + x) * 3]; }
static bool Differs(const Picture &a, const Picture &b, int x, int y)
{
    const unsigned char *p = At(a, x, y), *q = At(b, x, y);
    return abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]) > 60;
}
static bool Wood(const unsigned char *c)   // the crates' planks: warm brown, red over green over blue
{
    int r = c[0], g = c[1], b = c[2];
    return r >= 120 && r <= 215 && r - g >= 25 && r - g <= 70 && g - b >= 30 && g - b <= 80;
}
static bool Flame(const unsigned char *c) { return c[0] >= 190 && c[0] - c[1] >= 70 && c[2] <= 90; }
int main(int argc, char **argv)
{
    if (argc < 3) return 2;
    Picture a, b;
    if (!Load(argv[2], a)) return 2;
    if (!strcmp(argv[1], "road") && argc == 4 && Load(argv[3], b) && a.w == b.w && a.h == b.h)
    {
        long n = 0, d = 0;
        for (int y = 200; y < 280; y++)
            for (int x = 0; x < a.w; x++, n++)
                d += Differs(a, b, x, y);
        printf("%ld\n", n ? d * 1000 / n : 0);
        return 0;
    }
    if (!strcmp(argv[1], "crates"))
    {
        // crates 0..20 of the level stand at y 392, 424 and 552; one is 32 pixels wide
        for (int row : { 392, 424, 552 })
        {
            int run = 0, from = 0;
            for (int x = 0; x <= a.w; x++)
            {
                int wood = 0;
                for (int y = row - 6; x < a.w && y <= row + 6; y++)
                    wood += Wood(At(a, x, y));
                if (x < a.w && wood >= 5) { if (!run) from = x; run++; continue; }
                if (run >= 16 && run <= 48) printf("%d %d\n", from + run / 2, row);
                run = 0;
            }
        }
        return 0;
    }
    if (!strcmp(argv[1], "differ") && argc == 7 && Load(argv[3], b))
    {
        int cx = atoi(argv[4]), cy = atoi(argv[5]), r = atoi(argv[6]);
        long n = 0, d = 0;
        for (int y = cy - r; y <= cy + r; y++)
            for (int x = cx - r; x <= cx + r; x++)
                if (x >= 0 && y >= 0 && x < a.w && y < a.h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    n++, d += Differs(a, b, x, y);
        printf("%ld\n", n ? d * 100 / n : 0);
        return 0;
    }
    if (!strcmp(argv[1], "fire") && argc == 6)
    {
        int cx = atoi(argv[3]), cy = atoi(argv[4]), r = atoi(argv[5]), n = 0;
        for (int y = cy - r; y <= cy + r; y++)
            for (int x = cx - r; x <= cx + r; x++)
                if (x >= 0 && y >= 0 && x < a.w && y < a.h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    n += Flame(At(a, x, y));
        printf("%d\n", n);
        return 0;
    }
    return 2;
}
