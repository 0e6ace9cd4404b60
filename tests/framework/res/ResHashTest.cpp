/*
 * Pins the two hash functions to fixed values and shows how a cache file name is built from one of
 * them.
 */
#include "framework/res/ResHash.h"

#include "framework/res/ResManager.h"

#include <gtest/gtest.h>
#include <string>

namespace bc::test {
namespace {

struct HashCase {
    std::string text;
    std::uint32_t fnv1a;
};

// Published FNV-1a test vectors: cache file names must never change between builds.
TEST(ResHashTest, StableHash32IsFnv1a) {
    const HashCase cases[] = {
        {"", 2166136261U},
        {"a", 0xE40C292CU},
        {"foobar", 0xBF9CF968U},
    };
    for (const HashCase& c : cases)
        EXPECT_EQ(StableHash32(c.text), c.fnv1a) << c.text;
}

TEST(ResHashTest, CacheFileIsTheDirectoryFollowedByTheDecimalHash) {
    // No separator is added: the decimal hash 3214735720, which is 0xBF9CF968, follows the "7"
    // directly. A directory meant as a folder must end in a slash, as "cache/" does.
    EXPECT_EQ(ResManager::AssetCacheFile("/data/ADImages/7", "foobar"), "/data/ADImages/73214735720");
    EXPECT_EQ(ResManager::AssetCacheFile("cache/", "a"), "cache/3826002220");
}

TEST(ResHashTest, Crc32MatchesTheStandardCheckValue) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0xCBF43926U);
    EXPECT_EQ(Crc32({}), 0U);
}

} // namespace
} // namespace bc::test
