// Node equality and hashing, and building nodes from host values with Create.

#include "JsonTestTrees.h"

#include <any>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

namespace bc::test {
namespace {

// Pins down when two nodes count as the same value, what they hash to and which node class a host
// value turns into. These belong together: Create picks the class, the class takes part in
// equality, and equal nodes must share a hash for the set adapters to work. Tables of labelled
// cases carry most of the checks, and the label tells which row failed. A null pointer on either
// side of a case means no node at all, which differs from a JNull node.
struct EqualityCase {
    const char* label;
    JTokenPtr a;
    JTokenPtr b;
    bool equal;
};

TEST(JTokenEqualityTest, ValuesAreEqualOnlyWithinTheirClass) {
    // These two nodes are kept in variables because collections compare by identity: the same
    // pointer has to stand on both sides of a row to be equal.
    const JTokenPtr object = JToken::Parse("{}");
    const JTokenPtr array = JToken::Parse("[]");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rows with numerically equal values but different classes expect inequality. The zero and NaN
    // rows go the other way: their bit patterns differ in the sign, yet they count as equal,
    // unlike NaN under the language's own comparison.
    const EqualityCase cases[] = {
        {"int = int", JToken::Create(1), JToken::Create(1), true},
        {"int != int", JToken::Create(1), JToken::Create(2), false},
        {"int != long", JToken::Create(1), JToken::Create(std::int64_t{1}), false},
        {"int != float", JToken::Create(1), JToken::Create(1.0F), false},
        {"float != double", JToken::Create(1.0F), JToken::Create(1.0), false},
        {"long = long", JToken::Create(std::int64_t{1} << 40), JToken::Create(std::int64_t{1} << 40), true},
        {"double = double", JToken::Create(0.1), JToken::Create(0.1), true},
        {"0.0 = -0.0", JToken::Create(0.0), JToken::Create(-0.0), true},
        {"NaN = NaN", JToken::Create(nan), JToken::Create(-nan), true},
        {"bool = bool", JToken::Create(true), JToken::Create(true), true},
        {"bool != bool", JToken::Create(true), JToken::Create(false), false},
        {"bool != int", JToken::Create(true), JToken::Create(1), false},
        {"string = string", JToken::Create("abc"), JToken::Create("abc"), true},
        {"string case", JToken::Create("abc"), JToken::Create("ABC"), false},
        {"string prefix", JToken::Create("ab"), JToken::Create(std::string("ab\0", 3)), false},
        {"string != number text", JToken::Create("1"), JToken::Create(1), false},
        {"null = null", JToken::Create(nullptr), JToken::Parse("null"), true},
        {"none = none", std::make_shared<JNone>("a"), std::make_shared<JNone>("b"), true},
        {"null != none", JToken::Create(nullptr), std::make_shared<JNone>("a"), false},
        {"object = itself", object, object, true},
        {"equal-looking objects", object, JToken::Parse("{}"), false},
        {"array = itself", array, array, true},
        {"equal-looking arrays", array, JToken::Parse("[]"), false},
        {"object != array", object, array, false},
        {"node != nothing", JToken::Create(nullptr), nullptr, false},
        {"nothing = nothing", nullptr, nullptr, true},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(JToken::Equal(c.a, c.b), c.equal) << c.label;
        // Each pair is also compared the other way round, so a rule that looks at the class of one
        // side only would be caught.
        EXPECT_EQ(JToken::Equal(c.b, c.a), c.equal) << c.label << " (reversed)";
        // The operators and the hash need real nodes, so rows with a null pointer are checked
        // through the static Equal alone.
        if (c.a && c.b) {
            EXPECT_EQ(*c.a == *c.b, c.equal) << c.label;
            EXPECT_EQ(*c.a != *c.b, !c.equal) << c.label;
            if (c.equal) {
                // Only equal pairs are held to a common hash. For 0.0 and -0.0 this means the hash
                // cannot come straight from the raw bits, which differ.
                EXPECT_EQ(c.a->GetHashCode(), c.b->GetHashCode()) << c.label;
            }
        }
    }
}

TEST(JTokenEqualityTest, HashesFollowTheValue) {
    EXPECT_EQ(JToken::Create(7)->GetHashCode(), 7U);
    // The 32-bit value is taken as unsigned without widening, so -1 gives 0xFFFFFFFF and not a
    // 64-bit pattern.
    EXPECT_EQ(JToken::Create(-1)->GetHashCode(), 0xFFFFFFFFU);
    // A 64-bit value hashes as the exclusive-or of its two halves.
    EXPECT_EQ(JToken::Create(std::int64_t{0x0000000500000003})->GetHashCode(), 6U);
    EXPECT_EQ(JToken::Create(std::int64_t{-1})->GetHashCode(), 0U);
    EXPECT_EQ(JToken::Create(nullptr)->GetHashCode(), 0U);
    // JNull and JNone share the hash 0 although they are unequal, which is allowed: a collision
    // costs an extra comparison and no more.
    EXPECT_EQ(JNone("x").GetHashCode(), 0U);
    EXPECT_NE(JToken::Create(true)->GetHashCode(), JToken::Create(false)->GetHashCode());
    EXPECT_NE(JToken::Create("a")->GetHashCode(), JToken::Create("b")->GetHashCode());
}

TEST(JTokenEqualityTest, NodesServeAsSetKeysByValue) {
    std::unordered_set<JTokenPtr, JTokenPtrHash, JTokenPtrEqual> set;
    const JTokenPtr object = JToken::Parse("{}");
    // Ten nodes go in and four are duplicates. The int 1 and the long 1 both hash to 1, since the
    // long's upper half is 0, so equality alone keeps them apart.
    for (const JTokenPtr& node : {JToken::Create(1), JToken::Create(1), JToken::Create(std::int64_t{1}),
                                  JToken::Create("1"), JToken::Create("1"), JToken::Create(nullptr),
                                  JToken::Parse("null"), object, object, JToken::Parse("{}")}) {
        set.insert(node);
    }
    EXPECT_EQ(set.size(), 6U); // 1, 1L, "1", null, object, the other {}
}

// --- Create ---------------------------------------------------------------------------------------

template <class Node> bool IsA(const JTokenPtr& node) {
    // The cast tests the dynamic class, so JInt and JLong can be told apart where Type reports
    // Number for both. A null pointer gives false.
    return dynamic_cast<const Node*>(node.get()) != nullptr;
}

TEST(JTokenCreateTest, HostValuesBecomeTheirNodeClass) {
    EXPECT_TRUE(IsA<JNull>(JToken::Create(nullptr)));
    EXPECT_TRUE(IsA<JNull>(JToken::Create(std::nullopt)));
    EXPECT_TRUE(IsA<JNull>(JToken::Create(std::optional<int>())));
    // A null C string has to be caught before its text is read, and it becomes a JNull rather than
    // an empty string.
    EXPECT_TRUE(IsA<JNull>(JToken::Create(static_cast<const char*>(nullptr))));
    EXPECT_TRUE(IsA<JNull>(JToken::Create(JTokenPtr())));
    EXPECT_TRUE(IsA<JBool>(JToken::Create(true)));
    EXPECT_TRUE(IsA<JBool>(JToken::Create(std::optional<bool>(false))));
    EXPECT_TRUE(IsA<JInt>(JToken::Create(std::int32_t{1})));
    EXPECT_TRUE(IsA<JInt>(JToken::Create(std::int16_t{1})));
    EXPECT_TRUE(IsA<JInt>(JToken::Create(std::optional<int>(4))));
    EXPECT_TRUE(IsA<JLong>(JToken::Create(std::int64_t{1})));
    // 4000000000 is above the 32-bit signed maximum of 2147483647, so unsigned 32-bit values go to
    // JLong to keep their value.
    EXPECT_TRUE(IsA<JLong>(JToken::Create(std::uint32_t{4000000000U})));
    EXPECT_TRUE(IsA<JFloat>(JToken::Create(1.0F)));
    EXPECT_TRUE(IsA<JDouble>(JToken::Create(1.0)));
    EXPECT_TRUE(IsA<JString>(JToken::Create("text")));
    EXPECT_TRUE(IsA<JString>(JToken::Create(std::string("text"))));
    EXPECT_TRUE(IsA<JString>(JToken::Create(std::string_view("text"))));
    EXPECT_TRUE(IsA<JArray>(JToken::Create(std::vector<int>{1})));
    const JTokenPtr node = JToken::Create(5);
    // Passing a node returns the same pointer without a copy, so a change through one handle is
    // seen through the other.
    EXPECT_EQ(JToken::Create(node).get(), node.get()) << "a node is itself";
    EXPECT_EQ(JToken::Create(std::optional<int>(4))->AsInt(), 4);
    EXPECT_EQ(JToken::Create(std::uint32_t{4000000000U})->AsLong(), 4000000000);
}

// A std::string is also a range of characters, so it must be recognised as text before the
// sequence rule applies. Otherwise "ab" would become an array of two elements.
TEST(JTokenCreateTest, TextIsNotTakenForASequence) {
    EXPECT_EQ(JToken::Create(std::string("ab"))->ToFormatString(), "\"ab\"");
    EXPECT_EQ(JToken::Create(std::vector<std::string>{"ab"})->ToString(), R"(["ab"])");
    // Elements go through the same conversion as single values, so inner vectors become inner
    // arrays, and an empty one becomes [] rather than null.
    EXPECT_EQ(JToken::Create(std::vector<std::vector<int>>{{1, 2}, {}})->ToString(), "[[1,2],[]]");
    // A null pointer inside a sequence turns into a JNull element, so the array keeps its length
    // and holds no null pointers.
    EXPECT_EQ(JToken::Create(std::vector<JTokenPtr>{nullptr, JToken::Create(1)})->ToString(), "[null,1]");
}

TEST(JTokenCreateTest, AnyBoxedValueConvertsByItsContent) {
    EXPECT_TRUE(IsA<JInt>(JToken::Create(std::any(3))));
    EXPECT_TRUE(IsA<JLong>(JToken::Create(std::any(std::int64_t{3}))));
    EXPECT_TRUE(IsA<JString>(JToken::Create(std::any(std::string("s")))));
    EXPECT_TRUE(IsA<JNull>(JToken::Create(std::any())));
    // A vector converts when passed directly but not inside std::any, where its type is known only
    // at run time. The expected text holds the library's spelling of the type, including its
    // default allocator, so another standard library may word it differently.
    EXPECT_EQ(MessageOf<JInvalidTypeException>([] { (void)JToken::Create(std::any(std::vector<int>{})); }),
              "Can not cast from std::vector<int, std::allocator<int> > to JToken!");
    // 1 shifted left by 63 is 9223372036854775808, one more than a signed 64-bit integer can hold,
    // so the conversion throws instead of wrapping to a negative number.
    EXPECT_EQ(MessageOf<JInvalidTypeException>([] { (void)JToken::Create(std::uint64_t{1} << 63); }),
              "Can not cast from uint64 to JToken!");
    EXPECT_EQ(JInvalidTypeException::Cast("", "JInt").what(), std::string("Can not cast from null to JInt!"));
}

TEST(JTokenCreateTest, TypeTests) {
    struct Case {
        JTokenPtr node;
        JType type;
        bool isValid;
        bool isValue;
    };
    // Two flags split the types differently: isValid is false for none and null, while isValue is
    // true for booleans, numbers and strings and false for collections. An empty object is
    // therefore valid without being a value.
    const Case cases[] = {
        {std::make_shared<JNone>(""), JType::None, false, false},
        {JToken::Create(nullptr), JType::Null, false, false},
        {JToken::Create(true), JType::Bool, true, true},
        {JToken::Create(1), JType::Number, true, true},
        {JToken::Create(1.5), JType::Number, true, true},
        {JToken::Create("s"), JType::String, true, true},
        {JToken::Parse("{}"), JType::Object, true, false},
        {JToken::Parse("[]"), JType::Array, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.node->Is(c.type));
        EXPECT_EQ(c.node->Type(), c.type);
        EXPECT_EQ(c.node->IsValid(), c.isValid) << JTypeName(c.type);
        EXPECT_EQ(c.node->IsValue(), c.isValue) << JTypeName(c.type);
        // Each predicate is compared with the expected type rather than just expected to be true,
        // so every row also proves that the other six answer false.
        EXPECT_EQ(c.node->IsNone(), c.type == JType::None);
        EXPECT_EQ(c.node->IsNull(), c.type == JType::Null);
        EXPECT_EQ(c.node->IsBool(), c.type == JType::Bool);
        EXPECT_EQ(c.node->IsNumber(), c.type == JType::Number);
        EXPECT_EQ(c.node->IsString(), c.type == JType::String);
        EXPECT_EQ(c.node->IsObject(), c.type == JType::Object);
        EXPECT_EQ(c.node->IsArray(), c.type == JType::Array);
    }
}

} // namespace
} // namespace bc::test
