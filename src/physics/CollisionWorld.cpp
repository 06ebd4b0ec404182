#include "CollisionWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace Physics {

namespace {

// What a Model's object is as a rigid body, if one. Bullet's upcast reads
// the object's type, so a Model with no object (no triangles, a scale of 0,
// a frame not finite) is asked here, not there.
btRigidBody* BodyOf(btCollisionObject* object) { return object ? btRigidBody::upcast(object) : nullptr; }

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ray(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A frame's turn as Bullet takes it: unit length (a frame's quaternion may
// have drifted), and none for a zero one.
btQuaternion Turn(Quaternion q) {
    btQuaternion t(q.x, q.y, q.z, q.w);
    btScalar length = t.length();
    if (!(length > 1e-12f)) return btQuaternion::getIdentity();
    return t / length;
}

btTransform TransformOf(Quaternion rotation, Vector3 position) { return btTransform(Turn(rotation), Bt(position)); }

// No component 0 and nothing infinite: a shape that can be built.
bool UsableScale(Vector3 s) { return Finite(s) && s.x != 0.0f && s.y != 0.0f && s.z != 0.0f; }

constexpr std::size_t MaxHullPoints = 4096;

// Two surfaces meeting: the bouncier one decides how they bounce (a ball
// bounces on a floor that was never given a bounciness), and friction is
// the mean of the two in proportion (ice on anything slides).
btScalar CombinedBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(a->getFriction() * b->getFriction());
}

// A box sliding or landing on a mesh meets the edges between its
// triangles too, and their normals (sideways) make it hop and drift where
// the surface is flat: each contact with a triangle is turned to the
// normal the mesh has there. Either side may be the mesh.
bool SmoothMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB) {
    btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
    return true;
}

}  // namespace

struct CollisionWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

struct CollisionWorld::ModelShape {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::unique_ptr<btTriangleInfoMap> edges;  // the angles at its inner edges
    btVector3 low, high;
    // Every vertex on a corner of the bounds: a box, simulated as one.
    bool box = false;
    // A box whose triangles cover all six faces, each from outside: what a
    // ray meets is the box itself, found without walking the triangles.
    bool closed = false;
    // The vertices once each (at most HullPoints of them), for a dynamic
    // body's convex hull: made for the first one.
    std::vector<btVector3> points;
};

namespace {

// Whether a box model's triangles (every vertex on a corner) close it as
// drawn: each one lies on a face and faces out of it, and each face is
// covered by two that meet along one of its diagonals. A room (faces
// turned in), an open crate or a box with a triangle across its inside is
// left to its triangles. Triangles of no area are never met and count for
// nothing.
bool ClosedBox(const CollisionWorld::ModelShape& shape) {
    auto corner = [&](int index) {
        const float* v = &shape.vertices[3 * std::size_t(index)];
        return btVector3(v[0], v[1], v[2]);
    };
    std::array<unsigned, 6> omitted{};  // per face, the corners some triangle leaves out
    for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        const btVector3 p[3] = {corner(shape.indices[t]), corner(shape.indices[t + 1]), corner(shape.indices[t + 2])};
        const btVector3 normal = (p[1] - p[0]).cross(p[2] - p[0]);
        if (normal.length2() == 0) continue;
        int axis = -1;
        for (int a = 0; a < 3 && axis < 0; ++a)
            if (p[0][a] == p[1][a] && p[0][a] == p[2][a]) axis = a;
        if (axis < 0) return false;
        const bool high = p[0][axis] == shape.high[axis];
        if ((normal[axis] > 0) != high) return false;
        // The face's corners by their sides on the other two axes: 0 and 3
        // are opposite, as are 1 and 2.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        unsigned used = 0;
        for (const btVector3& q : p) used |= 1u << ((q[u] == shape.high[u]) + 2 * (q[v] == shape.high[v]));
        omitted[2 * axis + high] |= ~used & 0xFu;
    }
    return std::all_of(omitted.begin(), omitted.end(),
                       [](unsigned m) { return (m & 0b1001u) == 0b1001u || (m & 0b0110u) == 0b0110u; });
}

}  // namespace

struct CollisionWorld::Object {
    int id = 0;
    std::string model;
    Placement at;
    // The frame and scale the Bullet object was built or moved with.
    Quaternion rotation{0, 0, 0, 1};
    Vector3 position{};
    Vector3 scale{};
    BodyKind kind = BodyKind::Static;
    float mass = 0.0f;
    float friction = 0.5f;
    float bounciness = 0.0f;
    btVector3 velocity{0, 0, 0};
    btVector3 angular{0, 0, 0};
    bool moved = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> inner;  // a compound's child
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
};

