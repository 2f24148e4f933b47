/*
 * Tests a store of integer values in one SQLite file by comparing what Store reports with what the
 * file really holds. Values are written through Store and then read back by a raw connection, by
 * another process or as plain bytes. Forked children stand in for runs that exit, start together
 * or are killed. Hand-made bad files check that a damaged store is kept aside whole and replaced
 * by an empty one. Log lines are captured as well, since a store that is moved aside or cannot be
 * used must say so exactly once.
 */
#include "engine/store/Store.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ember {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, int>;

// Routes spdlog's default logger into a string for the lifetime of the object.
class LogCapture {
  public:
    // The sink writes into stream_ by reference, so the destructor puts the old logger back before
    // that stream is gone.
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        // Level and message only, as in "error|text", so tests can check the level by prefix and
        // no timestamp gets in the way.
        sink->set_pattern("%l|%v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }

    // Splits at line breaks, so a message that contains one counts as two lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(stream_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

  private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, so nothing of a longer earlier file stays behind. The folder must
// already exist.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A failed ASSERT in a helper leaves only the helper: the test is marked failed, but its caller
// goes on.
void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
}

// Direct SQLite access, bypassing Store, to look at what really is in the file.
class RawDb {
  public:
    explicit RawDb(const fs::path& path) {
        // Opened without the create flag, so a missing file is an error and not a new empty
        // database.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << path;
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* Handle() const { return db_; }

    // Gives the first column of the first row. "<error>" means that the statement failed or had no
    // row, while an SQL NULL becomes an empty string.
    std::string Text(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // No value means that the table could not be read, which is different from an empty map for a
    // table without rows.
    std::optional<Entries> ReadEntries() const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &stmt, nullptr) !=
            SQLITE_OK) {
            return std::nullopt;
        }
        Entries entries;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // The length comes from SQLite and not from a terminating NUL, so a key with a NUL
            // inside is read whole.
            entries[std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                sqlite3_column_bytes(stmt, 0))] = sqlite3_column_int(stmt, 1);
        }
        sqlite3_finalize(stmt);
        // The loop stops at anything but a row. Only SQLITE_DONE means that all rows were read, so
        // an error half way does not pass for a shorter store.
        if (rc != SQLITE_DONE) return std::nullopt;
        return entries;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Kept copies of bad stores: folders holding the file with its WAL, and nothing else like them.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos) continue;
        EXPECT_TRUE(entry.is_directory()) << name;
        // A folder still named ".partial" is an unfinished move, and none may be left once a store
        // has been opened.
        EXPECT_FALSE(name.ends_with(".partial")) << name;
        found.push_back(entry.path());
    }
    return found;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tells apart repeated runs of one test in the same process; the process id does so for
        // parallel ones.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would turn the folder name into
        // nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = fs::temp_directory_path() / ("ember-store-" + name + "-" + std::to_string(getpid()) +
                                            "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "progress.db";
    }
    void TearDown() override {
        // The overload with an error code does not throw when the clean-up fails.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(StoreTest, FreshStoreCreatesDirectoriesAndTracksPendingWrites) {
    // Neither "a" nor "b" exists yet, so Open has to create both.
    const fs::path nested = dir_ / "a" / "b" / "progress.db";
    auto store = Store::Open(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), nested);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_FALSE(store->HasKey("coins"));
    // A missing key reads as 0, so only HasKey tells it from a stored 0.
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_FALSE(store->HasUnsavedWrites());

    store->SetInt("coins", 40);
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_TRUE(store->HasUnsavedWrites());
    // An empty map rather than no value: Open has already created the table.
    EXPECT_EQ(RawDb(nested).ReadEntries(), Entries{});  // nothing on disk before Save

    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    RawDb raw(nested);
    EXPECT_EQ(raw.ReadEntries(), (Entries{{"coins", 40}}));
    // WAL mode is recorded in the file itself, so another connection reports it too.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(StoreTest, RoundTripsAcrossProcesses) {
    // Keys are bound, never spliced into SQL: quotes, injections, NULs and non-ASCII all survive.
    const std::vector<std::pair<std::string, int>> writes = {
        {"coins", 5},
        {"coins", 1250},  // last write before Save wins
        {"wins", INT_MAX},
        {"M12", INT_MIN},
        {"sound", -1},
        {"music", 0},
        {"x'); DROP TABLE entries;--", 77},
        {"it's \"quoted\"", 3},
        {"Ünïcødé ключ", 9},
        {std::string("nul\0inside", 10), 11},
        {"", 4},
    };
    // The child writes in a process of its own, so the parent can learn the values only from the
    // file.
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        auto store = Store::Open(path_);
        for (const auto& [key, value] : writes) store->SetInt(key, value);
        _exit(store->Save() ? 0 : 1);  // _exit skips the destructor: only Save may persist
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    Entries expected;
    // Applied in order, so a later write replaces an earlier one: "coins" goes from 5 to 1250.
    for (const auto& [key, value] : writes) expected[key] = value;
    auto store = Store::Open(path_);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key), value) << key;
    }
    // This key would exist if "nul\0inside" had been cut at its NUL.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_EQ(RawDb(path_).ReadEntries(), expected);
}

