#pragma once
// A call written in content: a button's click list entry such as
//   {"target": "/Canvas", "call": "MenuManager.LoadLevel", "args": [3]}
// It is resolved each time it runs, not when it is loaded, so the target may
// be created, renamed or re-parented between load and click, and a call that
// cannot be made is reported where it fails (with the event's owner) instead
// of breaking the load of the whole scene.

#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace bc {

struct PersistentCall {
    PersistentCall() = default;
    PersistentCall(std::string callTarget, std::string callName, JTokenPtr callArgs = nullptr)
        : target(std::move(callTarget)), call(std::move(callName)), args(std::move(callArgs)) {}

    // "/Root/Child": absolute, active or not; "Child/Leaf": from the event's
    // object; "" or ".": the event's object itself.
    std::string target;
    // "Type.Method" (only that component type) or "Method" (every component
    // of the target that has it).
    std::string call;
    // A JSON array. Null: no arguments of its own; an event that carries
    // values (a toggle's bool, a field's text) then passes those instead.
    JTokenPtr args;
    // In a copy (Instantiate of an object), a target inside the copied
    // subtree is the copy's own object, held here; the path would still name
    // the original's.
    Weak<GameObject> copiedTarget;
    bool targetsCopy = false;

    // A call built in code, arguments converted as the registry converts
    // fields (ints, floats, strings, bools, ...).
    template <class... A>
    [[nodiscard]] static PersistentCall Make(std::string target, std::string call, const A&... values) {
        PersistentCall c{std::move(target), std::move(call), nullptr};
        if constexpr (sizeof...(A) > 0) {
            c.args = detail::NewArray();
            (detail::AppendToArray(*c.args, WriteArg(values)), ...);
        }
        return c;
    }

private:
    template <class A> static JTokenPtr WriteArg(const A& value) {
        // Literals ("Sprites/bun") travel as strings.
        if constexpr (std::is_convertible_v<const A&, std::string_view>)
            return FieldCodec<std::string>::Write(std::string(std::string_view(value)));
        else
            return FieldCodec<A>::Write(value);
    }
};

// Where a call comes from, for resolving relative targets and for messages.
struct CallSite {
    const Component* owner = nullptr; // the component holding the event
    std::string_view eventName;       // "onClick"
};

// Resolves the target and invokes the method. On failure (no target, no such
// method, wrong arguments, the method threw) logs an error naming the owner's
// path, the event, the target and the call, and returns false.
bool RunPersistentCall(const PersistentCall& call, const CallSite& site, const JToken* eventArgs);

// JSON form: {"target": TEXT, "call": TEXT, "args": ARRAY}; target and args
// may be left out.
template <> struct FieldCodec<PersistentCall> {
    static bool Read(const JToken& value, PersistentCall& out, LoadContext& ctx, std::string& error);
    static JTokenPtr Write(const PersistentCall& value);
};

} // namespace bc
