// Window, GL context, frame loop and on-screen text under a real X display.
// Each test opens its own window so close requests do not leak between them.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <SDL2/SDL.h>
// Xlib names its font handles Font, as the layer names its fonts.
#define Font XlibFont
#include <SDL2/SDL_syswm.h>
#undef Font

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core_state.h"
#include "raylib.h"
#include "screen_policy.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr const char* Title = "Vostrel v0.0.0";

struct Pixel {
    int r, g, b;
};

// Pixels of the back buffer, top-left origin, rows 0..h-1 from the top.
std::vector<Pixel> ReadTopLeft(int w, int h) {
    std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 4);
    // With alignment 1 the rows are packed tightly, which the index arithmetic below depends on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom, so the top h rows begin at GetRenderHeight() - h: for an
    // 800-row buffer and h = 60, at row 740.
    glReadPixels(0, GetRenderHeight() - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::vector<Pixel> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The lowest row comes first in raw, so the order is reversed here: with h = 60,
            // output row 0 is taken from raw row 59.
            const unsigned char* p = &raw[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            out[static_cast<size_t>(y) * w + x] = {p[0], p[1], p[2]};
        }
    }
    return out;
}

// Alpha is ignored and the match is exact, so a pixel blended between text and background equals
// neither colour.
bool Is(Pixel p, Color c) { return p.r == c.r && p.g == c.g && p.b == c.b; }

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::DisplaySet()) VOSTREL_NO_DISPLAY("needs an X display");
        // The flags are read when the window is created, so they have to be set before InitWindow.
        SetConfigFlags(FLAG_WINDOW_HIGHDPI | FLAG_VSYNC_HINT);
        InitWindow(Width, Height, Title);
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override {
        // Some tests leave a frame cap or another exit key behind; both are put back here so that
        // they cannot carry over into the next test's window.
        SetTargetFPS(0);
        SetExitKey(KEY_ESCAPE);
        CloseWindow();
    }

    // Draws the counter on black, as if the last frames had run at `fps`,
    // and returns the pixels around it.
    std::vector<Pixel> DrawCounter(int fps, int regionW, int regionH) {
        BeginDrawing();
        ClearBackground(BLACK);
        // One sample lasting 1 / fps seconds replaces the measured history, so the average comes
        // out as fps: for 60, one sample over 1/60 s. fps must not be 0, as the sum would become
        // infinite. The GetFPS check confirms that the layer derives the rate from these two
        // fields.
        auto& t = rlcore::State().time;
        t.samples = 1;
        t.sum = 1.0 / fps;
        EXPECT_EQ(GetFPS(), fps);
        DrawFPS(10, 10);
        // The pixels are fetched while the frame is still open; after the swap in EndDrawing the
        // back buffer is undefined.
        auto pixels = ReadTopLeft(regionW, regionH);
        EndDrawing();
        return pixels;
    }
};

TEST_F(WindowTest, OpensSizedTitledCoreContextWindow) {
    EXPECT_EQ(GetScreenWidth(), Width);
    EXPECT_EQ(GetScreenHeight(), Height);
    EXPECT_EQ(GetRenderWidth(), Width);  // no scaling on X11
    EXPECT_EQ(GetRenderHeight(), Height);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), Title);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);

    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Major and minor are folded into one number, so 3.3 becomes 33 and 4.6 becomes 46, and a
    // higher major version passes with any minor.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    int depth = 0, stencil = 0, doubleBuffer = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    // Depth and stencil are checked as minimums because a driver may grant more bits than were
    // asked for.
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(doubleBuffer, 1);
    EXPECT_FALSE(WindowShouldClose());
}

// Load can only slow frames down, so the cap is checked from below.
TEST_F(WindowTest, TargetFpsCapsTheFrameRate) {
    EXPECT_EQ(GetFPS(), 0);
    SetTargetFPS(50);
    double start = GetTime();
    for (int i = 0; i < 10; ++i) {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
        // 50 frames per second means 0.02 s each; the limit leaves 0.1 ms for timer rounding.
        EXPECT_GE(GetFrameTime(), 0.0199f);
    }
    // The total is taken from the clock as well, so frame times that are reported but not really
    // waited for would fail here.
    EXPECT_GE(GetTime() - start, 10 * 0.0199);
    EXPECT_GT(GetFPS(), 0);
    // A frame at the tolerated 0.0199 s corresponds to 50.25 frames per second, so the bound sits
    // just above 50.
    EXPECT_LE(GetFPS(), 51);
    EXPECT_FALSE(WindowShouldClose());
}

