// JsonReader: the token stream, number classification, the lenient extras (comments, single
// quotes, a byte order mark), and every kind of malformed text raising JsonException.

#include "JsonTestTrees.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace bc::test {
namespace {

// The tokens of a text, one word each, with the value after a colon.
std::string Tokens(std::string_view text) {
    JsonReader reader(text);
    std::string out;
    while (reader.Read()) {
        // The separator goes in before every word but the first, so a text without tokens gives an
        // empty string and no word has a stray space after it.
        if (!out.empty()) out += ' ';
        switch (reader.Token()) {
        case JsonToken::ObjectStart:
            out += '{';
            break;
        case JsonToken::ObjectEnd:
            out += '}';
            break;
        case JsonToken::ArrayStart:
            out += '[';
            break;
        case JsonToken::ArrayEnd:
            out += ']';
            break;
        case JsonToken::PropertyName:
            out += "name:" + std::string(reader.StringValue());
            break;
        case JsonToken::String:
            out += "string:" + std::string(reader.StringValue());
            break;
        case JsonToken::Int:
            out += "int:" + std::to_string(reader.IntValue());
            break;
        case JsonToken::Long:
            out += "long:" + std::to_string(reader.LongValue());
            break;
        case JsonToken::Float:
            // Fractions are printed by the library's own nodes, so the expected words follow its
            // number format: 1.0 shows as "1" and 1e40 as "1E+40". The word in front tells which
            // token type the reader chose, which the digits alone would not.
            out += "float:" + JToken::Create(reader.FloatValue())->ToString();
            break;
        case JsonToken::Double:
            out += "double:" + JToken::Create(reader.DoubleValue())->ToString();
            break;
        case JsonToken::Boolean:
            out += reader.BoolValue() ? "true" : "false";
            break;
        case JsonToken::Null:
            out += "null";
            break;
        // Read should not return true while the token is None. If it did, the word "none" would
        // turn up in the result and the comparison in the calling test would fail.
        case JsonToken::None:
            out += "none";
            break;
        }
    }
    // Checked here so that every text passed through this helper also tests the end state: the
    // token is cleared once Read returns false, and a further Read neither restarts nor moves on.
    EXPECT_EQ(reader.Token(), JsonToken::None);
    EXPECT_FALSE(reader.Read()) << "the end stays the end";
    return out;
}

TEST(JsonReaderTest, YieldsTheTokensOfTheFirstValue) {
    EXPECT_EQ(Tokens(R"({"a":[1,"x",true,false,null,{}],"b":{"c":-2}})"),
              "{ name:a [ int:1 string:x true false null { } ] name:b { name:c int:-2 } }");
    EXPECT_EQ(Tokens(" \t\r\n[ 1 , 2 ]\n"), "[ int:1 int:2 ]");
    EXPECT_EQ(Tokens("\"lonely\""), "string:lonely");
    // Text with no value in it is not an error for the reader: the first Read simply returns
    // false. The malformed cases further down therefore contain no empty or blank text.
    EXPECT_EQ(Tokens(""), "");
    EXPECT_EQ(Tokens("  \n "), "");
    EXPECT_EQ(Tokens("[1] [2] garbage {"), "[ int:1 ]") << "text after the first value is not examined";
    // The number ends at the first byte that cannot belong to it, and at top level that completes
    // the value, so the x is never reached. Inside an array the next byte does count: "[0x10]" is
    // listed below as an invalid character.
    EXPECT_EQ(Tokens("7x"), "int:7");
}

TEST(JsonReaderTest, ClassifiesNumbersByTheirTextAndRange) {
    struct Case {
        const char* text;
        const char* token;
    };
    // The rows come in pairs around each limit. 2147483647 is the last int and 2147483648 the
    // first long; 9223372036854775807 is the last long, and one more becomes a double. A point or
    // exponent makes a float, or a double if the float would overflow or vanish. "-0" is an int
    // and loses its sign, while "-0.0" keeps it. Values below the double range become zero,
    // whereas those above it raise, as the out of range cases below show.
    const Case cases[] = {
        {"0", "int:0"},
        {"-0", "int:0"},
        {"3", "int:3"},
        {"2147483647", "int:2147483647"},
        {"-2147483648", "int:-2147483648"},
        {"2147483648", "long:2147483648"},
        {"-2147483649", "long:-2147483649"},
        {"9223372036854775807", "long:9223372036854775807"},
        {"-9223372036854775808", "long:-9223372036854775808"},
        {"9223372036854775808", "double:9.22337203685478E+18"}, // past 64 bits
        {"123456789012345678901234567890", "double:1.23456789012346E+29"},
        {"1.5", "float:1.5"},
        {"1.0", "float:1"},
        {"-0.0", "float:-0"},
        {"2e0", "float:2"},
        {"2E+2", "float:200"},
        {"25e-1", "float:2.5"},
        {"3.4e38", "float:3.4E+38"},
        {"1e40", "double:1E+40"}, // too large for a float
        {"-1e40", "double:-1E+40"},
        {"1e-50", "double:1E-50"}, // too small for a float
        {"1e-400", "double:0"},    // below the double range
        {"-1e-400", "double:-0"},
        {"1.7976931348623157e308", "double:1.79769313486232E+308"},
        {"0.1", "float:0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tokens(c.text), c.token) << c.text;
        // The bare text ends the number at the end of input, the bracketed one at a following
        // byte. Both ways of stopping must classify it alike.
        EXPECT_EQ(Tokens(std::string("[") + c.text + "]"), std::string("[ ") + c.token + " ]") << c.text;
    }
}

// Fractions of up to 19 digits take a shortcut past the general conversion; the float must be the
// very same one the general conversion gives, bit for bit, at the edges of the shortcut, at and
// beside the points halfway between two floats, and across sweeps.
TEST(JsonReaderTest, FractionsReadAsTheCorrectlyRoundedFloat) {
    // This lambda returns a value, so it can use only the EXPECT macros; the ASSERT ones contain a
    // plain return. A wrong token type is reported and the loops carry on with the next text.
    const auto readFloat = [](const std::string& text) {
        JsonReader reader(text);
        EXPECT_TRUE(reader.Read()) << text;
        EXPECT_EQ(reader.Token(), JsonToken::Float) << text;
        return reader.FloatValue();
    };
    // std::from_chars for float is the reference: it rounds correctly and ignores the locale. It
    // reports an error for values out of a float's range, so the texts passed in must stay within
    // it. A failed ASSERT leaves only this lambda, not the whole test.
    const auto expectExact = [&](const std::string& text) {
        float expected = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        const float actual = readFloat(text);
        // Comparing the bits rather than the values tells -0.0 from 0.0, which compare equal as
        // floats.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected)) << text;
    };
    // From 2^23 = 8388608 floats are one apart, so 8388608.5 is a tie and goes to the even
    // neighbour 8388608, while 8388609.5 goes up to 8388610. From 2^24 = 16777216 they are two
    // apart, so 16777217.0 is a tie and becomes 16777216.
    const char* const edges[] = {
        "0.0",          "-0.0",          "0.5",           "-1234.25",   "16777216.0", "1677721.6",
        "16777217.0",   "1677721.7",     "16777215.5",    "0.1",        "0.3",        "-0.7",
        "0.0000000001", "0.00000000001", "1.0000000001",  "9999999.9",  "3.14159265", "2.718281828",
        "123456.78",    "999999.99",     "0.000001",      "1.5e0",      "100.000",    "0.16777216",
        "12345678.9",   "1.17549435",    "0.0000012345",  "8388608.5",  "8388609.5",  "4.35",
        "1234567890.1", "0.12345678901", "1.23456789012", "5.00000001", "33554431.0",
    };
    for (const char* text : edges)
        expectExact(text);
    // Past a float's exact integers up to a double's, and up to 22 fraction digits.
    const char* const wider[] = {
        "16777217.00000001",     "16777216.99999999",
        "8388609.500000001",     "8388609.499999999",
        "9007199254.740992",     "9007199254.740993",
        "0.9007199254740993",    "0.0000000000000000000001",
        "0.1000000000000000055", "0.00000000000000000000001",
        "123456789.123",         "-999999999999.9999",
        "3.4028234663852886",    "0.000000000000000000011754943",
    };
    // Without the point, 9007199254740992 is 2^53 and 9007199254740993 is the first integer a
    // double cannot hold, so those two texts sit on either side of what an exact double can carry.
    for (const char* text : wider)
        expectExact(text);
    // Texts whose correctly rounded double lies exactly halfway between two floats while the text
    // itself does not: rounding that double once more would give the wrong float.
    for (const char* text :
         {"1.85653954744339", "0.146796353161335", "0.418083056807518", "-0.983385294675827"})
        expectExact(text);
    // Every few thousandths between 0 and 2^24, with one to four fraction digits.
    std::uint32_t state = 12345;
    // The generator starts from a constant and relies on unsigned wraparound, so each run tries
    // the same texts and a failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        // The remainder runs from 0 to 16777216 inclusive, so 2^24 itself can come up.
        const std::uint32_t whole = state % 16777217u;
        const int places = 1 + static_cast<int>((state >> 24) % 4);
        std::string fraction = std::to_string((state >> 8) % 10000u);
        // Padding to four digits keeps the leading zeros: 37 becomes "0037", and with two places
        // the text ends in ".00". The number is at most 9999, so the count of zeros cannot go
        // below zero.
        fraction.insert(0, 4 - fraction.size(), '0');
        expectExact(std::to_string(whole) + "." + fraction.substr(0, static_cast<std::size_t>(places)));
        // The same digits again below one and negative. When they are all zeros, the result must
        // be negative zero, which the bit comparison checks.
        expectExact("-0." + fraction.substr(0, static_cast<std::size_t>(places)));
    }
    // Integers of up to 2^53 with the point anywhere in them, zeros in front where it needs them.
    std::uint64_t wide = 987654321;
    for (int i = 0; i < 20000; ++i) {
        wide = wide * 6364136223846793005ULL + 1442695040888963407ULL;
        // The first shift leaves 53 bits, the most a double holds exactly. The second drops up to
        // 39 more, so that short numbers occur as often as long ones; together they stay below 64,
        // where a shift would be undefined.
        std::string digits = std::to_string((wide >> 11) >> (wide % 40));
        const std::size_t places = 1 + static_cast<std::size_t>((wide >> 8) % 18);
        // At least one digit must stand before the point, as JSON allows no bare one. With "42"
        // and five places, four zeros are put in front to give "000042", and the point then makes
        // it "0.00042". Longer numbers are left alone, so they get no forbidden leading zero.
        if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
        expectExact(digits);
    }
    // The points halfway between neighbouring floats from 2^20 to 2^25, whose text is short and
    // exact, and the texts one in the last place to either side of them.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(1048576.0F);
    for (int i = 0; i < 5000; ++i) {
        // Adding one to the bits of a positive float gives the next float up. The product wraps at
        // 32 bits and its top 14 bits are kept, so each step is 1 to 16384 floats: always forward,
        // and uneven enough to mix odd and even neighbours.
        bits += 1 + (static_cast<std::uint32_t>(i) * 2654435761u >> 18);
        const float low = std::bit_cast<float>(bits);
        // Both neighbours have 24 significant bits, so their sum and its half are exact in a
        // double. The first pair is 1048576.125 and 1048576.25, with 1048576.1875 halfway.
        const double halfway =
            (static_cast<double>(low) + static_cast<double>(std::nextafter(low, 1e30F))) / 2;
        // From 2^25 on the sweep has left its range, so it ends early if the steps get that far.
        if (halfway >= 33554432.0) break;
        for (const double offset : {0.0, -1e-4, 1e-4}) {
            char text[40];
            // Four decimals are enough to write each midpoint exactly: at 2^20 floats are 0.125
            // apart, so half a step is 0.0625, and higher up the steps only grow. The offsets of
            // 0.0001 therefore change just the last digit: 1048576.1874 must round down to
            // 1048576.125 and 1048576.1876 up to 1048576.25.
            const auto written =
                std::to_chars(text, text + sizeof text, halfway + offset, std::chars_format::fixed, 4);
            // to_chars writes no terminating NUL, so the end of the text comes from the pointer it
            // returns.
            expectExact(std::string(text, written.ptr));
        }
    }
}

TEST(JsonReaderTest, NumbersMakeTheMatchingNodes) {
    const JObjectPtr object = JObject::Parse(R"({"f":1.5,"l":3000000000,"i":3,"d":1e40})");
    // The casts check the class of each node, because a value read through an accessor such as
    // AsDouble would not show which class holds it. 3000000000 is above the int limit of
    // 2147483647, so it needs a JLong.
    EXPECT_NE(dynamic_cast<const JFloat*>((*object)["f"].get()), nullptr);
    EXPECT_NE(dynamic_cast<const JLong*>((*object)["l"].get()), nullptr);
    EXPECT_NE(dynamic_cast<const JInt*>((*object)["i"].get()), nullptr);
    EXPECT_NE(dynamic_cast<const JDouble*>((*object)["d"].get()), nullptr);
    EXPECT_EQ((*object)["d"]->AsDouble(), 1e40);
}

TEST(JsonReaderTest, AcceptsCommentsWhereverSpaceMayStand) {
    EXPECT_EQ(Tokens("// leading\n{/*a*/\"a\"/*b*/:/*c*/1/*d*/,// line\n\"b\":[/**/2//x\n]}"),
              "{ name:a int:1 name:b [ int:2 ] }");
    EXPECT_EQ(Tokens("/* only a comment */"), "");
    EXPECT_EQ(Tokens("// only a comment"), "");
    EXPECT_EQ(Tokens("[1]// no line end"), "[ int:1 ]");
    EXPECT_EQ(Tokens("/***/[/*/ */3]"), "[ int:3 ]");
    EXPECT_EQ(Tokens(R"(["/* not a comment */"])"), "[ string:/* not a comment */ ]");
}

TEST(JsonReaderTest, AcceptsSingleQuotedStrings) {
    EXPECT_EQ(Tokens(R"({'name':'it\'s "quoted"'})"), R"({ name:name string:it's "quoted" })");
    // Either quote may be escaped in either kind of string, though plain JSON knows no escape for
    // the single one.
    EXPECT_EQ(Tokens(R"(["\'", '\"', 'a\u0041'])"), R"([ string:' string:" string:aA ])");
    EXPECT_EQ(Tokens("\xEF\xBB\xBF[1]"), "[ int:1 ]") << "a byte order mark is skipped";
}