TEST_F(StoreTest, UnsavedWritesAreVisibleButLostWhenKilled) {
    // The child ends by a signal and has no exit code to answer with, so one byte through a pipe
    // tells whether it saw its unsaved writes.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(fds[0]);
        auto store = Store::Open(path_);
        store->SetInt("kept", 7);
        if (!store->Save()) _exit(1);
        store->SetInt("kept", 8);
        store->SetInt("lost", 9);
        const char visible = store->HasKey("lost") && store->GetInt("lost") == 9 &&
                             store->GetInt("kept") == 8 && store->HasUnsavedWrites();
        if (write(fds[1], &visible, 1) != 1) _exit(2);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save.
        raise(SIGKILL);
        _exit(3);
    }
    // With this end still open in the parent, the read below would wait forever if the child died
    // without writing.
    close(fds[1]);
    char visible = 0;
    EXPECT_EQ(read(fds[0], &visible, 1), 1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(visible);

    auto store = Store::Open(path_);
    // 7 was saved, and the 8 written after it was only in memory.
    EXPECT_EQ(store->GetInt("kept"), 7);
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(StoreTest, DestructorSavesPendingWrites) {
    {
        auto store = Store::Open(path_);
        store->SetInt("wins", 3);
        ASSERT_TRUE(store->Save());
        // The file holds 3 at this point, so only the destructor can bring it to 4.
        store->SetInt("wins", 4);
        store->SetInt("coins", 60);
    }
    EXPECT_EQ(RawDb(path_).ReadEntries(), (Entries{{"coins", 60}, {"wins", 4}}));
}

TEST_F(StoreTest, FailedSaveKeepsPendingWritesForTheNextTry) {
    auto store = Store::Open(path_);
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save());

    RawDb blocker(path_);
    Exec(blocker.Handle(), "BEGIN IMMEDIATE");  // holds the write lock
    store->SetInt("coins", 20);
    store->SetInt("wins", 2);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        const auto lines = log.Lines();
        // One failed save gives one error line, and that line names the file.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("error|")) << lines[0];
        EXPECT_NE(lines[0].find(path_.string()), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(store->HasUnsavedWrites());
    EXPECT_EQ(store->GetInt("coins"), 20);
    Exec(blocker.Handle(), "ROLLBACK");
    // The file still has the old value and no "wins", so the failed save left no part of itself
    // behind.
    EXPECT_EQ(blocker.ReadEntries(), (Entries{{"coins", 10}}));

    // No value is set again before this call: both come from the writes kept after the failure.
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_EQ(blocker.ReadEntries(), (Entries{{"coins", 20}, {"wins", 2}}));
}

// One way to spoil a store. The name becomes part of the test's name, so it must be unique and
// made of letters and digits, and make must leave a file that is not empty.
struct BadFile {
    const char* name;
    void (*make)(const fs::path&);
};

void MakeGarbage(const fs::path& path) {
    // A fixed seed gives the same 12288 bytes in each run.
    std::mt19937 rng(1234);
    std::string bytes(3 * 4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    WriteBytes(path, bytes);
}

// A sound SQLite file that belongs to something else: it has no entries table at all.
void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5)");
    sqlite3_close(db);
}

