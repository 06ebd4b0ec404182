// Key, mouse-button and cursor-shape codes for game modules, in the numbering
// the input and cursor entries pass to the host unchanged. A module cannot
// include the host's platform headers, so the numbers are repeated here; a
// test holds every one of them against the host's own.
//
//   if (Game::IsKeyPressed(Game::Key::Space)) ...
//   if (Game::IsMouseButtonDown(Game::MouseButton::Left)) ...
//   Game::SetMouseCursor(Game::MouseCursor::Crosshair);
#pragma once

namespace Game {

namespace Key {
// Printable keys carry the code of their unshifted US-layout character.
constexpr int Null = 0;  // no key: GetKeyPressed's answer when none is queued
constexpr int Apostrophe = 39;
constexpr int Comma = 44;
constexpr int Minus = 45;
constexpr int Period = 46;
constexpr int Slash = 47;
constexpr int Zero = 48;
constexpr int One = 49;
constexpr int Two = 50;
constexpr int Three = 51;
constexpr int Four = 52;
constexpr int Five = 53;
constexpr int Six = 54;
constexpr int Seven = 55;
constexpr int Eight = 56;
constexpr int Nine = 57;
constexpr int Semicolon = 59;
constexpr int Equal = 61;
constexpr int A = 65;
constexpr int B = 66;
constexpr int C = 67;
constexpr int D = 68;
constexpr int E = 69;
constexpr int F = 70;
constexpr int G = 71;
constexpr int H = 72;
constexpr int I = 73;
constexpr int J = 74;
constexpr int K = 75;
constexpr int L = 76;
constexpr int M = 77;
constexpr int N = 78;
constexpr int O = 79;
constexpr int P = 80;
constexpr int Q = 81;
constexpr int R = 82;
constexpr int S = 83;
constexpr int T = 84;
constexpr int U = 85;
constexpr int V = 86;
constexpr int W = 87;
constexpr int X = 88;
constexpr int Y = 89;
constexpr int Z = 90;
constexpr int LeftBracket = 91;
constexpr int Backslash = 92;
constexpr int RightBracket = 93;
constexpr int Grave = 96;
constexpr int Space = 32;

// Function and editing keys.
constexpr int Escape = 256;  // also the host's exit key until SetExitKey changes it
constexpr int Enter = 257;
constexpr int Tab = 258;
constexpr int Backspace = 259;
constexpr int Insert = 260;
constexpr int Delete = 261;
constexpr int Right = 262;
constexpr int Left = 263;
constexpr int Down = 264;
constexpr int Up = 265;
constexpr int PageUp = 266;
constexpr int PageDown = 267;
constexpr int Home = 268;
constexpr int End = 269;
constexpr int CapsLock = 280;
constexpr int ScrollLock = 281;
constexpr int NumLock = 282;
constexpr int PrintScreen = 283;
constexpr int Pause = 284;
constexpr int F1 = 290;
constexpr int F2 = 291;
constexpr int F3 = 292;
constexpr int F4 = 293;
constexpr int F5 = 294;
constexpr int F6 = 295;
constexpr int F7 = 296;
constexpr int F8 = 297;
constexpr int F9 = 298;
constexpr int F10 = 299;
constexpr int F11 = 300;
constexpr int F12 = 301;
constexpr int LeftShift = 340;
constexpr int LeftControl = 341;
constexpr int LeftAlt = 342;
constexpr int LeftSuper = 343;
constexpr int RightShift = 344;
constexpr int RightControl = 345;
constexpr int RightAlt = 346;
constexpr int RightSuper = 347;
constexpr int Menu = 348;

// Keypad.
constexpr int Keypad0 = 320;
constexpr int Keypad1 = 321;
constexpr int Keypad2 = 322;
constexpr int Keypad3 = 323;
constexpr int Keypad4 = 324;
constexpr int Keypad5 = 325;
constexpr int Keypad6 = 326;
constexpr int Keypad7 = 327;
constexpr int Keypad8 = 328;
constexpr int Keypad9 = 329;
constexpr int KeypadDecimal = 330;
constexpr int KeypadDivide = 331;
constexpr int KeypadMultiply = 332;
constexpr int KeypadSubtract = 333;
constexpr int KeypadAdd = 334;
constexpr int KeypadEnter = 335;
constexpr int KeypadEqual = 336;
}  // namespace Key

namespace MouseButton {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Middle = 2;
constexpr int Side = 3;
constexpr int Extra = 4;
constexpr int Forward = 5;
constexpr int Back = 6;
}  // namespace MouseButton

// Shapes for SetMouseCursor.
namespace MouseCursor {
constexpr int Default = 0;
constexpr int Arrow = 1;
constexpr int IBeam = 2;
constexpr int Crosshair = 3;
constexpr int PointingHand = 4;
constexpr int ResizeEW = 5;    // horizontal double arrow
constexpr int ResizeNS = 6;    // vertical double arrow
constexpr int ResizeNWSE = 7;  // diagonal, top-left to bottom-right
constexpr int ResizeNESW = 8;  // diagonal, top-right to bottom-left
constexpr int ResizeAll = 9;
constexpr int NotAllowed = 10;
}  // namespace MouseCursor

}  // namespace Game