TEST(JsonReaderTest, DecodesEscapesAndUtf8) {
    EXPECT_EQ(Tokens(R"(["\"\\\/\b\f\n\r\t"])"), "[ string:\"\\/\b\f\n\r\t ]");
    EXPECT_EQ(Tokens(R"(["\u00e9\u00E9"])"), "[ string:\xC3\xA9\xC3\xA9 ]");
    // The two halves join into one code point: 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E, which
    // takes four bytes in UTF-8. Encoding each half by itself would give invalid UTF-8.
    EXPECT_EQ(Tokens(R"(["\u20AC\uD834\uDD1E"])"), "[ string:\xE2\x82\xAC\xF0\x9D\x84\x9E ]");
    // The c of the word is written as \x63 because a hex escape takes every hex digit that
    // follows, and a plain c would be drawn into \xBC.
    EXPECT_EQ(Tokens("[\"K\xC3\xBC\x63he \xF0\x9F\x8D\x94\"]"),
              "[ string:K\xC3\xBC\x63he \xF0\x9F\x8D\x94 ]");
    const JTokenPtr nul = JToken::Parse(R"(["a\u0000b"])");
    // The length is given because a string built from the literal alone would stop at the NUL.
    EXPECT_EQ((*nul)[0]->AsString(), std::string("a\0b", 3));
    // Long strings cross the scanner's eight-byte steps at every offset.
    for (std::size_t length = 0; length < 40; ++length) {
        // Each pair holds the JSON text and the bytes it must decode to. The closing quote, a
        // backslash and a non-ASCII byte thus each take a turn as the byte that ends the run of
        // plain characters.
        const std::pair<const char*, const char*> tails[] = {
            {"", ""}, {"\\n", "\n"}, {"\xC3\xA9", "\xC3\xA9"}};
        for (const auto& [written, read] : tails) {
            const JTokenPtr parsed = JToken::Parse("\"" + std::string(length, 'x') + written + "\"");
            EXPECT_EQ(parsed->AsString(), std::string(length, 'x') + read) << length;
        }
    }
}

