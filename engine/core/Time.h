#pragma once
// The frame clock, read by game code as plain static values. The world sets
// them at the start of every frame; game code may set timeScale.

#include <cstdint>

namespace bc {

struct Time {
    static inline float deltaTime = 0.0f;         // frame time × timeScale
    static inline float unscaledDeltaTime = 0.0f; // frame time
    static inline double time = 0.0;              // sum of deltaTime
    static inline double unscaledTime = 0.0;      // sum of unscaledDeltaTime
    static inline double realtimeSinceStartup = 0.0;
    static inline std::int64_t frameCount = 0;
    static inline float timeScale = 1.0f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = realtimeSinceStartup = 0.0;
        frameCount = 0;
        timeScale = 1.0f;
    }
};

} // namespace bc
