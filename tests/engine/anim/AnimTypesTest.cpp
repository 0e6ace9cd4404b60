/*
 * Checks that an Animator can be driven from outside its own code: set up by a scene file, called
 * by method name, copied with its object, and read or written as a reflected field. The scene
 * tests load the same lamp into a world with a fixed frame length, then compare state names, the
 * frames on which events arrived and whether a child is active. Component types have to be
 * registered before the scene is loaded, which the set-up does.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/json/JArray.h"
#include "framework/json/JToken.h"
#include "tests/engine/anim/AnimFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnimTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        RegisterReceivers();
        InstallSceneLoader(world);
        (void)Log::TakeRecent();
    }

    JTokenPtr Args(std::string_view json) { return JToken::Parse(json); }

    // Frames of 0.125 s; the event frames expected below depend on this length.
    World world{WorldOptions{BC_ANIM_TEST_DATA, 0.125}};
};

TEST_F(AnimTypesTest, SceneFileSetsTheAnimatorsFieldsBeforeItStarts) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Lamp"));
    GameObject* lamp = world.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* a = lamp->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controllerPath(), "Animations/Blink");
    EXPECT_EQ(a->currentStateName(), "Blink");

    // Half speed in unscaled time: 1/16 s of the clip per frame, while the game is paused.
    Time::timeScale = 0.0f;
    auto* receiver = lamp->GetComponent<Receiver>();
    world.RunFrames(10);
    // Four frames between hits are 4 x 1/16 = 0.25 s of clip, one loop. Hits keep coming although
    // timeScale is 0, which they would not if the animator ran on scaled time.
    EXPECT_THAT(receiver->frames, ElementsAre(2, 6, 10));
    EXPECT_FALSE(lamp->Find("Light")->activeSelf());
    world.RunFrames(2); // the next loop's start
    EXPECT_TRUE(lamp->Find("Light")->activeSelf());
    EXPECT_THAT(TakeProblems(), ::testing::IsEmpty());
}

TEST_F(AnimTypesTest, PlayAndSetBoolCanBeCalledByName) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Lamp"));
    GameObject* lamp = world.Find("Lamp");
    auto* a = lamp->GetComponent<Animator>();
    std::string error;
    // A bare method name is enough here; the later call puts the component type in front, which
    // InvokeMethod also accepts.
    ASSERT_TRUE(InvokeMethod(*lamp, "SetBool", *Args(R"(["Off", true])"), error)) << error;
    // The state is read after a frame has run, whereas Play below switches at once and puts the
    // state's time back to 0.
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Dark");
    ASSERT_TRUE(InvokeMethod(*lamp, "Animator.Play", *Args(R"(["Blink"])"), error)) << error;
    EXPECT_EQ(a->currentStateName(), "Blink");
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.0);
}

TEST_F(AnimTypesTest, CopyOfAnAnimatedObjectPlaysTheSameController) {
    ASSERT_TRUE(world.sceneManager().LoadSceneNow("Scenes/Lamp"));
    GameObject* lamp = world.Find("Lamp");
    // The copy is already in its state when Instantiate returns, with no Step in between, and it
    // carries the speed and update mode the scene file gave the lamp.
    GameObject* copy = Instantiate(*lamp);
    ASSERT_NE(copy, nullptr);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controllerPath(), "Animations/Blink");
    EXPECT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(a->currentStateName(), "Blink");
}

TEST_F(AnimTypesTest, UpdateModeIsReadByNameOrNumberAndOtherValuesAreRejected) {
    const TypeDesc* desc = TypeRegistry::Instance().Find("Animator");
    ASSERT_NE(desc, nullptr);
    const FieldDesc* field = desc->FindField("updateMode");
    ASSERT_NE(field, nullptr);
    Animator a;
    LoadContext ctx;
    struct Case {
        const char* json;
        bool ok;
        AnimatorUpdateMode mode;
    };
    // For a rejected value, mode is the Normal set before each read, so a failed read must not
    // switch the field to UnscaledTime. The number 1 is read as UnscaledTime, while 2 is refused.
    const Case cases[] = {
        {R"("UnscaledTime")", true, AnimatorUpdateMode::UnscaledTime},
        {R"("Normal")", true, AnimatorUpdateMode::Normal},
        {"1", true, AnimatorUpdateMode::UnscaledTime},
        {R"("Fast")", false, AnimatorUpdateMode::Normal},
        {"2", false, AnimatorUpdateMode::Normal},
        {"true", false, AnimatorUpdateMode::Normal},
    };
    for (const Case& c : cases) {
        a.updateMode = AnimatorUpdateMode::Normal;
        std::string error;
        EXPECT_EQ(field->read(a, *JToken::Parse(c.json), ctx, error), c.ok) << c.json;
        EXPECT_EQ(a.updateMode, c.mode) << c.json;
        EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
    }
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    // The mode is written by name, even though a number can be read.
    EXPECT_EQ(field->write(a)->OptString(), "UnscaledTime");
}

} // namespace
} // namespace bc::test