// The table name fits and both columns exist, but there is an extra id, the value is text and the
// key is not the primary key. A check for the name alone would accept it.
void MakeWrongColumns(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE entries(id INTEGER PRIMARY KEY, key TEXT, value TEXT)");
    sqlite3_close(db);
}

// A real store whose b-tree pages were overwritten: opens as SQLite, fails quick_check.
void MakeDamagedPages(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 2000 rows spread the table and its key index over enough pages for the overwrite below.
    Exec(db,
         "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
         "INSERT INTO entries SELECT 'key' || i, i FROM n");
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    // The fill covers bytes 8192 to 24575, pages 3 to 6 at 4096 bytes each, so the file must be
    // larger than that. Pages 1 and 2 stay whole, which keeps the header and the schema readable.
    ASSERT_GT(bytes.size(), 6u * 4096);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 6 * 4096, '\x5a');
    WriteBytes(path, bytes);
}

// Passes quick_check but not integrity_check: the key index lost the row of "coins", so an
// upsert of "coins" would add a second row.
void MakeBrokenKeyIndex(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db,
         "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "INSERT INTO entries VALUES('coins', 3), ('wins', 2)");
    sqlite3_close(db);
    int indexPage = 0;
    {
        RawDb raw(path);
        // The text primary key gives the table an automatic index, the only one in this schema.
        // With two rows, the root page holds all of its entries.
        indexPage = std::stoi(raw.Text("SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    }
    std::string bytes = ReadBytes(path);
    // SQLite numbers pages from 1, so page 3 starts at (3 - 1) * 4096 = 8192.
    const std::size_t page = std::size_t(indexPage - 1) * 4096;
    // The search starts at the index page because the table's own page holds the same word. If it
    // is not found, the position is the largest possible and the check below fails.
    const std::size_t at = bytes.find("coins", page);
    ASSERT_LT(at, page + 4096);
    // Turns "coins" into "coinr". The length stays the same, so the record remains well formed,
    // and it still sorts before "wins", so the index order holds.
    bytes[at + 4] = 'r';
    WriteBytes(path, bytes);
    RawDb raw(path);
    ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");
}

// A schema format newer than this SQLite knows: "unsupported file format".
void MakeUnsupportedFormat(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    // Low byte of the schema format number in the SQLite header, which takes bytes 44 to 47 with
    // the high byte first.
    bytes[47] = 9;
    WriteBytes(path, bytes);
}

class StoreBadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFileTest, IsMovedAsideKeptAndReplaced) {
    GetParam().make(path_);
    // Taken before Open touches the file; the copy kept aside must match it byte for byte.
    const std::string original = ReadBytes(path_);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        auto store = Store::Open(path_);
        ASSERT_NE(store, nullptr);
        // "key1" is a row of the damaged-pages file, so finding it would mean that old rows were
        // carried over into the new store.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Save());
    }
    const auto copies = CorruptCopies(dir_);
    // The replacement store is opened, written and closed without leaving a second copy.
    ASSERT_EQ(copies.size(), 1u);
    const std::string copyName = copies[0].filename().string();
    EXPECT_TRUE(copyName.starts_with("progress.db.corrupt-")) << copyName;
    EXPECT_EQ(ReadBytes(copies[0] / "progress.db"), original);

    const auto lines = log.Lines();
    // The one warning must be the whole log: replacing the file and saving to the new one add
    // nothing.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("warning|")) << lines[0];
    EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];

    RawDb raw(path_);
    EXPECT_EQ(raw.Text("PRAGMA quick_check"), "ok");
    EXPECT_EQ(raw.ReadEntries(), (Entries{{"coins", 5}}));
}

