// JObject: storing, replacing, removing and enumerating members, small and indexed.

#include "JsonTestTrees.h"

#include <gtest/gtest.h>

namespace bc::test {
namespace {

// Drives objects through adding, replacing, removing and parsing, and checks that names, order and
// values stay in step. Iterating an object yields its value nodes, which this helper turns into
// plain text for comparison with the key list. Lookups come in two kinds: the indexer answers a
// missing name with a JNone node, while Find answers with a null pointer. The larger tests put
// enough members in one object to leave the plain search behind, and repeat lookups after changes,
// since a stale index would show up there and not in the written text.
std::vector<std::string> ValueTexts(const JObject& object) {
    std::vector<std::string> texts;
    for (const JTokenPtr& value : object)
        texts.push_back(value->ToString());
    return texts;
}

TEST(JObjectTest, AddStoresInInsertionOrderAndNamesTheValue) {
    auto object = std::make_shared<JObject>();
    object->Add("zeta", 1);
    object->Add("alpha", "two");
    object->Set("mid", nullptr);
    object->Set("last", 2.5);
    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"zeta", "alpha", "mid", "last"}));
    EXPECT_EQ(ValueTexts(*object), (std::vector<std::string>{"1", "two", "null", "2.5"}));
    EXPECT_EQ((*object)["alpha"]->Name(), "alpha");
    EXPECT_TRUE((*object)["mid"]->IsNull()) << "a null value is stored as JNull";
    EXPECT_EQ(object->ToString(), R"({"zeta":1,"alpha":"two","mid":null,"last":2.5})");
}

// Replacing keeps the member's position and the count, whichever of Add and Set does it and
// whatever class the new value has.
TEST(JObjectTest, StoringUnderAnExistingNameReplacesInPlace) {
    auto object = JObject::Parse(R"({"a":1,"b":2,"c":3})");
    object->Add("b", "new");
    object->Set("a", JToken::Create(false));
    EXPECT_EQ(object->ToString(), R"({"a":false,"b":"new","c":3})");
    EXPECT_EQ(object->Count(), 3);
}

TEST(JObjectTest, StoringRenamesTheNodeButWritesEachMemberUnderItsOwnName) {
    // One node in two places carries the name it was stored under last; each object still
    // writes the member under the name it holds it by.
    const JTokenPtr shared = JToken::Create(5);
    auto first = std::make_shared<JObject>();
    auto second = std::make_shared<JObject>();
    first->Add("count", shared);
    second->Add("total", shared);
    // The second store overwrote the node's name, so an object that took names from its nodes when
    // writing would now print "total" in both.
    EXPECT_EQ(shared->Name(), "total");
    EXPECT_EQ(first->ToString(), R"({"count":5})");
    EXPECT_EQ(second->ToString(), R"({"total":5})");
    EXPECT_EQ((*first)["count"].get(), shared.get()) << "the node itself is stored, not a copy";
}

TEST(JObjectTest, IndexIndexerStoresUnderTheDecimalText) {
    auto object = std::make_shared<JObject>();
    // The integer is turned into a name, not a position: the object is empty, yet 12 is accepted
    // and becomes the key "12".
    object->Set(12, "twelve");
    EXPECT_EQ(object->Keys(), std::vector<std::string>{"12"});
    EXPECT_EQ((*object)[12]->AsString(), "twelve");
}

TEST(JObjectTest, RemoveClearFindAndContains) {
    auto object = JObject::Parse(R"({"a":1,"b":2,"c":3})");
    EXPECT_TRUE(object->Remove("b"));
    EXPECT_FALSE(object->Remove("b"));
    EXPECT_EQ(object->ToString(), R"({"a":1,"c":3})");
    EXPECT_TRUE(object->ContainsKey("c"));
    EXPECT_FALSE(object->ContainsKey("b"));
    EXPECT_EQ(object->Find("b"), nullptr) << "Find makes no JNone";
    EXPECT_EQ(object->Find("c")->AsInt(), 3);
    object->Clear();
    EXPECT_EQ(object->Count(), 0);
    EXPECT_EQ(object->ToString(), "{}");
    // Adding a name that existed before Clear shows that no trace of the old member is left to be
    // found or replaced.
    object->Add("a", 9);
    EXPECT_EQ(object->ToString(), R"({"a":9})");
}

// Past the index threshold members are found through a hash index; every operation must agree
// with the plain search, through growth, replacement, removal and shrinking back.
TEST(JObjectTest, LargeObjectsKeepLookupsRightThroughEveryChange) {
    // The literals below depend on this count: "key200" is the first name never added, and the
    // five survivors and the final 25 follow from it as well.
    constexpr int COUNT = 200;
    auto object = std::make_shared<JObject>();
    for (int i = 0; i < COUNT; ++i)
        object->Add("key" + std::to_string(i), i);
    ASSERT_EQ(object->Count(), COUNT);
    for (int i = 0; i < COUNT; ++i)
        ASSERT_EQ((*object)["key" + std::to_string(i)]->AsInt(), i) << i;
    EXPECT_TRUE((*object)["key200"]->IsNone());

    object->Add("key150", "replaced");
    EXPECT_EQ(object->Count(), COUNT);
    // Members were added in numeric order, so key150 sits at position 150. Replacing it through
    // the index must not move it to the end.
    EXPECT_EQ(object->Keys()[150], "key150");
    EXPECT_EQ((*object)["key150"]->AsString(), "replaced");

    // Removing the even keys takes out every second member, so the survivors shift to new
    // positions and an index holding positions has to follow them.
    for (int i = 0; i < COUNT; i += 2)
        ASSERT_TRUE(object->Remove("key" + std::to_string(i)));
    EXPECT_EQ(object->Count(), COUNT / 2);
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(object->ContainsKey("key" + std::to_string(i)), i % 2 == 1) << i;
    }
    // Shrink below the threshold and grow again.
    for (int i = 1; i < COUNT - 10; i += 2)
        ASSERT_TRUE(object->Remove("key" + std::to_string(i)));
    EXPECT_EQ(object->Count(), 5);
    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"key191", "key193", "key195", "key197", "key199"}));
    for (int i = 0; i < 20; ++i)
        object->Add("again" + std::to_string(i), i);
    // One new and one old name are looked up, because growing again must index the members that
    // survived the shrinking as well as the added ones.
    EXPECT_EQ((*object)["again19"]->AsInt(), 19);
    EXPECT_EQ((*object)["key199"]->AsInt(), 199);
    EXPECT_EQ(object->Count(), 25);
}

