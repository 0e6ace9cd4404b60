// libFuzzer target for the JSON tokeniser and tree builder.
//
// Any input must either parse or raise JsonException. A parsed tree is written compact and
// pretty, both texts are parsed again, and the results must have the same structure as the
// first tree; anything else aborts. Numbers are compared loosely where the text form is lossy by
// design: fractions are written with 7 (float) or 15 (double) significant digits, and a double
// whose digits fit a float reads back as a float.

#include "framework/json/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_json: %s\n%s\n", what, detail.c_str());
    std::abort();
}

bool IsReal(const bc::JToken& token) {
    return dynamic_cast<const bc::JFloat*>(&token) != nullptr ||
           dynamic_cast<const bc::JDouble*>(&token) != nullptr;
}

bool SameNumber(const bc::JToken& a, const bc::JToken& b) {
    if (IsReal(a) != IsReal(b)) return false;
    if (!IsReal(a)) return a.Equals(b); // JInt and JLong keep class and value exactly
    const double x = a.AsDouble();
    const double y = b.AsDouble();
    if (x == y) return true;
    return std::fabs(x - y) <= 1e-6 * std::fmax(std::fabs(x), std::fabs(y));
}

bool SameStructure(const bc::JToken& a, const bc::JToken& b) {
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case bc::JType::Number:
        return SameNumber(a, b);
    case bc::JType::Object: {
        const auto& x = static_cast<const bc::JObject&>(a).Members();
        const auto& y = static_cast<const bc::JObject&>(b).Members();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i].name != y[i].name || !SameStructure(*x[i].value, *y[i].value)) return false;
        }
        return true;
    }
    case bc::JType::Array: {
        const auto& x = static_cast<const bc::JArray&>(a).Items();
        const auto& y = static_cast<const bc::JArray&>(b).Items();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!SameStructure(*x[i], *y[i])) return false;
        }
        return true;
    }
    default:
        return a.Equals(b);
    }
}

void CheckRoundTrip(const bc::JToken& tree, const std::string& text, const char* form) {
    bc::JTokenPtr again;
    try {
        again = bc::JToken::Parse(text);
    } catch (const bc::JsonException& e) {
        Fail(form, std::string("our own output does not parse: ") + e.what() + "\n" + text);
    }
    if (!again) Fail(form, "our own output holds no value:\n" + text);
    if (!SameStructure(tree, *again)) Fail(form, "round trip changed the tree:\n" + text);
}

// Every read on every node: the lenient ones never raise, the strict ones only as JsonException,
// and text reads of strings (the number and boolean parsing) never crash.
void ReadEverything(const bc::JToken& node) {
    (void)node.OptBool(false);
    (void)node.OptInt(0);
    (void)node.OptLong(0);
    (void)node.OptFloat(0);
    (void)node.OptDouble(0);
    (void)node.OptString();
    (void)node.ToString();
    (void)node.GetHashCode();
    try {
        (void)node.AsDouble();
        (void)node.AsInt();
    } catch (const bc::JsonException&) {
    }
    if (const auto* object = dynamic_cast<const bc::JObject*>(&node)) {
        for (const auto& member : object->Members()) {
            if (node[member.name].get() != member.value.get()) Fail("lookup", member.name.str());
            ReadEverything(*member.value);
        }
    } else if (const auto* array = dynamic_cast<const bc::JArray*>(&node)) {
        for (const bc::JTokenPtr& item : array->Items())
            ReadEverything(*item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bc::JTokenPtr tree;
    try {
        tree = bc::JToken::Parse(text);
    } catch (const bc::JsonException&) {
        return 0;
    }
    if (!tree) return 0;

    bc::JsonWriter compact;
    tree->Write(compact);
    const std::string compactText = compact.TakeText();
    CheckRoundTrip(*tree, compactText, "compact");
    CheckRoundTrip(*tree, tree->ToFormatString(), "pretty");

    // The lenient readers must agree with Parse and never throw.
    const bc::JObjectPtr object = bc::JObject::OptParse(text);
    if (!object || (tree->IsObject() && object != tree && !SameStructure(*object, *tree)))
        Fail("OptParse", compactText);
    // A path walk may raise by design (a name step on an array, an index past its end), but only
    // as JsonException.
    for (const char* path : {"a.0.b", "0.0", "0.a"}) {
        try {
            (void)tree->Get(path)->OptString();
        } catch (const bc::JsonException&) {
        }
    }
    ReadEverything(*tree);
    return 0;
}
