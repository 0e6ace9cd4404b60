#pragma once
// The preference store: typed int, float and string values by key, as game
// code expects from the engine.
//
//   PlayerPrefs::Open(dataDir);                 // the app, once: <dataDir>/prefs.sqlite
//   PlayerPrefs::SetInt("numberOfWorldUnlocked", 2);
//   int n = PlayerPrefs::GetInt("numberOfWorldUnlocked", 1);
//   PlayerPrefs::Save();                        // commit now (also happens every frame)
//
// A key holds one type at a time; reading it as another type gives the
// default, and writing another type replaces the value and its type.
//
// Durability: writes land in memory at once and are committed to the file in
// one transaction at the end of every frame of the current world (and on
// pause, on quit, when the world ends, and on Save). A killed process loses at
// most the writes of its last frame; the file is never half-written. Without
// a world (tests, tools), Save commits.
//
// Failures: a store that cannot be opened or written (locked, no space, no
// directory) is logged once per cause; the values stay in memory and every
// later frame tries again, so nothing is lost silently. Nothing throws: a
// game that cannot save keeps playing, and saveFailure() says why for
// whoever tells the player. Before Open (or when it failed) the store works
// from memory.
//
// Defaults: a value the game fills in because it could not read one (a first
// run, or a file that could not be opened) is written inside a DefaultsScope.
// While the file has not been read, such a write only stands in: when the
// file opens later in the run, its stored value replaces the default, and
// only a key the file does not have is written. Writes outside the scope
// (coins earned, a level won) are the game's own and win over the file.
//
// One game per data folder: the store holds an advisory lock on
// <dataDir>/instance.lock (FolderLock) while its file is open; a second
// process on the folder cannot open it (heldByAnotherProcess()).
//
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

enum class PrefType { Int, Float, String };

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // Opens <dataDir>/prefs.sqlite (after closing any open store) and reads
    // it. Values written before, and not yet committed, win over the file's and
    // are committed with the next frame. False (logged) when the file cannot be
    // opened now; it is tried again whenever there is something to commit.
    static bool Open(const std::filesystem::path& dataDir);
    // Commits what is pending (a failure is logged), closes the file and
    // forgets every value.
    static void Close();
    [[nodiscard]] static bool isOpen();
    // The store's file; empty before Open.
    [[nodiscard]] static std::filesystem::path file();

    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    // NaN is refused (logged): the store could not give it back.
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every pending change now, as CommitPending.
    static void Save();
    // The commit of the frame's end, pause and quit: false (logged once per
    // kind of failure) when something stays pending. Never throws.
    static bool CommitPending();

    // Why the store's file could not be opened or written the last time it
    // was tried; none once a commit worked (and before Open).
    [[nodiscard]] static std::optional<std::string> saveFailure();
    // Whether the last open failed because another process holds the folder.
    [[nodiscard]] static bool heldByAnotherProcess();

    // Marks the writes made while it lives as defaults filled in for values
    // that could not be read (see "Defaults" above). Scopes nest.
    class DefaultsScope {
    public:
        DefaultsScope();
        ~DefaultsScope();
        DefaultsScope(const DefaultsScope&) = delete;
        DefaultsScope& operator=(const DefaultsScope&) = delete;
    };

    // ---- Inspection (the driver, tools, tests) ----
    [[nodiscard]] static std::optional<PrefType> TypeOf(std::string_view key);
    // The value as text ("3", "0.5", "abc"); none when the key is absent.
    [[nodiscard]] static std::optional<std::string> ValueText(std::string_view key);
    // Changes made in memory and not yet in the file.
    [[nodiscard]] static std::size_t pendingCount();
};

} // namespace bc
