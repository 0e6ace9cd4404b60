// JsonWriter and the text forms of nodes: compact and pretty layout, escaping, number forms.

#include "JsonTestTrees.h"

#include <gtest/gtest.h>
#include <limits>

namespace bc::test {
namespace {

// Writes the node through a JsonWriter, which always gives the JSON form. ToString() agrees with
// it for containers but not for single values: Create(true) gives "true" here and "True" from
// ToString().
std::string Written(const JToken& node, bool pretty = false) {
    JsonWriter writer(pretty);
    node.Write(writer);
    return writer.TakeText();
}

TEST(JsonWriterTest, CompactFormHasNoWhiteSpace) {
    // White space surrounds the tokens of the source, so any that survives parsing or writing
    // would show in the result.
    const JTokenPtr root = JToken::Parse(R"( { "a" : [ 1 , { } , [ ] , null ] , "b" : { "c" : true } } )");
    EXPECT_EQ(root->ToString(), R"({"a":[1,{},[],null],"b":{"c":true}})");
    // A container's ToString() is its compact JSON, so the two routes to the text must not drift
    // apart.
    EXPECT_EQ(Written(*root), root->ToString());
}

TEST(JsonWriterTest, PrettyFormPutsEachItemOnItsOwnLineIndentedByTabs) {
    const JTokenPtr root = JToken::Parse(R"({"a":[1,{},[],{"x":null}],"b":{"c":true},"d":"s"})");
    // Empty containers stay closed on one line, while a container with content opens a new level
    // with one more tab. There is no line break after the last brace.
    EXPECT_EQ(root->ToFormatString(), "{\n"
                                      "\t\"a\": [\n"
                                      "\t\t1,\n"
                                      "\t\t{},\n"
                                      "\t\t[],\n"
                                      "\t\t{\n"
                                      "\t\t\t\"x\": null\n"
                                      "\t\t}\n"
                                      "\t],\n"
                                      "\t\"b\": {\n"
                                      "\t\t\"c\": true\n"
                                      "\t},\n"
                                      "\t\"d\": \"s\"\n"
                                      "}");
    // A value on its own gets no indent and no line break. The string is quoted here, unlike in
    // its plain ToString().
    EXPECT_EQ(JToken::Create(5)->ToFormatString(), "5");
    EXPECT_EQ(JToken::Create("s")->ToFormatString(), "\"s\"");
    EXPECT_EQ(JToken::Create(nullptr)->ToFormatString(), "null");
    // The layout may change white space between tokens and nothing else. The default tolerance of
    // 0 makes this comparison exact.
    EXPECT_TRUE(SameTree(*JToken::Parse(root->ToFormatString()), *root));
}

TEST(JsonWriterTest, ValuesHaveTheirOwnTextForm) {
    // A string's ToString() hands back its characters with neither quotes nor escapes, so it isn't
    // JSON.
    EXPECT_EQ(JToken::Create("plain \"text\"")->ToString(), "plain \"text\"");
    EXPECT_EQ(JToken::Create(true)->ToString(), "True");
    EXPECT_EQ(JToken::Create(false)->ToString(), "False");
    EXPECT_EQ(JToken::Create(2.0)->ToString(), "2");
    EXPECT_EQ(JToken::Create(nullptr)->ToString(), "null");
    EXPECT_EQ(JNone("x").ToString(), "null");
    // Infinity and NaN have a text form although JSON has no number for them; writing them as JSON
    // gives null, as the table of numbers below shows.
    EXPECT_EQ(JToken::Create(std::numeric_limits<double>::infinity())->ToString(), "Infinity");
    EXPECT_EQ(JToken::Create(-std::numeric_limits<float>::infinity())->ToString(), "-Infinity");
    EXPECT_EQ(JToken::Create(std::numeric_limits<double>::quiet_NaN())->ToString(), "NaN");
    EXPECT_EQ(Written(*JToken::Create(true)), "true");
    EXPECT_EQ(Written(*JToken::Create(false)), "false");
    EXPECT_EQ(Written(JNone("x")), "null");
}

TEST(JsonWriterTest, EscapesQuotesBackslashesAndEverythingOutsidePrintableAscii) {
    struct Case {
        std::string text;
        const char* written;
    };
    using namespace std::string_literals;
    // The s suffix keeps "a\0b" at three characters, where a plain literal would end at the zero.
    // The surrogate pair is worked out from U+1D11E: less 0x10000 it leaves 0xD11E, whose upper
    // bits 0x34 give D834 and lower ten bits 0x11E give DD1E. In the malformed case \xC3 would
    // begin a two-byte character, but a space follows, so it gets a replacement of its own and the
    // space is kept.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"\"quoted\" \\ /", R"("\"quoted\" \\ /")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\x01\x1F\x7F"s, R"("\u0001\u001F\u007F")"},
        {"a\0b"s, R"("a\u0000b")"},
        {"caf\xC3\xA9\n", R"("caf\u00E9\n")"},
        {"\xE2\x82\xAC", R"("\u20AC")"},
        {"\xF0\x9D\x84\x9E", R"("\uD834\uDD1E")"}, // past U+FFFF: a surrogate pair
        {"\xEF\xBF\xBF", R"("\uFFFF")"},
        {"bad \xFF\xC3 bytes", R"("bad \uFFFD\uFFFD bytes")"}, // not UTF-8: one replacement per byte
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(*JToken::Create(c.text)), c.written) << c.written;
        // The expected text already carries its quotes, so it can stand unchanged as the member
        // name: "plain" becomes {"plain":1}.
        auto object = std::make_shared<JObject>();
        object->Add(c.text, 1);
        EXPECT_EQ(object->ToString(), std::string("{") + c.written + ":1}") << "names are escaped alike";
    }
}

