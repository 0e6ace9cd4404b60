/*
 * Loads, saves and runs method calls that are stored as data. Read checks the JSON and keeps its
 * own copy of the arguments, and Write turns a call back into that form. RunPersistentCall finds
 * the target, picks the arguments and invokes the method, sending each failure to the log and a
 * false result. A call read while an object is being copied may be tied to the copy's own object,
 * which it then uses instead of the path.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonAccess.h"
#include "engine/core/Log.h"
#include "engine/core/QualifiedName.h"
#include "engine/core/World.h"

#include <exception>

namespace bc {

namespace ja = json_access;

namespace {

// An absolute path needs a current world but no owner; the other forms start at the owner's
// object. Null covers a missing owner or world as well as a path that matches nothing.
GameObject* ResolveTarget(std::string_view target, const Component* owner) {
    GameObject* home = owner != nullptr ? owner->gameObject() : nullptr;
    if (target.empty() || target == ".") return home;
    if (target.front() == '/') {
        World* world = World::CurrentOrNull();
        return world != nullptr ? world->FindAny(target) : nullptr;
    }
    return home != nullptr ? home->Find(target) : nullptr;
}

// Whether the method the call names takes no arguments on the first component
// of the target that has it: such a method ignores the event's values.
bool TakesNoArguments(const GameObject& target, std::string_view qualified) {
    const QualifiedName name = SplitQualifiedName(qualified);
    for (const auto& c : target.components()) {
        const TypeDesc* desc = TypeRegistry::Instance().Describe(*c);
        // Passes over components without a registered description and, when the call names a type,
        // those of other types.
        if (desc == nullptr || (!name.type.empty() && desc->name != name.type)) continue;
        if (const MethodDesc* m = desc->FindMethod(name.member)) return m->arity == 0;
    }
    // With no such method the answer hardly matters: InvokeMethod gets the call next and its error
    // is logged.
    return false;
}

std::string Describe(const CallSite& site) {
    if (site.owner == nullptr) return std::string(site.eventName);
    const GameObject* o = site.owner->gameObject();
    return std::string(site.owner->TypeName()) + " " +
           (o != nullptr ? o->GetPath() : std::string("(detached)")) + " " + std::string(site.eventName);
}

} // namespace

bool RunPersistentCall(const PersistentCall& call, const CallSite& site, const JToken* eventArgs) {
    const std::string shownTarget = call.target.empty() ? std::string(".") : call.target;
    auto fail = [&](const std::string& why) {
        Log::Error(Describe(site) + ": call '" + call.call + "' on '" + shownTarget + "' failed: " + why);
        return false;
    };
    if (call.call.empty()) return fail("no method named");
    GameObject* target = call.targetsCopy ? call.copiedTarget.get() : ResolveTarget(call.target, site.owner);
    if (target == nullptr)
        return fail(call.targetsCopy ? "the copied object is gone" : "no object at that path");

    const JToken* args = call.args.get();
    JTokenPtr none;
    // The call's own arguments win, even an empty array. Otherwise a text field's event calling
    // "Button.Press" drops its text, because Press takes nothing, while a method with a parameter
    // receives it.
    if (args == nullptr && eventArgs != nullptr && !TakesNoArguments(*target, call.call)) args = eventArgs;
    if (args == nullptr) {
        // none owns the empty array that args points to, so it has to live until the call returns.
        none = detail::NewArray();
        args = none.get();
    }
    std::string error;
    // A throwing method becomes a logged failure instead of unwinding through the event that ran
    // it.
    try {
        if (!InvokeMethod(*target, call.call, *args, error)) return fail(error);
    } catch (const std::exception& e) {
        return fail(std::string("the method threw: ") + e.what());
    } catch (...) {
        return fail("the method threw an unknown exception");
    }
    return true;
}

bool FieldCodec<PersistentCall>::Read(const JToken& value, PersistentCall& out, LoadContext& ctx,
                                      std::string& error) {
    if (!ja::IsObject(value)) {
        error = "expected a call {\"target\", \"call\", \"args\"}, found " + ja::KindOf(value);
        return false;
    }
    // Refusing unknown keys turns a misspelt "arg" into a load error rather than a call that
    // silently lacks its arguments.
    for (const std::string& key : ja::Keys(value))
        if (key != "target" && key != "call" && key != "args") {
            error = "unknown member '" + key + "' in a call (expected target, call, args)";
            return false;
        }
    // Filled separately, so out stays untouched when a later check fails.
    PersistentCall read;
    if (ja::Has(value, "target")) {
        const std::optional<std::string> target = ja::String(ja::Member(value, "target"));
        if (!target) {
            error = "target: expected a path, found " + ja::KindOf(ja::Member(value, "target"));
            return false;
        }
        read.target = *target;
    }
    const std::optional<std::string> name = ja::String(ja::Member(value, "call"));
    if (!name || name->empty()) {
        error =
            "call: expected \"Type.Method\" or \"Method\", found " + ja::KindOf(ja::Member(value, "call"));
        return false;
    }
    read.call = *name;
    if (ja::Has(value, "args")) {
        const JToken& args = ja::Member(value, "args");
        if (!ja::IsArray(args)) {
            error = "args: expected an array, found " + ja::KindOf(args);
            return false;
        }
        // Keep a copy: the document is gone after the load.
        read.args = detail::NewArray();
        for (std::size_t i = 0; i < ja::Count(args); ++i) {
            std::string copyError;
            // Writing the item out and parsing it again gives a copy that shares nothing with the
            // document.
            JTokenPtr item = ja::Parse(ja::Compact(ja::Item(args, i)), copyError);
            if (!item) {
                error = "args[" + std::to_string(i) + "]: " + copyError;
                return false;
            }
            ja::Append(*read.args, std::move(item));
        }
    }
    out = std::move(read);
    // A copy's call into the copied subtree goes to the copy's object.
    const std::string& source = ctx.cloneSource;
    const std::string& target = out.target;
    // The '/' test keeps siblings apart: with source "/A/Item", "/A/Item/Icon" matches but
    // "/A/Item2" does not.
    if (!source.empty() &&
        (target == source ||
         (target.starts_with(source) && target.size() > source.size() && target[source.size()] == '/'))) {
        out.targetsCopy = true;
        // Points into the caller's object, so out must stay at the same address until the deferred
        // step has run. Before then copiedTarget is unset and running the call fails.
        PersistentCall* place = &out;
        ctx.Defer([place](LoadContext& c, std::string& e) {
            GameObject* found = c.ResolvePath(place->target);
            if (found == nullptr) {
                e = "no object at '" + place->target + "' in the copy";
                return false;
            }
            place->copiedTarget = found;
            return true;
        });
    }
    return true;
}

JTokenPtr FieldCodec<PersistentCall>::Write(const PersistentCall& value) {
    JTokenPtr object = ja::MakeObject();
    // A copy's call names the copied object by where it is now, so a copy of the copy finds its own.
    const GameObject* copied = value.targetsCopy ? value.copiedTarget.get() : nullptr;
    // If the copied object is gone, the path as it was loaded is written instead.
    const std::string target = copied != nullptr ? copied->GetPath() : value.target;
    if (!target.empty()) ja::Set(*object, "target", ja::MakeString(target));
    ja::Set(*object, "call", ja::MakeString(value.call));
    // Null is left out, not written as an empty array, which on reading back would stop the
    // event's values from being passed.
    if (value.args) ja::Set(*object, "args", value.args);
    return object;
}

} // namespace bc
