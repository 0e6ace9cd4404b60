/*
 * Exercises the PlayerPrefs store from both sides: values go in through its static calls, wait in
 * memory as pending writes, reach an SQLite file, and are read back after a reopen or through a
 * second SQLite connection. The store is one per process, so the fixture opens it on a fresh
 * folder before a test body and closes it afterwards. Tests that damage, block or share the file
 * close the store first, set up the trouble, and then open it again. Log lines pile up between
 * steps, so they are drained just before the step whose messages matter.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bc {
namespace {

using ::testing::HasSubstr;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, so no test runs against a store that did not open.
    // TearDown still runs.
    void SetUp() override {
        (void)Log::TakeRecent();
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    }
    // Also runs when an ASSERT ends a test between its own Close and the next Open, so Close must
    // accept a store that is already closed.
    void TearDown() override { PlayerPrefs::Close(); }

    // Reopens the store from its file, as the next run would.
    void Reopen() {
        // Close writes pending values too, so a reopen alone does not show that Save did its work.
        // Tests about Save check the file or the pending count before they come here.
        PlayerPrefs::Close();
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on
        // and fails at its next reads.
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    }

    // What the file holds for a key, read with a connection of its own.
    std::optional<std::string> FileValue(const std::string& key) {
        // A separate connection sees committed rows only, so a value still pending in the store
        // comes back as nullopt. A found row is returned as type and value joined by a colon:
        // SetInt("score", 10) reads as "int:10" once it is committed.
        sqlite3* db = nullptr;
        // Opened read-only, so the check can neither create a missing file nor change the one
        // under test.
        EXPECT_EQ(sqlite3_open_v2(PlayerPrefs::file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT type || ':' || value FROM prefs WHERE key = ?1", -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it take its own copy of the
        // key.
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> found;
        // The text belongs to the statement, so it is copied into the string before the statement
        // is finalized. The copy ends at the first NUL byte.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            found = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Statement first, connection second: sqlite3_close refuses to close a connection that
        // still has a statement open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return found;
    }

    // Destroyed with the fixture, after TearDown, so the folder object outlives the open store.
    test::TempDir dir;
};

TEST_F(PlayerPrefsTest, TypedValuesRoundTripThroughTheFile) {
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("vol", 0.25f);
    // A text form with a fixed number of decimals would turn this into 0, so the value checks that
    // small exponents survive.
    PlayerPrefs::SetFloat("tiny", 1e-30f);
    PlayerPrefs::SetString("name", "Chef \xE5\xA4\xA7\xE5\x8E\xA8");
    // The explicit length of 3 carries the NUL and the b after it; built from a plain C string the
    // view would end after the a.
    PlayerPrefs::SetString("nul", std::string_view("a\0b", 3));
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("vol"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Chef \xE5\xA4\xA7\xE5\x8E\xA8");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
    // A stored empty string must stay different from a missing key: HasKey is true, and the read
    // gives "" instead of the caller's default.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 7.5f);
    PlayerPrefs::SetString("s", "7");
    // One row per key, holding what each of the three getters must answer. For "f", stored as 7.5,
    // the int getter gives -1, the float getter 7.5 and the string getter "d".
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults are -1, -1.0 and "d"; only the stored type gives its value.
    for (const Case& c : {Case{"i", 7, -1.0f, "d"}, Case{"f", -1, 7.5f, "d"}, Case{"s", -1, -1.0f, "7"},
                          Case{"absent", -1, -1.0f, "d"}}) {
        // The first pass ends with a save and a reopen, so the second repeats the same three reads
        // on what was loaded from the file.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " in memory" : " from the file"));
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "d"), c.asString);
            if (pass == 0) {
                PlayerPrefs::Save();
                Reopen();
            }
        }
    }
}

TEST_F(PlayerPrefsTest, WritingAnotherTypeReplacesValueAndType) {
    // Both writes happen before one Save, so the later one has to win in memory as well as in the
    // file.
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetString("k", "three");
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::TypeOf("k"), PrefType::String);
    // A leftover 3 would show here. The stored string "three" is not converted, so the int read
    // falls back to its default of 0.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 0);
    EXPECT_EQ(FileValue("k"), "string:three");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // Deleting an unknown key must do no harm: the Save that follows still has to remove "a" and
    // keep "b".
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // The clearing and the write after it go out in the same Save. Clearing the table after
    // writing the new row would lose "after".
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 9); // a write after DeleteAll survives it
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreDataNotSql) {
    // Pasted into a statement, the quote would end the literal and the rest would drop the table.
    // The value below tries the same with a DELETE.
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = "'; DELETE FROM prefs WHERE '1'='1";
    PlayerPrefs::SetInt("other", 5);
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    // An untouched neighbour shows that the table and its rows are still there.
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 5);
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndTheKeyKeepsItsValue) {
    PlayerPrefs::SetFloat("f", 2.0f);
    // The refusal leaves a log line and no other trace: the key is neither removed nor changed, so
    // the earlier 2.0 is still read.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_TRUE(Log::RecentContains("NaN cannot be stored"));
}

TEST_F(PlayerPrefsTest, WritingTheSameValueLeavesNothingPending) {
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("n", 1);
    // Setting the value a key already has queues no write, so code that sets a preference every
    // frame costs no commit.
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u);
    PlayerPrefs::SetFloat("n", 1.0f); // same number, other type: a change
    EXPECT_EQ(PlayerPrefs::pendingCount(), 1u);
}

TEST_F(PlayerPrefsTest, WritesAreVisibleAtOnceAndCommittedAtTheEndOfTheFrame) {
    // The World drives the commit: the test never calls Save, and the value gets to the file
    // through Step.
    World world;
    PlayerPrefs::SetInt("score", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 10);
    // Nothing is committed before the frame ends, which the second connection sees as a missing
    // row.
    EXPECT_EQ(FileValue("score"), std::nullopt);
    world.Step();
    EXPECT_EQ(FileValue("score"), "int:10");
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u);
}

TEST_F(PlayerPrefsTest, PauseAndQuitCommit) {
    World world;
    PlayerPrefs::SetInt("p", 1);
    // No Step runs in this test, so pausing and quitting each have to commit by themselves.
    world.SetApplicationPaused(true);
    EXPECT_EQ(FileValue("p"), "int:1");
    PlayerPrefs::SetInt("q", 2);
    world.Quit();
    EXPECT_EQ(FileValue("q"), "int:2");
}

// The child process writes, lets a frame end, writes once more and is killed
// before the next frame: the first write is in the file, the second is not.
TEST_F(PlayerPrefsTest, AWriteOfAFinishedFrameSurvivesKill9) {
    // Closed before the fork because an SQLite connection must not be carried into a child
    // process, and because only one process at a time may hold the folder.
    PlayerPrefs::Close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the child without running the test framework's cleanup a second time. The
        // code 3 turns up in the parent's failure message.
        if (!PlayerPrefs::Open(dir.path())) ::_exit(3);
        World world;
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::SetString("text", "survives");
        world.Step();
        // Set after the frame has ended, so it exists only in the child's memory when the kill
        // arrives.
        PlayerPrefs::SetInt("lost", 2);
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the intended kill from an ordinary exit: status 3 means the child could not open the
    // store, 4 that the signal did not end it.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "survives");
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndANewOneStarts) {
    // The store lets go of its file first; otherwise the garbage would be written under a live
    // connection.
    PlayerPrefs::Close();
    const std::filesystem::path file = dir.path() / PlayerPrefs::FILE_NAME;
    const std::string garbage = "this is not an SQLite database, it is a broken file of 64 bytes.";
    // The temporary stream is flushed and closed at the end of this statement, so Open finds the
    // whole text.
    std::ofstream(file, std::ios::binary) << garbage;
    (void)Log::TakeRecent();

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(Log::RecentContains("moved it aside"));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            aside.push_back(entry.path());
    // Exactly one file may be set aside, and the next check wants it byte for byte, so that a
    // damaged store can still be examined.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, ARowThatDoesNotFitItsTypeIsSkippedAndLeftAlone) {
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::Save();
    // The store is closed so that the test's own connection can add a row and the next Open has to
    // read it from the file.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / PlayerPrefs::FILE_NAME).c_str(), &db), SQLITE_OK);
    // The row claims to be an int but holds text that is not a number, so it can be read neither
    // as its type nor as a default.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('bad', 'int', 'not a number')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    (void)Log::TakeRecent();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(Log::RecentContains("skipped the entry 'bad'"));
    // To callers the skipped key looks absent, although its row is still in the table.
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    // The unreadable row is still in the file under this key, so the save has to replace it.
    PlayerPrefs::SetInt("bad", 5);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("bad"), 5);
}

TEST_F(PlayerPrefsTest, ALockedStoreKeepsValuesInMemoryAndRetries) {
    World world;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PlayerPrefs::file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, before any change is made, so the
    // store's commits fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    PlayerPrefs::SetInt("waiting", 1);
    world.Step();
    // A failed commit must leave the value in the pending set, where the next Step finds it again.
    EXPECT_EQ(PlayerPrefs::pendingCount(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("waiting"), 1);
    EXPECT_TRUE(Log::RecentContains("not saved yet"));
    PlayerPrefs::Save(); // a caller's flush goes on; the value waits in memory
    EXPECT_EQ(PlayerPrefs::pendingCount(), 1u);
    EXPECT_THAT(PlayerPrefs::saveFailure().value_or(""), HasSubstr("locked"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // With the lock gone, an ordinary frame retries the write; the value is not set a second time.
    world.Step();
    EXPECT_EQ(PlayerPrefs::pendingCount(), 0u);
    EXPECT_EQ(FileValue("waiting"), "int:1");
}

// A full disk, freed during the run. A file-size limit of the process stands
// in for it (it needs no privileges, and root is held to it too): every write
// that would grow a file fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        // Reads the current limits so that Lift can put them back.
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit goes down. The hard limit stays as it was, so a process without
        // privileges may raise the soft one again.
        limited.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Covers a test that an ASSERT ends early; the limit holds for the whole process and would
    // make the writes of later tests fail.
    ~FileSizeLimit() { Lift(); }
    // A copy would restore the limit a second time, perhaps in the middle of another object's use.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // May be called more than once: the first call clears ok_, so the destructor does nothing
    // after an explicit Lift.
    void Lift() {
        if (!ok_) return;
        // The limit is raised before the old signal handler returns, so no write can meet the
        // limit while SIGXFSZ could end the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
        ok_ = false;
    }
    [[nodiscard]] bool ok() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool ok_ = false;
};

TEST_F(PlayerPrefsTest, AFullDiskFreedDuringTheRunLosesNothingAndStopsNothing) {
    // A played store: a finished world and its coins.
    PlayerPrefs::SetInt("coins", 17237);
    PlayerPrefs::SetString("AllLevels", "3!3!3!finished");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    (void)Log::TakeRecent();

    // With a limit of 0 bytes, even the first byte written to a regular file is refused.
    FileSizeLimit full(0);
    ASSERT_TRUE(full.ok());
    // The store cannot even be opened when nothing can be written beside it.
    (void)PlayerPrefs::Open(dir.path());
    // Start-up fills in what it could not read; the player changes a setting.
    {
        // Values set while this object lives count as filled-in defaults, which give way to
        // whatever the file turns out to hold. The braces end it before the player's own change
        // below.
        const PlayerPrefs::DefaultsScope filledIn;
        PlayerPrefs::SetInt("coins", 500);
        PlayerPrefs::SetString("AllLevels", "fresh");
    }
    PlayerPrefs::SetInt("musicOn", 0);
    PlayerPrefs::Save(); // play goes on; the values wait in memory
    // The second Save meets the same cause, which must not bring a second ERROR line.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("musicOn", 1), 0);
    EXPECT_TRUE(PlayerPrefs::saveFailure().has_value());
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("ERROR"); }),
              1)
        << "one line for the cause: " << ::testing::PrintToString(lines);

    full.Lift(); // the disk is freed
    // The file can be read now, and the two kinds of pending value part ways: the default of 500
    // yields to the stored 17237, while musicOn, set outside the scope, is written as 0.
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::saveFailure().has_value());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 17237) << "the stored balance wins over the filled-in default";
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 17237);
    EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), "3!3!3!finished");
    // The default passed here is 1, so a 0 can only come from the saved row.
    EXPECT_EQ(PlayerPrefs::GetInt("musicOn", 1), 0) << "the player's own change is kept";
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeCreatedLogsOnceOnSaveAndLosesNothing) {
    PlayerPrefs::Close();
    // A plain file where a folder is needed makes the open fail for root as well, which taking
    // away permissions would not.
    const std::filesystem::path blocked = dir.path() / "blocked";
    std::ofstream(blocked) << "a file where the data directory should be";
    (void)Log::TakeRecent();
    EXPECT_FALSE(PlayerPrefs::Open(blocked));
    PlayerPrefs::SetInt("kept", 4);
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 4);
    // One line for the cause, with the system's own reason.
    const std::vector<std::string> lines = Log::TakeRecent();
    // Exactly one line over the Open and both Saves: the cause is reported once and not at each
    // retry.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("Not a directory") != std::string::npos; }),
              1)
        << ::testing::PrintToString(lines);
    EXPECT_THAT(PlayerPrefs::saveFailure().value_or(""), HasSubstr("Not a directory"));

    std::filesystem::remove(blocked);
    PlayerPrefs::Save(); // the directory can be made now
    // The value has to be read from the new file, so the store that held it in memory is closed
    // first.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(blocked));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 4);
}

// The data folder is missing at start (here: its parent is a file, which
// stops root as well) and appears later in the run holding a played game.
TEST_F(PlayerPrefsTest, DefaultsFilledInBeforeTheFileCouldBeReadNeverReplaceItsValues) {
    PlayerPrefs::SetInt("coins", 17237);
    PlayerPrefs::SetString("AllLevels", "3!3!3");
    PlayerPrefs::SetInt("sfx", 1);
    // There is no Save before this, so the test relies on Close to write the three values.
    PlayerPrefs::Close();
    const std::filesystem::path parent = dir.path() / "mount";
    const std::filesystem::path late = parent / "data";
    std::ofstream(parent) << "not yet a folder";
    ASSERT_FALSE(PlayerPrefs::Open(late));
    {
        const PlayerPrefs::DefaultsScope filledIn;
        PlayerPrefs::SetInt("coins", 500);
        PlayerPrefs::SetString("AllLevels", "0!-1!-1");
        PlayerPrefs::SetInt("fresh", 1); // the file has no such key
    }
    PlayerPrefs::SetInt("sfx", 0); // the player's own choice
    PlayerPrefs::Save();
    // The file has not been read yet, so the filled-in 500 is the best answer there is.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);

    // The plain file has to go before a folder can take its name. Moving the database file alone
    // is enough, because SQLite folds the journal into it when the last connection closes.
    std::filesystem::remove(parent);
    std::filesystem::create_directories(late);
    std::filesystem::rename(dir.path() / PlayerPrefs::FILE_NAME, late / PlayerPrefs::FILE_NAME);
    // This commit opens the file that has just appeared, merges, and writes. coins goes back from
    // 500 to 17237, sfx takes the player's 0 over the stored 1, and fresh is added because the
    // file has no such key.
    ASSERT_TRUE(PlayerPrefs::CommitPending());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 17237);
    EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), "3!3!3");
    EXPECT_EQ(PlayerPrefs::GetInt("sfx"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_FALSE(PlayerPrefs::saveFailure());
    EXPECT_EQ(FileValue("coins"), "int:17237");
    EXPECT_EQ(FileValue("AllLevels"), "string:3!3!3");
    EXPECT_EQ(FileValue("sfx"), "int:0");
    EXPECT_EQ(FileValue("fresh"), "int:1");
}

TEST_F(PlayerPrefsTest, DefaultsWrittenOnceTheFileWasReadAreOrdinaryWrites) {
    {
        // The store opened normally in SetUp, so it knows that the file has no coins; the scope
        // then holds nothing back and 500 is saved.
        const PlayerPrefs::DefaultsScope filledIn;
        PlayerPrefs::SetInt("coins", 500);
    }
    PlayerPrefs::Save();
    EXPECT_EQ(FileValue("coins"), "int:500");
}

TEST_F(PlayerPrefsTest, OneProcessAtATimeHoldsTheDataFolder) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The parent gives up the folder before the fork, so the child can take it and inherits no
    // open connection.
    PlayerPrefs::Close();
    const pid_t child = fork();
    if (child == 0) {
        const bool opened = PlayerPrefs::Open(dir.path());
        const char answer = opened ? '1' : '0';
        (void)!write(ready[1], &answer, 1);
        // Keeps the folder held until the parent kills the child.
        pause();
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has tried to open the store, so the parent's attempt below is sure to
    // come second.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');
    EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(PlayerPrefs::heldByAnotherProcess());
    EXPECT_THAT(PlayerPrefs::saveFailure().value_or(""),
                HasSubstr("another copy of the game is using " + dir.path().string() + " (process " +
                          std::to_string(child) + ")"));
    // A holder killed outright leaves nothing behind.
    kill(child, SIGKILL);
    // Waits until the child is really gone; an Open right after the kill could still find the
    // folder held.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_FALSE(PlayerPrefs::heldByAnotherProcess());
    close(ready[0]);
    close(ready[1]);
}

TEST_F(PlayerPrefsTest, TheFileUsesTheWalJournal) {
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PlayerPrefs::file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ValueTextForTheDriver) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::SetString("s", "abc");
    EXPECT_EQ(PlayerPrefs::ValueText("i"), "3");
    EXPECT_EQ(PlayerPrefs::ValueText("f"), "0.5");
    EXPECT_EQ(PlayerPrefs::ValueText("s"), "abc");
    // An unknown key gives nullopt, which keeps it apart from a stored empty string.
    EXPECT_EQ(PlayerPrefs::ValueText("none"), std::nullopt);
}

} // namespace
} // namespace bc
