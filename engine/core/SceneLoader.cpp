/*
 * Turns JSON documents into GameObject trees and places them in a scene or under a parent. A
 * Builder walks the nodes recursively and opens prefab files as it meets them, while one
 * LoadContext, shared by the whole build, carries the current file name and what the field readers
 * leave for later. The order is fixed: build everything detached, call ResolveAll, then attach, so
 * a failure leaves the scene as it was. Copying a live object takes the same road, written out as
 * JSON first and built from that.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <fstream>
#include <map>
#include <span>
#include <sstream>

namespace bc {

namespace ja = json_access;

namespace {

// Prefabs may place prefabs; a cycle or a runaway chain stops here.
constexpr int MAX_PREFAB_DEPTH = 16;

constexpr const char* OUTSIDE_ASSETS =
    "it must be relative and stay inside the assets folder (no \"..\", \".\" or empty segments)";

// Binary mode hands the bytes to the parser unchanged. The error text is written only when the
// file cannot be opened.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// One build of one file: the documents it reads and where errors point.
class Builder {
public:
    // Both arguments are kept as references, so the caller's directory and context must outlive
    // the builder.
    Builder(const std::filesystem::path& assetsDir, LoadContext& ctx) : assetsDir_(assetsDir), ctx_(ctx) {}

    // Returns a detached tree, or null with error_ set. The depth counts prefab files entered, not
    // levels of children. A node with a "prefab" member goes to BuildInstance, which comes back
    // here for the root of that file.
    std::unique_ptr<GameObject> BuildObject(const JToken& node, const std::string& parentPath, int depth) {
        if (!ja::IsObject(node))
            return Fail(parentPath, "", "an object must be a JSON object, found " + ja::KindOf(node));
        if (ja::Has(node, "prefab")) return BuildInstance(node, parentPath, depth);
        std::string name = "GameObject";
        if (ja::Has(node, "name")) {
            const std::optional<std::string> n = ja::String(ja::Member(node, "name"));
            if (!n) return Fail(parentPath, "name", "expected a string");
            name = *n;
        }
        // Paths grow from an empty parent: a root "Menu" is "/Menu" and its child "Lock" is
        // "/Menu/Lock". They are used in error messages.
        const std::string path = parentPath + "/" + name;
        static const char* const known[] = {"name", "active", "rect", "components", "children"};
        // An unknown member fails the build, so a misspelt key is reported instead of being
        // silently ignored.
        if (!CheckKeys(node, known, path)) return nullptr;
        auto object = GameObject::New(name);
        // On failure the unique_ptr frees the half-built object, and the null travels up through
        // every caller until the whole build is given up.
        if (!ApplyObjectFields(*object, node, path)) return nullptr;
        if (!AddChildren(*object, node, path, depth)) return nullptr;
        return object;
    }

    const std::string& error() const { return error_; }

    // Reads and parses a file under assets/, once per build.
    const JToken* Document(const std::string& resourcePath) {
        // The returned pointer stays good as long as the builder, because documents_ owns the
        // token and nothing erases entries. Only files that parsed are stored.
        if (auto it = documents_.find(resourcePath); it != documents_.end()) return it->second.get();
        std::string text;
        std::string err;
        // Prefab names come from inside content files, so each is checked before it is joined to
        // assetsDir_. An absolute path on the right of the / operator would replace the directory
        // altogether.
        if (!IsSafeRelativePath(resourcePath)) {
            error_ = "refused the prefab path \"" + resourcePath + "\": " + OUTSIDE_ASSETS;
            return nullptr;
        }
        if (!ReadFile(assetsDir_ / (resourcePath + ".json"), text, err)) {
            error_ = err;
            return nullptr;
        }
        JTokenPtr doc = ja::Parse(text, err);
        if (!doc) {
            error_ = resourcePath + ".json: " + err;
            return nullptr;
        }
        return documents_.emplace(resourcePath, std::move(doc)).first->second.get();
    }

    // Stores the message and returns null, so a caller can fail in one statement. With file
    // "Scenes/Main.json", an empty object path and field "name", the text starts
    // "Scenes/Main.json: /: name: ".
    std::unique_ptr<GameObject> Fail(const std::string& objectPath, const std::string& field,
                                     const std::string& why) {
        error_ = ctx_.file + ": " + (objectPath.empty() ? std::string("/") : objectPath) +
                 (field.empty() ? std::string() : ": " + field) + ": " + why;
        return nullptr;
    }

private:
    // Fail for the methods that return bool.
    bool Rejected(const std::string& objectPath, const std::string& field, const std::string& why) {
        Fail(objectPath, field, why);
        return false;
    }

    // Reports the first key that is not in known, comparing by text and case. An empty object
    // passes.
    bool CheckKeys(const JToken& node, std::span<const char* const> known, const std::string& path) {
        for (const std::string& key : ja::Keys(node)) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || key == k;
            if (!ok) {
                Fail(path, key, "unknown member");
                return false;
            }
        }
        return true;
    }

    // "active", "rect" and "components" of an object or an override.
    bool ApplyObjectFields(GameObject& object, const JToken& node, const std::string& path) {
        // An absent member leaves the object's value alone. That lets the same method fill a new
        // object and lay an override over a prefab's copy.
        if (ja::Has(node, "active")) {
            const std::optional<bool> a = ja::Bool(ja::Member(node, "active"));
            if (!a) return Rejected(path, "active", "expected true or false");
            object.SetActive(*a);
        }
        if (ja::Has(node, "rect") && !ApplyRect(object.rectTransform, ja::Member(node, "rect"), path))
            return false;
        if (ja::Has(node, "components")) {
            const JToken& list = ja::Member(node, "components");
            if (!ja::IsArray(list)) return Rejected(path, "components", "expected an array");
            for (std::size_t i = 0; i < ja::Count(list); ++i)
                if (!ApplyComponent(object, ja::Item(list, i), path)) return false;
        }
        return true;
    }

    // Writes into rect key by key, so members that are not named keep their values. Keys before a
    // bad one have already been applied by then, which does no harm because the failure discards
    // the whole tree.
    bool ApplyRect(RectTransform& rect, const JToken& node, const std::string& path) {
        if (!ja::IsObject(node)) return Rejected(path, "rect", "expected an object");
        // A throwaway context: whatever a codec notes in it is dropped on return and never reaches
        // ResolveAll.
        LoadContext none;
        std::string err;
        for (const std::string& key : ja::Keys(node)) {
            const JToken& v = ja::Member(node, key);
            bool ok = true;
            if (key == "anchorMin")
                ok = FieldCodec<Vector2>::Read(v, rect.anchorMin, none, err);
            else if (key == "anchorMax")
                ok = FieldCodec<Vector2>::Read(v, rect.anchorMax, none, err);
            else if (key == "anchors") {
                // both anchors at once: [minX, minY, maxX, maxY]
                Color four{};
                // The Color codec serves as a reader of four floats: [0, 0.5, 1, 1] gives
                // anchorMin (0, 0.5) and anchorMax (1, 1).
                ok = FieldCodec<Color>::Read(v, four, none, err);
                // Colours may also be written as text such as "#ffffffff", so a successful read
                // does not prove that the value was an array of four.
                if (ok && (!ja::IsArray(v) || ja::Count(v) != 4)) {
                    ok = false;
                    err = "expected [minX, minY, maxX, maxY]";
                }
                rect.anchorMin = {four.r, four.g};
                rect.anchorMax = {four.b, four.a};
            } else if (key == "pivot")
                ok = FieldCodec<Vector2>::Read(v, rect.pivot, none, err);
            else if (key == "pos")
                ok = FieldCodec<Vector2>::Read(v, rect.anchoredPosition, none, err);
            else if (key == "size")
                ok = FieldCodec<Vector2>::Read(v, rect.sizeDelta, none, err);
            else if (key == "z")
                ok = FieldCodec<float>::Read(v, rect.localPosition.z, none, err);
            else if (key == "scale")
                ok = FieldCodec<Vector3>::Read(v, rect.localScale, none, err);
            else if (key == "rotation")
                ok = FieldCodec<float>::Read(v, rect.localRotation, none, err);
            else {
                ok = false;
                err = "unknown member";
            }
            if (!ok) return Rejected(path, "rect." + key, err);
        }
        return true;
    }

    // A component entry: a new component, or new field values for the one of
    // that type the object already has (prefab overrides).
    bool ApplyComponent(GameObject& object, const JToken& node, const std::string& path) {
        if (!ja::IsObject(node)) return Rejected(path, "components", "each component must be an object");
        const std::optional<std::string> typeName = ja::String(ja::Member(node, "type"));
        if (!typeName) return Rejected(path, "components", "a component needs a \"type\"");
        const TypeDesc* desc = TypeRegistry::Instance().Find(*typeName);
        // A registered type without a create function is refused too, even where the object
        // already has such a component.
        if (desc == nullptr || !desc->create) return Rejected(path, *typeName, "unknown component type");
        Component* target = nullptr;
        // Types are matched by descriptor, and the last match wins. Two "Image" entries on one
        // object therefore end in one Image, with the second entry's fields written over the
        // first's.
        for (const auto& c : object.components())
            if (TypeRegistry::Instance().Describe(*c) == desc) target = c.get();
        if (target == nullptr) target = object.AttachComponent(desc->create());
        // The context tells the field reader which object and field it is working on, so owner and
        // field must be set before each read.
        ctx_.owner = &object;
        for (const std::string& key : ja::Keys(node)) {
            // "type" chose the descriptor above and is not a field of the component.
            if (key == "type") continue;
            const FieldDesc* field = desc->FindField(key);
            if (field == nullptr) return Rejected(path, *typeName + "." + key, "no such field");
            std::string err;
            ctx_.field = *typeName + "." + key;
            if (!field->read(*target, ja::Member(node, key), ctx_, err))
                return Rejected(path, ctx_.field, err);
        }
        return true;
    }

    // Passes depth on unchanged, so deep nesting inside one file does not use up the prefab limit.
    // Each child is attached only once its own subtree is complete.
    bool AddChildren(GameObject& object, const JToken& node, const std::string& path, int depth) {
        if (!ja::Has(node, "children")) return true;
        const JToken& list = ja::Member(node, "children");
        if (!ja::IsArray(list)) return Rejected(path, "children", "expected an array");
        for (std::size_t i = 0; i < ja::Count(list); ++i) {
            std::unique_ptr<GameObject> child = BuildObject(ja::Item(list, i), path, depth);
            if (!child) return false;
            object.AddChild(std::move(child));
        }
        return true;
    }

    // Builds the prefab's root from its own file, then lays the instance over it in a fixed order:
    // name, own fields, overrides, extra children. Later steps work on what the earlier ones left,
    // so the order is part of the format.
    std::unique_ptr<GameObject> BuildInstance(const JToken& node, const std::string& parentPath, int depth) {
        static const char* const known[] = {"prefab",     "name",      "active",  "rect",
                                            "components", "overrides", "children"};
        if (!CheckKeys(node, known, parentPath)) return nullptr;
        const std::optional<std::string> prefab = ja::String(ja::Member(node, "prefab"));
        if (!prefab) return Fail(parentPath, "prefab", "expected a prefab path");
        // A scene starts at depth 0, so a prefab that places itself is entered at depths 0 to 15,
        // and the attempt at depth 16 stops the build with an error.
        if (depth >= MAX_PREFAB_DEPTH)
            return Fail(parentPath, "prefab", "prefabs nest too deep (a cycle?) at " + *prefab);
        const JToken* doc = Document(*prefab);
        // error_ already holds the reason from Document. Fail puts the new text together before it
        // assigns, so the old message ends up inside the new one, behind the place that asked for
        // the prefab.
        if (doc == nullptr) return Fail(parentPath, "prefab", error_);
        if (!ja::IsObject(*doc) || !ja::IsObject(ja::Member(*doc, "root")))
            return Fail(parentPath, "prefab", *prefab + ".json has no \"root\" object");
        const std::string savedFile = ctx_.file;
        // Errors inside the prefab must name the prefab's file. The old name is put back straight
        // after the build, since the rest of this node belongs to the outer file.
        ctx_.file = *prefab + ".json";
        // The empty parent path makes error paths start again at the prefab's own root, to match
        // the file named in the message.
        std::unique_ptr<GameObject> object = BuildObject(ja::Member(*doc, "root"), "", depth + 1);
        ctx_.file = savedFile;
        if (!object) return nullptr;
        if (ja::Has(node, "name")) {
            const std::optional<std::string> n = ja::String(ja::Member(node, "name"));
            if (!n) return Fail(parentPath, "name", "expected a string");
            object->name = *n;
        }
        // Uses the final name: a prefab root "ShelfSlot" renamed "Slot3" under "/Shelf" is
        // reported as "/Shelf/Slot3".
        const std::string path = parentPath + "/" + object->name;
        if (!ApplyObjectFields(*object, node, path)) return nullptr;
        if (ja::Has(node, "overrides")) {
            const JToken& overrides = ja::Member(node, "overrides");
            if (!ja::IsObject(overrides)) return Fail(path, "overrides", "expected an object of child paths");
            for (const std::string& childPath : ja::Keys(overrides)) {
                // The key is looked up from the instance's root, in the tree as it stands after
                // the overrides handled so far.
                GameObject* child = object->Find(childPath);
                if (child == nullptr)
                    return Fail(path, "overrides." + childPath, "the prefab has no such child");
                const JToken& o = ja::Member(overrides, childPath);
                static const char* const allowed[] = {"name", "active", "rect", "components", "children"};
                if (!ja::IsObject(o) || !CheckKeys(o, allowed, path + "/" + childPath)) {
                    // CheckKeys writes its own message, and an earlier error would have ended the
                    // build, so error_ is empty here only when the override is not an object.
                    if (error_.empty()) Fail(path, "overrides." + childPath, "expected an object");
                    return nullptr;
                }
                if (!ApplyObjectFields(*child, o, path + "/" + childPath)) return nullptr;
                if (!AddChildren(*child, o, path + "/" + childPath, depth)) return nullptr;
                // The child is renamed last, so the messages above still show the path as the
                // overrides key spells it.
                if (ja::Has(o, "name")) {
                    const std::optional<std::string> n = ja::String(ja::Member(o, "name"));
                    if (!n) return Fail(path + "/" + childPath, "name", "expected a string");
                    child->name = *n;
                }
            }
        }
        // Added after the overrides, so no override path can reach the children listed here.
        if (!AddChildren(*object, node, path, depth)) return nullptr;
        return object;
    }

    const std::filesystem::path& assetsDir_;
    // Shared by all nested prefabs, so one ResolveAll at the end covers the references of the
    // whole tree.
    LoadContext& ctx_;
    std::map<std::string, JTokenPtr> documents_;
    std::string error_;
};

// Lets callers write a path either way: "Prefabs/Tip.json" and "Prefabs/Tip" both give
// "Prefabs/Tip". Only one ".json" is taken off.
std::string WithoutExtension(std::string_view path) {
    if (path.ends_with(".json")) path.remove_suffix(5);
    return std::string(path);
}

} // namespace

bool SceneLoader::BuildSceneDocument(const JToken& document, const std::string& file, Scene& scene,
                                     std::string& error) const {
    LoadContext ctx;
    ctx.file = file;
    Builder builder(assetsDir_, ctx);
    if (!ja::IsObject(document) || !ja::IsArray(ja::Member(document, "objects"))) {
        error = file + ": a scene file needs an \"objects\" array";
        return false;
    }
    const JToken& objects = ja::Member(document, "objects");
    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < ja::Count(objects); ++i) {
        std::unique_ptr<GameObject> root = builder.BuildObject(ja::Item(objects, i), "", 0);
        if (!root) {
            error = builder.error();
            return false;
        }
        // Moving the unique_ptr into the vector moves only the pointer, not the object, so the raw
        // pointer kept in ctx stays valid.
        ctx.roots.push_back(root.get());
        roots.push_back(std::move(root));
    }
    std::string err;
    // Must come before AddRoot, which refreshes the active state; objects must not awaken with
    // unresolved references. A failure here frees all the roots, and the scene gets none of them.
    if (!ctx.ResolveAll(err)) {
        error = file + ": " + err;
        return false;
    }
    for (auto& root : roots)
        scene.AddRoot(std::move(root));
    return true;
}

bool SceneLoader::LoadScene(const std::string& scenePath, Scene& scene, std::string& error) const {
    const std::string file = WithoutExtension(scenePath) + ".json";
    // Checked with the extension on, as the very string that is opened: "../Main" becomes
    // "../Main.json" and is refused for its first segment.
    if (!IsSafeRelativePath(file)) {
        error = "refused the scene path \"" + scenePath + "\": " + OUTSIDE_ASSETS;
        return false;
    }
    std::string text;
    if (!ReadFile(assetsDir_ / file, text, error)) return false;
    JTokenPtr document = ja::Parse(text, error);
    if (!document) {
        // Parse has put its reason in error; the file name goes in front of it.
        error = file + ": " + error;
        return false;
    }
    return BuildSceneDocument(*document, file, scene, error);
}

std::unique_ptr<GameObject> SceneLoader::BuildPrefab(std::string_view prefabPath, std::string& error) const {
    LoadContext ctx;
    ctx.file = WithoutExtension(prefabPath) + ".json";
    Builder builder(assetsDir_, ctx);
    // Document adds ".json" itself, so it must be given the bare path. It also makes the safety
    // check.
    const JToken* doc = builder.Document(WithoutExtension(prefabPath));
    if (doc == nullptr) {
        error = builder.error();
        return nullptr;
    }
    if (!ja::IsObject(*doc) || !ja::IsObject(ja::Member(*doc, "root"))) {
        error = ctx.file + ": a prefab file needs a \"root\" object";
        return nullptr;
    }
    // Starts at 1 because this file is already one prefab deep, so the limit allows the same chain
    // as for a prefab placed in a scene.
    std::unique_ptr<GameObject> root = builder.BuildObject(ja::Member(*doc, "root"), "", 1);
    if (!root) {
        error = builder.error();
        return nullptr;
    }
    ctx.roots.push_back(root.get());
    std::string err;
    if (!ctx.ResolveAll(err)) {
        error = ctx.file + ": " + err;
        return nullptr;
    }
    return root;
}

// The callback takes its own copy of assetsDir now, so a later change to the world's options does
// not reach it.
void InstallSceneLoader(World& world) {
    world.sceneManager().SetFileBuilder(
        [dir = world.options().assetsDir](const std::string& path, Scene& scene, std::string& error) {
            return SceneLoader(dir).LoadScene(path, scene, error);
        });
}

namespace {

// Falls back to the persistent scene when no scene is active. The object may awaken inside this
// call, so its references and name must be final before it.
GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (parent != nullptr) return parent->AddChild(std::move(object));
    World& world = World::Current();
    Scene* scene = world.activeScene() != nullptr ? world.activeScene() : &world.persistentScene();
    return scene->AddRoot(std::move(object));
}

// The JSON form of an object and its subtree, as a scene file would hold it.
JTokenPtr Serialise(const GameObject& object, std::string& error) {
    // Prefab links are not kept: what came from a prefab is written out in full, so building the
    // copy reads no files.
    JTokenPtr node = ja::MakeObject();
    ja::Set(*node, "name", ja::MakeString(object.name));
    // The object's own flag, not its effective state, or a copy taken from under an inactive
    // parent would stay off in an active place.
    ja::Set(*node, "active", ja::MakeBool(object.activeSelf()));
    const RectTransform& r = object.rectTransform;
    JTokenPtr rect = ja::MakeObject();
    // Every key written here has to be one that ApplyRect knows, as an unknown one would fail the
    // copy.
    ja::Set(*rect, "anchorMin", FieldCodec<Vector2>::Write(r.anchorMin));
    ja::Set(*rect, "anchorMax", FieldCodec<Vector2>::Write(r.anchorMax));
    ja::Set(*rect, "pivot", FieldCodec<Vector2>::Write(r.pivot));
    ja::Set(*rect, "pos", FieldCodec<Vector2>::Write(r.anchoredPosition));
    ja::Set(*rect, "size", FieldCodec<Vector2>::Write(r.sizeDelta));
    ja::Set(*rect, "z", FieldCodec<float>::Write(r.localPosition.z));
    ja::Set(*rect, "scale", FieldCodec<Vector3>::Write(r.localScale));
    ja::Set(*rect, "rotation", FieldCodec<float>::Write(r.localRotation));
    ja::Set(*node, "rect", rect);
    JTokenPtr components = ja::MakeArray();
    for (const auto& c : object.components()) {
        const TypeDesc* desc = TypeRegistry::Instance().Describe(*c);
        // One unregistered component anywhere in the subtree fails the whole copy, rather than
        // giving a copy that lacks it.
        if (desc == nullptr) {
            // typeid on a reference to the component names its derived type; on c it would name
            // the smart pointer.
            const Component& ref = *c;
            error = object.GetPath() + ": component " + typeid(ref).name() +
                    " is not registered and cannot be copied";
            return nullptr;
        }
        JTokenPtr entry = ja::MakeObject();
        ja::Set(*entry, "type", ja::MakeString(desc->name));
        for (const FieldDesc& f : desc->fields)
            ja::Set(*entry, f.name, f.write(*c));
        ja::Append(*components, entry);
    }
    ja::Set(*node, "components", components);
    JTokenPtr children = ja::MakeArray();
    for (const auto& child : object.children()) {
        JTokenPtr c = Serialise(*child, error);
        if (!c) return nullptr;
        ja::Append(*children, c);
    }
    ja::Set(*node, "children", children);
    return node;
}

} // namespace

// The builder and its parsed documents last for one call, so the prefab file is read again each
// time.
GameObject* Instantiate(std::string_view prefabPath, GameObject* parent) {
    std::string error;
    std::unique_ptr<GameObject> object =
        SceneLoader(World::Current().options().assetsDir).BuildPrefab(prefabPath, error);
    if (!object) {
        Log::Error("Instantiate(" + std::string(prefabPath) + "): " + error);
        return nullptr;
    }
    return Place(std::move(object), parent);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    std::string error;
    JTokenPtr node = Serialise(original, error);
    std::unique_ptr<GameObject> copy;
    if (node) {
        LoadContext ctx;
        // Only a label for messages here, since no such file is opened.
        ctx.file = "copy of " + original.GetPath();
        // Together with cloneRoot this gives ResolveAll both ends of the copy, so that references
        // into the original's subtree can be turned to the new one. cloneRoot has to wait until
        // the build has returned an object.
        ctx.cloneSource = original.GetPath();
        Builder builder(World::Current().options().assetsDir, ctx);
        copy = builder.BuildObject(*node, "", 0);
        if (copy) {
            ctx.cloneRoot = copy.get();
            // Dropping the copy leads to the shared error branch below, with the reason from
            // ResolveAll in error.
            if (!ctx.ResolveAll(error)) copy.reset();
        } else {
            error = builder.error();
        }
    }
    if (!copy) {
        Log::Error("Instantiate(" + original.GetPath() + "): " + error);
        return nullptr;
    }
    // Renamed after ResolveAll, so references resolve under the original name, and before Place,
    // so hooks that run on awakening see the final one. A copy of "Slot" is "Slot(Clone)".
    copy->name = original.name + "(Clone)";
    return Place(std::move(copy), parent);
}

} // namespace bc
