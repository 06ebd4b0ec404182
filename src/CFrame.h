// A coordinate frame: an orientation quaternion and a position. It lives
// inside instance variables and is changed in place, because the model
// buffers hold raw pointers to both fields.
#pragma once

#include <cstddef>

#include "raylib.h"

class CFrame {
public:
    Quaternion Rotation;
    Vector3 Position;

    // No rotation, at the origin.
    CFrame();

    // Directions of local +X, +Y and +Z in world space.
    Vector3 RightVector();
    Vector3 UpVector();
    Vector3 LookVector();
    // Euler angles of the rotation, in degrees.
    Vector3 Orientation();
    // The model matrix: rotation first, then translation (in m12..m14).
    Matrix Transform();
    // Turns about the frame's own axes by an Euler increment in radians.
    void RotateBy(Vector3 angle);
    // Replaces the rotation with Euler angles in radians.
    void RotateTo(Vector3 angle);
    // Moves along world axes.
    void MoveBy(Vector3 offset);
    void MoveTo(Vector3 pos);
};

// The buffers copy whole values through pointers to the two fields.
static_assert(offsetof(CFrame, Rotation) == 0);
static_assert(offsetof(CFrame, Position) == 16);
static_assert(sizeof(CFrame) == 28);
