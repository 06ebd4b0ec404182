// The shipped viewer: what its frames show and how it answers the mouse and
// the keyboard. Images are judged by luminance statistics over regions and
// by mean differences, never pixel by pixel.
#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

// Everything but the FPS counter in the top-left corner, which changes by itself.
constexpr Rect Scene{0, 48, 1280, 800};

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
        ASSERT_TRUE(WaitUntil([&] { return OnlyNumber(run_->Stdout()).has_value(); }, 15s)) << run_->Stdout();
    }

    void TearDown() override {
        if (!run_) return;
        SendKey(window_, "Escape");
        EXPECT_EQ(run_->WaitExit(), 0) << "stderr:\n" << run_->Stderr();
        EXPECT_EQ(OnlyNumber(run_->Stdout()), 0UL) << "stdout: [" << run_->Stdout() << "]";
    }

    Image Shot(const std::string& name) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::optional<Image> image = Screenshot(window_, ShotsDir() / (test + "-" + name + ".png"));
        EXPECT_TRUE(image) << "no screenshot " << name;
        return image.value_or(Image{});
    }

    // Shoots until two shots in a row agree: the view has come to rest.
    Image Settled(const std::string& name) {
        Image last = Shot(name);
        for (int i = 0; i < 20; ++i) {
            Image next = Shot(name);
            if (MeanAbsoluteError(last, next, Scene) < 0.002) return next;
            last = next;
        }
        ADD_FAILURE() << "the view did not come to rest";
        return last;
    }

    std::unique_ptr<HostRun> run_;
    unsigned long window_ = 0;
};

}  // namespace
}  // namespace e2e
