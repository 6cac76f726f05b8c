// Rows of the technology tables read with their bounds.
#pragma once
#include <algorithm>

#include "game/model/techdata.h"

// The weapon rows up to this one are the empires'; those after it the
// monsters'.
constexpr int LAST_EMPIRE_WEAPON = 39;

// A hull's row; a hull outside the table reads the nearest row.
inline const s_hull& Hull_Row(int hull) {
  return hull_data[std::clamp(hull, 0, NUM_HULLS - 1)];
}
// A building's name; empty for a building outside the table or unnamed.
inline const char* Building_Text(int b) {
  return b >= 0 && b < NUM_BUILDINGS && buildings[b].name != nullptr ? buildings[b].name : "";
}
