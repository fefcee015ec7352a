/*
 * Checks DeleteFlvFiles on a scratch folder: ".flv" names match in any letter case, a bare ".flv"
 * and a read-only file included. Other names and files inside sub-folders are left alone.
 */
#include "forms/flv_cache_cleaner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/fake_parts.h"

namespace flickport {
namespace {

void Touch(const std::filesystem::path& file)
{
    std::ofstream(file) << "x";
}

TEST(FlvCacheCleanerTest, DeletesFlvFilesOfTheFolderOnly)
{
    const auto folder = testing_support::ScratchFolder("flv");
    for (const char* name : {"a.flv", "B.FLV", ".flv", "c.mp4", "flv", "d.flv.part"})
        Touch(folder / name);
    std::filesystem::create_directories(folder / "sub.flv");
    Touch(folder / "sub.flv" / "e.flv");
    Touch(folder / "readonly.flv");
    // Making the file owner-read only checks that protection does not stop its deletion.
    std::filesystem::permissions(folder / "readonly.flv", std::filesystem::perms::owner_read);

    // 4 counts a.flv, B.FLV, .flv and readonly.flv; sub.flv is a directory and is skipped.
    EXPECT_EQ(DeleteFlvFiles(folder), 4);
    for (const char* gone : {"a.flv", "B.FLV", ".flv", "readonly.flv"})
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
    for (const char* kept : {"c.mp4", "flv", "d.flv.part", "sub.flv/e.flv"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

TEST(FlvCacheCleanerTest, MissingOrEmptyFolderIsLeftAlone)
{
    EXPECT_EQ(DeleteFlvFiles(""), 0);
    // An empty path and a missing folder both return 0.
    EXPECT_EQ(DeleteFlvFiles("/no/such/folder"), 0);
}

} // namespace
} // namespace flickport
