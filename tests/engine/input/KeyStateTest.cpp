/*
 * Checks how queued key changes turn into the down, held and up states that game code sees during
 * a frame. Presses, releases and taps wait for the next input step, and one key changes at most
 * once per frame, so a quick tap is not lost. KeyWatcher writes down what Update saw in each
 * frame, and the tests compare that list. Other tests ask Input or InputSystem directly after a
 * Step.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;

// What Update saw of one key, frame by frame.
class KeyWatcher : public Component {
public:
    explicit KeyWatcher(KeyCode watched) : key(watched) {}
    void Update() override {
        // One letter per question, with a dash for no: "DH-" is the frame in which the key goes
        // down, "-H-" a frame in which it stays down and "--U" the one in which it comes up.
        std::string s;
        s += Input::GetKeyDown(key) ? "D" : "-";
        s += Input::GetKey(key) ? "H" : "-";
        s += Input::GetKeyUp(key) ? "U" : "-";
        seen.push_back(s);
    }
    KeyCode key;
    std::vector<std::string> seen;
};

// The watcher looks at Escape alone, so tests about other keys ask the input directly.
class Keys : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.Service<InputSystem>();
    KeyWatcher* watcher = world.CreateObject("Watcher")->AddComponent<KeyWatcher>(KeyCode::Escape);
};

TEST_F(Keys, TapIsDownInOneFrameAndUpInTheNext) {
    input.TapKey(KeyCode::Escape);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "nothing changes before the next input step";
    world.RunFrames(3);
    EXPECT_THAT(watcher->seen, ElementsAre("DH-", "--U", "---"));
}

TEST_F(Keys, HeldKeyIsDownOnceAndHeldUntilReleased) {
    input.PressKey(KeyCode::Escape);
    world.RunFrames(3);
    input.ReleaseKey(KeyCode::Escape);
    world.RunFrames(2);
    EXPECT_THAT(watcher->seen, ElementsAre("DH-", "-H-", "-H-", "--U", "---"));
}

// A release without a press gives no "U", and a second press of a held key gives no second "D".
TEST_F(Keys, PressingAHeldKeyOrReleasingAFreeOneChangesNothing) {
    input.ReleaseKey(KeyCode::Escape);
    world.Step();
    input.PressKey(KeyCode::Escape);
    world.Step();
    input.PressKey(KeyCode::Escape);
    world.Step();
    EXPECT_THAT(watcher->seen, ElementsAre("---", "DH-", "-H-"));
}

// Two taps are four changes of the same key, spread over four frames. The fifth frame shows that
// nothing is left over.
TEST_F(Keys, SeveralTapsQueuedAtOnceAreEachSeen) {
    input.TapKey(KeyCode::Escape);
    input.TapKey(KeyCode::Escape);
    world.RunFrames(5);
    EXPECT_THAT(watcher->seen, ElementsAre("DH-", "--U", "DH-", "--U", "---"));
    EXPECT_EQ(input.pendingCount(), 0u);
}

// The limit of one change per frame holds for each key by itself, so both keys go down in the
// first frame and up in the second.
TEST_F(Keys, OtherKeysChangeInTheSameFrame) {
    input.TapKey(KeyCode::LeftArrow);
    input.TapKey(KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.anyKeyDown());
    world.Step();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(input.anyKey());
}

TEST_F(Keys, BackKeyIsEscapeOrBackspace) {
    // Two steps per key let it go down and come up again before the next one is tried, so the
    // second key cannot pass on the state of the first.
    for (KeyCode k : {KeyCode::Escape, KeyCode::Backspace}) {
        input.TapKey(k);
        world.Step();
        EXPECT_TRUE(Input::GetBackKeyDown());
        EXPECT_TRUE(Input::GetBackKey());
        world.Step();
        EXPECT_TRUE(Input::GetBackKeyUp());
    }
    input.TapKey(KeyCode::Return);
    world.Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
}

// Code 10 has no name, but key states go by the code, so it can be tapped like the others.
TEST_F(Keys, KeysWithoutANameWork) {
    const auto remoteEnter = static_cast<KeyCode>(10);
    input.TapKey(remoteEnter);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(remoteEnter));
}

// Uses no fixture, so there is no World to ask; the static calls must then answer false.
TEST(KeysWithoutWorld, AreAllUp) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

} // namespace
} // namespace bc::test
