/*
 * Runs start, frames and stop in order, reading the exit code last.
 */
#include "Lifecycle.h"
#include "raylib.h"

int main() {
    Lifecycle::Start();
    while (Lifecycle::Running()) Lifecycle::Frame();
    Lifecycle::Stop();
    return Lifecycle::ExitCode();
}
