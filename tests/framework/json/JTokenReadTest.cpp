// Typed reads: the As… (strict), Get… (optional) and Opt… (default) forms on every kind of node.

#include "JsonTestTrees.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

// Typed reads are checked mostly from tables. ReadCases lists one node of each kind with the
// result of every read, and three tests run the Get, As and Opt forms over the same rows, so that
// the forms cannot drift apart: where Get is empty, As must raise and Opt must parse text or fall
// back. The DEF_ constants are the defaults handed to the Opt reads and also appear in the rows
// where a fallback is expected. The remaining tests cover collections, boxed values, text parsing,
// numeric limits and enumerations.
constexpr bool DEF_BOOL = true;
// The numeric defaults differ from one another and from the values stored in the table, so a
// result of -7 shows that the 32-bit read fell back.
constexpr std::int32_t DEF_INT = -7;
constexpr std::int64_t DEF_LONG = -70;
// This default and the double one are exact in binary, so comparing them for equality is sound.
constexpr float DEF_FLOAT = -0.5F;
constexpr double DEF_DOUBLE = -0.25;
const std::string DEF_STRING = "dflt";

struct ReadCase {
    const char* label;
    // A row holds a factory and not a node, so each test works on a new node although the table is
    // shared.
    std::function<JTokenPtr()> make;
    const char* typeName; // as the strict reads' message shows it
    // Get… results (nullopt: empty, and the As… read raises).
    std::optional<bool> getBool;
    // A filled entry serves two tests: Get must return it, and the strict read must return the
    // same value without raising.
    std::optional<std::int32_t> getInt;
    std::optional<std::int64_t> getLong;
    std::optional<float> getFloat;
    std::optional<double> getDouble;
    std::optional<std::string> getString;
    // Opt… results with the DEF_… defaults above.
    bool optBool;
    std::int32_t optInt;
    std::int64_t optLong;
    float optFloat;
    double optDouble;
    // Unlike the optional text above, this is filled for numbers and booleans too, because
    // OptString turns them into text.
    std::string optString;
};

const std::vector<ReadCase>& ReadCases() {
    // Short for an empty result, which keeps the rows readable. The six entries after the kind are
    // in the order bool, int, long, float, double, string.
    constexpr auto no = std::nullopt;
    // Built on the first call and then shared. In the 64-bit row 4294967301 is 2^32 + 5, so its
    // low 32 bits give 5. The row " -1.5e2 " reads as -150 for float and double but falls back for
    // both integer reads, as the text is not written as an integer. An empty string is still text,
    // so OptString returns it and not the default, while null, none and the collections give the
    // default.
    static const std::vector<ReadCase> cases = {
        {"bool false", [] { return JToken::Create(false); }, "Bool", false, no, no, no, no, no, //
         false, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, "False"},
        {"bool true", [] { return JToken::Create(true); }, "Bool", true, no, no, no, no, no, //
         true, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, "True"},
        {"int 7", [] { return JToken::Create(7); }, "Number", no, 7, 7, 7.0F, 7.0, no, //
         DEF_BOOL, 7, 7, 7.0F, 7.0, "7"},
        // A 64-bit value read as 32 bits keeps its low 32 bits.
        {"long 2^32+5", [] { return JToken::Create(std::int64_t{4294967301}); }, "Number", no, 5, 4294967301,
         4294967301.0F, 4294967301.0, no, //
         DEF_BOOL, 5, 4294967301, 4294967301.0F, 4294967301.0, "4294967301"},
        // Fractions truncate toward zero.
        {"float -2.75", [] { return JToken::Create(-2.75F); }, "Number", no, -2, -2, -2.75F, -2.75, no, //
         DEF_BOOL, -2, -2, -2.75F, -2.75, "-2.75"},
        {"double 3.99", [] { return JToken::Create(3.99); }, "Number", no, 3, 3, 3.99F, 3.99, no, //
         DEF_BOOL, 3, 3, 3.99F, 3.99, "3.99"},
        // Text is only parsed by the Opt… reads.
        {"string 12", [] { return JToken::Create("12"); }, "String", no, no, no, no, no, "12", //
         DEF_BOOL, 12, 12, 12.0F, 12.0, "12"},
        {"string fraction", [] { return JToken::Create(" -1.5e2 "); }, "String", no, no, no, no, no,
         " -1.5e2 ", DEF_BOOL, DEF_INT, DEF_LONG, -150.0F, -150.0, " -1.5e2 "},
        {"string fAlSe", [] { return JToken::Create("fAlSe"); }, "String", no, no, no, no, no, "fAlSe", //
         false, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, "fAlSe"},
        {"string abc", [] { return JToken::Create("abc"); }, "String", no, no, no, no, no, "abc", //
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, "abc"},
        {"empty string", [] { return JToken::Create(""); }, "String", no, no, no, no, no, "", //
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, ""},
        {"null", [] { return JToken::Create(nullptr); }, "Null", no, no, no, no, no, no, //
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, DEF_STRING},
        {"none", [] { return JTokenPtr(std::make_shared<JNone>("")); }, "None", no, no, no, no, no, no, //
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, DEF_STRING},
        {"object", [] { return JTokenPtr(JObject::Parse(R"({"a":1})")); }, "Object", no, no, no, no, no, no,
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, DEF_STRING},
        {"array", [] { return JTokenPtr(JArray::Parse("[1]")); }, "Array", no, no, no, no, no, no, //
         DEF_BOOL, DEF_INT, DEF_LONG, DEF_FLOAT, DEF_DOUBLE, DEF_STRING},
    };
    return cases;
}

