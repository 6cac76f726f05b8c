/*
 * Keeps the program's copy of the 256 DAC colours in current_palette, four bytes per entry with
 * the changed flag first, and moves it to the hardware. The setters write colours into that copy
 * and raise the flags; Refresh_Palette later sends each run of flagged entries to the DAC after a
 * retrace wait and then clears every flag. Tints and cycles write the DAC straight from the copy
 * and leave its colours unchanged, so a later refresh of flagged entries brings the stored colours
 * back. Cycle_Palette_Color keeps its pulse between calls in the cycle_ globals, and the HLS pair
 * converts colours in thousandths.
 */
#include "engine/palette/palette.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/init/reset.h"
#include "platform/platform.h"

std::uint8_t current_palette[PALETTE_BYTES];
std::uint8_t* current_palette_address = current_palette;
std::uint8_t saved_palette[PALETTE_BYTES];
std::int32_t vsync_speed_flag = 0;
std::int32_t cycle_color_value = 0;
std::int32_t cycle_step_value = 0;
std::int32_t cycle_direction_flag = -1;

namespace {

// Lists the palette's globals with the reset machinery, as the sound module does with its own
// Initial_Values.
const Initial_Values initial_palette{
    current_palette,   saved_palette,    current_palette_address, vsync_speed_flag,
    cycle_color_value, cycle_step_value, cycle_direction_flag};

// No range check here: every caller keeps color within 0..255 first, by skipping, clamping or loop
// bounds.
std::uint8_t* Entry(int color) {
  return current_palette + color * PALETTE_ENTRY_BYTES;
}

// Squeezes a computed component into the DAC's 0..63 range, so 70 becomes 63 and -5 becomes 0.
std::uint8_t Component(std::int32_t value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 63));
}

// Writes DAC entries first..last from current_palette through a mapping of
// each component.
template <typename Fn>
void Store_Mapped(int first, int last, Fn map) {
  // map receives the component and its channel index 0..2, so a tint can pick its own value per
  // channel; current_palette is only read.
  for (int i = first; i <= last; ++i) {
    const std::uint8_t* e = Entry(i);
    plat::dac::write(i, map(e[1], 0), map(e[2], 1), map(e[3], 2));
  }
}

}  // namespace

// ---- the palette in memory ----

void Set_Palette_Colors(std::int32_t start_color, std::int32_t color_count,
                        const std::uint8_t* color_array) {
  // The array index follows i even where the colour is skipped: start -2 with count 5 fills
  // colours 0..2 from the array's triples 2..4. Bytes are stored as given, without clamping.
  for (std::int32_t i = 0; i < color_count; ++i) {
    std::int32_t c = start_color + i;
    if (c < 0 || c > 255) continue;
    std::uint8_t* e = Entry(c);
    e[0] = 1;
    e[1] = color_array[3 * i];
    e[2] = color_array[3 * i + 1];
    e[3] = color_array[3 * i + 2];
  }
}

// The inclusive range is cut to 0..255; an end below the start marks nothing.
void Set_Palette_Changes(std::int32_t start_color, std::int32_t end_color) {
  for (std::int32_t c = std::max(start_color, 0); c <= std::min(end_color, 255); ++c)
    Entry(c)[0] = 1;
}

void Clear_Palette_Changes(std::int32_t start_color, std::int32_t end_color) {
  for (std::int32_t c = std::max(start_color, 0); c <= std::min(end_color, 255); ++c)
    Entry(c)[0] = 0;
}

void Save_Palette() {
  std::memcpy(saved_palette, current_palette, PALETTE_BYTES);
}

// Every entry is flagged, so the next Refresh_Palette sends the whole restored palette.
void Restore_Palette() {
  std::memcpy(current_palette, saved_palette, PALETTE_BYTES);
  Set_Palette_Changes(0, 255);
}

void Restore_Palette_Copy(const std::uint8_t* copy) {
  for (int c = 0; c < 256; ++c) {
    std::uint8_t* e = Entry(c);
    const std::uint8_t* kept = copy + c * PALETTE_ENTRY_BYTES;
    // Only the three colour bytes are compared; the copy's flag bytes are ignored, and an entry
    // whose colour already matches keeps whatever flag it had.
    if (std::memcmp(e + 1, kept + 1, PALETTE_ENTRY_BYTES - 1) == 0) continue;
    std::memcpy(e + 1, kept + 1, PALETTE_ENTRY_BYTES - 1);
    e[0] = 1;
  }
}

