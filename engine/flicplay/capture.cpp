#include "engine/flicplay/capture.h"

#include "engine/init/init.h"

void Screen_Flic_Capture() {
  if (Check_Release_Version() == 1) return;
}

void Write_Screen_Capture(std::FILE*, const std::uint8_t*, const std::uint8_t (*)[3]) {}