// The name is empty unless given, which suits the table, whose nodes carry no name.
std::string TypeMessage(const char* operation, const char* typeName, std::string_view name = "") {
    return std::string("Try to do ") + operation + "() on " + typeName + " token! (name=\"" +
           std::string(name) + "\")";
}

// One strict read: the value when the Get… form has one, else the exact error.
template <class T, class Read>
void ExpectStrict(const std::optional<T>& expected, Read read, const char* op, const ReadCase& c) {
    // The row decides which outcome is right. The read is passed as a callable so that an
    // exception is raised inside the check and not while the arguments are being prepared.
    if (expected) {
        EXPECT_EQ(read(), *expected) << c.label << " " << op;
    } else {
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)read(); }), TypeMessage(op, c.typeName))
            << c.label;
    }
}

TEST(JTokenReadTest, GetReadsGiveTheValueOrNothing) {
    for (const ReadCase& c : ReadCases()) {
        const JTokenPtr node = c.make();
        // Two optionals are equal when both are empty or both hold the same value, so one
        // comparison catches a wrong value, a missing one and an unexpected one.
        EXPECT_EQ(node->GetBool(), c.getBool) << c.label;
        EXPECT_EQ(node->GetInt(), c.getInt) << c.label;
        EXPECT_EQ(node->GetLong(), c.getLong) << c.label;
        EXPECT_EQ(node->GetFloat(), c.getFloat) << c.label;
        EXPECT_EQ(node->GetDouble(), c.getDouble) << c.label;
        EXPECT_EQ(node->GetString(), c.getString) << c.label;
    }
}

TEST(JTokenReadTest, StrictReadsGiveTheValueOrRaiseNamingTheReadAndTheKind) {
    for (const ReadCase& c : ReadCases()) {
        const JTokenPtr node = c.make();
        // The operation text has to match the read called beside it, as it is the name expected in
        // the error message.
        ExpectStrict(
            c.getBool, [&] { return node->AsBool(); }, "AsBool", c);
        ExpectStrict(
            c.getInt, [&] { return node->AsInt(); }, "AsInt", c);
        ExpectStrict(
            c.getLong, [&] { return node->AsLong(); }, "AsLong", c);
        ExpectStrict(
            c.getFloat, [&] { return node->AsFloat(); }, "AsFloat", c);
        ExpectStrict(
            c.getDouble, [&] { return node->AsDouble(); }, "AsDouble", c);
        ExpectStrict(
            c.getString, [&] { return node->AsString(); }, "AsString", c);
    }
}

