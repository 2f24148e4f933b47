/*
 * Names a folder after the running test and empties it.
 */
#include "support/TestDir.hpp"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace ember::test {

std::filesystem::path FreshTestDir(std::string_view prefix) {
    // current_test_info() is null outside a running test, so call this only from within one.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A second call with the same prefix in one test wipes the first folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace ember::test
