#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/FolderLock.h"
#include "engine/io/PrefsDatabase.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bc {
namespace {

// Lets game code look keys up by string_view (literals, mostly) without
// building a std::string for every read.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct Store {
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values;
    // Keys whose memory value (or absence) is not in the file yet.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;
    // The dirty keys that only hold a default the game filled in while the
    // file could not be read (DefaultsScope): the file's value wins over them.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> provisional;
    int defaultsDepth = 0;
    FolderLock lock;                   // one game per data folder, taken with the file
    bool lockedElsewhere = false;      // the last open failed on the lock
    bool clearAll = false;             // DeleteAll ran since the last commit
    std::unique_ptr<PrefsDatabase> db; // set by Open; closed while it cannot be opened
    std::filesystem::path dataDir;
    std::string lastError; // the failure logged last; empty once a commit worked
    World* attached = nullptr;
    bool warnedMemoryOnly = false;
    std::vector<PrefsDatabase::Change> changes; // reused by every commit
};

Store& State() {
    static Store store;
    return store;
}

std::optional<std::string> CommitNow(Store& s);

// Commits at the end of each frame of its world, on pause and on quit, and
// once more when the world ends.
class PrefsFrameCommit final : public WorldService {
public:
    explicit PrefsFrameCommit(World& world) : world_(world) {
        for (FramePhase phase : {FramePhase::EndOfFrame, FramePhase::Pause, FramePhase::Quit})
            hooks_.push_back(world_.AddPhaseHook(phase, [] { (void)PlayerPrefs::CommitPending(); }));
        State().attached = &world_;
    }
    PrefsFrameCommit(const PrefsFrameCommit&) = delete;
    PrefsFrameCommit& operator=(const PrefsFrameCommit&) = delete;
    ~PrefsFrameCommit() override {
        (void)PlayerPrefs::CommitPending();
        if (State().attached == &world_) State().attached = nullptr;
        // A service made while the world was being torn down outlives its
        // hooks: the world is no longer current then and removes them itself.
        if (World::CurrentOrNull() == &world_)
            for (int id : hooks_)
                world_.RemovePhaseHook(id);
    }

private:
    World& world_;
    std::vector<int> hooks_;
};

void AttachToWorld(Store& s) {
    World* world = World::CurrentOrNull();
    if (world != nullptr && world != s.attached) (void)world->Service<PrefsFrameCommit>();
    if (s.db == nullptr && !s.warnedMemoryOnly) {
        s.warnedMemoryOnly = true;
        Log::Warning("PlayerPrefs: no store is open (PlayerPrefs::Open); values are kept in memory only");
    }
}

void Touch(Store& s, std::string_view key) {
    if (!s.dirty.contains(key)) s.dirty.emplace(key);
    AttachToWorld(s);
}

// Whether the value now written under the key is only a filled-in default:
// written inside a DefaultsScope before the file could be read.
void NoteOrigin(Store& s, std::string_view key) {
    const bool fileRead = s.db != nullptr && s.db->isOpen();
    if (s.defaultsDepth > 0 && !fileRead) {
        if (!s.provisional.contains(key)) s.provisional.emplace(key);
    } else if (const auto it = s.provisional.find(key); it != s.provisional.end()) {
        s.provisional.erase(it);
    }
}

template <class T> void Set(std::string_view key, T value) {
    Store& s = State();
    NoteOrigin(s, key);
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), PrefValue(std::move(value)));
    } else {
        // Writing what is already there changes nothing: a game that stores the
        // same value every frame costs no commits.
        if (const T* old = std::get_if<T>(&it->second); old != nullptr && *old == value) return;
        it->second = std::move(value);
    }
    Touch(s, key);
}

