// The node pool behind every tree: nodes made on one thread and dropped on another, trees that
// outlive the thread that parsed them, and many sizes of member and element arrays. A block handed
// out twice or linked into the wrong list shows up as a wrong value in a live tree.

#include "JsonTestTrees.h"

#include <gtest/gtest.h>
#include <thread>

namespace bc::test {
namespace {

// A document whose every value says where it sits, with arrays and objects of many sizes and
// member names on both sides of the inline limit.
std::string NumberedDocument(int seed) {
    std::string text = "[";
    for (int i = 0; i < 60; ++i) {
        if (i > 0) text += ",";
        text += R"({"i":)" + std::to_string(seed * 1000 + i) + R"(,"a_member_name_longer_than_inline":")" +
                std::to_string(i) + R"(","list":[)";
        for (int j = 0; j < i % 37; ++j)
            text += (j ? "," : "") + std::to_string(j);
        text += "]}";
    }
    return text + "]";
}

void ExpectNumbered(const JToken& tree, int seed) {
    ASSERT_EQ(tree.Count(), 60);
    for (int i = 0; i < 60; ++i) {
        const JTokenPtr record = tree[i];
        ASSERT_EQ((*record)["i"]->AsInt(), seed * 1000 + i);
        ASSERT_EQ((*record)["a_member_name_longer_than_inline"]->AsString(), std::to_string(i));
        const JTokenPtr list = (*record)["list"];
        ASSERT_EQ(list->Count(), i % 37);
        for (int j = 0; j < i % 37; ++j)
            ASSERT_EQ((*list)[j]->AsInt(), j);
    }
}

TEST(NodePoolTest, TreesDroppedOnAnotherThreadLeaveLiveTreesIntact) {
    constexpr int ROUNDS = 40;
    std::vector<JTokenPtr> kept;
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<JTokenPtr> made;
        std::thread maker([&] {
            for (int k = 0; k < 5; ++k)
                made.push_back(JToken::Parse(NumberedDocument(round * 10 + k)));
        });
        maker.join();
        kept.push_back(made.front()); // one tree of each round stays alive throughout
        std::thread dropper([&] {
            for (std::size_t k = 1; k < made.size(); ++k) {
                ExpectNumbered(*made[k], round * 10 + static_cast<int>(k));
                made[k].reset();
            }
        });
        dropper.join();
        // The blocks freed over there and here get reused by new trees on this thread.
        const JTokenPtr local = JToken::Parse(NumberedDocument(9999));
        ExpectNumbered(*local, 9999);
    }
    for (int round = 0; round < ROUNDS; ++round)
        ExpectNumbered(*kept[static_cast<std::size_t>(round)], round * 10);
}

TEST(NodePoolTest, ThreadsParsingAtOnceDoNotShareBlocks) {
    constexpr int THREADS = 4;
    std::vector<std::thread> threads;
    std::vector<int> failures(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &failures] {
            for (int k = 0; k < 30; ++k) {
                const JTokenPtr tree = JToken::Parse(NumberedDocument(t * 100 + k));
                if (tree->Get("59.i")->AsInt() != (t * 100 + k) * 1000 + 59 ||
                    tree->Get("36.list")->Count() != 36)
                    ++failures[static_cast<std::size_t>(t)];
                if (tree->ToString() != JToken::Parse(tree->ToString())->ToString())
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(THREADS, 0));
}

TEST(NodePoolTest, EditsAcrossSizeClassesKeepEveryValue) {
    auto array = std::make_shared<JArray>();
    auto object = std::make_shared<JObject>();
    for (int i = 0; i < 3000; ++i) {
        array->Add(i);
        object->Add("k" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x'), i);
        if (i % 3 == 0) array->RemoveAt(array->Count() / 2);
    }
    int expectedCount = 0;
    for (const JTokenPtr& item : *array) {
        ASSERT_TRUE(item->IsNumber());
        ++expectedCount;
    }
    EXPECT_EQ(array->Count(), expectedCount);
    EXPECT_EQ(array->Count(), 2000);
    for (int i = 0; i < 3000; i += 7)
        ASSERT_EQ(
            (*object)["k" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x')]->AsInt(),
            i);
}

} // namespace
} // namespace bc::test
