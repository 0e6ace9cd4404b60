#pragma once
// A value in memory with an optional listener that hears every assignment,
// the base of the saved values (ESData.h).
//
//   EventData<int> lives(3);
//   lives.OnValueChange = [](int oldValue, int newValue) { ... };
//   lives.SetValue(2);   // listener called with (3, 2)
//   lives.SetValue(2);   // called again with (2, 2): equal values are announced too

#include <functional>
#include <utility>

namespace bc {

template <class T> class EventData {
public:
    using Listener = std::function<void(const T& oldValue, const T& newValue)>;

    EventData() = default;
    explicit EventData(T value) : _value(std::move(value)) {}
    virtual ~EventData() = default;
    EventData(const EventData&) = delete;
    EventData& operator=(const EventData&) = delete;

    [[nodiscard]] const T& Value() const { return _value; }

    // Stores the value, then tells the listener, if there is one, what it was
    // and what it is now.
    virtual void SetValue(T value) {
        T old = std::move(_value);
        _value = std::move(value);
        if (OnValueChange) OnValueChange(old, _value);
    }

    Listener OnValueChange;

protected:
    T _value{};
};

} // namespace bc
