// Writing the production explanations: lines of a tab, a signed figure, a
// tab and a label, ended by a carriage return, always within the buffer.
#pragma once
#include <cstddef>

#include "game/model/colony/production.h"

class Explanation_Text {
 public:
  explicit Explanation_Text(s_text_out out);
  bool Active() const { return out_.text != nullptr && out_.size > 0; }
  // printf into the rest of the buffer; the text is cut where it is full.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The paragraph controls every explanation starts with.
  void Header();
  // A whole figure, written only when it is not 0.
  void Whole(int value, const char* label);
  // A figure in half units: whole when even, else with its half.
  void Half(int half_units, const char* label);
  // value / divisor, written only when value is not 0.
  void Fraction(int value, int divisor, const char* label);
  // A blank line, then the total.
  void Total(int value, const char* label);

 private:
  s_text_out out_;
  std::size_t length_ = 0;
};

// A name from a table, never null.
const char* Building_Label(int building);
const char* Application_Label(int application);
