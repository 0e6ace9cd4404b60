#pragma once
// A saved value: one named, typed setting of the encrypted preference store
// (PlayerPrefsAES), loaded once when it is made and handed out from memory.
//
//   ESInt coins("game_coins", 500, /*autoSave=*/true);
//   coins.Value();          // the stored balance, or 500 (now written) on a fresh install
//   coins.SetValue(600);    // listener, then written to the store at once
//
// Construction: a name the store does not know yet takes the default through
// SetValue, so with auto-save the default is stored at once (as a filled-in
// default: a store read later in the run keeps its own value); a known name is
// loaded, and a stored text that does not parse reads as the store's own
// default (0, false, 0.0), not as the constructor's.
//
// Nothing is cached across instances: two values of one name are independent
// in memory, and the last to save wins in storage. Writes are not flushed
// here; whoever writes the plain store next (or the frame's end) commits them.
//
// Main thread only.

#include "engine/io/PlayerPrefs.h"
#include "framework/crypto/PlayerPrefsAES.h"
#include "state/EventData.h"

#include <string>
#include <utility>

namespace bc {

template <class T> class ESData : public EventData<T> {
public:
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The listener's call first, then Save() when AutoSave is on.
    void SetValue(T value) override {
        EventData<T>::SetValue(std::move(value));
        if (AutoSave) Save();
    }

    // Writes the in-memory value under Name.
    virtual void Save() = 0;
    // Reads the stored value under Name without assigning it.
    [[nodiscard]] virtual T Load() = 0;

    bool AutoSave = false;

protected:
    ESData(std::string name, bool autoSave) : AutoSave(autoSave), name_(std::move(name)) {}

    // The load-or-default step of construction. Each kind calls it from its
    // own constructor, once its Save and Load are the ones a call reaches.
    void Initialise(T defaultValue) {
        if (!PlayerPrefsAES::hasKey(name_)) {
            const PlayerPrefs::DefaultsScope filledIn;
            SetValue(std::move(defaultValue));
        } else
            EventData<T>::SetValue(Load());
    }

private:
    std::string name_;
};

} // namespace bc
