/*
 * Reduces a set of palette colours to fewer by median cut. Add_Reduced_Palette_Group gathers the
 * colours of each picture's palette block into reduced_palette_list.
 * Compress_Reduced_Palette_Groups reduces them when more were gathered than wanted, then copies
 * them into current_palette. Reduce_Palette works through HistPtr, a permutation of list
 * positions: cube_list holds ranges of it with their colour bounds. Each round takes the cube with
 * the widest extent, sorts its range along its longest axis and cuts it at the weighted middle;
 * each final cube gives one colour.
 */
#include "engine/graphics/reduce.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/palette/palette.h"

// After a reduction, its first entries hold the result.
std::uint8_t reduced_palette_list[MAX_REDUCE_FROM][4];
std::int16_t reduced_palette_count;
// Sorting permutes these positions instead of the colours themselves; each cube owns a contiguous
// range of them.
std::uint16_t HistPtr[MAX_REDUCE_FROM];
s_color_cube cube_list[MAX_REDUCE_TO];
std::int16_t ncubes;
// Split weights, indexed like HistPtr.
std::uint8_t color_weight[MAX_REDUCE_FROM];

namespace {

// A gathered component of 70 would be stored as 63.
constexpr int kMaxComponent = 63;

void reset_reduce() {
  std::memset(reduced_palette_list, 0, sizeof reduced_palette_list);
  reduced_palette_count = 0;
  std::memset(HistPtr, 0, sizeof HistPtr);
  std::memset(cube_list, 0, sizeof cube_list);
  ncubes = 0;
  std::memset(color_weight, 0, sizeof color_weight);
}

// Clears all reduction state when the module resets run.
const Module_Reset_Registration palette_reduction_reset("palette reduction", reset_reduce);

// Component 0 red, 1 green, 2 blue of the colour at HistPtr position p.
std::uint8_t component(std::uint8_t (*list)[4], int p, int axis) {
  // Goes through HistPtr, so p is a sorted position, not a colour index; the + 1 skips the flag
  // byte.
  return list[HistPtr[p]][1 + axis];
}

}  // namespace

void Clear_Reduced_Palette_Groups() {
  // Only the count is cleared; old entries stay until they are overwritten.
  reduced_palette_count = 0;
}

void Add_Reduced_Palette_Group(std::uint8_t* picture) {
  animation_header = picture;
  const std::uint8_t* block = Picture_Palette_Block(picture);
  if (block == nullptr) Exit_With_Message("Palette Reduction Pictures Must Have Palette");
  s_palette_header ph;
  std::memcpy(&ph, block, sizeof ph);
  // A negative count adds nothing, and a count above PALETTE_BLOCK_MAX_COLORS is capped.
  const int count = std::clamp<int>(ph.count, 0, PALETTE_BLOCK_MAX_COLORS);
  for (int i = 0; i < count; ++i) {
    // The limit is checked before each colour is stored, so the 513th colour ends the program.
    if (reduced_palette_count >= MAX_REDUCE_FROM)
      Exit_With_Message("Too many colors to reduce from (Max 512)");
    const std::uint8_t* e = block + sizeof ph + 4 * i;
    std::uint8_t* d = reduced_palette_list[reduced_palette_count++];
    // The flag byte is cleared; only red, green and blue are kept.
    d[0] = 0;
    d[1] = e[1];
    d[2] = e[2];
    d[3] = e[3];
  }
}

void Shrink_Cube(std::uint8_t (*palette_list)[4], std::int16_t cube) {
  s_color_cube& c = cube_list[cube];
  // The bounds start inverted, so the first colour sets both.
  std::uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int p = c.lower; p <= c.upper; ++p)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], component(palette_list, p, a));
      hi[a] = std::max(hi[a], component(palette_list, p, a));
    }
  c.rmin = lo[0];
  c.rmax = hi[0];
  c.gmin = lo[1];
  c.gmax = hi[1];
  c.bmin = lo[2];
  c.bmax = hi[2];
}

void Initial_Cube(std::uint8_t (*palette_list)[4], std::int16_t total_color_count) {
  // Identity order, with the single first cube covering every colour.
  for (int i = 0; i < total_color_count; ++i) HistPtr[i] = static_cast<std::uint16_t>(i);
  cube_list[0] = s_color_cube{};
  cube_list[0].lower = 0;
  cube_list[0].upper = static_cast<std::int16_t>(total_color_count - 1);
  cube_list[0].level = 0;
  Shrink_Cube(palette_list, 0);
  ncubes = 1;
}

std::int16_t Find_Next_Lowest_Cube_Level() {
  int best = 0;
  std::int16_t chosen = -1;
  for (int i = 0; i < ncubes; ++i) {
    const s_color_cube& c = cube_list[i];
    // A single-colour cube cannot be split.
    if (c.lower == c.upper) continue;
    // A cube wins only by beating the best extent so far, so ties go to the lowest index. If every
    // extent is 0, -1 is returned, even for cubes of many identical colours.
    const int extents[3] = {c.rmax - c.rmin, c.bmax - c.bmin, c.gmax - c.gmin};
    for (int e : extents) {
      if (e > best) {
        best = e;
        chosen = static_cast<std::int16_t>(i);
      }
    }
  }
  return chosen;
}

std::int16_t Find_Longest_Axis(std::int16_t cube) {
  const s_color_cube& c = cube_list[cube];
  const int r = c.rmax - c.rmin, g = c.gmax - c.gmin, b = c.bmax - c.bmin;
  // Ties favour red, then green; e.g. extents r 10, g 10, b 4 give 0.
  if (r >= g && r >= b) return 0;
  if (g >= b) return 1;
  return 2;
}

