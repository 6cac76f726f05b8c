// Where the diplomacy screen's menu lines stand, for clicks on them.
#pragma once
#include <cstdint>

#include "engine/fonts/fonts.h"

namespace diplomacytest {

// The middle of the menu's line k (the title above line 0), the lines spaced
// by the menu's font and line feed.
constexpr int kLineX = 60;
constexpr int kMenuY = 118;
constexpr int kMenuStyle = 2;
constexpr int kMenuLineFeed = 4;
inline int Line_Y(int k) {
  const std::uint8_t colors[8] = {};
  Set_Font_Style(kMenuStyle, colors);
  Set_Font_LF(kMenuLineFeed);
  const int line_height = Get_Font_Height() + Get_Font_Vertical_Spacing();
  return kMenuY + line_height * (k + 1) + line_height / 2;
}

}  // namespace diplomacytest
