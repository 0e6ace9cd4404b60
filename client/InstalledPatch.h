#pragma once
// The version code of the resource patch installed on top of this package,
// as the hot update found it in its local patch index: NONE (-1) while no
// patch is installed, which is also what a build without the hot update
// reports. The game-center identity reports it after the package's version
// code ("12.3"; "7.-1" with no patch).
//
//   InstalledPatch::SetVersionCode(index.PatchVersion);   // the hot update, after loading its index
//   std::int32_t patch = InstalledPatch::VersionCode();

#include <cstdint>

namespace bc {

class InstalledPatch {
public:
    static constexpr std::int32_t NONE = -1;

    [[nodiscard]] static std::int32_t VersionCode() { return versionCode_; }
    // NONE when the patches were removed.
    static void SetVersionCode(std::int32_t versionCode) { versionCode_ = versionCode; }

private:
    static inline std::int32_t versionCode_ = NONE;
};

} // namespace bc
