// Start-up with a module that is missing, lacks an export or fails while it
// is being loaded: the loader's number comes first, then the error box;
// dismissing it ends the host with 1.
#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

struct LoaderCase {
    const char* name;
    const char* fixture;  // nullptr: no module at all
    const char* message;
};

void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.name; }

class LoaderFailure : public ScreenTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderFailure, PrintsTheNumberThenStopsWithTheMessage) {
    const LoaderCase& c = GetParam();
    HostRun run(c.fixture ? FixtureModule(c.fixture) : std::filesystem::path(), Assets::None);
    ASSERT_TRUE(run.Start());

    std::optional<unsigned long> box = run.FindMessageBox();
    ASSERT_TRUE(box) << "no \"womp womp\" box; stderr:\n" << run.Stderr();
    // The number is on standard output before the box is up.
    std::optional<unsigned long> number = OnlyNumber(run.Stdout());
    ASSERT_TRUE(number) << "stdout: [" << run.Stdout() << "]";
    if (c.fixture == nullptr) {
        EXPECT_NE(*number, 0UL) << "a failed load must report an error code";
    }
    EXPECT_NE(run.Stderr().find(std::string("womp womp: ") + c.message + "\n"), std::string::npos)
        << "stderr:\n" << run.Stderr();

    EXPECT_TRUE(run.DismissMessageBox()) << "Return did not dismiss the box";
    EXPECT_EQ(run.WaitExit(), 1);
    EXPECT_EQ(Lines(run.Stdout()).size(), 1u) << run.Stdout();
    // Nothing was registered and init never ran.
    EXPECT_EQ(run.ReadWorkFile("fixture.log"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Exports, LoaderFailure,
    ::testing::Values(LoaderCase{"NoModule", nullptr, "game.dll not found"},
                      LoaderCase{"NoInit", "fixture_no_init", "Init function not found in game.dll."},
                      LoaderCase{"NoTick", "fixture_no_tick", "Tick function not found in game.dll."},
                      LoaderCase{"NoDefineFunc", "fixture_no_define_func",
                                 "Invalid dll. You probably didn't generate this properly."},
                      LoaderCase{"NoDefineOp", "fixture_no_define_op",
                                 "Invalid dll. You probably didn't generate this properly."},
                      // A global object of the module that fails while the
                      // module is being loaded: no signal, the box and 1.
                      LoaderCase{"HandleAtNamespaceScope", "fixture_early_handle",
                                 "Unhandled error while loading the game module: bridge entry \"Instance.New\" "
                                 "called while the module was being loaded, before the host registered its "
                                 "entries; a global object must not call the host: make it in init() instead"},
                      LoaderCase{"ReadThroughAHandleAtNamespaceScope", "fixture_early_read",
                                 "Unhandled error while loading the game module: bridge entry \"CFrame.Position\" "
                                 "called while the module was being loaded, before the host registered its "
                                 "entries; a global object must not call the host: make it in init() instead"},
                      LoaderCase{"GlobalConstructorThrows", "fixture_load_throws",
                                 "Unhandled error while loading the game module: boom while loading"}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

class ModuleElsewhere : public ScreenTest {};

// The module is looked for beside the host alone: one in the working
// directory (the asset directory the host entered) is never loaded.
TEST_F(ModuleElsewhere, OneInTheWorkingDirectoryIsNotLoaded) {
    HostRun run(std::filesystem::path(), Assets::Own);
    std::filesystem::copy_file(GameModule(), run.AssetsDir() / "libgame.so");
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.DismissMessageBox()) << "no box; stderr:\n" << run.Stderr();
    EXPECT_NE(run.Stderr().find("womp womp: game.dll not found\n"), std::string::npos) << run.Stderr();
    EXPECT_EQ(run.WaitExit(), 1);
}

}  // namespace
}  // namespace e2e