CollisionWorld::CollisionWorld() : bullet_(std::make_unique<Bullet>()) {
    // A box meeting a triangle face on gets a whole manifold of points at
    // once, not one a step: with one it lands on a corner, tips and drifts.
    bullet_->configuration.setConvexConvexMultipointIterations();
    bullet_->world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects are moved by Sync alone: the simulation's own pass
    // over every object's bounds would cost a scene of 100,000 Models
    // each step for nothing.
    bullet_->world.setForceUpdateAllAabbs(false);
    // A moved object's new pairs are looked for once a step, not at every
    // move: a module moving 10,000 Models a frame would otherwise search
    // the tree 10,000 times for pairs only the simulation reads.
    bullet_->broadphase.m_deferedcollide = true;
    gCalculateCombinedRestitutionCallback = CombinedBounciness;
    gCalculateCombinedFrictionCallback = CombinedFriction;
    gContactAddedCallback = SmoothMeshContact;
}

CollisionWorld::~CollisionWorld() {
    for (auto& [id, object] : objects_) Unbuild(*object);
}

// ---- Models ------------------------------------------------------------------------

void CollisionWorld::SetModel(const std::string& model, const ModelTriangles& triangles) {
    auto shape = std::make_unique<ModelShape>();
    if (!triangles.Empty()) {
        shape->vertices = triangles.vertices;
        shape->indices = triangles.indices;
        const int vertexCount = static_cast<int>(shape->vertices.size() / 3);
        shape->mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(shape->indices.size() / 3), shape->indices.data(), 3 * int(sizeof(int)), vertexCount,
            shape->vertices.data(), 3 * int(sizeof(float)));
        shape->bvh = std::make_unique<btBvhTriangleMeshShape>(shape->mesh.get(), true, true);
        shape->edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(shape->bvh.get(), shape->edges.get());
        shape->low = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        shape->high = -shape->low;
        for (int v = 0; v < vertexCount; ++v) {
            btVector3 p(shape->vertices[3 * v], shape->vertices[3 * v + 1], shape->vertices[3 * v + 2]);
            shape->low.setMin(p);
            shape->high.setMax(p);
        }
        shape->box = true;
        for (int v = 0; v < vertexCount && shape->box; ++v)
            for (int axis = 0; axis < 3; ++axis) {
                const float c = shape->vertices[3 * v + axis];
                if (c != shape->low[axis] && c != shape->high[axis]) shape->box = false;
            }
        const btVector3 extent = shape->high - shape->low;
        if (extent.x() <= 0 || extent.y() <= 0 || extent.z() <= 0) shape->box = false;
        shape->closed = shape->box && ClosedBox(*shape);
    }
    // The objects let go of the old shape before it goes.
    for (auto& [id, object] : objects_)
        if (object->model == model) Unbuild(*object);
    models_[model] = std::move(shape);
    for (auto& [id, object] : objects_)
        if (object->model == model) Build(*object);
}

void CollisionWorld::RemoveModel(const std::string& model) {
    auto found = models_.find(model);
    if (found == models_.end()) return;
    for (auto& [id, object] : objects_)
        if (object->model == model) Unbuild(*object);
    models_.erase(found);
}

bool CollisionWorld::HasModel(const std::string& model) const { return models_.contains(model); }

// ---- Objects -----------------------------------------------------------------------

CollisionWorld::Object* CollisionWorld::Find(int id) {
    auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : found->second.get();
}

const CollisionWorld::Object* CollisionWorld::Find(int id) const {
    auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : found->second.get();
}

void CollisionWorld::Unbuild(Object& object) {
    if (!object.object) return;
    if (auto* body = BodyOf(object.object.get())) {
        object.velocity = body->getLinearVelocity();
        object.angular = body->getAngularVelocity();
        bullet_->world.removeRigidBody(body);
    } else {
        bullet_->world.removeCollisionObject(object.object.get());
    }
    object.object.reset();
    object.motion.reset();
    object.shape.reset();
    object.inner.reset();
    dynamic_.erase(object.id);
}

