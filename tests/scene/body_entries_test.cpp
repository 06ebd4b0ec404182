// Bodies (entries beside the 95) simulated through the host's own frame
// step (SceneCollisions::Step, which the frame loop calls after each tick):
// a box dropped from a height lands on a thin floor at 20 FPS, ten boxes
// stacked stay where they were put, positions reach the Models' frames,
// velocities, impulses, gravity and bounciness act, contacts begin and
// end, kinematic bodies push, and bad values are refused by name.
#include <cmath>
#include <limits>

#include "SceneCollisions.h"
#include "bridge_fixture.h"

namespace {

// NaN compares unequal even to itself, so the tests look for it through message texts and
// std::isfinite, never by comparing floats for equality.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The fixture gives each test a loaded plane and cube and a static floor at y = 0. Tests change
// the world by calling entries by name, move time on only through Step, and read results back
// through entries as a module would.
class BodyEntries : public BridgeTest {
protected:
    void SetUp() override {
        // The base fixture is set up before anything is registered or created. Each instance made
        // in this method takes an id, so adding one shifts the ids the tests get; the test of
        // refused values spells out Model 3.
        BridgeTest::SetUp();
        World::RegisterExtraEntries();
        Func("LoadModel", {std::string("plane"), std::string("shape:plane"), 4});
        Func("LoadModel", {std::string("cube"), std::string("shape:cube"), 64});
        // A floor of no thickness at y = 0.
        floor = Place("plane", {0, 0, 0}, {40, 1, 40});
    }

    // The buffer has to be one of the two loaded in SetUp. CFrame entries take a handle to the
    // instance's frame, while Model and Body entries take the bare id. What comes back is a static
    // Model until a Body entry says otherwise.
    static int Place(const std::string& buffer, Floats position, Floats scale) {
        int id = New("Model", buffer);
        Func("CFrame.MoveTo", {Handle(id, "CFrame"), position});
        Func("Model.SetScale", {id, scale});
        return id;
    }
    // A cube of scale 1 reaches 0.5 from its centre, so a box at rest on the floor reads y = 0.5
    // and one resting on another box reads 1.5.
    static int Box(Floats position, float mass = 1.0f) {
        int id = Place("cube", position, {1, 1, 1});
        Func("Body.SetDynamic", {id, mass});
        return id;
    }
    // Read from the Model's frame, not from a Body entry, so a simulated position that never
    // reached the frame would fail the tests.
    static Floats Position(int id) { return OpAs<Floats>("CFrame.Position", {Handle(id, "CFrame")}); }
    static Floats Velocity(int id) { return OpAs<Floats>("Body.GetVelocity", {id}); }
    // Frames of `seconds` each, as the host runs them.
    static void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) SceneCollisions::Step(seconds);
    }
    // Contacts come as a flat list of ids: a box landing on the floor reads {floor, box}. The
    // lists change with each step, so they are read right after it.
    static std::vector<int> Begun() { return OpAs<std::vector<int>>("Physics.ContactsBegun", {}); }
    static std::vector<int> Ended() { return OpAs<std::vector<int>>("Physics.ContactsEnded", {}); }

    int floor = 0;
};

// From 200 units a box arrives at about 63 units a second. That is 3.1 units in a frame of 0.05 s,
// several times its own height, so a check made only at frame ends could miss the floor entirely.
TEST_F(BodyEntries, ABoxDroppedFromAHeightLandsOnAThinFloorAtTwentyFramesASecond) {
    for (float height : {5.0f, 50.0f, 200.0f}) {
        SCOPED_TRACE(testing::Message() << "from " << height);
        int box = Box({0, height, 0});
        float lowest = height;
        // Twelve seconds: the longest fall takes about 6.4 s, and the rest is for settling.
        for (int frame = 0; frame < 20 * 12; ++frame) {
            SceneCollisions::Step(0.05f);
            // The minimum is kept over every frame, since a box that dipped through the floor and
            // was thrown back up would still end at the right height.
            lowest = std::min(lowest, Position(box)[1]);
        }
        // A fast box sinks into the floor for a step at most, and comes out.
        EXPECT_GT(lowest, 0.25f) << "it went into or through the floor";
        EXPECT_NEAR(Position(box)[1], 0.5f, 0.02f);
        EXPECT_NEAR(Position(box)[0], 0.0f, 0.05f);
        EXPECT_LT(std::fabs(Velocity(box)[1]), 0.05f) << "not at rest";
        // The next box falls on the same spot and would land on this one if it stayed.
        Func("Instance.Destroy", {box});
    }
}

