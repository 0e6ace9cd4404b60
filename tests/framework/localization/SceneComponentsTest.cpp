// The scene components as content uses them: built from prefab files through
// the type registry, each doing its work when its object first becomes active.

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/localization/ImageSpriteReassign.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LocalizationTypes.h"
#include "framework/localization/LocalizedUtil.h"
#include "framework/localization/ShowByLang.h"
#include "framework/localization/TextFontReassign.h"
#include "framework/localization/TextHelper.h"
#include "tests/support/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Lets a test write a prefab as JSON and build it in its own world. The UI and localisation types
// have to be registered, and the loader tied to world_, before the first Instantiate.
class SceneComponents : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        RegisterUiTypes();
        RegisterLocalizationTypes();
        InstallSceneLoader(world_);
        assets_.Write("de/UIPrefabText.json", R"({"Play": "Spielen", "Two": "Eins$$$Zwei"})");
        assets_.Write("en/UIPrefabText.json", R"({"Play": "Play", "Two": "One$$$Two"})");
        TextFontReassign::onFontReq = nullptr;
    }
    // The font hook is static and may hold a lambda that refers to a test's local variables, so it
    // must not survive the test.
    void TearDown() override {
        TextFontReassign::onFontReq = nullptr;
        LocalizationTest::TearDown();
    }

    // Writes Prefabs/<name>.json with the root object and builds an active copy.
    GameObject* Build(const std::string& name, const std::string& root) {
        // The caller passes only the root object; the wrapper around it is added here.
        assets_.Write("Prefabs/" + name + ".json", R"({"root": )" + root + "}");
        GameObject* o = Instantiate("Prefabs/" + name);
        EXPECT_NE(o, nullptr) << Log::TakeRecent().size();
        // May be null: the failure above is not fatal, so callers assert on the pointer before
        // they use it.
        return o;
    }

    TempAssets assets_;
    // Takes its folder from assets_, which therefore has to be declared first.
    World world_{WorldOptions{assets_.dir(), 1.0 / 60.0}};
};

TEST_F(SceneComponents, TextHelperShowsTheTextOfItsKey) {
    Localization::Init(LanguageEnum::de);
    // The table has to be there before Build, because the objects are built active and a
    // TextHelper looks up its key when it wakes.
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText"));
    // Four cases: a found text replaces the old one, $$$ becomes a line break, an empty key leaves
    // "12" alone, and an unknown key is shown itself.
    GameObject* o = Build("Labels", R"({"name": "Labels", "children": [
        {"name": "Play", "components": [{"type": "Text", "text": "Play"}, {"type": "TextHelper", "Key": "Play"}]},
        {"name": "Two", "components": [{"type": "Text"}, {"type": "TextHelper", "Key": "Two"}]},
        {"name": "Free", "components": [{"type": "Text", "text": "12"}, {"type": "TextHelper", "Key": ""}]},
        {"name": "Missing", "components": [{"type": "Text"}, {"type": "TextHelper", "Key": "Nope"}]}]})");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Find("Play")->GetComponent<Text>()->text, "Spielen");
    EXPECT_EQ(o->Find("Two")->GetComponent<Text>()->text, "Eins\r\nZwei");
    EXPECT_EQ(o->Find("Free")->GetComponent<Text>()->text, "12");
    EXPECT_EQ(o->Find("Missing")->GetComponent<Text>()->text, "Nope");
}

TEST_F(SceneComponents, TextHelperWaitsUntilItsObjectIsFirstActive) {
    Localization::Init(LanguageEnum::de);
    GameObject* o = Build("Late", R"({"name": "Late", "active": false,
        "components": [{"type": "Text", "text": "x"}, {"type": "TextHelper", "Key": "Play"}]})");
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(LocalizedDict::Ins().Load("UIPrefabText")); // the table arrives before the object wakes
    // Loading a table does not refresh labels. The helper reads the dictionary on activation, so
    // the text changes only after SetActive.
    EXPECT_EQ(o->GetComponent<Text>()->text, "x");
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<Text>()->text, "Spielen");
}

TEST_F(SceneComponents, TextHelperEditorAids) {
    // No Key is given, so the helper leaves "Stale" in place when it wakes and the calls below
    // start from a known text.
    GameObject* o = Build("Aid", R"({"name": "Aid", "components": [
        {"type": "Text", "text": "Stale", "font": "Fonts/Old"}, {"type": "TextHelper", "OriginStringValue": "Origin"}]})");
    ASSERT_NE(o, nullptr);
    auto* helper = o->GetComponent<TextHelper>();
    auto* label = o->GetComponent<Text>();
    helper->RestoreOrigin(); // not empty: kept
    EXPECT_EQ(label->text, "Stale");
    // Clears the font along with the text. Only with the text empty does RestoreOrigin write
    // "Origin".
    helper->ClearLabel();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(label->font, "");
    helper->RestoreOrigin();
    EXPECT_EQ(label->text, "Origin");
}

