#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ember {

// Persistent integer key-value store backed by SQLite. All entries are mirrored in memory, so
// reads never touch the disk; writes stay pending until Save() commits them in one transaction.
class Store {
  public:
    // Opens or creates the store at `path`. An unreadable file is moved aside (never deleted) into
    // a folder "<path>.corrupt-<time>" with its WAL, and replaced by a fresh store; if no file can
    // be created at all (or `path` is empty) the store lives in memory only.
    static std::unique_ptr<Store> Open(const std::filesystem::path& path);
    // A store that keeps nothing past its own life, without a word (batch runs of fights).
    static std::unique_ptr<Store> OpenInMemory();
    // The entries saved at `path`, read once, for a run that must leave them as they are (one
    // played by a bot): no file is created, moved or written, and writes live in memory only.
    // A WAL or journal left beside the file is read from a copy. A missing or unreadable file
    // reads as an empty store. Safe to call on another thread while the world is set up.
    static std::unique_ptr<Store> OpenReadOnly(const std::filesystem::path& path);

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    bool Save();
    bool HasUnsavedWrites() const { return !pending_.empty(); }
    // Every entry, pending writes applied, in key order.
    std::vector<std::pair<std::string, int>> Entries() const {
        return {values_.begin(), values_.end()};
    }
    // Commits so far: a copy of the file kept elsewhere can tell when it is out of date.
    std::uint64_t SaveCount() const { return saveCount_; }
    const std::filesystem::path& Path() const { return path_; }
    // Appends to `fd`, unbuffered, "begin k=v ..." before each save's transaction and "done"
    // once it is committed: what a crash test needs to know was saved. -1 stops it.
    void SetJournal(int fd) { journal_ = fd; }

  private:
    using Map = std::map<std::string, int, std::less<>>;

    Store(std::filesystem::path path, sqlite3* db);
    bool Prepare();
    bool LoadEntries(sqlite3* db);
    void FinalizeStatements();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Map values_;   // committed entries with pending writes applied
    Map pending_;  // writes since the last successful Save
    int journal_ = -1;
    std::uint64_t saveCount_ = 0;
    bool readOnly_ = false;
};

// $XDG_DATA_HOME/ember-duel/progress.db, falling back to ~/.local/share/ember-duel/progress.db
// ($HOME, else the account's home); empty when there is no home at all.
std::filesystem::path DefaultStorePath();

}  // namespace ember
