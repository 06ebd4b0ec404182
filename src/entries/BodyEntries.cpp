// Bodies and the simulation: entries beside the 95. A body is a Model in
// the collision world; the first of these entries builds the world
// (SceneCollisions.h). Every argument is read and checked before anything
// changes.
#include <fmt/format.h>

#include <algorithm>

#include "CollisionArgs.h"
#include "Entries.h"
#include "Instance.h"
#include "Params.h"
#include "SceneCollisions.h"

namespace World::Entries {

namespace {

// Instance `id` as a body: a Model that is registered.
int ModelArg(const Params& params, std::size_t i) {
    // Throws when the argument is not an int, before the registry is searched; callers that read
    // position 0 themselves first do so to fix which bad argument is reported.
    int id = Arg<int>(params, i);
    auto found = Instances.find(id);
    // The end test has to come first: for an unknown id there is no entry whose Type could be
    // read.
    if (found == Instances.end() || found->second.Type != "Model")
        throw BadValueError(fmt::format("argument {} must be a Model's id, got {}, which is {}", i + 1, id,
                                        found == Instances.end() ? "no instance" : "no Model"));
    // Called for its effect, the result being dropped: the world exists by the time the id is
    // returned. It stands after the throw, so a refused id does not build it.
    SceneCollisions::World();
    return id;
}

const char* KindWord(Physics::BodyKind kind) {
    switch (kind) {
        case Physics::BodyKind::Dynamic: return "Dynamic";
        case Physics::BodyKind::Kinematic: return "Kinematic";
        // Static leaves the switch for the return below, which also gives every path a result.
        case Physics::BodyKind::Static: break;
    }
    return "Static";
}

// Contact pairs flattened: first, second, first, second ...
std::vector<int> Flat(const std::vector<Physics::Pair>& pairs) {
    std::vector<int> ids;
    // Two ids per pair: 3 pairs make 6 ids, and no pairs make an empty list.
    ids.reserve(pairs.size() * 2);
    for (const auto& [a, b] : pairs) {
        ids.push_back(a);
        ids.push_back(b);
    }
    return ids;
}

}  // namespace

void BodySetDynamic(Params params) {
    int id = Arg<int>(params, 0);
    float mass = Arg<float>(params, 1);
    // Written as a negated test so that NaN, which fails every comparison, is refused too;
    // infinity passes it and needs the second check.
    if (!(mass > 0.0f) || !std::isfinite(mass)) ThrowArgumentValue(1, "a mass above 0", mass);
    // Looked up only now, since ModelArg may build the world and a bad mass must be refused before
    // that.
    id = ModelArg(params, 0);
    SceneCollisions::World().SetBody(id, Physics::BodyKind::Dynamic, mass);
}

void BodySetKinematic(Params params) {
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetBody(id, Physics::BodyKind::Kinematic);
}

void BodySetStatic(Params params) {
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetBody(id, Physics::BodyKind::Static);
}

std::any BodyGetKind(Params params) {
    int id = ModelArg(params, 0);
    // Boxed as std::string to match result kind 's' in the table; a bare const char* would put
    // another type in the std::any.
    return std::string(KindWord(SceneCollisions::World().KindOf(id)));
}

std::any BodyGetVelocity(Params params) {
    int id = ModelArg(params, 0);
    return FromVector3(SceneCollisions::World().Velocity(id));
}

void BodySetVelocity(Params params) {
    // Read only for its check, so a bad id type is reported ahead of a bad vector; ModelArg reads
    // it again once the vector has passed.
    Arg<int>(params, 0);
    Vector3 velocity = FiniteVector3Arg(params, 1);
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetVelocity(id, velocity);
}

std::any BodyGetAngularVelocity(Params params) {
    int id = ModelArg(params, 0);
    return FromVector3(SceneCollisions::World().AngularVelocity(id));
}

void BodySetAngularVelocity(Params params) {
    Arg<int>(params, 0);
    Vector3 velocity = FiniteVector3Arg(params, 1);
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetAngularVelocity(id, velocity);
}

void BodyApplyImpulse(Params params) {
    Arg<int>(params, 0);
    Vector3 impulse = FiniteVector3Arg(params, 1);
    int id = ModelArg(params, 0);
    // No point is passed here; BodyApplyImpulseAt is the variant that supplies one.
    SceneCollisions::World().ApplyImpulse(id, impulse, std::nullopt);
}

void BodyApplyImpulseAt(Params params) {
    Arg<int>(params, 0);
    Vector3 impulse = FiniteVector3Arg(params, 1);
    Vector3 at = FiniteVector3Arg(params, 2);
    int id = ModelArg(params, 0);
    SceneCollisions::World().ApplyImpulse(id, impulse, at);
}

void BodySetFriction(Params params) {
    Arg<int>(params, 0);
    float friction = Arg<float>(params, 1);
    // 0 is accepted, unlike for a mass.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) ThrowArgumentValue(1, "a friction of 0 or more", friction);
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetFriction(id, friction);
}

void BodySetBounciness(Params params) {
    Arg<int>(params, 0);
    float bounciness = Arg<float>(params, 1);
    // Needs no finite check: infinity fails the upper bound and NaN fails both.
    if (!(bounciness >= 0.0f && bounciness <= 1.0f))
        ThrowArgumentValue(1, "a bounciness from 0 to 1", bounciness);
    int id = ModelArg(params, 0);
    SceneCollisions::World().SetBounciness(id, bounciness);
}

void PhysicsSetGravity(Params params) {
    Vector3 gravity = FiniteVector3Arg(params, 0);
    SceneCollisions::World().SetGravity(gravity);
}

std::any PhysicsGetGravity(Params) { return FromVector3(SceneCollisions::World().Gravity()); }

// Ids at positions 2n and 2n + 1 belong to one contact, so a reader must step by two.
std::any PhysicsContactsBegun(Params) { return Flat(SceneCollisions::World().ContactsBegun()); }

std::any PhysicsContactsEnded(Params) { return Flat(SceneCollisions::World().ContactsEnded()); }

}  // namespace World::Entries
