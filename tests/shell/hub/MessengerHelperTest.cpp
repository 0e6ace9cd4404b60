/*
 * Checks that the first use of the hub puts a pump object into the world, and that stepping the
 * world is then enough to deliver queued messages. The fixture resets the hub and installs the
 * helper before each test; the tests find the pump by its object name and drive it through
 * World::Step or SetActive.
 */
#include "shell/hub/MessengerHelper.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "shell/hub/Messenger.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

constexpr std::uint32_t PING = 900;

class MessengerHelperTest : public ::testing::Test {
protected:
    // A fresh hub, so this world gets a pump of its own: an earlier test's
    // hub is already in use and would not make one again.
    void SetUp() override {
        Messenger::ResetForTesting();
        InstallMessengerHelper();
        world.sceneManager().RegisterScene("Other", [](Scene& s, std::string&) {
            s.CreateRoot("Thing");
            return true;
        });
    }
    void TearDown() override { Messenger::ResetForTesting(); }
    World world;
    int received = 0;
    Callback<> onPing{[this] { ++received; }};
};

TEST_F(MessengerHelperTest, FirstUseCreatesAPersistentPumpThatDeliversOncePerFrame) {
    EXPECT_EQ(world.Find("[MessengerHelper]"), nullptr);
    // Adding a listener counts as a use of the hub, so the pump object must exist as soon as this
    // returns, before any frame has run.
    Messenger::AddListener(PING, onPing);
    GameObject* helper = world.Find("[MessengerHelper]");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->scene(), &world.persistentScene());

    Messenger::Broadcast(PING);
    Messenger::Broadcast(PING);
    EXPECT_EQ(received, 0) << "deferred until the pump";
    world.Step();
    EXPECT_EQ(received, 2);

    world.sceneManager().LoadScene("Other");
    world.Step();
    Messenger::Broadcast(PING);
    world.Step();
    EXPECT_EQ(received, 3) << "the pump survives scene loads";
}

TEST_F(MessengerHelperTest, DisablingThePumpCleansUpNonPermanentIds) {
    constexpr std::uint32_t KEPT = 901;
    Messenger::AddListener(PING, onPing);
    Messenger::AddListener(KEPT, onPing);
    Messenger::MarkAsPermanent(KEPT);
    // Deactivating the object is the only trigger for cleanup here, and the id marked permanent
    // must outlive it.
    world.Find("[MessengerHelper]")->SetActive(false);
    EXPECT_FALSE(Messenger::IsRegistered(PING));
    EXPECT_TRUE(Messenger::IsRegistered(KEPT));
}

} // namespace
} // namespace bc
