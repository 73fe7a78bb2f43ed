// tests/shell/test_render_fixture.h - headless engine, marked sprites and a decodable font for the render tests
#ifndef TESTS_SHELL_TEST_RENDER_FIXTURE_H
#define TESTS_SHELL_TEST_RENDER_FIXTURE_H

#include "engine/hge_headless.h"
#include "engine/hgefont.h"
#include "engine/hgesprite.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "shell/shell.h"
#include "world/entities.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

// every test sprite sits on texture 0, whose texture coordinates are pixels, so the source x of a
// drawn quad tells which table entry drew it
enum
{
    MARK_GROUND = 10000,     // + 9 set + tile
    MARK_DIRT = 20000,       // + 4 p + q
    MARK_DECAL = 30000,      // + type
    MARK_INTERFACE = 40000,  // + index
    MARK_CURSOR = 50000,
    MARK_MINIMAP = 51000,
    MARK_MINIMAP_FRAME = 52000,
    FONT_PICTURE_WIDTH = 2048,   // letters of the font: source x = 16 * character code on its own picture
};

inline int QuadMark(const RecordedQuad &q) { return (int)(q.quad.v[0].tx + 0.5f); }
inline float QuadZ(const RecordedQuad &q) { return q.quad.v[0].z; }

// one text written by the font: its letters lie side by side on one top line
struct DrawnText
{
    std::string text;
    float left, right, top;
    DWORD colour;
    float z;
};

class RenderTest : public ::testing::Test
{
protected:
    HGEHeadless *engine = 0;
    char folder[64] = "";
    std::vector<hgeSprite **> made;

    hgeSprite *Make(hgeSprite **slot, int mark, float w, float h, float hotX, float hotY)
    {
        *slot = new hgeSprite(0, (float)mark, 0.0f, w, h);
        (*slot)->SetHotSpot(hotX, hotY);
        made.push_back(slot);
        return *slot;
    }