// --- malformed text -------------------------------------------------------------------------------

struct BadCase {
    const char* label;
    // A std::string rather than a char pointer, since several cases contain NUL bytes that must
    // reach the parser.
    std::string text;
    std::string message;
};

const std::string TRUNCATED = "Input doesn't evaluate to proper JSON text";
std::string Char(const std::string& c) {
    return "Invalid character '" + c + "' in input string";
}
// The token is quoted as it stands in the text, so a string keeps its quotes.
std::string Token(const std::string& t) {
    return "Invalid token '" + t + "' in input string";
}

std::vector<BadCase> BadCases() {
    using namespace std::string_literals;
    // Text that could still become valid counts as truncated, while a byte that cannot fit is
    // named: "[tru" is cut short, but in "[nul]" the bracket is blamed, as the first byte that
    // departs from the literal. Broken UTF-8 is reported by its first byte, even if a later one is
    // at fault. An out of range number is quoted up to 32 characters, then dots. Literals
    // containing NUL need the s suffix, or they would end there.
    return {
        // truncated
        {"open object", "{", TRUNCATED},
        {"open array", "[", TRUNCATED},
        {"after element", "[1", TRUNCATED},
        {"after comma", "[1,", TRUNCATED},
        {"after name", R"({"a")", TRUNCATED},
        {"after colon", R"({"a":)", TRUNCATED},
        {"open string", R"(["abc)", TRUNCATED},
        {"open name", R"({"ab)", TRUNCATED},
        {"open escape", R"(["\)", TRUNCATED},
        {"short unicode escape", R"(["\u12)", TRUNCATED},
        {"half surrogate pair", R"(["\uD834\)", TRUNCATED},
        {"literal", "[tru", TRUNCATED},
        {"minus", "-", TRUNCATED},
        {"point", "1.", TRUNCATED},
        {"exponent", "1e", TRUNCATED},
        {"exponent sign", "1e+", TRUNCATED},
        {"open comment", "[1/* never closed", TRUNCATED},
        {"lone slash", "[1/", TRUNCATED},
        {"cut UTF-8", "[\"\xC3", TRUNCATED},
        // misplaced tokens
        {"trailing comma in array", "[1,]", Token("]")},
        {"trailing comma in object", R"({"a":1,})", Token("}")},
        {"leading comma", "[,1]", Token(",")},
        {"missing comma", "[1 2]", Token("2")},
        {"missing colon", R"({"a" 1})", Token("1")},
        {"colon in array", "[1:2]", Token(":")},
        {"number as name", "{1:2}", Token("1")},
        {"mismatched close", "[1}", Token("}")},
        {"close first", "]", Token("]")},
        {"leading zero", "[01]", Token("1")},
        {"string as name missing value", R"({"a":})", Token("}")},
        {"object in name place", R"({{}:1})", Token("{")},
        {"two strings", R"(["a" "b"])", Token("\"b\"")},
        // invalid characters
        {"bare word", "[hello]", Char("h")},
        {"wrong literal", "[trUe]", Char("U")},
        {"nul literal", "[nul]", Char("]")},
        {"capital literal", "[True]", Char("T")},
        {"plus sign", "[+1]", Char("+")},
        {"bare point", "[.5]", Char(".")},
        {"point without digits", "[1.e5]", Char("e")},
        {"hex number", "[0x10]", Char("x")},
        {"bad escape", R"(["\x"])", Char("x")},
        {"escaped digit", R"(["\1"])", Char("1")},
        {"bad unicode escape", R"(["\u12G4"])", Char("G")},
        {"lone low surrogate", R"(["\uDC00"])", Char("\\uDC00")},
        {"lone high surrogate", R"(["\uD800x"])", Char("\\uD800")},
        {"high then non-surrogate", R"(["\uD800\u0041"])", Char("\\uD800")},
        {"raw control character", "[\"a\tb\"]", Char("\\u0009")},
        {"raw line break", "[\"a\nb\"]", Char("\\u000A")},
        {"NUL in string", "[\"a\0b\"]"s, Char("\\u0000")},
        {"NUL between tokens", "[1,\0 2]"s, Char("\\u0000")},
        {"NUL first", "\0"s, Char("\\u0000")},
        {"stray byte", "[\x80]", Char("\\x80")},
        {"DEL", "[\x7F]", Char("\\u007F")},
        {"invalid UTF-8 lead", "[\"\xFF\"]", Char("\\xFF")},
        {"invalid continuation", "[\"\xC3(\"]", Char("\\xC3")},
        {"overlong UTF-8", "[\"\xC0\xAF\"]", Char("\\xC0")},
        {"UTF-8 surrogate", "[\"\xED\xA0\x80\"]", Char("\\xED")},
        {"past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", Char("\\xF4")},
        {"latin-1 text", "[\"caf\xE9\"]", Char("\\xE9")},
        {"slash not a comment", "[1/x]", Char("/")},
        {"hash comment", "[1#]", Char("#")},
        {"UTF-16 text", "[\0\"\0a\0\"\0]\0"s, Char("\\u0000")},
        // out of range
        {"huge exponent", "[1e999]", "Number '1e999' is out of range in input string"},
        {"huge negative", "[-2.5E+400]", "Number '-2.5E+400' is out of range in input string"},
        {"huge integer", "[" + std::string(400, '9') + "]",
         "Number '" + std::string(32, '9') + "...' is out of range in input string"},
    };
}