TEST_F(WindowTest, FpsCounterIsGreenTextInTheTopLeft) {
    constexpr int RegionW = 200, RegionH = 60;
    auto pixels = DrawCounter(60, RegionW, RegionH);
    // The extremes start outside the region, so the first green pixel replaces them. If none is
    // found, top stays 60 and bottom -1, and the height works out as -60, which fails the checks
    // below.
    int green = 0, other = 0, top = RegionH, bottom = -1, left = RegionW;
    for (int y = 0; y < RegionH; ++y) {
        for (int x = 0; x < RegionW; ++x) {
            Pixel p = pixels[static_cast<size_t>(y) * RegionW + x];
            if (Is(p, BLACK)) continue;
            if (Is(p, LIME)) {
                ++green;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
            } else {
                ++other;
            }
        }
    }
    EXPECT_GT(green, 150);
    // No pixel may differ from both black and LIME, which rules out soft, blended glyph edges.
    EXPECT_EQ(other, 0);
    EXPECT_GE(top, 10);  // placed from the top-left corner at (10, 10)
    // The range allows for a few blank rows above the digits within the line of text.
    EXPECT_LE(top, 12);
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 14);
    // Both end rows count, hence the + 1: green from row 10 to row 23 is 14 rows high.
    int height = bottom - top + 1;
    EXPECT_GE(height, 12);
    EXPECT_LE(height, 22);
}

TEST_F(WindowTest, FpsCounterColourFollowsFrameRate) {
    // The values sit on both sides of each threshold: 30 is the last green and 29 the first
    // orange, 15 the last orange and 14 the first red.
    const struct {
        int fps;
        Color colour;
    } cases[] = {{120, LIME}, {30, LIME}, {29, ORANGE}, {15, ORANGE}, {14, RED}, {1, RED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        auto pixels = DrawCounter(c.fps, 200, 60);
        int matching = 0, other = 0;
        for (Pixel p : pixels) {
            if (Is(p, c.colour)) ++matching;
            else if (!Is(p, BLACK)) ++other;
        }
        EXPECT_GT(matching, 100);
        EXPECT_EQ(other, 0);
    }
}

// Before any frame was measured the counter reads 0, in red.
TEST_F(WindowTest, FpsCounterStartsAtZero) {
    EXPECT_EQ(GetFPS(), 0);
    BeginDrawing();
    ClearBackground(BLACK);
    // DrawCounter cannot be used for this case, since it divides by the rate and writes a sample
    // of its own.
    DrawFPS(10, 10);
    auto pixels = ReadTopLeft(200, 60);
    EndDrawing();
    int red = 0;
    for (Pixel p : pixels) red += Is(p, RED);
    EXPECT_GT(red, 100);
}

TEST_F(WindowTest, TextLeavesCallersGlStateAlone) {
    // Real objects are bound so that the expected bindings are not zero; text drawing that merely
    // reset the bindings to 0 would be caught.
    GLuint vao = 0, vbo = 0, fbo = 0, tex = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The four viewport numbers all differ from each other and from the window's size, so a lost
    // or swapped value shows up.
    glViewport(3, 4, 50, 60);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Four different factors are used, so mixing up source and destination, or colour and alpha,
    // changes what is read back below.
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_DST_COLOR, GL_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);

    DrawText("state", 5, 5, 20, WHITE);

    GLint value = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), vbo);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), fbo);
    // The test never binds a program, so the one used for the text must have been unbound again.
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 3);
    EXPECT_EQ(viewport[1], 4);
    EXPECT_EQ(viewport[2], 50);
    EXPECT_EQ(viewport[3], 60);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0]);
    EXPECT_FALSE(mask[1]);
    // GL keeps an error flag until it is read, so this also covers errors raised by the set-up
    // calls above, not just by DrawText.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// The text goes to the screen even while the caller has its own target bound.
TEST_F(WindowTest, TextDrawsToTheDefaultFramebuffer) {
    GLuint fbo = 0, tex = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The target is only 4 by 4 pixels, so text at (100, 100) that went there would be clipped
    // away entirely and nothing would reach the screen.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    BeginDrawing();
    ClearBackground(BLACK);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    DrawText("HELLO", 100, 100, 40, SKYBLUE);
    // ReadTopLeft reads whichever framebuffer is bound, and GL_BACK is a valid read buffer only
    // for the default one, so that has to be bound again first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto pixels = ReadTopLeft(400, 200);
    EndDrawing();
    int matching = 0;
    for (Pixel p : pixels) matching += Is(p, SKYBLUE);
    EXPECT_GT(matching, 200);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
}

