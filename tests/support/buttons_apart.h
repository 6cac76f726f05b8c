// The buttons of the current field table that cover one another: each pair
// of fields a player sees (every kind but the hidden areas) whose boxes
// share a pixel, named by their field numbers.
#pragma once
#include <string>
#include <vector>

#include "engine/fields/fields.h"

namespace test {

inline std::vector<std::string> Overlapping_Buttons() {
  std::vector<std::string> pairs;
  for (int a = 1; a < fields_count; ++a) {
    const s_fields& f = fields[a];
    if (f.type == FT_HIDDEN) continue;
    for (int b = a + 1; b < fields_count; ++b) {
      const s_fields& g = fields[b];
      if (g.type == FT_HIDDEN) continue;
      if (f.xmin <= g.xmax && g.xmin <= f.xmax && f.ymin <= g.ymax && g.ymin <= f.ymax) {
        pairs.push_back(std::to_string(a) + " (" + std::to_string(f.xmin) + ".." +
                        std::to_string(f.xmax) + ") and " + std::to_string(b) + " (" +
                        std::to_string(g.xmin) + ".." + std::to_string(g.xmax) + ")");
      }
    }
  }
  return pairs;
}

}  // namespace test
