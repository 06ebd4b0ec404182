// The scene's world: the named model buffers that draw Model instances with
// one instanced call each, and the registration of every bridge entry.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "r3d.h"
#include "raylib.h"

namespace World {

// Creates "Null" and "Root" and registers the bridge entries into the module.
void Initialize();
// Registers the bridge entries, in their fixed order, into the module bound
// now (game_def_op, game_def_func): the 95, then the entries beside them when
// the module (gamelib) exports `extra_entries`. The second half of
// Initialize, which a newly loaded build of the module needs as well.
void RegisterEntries();
// Registers the entries beside the 95, in their order, whoever asked: what
// RegisterEntries adds for a module that asks, and what a test host with no
// module file (the fuzzer) calls itself.
void RegisterExtraEntries();

namespace Buffers {

extern std::unordered_map<int, R3D_InstanceBuffer> Buffers;
extern std::unordered_map<int, std::unordered_map<int, Vector3*>> Positions;
extern std::unordered_map<int, std::unordered_map<int, Vector4*>> Rotations;
extern std::unordered_map<int, std::unordered_map<int, Vector3*>> Scales;
extern std::unordered_map<int, std::unordered_map<int, Color*>> Colors;
extern std::unordered_map<int, R3D_Model> Models;
extern std::unordered_map<std::string, int> Names;
extern int BufferCount;
extern int InstanceCount;

void CreateBuffer(std::string name, R3D_Model model, int capacity);
void RemoveBuffer(std::string buffer);
void UpdateBuffer(std::string buffer);
void DrawBuffer(std::string buffer);
int MapInstance(std::string buffer, Vector3* position, Quaternion* rotation, Vector3* scale,
                Color* color);
void UnmapInstance(std::string buffer, int instance);
void Draw();

// How a slot is drawn beside its four values: the light it gives off and
// whether it casts shadows. A Model has no variables for these; the entries
// beside the 95 set them here, by value, for the slot the Model holds, and
// they go with the slot (unmapped, or moved to a new slot by
// Model.SetModel, a Model starts again from the default).
struct SlotLook {
    Color emissionColor{0, 0, 0, 0};
    float emissionStrength = 0.0f;
    bool castShadow = true;
    // The default look: nothing to keep.
    bool IsDefault() const {
        return ColorToInt(emissionColor) == 0 && emissionStrength == 0.0f && castShadow;
    }
};
// Slot id -> its look, for the slots whose look was set.
extern std::unordered_map<int, SlotLook> Looks;
// Buffer ids that send looks with every update.
extern std::unordered_set<int> LookBuffers;
// The look of slot `slot` of buffer `buffer`. A buffer's frames send looks
// to the renderer from the first one set in it on (a scene that sets none
// makes exactly the calls it always made); a buffer name that is no buffer
// (the Model's was unloaded) keeps the look for a slot that is not drawn.
void SetLook(const std::string& buffer, int slot, const SlotLook& look);
SlotLook LookOf(int slot);

}  // namespace Buffers
}  // namespace World
