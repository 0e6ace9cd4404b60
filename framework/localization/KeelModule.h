#pragma once
// Base of the game modules that start-up creates and initialises one after
// another: OnInit is a routine that start-up runs to its end before the next
// module begins. Priority is an ordering hint that nothing overrides.

#include "engine/core/Routine.h"

namespace bc {

class KeelModule {
public:
    KeelModule() = default;
    KeelModule(const KeelModule&) = delete;
    KeelModule& operator=(const KeelModule&) = delete;
    virtual ~KeelModule() = default;

    [[nodiscard]] virtual int Priority() const { return 0; }
    [[nodiscard]] virtual Routine OnInit() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

} // namespace bc
