/*
 * Turns resource paths into shared controllers and clips and keeps each result, null included, in
 * a map under a normalised key. Both loaders go through the same steps: key, map lookup, file
 * read, parse, report, store. Parsing a controller comes back into LoadClip through a callback for
 * the clip files it names, so controllers naming the same file share one clip. Problems go to the
 * log and to a growing list.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimationFile.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace bc {
namespace {

constexpr std::string_view EXTENSION = ".json";

} // namespace

AnimationLibrary::AnimationLibrary(World& world) : root_(world.options().assetsDir) {}

// Brings spellings of a path to one key: "/Animations/Curtain.json" and "Animations/Curtain" both
// give "Animations/Curtain". Case and inner slashes stay as written.
std::string AnimationLibrary::Key(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.ends_with(EXTENSION)) path.remove_suffix(EXTENSION.size());
    return std::string(path);
}

bool AnimationLibrary::ReadFile(const std::string& key, std::string& text) {
    const std::filesystem::path file = root_ / (key + std::string(EXTENSION));
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

void AnimationLibrary::Report(std::vector<std::string> errors) {
    for (std::string& e : errors) {
        Log::Error(e);
        errors_.push_back(std::move(e));
    }
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(std::string_view path) {
    const std::string key = Key(path);
    if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
    const std::string file = key + std::string(EXTENSION);
    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::string> errors;
    std::string text;
    if (!ReadFile(key, text)) {
        errors.push_back(file + ": cannot read the animator controller (looked under " + root_.string() +
                         ")");
    } else {
        // LoadClip reports a clip file's own problems; the text set in the callback is the reason
        // given to the controller that asked for it.
        controller = ParseController(
            text, file, key,
            [this](const std::string& clipPath, std::string& error) {
                auto clip = LoadClip(clipPath);
                if (!clip) error = "clip file '" + clipPath + "' did not load";
                return clip;
            },
            errors);
    }
    // One problem is enough to drop the controller, even if the parser returned one.
    if (!errors.empty()) {
        controller.reset();
        Report(std::move(errors));
    }
    // A null is stored too, so a failed file is neither read nor reported again.
    controllers_[key] = controller;
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(std::string_view path) {
    const std::string key = Key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    const std::string file = key + std::string(EXTENSION);
    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::string> errors;
    std::string text;
    if (!ReadFile(key, text)) {
        errors.push_back(file + ": cannot read the animation clip (looked under " + root_.string() + ")");
    } else {
        clip = ParseClip(text, file, std::filesystem::path(key).filename().string(), errors);
    }
    if (!errors.empty()) {
        clip.reset();
        Report(std::move(errors));
    }
    clips_[key] = clip;
    return clip;
}

// Replaces what the key held, even a remembered failure; whoever already holds the earlier
// controller keeps it.
bool AnimationLibrary::AddController(std::string_view path, std::shared_ptr<AnimatorController> controller) {
    const std::string key = Key(path);
    std::string problem = "no controller given";
    if (!controller || !controller->Validate(problem)) {
        Report({key + ": " + problem});
        return false;
    }
    controller->path = key;
    controllers_[key] = std::move(controller);
    return true;
}

} // namespace bc
