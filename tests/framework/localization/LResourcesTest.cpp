/*
 * Checks how a resource path gains the folder of the current language and when a load goes on to
 * the path without it. The fixture puts German and shared copies of files into temporary assets
 * and starts in German. The synchronous load stays inside de/, while asynchronous loads and
 * streamed files try the shared copy next. Tables are fetched through an exchangeable backend,
 * which the last test replaces with one that serves a patched table.
 */
#include "framework/localization/LResources.h"

#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

class LResourcesTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The German and the shared picture have the same name, so the path of the loaded sprite
        // tells which of the two was taken.
        assets_.Write("de/Atlas/Play.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"/>)");
        assets_.Write("Atlas/Play.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="2"/>)");
        assets_.Write("Atlas/Shared.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="4"/>)");
        assets_.Write("de/Notes.txt", "Deutsch");
        assets_.Write("StreamingAssets/de/notice.txt", "Hinweis");
        assets_.Write("StreamingAssets/notice.txt", "Notice");
        assets_.Write("StreamingAssets/plain.txt", "Plain");
        Localization::Init(LanguageEnum::de);
    }
    TempAssets assets_;
};

TEST_F(LResourcesTest, LoadsFromTheCurrentLanguageFolderOnly) {
    const auto sprite = LResources::Load<Sprite>("Atlas/Play");
    ASSERT_NE(sprite, nullptr);
    // The sprite's path keeps the language prefix but not the file extension.
    EXPECT_EQ(sprite->path, "de/Atlas/Play");
    EXPECT_EQ(LResources::Load<Sprite>("Atlas/Shared"), nullptr); // no fallback for the synchronous load
    const auto notes = LResources::Load<TextAsset>("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text(), "Deutsch");
    EXPECT_TRUE(IsLoaded(LResources::Load("Notes")));
    EXPECT_FALSE(IsLoaded(LResources::Load("Atlas/Play"))); // asked as text: no such text
}

TEST_F(LResourcesTest, AsyncLoadFallsBackToThePathWithoutPrefix) {
    std::vector<std::string> got;
    // The results are compared right after the loop with no waiting, so the callbacks have to run
    // before LoadAsync returns. The three paths cover a language copy, a shared copy and no copy
    // at all, which arrives as null.
    for (const char* path : {"Atlas/Play", "Atlas/Shared", "Atlas/Missing"})
        LResources::LoadAsync<Sprite>(
            path, [&](std::shared_ptr<const Sprite> s) { got.push_back(s != nullptr ? s->path : "none"); });
    const std::vector<std::string> expected{"de/Atlas/Play", "Atlas/Shared", "none"};
    EXPECT_EQ(got, expected);
}

TEST_F(LResourcesTest, StreamedFileFallsBackWhenTheLanguageCopyCannotBeRead) {
    EXPECT_EQ(LResources::LoadStreamingAsset("notice.txt"), "Hinweis");
    EXPECT_EQ(LResources::LoadStreamingAsset("plain.txt"), "Plain");
    EXPECT_EQ(LResources::LoadStreamingAsset("missing.txt"), std::nullopt);
    std::optional<std::string> async;
    LResources::LoadStreamingAssetAsync("plain.txt",
                                        [&](std::optional<std::string> t) { async = std::move(t); });
    EXPECT_EQ(async, "Plain");
    // This member has an empty folder name, so the lookup goes to the shared copy although a
    // German one exists.
    Localization::SetLanguage(LanguageEnum::unkonwn);
    EXPECT_EQ(LResources::LoadStreamingAsset("notice.txt"), "Notice");
}

// Stands for the patch-aware resource manager: serves one patched table and
// records every path it is asked for.
class PatchingBackend final : public LResourcesBackend {
public:
    std::vector<std::string> asked;
    // Paths arrive with the language folder already in front. They are recorded before the patch
    // is considered, so asked also holds those that go on to the engine.
    LoadedAsset Load(std::string_view fullPath, ResourceType type) override {
        asked.emplace_back(fullPath);
        if (fullPath == "en/UIPrefabText" && type == ResourceType::TextAsset)
            return std::make_shared<const TextAsset>("UIPrefabText", R"j({"Play": "Play (patched)"})j");
        return engine_.Load(fullPath, type);
    }
    std::optional<std::string> ReadStreamingAsset(std::string_view relativePath) override {
        return engine_.ReadStreamingAsset(relativePath);
    }
    // A path means that the file has a patched copy, and nullopt that it has none.
    std::optional<std::filesystem::path> ReqFile(std::string_view fullPath) override {
        if (fullPath == "en/UIPrefabText") return std::filesystem::path("/data/Update/en_!_UIPrefabText");
        return std::nullopt;
    }

private:
    EngineResourcesBackend engine_;
};

TEST_F(LResourcesTest, TablesComeThroughTheInstalledBackendUnderTheLanguagePath) {
    // The packaged table and the patched one give different texts for the same key, which reveals
    // the source of the loaded table.
    assets_.Write("en/UIPrefabText.json", R"({"Play": "Play"})");
    auto backend = std::make_shared<PatchingBackend>();
    LResources::SetBackend(backend);
    Localization::SetLanguage(LanguageEnum::en);
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Play (patched)");
    // Exactly one request is expected, with the prefix added before the backend sees it.
    EXPECT_EQ(backend->asked, std::vector<std::string>{"en/UIPrefabText"});
    EXPECT_EQ(LResources::ReqFile("UIPrefabText"), std::filesystem::path("/data/Update/en_!_UIPrefabText"));
    EXPECT_EQ(LResources::ReqFile("ScriptText"), std::nullopt);

    LResources::SetBackend(nullptr); // the engine's packaged files again
    // Drops the patched table, so that the next Load has to fetch the packaged one.
    LocalizedDict::Ins().UnLoad();
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    EXPECT_EQ(LocalizedDict::Ins().Localized("Play"), "Play");
}

} // namespace
} // namespace bc::test
