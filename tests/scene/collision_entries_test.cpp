// Rays, picking and overlaps (entries beside the 95) against a known scene:
// a floor, cubes moved, turned, scaled and parented, a Model with a scale
// of 0 and one whose model has no triangles. Each case gives the id, point,
// normal and distance expected; then the world follows moves, rescales,
// re-models and destruction, and bad arguments are refused by name.
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "SceneCollisions.h"
#include "bridge_fixture.h"

namespace {

constexpr float Root2 = std::numbers::sqrt2_v<float>;
// NaN compares false with everything, itself included, so a check written as "below the limit"
// lets it through. The refusal cases feed it to points, directions, sizes and scales for that
// reason.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// One raycast answer, unpacked from the flat list of eight numbers the entry returns: id, three of
// point, three of normal, then distance.
struct Hit {
    int id = 0;
    Floats point, normal;
    float distance = 0;
};

// The helpers are public and static so that the free function MakeScene can build its world
// through them without a fixture object. They go through the string-named entries, as a module
// would, so the tables test argument kinds and order as well as geometry.
class CollisionEntries : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The base fixture alone provides the 95 entries that another test counts, so the Physics
        // entries have to be added here before a test can call them.
        World::RegisterExtraEntries();
    }

public:
    static void Load(const std::string& name, const std::string& path) {
        Func("LoadModel", {name, path, 64});
    }
    // Creates a Model and gives it its whole placement. Position and angles go through the handle
    // of its "CFrame" variable, while the scale goes through the id. Angles are in radians: pi / 4
    // about y is the 45 degree turn used below.
    static int Place(const std::string& buffer, Floats position, Floats scale, Floats angles = {0, 0, 0}) {
        int id = New("Model", buffer);
        Func("CFrame.MoveTo", {Handle(id, "CFrame"), position});
        Func("CFrame.RotateTo", {Handle(id, "CFrame"), angles});
        Func("Model.SetScale", {id, scale});
        return id;
    }
    // Casts through the entry and turns its empty list, which means no hit, into nullopt. With
    // under set, Models parented below an ignored one are ignored too; without it only the listed
    // ids are.
    static std::optional<Hit> Ray(Floats origin, Floats direction, float distance, std::vector<int> ignore = {},
                                  bool under = true) {
        // The list mixes an id with coordinates, and a double holds every int exactly, so the cast
        // back to int loses nothing.
        auto hit = OpAs<std::vector<double>>("Physics.Raycast", {origin, direction, distance, ignore, under});
        if (hit.empty()) return std::nullopt;
        EXPECT_EQ(hit.size(), 8u);
        return Hit{int(hit[0]), {float(hit[1]), float(hit[2]), float(hit[3])},
                   {float(hit[4]), float(hit[5]), float(hit[6])}, float(hit[7])};
    }
    static std::vector<int> Sphere(Floats centre, float radius) {
        return OpAs<std::vector<int>>("Physics.OverlapSphere", {centre, radius});
    }
    // The size is the full edge length on each axis, not half of it: a box of height 2.2 centred
    // at y = 1.5 spans 0.4 to 2.6, which meets both stacked cubes but not the floor.
    static std::vector<int> Box(Floats centre, Floats size, Floats angles = {0, 0, 0}) {
        return OpAs<std::vector<int>>("Physics.OverlapBox", {centre, size, angles});
    }
};

void ExpectNear(const Floats& got, const Floats& want, float tolerance, const char* what) {
    // The sizes are asserted first so that a short list ends the check here instead of being
    // indexed past its end.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << " [" << i << "]";
}

void ExpectHit(const std::optional<Hit>& hit, int id, Floats point, Floats normal, float distance) {
    // The assertion leaves this function before an empty optional is dereferenced. It returns from
    // here only, so a table loop still goes on to its next case.
    ASSERT_TRUE(hit.has_value()) << "no hit";
    EXPECT_EQ(hit->id, id);
    ExpectNear(hit->point, point, 1e-3f, "point");
    ExpectNear(hit->normal, normal, 1e-3f, "normal");
    EXPECT_NEAR(hit->distance, distance, 1e-3f);
}

// The scene every table is cast against.
struct Scene {
    // Instance ids. Creation order is floor, a, above, turned, wide, flat, hollow, and the overlap
    // lists are expected in that order, so reordering the calls in MakeScene changes the expected
    // results and the ids named in the refusal messages.
    int floor, a, turned, wide, above, flat, hollow;
};

