// The BIOS keyboard buffer with the interrupt 09h hook, and the mouse driver.
#include <algorithm>

#include "platform/platform.h"

namespace plat::kbd {
namespace {

// The BIOS buffer holds 16 words; one stays free so that head == tail means
// empty, so 15 keys fit.
constexpr int kSlots = 16;
// g_head indexes the next word to read and g_tail the next slot to write; both wrap modulo kSlots.
std::uint16_t g_buffer[kSlots];
int g_head = 0, g_tail = 0;
InterruptHook g_hook = nullptr;

}  // namespace

void set_interrupt_hook(InterruptHook hook) {
  g_hook = hook;
}

bool bios_key_waiting() {
  return g_head != g_tail;
}
int bios_room() {
  // Words held are (tail - head + 16) % 16: head 14 and tail 3 give 5, so 10 more keys fit before
  // one is dropped.
  return kSlots - 1 - (g_tail - g_head + kSlots) % kSlots;
}
std::uint16_t bios_peek() {
  return g_head == g_tail ? 0 : g_buffer[g_head];
}

std::uint16_t bios_read() {
  if (g_head == g_tail) return 0;
  std::uint16_t w = g_buffer[g_head];
  g_head = (g_head + 1) % kSlots;
  return w;
}

void bios_flush() {
  // Moving head to tail drops every word without clearing the slots.
  g_head = g_tail;
}

void key_event(std::uint16_t key_word) {
  int next = (g_tail + 1) % kSlots;
  if (next != g_head) {
    g_buffer[g_tail] = key_word;
    g_tail = next;
  }
  // The hook runs even when the buffer was full and the key was dropped.
  if (g_hook != nullptr) g_hook();
}

void reset() {
  g_head = g_tail = 0;
  // Also removes any interrupt hook.
  g_hook = nullptr;
}

}  // namespace plat::kbd

namespace plat::mouse {
namespace {

struct Driver {
  bool present = true;
  int x = 0, y = 0;  // driver coordinates
  int buttons = 0;
  int min_x = 0, max_x = 1279, min_y = 0, max_y = 479;
  int sens_h = 50, sens_v = 50, sens_double = 50;
  int mask = 0;
  Handler handler = nullptr;
};
Driver g;

void clamp_position() {
  // std::clamp needs low <= high; the max keeps that even if max is below min, though the range
  // setters already order them.
  g.x = std::clamp(g.x, g.min_x, std::max(g.min_x, g.max_x));
  g.y = std::clamp(g.y, g.min_y, std::max(g.min_y, g.max_y));
}

}  // namespace

bool reset_driver() {
  if (!g.present) return false;
  // Position, ranges and sensitivity survive a reset; only the handler and its mask go.
  g.mask = 0;
  g.handler = nullptr;
  return true;
}

void set_present(bool present) {
  g.present = present;
}

void get_state(int* buttons, int* x, int* y) {
  if (buttons) *buttons = g.buttons;
  if (x) *x = g.x;
  if (y) *y = g.y;
}

void set_position(int x, int y) {
  g.x = x;
  g.y = y;
  clamp_position();
  // The back end's pointer is moved in pixels, half the driver x: set_position(700, 100) with
  // default ranges warps it to 350, 100.
  if (Backend* b = backend()) b->warp_pointer(g.x / 2, g.y);
}

void set_range_x(int min, int max) {
  g.min_x = std::min(min, max);
  g.max_x = std::max(min, max);
  clamp_position();
}

void set_range_y(int min, int max) {
  g.min_y = std::min(min, max);
  g.max_y = std::max(min, max);
  clamp_position();
}

void set_sensitivity(int horizontal, int vertical, int double_speed) {
  g.sens_h = horizontal;
  g.sens_v = vertical;
  g.sens_double = double_speed;
}

void get_sensitivity(int* horizontal, int* vertical, int* double_speed) {
  if (horizontal) *horizontal = g.sens_h;
  if (vertical) *vertical = g.sens_v;
  if (double_speed) *double_speed = g.sens_double;
}

void set_handler(int event_mask, Handler handler) {
  // A null handler or a zero mask clears both, so a mask is never left without a handler.
  g.mask = handler ? event_mask : 0;
  g.handler = event_mask ? handler : nullptr;
}

int handler_mask() {
  return g.mask;
}

void device_event(int x, int y, int buttons) {
  if (!g.present) return;
  int old_x = g.x, old_y = g.y, old_buttons = g.buttons;
  // Screen x is clamped to 0..639 before doubling, so 320 becomes driver x 640.
  g.x = std::clamp(x, 0, 639) * 2;
  g.y = std::clamp(y, 0, 479);
  clamp_position();
  g.buttons = buttons & 7;
  int events = 0;
  // Events come from comparing with the state before: a move clamped back onto the same spot
  // raises no kMove.
  if (g.x != old_x || g.y != old_y) events |= kMove;
  int pressed = g.buttons & ~old_buttons, released = old_buttons & ~g.buttons;
  if (pressed & 1) events |= kLeftPress;
  if (released & 1) events |= kLeftRelease;
  if (pressed & 2) events |= kRightPress;
  if (released & 2) events |= kRightRelease;
  if (pressed & 4) events |= kMiddlePress;
  if (released & 4) events |= kMiddleRelease;
  // The handler sees only its masked events and is not called when none of them happened.
  if (g.handler != nullptr && (events & g.mask) != 0)
    g.handler(events & g.mask, g.buttons, g.x, g.y);
}

void reset() {
  // Restores every default, including a present mouse and no handler.
  g = Driver{};
}

}  // namespace plat::mouse
