/*
 * Writes small scene and prefab files into a temporary assets folder, loads them through a World,
 * and checks the objects built or the exact error reported. Holder is the component they fill: its
 * Describe ties JSON names to members and methods, which the loader, Instantiate and InvokeMethod
 * then reach by name. SetUp must register Holder and install the loader before a load is tried.
 * Other cases cover prefab overrides, copies of live objects, paths that leave the assets folder
 * and repeated registration.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/json/JToken.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Scene files give the number, so these values matter: "mood": 2 must load as Angry.
enum class Mood { Calm = 0, Happy = 1, Angry = 2 };

// A component with one field of every kind the loader supports.
class Holder : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vector2 offset;
    Color tint;
    Mood mood = Mood::Calm;
    GameObject* target = nullptr;
    Holder* peer = nullptr;
    std::vector<GameObject*> slots;
    std::string seenInAwake;
    std::vector<std::string> calls;

    // Records what target was when the component woke, which lets a test prove that references
    // were filled in before Awake and not after.
    void Awake() override { seenInAwake = target != nullptr ? target->name : "(none)"; }
    void Add(int n) { count += n; }
    void Rename(std::string text, float factor) { calls.push_back(text + "*" + std::to_string(factor)); }
    void Aim(GameObject* at) { target = at; }

    // The strings are the keys used in scene files and in method calls. seenInAwake and calls are
    // left out on purpose of loading: they only record what happened, and a file cannot set them.
    static void Describe(TypeInfo<Holder>& t) {
        t.Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("flag", &Holder::flag)
            .Field("label", &Holder::label)
            .Field("offset", &Holder::offset)
            .Field("tint", &Holder::tint)
            .Field("mood", &Holder::mood)
            .Field("target", &Holder::target)
            .Field("peer", &Holder::peer)
            .Field("slots", &Holder::slots)
            .Method("Add", &Holder::Add)
            .Method("Rename", &Holder::Rename)
            .Method("Aim", &Holder::Aim);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Instance().Register<Holder>("Holder");
        // The folder name joins the run's seed and the test's name, so two tests of one run do not
        // share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("bc-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Scenes");
        std::filesystem::create_directories(dir_ / "Prefabs");
        world_ = std::make_unique<World>(WorldOptions{dir_, 1.0 / 60.0});
        InstallSceneLoader(*world_);
    }
    void TearDown() override {
        // The world goes before the folder it was given, so nothing in it outlives its files.
        world_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary, so the text is flushed and closed before the call returns and can
    // be loaded at once. An output stream creates no folders: the parent must exist, as Scenes and
    // Prefabs do after SetUp.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << text;
    }
    // Loads the scene, expecting failure; returns the error.
    std::string LoadError(const std::string& text) {
        // The same file is overwritten for each call, so one test can run many bad texts, and the
        // expected messages can all name Scenes/Bad.json.
        Write("Scenes/Bad.json", text);
        std::string error;
        EXPECT_FALSE(world_->sceneManager().LoadSceneNow("Bad", &error));
        return error;
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
    // Paths come in three forms here: "Panel/Button" is looked up from the object holding the
    // component, "/Other" from the top of the scene, and "." is the object itself. Several point
    // at objects that appear later in the file, so references can be resolved only once the whole
    // tree is built.
    Write("Scenes/Main.json", R"({ "objects": [
      { "name": "Canvas", "rect": { "size": [1080, 1920], "pos": {"x": 5}, "scale": [2, 2] },
        "components": [ { "type": "Holder", "count": 3, "speed": 1.5, "flag": true, "label": "hi",
                          "offset": [1, 2], "tint": "#ff000080", "mood": 2,
                          "target": "Panel/Button", "peer": "/Other", "slots": ["Panel", "/Other", "."] } ],
        "children": [ { "name": "Panel", "active": false,
                        "children": [ { "name": "Button" } ] } ] },
      { "name": "Other", "components": [ { "type": "Holder", "tint": [0, 1, 0] } ] }
    ]})");
    ASSERT_TRUE(world_->sceneManager().LoadSceneNow("Main"));
    GameObject* canvas = world_->FindAny("/Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* h = canvas->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(h->tint.r, 1.0f);
    // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(h->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(h->mood, Mood::Angry);
    // Panel is inactive, so this also relies on FindAny reaching objects below an inactive parent.
    EXPECT_EQ(h->target, world_->FindAny("/Canvas/Panel/Button"));
    EXPECT_EQ(h->seenInAwake, "Button") << "references resolve before anything awakens";
    EXPECT_EQ(h->peer, world_->FindAny("/Other")->GetComponent<Holder>());
    EXPECT_THAT(h->slots, ::testing::ElementsAre(canvas->Find("Panel"), world_->FindAny("/Other"), canvas));
    EXPECT_EQ(canvas->rectTransform.sizeDelta, (Vector2{1080, 1920}));
    // Parts left out of the rect take defaults: "pos" names only x, so y is 0, and a scale of two
    // numbers leaves z at 1.
    EXPECT_EQ(canvas->rectTransform.anchoredPosition, (Vector2{5, 0}));
    EXPECT_EQ(canvas->rectTransform.localScale, (Vector3{2, 2, 1}));
    EXPECT_FALSE(canvas->Find("Panel")->activeSelf());
    // Three numbers are enough for a colour; the alpha is then 1.
    EXPECT_EQ(world_->FindAny("/Other")->GetComponent<Holder>()->tint, (Color{0, 1, 0, 1}));
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndNest) {
    Write("Prefabs/Icon.json",
          R"({ "root": { "name": "Icon", "components": [ { "type": "Holder", "label": "icon" } ] } })");
    // The prefab holds a reference of its own, "Lock", and a nested prefab. Each instance has to
    // resolve the first inside itself and build the second below itself.
    Write("Prefabs/Slot.json", R"({ "root": { "name": "Slot",
        "components": [ { "type": "Holder", "count": 1, "target": "Lock" } ],
        "children": [ { "name": "Lock" }, { "prefab": "Prefabs/Icon" } ] } })");
    // Slot1 only renames the prefab and shows its defaults. Slot2 changes the root directly,
    // reaches the inner objects through "overrides", keyed by their names, and adds a child of its
    // own.
    Write("Scenes/Shelf.json", R"({ "objects": [ { "name": "Shelf", "children": [
        { "prefab": "Prefabs/Slot", "name": "Slot1" },
        { "prefab": "Prefabs/Slot", "name": "Slot2", "rect": { "pos": [100, 0] },
          "components": [ { "type": "Holder", "count": 7 } ],
          "overrides": { "Lock": { "active": false }, "Icon": { "components": [ { "type": "Holder", "label": "bun" } ] } },
          "children": [ { "name": "Extra" } ] } ] } ] })");
    ASSERT_TRUE(world_->sceneManager().LoadSceneNow("Shelf"));
    GameObject* slot1 = world_->FindAny("/Shelf/Slot1");
    GameObject* slot2 = world_->FindAny("/Shelf/Slot2");
    ASSERT_NE(slot1, nullptr);
    ASSERT_NE(slot2, nullptr);
    EXPECT_EQ(slot1->GetComponent<Holder>()->count, 1);
    EXPECT_EQ(slot2->GetComponent<Holder>()->count, 7);
    EXPECT_EQ(slot2->components().size(), 1u) << "an override fills the existing component";
    // Slot2's override mentions only count, so target still comes from the prefab file, and it
    // must lead to the Lock of Slot2 and not to that of Slot1.
    EXPECT_EQ(slot2->GetComponent<Holder>()->target, slot2->Find("Lock"))
        << "references stay inside each copy";
    EXPECT_TRUE(slot1->Find("Lock")->activeSelf());
    EXPECT_FALSE(slot2->Find("Lock")->activeSelf());
    EXPECT_EQ(slot1->Find("Icon")->GetComponent<Holder>()->label, "icon");
    EXPECT_EQ(slot2->Find("Icon")->GetComponent<Holder>()->label, "bun");
    EXPECT_NE(slot2->Find("Extra"), nullptr);
    EXPECT_EQ(slot2->rectTransform.anchoredPosition, (Vector2{100, 0}));
}

TEST_F(SceneLoaderTest, BadFilesFailWithFileObjectPathAndField) {
    // This prefab contains itself, so building it would never end without a limit on nesting; the
    // table below expects that limit to be reported.
    Write("Prefabs/Loop.json", R"({ "root": { "prefab": "Prefabs/Loop" } })");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The expected text is matched as a part of the error, so a case can state the full message or
    // only the piece that matters. The full ones follow one pattern: file, object path, then
    // component and field, as in "Scenes/Bad.json: /A: Holder.count: ...".
    const Case cases[] = {
        {R"({ "objects": [ { "name": "A", )", "Scenes/Bad.json: Input doesn't evaluate to proper JSON text"},
        {R"({ "objects": 3 })", "Scenes/Bad.json: a scene file needs an \"objects\" array"},
        {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "Nope" } ] } ] } ] })",
         "Scenes/Bad.json: /A/B: Nope: unknown component type"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "count": "three" } ] } ] })",
         "Scenes/Bad.json: /A: Holder.count: expected an integer, found a string"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "cuont": 3 } ] } ] })",
         "Scenes/Bad.json: /A: Holder.cuont: no such field"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "target": "Missing/Child" } ] } ] })",
         "Scenes/Bad.json: /A: Holder.target: no object at 'Missing/Child'"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "peer": "/B" } ] }, { "name": "B" } ] })",
         "Scenes/Bad.json: /A: Holder.peer: object '/B' has no Holder component"},
        {R"({ "objects": [ { "name": "A", "rect": { "size": [1] } } ] })",
         "Scenes/Bad.json: /A: rect.size: expected 2 to 2 numbers, found 1"},
        {R"({ "objects": [ { "name": "A", "activ": true } ] })",
         "Scenes/Bad.json: /A: activ: unknown member"},
        {R"({ "objects": [ { "prefab": "Prefabs/Missing" } ] })", "Prefabs/Missing.json"},
        {R"({ "objects": [ { "prefab": "Prefabs/Loop" } ] })", "prefabs nest too deep"},
        {R"({ "objects": [ { "name": "A", "components": [ { "type": "Holder", "tint": "#zz0000" } ] } ] })",
         "Scenes/Bad.json: /A: Holder.tint: expected a colour"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(LoadError(c.text), ::testing::HasSubstr(c.expected)) << c.text;
}

// Good files beside the assets folder: a loader that followed the paths
// would build them.
TEST_F(SceneLoaderTest, FilesOutsideTheAssetsFolderAreNotRead) {
    // The folder lies beside dir_ under the same parent, so "../" plus its name really leads to
    // existing files. A refusal therefore cannot be mistaken for a file that was not found.
    const std::string outsideName = dir_.filename().string() + "-outside";
    const std::filesystem::path outside = dir_.parent_path() / outsideName;
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "x.json") << R"({ "root": { "name": "Stolen" } })";
    std::ofstream(outside / "Scene.json") << R"({ "objects": [ { "name": "Stolen" } ] })";
    struct Case {
        std::string prefab;
    };
    // The four forms climb out directly, give an absolute path, climb out after entering Prefabs,
    // and start with "./". The last stays within the assets folder and is refused all the same.
    const Case cases[] = {{"../" + outsideName + "/x"},
                          {(outside / "x").string()},
                          {"Prefabs/../../" + outsideName + "/x"},
                          {"./Prefabs/x"}};
    for (const Case& c : cases) {
        const std::string error = LoadError(R"({ "objects": [ { "prefab": ")" + c.prefab + R"(" } ] })");
        EXPECT_THAT(error, ::testing::AllOf(::testing::HasSubstr("Scenes/Bad.json: /: prefab: refused"),
                                            ::testing::HasSubstr("inside the assets folder")))
            << c.prefab;
    }
    std::string error;
    EXPECT_FALSE(world_->sceneManager().LoadSceneNow("../" + outsideName + "/Scene", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("refused the scene path"));
    EXPECT_EQ(Instantiate("../" + outsideName + "/x", nullptr), nullptr);
    // Each outside file would have built an object named "Stolen", so finding none shows that no
    // attempt left anything in the world.
    EXPECT_EQ(world_->Find("Stolen"), nullptr);
    // TearDown removes only dir_, so this sibling folder has to be removed here.
    std::filesystem::remove_all(outside);
}

TEST_F(SceneLoaderTest, InstantiatedPrefabAwakensWhereItIsPlaced) {
    Write("Prefabs/Tip.json",
          R"({ "root": { "name": "Tip", "components": [ { "type": "Holder", "target": "Coin" } ],
                                   "children": [ { "name": "Coin" } ] } })");
    GameObject* holder = world_->CreateObject("Holder");
    // With a parent given, the new object wakes already attached below it, and its own "Coin"
    // reference is resolved by then.
    GameObject* tip = Instantiate("Prefabs/Tip", holder);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->parent(), holder);
    EXPECT_TRUE(tip->activeInHierarchy());
    EXPECT_EQ(tip->GetComponent<Holder>()->seenInAwake, "Coin");
    (void)Log::TakeRecent();
    // A prefab that cannot be loaded gives null, and the reason goes to the log, since this call
    // has no error argument.
    EXPECT_EQ(Instantiate("Prefabs/NoSuchThing"), nullptr);
    EXPECT_TRUE(Log::RecentContains("Instantiate(Prefabs/NoSuchThing)"));
}

TEST_F(SceneLoaderTest, CopyOfAnObjectPointsIntoTheCopyInsideAndKeepsOutsideTargets) {
    GameObject* outside = world_->CreateObject("Outside");
    GameObject* original = world_->CreateObject("Customer");
    GameObject* face = original->CreateChild("Face");
    auto* h = original->AddComponent<Holder>();
    // The targets cover three cases: face lies inside the copied tree, outside does not, and
    // original is the root of the copy itself. In the copy the first and last must become the
    // copy's Face and the copy, while outside stays as it is.
    h->target = face;
    h->slots = {outside, original};
    h->count = 4;
    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Customer(Clone)");
    auto* c = copy->GetComponent<Holder>();
    EXPECT_EQ(c->count, 4);
    EXPECT_EQ(c->target, copy->Find("Face"));
    EXPECT_THAT(c->slots, ::testing::ElementsAre(outside, copy));
}

TEST_F(SceneLoaderTest, MethodsAreCalledByNameWithJsonArguments) {
    GameObject* o = world_->CreateObject("Target");
    auto* h = o->AddComponent<Holder>();
    std::string error;
    // A method can be named with its component type or alone. Both calls reach the same Holder, so
    // 5 + 2 gives the 7 checked below.
    EXPECT_TRUE(InvokeMethod(*o, "Holder.Add", *JToken::Parse("[5]"), error)) << error;
    EXPECT_TRUE(InvokeMethod(*o, "Add", *JToken::Parse("[2]"), error)) << error;
    EXPECT_EQ(h->count, 7);
    // The whole number 2 is accepted for a float parameter, and std::to_string prints it with six
    // decimals.
    EXPECT_TRUE(InvokeMethod(*o, "Rename", *JToken::Parse(R"(["x", 2])"), error)) << error;
    EXPECT_THAT(h->calls, ::testing::ElementsAre("x*2.000000"));
    // The failing calls differ in their reason: too few arguments, an argument of the wrong kind,
    // and a name that no component on the object offers.
    EXPECT_FALSE(InvokeMethod(*o, "Add", *JToken::Parse("[]"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("takes 1 argument, given 0"));
    EXPECT_FALSE(InvokeMethod(*o, "Add", *JToken::Parse(R"(["five"])"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("expected an integer"));
    EXPECT_FALSE(InvokeMethod(*o, "Fly", *JToken::Parse("[]"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("no component on /Target has a method 'Fly'"));
}

// A button's click list names objects by path: they reach the method as the
// objects themselves, from the called object or from the top of the scene.
TEST_F(SceneLoaderTest, ObjectArgumentsArePathsResolvedWhenTheMethodIsCalled) {
    GameObject* o = world_->CreateObject("Target");
    GameObject* child = o->CreateChild("Face");
    GameObject* other = world_->CreateObject("Panel");
    auto* h = o->AddComponent<Holder>();
    std::string error;
    // A leading slash starts the search at the top of the scene, while "Face" is looked for below
    // the called object.
    EXPECT_TRUE(InvokeMethod(*o, "Aim", *JToken::Parse(R"(["/Panel"])"), error)) << error;
    EXPECT_EQ(h->target, other);
    EXPECT_TRUE(InvokeMethod(*o, "Aim", *JToken::Parse(R"(["Face"])"), error)) << error;
    EXPECT_EQ(h->target, child);
    // JSON null is a valid object argument and clears the target, unlike a path that leads
    // nowhere, which fails the call.
    EXPECT_TRUE(InvokeMethod(*o, "Aim", *JToken::Parse("[null]"), error)) << error;
    EXPECT_EQ(h->target, nullptr);
    EXPECT_FALSE(InvokeMethod(*o, "Aim", *JToken::Parse(R"(["/Nowhere"])"), error));
    EXPECT_THAT(error, ::testing::HasSubstr("/Nowhere"));
}

// Every library registers what it has whenever it starts (each test, each
// world): registering a type or a static value again replaces it, nothing piles up.
TEST_F(SceneLoaderTest, RegisteringAgainReplacesTheEntry) {
    // The registry is given the addresses of these values and is shared by the whole program, so
    // they must be static to outlive the test.
    static int first = 1;
    static int second = 2;
    TypeRegistry& registry = TypeRegistry::Instance();
    const std::size_t types = registry.TypeNames().size();
    registry.Register<Holder>("Holder");
    EXPECT_EQ(registry.TypeNames().size(), types);
    // Holder describes three methods: Add, Rename and Aim. SetUp has already registered the type,
    // so adding to the old entry would give six.
    EXPECT_EQ(registry.Find("Holder")->methods.size(), 3u) << "described once, not twice";

    registry.StaticField("Test.value", &first);
    registry.StaticField("Test.value", &second);
    const StaticFieldDesc* value = registry.FindStatic("Test.value");
    ASSERT_NE(value, nullptr);
    std::string error;
    // Setting through the found entry writes 7 to second and leaves first at 1, which shows which
    // address the registry kept.
    ASSERT_TRUE(value->set(*JToken::Parse("7"), error)) << error;
    EXPECT_EQ(second, 7);
    EXPECT_EQ(first, 1) << "the later registration holds";
}

} // namespace
} // namespace bc::test