TEST_F(BodyEntries, TenBoxesStackedComeToRestWhereTheyWerePut) {
    std::vector<int> stack;
    // Centres at 0.5, 1.5 and so on up to 9.5 put the faces exactly together, so any later
    // movement comes from the simulation and not from closing gaps.
    for (int i = 0; i < 10; ++i) stack.push_back(Box({0, 0.5f + float(i), 0}));
    Frames(60 * 6, 1.0f / 60);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "box " << i);
        Floats at = Position(stack[i]);
        EXPECT_NEAR(at[0], 0.0f, 0.05f);
        EXPECT_NEAR(at[1], 0.5f + float(i), 0.05f);
        EXPECT_NEAR(at[2], 0.0f, 0.05f);
        // Still upright: its up vector is the world's.
        EXPECT_NEAR(OpAs<Floats>("CFrame.UpVector", {Handle(stack[i], "CFrame")})[1], 1.0f, 1e-3f);
    }
}

TEST_F(BodyEntries, TheFixedStepMovesABodyAlikeAtAnyFrameRate) {
    // Starting at 20, a fall of 4.9 units ends well above the floor, and six units between the
    // boxes keep them from touching.
    int slow = Box({-3, 20, 0});
    int fast = Box({3, 20, 0});
    // One second: 20 frames of 1/20 s for the one, 144 of 1/144 s for the
    // other, both in the same world (so both step at the finer rate).
    Frames(20, 0.05f);
    const float after20 = Position(slow)[1];
    // Position and speed are both reset, so the second fall starts at rest as the first did.
    // Without the reset of speed, up to 9.8 units a second could carry over.
    Func("CFrame.MoveTo", {Handle(slow, "CFrame"), Floats{-3, 20, 0}});
    Func("Body.SetVelocity", {slow, Floats{0, 0, 0}});
    Func("CFrame.MoveTo", {Handle(fast, "CFrame"), Floats{3, 20, 0}});
    Func("Body.SetVelocity", {fast, Floats{0, 0, 0}});
    // A frame of 1/144 s is shorter than a step of 1/60 s, so a step falls due only every 2.4
    // frames on average. The unused time has to carry over between frames, or the box would not
    // fall at all.
    Frames(144, 1.0f / 144);
    // 60 steps a second either way: a fall of about 4.9 units, give or take
    // the one step (0.16 units at that speed) the sum of 144 frame times
    // may fall short of a second.
    EXPECT_NEAR(after20, 20 - 4.9f, 0.2f);
    EXPECT_NEAR(Position(fast)[1], after20, 0.2f);
}

TEST_F(BodyEntries, PositionsReachTheFrameAndTheBuffersAndAMoveByTheModulePutsABodyThere) {
    int box = Box({0, 10, 0});
    // Half a second of falling is about 1.2 units, which takes the box from 10 to below 9.
    Frames(30, 1.0f / 60);
    Floats at = Position(box);
    EXPECT_LT(at[1], 9.0f);
    // The buffer slot reads the same frame.
    R3DRecorder::ClearCalls();
    World::Buffers::Draw();
    bool seen = false;
    // The comparison is exact on purpose: the draw has to carry the very numbers the frame holds.
    // The floor, at y = 0, cannot match by accident.
    for (const auto& draw : R3DRecorder::Draws())
        for (const Vector3& p : draw.positions) seen = seen || (p.y == at[1] && p.x == at[0]);
    EXPECT_TRUE(seen) << "the buffers draw it where its frame says";

    Func("CFrame.MoveTo", {Handle(box, "CFrame"), Floats{5, 3, 0}});
    // Any fall speed kept from before is about 4.9 units a second, or 0.08 units in this step.
    // Hence y is allowed 0.2 while x has to be where it was put.
    SceneCollisions::Step(1.0f / 60);
    at = Position(box);
    EXPECT_NEAR(at[0], 5.0f, 1e-4f);
    EXPECT_NEAR(at[1], 3.0f, 0.2f) << "it goes on from where it was put";
}

