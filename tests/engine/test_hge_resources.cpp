// tests/engine/test_hge_resources.cpp - whole files by data path, the log file, drawing records
#include "tests/fixtures/hge_folder.h"

#include <string.h>

typedef HgeFolderTest HgeResources;

TEST_F(HgeResources, LoadsWholeFileBySeparatorForms)
{
    std::string bytes("ab\0\r\ncd", 7);
    WriteFile("levels/level007.gnd", bytes);
    const char *names[] = { "levels//level007.gnd", "levels\\level007.gnd", "levels/level007.gnd" };
    for (const char *name : names)
    {
        DWORD size = 99;
        void *data = hge->Resource_Load(name, &size);
        ASSERT_TRUE(data) << name;
        EXPECT_EQ(7u, size);
        EXPECT_EQ(0, memcmp(data, bytes.data(), 7));
        hge->Resource_Free(data);
    }
    DWORD size = 99;
    EXPECT_EQ(nullptr, hge->Resource_Load("levels//level008.gnd", &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(nullptr, hge->Resource_Load("levels", &size));   // a folder is no file
    hge->Resource_Free(0);
    WriteFile("empty.bin", "");
    void *empty = hge->Resource_Load("empty.bin", &size);
    EXPECT_TRUE(empty);
    EXPECT_EQ(0u, size);
    hge->Resource_Free(empty);
}

TEST_F(HgeResources, LogStartsFreshAndAppendsLines)
{
    WriteFile("quob.log", "old run\n");
    hge->System_SetState(HGE_LOGFILE, "quob.log");
    hge->System_Log("Font %s has incorrect format.", "font1.fnt");
    hge->System_Log("second %d", 2);
    EXPECT_EQ("Font font1.fnt has incorrect format.\nsecond 2\n", ReadFile("quob.log"));
}

TEST_F(HgeResources, SceneRecordsHoldOneFrame)
{
    hgeQuad q = {};
    q.tex = 7;
    q.blend = BLEND_DEFAULT;
    q.v[2].z = 0.25f;
    hge->Gfx_BeginScene(0);
    hge->Gfx_RenderQuad(&q);
    hge->Gfx_RenderLine(1, 2, 1, 2, 0xFF00FF00, 0.5f);
    hge->Gfx_EndScene();
    ASSERT_EQ(1u, hge->Quads().size());
    EXPECT_EQ(7u, hge->Quads()[0].quad.tex);
    EXPECT_EQ(0.25f, hge->Quads()[0].quad.v[2].z);
    ASSERT_EQ(1u, hge->Lines().size());
    EXPECT_EQ(0xFF00FF00u, hge->Lines()[0].color);
    hge->Gfx_BeginScene(0);
    EXPECT_TRUE(hge->Quads().empty());
    EXPECT_EQ(2, hge->SceneCount());
    EXPECT_FALSE(hge->Gfx_BeginScene(5));   // no render targets
}
