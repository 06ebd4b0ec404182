// Reading a bridge entry's argument list. Entries read fixed positions with
// an exact kind; a list or float list shorter than what an entry reads throws
// std::out_of_range instead of reading past its end, and a value of another
// kind throws std::bad_any_cast, each saying which argument and what it got
// (EntryErrors.h). The registration checks the list's length before the
// entry runs, so entries check float lists before any side effect.
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <vector>

#include "EntryErrors.h"
#include "raylib.h"

// Throws std::out_of_range unless `params` has at least `count` positions.
inline void NeedArgs(const std::vector<std::any>& params, std::size_t count) {
    if (params.size() < count) World::Entries::ThrowArgumentCount(count, params.size());
}

// Position `i` unboxed as exactly T (a copy).
template <class T>
T Arg(const std::vector<std::any>& params, std::size_t i) {
    NeedArgs(params, i + 1);
    if (const T* value = std::any_cast<T>(&params[i])) return *value;
    World::Entries::ThrowArgumentKind(i, typeid(T), params[i]);
}

// Position `i` as a float list of at least `count` elements; further
// elements are the caller's and are ignored.
inline const std::vector<float>& FloatsArg(const std::vector<std::any>& params, std::size_t i, std::size_t count) {
    NeedArgs(params, i + 1);
    const auto* values = std::any_cast<std::vector<float>>(&params[i]);
    if (values == nullptr) World::Entries::ThrowArgumentKind(i, typeid(std::vector<float>), params[i]);
    if (values->size() < count) World::Entries::ThrowFloatCount(i, count, values->size());
    return *values;
}

// Position `i`'s first three floats as x, y, z.
inline Vector3 Vector3Arg(const std::vector<std::any>& params, std::size_t i) {
    const std::vector<float>& v = FloatsArg(params, i, 3);
    return Vector3{v[0], v[1], v[2]};
}

// Position `i`'s first two floats as x, y.
inline Vector2 Vector2Arg(const std::vector<std::any>& params, std::size_t i) {
    const std::vector<float>& v = FloatsArg(params, i, 2);
    return Vector2{v[0], v[1]};
}

inline std::vector<float> FromVector3(Vector3 v) { return {v.x, v.y, v.z}; }

inline std::vector<float> FromVector2(Vector2 v) { return {v.x, v.y}; }
