#include "presentation/StaticData.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace bc::test {
namespace {

// The list is what asset checks walk: a path listed twice would hide a clip
// that is missing from it.
TEST(StaticData, TheClipListHoldsEachPathOnce) {
    std::set<std::string> paths;
    for (const char* path : StaticData::AllAudioPaths)
        EXPECT_TRUE(paths.insert(path).second) << path;
}

} // namespace
} // namespace bc::test
