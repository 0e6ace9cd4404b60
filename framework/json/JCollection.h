#pragma once
// JCollection: the common base of JObject and JArray, enumerable over its child nodes
// (an object's member values in insertion order, an array's elements in order).
//
// Collections hand themselves out from reads (AsObject(), Get(path) …), so they must live in a
// std::shared_ptr: create them with std::make_shared or JToken::Create, never on the stack.

#include "framework/json/JToken.h"

#include <cstddef>
#include <iterator>
#include <memory>

namespace bc {

class JCollection : public JToken, public std::enable_shared_from_this<JCollection> {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JTokenPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const JTokenPtr*;
        using reference = const JTokenPtr&;

        Iterator() = default;
        Iterator(const JCollection* owner, std::size_t position) noexcept
            : owner_(owner), position_(position) {}
        reference operator*() const { return owner_->ChildAt(position_); }
        pointer operator->() const { return &owner_->ChildAt(position_); }
        Iterator& operator++() noexcept {
            ++position_;
            return *this;
        }
        Iterator operator++(int) noexcept {
            Iterator before = *this;
            ++position_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
            return a.owner_ == b.owner_ && a.position_ == b.position_;
        }

    private:
        const JCollection* owner_ = nullptr;
        std::size_t position_ = 0;
    };

    [[nodiscard]] Iterator begin() const noexcept { return Iterator(this, 0); }
    [[nodiscard]] Iterator end() const noexcept { return Iterator(this, static_cast<std::size_t>(Count())); }

    [[nodiscard]] JCollectionPtr GetCollection() const override;

protected:
    explicit JCollection(JType type) noexcept : JToken(type) {}

    [[nodiscard]] virtual const JTokenPtr& ChildAt(std::size_t position) const = 0;

    /// This node as a shared pointer of its own class.
    template <class Self> [[nodiscard]] std::shared_ptr<Self> SharedSelf() const {
        return std::static_pointer_cast<Self>(std::const_pointer_cast<JCollection>(shared_from_this()));
    }
};

} // namespace bc