void Sort_Cube_Points(std::uint8_t (*palette_list)[4], std::int16_t cube, std::int16_t axis) {
  const s_color_cube& c = cube_list[cube];
  bool exchanged = true;
  // Bubble sort of the cube's HistPtr range by the chosen component; the range is at most 512
  // positions.
  while (exchanged) {
    exchanged = false;
    for (int p = c.lower; p < c.upper; ++p) {
      if (component(palette_list, p, axis) > component(palette_list, p + 1, axis)) {
        std::swap(HistPtr[p], HistPtr[p + 1]);
        exchanged = true;
      }
    }
  }
}

void Split_Cube(std::uint8_t (*palette_list)[4], std::int16_t cube, std::int16_t axis) {
  s_color_cube& c = cube_list[cube];
  if (c.upper <= c.lower || ncubes >= MAX_REDUCE_TO) return;
  int sum = 0;
  for (int p = c.lower; p <= c.upper; ++p) {
    const int v = component(palette_list, p, axis);
    // Each colour weighs the larger of its gaps to its sorted neighbours, from 1 to 255. The cut
    // therefore follows the spread of values rather than the count of colours.
    const int before = p > c.lower ? v - component(palette_list, p - 1, axis) : -1;
    const int after = p < c.upper ? component(palette_list, p + 1, axis) - v : -1;
    int w = std::max(before, after);
    if (w <= 0) w = 1;
    color_weight[p] = static_cast<std::uint8_t>(std::min(w, 255));
    sum += color_weight[p];
  }
  const int half = sum / 2;
  int s = c.lower;
  // E.g. weights 1, 1, 6, 1 sum to 9 and give half 4. The remainder falls 3, 2, then -4 at s = 2,
  // so positions 0 to 2 stay and position 3 becomes the new cube.
  int remaining = half - color_weight[s];
  while (remaining > 0 && s < c.upper) {
    ++s;
    remaining -= color_weight[s];
  }
  // Both halves keep at least one colour.
  if (s >= c.upper) s = c.upper - 1;
  // The upper part becomes a new cube at the end of cube_list; both halves go one level deeper and
  // get fresh bounds.
  s_color_cube& n = cube_list[ncubes];
  n = s_color_cube{};
  n.lower = static_cast<std::int16_t>(s + 1);
  n.upper = c.upper;
  n.level = static_cast<std::int16_t>(c.level + 1);
  c.upper = static_cast<std::int16_t>(s);
  c.level = static_cast<std::int16_t>(c.level + 1);
  Shrink_Cube(palette_list, cube);
  Shrink_Cube(palette_list, ncubes);
  ++ncubes;
}

void Reduce_Palette(std::uint8_t (*palette_list)[4], std::int16_t start_color,
                    std::int16_t total_color_count, std::int16_t reduced_color_count) {
  if (total_color_count > MAX_REDUCE_FROM)
    Exit_With_Message("Too many colors to reduce from (Max 512)");
  if (reduced_color_count > MAX_REDUCE_TO)
    Exit_With_Message("Too many colors to reduce to (Max 256)");
  // After the size checks, empty input, a target of zero or a negative start does nothing.
  if (total_color_count <= 0 || reduced_color_count <= 0 || start_color < 0) return;
  Initial_Cube(palette_list, total_color_count);
  // Stops at the target count, or when no cube has any spread left to cut.
  while (ncubes < reduced_color_count) {
    const std::int16_t cube = Find_Next_Lowest_Cube_Level();
    if (cube < 0) break;
    const std::int16_t axis = Find_Longest_Axis(cube);
    Sort_Cube_Points(palette_list, cube, axis);
    Split_Cube(palette_list, cube, axis);
  }
  // The result is written from start_color on, never past entry 511.
  const int end = std::min<int>(start_color + reduced_color_count, MAX_REDUCE_FROM);
  for (int i = 0; i < ncubes && start_color + i < end; ++i) {
    const s_color_cube& c = cube_list[i];
    std::uint8_t* e = palette_list[start_color + i];
    e[0] = 1;
    // Each cube gives the midpoint of its bounds; e.g. red 10 to 21 gives 15.
    e[1] = static_cast<std::uint8_t>((c.rmin + c.rmax) / 2);
    e[2] = static_cast<std::uint8_t>((c.gmin + c.gmax) / 2);
    e[3] = static_cast<std::uint8_t>((c.bmin + c.bmax) / 2);
  }
  // When fewer cubes result than were asked for, each remaining entry repeats the one before it.
  for (int i = start_color + ncubes; i < end; ++i) {
    if (i == 0) continue;
    std::memcpy(palette_list[i], palette_list[i - 1], 4);
    palette_list[i][0] = 1;
  }
}

void Compress_Reduced_Palette_Groups(std::int16_t start_color, std::int16_t color_count) {
  if (color_count <= 0) return;
  // The reduced colours always land at positions 0 onward of reduced_palette_list.
  if (color_count < reduced_palette_count)
    Reduce_Palette(reduced_palette_list, 0, reduced_palette_count, color_count);
  for (int n = 0; n < color_count && n < MAX_REDUCE_FROM; ++n) {
    const int index = start_color + n;
    // Entries outside current_palette's 256 are skipped.
    if (index < 0 || index > 255) continue;
    std::uint8_t* e = current_palette + index * PALETTE_ENTRY_BYTES;
    e[0] = 1;
    for (int a = 1; a <= 3; ++a)
      e[a] = std::min<std::uint8_t>(reduced_palette_list[n][a], kMaxComponent);
  }
}
