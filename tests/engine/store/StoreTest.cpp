#include "engine/store/Store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        sink->set_pattern("%l|%v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }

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

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error != nullptr ? error : "");
}

// Direct SQLite access, bypassing Store, to look at what really is in the file.
class RawDb {
  public:
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << path;
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* Handle() const { return db_; }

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

    std::optional<Entries> ReadEntries() const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &stmt, nullptr) !=
            SQLITE_OK) {
            return std::nullopt;
        }
        Entries entries;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            entries[std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                sqlite3_column_bytes(stmt, 0))] = sqlite3_column_int(stmt, 1);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return std::nullopt;
        return entries;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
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
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(StoreTest, FreshStoreCreatesDirectoriesAndTracksPendingWrites) {
    const fs::path nested = dir_ / "a" / "b" / "progress.db";
    auto store = Store::Open(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), nested);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_FALSE(store->HasUnsavedWrites());

    store->SetInt("coins", 40);
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 40);
    EXPECT_TRUE(store->HasUnsavedWrites());
    EXPECT_EQ(RawDb(nested).ReadEntries(), Entries{});  // nothing on disk before Save

    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    RawDb raw(nested);
    EXPECT_EQ(raw.ReadEntries(), (Entries{{"coins", 40}}));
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
    for (const auto& [key, value] : writes) expected[key] = value;
    auto store = Store::Open(path_);
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key), value) << key;
    }
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_EQ(RawDb(path_).ReadEntries(), expected);
}

TEST_F(StoreTest, UnsavedWritesAreVisibleButLostWhenKilled) {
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
        raise(SIGKILL);
        _exit(3);
    }
    close(fds[1]);
    char visible = 0;
    EXPECT_EQ(read(fds[0], &visible, 1), 1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(visible);

    auto store = Store::Open(path_);
    EXPECT_EQ(store->GetInt("kept"), 7);
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(StoreTest, DestructorSavesPendingWrites) {
    {
        auto store = Store::Open(path_);
        store->SetInt("wins", 3);
        ASSERT_TRUE(store->Save());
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
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("error|")) << lines[0];
        EXPECT_NE(lines[0].find(path_.string()), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(store->HasUnsavedWrites());
    EXPECT_EQ(store->GetInt("coins"), 20);
    Exec(blocker.Handle(), "ROLLBACK");
    EXPECT_EQ(blocker.ReadEntries(), (Entries{{"coins", 10}}));

    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_EQ(blocker.ReadEntries(), (Entries{{"coins", 20}, {"wins", 2}}));
}

struct BadFile {
    const char* name;
    void (*make)(const fs::path&);
};

void MakeGarbage(const fs::path& path) {
    std::mt19937 rng(1234);
    std::string bytes(3 * 4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    WriteBytes(path, bytes);
}

void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5)");
    sqlite3_close(db);
}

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
    Exec(db,
         "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
         "INSERT INTO entries SELECT 'key' || i, i FROM n");
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 6u * 4096);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 6 * 4096, '\x5a');
    WriteBytes(path, bytes);
}

class StoreBadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFileTest, IsMovedAsideKeptAndReplaced) {
    GetParam().make(path_);
    const std::string original = ReadBytes(path_);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    {
        auto store = Store::Open(path_);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Save());
    }
    const auto copies = CorruptCopies(dir_);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copyName = copies[0].filename().string();
    EXPECT_TRUE(copyName.starts_with("progress.db.corrupt-")) << copyName;
    EXPECT_EQ(ReadBytes(copies[0]), original);

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("warning|")) << lines[0];
    EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];

    RawDb raw(path_);
    EXPECT_EQ(raw.Text("PRAGMA quick_check"), "ok");
    EXPECT_EQ(raw.ReadEntries(), (Entries{{"coins", 5}}));
}

INSTANTIATE_TEST_SUITE_P(Store, StoreBadFileTest,
                         ::testing::Values(BadFile{"Garbage", MakeGarbage},
                                           BadFile{"ForeignDatabase", MakeForeignDatabase},
                                           BadFile{"WrongColumns", MakeWrongColumns},
                                           BadFile{"DamagedPages", MakeDamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    LogCapture log;
    for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
        WriteBytes(path_, std::string(bytes) + std::string(4096, '#'));
        ASSERT_NE(Store::Open(path_), nullptr);
    }
    std::vector<std::string> kept;
    for (const auto& copy : CorruptCopies(dir_)) kept.push_back(ReadBytes(copy).substr(0, 6));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first ", "second", "third "}));
}

TEST_F(StoreTest, EmptyFileIsAFreshStoreNotACorruptOne) {
    WriteBytes(path_, "");
    LogCapture log;
    auto store = Store::Open(path_);
    store->SetInt("wins", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(CorruptCopies(dir_).empty());
}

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
    EXPECT_EQ(log.Lines().size(), 1u);

    store->SetInt("coins", 30);
    EXPECT_EQ(store->GetInt("coins"), 30);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedWrites());
    store.reset();
    EXPECT_FALSE(fs::is_regular_file(path));
}

