#include "engine/core/TypeRegistry.h"

#include "engine/core/World.h"
#include "framework/json/JToken.h"

#include <gtest/gtest.h>

// Outside an anonymous namespace, so the demangled names below are short and fixed.
namespace bc::test::type_names {

class Counter : public Component {
public:
    int count = 0;
    void Add(int n) { count += n; }
    static void Describe(TypeInfo<Counter>& t) { t.Method("Add", &Counter::Add); }
};

// Derives from a registered type without being registered itself.
class SpecialCounter : public Counter {};

class Unlisted : public Component {};

} // namespace bc::test::type_names

namespace bc::test {
namespace {

using type_names::Counter;
using type_names::SpecialCounter;
using type_names::Unlisted;

class TypeNameTest : public ::testing::Test {
protected:
    // Registered under a name that is not the class name: the registration
    // decides what every message calls the type.
    void SetUp() override { TypeRegistry::Instance().Register<Counter>("TipCounter"); }

    World world_;
    GameObject* object_ = world_.CreateObject("Holder");
};

TEST_F(TypeNameTest, ARegisteredComponentAnswersTheNameItWasRegisteredUnder) {
    Counter* counter = object_->AddComponent<Counter>();
    EXPECT_EQ(counter->TypeName(), "TipCounter");
    EXPECT_EQ(object_->GetComponent("TipCounter"), counter);
    EXPECT_EQ(object_->GetComponent("Counter"), nullptr);
}

TEST_F(TypeNameTest, AnUnregisteredComponentAnswersItsDemangledName) {
    struct Case {
        const char* what;
        Component* component;
        std::string_view name;
    };
    const Case cases[] = {
        {"a component nobody registered", object_->AddComponent<Unlisted>(),
         "bc::test::type_names::Unlisted"},
        {"a subclass of a registered type", object_->AddComponent<SpecialCounter>(),
         "bc::test::type_names::SpecialCounter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.component->TypeName(), c.name);
        EXPECT_EQ(object_->GetComponent(c.name), c.component);
    }
}

TEST_F(TypeNameTest, TheNameOfAnUnregisteredTypeStaysValidAcrossLookups) {
    const std::string_view first = TypeRegistry::Instance().NameOf(typeid(Unlisted));
    // Other types' names are worked out and kept in between.
    (void)TypeRegistry::Instance().NameOf(typeid(SpecialCounter));
    (void)TypeRegistry::Instance().NameOf(typeid(int));
    (void)TypeRegistry::Instance().NameOf(typeid(std::string));
    EXPECT_EQ(first, "bc::test::type_names::Unlisted");
    EXPECT_EQ(TypeRegistry::Instance().NameOf(typeid(Unlisted)).data(), first.data());
}

// A button or an animation event names "Type.Method" or a bare "Method";
// the type before the first dot picks which components may answer.
TEST_F(TypeNameTest, AMethodIsCalledOnTheTypeNamedBeforeTheDot) {
    Counter* counter = object_->AddComponent<Counter>();
    struct Case {
        std::string_view call;
        bool called;
    };
    const Case cases[] = {
        {"TipCounter.Add", true},
        {"Add", true},
        {".Add", true},
        {"Counter.Add", false},
        {"TipCounter.", false},
        {"TipCounter.Add.More", false},
        {"TipCounter..Add", false},
        {"Other.TipCounter.Add", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        counter->count = 0;
        std::string error;
        EXPECT_EQ(InvokeMethod(*object_, c.call, *JToken::Parse("[1]"), error), c.called) << error;
        EXPECT_EQ(counter->count, c.called ? 1 : 0);
        if (!c.called) {
            EXPECT_EQ(error, "no component on /Holder has a method '" + std::string(c.call) + "'");
        }
    }
}

} // namespace
} // namespace bc::test
