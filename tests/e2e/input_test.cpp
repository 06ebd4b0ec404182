// Keys and mouse buttons as a person uses them, reaching a module whose ticks
// take 50 ms: quick taps (xdotool's, about 6 ms long) press and release
// between two polls of the host, and a held key spans many frames.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

#include "harness.h"

namespace e2e {
namespace {

// What the module saw of one key or button: the ticks it logged and, for
// each, the words "pressed", "down", "released" that held.
struct Seen {
    int tick;
    std::string state;
};

std::map<std::string, std::vector<Seen>> ByName(const std::string& log) {
    std::map<std::string, std::vector<Seen>> seen;
    for (const std::string& line : Lines(log)) {
        std::istringstream words(line);
        std::string tick_word, name, word;
        int tick = 0;
        if (!(words >> tick_word >> tick >> name) || tick_word != "tick") continue;
        std::string state;
        while (words >> word) state += (state.empty() ? "" : " ") + word;
        seen[name].push_back({tick, state});
    }
    return seen;
}

std::string Describe(const std::vector<Seen>& seen) {
    std::string text;
    for (const Seen& s : seen) text += "  tick " + std::to_string(s.tick) + ": " + s.state + "\n";
    return text;
}

// Checks that `seen` is nothing but taps: each one pressed and down in one
// tick, released in a later one, with nothing but "down" in between. A tap
// whose press and release reach the host in one poll is released in the very
// next tick; on a loaded machine xdotool's two events may land in two polls,
// and then the key is held for the ticks between them. Returns how many taps
// there were.
int CountTaps(const std::vector<Seen>& seen) {
    int taps = 0;
    std::size_t i = 0;
    while (i < seen.size()) {
        EXPECT_EQ(seen[i].state, "pressed down") << "at tick " << seen[i].tick;
        std::size_t j = i + 1;
        while (j < seen.size() && seen[j].state == "down") {
            EXPECT_EQ(seen[j].tick, seen[j - 1].tick + 1) << "a held key missed a tick";
            ++j;
        }
        if (j >= seen.size()) {
            ADD_FAILURE() << "no release after tick " << seen[i].tick;
            break;
        }
        EXPECT_EQ(seen[j].state, "released") << "at tick " << seen[j].tick;
        EXPECT_EQ(seen[j].tick, seen[j - 1].tick + 1) << "the release came late";
        ++taps;
        i = j + 1;
    }
    return taps;
}

class QuickInput : public ScreenTest {};

TEST_F(QuickInput, EveryTapIsPressedAndDownForOneFrameAndReleasedInTheNext) {
    HostRun run(FixtureModule("fixture_quick_taps"), Assets::None);
    ASSERT_TRUE(run.Start());
    std::optional<unsigned long> window = run.FindWindow();
    ASSERT_TRUE(window) << run.Stderr();
    ASSERT_TRUE(run.WaitForLines("fixture.log", 1)) << run.Stderr();
    std::this_thread::sleep_for(300ms);

    // Taps a few frames apart, so that each is a tap of its own.
    constexpr int KeyTaps = 20;
    constexpr int Clicks = 10;
    for (int i = 0; i < KeyTaps; ++i) {
        SendKey(*window, "p");
        std::this_thread::sleep_for(150ms);
    }
    for (int i = 0; i < Clicks; ++i) {
        Click(*window, 1);
        std::this_thread::sleep_for(150ms);
    }
    // A held key still reads as held.
    SendKeyDown(*window, "q");
    std::this_thread::sleep_for(500ms);
    SendKeyUp(*window, "q");
    std::this_thread::sleep_for(300ms);

    SendKey(*window, "Escape");
    ASSERT_EQ(run.WaitExit(), 0) << "stderr:\n" << run.Stderr();

    std::map<std::string, std::vector<Seen>> seen = ByName(run.ReadWorkFile("fixture.log"));
    EXPECT_EQ(CountTaps(seen["P"]), KeyTaps) << "key P:\n" << Describe(seen["P"]);
    EXPECT_EQ(CountTaps(seen["left"]), Clicks) << "left button:\n" << Describe(seen["left"]);

    // Q: pressed once, then down frame after frame, then released once.
    const std::vector<Seen>& q = seen["Q"];
    ASSERT_GE(q.size(), 5u) << "key Q:\n" << Describe(q);
    EXPECT_EQ(q.front().state, "pressed down") << Describe(q);
    EXPECT_EQ(q.back().state, "released") << Describe(q);
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        EXPECT_EQ(q[i].state, "down") << Describe(q);
        EXPECT_EQ(q[i].tick, q[i - 1].tick + 1) << Describe(q);
    }
    EXPECT_EQ(q.back().tick, q[q.size() - 2].tick + 1) << Describe(q);
}

}  // namespace
}  // namespace e2e
