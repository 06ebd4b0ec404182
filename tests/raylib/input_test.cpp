// Keyboard and mouse state driven by injected SDL events. The event queue
// works without a window once SDL's event subsystem is up, and
// PollInputEvents is the input step every EndDrawing runs.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

#include "raylib.h"

namespace {

// Feeds made-up SDL events to the input layer and checks what its key, character, mouse and cursor
// queries answer. Small builders make the events, Frame queues them and runs one poll, and the
// queries then describe that frame. Input state is shared by the whole process, so tests release
// the keys they press and restore the mouse offset and scale. The BeforeWindow tests must run
// before the InputTest suite, whose set-up starts SDL.
SDL_Event Key(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last byte is never written, so the text stays terminated;
    // anything longer than the array allows is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The absolute position and the relative travel are set independently, so a test can make them
// disagree and see which one the layer uses.
SDL_Event Motion(int x, int y, int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

SDL_Event Wheel(float x, float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The integer fields lose fractions: 0.5 becomes 0 here but stays 0.5 in preciseX, so the 0.5
    // wheel case passes only if the precise fields are read. A flipped event carries its values
    // unnegated, with just the direction changed.
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// One frame of input: the events arrive, then the input step runs.
void Frame(std::initializer_list<SDL_Event> events = {}) {
    // Each event is copied because SDL_PushEvent takes a non-const pointer. A result of 1 means it
    // was queued. A failed assertion leaves Frame before the poll, but the calling test carries
    // on.
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    PollInputEvents();
}

// Taken while the program starts, before anything uses the layer (whose
// clock starts at its first use).
const auto ProgramStart = std::chrono::steady_clock::now();

// Serves as an upper limit for GetTime, whose clock cannot have started earlier than ProgramStart.
double SecondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - ProgramStart).count();
}

void ExpectVec2(Vector2 actual, float x, float y) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

// ---- Before any window or SDL start-up ---------------------------------------

TEST(BeforeWindow, QueriesAreSafeAndNeutral) {
    // With 0 as its argument SDL_WasInit reports every running subsystem, so this requires that no
    // earlier test has left SDL started.
    ASSERT_EQ(SDL_WasInit(0), 0u);
    for (int key : {-1, 0, 511, 512, 100000, int{KEY_A}, int{KEY_ESCAPE}, int{KEY_KB_MENU}}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(IsKeyPressed(key));
        EXPECT_FALSE(IsKeyPressedRepeat(key));
        EXPECT_FALSE(IsKeyDown(key));
        EXPECT_FALSE(IsKeyReleased(key));
    }
    EXPECT_TRUE(IsKeyUp(KEY_A));
    // A number outside the key range, or 0, is neither down nor up, so IsKeyUp is not simply the
    // opposite of IsKeyDown.
    for (int key : {-1, 0, 512, 100000}) EXPECT_FALSE(IsKeyUp(key)) << key;
    for (int button : {-1, 0, 6, 7, 8, 1000}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(IsMouseButtonPressed(button));
        EXPECT_FALSE(IsMouseButtonDown(button));
        EXPECT_FALSE(IsMouseButtonReleased(button));
    }
    EXPECT_TRUE(IsMouseButtonUp(MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(IsMouseButtonUp(-1));
    EXPECT_EQ(GetKeyPressed(), 0);
    EXPECT_EQ(GetCharPressed(), 0);
    ExpectVec2(GetMouseDelta(), 0, 0);
    ExpectVec2(GetMouseWheelMoveV(), 0, 0);
    EXPECT_EQ(GetMouseWheelMove(), 0.0f);
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());  // nothing to run without a window
    EXPECT_EQ(GetScreenWidth(), 0);
    EXPECT_EQ(GetRenderHeight(), 0);
    EXPECT_FALSE(IsCursorOnScreen());
    EXPECT_EQ(GetFPS(), 0);
    // The clock runs from the layer's start, not from a system epoch: it
    // reads no more than this program has run, and it moves.
    double start = GetTime();
    // start is read before the limit is taken, so time passing between the two reads cannot make
    // this fail.
    EXPECT_LE(start, SecondsSinceProgramStart());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // sleep_for waits at least the time asked for, so a lower bound holds where an exact match
    // would not.
    EXPECT_GE(GetTime() - start, 0.005);
}

TEST(BeforeWindow, FrameAndDrawCallsAreHarmless) {
    BeginDrawing();
    ClearBackground(RAYWHITE);
    DrawText("text", 1, 2, 20, RED);
    DrawFPS(10, 10);
    EndDrawing();
    // An EndDrawing with no BeginDrawing before it must be accepted too.
    EndDrawing();
    EXPECT_GE(GetFrameTime(), 0.0f);
    SetMouseCursor(MOUSE_CURSOR_IBEAM);
    // This value and the next lie outside the cursor shapes and must be tolerated.
    SetMouseCursor(-3);
    SetMouseCursor(99);
    HideCursor();
    EXPECT_TRUE(IsCursorHidden());
    ShowCursor();
    EXPECT_FALSE(IsCursorHidden());
    DisableCursor();
    EnableCursor();
    SetMousePosition(5, 6);
    // The layer keeps the position itself, so it reads back even with no window to move a pointer
    // in.
    ExpectVec2(GetMousePosition(), 5, 6);
    ExpectVec2(GetMouseDelta(), 0, 0);
    CloseWindow();
    EXPECT_FALSE(IsWindowReady());
}

// ---- Injected events ----------------------------------------------------------------

class InputTest : public testing::Test {
protected:
    // Runs once for the suite, so the tests share one SDL session and one event queue. The event
    // subsystem alone is enough, and no display is needed.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(InputTest, KeyEdgesFollowFrames) {
    Frame({Key(SDL_SCANCODE_W, true)});
    EXPECT_TRUE(IsKeyPressed(KEY_W));
    EXPECT_TRUE(IsKeyDown(KEY_W));
    EXPECT_FALSE(IsKeyReleased(KEY_W));
    EXPECT_FALSE(IsKeyUp(KEY_W));

    // A poll with no events clears the pressed edge but leaves the held state alone.
    Frame();  // still held
    EXPECT_FALSE(IsKeyPressed(KEY_W));
    EXPECT_TRUE(IsKeyDown(KEY_W));

    Frame({Key(SDL_SCANCODE_W, false)});
    EXPECT_TRUE(IsKeyReleased(KEY_W));
    EXPECT_TRUE(IsKeyUp(KEY_W));
    EXPECT_FALSE(IsKeyDown(KEY_W));

    Frame();
    EXPECT_FALSE(IsKeyReleased(KEY_W));
    EXPECT_TRUE(IsKeyUp(KEY_W));
}

TEST_F(InputTest, KeyRepeatIsReportedOnlyInItsFrame) {
    Frame({Key(SDL_SCANCODE_SPACE, true)});
    EXPECT_FALSE(IsKeyPressedRepeat(KEY_SPACE));
    EXPECT_EQ(GetKeyPressed(), KEY_SPACE);

    // Repeats arrive as further key-down events with the repeat flag set and no key-up between
    // them.
    Frame({Key(SDL_SCANCODE_SPACE, true, true), Key(SDL_SCANCODE_SPACE, true, true)});
    EXPECT_TRUE(IsKeyPressedRepeat(KEY_SPACE));
    EXPECT_FALSE(IsKeyPressed(KEY_SPACE));
    EXPECT_TRUE(IsKeyDown(KEY_SPACE));
    EXPECT_EQ(GetKeyPressed(), 0);  // repeats are not new presses

    Frame();
    EXPECT_FALSE(IsKeyPressedRepeat(KEY_SPACE));
    // Releases the key so that it is not still held when a later test presses it.
    Frame({Key(SDL_SCANCODE_SPACE, false)});
}

TEST_F(InputTest, KeyQueueGivesOnePressPerCallInOrder) {
    Frame({Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_UP, true), Key(SDL_SCANCODE_A, false),
           Key(SDL_SCANCODE_F5, true)});
    // The release of A sits among the presses but takes no place in the queue.
    EXPECT_EQ(GetKeyPressed(), KEY_A);
    EXPECT_EQ(GetKeyPressed(), KEY_UP);
    EXPECT_EQ(GetKeyPressed(), KEY_F5);
    EXPECT_EQ(GetKeyPressed(), 0);
    EXPECT_EQ(GetKeyPressed(), 0);
    // A press and release inside one frame is queued and shows as held for
    // that frame (QuickTapsShowAsOneFrameDown).
    EXPECT_TRUE(IsKeyDown(KEY_A));
    // A is left out because its release already came in the first frame; this poll is where it
    // takes effect.
    Frame({Key(SDL_SCANCODE_UP, false), Key(SDL_SCANCODE_F5, false)});
}

// A tap shorter than a frame: its press and release arrive in one poll. It
// reads as pressed and down in that frame and as released in the next, for
// keys and mouse buttons alike.
struct Tap {
    const char* name;
    SDL_Event down;
    SDL_Event up;
    int code;
    // The key and mouse queries share one signature, so ExpectState can run the same checks on
    // both, passing code to each of the four.
    bool (*pressed)(int);
    bool (*isDown)(int);
    bool (*released)(int);
    bool (*isUp)(int);
};

// The button events carry SDL's numbers, while code holds the layer's number for the same button.
const Tap Taps[] = {
    {"key P", Key(SDL_SCANCODE_P, true), Key(SDL_SCANCODE_P, false), KEY_P, IsKeyPressed, IsKeyDown, IsKeyReleased,
     IsKeyUp},
    {"key Space", Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_SPACE, false), KEY_SPACE, IsKeyPressed, IsKeyDown,
     IsKeyReleased, IsKeyUp},
    {"left button", Button(SDL_BUTTON_LEFT, true), Button(SDL_BUTTON_LEFT, false), MOUSE_BUTTON_LEFT,
     IsMouseButtonPressed, IsMouseButtonDown, IsMouseButtonReleased, IsMouseButtonUp},
    {"right button", Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false), MOUSE_BUTTON_RIGHT,
     IsMouseButtonPressed, IsMouseButtonDown, IsMouseButtonReleased, IsMouseButtonUp},
};

