// An audio source set up in a scene file, as the game's scenes do it.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace bc {
namespace {

// Each test writes a scene into a temporary assets directory and loads it through a world local to
// the test, so that world is gone before the directory member is destroyed.
class AudioSourceSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its component by the type string "AudioSource", so the audio types are
        // registered before a scene is loaded.
        RegisterAudioTypes();
        Paths::SetAssetsDirectory(assets.path());
        std::filesystem::create_directories(assets.path() / "Audio");
        std::filesystem::create_directories(assets.path() / "Scenes");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(assets.path() / "Audio/Music.wav", std::ios::binary)
            << test::WavBytes(1000, 1, 2, 2000);
    }
    // The text goes unescaped into a JSON array: it must be valid JSON, with commas between
    // several components.
    void WriteScene(const std::string& components) {
        std::ofstream(assets.path() / "Scenes/Sound.json")
            << R"({ "objects": [ { "name": "MusicPlayer", "components": [ )" << components << " ] } ] }";
    }
    test::TempDir assets;
};

TEST_F(AudioSourceSceneTest, FieldsComeFromTheSceneFileAndPlayOnAwakeStartsTheClip) {
    WriteScene(
        R"({ "type": "AudioSource", "clip": "Audio/Music", "loop": true, "volume": 0.5, "playOnAwake": true })");
    World world(WorldOptions{assets.path()});
    InstallSceneLoader(world);
    std::string error;
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Sound", &error)) << error;
    auto* source = world.Find("MusicPlayer")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clipPath(), "Audio/Music");
    // The length is optional and must be present before it is read below.
    ASSERT_TRUE(source->clip()->length);
    EXPECT_DOUBLE_EQ(*source->clip()->length, 2.0);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    world.RunSeconds(2.5); // loops
    EXPECT_TRUE(source->isPlaying());
    // 2.5 s into a 2 s loop is 0.5 s after the wrap.
    EXPECT_NEAR(source->time(), 0.5, 0.02);
}

TEST_F(AudioSourceSceneTest, AMissingClipIsLoggedAndLeavesTheSourceEmpty) {
    WriteScene(R"({ "type": "AudioSource", "clip": "Audio/NoSuchClip", "playOnAwake": true })");
    World world(WorldOptions{assets.path()});
    InstallSceneLoader(world);
    (void)Log::TakeRecent();
    std::string error;
    // A missing clip does not fail the load: the scene and its component still come up, and the
    // log carries the problem.
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Sound", &error)) << error;
    auto* source = world.Find("MusicPlayer")->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::RecentContains("no audio clip at 'Audio/NoSuchClip'"));
}

} // namespace
} // namespace bc
