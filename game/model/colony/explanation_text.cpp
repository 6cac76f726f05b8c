// The explanation text writer.
#include "game/model/colony/explanation_text.h"

#include <cstdarg>
#include <cstdio>

#include "game/model/colony.h"
#include "game/model/techdata.h"

// With a usable buffer the text starts as an empty string, so a caller that writes nothing still
// gets a terminated result. With a null text or a zero size, every writer below does nothing.
Explanation_Text::Explanation_Text(s_text_out out) : out_(out) {
  if (Active()) out_.text[0] = '\0';
}

void Explanation_Text::Printf(const char* format, ...) {
  // Stops once only the terminator's byte is left: with size 10 and length_ 9, nothing more is
  // written.
  if (!Active() || length_ + 1 >= out_.size) return;
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the whole text would have had, not what fit. That is why length_
  // is pulled back to size - 1 below, the byte where vsnprintf put the terminator.
  const int n = std::vsnprintf(out_.text + length_, out_.size - length_, format, args);
  va_end(args);
  if (n < 0) return;
  length_ += static_cast<std::size_t>(n);
  if (length_ >= out_.size) length_ = out_.size - 1;
}

void Explanation_Text::Header() {
  Printf(
      "\x07T+15,+65.\x1A"
      "0");
}

void Explanation_Text::Whole(int value, const char* label) {
  if (value != 0) Printf("\t%+d\t%s\r", value, label);
}

void Explanation_Text::Half(int half_units, const char* label) {
  if (half_units == 0) return;
  // 6 half units print as +3; 7 print through Format_Quotient(7, 2).
  if (half_units % 2 == 0) {
    Printf("\t%+d\t%s\r", half_units / 2, label);
  } else {
    Printf("\t%s\t%s\r", Format_Quotient(half_units, 2), label);
  }
}

void Explanation_Text::Fraction(int value, int divisor, const char* label) {
  if (value != 0) Printf("\t%s\t%s\r", Format_Quotient(value, divisor), label);
}

void Explanation_Text::Total(int value, const char* label) {
  // Unlike the other writers, the total is written even when it is 0.
  Printf("\r\t%+d\t%s\r", value, label);
}

const char* Building_Label(int building) {
  if (building < 0 || building >= NUM_BUILDINGS || buildings[building].name == nullptr) return "";
  return buildings[building].name;
}

const char* Application_Label(int application) {
  if (application < 0 || application >= NUM_TECH_APPLICATIONS ||
      technology_applications[application].name == nullptr) {
    return "";
  }
  return technology_applications[application].name;
}
