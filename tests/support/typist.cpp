/*
 * Keys wait in a file-level queue, each with its spacing. Type_Keys appends them and reinstalls a
 * poll hook; on each platform poll Post_Due_Keys posts every key that has come due as a key event,
 * and Stop_Typing removes the hook once the queue empties.
 */
#include "tests/support/typist.h"

#include <deque>
#include <utility>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace testenv {
namespace {

struct Due_Key {
  std::uint16_t word;
  std::uint64_t spacing_us;
};
std::deque<Due_Key> pending;
std::uint64_t next_due_us = 0;
bool started = false;
std::function<bool()> start_when;
int hook_id = 0;

void Post_Due_Keys() {
  const std::uint64_t now = plat::clock::now_us();
  if (!started) {
    // Until the condition holds, nothing is posted; the clock starts at the poll where it first
    // holds, so the first key goes at once.
    if (start_when && !start_when()) return;
    started = true;
    next_due_us = now;
  }
  while (!pending.empty() && next_due_us <= now) {
    plat::Event e;
    e.kind = plat::Event::Key;
    e.key_word = pending.front().word;
    plat::post_event(e);
    // The next due time builds on the previous one, not on now: with spacing 1000, a first poll at
    // 2500 after a start at 0 posts three keys at once.
    next_due_us += pending.front().spacing_us;
    pending.pop_front();
  }
  if (pending.empty()) Stop_Typing();
}

}  // namespace

std::vector<std::uint16_t> Key_Words(std::string_view text) {
  std::vector<std::uint16_t> words;
  for (char c : text) words.push_back(plat::keys::char_word(c));
  return words;
}

void Type_Keys(const std::vector<std::uint16_t>& words, std::uint64_t spacing_us,
               std::function<bool()> when) {
  // The start condition and clock reset only when nothing is pending; a call while keys wait
  // queues behind them under the earlier start.
  if (pending.empty()) {
    started = false;
    start_when = std::move(when);
  }
  for (std::uint16_t w : words) pending.push_back({w, spacing_us});
  // The platform may have been reset since the last keys (a new test): the
  // hook is installed anew.
  if (hook_id != 0) plat::remove_poll_hook(hook_id);
  hook_id = plat::add_poll_hook(Post_Due_Keys);
}

bool All_Keys_Typed() {
  return pending.empty();
}

void Stop_Typing() {
  pending.clear();
  if (hook_id != 0) plat::remove_poll_hook(hook_id);
  hook_id = 0;
  started = false;
  start_when = nullptr;
}

}  // namespace testenv
