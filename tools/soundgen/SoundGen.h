#pragma once
// The game's clips, each synthesised from a recipe of its own: every sound
// path of StaticData, the interface click "Audio/btndown", and the two music
// loops "Audio/MenuMusic" and "Audio/GameplayMode". Written as 16-bit mono
// WAV files under <assets>/<path>.wav, where Resources finds them by path.
//
//   std::string error;
//   if (!bc::soundgen::GenerateAll(assetsDir, error)) ...

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc::soundgen {

// Peaks of the mixes: effects sit at -3 dBFS, music lower so effects are
// heard over it. Both stay clear of full scale.
inline constexpr float EFFECT_PEAK = 0.7f;
inline constexpr float MUSIC_PEAK = 0.45f;

// Every clip path the generator writes, in a fixed order.
[[nodiscard]] std::vector<std::string> ClipPaths();
// Whether the clip is a music loop (it then starts and ends in silence and
// lasts a whole number of bars, so it repeats without a seam).
[[nodiscard]] bool IsMusic(std::string_view path);
// The samples of a clip at SAMPLE_RATE; none for a path without a recipe.
[[nodiscard]] std::optional<std::vector<float>> Render(std::string_view path);
// Writes every clip; false with the first failure.
[[nodiscard]] bool GenerateAll(const std::filesystem::path& assetsDir, std::string& error);

} // namespace bc::soundgen