TEST(JsonWriterTest, LongTextsAreEscapedWhole) {
    // Past the writer's one-reservation limit the text is written run by run.
    std::string text;
    std::string expected = "\"";
    // A round adds 5 bytes of text and 10 characters of output, so 15,000 bytes become 30,000
    // characters plus the two quotes. Plain letters, a two-byte character and a control character
    // alternate, so a run cut or joined at the wrong place changes the result.
    for (int i = 0; i < 3000; ++i) {
        text += "ab\xC3\xA9\n";
        expected += "ab\\u00E9\\n";
    }
    expected += "\"";
    EXPECT_EQ(Written(*JToken::Create(text)), expected);
    // Parsing undoes the escapes, which shows that no character was lost or doubled.
    EXPECT_EQ(JToken::Parse(expected)->AsString(), text);
}

TEST(JsonWriterTest, NumbersTakeTheInvariantGeneralForm) {
    struct Case {
        const char* label;
        JTokenPtr node;
        const char* written;
        const char* text; // ToString
    };
    // Floats are rounded to 7 digits and doubles to 15. The exponent form starts where the
    // exponent reaches that count, so float 1234567 stays plain while 1e7 becomes 1E+07, and also
    // below 1e-4. The written form adds ".0" to a whole real number in plain form, which
    // ToString() leaves out. The smallest int is spelled as a subtraction because 2147483648
    // doesn't fit an int and would make the literal a wider type.
    const Case cases[] = {
        {"int", JToken::Create(2), "2", "2"},
        {"negative int", JToken::Create(-2147483647 - 1), "-2147483648", "-2147483648"},
        {"long", JToken::Create(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808",
         "-9223372036854775808"},
        {"double 2", JToken::Create(2.0), "2.0", "2"},
        {"float 2", JToken::Create(2.0F), "2.0", "2"},
        {"double 1.5", JToken::Create(1.5), "1.5", "1.5"},
        {"float 0.1", JToken::Create(0.1F), "0.1", "0.1"},
        {"double 0.1", JToken::Create(0.1), "0.1", "0.1"},
        {"float 7 digits", JToken::Create(3.14159265F), "3.141593", "3.141593"},
        {"double 15 digits", JToken::Create(3.14159265358979323), "3.14159265358979", "3.14159265358979"},
        {"double 1e15", JToken::Create(1e15), "1E+15", "1E+15"},
        {"double below 1e15", JToken::Create(999999999999999.0), "999999999999999.0", "999999999999999"},
        {"float 1e7", JToken::Create(1e7F), "1E+07", "1E+07"},
        {"float 1234567", JToken::Create(1234567.0F), "1234567.0", "1234567"},
        {"double 1e40", JToken::Create(1e40), "1E+40", "1E+40"},
        {"double 1e-5", JToken::Create(1e-5), "1E-05", "1E-05"},
        {"double 1e-4", JToken::Create(1e-4), "0.0001", "0.0001"},
        {"float 1.5e-7", JToken::Create(1.5e-7F), "1.5E-07", "1.5E-07"},
        {"double 1e300", JToken::Create(-1.25e300), "-1.25E+300", "-1.25E+300"},
        {"rounding carries", JToken::Create(9.9999999999999999), "10.0", "10"},
        {"negative zero", JToken::Create(-0.0), "-0.0", "-0"},
        {"NaN", JToken::Create(std::numeric_limits<double>::quiet_NaN()), "null", "NaN"},
        {"infinity", JToken::Create(std::numeric_limits<float>::infinity()), "null", "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(*c.node), c.written) << c.label;
        EXPECT_EQ(c.node->ToString(), c.text) << c.label;
        // The fallback "x" must not appear: a number counts as present text, even NaN, which the
        // writer turns into null.
        EXPECT_EQ(c.node->OptString("x"), c.text) << c.label;
    }
}

TEST(JsonWriterTest, WrittenNumbersReadBackAsTheSameKind) {
    // The list mixes a whole number with its real twin 2.0, a value past the 32-bit range, one
    // past the float range and a negative zero, whose sign has to survive.
    const JTokenPtr root = JToken::Parse(R"([2,2.0,3000000000,1e40,0.5,-0.0])");
    const JTokenPtr again = JToken::Parse(root->ToString());
    EXPECT_TRUE(SameTree(*root, *again)) << root->ToString();
}

TEST(JsonWriterTest, StoredNullsAreWrittenAsNull) {
    auto object = std::make_shared<JObject>();
    // A null given to Add keeps its place in the container: the member and the element are
    // written, not dropped.
    object->Add("n", nullptr);
    auto array = std::make_shared<JArray>();
    array->Add(nullptr);
    object->Add("a", array);
    EXPECT_EQ(object->ToString(), R"({"n":null,"a":[null]})");
}

TEST(JsonWriterTest, MisuseRaisesInsteadOfWritingBrokenText) {
    // A fresh writer for each sequence keeps the state left by one misuse out of the next. The
    // parameter is auto because every lambda has its own type.
    const auto expectThrow = [](const char* label, auto steps) {
        JsonWriter writer;
        EXPECT_THROW(steps(writer), JsonException) << label;
    };
    // Inside an object a value has to follow a name.
    expectThrow("value without a name", [](JsonWriter& w) {
        w.WriteObjectStart();
        w.WriteInt(1);
    });
    expectThrow("name in an array", [](JsonWriter& w) {
        w.WriteArrayStart();
        w.WritePropertyName("a");
    });
    // The first name is still waiting for its value when the second one comes.
    expectThrow("two names", [](JsonWriter& w) {
        w.WriteObjectStart();
        w.WritePropertyName("a");
        w.WritePropertyName("b");
    });
    // Closing here would leave a name with no value behind it.
    expectThrow("end after a name", [](JsonWriter& w) {
        w.WriteObjectStart();
        w.WritePropertyName("a");
        w.WriteObjectEnd();
    });
    // An end has to match the innermost container that is open.
    expectThrow("mismatched end", [](JsonWriter& w) {
        w.WriteArrayStart();
        w.WriteObjectEnd();
    });
    expectThrow("end with nothing open", [](JsonWriter& w) { w.WriteArrayEnd(); });
    // One text holds one top-level value. A second one is accepted after TakeText(), as the last
    // test shows.
    expectThrow("second document", [](JsonWriter& w) {
        w.WriteInt(1);
        w.WriteInt(2);
    });
}

TEST(JsonWriterTest, AContainerInsideItselfRaisesInsteadOfRecursingForever) {
    auto array = std::make_shared<JArray>();
    // The array now holds a shared pointer to itself, so walking it has no natural end and its
    // reference count can't reach zero.
    array->Add(array);
    EXPECT_THROW((void)array->ToString(), JsonException);
    EXPECT_THROW((void)array->ToFormatString(), JsonException);
    array->Clear(); // breaks the cycle, so the array is freed
}

TEST(JsonWriterTest, TakeTextLeavesTheWriterReadyForANewDocument) {
    JsonWriter writer;
    writer.WriteArrayStart();
    writer.WriteString("a");
    writer.WriteArrayEnd();
    // Text() looks at the result and leaves it in place, so TakeText() still returns the same text
    // afterwards.
    EXPECT_EQ(writer.Text(), R"(["a"])");
    EXPECT_EQ(writer.TakeText(), R"(["a"])");
    EXPECT_EQ(writer.Text(), "");
    // This is the writer's second top-level value. It is accepted because taking the text also
    // resets the writer's state, not just its buffer.
    writer.WriteBool(true);
    EXPECT_EQ(writer.TakeText(), "true");
}

} // namespace
} // namespace bc::test
