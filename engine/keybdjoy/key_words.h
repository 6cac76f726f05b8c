// BIOS key words the engine tests for: the scan code in the high byte, the
// character in the low byte (extended keys carry 0xE0 there).
#pragma once

constexpr int KEY_ESC = 0x011B;
constexpr int KEY_ENTER = 0x1C0D;
constexpr int KEY_PAD_ENTER = 0xE00D;
constexpr int KEY_BACKSPACE = 0x0E08;
constexpr int KEY_CTRL_BACKSPACE = 0x0E7F;
constexpr int KEY_DELETE = 0x53E0;
constexpr int KEY_LEFT = 0x4BE0;
constexpr int KEY_RIGHT = 0x4DE0;
constexpr int KEY_PLUS = 0x0D2B;
constexpr int KEY_MINUS = 0x0C2D;
constexpr int KEY_F11 = 0x8500;
constexpr int KEY_F12 = 0x8600;
constexpr int KEY_GRAVE = 0x2960;
constexpr int KEY_TILDE = 0x297E;
// Alt+Esc, which the input step reports as FIELD_ALT_ESC.
constexpr int KEY_ALT_ESC = 0x01F0;
