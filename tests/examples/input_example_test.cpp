// The input example in the real host, played as a person would: keys held
// and pressed, a mouse button held, the wheel turned; and in vostrel-dev,
// played while recording, then replayed. The box is found by
// its colour: every paint the example uses is strongly coloured, while the
// floor is grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <thread>

#include "harness.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rect Floor{0, 260, 1280, 800};  // below the horizon: the box never leaves it

// The strongly coloured pixels of the floor area: how many, where, what hue.
struct Box {
    long pixels = 0;
    double x = 0;  // mean column
    double red = 0, green = 0, blue = 0;
};

Box FindBox(const Image& image) {
    Box box;
    for (int y = Floor.y0; y < std::min(Floor.y1, image.height); ++y)
        for (int x = Floor.x0; x < std::min(Floor.x1, image.width); ++x) {
            const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 60) continue;
            ++box.pixels;
            box.x += x;
            box.red += p[0];
            box.green += p[1];
            box.blue += p[2];
        }
    if (box.pixels > 0) {
        box.x /= box.pixels;
        box.red /= box.pixels;
        box.green /= box.pixels;
        box.blue /= box.pixels;
    }
    return box;
}

bool Yellow(const Box& b) { return b.red > b.blue + 60 && b.green > b.blue + 60; }
bool Green(const Box& b) { return b.green > b.red + 40 && b.green > b.blue + 40; }
bool Red(const Box& b) { return b.red > b.green + 60 && b.red > b.blue + 60; }

class InputExample : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        run_ = std::make_unique<HostRun>(VOSTREL_EXAMPLE_INPUT, Assets::Own);
        for (const char* file : {"cube.obj", "cube.mtl"})
            fs::copy_file(fs::path(VOSTREL_EXAMPLE_ASSETS) / file, run_->AssetsDir() / file);
        ASSERT_TRUE(run_->Start());
        std::optional<unsigned long> window = run_->FindWindow();
        ASSERT_TRUE(window) << run_->Stderr();
        window_ = *window;
        // The pointer over the window, where the buttons and the wheel act.
        RunCommand({"xdotool", "mousemove", "--window", std::to_string(window_), "640", "120"});
    }

    void TearDown() override {
        if (!run_ || !run_->Running()) return;
        SendKey(window_, "Escape");
        EXPECT_EQ(run_->WaitExit(), 0) << "stderr:\n" << run_->Stderr();
    }

    Box Shot(const std::string& name) {
        std::optional<Image> image = Screenshot(window_, ShotsDir() / ("input-example-" + name + ".png"));
        EXPECT_TRUE(image) << "no screenshot " << name;
        return image ? FindBox(*image) : Box{};
    }

    // Shoots until `condition` holds on the box; the last box seen.
    Box WaitFor(const std::string& name, const std::function<bool(const Box&)>& condition) {
        Box box;
        WaitUntil([&] { return condition(box = Shot(name)); }, 30s, 0ms);
        return box;
    }

    std::unique_ptr<HostRun> run_;
    unsigned long window_ = 0;
};

