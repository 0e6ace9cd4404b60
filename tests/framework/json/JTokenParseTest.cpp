// Parsing text into trees: the Parse and OptParse forms, the tree builder's steps and round trips
// of standard documents through both writers.

#include "JsonTestTrees.h"

#include <gtest/gtest.h>
#include <thread>

namespace bc::test {
namespace {

// The tests feed text to the Parse and OptParse forms and check the resulting trees through
// lookups, Keys, Count and the written text. Much of the work goes into repeated member names,
// tried over many name lengths and object sizes, because a repeat must replace the earlier value
// without moving it or touching its neighbours. Other tests cover node lifetimes, parsing while a
// thread ends, and round trips through the writers. The DOCUMENTS table serves both the round
// trips and the spot checks, and the spot checks pick an entry by its position, so its order
// matters.
TEST(JTokenParseTest, TextWithoutAValueGivesNothing) {
    // Blanks, both comment styles and a lone UTF-8 byte order mark hold no value, so the result is
    // a null pointer and not a null node.
    for (const char* text : {"", " ", "\n\t ", "/* comment */", "// comment", "\xEF\xBB\xBF"}) {
        EXPECT_EQ(JToken::Parse(text), nullptr) << text;
        // The default covers text that fails to parse or is missing, so a caller that passes one
        // must still expect a null pointer for blank text.
        EXPECT_EQ(JToken::OptParse(text, JToken::Create(1)), nullptr)
            << "empty text is not an error: " << text;
    }
}

TEST(JTokenParseTest, OptParseTurnsErrorsAndMissingTextIntoTheDefault) {
    const JTokenPtr def = JToken::Create("default");
    // The pointers are compared, so the very node passed as default has to come back, not a copy.
    EXPECT_EQ(JToken::OptParse("{", def), def);
    // The cast selects the form that takes a C string. A null pointer counts as missing text and
    // gives the default, unlike "", which gives a null pointer.
    EXPECT_EQ(JToken::OptParse(static_cast<const char*>(nullptr), def), def);
    EXPECT_EQ(JToken::OptParse("[1]", def)->ToString(), "[1]");
}

TEST(JTokenParseTest, OnlyTheFirstValueIsRead) {
    // Parsing stops at the end of the first complete value and does not check what follows, so
    // trailing text is not an error.
    EXPECT_EQ(JToken::Parse(R"({"a":1} {"b":2})")->ToString(), R"({"a":1})");
    EXPECT_EQ(JToken::Parse("[1]]]")->ToString(), "[1]");
    EXPECT_EQ(JToken::Parse("12 not json")->AsInt(), 12);
}

TEST(JTokenParseTest, RepeatedNamesReplaceTheEarlierMemberInPlace) {
    // The second "a" puts 3 into the first member's place, so the order stays a, b and does not
    // become b, a.
    const JObjectPtr small = JObject::Parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(small->ToString(), R"({"a":3,"b":2})");
    // The replacing value has to take over the member name as well as the position.
    EXPECT_EQ((*small)["a"]->Name(), "a");

    // Names that share their first eight bytes and length must still be told apart.
    const JObjectPtr similar = JObject::Parse(R"({"prefix__1":1,"prefix__2":2,"prefix__1":3})");
    EXPECT_EQ(similar->ToString(), R"({"prefix__1":3,"prefix__2":2})");

    // Every name length around the inline limit: a repeat is found, a name one byte longer or one
    // byte different is not, and long names are repeated as well.
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string name(length, 'n');
        const std::string longer = name + "n";
        // For length 3 the names are "nnn", "nnnn" and "nnm": the last has the same length as the
        // first and differs only in its final byte. An empty name has no byte to change, so "m"
        // stands in.
        const std::string different = length == 0 ? "m" : name.substr(0, length - 1) + "m";
        const JObjectPtr object = JObject::Parse("{\"" + name + "\":1,\"" + longer + "\":2,\"" + different +
                                                 "\":3,\"" + name + "\":4,\"" + longer + "\":5}");
        // Five members are written and two of them are repeats, so three remain. The assertion
        // stops the test before lookups run on an object of the wrong shape.
        ASSERT_EQ(object->Count(), 3) << length;
        EXPECT_EQ(object->Keys(), (std::vector<std::string>{name, longer, different})) << length;
        EXPECT_EQ((*object)[name]->AsInt(), 4) << length;
        EXPECT_EQ((*object)[longer]->AsInt(), 5) << length;
        EXPECT_EQ((*object)[longer]->Name(), longer) << length;
        EXPECT_EQ((*object)[different]->AsInt(), 3) << length;
    }