void CollisionWorld::HullPoints(ModelShape& shape) {
    if (!shape.points.empty()) return;
    std::set<std::array<float, 3>> unique;
    for (std::size_t v = 0; v + 2 < shape.vertices.size(); v += 3)
        unique.insert({shape.vertices[v], shape.vertices[v + 1], shape.vertices[v + 2]});
    // Every n-th of a dense mesh: the hull of a subset lies inside, a little.
    const std::size_t every = std::max<std::size_t>(1, (unique.size() + MaxHullPoints - 1) / MaxHullPoints);
    std::size_t i = 0;
    for (const auto& p : unique)
        if (i++ % every == 0) shape.points.emplace_back(p[0], p[1], p[2]);
}

// Builds the Bullet object for what the instance's variables say now; no
// object for a model without triangles, a scale with a 0 in it or a frame
// that is not finite.
void CollisionWorld::Build(Object& object) {
    Unbuild(object);
    if (object.at.rotation == nullptr) return;
    object.rotation = *object.at.rotation;
    object.position = *object.at.position;
    object.scale = *object.at.scale;
    auto model = models_.find(object.model);
    if (model == models_.end() || !model->second->bvh) return;
    if (!UsableScale(object.scale) || !Finite(object.rotation) || !Finite(object.position)) return;
    const ModelShape& shape = *model->second;
    const btVector3 scale = Bt(object.scale);
    const btTransform frame = TransformOf(object.rotation, object.position);

    // Static: the triangles themselves. A body: its convex hull (a box model
    // as that box), which the simulation handles far better against the
    // meshes around it than a mesh of its own.
    const btVector3 size = (shape.high - shape.low) * scale.absolute();
    const btScalar thinnest = std::max<btScalar>(size[size.minAxis()], 1e-4f);
    if (object.kind == BodyKind::Static) {
        object.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shape.bvh.get(), scale);
    } else {
        if (shape.box) {
            const btVector3 centre = (shape.high + shape.low) * 0.5f * scale;
            auto box = std::make_unique<btBoxShape>(size * 0.5f);
            if (centre.fuzzyZero()) {
                object.shape = std::move(box);
            } else {
                auto compound = std::make_unique<btCompoundShape>();
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), centre), box.get());
                object.inner = std::move(box);
                object.shape = std::move(compound);
            }
        } else {
            HullPoints(*model->second);
            auto hull = std::make_unique<btConvexHullShape>(&shape.points[0].x(), int(shape.points.size()),
                                                            int(sizeof(btVector3)));
            hull->setLocalScaling(scale);
            hull->setMargin(std::min<btScalar>(0.04f, thinnest * 0.1f));
            object.shape = std::move(hull);
        }
    }

    if (object.kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        object.shape->calculateLocalInertia(object.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(object.mass, nullptr, object.shape.get(), inertia);
        info.m_startWorldTransform = frame;
        info.m_friction = object.friction;
        info.m_restitution = object.bounciness;
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(object.velocity);
        body->setAngularVelocity(object.angular);
        // A fast small body is swept as a sphere inside it between steps, so
        // it cannot pass through a thin floor in one step.
        body->setCcdMotionThreshold(thinnest * 0.25f);
        body->setCcdSweptSphereRadius(thinnest * 0.4f);
        body->setUserIndex(object.id);
        bullet_->world.addRigidBody(body.get());
        object.object = std::move(body);
        dynamic_.insert(object.id);
        return;
    }

    if (object.kind == BodyKind::Kinematic) {
        object.motion = std::make_unique<btDefaultMotionState>(frame);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, object.motion.get(), object.shape.get());
        info.m_friction = object.friction;
        info.m_restitution = object.bounciness;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserIndex(object.id);
        bullet_->world.addRigidBody(body.get());
        object.object = std::move(body);
        return;
    }

    auto still = std::make_unique<btCollisionObject>();
    still->setCollisionShape(object.shape.get());
    still->setWorldTransform(frame);
    still->setFriction(object.friction);
    still->setRestitution(object.bounciness);
    still->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    still->setUserIndex(object.id);
    // Rays meet a closed box as a box (see Raycast); contacts and overlaps
    // keep its triangles.
    if (shape.closed) still->setUserPointer(const_cast<ModelShape*>(&shape));
    bullet_->world.addCollisionObject(still.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    ++added_;
    // Asleep, the simulation leaves its bounds alone (see the constructor);
    // a static object never wakes.
    still->setActivationState(ISLAND_SLEEPING);
    object.object = std::move(still);
}

void CollisionWorld::Place(int id, const std::string& model, Placement placement) {
    std::unique_ptr<Object>& slot = objects_[id];
    if (!slot) {
        slot = std::make_unique<Object>();
        slot->id = id;
    }
    slot->model = model;
    slot->at = placement;
    Build(*slot);
}

