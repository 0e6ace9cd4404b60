/*
 * Lets a test see which methods ran, in what order and with which converted arguments. Describe
 * publishes the methods under the names that content uses, and RegisterOnce enters the type in the
 * registry.
 */
#pragma once
// A registered component whose methods content can call; it writes each call
// it gets into `calls`.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bc::test {

class Receiver : public Component {
public:
    static void Describe(TypeInfo<Receiver>& t) {
        t.Method("LoadLevel", &Receiver::LoadLevel);
        t.Method("SetName", &Receiver::SetName);
        t.Method("SetSpeed", &Receiver::SetSpeed);
        t.Method("SetFlag", &Receiver::SetFlag);
        t.Method("Place", &Receiver::Place);
        t.Method("Ping", &Receiver::Ping);
        t.Method("Boom", &Receiver::Boom);
    }
    // Fixtures call this before each test while the registry stays the same, so the lookup
    // prevents a second registration.
    static void RegisterOnce() {
        if (TypeRegistry::Instance().Find("Receiver") == nullptr)
            TypeRegistry::Instance().Register<Receiver>("Receiver");
    }

    void LoadLevel(int level) { calls.push_back("LoadLevel(" + std::to_string(level) + ")"); }
    void SetName(std::string name) { calls.push_back("SetName(" + name + ")"); }
    // std::to_string prints a float with six decimals, so 1.5 is recorded as "1.500000".
    void SetSpeed(float speed) { calls.push_back("SetSpeed(" + std::to_string(speed) + ")"); }
    void SetFlag(bool flag) { calls.push_back(flag ? "SetFlag(true)" : "SetFlag(false)"); }
    void Place(int slot, std::string what) {
        calls.push_back("Place(" + std::to_string(slot) + "," + what + ")");
    }
    void Ping() { calls.push_back("Ping()"); }
    // Throws without recording, so calls shows no trace of it.
    void Boom() { throw std::runtime_error("kitchen on fire"); }

    std::vector<std::string> calls;
};

} // namespace bc::test