template <class T> const T* Find(std::string_view key) {
    const Store& s = State();
    const auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void ReportFailure(Store& s, const std::string& error) {
    if (error == s.lastError) return;
    s.lastError = error;
    const std::size_t pending = s.dirty.size() + (s.clearAll ? 1 : 0);
    Log::Error("PlayerPrefs: " + std::to_string(pending) + " change(s) not saved yet (" + error +
               "); they stay in memory and are retried every frame");
}

// Takes the folder's lock and opens the file; the file's values fill in the
// keys that memory has not changed since, and replace the defaults filled in
// while it could not be read.
std::optional<std::string> OpenDatabase(Store& s) {
    std::error_code ec;
    std::filesystem::create_directories(s.dataDir, ec);
    if (ec) return "cannot create " + s.dataDir.string() + ": " + ec.message();
    std::string error;
    const FolderLock::Result locked = s.lock.Acquire(s.dataDir, error);
    s.lockedElsewhere = locked == FolderLock::Result::HeldElsewhere;
    if (locked != FolderLock::Result::Acquired) return error;
    std::vector<PrefsDatabase::Entry> entries;
    if (!s.db->Open(entries, error)) {
        s.lock.Release();
        return error;
    }
    std::size_t replaced = 0;
    if (!s.clearAll)
        for (PrefsDatabase::Entry& e : entries) {
            if (const auto it = s.provisional.find(e.key); it != s.provisional.end()) {
                s.provisional.erase(it);
                s.dirty.erase(e.key);
                ++replaced;
            } else if (s.dirty.contains(e.key)) {
                continue;
            }
            s.values.insert_or_assign(std::move(e.key), std::move(e.value));
        }
    // What is left are defaults for keys the file does not have: they are
    // written as any other value.
    s.provisional.clear();
    if (replaced > 0)
        Log::Info("PlayerPrefs: " + s.db->file().string() + " is readable now; its " +
                  std::to_string(replaced) + " stored value(s) replace the defaults used until now");
    return std::nullopt;
}

std::optional<std::string> CommitNow(Store& s) {
    if (s.dirty.empty() && !s.clearAll) return std::nullopt;
    if (s.db == nullptr) return std::nullopt; // memory only, by choice
    if (!s.db->isOpen())
        if (std::optional<std::string> error = OpenDatabase(s)) return error;
    s.changes.clear();
    s.changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        const auto it = s.values.find(key);
        s.changes.push_back({key, it == s.values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!s.db->Commit(s.clearAll, s.changes, error)) return error;
    const std::size_t saved = s.changes.size();
    s.changes.clear();
    s.dirty.clear();
    s.clearAll = false;
    if (!s.lastError.empty()) {
        s.lastError.clear();
        Log::Info("PlayerPrefs: " + s.db->file().string() + " is written again (" + std::to_string(saved) +
                  " change(s) saved)");
    }
    return std::nullopt;
}

std::string FormatFloat(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

} // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Store& s = State();
    if (s.db != nullptr) Close();
    s.dataDir = dataDir;
    s.db = std::make_unique<PrefsDatabase>(dataDir / FILE_NAME);
    s.lastError.clear();
    if (std::optional<std::string> error = OpenDatabase(s)) {
        s.lastError = *error;
        Log::Error("PlayerPrefs: cannot open the store (" + *error +
                   "); values are kept in memory and it is tried again whenever there is something to save");
        return false;
    }
    if (!s.dirty.empty() || s.clearAll) AttachToWorld(s);
    return true;
}

void PlayerPrefs::Close() {
    Store& s = State();
    if (s.db != nullptr)
        if (std::optional<std::string> error = CommitNow(s))
            Log::Error("PlayerPrefs: closing the store with " + std::to_string(s.dirty.size()) +
                       " unsaved change(s): " + *error);
    s.db.reset();
    s.lock.Release();
    s.values.clear();
    s.dirty.clear();
    s.provisional.clear();
    s.clearAll = false;
    s.lastError.clear();
    s.dataDir.clear();
}

bool PlayerPrefs::isOpen() {
    const Store& s = State();
    return s.db != nullptr && s.db->isOpen();
}

std::filesystem::path PlayerPrefs::file() {
    const Store& s = State();
    return s.db != nullptr ? s.db->file() : std::filesystem::path();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("PlayerPrefs.SetFloat('" + std::string(key) +
                   "'): NaN cannot be stored; the key keeps its value");
        return;
    }
    Set<float>(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v != nullptr ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = State();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.provisional.erase(std::string(key));
    Touch(s, key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = State();
    s.values.clear();
    s.dirty.clear();
    s.provisional.clear();
    s.clearAll = true;
    AttachToWorld(s);
}

void PlayerPrefs::Save() {
    (void)CommitPending();
}

bool PlayerPrefs::CommitPending() {
    Store& s = State();
    if (std::optional<std::string> error = CommitNow(s)) {
        ReportFailure(s, *error);
        return false;
    }
    return true;
}

std::optional<PrefType> PlayerPrefs::TypeOf(std::string_view key) {
    const Store& s = State();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    return static_cast<PrefType>(it->second.index());
}

std::optional<std::string> PlayerPrefs::ValueText(std::string_view key) {
    const Store& s = State();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&it->second)) return FormatFloat(*f);
    return std::get<std::string>(it->second);
}

std::optional<std::string> PlayerPrefs::saveFailure() {
    const Store& s = State();
    if (s.lastError.empty() || s.db == nullptr) return std::nullopt;
    return s.lastError;
}

bool PlayerPrefs::heldByAnotherProcess() {
    return State().lockedElsewhere;
}

PlayerPrefs::DefaultsScope::DefaultsScope() {
    ++State().defaultsDepth;
}

PlayerPrefs::DefaultsScope::~DefaultsScope() {
    --State().defaultsDepth;
}

std::size_t PlayerPrefs::pendingCount() {
    const Store& s = State();
    return s.dirty.size() + (s.clearAll ? 1 : 0);
}

} // namespace bc
