// The driver commands that reach the UI, the input, the animator and the
// registered fields: tap, type, key, text, expect-text, expect-interactable,
// interactable, exists, anim, expect-anim, get, expect, set.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonAccess.h"
#include "engine/core/QualifiedName.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/json/JToken.h"
#include "framework/json/JsonException.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace bc {

namespace ja = json_access;

namespace {

using Args = Driver::Args;

// Resolves the path with Driver::Object, so a missing object is already a ScriptError, and treats
// an object without a control the same way: exit code 2, not a failed expectation. The message
// gives the resolved path, because the script may have named only a suffix. The `interactable`
// command does its own lookup instead, since it prints a reason where this one throws.
Selectable& Control(Driver& d, const std::string& path) {
    GameObject& o = d.Object(path);
    Selectable* control = o.GetComponent<Selectable>();
    if (control == nullptr) throw ScriptError(o.GetPath() + " has no button or other control");
    return *control;
}

// What a label shows: a Text's visible text, or an input field's text.
std::string ShownText(GameObject& o) {
    // The Text is tried first, so on an object that carries both components the InputField is not
    // consulted.
    if (const Text* t = o.GetComponent<Text>()) return t->VisibleText();
    if (const InputField* f = o.GetComponent<InputField>()) return f->text();
    throw ScriptError(o.GetPath() + " has no Text or InputField");
}

// As with Control, a missing object or component is a mistake in the script, so `expect-anim` ends
// with exit code 1 only when an Animator exists and is in another state.
Animator& AnimatorAt(Driver& d, const std::string& path) {
    GameObject& o = d.Object(path);
    Animator* a = o.GetComponent<Animator>();
    if (a == nullptr) throw ScriptError(o.GetPath() + " has no Animator");
    return *a;
}

KeyCode KeyNamed(const std::string& name) {
    // Names match exactly, case included. The error below lists them by hand, so a new entry has
    // to be added in both places.
    static const std::pair<const char*, KeyCode> keys[] = {
        {"back", KeyCode::Escape}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},  {"down", KeyCode::DownArrow}, {"confirm", KeyCode::Return},
        {"menu", KeyCode::Menu},   {"home", KeyCode::Home},
    };
    for (const auto& [n, key] : keys)
        if (name == n) return key;
    throw ScriptError("unknown key '" + name + "' (back, left, right, up, down, confirm, menu, home)");
}

// A registered value as the driver prints it: text without quotes, numbers
// and booleans as JSON writes them, collections as compact JSON.
std::string Printed(const JToken& value) {
    // A string comes back bare, so a script can write `expect TYPE.FIELD abc` without the JSON
    // quotes. SameValue compares against exactly this form.
    if (const std::optional<std::string> s = ja::String(value)) return *s;
    return ja::Compact(value);
}

// TYPE.FIELD: a static field, or a field of the first component of that type
// (an active one first). Exactly one of the two is set.
struct FieldAt {
    // ReadField and WriteField branch on this pointer alone; when it is null, the two below are
    // both set.
    const StaticFieldDesc* staticField = nullptr;
    const FieldDesc* field = nullptr;
    // Borrowed from the object's component list, so a FieldAt is for use within one command and
    // must not be kept across frames.
    Component* instance = nullptr;
};

// Resolves in the order static field, type, field, instance, and each step that fails throws a
// ScriptError saying which part was not found. The pointers it returns therefore need no further
// null check.
FieldAt FindField(Driver& d, const std::string& qualified) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // The whole text is looked up before it is split, so a static field wins over a component
    // field of the same qualified name.
    if (const StaticFieldDesc* s = registry.FindStatic(qualified)) return FieldAt{s, nullptr, nullptr};
    const QualifiedName name = SplitQualifiedName(qualified);
    if (!name.qualified) throw ScriptError("expected TYPE.FIELD, found '" + qualified + "'");
    const std::string typeName(name.type);
    const std::string fieldName(name.member);
    const TypeDesc* type = registry.Find(typeName);
    if (type == nullptr) throw ScriptError("no registered type or static field '" + qualified + "'");
    const FieldDesc* field = type->FindField(fieldName);
    if (field == nullptr) throw ScriptError(typeName + " has no field '" + fieldName + "'");
    Component* instance = nullptr;
    Component* inactive = nullptr;
    // The callback returns nothing and so cannot end the walk; once an active instance is found,
    // the early return makes the remaining calls do no work.
    d.world().ForEachObject([&](GameObject& o) {
        if (instance != nullptr) return;
        // The match compares descriptor addresses: a component counts only if the registry
        // describes it with the very TypeDesc found by name above.
        for (const auto& c : o.components())
            if (registry.Describe(*c) == type) {
                if (o.activeInHierarchy()) {
                    instance = c.get();
                    return;
                }
                // Only the first inactive match is remembered, and the search goes on. With
                // inactive A, inactive B and active C in walk order the result is C; without C it
                // is A.
                if (inactive == nullptr) inactive = c.get();
            }
    });
    if (instance == nullptr) instance = inactive;
    if (instance == nullptr) throw ScriptError("no " + typeName + " in the loaded scenes");
    return FieldAt{nullptr, field, instance};
}

