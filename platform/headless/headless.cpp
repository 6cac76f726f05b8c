/*
 * Turns scripted input into queued events, one batch per poll, and keeps what the program
 * presents, for tests without a window or sound card. Script holds a queue of post and wait steps
 * that Backend::pump advances once per poll, while counting pumps and the run of pumps with
 * nothing left to post. present copies each new frame into one file-wide record while a limit is
 * set. install resets this shared state and puts the single Backend and the headless audio device
 * in place.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/headless/audio.h"
#include "platform/keys.h"

namespace plat::headless {

Script& Script::post(const Event& e) {
  steps_.push_back(Step{Step::Post, e, 0});
  return *this;
}

Script& Script::key(std::uint16_t key_word) {
  Event e;
  e.kind = Event::Key;
  e.key_word = key_word;
  return post(e);
}

Script& Script::key(int scan, bool extended, int modifiers) {
  return key(keys::key_word(scan, extended, modifiers));
}

Script& Script::text(std::string_view chars) {
  for (char c : chars) {
    if (std::uint16_t w = keys::char_word(c)) key(w);
  }
  return *this;
}

Script& Script::mouse_event(Event::Kind kind) {
  Event e;
  e.kind = kind;
  e.x = x_;
  e.y = y_;
  e.buttons = buttons_;
  return post(e);
}

Script& Script::move(int x, int y) {
  x_ = x;
  y_ = y;
  return mouse_event(Event::MouseMove);
}

Script& Script::press(int buttons) {
  buttons_ |= buttons;
  return mouse_event(Event::MouseButton);
}

Script& Script::release(int buttons) {
  buttons_ &= ~buttons;
  return mouse_event(Event::MouseButton);
}

Script& Script::click(int x, int y, int buttons) {
  return move(x, y).press(buttons).release(buttons);
}

Script& Script::hold(int x, int y, int buttons, int pumps) {
  return move(x, y).press(buttons).wait(pumps).release(buttons);
}

// A wait of n holds later steps for n pumps after the one that reaches it: press, wait(3), release
// posts the press at pump 1 and the release at pump 4. Zero or negative adds nothing, so hold(...,
// 0) acts as a click.
Script& Script::wait(int pumps) {
  if (pumps > 0) steps_.push_back(Step{Step::Wait, Event{}, pumps});
  return *this;
}

Script& Script::quit() {
  Event e;
  e.kind = Event::Quit;
  return post(e);
}

void Script::clear() {
  steps_.clear();
  waiting_ = 0;
}

void Script::pump() {
  if (waiting_ > 0) {
    --waiting_;
    return;
  }
  while (!steps_.empty()) {
    Step s = steps_.front();
    steps_.pop_front();
    if (s.kind == Step::Wait) {
      // The pump that reached the wait counts as the first of its pumps.
      waiting_ = s.pumps - 1;
      return;
    }
    post_event(s.event);
  }
}

void Backend::pump() {
  ++pumps;
  // done() is checked before the script runs, so the pump that posts the last step still counts as
  // busy and resets the streak.
  idle_pumps = script.done() ? idle_pumps + 1 : 0;
  script.pump();
  // Equality rather than at-least fires on_starved once per streak; new steps restart the streak
  // and allow it to fire again.
  if (starve_limit != 0 && idle_pumps == starve_limit && on_starved) on_starved();
}

namespace {
struct Frame_Record {
  std::vector<Shown_Frame> frames;
  std::size_t limit = 0;
  std::uint64_t missed = 0;
};
Frame_Record g_record;
}  // namespace

void Backend::present(const std::uint8_t* page, const std::uint8_t (*dac)[3]) {
  std::vector<Shown_Frame>& frames = g_record.frames;
  if (g_record.limit == 0) return;
  Shown_Frame f;
  f.page.assign(page, page + video::kPageBytes);
  std::memcpy(f.dac.data(), dac, sizeof f.dac);
  // The count of presents is raised after this call.
  f.present = video::present_count() + 1;
  // Repeats are dropped before the limit check, so an unchanged frame neither fills the record nor
  // counts as missed.
  if (!frames.empty() && frames.back().page == f.page && frames.back().dac == f.dac) return;
  if (frames.size() >= g_record.limit) {
    ++g_record.missed;
    return;
  }
  frames.push_back(std::move(f));
}

// Under the virtual clock nothing waits, and nothing here moves that clock forward.
void Backend::sleep_us(std::uint32_t us) {
  if (!clock::is_virtual()) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

namespace {
Backend g_backend;
}

// Clears the script, counters, starve hook and frame record first, so each install starts from the
// same state.
Backend& install(bool virtual_clock) {
  g_backend.script.clear();
  g_backend.pumps = 0;
  g_backend.idle_pumps = 0;
  g_backend.starve_limit = 0;
  g_backend.on_starved = nullptr;
  record_frames(0);
  clock::use_virtual(virtual_clock);
  // A virtual clock starts at zero, so that every run sees the same times.
  if (virtual_clock) clock::reset();
  set_backend(&g_backend);
  plat::audio::set_device(audio_device());
  return g_backend;
}

void uninstall() {
  record_frames(0);
  // Only a backend or audio device that is still this one is removed, so one installed since stays
  // in place.
  if (plat::backend() == &g_backend) set_backend(nullptr);
  if (plat::audio::device() == audio_device()) plat::audio::set_device(nullptr);
}

Backend& backend() {
  return g_backend;
}
Script& script() {
  return g_backend.script;
}

const std::uint8_t* shown_page() {
  return video::shown_page();
}

std::uint8_t shown_pixel(int x, int y) {
  if (x < 0 || x >= video::kWidth || y < 0 || y >= video::kHeight) return 0;
  return video::shown_page()[y * video::kWidth + x];
}

Rgb rgb(int x, int y) {
  // The index is masked by the pixel mask, then six-bit DAC components are widened by v << 2 | v
  // >> 4: 63 gives 255, 32 gives 130, 0 gives 0.
  const std::uint8_t* c = dac::table()[shown_pixel(x, y) & dac::pixel_mask()];
  auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); };
  return Rgb{up(c[0]), up(c[1]), up(c[2])};
}

std::uint64_t present_count() {
  return video::present_count();
}
std::uint32_t retrace_count() {
  return clock::retrace_count();
}

void record_frames(std::size_t limit) {
  g_record.frames.clear();
  g_record.frames.shrink_to_fit();
  g_record.limit = limit;
  g_record.missed = 0;
}

const std::vector<Shown_Frame>& recorded_frames() {
  return g_record.frames;
}

std::uint64_t frames_missed() {
  return g_record.missed;
}

bool dump_ppm(const std::string& path, const std::uint8_t* page, const std::uint8_t (*dac)[3]) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", video::kWidth, video::kHeight);
  for (std::size_t i = 0; i < video::kPageBytes; ++i) {
    const std::uint8_t* c = dac[page[i]];
    std::uint8_t px[3] = {static_cast<std::uint8_t>(c[0] << 2 | c[0] >> 4),
                          static_cast<std::uint8_t>(c[1] << 2 | c[1] >> 4),
                          static_cast<std::uint8_t>(c[2] << 2 | c[2] >> 4)};
    std::fwrite(px, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace plat::headless
