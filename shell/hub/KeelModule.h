#pragma once
// The base of the game's modules (localisation, hot update with the publisher
// client, advertising). Start-up creates them with plain constructors and runs
// each one's OnInit to its end before the next one starts.

#include "engine/core/Routine.h"

namespace bc {

class KeelModule {
public:
    KeelModule() = default;
    KeelModule(const KeelModule&) = delete;
    KeelModule& operator=(const KeelModule&) = delete;
    virtual ~KeelModule() = default;

    // An ordering hint; no module overrides it and start-up does not consult it.
    [[nodiscard]] virtual int Priority() const { return 0; }
    // The module's initialisation, which may span several frames.
    [[nodiscard]] virtual Routine OnInit() = 0;
    // Per-frame hook, scaled and unscaled seconds.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void Shutdown() {}
};

} // namespace bc
