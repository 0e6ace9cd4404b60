/*
 * Runs the services' storage on one SQLite connection, which the constructor opens, checks, brings
 * to the current schema and tags with a new run row. The methods build a short-lived Statement,
 * bind values and step it; a failed prepare, bind or step throws DevServicesError. Work that must
 * not be half done sits in a Transaction, which rolls back unless Commit succeeded. An order
 * starts in CreateOrder, is moved on by MarkPaid and is handed over by TakePaid, with its progress
 * held in the state column.
 */
#include "tools/devservices/DevStore.h"

#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace bc {
namespace {

// Compared with the file's user_version: a higher number is refused, a lower one (a new file has
// 0) is accepted and stamped with this one. The tables are made only where missing, so raising
// this number does not alter an existing table.
constexpr int SCHEMA_VERSION = 1;

// IF NOT EXISTS lets this run at each opening. The INTEGER PRIMARY KEY columns are SQLite row ids,
// so an insert that leaves them out gets a number, which sqlite3_last_insert_rowid then reports.
// The index gives the requests of one run in seq order without a sort.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY, started INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS requests (
  seq INTEGER PRIMARY KEY, run INTEGER NOT NULL, time INTEGER NOT NULL, method TEXT NOT NULL,
  path TEXT NOT NULL, action TEXT, params TEXT NOT NULL, status INTEGER, fault TEXT, error TEXT,
  handled INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS requests_by_run ON requests (run, seq);
CREATE TABLE IF NOT EXISTS orders (
  seq INTEGER PRIMARY KEY, order_id TEXT NOT NULL UNIQUE, product_id INTEGER NOT NULL,
  count INTEGER NOT NULL, app_id TEXT NOT NULL, pkg_type TEXT NOT NULL, udid TEXT NOT NULL, uid TEXT,
  pay_type TEXT NOT NULL, us_price REAL NOT NULL, cn_price REAL NOT NULL, payload TEXT NOT NULL,
  state TEXT NOT NULL, created_at INTEGER NOT NULL, paid_at INTEGER, delivered_at INTEGER);
CREATE TABLE IF NOT EXISTS feedback (
  seq INTEGER PRIMARY KEY, time INTEGER NOT NULL, app_id TEXT NOT NULL, udid TEXT NOT NULL, uid TEXT,
  message TEXT NOT NULL);
)sql";

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One prepared statement; every value goes in through Bind, never into the SQL text.
class Statement {
public:
    // The SQL text is needed only during this call, so a temporary string's c_str() will do. On
    // failure SQLite leaves stmt_ null, so the throw leaks nothing although the destructor does
    // not run.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw DevServicesError(std::string("SQLite: ") + sqlite3_errmsg(db));
    }
    // Must happen before the connection closes: sqlite3_close refuses while a statement is still
    // open.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so the view need
    // not live until Step.
    Statement& Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // None is stored as NULL, distinct from empty text. A plain std::string would convert equally
    // well to this overload and to the string_view one, so callers wrap it in a string_view to
    // settle the choice.
    Statement& Bind(int index, const std::optional<std::string>& text) {
        if (text) return Bind(index, std::string_view(*text));
        Check(sqlite3_bind_null(stmt_, index));
        return *this;
    }
    // A plain int would be ambiguous between this overload and the double one, which is why
    // callers write std::int64_t{...}.
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    Statement& Bind(int index, std::optional<std::int64_t> value) {
        if (value) return Bind(index, *value);
        Check(sqlite3_bind_null(stmt_, index));
        return *this;
    }
    Statement& Bind(int index, double value) {
        Check(sqlite3_bind_double(stmt_, index, value));
        return *this;
    }

    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Failed constraints end here, and so does a lock still held by another connection after
        // the busy timeout.
        throw DevServicesError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end and drops any rows, so it suits statements run for their effect.
    void Run() {
        while (Step()) {
        }
    }

    // Columns count from 0, unlike Bind's indexes. A NULL reads as 0 here; use OptInt where the
    // difference matters.
    [[nodiscard]] std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    [[nodiscard]] double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    [[nodiscard]] bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    // The text is fetched before its length, because the fetch may convert the value and
    // sqlite3_column_bytes then measures the result. It is copied since SQLite's pointer lasts
    // only until the next step. NULL gives an empty string.
    [[nodiscard]] std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    // The null test comes first: the column type is undefined once a read has converted the value.
    [[nodiscard]] std::optional<std::string> OptText(int column) const {
        if (IsNull(column)) return std::nullopt;
        return Text(column);
    }
    [[nodiscard]] std::optional<std::int64_t> OptInt(int column) const {
        if (IsNull(column)) return std::nullopt;
        return Int(column);
    }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) throw DevServicesError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE … COMMIT, rolled back when left by an exception.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once, so what is read inside cannot be changed by another
    // connection before the write that relies on it. If this throws, no transaction is open and
    // the destructor does not run.
    explicit Transaction(sqlite3* db) : db_(db) { Statement(db, "BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        // The result is ignored because a destructor must not throw.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Statement(db_, "COMMIT").Run();
        // Set only after COMMIT succeeded, so a failed commit is still rolled back.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// Text other than these two names, "created" included, reads as Created.
DevOrder::State StateFromName(const std::string& name) {
    if (name == "paid") return DevOrder::State::Paid;
    if (name == "delivered") return DevOrder::State::Delivered;
    return DevOrder::State::Created;
}

// ReadOrder reads these by position, so a change here must be matched there. payload stays last,
// at column 14, where TakePaid reads it.
constexpr const char* ORDER_COLUMNS =
    "order_id, product_id, count, app_id, pkg_type, udid, uid, pay_type, us_price, cn_price, state, "
    "created_at, paid_at, delivered_at, payload";

// Needs a statement whose last Step returned true and whose select list begins with ORDER_COLUMNS.
// The payload is left to the caller.
DevOrder ReadOrder(const Statement& s) {
    DevOrder order;
    order.orderId = s.Text(0);
    order.productId = static_cast<int>(s.Int(1));
    order.count = static_cast<int>(s.Int(2));
    order.appId = s.Text(3);
    order.pkgType = s.Text(4);
    order.udid = s.Text(5);
    order.uid = s.OptText(6);
    order.payType = s.Text(7);
    order.usPrice = s.Real(8);
    order.cnPrice = s.Real(9);
    order.state = StateFromName(s.Text(10));
    order.createdAt = s.Int(11);
    order.paidAt = s.OptInt(12);
    order.deliveredAt = s.OptInt(13);
    return order;
}

} // namespace

DevStore::DevStore(const std::filesystem::path& file) : file_(file) {
    // With an error_code a failure does not throw filesystem_error, so it can be reported as
    // DevServicesError. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw DevServicesError(Describe("cannot make its folder (" + ec.message() + ")"));
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open normally still yields a handle, which holds the message and has to be
        // closed; it is null only when memory ran out. The reason is copied before the close frees
        // it.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DevServicesError(Describe("cannot be opened (" + reason + ")"));
    }
    // A constructor that throws gets no destructor call, so the handler below closes the
    // connection itself.
    try {
        // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        std::int64_t found = 0;
        {
            // The first read of the file, so one that is not a database fails here, before
            // anything is written. The block finalizes the statement before the journal mode
            // changes.
            Statement version(db_, "PRAGMA user_version");
            if (version.Step()) found = version.Int(0);
        }
        // Tested before any write, so a refused file stays unchanged: 2 throws, while 0 and 1
        // pass.
        if (found > SCHEMA_VERSION)
            throw DevServicesError(Describe("was written by a newer version (schema " +
                                            std::to_string(found) + ", this one reads " +
                                            std::to_string(SCHEMA_VERSION) + ")"));
        Exec("PRAGMA journal_mode=WAL");
        Exec(SCHEMA);
        Exec(("PRAGMA user_version=" + std::to_string(SCHEMA_VERSION)).c_str());
        Statement(db_, "INSERT INTO runs (started) VALUES (?)").Bind(1, NowSeconds()).Run();
        // Read straight after the insert, before another insert on this connection can replace it.
        // AddRequest files its rows under this number.
        run_ = sqlite3_last_insert_rowid(db_);
    } catch (const DevServicesError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        const std::string message = e.what();
        if (message.starts_with(file_.string())) throw;
        throw DevServicesError(Describe("cannot be used (" + message + ")"));
    }
}

