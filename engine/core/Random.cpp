/*
 * Produces random numbers from one process-wide generator. Each draw advances the shared state, so
 * results depend on the seed and on the order of all calls; without InitState the sequence starts
 * from the fixed constants.
 */
#include "engine/core/Random.h"

#include <utility>

namespace bc {
namespace {

// PCG32 (O'Neill): small state, good statistics, fully specified output.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;

    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask keeps the left shift below 32: rot 5 gives 27, and rot 0 gives 0 rather than an
        // undefined shift by 32.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

    void Seed(std::uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Generator() {
    static Pcg32 generator;
    return generator;
}

} // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().Seed(seed);
}

std::uint32_t Random::NextUInt() {
    return Generator().Next();
}

int Random::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1u;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32u) - ((std::uint64_t{1} << 32u) % span);
    // For Range(1, 6) the span is 6 and the limit 4294967292, so the top four draws are repeated.
    std::uint64_t r = 0;
    do {
        r = NextUInt();
    } while (span <= (std::uint64_t{1} << 32u) && r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // A float holds 24 bits exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace bc
