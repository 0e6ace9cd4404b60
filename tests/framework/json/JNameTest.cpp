// JName: member names held in 16 bytes, inline up to 15 bytes and in a pool block beyond. Names
// compare by their text whatever way they were made, copied or moved.

#include "framework/json/JName.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace bc::test {
namespace {

// Texts of every length around the inline limit, each with variants that differ in one byte
// (first, middle, last), in length only, or by a NUL byte standing where the padding would be.
std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 24; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char>('a' + i % 26));
        texts.push_back(text);
        texts.push_back(text + std::string(1, '\0'));
        if (length == 0) continue;
        for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string changed = text;
            changed[at] = 'Z';
            texts.push_back(changed);
        }
    }
    return texts;
}

TEST(JNameTest, NamesAreEqualExactlyWhenTheirTextIs) {
    const std::vector<std::string> texts = Texts();
    for (const std::string& a : texts) {
        const JName name(a);
        EXPECT_EQ(name.view(), a);
        EXPECT_EQ(name.size(), a.size());
        for (const std::string& b : texts) {
            const JName other(b);
            EXPECT_EQ(name == other, a == b) << a.size() << " " << b.size();
            if (a == b) {
                EXPECT_EQ(name.Fingerprint(), other.Fingerprint()) << a.size();
            }
        }
    }
}

TEST(JNameTest, CopiesAndMovesKeepTheText) {
    for (const std::string& text : Texts()) {
        const JName original(text);
        JName copy(original);
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.view(), text);

        JName assigned("something else entirely, long");
        assigned = original;
        EXPECT_EQ(assigned, original);
        assigned = assigned;
        EXPECT_EQ(assigned.view(), text) << "assigning a name to itself keeps it";

        JName moved(std::move(copy));
        EXPECT_EQ(moved.view(), text);
        EXPECT_TRUE(copy.empty()) << "a moved-from name is empty";
        EXPECT_EQ(copy, JName()) << "and equals every other empty name";

        JName target("x");
        target = std::move(moved);
        EXPECT_EQ(target.view(), text);
        EXPECT_EQ(target, original);

        target.assign(target.view().substr(target.size() / 2));
        EXPECT_EQ(target.view(), text.substr(text.size() / 2)) << "assigning part of its own text";
    }
}

} // namespace
} // namespace bc::test