INSTANTIATE_TEST_SUITE_P(Store, StoreUnusablePlaceTest,
                         ::testing::Values(UnusablePlace{"ParentIsAFile",
                                                         [](const fs::path& dir) {
                                                             WriteBytes(dir / "file", "x");
                                                             return dir / "file" / "progress.db";
                                                         }},
                                           UnusablePlace{"PathIsADirectory",
                                                         [](const fs::path& dir) {
                                                             fs::create_directories(dir /
                                                                                    "progress.db");
                                                             return dir / "progress.db";
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- kill test -----------------------------------------------------------------------------

struct Write {
    uint32_t key;
    int32_t value;
};
using Batch = std::vector<Write>;

std::string PoolKey(uint32_t id) {
    return (id % 4 == 0 ? "q'uote" : "k") + std::to_string(id);
}

Batch MakeBatch(std::mt19937& rng) {
    std::uniform_int_distribution<int> size(1, 8);
    std::uniform_int_distribution<uint32_t> key(0, 23);
    std::uniform_int_distribution<int32_t> value(INT32_MIN, INT32_MAX);
    Batch batch(static_cast<size_t>(size(rng)));
    for (Write& w : batch) w = {key(rng), value(rng)};
    return batch;
}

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
        if (!store->Save()) _exit(3);
        const uint32_t count = static_cast<uint32_t>(batch.size());
        char buffer[sizeof(count) + 8 * sizeof(Write)];
        std::memcpy(buffer, &count, sizeof(count));
        std::memcpy(buffer + sizeof(count), batch.data(), count * sizeof(Write));
        const auto size = static_cast<ssize_t>(sizeof(count) + count * sizeof(Write));
        if (write(reportFd, buffer, static_cast<size_t>(size)) != size) _exit(4);
    }
}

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
    const uint32_t masterSeed = std::random_device{}();
    SCOPED_TRACE("master seed " + std::to_string(masterSeed));
    std::mt19937 master(masterSeed);
    std::uniform_int_distribution<int> sleepUs(0, 15000);

    LogCapture log;  // any warning would mean a store got moved aside
    Entries onDisk;  // state carried across cycles: every child opens the same file
    int cyclesWithSaves = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const uint32_t seed = master();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            RunKillChild(path_, seed, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(sleepUs(master)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own, status " << status;
        const std::vector<Batch> reports = ReadReports(fds[0]);
        close(fds[0]);

        // Replay the child's batches: reports must match, and the file must hold exactly the
        // reported ones, or those plus the next one if the kill landed between Save and report.
        std::mt19937 replay(seed);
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
        Entries afterNext = afterReported;
        Apply(MakeBatch(replay), afterNext);

        // A kill inside Open can leave no file, or a file without the table yet: both are empty.
        std::optional<Entries> actual = Entries{};
        if (fs::exists(path_)) {
            RawDb raw(path_);
            ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");
            if (raw.Text("SELECT count(*) FROM sqlite_master") != "0") actual = raw.ReadEntries();
        }
        ASSERT_TRUE(actual.has_value());
        ASSERT_TRUE(*actual == afterReported || *actual == afterNext)
            << reports.size() << " batches reported, " << actual->size() << " keys on disk";

        auto store = Store::Open(path_);
        for (const auto& [key, value] : *actual) ASSERT_EQ(store->GetInt(key), value) << key;
        onDisk = *actual;
        cyclesWithSaves += reports.empty() ? 0 : 1;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_TRUE(CorruptCopies(dir_).empty());
    // Guards against a run where no child ever got as far as saving.
    EXPECT_GT(cyclesWithSaves, kCycles / 4);
    RecordProperty("cycles_with_saves", cyclesWithSaves);
}

// --- default path --------------------------------------------------------------------------

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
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

}  // namespace
}  // namespace ember
