// Argument lists and float lists shorter than the positions an entry reads:
// the entry throws std::out_of_range and nothing has changed.
#include <stdexcept>

#include "bridge_fixture.h"

namespace {

using namespace std::string_literals;

// What the cases build their argument lists from. These values exist only once the test body has
// made the objects, so the table cannot hold them and each case takes a Scene instead.
struct Scene {
    int model;
    int light;
    std::any* frame;
};

// One row: the entry, whether it goes through Op or Func, and a function that builds the
// arguments. A lambda without captures converts to that plain pointer, so a row can use only what
// the Scene brings.
struct ShortCase {
    const char* entry;
    bool op;
    Args (*params)(const Scene&);
};

// Variadic because braces do not shield commas from the preprocessor: {s.model, Floats{1, 2}}
// arrives as three macro arguments, and __VA_ARGS__ joins them again. The (void)s covers rows that
// build their list without the scene.
#define CASE(entry, op, ...) ShortCase{entry, op, [](const Scene& s) -> Args { (void)s; return Args __VA_ARGS__; }}

// Two ways to be short: too few arguments, as in {s.model} for Model.SetScale, or enough arguments
// with a float list that ends early, as in {s.frame, Floats{1, 2}} for CFrame.MoveTo. Rows with
// 900 where others pass a scene id expect the same out_of_range.
const ShortCase Cases[] = {
    CASE("Instance.New", true, {}),
    CASE("Instance.New", true, {"Model"s}),
    CASE("Instance.New", true, {"Light"s}),
    CASE("Instance.GetParent", true, {}),
    CASE("Instance.SetParent", false, {s.model}),
    CASE("Instance.SetParent", false, {900}),
    CASE("Instance.GetName", true, {}),
    CASE("Instance.SetName", false, {s.model}),
    CASE("Instance.Type", true, {}),
    CASE("Instance.Destroy", false, {}),
    CASE("Instance.GetChildren", true, {}),
    CASE("Instance.GetChild", true, {1}),
    CASE("Instance.Get", true, {s.model}),
    CASE("Instance.Get", true, {900}),
    CASE("CFrame.Position", true, {}),
    CASE("CFrame.Transform", true, {}),
    CASE("CFrame.MoveTo", false, {s.frame}),
    CASE("CFrame.MoveTo", false, {s.frame, Floats{1, 2}}),
    CASE("CFrame.MoveBy", false, {s.frame, Floats{}}),
    CASE("CFrame.RotateTo", false, {s.frame, Floats{1, 2}}),
    CASE("CFrame.RotateBy", false, {s.frame, Floats{1}}),
    CASE("Model.GetScale", true, {}),
    CASE("Model.SetScale", false, {s.model}),
    CASE("Model.SetScale", false, {s.model, Floats{1, 2}}),
    CASE("Model.GetColor", true, {}),
    CASE("Model.SetColor", false, {s.model}),
    CASE("Model.GetModel", true, {}),
    CASE("Model.SetModel", false, {s.model}),
    CASE("LoadModel", false, {"other"s, "other.fbx"s}),
    CASE("UnloadModel", false, {}),
    CASE("Light.GetType", true, {}),
    CASE("Light.Toggle", false, {}),
    CASE("Light.SetState", false, {s.light}),
    CASE("Light.SetState", false, {900}),
    CASE("Light.SetColor", false, {s.light}),
    CASE("Light.SetPosition", false, {s.light}),
    CASE("Light.SetPosition", false, {s.light, Floats{1, 2}}),
    CASE("Light.SetDirection", false, {s.light, Floats{}}),
    CASE("Light.SetEnergy", false, {s.light}),
    CASE("Light.SetEnergy", false, {900}),
    CASE("Light.SetInnerCutoff", false, {s.light}),
    CASE("Light.SetShadowUpdateMode", false, {s.light}),
    CASE("Light.SetShadowUpdateFrequency", false, {s.light}),
    CASE("Light.SetSlopeBias", false, {s.light}),
    CASE("IsKeyDown", true, {}),
    CASE("IsKeyUp", true, {}),
    CASE("IsMouseButtonPressed", true, {}),
    CASE("SetExitKey", false, {}),
    CASE("SetMouseCursor", false, {}),
    CASE("SetMousePosition", false, {}),
    CASE("SetMousePosition", false, {Floats{1}}),
    CASE("SetMouseOffset", false, {Floats{}}),
    CASE("SetCameraPosition", false, {Floats{1, 2}}),
    CASE("SetCameraLookDirection", false, {Floats{}}),
    CASE("SetCameraUpDirection", false, {}),
    CASE("SetCameraFOV", false, {}),
};

#undef CASE

class ShortArgs : public BridgeTest {};

TEST_F(ShortArgs, EveryEntryThrowsOutOfRangeBeforeChangingAnything) {
    LoadModel("base");
    Scene scene{New("Model", "base"), New("Light", "Point"), nullptr};
    scene.frame = Handle(New("CFrame"), "Value");
    Func("CFrame.MoveTo", {scene.frame, Floats{1, 2, 3}});
    // Drops the renderer calls made by the set-up above, so the log starts empty for the first
    // case.
    R3DRecorder::ClearCalls();

    for (const ShortCase& c : Cases) {
        Args params = c.params(scene);
        // All rows share the same expectations below, so only this trace tells which row failed.
        SCOPED_TRACE(testing::Message() << c.entry << " with " << params.size() << " arguments");
        // Taken anew for each row: if one entry does change the scene, the rows after it are still
        // judged on their own.
        std::string before = SceneFingerprint();
        if (c.op)
            EXPECT_THROW(Op(c.entry, params), std::out_of_range);
        else
            EXPECT_THROW(Func(c.entry, params), std::out_of_range);
        EXPECT_EQ(SceneFingerprint(), before);
    }
}

}  // namespace
