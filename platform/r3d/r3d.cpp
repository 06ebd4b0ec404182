// Placeholder: clears the frame; the full renderer replaces this file.
#include "r3d.h"

#include <epoxy/gl.h>

bool R3D_Init(int, int) { return true; }
void R3D_Begin(Camera3D) {
    glClearColor(0.55f, 0.7f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
void R3D_End(void) {}
