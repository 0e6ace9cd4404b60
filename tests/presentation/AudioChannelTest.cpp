/*
 * Checks the sound channels from three sides: the volume a player reports, the state of its audio
 * source and the value in the preference store. The fixture opens a store in a scratch directory
 * but builds no channels, so a test builds them in its own body, mostly through BuildAudio. What
 * was heard comes from the audio system's record of plays, which Plays and TakeRecent empty, so an
 * expectation covers just the sounds since the last such call. The later tests drive the manager
 * as random music, videos and adverts do.
 */
#include "engine/core/Random.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioPlayer.h"
#include "shell/startup/AdvertAudio.h"
#include "shell/startup/ModAd.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AudioChannelTest : public SoundTest {};

TEST_F(AudioChannelTest, AFirstStartGivesEveryChannelItsDefaultAndStoresNothing) {
    BuildAudio();
    for (const AudioPlayer* p : {music, sfx, voice}) {
        EXPECT_EQ(p->Vol(), 1.0f);
        EXPECT_EQ(p->Source()->volume(), 1.0f);
        // The default is reported without being written, so a missing key still means that the
        // volume was never changed.
        EXPECT_FALSE(PlayerPrefs::HasKey(p->saveKey)) << p->saveKey;
    }
}

TEST_F(AudioChannelTest, AChangedVolumeIsStoredUnderTheChannelKeyAndReadOnTheNextStart) {
    BuildAudio();
    sfx->SetVol(0.25f);
    EXPECT_EQ(sfx->Source()->volume(), 0.25f);
    // The fallback of -1 lies outside the range of volumes, so a missing key can't pass for a
    // stored value.
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1.0f), 0.25f);
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVol"));
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // Reopening the same directory makes the values below come from what Save wrote. The assertion
    // stops the test here, as the rest needs an open store.
    ASSERT_TRUE(PlayerPrefs::Open(data_.path()));

    // The next process.
    world_.Destroy(audioObject);
    // The old tree has to be gone before BuildAudio makes a second manager. BuildAudio then points
    // sfx and music at the new players.
    world_.Step();
    BuildAudio();
    EXPECT_EQ(sfx->Vol(), 0.25f);
    EXPECT_EQ(sfx->Source()->volume(), 0.25f);
    EXPECT_EQ(music->Vol(), 1.0f);
}

TEST_F(AudioChannelTest, TheDefaultVolumeAndKeyComeFromTheChannel) {
    // Channel hangs its object under audioObject, so a bare parent is enough and no manager takes
    // part.
    audioObject = world_.CreateObject("Audio");
    AudioPlayer* quiet = Channel("Quiet", "Vol", false);
    EXPECT_EQ(quiet->saveKey, "Vol");
    AudioPlayer* custom = nullptr;
    // Channel sets nothing but the key, so this player is made by hand. The object is inactive
    // while the function runs, which puts the default volume in place before the player wakes and
    // reads it.
    MakeObject(world_, "Custom", audioObject, [&](GameObject& o) {
        o.AddComponent<AudioSource>();
        custom = o.AddComponent<AudioPlayer>();
        custom->defalutVol = 0.4f;
    });
    EXPECT_EQ(custom->Vol(), 0.4f);
    EXPECT_EQ(custom->Source()->volume(), 0.4f);
}

TEST_F(AudioChannelTest, VolumesAreKeptBetweenZeroAndOne) {
    BuildAudio();
    sfx->SetVol(1.7f);
    EXPECT_EQ(sfx->Vol(), 1.0f);
    sfx->SetVol(-0.3f);
    EXPECT_EQ(sfx->Vol(), 0.0f);
    // The limited value is what gets stored: -0.3 is kept as 0, not written as given.
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1.0f), 0.0f);
}

TEST_F(AudioChannelTest, AOneShotChannelOverlapsAndLeavesItsOwnClipAlone) {
    BuildAudio();
    // The source is given a clip of its own and started, so the checks at the end can show that
    // one-shots neither replace nor stop it.
    sfx->Source()->SetClipPath("Audio/CustomerMad");
    sfx->Source()->Play();
    (void)audio().TakeRecent();
    sfx->Play("Audio/Coins");
    sfx->Play("Audio/Coins");
    // The plus sign marks a one-shot and the number is the volume. Two entries for one clip show
    // that the second play did not take the place of the first.
    EXPECT_THAT(Plays(sfx), ElementsAre("+Audio/Coins@1.00", "+Audio/Coins@1.00"));
    EXPECT_EQ(sfx->Source()->clipPath(), "Audio/CustomerMad");
    EXPECT_TRUE(sfx->Source()->isPlaying());
}