    // Objects of every size up to the index threshold and just past it, without a repeat and with
    // each member in turn repeated at the end: order, values and names come out right whichever
    // way the repeat is looked for.
    for (std::size_t count = 1; count <= JObject::INDEX_THRESHOLD + 1; ++count) {
        std::string members;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count; ++i) {
            // Even positions get short names and odd ones long names, such as "m2" and
            // "member_named_3", so one object mixes both.
            names.push_back(i % 2 ? "member_named_" + std::to_string(i) : "m" + std::to_string(i));
            members += "\"" + names.back() + "\":" + std::to_string(i) + ",";
        }
        // The list ends in a comma, which is cut off for the plain object. The objects with a
        // repeat keep it to join the extra member.
        const JObjectPtr plain = JObject::Parse("{" + members.substr(0, members.size() - 1) + "}");
        EXPECT_EQ(plain->Keys(), names) << count;
        for (std::size_t repeated = 0; repeated < count; ++repeated) {
            const JObjectPtr object =
                JObject::Parse("{" + members + "\"" + names[repeated] + "\":\"again\"}");
            ASSERT_EQ(object->Keys(), names) << count << " " << repeated;
            for (std::size_t i = 0; i < count; ++i) {
                const JTokenPtr value = (*object)[names[i]];
                EXPECT_EQ(value->Name(), names[i]);
                // The repeated member holds text and the others hold numbers, so a value stored in
                // the wrong place also shows up as a wrong kind.
                if (i == repeated) {
                    EXPECT_EQ(value->AsString(), "again") << count << " " << repeated;
                } else {
                    EXPECT_EQ(value->AsInt(), static_cast<int>(i)) << count << " " << repeated;
                }
            }
        }
    }

    // Many objects of up to a dozen different names, short and long: none is taken for a repeat.
    std::uint32_t state = 2024;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> names;
        std::string text = "{";
        // The remainder runs from 0 to INDEX_THRESHOLD - 2, so the count runs from 2 up to
        // INDEX_THRESHOLD itself.
        const std::size_t count = 2 + static_cast<std::size_t>(round) % (JObject::INDEX_THRESHOLD - 1);
        for (std::size_t i = 0; i < count; ++i) {
            // The start value is fixed, so each run makes the same names. Overflow is part of the
            // step: unsigned arithmetic wraps.
            state = state * 1664525u + 1013904223u;
            // The leading index and underscore make the names of one object differ whatever number
            // follows.
            std::string name = std::to_string(i) + "_" + std::to_string(state >> 8);
            // Between 0 and 11 further characters are added, which spreads the lengths over short
            // and long names.
            name.resize(name.size() + (state >> 4) % 12, 'x');
            names.push_back(name);
            text += (i ? ",\"" : "\"") + name + "\":" + std::to_string(i);
        }
        const JObjectPtr object = JObject::Parse(text + "}");
        ASSERT_EQ(object->Keys(), names) << text;
        EXPECT_EQ((*object)[names.back()]->AsInt(), static_cast<int>(count - 1)) << text;
    }

    std::string text = "{";
    // Each round leaves a trailing comma, which the two repeated members appended below rely on.
    for (int i = 0; i < 30; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k5":"again","k29":"last"})";
    const JObjectPtr large = JObject::Parse(text);
    // Thirty names and two repeats still make thirty members.
    EXPECT_EQ(large->Count(), 30);
    EXPECT_EQ(large->Keys()[5], "k5");
    EXPECT_EQ((*large)["k5"]->AsString(), "again");
    EXPECT_EQ((*large)["k29"]->AsString(), "last");
    // The neighbour of the replaced last member keeps its own value.
    EXPECT_EQ((*large)["k28"]->AsInt(), 28);
}

