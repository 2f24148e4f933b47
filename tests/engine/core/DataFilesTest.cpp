/*
 * Tests how data files are located and read. The directory list is checked as plain path
 * arithmetic, while the search, font and reading tests work on real files in a scratch folder that
 * the fixture creates and deletes around each test. Tests fill that folder first, then pass its
 * subfolders as the search list, whose order decides which file is found.
 */
#include "engine/core/DataFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/FontFinder.hpp"

using namespace ember;
namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart; clearing first drops
    // whatever an earlier process with the same id left behind.
    DataFilesTest()
        : root_(fs::temp_directory_path() / ("ember-data-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~DataFilesTest() override { fs::remove_all(root_); }
    // Creates the parent folders first, because an ofstream does not. The temporary stream is
    // closed at the end of its statement, so the file is complete when its path is returned.
    fs::path Put(const fs::path& relative) {
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p;
    }
    fs::path root_;
};

}  // namespace

TEST(DataDirectories, OverrideThenBesideTheExecutableThenTheSharePrefix) {
    struct Case {
        const char* override;
        const char* exeDir;
        std::vector<fs::path> expected;
    };
    // An unset and an empty override both add nothing. The share folder sits next to the
    // executable's own folder: /opt/ed/bin leads to /opt/ed/share/ember-duel. With no executable
    // folder only the override remains.
    const Case cases[] = {
        {nullptr, "/opt/ed/bin", {"/opt/ed/bin/assets", "/opt/ed/share/ember-duel"}},
        {"", "/opt/ed/bin", {"/opt/ed/bin/assets", "/opt/ed/share/ember-duel"}},
        {"/my/data", "/usr/bin", {"/my/data", "/usr/bin/assets", "/usr/share/ember-duel"}},
        {"/my/data", "", {"/my/data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.override ? c.override : "(unset)") + " | " + c.exeDir);
        EXPECT_EQ(DataDirectories(c.override, c.exeDir), c.expected);
    }
}

TEST(DataDirectories, ExecutableDirectoryIsTheFolderOfThisProgram) {
    const fs::path dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir, fs::canonical("/proc/self/exe").parent_path());
}

TEST_F(DataFilesTest, FirstFolderHoldingTheFileWins) {
    const fs::path a = root_ / "a", b = root_ / "b", c = root_ / "c";
    Put("b/anim/hero.json");
    Put("c/anim/hero.json");
    Put("a/anim/enemy.json");
    // A bare existence check would accept this folder in a and never reach the file in b.
    fs::create_directories(a / "anim" / "hero.json" / "dir");  // a folder is not the file
    EXPECT_EQ(FindDataFile("anim/hero.json", {a, b, c}), b / "anim/hero.json");
    EXPECT_EQ(FindDataFile("anim/enemy.json", {a, b, c}), a / "anim/enemy.json");
}

TEST_F(DataFilesTest, MissingFileNamesItAndEveryFolderSearched) {
    const fs::path a = root_ / "a", b = root_ / "nowhere";
    Put("a/anim/enemy.json");
    std::string error;
    EXPECT_TRUE(FindDataFile("anim/hero.json", {a, b}, &error).empty());
    EXPECT_NE(error.find("anim/hero.json"), std::string::npos) << error;
    EXPECT_NE(error.find(a.string()), std::string::npos) << error;
    EXPECT_NE(error.find(b.string()), std::string::npos) << error;
    EXPECT_NE(error.find("EMBER_DATA_DIR"), std::string::npos) << error;
}

TEST_F(DataFilesTest, FontBundledWithTheDataComesBeforeTheSystemOne) {
    const fs::path bundled = Put("data/fonts/DejaVuSans.ttf");
    // The first folder does not exist, so the search must pass over it and go on to the second.
    EXPECT_EQ(FindFont({root_ / "empty", root_ / "data"}), bundled);
    // Without one the system's is used: the set-up installs fonts-dejavu-core.
    const fs::path system = FindFont({root_ / "empty"});
    ASSERT_FALSE(system.empty());
    EXPECT_TRUE(fs::is_regular_file(system)) << system;
    EXPECT_EQ(MatchSystemFont("DejaVu Sans").filename(), "DejaVuSans.ttf");
}

TEST_F(DataFilesTest, ReadWholeFileKeepsEveryByteAndFailsEmpty) {
    // Bigger than one read block, with NULs and no newline at the end.
    std::string bytes(40000, 'x');
    // NULs land at 0, 997, 1994 and so on, so reading the data as a C string would stop at the
    // first byte. The final 'z' shows that the tail arrived.
    for (std::size_t i = 0; i < bytes.size(); i += 997) bytes[i] = '\0';
    bytes.back() = 'z';
    const fs::path file = root_ / "blob.bin";
    std::ofstream(file, std::ios::binary) << bytes;
    // Old content must be replaced, not appended to.
    std::string read = "stale";
    ASSERT_TRUE(ReadWholeFile(file, read));
    EXPECT_EQ(read, bytes);

    const fs::path empty = root_ / "empty.txt";
    std::ofstream(empty).close();
    // An empty file is a success with an empty string, so only the return value tells it from a
    // failure.
    EXPECT_TRUE(ReadWholeFile(empty, read));
    EXPECT_TRUE(read.empty());

    read = "stale";
    EXPECT_FALSE(ReadWholeFile(root_ / "missing.txt", read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadWholeFile(root_, read));  // a folder opens but does not read
    EXPECT_TRUE(read.empty());
}
