// Navigation: the indexers by position and by name, Count, and Get(path).

#include "JsonTestTrees.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// The tests parse or create small trees, look nodes up by position, name or dotted path, and
// compare the value found or the exact text of the exception raised. TypeMessage rebuilds the text
// expected when a node's kind does not support an operation, from the operation, the kind and the
// node's own name, and the result is compared with what MessageOf returns for the failing call. A
// failed lookup has two outcomes: objects and plain values answer with a JNone that carries the
// missing name, while arrays raise. The path tests share one document, PATH_DOCUMENT, and each
// parses its own tree from it.
std::string TypeMessage(std::string_view operation, std::string_view typeName, std::string_view name = "") {
    return "Try to do " + std::string(operation) + "() on " + std::string(typeName) + " token! (name=\"" +
           std::string(name) + "\")";
}

TEST(JTokenNavigationTest, ObjectIndexersFindMembersByNameAndByDecimalText) {
    // Two member names look like integers, so the integer indexer can only find them by turning
    // its number into decimal text: 7 becomes "7" and -1 becomes "-1".
    const JTokenPtr root = JToken::Parse(R"({"a":1,"7":"seven","-1":"minus"})");
    const JToken& object = *root;
    EXPECT_EQ(object["a"]->AsInt(), 1);
    EXPECT_EQ(object[7]->AsString(), "seven");
    EXPECT_EQ(object[-1]->AsString(), "minus");
    // A missing member gives a JNone and not a null pointer, so the result can be dereferenced at
    // once. Its name is the number's text, here "3".
    const JTokenPtr missing = object[3];
    EXPECT_TRUE(missing->IsNone());
    EXPECT_EQ(missing->Name(), "3");
    EXPECT_EQ(object.Count(), 3);
}

TEST(JTokenNavigationTest, ArrayIndexersCheckTheRange) {
    const JArrayPtr array = JArray::Parse("[10,20,30]");
    // A root parsed from text has an empty name, so one is set here to show that the range
    // messages carry it.
    array->SetName("scores");
    const JToken& node = *array;
    EXPECT_EQ(node[0]->AsInt(), 10);
    EXPECT_EQ(node[2]->AsInt(), 30);
    EXPECT_EQ(node["1"]->AsInt(), 20) << "a name that is a 32-bit integer indexes the array";
    // Blanks around the digits are skipped, so " 2 " reaches index 2, which holds 30.
    EXPECT_EQ(node[" 2 "]->AsInt(), 30);

    struct Case {
        int index;
        const char* message;
    };
    // With three elements the valid positions are 0 to 2, so 3 is the first one past the end and
    // -1 the last one before the start.
    const Case outside[] = {
        {3, "Index 3 out of array range! (count=3,name=\"scores\")"},
        {-1, "Index -1 out of array range! (count=3,name=\"scores\")"},
        {1000000, "Index 1000000 out of array range! (count=3,name=\"scores\")"},
    };
    for (const Case& c : outside) {
        EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { (void)node[c.index]; }), c.message);
        // Set does not append: writing at the index equal to the count raises the same error as
        // reading there.
        EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { array->Set(c.index, 1); }), c.message);
        // A numeric name passes through the same range check, so "3" gives a range error and not
        // the type error of a name such as "x".
        EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { (void)node[std::to_string(c.index)]; }),
                  c.message);
    }
    EXPECT_EQ(array->Count(), 3) << "failed writes change nothing";
}

TEST(JTokenNavigationTest, ArrayNameIndexerRefusesNonNumericNames) {
    const JArrayPtr array = JArray::Parse("[1]");
    array->SetName("list");
    // None of these is a whole 32-bit integer. 4294967296 is 2^32 and would turn into the valid
    // index 0 if it were cut to 32 bits, so it has to be refused before any narrowing.
    for (const char* name : {"x", "", "1.0", "0x1", "4294967296", "1 1"}) {
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)(*array)[name]; }),
                  TypeMessage("Get[string]", "Array", "list"))
            << name;
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { array->Set(std::string_view(name), 2); }),
                  TypeMessage("Set[string]", "Array", "list"))
            << name;
    }
    // The refused writes of 2 have left the single element at 1.
    EXPECT_EQ((*array)[0]->AsInt(), 1);
}

TEST(JTokenNavigationTest, IndexersAndCountRaiseOnEveryOtherKind) {
    // Just the JNone is given a name here, so it is the node that shows a non-empty name in the
    // messages.
    std::vector<JTokenPtr> nodes = {
        JToken::Create(true), JToken::Create(1),   JToken::Create(1L),      JToken::Create(1.0F),
        JToken::Create(1.0),  JToken::Create("s"), JToken::Create(nullptr), std::make_shared<JNone>("gone")};
    for (const JTokenPtr& node : nodes) {
        const std::string_view kind = JTypeName(node->Type());
        const std::string_view name = node->Name();
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)(*node)[0]; }),
                  TypeMessage("Get[int]", kind, name));
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { node->Set(0, 1); }),
                  TypeMessage("Set[int]", kind, name));
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)(*node)["a"]; }),
                  TypeMessage("Get[string]", kind, name));
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { node->Set("a", 1); }),
                  TypeMessage("Set[string]", kind, name));
        // Count raises on a value and does not answer 0, which keeps a value apart from an empty
        // collection.
        EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)node->Count(); }),
                  TypeMessage("Count", kind, name));
    }
}

