/*
 * Draws lines into current_video_page. A Pen picks each pixel's colour: one colour, an 8-entry
 * table, a colour with a first-of-run alias colour, or a 1024-entry plasma table. Draw_Line walks
 * the line from its upper end in runs along the major axis and hands each run to the Pen. In
 * refresh modes 2 and 3 the pixels and row spans drawn go to the scan list. Plasma boxes and bolts
 * first build their colour table in graphics_buffer and then draw it with Plasma_Line, so each
 * table lasts only until the next call that writes that buffer.
 */
#include "engine/graphics/line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/graphics/clip.h"
#include "engine/special/angle.h"
#include "engine/special/random.h"
#include "engine/video/video.h"

std::uint8_t graphics_buffer[GRAPHICS_BUFFER_SIZE];

const std::int16_t head_wide_bolts[16][12] = {
    {0, -1, 0, 1, -1, -1, -1, 1, -1, -2, -1, 2},  {-1, -1, 0, 1, -1, 0, -1, 1, -2, -1, -1, 2},
    {-1, 0, 1, 0, -1, 0, 0, 1, 1, 1, -1, -1},     {-1, 0, 1, 1, -1, 1, 0, 1, -2, 1, 1, 2},
    {-1, 0, 0, 1, -1, 1, 1, 1, -2, 1, 2, 1},      {1, 0, -1, 1, 1, 1, 0, 1, 2, 1, -1, 2},
    {1, 0, -1, 0, 1, 0, 0, 1, -1, 1, 1, -1},      {1, -1, 0, 1, 1, 0, 1, 1, 2, -1, 1, 2},
    {0, -1, 0, 1, 1, -1, 1, 1, 1, -2, 1, 2},      {1, 1, 0, -1, 1, 0, 1, -1, 2, 1, 1, -2},
    {1, 0, -1, 0, 1, 0, 0, -1, -1, -1, 1, 1},     {1, 0, -1, -1, 1, -1, 0, -1, 2, -1, -1, -2},
    {1, 0, -1, -1, -1, -1, 1, -1, 2, -1, -1, -2}, {-1, 0, 1, -1, -1, -1, 0, -1, -2, -1, 1, -2},
    {-1, 0, 1, 0, -1, 0, 0, -1, 1, -1, -1, 1},    {-1, 1, 0, -1, -1, 0, -1, -1, -2, 1, -1, -2},
};

const std::int16_t tail_wide_bolts[16][12] = {
    {0, 1, 0, -1, 1, -1, 1, 1, 1, 2, 1, -2},      {0, -1, 1, 1, 1, 0, 1, -1, 1, -2, 2, 1},
    {-1, 0, 1, 0, 1, 0, 0, -1, 1, 1, -1, -1},     {-1, -1, 1, 0, 1, -1, 0, -1, -1, -2, 2, -1},
    {-1, -1, 1, 0, -1, -1, 1, -1, -1, -2, 2, -1}, {1, -1, -1, 0, -1, -1, 0, -1, 1, -2, -2, -1},
    {1, 0, -1, 0, -1, 0, 0, -1, -1, 1, 1, -1},    {0, -1, -1, 1, -1, 0, -1, -1, -1, -2, -2, 1},
    {0, 1, 0, -1, -1, -1, -1, 1, -1, 2, -1, -2},  {0, 1, -1, -1, -1, 0, -1, 1, -1, 2, -2, -1},
    {1, 0, -1, 0, -1, 0, 0, 1, -1, -1, 1, 1},     {1, 1, -1, 0, -1, 1, 0, 1, 1, 2, -2, 1},
    {0, 1, -1, 0, -1, 1, 1, 1, 2, 1, -2, 1},      {-1, 1, 1, 0, 1, 1, 0, 1, -1, 2, 2, 1},
    {-1, 0, 1, 0, 1, 0, 0, 1, 1, -1, -1, 1},      {0, 1, 1, -1, 1, 0, 1, 1, 1, 2, 2, -1},
};

