// Device start-up and shut-down, the fatal exit, and the release switch.
#pragma once
#include <cstdint>

// The 8,192-byte conventional-memory transfer buffer (zeroed at start-up),
// its real-mode segment and the same segment as a selector.
constexpr std::int32_t IO_BUFFER_SIZE = 8192;
extern std::uint8_t* io_buffer;
extern std::uint32_t io_buffer_seg;
extern std::uint16_t io_buffer_selector;

// 0 until the first shut-down.
extern std::int32_t re_entrant_reset_system_flag;
// 1 in a release build: developer keys, screen capture and debug output off.
extern std::int16_t release_flag;

// Ends the network link, if any (set by the multiplayer layer; does nothing
// until then). Called once by Reset_System after the audio shut-down.
extern void (*net_uninit_hook)();

// Starts every device in order: transfer buffer, video mode, palette list,
// keyboard, fields and mouse list, audio, font (font_file, or the system font
// when it is null or empty), file animation buffer, exit routine, retrace
// speed, mouse driver.
void Init_Drivers(std::int16_t video_mode, const char* font_file);
// Shuts every device down; only the first call does anything.
void Reset_System();
void Create_IO_Buffer();

// The fatal exit: Reset_System, the text and a line end on standard output,
// then the end of the program with exit_code (1 unless the caller ends the
// program normally with a closing text, which passes 0).
[[noreturn]] void Exit_With_Message(const char* text, int exit_code = 1);
// "Linear Free = %dk   Dos Free = %dk\n", exit code 1.
[[noreturn]] void Exit_With_Size();
// The value in decimal and a line end, exit code 1.
[[noreturn]] void Exit_With_Value(std::int32_t value);

void Release_Version();
std::int16_t Check_Release_Version();

// A short low beep: a 110 Hz square tone of 250 ms, played through the
// mixer as the speaker's tone.
void B_Key();
// The beep as a RIFF/WAVE image (22,050 Hz, 16-bit mono); size out.
const std::uint8_t* Beep_Wave(std::int32_t* size);
constexpr int BEEP_HZ = 110;
constexpr int BEEP_MS = 250;
