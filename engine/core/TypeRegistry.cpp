/*
 * Turns JSON into C++ field values and back, and keeps the table through which component types,
 * their fields and their methods are found by name. A codec's Read fills a plain value at once;
 * for an object reference it only checks the text and queues a fixup in the LoadContext, because
 * the named object may not exist yet. ResolveAll then runs the queue once the objects are built.
 * InvokeMethod goes from a name to a MethodDesc, whose invoker reads its arguments through the
 * same codecs. Failures return false with a message, to which callers add the place it came from.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/QualifiedName.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>

namespace bc {

namespace ja = json_access;

// ---- LoadContext ----

bool LoadContext::ResolveAll(std::string& error) {
    // Fixups may not add fixups, but be safe about it.
    for (std::size_t i = 0; i < fixups_.size(); ++i) {
        // Each fixup runs under the owner that was current when it was deferred, so "Child/Leaf"
        // starts from the object holding the field. The caller's owner is put back before the
        // result is looked at, so a failure restores it too.
        GameObject* saved = owner;
        owner = fixups_[i].owner;
        // Runs a copy: if the call deferred another fixup, the vector could reallocate and destroy
        // the callable while it runs. Indexing instead of iterating guards the loop in the same
        // way.
        Fixup fixup = fixups_[i].fixup;
        const bool ok = fixup(*this, error);
        owner = saved;
        if (!ok) {
            // Gives messages such as "/Menu/Play: Button.target: no object at 'Foo'". The first
            // failure ends the pass, so references later in the queue stay null.
            const std::string where =
                fixups_[i].owner != nullptr ? fixups_[i].owner->GetPath() : std::string("/");
            error = where + ": " + fixups_[i].field + ": " + error;
            return false;
        }
    }
    fixups_.clear();
    return true;
}

// Tries the cases from narrowest to widest: none, the owner itself, below the owner, the copied
// subtree, the file's roots, then the current world. A relative path never goes beyond the owner's
// Find.
GameObject* LoadContext::ResolvePath(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path == ".") return owner;
    if (path.front() != '/') return owner != nullptr ? owner->Find(path) : nullptr;
    // With cloneSource "/Menu", "/Menu/Play" becomes Find("Play") on the copy. The check for '/'
    // after the prefix keeps "/MenuBar" from matching. A path inside the source that the copy
    // lacks gives null here; it does not fall back to the original object.
    if (!cloneSource.empty() && cloneRoot != nullptr) {
        if (path == cloneSource) return cloneRoot;
        if (path.starts_with(cloneSource) && path.size() > cloneSource.size() &&
            path[cloneSource.size()] == '/')
            return cloneRoot->Find(path.substr(cloneSource.size() + 1));
    }
    // "/Root/a/b" splits into the root name "Root" and the remainder "a/b". Without a second
    // slash, substr(0, npos) takes the whole text as the root name.
    const std::string_view rest = path.substr(1);
    const std::size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    // Roots may share a name, so one that lacks the child does not end the search; the next root
    // of that name is tried.
    for (GameObject* root : roots)
        if (root->name == rootName) {
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->Find(rest.substr(slash + 1))) return found;
        }
    if (World* w = World::CurrentOrNull()) return w->FindAny(path);
    return nullptr;
}

// ---- Codecs ----

namespace {

// Leaves out untouched on failure, so a rejected value keeps the field's previous content.
template <class I> bool ReadInteger(const JToken& value, I& out, std::string& error) {
    const std::optional<long long> v = ja::Integer(value);
    if (!v) {
        error = "expected an integer, found " + ja::KindOf(value);
        return false;
    }
    // The upper bound is compared as unsigned so that it also holds for types whose maximum
    // exceeds long long; testing *v > 0 first keeps negatives from wrapping to huge values. For
    // unsigned int, -1 fails the lower bound and 4294967296 the upper one.
    if (*v < static_cast<long long>(std::numeric_limits<I>::min()) ||
        (*v > 0 && static_cast<unsigned long long>(*v) >
                       static_cast<unsigned long long>(std::numeric_limits<I>::max()))) {
        error = "integer " + std::to_string(*v) + " is out of range";
        return false;
    }
    out = static_cast<I>(*v);
    return true;
}

template <class F> bool ReadFloating(const JToken& value, F& out, std::string& error) {
    const std::optional<double> v = ja::Number(value);
    if (!v) {
        error = "expected a number, found " + ja::KindOf(value);
        return false;
    }
    out = static_cast<F>(*v);
    return true;
}

// [x, y, ...] or {"x": .., "y": ..}; missing members keep their value.
bool ReadComponents(const JToken& value, float* out, const char* const* names, std::size_t count,
                    std::size_t minimum, std::string& error) {
    // An array fills components from the front and leaves the rest as passed in: [1, 2] read over
    // (5, 6, 7) gives (1, 2, 7).
    if (ja::IsArray(value)) {
        const std::size_t n = ja::Count(value);
        if (n < minimum || n > count) {
            error = "expected " + std::to_string(minimum) + " to " + std::to_string(count) +
                    " numbers, found " + std::to_string(n);
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!ReadFloating(ja::Item(value, i), out[i], error)) return false;
        return true;
    }
    if (ja::IsObject(value)) {
        // An object may name any subset in any order, with no minimum. An unknown key is an error,
        // so a misspelt member is reported instead of silently ignored.
        for (const std::string& key : ja::Keys(value)) {
            std::size_t i = 0;
            while (i < count && key != names[i])
                ++i;
            if (i == count) {
                error = "unknown member '" + key + "'";
                return false;
            }
            if (!ReadFloating(ja::Member(value, key), out[i], error)) return false;
        }
        return true;
    }
    error = "expected an array of numbers, found " + ja::KindOf(value);
    return false;
}

// Values are written in array form even if they were read from an object.
JTokenPtr WriteComponents(const float* values, std::size_t count) {
    JTokenPtr array = ja::MakeArray();
    for (std::size_t i = 0; i < count; ++i)
        ja::Append(*array, ja::MakeFloat(static_cast<double>(values[i])));
    return array;
}

// Returns -1 for a character that is not a hex digit, which callers must check before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Defines both codec functions for one integer type. Reading checks the range of that type;
// writing widens to long long, which holds every value of the four types below.
#define BC_INTEGER_CODEC(TYPE)                                                                               \
    bool FieldCodec<TYPE>::Read(const JToken& value, TYPE& out, LoadContext&, std::string& error) {          \
        return ReadInteger(value, out, error);                                                               \
    }                                                                                                        \
    JTokenPtr FieldCodec<TYPE>::Write(const TYPE& value) {                                                   \
        return ja::MakeInt(static_cast<long long>(value));                                                   \
    }
BC_INTEGER_CODEC(int)
BC_INTEGER_CODEC(long)
BC_INTEGER_CODEC(long long)
BC_INTEGER_CODEC(unsigned int)
#undef BC_INTEGER_CODEC

bool FieldCodec<bool>::Read(const JToken& value, bool& out, LoadContext&, std::string& error) {
    const std::optional<bool> v = ja::Bool(value);
    if (!v) {
        error = "expected true or false, found " + ja::KindOf(value);
        return false;
    }
    out = *v;
    return true;
}
JTokenPtr FieldCodec<bool>::Write(const bool& value) {
    return ja::MakeBool(value);
}

bool FieldCodec<float>::Read(const JToken& value, float& out, LoadContext&, std::string& error) {
    return ReadFloating(value, out, error);
}
JTokenPtr FieldCodec<float>::Write(const float& value) {
    return ja::MakeFloat(static_cast<double>(value));
}

bool FieldCodec<double>::Read(const JToken& value, double& out, LoadContext&, std::string& error) {
    return ReadFloating(value, out, error);
}
JTokenPtr FieldCodec<double>::Write(const double& value) {
    return ja::MakeFloat(value);
}

bool FieldCodec<std::string>::Read(const JToken& value, std::string& out, LoadContext&, std::string& error) {
    const std::optional<std::string> v = ja::String(value);
    if (!v) {
        error = "expected a string, found " + ja::KindOf(value);
        return false;
    }
    out = *v;
    return true;
}
JTokenPtr FieldCodec<std::string>::Write(const std::string& value) {
    return ja::MakeString(value);
}

bool FieldCodec<Vector2>::Read(const JToken& value, Vector2& out, LoadContext&, std::string& error) {
    static const char* const names[] = {"x", "y"};
    // Starts from the current value so omitted members keep it, and works on a copy so that an
    // error halfway leaves out unchanged. The Vector3 and Color readers do the same.
    float v[2] = {out.x, out.y};
    if (!ReadComponents(value, v, names, 2, 2, error)) return false;
    out = {v[0], v[1]};
    return true;
}
JTokenPtr FieldCodec<Vector2>::Write(const Vector2& value) {
    const float v[2] = {value.x, value.y};
    return WriteComponents(v, 2);
}

bool FieldCodec<Vector3>::Read(const JToken& value, Vector3& out, LoadContext&, std::string& error) {
    static const char* const names[] = {"x", "y", "z"};
    float v[3] = {out.x, out.y, out.z};
    // The minimum of 2 lets a file give only x and y; z then keeps its value.
    if (!ReadComponents(value, v, names, 3, 2, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
JTokenPtr FieldCodec<Vector3>::Write(const Vector3& value) {
    const float v[3] = {value.x, value.y, value.z};
    return WriteComponents(v, 3);
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components in 0..1.
bool FieldCodec<Color>::Read(const JToken& value, Color& out, LoadContext&, std::string& error) {
    if (const std::optional<std::string> text = ja::String(value)) {
        const std::string& s = *text;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            // Each pass reads the two digits after position i into component i / 2. For "#ff8800"
            // the passes at i = 0, 2, 4 give 1, 136/255 (about 0.533) and 0, and the last returns
            // since 4 + 3 reaches the size 7. Alpha then stays 1; a nine-character text takes one
            // more pass for it.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]);
                const int lo = HexDigit(s[i + 2]);
                // A bad digit leaves the loop for the error below, with out still unchanged.
                if (hi < 0 || lo < 0) break;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
                if (i + 3 >= s.size()) {
                    out = {c[0], c[1], c[2], c[3]};
                    return true;
                }
            }
        }
        error = "expected a colour like \"#ff8800\" or \"#ff8800cc\", found \"" + s + "\"";
        return false;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float c[4] = {out.r, out.g, out.b, out.a};
    // Three numbers mean an opaque colour, whatever alpha the field had. In the object form a
    // missing "a" keeps the current alpha instead.
    if (ja::IsArray(value) && ja::Count(value) == 3) c[3] = 1.0f;
    if (!ReadComponents(value, c, names, 4, 3, error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
// Writes four numbers, not hex text, which would round each component to a step of 1/255.
JTokenPtr FieldCodec<Color>::Write(const Color& value) {
    const float v[4] = {value.r, value.g, value.b, value.a};
    return WriteComponents(v, 4);
}

bool FieldCodec<GameObject*>::Read(const JToken& value, GameObject*& out, LoadContext& ctx,
                                   std::string& error) {
    std::string path;
    if (!detail::ReadPathText(value, path, error)) return false;
    // Cleared before the path is resolved, so a field never keeps an old target when the path is
    // empty or the lookup fails.
    out = nullptr;
    if (path.empty()) return true;
    // Captures the path by value, as the local is gone when the fixup runs, but the field by
    // reference: the field must stay at the same address until ResolveAll.
    ctx.Defer([&out, path](LoadContext& c, std::string& err) {
        out = c.ResolvePath(path);
        if (out == nullptr) err = "no object at '" + path + "'";
        return out != nullptr;
    });
    return true;
}
// Null is written as "", which Read turns back into null.
JTokenPtr FieldCodec<GameObject*>::Write(GameObject* const& value) {
    return detail::WritePathText(value != nullptr ? value->GetPath() : std::string());
}

namespace detail {

// The functions in this namespace give the header's codec templates access to JSON values, for
// which the header includes only forward declarations.
bool ReadIntegerForEnum(const JToken& value, long long& out, std::string& error) {
    return ReadInteger(value, out, error);
}
JTokenPtr WriteIntegerForEnum(long long value) {
    return ja::MakeInt(value);
}

bool ReadPathText(const JToken& value, std::string& out, std::string& error) {
    // JSON null and "" both come out as an empty path, meaning no object.
    if (ja::IsNull(value)) {
        out.clear();
        return true;
    }
    const std::optional<std::string> v = ja::String(value);
    if (!v) {
        error = "expected an object path, found " + ja::KindOf(value);
        return false;
    }
    out = *v;
    return true;
}
JTokenPtr WritePathText(const std::string& path) {
    return ja::MakeString(path);
}

bool ReadArray(const JToken& value, std::size_t& count, std::string& error) {
    if (!ja::IsArray(value)) {
        error = "expected an array, found " + ja::KindOf(value);
        return false;
    }
    count = ja::Count(value);
    return true;
}
const JToken& ArrayItem(const JToken& value, std::size_t index) {
    return ja::Item(value, index);
}
JTokenPtr NewArray() {
    return ja::MakeArray();
}
void AppendToArray(JToken& array, JTokenPtr item) {
    ja::Append(array, std::move(item));
}
GameObject* ObjectOf(Component* c) {
    return c != nullptr ? c->gameObject() : nullptr;
}

std::string TypeNameOf(std::type_index type) {
    return std::string(TypeRegistry::Instance().NameOf(type));
}

bool CheckArity(const JToken& args, std::size_t arity, std::string& error) {
    // Anything but an array counts as zero arguments, so a method without parameters can be called
    // with null.
    const std::size_t given = ja::IsArray(args) ? ja::Count(args) : 0;
    if ((!ja::IsArray(args) && !ja::IsNull(args) && arity != 0) || given != arity) {
        error = "takes " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s") + ", given " +
                std::to_string(given);
        return false;
    }
    return true;
}

} // namespace detail

// ---- Descriptions ----

const FieldDesc* TypeDesc::FindField(std::string_view fieldName) const {
    // The first entry of that name wins. The pointer leads into the vector, so adding fields to
    // the type later may invalidate it; the same holds for methods.
    for (const FieldDesc& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodDesc* TypeDesc::FindMethod(std::string_view methodName) const {
    for (const MethodDesc& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registration does not depend on the order in which static objects are
    // initialised.
    static TypeRegistry registry;
    return registry;
}

TypeDesc& TypeRegistry::Add(const std::string& name, std::type_index type) {
    assert(name.find('.') == std::string::npos &&
           "a type name holds no dot: \"Type.Member\" splits at the first");
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Registering again (a second world in one process) starts afresh.
        TypeDesc& d = *it->second;
        // The name may now stand for another C++ type, and the old type must no longer lead to
        // this entry. The TypeDesc itself is reused, so pointers to it stay valid, while pointers
        // to its fields and methods do not.
        byType_.erase(d.type);
        d.fields.clear();
        d.methods.clear();
        d.type = type;
        byType_[type] = &d;
        return d;
    }
    // Each description is allocated separately because both maps hold raw pointers to it, which
    // must survive growth of the vector.
    types_.push_back(std::make_unique<TypeDesc>());
    TypeDesc& d = *types_.back();
    d.name = name;
    d.type = type;
    byName_[name] = &d;
    byType_[type] = &d;
    return d;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string_view TypeRegistry::NameOf(std::type_index type) const {
    // The returned view needs text that stays put: a registered name lives in its separately
    // allocated TypeDesc, and a cached one in an unordered_map node, which rehashing does not
    // move.
    if (const TypeDesc* d = Find(type)) return d->name;
    auto it = cppNames_.find(type);
    if (it == cppNames_.end()) {
        int status = 0;
        // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If demangling
        // fails, the raw type.name() is cached instead.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        it = cppNames_.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first;
    }
    return it->second;
}

const StaticFieldDesc* TypeRegistry::FindStatic(std::string_view qualifiedName) const {
    for (const StaticFieldDesc& s : statics_)
        if (s.name == qualifiedName) return &s;
    return nullptr;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    // Names come in order of first registration; registering one again keeps its place.
    for (const auto& t : types_)
        names.push_back(t->name);
    return names;
}

bool InvokeMethod(GameObject& target, std::string_view qualifiedName, const JToken& args,
                  std::string& error) {
    // "LoadLevel" leaves the type empty and matches every component with that method;
    // "MenuManager.LoadLevel" matches only components registered under that type name.
    const QualifiedName name = SplitQualifiedName(qualifiedName);
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Collect first: a method may add or remove components.
    std::vector<std::pair<Weak<Component>, const MethodDesc*>> calls;
    for (const auto& c : target.components()) {
        // Looks up the component's exact runtime type, so a class that is not registered itself is
        // skipped even if its base is.
        const TypeDesc* desc = registry.Describe(*c);
        if (desc == nullptr || (!name.type.empty() && desc->name != name.type)) continue;
        if (const MethodDesc* m = desc->FindMethod(name.member))
            calls.emplace_back(Weak<Component>(c.get()), m);
    }
    if (calls.empty()) {
        error = "no component on " + target.GetPath() + " has a method '" + std::string(qualifiedName) + "'";
        return false;
    }
    // One failing component does not stop the others. The result is false if any call failed, and
    // error then holds the last failure.
    bool ok = true;
    for (auto& [weak, method] : calls) {
        Component* c = weak.get();
        // An earlier call may have removed this component; it is skipped without counting as a
        // failure.
        if (c == nullptr) continue;
        std::string callError;
        bool called = false;
        // An exception becomes an ordinary error message, so the remaining components still get
        // their call.
        try {
            called = method->invoke(*c, args, callError);
        } catch (const std::exception& e) {
            callError = std::string("threw: ") + e.what();
        } catch (...) {
            callError = "threw an unknown exception";
        }
        if (!called) {
            // Produces, for example, "MenuManager.LoadLevel on /Menu: takes 1 argument, given 0".
            error = std::string(registry.Describe(*c)->name) + "." + method->name + " on " +
                    target.GetPath() + ": " + callError;
            ok = false;
        }
    }
    return ok;
}

} // namespace bc