TEST(JTokenParseTest, ParsedMembersCarryTheirNames) {
    const JTokenPtr root = JToken::Parse(R"({"outer":{"a_rather_long_member_name":[{"x":1}]}})");
    const JTokenPtr inner = root->Get("outer.a_rather_long_member_name");
    EXPECT_EQ(inner->Name(), "a_rather_long_member_name");
    EXPECT_EQ(root->Get("outer")->Name(), "outer");
    EXPECT_EQ(root->Get("outer.a_rather_long_member_name.0")->Name(), "") << "array elements have no name";
    EXPECT_EQ(root->Get("outer.a_rather_long_member_name.0.x")->Name(), "x");
}

// A thread-local object made before the thread's first parse is destroyed after everything that
// parse set up for the thread; its destructor can still parse.
TEST(JTokenParseTest, TextParsesWhileItsThreadEnds) {
    struct ParsesAtThreadEnd {
        std::string* out = nullptr;
        ~ParsesAtThreadEnd() {
            // The check covers a thread that ends before a target has been set.
            if (out != nullptr) *out = JToken::Parse(R"({"a":[1,{"b":"c"}],"d":[]})")->ToString();
        }
    };
    std::string parsed;
    std::thread([&parsed] {
        // This declaration has to stay above the Parse call. Thread-local objects are destroyed in
        // reverse order of construction, so the other way round the destructor would run before
        // the parser's own clean-up and test nothing.
        thread_local ParsesAtThreadEnd late;
        late.out = &parsed;
        EXPECT_EQ(JToken::Parse("[1,[2]]")->ToString(), "[1,[2]]");
    }).join();
    // The join returns after the thread's thread-local destructors have finished, so the string is
    // complete and can be read without a lock.
    EXPECT_EQ(parsed, R"({"a":[1,{"b":"c"}],"d":[]})");
}

TEST(JTokenParseTest, NodesOutliveTheTextAndTheTree) {
    JTokenPtr name;
    {
        std::string text = R"({"k":"escaped\ttext","plain":"plain text"})";
        const JTokenPtr root = JToken::Parse(text);
        name = (*root)["plain"];
        // Overwriting the text in place would turn a node that merely pointed into it into a run
        // of '#'. One value has an escape to decode and the other could have been used as it
        // stands, so both cases are seen.
        text.assign(text.size(), '#');
        EXPECT_EQ((*root)["k"]->AsString(), "escaped\ttext");
    }
    EXPECT_EQ(name->AsString(), "plain text");
}

std::string Compact(const JToken& tree) {
    // The writer lives for one call, so nothing carries over from one tree to the next.
    JsonWriter writer;
    tree.Write(writer);
    return writer.TakeText();
}

// Standard documents of the kinds the game reads: each parses, and writing it compact or pretty
// and parsing that again gives the same tree.
const char* const DOCUMENTS[] = {
    R"({"version":"1.4.2","channel":"googleplay","debug":false,"timeoutSeconds":30,"musicVolume":0.8,
        "features":{"ads":true,"iap":true},"languages":["en","de","zh"],"build":20231214})",
    R"([{"id":1,"name":"Bun","price":1.25,"tags":[]},{"id":2,"name":"Patty \"double\"","price":3e2,"tags":["meat"]}])",
    R"({"title":"K\u00fcche \u2014 \ud83c\udf54","empty":"","nested":[[[[]]],{"":{"":null}}],"big":9007199254740993,
        "neg":-2147483649,"tiny":1.5e-30,"huge":1.5e300})",
    R"({"AllLevels":"1,3,3,2,0,0","TAL_SESSION_LOG":[{"start":1700000000123,"end":1700000060456}],"ok":true})",
    "\"just a string\"",
    "-12.5",
    "null",
};

