// A text put together piece by piece in a caller's buffer of `size` bytes:
// what does not fit is left out and the text always ends with its zero.
#pragma once
#include <cctype>
#include <cstdio>

struct Text_Output {
  char* out;
  int size;
  int length = 0;
  void Append(const char* text) {
    if (text == nullptr) return;
    while (*text != 0 && length < size - 1) out[length++] = *text++;
    out[length] = 0;
  }
  void Append(char c) {
    if (length < size - 1) out[length++] = c;
    out[length] = 0;
  }
  // A text that opens the message begins with a capital.
  void Append_Opening(const char* text) {
    if (text == nullptr) return;
    const int at = length;
    Append(text);
    if (at == 0 && length > 0) {
      out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
  }
  void Append_Number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    Append(text);
  }
};
