// Checks on the stand-in texts: the printf conversions a text carries, so
// that a text used as a format gets exactly the arguments its callers pass.
#pragma once
#include <string>

namespace standin {

// The conversions of a printf format in order, each as "%" and its letter
// (flags, width, precision and length are dropped; "%%" is no conversion, and
// a lone "%" at the end is skipped as the formatted printing skips it).
std::string Format_Conversions(const std::string& text);

// Ends the generator with a message naming the text when its conversions
// differ from the expected ones.
void Require_Conversions(const char* table, int index, const std::string& text,
                         const std::string& expected);

}  // namespace standin