TEST(JTokenReadTest, OptReadsGiveTheValueTheParsedTextOrTheDefault) {
    for (const ReadCase& c : ReadCases()) {
        const JTokenPtr node = c.make();
        EXPECT_EQ(node->OptBool(DEF_BOOL), c.optBool) << c.label;
        // With true as default, a stored true would pass even if the node were ignored. Asking
        // again with the opposite default shows that the stored value wins.
        if (c.getBool) {
            EXPECT_EQ(node->OptBool(!DEF_BOOL), *c.getBool) << c.label;
        }
        EXPECT_EQ(node->OptInt(DEF_INT), c.optInt) << c.label;
        EXPECT_EQ(node->OptLong(DEF_LONG), c.optLong) << c.label;
        EXPECT_EQ(node->OptFloat(DEF_FLOAT), c.optFloat) << c.label;
        EXPECT_EQ(node->OptDouble(DEF_DOUBLE), c.optDouble) << c.label;
        EXPECT_EQ(node->OptString(DEF_STRING), c.optString) << c.label;
    }
}

TEST(JTokenReadTest, ParameterlessOptStringIsEmptyWhereThereIsNoText) {
    // Null, none and a collection have no text and give an empty string, while numbers and
    // booleans are converted.
    EXPECT_EQ(JToken::Create(nullptr)->OptString(), "");
    EXPECT_EQ(JNone("x").OptString(), "");
    EXPECT_EQ(JObject().OptString(), "");
    EXPECT_EQ(JToken::Create(5)->OptString(), "5");
    // The text of a boolean is capitalised, unlike the literal true in JSON.
    EXPECT_EQ(JToken::Create(true)->OptString(), "True");
    EXPECT_EQ(JToken::Create(false)->OptString(), "False");
    EXPECT_EQ(JToken::Create("x y")->OptString(), "x y");
}

TEST(JTokenReadTest, MissingMemberReadsAsNoneNamedAfterIt) {
    const JObjectPtr object = JObject::Parse(R"({"a":1})");
    // The lookup answers with a JNone that remembers the name asked for, so an error raised later
    // can still tell which member was missing.
    const JTokenPtr b = (*object)["b"];
    ASSERT_TRUE(b->IsNone());
    EXPECT_EQ(b->Name(), "b");
    EXPECT_EQ(b->OptInt(7), 7);
    EXPECT_EQ(b->GetInt(), std::nullopt);
    EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)b->AsInt(); }), TypeMessage("AsInt", "None", "b"));
    EXPECT_EQ(object->Count(), 1) << "a lookup stores nothing";
}

TEST(JTokenReadTest, StrictReadMessagesCarryTheStoredName) {
    const JObjectPtr object = JObject::Parse(R"({"title":"x","n":1})");
    // The message joins the read that was tried, the kind actually found and the member's name,
    // which points to the faulty entry in a larger document.
    EXPECT_EQ(MessageOf([&] { (void)(*object)["title"]->AsInt(); }), TypeMessage("AsInt", "String", "title"));
    EXPECT_EQ(MessageOf([&] { (void)(*object)["n"]->AsArray(); }), TypeMessage("AsArray", "Number", "n"));
}

// --- collection reads -----------------------------------------------------------------------------