TEST_F(InputExample, KeysButtonsAndTheWheelDriveTheBox) {
    const Box start = WaitFor("start", [](const Box& b) { return b.pixels > 2000; });
    ASSERT_GT(start.pixels, 2000) << "no box on the floor";
    EXPECT_TRUE(Yellow(start)) << "rgb " << start.red << " " << start.green << " " << start.blue;

    // A held key moves it while held: A is to the left.
    SendKeyDown(window_, "a");
    const Box moved = WaitFor("moved", [&](const Box& b) { return b.x < start.x - 80; });
    SendKeyUp(window_, "a");
    EXPECT_LT(moved.x, start.x - 80) << "holding A did not move the box left";

    // A pressed digit, read from the key queue, paints it.
    SendKey(window_, "3");
    const Box painted = WaitFor("painted", Green);
    EXPECT_TRUE(Green(painted)) << "rgb " << painted.red << " " << painted.green << " " << painted.blue;

    // The left button tints it red while held, and only then.
    RunCommand({"xdotool", "mousedown", "1"});
    const Box held = WaitFor("held", Red);
    RunCommand({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(Red(held)) << "rgb " << held.red << " " << held.green << " " << held.blue;
    EXPECT_TRUE(Green(WaitFor("released", Green))) << "the tint stayed after the button was released";

    // The wheel grows it.
    const Box before = Shot("small");
    RunCommand({"xdotool", "click", "--repeat", "6", "--delay", "30", "4"});
    const Box grown = WaitFor("grown", [&](const Box& b) { return b.pixels > before.pixels * 3 / 2; });
    EXPECT_GT(grown.pixels, before.pixels * 3 / 2) << "the wheel did not grow the box";
}

// ---- Recorded play ----------------------------------------------------------------

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input example in vostrel-dev, with the cube it draws.
std::unique_ptr<HostRun> DevRun() {
    auto run = std::make_unique<HostRun>(VOSTREL_EXAMPLE_INPUT, Assets::Own, Program::DevHost);
    for (const char* file : {"cube.obj", "cube.mtl"})
        fs::copy_file(fs::path(VOSTREL_EXAMPLE_ASSETS) / file, run->AssetsDir() / file);
    return run;
}

// A replay of `recording`: its exit code, and the pictures asked for by
// `shots` (frame to file name; 0 for the last frame) in the run's tree,
// copied out before the tree goes.
int ReplayInput(const fs::path& recording, const std::map<int, std::string>& shots, const fs::path& into) {
    std::unique_ptr<HostRun> run = DevRun();
    std::vector<std::string> args{"--replay", recording.string()};
    for (const auto& [frame, name] : shots) {
        const fs::path file = run->Base() / name;
        if (frame == 0) args.insert(args.end(), {"--screenshot", file.string()});
        else args.insert(args.end(), {"--screenshot-at", std::to_string(frame) + ":" + file.string()});
    }
    if (!run->Start(args)) return -1;
    const int code = run->WaitExit(120s);
    EXPECT_EQ(code, 0) << run->Stderr();
    fs::create_directories(into);
    for (const auto& [frame, name] : shots)
        if (fs::exists(run->Base() / name))
            fs::copy_file(run->Base() / name, into / name, fs::copy_options::overwrite_existing);
    return code;
}

std::vector<unsigned char> Pixels(const fs::path& png) {
    std::optional<Image> image = LoadPng(png);
    EXPECT_TRUE(image) << "no picture " << png;
    return image ? image->rgb : std::vector<unsigned char>{};
}

class InputExampleRecorded : public ScreenTest {};

// A person plays the example while vostrel-dev records; two replays of the
// recording draw the same frames, bit for bit, and end on the frame the
// person saw last.
TEST_F(InputExampleRecorded, APlayThroughReplaysBitForBit) {
    std::unique_ptr<HostRun> live = DevRun();
    const fs::path recording = live->Base() / "play.rec", liveLast = live->Base() / "live-last.png";
    ASSERT_TRUE(live->Start({"--record", recording.string(), "--screenshot", liveLast.string()}));
    std::optional<unsigned long> window = live->FindWindow();
    ASSERT_TRUE(window) << live->Stderr();
    const std::string id = std::to_string(*window);
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
    RunCommand({"xdotool", "mousemove", "--window", id, "640", "120"});
    pause();
    SendKeyDown(*window, "a");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    SendKeyUp(*window, "a");
    SendKey(*window, "3");
    pause();
    RunCommand({"xdotool", "mousedown", "1"});
    pause();
    RunCommand({"xdotool", "mouseup", "1"});
    RunCommand({"xdotool", "click", "--repeat", "4", "--delay", "40", "4"});
    SendKey(*window, "c");
    pause();
    MouseMoveRelative(60, 0);
    pause();
    SendKey(*window, "c");
    SendKey(*window, "space");
    pause();
    WaitUntil(
        [&] {
            SendKey(*window, "Escape");
            return WaitUntil([&] { return !live->Running(); }, 1s);
        },
        15s, 0ms);
    ASSERT_EQ(live->WaitExit(), 0) << live->Stderr();
    const std::string bytes = Bytes(recording);
    ASSERT_GT(bytes.size(), 40u) << live->Stderr();
    std::uint32_t frames = 0;
    std::memcpy(&frames, bytes.data() + 12, sizeof frames);
    // However slowly a busy machine draws, the play spans a few frames.
    ASSERT_GE(frames, 3u);
    const Box played = FindBox(*LoadPng(liveLast));
    EXPECT_TRUE(Green(played)) << "the play did not reach the example";

    const int middle = static_cast<int>(frames / 2);
    const std::map<int, std::string> shots{{middle, "middle.png"}, {0, "last.png"}};
    const fs::path first = ShotsDir() / "input-replay-1", second = ShotsDir() / "input-replay-2";
    ASSERT_EQ(ReplayInput(recording, shots, first), 0);
    ASSERT_EQ(ReplayInput(recording, shots, second), 0);
    for (const char* shot : {"middle.png", "last.png"}) {
        SCOPED_TRACE(shot);
        const std::vector<unsigned char> a = Pixels(first / shot);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == Pixels(second / shot)) << "two replays drew different pictures";
    }
    EXPECT_TRUE(Pixels(first / "last.png") == Pixels(liveLast)) << "the replay did not end on the frame played";
}

// The recording shipped beside the example still replays, and what it
// played shows: the box moved left (A held) and painted green (3).
TEST_F(InputExampleRecorded, TheShippedRecordingReplays) {
    const fs::path into = ShotsDir() / "input-shipped";
    ASSERT_EQ(ReplayInput(VOSTREL_INPUT_RECORDING, {{0, "last.png"}}, into), 0);
    std::optional<Image> last = LoadPng(into / "last.png");
    ASSERT_TRUE(last);
    const Box box = FindBox(*last);
    EXPECT_GT(box.pixels, 2000);
    EXPECT_TRUE(Green(box)) << "rgb " << box.red << " " << box.green << " " << box.blue;
    EXPECT_LT(box.x, 640 - 80) << "the box did not move left";
}

}  // namespace
}  // namespace e2e