void CollisionWorld::Remove(int id) {
    auto found = objects_.find(id);
    if (found == objects_.end()) return;
    Unbuild(*found->second);
    if (found->second->moved) std::erase(moved_, found->second.get());
    objects_.erase(found);
    // Never named again, not even as a contact that ended.
    auto involves = [id](const Pair& pair) { return pair.first == id || pair.second == id; };
    std::erase_if(touching_, involves);
    std::erase_if(begun_, involves);
    std::erase_if(ended_, involves);
}

void CollisionWorld::Detach(int id) {
    Object* object = Find(id);
    if (object == nullptr) return;
    Unbuild(*object);
    object->at = Placement{};
}

bool CollisionWorld::Contains(int id) const { return objects_.contains(id); }

void CollisionWorld::Moved(int id) { Moved(Find(id)); }

CollisionWorld::Object* CollisionWorld::Lookup(int id) { return Find(id); }

void CollisionWorld::Moved(Object* object) {
    if (object == nullptr || object->moved) return;
    object->moved = true;
    moved_.push_back(object);
}

void CollisionWorld::Sync() {
    // Objects added one by one leave the broadphase's tree lopsided, and
    // only a simulation step rebalances it, a little at a time: after many
    // additions it is rebuilt whole before the next query (rays through the
    // real game's scene take a tenth less). It costs about 5 µs an object,
    // so a scene too big to rebuild without a visible stall keeps its tree.
    constexpr std::size_t MaxRebuilt = 4096;
    if (added_ >= 64 && added_ * 4 >= objects_.size() && objects_.size() <= MaxRebuilt) {
        bullet_->broadphase.optimize();
        added_ = 0;
    }
    for (Object* object : moved_) {
        object->moved = false;
        if (object->at.rotation == nullptr) continue;
        const Quaternion rotation = *object->at.rotation;
        const Vector3 position = *object->at.position;
        const Vector3 scale = *object->at.scale;
        // A new scale, or a frame a shape cannot be placed with (or could not
        // be before): built afresh. A frame alone: moved.
        if (!object->object || !Same(scale, object->scale) || !Finite(rotation) || !Finite(position)) {
            Build(*object);
            continue;
        }
        if (Same(rotation, object->rotation) && Same(position, object->position)) continue;
        object->rotation = rotation;
        object->position = position;
        const btTransform frame = TransformOf(rotation, position);
        btCollisionObject* bullet = object->object.get();
        bullet->setWorldTransform(frame);
        if (object->kind == BodyKind::Kinematic) {
            // Where it was stays its interpolation frame: the next step
            // takes its velocity from the way it moved, and pushes with it.
            object->motion->setWorldTransform(frame);
        } else if (auto* body = BodyOf(bullet)) {
            body->setInterpolationWorldTransform(frame);
            body->activate(true);
        }
        bullet_->world.updateSingleAabb(bullet);
    }
    moved_.clear();
}

// ---- Queries -----------------------------------------------------------------------

namespace {

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    const std::unordered_set<int>& ignored;
    NearestRay(const btVector3& from, const btVector3& to, const std::unordered_set<int>& ignored)
        : ClosestRayResultCallback(from, to), ignored(ignored) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return ignored.empty() || !ignored.contains(object->getUserIndex());
    }
};

struct TouchingProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<int> ids;
    explicit TouchingProbe(const btCollisionObject* probe) : probe(probe) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 1e-4f) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                          : a->getCollisionObject();
        ids.push_back(other->getUserIndex());
        return 0;
    }
};

// Where the ray meets the inside of a closed box model, as a fraction of
// from..to, with the face's normal (the model's own, unscaled); none for a
// ray starting inside or on it, or one that only grazes a face, an edge or
// a corner. Cast where the box is its model's, unscaled, as the ray is cast
// through a model's triangles, so the two give the same.
bool EntersBox(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high,
               btScalar& fraction, btVector3& normal) {
    const btVector3 way = to - from;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (way[a] == 0) {
            if (!(from[a] > low[a] && from[a] < high[a])) return false;
            continue;
        }
        btScalar near = (low[a] - from[a]) / way[a], far = (high[a] - from[a]) / way[a];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = a;
        }
        leave = std::min(leave, far);
    }
    if (axis < 0 || !(enter > 0) || !(enter < leave) || !(enter < fraction)) return false;
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = way[axis] > 0 ? -1 : 1;
    return true;
}

