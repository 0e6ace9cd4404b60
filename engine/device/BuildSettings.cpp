#include "engine/device/BuildSettings.h"

#include "engine/core/JsonAccess.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace bc {
namespace {

namespace ja = json_access;

// One file as read, and the keys already reported missing from it.
struct SettingsFile {
    JTokenPtr document; // null: the file could not be read (said once, when it was read)
    std::set<std::string, std::less<>> reported;
};

SettingsFile Read(const std::filesystem::path& file) {
    SettingsFile settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Build settings: cannot read " + file.string() + " (" + std::strerror(errno) +
                     "); every setting reads as empty");
        return settings;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    JTokenPtr document = ja::Parse(text.str(), error);
    if (document == nullptr || !ja::IsObject(*document)) {
        Log::Error("Build settings: " + file.string() + " is not a JSON object" +
                   (error.empty() ? std::string() : ": " + error) + "; every setting reads as empty");
        return settings;
    }
    settings.document = std::move(document);
    return settings;
}

std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

} // namespace

void BuildSettings::Override(std::string_view key, std::string value) {
    Overrides().insert_or_assign(std::string(key), std::move(value));
}

std::string BuildSettings::Get(std::string_view key) {
    if (const auto found = Overrides().find(key); found != Overrides().end()) return found->second;
    // Keyed by the file, so that tests with an assets folder of their own
    // read theirs; the game reads one.
    static std::map<std::string, SettingsFile> files;
    const std::filesystem::path file = Paths::assetsDirectory() / FILE_NAME;
    auto it = files.find(file.string());
    if (it == files.end()) it = files.emplace(file.string(), Read(file)).first;
    SettingsFile& settings = it->second;
    if (settings.document == nullptr) return {};

    if (std::optional<std::string> value = ja::String(ja::Member(*settings.document, key))) return *value;
    if (settings.reported.insert(std::string(key)).second)
        Log::Warning("Build settings: " + file.string() + " has no text \"" + std::string(key) +
                     "\"; it reads as empty");
    return {};
}

} // namespace bc
