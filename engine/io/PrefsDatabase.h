#pragma once
// The preference store's file: one SQLite table in WAL mode, changed only in
// whole transactions, so a killed process leaves either the previous commit or
// the new one on disk, never a mixture.
//
//   CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT ('int'|'float'|'string'), value)
//
// The type is its own column so that a person inspecting the file with the
// sqlite3 shell sees what the game meant, and a row whose value does not fit
// its type is recognised as damaged instead of being read as something else.
//
// A file SQLite cannot use (not a database, a damaged header or table, a
// database of something else) is moved aside as
// "<name>.corrupt-YYYYMMDD-HHMMSS" together with its -wal and -shm files,
// and a new store is started. Every other failure (a locked file, a
// directory that cannot be written) leaves the file alone: the caller keeps
// its values in memory and tries again later.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    struct Entry {
        std::string key;
        PrefValue value;
    };
    // One key's new state in a commit; a null value deletes the key.
    struct Change {
        std::string_view key;
        const PrefValue* value;
    };

    explicit PrefsDatabase(std::filesystem::path file);
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    // Opens or creates the file and reads every entry. An unusable file is
    // moved aside (logged) and replaced by an empty store. False with the
    // reason when the store cannot be opened at all.
    bool Open(std::vector<Entry>& entries, std::string& error);
    void Close();
    [[nodiscard]] bool isOpen() const { return db_ != nullptr; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // One transaction: every row removed first when clearFirst, then the
    // changes. False with the reason when it was rolled back; the file then
    // holds exactly what it held before.
    bool Commit(bool clearFirst, const std::vector<Change>& changes, std::string& error);

private:
    enum class Failure { None, Unusable, Unavailable };

    Failure TryOpen(std::vector<Entry>& entries, std::string& error);
    bool MoveAside(std::string& error);
    [[nodiscard]] std::string ErrorText(std::string_view what) const;
    bool Execute(const char* sql, std::string& error);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

} // namespace bc