TEST(JTokenReadTest, CollectionReadsHandOutTheNodeOfItsOwnKind) {
    const JTokenPtr object = JToken::Parse(R"({"a":[]})");
    const JTokenPtr array = JToken::Parse("[1,2]");
    // The raw pointers are compared: a collection read hands out the same node under a narrower
    // type, not a copy.
    EXPECT_EQ(object->AsObject().get(), object.get());
    EXPECT_EQ(object->AsCollection().get(), object.get());
    EXPECT_EQ(array->AsArray().get(), array.get());
    EXPECT_EQ(array->AsCollection().get(), array.get());
    EXPECT_EQ(object->GetObject().get(), object.get());
    EXPECT_EQ(array->GetArray().get(), array.get());
    // The Get form answers a collection of the other kind with a null pointer, so the result has
    // to be checked before use.
    EXPECT_EQ(object->GetArray(), nullptr);
    EXPECT_EQ(array->GetObject(), nullptr);

    const auto def = std::make_shared<JArray>();
    // An object is not an array, so the default itself comes back, again as the same pointer.
    EXPECT_EQ(object->OptArray(def), def);
    EXPECT_EQ(array->OptArray(def).get(), array.get());
    // The default is an array, but an object already counts as a collection, so it is returned and
    // the default ignored.
    EXPECT_EQ(object->OptCollection(def).get(), object.get());

    EXPECT_EQ(MessageOf([&] { (void)object->AsArray(); }), TypeMessage("AsArray", "Object"));
    EXPECT_EQ(MessageOf([&] { (void)array->AsObject(); }), TypeMessage("AsObject", "Array"));
}

TEST(JTokenReadTest, CollectionReadsOnValuesRaiseOrFallBack) {
    // None of these is a collection, whichever form is asked. The JNone carries a name, so the
    // messages are also checked with a non-empty one.
    const std::vector<JTokenPtr> values = {JToken::Create(1), JToken::Create("s"), JToken::Create(nullptr),
                                           std::make_shared<JNone>("m"), JToken::Create(true)};
    for (const JTokenPtr& value : values) {
        // Copied into a string because TypeMessage takes a C string, and a string_view does not
        // promise a terminating zero.
        const std::string kind(JTypeName(value->Type()));
        const std::string name(value->Name());
        EXPECT_EQ(MessageOf([&] { (void)value->AsCollection(); }),
                  TypeMessage("AsCollection", kind.c_str(), name));
        EXPECT_EQ(MessageOf([&] { (void)value->AsObject(); }), TypeMessage("AsObject", kind.c_str(), name));
        EXPECT_EQ(MessageOf([&] { (void)value->AsArray(); }), TypeMessage("AsArray", kind.c_str(), name));
        EXPECT_EQ(value->GetCollection(), nullptr);
        // A null default is passed through, so this form can return a null pointer. The calls
        // without an argument below give an empty collection instead.
        EXPECT_EQ(value->OptObject(nullptr), nullptr);

        const JObjectPtr object = value->OptObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Count(), 0);
        const JArrayPtr array = value->OptArray();
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->Count(), 0);
        const JCollectionPtr collection = value->OptCollection();
        ASSERT_NE(collection, nullptr);
        // With no default to hint at the kind, the fallback collection is an empty array and not
        // an object.
        EXPECT_TRUE(collection->IsArray());
        EXPECT_EQ(collection->Count(), 0);
    }
}

// --- boxed values ---------------------------------------------------------------------------------

TEST(JTokenReadTest, ValueReadsBoxThePrimitive) {
    EXPECT_EQ(JToken::Create(true)->AsValue(), JPrimitive(true));
    // The braces fix the width of the literal, so a 32-bit 3 is compared here and a 64-bit 3 on
    // the next line.
    EXPECT_EQ(JToken::Create(3)->AsValue(), JPrimitive(std::int32_t{3}));
    EXPECT_EQ(JToken::Create(std::int64_t{3})->AsValue(), JPrimitive(std::int64_t{3}));
    EXPECT_EQ(JToken::Create(1.5F)->AsValue(), JPrimitive(1.5F));
    EXPECT_EQ(JToken::Create(1.5)->AsValue(), JPrimitive(1.5));
    EXPECT_EQ(JToken::Create("t")->AsValue(), JPrimitive(std::string("t")));
    // OptValue ignores its default on values.
    EXPECT_EQ(JToken::Create(3)->OptValue(JPrimitive(std::string("d"))), JPrimitive(std::int32_t{3}));

    // Null, none and both collections hold no primitive to box. The conversions to JTokenPtr give
    // the entries one common type, which a braced list in a range loop needs.
    for (const JTokenPtr& node :
         {JToken::Create(nullptr), JTokenPtr(std::make_shared<JNone>("v")),
          JTokenPtr(std::make_shared<JObject>()), JTokenPtr(std::make_shared<JArray>())}) {
        EXPECT_EQ(node->GetValue(), std::nullopt);
        EXPECT_EQ(node->OptValue(JPrimitive(std::int32_t{9})), JPrimitive(std::int32_t{9}));
        // The temporary string lives until TypeMessage has returned, so the pointer from c_str()
        // stays valid for as long as it is used.
        EXPECT_EQ(MessageOf([&] { (void)node->AsValue(); }),
                  TypeMessage("AsValue", std::string(JTypeName(node->Type())).c_str(), node->Name()));
    }
}

