// The gameplay helpers leave a missing piece of the scene alone and say what
// was missing, relative to what, the first time only.
#include "play/level/GameplayObjects.h"

#include "engine/anim/AnimTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/LogLines.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tray holds one child, an image slot at index 0, and has no image, button or animator of its
// own. The same object can therefore stand for a holder with too few children and for one lacking
// each component asked of it.
class GameplayObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        RegisterAnimTypes();
        tray = world.CreateObject("Tray");
        tray->CreateChild("Slot0")->AddComponent<Image>();
        (void)Log::TakeRecent();
    }
    World world;
    GameObject* tray = nullptr;
};

TEST_F(GameplayObjectsTest, AMissingPieceIsReportedOnceRelativeToItsHolder) {
    struct Case {
        const char* name;
        std::function<void(GameObject& tray)> act;
        // Expected text after the "WARNING [Gameplay] " prefix, which the loop adds.
        const char* line;
    };
    // All cases run on one tray, so each needs wording that no earlier case has already reported.
    const Case cases[] = {
        {"child out of range", [](GameObject& t) { (void)gameplay::Child(&t, 3); }, "no child 3 under /Tray"},
        {"no animator", [](GameObject& t) { gameplay::PlayAnim(&t, "TrayArriving"); },
         "no animator on /Tray to play TrayArriving"},
        {"no image", [](GameObject& t) { gameplay::SetSprite(&t, "Sprites/Bun"); },
         "no image on /Tray to show a sprite"},
        {"no button", [](GameObject& t) { gameplay::SetInteractable(&t, true); },
         "no button on /Tray to enable"},
        {"no object", [](GameObject&) { gameplay::SetActive(nullptr, true); }, "no object to activate"},
        {"no parent", [](GameObject&) { (void)gameplay::Child(nullptr, 1); }, "no object to take child 1 of"},
    };
    for (const Case& c : cases) {
        c.act(*tray);
        // ElementsAre with a single string demands exactly one warning, so an extra line fails the
        // case too.
        EXPECT_THAT(TakeLines("WARNING "), ElementsAre(std::string("WARNING [Gameplay] ") + c.line))
            << c.name;
        // The identical call is repeated on the same object; the lines taken above must be gone
        // from the log for the emptiness check to hold.
        c.act(*tray);
        EXPECT_THAT(TakeLines("WARNING "), IsEmpty()) << c.name << ": reported once";
    }
}

TEST_F(GameplayObjectsTest, WhatIsThereIsUsedWithoutAWord) {
    GameObject* slot = gameplay::Child(tray, 0);
    // ASSERT stops the test here, because the slot is dereferenced below.
    ASSERT_NE(slot, nullptr);
    gameplay::SetSprite(slot, "Sprites/Bun");
    gameplay::SetActive(slot, false);
    EXPECT_EQ(slot->GetComponent<Image>()->sprite, "Sprites/Bun");
    EXPECT_FALSE(slot->activeSelf());
    // Checks for log lines of every level, not only warnings; SetUp emptied the log after building
    // the tray.
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

} // namespace
} // namespace bc::test
