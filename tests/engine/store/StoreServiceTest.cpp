#include "engine/store/StoreService.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ember {
namespace {

namespace fs = std::filesystem;

// A library's fatal handler (Xlib's, when the display dies) ends the process with exit():
// writes not saved yet still reach the file. A kill cannot be helped, and is not saved.
TEST(StoreService, PendingWritesAreSavedWhenTheProcessExitsFromInsideALibrary) {
    const fs::path dir =
        fs::temp_directory_path() / ("ember-store-service-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const bool viaExit : {true, false}) {
        SCOPED_TRACE(viaExit ? "exit" : "_exit");
        const fs::path path = dir / (viaExit ? "exit.db" : "kill.db");
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            spdlog::set_level(spdlog::level::off);
            auto* world = new World();  // never destroyed, as on a fatal error
            world->AddSystem<StoreService>(Store::Open(path));
            auto& store = world->GetSystem<StoreService>()->store();
            store.SetInt("coins", 7);
            store.Save();
            store.SetInt("coins", 12);
            if (viaExit) std::exit(1);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        auto store = Store::Open(path);
        EXPECT_EQ(store->GetInt("coins"), viaExit ? 12 : 7);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ember
