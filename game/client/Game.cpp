// The client API's wrappers. Each builds its entry name and argument list
// afresh, calls the entry and unboxes the result as the kind the entry
// returns. Values are boxed with their own kinds: the host unboxes exactly
// int, float, bool, std::string or std::vector<float>, never a double or a
// character pointer.
#include "Game.h"

namespace Game {

namespace {

using Floats = std::vector<float>;

// Frame entries work on a variable handle. The entry is looked up first,
// then the handle is fetched through "Instance.Get" on every call: a cached
// handle would dangle once its instance is destroyed.
Floats ReadFrame(Instance& self, const std::string& entry_name, const std::string& variable) {
    // Held by reference, so the stored std::function is not copied for a read.
    game_op& entry = Bridge::OpEntry(entry_name);
    // Get is itself a bridge call, so one frame read makes two: Model::Position runs
    // "Instance.Get" for the variable "CFrame", then "CFrame.Position" on the handle it got.
    std::any* frame = self.Get(variable);
    // The pointer itself is boxed, as a std::any*, not the frame it points to. A result of another
    // kind than Floats makes the cast throw std::bad_any_cast.
    return std::any_cast<Floats>(Bridge::Invoke(entry_name, entry, {frame}));
}

// The writing twin of ReadFrame, for entries without a result. The entry receives the handle first
// and the new value second. The value arrives by copy or move from the caller and is moved on into
// the list.
void WriteFrame(Instance& self, const std::string& entry_name, const std::string& variable,
                Floats value) {
    game_func& entry = Bridge::FuncEntry(entry_name);
    std::any* frame = self.Get(variable);
    Bridge::Invoke(entry_name, entry, {frame, std::move(value)});
}

// Every typed result in this file passes through here. T has to be named by the caller, since
// nothing in the arguments reveals it, and it must be exactly the kind the entry returns:
// std::any_cast converts nothing, so asking for a float where an int was boxed throws
// std::bad_any_cast.
template <class T>
T Ask(const std::string& entry_name, std::vector<std::any> params) {
    return std::any_cast<T>(Bridge::Op(entry_name, std::move(params)));
}

// Instance.New; the type word crosses as a std::string.
int NewInstance(std::vector<std::any> params) {
    // The first element is the type word and the rest are that type's own arguments: a Model
    // passes its buffer name, a Light its kind, a CFrame nothing more. The id that comes back is
    // all the handle keeps.
    return Ask<int>("Instance.New", std::move(params));
}

// A CFrame instance keeps its frame in "Value", a Model in "CFrame".
constexpr const char* FrameValue = "Value";
// This is the name of a variable. The same word also serves as a type word in CFrame's constructor
// and as the prefix of the frame entries, and the three uses are independent of each other.
constexpr const char* ModelFrame = "CFrame";

}  // namespace

// Instance.

std::any* Instance::Get(std::string name) {
    // The pointer leads to storage on the host, so callers must not delete it.
    return Ask<std::any*>("Instance.Get", {id, std::move(name)});
}
std::string Instance::GetName() { return Ask<std::string>("Instance.GetName", {id}); }
void Instance::SetName(std::string name) {
    Bridge::Func("Instance.SetName", {id, std::move(name)});
}
std::string Instance::Type() { return Ask<std::string>("Instance.Type", {id}); }
// The handle comes by value and only its id crosses. A Model or Light passed here is sliced down
// to its Instance part, which loses nothing the call needs.
void Instance::SetParent(Instance parent) { Bridge::Func("Instance.SetParent", {id, parent.id}); }
// Gives names mapped to bare ids, not handles; wrap an id in Model, Light or CFrame to act on it.
// The map is the caller's own, so later changes among the children do not show in it.
std::unordered_map<std::string, int> Instance::GetChildren() {
    return Ask<std::unordered_map<std::string, int>>("Instance.GetChildren", {id});
}
// Only the host is told. This handle and its copies go on holding the old id, so drop them after
// the call.
void Instance::Destroy() { Bridge::Func("Instance.Destroy", {id}); }

// CFrame.

CFrame::CFrame() {
    // The base constructor leaves id unset, so this assignment must come before anything that uses
    // the handle. If the bridge call throws, no CFrame comes into being.
    id = NewInstance({std::string("CFrame")});
}

// The readers differ only in the entry they name. Each fetches the handle anew, so asking for
// position and look vector costs four bridge calls.
Floats CFrame::Position() { return ReadFrame(*this, "CFrame.Position", FrameValue); }
Floats CFrame::LookVector() { return ReadFrame(*this, "CFrame.LookVector", FrameValue); }
Floats CFrame::UpVector() { return ReadFrame(*this, "CFrame.UpVector", FrameValue); }
Floats CFrame::RightVector() { return ReadFrame(*this, "CFrame.RightVector", FrameValue); }
Floats CFrame::Orientation() { return ReadFrame(*this, "CFrame.Orientation", FrameValue); }
Floats CFrame::Transform() { return ReadFrame(*this, "CFrame.Transform", FrameValue); }
void CFrame::MoveTo(Floats position) {
    WriteFrame(*this, "CFrame.MoveTo", FrameValue, std::move(position));
}
// The offset goes over as it is: the current position is not read here first, which spares the
// extra calls that Position followed by MoveTo would need.
void CFrame::MoveBy(Floats offset) {
    WriteFrame(*this, "CFrame.MoveBy", FrameValue, std::move(offset));
}
void CFrame::RotateTo(Floats angles) {
    WriteFrame(*this, "CFrame.RotateTo", FrameValue, std::move(angles));
}
void CFrame::RotateBy(Floats angles) {
    WriteFrame(*this, "CFrame.RotateBy", FrameValue, std::move(angles));
}

// Model: its frame is the variable "CFrame"; the same frame entries move it.

Model::Model(std::string buffer) {
    // The buffer name must be the one given to LoadModel, and it follows the type word in the
    // list.
    id = NewInstance({std::string("Model"), std::move(buffer)});
}

// ModelFrame matters here: with FrameValue the lookup would not fail, because "Instance.Get"
// creates a missing variable empty, and the frame entry would be handed a variable with no frame
// in it.
Floats Model::Position() { return ReadFrame(*this, "CFrame.Position", ModelFrame); }
Floats Model::LookVector() { return ReadFrame(*this, "CFrame.LookVector", ModelFrame); }
Floats Model::UpVector() { return ReadFrame(*this, "CFrame.UpVector", ModelFrame); }
Floats Model::RightVector() { return ReadFrame(*this, "CFrame.RightVector", ModelFrame); }
Floats Model::Orientation() { return ReadFrame(*this, "CFrame.Orientation", ModelFrame); }
Floats Model::Transform() { return ReadFrame(*this, "CFrame.Transform", ModelFrame); }
void Model::MoveTo(Floats position) {
    WriteFrame(*this, "CFrame.MoveTo", ModelFrame, std::move(position));
}
void Model::MoveBy(Floats offset) {
    WriteFrame(*this, "CFrame.MoveBy", ModelFrame, std::move(offset));
}
void Model::RotateTo(Floats angles) {
    WriteFrame(*this, "CFrame.RotateTo", ModelFrame, std::move(angles));
}
void Model::RotateBy(Floats angles) {
    WriteFrame(*this, "CFrame.RotateBy", ModelFrame, std::move(angles));
}

// Scale, colour, emission and shadow casting are not part of the frame. They are addressed by id,
// with no variable handle, so each takes a single bridge call.
Floats Model::GetScale() { return Ask<Floats>("Model.GetScale", {id}); }
void Model::SetScale(Floats scale) { Bridge::Func("Model.SetScale", {id, std::move(scale)}); }
int Model::GetColor() { return Ask<int>("Model.GetColor", {id}); }
// The packed colour is a signed int, so a red part of 128 or more makes it negative: opaque red,
// 0xFF0000FF, crosses as -16776961. Do not test colours by sign or order.
void Model::SetColor(int color) { Bridge::Func("Model.SetColor", {id, color}); }
std::string Model::GetModel() { return Ask<std::string>("Model.GetModel", {id}); }
void Model::SetModel(std::string buffer) {
    Bridge::Func("Model.SetModel", {id, std::move(buffer)});
}
// Colour and strength are set together but read back by two getters. The float parameter converts
// a caller's 2 or 2.5 before boxing, so the host finds the kind it expects. The physics example
// ends a glow with strength 0.
void Model::SetEmission(int color, float strength) { Bridge::Func("Model.SetEmission", {id, color, strength}); }
int Model::GetEmissionColor() { return Ask<int>("Model.GetEmissionColor", {id}); }
float Model::GetEmissionStrength() { return Ask<float>("Model.GetEmissionStrength", {id}); }
void Model::SetCastShadow(bool casts) { Bridge::Func("Model.SetCastShadow", {id, casts}); }
bool Model::GetCastShadow() { return Ask<bool>("Model.GetCastShadow", {id}); }

// Light.

Light::Light(std::string kind) {
    // The kind word is passed on unchecked.
    id = NewInstance({std::string("Light"), std::move(kind)});
}

std::string Light::GetType() { return Ask<std::string>("Light.GetType", {id}); }
bool Light::IsActive() { return Ask<bool>("Light.IsActive", {id}); }
// Flips the light without the caller knowing its state; SetState names the state wanted, which
// suits code that may run twice.
void Light::Toggle() { Bridge::Func("Light.Toggle", {id}); }
void Light::SetState(bool on) { Bridge::Func("Light.SetState", {id, on}); }
int Light::GetColor() { return Ask<int>("Light.GetColor", {id}); }
void Light::SetColor(int color) { Bridge::Func("Light.SetColor", {id, color}); }
Floats Light::GetPosition() { return Ask<Floats>("Light.GetPosition", {id}); }
// Unlike a Model, a light is not moved through a frame variable: position and direction are two
// separate entries taking the id, so WriteFrame plays no part.
void Light::SetPosition(Floats position) {
    Bridge::Func("Light.SetPosition", {id, std::move(position)});
}
Floats Light::GetDirection() { return Ask<Floats>("Light.GetDirection", {id}); }
void Light::SetDirection(Floats direction) {
    Bridge::Func("Light.SetDirection", {id, std::move(direction)});
}
float Light::GetEnergy() { return Ask<float>("Light.GetEnergy", {id}); }
void Light::SetEnergy(float energy) { Bridge::Func("Light.SetEnergy", {id, energy}); }
float Light::GetSpecular() { return Ask<float>("Light.GetSpecular", {id}); }
void Light::SetSpecular(float specular) { Bridge::Func("Light.SetSpecular", {id, specular}); }
float Light::GetRange() { return Ask<float>("Light.GetRange", {id}); }
void Light::SetRange(float range) { Bridge::Func("Light.SetRange", {id, range}); }
float Light::GetAttenuation() { return Ask<float>("Light.GetAttenuation", {id}); }
void Light::SetAttenuation(float attenuation) {
    Bridge::Func("Light.SetAttenuation", {id, attenuation});
}
float Light::GetInnerCutoff() { return Ask<float>("Light.GetInnerCutoff", {id}); }
// The inner and outer cutoffs cross in separate calls and are not compared with each other here,
// so a caller changing both has to keep the pair consistent.
void Light::SetInnerCutoff(float cutoff) { Bridge::Func("Light.SetInnerCutoff", {id, cutoff}); }
float Light::GetOuterCutoff() { return Ask<float>("Light.GetOuterCutoff", {id}); }
void Light::SetOuterCutoff(float cutoff) { Bridge::Func("Light.SetOuterCutoff", {id, cutoff}); }

void Light::EnableShadow() { Bridge::Func("Light.EnableShadow", {id}); }
void Light::DisableShadow() { Bridge::Func("Light.DisableShadow", {id}); }
bool Light::IsShadowEnabled() { return Ask<bool>("Light.IsShadowEnabled", {id}); }
std::string Light::GetShadowUpdateMode() {
    return Ask<std::string>("Light.GetShadowUpdateMode", {id});
}
void Light::SetShadowUpdateMode(std::string mode) {
    Bridge::Func("Light.SetShadowUpdateMode", {id, std::move(mode)});
}
int Light::GetShadowUpdateFrequency() { return Ask<int>("Light.GetShadowUpdateFrequency", {id}); }
// Despite the word frequency this is a period: 250 means a redraw every 250 ms, four a second, and
// 500 means two. It belongs to the "Interval" mode.
void Light::SetShadowUpdateFrequency(int milliseconds) {
    Bridge::Func("Light.SetShadowUpdateFrequency", {id, milliseconds});
}
// Asks for a single drawing of the shadow map, which is how a light in "Manual" mode catches up
// after something under it has moved.
void Light::UpdateShadow() { Bridge::Func("Light.UpdateShadow", {id}); }
float Light::GetSoftness() { return Ask<float>("Light.GetSoftness", {id}); }
void Light::SetSoftness(float softness) { Bridge::Func("Light.SetSoftness", {id, softness}); }
float Light::GetDepthBias() { return Ask<float>("Light.GetDepthBias", {id}); }
void Light::SetDepthBias(float bias) { Bridge::Func("Light.SetDepthBias", {id, bias}); }
float Light::GetSlopeBias() { return Ask<float>("Light.GetSlopeBias", {id}); }
void Light::SetSlopeBias(float bias) { Bridge::Func("Light.SetSlopeBias", {id, bias}); }

// Keyboard.

bool IsKeyPressed(int key) { return Ask<bool>("IsKeyPressed", {key}); }
bool IsKeyPressedRepeat(int key) { return Ask<bool>("IsKeyPressedRepeat", {key}); }
bool IsKeyDown(int key) { return Ask<bool>("IsKeyDown", {key}); }
// Names are case-sensitive, so this is a second function beside IsKeyDown. Both call the same
// entry and give the same answer.
bool IskeyDown(int key) { return Ask<bool>("IsKeyDown", {key}); }
bool IsKeyReleased(int key) { return Ask<bool>("IsKeyReleased", {key}); }
bool IsKeyUp(int key) { return Ask<bool>("IsKeyUp", {key}); }
// Each call takes one key off the queue and 0 means it is empty, so loop until 0 and keep the
// value: calling again to look at the same key gets the next one. The empty braces make a list
// with no arguments.
int GetKeyPressed() { return Ask<int>("GetKeyPressed", {}); }
int GetCharPressed() { return Ask<int>("GetCharPressed", {}); }
void SetExitKey(int key) { Bridge::Func("SetExitKey", {key}); }

// Mouse.

bool IsMouseButtonPressed(int button) { return Ask<bool>("IsMouseButtonPressed", {button}); }
bool IsMouseButtonDown(int button) { return Ask<bool>("IsMouseButtonDown", {button}); }
bool IsMouseButtonReleased(int button) { return Ask<bool>("IsMouseButtonReleased", {button}); }
bool IsMouseButtonUp(int button) { return Ask<bool>("IsMouseButtonUp", {button}); }
int GetMouseX() { return Ask<int>("GetMouseX", {}); }
int GetMouseY() { return Ask<int>("GetMouseY", {}); }
Floats GetMousePosition() { return Ask<Floats>("GetMousePosition", {}); }
Floats GetMouseDelta() { return Ask<Floats>("GetMouseDelta", {}); }
// The braces make a list of one element, the whole vector boxed as Floats; the entry does not get
// x and y as two arguments.
void SetMousePosition(Floats position) { Bridge::Func("SetMousePosition", {std::move(position)}); }
void SetMouseOffset(Floats offset) { Bridge::Func("SetMouseOffset", {std::move(offset)}); }
// Index 1 is the vertical travel, the one the input example uses to scale its box.
Floats GetMouseWheel() { return Ask<Floats>("GetMouseWheel", {}); }

// Cursor.

void SetMouseCursor(int cursor) { Bridge::Func("SetMouseCursor", {cursor}); }
void ShowCursor() { Bridge::Func("ShowCursor", {}); }
void HideCursor() { Bridge::Func("HideCursor", {}); }
bool IsCursorHidden() { return Ask<bool>("IsCursorHidden", {}); }
void EnableCursor() { Bridge::Func("EnableCursor", {}); }
void DisableCursor() { Bridge::Func("DisableCursor", {}); }
bool IsCursorOnScreen() { return Ask<bool>("IsCursorOnScreen", {}); }

// Camera and time.

void SetCameraLookDirection(Floats direction) {
    // The direction is relative to the camera position at this moment. With the camera at {0, 6,
    // -8.5} and direction {0, -0.7, 1}, the point looked at is {0, 5.3, -7.5}. Moving the camera
    // later leaves that point where it is, so send the direction again after each move.
    Bridge::Func("SetCameraLookDirection", {std::move(direction)});
}
void SetCameraUpDirection(Floats up) { Bridge::Func("SetCameraUpDirection", {std::move(up)}); }
void SetCameraPosition(Floats position) {
    Bridge::Func("SetCameraPosition", {std::move(position)});
}
void SetCameraFOV(float fov) { Bridge::Func("SetCameraFOV", {fov}); }
float DeltaTime() { return Ask<float>("DeltaTime", {}); }

// Model buffers.

void LoadModel(std::string name, std::string path, int capacity) {
    // Capacity has to cover all the copies drawn together: the input example asks for 65, which is
    // 64 floor tiles and one box.
    Bridge::Func("LoadModel", {std::move(name), std::move(path), capacity});
}
void UnloadModel(std::string name) { Bridge::Func("UnloadModel", {std::move(name)}); }

// Drawing over the scene.

void DrawText(std::string text, Floats position, float size, int color, std::string font) {
    // Arguments a caller leaves out, such as the font, are filled in before this body runs, so the
    // entry gets all five either way.
    Bridge::Func("Draw.Text", {std::move(text), std::move(position), size, color, std::move(font)});
}
Floats MeasureText(std::string text, float size, std::string font) {
    return Ask<Floats>("Draw.MeasureText", {std::move(text), size, std::move(font)});
}
// The rectangle crosses as one vector {x, y, width, height}: {16, 740, 520, 44} covers x from 16
// to 536 and y from 740 to 784.
void DrawRectangle(Floats rectangle, int color) { Bridge::Func("Draw.Rectangle", {std::move(rectangle), color}); }
void DrawRectangleLines(Floats rectangle, float thickness, int color) {
    Bridge::Func("Draw.RectangleLines", {std::move(rectangle), thickness, color});
}
void DrawLine(Floats from, Floats to, float thickness, int color) {
    Bridge::Func("Draw.Line", {std::move(from), std::move(to), thickness, color});
}
void DrawCircle(Floats centre, float radius, int color) {
    Bridge::Func("Draw.Circle", {std::move(centre), radius, color});
}
void DrawImage(std::string name, Floats rectangle, int tint) {
    Bridge::Func("Draw.Image", {std::move(name), std::move(rectangle), tint});
}
void LoadFont(std::string name, std::string path) { Bridge::Func("Font.Load", {std::move(name), std::move(path)}); }
void LoadImage(std::string name, std::string path) {
    Bridge::Func("Image.Load", {std::move(name), std::move(path)});
}
Floats ScreenSize() { return Ask<Floats>("Screen.Size", {}); }
void SetFPSCounter(bool shown, Floats position) {
    Bridge::Func("Screen.SetFPSCounter", {shown, std::move(position)});
}

// Sound.

void LoadSound(std::string name, std::string path) {
    Bridge::Func("Sound.Load", {std::move(name), std::move(path)});
}
// Returns the number of the new voice, which the voice functions below take. The name is one given
// to LoadSound.
int PlaySound(std::string name, float volume, float pitch, float pan) {
    return Ask<int>("Sound.Play", {std::move(name), volume, pitch, pan});
}
// Takes no pitch or pan, unlike PlaySound. Keep the returned voice if the sound has to follow
// something, since SetVoicePosition needs it.
int PlaySoundAt(std::string name, Floats position, float volume) {
    return Ask<int>("Sound.PlayAt", {std::move(name), std::move(position), volume});
}
void StopVoice(int voice) { Bridge::Func("Voice.Stop", {voice}); }
void SetVoicePosition(int voice, Floats position) {
    Bridge::Func("Voice.SetPosition", {voice, std::move(position)});
}
// The sound example starts with voice 0 and takes false as its cue to play the hum, both the first
// time and whenever it has ended.
bool IsVoicePlaying(int voice) { return Ask<bool>("Voice.IsPlaying", {voice}); }
// Takes a file path, not a name from LoadSound, and returns no voice: StopMusic and SetMusicVolume
// act on the music without one.
void PlayMusic(std::string path, bool looping) { Bridge::Func("Music.Play", {std::move(path), looping}); }
void StopMusic() { Bridge::Func("Music.Stop", {}); }
void SetMusicVolume(float volume) { Bridge::Func("Music.SetVolume", {volume}); }
void SetMasterVolume(float volume) { Bridge::Func("Audio.SetMasterVolume", {volume}); }

// Repeatable runs.

int FrameNumber() { return Ask<int>("Frame.Number", {}); }
// The generator is behind the bridge and no state is kept here. Seed before the first draw, as the
// physics example does at the top of init, or the draws made earlier are not repeatable.
void SetRandomSeed(int seed) { Bridge::Func("Random.SetSeed", {seed}); }
int RandomInteger(int low, int high) { return Ask<int>("Random.Integer", {low, high}); }
float RandomFloat() { return Ask<float>("Random.Float", {}); }

// Graphics settings.

void SetRenderScale(float scale) { Bridge::Func("Screen.SetRenderScale", {scale}); }
// The getters in this group drop the word Get that their entries carry, and AutoScaleTarget reads
// "Screen.GetAutoScale", so search by entry name when tracing one to the host.
float RenderScale() { return Ask<float>("Screen.GetRenderScale", {}); }
void SetAutoScale(float targetMs) { Bridge::Func("Screen.SetAutoScale", {targetMs}); }
float AutoScaleTarget() { return Ask<float>("Screen.GetAutoScale", {}); }
void SetEdgeSmoothing(bool on) { Bridge::Func("Screen.SetEdgeSmoothing", {on}); }
bool EdgeSmoothing() { return Ask<bool>("Screen.GetEdgeSmoothing", {}); }
void SetFPSCap(int fps) { Bridge::Func("Screen.SetFPSCap", {fps}); }
int FPSCap() { return Ask<int>("Screen.GetFPSCap", {}); }
// The one setter here with a result. It goes through Ask, so its entry has to be registered with
// define_op, not define_func.
bool SetVSync(bool on) { return Ask<bool>("Screen.SetVSync", {on}); }
void SetShadowMapSize(int size) { Bridge::Func("Shadow.SetMapSize", {size}); }
int ShadowMapSize() { return Ask<int>("Shadow.GetMapSize", {}); }
void SetSoftShadows(bool on) { Bridge::Func("Shadow.SetSoft", {on}); }
bool SoftShadows() { return Ask<bool>("Shadow.GetSoft", {}); }

// Collisions and bodies.

void Model::MakeDynamic(float mass) { Bridge::Func("Body.SetDynamic", {id, mass}); }
void Model::MakeKinematic() { Bridge::Func("Body.SetKinematic", {id}); }
void Model::MakeStatic() { Bridge::Func("Body.SetStatic", {id}); }
std::string Model::GetBodyKind() { return Ask<std::string>("Body.GetKind", {id}); }
Floats Model::GetVelocity() { return Ask<Floats>("Body.GetVelocity", {id}); }
// Linear and angular velocity are separate entries. Bringing a body to rest takes both, as when
// the physics example sends its oldest box up again.
void Model::SetVelocity(Floats velocity) { Bridge::Func("Body.SetVelocity", {id, std::move(velocity)}); }
Floats Model::GetAngularVelocity() { return Ask<Floats>("Body.GetAngularVelocity", {id}); }
void Model::SetAngularVelocity(Floats velocity) {
    Bridge::Func("Body.SetAngularVelocity", {id, std::move(velocity)});
}
// An impulse changes velocity by impulse divided by mass: {0, 7, -9} on a box of mass 1 adds 7
// upwards and 9 along -z, while a mass of 2 would halve both.
void Model::ApplyImpulse(Floats impulse) { Bridge::Func("Body.ApplyImpulse", {id, std::move(impulse)}); }
// An impulse whose line misses the centre of mass also sets the body turning.
void Model::ApplyImpulseAt(Floats impulse, Floats point) {
    Bridge::Func("Body.ApplyImpulseAt", {id, std::move(impulse), std::move(point)});
}
void Model::SetFriction(float friction) { Bridge::Func("Body.SetFriction", {id, friction}); }
void Model::SetBounciness(float bounciness) { Bridge::Func("Body.SetBounciness", {id, bounciness}); }

namespace {

// Unpacks a flat list of eight numbers: instance id, point, normal, distance. {12, 1, 0.5, 3, 0,
// 1, 0, 7.25} is instance 12 hit at {1, 0.5, 3}, normal {0, 1, 0}, 7.25 away. A double holds every
// 32-bit id exactly, where a float would start rounding above 16777216.
RayHit HitOf(const std::vector<double>& hit) {
    RayHit result;
    // A shorter list, an empty one included, yields the default RayHit and no element is read.
    if (hit.size() < 8) return result;
    result.instance = static_cast<int>(hit[0]);
    // The conversions have to be written out: braces refuse to narrow a double to a float.
    result.point = {float(hit[1]), float(hit[2]), float(hit[3])};
    result.normal = {float(hit[4]), float(hit[5]), float(hit[6])};
    result.distance = float(hit[7]);
    return result;
}

// Turns a flat list of ids into pairs in the same order: {4, 9, 4, 11} becomes (4, 9) and (4, 11).
std::vector<Contact> PairsOf(const std::vector<int>& ids) {
    std::vector<Contact> pairs;
    // Testing i + 1 keeps both reads in range. An empty list gives no pairs, whereas size() - 1
    // would wrap round to a huge number, and a last id without a partner is dropped.
    for (std::size_t i = 0; i + 1 < ids.size(); i += 2) pairs.push_back({ids[i], ids[i + 1]});
    return pairs;
}

}  // namespace

// The list order is the entry's contract: origin, direction, distance, ignored ids, flag. Changing
// it here means changing the host's entry too.
RayHit Raycast(Floats origin, Floats direction, float maxDistance, std::vector<int> ignore, bool ignoreUnder) {
    return HitOf(Ask<std::vector<double>>(
        "Physics.Raycast", {std::move(origin), std::move(direction), maxDistance, std::move(ignore), ignoreUnder}));
}

// Works like Raycast with a point on the screen in place of origin and direction; the ray itself
// is not worked out here. The result has the same eight-number form, so HitOf serves both.
RayHit PickAt(Floats screenPoint, float maxDistance, std::vector<int> ignore, bool ignoreUnder) {
    return HitOf(Ask<std::vector<double>>("Physics.Pick",
                                          {std::move(screenPoint), maxDistance, std::move(ignore), ignoreUnder}));
}

// Returns bare ids, as OverlapSphere does; Model(id) makes a handle on one without a bridge call.
std::vector<int> OverlapBox(Floats centre, Floats size, Floats angles) {
    return Ask<std::vector<int>>("Physics.OverlapBox", {std::move(centre), std::move(size), std::move(angles)});
}

std::vector<int> OverlapSphere(Floats centre, float radius) {
    return Ask<std::vector<int>>("Physics.OverlapSphere", {std::move(centre), radius});
}

void SetGravity(Floats gravity) { Bridge::Func("Physics.SetGravity", {std::move(gravity)}); }
Floats GetGravity() { return Ask<Floats>("Physics.GetGravity", {}); }
// Either side of a pair may be the body you look for, so test both a and b, as the physics example
// does when it counts landings.
std::vector<Contact> ContactsBegun() { return PairsOf(Ask<std::vector<int>>("Physics.ContactsBegun", {})); }
std::vector<Contact> ContactsEnded() { return PairsOf(Ask<std::vector<int>>("Physics.ContactsEnded", {})); }

}  // namespace Game
