// Expected damage of a hundred shots.
#include "game/model/rules/damage.h"

#include <algorithm>

std::int32_t Actual_Expected_Damage(int minimum, int maximum, int threshold, int bonus,
                                    int absorption) {
  if (maximum <= absorption) return 0;
  std::int32_t total = 0;
  for (int r = 1; r <= 100; ++r) {
    const int g = r >= 96 ? 100 : std::min(r + bonus, 100);
    if (g < threshold) continue;
    int h;
    if (g == 100) {
      h = maximum;
    } else if (minimum < maximum) {
      // g < 100 and g >= threshold: the divisor is above 0.
      h = minimum + (g - threshold) * (maximum - minimum + 1) / (100 - threshold);
    } else {
      h = minimum;
    }
    total += std::max(h - absorption, 0);
  }
  return total;
}
