/*
 * Runs the manager's sound hooks by name, as buttons do, and compares the clips started on the
 * effects channel with the one expected for that hook. The cases come from a table, and a separate
 * test calls two hooks in a world that has no sound objects at all.
 */
#include "MenuTestSupport.h"
#include "framework/json/JToken.h"

namespace bc::test {
namespace {

struct SoundCase {
    const char* hook; // as a button calls it
    const char* clip;
};

class MenuManagerSoundTest : public MenuTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The channels come first so they exist when the scene's manager starts. Sounds begun
        // while loading are then taken and dropped, leaving only those of the hook.
        BuildAudio();
        LoadScene("Sounds");
        (void)Plays("Sfx");
    }
};

TEST_P(MenuManagerSoundTest, TheHookPlaysItsEffectOnce) {
    std::string error;
    // The hooks take no arguments, so the JSON list is empty.
    ASSERT_TRUE(
        InvokeMethod(*canvas, std::string("MenuManager.") + GetParam().hook, *detail::NewArray(), error))
        << error;
    world.Step();
    // Comparing whole lists also rejects a clip that was played twice.
    EXPECT_EQ(Plays("Sfx"), (std::vector<std::string>{GetParam().clip}));
    EXPECT_TRUE(Plays("Music").empty());
}

INSTANTIATE_TEST_SUITE_P(Hooks, MenuManagerSoundTest,
                         ::testing::Values(SoundCase{"PlayButtonSound", "Audio/ButtonClick"},
                                           SoundCase{"PlayWorldChooseSound", "Audio/WorldChosse"},
                                           SoundCase{"PlayIngredientSound", "Audio/Ingredient"},
                                           SoundCase{"PlayWrongIngredientSound", "Audio/WrongIngredient"},
                                           SoundCase{"PlaySideFoodSound", "Audio/SideFood"},
                                           SoundCase{"PlayPowerUpSound", "Audio/PowerUp"}),
                         [](const ::testing::TestParamInfo<SoundCase>& row) {
                             // Names each instance after its hook; GoogleTest needs these names to
                             // be unique and free of punctuation.
                             return std::string(row.param.hook);
                         });

// Without the fixture, the store and the type registration are set up here, and the store is
// closed by hand before the scratch directory is removed.
TEST(MenuManagerSoundWithoutChannels, AHookWithoutSoundsIsHarmless) {
    ScratchDir data;
    ASSERT_TRUE(PlayerPrefs::Open(data.path()));
    RegisterMenuTypes();
    World world{WorldOptions{SHIPPED_ASSETS}};
    GameObject* root = world.CreateObject("Canvas");
    auto* manager = root->AddComponent<MenuManager>();
    manager->PlayButtonSound();
    manager->PlayPowerUpSound();
    world.Step();
    EXPECT_TRUE(world.Service<AudioSystem>().TakeRecent().empty());
    PlayerPrefs::Close();
}

} // namespace
} // namespace bc::test
