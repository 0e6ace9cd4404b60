#include "engine/driver/Driver.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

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
    EXPECT_THAT(Driver::Split(R"(type /Name "say \"hi\"")"), ElementsAre("type", "/Name", "say \"hi\""));
    EXPECT_THAT(Driver::Split("expect-text /A \"\""), ElementsAre("expect-text", "/A", ""));
    EXPECT_TRUE(Driver::Split("   # only a comment").empty());
    EXPECT_THROW((void)Driver::Split("text \"unterminated"), ScriptError);
}

class DriverRun : public ::testing::Test {
protected:
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in, "test.scenario");
    }
    World world;
    std::ostringstream out;
    std::ostringstream err;
    Driver driver{world, out, err};
};

TEST_F(DriverRun, ScriptMistakesStopWithExitCodeTwoAndTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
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
    EXPECT_EQ(Time::frameCount, 33);
    EXPECT_EQ(Run("until /Door active 0.25\n"), 1);
    EXPECT_THAT(err.str(), HasSubstr("/Door did not become active within 0.25 s"));
    EXPECT_THAT(err.str(), HasSubstr("> /Door  self=off hierarchy=off"));
    EXPECT_EQ(Time::frameCount, 33 + 15);
}

TEST_F(DriverRun, QueriesPrintOneLineEach) {
    world.CreateObject("Lamp");
    EXPECT_EQ(Run("active Lamp\nscene\nexpect-scene Untitled\n"), 0);
    EXPECT_EQ(out.str(), "true\nUntitled\n");
}

} // namespace
} // namespace bc
