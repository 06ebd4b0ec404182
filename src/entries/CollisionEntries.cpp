// Rays, picking and overlaps against the collision world: entries beside
// the 95. The first of them builds the world (SceneCollisions.h). Every
// argument is read and checked before the world is asked: a NaN or an
// infinity anywhere, a direction of length 0 or a distance of 0 or less is
// refused with the position it was given at.
#include <fmt/format.h>

#include <cmath>

#include "CollisionArgs.h"
#include "Entries.h"
#include "Global.h"
#include "Params.h"
#include "SceneCollisions.h"
#include "raymath.h"

namespace World::Entries {

namespace {

// The instances a ray skips: the ids in the list at position `list`, and
// everything under them when the bool at `under` says so.
std::unordered_set<int> Ignored(const Params& params, std::size_t list, std::size_t under) {
    std::vector<int> ids = Arg<std::vector<int>>(params, list);
    bool below = Arg<bool>(params, under);
    std::unordered_set<int> ignored;
    for (int id : ids) SceneCollisions::Collect(id, below, ignored);
    return ignored;
}

// No hit: an empty list; else id, point, normal and distance (8 numbers).
std::vector<double> HitResult(const std::optional<Physics::Hit>& hit) {
    if (!hit) return {};
    return {double(hit->id),       hit->point.x,  hit->point.y,  hit->point.z,
            hit->normal.x,         hit->normal.y, hit->normal.z, hit->distance};
}

}  // namespace

std::any PhysicsRaycast(Params params) {
    Vector3 origin = FiniteVector3Arg(params, 0);
    Vector3 direction = DirectionArg(params, 1);
    float distance = DistanceArg(params, 2);
    std::unordered_set<int> ignored = Ignored(params, 3, 4);
    return HitResult(SceneCollisions::World().Raycast(origin, direction, distance, ignored));
}

// Through the camera the next frame is drawn with, as the renderer
// projects it: the window's aspect, the vertical field of view (or, for an
// orthographic camera, the height it shows).
std::any PhysicsPick(Params params) {
    Vector2 point = FiniteVector2Arg(params, 0);
    float distance = DistanceArg(params, 1);
    std::unordered_set<int> ignored = Ignored(params, 2, 3);
    const Camera3D& camera = GameCamera;
    Vector3 forward = Vector3Subtract(camera.target, camera.position);
    forward = Vector3Length(forward) < 1e-6f ? Vector3{0.0f, 0.0f, -1.0f} : Vector3Normalize(forward);
    Vector3 up = Vector3Length(camera.up) < 1e-6f ? Vector3{0.0f, 1.0f, 0.0f} : camera.up;
    if (Vector3Length(Vector3CrossProduct(forward, up)) < 1e-5f)
        up = std::fabs(forward.y) < 0.99f ? Vector3{0.0f, 1.0f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
    const Vector3 right = Vector3Normalize(Vector3CrossProduct(forward, up));
    const Vector3 upward = Vector3CrossProduct(right, forward);
    // Without a window (a host under test), the size the host opens.
    const float width = GetScreenWidth() > 0 ? float(GetScreenWidth()) : 1280.0f;
    const float height = GetScreenHeight() > 0 ? float(GetScreenHeight()) : 800.0f;
    const float aspect = width / height;
    const float x = 2.0f * point.x / width - 1.0f;
    const float y = 1.0f - 2.0f * point.y / height;
    Vector3 origin = camera.position;
    Vector3 direction = forward;
    if (camera.projection == CAMERA_ORTHOGRAPHIC) {
        const float half = std::max(camera.fovy, 1e-3f) * 0.5f;
        origin = Vector3Add(origin, Vector3Add(Vector3Scale(right, x * half * aspect), Vector3Scale(upward, y * half)));
    } else {
        const float tanHalf = std::tan(std::clamp(camera.fovy, 1.0f, 179.0f) * DEG2RAD * 0.5f);
        direction = Vector3Add(forward, Vector3Add(Vector3Scale(right, x * tanHalf * aspect),
                                                   Vector3Scale(upward, y * tanHalf)));
    }
    return HitResult(SceneCollisions::World().Raycast(origin, direction, distance, ignored));
}

std::any PhysicsOverlapBox(Params params) {
    Vector3 centre = FiniteVector3Arg(params, 0);
    Vector3 size = FiniteVector3Arg(params, 1);
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
        throw BadValueError(fmt::format("argument 2 must be a size above 0 on every axis, got {{{}, {}, {}}}",
                                        size.x, size.y, size.z));
    Vector3 angles = FiniteVector3Arg(params, 2);
    return SceneCollisions::World().OverlapBox(centre, size, QuaternionFromEuler(angles.x, angles.y, angles.z));
}

std::any PhysicsOverlapSphere(Params params) {
    Vector3 centre = FiniteVector3Arg(params, 0);
    float radius = Arg<float>(params, 1);
    if (!(radius > 0.0f) || !std::isfinite(radius)) ThrowArgumentValue(1, "a radius above 0", radius);
    return SceneCollisions::World().OverlapSphere(centre, radius);
}

}  // namespace World::Entries
