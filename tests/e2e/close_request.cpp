// The window manager's close button, without a window manager: the
// WM_DELETE_WINDOW protocol message sent straight to the client's window.
// Kept apart from the rest of the harness because Xlib's macros (None,
// Status, True) collide with ordinary names.
#include "harness.h"

#include <X11/Xlib.h>

namespace e2e {

bool RequestClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0;
}

}  // namespace e2e