// --- text parsing in the string reads -------------------------------------------------------------

struct TextCase {
    const char* text;
    // An empty entry means that the text does not parse as that type, and the read must then
    // return its default.
    std::optional<bool> asBool;
    std::optional<std::int32_t> asInt;
    std::optional<std::int64_t> asLong;
    std::optional<double> asDouble; // also the float reading, rounded to float
};

TEST(JTokenReadTest, StringOptReadsParseTheText) {
    constexpr auto no = std::nullopt;
    // The limits are tried from both sides: 2147483647 still fits 32 bits, 2147483648 needs 64,
    // and 9223372036854775808 is one too many for 64 and reads just as a double. Integer reads of
    // text do not truncate: "1.5" and even "1e3" fall back, whereas a number node holding 1.5
    // would give 1. "1" is no boolean, and hexadecimal, inf and nan are refused.
    const TextCase cases[] = {
        {"true", true, no, no, no},
        {"TRUE", true, no, no, no},
        {" False\t", false, no, no, no},
        {"yes", no, no, no, no},
        {"1", no, 1, 1, 1.0},
        {"  -42 ", no, -42, -42, -42.0},
        {"+42", no, 42, 42, 42.0},
        {"2147483647", no, 2147483647, 2147483647, 2147483647.0},
        {"2147483648", no, no, 2147483648, 2147483648.0},
        {"-9223372036854775808", no, no, std::numeric_limits<std::int64_t>::min(), -9223372036854775808.0},
        {"9223372036854775808", no, no, no, 9223372036854775808.0},
        {"1.5", no, no, no, 1.5},
        {"-.5", no, no, no, -0.5},
        {"5.", no, no, no, 5.0},
        {"1e3", no, no, no, 1000.0},
        {"2.5E-1", no, no, no, 0.25},
        {"1 2", no, no, no, no},
        {"--1", no, no, no, no},
        {"+-1", no, no, no, no},
        {"0x10", no, no, no, no},
        {"inf", no, no, no, no},
        {"nan", no, no, no, no},
        {"1e", no, no, no, no},
        {".", no, no, no, no},
        {"", no, no, no, no},
        {"   ", no, no, no, no},
        {"12abc", no, no, no, no},
    };
    for (const TextCase& c : cases) {
        const JString node{std::string(c.text)};
        // Each text is read with both defaults. "yes" gives back whichever was passed, while
        // "true" gives true both times.
        EXPECT_EQ(node.OptBool(true), c.asBool.value_or(true)) << c.text;
        EXPECT_EQ(node.OptBool(false), c.asBool.value_or(false)) << c.text;
        // No row stands for -1, so that result can only come from the default.
        EXPECT_EQ(node.OptInt(-1), c.asInt.value_or(-1)) << c.text;
        EXPECT_EQ(node.OptLong(-1), c.asLong.value_or(-1)) << c.text;
        EXPECT_EQ(node.OptDouble(-1), c.asDouble.value_or(-1)) << c.text;
        // The expected float is the double rounded, which works because the largest value in the
        // table, 2^63, lies well inside the range of a float.
        EXPECT_EQ(node.OptFloat(-1), c.asDouble ? static_cast<float>(*c.asDouble) : -1.0F) << c.text;
    }
}

