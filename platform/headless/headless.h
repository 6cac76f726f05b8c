// The headless back end: no window, no sound device. Video memory and the DAC
// are the platform's own; a script stands in for the keyboard and mouse and
// posts the same events a window would, through the same queue.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// Input as a list of steps. Every step up to the next wait goes out at one
// pump (one poll()); wait(n) holds the rest back for n further pumps. So
// "click, then the next poll sees the press and the release together" is
// click(x, y), and "hold for three frames" is hold(x, y, 1, 3).
class Script {
 public:
  // A key word, or each character of a text (US layout), as key presses.
  Script& key(std::uint16_t key_word);
  Script& text(std::string_view chars);
  // Scan code and modifiers (plat::keys), for keys without a character.
  Script& key(int scan, bool extended, int modifiers = 0);
  // Mouse: move with the buttons as they are, press / release buttons
  // (bit 0 left, bit 1 right, bit 2 middle) where the pointer is.
  Script& move(int x, int y);
  Script& press(int buttons = 1);
  Script& release(int buttons = 1);
  // Move, press and release within one pump.
  Script& click(int x, int y, int buttons = 1);
  // Move and press, then release after the given number of further pumps.
  Script& hold(int x, int y, int buttons, int pumps);
  // The following steps go out only after this many further pumps.
  Script& wait(int pumps);
  // Closing the window.
  Script& quit();

  bool done() const { return steps_.empty(); }
  void clear();
  // Where the script's mouse is and which buttons it holds.
  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return buttons_; }

  // Called by the back end at each pump: posts what is due.
  void pump();
  // The program moved the pointer: steps added afterwards start from there.
  void warp(int x, int y) {
    x_ = x;
    y_ = y;
  }

 private:
  struct Step {
    enum Kind { Post, Wait } kind;
    Event event;
    int pumps = 0;
  };
  Script& post(const Event& e);
  Script& mouse_event(Event::Kind kind);
  std::deque<Step> steps_;
  int x_ = 320, y_ = 240, buttons_ = 0;
  int waiting_ = 0;
};

// A frame the back end was given to show: the 640x480 page of colour
// indexes and the palette (6-bit components) it was shown through.
struct Shown_Frame {
  std::vector<std::uint8_t> page;
  std::array<std::array<std::uint8_t, 3>, 256> dac{};
  // Its number among the presents since the clock and video were reset.
  std::uint64_t present = 0;
};

class Backend : public plat::Backend {
 public:
  const char* name() const override { return "headless"; }
  void pump() override;
  void present(const std::uint8_t* page, const std::uint8_t (*dac)[3]) override;
  void sleep_us(std::uint32_t us) override;
  void warp_pointer(int x, int y) override { script.warp(x, y); }

  Script script;
  std::uint64_t pumps = 0;
  // A program that keeps polling after its script has run out waits for
  // input that will never come: after starve_limit such pumps in a row
  // (0: no limit) on_starved is called once.
  std::uint64_t starve_limit = 0;
  std::function<void()> on_starved;
  std::uint64_t idle_pumps = 0;
};

// Installs the one headless back end (with the virtual clock when asked) and
// returns it; its script starts empty.
Backend& install(bool virtual_clock = true);
void uninstall();
Backend& backend();
Script& script();

// Read-back for tests. The shown page and the off page are 640x480 colour
// indexes; rgb() gives the 8-bit colour a pixel of the shown page has now.
const std::uint8_t* shown_page();
std::uint8_t shown_pixel(int x, int y);
struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb rgb(int x, int y);
// Presents and vertical retraces since the clock and video were reset.
std::uint64_t present_count();
std::uint32_t retrace_count();

// A record of the frames shown, for tests that look at what a player sees
// between two pages (a fade, a screen change): from this call on, each frame
// a headless back end presents is kept with its palette, up to limit frames
// (a frame the same as the one before it is not kept again); 0 stops and
// forgets the record. Nothing of the program reads it.
void record_frames(std::size_t limit);
const std::vector<Shown_Frame>& recorded_frames();
// Frames presented while recording that did not fit under the limit.
std::uint64_t frames_missed();

// Writes a 640x480 page of indexes through a DAC as a binary PPM (P6) file,
// for looking at a failing test's screen; true on success.
bool dump_ppm(const std::string& path, const std::uint8_t* page,
              const std::uint8_t (*dac)[3] = plat::dac::table());

}  // namespace plat::headless