Scene MakeScene() {
    CollisionEntries::Load("plane", "shape:plane");
    CollisionEntries::Load("cube", "shape:cube");
    // A path that cannot be loaded must not throw here: the model has to exist, without triangles,
    // so that the hollow Model can be made from it.
    CollisionEntries::Load("nothing", "no such file.obj");
    Scene s{};
    // The floor: y = 0, 20 by 20, facing up.
    s.floor = CollisionEntries::Place("plane", {0, 0, 0}, {20, 1, 20});
    // A unit cube standing on it at the origin, and one above it listed
    // under it.
    s.a = CollisionEntries::Place("cube", {0, 0.5f, 0}, {1, 1, 1});
    s.above = CollisionEntries::Place("cube", {0, 3, 0}, {1, 1, 1});
    // Parenting comes after both cubes are placed and must not move the child: later casts still
    // find its top at y = 3.5.
    BridgeTest::Func("Instance.SetParent", {s.above, s.a});
    // Twice the size, turned 45 degrees about y: a diamond seen from above,
    // its corners sqrt(2) from its centre along x and z.
    s.turned = CollisionEntries::Place("cube", {6, 1, 0}, {2, 2, 2}, {0, std::numbers::pi_v<float> / 4, 0});
    // Stretched: 4 wide, 1 high, 2 deep.
    s.wide = CollisionEntries::Place("cube", {-6, 0.5f, 0}, {4, 1, 2});
    // Flat as a sheet (scale 0 on x) and of a model without triangles.
    s.flat = CollisionEntries::Place("cube", {0, 0.5f, 5}, {0, 1, 1});
    s.hollow = CollisionEntries::Place("nothing", {8, 0.5f, -8}, {1, 1, 1});
    return s;
}

