// The keyboard (BIOS keyboard buffer and the interrupt 09h hook) and the
// mouse driver (interrupt 33h), fed by poll().
#pragma once
#include <cstdint>

namespace plat::kbd {

// Each key press goes into the BIOS keyboard buffer (16 words; a full buffer
// drops the key) and then, when a hook is installed, the hook runs as the
// replaced interrupt 09h handler would.
using InterruptHook = void (*)();
void set_interrupt_hook(InterruptHook hook);  // nullptr restores the BIOS

bool bios_key_waiting();    // head != tail
int bios_room();            // keys the buffer takes before it drops one
std::uint16_t bios_peek();  // word at the head (0 when empty)
std::uint16_t bios_read();  // takes the word at the head (0 when empty)
void bios_flush();          // head = tail

// A key was pressed (called by poll() for each queued key event): the word
// goes into the BIOS buffer, then the hook runs.
void key_event(std::uint16_t key_word);

void reset();

}  // namespace plat::kbd

namespace plat::mouse {

// Event mask bits of the driver's callback.
constexpr int kMove = 0x01;
constexpr int kLeftPress = 0x02;
constexpr int kLeftRelease = 0x04;
constexpr int kRightPress = 0x08;
constexpr int kRightRelease = 0x10;
constexpr int kMiddlePress = 0x20;
constexpr int kMiddleRelease = 0x40;

// Function 0: reset; true when a mouse is present (tests may remove it).
// Removes the event handler.
bool reset_driver();
void set_present(bool present);

// Function 3: buttons (bit 0 left, bit 1 right, bit 2 middle) and position
// in driver coordinates (the x range set by the program is twice the pixels).
void get_state(int* buttons, int* x, int* y);
// Function 4.
void set_position(int x, int y);
// Functions 7 and 8.
void set_range_x(int min, int max);
void set_range_y(int min, int max);
// Functions 1Ah / 1Bh.
void set_sensitivity(int horizontal, int vertical, int double_speed);
void get_sensitivity(int* horizontal, int* vertical, int* double_speed);

// Functions 0Ch / 14h: the event handler and its mask (0 / nullptr removes).
// It is called from poll() with the event mask, buttons and driver position.
using Handler = void (*)(int event_mask, int buttons, int x, int y);
void set_handler(int event_mask, Handler handler);
int handler_mask();

// The device moved or its buttons changed (called by poll() for each queued
// mouse event): x, y in screen pixels (0..639, 0..479), buttons as above.
// The driver position becomes x * 2, y within the ranges; the handler runs
// when one of the events that happened is in its mask.
void device_event(int x, int y, int buttons);

void reset();

}  // namespace plat::mouse
