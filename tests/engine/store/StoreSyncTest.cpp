/*
 * Checks that store writes reach the file in the same frame and that a copy callback follows after
 * a delay. Time is the argument of AfterFrame, so the tests step through the 0.5 second window
 * exactly. Each result is seen from two sides: a counter for the copies made, and a second SQLite
 * connection for what is really in the file. Flush skips the delay, and a failed save is tried
 * again only after a pause.
 */
#include "engine/store/StoreSync.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ember {
namespace {

namespace fs = std::filesystem;

class StoreSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("ember-sync-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        path_ = dir_ / "progress.db";
        store_ = Store::Open(path_);
        // The copy is only counted here; 0.5 is the delay between a save and its copy.
        sync_ = std::make_unique<StoreSync>(
            *store_, [this] { ++copies_; }, 0.5);
    }
    void TearDown() override {
        // The sync works on a reference to the store, so it has to go first.
        sync_.reset();
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // What a second connection sees in the file, as the copy would.
    int OnDisk(const char* key) {
        // A separate connection sees committed data only, so a value still pending in the store
        // does not show. A missing key gives -1.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    fs::path dir_, path_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<StoreSync> sync_;
    int copies_ = 0;
};

TEST_F(StoreSyncTest, WritesAreSavedThatFrameAndCopiedOnceAfterTheDelay) {
    sync_->AfterFrame(10.0);
    EXPECT_EQ(copies_, 0) << "nothing written, nothing to copy";

    store_->SetInt("coins", 30);
    // The save at 10.1 opens the window, which makes the copy due at 10.6.
    sync_->AfterFrame(10.1);
    EXPECT_FALSE(store_->HasUnsavedWrites());
    EXPECT_EQ(OnDisk("coins"), 30) << "the file must hold the write before any copy is made";
    EXPECT_EQ(copies_, 0);

    // More writes inside the window join the same copy.
    store_->SetInt("coins", 40);
    // This save does not push the copy back: it stays due at 10.6, so 10.59 is still too early.
    sync_->AfterFrame(10.3);
    sync_->AfterFrame(10.59);
    EXPECT_EQ(copies_, 0);
    sync_->AfterFrame(10.6);
    EXPECT_EQ(copies_, 1);
    EXPECT_EQ(OnDisk("coins"), 40);

    sync_->AfterFrame(20.0);
    EXPECT_EQ(copies_, 1) << "no new save, no new copy";
    EXPECT_FALSE(sync_->CopyPending());
}

TEST_F(StoreSyncTest, SavesMadeElsewhereAreCopiedToo) {
    // Saved directly, so no write is pending when the sync next runs and it has to notice the save
    // itself.
    store_->SetInt("stage2", 1);
    ASSERT_TRUE(store_->Save());
    sync_->AfterFrame(1.0);
    EXPECT_TRUE(sync_->CopyPending());
    sync_->AfterFrame(1.5);
    EXPECT_EQ(copies_, 1);
}

TEST_F(StoreSyncTest, FlushSavesAndCopiesAtOnceButOnlyWhenSomethingChanged) {
    sync_->Flush();
    EXPECT_EQ(copies_, 0);

    store_->SetInt("hero5", 1);
    sync_->Flush();
    EXPECT_EQ(copies_, 1);
    EXPECT_EQ(OnDisk("hero5"), 1);

    // A copy already due is not made a second time after the flush.
    store_->SetInt("hero6", 1);
    // Saves hero6 and makes a copy due at 3.5. The flush makes that copy at once, so 9.0 adds none
    // and the total is 2.
    sync_->AfterFrame(3.0);
    sync_->Flush();
    sync_->AfterFrame(9.0);
    EXPECT_EQ(copies_, 2);
}

TEST_F(StoreSyncTest, FailedSaveIsRetriedAfterAPauseAndThenCopied) {
    spdlog::set_level(spdlog::level::off);
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &blocker), SQLITE_OK);
    // Takes SQLite's write lock, so the store's save fails until the rollback.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store_->SetInt("coins", 7);
    sync_->AfterFrame(5.0);
    EXPECT_TRUE(store_->HasUnsavedWrites());
    // Released before the next frame, so the write still pending at 5.5 is due to the pause and
    // not to the lock.
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    sync_->AfterFrame(5.5);
    EXPECT_TRUE(store_->HasUnsavedWrites()) << "retried too soon: every frame would log";
    // The retry succeeds here, and its copy is due at 8.0.
    sync_->AfterFrame(7.5);
    EXPECT_FALSE(store_->HasUnsavedWrites());
    sync_->AfterFrame(8.0);
    EXPECT_EQ(copies_, 1);
    EXPECT_EQ(OnDisk("coins"), 7);
    // The level is shared by the whole process, so it is raised again for the tests that follow.
    spdlog::set_level(spdlog::level::info);
}

}  // namespace
}  // namespace ember
