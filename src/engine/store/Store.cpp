#include "engine/store/Store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ember {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out a checkpoint by another connection, short enough not to stall a frame
// for long when the file is held by something else.
constexpr int kBusyTimeoutMs = 250;
// Opening may meet another instance starting on the same file (recovery, switching to WAL):
// that is worth a longer wait, and a few whole retries, before giving up for the session.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kOpenAttempts = 5;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

enum class OpenStatus { Ok, Unreadable, Failed };

struct OpenAttempt {
    OpenStatus status = OpenStatus::Failed;
    sqlite3* db = nullptr;
    std::string reason;
    bool busy = false;   // another connection held the file: worth another try
    bool empty = false;  // a database without our table yet
};

std::string Describe(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A file from a newer SQLite (or with a mangled schema format) is reported as a plain error
// with this message; it can never be used, so it counts as unreadable.
bool IsUnreadable(int rc, const std::string& message) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
           (primary == SQLITE_ERROR &&
            message.find("unsupported file format") != std::string::npos);
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

OpenAttempt Fail(sqlite3* db, int rc) {
    OpenAttempt result;
    result.reason = Describe(db, rc);
    result.status = IsUnreadable(rc, result.reason) ? OpenStatus::Unreadable : OpenStatus::Failed;
    result.busy = IsBusy(rc) || (db != nullptr && IsBusy(sqlite3_extended_errcode(db)));
    sqlite3_close_v2(db);
    return result;
}

OpenAttempt Unreadable(sqlite3* db, std::string reason) {
    sqlite3_close_v2(db);
    return OpenAttempt{OpenStatus::Unreadable, nullptr, std::move(reason), false};
}

// Runs a statement that yields at most one text value of interest (e.g. a PRAGMA).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// An empty database is fine (the table gets created); anything else must already hold our table.
int CheckSchema(sqlite3* db, bool& valid, bool& empty) {
    std::string objects;
    int rc = QueryText(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return rc;
    empty = objects == "0";
    if (empty) {
        valid = true;
        return SQLITE_OK;
    }
    std::string columns;
    rc = QueryText(db,
                   "SELECT group_concat(name || ':' || upper(type) || ':' || pk, ',') FROM "
                   "(SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid)",
                   columns);
    if (rc != SQLITE_OK) return rc;
    valid = columns == "key:TEXT:1,value:INTEGER:0";
    return SQLITE_OK;
}

// "file:" URI of `path`, with the characters a URI gives a meaning to escaped.
std::string FileUri(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || u < 0x21 || u >= 0x7f) {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

enum class Access { Save, Read, ReadUnchanging };

// Opens the file, checks it is a sound store and, when saving, sets it up for that. Reading
// never creates the file and never changes its format; reading a file nothing else has open
// (ReadUnchanging) takes no lock and makes no WAL or shared-memory file beside it.
OpenAttempt OpenFile(const fs::path& path, Access access) {
    const bool reading = access != Access::Save;
    sqlite3* db = nullptr;
    int rc =
        access == Access::ReadUnchanging
            ? sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
            : sqlite3_open_v2(path.c_str(), &db,
                              SQLITE_OPEN_READWRITE | (reading ? 0 : SQLITE_OPEN_CREATE), nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a leftover WAL into it:
    // a file we move aside should keep exactly the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The full check, not quick_check: only it compares the key index with the rows, and a
    // broken index would let the next save write a second row for a key. The store is tiny.
    std::string check;
    rc = QueryText(db, "PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return Fail(db, rc);
    // The check's report spans many lines; the log keeps to one.
    if (check != "ok") return Unreadable(db, "failed its integrity check");
    bool schemaValid = false, empty = false;
    rc = CheckSchema(db, schemaValid, empty);
    if (rc != SQLITE_OK) return Fail(db, rc);
    if (!schemaValid) return Unreadable(db, "not a progress store");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (reading) return OpenAttempt{OpenStatus::Ok, db, {}, false, empty};
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(db, rc);
    if (mode != "wal") {
        sqlite3_close_v2(db);
        return OpenAttempt{OpenStatus::Failed, nullptr, "journal mode is " + mode, false};
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return OpenAttempt{OpenStatus::Ok, db, {}, false, empty};
}

// "<name>.corrupt-<unix time>", with "-n" appended when that name is already taken.
fs::path CorruptName(const fs::path& path) {
    const std::string base =
        path.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)) ||
                    fs::exists(fs::symlink_status(candidate.string() + ".partial", ec));
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The companions go first: a fresh store must never meet the old file's WAL.
bool RemoveOriginals(const fs::path& path, std::string& reason) {
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        const fs::path companion = path.string() + suffix;
        fs::remove(companion, ec);
        if (ec) {
            reason = companion.string() + ": " + ec.message();
            return false;
        }
    }
    fs::remove(path, ec);
    if (ec) reason = ec.message();
    return !ec;
}

// A copy is kept as a folder holding the file and its WAL and shared-memory index, which
// together are the old content. The files are hard-linked into "<copy>.partial", which is then
// renamed to "<copy>", and only after that are the originals removed; a kill at any moment
// leaves either the originals whole, or a whole copy (whose leftover originals the next open
// removes, see FinishInterruptedMoves).
bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& reason) {
    movedTo = CorruptName(path);
    const fs::path partial = movedTo.string() + ".partial";
    const std::string leaf = path.filename().string();
    std::error_code ec;
    fs::create_directory(partial, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    bool linked = true;
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const fs::path original = path.string() + suffix;
        if (!Exists(original)) continue;
        fs::create_hard_link(original, partial / (leaf + suffix), ec);
        if (ec) {
            linked = false;
            break;
        }
    }
    if (!linked) {
        // No hard links here (some removable media): move the files one by one instead,
        // companions first so that the place never holds a WAL without its file.
        for (const std::string suffix : {"-wal", "-shm", ""}) {
            const fs::path original = path.string() + suffix;
            const fs::path target = partial / (leaf + suffix);
            fs::remove(target, ec);
            if (!Exists(original)) continue;
            fs::rename(original, target, ec);
            if (ec) {
                reason = original.string() + ": " + ec.message();
                return false;
            }
        }
    }
    SyncDirectory(partial);
    fs::rename(partial, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    SyncDirectory(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    return linked ? RemoveOriginals(path, reason) : true;
}

// Completes a move aside that a kill interrupted: originals that are the very files of a kept
// copy are removed, and unfinished ".partial" folders (whose originals are still whole) go.
void FinishInterruptedMoves(const fs::path& path) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string leaf = path.filename().string();
    const std::string prefix = leaf + ".corrupt-";
    std::error_code ec;
    std::vector<fs::path> partials;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !it->is_directory(ec)) continue;
        if (name.ends_with(".partial")) {
            partials.push_back(it->path());
            continue;
        }
        bool ours = false;
        for (const std::string suffix : {"", "-wal", "-shm"}) {
            const fs::path original = path.string() + suffix;
            if (Exists(original) && fs::equivalent(original, it->path() / (leaf + suffix), ec))
                ours = true;
        }
        if (!ours) continue;
        std::string reason;
        if (!RemoveOriginals(path, reason))
            spdlog::warn("Cannot finish moving '{}' aside: {}", path.string(), reason);
    }
    for (const fs::path& p : partials) fs::remove_all(p, ec);
}

// Whether a move aside may have been cut short: it links the file first and removes it last,
// so until it is done the file has a second name. Saves the folder scan on every other open.
bool MayHaveInterruptedMove(const fs::path& path) {
    std::error_code ec;
    const auto links = fs::hard_link_count(path, ec);
    return !ec && links > 1;
}

OpenAttempt OpenRetrying(const fs::path& path, Access access) {
    OpenAttempt attempt = OpenFile(path, access);
    for (int n = 1; n < kOpenAttempts && attempt.busy; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * n));
        attempt = OpenFile(path, access);
    }
    return attempt;
}

