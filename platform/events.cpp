// The event queue, the back end and poll(): the one place where device input,
// registered sources and presentation reach the program.
#include <deque>
#include <vector>

#include "platform/audio.h"
#include "platform/net.h"
#include "platform/net_internal.h"
#include "platform/platform.h"

namespace plat {
namespace {

// Null until set_backend: poll() then delivers only posted events, and present_if_due() shows
// nothing.
Backend* g_backend = nullptr;
std::deque<Event> g_queue;
struct Hook {
  int id;
  PollHook fn;
};
std::vector<Hook> g_hooks;
int g_next_hook_id = 1;
bool g_quit = false;
bool g_input_ended = false;
// Set for the length of one poll(), so a nested call returns at once.
bool g_polling = false;
// False after set_backend or reset_all: the next changed page is shown at once, with no interval
// to wait.
bool g_presented_once = false;
std::uint64_t g_last_present_us = 0;

// 16666 µs by integer division: at most one present per retrace period of the clock.
constexpr std::uint64_t kPresentIntervalUs = 1000000 / clock::kRetraceHz;

void deliver(const Event& e) {
  switch (e.kind) {
    case Event::Key:
      kbd::key_event(e.key_word);
      break;
    case Event::MouseMove:
    case Event::MouseButton:
      mouse::device_event(e.x, e.y, e.buttons);
      break;
    case Event::Quit:
      g_quit = true;
      break;
  }
}

void present_if_due() {
  if (g_backend == nullptr || !video::changed()) return;
  std::uint64_t now = clock::now_us();
  // Too soon: the change flag stays set, so a later poll() shows the page. For example, last
  // present at 100000 µs and now 110000: 10000 < 16666, so it is skipped.
  if (g_presented_once && now - g_last_present_us < kPresentIntervalUs) return;
  video::clear_changed();
  g_backend->present(video::shown_page(), dac::table());
  video::count_present();
  g_presented_once = true;
  g_last_present_us = now;
}

}  // namespace

void set_backend(Backend* backend) {
  g_backend = backend;
  g_presented_once = false;
}
Backend* backend() {
  return g_backend;
}

void post_event(const Event& e) {
  g_queue.push_back(e);
}

void poll() {
  // A handler that waits (and so polls) from inside poll() gets nothing new.
  if (g_polling) return;
  g_polling = true;
  if (g_backend != nullptr) g_backend->pump();
  while (!g_queue.empty()) {
    Event e = g_queue.front();
    g_queue.pop_front();
    deliver(e);
  }
  net::service_ports();
  // Hooks may remove themselves while they run.
  std::vector<Hook> hooks = g_hooks;
  // A hook added during this loop first runs on the next poll(); a hook removed by another hook
  // still runs this time.
  for (const Hook& h : hooks) h.fn();
  present_if_due();
  g_polling = false;
}

int add_poll_hook(PollHook hook) {
  g_hooks.push_back(Hook{g_next_hook_id, hook});
  // Ids start at 1 and are never reused, even across reset_all, so a stale id removes nothing.
  return g_next_hook_id++;
}

void remove_poll_hook(int id) {
  std::erase_if(g_hooks, [id](const Hook& h) { return h.id == id; });
}

bool quit_requested() {
  return g_quit;
}
void request_quit() {
  g_quit = true;
}

bool input_can_come() {
  return !g_input_ended;
}
void set_input_ended(bool ended) {
  g_input_ended = ended;
}

// The backend and the hook id counter are kept; the listed modules are reset.
void reset_all() {
  g_queue.clear();
  g_hooks.clear();
  g_quit = false;
  g_input_ended = false;
  g_polling = false;
  g_presented_once = false;
  g_last_present_us = 0;
  clock::reset();
  video::reset();
  dac::reset();
  kbd::reset();
  mouse::reset();
  mem::reset();
  fs::reset();
  audio::reset();
  net::reset();
}

}  // namespace plat