TEST(JsonReaderTest, MalformedTextRaisesWithTheExactMessage) {
    for (const BadCase& c : BadCases()) {
        EXPECT_EQ(MessageOf([&] { (void)JToken::Parse(c.text); }), c.message) << c.label;
        // The lenient forms turn every one of them into the default.
        const auto def = std::make_shared<JArray>();
        // This compares pointers: the very default passed in must come back, not another empty
        // array.
        EXPECT_EQ(JToken::OptParse(c.text, def), def) << c.label;
        // Without a default, the object form gives an empty object rather than null, so it can be
        // used directly.
        EXPECT_EQ(JObject::OptParse(c.text)->Count(), 0) << c.label;
    }
}

// Parse walks the text with the reader's steps but not through its token stream: for every text
// both stop at the same byte with the same message, or both accept it.
TEST(JsonReaderTest, ParseAndTheTokenStreamStopAlike) {
    for (const BadCase& c : BadCases())
        EXPECT_EQ(ParseOutcome(c.text), TokenStreamOutcome(c.text)) << c.label;

    // Every prefix of a document, and the document with each byte in turn replaced by one of the
    // bytes that change the grammar's course.
    const std::string document = R"({"a":[1,-2.5e3,"x\u00e9\n",true,false,null,[]],'b':{"c":{},"c":[{}]},)"
                                 R"(/*c*/"d" : "K\u00fcche" , "e":[ 1 , 2e40 ] // end)"
                                 "\n}";
    // The document must be good to begin with. With an early mistake in it, nearly all the texts
    // derived below would stop at that same place and test nothing more.
    ASSERT_EQ(ParseOutcome(document), "accepted");
    for (std::size_t length = 0; length < document.size(); ++length) {
        const std::string_view prefix(document.data(), length);
        EXPECT_EQ(ParseOutcome(prefix), TokenStreamOutcome(prefix)) << length;
    }
    static constexpr char BYTES[] = "{}[],:\"'\\/*-0.etnx \0\x80";
    for (std::size_t at = 0; at < document.size(); ++at) {
        // The explicit length keeps the NUL in the middle of BYTES and leaves out the terminator;
        // a view made from the pointer alone would end before \x80.
        for (const char byte : std::string_view(BYTES, sizeof BYTES - 1)) {
            std::string changed = document;
            changed[at] = byte;
            EXPECT_EQ(ParseOutcome(changed), TokenStreamOutcome(changed)) << at << ": " << changed;
        }
    }
}

