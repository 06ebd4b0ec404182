// The scene's world: the named model buffers that draw Model instances with
// one instanced call each, and the registration of every bridge entry.
#pragma once

#include <string>
#include <unordered_map>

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

}  // namespace Buffers
}  // namespace World
