/*
 * Runs the resource manager against real files: built-in ones lie under assets, downloaded patch
 * bundles in the Update directory below data. Loads go through UResources, while ResManager is
 * asked what it has cached or is still loading. A patch counts once a scan has registered it, so
 * tests that write one after the manager exists call Rescan() before loading. Asynchronous loads
 * not answered from the cache finish in a later world->Step(). The last tests turn to streamed
 * files and cached pictures, which are reached by file name or address.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/res/UResources.h"
#include "tests/framework/res/ResFixture.h"
#include "tests/support/WavFixture.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// Gives each test a built-in UIPrefabText table, so that a test adding a patch can tell from the
// text which of the two sources answered.
class ResManagerTest : public ResFixture {
protected:
    ResManagerTest() { WriteFile(assets / "en" / "UIPrefabText.json", R"({"Play":"built-in"})"); }

    static std::string TableText() {
        const auto table = UResources::Load<TextAsset>("en/UIPrefabText");
        return table ? std::string(table->text()) : std::string("<none>");
    }
};

TEST_F(ResManagerTest, LivesOnAPersistentObjectAndScansAtStart) {
    // Written before the first Instance() call and with no Rescan() after it, so finding the file
    // below shows that the manager scans the directory as it starts.
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", "{}"));
    ResManager& manager = ResManager::Instance();
    EXPECT_EQ(&ResManager::Instance(), &manager);
    ASSERT_NE(manager.gameObject(), nullptr);
    EXPECT_EQ(manager.gameObject()->name, "ResManager(AUTO)");
    EXPECT_EQ(manager.gameObject()->scene(), &world->persistentScene());
    EXPECT_NE(UResources::ReqFile("en_!_UIPrefabText"), nullptr);
    EXPECT_EQ(UResources::ReqFile("nothing"), nullptr);
}

TEST_F(ResManagerTest, CreatesTheDownloadDirectoryWhenMissing) {
    // Must hold before Instance() runs, or the check after it would pass without the manager
    // having created anything.
    ASSERT_FALSE(std::filesystem::exists(data / "Update"));
    (void)ResManager::Instance();
    EXPECT_TRUE(std::filesystem::is_directory(data / "Update"));
    EXPECT_EQ(UResources::DownloadDirectory(), std::filesystem::absolute(data / "Update"));
}

TEST_F(ResManagerTest, BuiltInResourceIsLoadedAndNotCached) {
    EXPECT_EQ(TableText(), R"({"Play":"built-in"})");
    // A built-in object stays out of this cache even after a successful load. Later tests rely on
    // that: IsCached() being true means that a patch answered.
    EXPECT_FALSE(ResManager::Instance().IsCached("en/UIPrefabText"));
    EXPECT_EQ(UResources::Load<TextAsset>("en/Missing"), nullptr);
}

TEST_F(ResManagerTest, DownloadedPatchReplacesTheBuiltInResourceAfterARescan) {
    EXPECT_EQ(TableText(), R"({"Play":"built-in"})");
    // A download is named by the resource path with the slash written as "_!_", so this file
    // stands for en/UIPrefabText. Inside the bundle the asset carries just the last part of the
    // path.
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", R"({"Play":"patched"})"));
    // The file is on disk already, but a load goes by the list from the last scan. This keeps the
    // test from passing if loads searched the directory themselves.
    EXPECT_EQ(TableText(), R"({"Play":"built-in"})") << "not registered before the rescan";
    UResources::Rescan();
    EXPECT_EQ(TableText(), R"({"Play":"patched"})");
    EXPECT_TRUE(ResManager::Instance().IsCached("en/UIPrefabText"));
    const auto first = UResources::Load<TextAsset>("en/UIPrefabText");
    // Compares the pointers, not the texts: unpacking the bundle a second time would give an equal
    // text in another object.
    EXPECT_EQ(UResources::Load<TextAsset>("en/UIPrefabText"), first) << "later loads come from the cache";
    EXPECT_EQ(first->name(), "UIPrefabText");
}

TEST_F(ResManagerTest, ARescanForgetsADeletedPatch) {
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", "patched"));
    UResources::Rescan();
    EXPECT_EQ(TableText(), "patched");
    std::filesystem::remove(download("en_!_UIPrefabText"));
    // Has to drop both the registration and the cached object. If the object loaded above stayed
    // in the cache, TableText() would go on saying "patched" with its file gone.
    UResources::Rescan();
    EXPECT_EQ(UResources::ReqFile("en_!_UIPrefabText"), nullptr);
    EXPECT_EQ(TableText(), R"({"Play":"built-in"})");
}

TEST_F(ResManagerTest, APatchRegisteredByARescanWinsOverAKeptBuiltInClip) {
    // 4410 frames at 44100 a second last 0.1 s, while the patch below has 22050 frames. The length
    // therefore tells the two clips apart.
    WriteFile(assets / "Audio" / "Win.wav", test::WavBytes(44100, 1, 2, 4410));
    // Packaged files are old; Resources keeps what it made from them.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Creating the file also renewed the time of its directory, so both are moved back, and only
    // after the write.
    std::filesystem::last_write_time(assets / "Audio" / "Win.wav", past);
    std::filesystem::last_write_time(assets / "Audio", past);
    const auto builtIn = UResources::Load<AudioClip>("Audio/Win");
    ASSERT_NE(builtIn, nullptr);
    // The second load must give the same object; otherwise there would be no kept clip for the
    // patch to win over, and the test would show nothing.
    EXPECT_EQ(UResources::Load<AudioClip>("Audio/Win"), builtIn);

    WriteFile(download("Audio_!_Win"),
              BundleOf({{AssetKind::Audio, "wav", "Win", test::WavBytes(44100, 1, 2, 22050)}}));
    UResources::Rescan();
    const auto patched = UResources::Load<AudioClip>("Audio/Win");
    ASSERT_NE(patched, nullptr);
    // The length is optional, so it is asserted before it is dereferenced. The expected value is
    // 22050 / 44100 = 0.5.
    ASSERT_TRUE(patched->length);
    EXPECT_DOUBLE_EQ(*patched->length, 0.5);
    // A patched clip still goes by its resource path, while the file behind it is another one.
    EXPECT_EQ(patched->path, "Audio/Win");
    EXPECT_NE(patched->file, builtIn->file);

    std::filesystem::remove(download("Audio_!_Win"));
    UResources::Rescan();
    EXPECT_EQ(UResources::Load<AudioClip>("Audio/Win"), builtIn) << "the built-in clip is back";
}

// One content of a patch file that must not be used; what names the case in a failure message.
struct BadPatch {
    const char* what;
    std::string bytes;
};

TEST_F(ResManagerTest, MalformedPatchIsRefusedAndTheBuiltInResourceIsUsed) {
    const std::string good = TextBundle("UIPrefabText", R"({"Play":"patched"})");
    std::string damaged = good;
    // The length stays right, unlike in the truncated case, so the damage can be noticed from the
    // content alone.
    damaged.back() = 'X';
    // The first four cases are not readable as bundles. The last two are well formed but hold no
    // text asset called UIPrefabText: one has another name, the other has the right name on a
    // sprite.
    const BadPatch cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 3)},
        {"damaged", damaged},
        {"not a bundle", R"({"Play":"raw json"})"},
        {"no such asset", TextBundle("OtherTable", "{}")},
        {"wrong kind", BundleOf({{AssetKind::Sprite, "svg", "UIPrefabText", "<svg/>"}})},
    };
    for (const BadPatch& c : cases) {
        WriteFile(download("en_!_UIPrefabText"), c.bytes);
        UResources::Rescan();
        (void)Log::TakeRecent();
        // The log was emptied after the rescan, so the refusal found below belongs to this case
        // and is written by the load, not by the scan. The built-in object used in its place is
        // not cached either.
        EXPECT_EQ(TableText(), R"({"Play":"built-in"})") << c.what;
        EXPECT_TRUE(Log::RecentContains("refused the patch file en_!_UIPrefabText")) << c.what;
        EXPECT_FALSE(ResManager::Instance().IsCached("en/UIPrefabText")) << c.what;
    }
}

TEST_F(ResManagerTest, TwoAsyncLoadsOfOnePathLoadOnceAndAnswerInOrder) {
    std::vector<std::string> calls;
    std::shared_ptr<const TextAsset> a, b;
    UResources::LoadAsync<TextAsset>("en/UIPrefabText", [&](std::shared_ptr<const TextAsset> t) {
        calls.push_back("first");
        a = std::move(t);
    });
    // Asked while the first load is still waiting, so this caller joins it instead of starting a
    // second one.
    UResources::LoadAsync<TextAsset>("en/UIPrefabText", [&](std::shared_ptr<const TextAsset> t) {
        calls.push_back("second");
        b = std::move(t);
    });
    EXPECT_TRUE(calls.empty()) << "loads complete on a later frame";
    EXPECT_TRUE(ResManager::Instance().IsLoading("en/UIPrefabText", ResourceType::TextAsset));
    world->Step();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    // Null is ruled out first, because two null answers would compare equal as well.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b) << "one load: both callers get the same object";
    EXPECT_EQ(a->text(), R"({"Play":"built-in"})");
    EXPECT_FALSE(ResManager::Instance().IsLoading("en/UIPrefabText", ResourceType::TextAsset));
    EXPECT_FALSE(ResManager::Instance().IsCached("en/UIPrefabText")) << "built-in resources are not cached";
}

TEST_F(ResManagerTest, ARescanWhileALoadWaitsStillAnswersWithTheNewFiles) {
    std::vector<std::string> texts;
    for (int i = 0; i < 2; ++i)
        UResources::LoadAsync<TextAsset>("en/UIPrefabText", [&](std::shared_ptr<const TextAsset> t) {
            texts.push_back(t ? std::string(t->text()) : "<none>");
        });
    // Both loads are already waiting when the patch arrives. Their answer has to come from the
    // files as they are after the rescan, not as they were when the loads were asked for.
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", "patched"));
    UResources::Rescan();
    world->Step();
    EXPECT_THAT(texts, ElementsAre("patched", "patched")) << "no waiting caller is dropped";
}

TEST_F(ResManagerTest, AsyncLoadOfAPatchCachesItAndLaterCallsAnswerAtOnce) {
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", "patched"));
    UResources::Rescan();
    std::shared_ptr<const TextAsset> first;
    UResources::LoadAsync<TextAsset>("en/UIPrefabText",
                                     [&](std::shared_ptr<const TextAsset> t) { first = t; });
    world->Step();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "patched");
    EXPECT_TRUE(ResManager::Instance().IsCached("en/UIPrefabText"));
    std::shared_ptr<const TextAsset> again;
    UResources::LoadAsync<TextAsset>("en/UIPrefabText",
                                     [&](std::shared_ptr<const TextAsset> t) { again = t; });
    // There is no Step() before this check: for a cached object the callback runs inside
    // LoadAsync() itself. A caller must therefore have everything its callback touches ready
    // before it makes the call.
    EXPECT_EQ(again, first) << "a cached object is handed over at once";
}

TEST_F(ResManagerTest, ACallbackAskingForThePathAgainStartsANewLoad) {
    int calls = 0;
    // The function refers to itself by reference, so it has to outlive both frames; as a local of
    // the test body it does.
    std::function<void(std::shared_ptr<const TextAsset>)> reload = [&](std::shared_ptr<const TextAsset> t) {
        EXPECT_NE(t, nullptr);
        // Asks again after the first answer only. Without the condition each answer would start
        // another load.
        if (++calls == 1) UResources::LoadAsync<TextAsset>("en/UIPrefabText", reload);
    };
    UResources::LoadAsync<TextAsset>("en/UIPrefabText", reload);
    world->Step();
    // The request made inside the callback must wait for the next frame. Had it joined the callers
    // being answered just now, the count would already be 2.
    EXPECT_EQ(calls, 1);
    world->Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(ResManagerTest, AMissingAsyncResourceAnswersNone) {
    // Shows that the callback ran at all: the null check inside it would go unnoticed if nobody
    // called it.
    bool called = false;
    UResources::LoadAsync<TextAsset>("en/Missing", [&](std::shared_ptr<const TextAsset> t) {
        called = true;
        EXPECT_EQ(t, nullptr);
    });
    world->Step();
    EXPECT_TRUE(called);
}

TEST_F(ResManagerTest, CachesAreClearedOneFrameAfterASceneLoad) {
    // The scene is built by this function, which returns true for success, so the test needs no
    // scene file.
    world->sceneManager().RegisterScene("Next", [](Scene& s, std::string&) {
        s.CreateRoot("NextRoot");
        return true;
    });
    WriteFile(download("en_!_UIPrefabText"), TextBundle("UIPrefabText", "patched"));
    UResources::Rescan();
    EXPECT_EQ(TableText(), "patched");
    ASSERT_TRUE(ResManager::Instance().IsCached("en/UIPrefabText"));
    world->sceneManager().LoadScene("Next");
    world->Step(); // the scene loads
    EXPECT_EQ(world->activeScene()->name(), "Next");
    EXPECT_TRUE(ResManager::Instance().IsCached("en/UIPrefabText")) << "kept during the frame of the load";
    world->Step();
    EXPECT_FALSE(ResManager::Instance().IsCached("en/UIPrefabText"));
    EXPECT_EQ(ResManager::Instance().CachedObjectCount(), 0U);
    // Emptying the cache leaves the registration from the last scan in place, so the patch is
    // found again without another Rescan().
    EXPECT_EQ(TableText(), "patched") << "the patch still wins after the cache is emptied";
}

TEST_F(ResManagerTest, UnsafeResourcePathsLoadNothing) {
    // Gives the climbing paths a file to aim at. With its dots resolved, "en/../../secret" comes
    // to the same place as "../secret".
    WriteFile(root / "secret.json", "secret");
    for (const char* path : {"../secret", "/etc/passwd", "en/../../secret", ""}) {
        EXPECT_EQ(UResources::Load<TextAsset>(path), nullptr) << path;
    }
}

TEST_F(ResManagerTest, DownloadFileNamesCannotLeaveTheDirectory) {
    EXPECT_EQ(UResources::DownloadFilePath("en_!_UIPrefabText"),
              UResources::DownloadDirectory() / "en_!_UIPrefabText");
    // The result converts to false for these names, so a caller has to test it before using it as
    // a path. Even "a/b", which would stay inside the directory, is refused: a download has one
    // plain file name.
    for (const char* bad : {"../Config", "..", "a/b", "/tmp/x", ""})
        EXPECT_FALSE(UResources::DownloadFilePath(bad));
}

TEST_F(ResManagerTest, LinksAndFoldersInTheDownloadDirectoryAreNotRegistered) {
    // A valid bundle with the right asset name: if the link to it were followed, the table would
    // read "from outside".
    WriteFile(root / "outside", TextBundle("UIPrefabText", "from outside"));
    // Makes Update as well, which the link below needs: the manager, which would otherwise create
    // it, has not been asked for yet.
    std::filesystem::create_directories(data / "Update" / "folder");
    std::filesystem::create_symlink(root / "outside", download("en_!_UIPrefabText"));
    WriteFile(download(".patchIndex"), "index");
    UResources::Rescan();
    EXPECT_EQ(UResources::ReqFile("en_!_UIPrefabText"), nullptr);
    EXPECT_EQ(UResources::ReqFile("folder"), nullptr);
    // A leading dot does not keep a regular file out. The other two entries are left out for being
    // a link and a directory.
    EXPECT_NE(UResources::ReqFile(".patchIndex"), nullptr);
    EXPECT_EQ(TableText(), R"({"Play":"built-in"})");
}

TEST_F(ResManagerTest, PatchedSpritesSoundsAndFontsAreUnpackedToFiles) {
    // What follows the signature is no real picture, and the font and the sound below are plain
    // words as well. Unpacking has to hand the bytes on without needing to decode them.
    const std::string png = "\x89PNG\r\n\x1a\n-picture";
    WriteFile(download("Sprites_!_Bun"), BundleOf({{AssetKind::Sprite, "png", "Bun", png}}));
    WriteFile(download("Fonts_!_Main"), BundleOf({{AssetKind::Font, "ttf", "Main", "font-bytes"}}));
    WriteFile(download("Audio_!_Win"), BundleOf({{AssetKind::Audio, "ogg", "Win", "OggS-sound"}}));
    UResources::Rescan();

    const auto sprite = UResources::Load<Sprite>("Sprites/Bun");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Sprites/Bun");
    EXPECT_EQ(sprite->format, Sprite::Format::Png);
    // Compares byte for byte. The "\r\n" and the 0x1A in the signature are what a file opened in
    // text mode can alter on some platforms.
    EXPECT_EQ(Resources::ReadFile(sprite->file), png);
    // A regular file among the downloads is registered by the next scan, so an unpacked picture
    // put there would turn into a patch itself.
    EXPECT_NE(sprite->file.parent_path(), UResources::DownloadDirectory()) << "never among the downloads";

    const auto font = UResources::Load<Font>("Fonts/Main");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Resources::ReadFile(font->file), "font-bytes");

    const auto clip = UResources::Load<AudioClip>("Audio/Win");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "Audio/Win");
    EXPECT_EQ(Resources::ReadFile(clip->file), "OggS-sound");
}

TEST_F(ResManagerTest, PrefabsComeAsTheTextOfTheirFile) {
    WriteFile(assets / "Prefabs" / "Tip.json", R"({"root":{"name":"Tip"}})");
    const ResObject builtIn = UResources::Load("Prefabs/Tip", ResourceType::Prefab);
    ASSERT_TRUE(builtIn);
    // The object reports itself as a prefab, yet it is read through As<TextAsset>(): what was
    // loaded is the JSON text, and no game object has been built from it.
    EXPECT_EQ(builtIn.type(), ResourceType::Prefab);
    EXPECT_EQ(builtIn.As<TextAsset>()->text(), R"({"root":{"name":"Tip"}})");
    WriteFile(download("Prefabs_!_Tip"),
              BundleOf({{AssetKind::Prefab, "json", "Tip", R"({"root":{"name":"PatchedTip"}})"}}));
    UResources::Rescan();
    EXPECT_EQ(UResources::Load("Prefabs/Tip", ResourceType::Prefab).As<TextAsset>()->text(),
              R"({"root":{"name":"PatchedTip"}})");
}

// ---- Streamed files ----

TEST_F(ResManagerTest, StreamedFileIsReadFromTheApplicationFiles) {
    // The three bytes are the UTF-8 byte order mark, which text() must drop. The literal is split
    // because "d" and "e" are hexadecimal digits and would otherwise be taken as part of the \xBF
    // escape.
    WriteFile(assets / "StreamingAssets" / "language.txt", "\xEF\xBB\xBF"
                                                           "de");
    const auto www = UResources::LoadStreamingAsset("language.txt");
    ASSERT_TRUE(www->ok()) << www->error();
    EXPECT_EQ(www->text(), "de");
    EXPECT_EQ(www->url(),
              "file://" + std::filesystem::absolute(assets / "StreamingAssets" / "language.txt").string());
    (void)Log::TakeRecent();
    const auto missing = UResources::LoadStreamingAsset("Missing.json");
    // A failed read still gives a request object, finished at once and carrying an error text.
    // Callers test ok() and not the pointer.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->ok());
    EXPECT_FALSE(missing->error().empty());
    // Streamed files are often optional (language.txt): their absence is the caller's to judge.
    for (const std::string& line : Log::TakeRecent())
        EXPECT_FALSE(line.starts_with("ERROR")) << line;
}

TEST_F(ResManagerTest, DownloadedStreamedFileWins) {
    WriteFile(assets / "StreamingAssets" / "Config.json", "built-in");
    // The download is called Config, without ".json": a streamed file is matched to its download
    // by the name without the extension.
    WriteFile(download("Config"), "downloaded");
    UResources::Rescan();
    EXPECT_EQ(UResources::LoadStreamingAsset("Config.json")->bytes(), "downloaded");
    std::string async;
    UResources::LoadStreamingAssetAsync("Config.json", [&](const AssetRequest& r) { async = r.bytes(); });
    // The asynchronous form answers on a later frame even for a local file, so nothing may have
    // arrived yet.
    EXPECT_TRUE(async.empty());
    world->Step();
    EXPECT_EQ(async, "downloaded");
}

TEST_F(ResManagerTest, StreamedPathWithASchemeIsUsedUnchanged) {
    WriteFile(root / "elsewhere" / "file.txt", "elsewhere");
    const std::string url = "file://" + (root / "elsewhere" / "file.txt").string();
    // An address with a scheme comes back as it is, neither matched to a download nor placed under
    // StreamingAssets.
    EXPECT_EQ(ResManager::Instance().StreamingAssetUrl(url), url);
    EXPECT_EQ(UResources::LoadStreamingAsset(url)->bytes(), "elsewhere");
    EXPECT_EQ(ResManager::Instance().StreamingAssetUrl("http://127.0.0.1:1/a.json"),
              "http://127.0.0.1:1/a.json");
    EXPECT_FALSE(UResources::LoadStreamingAsset("http://127.0.0.1:1/a.json")->ok())
        << "a remote file cannot be read synchronously";
    // Without a scheme the text is a path below StreamingAssets, and one that climbs out gets no
    // address at all.
    EXPECT_FALSE(ResManager::Instance().StreamingAssetUrl("../outside.txt"));
}

// ---- Remote-picture cache ----
// Downloads are tested against a local server in RemoteAssetTest.cpp.

TEST_F(ResManagerTest, CachedPictureIsReadFromTheCacheFileAndRemoved) {
    const std::string dir = (data / "ADImages" / "42").string();
    // The address points to this machine, where the test starts no server, so a good answer has to
    // come from the cache file.
    const std::string url = "https://127.0.0.1:1/ad.png";
    // The file name is worked out from the directory and the address alone, which lets the test
    // plant the very file that LoadAsset() will look for.
    const std::filesystem::path cacheFile = ResManager::AssetCacheFile(dir, url);
    WriteFile(cacheFile, "cached picture");
    const auto cached = UResources::LoadAsset(dir, url);
    ASSERT_TRUE(cached->ok()) << cached->error();
    EXPECT_EQ(cached->bytes(), "cached picture");
    EXPECT_TRUE(UResources::RemoveAsset(dir, url));
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
    EXPECT_TRUE(UResources::RemoveAsset(dir, url)) << "removing what is not there succeeds";
}

TEST_F(ResManagerTest, ARemotePictureAddressCannotReadALocalFile) {
    WriteFile(root / "secret.txt", "secret");
    const std::string dir = (data / "ADImages" / "1").string();
    // The first address names a file that exists, so the empty answer shows a refusal and not an
    // absent file. The other two are a foreign scheme and a bare name. Each request must be
    // finished at once, so that no caller waits for it.
    for (const std::string& url :
         {FileUrlOf(root / "secret.txt"), std::string("ftp://host/x.png"), std::string("secret.txt")}) {
        const auto request = UResources::LoadAsset(dir, url);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_FALSE(request->ok()) << url;
        EXPECT_TRUE(request->bytes().empty()) << url;
    }
}

TEST_F(ResManagerTest, ACacheDirectoryThatClimbsOutIsRefused) {
    // The first ".." leaves ADImages and the second leaves data, so the path ends at "x" beside
    // data although it begins inside.
    const std::string dir = (data / "ADImages" / ".." / ".." / "x").string();
    const std::string url = "https://127.0.0.1:1/ad.png";
    WriteFile(root / "source", "bytes");
    // SaveAsset() gets a request that has succeeded, so that its refusal below can be put down to
    // the directory.
    const auto www = AssetRequest::Start(FileUrlOf(root / "source"));
    ASSERT_TRUE(www->ok());
    EXPECT_FALSE(UResources::SaveAsset(dir, url, *www));
    EXPECT_FALSE(std::filesystem::exists(ResManager::AssetCacheFile(dir, url)));
    EXPECT_FALSE(UResources::LoadAsset(dir, url)->ok());
    // False here means refused. In a permitted directory, removing a file that is not there counts
    // as success, as the earlier test shows.
    EXPECT_FALSE(UResources::RemoveAsset(dir, url));
}

} // namespace
} // namespace bc::test
