/*
 * Pins down how a callback is built, compared and called, and how its parameter list is described.
 * The static assertions settle at compile time which signature is deduced and which conversions
 * are refused. The run-time tests then cover equality, null sources, the call itself, and finally
 * the signature objects with their two names and exact type matching. The handlers leave their
 * results in globals or in a Shelf, where the tests read them.
 */
#include "shell/hub/Callback.h"

#include "shell/hub/CallbackSignature.h"

#include <any>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace bc {

namespace testtypes {
// Order gets a registered name below and PlainStruct does not, so the name test sees both the
// short name and the fallback to the qualified "bc::testtypes::PlainStruct".
struct Order {};
struct PlainStruct {};
} // namespace testtypes

// Has to stand before the first use of Order in a signature, as a specialization must be declared
// before anything instantiates the general template.
template <> struct CallbackTypeName<testtypes::Order> { static constexpr std::string_view value = "Order"; };

namespace {

int g_lastFree = 0;
void FreeA(int n) {
    g_lastFree = n;
}
// Stores the negated value so that the result tells which function ran: 5 through FreeB gives -5,
// through FreeA it would give 5.
void FreeB(int n) {
    g_lastFree = -n;
}
std::string g_lastText;
void FreeString(const std::string& s) {
    g_lastText = s;
}

// Refresh adds up, so a repeated or lost call changes the sum. Other has the same signature as
// Refresh and serves to compare two methods of one object. Peek is const, which is why the field
// it writes is mutable.
struct Shelf {
    int refreshed = 0;
    void Refresh(int n) { refreshed += n; }
    void Other(int) {}
    void Peek(int n) const { peeked = n; }
    mutable int peeked = 0;
};

// Deduction from a function or a method names the signature; references and const drop away.
static_assert(std::is_same_v<decltype(Callback(&FreeA)), Callback<int>>);
static_assert(std::is_same_v<decltype(Callback(&FreeString)), Callback<std::string>>);
// The null pointers are never used: decltype looks at the type of the expression and does not
// evaluate it.
static_assert(
    std::is_same_v<decltype(Callback(static_cast<Shelf*>(nullptr), &Shelf::Refresh)), Callback<int>>);
static_assert(
    std::is_same_v<decltype(Callback(static_cast<const Shelf*>(nullptr), &Shelf::Peek)), Callback<int>>);
// A handler that wants to modify its argument cannot be a handler: every handler sees the same value.
static_assert(!std::is_constructible_v<Callback<int>, void (*)(int&)>);
// Converting between signatures would silently mint a new identity, so it is not offered.
static_assert(!std::is_constructible_v<Callback<int>, Callback<long>>);

TEST(Callback, IdentityDecidesEquality) {
    Shelf shelf;
    Shelf otherShelf;
    const Callback<int> lambda([](int) {});
    // Kept as a bare lambda on purpose. Wrapping it twice makes two identities, while copying the
    // finished callback above keeps one, because a lambda offers nothing to compare by.
    const auto sameLambdaObject = [](int) {};

    struct Case {
        const char* name;
        Callback<int> a;
        Callback<int> b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same free function", Callback<int>(&FreeA), Callback<int>(&FreeA), true},
        {"different free functions", Callback<int>(&FreeA), Callback<int>(&FreeB), false},
        {"same object and method", Callback<int>(&shelf, &Shelf::Refresh),
         Callback<int>(&shelf, &Shelf::Refresh), true},
        {"same object, other method", Callback<int>(&shelf, &Shelf::Refresh),
         Callback<int>(&shelf, &Shelf::Other), false},
        {"other object, same method", Callback<int>(&shelf, &Shelf::Refresh),
         Callback<int>(&otherShelf, &Shelf::Refresh), false},
        {"copy of a lambda callback", lambda, lambda, true},
        {"two callbacks built from one lambda", Callback<int>(sameLambdaObject),
         Callback<int>(sameLambdaObject), false},
        {"function and a lambda calling it", Callback<int>(&FreeA), Callback<int>([](int n) { FreeA(n); }),
         false},
        {"two nulls", Callback<int>(), Callback<int>(nullptr), true},
        {"null and a function", Callback<int>(), Callback<int>(&FreeA), false},
    };
    for (const Case& c : cases) {
        // Compared in both directions, so that equality is shown to be symmetric for pairs of
        // different kinds too, such as a null and a function.
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    }
}

// A callback is null if its function, its object or its method is null, or if it wraps an empty
// std::function. One null half is enough, as the two rows with a Shelf show; the last line is the
// non-null contrast.
TEST(Callback, NullSourcesMakeNullCallbacks) {
    void (*noFunction)(int) = nullptr;
    Shelf* noShelf = nullptr;
    void (Shelf::*noMethod)(int) = nullptr;
    Shelf shelf;
    EXPECT_FALSE(Callback<int>());
    EXPECT_FALSE(Callback<int>(noFunction));
    EXPECT_FALSE(Callback<int>(noShelf, &Shelf::Refresh));
    EXPECT_FALSE(Callback<int>(&shelf, noMethod));
    EXPECT_FALSE(Callback<int>(std::function<void(const int&)>()));
    EXPECT_TRUE(Callback<int>(&FreeA));
}

TEST(Callback, CallsItsTarget) {
    Shelf shelf;
    // The sum 3 + 4 = 7 shows that both calls reached the same object, so the callback refers to
    // the shelf and does not hold a copy.
    const Callback refresh(&shelf, &Shelf::Refresh);
    refresh(3);
    refresh(4);
    EXPECT_EQ(shelf.refreshed, 7);

    // The const reference makes the callback take a pointer to const, which allows const methods
    // such as Peek.
    const Shelf& constShelf = shelf;
    const Callback peek(&constShelf, &Shelf::Peek);
    peek(9);
    EXPECT_EQ(shelf.peeked, 9);

    const Callback freeB(&FreeB);
    freeB(5);
    EXPECT_EQ(g_lastFree, -5);

    const Callback text(&FreeString);
    // The literal is converted to std::string on the way in, since the signature is std::string
    // although FreeString takes a const reference.
    text("menu");
    EXPECT_EQ(g_lastText, "menu");

    std::string seen;
    // The signature is written out because the source is a lambda. Its parameters are taken by
    // value, which is allowed: the handler changes its own copy at most.
    const Callback<std::string, int> byValue([&](std::string s, int n) { seen = s + std::to_string(n); });
    byValue("coins", 12);
    EXPECT_EQ(seen, "coins12");
}

TEST(CallbackSignature, NamesAreReadableAndStable) {
    struct Case {
        // A reference, so the table relies on SignatureOf handing back an object that outlives the
        // statement that builds it.
        const CallbackSignature& signature;
        const char* shortName;
        const char* fullName;
    };
    // The short name says "Callback" and the full name "bc::CallBack" with a capital B. Types are
    // joined by a comma without a space, and an empty list drops the angle brackets altogether.
    const std::vector<Case> cases = {
        {SignatureOf<>(), "Callback", "bc::CallBack"},
        {SignatureOf<int>(), "Callback<int>", "bc::CallBack<int>"},
        {SignatureOf<std::string, float>(), "Callback<std::string,float>", "bc::CallBack<std::string,float>"},
        {SignatureOf<std::any, std::any, std::any>(), "Callback<std::any,std::any,std::any>",
         "bc::CallBack<std::any,std::any,std::any>"},
        {SignatureOf<unsigned int, long long, const char*>(), "Callback<unsigned int,long long,const char*>",
         "bc::CallBack<unsigned int,long long,const char*>"},
        {SignatureOf<testtypes::Order>(), "Callback<Order>", "bc::CallBack<Order>"},
        {SignatureOf<testtypes::PlainStruct>(), "Callback<bc::testtypes::PlainStruct>",
         "bc::CallBack<bc::testtypes::PlainStruct>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.signature.shortName, c.shortName);
        EXPECT_EQ(c.signature.fullName, c.fullName);
    }
}

// No conversion is considered: int matches neither long nor unsigned int, std::any is not a
// wildcard, and the order of the types counts. The doubled parentheses keep the macro from
// splitting its argument at the template's comma.
TEST(CallbackSignature, IdentityIsArityAndExactTypes) {
    EXPECT_TRUE(HasSignature<int>(SignatureOf<int>()));
    EXPECT_TRUE((HasSignature<std::string, float>(SignatureOf<std::string, float>())));
    EXPECT_FALSE(HasSignature<>(SignatureOf<int>()));
    EXPECT_FALSE(HasSignature<long>(SignatureOf<int>()));
    EXPECT_FALSE(HasSignature<unsigned int>(SignatureOf<int>()));
    EXPECT_FALSE((HasSignature<int, int>(SignatureOf<int>())));
    EXPECT_FALSE((HasSignature<float, std::string>(SignatureOf<std::string, float>())));
    EXPECT_FALSE(HasSignature<std::any>(SignatureOf<int>()));
}

} // namespace
} // namespace bc
