// The module-side key, mouse-button and cursor codes against the host's own
// numbering: every code the host's input layer names must be in the module's
// header under the same number, as a plain int (an enumerator boxed for the
// bridge would fail the host's int unboxing).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>

#include "Keys.h"
#include "raylib.h"

namespace {

// Taking the value by copy drops a constant's const, so T is int for a constexpr int but the
// enumeration type for an enumerator.
template <class T>
constexpr int Code(T value) {
    // A std::any gives its value back only as the exact type stored, so an enumerator or an
    // unsigned would throw in the host's any_cast to int. Checking here turns that into a compile
    // error.
    static_assert(std::is_same_v<T, int>, "module codes must be plain ints");
    return value;
}

// One row of the comparison. host_name is the enumerator as spelled in raylib's header; it labels
// failures and is the key by which the second test looks up what it finds in the header text.
struct Pair {
    const char* host_name;
    int host;
    int module;
};

// SAME(KEY_W, Key::W) becomes Pair{"KEY_W", the number of KEY_W, Code(Game::Key::W)}. The host
// side is cast because raylib's codes are enumerators; the module side goes through Code uncast,
// so that its type is checked.
#define SAME(host_code, module_code) \
    Pair { #host_code, static_cast<int>(host_code), Code(Game::module_code) }

// Needs exactly one row for each code the header names. A row left out, or one entered twice,
// fails the second test.
const Pair Pairs[] = {
        SAME(KEY_NULL, Key::Null),
        SAME(KEY_APOSTROPHE, Key::Apostrophe),
        SAME(KEY_COMMA, Key::Comma),
        SAME(KEY_MINUS, Key::Minus),
        SAME(KEY_PERIOD, Key::Period),
        SAME(KEY_SLASH, Key::Slash),
        SAME(KEY_ZERO, Key::Zero),
        SAME(KEY_ONE, Key::One),
        SAME(KEY_TWO, Key::Two),
        SAME(KEY_THREE, Key::Three),
        SAME(KEY_FOUR, Key::Four),
        SAME(KEY_FIVE, Key::Five),
        SAME(KEY_SIX, Key::Six),
        SAME(KEY_SEVEN, Key::Seven),
        SAME(KEY_EIGHT, Key::Eight),
        SAME(KEY_NINE, Key::Nine),
        SAME(KEY_SEMICOLON, Key::Semicolon),
        SAME(KEY_EQUAL, Key::Equal),
        SAME(KEY_A, Key::A),
        SAME(KEY_B, Key::B),
        SAME(KEY_C, Key::C),
        SAME(KEY_D, Key::D),
        SAME(KEY_E, Key::E),
        SAME(KEY_F, Key::F),
        SAME(KEY_G, Key::G),
        SAME(KEY_H, Key::H),
        SAME(KEY_I, Key::I),
        SAME(KEY_J, Key::J),
        SAME(KEY_K, Key::K),
        SAME(KEY_L, Key::L),
        SAME(KEY_M, Key::M),
        SAME(KEY_N, Key::N),
        SAME(KEY_O, Key::O),
        SAME(KEY_P, Key::P),
        SAME(KEY_Q, Key::Q),
        SAME(KEY_R, Key::R),
        SAME(KEY_S, Key::S),
        SAME(KEY_T, Key::T),
        SAME(KEY_U, Key::U),
        SAME(KEY_V, Key::V),
        SAME(KEY_W, Key::W),
        SAME(KEY_X, Key::X),
        SAME(KEY_Y, Key::Y),
        SAME(KEY_Z, Key::Z),
        SAME(KEY_LEFT_BRACKET, Key::LeftBracket),
        SAME(KEY_BACKSLASH, Key::Backslash),
        SAME(KEY_RIGHT_BRACKET, Key::RightBracket),
        SAME(KEY_GRAVE, Key::Grave),
        SAME(KEY_SPACE, Key::Space),
        SAME(KEY_ESCAPE, Key::Escape),
        SAME(KEY_ENTER, Key::Enter),
        SAME(KEY_TAB, Key::Tab),
        SAME(KEY_BACKSPACE, Key::Backspace),
        SAME(KEY_INSERT, Key::Insert),
        SAME(KEY_DELETE, Key::Delete),
        SAME(KEY_RIGHT, Key::Right),
        SAME(KEY_LEFT, Key::Left),
        SAME(KEY_DOWN, Key::Down),
        SAME(KEY_UP, Key::Up),
        SAME(KEY_PAGE_UP, Key::PageUp),
        SAME(KEY_PAGE_DOWN, Key::PageDown),
        SAME(KEY_HOME, Key::Home),
        SAME(KEY_END, Key::End),
        SAME(KEY_CAPS_LOCK, Key::CapsLock),
        SAME(KEY_SCROLL_LOCK, Key::ScrollLock),
        SAME(KEY_NUM_LOCK, Key::NumLock),
        SAME(KEY_PRINT_SCREEN, Key::PrintScreen),
        SAME(KEY_PAUSE, Key::Pause),
        SAME(KEY_F1, Key::F1),
        SAME(KEY_F2, Key::F2),
        SAME(KEY_F3, Key::F3),
        SAME(KEY_F4, Key::F4),
        SAME(KEY_F5, Key::F5),
        SAME(KEY_F6, Key::F6),
        SAME(KEY_F7, Key::F7),
        SAME(KEY_F8, Key::F8),
        SAME(KEY_F9, Key::F9),
        SAME(KEY_F10, Key::F10),
        SAME(KEY_F11, Key::F11),
        SAME(KEY_F12, Key::F12),
        SAME(KEY_LEFT_SHIFT, Key::LeftShift),
        SAME(KEY_LEFT_CONTROL, Key::LeftControl),
        SAME(KEY_LEFT_ALT, Key::LeftAlt),
        SAME(KEY_LEFT_SUPER, Key::LeftSuper),
        SAME(KEY_RIGHT_SHIFT, Key::RightShift),
        SAME(KEY_RIGHT_CONTROL, Key::RightControl),
        SAME(KEY_RIGHT_ALT, Key::RightAlt),
        SAME(KEY_RIGHT_SUPER, Key::RightSuper),
        SAME(KEY_KB_MENU, Key::Menu),
        SAME(KEY_KP_0, Key::Keypad0),
        SAME(KEY_KP_1, Key::Keypad1),
        SAME(KEY_KP_2, Key::Keypad2),
        SAME(KEY_KP_3, Key::Keypad3),
        SAME(KEY_KP_4, Key::Keypad4),
        SAME(KEY_KP_5, Key::Keypad5),
        SAME(KEY_KP_6, Key::Keypad6),
        SAME(KEY_KP_7, Key::Keypad7),
        SAME(KEY_KP_8, Key::Keypad8),
        SAME(KEY_KP_9, Key::Keypad9),
        SAME(KEY_KP_DECIMAL, Key::KeypadDecimal),
        SAME(KEY_KP_DIVIDE, Key::KeypadDivide),
        SAME(KEY_KP_MULTIPLY, Key::KeypadMultiply),
        SAME(KEY_KP_SUBTRACT, Key::KeypadSubtract),
        SAME(KEY_KP_ADD, Key::KeypadAdd),
        SAME(KEY_KP_ENTER, Key::KeypadEnter),
        SAME(KEY_KP_EQUAL, Key::KeypadEqual),
        SAME(MOUSE_BUTTON_LEFT, MouseButton::Left),
        SAME(MOUSE_BUTTON_RIGHT, MouseButton::Right),
        SAME(MOUSE_BUTTON_MIDDLE, MouseButton::Middle),
        SAME(MOUSE_BUTTON_SIDE, MouseButton::Side),
        SAME(MOUSE_BUTTON_EXTRA, MouseButton::Extra),
        SAME(MOUSE_BUTTON_FORWARD, MouseButton::Forward),
        SAME(MOUSE_BUTTON_BACK, MouseButton::Back),
        SAME(MOUSE_CURSOR_DEFAULT, MouseCursor::Default),
        SAME(MOUSE_CURSOR_ARROW, MouseCursor::Arrow),
        SAME(MOUSE_CURSOR_IBEAM, MouseCursor::IBeam),
        SAME(MOUSE_CURSOR_CROSSHAIR, MouseCursor::Crosshair),
        SAME(MOUSE_CURSOR_POINTING_HAND, MouseCursor::PointingHand),
        SAME(MOUSE_CURSOR_RESIZE_EW, MouseCursor::ResizeEW),
        SAME(MOUSE_CURSOR_RESIZE_NS, MouseCursor::ResizeNS),
        SAME(MOUSE_CURSOR_RESIZE_NWSE, MouseCursor::ResizeNWSE),
        SAME(MOUSE_CURSOR_RESIZE_NESW, MouseCursor::ResizeNESW),
        SAME(MOUSE_CURSOR_RESIZE_ALL, MouseCursor::ResizeAll),
        SAME(MOUSE_CURSOR_NOT_ALLOWED, MouseCursor::NotAllowed),};

// Uses EXPECT, so one run lists every code that differs instead of stopping at the first.
TEST(ModuleKeyCodes, EveryCodeHasTheHostsNumber) {
    for (const Pair& pair : Pairs) EXPECT_EQ(pair.module, pair.host) << pair.host_name;
}

// A code added to the host's header without its module twin fails here.
TEST(ModuleKeyCodes, EveryCodeTheHostNamesIsPaired) {
    // The header is read as text because the compiled enumerations cannot be listed by name at run
    // time.
    std::ifstream header(VOSTREL_RAYLIB_HEADER);
    ASSERT_TRUE(header) << VOSTREL_RAYLIB_HEADER;
    std::stringstream text;
    text << header.rdbuf();
    // The regex iterators below point into this string, so it has to be a named variable that
    // stays unchanged while they run.
    const std::string source = text.str();

    std::map<std::string, int> paired;
    // A host name entered twice would collapse into one key here; the count at the end still
    // notices it.
    for (const Pair& pair : Pairs) paired[pair.host_name] = pair.host;

    // Group 1 is the name and group 2 its decimal number: "KEY_A = 65" yields KEY_A and 65. Only
    // names followed by an equals sign and digits match, so a mere mention of a code in the header
    // is passed over.
    const std::regex code(R"(\b((?:KEY|MOUSE_BUTTON|MOUSE_CURSOR)_\w+)\s*=\s*(\d+))");
    int found = 0;
    // A default-constructed iterator marks the end of the matches.
    for (auto it = std::sregex_iterator(source.begin(), source.end(), code); it != std::sregex_iterator(); ++it) {
        ++found;
        const std::string name = (*it)[1];
        // Has to stop the test, because indexing the map with an unknown name would add it with
        // the value 0 and report a misleading number.
        ASSERT_TRUE(paired.count(name)) << name << " has no module code";
        // Compares the number in the text with the one the compiler saw, which also shows that the
        // file read agrees with the header included above.
        EXPECT_EQ(paired[name], std::stoi((*it)[2])) << name;
    }
    // Guards the loop itself: if the pattern matched nothing, no check inside would run and the
    // test would pass. It also catches a repeated row, and a paired code the pattern did not find.
    EXPECT_EQ(found, static_cast<int>(std::size(Pairs)));
}

}  // namespace
