// tests/engine/test_hge_folder.h - a headless engine pointed at a fresh temporary data folder
#ifndef TESTS_ENGINE_TEST_HGE_FOLDER_H
#define TESTS_ENGINE_TEST_HGE_FOLDER_H

#include "engine/hge_headless.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class HgeFolderTest : public ::testing::Test
{
protected:
    HGEHeadless *hge = 0;
    std::string folder;

    void SetUp() override
    {
        char name[] = "/tmp/quob_engine_XXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        folder = name;
        hge = hgeCreateHeadless();
        ASSERT_TRUE(hge);
        hge->SetDataRoot(folder.c_str());
    }

    void TearDown() override
    {
        if (hge)
            hge->Release();
        std::filesystem::remove_all(folder);
    }

    void WriteFile(const std::string &name, const std::string &bytes)
    {
        std::filesystem::path path = folder + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::string &name)
    {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

#endif