// The broadphase's walk along the ray: a closed box is met as a box, any
// other shape through Bullet's own test for it.
struct RayWalk : btBroadphaseRayCallback {
    btTransform from, to;
    NearestRay& nearest;
    RayWalk(const btVector3& start, const btVector3& end, NearestRay& nearest)
        : from(btQuaternion::getIdentity(), start), to(btQuaternion::getIdentity(), end), nearest(nearest) {
        const btVector3 way = (end - start).normalized();
        for (int a = 0; a < 3; ++a) {
            m_rayDirectionInverse[a] = way[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / way[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0;
        }
        m_lambda_max = way.dot(end - start);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (nearest.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!nearest.needsCollision(object->getBroadphaseHandle())) return true;
        auto* box = static_cast<const CollisionWorld::ModelShape*>(object->getUserPointer());
        if (box == nullptr) {
            btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), nearest);
            return true;
        }
        const btTransform& frame = object->getWorldTransform();
        const btVector3 scale = object->getCollisionShape()->getLocalScaling();
        const btVector3 start = frame.invXform(from.getOrigin()) / scale;
        const btVector3 end = frame.invXform(to.getOrigin()) / scale;
        btScalar fraction = nearest.m_closestHitFraction;
        btVector3 normal;
        if (!EntersBox(start, end, box->low, box->high, fraction, normal)) return true;
        nearest.m_closestHitFraction = fraction;
        nearest.m_collisionObject = object;
        nearest.m_hitNormalWorld = frame.getBasis() * normal;
        nearest.m_hitPointWorld.setInterpolate3(nearest.m_rayFromWorld, nearest.m_rayToWorld, fraction);
        return true;
    }
};

}  // namespace

std::optional<Hit> CollisionWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           const std::unordered_set<int>& ignored) {
    Sync();
    const btVector3 from = Bt(origin);
    const btVector3 way = Bt(direction).normalized();
    const btVector3 to = from + way * maxDistance;
    // A ray that ends beyond what a float holds meets nothing it could name.
    if (!Finite(Ray(to))) return std::nullopt;
    NearestRay nearest(from, to, ignored);
    RayWalk walk(from, to, nearest);
    bullet_->broadphase.rayTest(from, to, walk);
    if (!nearest.hasHit()) return std::nullopt;
    Hit hit;
    hit.id = nearest.m_collisionObject->getUserIndex();
    hit.point = Ray(nearest.m_hitPointWorld);
    btVector3 normal = nearest.m_hitNormalWorld;
    if (normal.length2() > 0) normal.normalize();
    // A convex body's normal faces out of it, and so towards a ray from
    // outside; a face's faces its front, which is the one a ray meets.
    hit.normal = Ray(normal);
    hit.distance = float(nearest.m_closestHitFraction) * maxDistance;
    return hit;
}

namespace {

// The objects a probe shape placed at `at` touches, ids in increasing order.
std::vector<int> TouchedBy(btCollisionWorld& world, btCollisionShape& shape, const btTransform& at) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    TouchingProbe touching(&probe);
    world.contactTest(&probe, touching);
    std::vector<int>& ids = touching.ids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return std::move(ids);
}

}  // namespace

std::vector<int> CollisionWorld::OverlapBox(Vector3 centre, Vector3 size, Quaternion rotation) {
    Sync();
    btBoxShape box(Bt(size) * 0.5f);
    box.setMargin(0.0f);
    return TouchedBy(bullet_->world, box, TransformOf(rotation, centre));
}

std::vector<int> CollisionWorld::OverlapSphere(Vector3 centre, float radius) {
    Sync();
    btSphereShape sphere(radius);
    return TouchedBy(bullet_->world, sphere, btTransform(btQuaternion::getIdentity(), Bt(centre)));
}

// ---- Bodies ------------------------------------------------------------------------

void CollisionWorld::SetBody(int id, BodyKind kind, float mass) {
    Object* object = Find(id);
    if (object == nullptr) return;
    if (object->object) Unbuild(*object);
    object->kind = kind;
    object->mass = kind == BodyKind::Dynamic ? mass : 0.0f;
    if (kind != BodyKind::Dynamic) object->velocity = object->angular = btVector3(0, 0, 0);
    Build(*object);
}

BodyKind CollisionWorld::KindOf(int id) const {
    const Object* object = Find(id);
    return object ? object->kind : BodyKind::Static;
}

Vector3 CollisionWorld::Velocity(int id) const {
    const Object* object = Find(id);
    if (object == nullptr) return {};
    if (auto* body = BodyOf(object->object.get()); body && object->kind == BodyKind::Dynamic)
        return Ray(body->getLinearVelocity());
    return Ray(object->velocity);
}

