/*
 * Each hook a Recorder notes becomes a "tag.hook" string in one journal shared by the whole
 * program, so a test can compare the order of calls across objects. The journal outlives each
 * test, so whoever reads it must clear it first.
 */
#pragma once
// Test components that write every hook they hear into a shared journal.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace bc::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = {}) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    int updates = 0;
    bool logUpdates = false;

private:
    // Without a tag the object's current name is used, so a root named "FirstRoot" writes
    // "FirstRoot.Awake".
    void Note(const std::string& hook) {
        Journal().push_back((tag_.empty() ? gameObject()->name : tag_) + "." + hook);
    }
    std::string tag_;
};

} // namespace bc::test
