// The collision world kept in step with the scene. Nothing is built until a
// module first asks something of it (a query or a body entry): then every
// Model there is goes in, and from then on the entries that create, move,
// turn, rescale, re-model and destroy Models tell it, and it applies those
// changes, and only those, before the next query or step. Until then each of
// those entries pays one test of a flag and the frame loop one more, so a
// module that never asks pays nothing else.
#pragma once

#include <any>
#include <string>
#include <unordered_set>

#include "CFrame.h"
#include "CollisionWorld.h"
#include "raylib.h"

namespace SceneCollisions {

// Whether the world has been built.
bool Active();
// The world, built from the scene on the first call.
Physics::CollisionWorld& World();

// The file behind model buffer `buffer` (kept whether the world is built or
// not: it is what the world's shapes are read from), and its removal.
void ModelLoaded(const std::string& buffer, const std::string& path);
void ModelUnloaded(const std::string& buffer);

// Model `id` was made, was given another model (new variables), or goes.
void ModelPlaced(int id);
void ModelDestroyed(int id);
// Model `id`'s variables are about to be replaced (Model.SetModel); the
// world lets go of them until ModelPlaced.
void ModelLeaving(int id);

// Sets `frame`, the frame in variable `handle`, to `next`. A Model's frame
// that would not be finite throws BadValueError and nothing changes: the
// world (and every body touching it) would be poisoned by it.
void ChangeFrame(const std::any* handle, CFrame& frame, const CFrame& next);
// The same for Model `id`'s scale.
void ScaleChanging(int id, Vector3 next);
void ScaleChanged(int id);

// Instance `id` and, when `under`, everything listed below it, into `into`.
void Collect(int id, bool under, std::unordered_set<int>& into);

// Once a frame, after the module's tick: the simulation advanced by
// `seconds` (nothing when the world was never built).
void Step(float seconds);

// Forgets the world and the files (the scene was cleared).
void Reset();

}  // namespace SceneCollisions
