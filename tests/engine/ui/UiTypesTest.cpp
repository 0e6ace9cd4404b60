/*
 * Checks that UI components can be created by type name, have their registered fields filled from
 * JSON, and have their methods called through a text name. Fill carries the data: it parses the
 * JSON, finds the component's type description, lets each field's reader write into the component
 * and settles object references in one step at the end. The registry is a singleton shared by the
 * whole process, so each test calls RegisterUiTypes first and does not depend on another test
 * having run before it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bc::test {
namespace {

namespace ja = json_access;

// Sets the component's registered fields from a JSON object, as the scene
// loader does; false with the first error.
bool Fill(Component& c, std::string_view json, GameObject* owner, std::string& error) {
    JTokenPtr doc = ja::Parse(json, error);
    if (!doc) return false;
    const TypeDesc* desc = TypeRegistry::Instance().Describe(c);
    if (desc == nullptr) {
        error = "not registered";
        return false;
    }
    // One context serves every reader, so whatever they leave pending is settled by the single
    // ResolveAll after the loop. Relative paths start at owner: "." gives a component on owner
    // itself.
    LoadContext ctx;
    ctx.owner = owner;
    // Stops at the first unknown key or failing reader. Nothing here undoes the fields already
    // written, so after a false return the component may be partly filled.
    for (const std::string& key : ja::Keys(*doc)) {
        const FieldDesc* f = desc->FindField(key);
        if (f == nullptr) {
            error = "no field " + key;
            return false;
        }
        if (!f->read(c, ja::Member(*doc, key), ctx, error)) return false;
    }
    return ctx.ResolveAll(error);
}

TEST(UiTypes, RegistrationIsIdempotentAndNamesEveryType) {
    RegisterUiTypes();
    RegisterUiTypes();
    for (const char* name : {"Canvas", "CanvasGroup", "Image", "Text", "Outline", "Button", "Toggle",
                             "ToggleGroup", "InputField"}) {
        const TypeDesc* d = TypeRegistry::Instance().Find(name);
        ASSERT_NE(d, nullptr) << name;
        // Asking the created object for its name ties the registered name to the class it really
        // builds; a swapped factory would get past Find but fail here.
        std::unique_ptr<Component> made = d->create();
        EXPECT_EQ(made->TypeName(), name);
    }
}

TEST(UiTypes, ControlsAreFilledFromContent) {
    RegisterUiTypes();
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* o = canvas->CreateChild("Music");
    o->SetActive(false); // filled before it awakens, as a scene is
    auto* image = o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    canvas->AddComponent<ToggleGroup>();
    std::string error;
    ASSERT_TRUE(Fill(*image,
                     R"({"sprite": "Sprites/Ingredients/bun", "color": "#ff000080", "fillAmount": 7,
                         "imageType": 3, "fillMethod": 0, "raycastTarget": false})",
                     o, error))
        << error;
    EXPECT_EQ(image->sprite, "Sprites/Ingredients/bun");
    // 7 lies above the top of the range and is cut to exactly 1, so an exact comparison is enough.
    EXPECT_EQ(image->fillAmount(), 1.0f) << "clamped on load too";
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_FALSE(image->raycastTarget);
    // The last hex pair of "#ff000080" is the alpha: 0x80 is 128, and 128/255 is about 0.502.
    EXPECT_FLOAT_EQ(image->color.a, 128.0f / 255.0f);

    // "/Canvas" is a path from the root, and the field's type picks the ToggleGroup on that
    // object; "." is the owner, where the Image is found.
    ASSERT_TRUE(Fill(*toggle,
                     R"({"isOn": true, "interactable": false, "group": "/Canvas", "targetGraphic": ".",
                                  "onValueChanged": [{"target": "/Canvas", "call": "SetAllTogglesOff"}]})",
                     o, error))
        << error;
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->interactable);
    EXPECT_EQ(toggle->group, canvas->GetComponent<ToggleGroup>());
    EXPECT_EQ(toggle->targetGraphic, image);
    // Only the number of stored calls is checked here; the call itself is not run by an Invoke in
    // this test.
    EXPECT_EQ(toggle->onValueChanged.GetPersistentEventCount(), 1u);
}

TEST(UiTypes, ContentErrorsNameTheProblem) {
    RegisterUiTypes();
    World world;
    GameObject* o = world.CreateObject("Field");
    auto* field = o->AddComponent<InputField>();
    std::string error;
    EXPECT_FALSE(Fill(*field, R"({"characterLimit": "ten"})", o, error));
    EXPECT_THAT(error, ::testing::HasSubstr("integer"));
    // "Field" has no such child, so the reference cannot be resolved, and the message must quote
    // the path as the content wrote it.
    EXPECT_FALSE(Fill(*field, R"({"textComponent": "Missing/Label"})", o, error));
    EXPECT_THAT(error, ::testing::HasSubstr("Missing/Label"));
}

TEST(UiTypes, MethodsAreCallableByName) {
    RegisterUiTypes();
    World world;
    GameObject* o = world.CreateObject("Bar");
    auto* image = o->AddComponent<Image>();
    auto* text = o->AddComponent<Text>();
    std::string error;
    std::string parseError;
    // The part before the dot selects the component on the object, and the arguments travel as a
    // JSON array. Dereferencing the result of Parse relies on the literal being valid JSON, since
    // a failed parse gives null.
    ASSERT_TRUE(InvokeMethod(*o, "Image.SetFillAmount", *ja::Parse("[0.25]", parseError), error)) << error;
    EXPECT_EQ(image->fillAmount(), 0.25f);
    ASSERT_TRUE(InvokeMethod(*o, "Text.SetText", *ja::Parse("[\"Ready!\"]", parseError), error)) << error;
    EXPECT_EQ(text->text, "Ready!");
}

} // namespace
} // namespace bc::test
