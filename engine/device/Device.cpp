/*
 * Keeps an identifier for each data directory in a small file and picks the locale text the
 * language is derived from. A lookup of the identifier goes from the cache in State() to the file
 * and, if nothing valid is there, to a new random value stored for later runs. Storing goes
 * through a temporary file, so another process finds either a complete identifier or none. The
 * locale lookup shares the state for its override and otherwise reads the environment afresh on
 * each call.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace bc {
namespace {

struct DeviceState {
    std::optional<std::string> id;
    std::filesystem::path idDir; // the data directory the cached id belongs to
    std::optional<std::string> languageOverride;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

constexpr std::size_t ID_LENGTH = 32;

// Upper-case hex digits do not pass, so ReadIdentifier() reports a file holding them as damaged.
bool IsIdentifier(std::string_view text) {
    return text.size() == ID_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string NewIdentifier() {
    std::random_device source;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    id.reserve(ID_LENGTH);
    while (id.size() < ID_LENGTH) {
        // One draw gives 32 bits, used four at a time from the low end, so four draws make the 32
        // digits.
        std::uint32_t bits = source();
        for (int i = 0; i < 8 && id.size() < ID_LENGTH; ++i, bits >>= 4)
            id += HEX[bits & 0xfu];
    }
    return id;
}

// The identifier in the file; none when there is no file. A file holding
// something else is reported in `damaged`.
std::optional<std::string> ReadIdentifier(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    std::error_code ec;
    // An error from exists() comes back as false too and so counts as no file, not as a damaged
    // one.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    // Only the first line counts, without its newline. An empty file or one that cannot be opened
    // leaves `text` empty and is reported as damaged.
    if (in.bad() || !IsIdentifier(text)) {
        damaged = true;
        return std::nullopt;
    }
    return text;
}

// Writes the identifier so that two processes starting at once agree on it:
// the file appears complete (a hard link of a finished temporary file) or not
// at all, and the one that comes second reads the first one's.
std::optional<std::string> StoreIdentifier(const std::filesystem::path& file, const std::string& id,
                                           bool replace, std::string& error) {
    // The process id keeps two processes off each other's temporary file. It lies beside the
    // target because neither a rename nor a hard link can cross file systems.
    const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << "\n";
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return std::nullopt;
        }
    }
    std::error_code ec;
    if (replace) {
        // Puts the finished file over the damaged one in one step; a hard link would fail here
        // because the name is taken.
        std::filesystem::rename(temp, file, ec);
        if (ec)
            error = "cannot replace " + file.string() + ": " + ec.message();
        else
            return id;
    } else {
        // Fails when the name exists, so of two processes that both found no file one succeeds,
        // and the other reads the winner's identifier below.
        std::filesystem::create_hard_link(temp, file, ec);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        if (!ec) return id;
        bool damaged = false;
        if (std::optional<std::string> other = ReadIdentifier(file, damaged)) return other;
        error = "cannot create " + file.string() + ": " + ec.message();
    }
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return std::nullopt;
}

} // namespace

std::string Device::LoadOrCreateIdentifier(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / ID_FILE_NAME;
    bool damaged = false;
    if (std::optional<std::string> id = ReadIdentifier(file, damaged)) return *id;
    if (damaged)
        Log::Error("Device: " + file.string() + " does not hold a device identifier; a new one replaces it");
    std::error_code ec;
    // An error here is not logged by itself; the write that follows then fails and supplies the
    // message.
    std::filesystem::create_directories(dataDir, ec);
    std::string error;
    const std::string fresh = NewIdentifier();
    if (std::optional<std::string> id = StoreIdentifier(file, fresh, damaged, error)) return *id;
    Log::Error("Device: " + error + "; the device identifier of this run will not be the same in the next");
    return fresh;
}

std::string Device::deviceUniqueIdentifier() {
    DeviceState& s = State();
    const std::filesystem::path dir = Paths::dataDirectory();
    // The cache holds for one directory: when Paths::dataDirectory() changes, the identifier is
    // looked up again there.
    if (!s.id || s.idDir != dir) {
        s.id = LoadOrCreateIdentifier(dir);
        s.idDir = dir;
    }
    return *s.id;
}

std::string Device::systemLocale() {
    const DeviceState& s = State();
    if (s.languageOverride) return *s.languageOverride;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string text = value;
        // LANGUAGE is a priority list, "de_DE:en".
        text = text.substr(0, text.find(':'));
        // A list such as ":en" has an empty first entry, so the search moves on to the next
        // variable.
        if (!text.empty()) return text;
    }
    return {};
}

SystemLanguage Device::systemLanguage() {
    return SystemLanguageFromLocale(systemLocale());
}

void Device::SetLanguageOverride(std::optional<std::string> locale) {
    State().languageOverride = std::move(locale);
}

// Drops the language override as well as the cached identifier. The file stays, so the next lookup
// in that directory reads it back.
void Device::Reset() {
    DeviceState& s = State();
    s.id.reset();
    s.idDir.clear();
    s.languageOverride.reset();
}

} // namespace bc
