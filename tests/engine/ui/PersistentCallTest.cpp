/*
 * Checks calls that content attaches to UI events: a target path, a method name and optional JSON
 * arguments. Pressing a button or switching a toggle runs the list in order, and Receiver
 * components on the targets record what arrived, so the tests compare those records with the
 * expected calls. Failures are read from the log, which SetUp empties beforehand. Further tests
 * cover how calls follow their object when it is copied and how the list is read from and written
 * back to JSON.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/Receiver.h"
#include "tests/support/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace ja = json_access;

// EXPECT does not end the function, so bad JSON is reported and a null token still comes back.
// Callers that dereference the result must pass valid JSON.
JTokenPtr Json(std::string_view text) {
    std::string error;
    JTokenPtr t = ja::Parse(text, error);
    EXPECT_NE(t, nullptr) << text << ": " << error;
    return t;
}

// Leaving args out gives a null token, which is not the same as "[]": with null, the event's own
// value may be passed on instead, as the toggle test shows.
PersistentCall Call(std::string target, std::string call, std::string_view args = {}) {
    return PersistentCall{std::move(target), std::move(call), args.empty() ? nullptr : Json(args)};
}

class PersistentCalls : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        Receiver::RegisterOnce();
        (void)Log::TakeRecent();
    }
    World world;
    GameObject* canvas = MakeCanvas(world);
    // Sits on the canvas, so calls aimed at "/Canvas" are recorded here.
    Receiver* menu = canvas->AddComponent<Receiver>();
    Button* button = MakeButton(canvas, "Play");
};

TEST_F(PersistentCalls, ArgumentsFromContentReachTheMethod) {
    const struct {
        const char* call;
        const char* args;
        const char* received;
    } cases[] = {
        {"Receiver.LoadLevel", "[3]", "LoadLevel(3)"},
        {"Receiver.SetName", "[\"Chef\"]", "SetName(Chef)"},
        {"Receiver.SetSpeed", "[1.5]", "SetSpeed(1.500000)"},
        {"Receiver.SetFlag", "[true]", "SetFlag(true)"},
        {"Receiver.Place", "[2, \"bun\"]", "Place(2,bun)"},
        {"Receiver.Ping", "[]", "Ping()"},
        {"LoadLevel", "[4]", "LoadLevel(4)"}, // unqualified: whichever component has it
    };
    for (const auto& c : cases) {
        // All rows share one receiver, so its record must be emptied before each press.
        menu->calls.clear();
        // Assigning replaces the whole list, so the call of the previous row does not run again.
        button->onClick.persistentCalls = {Call("/Canvas", c.call, c.args)};
        button->Press();
        EXPECT_THAT(menu->calls, ElementsAre(c.received)) << c.call << " " << c.args;
    }
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PersistentCalls, CallsBuiltInCodeConvertTheirArguments) {
    // Arguments are given as plain C++ values here and still have to reach Place as an int and a
    // string.
    button->onClick.persistentCalls = {PersistentCall::Make("/Canvas", "Receiver.Place", 7, "tomato"),
                                       PersistentCall::Make("/Canvas", "Receiver.Ping")};
    button->Press();
    EXPECT_THAT(menu->calls, ElementsAre("Place(7,tomato)", "Ping()"));
}

TEST_F(PersistentCalls, TargetsAreFoundAbsoluteRelativeOrOnTheOwnObject) {
    GameObject* hidden = canvas->CreateChild("PopUps")->CreateChild("WinMenu");
    auto* win = hidden->AddComponent<Receiver>();
    // Switched off after its receiver is added, to show that finding a target by path does not
    // depend on its being active.
    hidden->SetActive(false);
    auto* own = button->gameObject()->AddComponent<Receiver>();
    GameObject* below = button->gameObject()->CreateChild("Icon");
    auto* icon = below->AddComponent<Receiver>();

    button->onClick.persistentCalls = {Call("/Canvas/PopUps/WinMenu", "Receiver.Ping"),
                                       Call("Icon", "Receiver.Ping"), Call("", "Receiver.Ping"),
                                       Call(".", "Receiver.Ping")};
    button->Press();
    EXPECT_THAT(win->calls, ElementsAre("Ping()")) << "inactive targets are reached too";
    EXPECT_THAT(icon->calls, ElementsAre("Ping()"));
    // The last two calls in the list both resolve to the button's own object, hence two pings here
    // and one for each of the other receivers.
    EXPECT_THAT(own->calls, ElementsAre("Ping()", "Ping()"));
}

// A tip, a pop-up row: a template whose button calls a component of the
// template itself. Each copy's button must call its own copy.
TEST_F(PersistentCalls, ACopysCallsIntoTheCopiedSubtreeReachTheCopy) {
    GameObject* templ = canvas->CreateChild("TipTemplate");
    auto* original = templ->AddComponent<Receiver>();
    Button* tap = MakeButton(templ, "Tap");
    // The first call points into the template and has to follow a copy. The second points outside
    // it and has to stay with the canvas.
    tap->onClick.persistentCalls = {Call("/Canvas/TipTemplate", "Receiver.Ping"),
                                    Call("/Canvas", "Receiver.Ping")};

    GameObject* copy = Instantiate(*templ, canvas);
    ASSERT_NE(copy, nullptr);
    // Copying the copy checks that the redirected call can be redirected again. Both copies are
    // made before any press, so their records start out empty.
    GameObject* copyOfCopy = Instantiate(*copy, canvas);
    ASSERT_NE(copyOfCopy, nullptr);
    copy->Find("Tap")->GetComponent<Button>()->Press();
    EXPECT_THAT(copy->GetComponent<Receiver>()->calls, ElementsAre("Ping()"));
    EXPECT_THAT(original->calls, IsEmpty()) << "the template is not the copy";
    // Checked before the second press, which calls the canvas as well and would add another ping.
    EXPECT_THAT(menu->calls, ElementsAre("Ping()")) << "calls outside the subtree keep their target";
    copyOfCopy->Find("Tap")->GetComponent<Button>()->Press();
    EXPECT_THAT(copyOfCopy->GetComponent<Receiver>()->calls, ElementsAre("Ping()"));
    // Still one ping, from its own button: pressing the button in the second copy must not reach
    // the first copy.
    EXPECT_THAT(copy->GetComponent<Receiver>()->calls, ElementsAre("Ping()"));
    EXPECT_THAT(Log::TakeRecent(), IsEmpty());
}

TEST_F(PersistentCalls, FailingCallIsLoggedWithButtonTargetAndMethodAndTheRestRun) {
    const struct {
        const char* name;
        PersistentCall call;
        const char* why;
    } cases[] = {
        {"no target", Call("/Canvas/Nowhere", "Receiver.Ping"), "no object at that path"},
        {"no method", Call("/Canvas", "Receiver.Dance"), ""},
        {"other type", Call("/Canvas", "Image.LoadLevel"), ""},
        {"argument type", Call("/Canvas", "Receiver.LoadLevel", "[\"three\"]"), ""},
        {"argument count", Call("/Canvas", "Receiver.LoadLevel", "[1, 2]"), ""},
        {"missing arguments", Call("/Canvas", "Receiver.LoadLevel"), ""},
        {"no call named", Call("/Canvas", ""), "no method named"},
    };
    for (const auto& c : cases) {
        menu->calls.clear();
        // The failing call stands first, so the recorded ping proves that the list goes on after
        // it.
        button->onClick.persistentCalls = {c.call, Call("/Canvas", "Receiver.Ping")};
        button->Press();
        EXPECT_THAT(menu->calls, ElementsAre("Ping()")) << c.name;
        const std::vector<std::string> lines = Log::TakeRecent();
        // Each failure must leave exactly one line. ASSERT stops the test here, since lines[0]
        // below needs an element to read.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_THAT(lines[0], AllOf(HasSubstr("ERROR"), HasSubstr("Button /Canvas/Play onClick"),
                                    HasSubstr("'" + c.call.call + "'"), HasSubstr("'" + c.call.target + "'"),
                                    HasSubstr(c.why)))
            << c.name;
    }
}

TEST_F(PersistentCalls, MethodThatThrowsIsLoggedAndTheRestRun) {
    button->onClick.persistentCalls = {Call("/Canvas", "Receiver.Boom"), Call("/Canvas", "Receiver.Ping")};
    button->Press();
    // Boom throws before it records anything, so only the ping that follows it shows up. The
    // exception must not escape from Press.
    EXPECT_THAT(menu->calls, ElementsAre("Ping()"));
    const std::vector<std::string> lines = Log::TakeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], AllOf(HasSubstr("ERROR"), HasSubstr("Receiver.Boom on /Canvas"),
                                HasSubstr("kitchen on fire")));
}

TEST_F(PersistentCalls, ToggleValueGoesToCallsWithoutArgumentsOfTheirOwn) {
    auto* toggle = MakeControl<Toggle>(canvas, "Music");
    toggle->onValueChanged.persistentCalls = {Call("/Canvas", "Receiver.SetFlag"),
                                              Call("/Canvas", "Receiver.Ping"),
                                              Call("/Canvas", "Receiver.SetFlag", "[false]")};
    toggle->SetIsOn(true);
    // The toggle's new value, true, goes to the first SetFlag, which has no arguments. Ping takes
    // none and still runs, and the last call keeps its own false although the toggle was switched
    // on.
    EXPECT_THAT(menu->calls, ElementsAre("SetFlag(true)", "Ping()", "SetFlag(false)"));
}

TEST_F(PersistentCalls, ReadFromContent) {
    std::string error;
    LoadContext ctx;
    ASSERT_TRUE(FieldCodec<UnityEvent<>>::Read(
        *Json(R"([{"target": "/Canvas", "call": "Receiver.LoadLevel", "args": [3]}, {"call": "Ping"}])"),
        button->onClick, ctx, error))
        << error;
    // ASSERT guards the indexing below, which needs a second call in the list.
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 2u);
    EXPECT_EQ(button->onClick.persistentCalls[1].target, "");
    EXPECT_EQ(button->onClick.persistentCalls[1].args, nullptr);
    // Added after the calls were read: the target and its method are looked up when the button is
    // pressed, not while loading.
    auto* own = button->gameObject()->AddComponent<Receiver>();
    button->Press();
    EXPECT_THAT(menu->calls, ElementsAre("LoadLevel(3)"));
    EXPECT_THAT(own->calls, ElementsAre("Ping()"));
    // Writing must give back what was read. The second call had no target and no args, so neither
    // may appear in the output.
    EXPECT_EQ(ja::Compact(*FieldCodec<UnityEvent<>>::Write(button->onClick)),
              ja::Compact(*Json(R"([{"target": "/Canvas", "call": "Receiver.LoadLevel", "args": [3]},
                                    {"call": "Ping"}])")));
}

TEST_F(PersistentCalls, MalformedContentIsRefusedWithTheReason) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"(["Receiver.Ping"])", "expected a call"},
        {R"([{"target": "/Canvas"}])", "call:"},
        {R"([{"call": ""}])", "call:"},
        {R"([{"call": "Ping", "args": 3}])", "args: expected an array"},
        {R"([{"call": "Ping", "target": 5}])", "target: expected a path"},
        {R"([{"call": "Ping", "arguments": [1]}])", "unknown member 'arguments'"},
        {R"({"call": "Ping"})", ""},
    };
    // The rows are valid JSON of the wrong shape, so Json succeeds and the refusal comes from
    // Read. Event, error and context are new for each row, so no message carries over from the one
    // before.
    for (const auto& c : cases) {
        UnityEvent<> e;
        std::string error;
        LoadContext ctx;
        EXPECT_FALSE(FieldCodec<UnityEvent<>>::Read(*Json(c.json), e, ctx, error)) << c.json;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
    }
}

} // namespace
} // namespace bc::test
