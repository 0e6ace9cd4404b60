/*
 * Lets a driver script read, write and delete encrypted preferences through PlayerPrefsAES,
 * turning misuse and failed writes into a ScriptError.
 */
#include "framework/crypto/EncryptedPrefCommands.h"

#include "engine/driver/Driver.h"
#include "framework/crypto/PlayerPrefsAES.h"

#include <optional>
#include <ostream>
#include <string>

namespace bc {

namespace {

constexpr const char* USAGE = "epref get|set|del KEY [VALUE]";

void RunEncryptedPref(Driver& driver, const Driver::Args& args) {
    // Both arguments are read before any size check, which relies on the minimum of 2 given at
    // registration.
    const std::string& action = args[0];
    const std::string& key = args[1];
    if (action == "get") {
        // The registered range of 2 to 3 arguments covers all the actions together, so each branch
        // checks its own exact count; "epref get KEY VALUE" passes the range and stops here.
        if (args.size() != 2) throw ScriptError(std::string("epref get takes only a key: ") + USAGE);
        const std::optional<std::string> value = PlayerPrefsAES::TryGetString(key);
        driver.out() << (value ? *value : std::string("(none)")) << "\n";
    } else if (action == "set") {
        if (args.size() != 3) throw ScriptError(std::string("epref set takes a key and a value: ") + USAGE);
        // The entry is not flushed here; no branch calls PlayerPrefs::Save.
        if (!PlayerPrefsAES::SetString(key, args[2])) {
            throw ScriptError("epref set " + key + ": nothing was stored (see the log for why)");
        }
    } else if (action == "del") {
        if (args.size() != 2) throw ScriptError(std::string("epref del takes only a key: ") + USAGE);
        PlayerPrefsAES::DeleteKey(key);
    } else {
        throw ScriptError("epref: unknown action '" + action + "': " + USAGE);
    }
}

} // namespace

void InstallEncryptedPrefCommands(Driver& driver) {
    driver.AddCommand("epref", 2, 3, &RunEncryptedPref);
}

} // namespace bc