// pressed, down, released, up in the current frame
void ExpectState(const Tap& t, bool pressed, bool down, bool released, bool up) {
    EXPECT_EQ(t.pressed(t.code), pressed);
    EXPECT_EQ(t.isDown(t.code), down);
    EXPECT_EQ(t.released(t.code), released);
    EXPECT_EQ(t.isUp(t.code), up);
}

TEST_F(InputTest, QuickTapsShowAsOneFrameDown) {
    for (const Tap& t : Taps) {
        SCOPED_TRACE(t.name);
        {
            SCOPED_TRACE("tap within one poll");
            Frame({t.down, t.up});
            // The release has arrived but is held back until the next poll; applied at once, it
            // would hide the tap from code that asks only whether the key is down.
            ExpectState(t, true, true, false, false);
            Frame();
            ExpectState(t, false, false, true, true);
            Frame();
            ExpectState(t, false, false, false, true);
        }
        {
            SCOPED_TRACE("two taps within one poll count once");
            // The second press falls while the first still counts as down, so the next frame shows
            // a release and no new press.
            Frame({t.down, t.up, t.down, t.up});
            ExpectState(t, true, true, false, false);
            Frame();
            ExpectState(t, false, false, true, true);
        }
        {
            SCOPED_TRACE("a tap, then held down, within one poll");
            // The last event is a press, so the held-back release is dropped: the following frame
            // shows the key down with neither edge, and the release waits for the real key-up.
            Frame({t.down, t.up, t.down});
            ExpectState(t, true, true, false, false);
            Frame();
            ExpectState(t, false, true, false, false);
            Frame({t.up});
            ExpectState(t, false, false, true, true);
        }
        {
            SCOPED_TRACE("taps in frames one apart");
            Frame({t.down, t.up});
            // This poll delivers the first tap's release, which lets the tap after it count as a
            // new press.
            Frame();
            Frame({t.down, t.up});
            ExpectState(t, true, true, false, false);
            Frame();
            ExpectState(t, false, false, true, true);
        }
    }
}

