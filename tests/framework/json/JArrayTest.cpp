// JArray: element writes, searches by node equality, copying and the parse forms.

#include "JsonTestTrees.h"

#include <gtest/gtest.h>
#include <list>

namespace bc::test {
namespace {

// Builds arrays through element calls, range calls and parsing, then checks most results by their
// written text, so one string comparison covers order, values and nulls together. Searches and
// removals compare nodes by class and value, as the equality tests do for single nodes. Failing
// index calls are checked by exact message, which carries the index and the count at that moment.
// The tests share no state, but the steps inside a test build on each other, so moving one changes
// the indexes expected later.
TEST(JArrayTest, AddInsertAndSetStoreNodesAndNullsAsJNull) {
    auto array = std::make_shared<JArray>();
    array->Add(1);
    array->Add("two");
    array->Add(nullptr);
    array->Add(JTokenPtr());
    array->Insert(0, 0.5);
    // Inserting at the count is allowed and appends: the array holds 5 elements here, so true
    // lands at index 5.
    array->Insert(array->Count(), true);
    array->Set(1, nullptr);
    EXPECT_EQ(array->ToString(), R"([0.5,null,"two",null,null,true])");
    for (const JTokenPtr& item : *array)
        EXPECT_NE(item, nullptr);
    // With 6 elements the valid insert positions are 0 to 6, so 7 is the first one refused.
    EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { array->Insert(7, 1); }),
              "Index 7 out of array range! (count=6,name=\"\")");
    EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { array->Insert(-1, 1); }),
              "Index -1 out of array range! (count=6,name=\"\")");
}

// Adding a node to an array leaves its name alone, unlike storing it in an object. The array
// writes the value without that name.
TEST(JArrayTest, ElementsKeepTheirNames) {
    const JObjectPtr object = JObject::Parse(R"({"member":1})");
    const JTokenPtr member = (*object)["member"];
    auto array = std::make_shared<JArray>();
    array->Add(member);
    EXPECT_EQ(member->Name(), "member");
    EXPECT_EQ(array->ToString(), "[1]");
}

TEST(JArrayTest, RangesGoThroughCreate) {
    const std::vector<int> numbers = {1, 2, 3};
    const JArray fromVector(numbers);
    EXPECT_EQ(fromVector.ToString(), "[1,2,3]");

    auto array = std::make_shared<JArray>();
    array->AddRange(std::list<std::string>{"a", "b"});
    array->AddRange(std::vector<std::vector<double>>{{1.5}, {}});
    // Iterating std::vector<bool> yields proxy objects rather than bool references, so this shows
    // that they still become JSON booleans.
    array->AddRange(std::vector<bool>{true, false});
    EXPECT_EQ(array->ToString(), R"(["a","b",[1.5],[],true,false])");
}

TEST(JArrayTest, RemoveIndexOfAndContainsUseNodeEquality) {
    auto array = JArray::Parse(R"([1,"1",1.0,null,2,1])");
    EXPECT_EQ(array->IndexOf(1), 0);
    EXPECT_EQ(array->IndexOf("1"), 1);
    EXPECT_EQ(array->IndexOf(1.0F), 2) << "1.0 reads as a JFloat";
    EXPECT_EQ(array->IndexOf(1.0), -1) << "a JDouble is not a JFloat";
    EXPECT_EQ(array->IndexOf(std::int64_t{1}), -1) << "a JLong is not a JInt";
    EXPECT_EQ(array->IndexOf(nullptr), 3) << "every JNull equals every other";
    EXPECT_TRUE(array->Contains(2));
    EXPECT_FALSE(array->Contains(3));

    EXPECT_TRUE(array->Remove(1));
    EXPECT_EQ(array->ToString(), R"(["1",1.0,null,2,1])") << "only the first equal element goes";
    EXPECT_FALSE(array->Remove("2"));
    array->RemoveAt(0);
    EXPECT_EQ(array->ToString(), R"([1.0,null,2,1])");
    // Removal needs an existing element, so an index equal to the count fails here although Insert
    // accepts it.
    EXPECT_EQ(MessageOf<JIndexOutOfRangeException>([&] { array->RemoveAt(4); }),
              "Index 4 out of array range! (count=4,name=\"\")");

    // Collections equal only themselves.
    const JTokenPtr inner = JToken::Parse("[]");
    array->Add(inner);
    EXPECT_EQ(array->IndexOf(inner), 4);
    EXPECT_EQ(array->IndexOf(JToken::Parse("[]")), -1);
}

TEST(JArrayTest, FirstLastClearAndCopyTo) {
    auto array = std::make_shared<JArray>();
    EXPECT_EQ(array->First(), nullptr);
    EXPECT_EQ(array->Last(), nullptr);
    array->AddRange(std::vector<int>{4, 5, 6});
    EXPECT_EQ(array->First()->AsInt(), 4);
    EXPECT_EQ(array->Last()->AsInt(), 6);
    EXPECT_FALSE(array->IsReadOnly());

    std::vector<JTokenPtr> target(5);
    array->CopyTo(target, 2);
    EXPECT_EQ(target[0], nullptr);
    EXPECT_EQ(target[2]->AsInt(), 4);
    EXPECT_EQ(target[4]->AsInt(), 6);
    // The target has 5 slots for 3 elements, so 2 is the last start that fits. Start 3 would need
    // a sixth slot.
    for (int start : {3, -1, 6})
        EXPECT_THROW(array->CopyTo(target, start), JsonException) << start;
    // Had the copy from 3 begun before its range check, slot 4 would now hold 5.
    EXPECT_EQ(target[4]->AsInt(), 6) << "a failed copy writes nothing";

    array->Clear();
    EXPECT_EQ(array->Count(), 0);
    EXPECT_EQ(array->ToString(), "[]");
}

TEST(JArrayTest, ParseFormsKeepOnlyArrays) {
    EXPECT_EQ(JArray::Parse(R"({"a":1})"), nullptr);
    EXPECT_EQ(JArray::Parse(""), nullptr);
    EXPECT_THROW((void)JArray::Parse("[1,"), JsonException);
    EXPECT_EQ(JArray::Parse("[1,2]")->Count(), 2);
    // Broken text, empty text and valid JSON of another kind all give the fallback, where Parse
    // throws or returns null.
    for (const char* text : {"not json", "{}", "", "[", "7"}) {
        const JArrayPtr fallback = JArray::OptParse(text);
        ASSERT_NE(fallback, nullptr) << text;
        EXPECT_EQ(fallback->Count(), 0) << text;
        const auto def = std::make_shared<JArray>();
        EXPECT_EQ(JArray::OptParse(text, def), def) << text;
    }
}

} // namespace
} // namespace bc::test
