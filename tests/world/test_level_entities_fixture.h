// tests/world/test_level_entities_fixture.h - headless engine, presets, sounds and sprite tables for entity tests
#ifndef TESTS_WORLD_TEST_LEVEL_ENTITIES_FIXTURE_H
#define TESTS_WORLD_TEST_LEVEL_ENTITIES_FIXTURE_H

#include "engine/hgeparticle.h"
#include "engine/hgesprite.h"
#include "shell/resources.h"
#include "shell/shell.h"
#include "tests/engine/test_hge_folder.h"
#include "world/entities.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

// every preset file carries its own number as its emission rate, so a system shows which file it came from
inline std::string PresetBytes(int number)
{
    unsigned char record[PARTICLE_PRESET_SIZE] = { 0 };
    int32_t emission = number;
    float lifetime = -1;
    memcpy(record + 4, &emission, 4);
    memcpy(record + 8, &lifetime, 4);
    return std::string((const char *)record, sizeof record);
}

// sprite widths are chosen per entry (10 + 2 * index), so a radius shows which entry it was taken from
inline float TestSpriteWidth(int index)
{
    return 10.0f + 2 * index;
}

class WorldEntityTest : public HgeFolderTest
{
protected:
    HGEHeadless *engine = 0;     // the folder test's engine, also the game's hge while a test runs
    std::vector<std::pair<hgeSprite **, int>> tables;
    // world state the tests change, put back afterwards for the other tests of the program
    int savedEditorLayer = 0, savedRestartPending = 0, savedMaxDecals = 0, savedLocalPlayer = 0;
    Player savedPlayer = {};
    std::vector<hgeSprite *> savedSprites;   // entries other tests left in the tables

    void SetUp() override
    {
        HgeFolderTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        engine = hge;
        ::hge = engine;
        for (int n : { 1, 2, 3, 5, 6, 7, 8, 9 })
            WriteFile("particles/par" + std::to_string(n) + ".psi", PresetBytes(n));
        for (int i = 0; i < SOUND_COUNT; i++)
            sounds[i] = i == 2 ? 0 : engine->Effect_Load("sound in memory", 1);
        tables = { { projectileSprites, PROJECTILE_SPRITES }, { miscSprites, MISC_SPRITES },
                   { decalSprites, DECAL_SPRITES }, { objectSprites, OBJECT_SPRITES },
                   { enemySprites, ENEMY_SPRITES }, { vehicleSprites, VEHICLE_SPRITES },
                   { obstacleSprites, OBSTACLE_SPRITES }, { coronaSprites, CORONA_SPRITES },
                   { pickupSprites, PICKUP_SPRITES } };
        for (auto &t : tables)
            for (int i = 0; i < t.second; i++)
            {
                savedSprites.push_back(t.first[i]);
                t.first[i] = new hgeSprite(0, 0, 0, TestSpriteWidth(i), 8);
            }
        savedEditorLayer = editorLayer;
        savedRestartPending = restartPending;
        savedMaxDecals = maxDecals;
        savedLocalPlayer = localPlayer;
        savedPlayer = players[0];
        editorLayer = 0;
        restartPending = 0;
        maxDecals = 5000;
        scrollX = scrollY = 0;
        localPlayer = 0;
        players[0].x = players[0].y = 0;
        explosions.burningCount = 0;
        srand(1);
    }

    void TearDown() override
    {
        EmptyAllLists();
        editorLayer = savedEditorLayer;
        restartPending = savedRestartPending;
        maxDecals = savedMaxDecals;
        localPlayer = savedLocalPlayer;
        players[0] = savedPlayer;
        scrollX = scrollY = 0;
        explosions.burningCount = 0;
        size_t saved = 0;
        for (auto &t : tables)
            for (int i = 0; i < t.second; i++)
            {
                delete t.first[i];
                t.first[i] = saved < savedSprites.size() ? savedSprites[saved] : 0;
                saved++;
            }
        for (int i = 0; i < SOUND_COUNT; i++)
        {
            engine->Effect_Free(sounds[i]);
            sounds[i] = 0;
        }
        ::hge = 0;
        HgeFolderTest::TearDown();
    }

    static void EmptyAllLists()
    {
        restartPending = 1;   // silent: no wrecks, pickups or shrapnel appear while emptying
        EmptyEntityLists();
        while (targetMarks.head)
            RemoveTargetMark(targetMarks.head->tag);
        restartPending = 0;
    }

    // the sound slot of a played effect, -1 when it is none of the table
    static int SlotOf(HEFFECT effect)
    {
        for (int i = 0; i < SOUND_COUNT; i++)
            if (effect && sounds[i] == effect)
                return i;
        return -1;
    }

    // (slot, volume) of every sound played since the last ClearRecords
    std::vector<std::pair<int, int>> Played()
    {
        std::vector<std::pair<int, int>> played;
        for (const RecordedSound &s : engine->Sounds())
            played.push_back({ SlotOf(s.effect), s.volume });
        return played;
    }

    static int PresetOf(const hgeParticleSystem *ps)
    {
        return ps ? ps->info.nEmission : -1;
    }

    static bool Started(const hgeParticleSystem *ps)
    {
        return ps && ps->GetAge() >= 0;
    }
};

#endif
