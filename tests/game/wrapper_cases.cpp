/*
 * Pairs calls into the client API with the exact lines the host is expected to record for them, in
 * order. A row holds a label, a lambda that makes the call, and the expected lines, in which every
 * argument is written with its type, as in `int 65` or `floats {1, 2, 3}`. The rows that create an
 * instance expect it to get id 2, so such a row has to start from a host that has created nothing
 * yet. Results with several fields are first flattened to plain numbers, and the finished table is
 * built once and shared by reference.
 */
#include "wrapper_cases.h"

namespace cases {

namespace {

// Turns a ray hit into a plain list of numbers, so that a result can be compared as one vector.
// The order is fixed: index 0 is the instance, 1 to 3 the point, 4 to 6 the normal, 7 the
// distance. Whatever compares these results depends on that order, so a reordering here has to be
// matched there.
std::vector<double> Flat(const Game::RayHit& hit) {
    // A miss gives an empty vector, not eight zeros. That keeps it distinct from a hit whose
    // fields all happen to be zero, and the fields of a miss are not read at all.
    if (!hit) return {};
    // Double holds both a 32-bit id and a float exactly, so nothing is rounded on the way. Braces
    // refuse an implicit conversion from an integer variable to double, which is why the instance
    // is converted explicitly. A hit on instance 4 at {1, 0, 3} with normal {0, 1, 0} and distance
    // 2 becomes {4, 1, 0, 3, 0, 1, 0, 2}.
    return {double(hit.instance), hit.point[0],  hit.point[1],  hit.point[2],
            hit.normal[0],        hit.normal[1], hit.normal[2], hit.distance};
}

// Chosen over the other overload by argument type, for the rows that ask for begun and ended
// contacts. The result is twice as long as the input, and an empty list of contacts gives an empty
// vector.
std::vector<int> Flat(const std::vector<Game::Contact>& contacts) {
    // Stays a list of int, unlike the hit's list of double, so an expected value has to be a
    // vector of int as well.
    std::vector<int> ids;
    // Contacts keep the order they were returned in. Nothing is sorted and duplicates stay, so a
    // wrapper that reordered or merged pairs would give a different list.
    for (const Game::Contact& contact : contacts) {
        // The two members of a contact are pushed next to each other, a before b. Contacts {4, 9}
        // and {2, 7} become 4, 9, 2, 7, while a wrapper that swapped the members would give 9, 4,
        // 7, 2.
        ids.push_back(contact.a);
        // Has to follow a directly: the flat list has no separators, so position alone tells which
        // contact a number came from. Contact i, counted from 0, sits at indexes 2i and 2i + 1.
        ids.push_back(contact.b);
    }
    // Moved or built in place for the caller, so the list does not depend on the contacts, which
    // may be a temporary that ends with the calling expression.
    return ids;
}

// Building the table makes no client call: the lambdas are only stored here, and their bodies run
// when a test invokes them. The table can therefore be built before the host has registered its
// entries. The lambdas capture nothing, so a row does not depend on another row or on a local of
// this function. They return bools, vectors, objects, strings or nothing, so the row's callable
// has to accept any of these.
std::vector<WrapperCase> Build() {
    // Calls that leave out trailing arguments pin the defaults: PlaySound("coin") must send
    // volume-like values 1, 1 and 0.5, and PickAt({640, 400}) a reach of 1000. Changing a default
    // in the client API therefore means changing its row. Colours are expected as signed 32-bit
    // integers: PackColor(255, 128, 0) gives the bytes FF 80 00 FF, which read as signed are
    // -8388353. IskeyDown is a second spelling that must reach the entry IsKeyDown. Strings with
    // quotes inside use raw literals, so the expected text reads as it is recorded.
    return {
        // Keyboard.
        {"IsKeyPressed", [] { return Game::IsKeyPressed(65); }, {"IsKeyPressed(int 65)"}},
        {"IsKeyPressedRepeat", [] { return Game::IsKeyPressedRepeat(66); }, {"IsKeyPressedRepeat(int 66)"}},
        {"IsKeyDown", [] { return Game::IsKeyDown(Game::Key::Space); }, {"IsKeyDown(int 32)"}},
        {"IskeyDown", [] { return Game::IskeyDown(67); }, {"IsKeyDown(int 67)"}},
        {"IsKeyReleased", [] { return Game::IsKeyReleased(68); }, {"IsKeyReleased(int 68)"}},
        {"IsKeyUp", [] { return Game::IsKeyUp(69); }, {"IsKeyUp(int 69)"}},
        {"GetKeyPressed", [] { return Game::GetKeyPressed(); }, {"GetKeyPressed()"}},
        {"GetCharPressed", [] { return Game::GetCharPressed(); }, {"GetCharPressed()"}},
        {"SetExitKey", [] { Game::SetExitKey(256); }, {"SetExitKey(int 256)"}},

        // Mouse.
        {"IsMouseButtonPressed", [] { return Game::IsMouseButtonPressed(0); }, {"IsMouseButtonPressed(int 0)"}},
        {"IsMouseButtonDown", [] { return Game::IsMouseButtonDown(1); }, {"IsMouseButtonDown(int 1)"}},
        {"IsMouseButtonReleased", [] { return Game::IsMouseButtonReleased(2); },
         {"IsMouseButtonReleased(int 2)"}},
        {"IsMouseButtonUp", [] { return Game::IsMouseButtonUp(3); }, {"IsMouseButtonUp(int 3)"}},
        {"GetMouseX", [] { return Game::GetMouseX(); }, {"GetMouseX()"}},
        {"GetMouseY", [] { return Game::GetMouseY(); }, {"GetMouseY()"}},
        {"GetMousePosition", [] { return Game::GetMousePosition(); }, {"GetMousePosition()"}},
        {"GetMouseDelta", [] { return Game::GetMouseDelta(); }, {"GetMouseDelta()"}},
        {"SetMousePosition", [] { Game::SetMousePosition({10.9f, -3.7f}); },
         {"SetMousePosition(floats {10.9, -3.7})"}},
        {"SetMouseOffset", [] { Game::SetMouseOffset({4, 5}); }, {"SetMouseOffset(floats {4, 5})"}},
        {"GetMouseWheel", [] { return Game::GetMouseWheel(); }, {"GetMouseWheel()"}},

        // Cursor.
        {"SetMouseCursor", [] { Game::SetMouseCursor(4); }, {"SetMouseCursor(int 4)"}},
        {"ShowCursor", [] { Game::ShowCursor(); }, {"ShowCursor()"}},
        {"HideCursor", [] { Game::HideCursor(); }, {"HideCursor()"}},
        {"IsCursorHidden", [] { return Game::IsCursorHidden(); }, {"IsCursorHidden()"}},
        {"EnableCursor", [] { Game::EnableCursor(); }, {"EnableCursor()"}},
        {"DisableCursor", [] { Game::DisableCursor(); }, {"DisableCursor()"}},
        {"IsCursorOnScreen", [] { return Game::IsCursorOnScreen(); }, {"IsCursorOnScreen()"}},

        // Camera, time, model buffers.
        {"SetCameraLookDirection", [] { Game::SetCameraLookDirection({0, 0, 2}); },
         {"SetCameraLookDirection(floats {0, 0, 2})"}},
        {"SetCameraUpDirection", [] { Game::SetCameraUpDirection({0, 2, 0}); },
         {"SetCameraUpDirection(floats {0, 2, 0})"}},
        {"SetCameraPosition", [] { Game::SetCameraPosition({1, 2, 3}); },
         {"SetCameraPosition(floats {1, 2, 3})"}},
        {"SetCameraFOV", [] { Game::SetCameraFOV(90.5f); }, {"SetCameraFOV(float 90.5)"}},
        {"DeltaTime", [] { return Game::DeltaTime(); }, {"DeltaTime()"}},
        {"LoadModel", [] { Game::LoadModel("base", "base.fbx", 256); },
         {R"(LoadModel(string "base", string "base.fbx", int 256))"}},
        {"UnloadModel", [] { Game::UnloadModel("base"); }, {R"(UnloadModel(string "base"))"}},

        // Drawing over the scene, fonts and images, the window.
        {"DrawText", [] { Game::DrawText("Score: 12", {20, 30}, 24, -1); },
         {R"(Draw.Text(string "Score: 12", floats {20, 30}, float 24, int -1, string ""))"}},
        {"DrawText in a font", [] { Game::DrawText("€ ß", {1, 2}, 12.5f, 255, "title"); },
         {R"(Draw.Text(string "€ ß", floats {1, 2}, float 12.5, int 255, string "title"))"}},
        {"MeasureText", [] { return Game::MeasureText("Paused", 48, "title"); },
         {R"(Draw.MeasureText(string "Paused", float 48, string "title"))"}},
        {"DrawRectangle", [] { Game::DrawRectangle({10, 20, 300, 40}, 0x00ff00ff); },
         {"Draw.Rectangle(floats {10, 20, 300, 40}, int 16711935)"}},
        {"DrawRectangleLines", [] { Game::DrawRectangleLines({10, 20, 300, 40}, 2.5f, -1); },
         {"Draw.RectangleLines(floats {10, 20, 300, 40}, float 2.5, int -1)"}},
        {"DrawLine", [] { Game::DrawLine({0, 0}, {100, 50}, 3, -1); },
         {"Draw.Line(floats {0, 0}, floats {100, 50}, float 3, int -1)"}},
        {"DrawCircle", [] { Game::DrawCircle({640, 400}, 32.5f, 255); },
         {"Draw.Circle(floats {640, 400}, float 32.5, int 255)"}},
        {"DrawImage", [] { Game::DrawImage("logo", {5, 6, 64, 32}); },
         {R"(Draw.Image(string "logo", floats {5, 6, 64, 32}, int -1))"}},
        {"LoadFont", [] { Game::LoadFont("title", "fonts/title.ttf"); },
         {R"(Font.Load(string "title", string "fonts/title.ttf"))"}},
        {"LoadImage", [] { Game::LoadImage("logo", "logo.png"); },
         {R"(Image.Load(string "logo", string "logo.png"))"}},
        {"ScreenSize", [] { return Game::ScreenSize(); }, {"Screen.Size()"}},
        {"SetFPSCounter", [] { Game::SetFPSCounter(false); },
         {"Screen.SetFPSCounter(bool false, floats {10, 10})"}},
        {"SetFPSCounter moved", [] { Game::SetFPSCounter(true, {1200, 770}); },
         {"Screen.SetFPSCounter(bool true, floats {1200, 770})"}},

        // Instance.
        {"Instance::Get", [] { return Game::Instance(9).Get("Color"); },
         {R"(Instance.Get(int 9, string "Color"))"}},
        {"Instance::GetName", [] { return Game::Instance(9).GetName(); }, {"Instance.GetName(int 9)"}},
        {"Instance::SetName", [] { Game::Instance(9).SetName("lamp"); },
         {R"(Instance.SetName(int 9, string "lamp"))"}},
        {"Instance::Type", [] { return Game::Light(9).Type(); }, {"Instance.Type(int 9)"}},
        {"Instance::GetParent", [] { return Game::Model(9).GetParent(); }, {"Instance.GetParent(int 9)"}},
        {"Instance::GetParent<CFrame>", [] { return Game::CFrame(9).GetParent<Game::CFrame>(); },
         {"Instance.GetParent(int 9)"}},
        {"Instance::SetParent", [] { Game::Light(9).SetParent(Game::CFrame(4)); },
         {"Instance.SetParent(int 9, int 4)"}},
        {"Instance::GetChild", [] { return Game::Root.GetChild<Game::Light>("lamp"); },
         {R"(Instance.GetChild(int 1, string "lamp"))"}},
        {"Instance::GetChildren", [] { return Game::Root.GetChildren(); }, {"Instance.GetChildren(int 1)"}},
        {"Instance::Destroy", [] { Game::Model(9).Destroy(); }, {"Instance.Destroy(int 9)"}},

        // CFrame: the frame entries fetch "Value" first, every time.
        {"CFrame()", [] { return Game::CFrame(); }, {R"(Instance.New(string "CFrame"))"}},
        {"CFrame::Position", [] { return Game::CFrame(7).Position(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.Position(handle 7.Value)"}},
        {"CFrame::LookVector", [] { return Game::CFrame(7).LookVector(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.LookVector(handle 7.Value)"}},
        {"CFrame::UpVector", [] { return Game::CFrame(7).UpVector(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.UpVector(handle 7.Value)"}},
        {"CFrame::RightVector", [] { return Game::CFrame(7).RightVector(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.RightVector(handle 7.Value)"}},
        {"CFrame::Orientation", [] { return Game::CFrame(7).Orientation(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.Orientation(handle 7.Value)"}},
        {"CFrame::Transform", [] { return Game::CFrame(7).Transform(); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.Transform(handle 7.Value)"}},
        {"CFrame::MoveTo", [] { Game::CFrame(7).MoveTo({1, 2, 3}); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.MoveTo(handle 7.Value, floats {1, 2, 3})"}},
        {"CFrame::MoveBy", [] { Game::CFrame(7).MoveBy({0, 0, 1}); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.MoveBy(handle 7.Value, floats {0, 0, 1})"}},
        {"CFrame::RotateTo",
         [] {
             // Constructing from an id adopts an existing instance, so no Instance.New line is
             // expected. The default constructor, covered by the row `CFrame()`, does create one.
             // A named object is needed here because both calls must go through the same wrapper.
             Game::CFrame frame(7);
             // Expected as two lines: first the variable "Value" is fetched by id, then the
             // returned handle is passed on with the angles. The values -1 and 0.5 are sent as
             // they are, with no wrapping or change of unit.
             frame.RotateTo({0.5f, -1, 0});
             // The repeat is deliberate input: the same object with the same angles must again
             // produce both lines. A wrapper that kept the handle from the first call, or skipped
             // a rotation equal to the last one, would record fewer than the four expected lines.
             frame.RotateTo({0.5f, -1, 0});
         },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.RotateTo(handle 7.Value, floats {0.5, -1, 0})",
          R"(Instance.Get(int 7, string "Value"))", "CFrame.RotateTo(handle 7.Value, floats {0.5, -1, 0})"}},
        {"CFrame::RotateBy", [] { Game::CFrame(7).RotateBy({0, 0.25f, 0}); },
         {R"(Instance.Get(int 7, string "Value"))", "CFrame.RotateBy(handle 7.Value, floats {0, 0.25, 0})"}},

        // Model: its frame is the variable "CFrame".
        {"Model()", [] { return Game::Model("base"); }, {R"(Instance.New(string "Model", string "base"))"}},
        {"Model::MoveTo", [] { Game::Model("base").MoveTo({0, -1, 2}); },
         {R"(Instance.New(string "Model", string "base"))", R"(Instance.Get(int 2, string "CFrame"))",
          "CFrame.MoveTo(handle 2.CFrame, floats {0, -1, 2})"}},
        {"Model::MoveBy", [] { Game::Model(8).MoveBy({1, 0, 0}); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.MoveBy(handle 8.CFrame, floats {1, 0, 0})"}},
        {"Model::RotateTo", [] { Game::Model(8).RotateTo({0, 1.5f, 0}); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.RotateTo(handle 8.CFrame, floats {0, 1.5, 0})"}},
        {"Model::RotateBy", [] { Game::Model(8).RotateBy({0.125f, 0, 0}); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.RotateBy(handle 8.CFrame, floats {0.125, 0, 0})"}},
        {"Model::Position", [] { return Game::Model(8).Position(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.Position(handle 8.CFrame)"}},
        {"Model::LookVector", [] { return Game::Model(8).LookVector(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.LookVector(handle 8.CFrame)"}},
        {"Model::UpVector", [] { return Game::Model(8).UpVector(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.UpVector(handle 8.CFrame)"}},
        {"Model::RightVector", [] { return Game::Model(8).RightVector(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.RightVector(handle 8.CFrame)"}},
        {"Model::Orientation", [] { return Game::Model(8).Orientation(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.Orientation(handle 8.CFrame)"}},
        {"Model::Transform", [] { return Game::Model(8).Transform(); },
         {R"(Instance.Get(int 8, string "CFrame"))", "CFrame.Transform(handle 8.CFrame)"}},
        {"Model::SetColor", [] { Game::Model("base").SetColor(-1); },
         {R"(Instance.New(string "Model", string "base"))", "Model.SetColor(int 2, int -1)"}},
        {"Model::GetColor", [] { return Game::Model(8).GetColor(); }, {"Model.GetColor(int 8)"}},
        {"Model::SetScale", [] { Game::Model("base").SetScale({2, 2, 2}); },
         {R"(Instance.New(string "Model", string "base"))", "Model.SetScale(int 2, floats {2, 2, 2})"}},
        {"Model::GetScale", [] { return Game::Model(8).GetScale(); }, {"Model.GetScale(int 8)"}},
        {"Model::GetModel", [] { return Game::Model(8).GetModel(); }, {"Model.GetModel(int 8)"}},
        {"Model::SetModel", [] { Game::Model(8).SetModel("other"); },
         {R"(Model.SetModel(int 8, string "other"))"}},
        {"Model::SetEmission", [] { Game::Model(8).SetEmission(Game::PackColor(255, 128, 0), 1.5f); },
         {"Model.SetEmission(int 8, int -8388353, float 1.5)"}},
        {"Model::GetEmissionColor", [] { return Game::Model(8).GetEmissionColor(); },
         {"Model.GetEmissionColor(int 8)"}},
        {"Model::GetEmissionStrength", [] { return Game::Model(8).GetEmissionStrength(); },
         {"Model.GetEmissionStrength(int 8)"}},
        {"Model::SetCastShadow", [] { Game::Model(8).SetCastShadow(false); },
         {"Model.SetCastShadow(int 8, bool false)"}},
        {"Model::GetCastShadow", [] { return Game::Model(8).GetCastShadow(); }, {"Model.GetCastShadow(int 8)"}},

        // Light.
        {"Light()", [] { return Game::Light("Spot"); }, {R"(Instance.New(string "Light", string "Spot"))"}},
        {"Light setters",
         [] {
             // Constructing from a string creates the instance, so Instance.New comes first and
             // the returned id 2 has to appear in the lines of the nine setters below. Their order
             // matters, because the expected lines are listed in the same order.
             Game::Light light("Global");
             // Goes straight to the light's own entry with its id. No "CFrame" or "Value" variable
             // is fetched first, as it is when a model or a frame is moved.
             light.SetPosition({-5, 2, -5});
             // The vector has length of about 1.73 and must arrive unchanged, so the wrapper may
             // not normalise it.
             light.SetDirection({-1, -1, -1});
             // As a bit pattern this is FF 00 00 FF, the same layout as in the emission row:
             // 4278190335 unsigned, minus 4294967296, is -16776961. The top bit is set, so the
             // sign has to survive boxing as an int.
             light.SetColor(-16776961);
             // Has to be recorded as a bool. If it were boxed as an int, the type in the line
             // would differ even though the value meant the same.
             light.SetState(false);
             // A fractional value shows that the number is not cut to an integer on its way: 8 in
             // place of 8.5 would fail the row.
             light.SetEnergy(8.5f);
             // The literal is an int, but the line says `float 4096`. The wrapper's parameter
             // converts it before boxing, which matters because std::any_cast only gives back the
             // exact type stored.
             light.SetRange(4096);
             // Sends nothing but the id; the switch is in the entry's name, not in a bool
             // argument.
             light.EnableShadow();
             // The mode crosses as plain text and is expected letter for letter, so the spelling
             // and the capital are part of the contract.
             light.SetShadowUpdateMode("Interval");
             // 20.25 is exact in binary floating point, so the recorded text does not depend on
             // how a rounded value is printed.
             light.SetSoftness(20.25f);
         },
         {R"(Instance.New(string "Light", string "Global"))",
          "Light.SetPosition(int 2, floats {-5, 2, -5})",
          "Light.SetDirection(int 2, floats {-1, -1, -1})",
          "Light.SetColor(int 2, int -16776961)",
          "Light.SetState(int 2, bool false)",
          "Light.SetEnergy(int 2, float 8.5)",
          "Light.SetRange(int 2, float 4096)",
          "Light.EnableShadow(int 2)",
          R"(Light.SetShadowUpdateMode(int 2, string "Interval"))",
          "Light.SetSoftness(int 2, float 20.25)"}},
        {"Light more setters",
         [] {
             // Adopts id 6 without creating anything, so the first expected line is already the
             // first setter's. An id other than 2 also shows that the wrapper passes its own id
             // and not a fixed one.
             Game::Light light(6);
             // One line is expected, with no Light.IsActive before it: the wrapper leaves the flip
             // to the host and does not read the state and write back its opposite.
             light.Toggle();
             // This value and the next differ, so two setters wired to each other's entry or value
             // would show up in the lines.
             light.SetSpecular(0.75f);
             // Above 1 and still sent unchanged, so the wrapper may not limit it to the range 0 to
             // 1.
             light.SetAttenuation(2.5f);
             // Another int literal that must be recorded as a float, here `float 15`.
             light.SetInnerCutoff(15);
             // Inner and outer cutoff are two independent calls. The wrapper neither compares them
             // nor sends one again when the other changes.
             light.SetOuterCutoff(30.5f);
             // Has an entry of its own; it is not EnableShadow with a false argument.
             light.DisableShadow();
             // Unlike the values around it, this one is expected as `int 250`. Changing the
             // parameter to float would change the boxed type and break the row.
             light.SetShadowUpdateFrequency(250);
             // Expected even though the shadow was disabled two calls earlier. The wrapper keeps
             // no shadow state and forwards the request, leaving it to the host to decide what it
             // does then.
             light.UpdateShadow();
             // A small power of two, 1/8, which is stored exactly and so is recorded as 0.125.
             light.SetDepthBias(0.125f);
             // Takes a different value from the depth bias, so that a mix-up of the two similarly
             // named entries is visible.
             light.SetSlopeBias(1.5f);
         },
         {"Light.Toggle(int 6)",
          "Light.SetSpecular(int 6, float 0.75)",
          "Light.SetAttenuation(int 6, float 2.5)",
          "Light.SetInnerCutoff(int 6, float 15)",
          "Light.SetOuterCutoff(int 6, float 30.5)",
          "Light.DisableShadow(int 6)",
          "Light.SetShadowUpdateFrequency(int 6, int 250)",
          "Light.UpdateShadow(int 6)",
          "Light.SetDepthBias(int 6, float 0.125)",
          "Light.SetSlopeBias(int 6, float 1.5)"}},
        {"Light::GetType", [] { return Game::Light(6).GetType(); }, {"Light.GetType(int 6)"}},
        {"Light::IsActive", [] { return Game::Light(6).IsActive(); }, {"Light.IsActive(int 6)"}},
        {"Light::GetColor", [] { return Game::Light(6).GetColor(); }, {"Light.GetColor(int 6)"}},
        {"Light::GetPosition", [] { return Game::Light(6).GetPosition(); }, {"Light.GetPosition(int 6)"}},
        {"Light::GetDirection", [] { return Game::Light(6).GetDirection(); }, {"Light.GetDirection(int 6)"}},
        {"Light::GetEnergy", [] { return Game::Light(6).GetEnergy(); }, {"Light.GetEnergy(int 6)"}},
        {"Light::GetSpecular", [] { return Game::Light(6).GetSpecular(); }, {"Light.GetSpecular(int 6)"}},
        {"Light::GetRange", [] { return Game::Light(6).GetRange(); }, {"Light.GetRange(int 6)"}},
        {"Light::GetAttenuation", [] { return Game::Light(6).GetAttenuation(); },
         {"Light.GetAttenuation(int 6)"}},
        {"Light::GetInnerCutoff", [] { return Game::Light(6).GetInnerCutoff(); },
         {"Light.GetInnerCutoff(int 6)"}},
        {"Light::GetOuterCutoff", [] { return Game::Light(6).GetOuterCutoff(); },
         {"Light.GetOuterCutoff(int 6)"}},
        {"Light::IsShadowEnabled", [] { return Game::Light(6).IsShadowEnabled(); },
         {"Light.IsShadowEnabled(int 6)"}},
        {"Light::GetShadowUpdateMode", [] { return Game::Light(6).GetShadowUpdateMode(); },
         {"Light.GetShadowUpdateMode(int 6)"}},
        {"Light::GetShadowUpdateFrequency", [] { return Game::Light(6).GetShadowUpdateFrequency(); },
         {"Light.GetShadowUpdateFrequency(int 6)"}},
        {"Light::GetSoftness", [] { return Game::Light(6).GetSoftness(); }, {"Light.GetSoftness(int 6)"}},
        {"Light::GetDepthBias", [] { return Game::Light(6).GetDepthBias(); }, {"Light.GetDepthBias(int 6)"}},
        {"Light::GetSlopeBias", [] { return Game::Light(6).GetSlopeBias(); }, {"Light.GetSlopeBias(int 6)"}},

        // Sound.
        {"LoadSound", [] { Game::LoadSound("coin", "sounds/coin.ogg"); },
         {R"(Sound.Load(string "coin", string "sounds/coin.ogg"))"}},
        {"PlaySound", [] { return Game::PlaySound("coin"); },
         {R"(Sound.Play(string "coin", float 1, float 1, float 0.5))"}},
        {"PlaySound panned", [] { return Game::PlaySound("coin", 0.25f, 2, 1); },
         {R"(Sound.Play(string "coin", float 0.25, float 2, float 1))"}},
        {"PlaySoundAt", [] { return Game::PlaySoundAt("hum", {1, 2, 3}); },
         {R"(Sound.PlayAt(string "hum", floats {1, 2, 3}, float 1))"}},
        {"PlaySoundAt quieter", [] { return Game::PlaySoundAt("hum", {0, 0, -4}, 0.5f); },
         {R"(Sound.PlayAt(string "hum", floats {0, 0, -4}, float 0.5))"}},
        {"StopVoice", [] { Game::StopVoice(12); }, {"Voice.Stop(int 12)"}},
        {"SetVoicePosition", [] { Game::SetVoicePosition(12, {4, 5, 6}); },
         {"Voice.SetPosition(int 12, floats {4, 5, 6})"}},
        {"IsVoicePlaying", [] { return Game::IsVoicePlaying(12); }, {"Voice.IsPlaying(int 12)"}},
        {"PlayMusic", [] { Game::PlayMusic("theme.ogg"); }, {R"(Music.Play(string "theme.ogg", bool true))"}},
        {"PlayMusic once", [] { Game::PlayMusic("end.ogg", false); },
         {R"(Music.Play(string "end.ogg", bool false))"}},
        {"StopMusic", [] { Game::StopMusic(); }, {"Music.Stop()"}},
        {"SetMusicVolume", [] { Game::SetMusicVolume(0.5f); }, {"Music.SetVolume(float 0.5)"}},
        {"SetMasterVolume", [] { Game::SetMasterVolume(0.75f); }, {"Audio.SetMasterVolume(float 0.75)"}},

        // Repeatable runs.
        {"FrameNumber", [] { return Game::FrameNumber(); }, {"Frame.Number()"}},
        {"SetRandomSeed", [] { Game::SetRandomSeed(-7); }, {"Random.SetSeed(int -7)"}},
        {"RandomInteger", [] { return Game::RandomInteger(-3, 12); }, {"Random.Integer(int -3, int 12)"}},
        {"RandomFloat", [] { return Game::RandomFloat(); }, {"Random.Float()"}},

        // Graphics settings.
        {"SetRenderScale", [] { Game::SetRenderScale(0.75f); }, {"Screen.SetRenderScale(float 0.75)"}},
        {"RenderScale", [] { return Game::RenderScale(); }, {"Screen.GetRenderScale()"}},
        {"SetAutoScale", [] { Game::SetAutoScale(25.0f); }, {"Screen.SetAutoScale(float 25)"}},
        {"AutoScaleTarget", [] { return Game::AutoScaleTarget(); }, {"Screen.GetAutoScale()"}},
        {"SetEdgeSmoothing", [] { Game::SetEdgeSmoothing(true); }, {"Screen.SetEdgeSmoothing(bool true)"}},
        {"EdgeSmoothing", [] { return Game::EdgeSmoothing(); }, {"Screen.GetEdgeSmoothing()"}},
        {"SetFPSCap", [] { Game::SetFPSCap(60); }, {"Screen.SetFPSCap(int 60)"}},
        {"FPSCap", [] { return Game::FPSCap(); }, {"Screen.GetFPSCap()"}},
        {"SetVSync", [] { return Game::SetVSync(false); }, {"Screen.SetVSync(bool false)"}},
        {"SetShadowMapSize", [] { Game::SetShadowMapSize(1024); }, {"Shadow.SetMapSize(int 1024)"}},
        {"ShadowMapSize", [] { return Game::ShadowMapSize(); }, {"Shadow.GetMapSize()"}},
        {"SetSoftShadows", [] { Game::SetSoftShadows(false); }, {"Shadow.SetSoft(bool false)"}},
        {"SoftShadows", [] { return Game::SoftShadows(); }, {"Shadow.GetSoft()"}},
        // Collisions: a hit and contacts are handed back as the numbers
        // they were unboxed from, to show each landed where it belongs.
        {"Raycast", [] { return Flat(Game::Raycast({1, 2, 3}, {0, -1, 0}, 50)); },
         {"Physics.Raycast(floats {1, 2, 3}, floats {0, -1, 0}, float 50, ints {}, bool true)"}},
        {"Raycast ignoring", [] { return Flat(Game::Raycast({0, 1, 0}, {1, 0, 0}, 2.5f, {4, 9}, false)); },
         {"Physics.Raycast(floats {0, 1, 0}, floats {1, 0, 0}, float 2.5, ints {4, 9}, bool false)"}},
        {"PickAt", [] { return Flat(Game::PickAt({640, 400})); },
         {"Physics.Pick(floats {640, 400}, float 1000, ints {}, bool true)"}},
        {"PickAt ignoring", [] { return Flat(Game::PickAt({3, 4}, 20, {7}, false)); },
         {"Physics.Pick(floats {3, 4}, float 20, ints {7}, bool false)"}},
        {"OverlapBox", [] { return Game::OverlapBox({1, 2, 3}, {2, 2, 4}); },
         {"Physics.OverlapBox(floats {1, 2, 3}, floats {2, 2, 4}, floats {0, 0, 0})"}},
        {"OverlapBox turned", [] { return Game::OverlapBox({0, 0, 0}, {1, 1, 1}, {0, 1.5f, 0}); },
         {"Physics.OverlapBox(floats {0, 0, 0}, floats {1, 1, 1}, floats {0, 1.5, 0})"}},
        {"OverlapSphere", [] { return Game::OverlapSphere({0, 1, 0}, 0.5f); },
         {"Physics.OverlapSphere(floats {0, 1, 0}, float 0.5)"}},
        {"SetGravity", [] { Game::SetGravity({0, -3, 0}); }, {"Physics.SetGravity(floats {0, -3, 0})"}},
        {"GetGravity", [] { return Game::GetGravity(); }, {"Physics.GetGravity()"}},
        {"ContactsBegun", [] { return Flat(Game::ContactsBegun()); }, {"Physics.ContactsBegun()"}},
        {"ContactsEnded", [] { return Flat(Game::ContactsEnded()); }, {"Physics.ContactsEnded()"}},
        {"Model::MakeDynamic", [] { Game::Model(8).MakeDynamic(); }, {"Body.SetDynamic(int 8, float 1)"}},
        {"Model::MakeDynamic heavy", [] { Game::Model(8).MakeDynamic(20); }, {"Body.SetDynamic(int 8, float 20)"}},
        {"Model::MakeKinematic", [] { Game::Model(8).MakeKinematic(); }, {"Body.SetKinematic(int 8)"}},
        {"Model::MakeStatic", [] { Game::Model(8).MakeStatic(); }, {"Body.SetStatic(int 8)"}},
        {"Model::GetBodyKind", [] { return Game::Model(8).GetBodyKind(); }, {"Body.GetKind(int 8)"}},
        {"Model::GetVelocity", [] { return Game::Model(8).GetVelocity(); }, {"Body.GetVelocity(int 8)"}},
        {"Model::SetVelocity", [] { Game::Model(8).SetVelocity({1, 2, 3}); },
         {"Body.SetVelocity(int 8, floats {1, 2, 3})"}},
        {"Model::GetAngularVelocity", [] { return Game::Model(8).GetAngularVelocity(); },
         {"Body.GetAngularVelocity(int 8)"}},
        {"Model::SetAngularVelocity", [] { Game::Model(8).SetAngularVelocity({0, 3, 0}); },
         {"Body.SetAngularVelocity(int 8, floats {0, 3, 0})"}},
        {"Model::ApplyImpulse", [] { Game::Model(8).ApplyImpulse({0, 5, 0}); },
         {"Body.ApplyImpulse(int 8, floats {0, 5, 0})"}},
        {"Model::ApplyImpulseAt", [] { Game::Model(8).ApplyImpulseAt({0, 5, 0}, {1, 0, 0}); },
         {"Body.ApplyImpulseAt(int 8, floats {0, 5, 0}, floats {1, 0, 0})"}},
        {"Model::SetFriction", [] { Game::Model(8).SetFriction(0.25f); }, {"Body.SetFriction(int 8, float 0.25)"}},
        {"Model::SetBounciness", [] { Game::Model(8).SetBounciness(0.75f); },
         {"Body.SetBounciness(int 8, float 0.75)"}},
    };
}

}  // namespace

// The one name here with external linkage; the helpers above stay local to this source. The
// reference is const, so a caller cannot alter rows that another test will read.
const std::vector<WrapperCase>& All() {
    // Built on the first call and kept until the program ends. Since C++11 that initialisation is
    // thread-safe, and because it happens on demand it also works when called from another
    // source's static initialiser, where a namespace-level table might not be constructed yet.
    static const std::vector<WrapperCase> all = Build();
    // Later calls return the same object, so references and iterators to rows remain valid between
    // calls, until static objects are destroyed at exit.
    return all;
}

}  // namespace cases
