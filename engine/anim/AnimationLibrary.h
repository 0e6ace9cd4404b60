#pragma once
// Loads animator controllers and clip files from the content directory and
// keeps them: each file is read once per world, and a file that fails to load
// is reported once (every problem, with the file and the field) and then
// stays unavailable. Paths are resource paths without the extension:
// "Animations/LoadingCurtain" is <assets>/Animations/LoadingCurtain.json.
// The file format is described in engine/anim/README.md.

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bc {

class AnimationLibrary : public WorldService {
public:
    // Reads from the world's assets directory.
    explicit AnimationLibrary(World& world);

    // Null when the file is missing or malformed (logged).
    [[nodiscard]] std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    [[nodiscard]] std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);

    // Offers a controller built in code under a path, as if it had been loaded
    // from there; false (logged) when it is inconsistent.
    bool AddController(std::string_view path, std::shared_ptr<AnimatorController> controller);

    // Every problem reported so far, each "file: field: message" as logged,
    // for tools that check all content at once.
    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

private:
    [[nodiscard]] static std::string Key(std::string_view path);
    bool ReadFile(const std::string& key, std::string& text);
    void Report(std::vector<std::string> errors);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::string> errors_;
};

} // namespace bc