TEST_F(SceneComponents, ShowByLangSetsTargetsOrItself) {
    // The expected state is whether "current is in langs" equals "show": en is not listed, so with
    // show false the targets become active.
    const struct {
        LanguageEnum current;
        bool show;
        bool targetsActive;
    } cases[] = {
        {LanguageEnum::de, true, true},
        {LanguageEnum::de, false, false},
        {LanguageEnum::en, true, false},
        {LanguageEnum::en, false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Set before Build, since the component decides when its object wakes.
        Localization::SetLanguage(c.current);
        const std::string show = c.show ? "true" : "false";
        // A and B start in the opposite of the expected state, so a component that did nothing
        // would fail the test. The langs list may mix names and numbers.
        GameObject* o =
            Build("Show" + std::to_string(++n), R"({"name": "Holder", "children": [
            {"name": "A", "active": )" + std::string(c.targetsActive ? "false" : "true") +
                                                    R"(},
            {"name": "B", "active": )" + std::string(c.targetsActive ? "false" : "true") +
                                                    R"(},
            {"name": "Switch", "components": [{"type": "ShowByLang", "langs": ["de", 1000], "show": )" +
                                                    show + R"(, "Targets": ["/Holder/A", "/Holder/B"]}]},
            {"name": "Self", "components": [{"type": "ShowByLang", "langs": ["de"], "show": )" +
                                                    show + R"(}]}]})");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Find("A")->activeSelf(), c.targetsActive) << n;
        EXPECT_EQ(o->Find("B")->activeSelf(), c.targetsActive) << n;
        // With Targets given, the component switches those and leaves its own object active;
        // "Self" has none and switches itself.
        EXPECT_TRUE(o->Find("Switch")->activeSelf()) << n;
        EXPECT_EQ(o->Find("Self")->activeSelf(), c.targetsActive) << n;
    }
}

TEST_F(SceneComponents, ShowByLangRefusesWhatIsNoLanguage) {
    // An unknown name, a number that belongs to no language, and a value of the wrong type.
    // Numbers as such are allowed: 1000 is accepted in the test above, 7 is not.
    for (const char* langs : {R"(["deutsch"])", "[7]", R"([true])"}) {
        assets_.Write("Prefabs/Bad.json", std::string(R"({"root": {"name": "Bad", "components": [
            {"type": "ShowByLang", "langs": )") +
                                              langs + "}]}}");
        (void)Log::TakeRecent();
        // One bad member makes the whole prefab fail: no object without its component is returned,
        // and the log names the member.
        EXPECT_EQ(Instantiate("Prefabs/Bad"), nullptr) << langs;
        EXPECT_TRUE(AnyLineContains(Log::TakeRecent(), "langs")) << langs;
    }
}

TEST_F(SceneComponents, ImageSpriteReassignTakesTheLanguagesPicture) {
    // Two ways for an SVG to state its size: width and height, with or without "px", or a viewBox
    // alone, whose last two numbers give 300 by 90.
    assets_.Write("de/Atlas/Buttons/Play.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="120px" height="48"/>)");
    assets_.Write("de/Logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 90"/>)");
    Localization::Init(LanguageEnum::de);
    // The path is the language folder, then atlasPath if given, then spriteName, so "Play" becomes
    // de/Atlas/Buttons/Play. The rect follows the picture only with autoResize, which "Fixed"
    // leaves out.
    GameObject* o = Build("Pictures", R"({"name": "Pictures", "children": [
        {"name": "Play", "rect": {"size": [10, 10]}, "components": [{"type": "Image", "sprite": "Sprites/Old"},
            {"type": "ImageSpriteReassign", "atlasPath": "Atlas/Buttons", "spriteName": "Play", "autoResize": true}]},
        {"name": "Logo", "rect": {"size": [10, 10]}, "components": [{"type": "Image"},
            {"type": "ImageSpriteReassign", "spriteName": "Logo", "autoResize": true}]},
        {"name": "Fixed", "rect": {"size": [10, 10]}, "components": [{"type": "Image"},
            {"type": "ImageSpriteReassign", "spriteName": "Logo"}]},
        {"name": "Missing", "components": [{"type": "Image", "sprite": "Sprites/Old"},
            {"type": "ImageSpriteReassign", "spriteName": "Nothing"}]}]})");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Find("Play")->GetComponent<Image>()->sprite, "de/Atlas/Buttons/Play");
    EXPECT_EQ(o->Find("Play")->rectTransform.sizeDelta, (Vector2{120, 48}));
    EXPECT_EQ(o->Find("Logo")->GetComponent<Image>()->sprite, "de/Logo");
    EXPECT_EQ(o->Find("Logo")->rectTransform.sizeDelta, (Vector2{300, 90}));
    EXPECT_EQ(o->Find("Fixed")->rectTransform.sizeDelta, (Vector2{10, 10}));
    // A picture that is not found leaves the old sprite in place and logs an error, so the image
    // does not go blank.
    EXPECT_EQ(o->Find("Missing")->GetComponent<Image>()->sprite, "Sprites/Old");
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "no sprite \"Nothing\""));
}

TEST_F(SceneComponents, ImageSpriteReassignReadsPngSize) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width 640, height 2.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed because the bytes contain zeros, at which a plain literal would end: 4
    // for the length, 4 for the name, 4 each for width and height make 16. The width bytes 02 80
    // are 2 * 256 + 128 = 640.
    png += std::string("\0\0\0\x0dIHDR\0\0\x02\x80\0\0\0\x02", 16);
    // Fills the header up to its 13 bytes: 4 + 4 + 5. The file ends there, without checksum or
    // pixels, so the size has to come from the header alone.
    png += std::string(5, '\0');
    assets_.Write("de/Badge.png", png);
    Localization::Init(LanguageEnum::de);
    GameObject* o = Build("Png", R"({"name": "Png", "components": [{"type": "Image"},
        {"type": "ImageSpriteReassign", "spriteName": "Badge", "autoResize": true}]})");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->rectTransform.sizeDelta, (Vector2{640, 2}));
}

