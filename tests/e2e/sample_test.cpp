// The shipped viewer: what its frames show and how it answers the mouse and
// the keyboard. Images are judged by luminance statistics over regions and
// by mean differences, never pixel by pixel.
//
// The regions below were chosen from screenshots of the view at rest (the
// camera on the "player" frame at (-2, 1.75, -6), looking along +z, the light
// at (-5, 2, -5), i.e. to the right of and slightly ahead of the camera):
//
//   sky      top of the window, above the horizon at y ~ 400
//   wall     the model's long pale wall, its face towards the camera and the light
//   shadow   floor just left of the orange box's base, where the box throws its
//            shadow (shadows fall to the left, away from the light)
//   open     the same light floor tile further left, in full light
//
// They depend on the model file in assets/ and on the renderer's framing; a
// change to either may call for new regions, not for looser thresholds.
#include <gtest/gtest.h>

#include <memory>

#include "harness.h"

namespace e2e {
namespace {

constexpr Rect Scene{0, 48, 1280, 800};  // all but the FPS counter, which changes by itself
constexpr Rect Sky{0, 60, 1280, 300};
constexpr Rect Wall{620, 385, 750, 415};
constexpr Rect Shadow{375, 533, 400, 541};
constexpr Rect OpenFloor{300, 549, 330, 559};
constexpr Rect ObjectBand{0, 340, 1280, 620};  // the model's objects: horizontal signature
constexpr Rect HorizonBand{0, 100, 1280, 700};  // sky, horizon and floor: vertical signature

// What the view at rest must show.
struct ViewStats {
    RegionStats sky, wall, open, shadow;
};

ViewStats Measure(const Image& view) {
    return {Region(view, Sky), Region(view, Wall), Region(view, OpenFloor), Region(view, Shadow)};
}

bool SkyClear(const ViewStats& v) { return v.sky.mean > 150 && v.sky.stddev < 20 && v.sky.blue > v.sky.red + 10; }
bool WallLit(const ViewStats& v) { return v.wall.mean > 170; }
bool FloorLit(const ViewStats& v) { return v.open.mean > 140; }
bool FloorShadowed(const ViewStats& v) { return v.shadow.mean < 0.75 * v.open.mean; }
bool AtRest(const ViewStats& v) { return SkyClear(v) && WallLit(v) && FloorLit(v) && FloorShadowed(v); }

constexpr double Changed = 0.01;   // MAE of a turned view against the view at rest: ~0.04
constexpr double Restored = 0.005;  // MAE of the same view drawn again: ~0

class SampleGame : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        run_ = std::make_unique<HostRun>(GameModule(), Assets::RepoLink);
        ASSERT_TRUE(run_->Start());
        std::optional<unsigned long> window = run_->FindWindow();
        ASSERT_TRUE(window) << run_->Stderr();
        window_ = *window;
        // The pointer is left where it is: any absolute move is travel that
        // turns the view. Every test moves it relatively and back.
    }

    void TearDown() override {
        if (!run_ || !run_->Running()) return;
        SendKey(window_, "Escape");
        EXPECT_EQ(run_->WaitExit(), 0) << "stderr:\n" << run_->Stderr();
        EXPECT_EQ(OnlyNumber(run_->Stdout()), 0UL) << "stdout: [" << run_->Stdout() << "]";
    }