TEST_F(AudioChannelTest, ALoopingChannelRestartsWithTheNewClip) {
    BuildAudio();
    music->Play("Audio/MenuMusic");
    world_.RunSeconds(1.0);
    music->Play("Audio/GameplayMode");
    EXPECT_EQ(music->Source()->clipPath(), "Audio/GameplayMode");
    EXPECT_TRUE(music->Source()->isPlaying());
    // One second of the first clip has passed, so a position of zero proves a restart. No step may
    // come between Play and this check, or the new clip would have moved on.
    EXPECT_EQ(music->Source()->time(), 0.0);
    EXPECT_THAT(Plays(music), ElementsAre("Audio/MenuMusic@1.00", "Audio/GameplayMode@1.00"));
}

TEST_F(AudioChannelTest, AClipThatLoadsNothingIsIgnoredByPlayAndEmptiesTheMusicChannel) {
    BuildAudio();
    sfx->Play("Audio/NoSuchClip");
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
    music->ChangeMusicTo("Audio/MenuMusic");
    // Unlike Play, which leaves no trace of a clip it can't load, a change of music drops the old
    // clip and stops the source.
    music->ChangeMusicTo("Audio/NoSuchClip");
    EXPECT_EQ(music->Source()->clip(), nullptr);
    EXPECT_FALSE(music->Source()->isPlaying());
}

TEST_F(AudioChannelTest, RandomMusicPlaysEntriesOfTheList) {
    BuildAudio();
    // A fixed seed repeats the same draws on each run, so 40 rounds either reach both entries or
    // fail every time.
    Random::InitState(7);
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        manager->PlayRandomMusic();
        heard.insert(music->Source()->clipPath());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Audio/MenuMusic", "Audio/GameplayMode"}));
}

TEST_F(AudioChannelTest, RandomMusicFromAnEmptyListIsRefused) {
    BuildAudio();
    manager->MusicList.clear();
    manager->PlayRandomMusic();
    EXPECT_TRUE(Log::RecentContains("the music list is empty"));
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

TEST_F(AudioChannelTest, AVideoSilencesFullMusicAndBringsItBackWithANewTrack) {
    BuildAudio();
    // With one entry in the list the random choice is known, so the clip can be checked after the
    // video.
    manager->MusicList = {"Audio/GameplayMode"};
    manager->VideoPlayStart();
    // The flag is set because the music stood at full volume, and it tells VideoPlayCancel to
    // bring the music back.
    EXPECT_TRUE(manager->musicIsOn);
    EXPECT_EQ(music->Vol(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 0.0f);
    manager->VideoPlayCancel();
    EXPECT_EQ(music->Vol(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 1.0f);
    EXPECT_EQ(music->Source()->clipPath(), "Audio/GameplayMode");
    EXPECT_TRUE(music->Source()->isPlaying());
}

TEST_F(AudioChannelTest, AVideoLeavesTurnedDownMusicAlone) {
    BuildAudio();
    // Anything short of full volume counts as turned down: at 0.8 the flag stays false, so neither
    // call changes the volume or starts a track.
    music->SetVol(0.8f);
    manager->VideoPlayStart();
    EXPECT_FALSE(manager->musicIsOn);
    EXPECT_EQ(music->Vol(), 0.8f);
    manager->VideoPlayCancel();
    EXPECT_EQ(music->Vol(), 0.8f);
    EXPECT_THAT(audio().TakeRecent(), IsEmpty());
}

TEST_F(AudioChannelTest, TheManagerIsReachedWhileItLives) {
    BuildAudio();
    EXPECT_EQ(AudioManager::Ins, manager);
    world_.Destroy(audioObject);
    world_.Step();
    EXPECT_EQ(AudioManager::Ins, nullptr);
}

// An advert changes the music without touching the player's stored setting.
TEST_F(AudioChannelTest, TheAdvertsSoundChangesTheMusicWithoutStoringIt) {
    BuildAudio();
    music->SetVol(0.3f);
    ASSERT_EQ(ModAd::audio, manager) << "the audio manager is the advert module's sound while it lives";
    AdvertAudio& advert = *manager;
    EXPECT_FLOAT_EQ(advert.MusicVolume(), 0.3f);
    advert.SetMusicVolumeUnsaved(0.0f);
    EXPECT_EQ(music->Source()->volume(), 0.0f);
    // The advert's volume reaches the source alone. The stored 0.3 survives, and the advert has to
    // hand the old volume back itself.
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 0.3f);
    advert.SetMusicVolumeUnsaved(0.3f);
    EXPECT_EQ(music->Source()->volume(), 0.3f);
    advert.MuteMusic(true);
    EXPECT_TRUE(music->Source()->mute());
    EXPECT_EQ(music->Vol(), 0.3f);
    advert.MuteMusic(false);
    EXPECT_FALSE(music->Source()->mute());
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1.0f), 0.3f);

    world_.Destroy(audioObject);
    world_.Step();
    // The module's pointer must be cleared along with the manager, or it would point to a
    // destroyed component.
    EXPECT_EQ(ModAd::audio, nullptr);
}

} // namespace
} // namespace bc::test