void PushKey(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the scancode is filled in and the keycode stays 0, so the layer has to recognise keys
    // by their position.
    e.key.keysym.scancode = scancode;
    // The event is addressed to the window of the current GL context, so a window must be open.
    // SDL copies the event into its queue, which is why a local variable will do.
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

// Pushed events take effect in EndDrawing, so press and release get a frame each and the layer
// sees the key go down before it comes up.
void Tap(SDL_Scancode scancode) {
    PushKey(scancode, true);
    EndDrawing();
    PushKey(scancode, false);
    EndDrawing();
}

TEST_F(WindowTest, EscapeAsksToClose) {
    Tap(SDL_SCANCODE_Q);
    EXPECT_FALSE(WindowShouldClose());
    Tap(SDL_SCANCODE_ESCAPE);
    // Tap has already run a further frame with the key released, so the close request must outlast
    // the key press that caused it.
    EXPECT_TRUE(WindowShouldClose());
}

TEST_F(WindowTest, ExitKeyCanBeChangedOrDisabled) {
    SetExitKey(KEY_NULL);
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(WindowShouldClose());
    SetExitKey(KEY_Q);
    // Escape is tried again after the change to Q: the new exit key has to replace the old one,
    // not join it.
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(WindowShouldClose());
    Tap(SDL_SCANCODE_Q);
    EXPECT_TRUE(WindowShouldClose());
}

TEST_F(WindowTest, QuitRequestAsksToClose) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EndDrawing();
    EXPECT_TRUE(WindowShouldClose());
}

// Each close leaves the X server without clients, so it resets; the next
// open must still get a real X11 window, and a fresh close state.
TEST_F(WindowTest, ReopenedWindowIsRealAndStartsOpen) {
    for (int cycle = 0; cycle < 12; ++cycle) {
        SCOPED_TRACE(cycle);
        // Each cycle closes the window with a close request pending, so the check after InitWindow
        // shows that reopening clears it.
        Tap(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(WindowShouldClose());
        CloseWindow();
        EXPECT_FALSE(IsWindowReady());
        InitWindow(Width, Height, Title);
        ASSERT_TRUE(IsWindowReady());
        // SDL can fall back to a driver that shows nothing, and then a window could count as ready
        // without being on the screen; the driver name tells the two apart.
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        EXPECT_FALSE(WindowShouldClose());
    }
}


// ---- Real pointer, driven from outside like a person would ------------------

void Xdotool(const std::string& args) {
    std::string command = "xdotool " + args + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Runs frames for a while the way the sample game does (put the pointer back
// on an anchor, read the delta) and sums the deltas.
Vector2 SumDeltas(double seconds, bool anchor) {
    // Each pass reads the delta of the frame that has just ended, and EndDrawing then collects the
    // next events. Besides summing, the tests call this simply to let frames run until input from
    // outside has arrived.
    Vector2 sum{0, 0};
    double end = GetTime() + seconds;
    while (GetTime() < end) {
        Vector2 d = GetMouseDelta();
        sum.x += d.x;
        sum.y += d.y;
        // The warp follows the read, so a delta is taken before the pointer is put back.
        if (anchor) SetMousePosition(500, 500);
        SDL_Delay(5);
        EndDrawing();
    }
    // The loop's last EndDrawing may have brought in more movement; without this final read it
    // would be missing from the sum.
    Vector2 d = GetMouseDelta();
    return {sum.x + d.x, sum.y + d.y};
}

class PointerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowPosition(window, &windowX_, &windowY_);
        SumDeltas(0.2, false);  // let the window map and settle
    }
    // Moves the pointer to window pixel (x, y).
    void MoveTo(int x, int y) {
        // xdotool works in screen coordinates, so the window's origin is added: for a window at
        // (40, 30), pixel (100, 120) is screen point (140, 150).
        Xdotool("mousemove " + std::to_string(windowX_ + x) + " " + std::to_string(windowY_ + y));
    }
    int windowX_ = 0;
    int windowY_ = 0;
};

TEST_F(PointerTest, AbsolutePositionAndWarpWithoutDelta) {
    MoveTo(100, 120);
    SumDeltas(0.2, false);
    EXPECT_EQ(GetMouseX(), 100);
    EXPECT_EQ(GetMouseY(), 120);
    EXPECT_TRUE(IsCursorOnScreen());

    SetMousePosition(400, 300);
    // The jump to (400, 300) is the program's own doing and must not count as travel, although the
    // reported position does change.
    Vector2 sum = SumDeltas(0.2, false);
    EXPECT_EQ(sum.x, 0.0f);
    EXPECT_EQ(sum.y, 0.0f);
    EXPECT_EQ(GetMouseX(), 400);
    EXPECT_EQ(GetMouseY(), 300);

    // The -- ends xdotool's options, so that the negative offsets in later calls are not taken for
    // flags.
    Xdotool("mousemove_relative -- 10 5");
    sum = SumDeltas(0.3, false);
    EXPECT_EQ(sum.x, 10.0f);
    EXPECT_EQ(sum.y, 5.0f);
    EXPECT_EQ(GetMouseX(), 410);
    EXPECT_EQ(GetMouseY(), 305);

    // Movement right after a warp, within the same frame, still counts.
    SetMousePosition(200, 200);
    Xdotool("mousemove_relative -- 7 -3");
    sum = SumDeltas(0.3, false);
    EXPECT_EQ(sum.x, 7.0f);
    EXPECT_EQ(sum.y, -3.0f);
    EXPECT_EQ(GetMouseX(), 207);
    EXPECT_EQ(GetMouseY(), 197);

    // This works only while the window does not cover the top-left corner of the screen.
    Xdotool("mousemove 0 0");
    SumDeltas(0.2, false);
    EXPECT_FALSE(IsCursorOnScreen());
}

// Mouse-look: a locked, hidden pointer still reports real travel, and the
// game's own reset to the anchor every frame adds nothing.
TEST_F(PointerTest, DisabledCursorReportsRelativeTravel) {
    MoveTo(640, 400);
    SumDeltas(0.1, false);
    DisableCursor();
    EXPECT_TRUE(IsCursorHidden());
    // With anchor set, the pointer is put back to (500, 500) every frame; a reset counted as
    // movement would make this sum non-zero.
    Vector2 still = SumDeltas(0.3, true);
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);

    Xdotool("mousemove_relative -- 30 20");
    Vector2 moved = SumDeltas(0.3, true);
    EXPECT_EQ(moved.x, 30.0f);
    EXPECT_EQ(moved.y, 20.0f);

    Xdotool("mousemove_relative -- -45 7");
    moved = SumDeltas(0.3, true);
    EXPECT_EQ(moved.x, -45.0f);
    EXPECT_EQ(moved.y, 7.0f);
    EXPECT_EQ(GetMouseX(), 500);  // the virtual pointer sits on the anchor
    EXPECT_EQ(GetMouseY(), 500);

    EnableCursor();
    EXPECT_FALSE(IsCursorHidden());
    // SDL's own mode is checked too, since the layer's hidden flag alone would not show whether
    // the pointer has really been released.
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}


