// Arguments of the collision and body entries, read and checked: a value
// that is not finite would poison the collision world, so each is refused
// with its position (BadValueError).
#pragma once

#include <fmt/format.h>

#include <cmath>

#include "CollisionWorld.h"
#include "Params.h"

namespace World::Entries {

inline Vector3 FiniteVector3Arg(const std::vector<std::any>& params, std::size_t i) {
    Vector3 v = Vector3Arg(params, i);
    if (!Physics::Finite(v))
        throw BadValueError(fmt::format("argument {} must be finite, got {{{}, {}, {}}}", i + 1, v.x, v.y, v.z));
    return v;
}

inline Vector2 FiniteVector2Arg(const std::vector<std::any>& params, std::size_t i) {
    Vector2 v = Vector2Arg(params, i);
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        throw BadValueError(fmt::format("argument {} must be finite, got {{{}, {}}}", i + 1, v.x, v.y));
    return v;
}

// A ray's direction: finite and not of length 0.
inline Vector3 DirectionArg(const std::vector<std::any>& params, std::size_t i) {
    Vector3 v = FiniteVector3Arg(params, i);
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        throw BadValueError(fmt::format("argument {} must be a direction, not of length 0", i + 1));
    return v;
}

// A ray's length: above 0 and finite.
inline float DistanceArg(const std::vector<std::any>& params, std::size_t i) {
    float d = Arg<float>(params, i);
    if (!(d > 0.0f) || !std::isfinite(d)) ThrowArgumentValue(i, "a distance above 0", d);
    return d;
}

}  // namespace World::Entries