// The descriptor's `write` and `read` are named from the JSON side: `write` turns the component's
// field into a token, and `read`, used by WriteField, puts a token into the field.
JTokenPtr ReadField(Driver& d, const std::string& qualified) {
    const FieldAt at = FindField(d, qualified);
    return at.staticField != nullptr ? at.staticField->get() : at.field->write(*at.instance);
}

// The script's text as a value of the kind the field holds now: a number, a
// boolean, text (an object reference is its path), or JSON for a list.
JTokenPtr ValueLike(const JToken& current, const std::string& text, const std::string& qualified) {
    // The text decides between integer and float, not the current value: "5" becomes the integer
    // 5. For "5.5" from_chars stops at the point, so ptr is not the end and ParseNumber gives 5.5.
    // Whole numbers too large for long long take the same second route.
    if (ja::IsNumber(current)) {
        long long whole = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, whole);
        if (ec == std::errc() && ptr == end && !text.empty()) return ja::MakeInt(whole);
        return ja::MakeFloat(Driver::ParseNumber(text));
    }
    if (ja::IsBool(current)) return ja::MakeBool(Driver::ParseBool(text));
    // Taken as it stands, with no JSON parsing, so 12 or true written to a text field stays text.
    if (ja::IsString(current)) return ja::MakeString(text);
    // Text that does not parse and a parse that yields no token both fall through to the one error
    // below, which shows the current value as a model.
    try {
        if (JTokenPtr value = JToken::Parse(text)) return value;
    } catch (const JsonException&) {
    }
    throw ScriptError(qualified + " holds " + ja::Compact(current) +
                      ": expected a JSON value like it, found '" + text + "'");
}

// The current value is read first because it serves twice: its kind decides how the text is
// parsed, and it is what gets restored if the write is refused.
void WriteField(Driver& d, const std::string& qualified, const std::string& text) {
    const FieldAt at = FindField(d, qualified);
    const JTokenPtr current =
        at.staticField != nullptr ? at.staticField->get() : at.field->write(*at.instance);
    const JTokenPtr value = ValueLike(*current, text, qualified);
    // A value refused half-way (a list whose third item is wrong) may have
    // changed the field already; the value it held before is put back.
    const auto write = [&](const JToken& v, std::string& error) {
        if (at.staticField != nullptr) return at.staticField->set(v, error);
        // Each call gets a new context, so nothing left over from a refused value reaches the
        // write that restores the old one. ResolveAll runs only after a successful read, and both
        // must succeed for the write to count.
        LoadContext ctx;
        ctx.owner = at.instance->gameObject();
        ctx.field = qualified;
        return at.field->read(*at.instance, v, ctx, error) && ctx.ResolveAll(error);
    };
    std::string error;
    const bool written = write(*value, error);
    if (!written) {
        // The restore reports into its own string, so the exception still carries the reason the
        // script's value was refused.
        std::string ignored;
        (void)write(*current, ignored);
        throw ScriptError("cannot set " + qualified + " to '" + text + "': " + error);
    }
}

// Compares printed text first, then numbers within a tolerance that is relative above 1 and
// absolute below. For a found 1000 it is 0.001, so 1000.0005 passes; for a found 0.5 it is
// 0.000001.
bool SameValue(const JToken& found, const std::string& expected) {
    if (Printed(found) == expected) return true;
    // 2 and 2.0 are the same number.
    if (const std::optional<double> n = ja::Number(found)) {
        try {
            return std::fabs(Driver::ParseNumber(expected) - *n) <= 1e-6 * std::max(1.0, std::fabs(*n));
        } catch (const ScriptError&) {
            // An expected text that is no number is a mismatch, so `expect` ends with exit code 1
            // and not with a script error.
            return false;
        }
    }
    // Lists have no looser comparison: the script must give the compact JSON character for
    // character, spacing included.
    return false;
}

} // namespace

