#pragma once
// JObject: members in insertion order, looked up by name. Storing under an existing name replaces
// that member in place (its position is kept); storing a null pointer stores a JNull; the stored
// node's Name is set to the member name.
//
// The members live in one vector; past INDEX_THRESHOLD members a flat open-addressing index of
// positions is kept beside it, so small objects (the common case) pay for no hashing at all and
// large tables (localisation) still look up in constant time.

#include "framework/json/IToJson.h"
#include "framework/json/JCollection.h"
#include "framework/json/JName.h"
#include "framework/json/NodePool.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

class JObject final : public JCollection, public IToJson {
public:
    struct Member {
        JName name;
        JTokenPtr value;
    };

    static constexpr std::size_t INDEX_THRESHOLD = 12;

    JObject() noexcept : JCollection(JType::Object) {}

    /// JToken::Parse, then the result only if it is an object; raises on malformed text.
    [[nodiscard]] static JObjectPtr Parse(std::string_view json);
    /// The parsed object, or a new empty one when the text is malformed, empty or not an object.
    [[nodiscard]] static JObjectPtr OptParse(std::string_view json);
    /// The parsed object, or `def`.
    [[nodiscard]] static JObjectPtr OptParse(std::string_view json, JObjectPtr def);

    [[nodiscard]] int Count() const override { return static_cast<int>(members_.size()); }

    /// Stores JToken::Create(value) under `name`, replacing a member of that name in place.
    template <class T> void Add(std::string_view name, T&& value) {
        Store(name, JToken::Create(std::forward<T>(value)));
    }
    /// False when there was no such member.
    bool Remove(std::string_view name);
    void Clear() noexcept;
    [[nodiscard]] std::vector<std::string> Keys() const;
    /// The stored member, or nullptr; unlike operator[] it makes no JNone.
    [[nodiscard]] JTokenPtr Find(std::string_view name) const;
    [[nodiscard]] bool ContainsKey(std::string_view name) const { return FindPosition(name) != NOT_FOUND; }
    /// Name/value pairs in insertion order.
    [[nodiscard]] std::span<const Member> Members() const noexcept { return members_; }
    void Reserve(std::size_t capacity) { members_.reserve(capacity); }

    [[nodiscard]] JObjectPtr GetObject() const override { return SharedSelf<JObject>(); }
    /// Itself.
    [[nodiscard]] JObjectPtr ToJson() const override { return SharedSelf<JObject>(); }

    [[nodiscard]] std::string ToString() const override;
    /// Each member is written under the name it is stored under, not the node's Name: a node shared
    /// by two objects carries only the name it was stored under last.
    void Write(JsonWriter& writer) const override;

protected:
    JTokenPtr GetIndexed(int index) const override;
    void SetIndexed(int index, JTokenPtr value) override;
    JTokenPtr GetNamed(std::string_view name) const override;
    void SetNamed(std::string_view name, JTokenPtr value) override;
    [[nodiscard]] const JTokenPtr& ChildAt(std::size_t position) const override {
        return members_[position].value;
    }

private:
    friend class JsonTreeBuilder;
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    void Store(std::string_view name, JTokenPtr value);
    /// Parsing's store: the name is already in its stored form.
    void Store(JName&& name, JTokenPtr value);
    /// Parsing's bulk store of one object's members, in text order, into an empty object; the
    /// members are moved from.
    void AdoptParsed(Member* first, Member* last);
    [[nodiscard]] std::size_t FindPosition(std::string_view name) const noexcept;
    void IndexInsert(std::size_t position) noexcept;
    void RebuildIndex();

    std::vector<Member, detail::json::PoolAllocator<Member>> members_;
    // Slot = member position + 1, 0 = empty; size a power of two, at most half full. Empty while
    // the object has INDEX_THRESHOLD members or fewer.
    std::vector<std::uint32_t, detail::json::PoolAllocator<std::uint32_t>> index_;
};

} // namespace bc