// Step i lands at i/(count-1) of the way, so the first entry takes colour 1 and the last colour 2.
// Red 0 to 60 over 5 entries: steps 4, reds 0, 15, 30, 45, 60. Division truncates towards zero.
void Set_Palette_Gradient(std::int32_t start_color, std::int32_t color_count, std::int32_t red_1,
                          std::int32_t green_1, std::int32_t blue_1, std::int32_t red_2,
                          std::int32_t green_2, std::int32_t blue_2) {
  // A ramp of one colour is its first colour.
  std::int32_t steps = std::max(color_count - 1, 1);
  for (std::int32_t i = 0; i < color_count; ++i) {
    std::int32_t c = start_color + i;
    if (c < 0 || c > 255) continue;
    std::uint8_t* e = Entry(c);
    e[0] = 1;
    e[1] = Component(red_1 + (red_2 - red_1) * i / steps);
    e[2] = Component(green_1 + (green_2 - green_1) * i / steps);
    e[3] = Component(blue_1 + (blue_2 - blue_1) * i / steps);
  }
}

// Groups consecutive flagged entries into runs of at most 128 and waits for a retrace before each
// run. Flags on 3..5 and 10 give two runs, (3, 3 entries) and (10, 1 entry), with two waits; a
// fully flagged palette goes in two runs of 128.
void Refresh_Palette() {
  int i = 0;
  while (i < 256) {
    if (Entry(i)[0] == 0) {
      ++i;
      continue;
    }
    int run = 1;
    while (i + run < 256 && run < 128 && Entry(i + run)[0] != 0) ++run;
    Wait_For_Vsync();
    Store_Palette_Block(Entry(i), i, run);
    i += run;
  }
  // The flags are cleared only after all runs are sent, so the next refresh sends only later
  // changes.
  Clear_Palette_Changes(0, 255);
}

// ---- the DAC directly ----

void Store_Palette_Block(const std::uint8_t* entries, std::int32_t index, std::int32_t count) {
  // A pixel mask of 255 lets every bit of a pixel's index reach the DAC.
  plat::dac::set_pixel_mask(255);
  // entries uses the four-byte entry layout with byte 0 skipped; indices below 0 are passed over
  // and the block stops after index 255.
  for (std::int32_t i = 0; i < count && index + i <= 255; ++i) {
    if (index + i < 0) continue;
    const std::uint8_t* e = entries + i * PALETTE_ENTRY_BYTES;
    plat::dac::write(index + i, e[1], e[2], e[3]);
  }
}

void Store_Single_Palette_Color(std::int32_t color, std::int32_t red, std::int32_t green,
                                std::int32_t blue) {
  // Goes to the DAC only; current_palette is untouched, and each component is clamped to 0..63.
  plat::dac::write(color, Component(red), Component(green), Component(blue));
}

void Wait_For_Vsync() {
  if (vsync_speed_flag == 0) Forced_Wait_For_Vsync();
}

// Waits for the start of the next retrace. It counts the retraces begun
// rather than looking for the retrace interval itself: a machine whose
// wake-ups come late would step over that short interval again and again and
// wait on (every palette fade of the logos would crawl).
void Forced_Wait_For_Vsync() {
  plat::clock::wait_retrace();
}

// Waits until the BIOS tick count has changed twice, idling between polls, and then leaves
// vsync_speed_flag at 0, so Wait_For_Vsync goes on waiting.
void Vsync_Speed_Test() {
  std::uint32_t start = plat::clock::bios_ticks();
  while (plat::clock::bios_ticks() == start) plat::clock::idle();
  std::uint32_t next = plat::clock::bios_ticks();
  while (plat::clock::bios_ticks() == next) plat::clock::idle();
  vsync_speed_flag = 0;
}

// Darkening is a tint towards black.
void Darken_Palette(std::int32_t percent) {
  Tint_Palette(percent, 0, 0, 0);
}

// Each component c becomes (c*(100-p) + tint*p)/100: with p 25, c 40 and a black tint, 40*75/100 =
// 30. Only the DAC changes; the halves 0..127 and 128..255 go after separate retrace waits, the
// first wait forced.
void Tint_Palette(std::int32_t percent, std::int32_t red, std::int32_t green, std::int32_t blue) {
  percent = std::clamp(percent, 0, 100);
  std::int32_t factor = 100 - percent;
  std::int32_t tint[3] = {std::clamp(red, 0, 63), std::clamp(green, 0, 63),
                          std::clamp(blue, 0, 63)};
  auto map = [&](std::uint8_t c, int k) {
    return static_cast<std::uint8_t>((c * factor + tint[k] * percent) / 100);
  };
  plat::dac::set_pixel_mask(255);
  Forced_Wait_For_Vsync();
  Store_Mapped(0, 127, map);
  Wait_For_Vsync();
  Store_Mapped(128, 255, map);
  // Flagging every entry makes the next Refresh_Palette put the untinted colours back.
  Set_Palette_Changes(0, 255);
}

