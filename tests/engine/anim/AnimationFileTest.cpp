/*
 * Checks how controller and clip JSON becomes animator data, and that faults in it are reported
 * with file and field. Some tests load data files through the world's AnimationLibrary and inspect
 * the result or the log; the parameterised suite hands small texts straight to ParseController and
 * reads its error list. The last tests attach an Animator to a loaded controller and step the
 * world, so parsing, library, tracks, events and transitions are run together. Log checks depend
 * on the log having been emptied before the action under test.
 */
#include "engine/anim/AnimationFile.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimFixtures.h"

#include <algorithm>
#include <cctype>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An eighth of a second is exact in binary, so sums of frames meet key and event times without
// rounding. The float comparisons and frame counts below rely on that.
constexpr double STEP = 0.125;

// GoogleTest builds a new fixture for each test, so each one starts with its own world and no test
// sees what another has loaded through it.
class AnimationFileTest : public ::testing::Test {
protected:
    // Runs after the world member is constructed and before the test body. Draining the log at the
    // end keeps messages from earlier tests, or from this setup, out of the checks that count or
    // search log lines.
    void SetUp() override {
        RegisterAnimTypes();
        RegisterReceivers();
        (void)Log::TakeRecent();
    }
    AnimationLibrary& library() { return world.Service<AnimationLibrary>(); }

    // The test data folder is the root that paths such as "Animations/Curtain" are resolved
    // against, and STEP is the length of a frame when Step or RunFrames is given no other.
    World world{WorldOptions{BC_ANIM_TEST_DATA, STEP}};
};

TEST_F(AnimationFileTest, ReadsAControllerWithEmbeddedAndSharedClips) {
    const auto c = library().LoadController("Animations/Curtain");
    // On failure the library's own error list is printed, which tells a broken data file apart
    // from a broken loader. It has to be an ASSERT because the lines below dereference the
    // controller.
    ASSERT_NE(c, nullptr) << ::testing::PrintToString(library().errors());
    EXPECT_EQ(c->path, "Animations/Curtain");
    ASSERT_EQ(c->states.size(), 4u);
    // The default state is stored as an index into states, not as a name, and it need not be the
    // first: here it is entry 1.
    EXPECT_EQ(c->states[c->defaultState].name, "Hidden");
    EXPECT_EQ(c->states[0].speed, 2.0f);
    EXPECT_EQ(c->states[1].clip->name, "Hidden") << "a state without a clip field plays the clip of its name";
    EXPECT_EQ(c->states[1].clip->length, 0.0f) << "no length: up to the last key";
    EXPECT_TRUE(c->states[2].clip->loops());
    // This compares pointers, so an equal copy of the clip would fail. The controller and a direct
    // LoadClip must hand out the same object.
    EXPECT_EQ(c->states[2].clip, library().LoadClip("Animations/Clips/Pulse")) << "clip files are shared";
    ASSERT_EQ(c->parameters.size(), 2u);
    EXPECT_EQ(c->parameters[1].name, "Blocked");
    EXPECT_TRUE(c->parameters[1].defaultValue);
    ASSERT_EQ(c->transitions.size(), 3u);
    // A transition's source is normally a state index; ANY_STATE is the special value that stands
    // in its place.
    EXPECT_EQ(c->transitions[2].from, AnimatorTransition::ANY_STATE);
    EXPECT_EQ(c->transitions[2].exitTime, 0.5f);
    EXPECT_EQ(c->transitions[0].conditions.size(), 2u);

    const AnimationClip& arrive = *c->states[0].clip;
    ASSERT_EQ(arrive.events.size(), 3u);
    EXPECT_EQ(arrive.events[0].argument, EventArgument(7)) << "events are kept in time order";
    EXPECT_EQ(arrive.events[1].argument, EventArgument(2.0f)) << "2.0 is written as a float";
    EXPECT_EQ(arrive.events[2].argument, EventArgument(std::string("arrived")));
    // An alpha byte of 128 is divided by 255 and gives about 0.502, so an expected value of 0.5
    // would not match here.
    EXPECT_EQ(arrive.tracks[2].keys[0].value, V(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)) << "hex colour";
    EXPECT_EQ(arrive.tracks[2].keys[1].value, V(0, 0, 1, 1)) << "three channels: opaque";
    EXPECT_EQ(arrive.tracks[4].keys[0].value, V(0.5f, 0.5f, 0.5f)) << "one number scales evenly";
    EXPECT_EQ(arrive.tracks[4].keys[1].value, V(1, 2, 1)) << "two numbers leave z at 1";
}

