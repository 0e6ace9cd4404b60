#include "engine/io/PrefsDatabase.h"

#include "engine/core/Log.h"

#include <chrono>
#include <climits>
#include <ctime>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace bc {
namespace {

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    // Written with OR, not IN (...): SQLite builds a
    // temporary table for an IN list on every write.
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* SELECT_ALL = "SELECT key, type, value FROM prefs";
constexpr const char* UPSERT =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* REMOVE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* CLEAR = "DELETE FROM prefs";

// Another connection (a second copy of the game, a person with the sqlite3
// shell) may hold the write lock for a moment; waiting a little longer than
// that would stall the frame, and a failed commit is simply retried.
constexpr int BUSY_TIMEOUT_MS = 20;

bool IsUnusable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "20260314-101502" in local time, for the name of a moved-aside file.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return data == nullptr ? std::string() : std::string(data, static_cast<std::size_t>(size));
}

const char* StorageClassName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

// The row's value as its declared type; none when it does not fit.
std::optional<PrefValue> ReadValue(std::string_view type, sqlite3_stmt* stmt) {
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    if (type == "float") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
        return PrefValue(static_cast<float>(sqlite3_column_double(stmt, 2)));
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return std::nullopt;
        return PrefValue(ColumnString(stmt, 2));
    }
    return std::nullopt;
}

const char* TypeName(const PrefValue& value) {
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "float";
    default:
        return "string";
    }
}

bool Bind(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    // The text outlives the statement's step: no copy is needed.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), nullptr) == SQLITE_OK;
}

bool BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *i) == SQLITE_OK;
    if (const float* f = std::get_if<float>(&value))
        return sqlite3_bind_double(stmt, index, static_cast<double>(*f)) == SQLITE_OK;
    return Bind(stmt, index, std::get<std::string>(value));
}

} // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}

PrefsDatabase::~PrefsDatabase() {
    Close();
}

void PrefsDatabase::Close() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &clear_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

std::string PrefsDatabase::ErrorText(std::string_view what) const {
    std::string text(what);
    text += ": ";
    text += db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return text;
}

bool PrefsDatabase::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Open(std::vector<Entry>& entries, std::string& error) {
    Close();
    entries.clear();
    Failure failure = TryOpen(entries, error);
    if (failure == Failure::Unusable) {
        const std::string reason = error;
        Close();
        entries.clear();
        if (!MoveAside(error)) {
            error = "the store " + file_.string() + " cannot be read (" + reason +
                    ") and cannot be moved aside: " + error;
            return false;
        }
        failure = TryOpen(entries, error);
    }
    if (failure != Failure::None) {
        Close();
        entries.clear();
        return false;
    }
    return true;
}

PrefsDatabase::Failure PrefsDatabase::TryOpen(std::vector<Entry>& entries, std::string& error) {
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        error = ErrorText("cannot open " + file_.string());
        return IsUnusable(opened) ? Failure::Unusable : Failure::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);

    // Setting the journal mode is the first statement that reads the file's
    // header, so it is where a file that is no database shows itself.
    sqlite3_stmt* mode = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode);
    if (rc == SQLITE_ROW) {
        const std::string chosen = ColumnString(mode, 0);
        if (chosen != "wal")
            Log::Warning("PlayerPrefs: " + file_.string() + " uses the " + chosen +
                         " journal (WAL is not available there); commits stay atomic");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(mode);
    if (rc != SQLITE_OK) {
        error = ErrorText("cannot read " + file_.string());
        return IsUnusable(rc) ? Failure::Unusable : Failure::Unavailable;
    }
    // In WAL mode NORMAL keeps every commit through a crash or kill of the
    // process (the data is in the operating system's hands at COMMIT); only a
    // power cut can take the last commits back, and even then the file stays
    // whole. FULL would add an fsync to every frame that changed a value.
    std::string pragmaError;
    if (!Execute("PRAGMA synchronous = NORMAL", pragmaError))
        Log::Warning("PlayerPrefs: " + file_.string() + ": " + pragmaError);

    if (!Execute(CREATE_TABLE, error)) {
        const int code = sqlite3_extended_errcode(db_);
        error = "cannot create the table in " + file_.string() + ": " + error;
        return IsUnusable(code) || (code & 0xff) == SQLITE_ERROR ? Failure::Unusable : Failure::Unavailable;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, SELECT_ALL, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        // A table of that name with other columns: the file is not our store.
        error = ErrorText(file_.string() + " is not a preference store");
        return IsUnusable(rc) || (rc & 0xff) == SQLITE_ERROR ? Failure::Unusable : Failure::Unavailable;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnString(select, 0);
        const std::string type = ColumnString(select, 1);
        if (std::optional<PrefValue> value = ReadValue(type, select)) {
            entries.push_back(Entry{std::move(key), std::move(*value)});
            continue;
        }
        // Left in the file untouched: a later write of the key replaces it.
        Log::Warning("PlayerPrefs: skipped the entry '" + key + "' in " + file_.string() + ": a '" + type +
                     "' entry holding " + StorageClassName(sqlite3_column_type(select, 2)));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = ErrorText("cannot read " + file_.string());
        return IsUnusable(rc) ? Failure::Unusable : Failure::Unavailable;
    }

    for (auto [sql, stmt] :
         {std::pair{UPSERT, &upsert_}, std::pair{REMOVE, &remove_}, std::pair{CLEAR, &clear_}}) {
        rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = ErrorText("cannot prepare the store's statements in " + file_.string());
            return Failure::Unavailable;
        }
    }
    return Failure::None;
}

bool PrefsDatabase::MoveAside(std::string& error) {
    const std::string stem = file_.string() + ".corrupt-" + Timestamp();
    std::string target = stem;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = stem + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal files belong to the damaged file: a new store must never
    // replay them, and whoever looks into the damage wants them too.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file_.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, target + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    Log::Error("PlayerPrefs: " + file_.string() + " could not be read; moved it aside as " + target +
               " and started a new store");
    return true;
}

bool PrefsDatabase::Commit(bool clearFirst, const std::vector<Change>& changes, std::string& error) {
    if (db_ == nullptr) {
        error = "the store is not open";
        return false;
    }
    auto fail = [&](std::string_view what) {
        error = ErrorText(what);
        if (sqlite3_get_autocommit(db_) == 0) {
            std::string ignored;
            (void)Execute("ROLLBACK", ignored);
        }
        for (sqlite3_stmt* stmt : {upsert_, remove_, clear_}) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        return false;
    };
    // IMMEDIATE takes the write lock up front: a store locked by someone else
    // fails here, before anything was written.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot start a transaction");
    if (clearFirst) {
        if (sqlite3_step(clear_) != SQLITE_DONE) return fail("cannot delete every key");
        sqlite3_reset(clear_);
    }
    for (const Change& change : changes) {
        sqlite3_stmt* stmt = change.value != nullptr ? upsert_ : remove_;
        if (!Bind(stmt, 1, change.key)) return fail("cannot bind the key '" + std::string(change.key) + "'");
        if (change.value != nullptr &&
            (!Bind(stmt, 2, TypeName(*change.value)) || !BindValue(stmt, 3, *change.value)))
            return fail("cannot bind the value of '" + std::string(change.key) + "'");
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail("cannot write '" + std::string(change.key) + "'");
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot commit");
    return true;
}

} // namespace bc