TEST_F(BodyEntries, VelocitiesImpulsesAndGravityMoveIt) {
    int box = Box({0, 5, 0}, 2.0f);
    // With gravity off, only the impulses and velocities set here can move the box.
    Func("Physics.SetGravity", {Floats{0, 0, 0}});
    EXPECT_EQ(OpAs<Floats>("Physics.GetGravity", {}), (Floats{0, 0, 0}));
    // An impulse of 4 on a mass of 2 gives a speed of 2, and it has to show at once, before any
    // step has run.
    Func("Body.ApplyImpulse", {box, Floats{0, 0, 4}});
    EXPECT_EQ(Velocity(box), (Floats{0, 0, 2})) << "impulse over mass";
    Frames(60, 1.0f / 60);
    // One second at speed 2 is 2 units. A single lost step would be off by 0.033, far more than
    // the tolerance.
    EXPECT_NEAR(Position(box)[2], 2.0f, 1e-3f);
    EXPECT_NEAR(Position(box)[1], 5.0f, 1e-4f);
    Func("Body.SetVelocity", {box, Floats{1, 0, 0}});
    Func("Body.SetAngularVelocity", {box, Floats{0, 3, 0}});
    EXPECT_EQ(Velocity(box), (Floats{1, 0, 0}));
    EXPECT_EQ(OpAs<Floats>("Body.GetAngularVelocity", {box}), (Floats{0, 3, 0}));
    // An impulse off centre turns it.
    Func("Body.SetAngularVelocity", {box, Floats{0, 0, 0}});
    // The point is in world space. The box is centred at (0, 5, 2) by now, so the impulse acts 0.5
    // to its side along x, and (0.5, 0, 0) x (0, 0, 1) gives a turn about y.
    Func("Body.ApplyImpulseAt", {box, Floats{0, 0, 1}, Floats{0.5f, 5, 2}});
    EXPECT_GT(std::fabs(OpAs<Floats>("Body.GetAngularVelocity", {box})[1]), 0.1f);
    // Gravity back on: it falls.
    Func("Physics.SetGravity", {Floats{0, -9.81f, 0}});
    // Ten steps of gravity give about -1.6 units a second.
    Frames(10, 1.0f / 60);
    EXPECT_LT(Velocity(box)[1], -1.0f);
}

TEST_F(BodyEntries, ABouncyBoxBouncesOffAFloorGivenNoBounciness) {
    int dull = Box({-2, 3, 0});
    int bouncy = Box({2, 3, 0});
    Func("Body.SetBounciness", {bouncy, 0.9f});
    float dullHighest = 0, bouncyHighest = 0;
    bool landed = false;
    for (int frame = 0; frame < 120; ++frame) {
        SceneCollisions::Step(1.0f / 60);
        // Heights count only from the landing on, or the drop from 3 would be the highest for
        // both. Watching one box is enough because both fall alike until they touch the floor.
        landed = landed || Position(bouncy)[1] < 0.7f;
        if (landed) {
            dullHighest = std::max(dullHighest, Position(dull)[1]);
            bouncyHighest = std::max(bouncyHighest, Position(bouncy)[1]);
        }
    }
    EXPECT_TRUE(landed);
    // Keeping 0.9 of its speed, the box would rise to about 0.81 of its 2.5 unit fall, a centre
    // near 2.5. The limit of 1.5 leaves room for losses.
    EXPECT_GT(bouncyHighest, 1.5f);
    EXPECT_LT(dullHighest, 0.7f);
}

TEST_F(BodyEntries, ContactsBeginWhenABoxLandsAndEndWhenItLeaves) {
    int box = Box({0, 1.5f, 0});
    const std::vector<int> pair{floor, box};
    int begunAt = -1, frames = 0;
    for (; frames < 120 && begunAt < 0; ++frames) {
        SceneCollisions::Step(1.0f / 60);
        // Until the landing every step has to report nothing, so a contact named early fails as
        // well.
        if (Begun() == pair) begunAt = frames;
        else EXPECT_EQ(Begun(), std::vector<int>{});
    }
    ASSERT_GE(begunAt, 0) << "never began";
    EXPECT_GT(begunAt, 5) << "it fell a while first";
    Frames(1, 1.0f / 60);
    EXPECT_TRUE(Begun().empty()) << "begun once, not again while it rests";
    EXPECT_TRUE(Ended().empty());
    Func("CFrame.MoveTo", {Handle(box, "CFrame"), Floats{0, 5, 0}});
    SceneCollisions::Step(1.0f / 60);
    EXPECT_EQ(Ended(), pair);

    // One destroyed while touching is never named again.
    Frames(120, 1.0f / 60);
    Func("Instance.Destroy", {box});
    SceneCollisions::Step(1.0f / 60);
    EXPECT_TRUE(Ended().empty());
    EXPECT_TRUE(Begun().empty());
}