Vector3 CollisionWorld::AngularVelocity(int id) const {
    const Object* object = Find(id);
    if (object == nullptr) return {};
    if (auto* body = BodyOf(object->object.get()); body && object->kind == BodyKind::Dynamic)
        return Ray(body->getAngularVelocity());
    return Ray(object->angular);
}

// Velocities are a dynamic body's alone: a kinematic body's come from how
// its frame moves, and a static one has none.
void CollisionWorld::SetVelocity(int id, Vector3 velocity) {
    Object* object = Find(id);
    if (object == nullptr || object->kind != BodyKind::Dynamic) return;
    object->velocity = Bt(velocity);
    if (auto* body = BodyOf(object->object.get())) {
        body->setLinearVelocity(object->velocity);
        body->activate(true);
    }
}

void CollisionWorld::SetAngularVelocity(int id, Vector3 velocity) {
    Object* object = Find(id);
    if (object == nullptr || object->kind != BodyKind::Dynamic) return;
    object->angular = Bt(velocity);
    if (auto* body = BodyOf(object->object.get())) {
        body->setAngularVelocity(object->angular);
        body->activate(true);
    }
}

void CollisionWorld::ApplyImpulse(int id, Vector3 impulse, std::optional<Vector3> at) {
    Object* object = Find(id);
    if (object == nullptr || object->kind != BodyKind::Dynamic) return;
    auto* body = BodyOf(object->object.get());
    if (body == nullptr) return;
    Sync();
    if (at) body->applyImpulse(Bt(impulse), Bt(*at) - body->getCenterOfMassPosition());
    else body->applyCentralImpulse(Bt(impulse));
    body->activate(true);
}

void CollisionWorld::SetFriction(int id, float friction) {
    Object* object = Find(id);
    if (object == nullptr) return;
    object->friction = friction;
    if (object->object) object->object->setFriction(friction);
}

void CollisionWorld::SetBounciness(int id, float bounciness) {
    Object* object = Find(id);
    if (object == nullptr) return;
    object->bounciness = bounciness;
    if (object->object) object->object->setRestitution(bounciness);
}

void CollisionWorld::SetGravity(Vector3 gravity) {
    bullet_->world.setGravity(Bt(gravity));
    for (int id : dynamic_)
        if (auto* body = BodyOf(Find(id)->object.get())) {
            body->setGravity(Bt(gravity));
            body->activate(true);
        }
}

Vector3 CollisionWorld::Gravity() const { return Ray(bullet_->world.getGravity()); }

// ---- Simulation --------------------------------------------------------------------

void CollisionWorld::Step(float seconds) {
    Sync();
    if (dynamic_.empty() || !(seconds > 0.0f)) {
        begun_.clear();
        ended_.clear();
        if (dynamic_.empty()) touching_.clear();
        return;
    }
    bullet_->world.stepSimulation(seconds, MaxSubSteps, StepSeconds);
    for (int id : dynamic_) {
        Object& object = *Find(id);
        auto* body = BodyOf(object.object.get());
        if (body == nullptr || !body->isActive()) continue;
        const btTransform& frame = body->getWorldTransform();
        const btQuaternion turn = frame.getRotation();
        const Quaternion rotation{float(turn.x()), float(turn.y()), float(turn.z()), float(turn.w())};
        const Vector3 position = Ray(frame.getOrigin());
        if (!Finite(rotation) || !Finite(position)) {
            // Overflowed (a gravity or an impulse beyond reason): the body
            // stops where it last was, and no frame is poisoned.
            const btTransform last = TransformOf(object.rotation, object.position);
            body->setWorldTransform(last);
            body->setInterpolationWorldTransform(last);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        object.rotation = rotation;
        object.position = position;
        *object.at.rotation = object.rotation;
        *object.at.position = object.position;
    }
    Contacts();
}

// The pairs touching now against those of the step before.
void CollisionWorld::Contacts() {
    std::vector<Pair> now;
    btDispatcher& dispatcher = *bullet_->world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        bool touches = false;
        for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
            touches = manifold->getContactPoint(p).getDistance() <= 0.01f;
        if (!touches) continue;
        int a = manifold->getBody0()->getUserIndex();
        int b = manifold->getBody1()->getUserIndex();
        now.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    begun_.clear();
    ended_.clear();
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(), std::back_inserter(begun_));
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(), std::back_inserter(ended_));
    touching_ = std::move(now);
}

}  // namespace Physics
