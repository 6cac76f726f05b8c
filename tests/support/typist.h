// Keys as a keyboard sends them: posted into the platform's event queue one
// at a time on the clock, however often the program polls, so that a test
// types faster than a screen reads its input.
//
//   testenv::Type_Keys(testenv::Key_Words("abc"), 1000);  // a key a millisecond
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace testenv {

// The key words of a text (US layout; '\b' Backspace, '\n' Enter).
std::vector<std::uint16_t> Key_Words(std::string_view text);
// From the first poll at which the condition holds (none: the next poll)
// the keys go into the event queue, the first at once and each further one
// spacing_us of the clock after the one before; a later call queues its
// keys after these.
void Type_Keys(const std::vector<std::uint16_t>& words, std::uint64_t spacing_us,
               std::function<bool()> when = nullptr);
// Whether every key has been posted.
bool All_Keys_Typed();
// Drops the keys not yet posted and stops typing.
void Stop_Typing();

}  // namespace testenv