namespace {

// The range start..start+count-1 cut to the palette; false when empty.
bool Cycle_Range(std::int32_t* start, std::int32_t* count) {
  if (*start < 0) {
    *count += *start;
    *start = 0;
  }
  *count = std::min(*count, 256 - *start);
  return *count > 0;
}

}  // namespace

// Rotates the range on the DAC by s = step mod count: entry start+j is shown at start+s+j, and the
// last s entries wrap round to the front. Start 16, count 8, step 3: entries 16..20 show at
// 19..23, entries 21..23 at 16..18. Step -1 with count 8 becomes 4294967295 mod 8 = 7.
void Cycle_Palette(std::int32_t start, std::int32_t count, std::int32_t step) {
  if (!Cycle_Range(&start, &count)) return;
  std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(step) %
                                             static_cast<std::uint32_t>(count));
  Forced_Wait_For_Vsync();
  for (std::int32_t j = 0; j < count - s; ++j) {
    const std::uint8_t* e = Entry(start + j);
    plat::dac::write(start + s + j, e[1], e[2], e[3]);
  }
  // With no wrap-around part there is only the one retrace wait.
  if (s == 0) return;
  Forced_Wait_For_Vsync();
  for (std::int32_t j = 0; j < s; ++j) {
    const std::uint8_t* e = Entry(start + count - s + j);
    plat::dac::write(start + j, e[1], e[2], e[3]);
  }
}

// Fills length DAC slots from start, stepping through the range forwards and then backwards over a
// cycle of 2*count. Count 4 with step 5 gives k = 5, 6, 7, 8 for j = 0..3; the first three reflect
// to 2, 1 and 0, and 8 lies a full count past the reflection, so it maps to m-count = 0.
void Dual_Cycle_Palette(std::int32_t start, std::int32_t count, std::int32_t step,
                        std::int32_t length) {
  if (!Cycle_Range(&start, &count)) return;
  std::int32_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(step) %
                                             static_cast<std::uint32_t>(2 * count));
  Forced_Wait_For_Vsync();
  for (std::int32_t j = 0; j < length && start + j <= 255; ++j) {
    std::int32_t k = s + j;
    if (k >= count) {
      std::int32_t m = k - count;
      k = m < count ? count - m - 1 : m - count;
    }
    // Once s+j reaches 3*count, k stays out of the range and the slot is left as it was.
    if (k < 0 || k >= count) continue;
    const std::uint8_t* e = Entry(start + k);
    plat::dac::write(start + j, e[1], e[2], e[3]);
  }
}

// ---- one pulsing colour ----

void Cycle_Palette_Color(std::int32_t color_num, std::int32_t red_min, std::int32_t green_min,
                         std::int32_t blue_min, std::int32_t red_max, std::int32_t green_max,
                         std::int32_t blue_max, std::int32_t step_value) {
  // The leading component is the one with the widest spread between the two shades; ties go to
  // red, then green. The other two follow in proportion: from (0,0,0) to (40,20,10) at a leading
  // value of 20, green is 0+20*20/40 = 10 and blue 5.
  if (color_num < 0 || color_num > 255) return;
  std::int32_t first[3] = {red_min, green_min, blue_min};
  std::int32_t second[3] = {red_max, green_max, blue_max};
  std::int32_t distance[3];
  for (int k = 0; k < 3; ++k) distance[k] = std::abs(second[k] - first[k]);
  int lead = distance[0] >= distance[1] && distance[0] >= distance[2] ? 0
             : distance[1] >= distance[2]                             ? 1
                                                                      : 2;
  cycle_step_value = step_value;
  // -1, set by Reset_Cycle_Palette_Color, starts the pulse at the first shade's leading value;
  // there is only one pulse state for all callers.
  if (cycle_direction_flag == -1) {
    cycle_direction_flag = 0;
    cycle_color_value = first[lead];
  }
  std::int32_t shown[3];
  std::int32_t span = second[lead] - first[lead];
  for (int k = 0; k < 3; ++k) {
    if (k == lead) {
      shown[k] = cycle_color_value;
    } else {
      // Two colours alike in the leading component show the first colour.
      shown[k] = span == 0
                     ? first[k]
                     : first[k] + (cycle_color_value - first[lead]) * (second[k] - first[k]) / span;
    }
  }
  // Step between the lower and the higher value of the leading component.
  std::int32_t lo = std::min(first[lead], second[lead]), hi = std::max(first[lead], second[lead]);
  // The shade shown is the one before this step. Overshooting bounces back inside the range: with
  // lo 0, hi 40 and step 8, the value goes 32, 40, then 48 > 40 becomes 39 heading down, and later
  // -1 becomes 1 heading up.
  if (cycle_direction_flag == 0) {
    cycle_color_value += cycle_step_value;
    if (cycle_color_value > hi) {
      cycle_color_value = hi - 1;
      cycle_direction_flag = 1;
    }
  } else {
    cycle_color_value -= cycle_step_value;
    if (cycle_color_value < lo) {
      cycle_color_value = lo + 1;
      cycle_direction_flag = 0;
    }
  }
  // Written both to the DAC and into current_palette, but its flag is left as it was.
  Store_Single_Palette_Color(color_num, shown[0], shown[1], shown[2]);
  std::uint8_t* e = Entry(color_num);
  e[1] = Component(shown[0]);
  e[2] = Component(shown[1]);
  e[3] = Component(shown[2]);
}

