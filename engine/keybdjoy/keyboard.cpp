#include "engine/keybdjoy/keyboard.h"

#include <cstring>

#include "engine/init/reset.h"
#include "engine/keybdjoy/key_words.h"
#include "platform/platform.h"

std::int32_t last_key_pressed[KEY_RING_SIZE];
std::uint8_t key_write = 0;
std::uint8_t key_read = 0;
std::uint8_t key_pressed = 0;

namespace {
Module_Reset_Registration reset_keyboard("keyboard", [] {
  std::memset(last_key_pressed, 0, sizeof last_key_pressed);
  key_write = key_read = key_pressed = 0;
});
}  // namespace

void Init_Keyboard() {
  plat::kbd::set_interrupt_hook(New09_Handler);
}

void Disable_Keyboard() {
  plat::kbd::set_interrupt_hook(nullptr);
}

void New09_Handler() {
  // The BIOS has already put the key into its buffer.
  const auto next = static_cast<std::uint8_t>((key_write + 1) % KEY_RING_SIZE);
  if (plat::kbd::bios_key_waiting() && next != key_read) {
    last_key_pressed[key_write] = static_cast<std::int16_t>(plat::kbd::bios_peek());
    key_write = next;
  }
  key_pressed = key_read != key_write ? 1 : 0;
  plat::kbd::bios_flush();
}

int Key_Ring_Room() {
  const int waiting = (key_write - key_read + KEY_RING_SIZE) % KEY_RING_SIZE;
  return KEY_RING_SIZE - 1 - waiting;
}

std::int16_t Keyboard_Status() {
  key_pressed = key_read != key_write ? 1 : 0;
  return key_pressed;
}

std::uint16_t Read_Key() {
  // An empty ring gives no key and stays empty.
  if (key_read == key_write) {
    key_pressed = 0;
    return 0;
  }
  auto key = static_cast<std::uint16_t>(last_key_pressed[key_read % KEY_RING_SIZE]);
  key_read = static_cast<std::uint8_t>((key_read + 1) % KEY_RING_SIZE);
  key_pressed = key_read != key_write ? 1 : 0;
  return key;
}

std::uint16_t Check_Key() {
  return last_key_pressed[key_read % KEY_RING_SIZE];
}

bool Key_In_Ring_Since(std::uint16_t key, std::uint8_t from) {
  // The ring holds 256 words, so positions wrap as bytes do.
  static_assert(KEY_RING_SIZE == 256);
  const auto waiting = static_cast<std::uint8_t>(key_write - key_read);
  const auto from_read = static_cast<std::uint8_t>(from - key_read);
  for (std::uint8_t at = from_read <= waiting ? from : key_read; at != key_write; ++at) {
    if (static_cast<std::uint16_t>(last_key_pressed[at % KEY_RING_SIZE]) == key) return true;
  }
  return false;
}

std::int16_t Key_Waiting() {
  return plat::kbd::bios_key_waiting() ? 1 : 0;
}

// The hook empties the BIOS buffer at every key, so the keys are read from
// the ring.
std::uint16_t Scan_Key() {
  if (!Keyboard_Status()) return 0;
  std::uint16_t key = Read_Key();
  return key == KEY_PAD_ENTER ? KEY_ENTER : key;
}

int getch() {
  while (!Keyboard_Status()) plat::clock::idle();
  return Read_Key() & 0xFF;
}
