#pragma once
// Component types by name, with the fields a scene or prefab file may set and
// the methods that buttons, animation events and the driver may call.
//
//   void MenuManager::Describe(TypeInfo<MenuManager>& t) {
//       t.Field("currentMenu", &MenuManager::currentMenu);  // "Menus/MainMenu" resolves to the Menu
//       t.Method("LoadLevel", &MenuManager::LoadLevel);     // int argument from JSON
//   }
//   TypeRegistry::Instance().Register<MenuManager>("MenuManager");
//
// Field values are JSON. Supported field types: bool, the integer and floating
// types, enums (as integers), std::string, Vector2, Vector3, Color, pointers to
// GameObject or to a component type (a path, resolved once the whole file is
// built: "/Root/Child" from the file's roots, "Child/Leaf" from the object that
// holds the field, "" for none), and std::vector of these. A type with its own
// JSON form specialises FieldCodec<T>.
//
// Registration is explicit (each library has a RegisterXTypes function): static
// registrars in static libraries are dropped by the linker.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/json/JsonFwd.h"

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bc {

// Collects path references while a file is built and resolves them at the end.
class LoadContext {
public:
    using Fixup = std::function<bool(LoadContext&, std::string& error)>;

    // The file being built and the objects it made.
    std::string file;
    std::vector<GameObject*> roots;
    // The object whose component is being filled (relative paths start here).
    GameObject* owner = nullptr;
    // When copying an object: paths into the original's subtree (which starts
    // at cloneSource) lead into the copy (cloneRoot) instead.
    std::string cloneSource;
    GameObject* cloneRoot = nullptr;

    // The field being read, for messages ("Button.target").
    std::string field;

    void Defer(Fixup fixup) { fixups_.push_back({owner, field, std::move(fixup)}); }
    // Runs every deferred resolution; false with the first error.
    bool ResolveAll(std::string& error);
    // A path from the owner ("a/b"), from the file's roots ("/Root/a"), then
    // among the loaded scenes' objects.
    [[nodiscard]] GameObject* ResolvePath(std::string_view path) const;

private:
    struct Pending {
        GameObject* owner;
        std::string field;
        Fixup fixup;
    };
    std::vector<Pending> fixups_;
};

template <class T, class Enable = void>
struct FieldCodec; // Read(const JToken&, T&, LoadContext&, std::string& error) -> bool; Write(const T&) ->
                   // JTokenPtr

#define BC_DECLARE_FIELD_CODEC(TYPE)                                                                         \
    template <> struct FieldCodec<TYPE> {                                                                    \
        static bool Read(const JToken& value, TYPE& out, LoadContext& ctx, std::string& error);              \
        static JTokenPtr Write(const TYPE& value);                                                           \
    }
BC_DECLARE_FIELD_CODEC(bool);
BC_DECLARE_FIELD_CODEC(int);
BC_DECLARE_FIELD_CODEC(long);
BC_DECLARE_FIELD_CODEC(long long);
BC_DECLARE_FIELD_CODEC(unsigned int);
BC_DECLARE_FIELD_CODEC(float);
BC_DECLARE_FIELD_CODEC(double);
BC_DECLARE_FIELD_CODEC(std::string);
BC_DECLARE_FIELD_CODEC(Vector2);
BC_DECLARE_FIELD_CODEC(Vector3);
BC_DECLARE_FIELD_CODEC(Color);
#undef BC_DECLARE_FIELD_CODEC

namespace detail {
bool ReadIntegerForEnum(const JToken& value, long long& out, std::string& error);
JTokenPtr WriteIntegerForEnum(long long value);
bool ReadPathText(const JToken& value, std::string& out, std::string& error);
JTokenPtr WritePathText(const std::string& path);
bool ReadArray(const JToken& value, std::size_t& count, std::string& error);
const JToken& ArrayItem(const JToken& value, std::size_t index);
JTokenPtr NewArray();
void AppendToArray(JToken& array, JTokenPtr item);
GameObject* ObjectOf(Component* c);
// TypeRegistry::NameOf, for the codecs above the registry's declaration.
std::string TypeNameOf(std::type_index type);
} // namespace detail

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const JToken& value, E& out, LoadContext&, std::string& error) {
        long long v = 0;
        if (!detail::ReadIntegerForEnum(value, v, error)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static JTokenPtr Write(const E& value) {
        return detail::WriteIntegerForEnum(static_cast<long long>(value));
    }
};

template <> struct FieldCodec<GameObject*> {
    static bool Read(const JToken& value, GameObject*& out, LoadContext& ctx, std::string& error);
    static JTokenPtr Write(GameObject* const& value);
};

// A reference to a component: the path names the object, which must carry a
// component of that type.
template <class C> struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const JToken& value, C*& out, LoadContext& ctx, std::string& error) {
        std::string path;
        if (!detail::ReadPathText(value, path, error)) return false;
        out = nullptr;
        if (path.empty()) return true;
        ctx.Defer([&out, path](LoadContext& c, std::string& err) {
            GameObject* o = c.ResolvePath(path);
            if (o == nullptr) {
                err = "no object at '" + path + "'";
                return false;
            }
            out = o->GetComponent<C>();
            if (out == nullptr) {
                err = "object '" + path + "' has no " + detail::TypeNameOf(typeid(C)) + " component";
                return false;
            }
            return true;
        });
        return true;
    }
    static JTokenPtr Write(C* const& value) {
        GameObject* o = detail::ObjectOf(value);
        return detail::WritePathText(o != nullptr ? o->GetPath() : std::string());
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const JToken& value, std::vector<T>& out, LoadContext& ctx, std::string& error) {
        std::size_t count = 0;
        if (!detail::ReadArray(value, count, error)) return false;
        // Sized first: deferred references keep pointers into the elements.
        out.assign(count, T{});
        for (std::size_t i = 0; i < count; ++i)
            if (!FieldCodec<T>::Read(detail::ArrayItem(value, i), out[i], ctx, error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        return true;
    }
    static JTokenPtr Write(const std::vector<T>& value) {
        JTokenPtr array = detail::NewArray();
        for (const T& item : value)
            detail::AppendToArray(*array, FieldCodec<T>::Write(item));
        return array;
    }
};

// How a method is called with JSON arguments (an array, possibly empty).
using MethodInvoker = std::function<bool(Component&, const JToken& args, std::string& error)>;

struct FieldDesc {
    std::string name;
    std::function<bool(Component&, const JToken&, LoadContext&, std::string&)> read;
    std::function<JTokenPtr(const Component&)> write;
};

struct MethodDesc {
    std::string name;
    std::size_t arity = 0;
    MethodInvoker invoke;
};

struct TypeDesc {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<MethodDesc> methods;

    [[nodiscard]] const FieldDesc* FindField(std::string_view fieldName) const;
    [[nodiscard]] const MethodDesc* FindMethod(std::string_view methodName) const;
};

namespace detail {
// Object and component arguments are paths, resolved from the called
// component's object once every argument is read (ctx.ResolveAll).
template <class A>
bool ReadArgument(const JToken& args, std::size_t index, std::decay_t<A>& out, LoadContext& ctx,
                  std::string& error) {
    return FieldCodec<std::decay_t<A>>::Read(ArrayItem(args, index), out, ctx, error);
}
bool CheckArity(const JToken& args, std::size_t arity, std::string& error);
} // namespace detail

template <class T> class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& desc) : desc_(desc) {}

    // A data member of T or of one of its bases.
    template <class F, class B>
    requires std::is_base_of_v<B, T> TypeInfo& Field(std::string name, F B::*member) {
        desc_.fields.push_back(FieldDesc{
            std::move(name),
            [member](Component& c, const JToken& v, LoadContext& ctx, std::string& err) {
                return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx, err);
            },
            [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // A field read and written through accessors (for values with side effects).
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeInfo& Property(std::string name, V (B::*getter)() const,
                                                        void (B::*setter)(V)) {
        using D = std::decay_t<V>;
        // A reference is resolved after the whole file is built, into the
        // place it was read to: a setter's temporary would be gone by then.
        static_assert(!std::is_pointer_v<D>, "references to objects or components must be plain Fields");
        desc_.fields.push_back(
            FieldDesc{std::move(name),
                      [setter](Component& c, const JToken& v, LoadContext& ctx, std::string& err) {
                          D value{};
                          if (!FieldCodec<D>::Read(v, value, ctx, err)) return false;
                          (static_cast<T&>(c).*setter)(value);
                          return true;
                      },
                      [getter](const Component& c) {
                          return FieldCodec<D>::Write((static_cast<const T&>(c).*getter)());
                      }});
        return *this;
    }

    template <class B, class... A>
    requires std::is_base_of_v<B, T> TypeInfo& Method(std::string name, void (B::*method)(A...)) {
        desc_.methods.push_back(MethodDesc{
            std::move(name), sizeof...(A), [method](Component& c, const JToken& args, std::string& err) {
                return Call(static_cast<T&>(c), method, args, err, std::index_sequence_for<A...>{});
            }});
        return *this;
    }

private:
    template <class B, class... A, std::size_t... I>
    static bool Call(T& self, void (B::*method)(A...), const JToken& args, std::string& err,
                     std::index_sequence<I...>) {
        if (!detail::CheckArity(args, sizeof...(A), err)) return false;
        std::tuple<std::decay_t<A>...> values;
        LoadContext ctx;
        ctx.owner = self.gameObject();
        ctx.field = "argument";
        if (!(detail::ReadArgument<A>(args, I, std::get<I>(values), ctx, err) && ...)) return false;
        if (!ctx.ResolveAll(err)) return false;
        (self.*method)(std::get<I>(values)...);
        return true;
    }

    TypeDesc& desc_;
};

// Values that belong to no component: static game state such as
// "GlobalVariables.numberOfWorldUnlocked", read and set by the driver.
struct StaticFieldDesc {
    std::string name; // "Type.field"
    std::function<JTokenPtr()> get;
    std::function<bool(const JToken&, std::string&)> set;
};

class TypeRegistry {
public:
    [[nodiscard]] static TypeRegistry& Instance();

    // Registers T under the name; T::Describe(TypeInfo<T>&) lists its fields and methods.
    template <class T> void Register(std::string name) {
        TypeDesc& d = Add(name, typeid(T));
        d.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeInfo<T> info(d);
        T::Describe(info);
    }

    // More fields or methods for a registered type, from the code that
    // registers it: values only scenarios and tools read, which the type's own
    // Describe (what scene files set) need not list.
    //   registry.Extend<LevelGenerator>().Field("sideFoodOrders", &LevelGenerator::sideFoodOrders);
    template <class T> TypeInfo<T> Extend() {
        TypeDesc* d = Registered(typeid(T));
        assert(d != nullptr && "Extend a type after registering it");
        return TypeInfo<T>(*d);
    }

    // Registering a name again replaces its entry, as Register does for types.
    template <class V> void StaticField(std::string qualifiedName, V* variable) {
        StaticFieldDesc desc{std::move(qualifiedName), [variable] { return FieldCodec<V>::Write(*variable); },
                             [variable](const JToken& v, std::string& err) {
                                 LoadContext none;
                                 return FieldCodec<V>::Read(v, *variable, none, err);
                             }};
        for (StaticFieldDesc& existing : statics_)
            if (existing.name == desc.name) {
                existing = std::move(desc);
                return;
            }
        statics_.push_back(std::move(desc));
    }

    [[nodiscard]] const TypeDesc* Find(std::string_view name) const;
    [[nodiscard]] const TypeDesc* Find(std::type_index type) const;
    [[nodiscard]] const TypeDesc* Describe(const Component& c) const { return Find(typeid(c)); }
    // The name the type was registered under, else its demangled C++ name
    // ("bc::test::Probe"), so messages about a type nobody registered still
    // say which one. The text lives as long as the registry.
    [[nodiscard]] std::string_view NameOf(std::type_index type) const;
    [[nodiscard]] const StaticFieldDesc* FindStatic(std::string_view qualifiedName) const;
    [[nodiscard]] std::vector<std::string> TypeNames() const;

private:
    TypeDesc& Add(const std::string& name, std::type_index type);
    [[nodiscard]] TypeDesc* Registered(std::type_index type) const {
        const auto it = byType_.find(type);
        return it != byType_.end() ? it->second : nullptr;
    }

    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::unordered_map<std::string, TypeDesc*> byName_;
    std::unordered_map<std::type_index, TypeDesc*> byType_;
    std::vector<StaticFieldDesc> statics_;
    // Demangled names of unregistered types, kept for the views NameOf hands out.
    mutable std::unordered_map<std::type_index, std::string> cppNames_;
};

// Calls a method by name ("LoadLevel" or "MenuManager.LoadLevel") on the
// components of an object that have it; false with a message when none has.
bool InvokeMethod(GameObject& target, std::string_view qualifiedName, const JToken& args, std::string& error);

} // namespace bc
