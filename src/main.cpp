#include "Lifecycle.h"
#include "raylib.h"

int main() {
    Lifecycle::Start();
    while (!WindowShouldClose()) Lifecycle::Frame();
    Lifecycle::Stop();
    return 0;
}
