// Model files before any parse: what is no file is refused by its type,
// and a file that failed is not handed to the back end again until it
// changes. The front end does both, whatever the back end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "test_backend.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

TEST_F(FrontEnd, AFailedFileIsParsedAgainOnlyOnceItChanges) {
    std::string path = r3dtest::WriteFile("front/half.fbx", "bad: half written");
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(told.parsed.size(), 1u) << "unchanged: not parsed again";

    r3dtest::WriteFile("front/half.fbx", "bad: still half written, but longer");
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(told.parsed.size(), 2u) << "its size changed";

    // The same size, a later write time.
    r3dtest::WriteFile("front/half.fbx", "bad: still half written, but LONGER");
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(told.parsed.size(), 3u) << "its time changed";

    r3dtest::WriteFile("front/half.fbx", "whole at last");
    EXPECT_NE(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_NE(R3D_LoadModel(path.c_str()).id, 0u) << "a file that loads is loaded every time";
    EXPECT_EQ(told.parsed.size(), 5u);
}

TEST_F(FrontEnd, AMissingFileIsTriedAgainOnceItIsThere) {
    std::string path = (r3dtest::TempDir() / "front" / "missing.obj").string();
    fs::remove(path);
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(told.parsed.size(), 1u);
    r3dtest::WriteFile("front/missing.obj", "v 0 0 0");
    EXPECT_NE(R3D_LoadModel(path.c_str()).id, 0u);
}

struct Special {
    const char* name;
    std::string (*make)();  // its path
    const char* what;
};

void PrintTo(const Special& s, std::ostream* out) { *out << s.name; }

std::string MakeDirectory() {
    fs::path p = r3dtest::TempDir() / "front" / "folder.fbx";
    fs::create_directories(p);
    return p.string();
}

std::string MakeFifo() {
    fs::path p = r3dtest::TempDir() / "front" / "pipe.obj";
    fs::create_directories(p.parent_path());
    fs::remove(p);
    if (mkfifo(p.c_str(), 0600) != 0) return "";
    return p.string();
}

std::string MakeDeviceLink() {
    fs::path p = r3dtest::TempDir() / "front" / "null.obj";
    fs::create_directories(p.parent_path());
    fs::remove(p);
    fs::create_symlink("/dev/null", p);
    return p.string();
}

class NoFile : public FrontEnd, public testing::WithParamInterface<Special> {};

// Opening a FIFO would block until someone writes to it: the type is read
// first, the back end never sees the path, and one line says what it is.
TEST_P(NoFile, IsRefusedByTypeWithOneLineAndNoParse) {
    std::string path = GetParam().make();
    ASSERT_FALSE(path.empty());
    r3dtest::StderrCapture capture;
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(R3D_LoadModel(path.c_str()).id, 0u);
    EXPECT_EQ(capture.Finish(), "R3D: could not load model \"" + path + "\": it is " + GetParam().what +
                                    ", not a file\n");
    EXPECT_TRUE(told.parsed.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoFile,
                         testing::Values(Special{"Directory", MakeDirectory, "a directory"},
                                         Special{"Fifo", MakeFifo, "a FIFO (named pipe)"},
                                         Special{"Device", MakeDeviceLink, "a character device"}),
                         [](const testing::TestParamInfo<Special>& info) { return std::string(info.param.name); });

}  // namespace