TEST(JTokenReadTest, StringTooLargeForAFloatFallsBackToTheDefault) {
    // 1e40 is above the largest float, about 3.4e38, but well within a double. The text read falls
    // back here and does not return infinity.
    const JString node{std::string("1e40")};
    EXPECT_EQ(node.OptFloat(-1), -1.0F);
    EXPECT_EQ(node.OptDouble(-1), 1e40);
}

// --- numeric conversions ---------------------------------------------------------------------------

TEST(JTokenReadTest, NumberConversionsAreTotal) {
    struct Case {
        const char* label;
        JTokenPtr node;
        std::int32_t asInt;
        std::int64_t asLong;
    };
    // Whole and floating numbers leave the 32-bit range differently. A 64-bit integer keeps its
    // low bits: -4294967297 is -2^32 - 1, whose low 32 bits are all ones and give -1, and the
    // smallest 64-bit value ends in 32 zero bits and gives 0. A floating value is held at the
    // nearest limit, so 3e9 becomes 2147483647, and NaN becomes 0. A plain C++ cast of such a
    // floating value would be undefined behaviour.
    const Case cases[] = {
        {"-0.9 truncates to 0", JToken::Create(-0.9), 0, 0},
        {"long low bits", JToken::Create(std::int64_t{-4294967297}), -1, -4294967297},
        {"long min low bits", JToken::Create(std::numeric_limits<std::int64_t>::min()), 0,
         std::numeric_limits<std::int64_t>::min()},
        {"double above int range", JToken::Create(3e9), std::numeric_limits<std::int32_t>::max(), 3000000000},
        {"double below long range", JToken::Create(-1e30), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int64_t>::min()},
        {"float 2^31 exactly", JToken::Create(2147483648.0F), std::numeric_limits<std::int32_t>::max(),
         2147483648},
        {"NaN", JToken::Create(std::numeric_limits<double>::quiet_NaN()), 0, 0},
        {"infinity", JToken::Create(std::numeric_limits<float>::infinity()),
         std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->AsInt(), c.asInt) << c.label;
        EXPECT_EQ(c.node->AsLong(), c.asLong) << c.label;
    }
    // A number node too large for a float reads as infinity, unlike the text "1e40", which falls
    // back to the default.
    EXPECT_EQ(JToken::Create(1e300)->AsFloat(), std::numeric_limits<float>::infinity());
    // 16777217 is 2^24 + 1, halfway between two floats, and the tie goes to the even one below.
    EXPECT_EQ(JToken::Create(16777217)->AsFloat(), 16777216.0F) << "ordinary rounding to float";
    // The same happens to a double at 2^53 + 1, which rounds down to 2^53.
    EXPECT_EQ(JToken::Create(std::int64_t{9007199254740993})->AsDouble(), 9007199254740992.0);
}

// --- enumerations ---------------------------------------------------------------------------------

enum class Mode { Championship = 0, Career = 1, TimeAttack = 2 };

TEST(JTokenReadTest, EnumerationsAreReadAsNumbers) {
    EXPECT_EQ(JToken::Create(2)->AsEnum<Mode>(), Mode::TimeAttack);
    // The fraction is dropped as in any integer read, so 1.9 gives 1, which is Career.
    EXPECT_EQ(JToken::Create(1.9)->AsEnum<Mode>(), Mode::Career);
    // The default form parses text, so "2" gives TimeAttack here, while the strict form below
    // raises on the same node.
    EXPECT_EQ(JToken::Create("2")->OptEnum(Mode::Career), Mode::TimeAttack);
    EXPECT_EQ(JToken::Create(nullptr)->OptEnum(Mode::Career), Mode::Career);
    // The message names AsInt because the strict enumeration read goes through that read, so
    // AsEnum does not appear in the error.
    EXPECT_EQ(MessageOf([] { (void)JToken::Create("2")->AsEnum<Mode>(); }), TypeMessage("AsInt", "String"));
    EXPECT_EQ(JToken::Create(Mode::TimeAttack)->AsInt(), 2) << "stored as its number";
}

} // namespace
} // namespace bc::test
