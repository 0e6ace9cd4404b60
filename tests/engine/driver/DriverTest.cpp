/*
 * Feeds scenario scripts to a Driver and checks the exit code, the printed answers and the error
 * text. Split turns a line into words; Run executes the commands against the world the driver was
 * built with, writing answers to one stream and complaints to the other. The exit code is 0 when
 * the script passes, 1 when an expectation is not met and 2 when the script itself is at fault.
 * World, frame count and both streams carry over between runs within a test, so the loops over
 * cases empty the error stream first.
 */
#include "engine/driver/Driver.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(DriverSplit, BlanksSeparateQuotesGroupAndHashStartsAComment) {
    EXPECT_THAT(Driver::Split("  tap   /Canvas/Play  "), ElementsAre("tap", "/Canvas/Play"));
    EXPECT_THAT(Driver::Split("expect-text /A \"Clicks: 2\" # note"),
                ElementsAre("expect-text", "/A", "Clicks: 2"));
    // A backslash keeps a quote as part of the word, and it is dropped from the result.
    EXPECT_THAT(Driver::Split(R"(type /Name "say \"hi\"")"), ElementsAre("type", "/Name", "say \"hi\""));
    // Empty quotes still make a word; without it a script could not expect an empty text.
    EXPECT_THAT(Driver::Split("expect-text /A \"\""), ElementsAre("expect-text", "/A", ""));
    EXPECT_TRUE(Driver::Split("   # only a comment").empty());
    EXPECT_THROW((void)Driver::Split("text \"unterminated"), ScriptError);
}

class DriverRun : public ::testing::Test {
protected:
    // The name given here is what messages put before the line number, as in "test.scenario:2".
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in, "test.scenario");
    }
    World world;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last because it is given the world and both streams: members are built in the order
    // they are declared, so these must exist before it and outlive it.
    Driver driver{world, out, err};
};