    Image Shot(const std::string& name) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string file = test + "-" + name + ".png";
        for (char& c : file)
            if (c == '/') c = '_';
        std::optional<Image> image = Screenshot(window_, ShotsDir() / file);
        EXPECT_TRUE(image) << "no screenshot " << name;
        return image.value_or(Image{});
    }

    // Shoots until the view at rest shows: the first frames (black, then one
    // drawn with the host's default camera before the first tick) are not it.
    // The last shot when the time is up.
    Image RestView() {
        Image now;
        WaitUntil([&] { return AtRest(Measure(now = Shot("rest"))); }, 40s, 0ms);
        return now;
    }

    // Shoots until the view differs from `from`; that view, or nothing when
    // the time is up. One mouse motion is one delta, read in one tick, so the
    // first changed frame is the final one.
    std::optional<Image> WaitForChange(const Image& from, const std::string& name) {
        Image now;
        if (!WaitUntil([&] { return MeanAbsoluteError(from, now = Shot(name), Scene) > Changed; }, 20s, 0ms))
            return std::nullopt;
        return now;
    }

    // Shoots until the view matches `to` again (true) or the time is up.
    bool WaitForReturn(const Image& to, const std::string& name) {
        return WaitUntil([&] { return MeanAbsoluteError(to, Shot(name), Scene) < Restored; }, 20s, 0ms);
    }

    std::unique_ptr<HostRun> run_;
    unsigned long window_ = 0;
};

TEST_F(SampleGame, ShowsTheLitModelItsShadowAndTheSky) {
    ViewStats v = Measure(RestView());
    EXPECT_TRUE(SkyClear(v)) << "no clear blue sky: luma " << v.sky.mean << " +- " << v.sky.stddev << ", red "
                             << v.sky.red << ", blue " << v.sky.blue;
    EXPECT_TRUE(WallLit(v)) << "the wall facing the light is not lit: luma " << v.wall.mean;
    EXPECT_TRUE(FloorLit(v)) << "the open floor is not lit: luma " << v.open.mean;
    EXPECT_TRUE(FloorShadowed(v)) << "no shadow on the floor behind the objects: luma " << v.shadow.mean
                                  << " against " << v.open.mean << " in the open";
}

struct LookCase {
    const char* name;
    int dx;
    int dy;
    bool horizontal;  // which way the content should move: left, or up
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class MouseLook : public SampleGame, public ::testing::WithParamInterface<LookCase> {};

// 20 pixels are 0.2 radian: about 115 pixels of shift at the centre of the view.
TEST_P(MouseLook, TurnsTheViewAndTurnsBack) {
    const LookCase& c = GetParam();
    Image rest = RestView();
    ASSERT_TRUE(AtRest(Measure(rest))) << "the view at rest never showed";

    MouseMoveRelative(c.dx, c.dy);
    std::optional<Image> turned = WaitForChange(rest, "turned");
    ASSERT_TRUE(turned) << "the view did not turn; stderr:\n" << run_->Stderr();
    // Turning right moves the picture left; tilting down moves it up.
    int shift = c.horizontal ? BestShift(ColumnProfile(rest, ObjectBand), ColumnProfile(*turned, ObjectBand), 300)
                             : BestShift(RowProfile(rest, HorizonBand), RowProfile(*turned, HorizonBand), 300);
    EXPECT_GT(shift, 40);
    EXPECT_LT(shift, 250);

    MouseMoveRelative(-c.dx, -c.dy);
    EXPECT_TRUE(WaitForReturn(rest, "back")) << "moving the mouse back did not restore the view";
}

INSTANTIATE_TEST_SUITE_P(Directions, MouseLook,
                         ::testing::Values(LookCase{"Right", 20, 0, true}, LookCase{"Down", 0, 20, false}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(SampleGame, KeysChangeNothing) {
    const std::string keys = "w a s d space Up Down Left Right";
    Image rest = RestView();
    ASSERT_TRUE(AtRest(Measure(rest))) << "the view at rest never showed";

    // A mouse turn and its return mark the frames: the keys are held down
    // until the turn shows (so ticks ran with them down), then released
    // before the return. Whatever they did would keep the view from coming
    // back to where it was.
    SendKeyDown(window_, keys);
    MouseMoveRelative(20, 0);
    ASSERT_TRUE(WaitForChange(rest, "held")) << "the view did not turn";
    SendKeyUp(window_, keys);
    MouseMoveRelative(-20, 0);
    EXPECT_TRUE(WaitForReturn(rest, "released")) << "pressing keys changed the view";
}

}  // namespace
}  // namespace e2e