// Keys typed at the window arrive as positional keys and as characters.
TEST_F(PointerTest, TypedKeysReachKeyAndCharQueues) {
    MoveTo(640, 400);
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version field, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info));
    Xdotool("key --window " + std::to_string(info.info.x11.window) + " w shift+a Return");
    std::vector<int> keys, chars;
    double end = GetTime() + 0.5;
    while (GetTime() < end) {
        // Both queues return 0 once they are empty. They are drained in every frame before
        // EndDrawing brings in new events, which keeps the order of arrival.
        for (int k; (k = GetKeyPressed()) != 0;) keys.push_back(k);
        for (int c; (c = GetCharPressed()) != 0;) chars.push_back(c);
        SDL_Delay(5);
        EndDrawing();
    }
    // shift+a counts as two keys but one character, the capital A; Shift and Return add keys and
    // no characters.
    EXPECT_EQ(keys, (std::vector<int>{KEY_W, KEY_LEFT_SHIFT, KEY_A, KEY_ENTER}));
    EXPECT_EQ(chars, (std::vector<int>{'w', 'A'}));
    // The releases must arrive as well, or W would still be held down here.
    EXPECT_TRUE(IsKeyUp(KEY_W));
}

TEST_F(PointerTest, CursorShapesAreCreatedOnceAndReused) {
    SetMouseCursor(MOUSE_CURSOR_IBEAM);
    SDL_Cursor* ibeam = SDL_GetCursor();
    SetMouseCursor(MOUSE_CURSOR_CROSSHAIR);
    SDL_Cursor* crosshair = SDL_GetCursor();
    EXPECT_NE(ibeam, crosshair);
    SetMouseCursor(MOUSE_CURSOR_IBEAM);
    // Comparing the pointers shows that the second request returns the same cursor object and does
    // not create another.
    EXPECT_EQ(SDL_GetCursor(), ibeam);
    SetMouseCursor(MOUSE_CURSOR_DEFAULT);
    EXPECT_NE(SDL_GetCursor(), ibeam);
}

}  // namespace