TEST_F(BodyEntries, AKinematicBodyPushesADynamicOneAndIsNotMovedByIt) {
    int box = Box({0, 0.5f, 0});
    int pusher = Place("cube", {-3, 0.5f, 0}, {1, 1, 1});
    Func("Body.SetKinematic", {pusher});
    EXPECT_EQ(OpAs<std::string>("Body.GetKind", {pusher}), "Kinematic");
    Frames(30, 1.0f / 60);
    for (int frame = 0; frame < 120; ++frame) {
        // 120 moves of 0.05 take the pusher from -3 to 3. Its face starts 2 units short of the
        // box, so it meets it after about 40 frames and pushes for the rest.
        Func("CFrame.MoveBy", {Handle(pusher, "CFrame"), Floats{0.05f, 0, 0}});
        SceneCollisions::Step(1.0f / 60);
    }
    EXPECT_NEAR(Position(pusher)[0], 3.0f, 1e-3f) << "where the module moved it";
    EXPECT_GT(Position(box)[0], 3.5f) << "pushed ahead of it";
}

TEST_F(BodyEntries, KindsAreReadBackAndAStaticModelNeverMoves) {
    int model = Place("cube", {0, 3, 0}, {1, 1, 1});
    EXPECT_EQ(OpAs<std::string>("Body.GetKind", {model}), "Static");
    Func("Body.SetDynamic", {model, 1.0f});
    EXPECT_EQ(OpAs<std::string>("Body.GetKind", {model}), "Dynamic");
    Frames(10, 1.0f / 60);
    EXPECT_LT(Position(model)[1], 3.0f);
    Func("Body.SetStatic", {model});
    EXPECT_EQ(OpAs<std::string>("Body.GetKind", {model}), "Static");
    // Read after the body became static in mid-fall. The later comparison is exact, so even a
    // slight drift fails.
    const Floats held = Position(model);
    Frames(30, 1.0f / 60);
    EXPECT_EQ(Position(model), held);
    EXPECT_EQ(Velocity(model), (Floats{0, 0, 0}));
}

