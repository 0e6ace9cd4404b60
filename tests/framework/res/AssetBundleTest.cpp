/*
 * Checks the binary bundle format from both ends: what Write produces, Parse must give back
 * unchanged, and damaged input must be refused with a reason. A refusal is an empty result
 * together with a text in the error argument. Most tests build their bytes with BundleOf; the
 * damage tests then cut or overwrite them and, where a later check is the target, call Reseal so
 * that the checksum does not stop the parse first.
 */
#include "framework/res/AssetBundle.h"

#include "tests/framework/res/ResFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

// Covers seven kinds and the awkward contents: a blob with NUL and 0xFF bytes, and an empty text.
// The blob is given its length of 4, because a plain literal would end at its first NUL.
std::vector<BundleAsset> SampleAssets() {
    return {
        {AssetKind::Text, "json", "UIPrefabText", R"({"Play":"Spielen"})"},
        {AssetKind::Bytes, "bytes", "Blob", std::string("\0\1\2\xFF", 4)},
        {AssetKind::Sprite, "svg", "Sprites/Bun", "<svg/>"},
        {AssetKind::Audio, "wav", "Win", "RIFF...."},
        {AssetKind::Font, "ttf", "Dejavu", "font"},
        {AssetKind::Prefab, "json", "Prefabs/Tip", R"({"root":{"name":"Tip"}})"},
        {AssetKind::Scene, "json", "Scenes/GamePlay", R"({"objects":[]})"},
        {AssetKind::Text, "txt", "Empty", ""},
    };
}

TEST(AssetBundleTest, RoundTripKeepsEveryAssetInOrder) {
    const std::string bytes = BundleOf(SampleAssets());
    std::string error;
    const std::optional<AssetBundle> bundle = AssetBundle::Parse(bytes, error);
    ASSERT_TRUE(bundle) << error;
    const std::vector<BundleAsset> expected = SampleAssets();
    // Stops the test on a wrong count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(bundle->assets().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bundle->assets()[i].kind, expected[i].kind);
        EXPECT_EQ(bundle->assets()[i].format, expected[i].format);
        EXPECT_EQ(bundle->assets()[i].name, expected[i].name);
        EXPECT_EQ(bundle->assets()[i].data, expected[i].data);
    }
    // Scene paths are full names, not the last component that Find matches.
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Scenes/GamePlay"});
}

TEST(AssetBundleTest, FindMatchesTheLastNameComponentAndTheKind) {
    std::string error;
    // The written bytes are a temporary that ends with this statement, so the lookups below need a
    // bundle that does not point into them.
    const std::optional<AssetBundle> bundle = AssetBundle::Parse(BundleOf(SampleAssets()), error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Find("Bun", ResourceType::Sprite)->name, "Sprites/Bun");
    // A text load accepts both the Text and the Bytes kind, but no sprite.
    EXPECT_EQ(bundle->Find("Blob", ResourceType::TextAsset)->kind, AssetKind::Bytes);
    EXPECT_EQ(bundle->Find("Bun", ResourceType::TextAsset), nullptr) << "a sprite does not serve a text load";
    EXPECT_EQ(bundle->Find("Missing", ResourceType::TextAsset), nullptr);
    EXPECT_EQ(bundle->Find("GamePlay", ResourceType::Scene)->kind, AssetKind::Scene);
}

TEST(AssetBundleTest, EveryTruncationIsRefused) {
    const std::string bytes = BundleOf(SampleAssets());
    // Tries each length from 0 to one byte short of the whole, which includes cuts inside the
    // header.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Parse(std::string_view(bytes).substr(0, size), error)) << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetBundleTest, TruncationIsRefusedEvenWithAResealedChecksum) {
    const std::string whole = BundleOf(SampleAssets());
    // Starts at the header size because Reseal needs a complete header. With a matching checksum,
    // the refusal has to come from the length and count checks.
    for (std::size_t size = AssetBundle::HEADER_SIZE; size < whole.size(); ++size) {
        std::string cut = whole.substr(0, size);
        Reseal(cut);
        std::string error;
        EXPECT_FALSE(AssetBundle::Parse(cut, error)) << "cut at " << size;
    }
}

// One overwritten byte and the refusal it must cause.
struct Damage {
    const char* what;
    std::size_t offset;
    char value;
    // Set where the damage lies in the body and a check after the checksum is meant to find it.
    // Header bytes are not covered by the checksum, so those rows need no reseal.
    bool reseal;
    const char* expectedError;
};

