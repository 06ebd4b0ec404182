// What a packaged game's program takes from its folder: the title as the
// author wrote it, whatever editor wrote the file, and its own name when the
// file says nothing; the icon only when there is one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "PlayerFiles.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own, so a file written for one case is never there for the
// next. dir_ ends in a slash because file names are appended to it as they are.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vostrel-player-XXXXXX";
        // mkdtemp puts the real name into pattern in place, so the array must be writable and is
        // read only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = std::string(pattern) + "/";
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps "\r\n" as given, and the temporary stream closes with this statement,
        // so the bytes are written before Beside looks.
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }
    std::string dir_;
};

struct TitleCase {
    const char* name;
    std::optional<std::string> file;  // title.txt's bytes; none: no such file
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class Title : public PlayerFolder, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Title, IsTheFilesFirstLineOrElseTheProgramsName) {
    const TitleCase& c = GetParam();
    if (c.file) Write(Player::TitleFile, *c.file);
    EXPECT_EQ(Player::Beside(dir_, "MyGame").title, c.title);
}

// An empty first line counts as no title: "\nMy Game\n" gives "MyGame", not the second line.
INSTANTIATE_TEST_SUITE_P(
    Files, Title,
    ::testing::Values(TitleCase{"AsWritten", "My Game\n", "My Game"},
                      TitleCase{"WithoutALineBreak", "My Game", "My Game"},
                      TitleCase{"WindowsLineBreak", "My Game\r\n", "My Game"},
                      TitleCase{"OnlyTheFirstLine", "My Game\nsecond line\n", "My Game"},
                      TitleCase{"Unicode", "Grüße, Björn €\n", "Grüße, Björn €"},
                      TitleCase{"EmptyFile", "", "MyGame"},
                      TitleCase{"EmptyFirstLine", "\nMy Game\n", "MyGame"},
                      TitleCase{"NoFile", std::nullopt, "MyGame"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerFolder, TheIconIsTakenOnlyWhenItIsAFile) {
    EXPECT_EQ(Player::Beside(dir_, "MyGame").icon, "");
    // A folder with the icon's name exists but must not count.
    fs::create_directory(dir_ + Player::IconFile);
    EXPECT_EQ(Player::Beside(dir_, "MyGame").icon, "");
    // The folder has to go first, since Write cannot open a file over it.
    fs::remove(dir_ + Player::IconFile);
    Write(Player::IconFile, "png");
    EXPECT_EQ(Player::Beside(dir_, "MyGame").icon, dir_ + "icon.png");
}

}  // namespace
