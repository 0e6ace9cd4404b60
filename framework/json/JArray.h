#pragma once
// JArray: an ordered list of nodes. Elements keep whatever Name they had; storing a null pointer
// stores a JNull. Indexes outside 0..Count-1 raise JIndexOutOfRangeException.

#include "framework/json/JCollection.h"
#include "framework/json/NodePool.h"

#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace bc {

class JArray final : public JCollection {
public:
    JArray() noexcept : JCollection(JType::Array) {}
    /// Each item through JToken::Create.
    template <std::ranges::input_range R> explicit JArray(R&& items) : JCollection(JType::Array) {
        AddRange(std::forward<R>(items));
    }

    /// JToken::Parse, then the result only if it is an array; raises on malformed text.
    [[nodiscard]] static JArrayPtr Parse(std::string_view json);
    /// The parsed array, or a new empty one when the text is malformed, empty or not an array.
    [[nodiscard]] static JArrayPtr OptParse(std::string_view json);
    /// The parsed array, or `def`.
    [[nodiscard]] static JArrayPtr OptParse(std::string_view json, JArrayPtr def);

    [[nodiscard]] bool IsReadOnly() const noexcept { return false; }
    [[nodiscard]] int Count() const override { return static_cast<int>(items_.size()); }

    template <class T> void Add(T&& item) { items_.push_back(JToken::Create(std::forward<T>(item))); }
    /// 0 ≤ index ≤ Count; raises JIndexOutOfRangeException otherwise.
    template <class T> void Insert(int index, T&& item) {
        InsertNode(index, JToken::Create(std::forward<T>(item)));
    }
    template <std::ranges::input_range R> void AddRange(R&& items) {
        if constexpr (std::ranges::sized_range<R>) {
            items_.reserve(items_.size() + static_cast<std::size_t>(std::ranges::size(items)));
        }
        for (auto&& item : items) {
            // Proxy references (std::vector<bool>) are turned into their value type first.
            if constexpr (std::is_same_v<std::ranges::range_value_t<R>, bool>) {
                Add(static_cast<bool>(item));
            } else {
                Add(std::forward<decltype(item)>(item));
            }
        }
    }
    /// Removes the first element equal to `item` (node equality); false when there is none.
    template <class T> bool Remove(T&& item) { return RemoveNode(JToken::Create(std::forward<T>(item))); }
    void RemoveAt(int index);
    void Clear() noexcept { items_.clear(); }
    /// Position of the first element equal to `item`, or -1.
    template <class T> [[nodiscard]] int IndexOf(T&& item) const {
        return IndexOfNode(JToken::Create(std::forward<T>(item)));
    }
    template <class T> [[nodiscard]] bool Contains(T&& item) const {
        return IndexOf(std::forward<T>(item)) >= 0;
    }
    /// Copies every element into `target` from position `start`; raises JsonException when they
    /// do not fit.
    void CopyTo(std::span<JTokenPtr> target, int start) const;
    /// nullptr when empty.
    [[nodiscard]] JTokenPtr First() const { return items_.empty() ? nullptr : items_.front(); }
    [[nodiscard]] JTokenPtr Last() const { return items_.empty() ? nullptr : items_.back(); }

    [[nodiscard]] std::span<const JTokenPtr> Items() const noexcept { return items_; }
    [[nodiscard]] auto begin() const noexcept { return items_.begin(); }
    [[nodiscard]] auto end() const noexcept { return items_.end(); }
    void Reserve(std::size_t capacity) { items_.reserve(capacity); }

    [[nodiscard]] JArrayPtr GetArray() const override { return SharedSelf<JArray>(); }

    [[nodiscard]] std::string ToString() const override;
    void Write(JsonWriter& writer) const override;

protected:
    JTokenPtr GetIndexed(int index) const override;
    void SetIndexed(int index, JTokenPtr value) override;
    JTokenPtr GetNamed(std::string_view name) const override;
    void SetNamed(std::string_view name, JTokenPtr value) override;
    [[nodiscard]] const JTokenPtr& ChildAt(std::size_t position) const override { return items_[position]; }

private:
    friend class JsonTreeBuilder;

    void CheckIndex(int index, int limit) const;
    void InsertNode(int index, JTokenPtr item);
    bool RemoveNode(const JTokenPtr& item);
    [[nodiscard]] int IndexOfNode(const JTokenPtr& item) const;

    std::vector<JTokenPtr, detail::json::PoolAllocator<JTokenPtr>> items_;
};

} // namespace bc