// What a file was when looked at: any write to it, or its replacement, changes it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};

    static FileStamp Of(const fs::path& path) {
        FileStamp stamp;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return stamp;
        stamp = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return stamp;
    }
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The files beside a store that hold part of its content: a WAL, a rollback journal.
constexpr const char* kContentCompanions[] = {"-wal", "-journal"};

// The store's file and those companions, as they are now.
std::vector<FileStamp> StampsOf(const fs::path& path) {
    std::vector<FileStamp> stamps{FileStamp::Of(path)};
    for (const char* suffix : kContentCompanions)
        stamps.push_back(FileStamp::Of(path.string() + suffix));
    return stamps;
}

bool HasContentCompanion(const std::vector<FileStamp>& stamps) {
    return std::any_of(stamps.begin() + 1, stamps.end(),
                       [](const FileStamp& s) { return s.exists; });
}

// A private folder for a copy, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        std::string name = (fs::temp_directory_path(ec) / "ember-store-XXXXXX").string();
        if (!ec && ::mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

constexpr int kCopyAttempts = 3;

// Reads the file and the WAL or journal beside it from copies in a private folder: opening them
// in place would replay the WAL into the file and delete it (or roll the journal back). A copy
// taken while another instance wrote is taken again; SQLite ignores a WAL's torn last frames.
OpenAttempt ReadThroughCopy(const fs::path& path, ScratchFolder& scratch) {
    if (scratch.path().empty())
        return OpenAttempt{OpenStatus::Failed, nullptr, "no folder for a copy", false};
    const fs::path copy = scratch.path() / path.filename();
    std::error_code ec;
    for (int n = 0; n < kCopyAttempts; ++n) {
        const std::vector<FileStamp> before = StampsOf(path);
        bool copied = true;
        const auto copyFile = [&](const std::string& suffix) {
            fs::remove(copy.string() + suffix, ec);
            if (before[0].exists && Exists(path.string() + suffix))
                copied =
                    fs::copy_file(path.string() + suffix, copy.string() + suffix, ec) && copied;
        };
        copyFile("");
        for (const char* suffix : kContentCompanions) copyFile(suffix);
        if (copied && StampsOf(path) == before) break;
    }
    return OpenRetrying(copy, Access::Read);
}

sqlite3* OpenMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        // Without even an in-memory database there is nothing sensible left to run on.
        spdlog::critical("Cannot open an in-memory progress store: {}", Describe(db, SQLITE_NOMEM));
        std::abort();
    }
    return db;
}

}  // namespace