void Reset_Cycle_Palette_Color() {
  cycle_direction_flag = -1;
}

// ---- the HLS colour model ----

void RGB_To_HLS(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t* hue,
                std::int32_t* lum, std::int32_t* sat) {
  // Components 0..63 are scaled to thousandths, so 63 becomes 1000.
  std::int32_t r = red * 1000 / 63, g = green * 1000 / 63, b = blue * 1000 / 63;
  std::int32_t max = std::max({r, g, b}), min = std::min({r, g, b});
  *lum = (max + min) / 2;
  // Greys have no hue: sat 0 and hue -1, which HLS_To_RGB takes back as grey.
  if (max == min) {
    *sat = 0;
    *hue = -1;
    return;
  }
  std::int32_t delta = max - min;
  *sat = *lum <= 500 ? delta * 1000 / (max + min) : delta * 1000 / (2000 - max - min);
  std::int32_t h;
  if (r == max) {
    // h is in thousandths of a sixth of the circle; times 60 it becomes thousandths of a degree.
    // Pure green (0,63,0): h = 2000, times 60 is 120000, so the hue is 120. A negative result
    // wraps by 360 degrees.
    h = (g - b) * 1000 / delta;
  } else if (g == max) {
    h = (b - r) * 1000 / delta + 2000;
  } else {
    h = (r - g) * 1000 / delta + 4000;
  }
  h *= 60;
  if (h < 0) h += 360000;
  *hue = h / 1000;
}

namespace {

// Level for one channel from a hue in degrees: it rises from low to high over 0..60, holds high to
// 180, falls back over 180..240 and stays low after that, then is scaled from thousandths to
// 0..63. A single wrap step covers hues from -360 to 720.
std::int32_t Value(std::int32_t low, std::int32_t high, std::int32_t hue) {
  if (hue > 360) hue -= 360;
  if (hue < 0) hue += 360;
  std::int32_t level;
  if (hue < 60) {
    level = low + (high - low) * (hue * 1000 / 60) / 1000;
  } else if (hue < 180) {
    level = high;
  } else if (hue < 240) {
    level = low + (high - low) * ((240 - hue) * 1000 / 60) / 1000;
  } else {
    level = low;
  }
  return level * 63 / 1000;
}

}  // namespace

void HLS_To_RGB(std::int32_t hue, std::int32_t lum, std::int32_t sat, std::int32_t* red,
                std::int32_t* green, std::int32_t* blue) {
  // Pure red: hue 0, lum 500, sat 1000 gives m2 = 1000 and m1 = 0; red reads Value at 120 (high,
  // 63), green at 0 (0) and blue at -120, wrapped to 240 (low, 0).
  std::int32_t m2 = lum <= 500 ? lum * (1000 + sat) / 1000 : lum + sat - lum * sat / 1000;
  std::int32_t m1 = 2 * lum - m2;
  // Saturation 0 gives grey at the lightness only with hue -1, as RGB_To_HLS returns for greys;
  // with any other hue all three come out 0.
  if (sat == 0) {
    std::int32_t grey = hue == -1 ? lum * 63 / 1000 : 0;
    *red = *green = *blue = grey;
    return;
  }
  *red = Value(m1, m2, hue + 120);
  *green = Value(m1, m2, hue);
  *blue = Value(m1, m2, hue - 120);
}