TEST_F(AnimationFileTest, FileIsReadOnceAndAFailedOneIsReportedOnce) {
    // Both spellings must lead to one cache entry: a leading slash and the .json ending are
    // dropped before the lookup. Equal pointers show that the second call did not build a second
    // controller.
    EXPECT_EQ(library().LoadController("Animations/Curtain"),
              library().LoadController("/Animations/Curtain.json"));
    EXPECT_EQ(library().LoadController("Animations/Broken/BadTrack"), nullptr);
    // Taking the problems here also removes them, so the empty list expected further down speaks
    // for the second load alone. A failed load is remembered too: it returns null again but stays
    // quiet.
    EXPECT_THAT(TakeProblems(), ::testing::Not(::testing::IsEmpty()));
    EXPECT_EQ(library().LoadController("Animations/Broken/BadTrack"), nullptr);
    EXPECT_THAT(TakeProblems(), ::testing::IsEmpty());
}

TEST_F(AnimationFileTest, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        const char* path;
        // One fault can give several lines. A bad clip file is reported once for the clip itself
        // and once for the controller field that refers to it, and both must be found.
        std::vector<const char*> expected; // each must be in one error line
    };
    const Case cases[] = {
        {"Animations/Broken/BadTrack",
         {"Animations/Broken/BadTrack.json: clips.Idle.tracks[0].property: unknown property 'alpah'"}},
        {"Animations/Broken/NotJson", {"Animations/Broken/NotJson.json", "not valid JSON at line 5"}},
        {"Animations/Broken/UsesBadClip",
         {"Animations/Broken/BadClip.json: loop: expected true or false",
          "Animations/Broken/UsesBadClip.json: states[0].clipFile"}},
        {"Animations/Nope", {"Animations/Nope.json: cannot read"}},
    };
    for (const Case& c : cases) {
        (void)Log::TakeRecent();
        // The log is drained before each load, so a line left by the previous case cannot satisfy
        // this one.
        EXPECT_EQ(library().LoadController(c.path), nullptr) << c.path;
        const std::vector<std::string> lines = Log::TakeRecent();
        // AllOf sits inside Contains, so the severity and the text must stand in the same line.
        // Finding them in two different lines is not enough.
        for (const char* text : c.expected)
            EXPECT_THAT(lines, Contains(AllOf(HasSubstr("ERROR"), HasSubstr(text)))) << c.path;
    }
}

// Controller texts with one fault each, and the field the error must name.
struct BadText {
    const char* text;
    // The place of the fault as the parser spells it: dots for members, brackets for array
    // indices, and "(document)" when the fault belongs to the text as a whole.
    const char* field;
    // A fragment of the message. The rest of the wording can change without touching the case.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadText.
// A failing case then shows its JSON text rather than raw bytes.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.text;
}

// Needs no world and no log, since ParseController gets its input, its clip loader and its error
// list as arguments.
class MalformedController : public ::testing::TestWithParam<BadText> {};

TEST_P(MalformedController, IsRejectedWithTheFieldNamed) {
    const BadText& c = GetParam();
    std::vector<std::string> errors;
    const auto controller = ParseController(
        c.text, "Animations/Case.json", "Animations/Case",
        [](const std::string& path, std::string& why) -> std::shared_ptr<const AnimationClip> {
            // Plays a library that has no clip files at all. What is put in why must come out in
            // the parser's message, which is how the clipFile case finds "X/Y" in its error.
            why = "no clip file '" + path + "'";
            return nullptr;
        },
        errors);
    EXPECT_EQ(controller, nullptr);
    // The colon and space after the field make the match exact at its end: an error at
    // "states[0].name" does not satisfy a case that expects "states".
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr(std::string("Animations/Case.json: ") + c.field + ": "),
                                       HasSubstr(c.message))))
        << ::testing::PrintToString(errors);
}

// Wraps a clip body in a small controller that is valid otherwise: one state A playing the clip A.
// Error fields of these cases therefore begin with "clips.A". The parts are joined as adjacent
// string literals, so BODY must be a literal and not a variable.
#define CLIP(BODY) "{\"states\": [{\"name\": \"A\"}], \"clips\": {\"A\": " BODY "}}"