namespace {

// Only refresh modes 2 and 3 add drawn pixels to the scan list; the Mark helpers and
// Put_Left_Alias test this first.
bool Marking() {
  return screen_refresh_flag == 2 || screen_refresh_flag == 3;
}

// Pixels of the four line families: colour of the k-th pixel drawn; the
// first pixel of a run may take the alias colour.
struct Pen {
  enum Kind { Plain, Multi, Alias, Plasma } kind;
  int color = 0;
  int alias_color = 0;
  const std::uint8_t* table = nullptr;
  int rotation = 0;
  // Counts the pixels passed to Put so far, including those cut off at the page edge, so table
  // colours keep their place along a line that is partly off screen.
  int k = 0;

  void Put(int x, int y, bool run_start) {
    std::uint8_t c;
    switch (kind) {
      case Multi:
        // Multi tables repeat every 8 pixels: rotation 5 at k 4 reads entry 9 & 7 = 1. Plasma
        // tables repeat every 1024.
        c = table[(rotation + k) & 7];
        break;
      case Plasma:
        c = table[(rotation + k) & 1023];
        break;
      case Alias:
        c = static_cast<std::uint8_t>(run_start ? alias_color : color);
        break;
      default:
        c = static_cast<std::uint8_t>(color);
        break;
    }
    ++k;
    // Whatever a caller passes, nothing is written beyond the page.
    if (x < 0 || y < 0 || x >= screen_pixel_width || y >= screen_pixel_height) return;
    current_video_page[y * screen_pixel_width + x] = c;
  }
  // The alias pixel left of a diagonal pixel.
  void Put_Left_Alias(int x, int y) {
    // With clipping on, the alias pixel uses only the window's left edge and never goes left of
    // column 0; the page bounds cover the other sides. k is not advanced, so table colours are
    // unaffected.
    const int left = clipping_flag ? std::max<int>(screen_window_x1, 0) : 0;
    if (x - 1 < left || y < 0 || y >= screen_pixel_height || x - 1 >= screen_pixel_width) return;
    current_video_page[y * screen_pixel_width + x - 1] = static_cast<std::uint8_t>(alias_color);
    if (Marking()) Add_Dot_To_Scan_List(x - 1, y);
  }
  // n pixels along row y from x in direction xadv, its row span marked; the
  // first may take the alias colour.
  void Horizontal_Run(int x, int y, int n, int xadv, bool alias_first);
  // n pixels down column x from y, each marked.
  void Vertical_Run(int x, int y, int n, bool alias_first);
};

void Mark_Dot(int x, int y) {
  if (Marking() && x >= 0 && y >= 0 && x < screen_pixel_width && y < screen_pixel_height)
    Add_Dot_To_Scan_List(x, y);
}

// Takes the ends in either order and cuts them to the page, e.g. xa 10 and xb -3 mark columns
// 0..10.
void Mark_Row(int xa, int xb, int y) {
  if (!Marking() || y < 0 || y >= screen_pixel_height) return;
  int lo = std::max(std::min(xa, xb), 0), hi = std::min(std::max(xa, xb), screen_pixel_width - 1);
  if (lo <= hi) Add_Line_To_Scan_List(lo, y, hi);
}

void Pen::Horizontal_Run(int x, int y, int n, int xadv, bool alias_first) {
  // A count of 0 or less writes and marks nothing; the row is marked once, after all its pixels
  // are put.
  for (int i = 0; i < n; ++i) Put(x + i * xadv, y, alias_first && i == 0);
  if (n > 0) Mark_Row(x, x + (n - 1) * xadv, y);
}

void Pen::Vertical_Run(int x, int y, int n, bool alias_first) {
  for (int i = 0; i < n; ++i) Put(x, y + i, alias_first && i == 0), Mark_Dot(x, y + i);
}

// Run-slice Bresenham: one run along the major axis for each step of the minor axis, with the
// first and last runs each taking about half a run so both ends look alike.
void Draw_Line(int x1, int y1, int x2, int y2, Pen& pen) {
  if (clipping_flag) {
    // A window with reversed corners leaves nothing to draw in.
    if (screen_window_x1 > screen_window_x2 || screen_window_y1 > screen_window_y2) return;
    // Clip_Line works on 16-bit values, so coordinates are narrowed first; a return of 1 means the
    // segment missed the window.
    std::int16_t a = static_cast<std::int16_t>(x1), b = static_cast<std::int16_t>(y1);
    std::int16_t c = static_cast<std::int16_t>(x2), d = static_cast<std::int16_t>(y2);
    if (Clip_Line(&a, &b, &c, &d) == 1) return;
    x1 = a, y1 = b, x2 = c, y2 = d;
  }
  // Drawing always goes downward, so y only grows and xadv carries the horizontal sign. Table
  // colours therefore start at the upper end, whichever end is passed first.
  if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
  const int xadv = x2 >= x1 ? 1 : -1;
  const int dx = std::abs(x2 - x1);
  const int dy = y2 - y1;
  const bool alias = pen.kind == Pen::Alias;
  int x = x1, y = y1;
  if (dx == 0) {
    pen.Vertical_Run(x, y, dy + 1, false);
    return;
  }
  if (dy == 0) {
    pen.Horizontal_Run(x, y, dx + 1, xadv, false);
    return;
  }
  // An exact diagonal has one pixel per row and no runs. Alias lines therefore get an extra alias
  // pixel to the left of each pixel instead of a first-of-run colour.
  if (dx == dy) {
    for (int i = 0; i <= dx; ++i) {
      pen.Put(x, y, false);
      Mark_Dot(x, y);
      if (alias) pen.Put_Left_Alias(x, y);
      x += xadv;
      ++y;
    }
    return;
  }
  if (dx > dy) {
    // whole is the shortest run. adj_up and adj_down are the fractional remainder and the per-step
    // correction, doubled so that half pixels stay integers.
    const int whole = dx / dy;
    const int adj_up = (dx % dy) * 2, adj_down = dy * 2;
    int err = (dx % dy) - dy * 2;
    // For dx 7 and dy 2, whole is 3 and err starts at 1 - 4 = -3, then becomes -1 because whole is
    // odd. The middle run adds 2 to reach 1, takes 4 pixels and drops to -3, giving runs 2, 4, 2 =
    // 8 pixels over 3 rows.
    int initial = whole / 2 + 1, final_count = initial;
    // An even whole with no remainder would otherwise give one pixel too many: dx 8 and dy 2 yield
    // runs 2, 4, 3 = 9 = dx + 1.
    if (adj_up == 0 && whole % 2 == 0) --initial;
    if (whole % 2 == 1) err += dy;
    auto run = [&](int n) {
      // Passing true matters only for Alias pens, whose first pixel in each run takes alias_color.
      pen.Horizontal_Run(x, y, n, xadv, true);
      x += n * xadv;
      ++y;
    };
    run(initial);
    for (int i = 0; i < dy - 1; ++i) {
      int n = whole;
      err += adj_up;
      if (err > 0) ++n, err -= adj_down;
      run(n);
    }
    run(final_count);
  } else {
    const int whole = dy / dx;
    const int adj_up = (dy % dx) * 2, adj_down = dx * 2;
    int err = (dy % dx) - dx * 2;
    int initial = whole / 2 + 1, final_count = initial;
    if (adj_up == 0 && whole % 2 == 0) --initial;
    if (whole % 2 == 1) err += dx;
    auto run = [&](int n) {
      pen.Vertical_Run(x, y, n, true);
      y += n;
      x += xadv;
    };
    run(initial);
    for (int i = 0; i < dx - 1; ++i) {
      int n = whole;
      err += adj_up;
      if (err > 0) ++n, err -= adj_down;
      run(n);
    }
    run(final_count);
  }
}

// Which way a segment is drawn: from its upper end.
int Clamp_Coordinate(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

}  // namespace

void Line(int x1, int y1, int x2, int y2, int color) {
  Pen pen{Pen::Plain};
  pen.color = color;
  Draw_Line(x1, y1, x2, y2, pen);
}

void Multi_Colored_Line(int x1, int y1, int x2, int y2, const std::uint8_t* colors, int rotation) {
  Pen pen{Pen::Multi};
  pen.table = colors;
  pen.rotation = rotation;
  Draw_Line(x1, y1, x2, y2, pen);
}

void Anti_Alias_Line(int x1, int y1, int x2, int y2, int color, int alias_color) {
  Pen pen{Pen::Alias};
  pen.color = color;
  pen.alias_color = alias_color;
  Draw_Line(x1, y1, x2, y2, pen);
}

void Plasma_Line(int x1, int y1, int x2, int y2, const std::uint8_t* table, int rotation) {
  Pen pen{Pen::Plasma};
  pen.table = table;
  pen.rotation = rotation;
  Draw_Line(x1, y1, x2, y2, pen);
}

// --- Run writers ------------------------------------------------------------

void Draw_Horizontal_Run(int x, int y, int count, int xadv, int color) {
  Pen pen{Pen::Plain};
  pen.color = color;
  pen.Horizontal_Run(x, y, count, xadv, false);
}

void Draw_Vertical_Run(int x, int y, int count, int color) {
  Pen pen{Pen::Plain};
  pen.color = color;
  pen.Vertical_Run(x, y, count, false);
}

// Returning running + count lets the next run continue the pattern: running 6 with count 5 reads
// entries 6, 7, 0, 1, 2 and returns 11. A negative count adds nothing.
int Draw_Horizontal_Run_Multi(int x, int y, int count, int xadv, const std::uint8_t* colors,
                              int running) {
  Pen pen{Pen::Multi};
  pen.table = colors;
  pen.rotation = running;
  pen.Horizontal_Run(x, y, count, xadv, false);
  return running + std::max(count, 0);
}

int Draw_Vertical_Run_Multi(int x, int y, int count, const std::uint8_t* colors, int running) {
  Pen pen{Pen::Multi};
  pen.table = colors;
  pen.rotation = running;
  pen.Vertical_Run(x, y, count, false);
  return running + std::max(count, 0);
}

void Draw_Horizontal_Run_Alias(int x, int y, int count, int xadv, int color, int alias_color) {
  Pen pen{Pen::Alias};
  pen.color = color;
  pen.alias_color = alias_color;
  pen.Horizontal_Run(x, y, count, xadv, true);
}

void Draw_Vertical_Run_Alias(int x, int y, int count, int color, int alias_color) {
  Pen pen{Pen::Alias};
  pen.color = color;
  pen.alias_color = alias_color;
  pen.Vertical_Run(x, y, count, true);
}

int Draw_Horizontal_Run_Plasma(int x, int y, int count, int xadv, const std::uint8_t* table,
                               int running) {
  Pen pen{Pen::Plasma};
  pen.table = table;
  pen.rotation = running;
  pen.Horizontal_Run(x, y, count, xadv, false);
  return running + std::max(count, 0);
}

int Draw_Vertical_Run_Plasma(int x, int y, int count, const std::uint8_t* table, int running) {
  Pen pen{Pen::Plasma};
  pen.table = table;
  pen.rotation = running;
  pen.Vertical_Run(x, y, count, false);
  return running + std::max(count, 0);
}

// Clips to the inclusive window from screen_window_x1..x2 and y1..y2, first in x and then in y.
// Cut ends move along the line using integer division, and the ends may come back in swapped
// order.
int Clip_Line(std::int16_t* px1, std::int16_t* py1, std::int16_t* px2, std::int16_t* py2) {
  const int left = screen_window_x1, right = screen_window_x2;
  const int top = screen_window_y1, bottom = screen_window_y2;
  int x1 = *px1, y1 = *py1, x2 = *px2, y2 = *py2;
  if (x1 == x2) {
    if (x1 < left || x1 > right) return 1;
    if (y2 < y1) std::swap(y1, y2);
    if (y2 < top || y1 > bottom) return 1;
    y1 = std::max(y1, top);
    y2 = std::min(y2, bottom);
  } else {
    if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
    int ddx = x2 - x1, ddy = y2 - y1;
    if (x1 < left) {
      // Moves the left end onto the window edge along the line: (0, 0) to (10, 10) with left 5
      // gives y1 = 5 * 10 / 10 = 5.
      y1 = (left - x1) * ddy / ddx + y1;
      x1 = left;
    }
    if (x2 > right) {
      y2 = (right - x1) * ddy / ddx + y1;
      x2 = right;
    }
    // If both ends lie on one side of the window, x2 < x1 here. Both left puts x1 at left, past
    // x2; both right puts x2 at right, below x1.
    if (x2 < x1) return 1;
    if (y1 != y2) {
      if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
      ddx = x2 - x1;
      ddy = y2 - y1;
      if (y1 < top) {
        x1 = (top - y1) * ddx / ddy + x1;
        y1 = top;
      }
      if (y2 > bottom) {
        x2 = (bottom - y1) * ddx / ddy + x1;
        y2 = bottom;
      }
      if (y2 < y1) return 1;
    } else {
      if (y1 < top || y1 > bottom || x2 < left || x1 > right) return 1;
      x1 = std::max(x1, left);
      x2 = std::min(x2, right);
    }
  }
  *px1 = static_cast<std::int16_t>(x1);
  *py1 = static_cast<std::int16_t>(y1);
  *px2 = static_cast<std::int16_t>(x2);
  *py2 = static_cast<std::int16_t>(y2);
  return 0;
}

void Create_Plasma_Line(int seed, int starting_level, const std::uint8_t* colors) {
  (void)seed;  // the walk draws from the generator as it stands
  const Kept_Random_State kept_random;
  // A random walk over colour levels 0..7, one level per table entry. The 1023 steps plus a copy
  // of the last one fill the 1024 entries a plasma pen reads; colors needs 8 entries.
  std::uint8_t levels[1023];
  levels[0] = static_cast<std::uint8_t>(starting_level & 7);
  int flag = static_cast<int>(Random(4)) - 1;
  for (int i = 1; i < 1023; ++i) {
    if (Random(4) == 1) flag = 1 - flag;
    // flag 0 walks down and any other value walks up; a draw of 1 replaces flag with 1 - flag.
    const int direction = flag == 0 ? -1 : 1;
    int level = levels[i - 1];
    // Each step moves 0 to 3 levels, each further level only when another draw comes out 1, and
    // the result is clamped to 0..7.
    if (Random(4) == 1) {
      level += direction;
      if (Random(4) == 1) {
        level += direction;
        if (Random(4) == 1) level += direction;
      }
    }
    levels[i] = static_cast<std::uint8_t>(Clamp_Coordinate(level, 0, 7));
  }
  for (int i = 0; i < 1023; ++i) graphics_buffer[i] = colors[levels[i]];
  graphics_buffer[1023] = colors[levels[1022]];
}

void Plasma_Box(int x, int y, int width, int height, int thickness, int seed, int starting_level,
                const std::uint8_t* colors) {
  Create_Plasma_Line(seed, starting_level, colors);
  // Ring i is inset by i pixels on every side. The right edge's rotation of width carries on from
  // where the top edge stopped.
  for (int i = 0; i < thickness; ++i) {
    const int right = x + width - 1 - i, bottom = y + height - 1 - i;
    Plasma_Line(x + i, y + i, right, y + i, graphics_buffer, 0);
    Plasma_Line(right, y + i, right, bottom, graphics_buffer, width);
    // The left and bottom edges read the table reversed. The reversal stays in place, so each
    // following ring starts from the mirrored table; entry 1023 is not moved.
    std::reverse(graphics_buffer, graphics_buffer + 1023);
    Plasma_Line(x + i, y + i, x + i, bottom, graphics_buffer, width + height);
    Plasma_Line(x + i, bottom, right, bottom, graphics_buffer, height + 2 * width);
  }
}

void Bolt_Segment(int x1, int y1, int x2, int y2, int start_color, int color_count,
                  int random_change_chance, int max_random_change, int first_color, int last_color,
                  int fading_intensity_flag, int laser_interlocking_flag, int rotation,
                  int head_flag) {
  (void)fading_intensity_flag;
  const Kept_Random_State kept_random;
  const int S = start_color, N = color_count;
  // Entries 0 .. length + 1 must fit the work area.
  const int length =
      std::min(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1, GRAPHICS_BUFFER_SIZE - 2);
  // Fixed point with 16 fractional bits. N 4 and length 8 give step 32768, so with sum starting at
  // 4000 the ramp climbs half a colour per pixel and reaches S + 4 at k 8.
  const std::int32_t step = static_cast<std::int32_t>(N) * 65536 / length;
  std::int32_t sum = 32000 / length;
  int jitter = 0;
  static int entries[GRAPHICS_BUFFER_SIZE];
  const bool down = y2 >= y1;
  for (int k = 0; k <= length; ++k) {
    // Uses the jitter drawn on the previous pass, so the first value has none.
    const int value = S + (sum >> 16) + jitter;
    sum += step;
    if (static_cast<int>(Random(100)) < random_change_chance)
      jitter = static_cast<int>(Random(2 * max_random_change + 1)) - max_random_change;
    else
      jitter = 0;
    // Draw_Line always starts at the upper end, so an upward segment stores its values in reverse
    // to keep the ramp starting at (x1, y1).
    entries[down ? k + 1 : length + 1 - k] = value;
  }
  // Pins the ends to the ramp's first and last colours, swapped to match the stored order.
  if (down) {
    entries[0] = S;
    entries[length] = S + N - 1;
  } else {
    entries[length] = S;
    entries[0] = S + N - 1;
  }
  if (laser_interlocking_flag == 1)
    for (int e = ((rotation % 8) + 8) % 8; e <= length + 1; e += 8) entries[e] += 3;
  for (int e = 0; e <= length + 1; ++e)
    entries[e] = Clamp_Coordinate(entries[e], first_color, last_color);
  if (head_flag != 0) {
    // With integer division, head_flag 1 raises by 3, 2 or 3 raise by 1, and larger values raise
    // by 0. Both branches raise the six entries nearest the (x2, y2) end, after the clamp; a
    // downward segment is raised only if it is longer than 5.
    const int raise = 3 / head_flag;
    if (!down) {
      for (int e = 1; e <= 6 && e <= length + 1; ++e) entries[e] += raise;
    } else if (length > 5) {
      for (int e = length - 6; e <= length - 1; ++e)
        if (e >= 0) entries[e] += raise;
    }
  }
  for (int e = 0; e <= length + 1; ++e) {
    // The head raise and laser marks can push entries past the ramp, so entries are capped at S +
    // N and then stored as bytes.
    if (entries[e] > S + N) entries[e] = S + N;
    graphics_buffer[e] = static_cast<std::uint8_t>(entries[e]);
  }
  Plasma_Line(x1, y1, x2, y2, graphics_buffer, 0);
}

namespace {

void Bolt_Head(int x, int y, int center, int cardinal, int corner) {
  // Fills a 3 x 3 block: the centre colour in the middle, the cardinal colour on the four edge
  // neighbours and the corner colour on the diagonals.
  Dot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
      static_cast<std::uint8_t>(center));
  const int cross[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  const int diagonal[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (auto& d : cross)
    Dot(static_cast<std::int16_t>(x + d[0]), static_cast<std::int16_t>(y + d[1]),
        static_cast<std::uint8_t>(cardinal));
  for (auto& d : diagonal)
    Dot(static_cast<std::int16_t>(x + d[0]), static_cast<std::int16_t>(y + d[1]),
        static_cast<std::uint8_t>(corner));
}

void Bolt_Center(int x1, int y1, int x2, int y2, int S, int N, int chance, int max_change,
                 int rotation, int glowing_head_flag, int fading_intensity_flag,
                 int laser_interlocking_flag, int center_max, int center_min) {
  int start = S + center_min, count = center_max - center_min;
  // Without fading, the core is one flat colour three quarters up its range. Min 2 and max 10 give
  // start S + 8 and a count of 0, so only jitter varies it.
  if (fading_intensity_flag == 0) {
    start += count * 3 / 4;
    count = 0;
  }
  Bolt_Segment(x1, y1, x2, y2, start, count, chance, max_change, S, S + N - 1,
               fading_intensity_flag, laser_interlocking_flag, rotation, glowing_head_flag);
}

}  // namespace

void Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
               int random_change_chance, int max_random_change, int rotation,
               int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
               int fading_intensity_flag, int laser_interlocking_flag, int no_line_anti_alias_flag,
               int BOLT_CENTER_MAX_INTENSITY, int BOLT_CENTER_MIN_INTENSITY,
               int BOLT_SIDE_MAX_INTENSITY, int BOLT_SIDE_MIN_INTENSITY) {
  (void)triangular_shape_flag;
  const int S = start_color, N = color_count;
  // Puts the head glow at (x2, y2), and also at (x1, y1) when the bolt does not fade.
  if (anti_alias_head_flag == 1) {
    int cardinal = S + 1, corner = S;
    if (glowing_head_flag == 1) cardinal = S + 4, corner = S + 1;
    // The head keeps to the bolt's own colours.
    cardinal = std::min(cardinal, S + N - 1);
    corner = std::min(corner, S + N - 1);
    Bolt_Head(x2, y2, S + BOLT_CENTER_MAX_INTENSITY, cardinal, corner);
    if (fading_intensity_flag == 0)
      Bolt_Head(x1, y1, S + BOLT_CENTER_MAX_INTENSITY, cardinal, corner);
  }
  // The side lines sit one pixel either side across the major axis. An exact diagonal counts as
  // y-major, so its sides shift in x.
  const bool x_major = std::abs(x2 - x1) > std::abs(y2 - y1);
  const int ox = x_major ? 0 : 1, oy = x_major ? 1 : 0;
  const int side_start = S + BOLT_SIDE_MIN_INTENSITY;
  const int side_count =
      BOLT_SIDE_MAX_INTENSITY - BOLT_SIDE_MIN_INTENSITY + (glowing_head_flag == 1 ? 3 : 0);
  // Sides use half the jitter and no head raise; the core is drawn last, so it covers the sides
  // where they meet.
  if (no_line_anti_alias_flag == 0) {
    Bolt_Segment(x1 - ox, y1 - oy, x2 - ox, y2 - oy, side_start, side_count, random_change_chance,
                 max_random_change / 2, S, S + N - 1, fading_intensity_flag,
                 laser_interlocking_flag, rotation, 0);
    Bolt_Segment(x1 + ox, y1 + oy, x2 + ox, y2 + oy, side_start, side_count, random_change_chance,
                 max_random_change / 2, S, S + N - 1, fading_intensity_flag,
                 laser_interlocking_flag, rotation, 0);
  }
  Bolt_Center(x1, y1, x2, y2, S, N, random_change_chance, max_random_change, rotation,
              glowing_head_flag, fading_intensity_flag, laser_interlocking_flag,
              BOLT_CENTER_MAX_INTENSITY, BOLT_CENTER_MIN_INTENSITY);
}

void Wide_Bolt_Line(int x1, int y1, int x2, int y2, int start_color, int color_count,
                    int random_change_chance, int max_random_change, int rotation,
                    int anti_alias_head_flag, int triangular_shape_flag, int glowing_head_flag,
                    int fading_intensity_flag, int laser_interlocking_flag,
                    int no_line_anti_alias_flag, int BOLT_CENTER_MAX_INTENSITY,
                    int BOLT_CENTER_MIN_INTENSITY, int BOLT_SIDE_MAX_INTENSITY,
                    int BOLT_SIDE_MIN_INTENSITY, int BOLT_EDGE_MAX_INTENSITY,
                    int BOLT_EDGE_MIN_INTENSITY) {
  (void)anti_alias_head_flag;
  (void)no_line_anti_alias_flag;
  const int S = start_color, N = color_count;
  // Quantises the direction into 16 rows of the offset tables, 22.5 apart, with negative results
  // clamped to 0: an angle of 90 gives 281 * 2 / 45 = 12.
  const int angle = Get_Angle(x2 - x1, y2 - y1);
  const int d = Clamp_Coordinate(((360 - angle + 11) % 360) * 2 / 45, 0, 15);
  // Each row holds six offset pairs: pairs 0..3 for the side lines and pairs 4 and 5 for the edge
  // lines. Head offsets apply at (x2, y2) and tail offsets at (x1, y1); a triangular bolt starts
  // every line at (x1, y1).
  const std::int16_t* head = head_wide_bolts[d];
  const std::int16_t* tail = tail_wide_bolts[d];
  const bool triangle = triangular_shape_flag == 1;
  const int half_change = max_random_change / 2;
  // Draws the edges first, then the sides with the glowing head raise, then the core, each
  // covering the one before where they overlap.
  for (int e = 0; e < 2; ++e) {
    const int sx = triangle ? x1 : x1 + tail[8 + 2 * e], sy = triangle ? y1 : y1 + tail[9 + 2 * e];
    Bolt_Segment(sx, sy, x2 + head[8 + 2 * e], y2 + head[9 + 2 * e], S + BOLT_EDGE_MIN_INTENSITY,
                 BOLT_EDGE_MAX_INTENSITY - BOLT_EDGE_MIN_INTENSITY, random_change_chance,
                 half_change, S, S + N - 1, fading_intensity_flag, laser_interlocking_flag,
                 rotation, 0);
  }
  for (int k = 0; k < 4; ++k) {
    const int sx = triangle ? x1 : x1 + tail[2 * k], sy = triangle ? y1 : y1 + tail[2 * k + 1];
    Bolt_Segment(sx, sy, x2 + head[2 * k], y2 + head[2 * k + 1], S + BOLT_SIDE_MIN_INTENSITY,
                 BOLT_SIDE_MAX_INTENSITY - BOLT_SIDE_MIN_INTENSITY, random_change_chance,
                 half_change, S, S + N - 1, fading_intensity_flag, laser_interlocking_flag,
                 rotation, glowing_head_flag);
  }
  Bolt_Center(x1, y1, x2, y2, S, N, random_change_chance, max_random_change, rotation,
              glowing_head_flag, fading_intensity_flag, laser_interlocking_flag,
              BOLT_CENTER_MAX_INTENSITY, BOLT_CENTER_MIN_INTENSITY);
}

void Blinds_Fade(int x1, int y1, int x2, int y2, int blind_size) {
  // Reveals the area in blind_size passes. With blind_size 4 and y1 0, pass 0 queues rows 0, 4, 8
  // and so on, and pass 1 queues rows 1, 5, 9.
  if (blind_size <= 0) return;
  Save_Refresh();
  Set_Refresh_Differential_No_Full();
  for (int pass = 0; pass < blind_size; ++pass) {
    // Emptied on each pass, so the list holds only that pass's rows when the pages are toggled.
    Clear_Scan_List();
    for (int row = y1 + pass; row <= y2; row += blind_size) Add_Line_To_Scan_List(x1, row, x2);
    Toggle_Pages();
  }
  Restore_Refresh();
}