TEST(JsonReaderTest, ErrorsTellWhereTheReaderStopped) {
    try {
        (void)JToken::Parse("[1, 2, x]");
        FAIL() << "no exception";
    } catch (const JsonException& e) {
        // Offsets count bytes from zero, so the x after "[1, 2, " is at 7.
        EXPECT_EQ(e.Offset(), 7U);
    }
    try {
        (void)JToken::Parse("[1, 2");
        FAIL() << "no exception";
    } catch (const JsonException& e) {
        // For truncated text the offset is the length of the input, one past its last byte.
        EXPECT_EQ(e.Offset(), 5U);
    }
}

TEST(JsonReaderTest, EveryPrefixOfADocumentIsTruncatedNotACrash) {
    // Raw literals do not translate escapes, so the two UTF-8 bytes stand in an ordinary literal
    // between them. Ending that literal before "che" also keeps the c out of the hex escape.
    const std::string document = R"({"a":[1,-2.5e3,"x\u00e9\n",true,false,null],'b':{"c":{}},/*c*/"d":"K)"
                                 "\xC3\xBC"
                                 R"(che"})";
    ASSERT_NE(JToken::Parse(document), nullptr);
    // The count starts at 1 because empty text is no error, and stops short of the whole document.
    // The outer brace is open in every prefix between, so each one must be reported as truncated.
    for (std::size_t length = 1; length < document.size(); ++length) {
        // Allocate the prefix on its own, so a read past its end is seen by the sanitizers.
        const std::unique_ptr<char[]> prefix(new char[length]);
        std::memcpy(prefix.get(), document.data(), length);
        EXPECT_EQ(MessageOf([&] { (void)JToken::Parse(std::string_view(prefix.get(), length)); }), TRUNCATED)
            << length;
    }
}