// Index chains in the fields read from the outside in: "keys[0][1][1]" is the first key, its
// value, and the second number of that value, while "keys[0][0]" is the first key's time. Misspelt
// members such as "lenght" must be refused, or a typing error would silently leave a default in
// place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedController,
    ::testing::Values(
        BadText{"[]", "(document)", "expected an object"}, BadText{"", "(document)", "empty"},
        BadText{"{\"clips\": {}}", "states", "missing"},
        BadText{"{\"states\": []}", "states", "at least one state"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"stats\": 1, \"clips\": {\"A\": {}}}", "stats",
                "unknown field"},
        BadText{"{\"states\": [{\"name\": \"A\"}]}", "states[0].name", "no clip named 'A'"},
        BadText{"{\"states\": [{\"name\": \"A\", \"clip\": \"B\"}], \"clips\": {\"A\": {}}}",
                "states[0].clip", "no clip named 'B'"},
        BadText{"{\"states\": [{\"clip\": \"A\"}], \"clips\": {\"A\": {}}}", "states[0].name", "missing"},
        BadText{"{\"states\": [{\"name\": \"A\"}, {\"name\": \"A\"}], \"clips\": {\"A\": {}}}",
                "states[1].name", "a second state"},
        BadText{"{\"states\": [{\"name\": \"A\", \"speed\": -1}], \"clips\": {\"A\": {}}}", "states[0].speed",
                "negative"},
        BadText{"{\"states\": [{\"name\": \"A\", \"clipFile\": \"X/Y\"}]}", "states[0].clipFile", "X/Y"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"defaultState\": \"B\", \"clips\": {\"A\": {}}}",
                "defaultState", "no state named 'B'"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"parameters\": {\"Open\": 1}, \"clips\": {\"A\": {}}}",
                "parameters.Open", "true or false"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\": \"A\", \"to\": \"B\", "
                "\"exitTime\": 1}], \"clips\": {\"A\": {}}}",
                "transitions[0].to", "no state named 'B'"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\": \"A\", \"to\": \"A\", "
                "\"conditions\": {\"Open\": true}}], \"clips\": {\"A\": {}}}",
                "transitions[0].conditions.Open", "no parameter named 'Open'"},
        BadText{"{\"states\": [{\"name\": \"A\"}], \"transitions\": [{\"from\": \"any\", \"to\": \"A\"}], "
                "\"clips\": {\"A\": {}}}",
                "transitions[0]", "needs \"conditions\""},
        BadText{CLIP("{\"lenght\": 1}"), "clips.A.lenght", "unknown field"},
        BadText{CLIP("{\"length\": \"1\"}"), "clips.A.length", "expected a number"},
        BadText{CLIP("{\"loop\": true}"), "clips.A.loop", "length above 0"},
        BadText{CLIP("{\"length\": 0.5, \"events\": [{\"time\": 0.75, \"function\": \"F\"}]}"),
                "clips.A.length", "after its length"},
        BadText{CLIP("{\"events\": [{\"time\": 0.5}]}"), "clips.A.events[0].function", "missing"},
        BadText{CLIP("{\"events\": [{\"function\": \"F\"}]}"), "clips.A.events[0].time", "missing"},
        BadText{CLIP("{\"events\": [{\"time\": 0, \"function\": \"F\", \"arg\": [1]}]}"),
                "clips.A.events[0].arg", "an int, a float or a string"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"position\"}]}"), "clips.A.tracks[0].keys", "missing"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"position\", \"keys\": []}]}"), "clips.A.tracks[0].keys",
                "at least one key"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"position\", \"keys\": [[0, [1]]]}]}"),
                "clips.A.tracks[0].keys[0][1]", "2 numbers for position"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"position\", \"keys\": [[0, [1, \"2\"]]]}]}"),
                "clips.A.tracks[0].keys[0][1][1]", "expected a number"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"active\", \"keys\": [[0, 1]]}]}"),
                "clips.A.tracks[0].keys[0][1]", "true or false"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"color\", \"keys\": [[0, \"#12345\"]]}]}"),
                "clips.A.tracks[0].keys[0][1]", "colour like"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"alpha\", \"keys\": [[-1, 1]]}]}"),
                "clips.A.tracks[0].keys[0][0]", "negative"},
        BadText{CLIP("{\"tracks\": [{\"property\": \"alpha\", \"keys\": [0, 1]}]}"),
                "clips.A.tracks[0].keys[0]", "[time, value]"}),
    [](const ::testing::TestParamInfo<BadText>& param) {
        // The field the case is about, as an identifier.
        std::string name = std::to_string(param.index) + "_";
        // GoogleTest allows no dots or brackets in test names, so they become underscores, and the
        // index in front keeps repeated fields apart. Case 5 with "states[0].name" becomes
        // "5_states_0__name". The cast matters because isalnum is undefined for negative char
        // values.
        for (const char* c = param.param.field; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

#undef CLIP

// After a failed load the animator has no controller to work with. Frames, Play and SetBool must
// all cope with that, without a crash and without entering a state.
TEST_F(AnimationFileTest, AnimatorWithABrokenControllerStaysStill) {
    GameObject* o = world.CreateObject("Broken");
    auto* a = o->AddComponent<Animator>();
    a->SetControllerPath("Animations/Broken/BadTrack");
    world.RunFrames(3);
    a->Play("Idle");
    a->SetBool("IsOpen", true);
    world.RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_TRUE(Log::RecentContains("Animations/Broken/BadTrack.json"));
}

TEST_F(AnimationFileTest, TrackOnAMissingObjectNamesTheFileTheFieldAndTheObject) {
    GameObject* o = world.CreateObject("Bare");
    o->AddComponent<Animator>()->SetControllerPath("Animations/Curtain");
    world.RunFrames(3);
    // ElementsAre with one matcher demands exactly one line, although three frames were run. The
    // message has to lead from the file and the field to the scene object the path was searched
    // under.
    EXPECT_THAT(
        TakeProblems(),
        ElementsAre(AllOf(HasSubstr("ERROR"),
                          HasSubstr("Animations/Curtain.json: clips.Hidden.tracks[0] (active, 'Panel')"),
                          HasSubstr("no object at 'Panel' under /Bare"))));
}

// The whole path a scene takes: a controller file, its clip file, tracks on
// children, events with arguments, parameters and every kind of transition.
TEST_F(AnimationFileTest, ControllerFromAFilePlaysItsStatesTracksAndEvents) {
    // The tree below has to match the paths in the data file: tracks look for "Panel" under the
    // animated object and for the bar inside it, and the group and the receiver sit on the root
    // beside the animator.
    GameObject* root = world.CreateObject("Curtain");
    root->AddComponent<CanvasGroup>();
    auto* receiver = root->AddComponent<Receiver>();
    GameObject* panel = root->CreateChild("Panel");
    auto* panelImage = panel->AddComponent<Image>();
    auto* bar = panel->CreateChild("Bar")->AddComponent<Image>();
    auto* a = root->AddComponent<Animator>();
    a->SetControllerPath("Animations/Curtain");

    // The first step already applies the default state's tracks, even though its clip has length
    // zero, and so the panel is hidden.
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Hidden");
    EXPECT_FALSE(panel->activeSelf());

    // The way out of Hidden has two conditions. Blocked starts out true, so setting IsOpen alone
    // is not enough.
    a->SetBool("IsOpen", true);
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Hidden") << "Blocked still holds it";
    a->SetBool("Blocked", false);
    world.Step();
    ASSERT_EQ(a->currentStateName(), "Arriving");

    // Two frames of 0.125 s at speed 2 make 0.5 s. The colour is then midway between red and blue,
    // and the y scale midway between 0.5 and 2, which is 1.25.
    world.RunFrames(2); // speed 2: half of the one-second clip
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->rectTransform.anchoredPosition.y, -960.0f);
    EXPECT_FLOAT_EQ(panelImage->color.r, 0.5f);
    EXPECT_FLOAT_EQ(panelImage->color.b, 0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(root->rectTransform.localScale.y, 1.25f);
    EXPECT_THAT(receiver->calls, ElementsAre("Count[7]", "Amount[200%]"));

    // The clip reaches its end here. Its last event must still fire in the step that also takes
    // the exit-time transition, so events come before transitions.
    world.RunFrames(2);
    EXPECT_THAT(receiver->calls, ElementsAre("Count[7]", "Amount[200%]", "Named[arrived]"));
    EXPECT_EQ(a->currentStateName(), "Shown") << "exit time at the clip's end";

    world.Step();
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.75f) << "the shared clip fades the group";
    a->SetBool("IsOpen", false);
    world.Step();
    EXPECT_EQ(a->currentStateName(), "Leaving") << "any-state transition once half a loop played";
    world.RunFrames(2);
    EXPECT_EQ(receiver->calls.back(), "Hit");
    // The scenario as a whole must not log a problem, which also proves that each track found its
    // target and each event a receiver.
    EXPECT_THAT(TakeProblems(), ::testing::IsEmpty());
}

} // namespace
} // namespace bc::test
