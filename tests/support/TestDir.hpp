#pragma once

#include <filesystem>
#include <string_view>

namespace ember::test {

// An empty folder of the running test's own under the temp folder: `prefix`, the process id
// and the test's name, so parallel and repeated runs never share one.
std::filesystem::path FreshTestDir(std::string_view prefix);

}  // namespace ember::test