    void SetUp() override
    {
        engine = hgeCreateHeadless();
        hge = engine;
        for (int s = 0; s < GROUND_SETS; s++)
            for (int t = 0; t < GROUND_SHAPES; t++)
                Make(&groundTiles[s][t], MARK_GROUND + 9 * s + t, 64, 64, 32, 32);
        for (int p = 0; p < DIRT_TILES; p++)
            for (int q = 0; q < DIRT_TILES; q++)
                Make(&dirtTiles[p][q], MARK_DIRT + 4 * p + q, 256, 256, 128, 128);
        for (int i = 0; i < DECAL_SPRITES; i++)
            Make(&decalSprites[i], MARK_DECAL + i, 32, 32, 16, 16);
        Make(&interfaceSprites[0], MARK_INTERFACE + 0, 1024, 72, 512, 0);
        Make(&interfaceSprites[1], MARK_INTERFACE + 1, 100, 72, 50, 0);
        for (int i = 2; i < 5; i++)
            Make(&interfaceSprites[i], MARK_INTERFACE + i, 40, 72, 20, 0);
        Make(&interfaceSprites[5], MARK_INTERFACE + 5, 50, 72, 25, 0);
        Make(&cursorSprite, MARK_CURSOR, 32, 32, 15.5f, 15.5f);
        Make(&minimapSprite, MARK_MINIMAP, 190, 160, 0, 0);
        Make(&minimapFrameSprite, MARK_MINIMAP_FRAME, 192, 162, 0, 0);
        MakeFont();

        screenWidth = 1024;
        screenHeight = 768;
        levelNumber = 1;
        editorLayer = 0;
        menuShown = 0;
        restartPending = 0;
        localPlayer = 0;
        scrollX = scrollY = 0;
        debugOverlay = 0;
        interfaceBarY = 0;
        minimapShown = 1;
        connected = 0;
        playerListHeld = 0;
        scoreboardShown = 0;
        gotoLevelDialog = saveLevelDialog = 0;
        countdownActive = 0;
        countdownValue = 0;
        for (int i = 0; i < FPS_GATE_COUNT; i++)
            fpsGates[i] = 1;
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            players[i] = Player();
            players[i].x = players[i].y = -150.0f;
            players[i].life = -1.0f;
            players[i].dead = 1;
            players[i].weapon = 1;
        }
        engine->SetFPS(30);
        frameRate = 30;
        engine->SetMousePos(300.0f, 200.0f);
    }

    void TearDown() override
    {
        restartPending = 1;   // silent emptying
        ListEmpty(grounds, RemoveGroundTile);
        ListEmpty(dirtMaps, RemoveDirtMap);
        ListEmpty(decals, RemoveDecal);
        restartPending = 0;
        delete fnt;
        fnt = 0;
        for (hgeSprite **slot : made)
        {
            delete *slot;
            *slot = 0;
        }
        if (folder[0])
        {
            std::string cmd = std::string("rm -rf ") + folder;
            if (system(cmd.c_str()) != 0)
                ADD_FAILURE() << "could not remove " << folder;
        }
        engine->Release();
        hge = 0;
    }

    // letters of 8 by 16 pixels, none spaced, each at source x = 16 * its code of a blank picture
    void MakeFont()
    {
        snprintf(folder, sizeof folder, "/tmp/quob_render_XXXXXX");
        ASSERT_TRUE(mkdtemp(folder));
        std::string picture = std::string(folder) + "/font.tga";
        FILE *f = fopen(picture.c_str(), "wb");
        ASSERT_TRUE(f);
        // an uncompressed 32-bit targa image, 2048 by 16
        unsigned char header[18] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     FONT_PICTURE_WIDTH & 0xFF, FONT_PICTURE_WIDTH >> 8, 16, 0, 32, 8 };
        fwrite(header, 1, sizeof header, f);
        std::vector<unsigned char> pixels(FONT_PICTURE_WIDTH * 16 * 4, 0xFF);
        fwrite(pixels.data(), 1, pixels.size(), f);
        fclose(f);
        std::string path = std::string(folder) + "/test.fnt";
        f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        fprintf(f, "[HGEFONT]\nBitmap=font.tga\n");
        for (int c = 32; c < 127; c++)
            fprintf(f, "Char=%02X,%d,0,8,16,0,0\n", c, 16 * c);
        fclose(f);
        engine->SetDataRoot(folder);
        fnt = new hgeFont("test.fnt");
    }

    // the font's letters of the last frame, joined into texts
    std::vector<DrawnText> Texts()
    {
        std::vector<DrawnText> texts;
        bool open = false;
        for (const RecordedQuad &q : engine->Quads())
        {
            int mark = (int)(q.quad.v[0].tx * FONT_PICTURE_WIDTH + 0.5f);
            if (q.quad.tex == 0 || mark < 16 * 32 || mark >= 16 * 127 || mark % 16 != 0)
            {
                open = false;
                continue;
            }
            char c = (char)(mark / 16);
            const hgeVertex &v = q.quad.v[0];
            if (open && texts.back().top == v.y && fabsf(texts.back().right - v.x) < 0.01f &&
                texts.back().colour == v.col)
            {
                texts.back().text += c;
                texts.back().right = q.quad.v[1].x;
            }
            else
            {
                texts.push_back(DrawnText{ std::string(1, c), v.x, q.quad.v[1].x, v.y, v.col, v.z });
                open = true;
            }
        }
        return texts;
    }

    const DrawnText *FindText(const std::vector<DrawnText> &texts, const std::string &text)
    {
        for (const DrawnText &t : texts)
            if (t.text == text)
                return &t;
        return 0;
    }
    const DrawnText *FindText(std::vector<DrawnText> &&, const std::string &) = delete;   // would dangle
    bool HasText(const std::string &text)
    {
        std::vector<DrawnText> texts = Texts();
        return FindText(texts, text) != 0;
    }

    std::vector<const RecordedQuad *> QuadsMarked(int mark)
    {
        std::vector<const RecordedQuad *> found;
        for (const RecordedQuad &q : engine->Quads())
            if (QuadMark(q) == mark)
                found.push_back(&q);
        return found;
    }
};

#endif
