// Rays against box models: a closed box is met as a box, not through its
// triangles, and must meet every ray exactly as its triangles would. Each
// case is cast twice, at a box model and at the same triangles with one
// more of no area off the corners (so not a box, and met triangle by
// triangle), with the instance turned, stretched, mirrored and off its
// model's centre. Boxes that are not closed from outside (a room, an open
// crate) keep their triangles' answers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CollisionWorld.h"

namespace {

using Physics::CollisionWorld;
using Physics::ModelTriangles;

// The box from `low` to `high`, two triangles a face, counter-clockwise
// seen from outside (`inward`: from inside); `open` leaves the top out;
// `asTriangles` adds a triangle of no area at the middle of the top.
ModelTriangles BoxTriangles(Vector3 low, Vector3 high, bool inward = false, bool open = false,
                            bool asTriangles = false) {
    ModelTriangles box;
    for (int c = 0; c < 8; ++c) {
        box.vertices.push_back(c & 1 ? high.x : low.x);
        box.vertices.push_back(c & 2 ? high.y : low.y);
        box.vertices.push_back(c & 4 ? high.z : low.z);
    }
    // Corner c has x from bit 0, y from bit 1, z from bit 2.
    const int faces[6][4] = {
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    for (int f = 0; f < 6; ++f) {
        if (open && f == 3) continue;
        const int* q = faces[f];
        for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) box.indices.push_back(t);
    }
    if (inward)
        for (std::size_t t = 0; t < box.indices.size(); t += 3) std::swap(box.indices[t + 1], box.indices[t + 2]);
    if (asTriangles) {
        box.vertices.insert(box.vertices.end(), {(low.x + high.x) / 2, high.y, (low.z + high.z) / 2});
        for (int i = 0; i < 3; ++i) box.indices.push_back(8);
    }
    return box;
}

// One instance of one model in a world of its own.
struct Placed {
    CollisionWorld world;
    Quaternion rotation;
    Vector3 position, scale;
    Placed(const ModelTriangles& model, Quaternion rotation, Vector3 position, Vector3 scale)
        : rotation(rotation), position(position), scale(scale) {
        world.SetModel("m", model);
        world.Place(1, "m", {&this->rotation, &this->position, &this->scale});
    }
    std::optional<Physics::Hit> Ray(Vector3 origin, Vector3 direction, float distance = 50) {
        return world.Raycast(origin, direction, distance, {});
    }
};

Quaternion AxisAngle(Vector3 axis, float angle) {
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const float s = std::sin(angle / 2) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

void ExpectSame(const std::optional<Physics::Hit>& box, const std::optional<Physics::Hit>& triangles) {
    ASSERT_EQ(box.has_value(), triangles.has_value());
    if (!box) return;
    EXPECT_NEAR(box->point.x, triangles->point.x, 1e-4f);
    EXPECT_NEAR(box->point.y, triangles->point.y, 1e-4f);
    EXPECT_NEAR(box->point.z, triangles->point.z, 1e-4f);
    EXPECT_NEAR(box->normal.x, triangles->normal.x, 1e-4f);
    EXPECT_NEAR(box->normal.y, triangles->normal.y, 1e-4f);
    EXPECT_NEAR(box->normal.z, triangles->normal.z, 1e-4f);
    EXPECT_NEAR(box->distance, triangles->distance, 1e-4f);
}

const Vector3 Low{-0.5f, 0, -0.25f}, High{1.5f, 1, 0.75f};  // off its origin

TEST(BoxRays, AClosedBoxIsMetAsItsTrianglesAreTurnedStretchedAndMirrored) {
    const struct {
        const char* what;
        Quaternion rotation;
        Vector3 position, scale;
    } placements[] = {
        {"as modelled", {0, 0, 0, 1}, {0, 0, 0}, {1, 1, 1}},
        {"turned about a slant, stretched, moved", AxisAngle({1, 2, 0.5f}, 0.7f), {3, -1, 2}, {2, 0.5f, 3}},
        {"mirrored on x", AxisAngle({0, 1, 0}, 0.3f), {-2, 1, 0}, {-1.5f, 1, 1}},
        {"mirrored on all three", {0, 0, 0, 1}, {0, 0, 0}, {-1, -2, -1}},
        {"tiny", AxisAngle({0, 0, 1}, 1.1f), {0.5f, 0.5f, 0.5f}, {1e-3f, 1e-3f, 1e-3f}},
    };
    for (const auto& p : placements) {
        SCOPED_TRACE(p.what);
        Placed box(BoxTriangles(Low, High), p.rotation, p.position, p.scale);
        Placed triangles(BoxTriangles(Low, High, false, false, true), p.rotation, p.position, p.scale);
        // Rays from all round at points in and just beyond the box's bounds
        // as placed (centre and reach from its own answers).
        const float reach = 3.0f * std::max({std::abs(p.scale.x), std::abs(p.scale.y), std::abs(p.scale.z)});
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        int hits = 0, misses = 0;
        // A mirrored instance's faces are told front from back as modelled,
        // and its normals are the model's turned, not mirrored.
        const int mirrored = (p.scale.x < 0) + (p.scale.y < 0) + (p.scale.z < 0);
        for (int r = 0; r < 300; ++r) {
            const Vector3 target{p.position.x + reach * 0.5f * unit(random), p.position.y + reach * 0.5f * unit(random),
                                 p.position.z + reach * 0.5f * unit(random)};
            const Vector3 origin{target.x + reach * unit(random), target.y + reach * unit(random),
                                 target.z + reach * unit(random)};
            const Vector3 way{target.x - origin.x, target.y - origin.y, target.z - origin.z};
            SCOPED_TRACE(r);
            auto met = box.Ray(origin, way, 4 * reach);
            ExpectSame(met, triangles.Ray(origin, way, 4 * reach));
            (met ? hits : misses)++;
            if (met && mirrored == 0) {
                // The normal faces the ray.
                EXPECT_LT(met->normal.x * way.x + met->normal.y * way.y + met->normal.z * way.z, 0.0f);
            }
        }
        EXPECT_GT(hits, 30);
        EXPECT_GT(misses, 30);
    }
}

TEST(BoxRays, EdgesFacesAndInsidesOfABoxAsModelled) {
    Placed box(BoxTriangles(Low, High), {0, 0, 0, 1}, {0, 0, 0}, {2, 1, 1});
    Placed triangles(BoxTriangles(Low, High, false, false, true), {0, 0, 0, 1}, {0, 0, 0}, {2, 1, 1});
    // Placed it spans x -1..3, y 0..1, z -0.25..0.75.
    const struct {
        const char* what;
        Vector3 origin, direction;
        bool hit;
        Vector3 point, normal;
        float distance;
    } cases[] = {
        {"onto the top", {1, 5, 0}, {0, -1, 0}, true, {1, 1, 0}, {0, 1, 0}, 4},
        {"onto the stretched end", {-5, 0.5f, 0}, {1, 0, 0}, true, {-1, 0.5f, 0}, {-1, 0, 0}, 4},
        {"onto the far side, slanting", {1, 0.5f, 3.75f}, {0, 0, -3}, true, {1, 0.5f, 0.75f}, {0, 0, 1}, 3},
        {"along the top edge, grazing it", {-5, 1, 0.75f}, {1, 0, 0}, false, {}, {}, 0},
        {"along the top face, grazing it", {-5, 1, 0}, {1, 0, 0}, false, {}, {}, 0},
        {"just under the top edge", {-5, 0.999f, 0.749f}, {1, 0, 0}, true, {-1, 0.999f, 0.749f}, {-1, 0, 0}, 4},
        {"from inside, outwards", {1, 0.5f, 0}, {0, 1, 0}, false, {}, {}, 0},
        {"from inside, through the long way", {-0.9f, 0.5f, 0}, {1, 0, 0}, false, {}, {}, 0},
        {"from a point on its face, inwards", {1, 1, 0}, {0, -1, 0}, false, {}, {}, 0},
        {"away from it", {1, 2, 0}, {0, 1, 0}, false, {}, {}, 0},
        {"stopping short of it", {1, 5, 0}, {0, -1, 0}, false, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float distance = std::string(c.what) == "stopping short of it" ? 3.99f : 20.0f;
        auto met = box.Ray(c.origin, c.direction, distance);
        ExpectSame(met, triangles.Ray(c.origin, c.direction, distance));
        ASSERT_EQ(met.has_value(), c.hit);
        if (!met) continue;
        EXPECT_EQ(met->id, 1);
        EXPECT_NEAR(met->point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(met->point.y, c.point.y, 1e-5f);
        EXPECT_NEAR(met->point.z, c.point.z, 1e-5f);
        EXPECT_NEAR(met->normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(met->normal.y, c.normal.y, 1e-5f);
        EXPECT_NEAR(met->normal.z, c.normal.z, 1e-5f);
        EXPECT_NEAR(met->distance, c.distance, 1e-5f);
    }
}

TEST(BoxRays, ABoxNotClosedFromOutsideKeepsItsTrianglesAnswers) {
    // A room: its walls face in, so a ray from inside meets the wall ahead
    // and one from outside passes the near wall and meets the far one.
    Placed room(BoxTriangles({-2, 0, -2}, {2, 3, 2}, true), {0, 0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    auto wall = room.Ray({0, 1, 0}, {1, 0, 0});
    ASSERT_TRUE(wall.has_value());
    EXPECT_NEAR(wall->point.x, 2, 1e-5f);
    EXPECT_NEAR(wall->normal.x, -1, 1e-5f);
    auto far = room.Ray({-5, 1, 0}, {1, 0, 0});
    ASSERT_TRUE(far.has_value());
    EXPECT_NEAR(far->point.x, 2, 1e-5f);
    EXPECT_NEAR(far->distance, 7, 1e-5f);
    // An open crate: down through its missing top, its floor is met from
    // inside, which is its back; from the side, its wall.
    Placed crate(BoxTriangles({-1, 0, -1}, {1, 1, 1}, false, true), {0, 0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(crate.Ray({0, 5, 0}, {0, -1, 0}).has_value());
    auto side = crate.Ray({-5, 0.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(side.has_value());
    EXPECT_NEAR(side->point.x, -1, 1e-5f);
    EXPECT_NEAR(side->normal.x, -1, 1e-5f);
}

}  // namespace
