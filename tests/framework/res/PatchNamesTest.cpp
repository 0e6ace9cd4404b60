/*
 * Pins how resource paths and streamed file addresses turn into flat download names, and which
 * names are accepted for a download.
 */
#include "framework/res/PatchNames.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

TEST(PatchNamesTest, ResourcePathsBecomeFlatNames) {
    EXPECT_EQ(PatchFileName("en/UIPrefabText"), "en_!_UIPrefabText");
    EXPECT_EQ(PatchFileName("Sprites/Food/Bun"), "Sprites_!_Food_!_Bun");
    EXPECT_EQ(PatchFileName("config"), "config");
}

TEST(PatchNamesTest, StreamedFilesAreNamedWithoutExtension) {
    // The folder and only the last extension are dropped, so "archive.tar.gz" keeps ".tar".
    EXPECT_EQ(StreamingPatchName("Config.json"), "Config");
    EXPECT_EQ(StreamingPatchName("en/language.txt"), "language");
    EXPECT_EQ(StreamingPatchName("archive.tar.gz"), "archive.tar");
    EXPECT_EQ(StreamingPatchName("http://host/a/Config.json"), "Config");
    // A leading dot does not start an extension; otherwise the name would become empty.
    EXPECT_EQ(StreamingPatchName(".patchIndex"), ".patchIndex");
}

TEST(PatchNamesTest, OnlyPlainNamesAreSafeDownloadNames) {
    for (const char* good : {"en_!_UIPrefabText", ".patchIndex", "Config", "a..b"})
        EXPECT_TRUE(IsSafeDownloadName(good)) << good;
    // The explicit length 3 keeps the NUL inside the string. The last entry is refused for its 256
    // characters.
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("../x"),
                                   std::string("a/b"), std::string("/etc/passwd"), std::string("a\\b"),
                                   std::string("a\0b", 3), std::string("line\nbreak"), std::string(256, 'x')})
        EXPECT_FALSE(IsSafeDownloadName(bad)) << bad;
}

} // namespace
} // namespace bc::test