TEST_F(CollisionEntries, RaysMeetTheNearestFrontFaceWithItsPointNormalAndDistance) {
    Scene s = MakeScene();
    // Seen from above, the diamond's faces lie where |x - 6| + |z| = sqrt(2). A ray at x = 6.5 is
    // 0.5 off centre, so it meets the face at z = 1.414 - 0.5 = 0.914, and from z = 10 it has
    // travelled 9.086.
    const float face = Root2 - 0.5f;  // the diamond's face at 0.5 off its centre line
    const struct {
        const char* what;
        // The direction need not be of length 1. The case with {0, -2, 0} still expects 6.5 from y
        // = 10 to y = 3.5, so distances are in world units and not in multiples of the vector.
        Floats origin, direction;
        float distance;
        std::vector<int> ignore;
        // Matters only when something ignored has children. Ignoring the lower cube gives the
        // upper cube with false, and the floor with true, because the upper one is parented to it.
        bool under;
        int id;  // 0: no hit
        Floats point, normal;
        // The expected distance from the origin to the hit, as opposed to the reach of the ray
        // above. A floor 5 away with a reach of 4.99 is a miss.
        float along;
    } cases[] = {
        {"down onto the floor", {8, 5, 8}, {0, -1, 0}, 10, {}, true, s.floor, {8, 0, 8}, {0, 1, 0}, 5},
        {"down onto the upper cube", {0, 10, 0}, {0, -2, 0}, 20, {}, true, s.above, {0, 3.5f, 0}, {0, 1, 0}, 6.5f},
        {"the upper cube ignored alone", {0, 10, 0}, {0, -1, 0}, 20, {s.above}, true, s.a, {0, 1, 0}, {0, 1, 0}, 9},
        {"the lower cube ignored, not what is under it", {0, 10, 0}, {0, -1, 0}, 20, {s.a}, false, s.above,
         {0, 3.5f, 0}, {0, 1, 0}, 6.5f},
        {"the lower cube and everything under it ignored", {0, 10, 0}, {0, -1, 0}, 20, {s.a}, true, s.floor,
         {0, 0, 0}, {0, 1, 0}, 10},
        {"too short to reach", {8, 5, 8}, {0, -1, 0}, 4.99f, {}, true, 0, {}, {}, 0},
        {"the stretched cube's near face", {-6, 0.5f, 10}, {0, 0, -1}, 20, {}, true, s.wide, {-6, 0.5f, 1},
         {0, 0, 1}, 9},
        {"the stretched cube's end", {-12, 0.5f, 0}, {1, 0, 0}, 20, {}, true, s.wide, {-8, 0.5f, 0}, {-1, 0, 0}, 4},
        {"the turned cube's face", {6.5f, 1.5f, 10}, {0, 0, -1}, 20, {}, true, s.turned, {6.5f, 1.5f, face},
         {Root2 / 2, 0, Root2 / 2}, 10 - face},
        {"from inside a cube: it leaves without a hit and meets the next", {0, 0.5f, 0}, {0, 1, 0}, 10, {}, true,
         s.above, {0, 2.5f, 0}, {0, -1, 0}, 2},
        {"along the cube's top edge, grazing it, to the turned cube", {-3, 1, 0.5f}, {1, 0, 0}, 20, {}, true,
         s.turned, {6 - face, 1, 0.5f}, {-Root2 / 2, 0, Root2 / 2}, 9 - face},
        {"just below that edge: the cube's side", {-3, 0.999f, 0.499f}, {1, 0, 0}, 20, {}, true, s.a,
         {-0.5f, 0.999f, 0.499f}, {-1, 0, 0}, 2.5f},
        {"the floor from below: one-sided, as drawn", {8, -5, 8}, {0, 1, 0}, 10, {}, true, 0, {}, {}, 0},
        {"through the flat Model to the floor", {0, 0.5f, 5}, {0, -1, 0}, 10, {}, true, s.floor, {0, 0, 5},
         {0, 1, 0}, 0.5f},
        {"through the Model without triangles", {8, 5, -8}, {0, -1, 0}, 10, {}, true, s.floor, {8, 0, -8},
         {0, 1, 0}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Ray(c.origin, c.direction, c.distance, c.ignore, c.under);
        // A case without a hit ends here, because ExpectHit asserts that there is one. The message
        // may dereference the optional, since it is evaluated only when the expectation fails,
        // which means a hit exists.
        if (c.id == 0) {
            EXPECT_FALSE(hit.has_value()) << "hit " << hit->id;
            continue;
        }
        ExpectHit(hit, c.id, c.point, c.normal, c.along);
    }
}

TEST_F(CollisionEntries, OverlapsNameEveryModelTheShapeTouches) {
    Scene s = MakeScene();
    // The diamond's corner on x is at 7.414. The box centred 0.3 beyond it reaches back 0.25, to
    // 7.464, and misses. Turned by 45 degrees it reaches back 0.25 * sqrt(2) = 0.354, to 7.361,
    // and touches.
    const float corner = 6 + Root2;
    const struct {
        const char* what;
        bool sphere;
        Floats centre;
        Floats size;  // the box's; the sphere's radius in [0]
        Floats angles;
        // Compared as a whole list, so an extra id, a repeated one or another order fails the
        // case. An empty list means nothing is touched.
        std::vector<int> ids;
    } cases[] = {
        {"a sphere dipping into the cube's top", true, {0, 1.2f, 0}, {0.3f}, {}, {s.a}},
        {"a sphere between the two cubes", true, {0, 1.75f, 0}, {0.3f}, {}, {}},
        {"a sphere on the floor", true, {8, 0.2f, 8}, {0.3f}, {}, {s.floor}},
        {"a tall box through both cubes", false, {0, 1.5f, 0}, {0.5f, 2.2f, 0.5f}, {0, 0, 0}, {s.a, s.above}},
        {"a box beside the turned cube's corner", false, {corner + 0.3f, 1, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {}},
        {"the same box turned: its corner reaches", false, {corner + 0.3f, 1, 0}, {0.5f, 0.5f, 0.5f},
         {0, std::numbers::pi_v<float> / 4, 0}, {s.turned}},
        {"a box on the flat Model", false, {0, 0.5f, 5}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {}},
        {"a box on the Model without triangles", false, {8, 0.5f, -8}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {}},
        {"a box on the stretched cube's end", false, {-8, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {s.wide}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sphere rows leave the angles empty and hold a single number in the size, so only the box
        // branch may pass these lists on whole.
        if (c.sphere) EXPECT_EQ(Sphere(c.centre, c.size[0]), c.ids);
        else EXPECT_EQ(Box(c.centre, c.size, c.angles), c.ids);
    }
}

// The steps build on one another: each cast expects the scene as the step before left it, so a
// step cannot be moved or dropped alone.
TEST_F(CollisionEntries, TheWorldFollowsMovesTurnsRescalesRemodelsAndDestruction) {
    Scene s = MakeScene();
    Load("ball", "shape:sphere");
    const Floats down{0, -1, 0};
    // This first query also builds the collision world. Without it the changes below would simply
    // be read at the first build, and following them would go untested.
    ExpectHit(Ray({0, 10, 0}, down, 20), s.above, {0, 3.5f, 0}, {0, 1, 0}, 6.5f);

    // Moved after the world was built.
    Func("CFrame.MoveTo", {Handle(s.above, "CFrame"), Floats{3, 3, 3}});
    // With the upper cube moved aside, the same ray falls to the lower cube's top at y = 1, 9
    // below the origin. The next cast finds the moved cube at its given position, so a child's
    // position is not relative to its parent.
    ExpectHit(Ray({0, 10, 0}, down, 20), s.a, {0, 1, 0}, {0, 1, 0}, 9);
    ExpectHit(Ray({3, 10, 3}, down, 20), s.above, {3, 3.5f, 3}, {0, 1, 0}, 6.5f);
    Func("CFrame.MoveBy", {Handle(s.above, "CFrame"), Floats{0, 1, 0}});
    ExpectHit(Ray({3, 10, 3}, down, 20), s.above, {3, 4.5f, 3}, {0, 1, 0}, 5.5f);

    // Turned: a quarter about x puts the cube's side up; the same top height.
    Func("CFrame.RotateBy", {Handle(s.wide, "CFrame"), Floats{std::numbers::pi_v<float> / 2, 0, 0}});
    // The depth of 2 now stands upright: the centre at 0.5 plus half of 2 gives a top at 1.5, and
    // 10 - 1.5 = 8.5.
    ExpectHit(Ray({-6, 10, 0}, down, 20), s.wide, {-6, 1.5f, 0}, {0, 1, 0}, 8.5f);

    // Rescaled, and from scale 0 to one that can be hit.
    Func("Model.SetScale", {s.a, Floats{1, 3, 1}});
    // Scaling works about the centre, which stays at y = 0.5. A height of 3 puts the top at 0.5 +
    // 1.5 = 2, and the bottom goes below the floor.
    ExpectHit(Ray({0, 10, 0}, down, 20), s.a, {0, 2, 0}, {0, 1, 0}, 8);
    Func("Model.SetScale", {s.flat, Floats{1, 1, 1}});
    ExpectHit(Ray({0, 10, 5}, down, 20), s.flat, {0, 1, 5}, {0, 1, 0}, 9);

    // Re-modelled: its frame and scale start over (scale 0: no shape) ...
    Func("Model.SetModel", {s.flat, std::string("ball")});
    ExpectHit(Ray({0, 10, 5}, down, 20), s.floor, {0, 0, 5}, {0, 1, 0}, 10);
    // ... and once placed again it is a ball of diameter 2.
    Func("CFrame.MoveTo", {Handle(s.flat, "CFrame"), Floats{0, 1, 5}});
    Func("Model.SetScale", {s.flat, Floats{2, 2, 2}});
    auto ball = Ray({0, 10, 5}, down, 20);
    ASSERT_TRUE(ball);
    // Only the id and the height are compared, with a tolerance of 0.01 instead of ExpectHit's
    // 0.001. The top is the centre at 1 plus a radius of 1.
    EXPECT_EQ(ball->id, s.flat);
    EXPECT_NEAR(ball->point[1], 2.0f, 0.01f);

    // Destroyed, with what is under it: never returned again.
    Func("Instance.Destroy", {s.a});
    ExpectHit(Ray({0, 10, 0}, down, 20), s.floor, {0, 0, 0}, {0, 1, 0}, 10);
    EXPECT_FALSE(Ray({3, 10, 3}, down, 20) && Ray({3, 10, 3}, down, 20)->id == s.above);
    // The box spans -20 to 20 on each axis and so covers the whole scene. The Model without
    // triangles still exists but has no shape to touch, so it is not listed.
    EXPECT_EQ(Box({0, 0, 0}, {40, 40, 40}), (std::vector<int>{s.floor, s.turned, s.wide, s.flat}));

    // The model unloaded: its Models leave the world.
    Func("UnloadModel", {std::string("cube")});
    // The turned and the stretched cube used that model and go. The once flat Model stays, because
    // it was switched to "ball" before the unload.
    EXPECT_EQ(Box({0, 0, 0}, {40, 40, 40}), (std::vector<int>{s.floor, s.flat}));
}

TEST_F(CollisionEntries, ModelsMadeBeforeTheFirstQueryAndAfterItAreAllInTheWorld) {
    Load("cube", "shape:cube");
    int before = Place("cube", {0, 0, 0}, {1, 1, 1});
    // Made, moved, rescaled and the frame stepped: a module that never asks
    // builds no world.
    Func("CFrame.MoveBy", {Handle(before, "CFrame"), Floats{0, 1, 0}});
    Func("Model.SetScale", {before, Floats{1, 1, 1}});
    SceneCollisions::Step(1.0f / 60);
    // Changes and a stepped frame must not start the world; only a query does. The check has to
    // come before the first overlap call, which turns Active true.
    EXPECT_FALSE(SceneCollisions::Active()) << "no query yet: nothing built";
    Func("CFrame.MoveBy", {Handle(before, "CFrame"), Floats{0, -1, 0}});
    EXPECT_EQ(Sphere({0, 0, 0}, 1), std::vector<int>{before});
    EXPECT_TRUE(SceneCollisions::Active());
    int after = Place("cube", {3, 0, 0}, {1, 1, 1});
    // Both the model and its instance are new to a world that already runs, whereas the instance
    // before it reused a model loaded earlier.
    Load("late", "shape:cube");
    int late = Place("late", {-3, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Box({0, 0, 0}, {10, 1, 1}), (std::vector<int>{before, after, late}));
}

TEST_F(CollisionEntries, PickingCastsThroughTheCameraAtTheScreenPoint) {
    Load("cube", "shape:cube");
    int centre = Place("cube", {0, 0, 0}, {1, 1, 1});
    int right = Place("cube", {3, 0, 0}, {1, 1, 1});
    Func("SetCameraPosition", {Floats{0, 0, 10}});
    Func("SetCameraLookDirection", {Floats{0, 0, -1}});
    Func("SetCameraUpDirection", {Floats{0, 1, 0}});
    Func("SetCameraFOV", {60.0f});
    // No window here: the pick takes the size the host opens.
    const float w = 1280, h = 800;
    // Where the renderer projects x = 3 on the plane z = 0.5 (the cube's face).
    const float tanHalf = std::tan(30.0f * std::numbers::pi_v<float> / 180);
    const float aspect = w / h;
    // At depth 9.5 half the view is 9.5 * tan(30) = 5.485 high and, times the aspect of 1.6, 8.776
    // wide. So x = 3 lies 0.342 of the way from the centre to the right edge, about pixel 859 of
    // 1280.
    const float sx = (1 + 3 / (9.5f * tanHalf * aspect)) * w / 2;
    const auto pick = [](Floats at) {
        return OpAs<std::vector<double>>("Physics.Pick", {at, 100.0f, std::vector<int>{}, true});
    };
    auto middle = pick({w / 2, h / 2});
    ASSERT_EQ(middle.size(), 8u);
    EXPECT_EQ(int(middle[0]), centre);
    EXPECT_NEAR(middle[3], 0.5, 1e-4);
    // The camera stands at z = 10 and the face at z = 0.5, so 9.5 shows that the distance is
    // counted from the camera's position, not from a near plane.
    EXPECT_NEAR(middle[7], 9.5, 1e-4);
    auto side = pick({sx, h / 2});
    ASSERT_EQ(side.size(), 8u);
    EXPECT_EQ(int(side[0]), right);
    EXPECT_NEAR(side[1], 3.0, 1e-3);
    EXPECT_TRUE(pick({w / 4, h / 2}).empty()) << "between the two";
    EXPECT_TRUE(pick({w / 2, h / 10}).empty()) << "above both";
}

TEST_F(CollisionEntries, BadArgumentsAreRefusedByNameAndChangeNothing) {
    Scene s = MakeScene();
    const Floats ok{0, 1, 0};
    // The ignore list must be exactly a std::vector<int>, even when empty, since an argument of
    // another kind is refused, as the case with Floats{1} shows.
    const std::vector<int> none;
    const struct {
        const char* entry;
        Args args;
        // The full text of the error, entry name included. It is compared whole, so a change in
        // wording or in how numbers are printed fails here.
        const char* message;
    } cases[] = {
        {"Physics.Raycast", {ok, Floats{0, 0, 0}, 10.0f, none, true},
         "Physics.Raycast: argument 2 must be a direction, not of length 0"},
        {"Physics.Raycast", {Floats{NaN, 0, 0}, ok, 10.0f, none, true},
         "Physics.Raycast: argument 1 must be finite, got {nan, 0, 0}"},
        {"Physics.Raycast", {ok, Floats{0, NaN, 0}, 10.0f, none, true},
         "Physics.Raycast: argument 2 must be finite, got {0, nan, 0}"},
        {"Physics.Raycast", {ok, ok, 0.0f, none, true}, "Physics.Raycast: argument 3 must be a distance above 0, got 0"},
        {"Physics.Raycast", {ok, ok, NaN, none, true},
         "Physics.Raycast: argument 3 must be a distance above 0, got nan"},
        {"Physics.Raycast", {ok, ok, std::numeric_limits<float>::infinity(), none, true},
         "Physics.Raycast: argument 3 must be a distance above 0, got inf"},
        {"Physics.Raycast", {ok, ok, 1.0f, Floats{1}, true},
         "Physics.Raycast: argument 4 must be a std::vector<int>, got a std::vector<float>"},
        {"Physics.Pick", {Floats{NaN, 3}, 10.0f, none, true}, "Physics.Pick: argument 1 must be finite, got {nan, 3}"},
        {"Physics.Pick", {Floats{1, 3}, -1.0f, none, true},
         "Physics.Pick: argument 2 must be a distance above 0, got -1"},
        {"Physics.OverlapSphere", {ok, 0.0f}, "Physics.OverlapSphere: argument 2 must be a radius above 0, got 0"},
        {"Physics.OverlapSphere", {Floats{0, 0, NaN}, 1.0f},
         "Physics.OverlapSphere: argument 1 must be finite, got {0, 0, nan}"},
        {"Physics.OverlapBox", {ok, Floats{1, 0, 1}, ok},
         "Physics.OverlapBox: argument 2 must be a size above 0 on every axis, got {1, 0, 1}"},
        {"Physics.OverlapBox", {ok, Floats{1, 1, 1}, Floats{NaN, 0, 0}},
         "Physics.OverlapBox: argument 3 must be finite, got {nan, 0, 0}"},
        {"CFrame.MoveTo", {Handle(s.a, "CFrame"), Floats{NaN, 0, 0}},
         "CFrame.MoveTo: the frame of Model 3 would not be finite (position {nan, 0, 0}); it is left as it was"},
        {"CFrame.RotateTo", {Handle(s.a, "CFrame"), Floats{0, NaN, 0}},
         "CFrame.RotateTo: the frame of Model 3 would not be finite (position {0, 0.5, 0}); it is left as it was"},
        {"Model.SetScale", {s.a, Floats{1, NaN, 1}},
         "Model.SetScale: the scale of Model 3 must be finite, got {1, nan, 1}; it is left as it was"},
    };
    ASSERT_EQ(s.a, 3) << "the messages above name it";
    // This cast builds the world before the table runs. The frame entries refuse a NaN only once a
    // world exists, so without it the CFrame cases would raise no error.
    ExpectHit(Ray({0, 10, 0}, {0, -1, 0}, 20, {s.above}), s.a, {0, 1, 0}, {0, 1, 0}, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Taken anew for each case, so that a refused call which still altered the scene is caught
        // at the case that did it.
        std::string fingerprint = SceneFingerprint();
        try {
            // Entries that return a value and entries that do not live in separate tables, and the
            // row does not say which it is, so the name is looked up.
            if (bridge_ops.contains(c.entry)) Op(c.entry, c.args);
            else Func(c.entry, c.args);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(SceneFingerprint(), fingerprint) << "changed";
    }
    // Nothing poisoned: the cube is where it was for rays and overlaps.
    ExpectHit(Ray({0, 10, 0}, {0, -1, 0}, 20, {s.above}), s.a, {0, 1, 0}, {0, 1, 0}, 9);
    EXPECT_EQ(Sphere({0, 1.2f, 0}, 0.3f), std::vector<int>{s.a});
}

TEST_F(CollisionEntries, AFrameLeftNotFiniteBeforeTheWorldIsBuiltIsLeftOutUntilMended) {
    Load("cube", "shape:cube");
    int bad = Place("cube", {0, 0, 0}, {1, 1, 1});
    int good = Place("cube", {3, 0, 0}, {1, 1, 1});
    // No world yet: the frame entries take anything, as they always have.
    Func("CFrame.MoveTo", {Handle(bad, "CFrame"), Floats{NaN, 0, 0}});
    // A Model whose frame is not finite must not make the build or the query fail; it is skipped,
    // and the others are still found.
    EXPECT_EQ(Box({0, 0, 0}, {10, 10, 10}), std::vector<int>{good});
    Func("CFrame.MoveTo", {Handle(bad, "CFrame"), Floats{0, 0, 0}});
    // The mended Model joins the running world after the other one yet is listed first, so results
    // follow the ids and not the order of joining.
    EXPECT_EQ(Box({0, 0, 0}, {10, 10, 10}), (std::vector<int>{bad, good}));
}

}  // namespace