TEST_F(InputTest, KeyQueueHoldsOnlyTheCurrentFrame) {
    Frame({Key(SDL_SCANCODE_B, true)});
    Frame({Key(SDL_SCANCODE_B, false)});
    // B's press was never read in its own frame, and the next poll discards it instead of passing
    // it on late.
    EXPECT_EQ(GetKeyPressed(), 0);
}

TEST_F(InputTest, KeyQueueKeepsTheFirstSixteenPresses) {
    std::vector<SDL_Event> events;
    // The letters have consecutive scancodes and consecutive key numbers, so adding i to both
    // names the same key; i from 0 to 19 covers A to T.
    for (int i = 0; i < 20; ++i) events.push_back(Key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), true));
    // Pushed directly because Frame takes an initializer_list, which cannot be made from a vector.
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    Frame();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(GetKeyPressed(), KEY_A + i);
    EXPECT_EQ(GetKeyPressed(), 0);
    // Overflow costs only queue entries: Q to T, the last four, are missing from the queue yet
    // still read as down.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(IsKeyDown(KEY_A + i));
    events.clear();
    for (int i = 0; i < 20; ++i) events.push_back(Key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), false));
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    Frame();
}

TEST_F(InputTest, ScancodesMapToKeyNumbers) {
    // The expected keys are plain numbers, so a changed KEY_ constant cannot hide a wrong mapping.
    // SDL places 0 after 9, on the main row and the keypad alike, while the key numbers place it
    // before 1, so both zeros have rows of their own.
    const struct {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_A, 65},         {SDL_SCANCODE_Z, 90},          {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_9, 57},         {SDL_SCANCODE_0, 48},          {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_ESCAPE, 256},   {SDL_SCANCODE_RETURN, 257},    {SDL_SCANCODE_TAB, 258},
        {SDL_SCANCODE_BACKSPACE, 259}, {SDL_SCANCODE_INSERT, 260},   {SDL_SCANCODE_DELETE, 261},
        {SDL_SCANCODE_RIGHT, 262},    {SDL_SCANCODE_LEFT, 263},      {SDL_SCANCODE_DOWN, 264},
        {SDL_SCANCODE_UP, 265},       {SDL_SCANCODE_PAGEUP, 266},    {SDL_SCANCODE_END, 269},
        {SDL_SCANCODE_F1, 290},       {SDL_SCANCODE_F12, 301},       {SDL_SCANCODE_KP_0, 320},
        {SDL_SCANCODE_KP_1, 321},     {SDL_SCANCODE_KP_9, 329},      {SDL_SCANCODE_KP_PERIOD, 330},
        {SDL_SCANCODE_KP_ENTER, 335}, {SDL_SCANCODE_LSHIFT, 340},    {SDL_SCANCODE_LCTRL, 341},
        {SDL_SCANCODE_LALT, 342},     {SDL_SCANCODE_LGUI, 343},      {SDL_SCANCODE_RSHIFT, 344},
        {SDL_SCANCODE_RCTRL, 345},    {SDL_SCANCODE_RALT, 346},      {SDL_SCANCODE_RGUI, 347},
        {SDL_SCANCODE_APOSTROPHE, 39}, {SDL_SCANCODE_GRAVE, 96},     {SDL_SCANCODE_SLASH, 47},
        {SDL_SCANCODE_CAPSLOCK, 280}, {SDL_SCANCODE_APPLICATION, 348},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Frame({Key(c.scancode, true)});
        EXPECT_TRUE(IsKeyDown(c.key));
        // The queue must hold the translated key number, not the scancode.
        EXPECT_EQ(GetKeyPressed(), c.key);
        Frame({Key(c.scancode, false)});
        EXPECT_TRUE(IsKeyReleased(c.key));
    }
}