std::unique_ptr<Store> Store::OpenInMemory() {
    auto store = std::unique_ptr<Store>(new Store({}, OpenMemory()));
    if (!store->Prepare() || !store->LoadEntries(store->db_)) std::abort();
    return store;
}

std::unique_ptr<Store> Store::OpenReadOnly(const fs::path& path) {
    auto store = std::unique_ptr<Store>(new Store(path, nullptr));
    store->readOnly_ = true;
    if (path.empty()) return store;
    const std::vector<FileStamp> before = StampsOf(path);
    if (!before[0].exists) return store;  // nothing saved yet

    std::string reason;
    const auto readAll = [&store, &reason](OpenAttempt attempt) {
        store->values_.clear();
        if (attempt.status != OpenStatus::Ok) {
            reason = attempt.reason;
            return false;
        }
        const bool read = attempt.empty || store->LoadEntries(attempt.db);
        if (!read) reason = sqlite3_errmsg(attempt.db);
        // Everything is in memory now: the file is not held for the rest of the run.
        sqlite3_close_v2(attempt.db);
        return read;
    };
    const auto warn = [&path, &reason, &store]() {
        spdlog::warn("Cannot read saved progress at '{}' ({}); starting from none", path.string(),
                     reason);
        store->values_.clear();
    };
    // Alone, the file is its whole content: it is read without locks or files beside it, and
    // believed if it did not change meanwhile (another instance starting to save makes a WAL).
    if (!HasContentCompanion(before)) {
        const bool read = readAll(OpenFile(path, Access::ReadUnchanging));
        if (StampsOf(path) == before) {
            if (!read) warn();
            return store;
        }
    }
    ScratchFolder scratch;
    if (!readAll(ReadThroughCopy(path, scratch))) warn();
    return store;
}

