#pragma once
// Reading controller and clip files (format: engine/anim/README.md). Every
// problem is appended to `errors` as "<file>: <field>: <message>", the field
// written as a path into the document ("states[2].speed",
// "clips.Arriving.tracks[0].keys[1]"); a file with any problem yields null.

#include "engine/anim/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// Fetches a clip file a state names with "clipFile"; null with the reason.
using ClipFetcher =
    std::function<std::shared_ptr<const AnimationClip>(const std::string& path, std::string& error)>;

// `file` names the text in messages; `path` is stored as the controller's path.
[[nodiscard]] std::shared_ptr<AnimatorController>
ParseController(std::string_view text, const std::string& file, const std::string& path,
                const ClipFetcher& clips, std::vector<std::string>& errors);

// A clip file; `defaultName` is its name unless the file gives one.
[[nodiscard]] std::shared_ptr<AnimationClip> ParseClip(std::string_view text, const std::string& file,
                                                       const std::string& defaultName,
                                                       std::vector<std::string>& errors);

} // namespace bc