TEST(AssetBundleTest, DamagedBundlesAreRefusedWithTheReason) {
    // One text asset "Name" of format "txt" holding "abc":
    // header 0..15, kind 16, format size 17, "txt" 18..20, name size 21..22,
    // "Name" 23..26, data size 27..30, "abc" 31..33.
    const std::string good = BundleOf({{AssetKind::Text, "txt", "Name", "abc"}});
    // The offsets in the table hold only for this layout: 16 + 1 + 1 + 3 + 2 + 4 + 4 + 3 = 34
    // bytes.
    ASSERT_EQ(good.size(), 34U);
    // Sizes are stored low byte first. Writing 9 at offset 27 asks for nine bytes where three
    // remain; writing 1 there uses one and leaves two stray.
    const Damage cases[] = {
        {"magic", 0, 'X', false, "bad magic"},
        {"version", 4, 2, false, "unsupported bundle version"},
        {"reserved", 6, 1, false, "unsupported bundle version"},
        {"a flipped payload byte", 32, 'z', false, "checksum"},
        {"a count larger than the bytes", 8, 100, false, "promises"},
        {"a count one too many", 8, 2, false, "truncated"},
        {"an unknown kind", 16, 9, true, "unknown asset kind"},
        {"a format that does not fit the kind", 18, 'p', true, "cannot have the format"},
        {"a name climbing out", 23, '.', true, "safe relative path"},
        {"an absolute name", 23, '/', true, "safe relative path"},
        {"a backslash in the name", 24, '\\', true, "safe relative path"},
        {"a control character in the name", 24, '\n', true, "safe relative path"},
        {"a data size past the end", 27, 9, true, "truncated"},
        {"a short data size leaves stray bytes", 27, 1, true, "stray bytes"},
    };
    for (const Damage& d : cases) {
        std::string bytes = good;
        // This case needs four bytes instead of one. "../x" is as long as "Name", so the stored
        // name size stays right and only the path check can object.
        if (std::string_view(d.what) == "a name climbing out")
            bytes.replace(23, 4, "../x");
        else
            bytes[d.offset] = d.value;
        if (d.reseal) Reseal(bytes);
        std::string error;
        EXPECT_FALSE(AssetBundle::Parse(bytes, error)) << d.what;
        // The reason is compared as well, so a row cannot pass by being refused for something
        // else.
        EXPECT_NE(error.find(d.expectedError), std::string::npos) << d.what << ": " << error;
    }
}

TEST(AssetBundleTest, WritingRefusesWhatReadingWouldRefuse) {
    // The two assets called "Twice" differ in format but share a kind, which is enough to clash.
    const std::vector<std::vector<BundleAsset>> bad = {
        {{AssetKind::Text, "txt", "../escape", "x"}},
        {{AssetKind::Text, "txt", "/abs", "x"}},
        {{AssetKind::Text, "txt", "", "x"}},
        {{AssetKind::Sprite, "txt", "Bun", "x"}},
        {{AssetKind::Scene, "xml", "Scene", "x"}},
        {{AssetKind::Text, "txt", "Twice", "x"}, {AssetKind::Text, "json", "Twice", "y"}},
        {{static_cast<AssetKind>(0), "txt", "Zero", "x"}},
    };
    for (const auto& assets : bad) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Write(assets, error)) << assets.front().name;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The counterpart to "Twice": a name has to be unique only within its kind, since Find is told
    // the type as well.
    EXPECT_TRUE(AssetBundle::Write(
        {{AssetKind::Text, "txt", "Same", "x"}, {AssetKind::Sprite, "svg", "Same", "y"}}, error))
        << "one name may be used by two kinds: " << error;
}

TEST(AssetBundleTest, KindsAndFormats) {
    EXPECT_EQ(ParseKind("scene"), AssetKind::Scene);
    EXPECT_EQ(ParseKind("Scene"), std::nullopt);
    EXPECT_EQ(KindName(AssetKind::Audio), "audio");
    // A leading dot is accepted, so a file extension can be passed as it is.
    EXPECT_EQ(DefaultKindForFormat(".png"), AssetKind::Sprite);
    // Prefabs and scenes are json too, but the format alone yields Text; those kinds have to be
    // stated.
    EXPECT_EQ(DefaultKindForFormat("json"), AssetKind::Text);
    EXPECT_EQ(DefaultKindForFormat("bytes"), AssetKind::Bytes);
    EXPECT_EQ(DefaultKindForFormat("ogg"), AssetKind::Audio);
    EXPECT_EQ(DefaultKindForFormat("exe"), std::nullopt);
}

} // namespace
} // namespace bc::test
