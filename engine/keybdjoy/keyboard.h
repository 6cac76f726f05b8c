// The keyboard: the replaced interrupt 09h handler queues the key words
// (scan code in the high byte, character in the low byte) in a ring that the
// program reads in order. Keys typed faster than a screen reads them wait
// there; none is lost.
#pragma once
#include <cstdint>

// One place stays free, so that read == write means empty: 255 keys wait.
constexpr int KEY_RING_SIZE = 256;

extern std::int32_t last_key_pressed[KEY_RING_SIZE];
extern std::uint8_t key_write;
extern std::uint8_t key_read;
extern std::uint8_t key_pressed;

// Installs / removes New09_Handler as the keyboard interrupt hook.
void Init_Keyboard();
void Disable_Keyboard();
// Runs for every key interrupt: takes the key from the BIOS buffer into the
// ring (a full ring refuses it) and empties the BIOS buffer.
void New09_Handler();

// How many more keys the ring takes before it refuses one.
int Key_Ring_Room();
// 1 while keys are waiting in the ring, else 0 (also kept in key_pressed).
std::int16_t Keyboard_Status();
// The key word at the read position (as 16 bits; the ring holds it
// sign-extended); advances it. 0 when no key waits.
std::uint16_t Read_Key();
// The key word at the read position, without taking it.
std::uint16_t Check_Key();
// Whether a key of this word waits in the ring (nothing taken) among the
// keys that came since the write position was at `from` (key_write then;
// once the reading passed it, or from key_read, every key waiting).
bool Key_In_Ring_Since(std::uint16_t key, std::uint8_t from);
// 1 when the BIOS buffer holds a key.
std::int16_t Key_Waiting();
// 0 when no key is waiting, else the next key word from the ring, with keypad
// Enter (0xE00D) given as Enter (0x1C0D).
std::uint16_t Scan_Key();
// Waits for a key (letting the devices run) and returns its character byte.
int getch();
