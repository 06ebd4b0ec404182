// Recording the input state frame by frame and feeding it back: every query
// a module makes reads the same in the replay as in the recorded frames,
// whatever the devices do meanwhile. Driven by injected SDL events through
// the frame's own steps (BeginDrawing, EndDrawing), without a window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "input_tape.h"
#include "raylib.h"

namespace {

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

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Wheel(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// Everything the input entries answer in one frame (the queues drained).
struct Reading {
    std::vector<bool> keys;     // down, pressed, released, repeated, for each of Watched
    std::vector<bool> buttons;  // down, pressed, released, for each button
    std::vector<int> keyQueue, charQueue;
    std::vector<float> mouse;   // position, delta, wheel
    int width = 0, height = 0;
    bool onScreen = false;
    float frameTime = 0.0f;

    bool operator==(const Reading&) const = default;
};

constexpr int Watched[] = {KEY_W, KEY_P, KEY_SPACE, KEY_A};

Reading Read() {
    Reading r;
    for (int key : Watched)
        for (bool b : {IsKeyDown(key), IsKeyPressed(key), IsKeyReleased(key), IsKeyPressedRepeat(key)})
            r.keys.push_back(b);
    for (int button = 0; button < 3; ++button)
        for (bool b : {IsMouseButtonDown(button), IsMouseButtonPressed(button), IsMouseButtonReleased(button)})
            r.buttons.push_back(b);
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) r.keyQueue.push_back(key);
    for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) r.charQueue.push_back(c);
    for (Vector2 v : {GetMousePosition(), GetMouseDelta(), GetMouseWheelMoveV()}) {
        r.mouse.push_back(v.x);
        r.mouse.push_back(v.y);
    }
    r.width = GetScreenWidth();
    r.height = GetScreenHeight();
    r.onScreen = IsCursorOnScreen();
    r.frameTime = GetFrameTime();
    return r;
}

// A play of six frames: a key held, repeated and released, a tap within
// one frame, text, buttons held and tapped, pointer motion and the wheel.
const std::vector<std::vector<SDL_Event>> Play = {
    {Key(SDL_SCANCODE_W, true), Text("w"), Motion(100, 50), Button(SDL_BUTTON_LEFT, true)},
    {},
    {Key(SDL_SCANCODE_W, true, true), Key(SDL_SCANCODE_W, true, true), Wheel(0.0f, 2.0f), Motion(110, 55)},
    {Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_P, true), Key(SDL_SCANCODE_P, false), Text("é€"),
     Button(SDL_BUTTON_LEFT, false), Wheel(-1.5f, 0.0f)},
    {Button(SDL_BUTTON_RIGHT, true), Button(SDL_BUTTON_RIGHT, false), Motion(3, 700)},
    {Motion(0, 0)},  // back where it began, so the replay starts from the same place
};

// What the devices do during the replay instead: all of it must be ignored.
const std::vector<SDL_Event> Noise = {Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_SPACE, true), Text("x"),
                                      Button(SDL_BUTTON_MIDDLE, true), Motion(9, 9), Wheel(5.0f, 5.0f)};

class InputTape : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    void TearDown() override { ::InputTape::Stop(); }

    // One frame as the host runs it: the frame begins, its events arrive, it
    // ends with the input step; then the module reads.
    static Reading RunFrame(const std::vector<SDL_Event>& events) {
        BeginDrawing();
        for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        EndDrawing();
        return Read();
    }
};

TEST_F(InputTape, AReplayReadsAsTheRecordedFramesDidWhateverTheDevicesDo) {
    // The pointer at rest at (0, 0), as the play leaves it.
    RunFrame({Motion(0, 0)});
    RunFrame({});
    std::vector<::InputTape::Frame> tape;
    ::InputTape::Record([&](const ::InputTape::Frame& frame) { tape.push_back(frame); });
    std::vector<Reading> recorded;
    for (const auto& events : Play) recorded.push_back(RunFrame(events));
    BeginDrawing();  // the last frame's state is handed out as the next frame begins
    EndDrawing();
    ::InputTape::Stop();
    ASSERT_EQ(tape.size(), Play.size());
    // The frames hold what the queries read.
    EXPECT_TRUE(tape[0].keys[KEY_W]);
    EXPECT_EQ(tape[0].charCount, 1);
    EXPECT_EQ(tape[0].charQueue[0], 'w');
    EXPECT_EQ(tape[0].buttons, 1u << MOUSE_BUTTON_LEFT);
    EXPECT_TRUE(tape[2].repeats[KEY_W]);
    EXPECT_EQ(tape[3].charCount, 2);
    EXPECT_EQ(tape[3].charQueue[1], 0x20AC);
    for (std::size_t i = 0; i < tape.size(); ++i) EXPECT_EQ(static_cast<float>(tape[i].seconds), recorded[i].frameTime);

    std::size_t fed = 0;
    ::InputTape::Replay([&](::InputTape::Frame& frame) {
        if (fed == tape.size()) return false;
        frame = tape[fed++];
        return true;
    });
    for (std::size_t i = 0; i < Play.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const double clockBefore = GetFrameClock();
        EXPECT_TRUE(RunFrame(Noise) == recorded[i]);
        EXPECT_NEAR(GetFrameClock() - clockBefore, tape[i].seconds, 1e-12) << "the frame clock runs on the recorded times";
    }
    EXPECT_EQ(fed, tape.size());
}

// The window's size and whether the pointer is over it are the replayed
// frame's, not the devices'.
TEST_F(InputTape, AReplayedFrameGivesItsWindowAndPointer) {
    ::InputTape::Frame frame;
    frame.width = 640;
    frame.height = 480;
    frame.onScreen = true;
    frame.mouse = {320.0f, 17.5f};
    frame.seconds = 0.5;
    bool given = false;
    ::InputTape::Replay([&](::InputTape::Frame& next) {
        next = frame;
        return !std::exchange(given, true);
    });
    const Reading read = RunFrame(Noise);
    EXPECT_EQ(read.width, 640);
    EXPECT_EQ(read.height, 480);
    EXPECT_TRUE(read.onScreen) << "there is no window: the devices would say no";
    EXPECT_EQ(read.mouse[0], 320.0f);
    EXPECT_EQ(read.mouse[1], 17.5f);
    EXPECT_EQ(read.frameTime, 0.5f);
    EXPECT_FALSE(IsKeyDown(KEY_A));
    // Once the recording has no frame left, the replay is over; live input
    // counts again only when the tape stops.
    ::InputTape::Stop();
    EXPECT_TRUE(RunFrame({Key(SDL_SCANCODE_A, true)}).keys[3 * 4]);
}

}  // namespace