std::unique_ptr<Store> Store::Open(const fs::path& path) {
    const auto inMemory = [&path](sqlite3* db) {
        auto store = std::unique_ptr<Store>(new Store(path, db != nullptr ? db : OpenMemory()));
        if (!store->Prepare() || !store->LoadEntries(store->db_)) std::abort();
        return store;
    };

    if (path.empty()) {
        spdlog::error(
            "No home folder to keep saved progress in; progress will not be kept "
            "this session (--store FILE chooses a place)");
        return inMemory(nullptr);
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        spdlog::error("Cannot create '{}' ({}); progress will not be kept this session",
                      path.parent_path().string(), ec.message());
        return inMemory(nullptr);
    }

    if (MayHaveInterruptedMove(path)) FinishInterruptedMoves(path);
    OpenAttempt attempt = OpenRetrying(path, Access::Save);
    if (attempt.status == OpenStatus::Unreadable) {
        FinishInterruptedMoves(path);  // leftovers of a move by renames, which leaves no link
        fs::path movedTo;
        std::string reason;
        if (!MoveAside(path, movedTo, reason)) {
            spdlog::error(
                "Saved progress at '{}' is unreadable and cannot be moved aside ({}); "
                "progress will not be kept this session",
                path.string(), reason);
            return inMemory(nullptr);
        }
        spdlog::warn(
            "Saved progress at '{}' was unreadable ({}); it was moved to '{}' and a new "
            "one started",
            path.string(), attempt.reason, movedTo.string());
        attempt = OpenRetrying(path, Access::Save);
    }
    if (attempt.status != OpenStatus::Ok) {
        spdlog::error(
            "Cannot open saved progress at '{}' ({}); progress will not be kept this "
            "session",
            path.string(), attempt.reason);
        return inMemory(nullptr);
    }

    auto store = std::unique_ptr<Store>(new Store(path, attempt.db));
    if (!store->Prepare() || !store->LoadEntries(store->db_)) {
        spdlog::error(
            "Cannot use saved progress at '{}' ({}); progress will not be kept this "
            "session",
            path.string(), sqlite3_errmsg(store->db_));
        return inMemory(nullptr);
    }
    return store;
}

Store::Store(fs::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

Store::~Store() {
    if (HasUnsavedWrites()) Save();
    if (!db_) return;  // read once and closed: SQLite may never have been loaded
    FinalizeStatements();
    sqlite3_close_v2(db_);
}

bool Store::Prepare() {
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value INTEGER NOT "
                     "NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    const auto prepare = [this](const char* sql, sqlite3_stmt*& stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) ==
               SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) &&
           prepare(
               "INSERT INTO entries(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               upsert_) &&
           prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

bool Store::LoadEntries(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int bytes = sqlite3_column_bytes(stmt, 0);
        values_.insert_or_assign(std::string(text != nullptr ? text : "", bytes),
                                 sqlite3_column_int(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void Store::FinalizeStatements() {
    for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int Store::GetInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : 0;
}

void Store::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    if (!readOnly_) pending_.insert_or_assign(std::string(key), value);
}

bool Store::Save() {
    if (pending_.empty()) return true;

    const auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    const auto fail = [this]() {
        const std::string message = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        spdlog::error("Could not save progress to '{}': {}", path_.string(), message);
        return false;
    };

    const auto note = [this](const std::string& line) {
        if (journal_ < 0) return;
        const ssize_t ignored = ::write(journal_, line.data(), line.size());
        (void)ignored;
    };
    if (journal_ >= 0) {
        std::string line = "begin";
        for (const auto& [key, value] : pending_) line += " " + key + "=" + std::to_string(value);
        note(line + "\n");
    }
    if (!run(begin_)) return fail();
    for (const auto& [key, value] : pending_) {
        // Bound, never spliced into SQL: keys are arbitrary text.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const bool ok = run(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) return fail();
    }
    if (!run(commit_)) return fail();
    note("done\n");
    pending_.clear();
    ++saveCount_;
    return true;
}

fs::path DefaultStorePath() {
    const fs::path leaf = fs::path("ember-duel") / "progress.db";
    // Relative XDG paths are invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / leaf;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / leaf;
    }
    // Without the variables, the account's own home; never the current directory.
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') {
        return fs::path(account->pw_dir) / ".local" / "share" / leaf;
    }
    return {};
}

}  // namespace ember
