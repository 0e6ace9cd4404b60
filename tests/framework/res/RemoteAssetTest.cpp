/*
 * Loads assets over HTTP from a local server and checks the cache file, the failures and the
 * precedence of downloaded copies. Loads are asynchronous: a test starts one, steps the world
 * until the callback has changed a local variable, and only then looks at the result. Those locals
 * are captured by reference, so the wait also keeps them alive for the callback. Writing the cache
 * is a separate SaveAsset call made by the test, not a part of loading.
 */
#include "framework/res/UResources.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/framework/res/ResFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace bc::test {
namespace {

class RemoteAssetTest : public ResFixture {
protected:
    // The routes are registered before the server starts, so no request can arrive ahead of its
    // handler.
    RemoteAssetTest() {
        server->Get("/ad.png", [this](const httplib::Request&, httplib::Response& res) {
            served.Add();
            res.set_content("picture bytes", "image/png");
        });
        server->Get("/gone.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server->Get("/Config.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"remote":true})", "application/json");
        });
        server.Start();
    }
    // The world's web requests hold kept-alive connections: closing them
    // first lets the server stop at once.
    ~RemoteAssetTest() override { world.reset(); }

    LocalServer server;
    // Counts the requests for the picture, which tells a download from a cache read.
    Counter served;
};

TEST_F(RemoteAssetTest, PictureIsDownloadedOnceThenServedFromTheCache) {
    // The cache file name is this string with the hash appended directly, so "7" becomes the start
    // of a file name and not a folder.
    const std::string dir = (data / "ADImages" / "7").string();
    const std::string url = server.Url("/ad.png");
    std::shared_ptr<const AssetRequest> first;
    UResources::LoadAssetAsync(dir, url, [&](const AssetRequest& r) {
        EXPECT_TRUE(r.ok()) << r.error();
        // The callback only gets a reference, so the request is copied to be used after the
        // callback returns.
        first = std::make_shared<const AssetRequest>(r);
    });
    ASSERT_TRUE(StepUntil(*world, [&] { return first != nullptr; }));
    EXPECT_EQ(first->bytes(), "picture bytes");
    EXPECT_TRUE(UResources::SaveAsset(dir, url, *first));
    EXPECT_EQ(Resources::ReadFile(ResManager::AssetCacheFile(dir, url)), "picture bytes");

    std::string second;
    // Same directory and address as before, so the file saved above must answer and the server
    // count stays at 1.
    UResources::LoadAssetAsync(dir, url, [&](const AssetRequest& r) { second = r.bytes(); });
    ASSERT_TRUE(StepUntil(*world, [&] { return !second.empty(); }));
    EXPECT_EQ(second, "picture bytes");
    EXPECT_EQ(served.value(), 1) << "the second load read the cache file";

    WriteFile(root / "other", "other bytes");
    // Saving again under the same key reports success but leaves the first content in place.
    EXPECT_TRUE(UResources::SaveAsset(dir, url, *AssetRequest::Start(FileUrlOf(root / "other"))));
    EXPECT_EQ(Resources::ReadFile(ResManager::AssetCacheFile(dir, url)), "picture bytes") << "written once";
}

TEST_F(RemoteAssetTest, AnHttpErrorIsAFailedLoadAndIsNotCached) {
    const std::string dir = (data / "ADImages" / "8").string();
    const std::string url = server.Url("/gone.png");
    bool done = false;
    UResources::LoadAssetAsync(dir, url, [&](const AssetRequest& r) {
        done = true;
        EXPECT_FALSE(r.ok());
        EXPECT_THAT(r.error(), ::testing::HasSubstr("404"));
        // A failed request is refused here, so the error page "not here" cannot end up as a cached
        // picture.
        EXPECT_FALSE(UResources::SaveAsset(dir, url, r));
    });
    ASSERT_TRUE(StepUntil(*world, [&] { return done; }));
    EXPECT_FALSE(std::filesystem::exists(ResManager::AssetCacheFile(dir, url)));
}

TEST_F(RemoteAssetTest, ARefusedConnectionIsAFailedLoad) {
    // Nothing listens on this port, so there is no HTTP status; the failure must still reach the
    // callback with an error text.
    ClosedPort closed;
    bool done = false;
    UResources::LoadAssetAsync((data / "ADImages" / "9").string(), closed.Url("/x.png"),
                               [&](const AssetRequest& r) {
                                   done = true;
                                   EXPECT_FALSE(r.ok());
                                   EXPECT_FALSE(r.error().empty());
                               });
    ASSERT_TRUE(StepUntil(*world, [&] { return done; }));
}

TEST_F(RemoteAssetTest, StreamedRemoteAddressIsReadAsynchronouslyUnlessADownloadedCopyWins) {
    const std::string url = server.Url("/Config.json");
    std::string text;
    // The text is copied into the local string, as it is read after the callback has ended.
    UResources::LoadStreamingAssetAsync(url, [&](const AssetRequest& r) { text = std::string(r.text()); });
    ASSERT_TRUE(StepUntil(*world, [&] { return !text.empty(); }));
    EXPECT_EQ(text, R"({"remote":true})");

    // The file is named "Config" because the address loses its folders and its extension.
    WriteFile(download("Config"), "downloaded");
    // The file was added while the world was already running; the rescan lets it be noticed.
    UResources::Rescan();
    // Without clearing, the wait below would end at once on the text of the first load.
    text.clear();
    UResources::LoadStreamingAssetAsync(url, [&](const AssetRequest& r) { text = std::string(r.text()); });
    ASSERT_TRUE(StepUntil(*world, [&] { return !text.empty(); }));
    EXPECT_EQ(text, "downloaded");
}

} // namespace
} // namespace bc::test
