// The collision world: a Bullet world holding one collision object for
// each placed instance, shaped by the triangles of its model (shared by
// every instance of the model) under the instance's own position, turn and
// scale. It knows instances by id only; whoever places one gives pointers to
// where its frame and scale live, tells it when they changed (Moved) and
// when it goes (Remove), and the world reads them at the next Sync. Dynamic
// bodies write their position and turn back through the same pointers
// after each Step.
//
// What a ray or an overlap meets is what is drawn: triangles count from
// their front (counter-clockwise) side only, as the renderer culls them, so
// a ray that starts inside a closed model leaves it without a hit, and a
// one-sided plane is met from above only. A static Model whose model is a
// box closed from outside is met by rays as that box, worked out directly
// (the same answers as its triangles, without walking them).
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ModelTriangles.h"
#include "raylib.h"

class btDiscreteDynamicsWorld;

namespace Physics {

enum class BodyKind { Static, Kinematic, Dynamic };

// Where an instance is: its frame's two fields and its scale.
struct Placement {
    Quaternion* rotation = nullptr;
    Vector3* position = nullptr;
    Vector3* scale = nullptr;
};

struct Hit {
    int id = 0;
    Vector3 point{};
    Vector3 normal{};  // unit length, facing the ray
    float distance = 0.0f;
};

// Every component a number: what the world takes for a frame or a scale.
inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A pair of instance ids, the smaller first.
using Pair = std::pair<int, int>;

// The fixed simulation step: 60 a second, whatever the frame rate; a frame
// longer than MaxSubSteps of them loses the rest of its time (a stall slows
// the simulation down instead of making it jump).
inline constexpr float StepSeconds = 1.0f / 60.0f;
inline constexpr int MaxSubSteps = 8;

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // The shape of model `model` from its triangles, replacing any before;
    // the instances placed with it take the new one at the next Sync. A
    // model without triangles gives no shape: its instances are in no
    // query and no collision.
    void SetModel(const std::string& model, const ModelTriangles& triangles);
    // The model's shape goes; its instances stay placed, without a shape.
    void RemoveModel(const std::string& model);
    bool HasModel(const std::string& model) const;

    // Places instance `id` with model `model`, or places it again (its
    // model or variables changed); a body keeps its kind and settings.
    void Place(int id, const std::string& model, Placement placement);
    void Remove(int id);
    // The instance's variables are about to be replaced: its object leaves
    // the world and the pointers are forgotten until it is placed again.
    void Detach(int id);
    bool Contains(int id) const;
    // The instance's frame or scale changed: applied at the next Sync.
    void Moved(int id);
    // The same through the object itself, which stays valid until the
    // instance is removed (Lookup gives it, or null for an id not placed):
    // for the hot path of a module moving thousands of Models a frame.
    struct Object;
    Object* Lookup(int id);
    void Moved(Object* object);
    // Brings every object that moved up to its instance.
    void Sync();

    // The nearest front face along the ray from `origin` in `direction`
    // (any length but 0) up to `maxDistance`, skipping `ignored`. Syncs first.
    std::optional<Hit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                               const std::unordered_set<int>& ignored);
    // The instances whose shapes touch the box (full sizes `size`, turned by
    // `rotation`, centred on `centre`) or the sphere, in increasing order.
    std::vector<int> OverlapBox(Vector3 centre, Vector3 size, Quaternion rotation);
    std::vector<int> OverlapSphere(Vector3 centre, float radius);

    // Bodies. Every placed instance starts static. A dynamic body needs a
    // mass above 0; a kinematic one follows its frame and pushes dynamic
    // bodies out of its way.
    void SetBody(int id, BodyKind kind, float mass = 0.0f);
    BodyKind KindOf(int id) const;
    Vector3 Velocity(int id) const;
    Vector3 AngularVelocity(int id) const;
    void SetVelocity(int id, Vector3 velocity);
    void SetAngularVelocity(int id, Vector3 velocity);
    // An impulse (mass times velocity) at a point of the world; at the
    // body's centre when `at` is none.
    void ApplyImpulse(int id, Vector3 impulse, std::optional<Vector3> at);
    void SetFriction(int id, float friction);
    void SetBounciness(int id, float bounciness);
    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;

    // Advances the simulation by `seconds` in fixed steps and writes the
    // dynamic bodies that moved back into their instances. Without a
    // dynamic body nothing is simulated.
    void Step(float seconds);
    // The pairs that began and ended touching in the last Step.
    const std::vector<Pair>& ContactsBegun() const { return begun_; }
    const std::vector<Pair>& ContactsEnded() const { return ended_; }

    struct ModelShape;

private:
    void Build(Object& object);
    void Unbuild(Object& object);
    Object* Find(int id);
    const Object* Find(int id) const;
    void Contacts();
    static void HullPoints(ModelShape& shape);

    struct Bullet;
    std::unique_ptr<Bullet> bullet_;
    std::unordered_map<std::string, std::unique_ptr<ModelShape>> models_;
    std::unordered_map<int, std::unique_ptr<Object>> objects_;
    std::vector<Object*> moved_;
    std::size_t added_ = 0;  // objects added since the broadphase was last rebuilt
    std::unordered_set<int> dynamic_;
    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> begun_;
    std::vector<Pair> ended_;
};

}  // namespace Physics