// The handlers index their arguments without checking and rely on the minimum counts given to
// AddCommand; lowering one means adding a check in its handler.
void InstallEngineCommands(Driver& driver) {
    // WhyNotClickable returns a reason, or nothing when the control can be clicked. Each detail
    // starts with a space because it is appended to a line, and an object with neither component
    // adds nothing.
    driver.describer = [](GameObject& o) {
        std::string extra;
        if (const Selectable* s = o.GetComponent<Selectable>()) {
            const std::optional<std::string> why = s->WhyNotClickable();
            extra += std::string(" interactable=") + (why ? "false (" + *why + ")" : "true");
        }
        if (const Text* t = o.GetComponent<Text>()) extra += " text=\"" + t->VisibleText() + "\"";
        return extra;
    };
    driver.AddCommand("tap", 1, 1, [](Driver& d, const Args& a) {
        Selectable& control = Control(d, a[0]);
        // A control that exists but refuses clicks is the game's state, hence a failed
        // expectation; a missing control was already a ScriptError in Control.
        if (const std::optional<std::string> why = control.WhyNotClickable())
            throw ExpectationFailed("cannot tap " + control.gameObject()->GetPath() + ": " + *why, a[0]);
        d.world().Service<InputSystem>().Click(&control);
        d.StepFrames(1); // the click lands in the input step of the next frame
    });
    driver.AddCommand("expect-interactable", 2, 2, [](Driver& d, const Args& a) {
        const bool want = Driver::ParseBool(a[1]);
        const std::optional<std::string> why = Control(d, a[0]).WhyNotClickable();
        // An empty `why` means interactable, so the negation turns it into the found value.
        // Wanting true with a reason present compares true with false and throws.
        if (want != !why.has_value())
            throw ExpectationFailed("expected " + a[0] + " interactable=" + a[1] + ", found " +
                                        (why ? "false (" + *why + ")" : std::string("true")),
                                    a[0]);
    });
    driver.AddCommand("type", 2, 2, [](Driver& d, const Args& a) {
        GameObject& o = d.Object(a[0]);
        InputField* field = o.GetComponent<InputField>();
        if (field == nullptr) throw ScriptError(o.GetPath() + " has no InputField");
        // Unlike `tap` and `key`, this command steps no frame after changing the text, so a script
        // that depends on a later update has to step frames itself.
        if (const std::optional<std::string> why = field->WhyNotEditable())
            throw ExpectationFailed("cannot type into " + o.GetPath() + ": " + *why, a[0]);
        (void)field->SetTextAsTyped(a[1]);
    });
    driver.AddCommand("key", 1, 1, [](Driver& d, const Args& a) {
        d.world().Service<InputSystem>().TapKey(KeyNamed(a[0]));
        d.StepFrames(2); // down in one frame, up in the next
    });
    driver.AddCommand("text", 1, 1,
                      [](Driver& d, const Args& a) { d.out() << ShownText(d.Object(a[0])) << "\n"; });
    driver.AddCommand("expect-text", 2, 2, [](Driver& d, const Args& a) {
        GameObject& o = d.Object(a[0]);
        const std::string shown = ShownText(o);
        const Text* t = o.GetComponent<Text>();
        // Either form passes: what the Text shows, or its raw `text` member. The failure message
        // quotes only the shown one.
        if (shown != a[1] && (t == nullptr || t->text != a[1]))
            throw ExpectationFailed("expected text \"" + a[1] + "\" at " + a[0] + ", found \"" + shown + "\"",
                                    a[0]);
    });
    driver.AddCommand("anim", 1, 1, [](Driver& d, const Args& a) {
        d.out() << AnimatorAt(d, a[0]).currentStateName() << "\n";
    });
    driver.AddCommand("expect-anim", 2, 2, [](Driver& d, const Args& a) {
        const std::string_view state = AnimatorAt(d, a[0]).currentStateName();
        if (state != a[1])
            throw ExpectationFailed(
                "expected " + a[0] + " in state " + a[1] + ", found " + std::string(state), a[0]);
    });
    driver.AddCommand("get", 1, 1,
                      [](Driver& d, const Args& a) { d.out() << Printed(*ReadField(d, a[0])) << "\n"; });
    driver.AddCommand("set", 2, 2, [](Driver& d, const Args& a) { WriteField(d, a[0], a[1]); });
    // Uses FindObject, not Object, so a missing object prints false and the script carries on.
    driver.AddCommand("exists", 1, 1, [](Driver& d, const Args& a) {
        d.out() << (d.FindObject(a[0]) ? "true" : "false") << "\n";
    });
    driver.AddCommand("interactable", 1, 1, [](Driver& d, const Args& a) {
        GameObject* o = d.FindObject(a[0]);
        const Selectable* control = o != nullptr ? o->GetComponent<Selectable>() : nullptr;
        // A missing object also leaves `control` null, so this test has to come first to print the
        // right reason.
        if (o == nullptr) {
            d.out() << "false (no such object)\n";
        } else if (control == nullptr) {
            d.out() << "false (no button or other control)\n";
        } else if (const std::optional<std::string> why = control->WhyNotClickable()) {
            d.out() << "false (" << *why << ")\n";
        } else {
            d.out() << "true\n";
        }
    });
    driver.AddCommand("expect", 2, 2, [](Driver& d, const Args& a) {
        const JTokenPtr value = ReadField(d, a[0]);
        // The path is empty because TYPE.FIELD names a field, not a place in the object tree.
        if (!SameValue(*value, a[1]))
            throw ExpectationFailed("expected " + a[0] + " = " + a[1] + ", found " + Printed(*value), "");
    });
}

} // namespace bc