// The generator puts each name at the end of its test's name, as in "Garbage", so a failure shows
// which file caused it.
INSTANTIATE_TEST_SUITE_P(Store, StoreBadFileTest,
                         ::testing::Values(BadFile{"Garbage", MakeGarbage},
                                           BadFile{"ForeignDatabase", MakeForeignDatabase},
                                           BadFile{"WrongColumns", MakeWrongColumns},
                                           BadFile{"DamagedPages", MakeDamagedPages},
                                           BadFile{"BrokenKeyIndex", MakeBrokenKeyIndex},
                                           BadFile{"UnsupportedFormat", MakeUnsupportedFormat}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    LogCapture log;
    // Each round overwrites the fresh store that the round before left at the same path. The
    // temporary store is destroyed at the end of its statement, so the file is closed by then.
    for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
        WriteBytes(path_, std::string(bytes) + std::string(4096, '#'));
        ASSERT_NE(Store::Open(path_), nullptr);
    }
    std::vector<std::string> kept;
    for (const auto& copy : CorruptCopies(dir_))
        kept.push_back(ReadBytes(copy / "progress.db").substr(0, 6));
    // Folder order is unspecified, so the copies are compared by content. Six characters are
    // enough to tell the three apart.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first ", "second", "third "}));
}

// A bad store whose newest changes sit in its WAL, moved aside by a run killed part way: each
// moment of the move is rebuilt here. The next open must end with one whole copy (file and WAL
// together) and a fresh store that never saw the old WAL.
TEST_F(StoreTest, AMoveAsideCutShortByAKillKeepsTheFileAndItsWalTogether) {
    const std::vector<std::string> suffixes = {"", "-wal", "-shm"};
    const auto makeBadStoreWithWal = [this] {
        MakeBrokenKeyIndex(path_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // Closing the last connection normally folds the WAL into the file and deletes it. Turned
        // off here, so the "stars" row stays in the WAL alone.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Exec(db, "PRAGMA journal_mode=WAL; INSERT INTO entries VALUES('stars', 9)");
        sqlite3_close(db);
        ASSERT_GT(fs::file_size(path_.string() + "-wal"), 0u);
    };
    struct Moment {
        const char* name;
        const char* folder;                  // where the links were made
        std::vector<std::string> originals;  // what is still in place
    };
    // The rows follow the order of the move: links in a ".partial" folder, the rename, then the
    // WAL removed, then the index, with the main file still in place at the end.
    const Moment moments[] = {
        {"linked", "progress.db.corrupt-1.partial", {"", "-wal", "-shm"}},
        {"renamed", "progress.db.corrupt-1", {"", "-wal", "-shm"}},
        {"walRemoved", "progress.db.corrupt-1", {"", "-shm"}},
        {"companionsRemoved", "progress.db.corrupt-1", {""}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        makeBadStoreWithWal();
        std::map<std::string, std::string> bytes;
        // Only companions that exist are recorded, and the later steps link and remove just those.
        for (const std::string& suffix : suffixes)
            if (fs::exists(path_.string() + suffix))
                bytes[suffix] = ReadBytes(path_.string() + suffix);
        fs::create_directory(dir_ / m.folder);
        // A hard link is a second name for the same data, so removing the original name later does
        // not touch the copy.
        for (const auto& [suffix, content] : bytes)
            fs::create_hard_link(path_.string() + suffix,
                                 dir_ / m.folder / ("progress.db" + suffix));
        // Takes away what this moment had already removed. For "walRemoved" the originals are the
        // file and "-shm", so only "-wal" goes.
        for (const auto& [suffix, content] : bytes)
            if (std::find(m.originals.begin(), m.originals.end(), suffix) == m.originals.end())
                fs::remove(path_.string() + suffix);

        LogCapture log;
        auto store = Store::Open(path_);
        // "stars" was in the old WAL only, so finding it would mean that the fresh store had
        // picked that WAL up.
        EXPECT_FALSE(store->HasKey("stars"));
        EXPECT_FALSE(store->HasKey("coins"));
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Save());
        // Closed before the folder and the file are examined.
        store.reset();

        const auto copies = CorruptCopies(dir_);
        // The interrupted move and this open must end in one copy between them, not one each.
        ASSERT_EQ(copies.size(), 1u);
        // The shared-memory index is rebuilt by whoever opens the file; the rest is kept as is.
        for (const std::string suffix : {"", "-wal"})
            EXPECT_TRUE(ReadBytes(copies[0] / ("progress.db" + suffix)) == bytes[suffix]) << suffix;
        RawDb raw(path_);
        // The full check is used because quick_check would pass the very index damage this test
        // starts from.
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.ReadEntries(), (Entries{{"coins", 1}}));
    }
}