TEST_F(SceneComponents, TextFontReassignAsksTheProviderFirst) {
    // The content is no real font; for this test it is enough that the file exists under the
    // language folder.
    assets_.Write("de/Fonts/Title.ttf", "font bytes");
    Localization::Init(LanguageEnum::de);
    const std::string root = R"({"name": "Font", "components": [{"type": "Text", "font": "Fonts/Default"},
        {"type": "TextFontReassign", "fontPath": "Fonts/Title"}]})";
    GameObject* loaded = Build("FontLoaded", root);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetComponent<Text>()->font, "de/Fonts/Title");

    std::vector<std::string> asked;
    // The hook gets fontPath as the prefab states it, without the language folder, and its font
    // wins although de/Fonts/Title.ttf exists.
    TextFontReassign::onFontReq = [&](std::string_view path) {
        asked.emplace_back(path);
        return std::make_shared<const Font>(Font{"Fonts/FromProvider", {}});
    };
    GameObject* provided = Build("FontProvided", root);
    ASSERT_NE(provided, nullptr);
    EXPECT_EQ(provided->GetComponent<Text>()->font, "Fonts/FromProvider");
    EXPECT_EQ(asked, std::vector<std::string>{"Fonts/Title"});

    // A null answer is final: the font file is not tried as a second choice. The label keeps its
    // default font and the error is logged.
    TextFontReassign::onFontReq = [](std::string_view) { return std::shared_ptr<const Font>(); };
    GameObject* none = Build("FontNone", root);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetComponent<Text>()->font, "Fonts/Default");
    EXPECT_TRUE(AnyLineContains(TakeLines("ERROR "), "no font \"Fonts/Title\""));
}

TEST_F(SceneComponents, InitLocalizationChoosesLoadsAndEmptiesOnDestroy) {
    // The stored "EN" has to win over the German device, and be accepted in capitals; there is no
    // language file.
    UseSources(std::string("EN"), std::nullopt, "German");
    // The component sits on the root and the label below it, because the label looks up its key as
    // soon as it wakes.
    GameObject* o = Build("Init", R"({"name": "Init", "components": [{"type": "InitLocalization"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}, {"type": "TextHelper", "Key": "Play"}]}]})");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Localization::Language(), LanguageEnum::en);
    EXPECT_EQ(o->Find("Label")->GetComponent<Text>()->text,
              "Play"); // the table was there before the label woke
    EXPECT_EQ(LocalizedUtil::ToLocalized("Two"), "One\r\nTwo");
    // Destroying the object that loaded the tables also empties the shared dictionary, so a later
    // lookup would show bare keys. The step lets the destruction complete before the check.
    world_.Destroy(o);
    world_.Step();
    EXPECT_TRUE(LocalizedDict::Ins().Dict.empty());
}

} // namespace
} // namespace bc::test