TEST(JsonReaderTest, NestingIsLimitedTo512Levels) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) +
               std::string(static_cast<std::size_t>(depth), close);
    };
    const JTokenPtr deepest = JToken::Parse(nested(512, '[', ']'));
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->ToString(), nested(512, '[', ']')) << "the writer takes what the reader gives";

    // 512 nested objects around the number 1. The path to it needs 512 names with 511 dots between
    // them, which is why its loop starts at 1.
    std::string objects;
    for (int i = 0; i < 512; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(512, '}');
    std::string path = "a";
    for (int i = 1; i < 512; ++i)
        path += ".a";
    EXPECT_EQ(JToken::Parse(objects)->Get(path)->AsInt(), 1);

    const std::string message = "Nesting deeper than 512 levels in input string";
    EXPECT_EQ(MessageOf([&] { (void)JToken::Parse(nested(513, '[', ']')); }), message);
    // One more object around the 512 makes 513, so objects count towards the limit just as arrays
    // do.
    EXPECT_EQ(MessageOf([&] { (void)JToken::Parse("{\"a\":" + objects + "}"); }), message);
    // Far deeper text fails the same way, without touching the call stack.
    EXPECT_EQ(MessageOf([&] { (void)JToken::Parse(std::string(1'000'000, '[')); }), message);
}

} // namespace
} // namespace bc::test
