// The default readers of the running game: the encrypted preference "lang",
// the device language, "language.txt" and the text tables through the
// patch-aware resource manager, where a downloaded copy wins.

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "framework/localization/LocalizationTables.h"
#include "framework/localization/StartupLanguage.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/PatchNames.h"
#include "framework/res/UResources.h"
#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Keeps the default sources and backend, and gives them a private preference store, a fixed device
// language and a world whose steps drive the asynchronous loads.
class PlatformSources : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The assets directory now points to the temporary folder, so the key file is copied in
        // from the test assets before an encrypted preference is used.
        std::ifstream key(std::string(BC_TEST_ASSETS_DIR) + "/AESKey.json", std::ios::binary);
        assets_.Write("AESKey.json", std::string(std::istreambuf_iterator<char>(key), {}));
        assets_.Write("en/UIPrefabText.json", R"({"Play": "Play"})");
        assets_.Write("de/UIPrefabText.json", R"({"Play": "Spielen"})");
        assets_.Write("zh/UIPrefabText.json", R"({"Play": "开始"})");
        ASSERT_TRUE(PlayerPrefs::Open(assets_.dataDir()));
        Device::SetLanguageOverride(std::string("de_DE.UTF-8"));
    }
    // The device override and the open preferences are process-wide, so they are undone here. This
    // runs before assets_ is destroyed, so the store is closed before its directory is removed.
    void TearDown() override {
        Device::SetLanguageOverride(std::nullopt);
        PlayerPrefs::Close();
        LocalizationTest::TearDown();
    }

    // Writes a download file into <data>/Update/ and registers it.
    void Download(std::string_view name, std::string_view bytes) {
        const std::optional<std::filesystem::path> file = UResources::DownloadFilePath(name);
        // A fatal assertion in a helper ends only the helper; the calling test runs on and fails
        // at its own expectations.
        ASSERT_TRUE(file.has_value());
        std::filesystem::create_directories(file->parent_path());
        std::ofstream(*file, std::ios::binary) << bytes;
        UResources::Rescan();
    }

    // Must stay above world_, whose initializer reads the folder: members are built in the order
    // of their declaration.
    TempAssets assets_;
    World world_{WorldOptions{assets_.dir(), 1.0 / 60.0}};
};

TEST_F(PlatformSources, DeviceLanguageDecidesWithoutPreferenceOrFile) {
    EXPECT_EQ(InitStartupLanguage(), LanguageEnum::de);
    // Swedish has no match and is answered with en, while zh_TW gives zht and not zh.
    Device::SetLanguageOverride(std::string("sv_SE"));
    EXPECT_EQ(ResolveStartupLanguage(), LanguageEnum::en);
    Device::SetLanguageOverride(std::string("zh_TW"));
    EXPECT_EQ(ResolveStartupLanguage(), LanguageEnum::zht);
}

TEST_F(PlatformSources, EncryptedPreferenceInAnyCaseWins) {
    // SetUp made the device German, so a result of zh can come only from the stored preference,
    // here in capitals.
    ASSERT_TRUE(PlayerPrefsAES::SetString("lang", "ZH"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lang")); // only the hashed key is in the plain store
    EXPECT_EQ(InitStartupLanguage(), LanguageEnum::zh);
    LoadTables({UI_PREFAB_TEXT});
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "开始");
}

TEST_F(PlatformSources, PackagedLanguageFileWinsOverTheDeviceAndADownloadedCopyWinsOverIt) {
    // Each source names another language, so the result shows which one answered: de from the
    // device, en from the packaged file, zh from the download.
    assets_.Write("StreamingAssets/language.txt", "en");
    EXPECT_EQ(ResolveStartupLanguage(), LanguageEnum::en);
    Download(StreamingPatchName("language.txt"), "zh");
    EXPECT_EQ(ResolveStartupLanguage(), LanguageEnum::zh);
}

TEST_F(PlatformSources, PatchedTableWinsOverThePackagedOne) {
    std::string error;
    // A patch is a bundle, not bare JSON: the table travels in it as a text asset under its own
    // name.
    const std::optional<std::string> bundle = AssetBundle::Write(
        {BundleAsset{AssetKind::Text, "json", "UIPrefabText", R"j({"Play": "Play (patched)"})j"}}, error);
    ASSERT_TRUE(bundle.has_value()) << error;
    Download(PatchFileName("en/UIPrefabText"), *bundle);

    Localization::Init(LanguageEnum::en);
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Play (patched)");
    ASSERT_TRUE(LResources::ReqFile("UIPrefabText").has_value());
    // ReqFile gives the path of the patch, in whose file name the slash of "en/UIPrefabText" is
    // written as "_!_". It is empty when the packaged table is used, as for German below.
    EXPECT_EQ(LResources::ReqFile("UIPrefabText")->filename(), "en_!_UIPrefabText");

    Localization::Init(LanguageEnum::de); // no patch for the German table
    // Without this the German table would be merged into the English entries, and "Play" logged as
    // a repeated key.
    LocalizedDict::Ins().UnLoad();
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Spielen");
    EXPECT_FALSE(LResources::ReqFile("UIPrefabText").has_value());
}

TEST_F(PlatformSources, MalformedPatchLeavesThePackagedTable) {
    // The download is registered under the right name but cannot be read as a bundle. Load passes
    // over it and still succeeds with the packaged table.
    Download(PatchFileName("en/UIPrefabText"), "BCAB but not a bundle");
    Localization::Init(LanguageEnum::en);
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Play");
}

TEST_F(PlatformSources, AsyncLoadWaitsForTheResourceManagerAndFallsBack) {
    assets_.Write("Shared.txt", "shared");
    Localization::Init(LanguageEnum::de);
    std::vector<std::string> got;
    LResources::LoadAsync<TextAsset>("UIPrefabText", [&](auto t) { got.push_back(t ? t->name() : "none"); });
    // There is no de/Shared.txt, so this request falls back to the copy outside the language
    // folder.
    LResources::LoadAsync<TextAsset>("Shared",
                                     [&](auto t) { got.push_back(t ? std::string(t->text()) : "none"); });
    // The callbacks need world steps to arrive. The limit of five frames makes a lost callback
    // fail the comparison below instead of hanging the test.
    for (int frame = 0; frame < 5 && got.size() < 2; ++frame)
        world_.Step();
    const std::vector<std::string> expected{"UIPrefabText", "shared"};
    EXPECT_EQ(got, expected);
}

TEST_F(PlatformSources, AsyncStreamedReadAnswersOnALaterFrameAndFallsBack) {
    assets_.Write("StreamingAssets/de/notice.txt", "Hinweis");
    assets_.Write("StreamingAssets/plain.txt", "Plain");
    Localization::Init(LanguageEnum::de);
    std::vector<std::string> got;
    // One path for each outcome: found in the language folder, found only beside it, and found
    // nowhere, which reaches the callback as an empty optional.
    for (const char* path : {"notice.txt", "plain.txt", "missing.txt"})
        LResources::LoadStreamingAssetAsync(
            path, [&](std::optional<std::string> t) { got.push_back(t.value_or("none")); });
    // No callback may run inside the request itself, so callers can finish their own setup first.
    EXPECT_TRUE(got.empty());
    for (int frame = 0; frame < 5 && got.size() < 3; ++frame)
        world_.Step();
    const std::vector<std::string> expected{"Hinweis", "Plain", "none"};
    EXPECT_EQ(got, expected);
}

} // namespace
} // namespace bc::test