TEST_F(InputTest, UnmappedScancodeChangesNothing) {
    Frame({Key(SDL_SCANCODE_NONUSBACKSLASH, true)});
    EXPECT_EQ(GetKeyPressed(), 0);
    // Every key number is scanned, since a scancode with no mapping could otherwise switch on an
    // unrelated key unnoticed.
    for (int key = 1; key < 512; ++key) ASSERT_FALSE(IsKeyDown(key)) << key;
    Frame({Key(SDL_SCANCODE_NONUSBACKSLASH, false)});
}

TEST_F(InputTest, CharactersAreDecodedFromUtf8OnePerCall) {
    // a, e acute (2 bytes), euro sign (3 bytes), grinning face (4 bytes)
    Frame({Text("a\xC3\xA9"), Text("\xE2\x82\xAC\xF0\x9F\x98\x80")});
    // Both text events feed one queue in order, and each call takes a whole character: the bytes
    // C3 A9 give (0x03 << 6) + 0x29 = 0xE9.
    EXPECT_EQ(GetCharPressed(), 'a');
    EXPECT_EQ(GetCharPressed(), 0xE9);
    EXPECT_EQ(GetCharPressed(), 0x20AC);
    EXPECT_EQ(GetCharPressed(), 0x1F600);
    EXPECT_EQ(GetCharPressed(), 0);
    Frame({Text("z")});
    Frame();
    EXPECT_EQ(GetCharPressed(), 0);  // only the current frame's characters are kept
}

