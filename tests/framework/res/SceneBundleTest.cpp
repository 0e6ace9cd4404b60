/*
 * Follows a scene from a downloaded bundle into the world: Rescan() registers the file, ReqScene()
 * opens the bundle, and LoadScene() with the next Step() builds the scene from it. That load uses
 * the open bundle up, so each patched load has to be asked for again. When a bundle cannot be
 * used, the scene from the assets is built instead. The tests tell the two apart by the name of
 * the root object.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "framework/res/UResources.h"
#include "tests/framework/res/ResFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

class SceneBundleTest : public ResFixture {
protected:
    // The roots have different names, so world->Find() shows which document was built. Other is
    // there to leave Level and come back to it.
    SceneBundleTest() {
        InstallSceneLoader(*world);
        WriteFile(assets / "Scenes" / "Level.json", R"({"objects":[{"name":"BuiltInRoot"}]})");
        WriteFile(assets / "Scenes" / "Other.json", R"({"objects":[{"name":"OtherRoot"}]})");
    }

    // Puts rootName into the JSON text as it is, so it must hold no quotes or backslashes.
    // "PatchedRoot" gives {"objects":[{"name":"PatchedRoot"}]}.
    static std::string SceneBundle(const std::string& name, const std::string& rootName) {
        return BundleOf(
            {{AssetKind::Scene, "json", name, R"({"objects":[{"name":")" + rootName + R"("}]})"}});
    }

    // LoadScene() only asks for the scene; it is built during the following Step(), so checks
    // belong after that.
    void LoadAndStep(const char* scene) {
        world->sceneManager().LoadScene(scene);
        world->Step();
    }
};

TEST_F(SceneBundleTest, DownloadedSceneBundleIsLoadedInsteadOfTheBuiltInScene) {
    // The scene inside is called "Scenes/Level" although "Level" is asked for. Other tests use the
    // short name in the bundle, and both forms have to match.
    WriteFile(download("Level"), SceneBundle("Scenes/Level", "PatchedRoot"));
    UResources::Rescan();
    ASSERT_TRUE(UResources::ReqScene("Level"));
    EXPECT_TRUE(ResManager::Instance().IsSceneBundleOpen("Level"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("PatchedRoot"), nullptr);
    EXPECT_EQ(world->Find("BuiltInRoot"), nullptr);
    EXPECT_FALSE(ResManager::Instance().IsSceneBundleOpen("Level")) << "closed once the scene is loaded";
    // The caches are emptied in the frame after a scene load, so the count is looked at one Step()
    // later.
    world->Step();
    EXPECT_EQ(ResManager::Instance().CachedSceneBundleCount(), 0U);
}

TEST_F(SceneBundleTest, AScenePathNamesItsBundleWithTheSlashesReplaced) {
    WriteFile(download("Scenes_!_Level"), SceneBundle("Level", "PatchedRoot"));
    UResources::Rescan();
    ASSERT_TRUE(UResources::ReqScene("Scenes/Level"));
    EXPECT_TRUE(ResManager::Instance().IsSceneBundleOpen("Scenes/Level"));
    LoadAndStep("Scenes/Level");
    EXPECT_NE(world->Find("PatchedRoot"), nullptr);
}

TEST_F(SceneBundleTest, WithoutAskingAgainTheNextLoadIsTheBuiltInScene) {
    WriteFile(download("Level"), SceneBundle("Level", "PatchedRoot"));
    UResources::Rescan();
    ASSERT_TRUE(UResources::ReqScene("Level"));
    LoadAndStep("Level");
    ASSERT_NE(world->Find("PatchedRoot"), nullptr);
    LoadAndStep("Other");
    // The patch is still registered, but its bundle was closed after the first load and ReqScene()
    // has not been called since, so the built-in scene is due.
    LoadAndStep("Level");
    EXPECT_NE(world->Find("BuiltInRoot"), nullptr);
    ASSERT_TRUE(UResources::ReqScene("Level"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("PatchedRoot"), nullptr);
}

TEST_F(SceneBundleTest, ABundleOpenedAfterASceneLoadSurvivesTheCacheClearing) {
    WriteFile(download("Level"), SceneBundle("Level", "PatchedRoot"));
    UResources::Rescan();
    LoadAndStep("Other");
    // Falls between a load and the clearing which that load has set off. The clearing must spare
    // this bundle, or the next load would quietly build the built-in scene.
    ASSERT_TRUE(UResources::ReqScene("Level")) << "asked in the frame of the previous load";
    world->Step(); // the caches are cleared now
    EXPECT_TRUE(ResManager::Instance().IsSceneBundleOpen("Level"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("PatchedRoot"), nullptr);
}

TEST_F(SceneBundleTest, BundleWithoutThatSceneStaysClosed) {
    WriteFile(download("Level"), SceneBundle("Scenes/Elsewhere", "PatchedRoot"));
    UResources::Rescan();
    // True says that the scene can be loaded from somewhere, not that a patch was opened;
    // IsSceneBundleOpen() tells the two apart.
    EXPECT_TRUE(UResources::ReqScene("Level")) << "the built-in scene can still be loaded";
    EXPECT_FALSE(ResManager::Instance().IsSceneBundleOpen("Level"));
    EXPECT_TRUE(Log::RecentContains("holds no scene named 'Level'"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("BuiltInRoot"), nullptr);
    EXPECT_FALSE(UResources::ReqScene("Nowhere")) << "neither downloaded nor built in";
}

TEST_F(SceneBundleTest, MalformedSceneBundleFallsBackToTheBuiltInScene) {
    std::string cut = SceneBundle("Level", "PatchedRoot");
    // The beginning stays intact and only the last five bytes go, as in a download that broke off.
    cut.resize(cut.size() - 5);
    WriteFile(download("Level"), cut);
    UResources::Rescan();
    EXPECT_TRUE(UResources::ReqScene("Level"));
    // The refusal is logged by the time ReqScene() has answered, before the scene is loaded.
    EXPECT_TRUE(Log::RecentContains("refused the patch file Level"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("BuiltInRoot"), nullptr);
}

TEST_F(SceneBundleTest, SceneWhoseDocumentCannotBeBuiltFallsBackToTheBuiltInScene) {
    // The bundle is well formed and only the JSON inside breaks off. ReqScene() therefore still
    // answers yes, and the fallback has to happen while the scene is being built.
    WriteFile(download("Level"), BundleOf({{AssetKind::Scene, "json", "Level", R"({"objects":[{"name":)"}}));
    UResources::Rescan();
    ASSERT_TRUE(UResources::ReqScene("Level"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("BuiltInRoot"), nullptr);
    EXPECT_TRUE(Log::RecentContains("refused the scene in the patch file Level:Level"));
}

TEST_F(SceneBundleTest, AsyncRequestsForOneSceneAnswerInOrder) {
    WriteFile(download("Level"), SceneBundle("Level", "PatchedRoot"));
    UResources::Rescan();
    std::vector<std::string> answers;
    UResources::ReqSceneAsync("Level", [&](bool ok) { answers.push_back(ok ? "first:yes" : "first:no"); });
    UResources::ReqSceneAsync("Level", [&](bool ok) { answers.push_back(ok ? "second:yes" : "second:no"); });
    UResources::ReqSceneAsync("Nowhere",
                              [&](bool ok) { answers.push_back(ok ? "nowhere:yes" : "nowhere:no"); });
    EXPECT_TRUE(answers.empty());
    world->Step();
    // The order of the requests holds across different scenes too, and each caller gets an answer
    // of its own, including the one whose scene does not exist.
    EXPECT_THAT(answers, ElementsAre("first:yes", "second:yes", "nowhere:no"));
    LoadAndStep("Level");
    EXPECT_NE(world->Find("PatchedRoot"), nullptr);
}

} // namespace
} // namespace bc::test