// Instances started together on one file wait for each other rather than giving up saving.
TEST_F(StoreTest, InstancesOpeningOneStoreAtOnceAllKeepSaving) {
    constexpr int kRounds = 6;
    constexpr int kInstances = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        // A starting gate: no byte is ever sent, and closing it releases the children together.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kInstances; ++i) {
            const pid_t pid = fork();
            ASSERT_NE(pid, -1);
            if (pid == 0) {
                // Each child drops its own write end. Otherwise its read would never see the end
                // of the pipe, because it would be holding it open itself.
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) _exit(3);  // all start when the pipe closes
                spdlog::set_level(spdlog::level::off);
                auto store = Store::Open(path_);
                store->SetInt("instance" + std::to_string(i), i + 1);
                // Save also returns true for a store that fell back to memory, so the path is
                // checked to make sure this one uses the file. _exit skips the destructor, so
                // nothing is saved later than this.
                _exit(store->Save() && store->Path() == path_ ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(go[0]);
        // The last write end closes here, and the waiting reads return 0.
        close(go[1]);
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        RawDb raw(path_);
        const auto entries = raw.ReadEntries();
        ASSERT_TRUE(entries.has_value());
        // One key per instance, so a smaller number means that a save was reported but lost.
        EXPECT_EQ(entries->size(), std::size_t(kInstances));
    }
}

TEST_F(StoreTest, EmptyFileIsAFreshStoreNotACorruptOne) {
    // SQLite takes a file of zero bytes as a new database.
    WriteBytes(path_, "");
    LogCapture log;
    auto store = Store::Open(path_);
    store->SetInt("wins", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(CorruptCopies(dir_).empty());
}

// What a folder holds: every name with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        found[entry.path().filename().string()] =
            entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    return found;
}

// A store whose last save is still in its WAL only, as a killed instance leaves it.
void MakeLeftoverWal(const fs::path& path) {
    {
        // Closing this first store settles coins = 5 in the main file.
        auto store = Store::Open(path);
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Save());
    }
    std::map<std::string, std::string> left;
    {
        auto store = Store::Open(path);
        store->SetInt("coins", 13);
        store->SetInt("B3", 3);
        ASSERT_TRUE(store->Save());
        // Read while the store is still open, because closing it would fold the WAL into the file.
        for (const std::string suffix : {"", "-wal"})
            left[suffix] = ReadBytes(path.string() + suffix);
    }
    // Puts both back as they were before the close: the file alone says 5, and 13 can be read only
    // with the WAL.
    for (const auto& [suffix, bytes] : left) WriteBytes(path.string() + suffix, bytes);
    ASSERT_GT(left["-wal"].size(), 0u);
}

