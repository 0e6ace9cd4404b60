#pragma once
// The one seeded random generator of the process. Integer ranges include both
// ends. The generator and the mappings are our own, so a seed gives the same
// sequence with every compiler and standard library.

#include <cstdint>

namespace bc {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [min, max], both ends included; min > max swaps them.
    [[nodiscard]] static int Range(int min, int max);
    // Uniform float in [min, max].
    [[nodiscard]] static float Range(float min, float max);
    // Uniform float in [0, 1].
    [[nodiscard]] static float value();
    [[nodiscard]] static std::uint32_t NextUInt();
};

} // namespace bc
