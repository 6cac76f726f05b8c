// Text fields of fixed size.
#pragma once
#include <cstddef>

// Ends the text at the field's last byte at the latest.
template <std::size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = '\0';
}
