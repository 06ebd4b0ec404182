/*
 * Keeps an orientation as a quaternion and derives direction vectors, Euler angles and the model
 * matrix from it on each call, with nothing cached, so a change to either field shows in the next
 * result.
 */
#include "CFrame.h"

#include "raymath.h"

CFrame::CFrame() : Rotation(QuaternionFromEuler(0.0f, 0.0f, 0.0f)), Position{0.0f, 0.0f, 0.0f} {}

Vector3 CFrame::RightVector() { return Vector3RotateByQuaternion(Vector3{1.0f, 0.0f, 0.0f}, Rotation); }

Vector3 CFrame::UpVector() { return Vector3RotateByQuaternion(Vector3{0.0f, 1.0f, 0.0f}, Rotation); }

Vector3 CFrame::LookVector() { return Vector3RotateByQuaternion(Vector3{0.0f, 0.0f, 1.0f}, Rotation); }

Vector3 CFrame::Orientation() {
    Vector3 euler = QuaternionToEuler(Rotation);
    return Vector3{euler.x * RAD2DEG, euler.y * RAD2DEG, euler.z * RAD2DEG};
}

Matrix CFrame::Transform() {
    Matrix translation = MatrixTranslate(Position.x, Position.y, Position.z);
    Matrix rotation = MatrixRotateXYZ(QuaternionToEuler(Rotation));
    // raymath applies the left operand first; swapped, the position itself would be rotated about
    // the world origin.
    return MatrixMultiply(rotation, translation);
}

void CFrame::RotateBy(Vector3 angle) {
    Quaternion increment = QuaternionFromEuler(angle.x, angle.y, angle.z);
    // The increment stands on the right, so it acts in the frame's own axes; on the left it would
    // turn about the world's.
    Rotation = QuaternionMultiply(Rotation, increment);
}

void CFrame::RotateTo(Vector3 angle) { Rotation = QuaternionFromEuler(angle.x, angle.y, angle.z); }

void CFrame::MoveBy(Vector3 offset) { Position = Vector3Add(Position, offset); }

void CFrame::MoveTo(Vector3 pos) { Position = pos; }