TEST_F(DriverRun, ScriptMistakesStopWithExitCodeTwoAndTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Lines count from 1, and the first case shows that a good line before the mistake is counted
    // too. "many" is refused as no number at all, while 1.5 is a number and fails the later check
    // for a whole one.
    const Case cases[] = {
        {"frames 1\nfly away\n", "test.scenario:2: script error: unknown command 'fly'"},
        {"frames\n", "test.scenario:1: script error: 'frames' takes 1 argument(s), given 0"},
        {"frames many\n", "expected a number, found 'many'"},
        {"frames 1.5\n", "frames takes a whole number"},
        {"until /A sometimes\n", "until PATH active|inactive"},
        {"expect-active /A maybe\n", "expected true or false, found 'maybe'"},
        {"active /Nothing/Here\n", "no object at '/Nothing/Here'"},
        {"get NoSuchType.field\n", "no registered type or static field 'NoSuchType.field'"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
}

class Tally : public Component {
public:
    int served = 0;
    // Makes the member reachable by name, so scripts can read and write it as TYPE.served.
    static void Describe(TypeInfo<Tally>& t) { t.Field("served", &Tally::served); }
};

// get and expect name TYPE.FIELD: the type ends at the first dot.
TEST_F(DriverRun, FieldNamesAreSplitAtTheFirstDot) {
    TypeRegistry::Instance().Register<Tally>("Tally");
    world.CreateObject("Counter")->AddComponent<Tally>()->served = 4;
    EXPECT_EQ(Run("expect Tally.served 4\n"), 0) << err.str();
    struct Case {
        const char* script;
        const char* message;
    };
    // Without a dot there is nothing to split. With one, either side may be empty: ".served" looks
    // for a type with no name, "Tally." for a field with no name. Whatever follows the first dot
    // is the field, further dots included, so "served.total" is looked up as one name.
    const Case cases[] = {
        {"get served\n", "expected TYPE.FIELD, found 'served'"},
        {"get .served\n", "no registered type or static field '.served'"},
        {"get Tally.\n", "Tally has no field ''"},
        {"get Tally.served.total\n", "Tally has no field 'served.total'"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
}

TEST_F(DriverRun, WaitsCountVirtualFramesAndUntilFailsAfterItsLimit) {
    world.CreateObject("Door")->SetActive(false);
    EXPECT_EQ(Run("frames 3\nwait 0.5\n"), 0);
    // The world runs 60 frames to the second, so waiting 0.5 s adds 30 to the first 3.
    EXPECT_EQ(Time::frameCount, 33);
    // The door stays off, so this uses up its whole limit of 0.25 s, which is 15 frames, and ends
    // with code 1: the script is sound but the expectation failed.
    EXPECT_EQ(Run("until /Door active 0.25\n"), 1);
    EXPECT_THAT(err.str(), HasSubstr("/Door did not become active within 0.25 s"));
    // The failure also lists the object's own state and its state in the hierarchy, to show why it
    // did not count as active.
    EXPECT_THAT(err.str(), HasSubstr("> /Door  self=off hierarchy=off"));
    EXPECT_EQ(Time::frameCount, 33 + 15);
}

// Past the limits a number is a mistake in the script; a wait that large once
// converted to no frames at all and the scenario passed at once.
TEST_F(DriverRun, NumbersBeyondACommandsReachAreScriptErrorsThatStateTheMaximum) {
    world.CreateObject("Door")->SetActive(false);
    struct Case {
        const char* script;
        const char* message;
    };
    // Each limit is tried far beyond it, just beyond it and below zero. The seed's maximum is the
    // largest unsigned 64-bit number; one more must be refused and not wrap round to 0.
    const Case cases[] = {
        {"wait 1e300\n", "wait takes seconds from 0 to 14400, found '1e300'"},
        {"wait 14400.5\n", "wait takes seconds from 0 to 14400"},
        {"wait -1\n", "wait takes seconds from 0 to 14400"},
        {"frames 99999999999999999999\n", "frames takes a whole number of frames from 0 to 1000000"},
        {"frames 1000001\n", "frames takes a whole number of frames from 0 to 1000000"},
        {"frames -3\n", "frames takes a whole number of frames from 0 to 1000000"},
        {"until /Door active 1e300\n", "until takes seconds from 0 to 14400"},
        {"until /Door active -2\n", "until takes seconds from 0 to 14400"},
        {"seed 1e300\n", "seed takes a whole number from 0 to 18446744073709551615, found '1e300'"},
        {"seed 18446744073709551616\n", "seed takes a whole number from 0 to 18446744073709551615"},
        {"seed -1\n", "seed takes a whole number"},
    };
    const long before = Time::frameCount;
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
    // A refused number must not run a single frame before the error.
    EXPECT_EQ(Time::frameCount, before);
    // The largest seed and zero frames or seconds lie inside the ranges and pass.
    EXPECT_EQ(Run("seed 18446744073709551615\nframes 0\nwait 0\n"), 0) << err.str();
}

TEST_F(DriverRun, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    world.CreateObject("Lamp");
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // joined, the 'a' and 'c' of "active" would become part of \xBF.
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "active Lamp\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "true\n");
    // Anywhere else it is part of the line.
    EXPECT_EQ(Run("active Lamp\n\xEF\xBB\xBF"
                  "active Lamp\n"),
              2);
    // On the second line the mark sticks to the command, which then matches no known name.
    EXPECT_THAT(err.str(), HasSubstr("test.scenario:2: script error: unknown command"));
}

TEST_F(DriverRun, AScriptThatCannotBeReadIsAScriptError) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::ifstream in(folder);
    ASSERT_TRUE(in.is_open()); // a folder opens; reading it fails
    // A stream that fails on its first read gives no lines, much like an empty script. The failure
    // has to be told apart from the end of the file, or the run would pass with code 0.
    EXPECT_EQ(driver.Run(in, folder.string()), 2);
    // No line was read, so the message carries the script's name without a line number.
    EXPECT_THAT(err.str(), HasSubstr(folder.string() + ": cannot read the script: Is a directory"));
}

TEST_F(DriverRun, ExistsPrintsWhetherAnObjectIsThereActiveOrNot) {
    world.CreateObject("Door")->SetActive(false);
    // The object is found while inactive, and with or without the leading slash. A "false" answer
    // is output and not a failure, so the code stays 0.
    EXPECT_EQ(Run("exists /Door\nexists Door\nexists /Window\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "true\ntrue\nfalse\n");
}

TEST_F(DriverRun, InteractablePrintsWhyAnObjectTakesNoClickInsteadOfFailing) {
    world.CreateObject("Lamp");
    EXPECT_EQ(Run("interactable /Lamp\ninteractable /Window\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "false (no button or other control)\nfalse (no such object)\n");
}

TEST_F(DriverRun, SetWritesStaticAndComponentFieldsInTheKindTheyHold) {
    // Static because the registry is shared by the whole process and writes through the addresses
    // it is given; ordinary locals would be gone after this test while still registered.
    static int mode = 1;
    static bool tutorial = false;
    static std::string scene = "Main";
    static std::vector<int> sides;
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.StaticField("SetTest.mode", &mode);
    registry.StaticField("SetTest.tutorial", &tutorial);
    registry.StaticField("SetTest.scene", &scene);
    registry.StaticField("SetTest.sides", &sides);
    registry.Register<Tally>("Tally");
    Tally* tally = world.CreateObject("Counter")->AddComponent<Tally>();
    // The field's current kind decides how the text is read: a number, true or false, plain text,
    // or JSON for the list. The quotes keep "Game Play" together as one argument.
    EXPECT_EQ(Run("set SetTest.mode 2\nset SetTest.tutorial true\nset SetTest.scene \"Game Play\"\n"
                  "set SetTest.sides [2,4]\nset Tally.served 7\nget SetTest.sides\n"),
              0)
        << err.str();
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(tutorial);
    EXPECT_EQ(scene, "Game Play");
    EXPECT_THAT(sides, ElementsAre(2, 4));
    EXPECT_EQ(tally->served, 7);
    EXPECT_EQ(out.str(), "[2,4]\n");

    struct Case {
        const char* script;
        const char* message;
    };
    // Refusals come at different stages: "two" is not a number, 2.5 is one but does not fit an int
    // field, "[2," is not complete JSON, and ["a"] is valid JSON with the wrong kind of element.
    const Case cases[] = {
        {"set SetTest.mode two\n", "expected a number, found 'two'"},
        {"set SetTest.mode 2.5\n", "cannot set SetTest.mode to '2.5'"},
        {"set SetTest.tutorial yes\n", "expected true or false, found 'yes'"},
        {"set SetTest.sides [2,\n", "SetTest.sides holds [2,4]: expected a JSON value like it, found '[2,'"},
        {"set SetTest.sides [\"a\"]\n", "cannot set SetTest.sides to '[\"a\"]'"},
        {"set NoSuch.field 1\n", "no registered type or static field 'NoSuch.field'"},
        {"set Tally.missing 1\n", "Tally has no field 'missing'"},
        {"set SetTest.mode\n", "'set' takes 2 argument(s), given 1"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
    EXPECT_EQ(mode, 2); // a refused value changes nothing
    // The list is still whole after both bad values, so a value that fails does not leave it
    // emptied or half filled.
    EXPECT_THAT(sides, ElementsAre(2, 4));
}

TEST_F(DriverRun, QueriesPrintOneLineEach) {
    world.CreateObject("Lamp");
    EXPECT_EQ(Run("active Lamp\nscene\nexpect-scene Untitled\n"), 0);
    // Three commands give two lines: expect-scene prints nothing when it holds. A world in which
    // no scene was loaded calls its scene "Untitled".
    EXPECT_EQ(out.str(), "true\nUntitled\n");
}

} // namespace
} // namespace bc
