// Picking as a player does it: the mouse moved over a cube in the real
// host's window and clicked; the module logs the Model the host found under
// it. A box the module made dynamic falls onto the floor and rests there.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <thread>

#include "harness.h"

namespace e2e {
namespace {

class Picking : public ScreenTest {};

// Where the camera of the fixture (at z = 8, looking down -z, 45 degrees
// high) shows the point (x, y, z) in a window of the given size.
std::pair<int, int> OnScreen(float x, float y, float z, const Geometry& window) {
    const float tanHalf = std::tan(22.5f * std::numbers::pi_v<float> / 180);
    const float aspect = float(window.width) / float(window.height);
    const float depth = 8 - z;
    const float sx = (1 + x / (depth * tanHalf * aspect)) * window.width / 2;
    const float sy = (1 - y / (depth * tanHalf)) * window.height / 2;
    return {int(std::lround(sx)), int(std::lround(sy))};
}

TEST_F(Picking, AClickOnACubeNamesItAndOneBesideItNamesNothing) {
    HostRun run(FixtureModule("fixture_pick_click"), Assets::None);
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();
    ASSERT_TRUE(run.WaitForLines("fixture.log", 1)) << run.Stderr();
    std::optional<Geometry> size = WindowGeometry(*window);
    ASSERT_TRUE(size);

    std::istringstream first(Lines(run.ReadWorkFile("fixture.log")).at(0));
    std::string word;
    int left = 0, right = 0, floor = 0;
    ASSERT_TRUE(first >> word >> left >> right >> floor) << run.ReadWorkFile("fixture.log");

    // The falling box comes to rest on the floor's top (y = -3), its centre
    // half a unit above.
    ASSERT_TRUE(WaitUntil([&] { return run.ReadWorkFile("fixture.log").find("rest ") != std::string::npos; }, 20s))
        << run.ReadWorkFile("fixture.log");
    EXPECT_NE(run.ReadWorkFile("fixture.log").find("rest -2.50"), std::string::npos)
        << run.ReadWorkFile("fixture.log");

    const struct {
        const char* what;
        std::pair<int, int> at;
        int expected;
    } clicks[] = {
        {"the right cube", OnScreen(2, 0, 0.5f, *size), right},
        {"the left cube, near its corner", OnScreen(-2.4f, 0.4f, 0.5f, *size), left},
        {"between the cubes", OnScreen(0, 0, 0.5f, *size), 0},
        {"the floor, right of the box", OnScreen(3, -3.05f, 0, *size), floor},
        {"beside the left cube's edge", OnScreen(-2.6f, 0, 0.5f, *size), 0},
    };
    int lines = 1;
    // Clicked after the box has come to rest: it falls behind the cubes.
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        RunCommand({"xdotool", "mousemove", "--window", std::to_string(*window), std::to_string(click.at.first),
                    std::to_string(click.at.second)});
        std::this_thread::sleep_for(100ms);
        Click(*window, 1);
        // The pick lines so far: this click's is the last.
        std::vector<std::string> picks;
        ASSERT_TRUE(WaitUntil(
            [&] {
                picks.clear();
                for (const std::string& line : Lines(run.ReadWorkFile("fixture.log")))
                    if (line.starts_with("pick")) picks.push_back(line);
                return int(picks.size()) >= lines;
            },
            5s))
            << run.ReadWorkFile("fixture.log");
        EXPECT_EQ(picks.back(), "pick " + std::to_string(click.expected) + " at " + std::to_string(click.at.first) +
                                    " " + std::to_string(click.at.second));
        ++lines;
    }

    SendKey(*window, "Escape");
    EXPECT_EQ(run.WaitExit(), 0) << run.Stderr();
}

}  // namespace
}  // namespace e2e