TEST_F(InputTest, MouseButtonsUseLayerNumbering) {
    // SDL counts the middle button as 2 and the right one as 3, so numbers passed through
    // untranslated would be caught here.
    const struct {
        Uint8 sdl;
        int button;
    } cases[] = {
        {SDL_BUTTON_LEFT, MOUSE_BUTTON_LEFT},   {SDL_BUTTON_RIGHT, MOUSE_BUTTON_RIGHT},
        {SDL_BUTTON_MIDDLE, MOUSE_BUTTON_MIDDLE}, {SDL_BUTTON_X1, MOUSE_BUTTON_SIDE},
        {SDL_BUTTON_X2, MOUSE_BUTTON_EXTRA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Frame({Button(c.sdl, true)});
        EXPECT_TRUE(IsMouseButtonPressed(c.button));
        EXPECT_TRUE(IsMouseButtonDown(c.button));
        EXPECT_FALSE(IsMouseButtonUp(c.button));
        // Checking the remaining buttons shows that one event sets exactly one of them.
        for (int other = 0; other <= MOUSE_BUTTON_BACK; ++other) {
            if (other != c.button) {
                EXPECT_FALSE(IsMouseButtonDown(other)) << other;
            }
        }
        Frame();
        EXPECT_FALSE(IsMouseButtonPressed(c.button));
        EXPECT_TRUE(IsMouseButtonDown(c.button));
        Frame({Button(c.sdl, false)});
        EXPECT_TRUE(IsMouseButtonReleased(c.button));
        EXPECT_TRUE(IsMouseButtonUp(c.button));
        Frame();
        EXPECT_FALSE(IsMouseButtonReleased(c.button));
    }
}

TEST_F(InputTest, MouseDeltaIsMovementSinceLastFrame) {
    // Sets the starting point for the delta: from (10, 10) to (100, 50) is (90, 40), which equals
    // the two relative steps added together.
    SetMousePosition(10, 10);
    Frame({Motion(40, 30, 30, 20), Motion(100, 50, 60, 20)});
    ExpectVec2(GetMousePosition(), 100, 50);
    EXPECT_EQ(GetMouseX(), 100);
    EXPECT_EQ(GetMouseY(), 50);
    ExpectVec2(GetMouseDelta(), 90, 40);
    Frame();
    ExpectVec2(GetMouseDelta(), 0, 0);
    ExpectVec2(GetMousePosition(), 100, 50);
}

TEST_F(InputTest, SetMousePositionMakesNoDelta) {
    Frame({Motion(100, 50, 0, 0)});
    // The point that movement is measured from shifts along with the position. Without that, the
    // jump from (100, 50) would read as a delta of (200, 150).
    SetMousePosition(300, 200);
    ExpectVec2(GetMousePosition(), 300, 200);
    ExpectVec2(GetMouseDelta(), 0, 0);
    Frame();
    ExpectVec2(GetMouseDelta(), 0, 0);
    // Measured from the position that was set: 310 - 300 = 10 and 195 - 200 = -5.
    Frame({Motion(310, 195, 10, -5)});
    ExpectVec2(GetMouseDelta(), 10, -5);
}

TEST_F(InputTest, OffsetAndScaleApplyToPositionOnly) {
    SetMousePosition(0, 0);
    Frame({Motion(100, 50, 100, 50)});
    SetMouseOffset(10, 20);
    SetMouseScale(2.0f, 0.5f);
    // With the pointer at (100, 50) this gives (100 + 10) * 2 = 220 and (50 + 20) * 0.5 = 35.
    ExpectVec2(GetMousePosition(), 220, 35);  // (pos + offset) * scale
    EXPECT_EQ(GetMouseX(), 220);
    EXPECT_EQ(GetMouseY(), 35);
    ExpectVec2(GetMouseDelta(), 100, 50);
    // Offset and scale outlast the test unless reset. The position then reads (100, 50) again, so
    // the stored value was never altered by them.
    SetMouseOffset(0, 0);
    SetMouseScale(1.0f, 1.0f);
    ExpectVec2(GetMousePosition(), 100, 50);
}

TEST_F(InputTest, WheelReportsLargerAxisAndBothAxes) {
    // The single value is the axis with the larger magnitude, sign kept: (-4, 1) gives -4. A
    // flipped event is negated first, so (0.5, 2) becomes (-0.5, -2) and gives -2.
    const struct {
        float x, y;
        bool flipped;
        float move;
    } cases[] = {
        {0, 1, false, 1},   {0, -3, false, -3}, {2, 1, false, 2},
        {-4, 1, false, -4}, {1, 1, false, 1},   {0.5f, 2, true, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Frame({Wheel(c.x, c.y, c.flipped)});
        float sign = c.flipped ? -1.0f : 1.0f;
        ExpectVec2(GetMouseWheelMoveV(), sign * c.x, sign * c.y);
        EXPECT_FLOAT_EQ(GetMouseWheelMove(), c.move);
    }
    Frame({Wheel(0, 1), Wheel(0, 2)});
    EXPECT_FLOAT_EQ(GetMouseWheelMove(), 3);  // a frame's steps add up
    Frame();
    ExpectVec2(GetMouseWheelMoveV(), 0, 0);
}

// Mouse-look: with the cursor disabled the delta is the relative travel,
// even though the game puts the pointer back every frame.
TEST_F(InputTest, DisabledCursorDeltaIsRelativeTravel) {
    DisableCursor();
    EXPECT_TRUE(IsCursorHidden());
    SetMousePosition(500, 500);
    // The absolute fields are 0 while the travel adds up to (6, 8), so the new position 506, 508
    // can come only from the relative fields.
    Frame({Motion(0, 0, 3, 4), Motion(0, 0, 3, 4)});
    ExpectVec2(GetMouseDelta(), 6, 8);
    ExpectVec2(GetMousePosition(), 506, 508);
    SetMousePosition(500, 500);
    ExpectVec2(GetMousePosition(), 500, 500);
    // Putting the pointer back just before must leave no trace, so the delta is this event's
    // travel alone.
    Frame({Motion(0, 0, -7, 2)});
    ExpectVec2(GetMouseDelta(), -7, 2);
    SetMousePosition(500, 500);
    // Recentring followed by a frame without motion must give no delta, or the view would drift
    // while the mouse is still.
    Frame();
    ExpectVec2(GetMouseDelta(), 0, 0);
    ExpectVec2(GetMousePosition(), 500, 500);

    EnableCursor();
    EXPECT_FALSE(IsCursorHidden());
    // The relative fields are 0 here, so the new position can come only from the absolute ones.
    Frame({Motion(20, 30, 0, 0)});
    ExpectVec2(GetMousePosition(), 20, 30);  // absolute positions again
}

}  // namespace
