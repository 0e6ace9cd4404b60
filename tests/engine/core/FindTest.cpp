/*
 * Checks how objects are looked up by name or path, from a given object and across the world. The
 * tests share one small tree with two objects named PopUps and an inactive branch, and mostly
 * compare the returned pointers with those saved during setup. A lookup from an object walks down
 * its children and sees inactive ones, while the world's Find skips them and FindAny does not.
 */
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = world.CreateObject("Canvas");
        popUps = canvas->CreateChild("PopUps");
        win = popUps->CreateChild("WinMenu");
        // Only this object is switched off; Label below it stays active itself but is inactive in
        // the hierarchy, so the world's Find must miss both.
        win->SetActive(false);
        label = win->CreateChild("Label");
        // The second PopUps comes later in the hierarchy, which makes the bare name ambiguous.
        other = world.CreateObject("Other")->CreateChild("PopUps");
    }
    World world;
    GameObject* canvas = nullptr;
    GameObject* popUps = nullptr;
    GameObject* win = nullptr;
    GameObject* label = nullptr;
    GameObject* other = nullptr;
};

TEST_F(FindTest, RelativeFindWalksChildrenAndSeesInactiveOnes) {
    EXPECT_EQ(canvas->Find("PopUps/WinMenu/Label"), label);
    EXPECT_EQ(canvas->Find("PopUps/WinMenu"), win);
    EXPECT_EQ(canvas->Find("PopUps/Missing"), nullptr);
    EXPECT_EQ(canvas->Find(""), nullptr);
    EXPECT_EQ(canvas->Find("WinMenu"), nullptr) << "only direct children match a segment";
}

TEST_F(FindTest, GlobalFindSeesOnlyActiveObjects) {
    EXPECT_EQ(world.Find("/Canvas/PopUps/WinMenu"), nullptr);
    EXPECT_EQ(world.Find("Label"), nullptr);
    win->SetActive(true);
    EXPECT_EQ(world.Find("/Canvas/PopUps/WinMenu"), win);
    EXPECT_EQ(world.Find("Label"), label);
    EXPECT_EQ(world.FindAny("/Canvas/PopUps/WinMenu"), win);
}

TEST_F(FindTest, GlobalFindByNameSuffixOrAbsolutePath) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"PopUps", popUps},        // first in hierarchy order
        {"Canvas/PopUps", popUps}, // suffix of a path
        {"Other/PopUps", other},   // suffix picks the right one
        {"/Other/PopUps", other},  // absolute
        {"/Canvas", canvas},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world.Find(c.query), c.expected) << c.query;
    // PopUps exists twice but never as a root, so the leading slash rules out a suffix match.
    EXPECT_EQ(world.Find("/PopUps"), nullptr) << "absolute paths start at a root";
    EXPECT_EQ(world.Find("Nope"), nullptr);
}

TEST_F(FindTest, PersistentObjectsAreFoundToo) {
    GameObject* helper = world.CreateObject("[MessengerHelper]");
    world.DontDestroyOnLoad(helper);
    EXPECT_EQ(helper->scene(), &world.persistentScene());
    EXPECT_EQ(world.Find("[MessengerHelper]"), helper);
}

} // namespace
} // namespace bc::test