// A run played by the bot reads the saved progress and leaves the place byte for byte as it
// was: its writes live in memory, a save still in a WAL is read but not moved into the file, and
// a missing or bad file is neither created nor moved aside.
TEST_F(StoreTest, ReadOnlyReadsTheSaveAndLeavesThePlaceAsItWas) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& path);  // nullptr: nothing saved yet
        Entries read;
        std::size_t logLines;
    };
    const Case cases[] = {
        {"nothing", nullptr, {}, 0},
        {"emptyFile", [](const fs::path& p) { WriteBytes(p, ""); }, {}, 0},
        {"saved",
         [](const fs::path& p) {
             auto store = Store::Open(p);
             store->SetInt("coins", 13);
             store->SetInt("B3", 3);
             ASSERT_TRUE(store->Save());
         },
         {{"B3", 3}, {"coins", 13}},
         0},
        {"leftoverWal", MakeLeftoverWal, {{"B3", 3}, {"coins", 13}}, 0},
        {"brokenKeyIndex", MakeBrokenKeyIndex, {}, 1},
        {"notADatabase", [](const fs::path& p) { WriteBytes(p, std::string(4096, '#')); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        if (c.make) c.make(path_);
        // Taken after the case is set up, so the comparison covers only what the read-only store
        // did.
        const auto before = FolderContents(dir_);
        LogCapture log;
        {
            auto store = Store::OpenReadOnly(path_);
            const auto entries = store->Entries();
            // Copied into a map, so the order in which Entries gives them does not matter.
            EXPECT_EQ(Entries(entries.begin(), entries.end()), c.read);
            store->SetInt("coins", 99);
            store->SetInt("ratePopupLaunches", 1);
            EXPECT_EQ(store->GetInt("coins"), 99) << "the run sees its own writes";
            // A write in this mode is never pending, and Save answers true although nothing goes
            // to disk. Callers need no special case.
            EXPECT_FALSE(store->HasUnsavedWrites());
            EXPECT_TRUE(store->Save());
        }
        // Compared after the store is gone, so files made while opening or closing it would be
        // noticed too.
        EXPECT_EQ(FolderContents(dir_), before);
        EXPECT_EQ(log.Lines().size(), c.logLines);
    }
}

// A path at which no store file can be opened. The name is used for the test, and make prepares
// the folder.
struct UnusablePlace {
    const char* name;
    fs::path (*make)(const fs::path& dir);  // returns the store path to open
};

class StoreUnusablePlaceTest : public StoreTest,
                               public ::testing::WithParamInterface<UnusablePlace> {};

TEST_P(StoreUnusablePlaceTest, FallsBackToMemoryWithOneLogLine) {
    const fs::path path = GetParam().make(dir_);
    LogCapture log;
    auto store = Store::Open(path);
    ASSERT_NE(store, nullptr);
    // Counted right after Open, so the fallback itself is what gets reported.
    EXPECT_EQ(log.Lines().size(), 1u);

    store->SetInt("coins", 30);
    EXPECT_EQ(store->GetInt("coins"), 30);
    // Nothing can be written to disk here, yet saving succeeds and clears the pending state, so
    // the game can go on without handling the failure.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    store.reset();
    // Asks for a regular file and not just for existence, since in one case the path is a folder.
    EXPECT_FALSE(fs::is_regular_file(path));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreUnusablePlaceTest,
    ::testing::Values(UnusablePlace{"ParentIsAFile",
                                    [](const fs::path& dir) {
                                        // A file where the parent folder should be, so the folder
                                        // cannot be created.
                                        WriteBytes(dir / "file", "x");
                                        return dir / "file" / "progress.db";
                                    }},
                      UnusablePlace{"PathIsADirectory",
                                    [](const fs::path& dir) {
                                        fs::create_directories(dir / "progress.db");
                                        return dir / "progress.db";
                                    }},
                      UnusablePlace{"NoPathAtAll", [](const fs::path&) { return fs::path(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- kill test -----------------------------------------------------------------------------

struct Write {
    uint32_t key;
    int32_t value;
};
using Batch = std::vector<Write>;

// Every fourth key has a quote in it, so the kill test also covers keys that would break spliced
// SQL: 4 gives "q'uote4" and 5 gives "k5".
std::string PoolKey(uint32_t id) {
    return (id % 4 == 0 ? "q'uote" : "k") + std::to_string(id);
}

// The draws depend on the generator alone, so the parent can rebuild a child's batches from the
// same seed. With 24 keys, later batches often overwrite earlier ones, and a key may come twice in
// one batch.
Batch MakeBatch(std::mt19937& rng) {
    std::uniform_int_distribution<int> size(1, 8);
    std::uniform_int_distribution<uint32_t> key(0, 23);
    std::uniform_int_distribution<int32_t> value(INT32_MIN, INT32_MAX);
    Batch batch(static_cast<size_t>(size(rng)));
    for (Write& w : batch) w = {key(rng), value(rng)};
    return batch;
}

// Goes through the batch in order, so the last write to a repeated key wins, as it does in the
// store.
void Apply(const Batch& batch, Entries& entries) {
    for (const Write& w : batch) entries[PoolKey(w.key)] = w.value;
}

// Writes random batches forever; a batch is reported only once Save returned true. Each report
// fits in one pipe write (well under PIPE_BUF), so the parent never sees half of one.
[[noreturn]] void RunKillChild(const fs::path& path, uint32_t seed, int reportFd) {
    std::mt19937 rng(seed);
    auto store = Store::Open(path);
    for (;;) {
        const Batch batch = MakeBatch(rng);
        for (const Write& w : batch) store->SetInt(PoolKey(w.key), w.value);
        // An exit of its own shows up in the parent as a normal end instead of a kill, and the
        // cycle fails there.
        if (!store->Save()) _exit(3);
        const uint32_t count = static_cast<uint32_t>(batch.size());
        // Room for the largest batch: 4 + 8 * 8 = 68 bytes. A batch of three sends only 4 + 3 * 8
        // = 28.
        char buffer[sizeof(count) + 8 * sizeof(Write)];
        std::memcpy(buffer, &count, sizeof(count));
        std::memcpy(buffer + sizeof(count), batch.data(), count * sizeof(Write));
        const auto size = static_cast<ssize_t>(sizeof(count) + count * sizeof(Write));
        if (write(reportFd, buffer, static_cast<size_t>(size)) != size) _exit(4);
    }
}

// Reads until the pipe ends, so every write end must be closed first: the parent's by hand, the
// child's by its death. The data is then cut up again as a count followed by that many writes.
std::vector<Batch> ReadReports(int fd) {
    std::string data;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof(chunk))) > 0;) data.append(chunk, n);
    std::vector<Batch> reports;
    size_t at = 0;
    uint32_t count = 0;
    while (at + sizeof(count) <= data.size()) {
        std::memcpy(&count, data.data() + at, sizeof(count));
        at += sizeof(count);
        Batch batch(count);
        std::memcpy(batch.data(), data.data() + at, count * sizeof(Write));
        at += count * sizeof(Write);
        reports.push_back(std::move(batch));
    }
    EXPECT_EQ(at, data.size()) << "torn report";
    return reports;
}

TEST_F(StoreTest, SurvivesBeingKilledAtAnyMoment) {
    constexpr int kCycles = 200;
    // New in each run but shown with any failure, so the same batches and delays can be drawn
    // again. The moment of the kill still depends on the machine.
    const uint32_t masterSeed = std::random_device{}();
    SCOPED_TRACE("master seed " + std::to_string(masterSeed));
    std::mt19937 master(masterSeed);
    std::uniform_int_distribution<int> sleepUs(0, 15000);

    LogCapture log;  // any warning would mean a store got moved aside
    Entries onDisk;  // state carried across cycles: every child opens the same file
    int cyclesWithSaves = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // Used twice: by the child to make its batches and by the replay below to predict them.
        const uint32_t seed = master();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            RunKillChild(path_, seed, fds[1]);
        }
        // Must be closed here, or reading the reports would never reach the end of the pipe.
        close(fds[1]);
        // Most cycles wait for the child's first save, so the kill falls among saves however
        // slow the machine is; every fourth kills blind, which also catches a child still
        // opening the store.
        const bool afterFirstSave = cycle % 4 != 0;
        if (afterFirstSave) {
            pollfd ready{fds[0], POLLIN, 0};
            // After 30 seconds of silence the child is killed before the check fails, so the test
            // does not leave it running.
            if (poll(&ready, 1, 30000) != 1) kill(pid, SIGKILL);
            ASSERT_TRUE(ready.revents & POLLIN) << "the child never saved";
        }
        // Up to 15 milliseconds, drawn anew each cycle so that the kill falls at different points
        // of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(sleepUs(master)));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the wait returns, the child can write no more. Reports already in the pipe stay
        // readable after its death.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own, status " << status;
        const std::vector<Batch> reports = ReadReports(fds[0]);
        close(fds[0]);
        if (afterFirstSave) {
            ASSERT_FALSE(reports.empty()) << "the first save was not reported";
        }

        // Replay the child's batches: reports must match, and the file must hold exactly the
        // reported ones, or those plus the next one if the kill landed between Save and report.
        std::mt19937 replay(seed);
        // Starts from what earlier cycles left, because the child opened that same file.
        Entries afterReported = onDisk;
        for (const Batch& reported : reports) {
            const Batch expected = MakeBatch(replay);
            ASSERT_EQ(reported.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(reported[i].key, expected[i].key);
                ASSERT_EQ(reported[i].value, expected[i].value);
            }
            Apply(reported, afterReported);
        }
        // The replay has used up the reported batches, so its next one is what the child was
        // saving or had just saved. Any other mixture on disk would be a save torn in half.
        Entries afterNext = afterReported;
        Apply(MakeBatch(replay), afterNext);

        // A kill inside Open can leave no file, or a file without the table yet: both are empty.
        std::optional<Entries> actual = Entries{};
        if (fs::exists(path_)) {
            RawDb raw(path_);
            // The file is examined before Store opens it again, so a repair or a replacement made
            // by Open cannot hide damage.
            ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");
            // A file with an empty schema keeps the empty map from above, since reading entries
            // from it would give no value.
            if (raw.Text("SELECT count(*) FROM sqlite_master") != "0") actual = raw.ReadEntries();
        }
        ASSERT_TRUE(actual.has_value());
        ASSERT_TRUE(*actual == afterReported || *actual == afterNext)
            << reports.size() << " batches reported, " << actual->size() << " keys on disk";

        auto store = Store::Open(path_);
        for (const auto& [key, value] : *actual) ASSERT_EQ(store->GetInt(key), value) << key;
        // Either outcome is allowed, so the next cycle builds on what was really found.
        onDisk = *actual;
        cyclesWithSaves += reports.empty() ? 0 : 1;
    }
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(CorruptCopies(dir_).empty());
    // Goes into the test report without being checked, and shows how many cycles had a save to
    // lose.
    RecordProperty("cycles_with_saves", cyclesWithSaves);
}

// --- default path --------------------------------------------------------------------------

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because the text getenv points to may not survive setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset is unset again and not left empty; an old empty value comes
        // back as empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to the
    // folder under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/ember-duel/progress.db"},
        {nullptr, "/home/player/.local/share/ember-duel/progress.db"},
        {"", "/home/player/.local/share/ember-duel/progress.db"},
        {"relative/dir", "/home/player/.local/share/ember-duel/progress.db"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultStorePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

// Never the current directory: without HOME the account's home from the password database.
TEST(StoreDefaultPathTest, WithoutHomeUsesTheAccountsHome) {
    // Looked up by user id, so the changes to HOME below do not affect the expected path.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const fs::path expected = fs::path(account->pw_dir) / ".local/share/ember-duel/progress.db";
    // Empty counts as unset, so the data folder cannot decide the result and only HOME matters.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    // The cast gives both entries one type, which the braced list needs. An empty HOME must act
    // like a missing one.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env("HOME", home);
        EXPECT_EQ(DefaultStorePath(), expected) << (home ? "empty" : "unset");
    }
}

}  // namespace
}  // namespace ember
