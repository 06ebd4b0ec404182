// Where a positional voice is heard from the camera: the distance falloff
// and left or right along the camera's right vector.
#include <gtest/gtest.h>

#include <string>

#include "audio_voices.h"

namespace {

// Checks the volume and pan that Voices::Place gives a sound source, for a camera at the origin.
// Each row of the table becomes its own test, which builds a camera from the target and compares
// both results within 1e-5. The rows expect a volume of 1/distance, held at 1 inside one unit, and
// a pan of 0.5 in the centre, 0 at full right and 1 at full left.
struct PlaceCase {
    const char* name;
    Vector3 target;  // the camera sits at the origin, up is +y
    Vector3 source;
    float volume;
    float pan;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class AudioPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(AudioPlace, FromTheCamera) {
    const PlaceCase& c = GetParam();
    Camera3D camera{{0, 0, 0}, c.target, {0, 1, 0}, 60.0f, CAMERA_PERSPECTIVE};
    Voices::Placement placement = Voices::Place(camera, c.source);
    EXPECT_NEAR(placement.volume, c.volume, 1e-5f);
    EXPECT_NEAR(placement.pan, c.pan, 1e-5f);
}

// For the source (1, 0, -1) the distance is 1.41421, so the volume is 0.70711; its rightward share
// is also 0.70711, and the pan is 0.5 - 0.5 * 0.70711 = 0.14645.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlace,
    testing::Values(PlaceCase{"CloseAheadIsFullAndCentred", {0, 0, -1}, {0, 0, -0.5f}, 1.0f, 0.5f},
                    PlaceCase{"FourAwayIsAQuarter", {0, 0, -1}, {0, 0, -4}, 0.25f, 0.5f},
                    PlaceCase{"RightIsPanZero", {0, 0, -1}, {2, 0, 0}, 0.5f, 0.0f},
                    PlaceCase{"LeftIsPanOne", {0, 0, -1}, {-2, 0, 0}, 0.5f, 1.0f},
                    PlaceCase{"BehindIsCentred", {0, 0, -1}, {0, 0, 2}, 0.5f, 0.5f},
                    PlaceCase{"AboveIsCentred", {0, 0, -1}, {0, 3, 0}, 1.0f / 3.0f, 0.5f},
                    PlaceCase{"FrontRightIsPartlyRight", {0, 0, -1}, {1, 0, -1}, 0.70710678f, 0.14644661f},
                    PlaceCase{"TurningRoundSwapsTheSides", {0, 0, 1}, {2, 0, 0}, 0.5f, 1.0f},
                    PlaceCase{"AtTheCameraIsCentred", {0, 0, -1}, {0, 0, 0}, 1.0f, 0.5f},
                    PlaceCase{"ACameraWithNoDirectionCentres", {0, 0, 0}, {2, 0, 0}, 0.5f, 0.5f}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
