// tests/engine/test_hge_textures.cpp - texture loading, sizes, locks and unlocks through the headless engine
#include "tests/fixtures/hge_folder.h"

#include "stb_image_write.h"

#include <vector>

typedef HgeFolderTest HgeTextures;

// a 3 by 2 picture whose pixels are known, with one transparent pixel
static void WritePicture(const std::string &path)
{
    const unsigned char rgba[] = {
        255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,
        10, 20, 30, 0,    255, 255, 255, 128, 1, 2, 3, 4,
    };
    ASSERT_TRUE(stbi_write_png(path.c_str(), 3, 2, 4, rgba, 3 * 4));
}

TEST_F(HgeTextures, LoadGivesArgbRowsAndNewTextureEachTime)
{
    std::filesystem::create_directories(folder + "/images");
    WritePicture(folder + "/images/quob.png");
    HTEXTURE a = hge->Texture_Load("images//quob.png", 0, false);
    HTEXTURE b = hge->Texture_Load("images\\quob.png", 0, false);
    ASSERT_NE(0u, a);
    ASSERT_NE(0u, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(3, hge->Texture_GetWidth(a));
    EXPECT_EQ(2, hge->Texture_GetHeight(a));

    DWORD *pa = hge->Texture_Lock(a, false, 0, 0, 0, 0);
    DWORD *pb = hge->Texture_Lock(b, true, 0, 0, 0, 0);   // two locked at once
    ASSERT_TRUE(pa);
    ASSERT_TRUE(pb);
    const DWORD want[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x000A141E, 0x80FFFFFF, 0x04010203 };
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(want[i], pb[i]) << "pixel " << i;
    pa[0] = 0x12345678;   // writing one texture leaves the other copy alone
    hge->Texture_Unlock(a);
    hge->Texture_Unlock(b);
    EXPECT_EQ(0xFFFF0000, hge->Texture_Lock(b, true, 0, 0, 0, 0)[0]);
    EXPECT_EQ(0x12345678u, hge->Texture_Lock(a, true, 0, 0, 0, 0)[0]);
}

TEST_F(HgeTextures, BadHandlesAndFilesGiveNothing)
{
    WriteFile("images/broken.png", "not a picture");
    EXPECT_EQ(0u, hge->Texture_Load("images//missing.png", 0, false));
    EXPECT_EQ(0u, hge->Texture_Load("images//broken.png", 0, false));
    EXPECT_EQ(nullptr, hge->Texture_Lock(0, true, 0, 0, 0, 0));
    EXPECT_EQ(0, hge->Texture_GetWidth(0));
    hge->Texture_Unlock(0);
    hge->Texture_Free(0);

    HTEXTURE t = hge->Texture_Create(4, 4);
    ASSERT_NE(0u, t);
    hge->Texture_Free(t);
    HTEXTURE later = hge->Texture_Create(8, 8);   // may take the freed slot
    EXPECT_EQ(nullptr, hge->Texture_Lock(t, true, 0, 0, 0, 0));
    EXPECT_EQ(0, hge->Texture_GetWidth(t));
    hge->Texture_Free(t);                         // a stale handle frees nothing
    EXPECT_EQ(8, hge->Texture_GetWidth(later));
}

TEST_F(HgeTextures, LockRules)
{
    HTEXTURE t = hge->Texture_Create(1024, 576);
    ASSERT_NE(0u, t);
    DWORD *p = hge->Texture_Lock(t, false, 0, 0, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(0u, p[0]);                   // created transparent black
    EXPECT_EQ(0u, p[1024 * 576 - 1]);
    EXPECT_EQ(nullptr, hge->Texture_Lock(t, true, 0, 0, 0, 0));   // already locked
    p[575 * 1024 + 1023] = 0xFF00FF00;
    hge->Texture_Unlock(t);

    DWORD *rect = hge->Texture_Lock(t, true, 1000, 570, 24, 6);
    ASSERT_TRUE(rect);
    EXPECT_EQ(0xFF00FF00u, rect[5 * 1024 + 23]);   // rows stay the texture's width
    hge->Texture_Unlock(t);
    EXPECT_EQ(nullptr, hge->Texture_Lock(t, true, 1000, 570, 25, 6));   // outside the texture
    EXPECT_EQ(0u, hge->Texture_Create(0, 5));
}