// Found by fuzzing: the index of a large object was not sized to a power of two, so masking the
// hash left part of it unreachable; names crowding into the reachable part filled it up and a
// lookup of a missing name probed forever. Names whose hashes share their low bits recreate the
// crowding whatever the index size.
TEST(JObjectTest, CrowdedHashesStillFindMembersAndMisses) {
    std::vector<std::string> crowded;
    std::vector<std::string> missing;
    // The first 40 matching names become members and the next 10 stay out, so the two lists cannot
    // overlap and the missing names crowd the same places as the stored ones.
    for (int i = 0; crowded.size() < 40 || missing.size() < 10; ++i) {
        std::string name = "n" + std::to_string(i);
        // Keeps names whose hash has bits 4 and 5 both set, about one in four. Masked with 63,
        // such hashes fall between 48 and 63, a quarter of a 64-slot index.
        if ((std::hash<std::string_view>{}(name)&0x30) != 0x30) continue;
        (crowded.size() < 40 ? crowded : missing).push_back(std::move(name));
    }
    auto object = std::make_shared<JObject>();
    for (std::size_t i = 0; i < crowded.size(); ++i) {
        object->Add(crowded[i], static_cast<int>(i));
        // Missing names are searched after each insertion, so every size from 1 to 40 is covered,
        // including those just before and after the index grows. A probe that finds no free slot
        // would hang here rather than fail.
        for (const std::string& name : missing)
            ASSERT_EQ(object->Find(name), nullptr) << name << " after " << i + 1 << " members";
    }
    for (std::size_t i = 0; i < crowded.size(); ++i)
        EXPECT_EQ((*object)[crowded[i]]->AsInt(), static_cast<int>(i));

    // The same names through the parser.
    std::string text = "{";
    for (const std::string& name : crowded)
        text += "\"" + name + "\":0,";
    // Each name left a trailing comma, and overwriting the last one with the brace closes the
    // object. This relies on the list not being empty.
    text.back() = '}';
    const JObjectPtr parsed = JObject::Parse(text);
    EXPECT_EQ(parsed->Count(), 40);
    for (const std::string& name : missing)
        EXPECT_TRUE((*parsed)[name]->IsNone()) << name;
}

TEST(JObjectTest, MemberNamesOfAnyLengthAndContent) {
    auto object = std::make_shared<JObject>();
    // Lengths 15 and 16 sit on either side of the inline limit of JName. The explicit length 10
    // keeps the text after the NUL byte, which a plain literal conversion would cut off.
    const std::vector<std::string> names = {"",
                                            "a",
                                            std::string(15, 'x'),
                                            std::string(16, 'y'),
                                            std::string(5000, 'z'),
                                            std::string("nul\0inside", 10),
                                            "Küche"};
    for (std::size_t i = 0; i < names.size(); ++i)
        object->Add(names[i], static_cast<int>(i));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const JTokenPtr value = (*object)[names[i]];
        EXPECT_EQ(value->AsInt(), static_cast<int>(i));
        EXPECT_EQ(value->Name(), names[i]);
    }
    // Writing and parsing again must bring back the same tree, so names that need escaping, such
    // as the one with the NUL byte, have to survive both directions.
    const JObjectPtr again = JObject::Parse(object->ToString());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameTree(*object, *again));
}

TEST(JObjectTest, IsItsOwnJsonForm) {
    const auto object = JObject::Parse(R"({"k":1})");
    const IToJson& record = *object;
    // The record interface hands back the very same node, so changes made through the result would
    // show in the object.
    EXPECT_EQ(record.ToJson().get(), object.get());
}

TEST(JObjectTest, ParseFormsKeepOnlyObjects) {
    EXPECT_EQ(JObject::Parse("[1]"), nullptr);
    EXPECT_EQ(JObject::Parse(""), nullptr);
    EXPECT_EQ(JObject::Parse("3"), nullptr);
    EXPECT_THROW((void)JObject::Parse("{"), JsonException);
    EXPECT_EQ(JObject::Parse(R"({"a":1})")->Count(), 1);

    for (const char* text : {"not json", "[1,2]", "", "{", "\"s\""}) {
        const JObjectPtr fallback = JObject::OptParse(text);
        ASSERT_NE(fallback, nullptr) << text;
        EXPECT_EQ(fallback->Count(), 0) << text;
        const auto def = std::make_shared<JObject>();
        EXPECT_EQ(JObject::OptParse(text, def), def) << text;
        // An explicit null default is returned as null. Only leaving the argument out yields a
        // fresh empty object, so callers that pass null must check the result.
        EXPECT_EQ(JObject::OptParse(text, nullptr), nullptr) << text;
    }
    EXPECT_EQ(JObject::OptParse(R"({"a":2})")->Get("a")->AsInt(), 2);
}

} // namespace
} // namespace bc::test