TEST(JTokenParseTest, StandardDocumentsRoundTripThroughBothWriters) {
    for (const char* document : DOCUMENTS) {
        const JTokenPtr tree = JToken::Parse(document);
        // The document "null" must pass here too: it holds a value, so it gives a node and not a
        // null pointer.
        ASSERT_NE(tree, nullptr) << document;
        const std::string compact = Compact(*tree);
        const JTokenPtr fromCompact = JToken::Parse(compact);
        const JTokenPtr fromPretty = JToken::Parse(tree->ToFormatString());
        ASSERT_NE(fromCompact, nullptr) << compact;
        ASSERT_NE(fromPretty, nullptr) << document;
        EXPECT_TRUE(SameTree(*tree, *fromCompact, 1e-14)) << compact;
        EXPECT_TRUE(SameTree(*tree, *fromPretty, 1e-14)) << document;
        EXPECT_EQ(Compact(*fromCompact), compact) << "the compact form is stable";
    }
}

TEST(JTokenParseTest, SpotChecksOfParsedValues) {
    // Entry 2 is the document with the escapes and the extreme numbers, and moving it in the table
    // breaks the checks below.
    const JTokenPtr root = JToken::Parse(DOCUMENTS[2]);
    // The c is written as \x63 because a hexadecimal escape takes in as many hex digits as follow,
    // and a plain c would be read as part of \xBC. The surrogate pair in the source becomes one
    // four-byte character.
    EXPECT_EQ((*root)["title"]->AsString(), "K\xC3\xBC\x63he \xE2\x80\x94 \xF0\x9F\x8D\x94");
    // This is 2^53 + 1, which a double cannot hold, so a whole number must not pass through one on
    // its way in.
    EXPECT_EQ((*root)["big"]->AsLong(), 9007199254740993);
    // One below the smallest 32-bit integer, so the value has to be kept in 64 bits.
    EXPECT_EQ((*root)["neg"]->AsLong(), -2147483649);
    EXPECT_EQ((*root)["tiny"]->AsFloat(), 1.5e-30F);
    EXPECT_EQ((*root)["huge"]->AsDouble(), 1.5e300);
    // Element 1 is an object whose member "" holds another object whose member "" is null. The
    // result is a null that is present, not a JNone.
    EXPECT_TRUE(root->Get("nested.1..")->IsNull());
    EXPECT_EQ(root->Get("nested.0.0.0")->Count(), 0);
    // The written text need not repeat the source: characters outside ASCII come out as escapes
    // with capital hex digits, and exponents get a capital E and a sign.
    EXPECT_EQ(root->ToString(),
              R"({"title":"K\u00FCche \u2014 \uD83C\uDF54","empty":"","nested":[[[[]]],{"":{"":null}}],)"
              R"("big":9007199254740993,"neg":-2147483649,"tiny":1.5E-30,"huge":1.5E+300})");
}

TEST(JTokenParseTest, LargeDocumentsBuildCompletely) {
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) {
        if (i > 0) text += ",";
        // The text is put together exactly as the writer would print it, without blanks, so that
        // it can be compared with ToString at the end.
        text += R"({"id":)" + std::to_string(i) + R"(,"v":[)" + std::to_string(i % 7) + R"(,"s"],"o":{}})";
    }
    text += "]";
    const JArrayPtr array = JArray::Parse(text);
    ASSERT_EQ(array->Count(), 20000);
    EXPECT_EQ(array->Get("19999.id")->AsInt(), 19999);
    // The remainder of 12345 divided by 7 is 4, as 7 times 1763 is 12341.
    EXPECT_EQ(array->Get("12345.v.0")->AsInt(), 12345 % 7);
    EXPECT_EQ(array->ToString(), text);
}

} // namespace
} // namespace bc::test