TEST_F(BodyEntries, ABodysFrameSetToNaNIsRefusedByNameAndNothingIsPoisoned) {
    int box = Box({0, 2, 0});
    int other = Box({0, 4, 0});
    // Five steps drop the box by 9.81 / 3600 x (1 + 2 + 3 + 4 + 5) = 0.0409, from 2 to 1.9591. One
    // message below prints that height, so changing the start or the frame count changes its text.
    Frames(5, 1.0f / 60);
    const Floats before = Position(box);
    const struct {
        const char* entry;
        Args args;
        const char* message;
    } cases[] = {
        {"CFrame.MoveTo", {Handle(box, "CFrame"), Floats{0, NaN, 0}},
         "CFrame.MoveTo: the frame of Model 3 would not be finite (position {0, nan, 0}); it is left as it was"},
        {"CFrame.MoveBy", {Handle(box, "CFrame"), Floats{std::numeric_limits<float>::infinity(), 0, 0}},
         "CFrame.MoveBy: the frame of Model 3 would not be finite (position {inf, 1.9591249, 0}); it is left as it was"},
        {"Body.SetDynamic", {box, 0.0f}, "Body.SetDynamic: argument 2 must be a mass above 0, got 0"},
        {"Body.SetDynamic", {box, NaN}, "Body.SetDynamic: argument 2 must be a mass above 0, got nan"},
        {"Body.SetDynamic", {1, 1.0f}, "Body.SetDynamic: argument 1 must be a Model's id, got 1, which is no Model"},
        {"Body.SetKinematic", {99, 1.0f}, "Body.SetKinematic: argument 1 must be a Model's id, got 99, which is no instance"},
        {"Body.SetVelocity", {box, Floats{NaN, 0, 0}}, "Body.SetVelocity: argument 2 must be finite, got {nan, 0, 0}"},
        {"Body.ApplyImpulseAt", {box, Floats{0, 1, 0}, Floats{0, 0, NaN}},
         "Body.ApplyImpulseAt: argument 3 must be finite, got {0, 0, nan}"},
        {"Body.SetFriction", {box, -1.0f}, "Body.SetFriction: argument 2 must be a friction of 0 or more, got -1"},
        {"Body.SetBounciness", {box, 1.5f}, "Body.SetBounciness: argument 2 must be a bounciness from 0 to 1, got 1.5"},
        {"Physics.SetGravity", {Floats{0, NaN, 0}}, "Physics.SetGravity: argument 1 must be finite, got {0, nan, 0}"},
    };
    ASSERT_EQ(box, 3) << "the messages above name it";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        try {
            // Entries in bridge_ops are called through Op and the others through Func; the table
            // mixes both kinds.
            if (bridge_ops.contains(c.entry)) Op(c.entry, c.args);
            else Func(c.entry, c.args);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // No step has run since the position was stored, so a refused call that changed the frame even
    // slightly would show here.
    EXPECT_EQ(Position(box), before);
    Frames(120, 1.0f / 60);
    for (int id : {box, other})
        for (float v : Position(id)) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(Position(box)[1], 0.5f, 0.05f);
    // The second box comes to rest on the first, so a bad value in either could also spread
    // through their contact.
    EXPECT_NEAR(Position(other)[1], 1.5f, 0.05f);
}

TEST_F(BodyEntries, AGravityBeyondReasonStopsTheBodiesInsteadOfPoisoningTheirFrames) {
    int box = Box({0, 5, 0});
    // The value is finite, so the check for finite arguments does not catch it. One step already
    // gives a speed of 5e36, whose square is beyond a float.
    Func("Physics.SetGravity", {Floats{0, -3e38f, 0}});
    Frames(5, 1.0f / 60);
    for (float v : Position(box)) EXPECT_TRUE(std::isfinite(v));
    // The ray starts at 3e38 and runs another 3e38, so its end at 6e38 overflows to infinity; the
    // answer has to be a miss, an empty list.
    auto hit = OpAs<std::vector<double>>("Physics.Raycast", {Floats{3e38f, 0, 0}, Floats{1, 0, 0}, 3e38f,
                                                              std::vector<int>{}, true});
    EXPECT_TRUE(hit.empty()) << "a ray ending beyond a float's range";
}

TEST_F(BodyEntries, RaysMeetABodyAsDrawnAndOneFromInsideItLeavesItWithoutAHit) {
    int box = Box({0, 5, 0});
    int above = Place("cube", {0, 8, 0}, {1, 1, 1});
    Func("Physics.SetGravity", {Floats{0, 0, 0}});
    const std::vector<int> none;
    auto down = OpAs<std::vector<double>>("Physics.Raycast", {Floats{0, 20, 0}, Floats{0, -1, 0}, 30.0f, none, true});
    // A hit is eight numbers, among them the id at 0, the point from 1 and the normal from 4.
    ASSERT_EQ(down.size(), 8u);
    EXPECT_EQ(int(down[0]), above);
    auto side = OpAs<std::vector<double>>("Physics.Raycast", {Floats{-5, 5, 0}, Floats{1, 0, 0}, 30.0f, none, true});
    ASSERT_EQ(side.size(), 8u);
    EXPECT_EQ(int(side[0]), box);
    EXPECT_NEAR(side[1], -0.5, 1e-3);
    EXPECT_NEAR(side[4], -1.0, 1e-3) << "the normal faces the ray";
    auto out = OpAs<std::vector<double>>("Physics.Raycast", {Floats{0, 5, 0}, Floats{0, 1, 0}, 30.0f, none, true});
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(int(out[0]), above) << "from inside the body: it leaves it and meets the cube above";
    // 7.5 is the underside of the cube above; a hit on the box's own top would read 5.5.
    EXPECT_NEAR(out[2], 7.5, 1e-3);
}

}  // namespace

// A Model that has no shape in the world (its model unloaded, or scaled to
// nothing) is no body: every body entry answers as for a static Model, and
// none reaches into the physics library with nothing to act on.
TEST_F(BodyEntries, AModelWithNoShapeAnswersEveryBodyEntryAsStatic) {
    const int flat = Place("cube", {0, 3, 0}, {0, 0, 0});
    const int unloaded = Box({4, 3, 0});
    // Both Models are made before the unload, so the second was already a dynamic body when its
    // shape went away.
    Func("UnloadModel", {std::string("cube")});
    for (int id : {flat, unloaded}) {
        SCOPED_TRACE(testing::Message() << "Model " << id);
        Func("Body.SetDynamic", {id, 2.0f});
        Func("Body.SetVelocity", {id, Floats{1, 0, 0}});
        Func("Body.SetAngularVelocity", {id, Floats{0, 1, 0}});
        Func("Body.ApplyImpulse", {id, Floats{0, 5, 0}});
        Func("Body.ApplyImpulseAt", {id, Floats{0, 5, 0}, Floats{0, 3, 0}});
        Func("Physics.SetGravity", {Floats{0, -9.81f, 0}});
        Frames(10, 1.0f / 60);
        // Only the number of components is checked, which shows that the entry answers; no
        // particular velocity is required.
        EXPECT_EQ(Velocity(id).size(), 3u);
        EXPECT_EQ(OpAs<Floats>("Body.GetAngularVelocity", {id}).size(), 3u);
        Func("Body.SetKinematic", {id});
        Func("Body.SetStatic", {id});
        EXPECT_EQ(OpAs<std::string>("Body.GetKind", {id}), "Static");
    }
}
