// tests/shell/test_level_loads_free.cpp - a hundred loads of the shipped levels and the game's tear-down leave
// nothing behind: no block lost, and the heap back where it stood before the resources were loaded
#include "tests/fixtures/game_data.h"

#include "shell/shell.h"
#include "world/level.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <stddef.h>

#include <vector>

// a sanitized build counts the bytes held exactly (its allocator's count of those allocated and not yet
// freed) and finds the lost ones. glibc's own figures count the freed blocks each thread keeps at hand as
// held, so the plain build checks only that the loads and the tear-down run through
#ifdef QUOB_SANITIZED
#include <sanitizer/lsan_interface.h>
extern "C" size_t __sanitizer_get_current_allocated_bytes();   // GCC ships no header for it
#endif

namespace
{

const int SHIPPED_LEVELS[] = { 0, 1, 2, 3, 100 };
const int SHIPPED_COUNT = (int)(sizeof SHIPPED_LEVELS / sizeof *SHIPPED_LEVELS);
const int LOADS = 100;

// the program's run: its resources, the loads of the given levels as its level restart makes them (the
// title scene's first load included), and its tear-down. Returns the things the loads put on the ground
// and in the level's lists, -1 when the resources could not be loaded
int RunGame(const std::vector<int> &levels)
{
    if (!LoadResources())
        return -1;
    int things = 0;
    for (size_t i = 0; i < levels.size(); i++)
    {
        firstLoad = i == 0;
        levelNumber = levels[i];
        restartPending = 1;
        RestartLevel();
        things += grounds.count + dirtMaps.count + obstacles.count + objects.count + vehicles.count + enemies.count;
    }
    FreeResources();
    return things;
}

}   // namespace

TEST_F(GameDataTest, AHundredLevelLoadsAndTheTearDownLeakNothing)
{
    // a first run over every level gives the engine's tables, the ini texts it keeps and the lists' grids
    // the sizes they keep for the program's life. It ends on the title scene and the hundred loads on the
    // arena: a world the tear-down left standing would show as the difference between the two
    std::vector<int> firstRun(SHIPPED_LEVELS, SHIPPED_LEVELS + SHIPPED_COUNT);
    firstRun.push_back(0);
    ASSERT_LT(0, RunGame(firstRun));
    std::vector<int> loads;
    for (int i = 0; i < LOADS; i++)
        loads.push_back(SHIPPED_LEVELS[i % SHIPPED_COUNT]);
    ASSERT_EQ(100, loads.back());
#ifdef QUOB_SANITIZED
    size_t before = __sanitizer_get_current_allocated_bytes();
#endif
    ASSERT_LT(0, RunGame(loads)) << "the loads put nothing into the world";
#ifdef QUOB_SANITIZED
    EXPECT_EQ(before, __sanitizer_get_current_allocated_bytes())
        << "bytes held after the tear-down that were not held before the loads";
    EXPECT_EQ(0, __lsan_do_recoverable_leak_check()) << "the leak report above names the blocks";
#endif
}
