// Reading a bridge entry's argument list. Entries read fixed positions with
// an exact kind; a list or float list shorter than what an entry reads throws
// std::out_of_range instead of reading past its end, and a value of another
// kind throws std::bad_any_cast. Entries check lengths before any side effect.
#pragma once

#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "raylib.h"

// Throws std::out_of_range unless `params` has at least `count` positions.
inline void NeedArgs(const std::vector<std::any>& params, std::size_t count) {
    if (params.size() < count)
        throw std::out_of_range(
            fmt::format("bridge entry reads {} arguments but was given {}", count, params.size()));
}

// Position `i` unboxed as exactly T (a copy).
template <class T>
T Arg(const std::vector<std::any>& params, std::size_t i) {
    return std::any_cast<T>(params.at(i));
}

// The first three elements as x, y, z; further elements are ignored.
inline Vector3 ToVector3(const std::vector<float>& v) { return Vector3{v.at(0), v.at(1), v.at(2)}; }

inline std::vector<float> FromVector3(Vector3 v) { return {v.x, v.y, v.z}; }

inline std::vector<float> FromVector2(Vector2 v) { return {v.x, v.y}; }
