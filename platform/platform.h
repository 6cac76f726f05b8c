// The platform layer: the machine under the engine (files, clock, input,
// video, palette, sound, clips, network and serial links). Nothing above
// platform/ talks to the operating system's devices directly.
//
// One thread. What comes in on its own time (keys, pointer moves and
// clicks, finished sounds, packets) is delivered only inside poll(), on the
// main thread, and recorded for the engine to read.
#pragma once
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/input.h"
#include "platform/mem.h"
#include "platform/video.h"

namespace plat {

// A device event, as a back end (or the headless script) reports it.
struct Event {
  enum Kind : std::uint8_t { Key, MouseMove, MouseButton, Quit };
  Kind kind = Key;
  std::uint16_t key_word = 0;  // Key: BIOS key word (scan code << 8 | char)
  int x = 0, y = 0;            // mouse events: screen pixels 0..639, 0..479
  int buttons = 0;             // mouse events: bit 0 left, bit 1 right, bit 2 middle
};

// What a back end supplies. The headless one has no window; the SDL one owns
// the window, its events and audio output.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // Move pending device events into the event queue (post_event).
  virtual void pump() = 0;
  // Show a 640x480 page of colour indexes through a 256-entry 6-bit DAC.
  virtual void present(const std::uint8_t* page, const std::uint8_t (*dac)[3]) = 0;
  // Let real time pass (the headless back end returns at once).
  virtual void sleep_us(std::uint32_t us) = 0;
  // The program moved the mouse (screen pixels): the device follows, so that
  // its next report starts from there.
  virtual void warp_pointer(int x, int y) {
    (void)x;
    (void)y;
  }
};

// Install the back end (owned by the caller; nullptr removes it).
void set_backend(Backend* backend);
Backend* backend();

// Queue an event; it reaches the program at the next poll().
void post_event(const Event& e);

// The one delivery point: pump the back end, hand queued keys to the BIOS
// keyboard buffer and the keyboard hook, mouse events to the mouse driver and
// its handler, other registered sources (audio notices), and present the shown
// page when it changed and enough time has passed.
void poll();

// Register an extra source polled by poll() (audio, network); returns an id.
using PollHook = void (*)();
int add_poll_hook(PollHook hook);
void remove_poll_hook(int id);

// True once the window was closed (the program ends cleanly at the next
// safe point).
bool quit_requested();
// The window is being closed (a back end that ends the program at once says
// so first, so that the shut-down does not wait for input).
void request_quit();

// Whether a player's input can still come. It cannot in the headless game
// runner, nor in a headless program without a script: every box and popup
// that would wait for input then gives its neutral answer at once.
bool input_can_come();
void set_input_ended(bool ended);

// End the program with this exit code after flushing standard output.
// A fuzzing build (ASTRARCH_FUZZ) throws Fatal_Exit instead, so that a fuzz
// target takes the program's designed refusal of bad data and goes on with
// its next input.
[[noreturn]] void terminate(int code);
struct Fatal_Exit {
  int code;
};

// Tests: reset every platform module (events, clock, video, input, mem, fs).
void reset_all();

}  // namespace plat
