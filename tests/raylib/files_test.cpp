// File-system helpers, with a scratch directory per test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "raylib.h"

namespace fs = std::filesystem;

namespace {

// Checks the path and working-directory helpers against real files. Each fixture test gets its own
// new directory with one file and one subdirectory, and afterwards the process returns to where it
// started and the tree is deleted. The last test needs no scratch directory; it compares the
// application directory with /proc/self/exe, so it depends on Linux.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so a test that moves it would affect
        // the next one unless it is put back.
        start_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "vostrel-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and pattern holds
        // the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Symbolic links are resolved because the tests compare this path with the reported
        // working directory, which has none.
        dir_ = fs::canonical(pattern);
        std::ofstream(dir_ / "file.txt") << "x";
        fs::create_directory(dir_ / "sub dir");
    }
    void TearDown() override {
        // Leaving comes before deleting; otherwise the process would stand in a removed directory
        // and the next SetUp could not read its current path.
        fs::current_path(start_);
        fs::remove_all(dir_);
    }
    fs::path start_;
    fs::path dir_;
};

TEST_F(FilesTest, ExistenceOfDirectoriesAndFiles) {
    struct Case {
        std::string path;
        bool isDirectory;
        bool exists;
    };
    // FileExists is true for directories too. A path that runs through a regular file, such as
    // file.txt/below, counts as missing, as does an empty one.
    const Case cases[] = {
        {dir_.string(), true, true},
        {(dir_ / "sub dir").string(), true, true},
        {(dir_ / "file.txt").string(), false, true},
        {(dir_ / "missing").string(), false, false},
        {(dir_ / "file.txt" / "below").string(), false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirectoryExists(c.path.c_str()), c.isDirectory);
        EXPECT_EQ(FileExists(c.path.c_str()), c.exists);
    }
    EXPECT_FALSE(DirectoryExists(nullptr));
    EXPECT_FALSE(FileExists(nullptr));
}

TEST_F(FilesTest, RelativeDirectoryIsFoundFromWorkingDirectory) {
    ASSERT_TRUE(ChangeDirectory(dir_.c_str()));
    EXPECT_TRUE(DirectoryExists("sub dir"));
    EXPECT_FALSE(DirectoryExists("file.txt"));
}

TEST_F(FilesTest, ChangeDirectoryMovesWorkingDirectory) {
    ASSERT_TRUE(ChangeDirectory(dir_.c_str()));
    EXPECT_EQ(fs::path(GetWorkingDirectory()), dir_);
    ASSERT_TRUE(ChangeDirectory("sub dir"));
    EXPECT_EQ(fs::path(GetWorkingDirectory()), dir_ / "sub dir");
}

TEST_F(FilesTest, FailedChangeKeepsWorkingDirectory) {
    ASSERT_TRUE(ChangeDirectory(dir_.c_str()));
    EXPECT_FALSE(ChangeDirectory((dir_ / "missing").c_str()));
    EXPECT_FALSE(ChangeDirectory((dir_ / "file.txt").c_str()));
    EXPECT_FALSE(ChangeDirectory(nullptr));
    EXPECT_EQ(fs::path(GetWorkingDirectory()), dir_);
}

TEST(ApplicationDirectory, IsTheExecutablesDirectoryWithTrailingSlash) {
    std::string appDir = GetApplicationDirectory();
    ASSERT_FALSE(appDir.empty());
    EXPECT_EQ(appDir.back(), '/');
    fs::path exe = fs::canonical("/proc/self/exe");
    // parent_path drops the trailing separator, so it is added back for the comparison.
    EXPECT_EQ(appDir, exe.parent_path().string() + "/");
    // Candidates are formed by plain concatenation, as the asset search does.
    EXPECT_TRUE(FileExists(TextFormat("%s%s", appDir.c_str(), exe.filename().c_str())));
}

}  // namespace