DevStore::~DevStore() {
    // Statements are local to the methods, so none is open by now.
    sqlite3_close(db_);
}

std::string DevStore::Describe(std::string_view what) const {
    return file_.string() + " " + std::string(what);
}

// sqlite3_exec runs all the statements in the text, as SCHEMA needs; a Statement would compile
// only the first. The error text belongs to the caller, so it is copied and then freed.
void DevStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DevServicesError(reason);
    }
}

// None means the key is absent; a stored empty text comes back as an empty string.
std::optional<std::string> DevStore::Setting(std::string_view key) const {
    Statement s(db_, "SELECT value FROM settings WHERE key = ?");
    s.Bind(1, key);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

// Keys not in the list keep their values, and of two equal keys the later pair wins. A failure
// midway restores all the old values.
void DevStore::SetSettings(const std::vector<std::pair<std::string, std::string>>& values) {
    Transaction transaction(db_);
    for (const auto& [key, value] : values)
        Statement(db_, "INSERT INTO settings (key, value) VALUES (?, ?) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, std::string_view(key))
            .Bind(2, std::string_view(value))
            .Run();
    transaction.Commit();
}

void DevStore::ClearSettings() {
    Statement(db_, "DELETE FROM settings").Run();
}

// Ignores r.seq and r.run: the row gets this store's run and a number from SQLite, which is
// returned.
std::int64_t DevStore::AddRequest(const Request& r) {
    Statement s(
        db_, "INSERT INTO requests (run, time, method, path, action, params, status, fault, error, handled) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, run_).Bind(2, r.time).Bind(3, std::string_view(r.method)).Bind(4, std::string_view(r.path));
    s.Bind(5, r.action).Bind(6, std::string_view(r.params));
    s.Bind(7, r.status ? std::optional<std::int64_t>(*r.status) : std::nullopt).Bind(8, r.fault);
    s.Bind(9, r.error).Bind(10, std::int64_t{r.handled ? 1 : 0});
    s.Run();
    return sqlite3_last_insert_rowid(db_);
}

std::vector<DevStore::Request> DevStore::Requests(std::string_view route,
                                                  std::optional<std::int64_t> run) const {
    // The route is a value like any other: "*" matches every row, a path the
    // path column, anything else the action column.
    Statement s(db_, "SELECT seq, run, time, method, path, action, params, status, fault, error, handled "
                     "FROM requests "
                     "WHERE (?1 IS NULL OR run = ?1) AND (?2 = '*' OR (substr(?2, 1, 1) = '/' AND path = ?2) "
                     "OR (substr(?2, 1, 1) <> '/' AND action = ?2)) ORDER BY seq");
    // Numbered parameters are bound once however often the SQL uses them. No run binds NULL, which
    // makes the first condition true for each row. "/api" is compared with path and "Client.Alive"
    // with action; a row whose action is NULL matches no action name.
    s.Bind(1, run).Bind(2, route);
    std::vector<Request> rows;
    while (s.Step()) {
        Request r;
        r.seq = s.Int(0);
        r.run = s.Int(1);
        r.time = s.Int(2);
        r.method = s.Text(3);
        r.path = s.Text(4);
        r.action = s.OptText(5);
        r.params = s.Text(6);
        // A NULL leaves status empty instead of turning it into 0.
        if (const std::optional<std::int64_t> status = s.OptInt(7)) r.status = static_cast<int>(*status);
        r.fault = s.OptText(8);
        r.error = s.OptText(9);
        r.handled = s.Int(10) != 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Ignores the orderId, state, paidAt and deliveredAt of the given order. Reading the highest seq
// and inserting the next share one write lock, so two callers cannot get the same id.
std::string DevStore::CreateOrder(const DevOrder& o, const std::string& payload) {
    Transaction transaction(db_);
    // An empty table gives MAX = NULL, so 0 + 1 = 1 and the id BC00000001; after seq 41 comes
    // BC00000042. Beyond eight digits the id just grows longer.
    Statement seq(db_, "SELECT COALESCE(MAX(seq), 0) + 1 FROM orders");
    // An aggregate without GROUP BY yields exactly one row, so the result needs no test.
    seq.Step();
    char id[32];
    std::snprintf(id, sizeof id, "BC%08lld", static_cast<long long>(seq.Int(0)));
    Statement s(
        db_, "INSERT INTO orders (seq, order_id, product_id, count, app_id, pkg_type, udid, uid, pay_type, "
             "us_price, cn_price, payload, state, created_at) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'created', ?)");
    s.Bind(1, seq.Int(0)).Bind(2, std::string_view(id)).Bind(3, std::int64_t{o.productId});
    s.Bind(4, std::int64_t{o.count}).Bind(5, std::string_view(o.appId)).Bind(6, std::string_view(o.pkgType));
    s.Bind(7, std::string_view(o.udid)).Bind(8, o.uid).Bind(9, std::string_view(o.payType));
    s.Bind(10, o.usPrice).Bind(11, o.cnPrice).Bind(12, std::string_view(payload)).Bind(13, o.createdAt);
    s.Run();
    transaction.Commit();
    return id;
}

std::optional<DevOrder> DevStore::FindOrder(std::string_view orderId) const {
    Statement s(db_, (std::string("SELECT ") + ORDER_COLUMNS + " FROM orders WHERE order_id = ?").c_str());
    s.Bind(1, orderId);
    if (!s.Step()) return std::nullopt;
    return ReadOrder(s);
}

std::vector<DevOrder> DevStore::Orders() const {
    Statement s(db_, (std::string("SELECT ") + ORDER_COLUMNS + " FROM orders ORDER BY seq").c_str());
    std::vector<DevOrder> orders;
    while (s.Step())
        orders.push_back(ReadOrder(s));
    return orders;
}

// The state test inside the UPDATE makes check and change one step. A second call for the same
// order changes 0 rows, returns false and keeps the first paid_at.
bool DevStore::MarkPaid(std::string_view orderId, std::int64_t now) {
    Statement s(db_,
                "UPDATE orders SET state = 'paid', paid_at = ? WHERE order_id = ? AND state = 'created'");
    s.Bind(1, now).Bind(2, orderId).Run();
    return sqlite3_changes(db_) == 1;
}

std::vector<DevStore::Delivery> DevStore::TakePaid(std::string_view appId, std::string_view udid,
                                                   const std::optional<std::string>& uid, std::int64_t now) {
    // Selecting and marking share one write transaction, so two calls cannot both take the same
    // order.
    Transaction transaction(db_);
    std::vector<Delivery> deliveries;
    {
        Statement s(
            db_, (std::string("SELECT ") + ORDER_COLUMNS +
                  " FROM orders WHERE state = 'paid' AND app_id = ? AND udid = ? AND uid IS ? ORDER BY seq")
                     .c_str());
        // The SQL compares uid with IS because NULL = NULL is not true in SQL; with "=" the orders
        // of a player without an account would not be found.
        s.Bind(1, appId).Bind(2, udid).Bind(3, uid);
        while (s.Step())
            deliveries.push_back({ReadOrder(s), s.Text(14)});
    }
    for (Delivery& d : deliveries) {
        Statement(db_, "UPDATE orders SET state = 'delivered', delivered_at = ? WHERE order_id = ?")
            .Bind(1, now)
            .Bind(2, std::string_view(d.order.orderId))
            .Run();
        // The copy was read while the row still said paid, so it is brought in line with the
        // update.
        d.order.state = DevOrder::State::Delivered;
        d.order.deliveredAt = now;
    }
    // If anything throws before this succeeds, the orders stay paid and a later call can deliver
    // them.
    transaction.Commit();
    return deliveries;
}

void DevStore::AddFeedback(const Feedback& f) {
    Statement(db_, "INSERT INTO feedback (time, app_id, udid, uid, message) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, f.time)
        .Bind(2, std::string_view(f.appId))
        .Bind(3, std::string_view(f.udid))
        .Bind(4, f.uid)
        .Bind(5, std::string_view(f.message))
        .Run();
}

std::vector<DevStore::Feedback> DevStore::FeedbackMessages() const {
    // Ordered by seq, so messages sent within the same second keep the order in which they were
    // stored.
    Statement s(db_, "SELECT time, app_id, udid, uid, message FROM feedback ORDER BY seq");
    std::vector<Feedback> messages;
    while (s.Step())
        messages.push_back({s.Int(0), s.Text(1), s.Text(2), s.OptText(3), s.Text(4)});
    return messages;
}

} // namespace bc
