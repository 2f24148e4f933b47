#include "engine/store/Store.hpp"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

namespace ember {

namespace fs = std::filesystem;

namespace {

// Long enough to ride out a checkpoint by another connection, short enough not to stall a frame
// for long when the file is held by something else.
constexpr int kBusyTimeoutMs = 250;

enum class OpenStatus { Ok, Unreadable, Failed };

struct OpenAttempt {
    OpenStatus status = OpenStatus::Failed;
    sqlite3* db = nullptr;
    std::string reason;
};

bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

OpenAttempt Fail(sqlite3* db, int rc) {
    OpenAttempt result;
    result.status = IsUnreadableCode(rc) ? OpenStatus::Unreadable : OpenStatus::Failed;
    result.reason = Describe(db, rc);
    sqlite3_close_v2(db);
    return result;
}

OpenAttempt Unreadable(sqlite3* db, std::string reason) {
    sqlite3_close_v2(db);
    return OpenAttempt{OpenStatus::Unreadable, nullptr, std::move(reason)};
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
int CheckSchema(sqlite3* db, bool& valid) {
    std::string objects;
    int rc = QueryText(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return rc;
    if (objects == "0") {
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

OpenAttempt OpenFile(const fs::path& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a leftover WAL into it:
    // a file we move aside should keep exactly the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return Fail(db, rc);
    // The check's report spans many lines; the log keeps to one.
    if (check != "ok") return Unreadable(db, "failed its integrity check");
    bool schemaValid = false;
    rc = CheckSchema(db, schemaValid);
    if (rc != SQLITE_OK) return Fail(db, rc);
    if (!schemaValid) return Unreadable(db, "not a progress store");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return Fail(db, rc);
    if (mode != "wal") {
        sqlite3_close_v2(db);
        return OpenAttempt{OpenStatus::Failed, nullptr, "journal mode is " + mode};
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    return OpenAttempt{OpenStatus::Ok, db, {}};
}

// "<name>.corrupt-<unix time>", with "-n" appended when that name is already taken.
fs::path CorruptName(const fs::path& path) {
    const std::string base =
        path.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& reason) {
    movedTo = CorruptName(path);
    std::error_code ec;
    fs::rename(path, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The WAL holds part of the old content; keeping the pair together keeps the copy readable.
    // The shared-memory index is derived data but moving it is as cheap as deleting it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = path.string() + suffix;
        if (fs::exists(fs::symlink_status(companion, ec))) {
            fs::rename(companion, movedTo.string() + suffix, ec);
            if (ec) {
                reason = companion.string() + ": " + ec.message();
                return false;
            }
        }
    }
    return true;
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

std::unique_ptr<Store> Store::Open(const fs::path& path) {
    const auto inMemory = [&path](sqlite3* db) {
        auto store = std::unique_ptr<Store>(new Store(path, db != nullptr ? db : OpenMemory()));
        if (!store->Prepare() || !store->LoadEntries()) std::abort();
        return store;
    };

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        spdlog::error("Cannot create '{}' ({}); progress will not be kept this session",
                      path.parent_path().string(), ec.message());
        return inMemory(nullptr);
    }

    OpenAttempt attempt = OpenFile(path);
    if (attempt.status == OpenStatus::Unreadable) {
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
        attempt = OpenFile(path);
    }
    if (attempt.status != OpenStatus::Ok) {
        spdlog::error(
            "Cannot open saved progress at '{}' ({}); progress will not be kept this "
            "session",
            path.string(), attempt.reason);
        return inMemory(nullptr);
    }

    auto store = std::unique_ptr<Store>(new Store(path, attempt.db));
    if (!store->Prepare() || !store->LoadEntries()) {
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

bool Store::LoadEntries() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &stmt, nullptr) !=
        SQLITE_OK) {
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
    pending_.insert_or_assign(std::string(key), value);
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
    pending_.clear();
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
    return leaf;
}

}  // namespace ember