TEST(JTokenNavigationTest, OneCatchClauseCoversEveryErrorOfTheModel) {
    const JArrayPtr array = JArray::Parse("[1]");
    // The clause catches by the base class. An exception of an unrelated type would pass through
    // the lambda and fail the test.
    const auto raisesJsonException = [](auto action) {
        try {
            action();
        } catch (const JsonException&) {
            return true;
        }
        return false;
    };
    // The four actions raise in different places: the range check, the name indexer of an array, a
    // strict read of the wrong kind, and the parser on unfinished text.
    EXPECT_TRUE(raisesJsonException([&] { (void)(*array)[1]; }));
    EXPECT_TRUE(raisesJsonException([&] { (void)(*array)["x"]; }));
    EXPECT_TRUE(raisesJsonException([&] { (void)(*array)[0]->AsString(); }));
    EXPECT_TRUE(raisesJsonException([] { (void)JToken::Parse("[1,"); }));
}

// --- Get(path) ------------------------------------------------------------------------------------

const char* const PATH_DOCUMENT = R"({"data":{"items":[{"name":"first"},{"name":"second"}],"count":2,
    "matrix":[[1,2],[3,4]],"":{"":"empty names"}}})";

TEST(JTokenNavigationTest, PathWalksObjectsAndArrays) {
    const JTokenPtr root = JToken::Parse(PATH_DOCUMENT);
    EXPECT_EQ(root->Get("data.items.0.name")->AsString(), "first");
    EXPECT_EQ(root->Get("data.items.1.name")->AsString(), "second");
    // Segment 1 picks the row [3,4] and segment 0 then picks its first element, 3.
    EXPECT_EQ(root->Get("data.matrix.1.0")->AsInt(), 3);
    EXPECT_EQ(root->Get("data.count")->AsInt(), 2);
    EXPECT_EQ(root->Get("data")->Count(), 4);
    // The path splits into "data", "" and "". The first empty segment finds the member with the
    // empty name, the second finds the member of the same name inside it.
    EXPECT_EQ(root->Get("data..")->AsString(), "empty names") << "empty segments are empty names";
    EXPECT_EQ(root->Get("data.items")->Get("0.name")->AsString(), "first") << "paths start at any collection";
}

TEST(JTokenNavigationTest, PathYieldsNoneNamedByTheMissingSegment) {
    const JTokenPtr root = JToken::Parse(PATH_DOCUMENT);
    struct Case {
        const char* path;
        const char* noneName;
    };
    // The walk ends at the first node that is not a collection while segments remain, and the
    // result is named by the next segment. For "data.count.x.y" the count is the number 2, x is
    // the first segment asked of it, and y no longer matters.
    const Case cases[] = {
        {"data.missing.name", "name"},      // a missing member, then a step from a JNone
        {"data.missing", "missing"},        // a missing member
        {"data.count.x.y", "x"},            // a step from a number
        {"data.items.0.name.more", "more"}, // a step from a string
        {"nothing", "nothing"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const JTokenPtr result = root->Get(c.path);
        EXPECT_TRUE(result->IsNone()) << c.path;
        EXPECT_EQ(result->Name(), c.noneName) << c.path;
        EXPECT_EQ(result->OptInt(5), 5) << c.path;
    }
}

TEST(JTokenNavigationTest, PathOnAnArrayFollowsTheArrayIndexerRules) {
    const JTokenPtr root = JToken::Parse(PATH_DOCUMENT);
    // A name that is no number raises on an array, where an object would give a JNone. The message
    // names the array that refused the step, not the segment.
    EXPECT_EQ(MessageOf<JInvalidTypeException>([&] { (void)root->Get("data.items.first"); }),
              TypeMessage("Get[string]", "Array", "items"));
    // The items are at 0 and 1, so the walk raises at segment 2 and does not reach "name".
    EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { (void)root->Get("data.items.2.name"); }),
              "Index 2 out of array range! (count=2,name=\"items\")");
}

TEST(JTokenNavigationTest, PathOnAValueIsNoneNamedByTheWholePath) {
    // When the starting node is itself a value the path is not split, so the whole text becomes
    // the name. A value met midway gives just the next segment.
    for (const JTokenPtr& node : {JToken::Create(1), JToken::Create("text"), JToken::Create(nullptr),
                                  JTokenPtr(std::make_shared<JNone>("x"))}) {
        const JTokenPtr result = node->Get("a.b.c");
        EXPECT_TRUE(result->IsNone());
        EXPECT_EQ(result->Name(), "a.b.c");
    }
}

TEST(JTokenNavigationTest, PathResultOutlivesTheTemporaryStepsAndTheRoot) {
    JTokenPtr leaf;
    {
        // The root goes out of scope before the leaf is read, so the shared pointer to the element
        // must keep it and its members alive without the parent.
        const JTokenPtr root = JToken::Parse(PATH_DOCUMENT);
        leaf = root->Get("data.items.1");
    }
    EXPECT_EQ((*leaf)["name"]->AsString(), "second");
}

} // namespace
} // namespace bc::test
