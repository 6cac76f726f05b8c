// The colony board's archives: the building pictures (language string 201's
// "BLDG%d.LBX", ten buildings of 36 cell pictures each, every picture placed
// for its cell on the whole screen: a labelled block per building, four
// kinds of house, rubble, blinking lights on some), the road segments of
// "COLROADS.LBX" along the cell edges and the vegetation of "COLVEGGI.LBX"
// (13 kinds, 8 sizes each).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/empire/colonyscreen/board/board.h"
#include "game/model/techdata.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kBuildingArchives = 5;
constexpr int kPicturesPerArchive = 10;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

void Plot(Grid& g, int x, int y, std::uint8_t c) {
  if (x >= 0 && y >= 0 && x < g.width && y < g.height) g.at(x, y) = c;
}

void Thick_Line(Grid& g, int x1, int y1, int x2, int y2, int width, std::uint8_t c) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int i = 0; i <= steps; ++i) {
    const int x = x1 + (steps == 0 ? 0 : (x2 - x1) * i / steps);
    const int y = y1 + (steps == 0 ? 0 : (y2 - y1) * i / steps);
    for (int d = -width / 2; d <= width / 2; ++d) Plot(g, x, y + d, c);
  }
}

// A grid reaching from the screen's corner to the bottom right of a box.
Grid Placed_Grid(int x2, int y2) {
  return Grid(std::clamp(x2 + 1, 1, kScreenW), std::clamp(y2 + 1, 1, kScreenH), 0);
}

// The same, made of g's memory: a grid drawn again and again for the
// building pictures (1,800 of them) keeps its memory, far cheaper than new.
void Place_Grid(Grid& g, int x2, int y2) {
  g.width = std::clamp(x2 + 1, 1, kScreenW);
  g.height = std::clamp(y2 + 1, 1, kScreenH);
  g.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
}

// The block of a building standing on cell (c, r): its front face, its top
// and its label; houses get a roof, rubble is a heap of stones.
void Building_Frame(Grid& g, int picture, int c, int r, bool light) {
  const int cx = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
  const int cy = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
  const int depth = 5 - (c + r) / 2;  // nearer cells are bigger
  const int half = 14 + depth * 2;
  const int height = 22 + depth * 3;
  Place_Grid(g, cx + half + 2, cy + 8);
  if (picture == RUBBLE_PICTURE) {
    for (int k = 0; k < 9; ++k) {
      const int x = cx - half + (k * 37) % (2 * half);
      const int y = cy - (k * 13) % 12;
      for (int dy = 0; dy < 5; ++dy)
        for (int dx = 0; dx < 7; ++dx)
          Plot(g, x + dx, y + dy, color::Ramp(color::RAMP_GRAY, 5 + k % 4));
    }
    return;
  }
  if (Is_House_Picture(picture)) {
    const int kind =
        static_cast<int>(std::find(std::begin(house_pictures), std::end(house_pictures), picture) -
                         std::begin(house_pictures));
    const int ramps[4] = {color::RAMP_ORANGE, color::RAMP_YELLOW, color::RAMP_TEAL,
                          color::RAMP_VIOLET};
    const int hw = half * 2 / 3, hh = height / 2;
    for (int y = cy - hh; y <= cy + 4; ++y)
      for (int x = cx - hw; x <= cx + hw; ++x) Plot(g, x, y, color::Ramp(ramps[kind], 8));
    for (int k = 0; k <= hw; ++k) {  // the roof
      for (int x = cx - hw + k; x <= cx + hw - k; ++x)
        Plot(g, x, cy - hh - k / 2, color::Ramp(color::RAMP_RED, 9));
    }
    Plot(g, cx - 2, cy - 3, color::YELLOW);
    Plot(g, cx + 2, cy - 3, color::YELLOW);
    return;
  }
  const int ramp = color::RAMP_RED + (picture % 11);
  for (int y = cy - height; y <= cy + 6; ++y)
    for (int x = cx - half; x <= cx + half; ++x) Plot(g, x, y, color::Ramp(ramp, 6));
  for (int y = cy - height - 4; y < cy - height; ++y)  // the lit top
    for (int x = cx - half + 3; x <= cx + half + 2; ++x) Plot(g, x, y, color::Ramp(ramp, 11));
  Frame(g, cx - half, cy - height, std::min(cx + half, g.width - 1), std::min(cy + 6, g.height - 1),
        color::Ramp(ramp, 13));
  const std::string label = std::to_string(picture);
  Stamp_Centered(g, Style(0), std::clamp(cx, 8, kScreenW - 9), cy - height + 4, label,
                 Ink_On(color::Ramp(ramp, 6)));
  if (light) {
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx)
        Plot(g, cx + half - 5 + dx, cy - height + 2 + dy, color::YELLOW);
  }
}

Bytes Building_Picture(int picture, int c, int r) {
  // Every fifth building has a blinking light.
  const bool blinks = picture % 5 == 0 && picture != RUBBLE_PICTURE && !Is_House_Picture(picture);
  // The frames' memory is kept from picture to picture.
  static std::vector<std::uint8_t> kept[2];
  Picture_Desc desc;
  desc.frames.resize(blinks ? 2 : 1);
  for (std::size_t f = 0; f < desc.frames.size(); ++f) {
    desc.frames[f].pixels.swap(kept[f]);
    Building_Frame(desc.frames[f], picture, c, r, f == 1);
  }
  if (blinks) desc.key_interval = 1;
  Bytes out = Write_Picture(desc);
  for (std::size_t f = 0; f < desc.frames.size(); ++f) kept[f].swap(desc.frames[f].pixels);
  return out;
}

void Write_Buildings(const std::string& outdir) {
  for (int a = 0; a < kBuildingArchives; ++a) {
    std::vector<Bytes> e;
    for (int k = 0; k < kPicturesPerArchive; ++k) {
      const int picture = a * kPicturesPerArchive + k + 1;
      if (picture >= NUM_BUILDINGS) break;
      std::vector<Bytes> cells(BOARD_CELLS);
      for (int c = 0; c < BOARD_SIDE; ++c)
        for (int r = 0; r < BOARD_SIDE; ++r)
          cells[static_cast<std::size_t>(Bldg_Coords_To_Effective_Frame(c, r))] =
              Building_Picture(picture, c, r);
      e.insert(e.end(), cells.begin(), cells.end());
    }
    char name[20];
    std::snprintf(name, sizeof name, "/BLDG%d.LBX", a);
    Write_Lbx(outdir + name, e);
  }
}

Bytes Road_Picture(int kind, int c, int r) {
  auto at = [](int cc, int rr) { return grid_corners[cc][rr]; };
  s_board_point a = at(c, r), b = at(c, r);
  switch (kind) {
    case 0:
      b = at(c, r + 1);
      break;
    case 1:
      b = at(c + 1, r);
      break;
    case 2:
      b = at(c + 1, r + 1);
      break;
    default:
      a = at(c + 1, r);
      b = at(c, r + 1);
      break;
  }
  Grid g = Placed_Grid(std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2);
  Thick_Line(g, a.x, a.y, b.x, b.y, 3, color::Ramp(color::RAMP_BROWN, 5));
  Thick_Line(g, a.x, a.y, b.x, b.y, 1, color::Ramp(color::RAMP_BROWN, 9));
  if (g.width == 1 || g.height == 1) g.at(0, 0) = color::Ramp(color::RAMP_BROWN, 5);
  return Write_Sprite(g);
}

void Write_Roads(const std::string& outdir) {
  std::vector<Bytes> e;
  for (int kind = 0; kind < ROAD_KINDS; ++kind)
    for (int c = 0; c < BOARD_CORNERS; ++c)
      for (int r = 0; r < BOARD_CORNERS; ++r) {
        const bool exists = kind == 0   ? r < BOARD_SIDE
                            : kind == 1 ? c < BOARD_SIDE
                                        : c < BOARD_SIDE && r < BOARD_SIDE;
        if (exists) e.push_back(Road_Picture(kind, c, r));
      }
  Write_Lbx(outdir + "/" + ROADS_ARCHIVE, e);
}

// Vegetation of kind t and size s: trees, bushes, grasses, crystals, each
// kind in its own colours.
Bytes Veggie_Picture(int t, int s) {
  const int h = 6 + 3 * s, w = 5 + 2 * s;
  Grid g(w, h, 0);
  const int ramps[VEGGIE_TYPES] = {color::RAMP_CYAN,  color::RAMP_LIME,   color::RAMP_VIOLET,
                                   color::RAMP_SKY,   color::RAMP_GREEN,  color::RAMP_BROWN,
                                   color::RAMP_TEAL,  color::RAMP_GRAY,   color::RAMP_YELLOW,
                                   color::RAMP_GREEN, color::RAMP_ORANGE, color::RAMP_RED,
                                   color::RAMP_BLUE};
  const std::uint8_t leaf = color::Ramp(ramps[t], 8 + t % 4);
  const std::uint8_t stem = color::Ramp(color::RAMP_BROWN, 4);
  switch (t % 3) {
    case 0:  // a tree: trunk and crown
      for (int y = h / 2; y < h; ++y) Plot(g, w / 2, y, stem);
      for (int y = 0; y < h / 2 + 1; ++y)
        for (int x = 0; x < w; ++x)
          if (std::hypot(x - (w - 1) / 2.0, y - h / 4.0) <= w / 2.0) Plot(g, x, y, leaf);
      break;
    case 1:  // a bush
      for (int y = h / 3; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (std::hypot(x - (w - 1) / 2.0, (y - h) * 0.8) <= w / 2.0 + 1) Plot(g, x, y, leaf);
      break;
    default:  // blades or crystals
      for (int x = 0; x < w; x += 2)
        for (int y = (x * 3) % (h / 2 + 1); y < h; ++y) Plot(g, x, y, leaf);
      break;
  }
  return Write_Sprite(g);
}

void Write_Veggies(const std::string& outdir) {
  std::vector<Bytes> e;
  for (int t = 0; t < VEGGIE_TYPES; ++t)
    for (int s = 0; s < VEGGIE_SIZES; ++s) e.push_back(Veggie_Picture(t, s));
  Write_Lbx(outdir + "/" + VEGGIES_ARCHIVE, e);
}

void Write_All(const std::string& outdir) {
  Write_Buildings(outdir);
  Write_Roads(outdir);
  Write_Veggies(outdir);
}

GeneratorRegistration colony_board_generator("colony board", 50, Write_All);

ManifestRegistration colony_board_manifest({
    {"BLDG0.LBX", 0, 359, Kind::Picture,
     "buildings 1..10 by cell, houses 3 (Draw_Colony_Bldgs, Draw_Board_Buildings, "
     "language string 201)"},
    {"BLDG1.LBX", 0, 359, Kind::Picture, "buildings 11..20 by cell, house 14 (Draw_Colony_Bldgs)"},
    {"BLDG2.LBX", 0, 359, Kind::Picture, "buildings 21..30 by cell (Draw_Colony_Bldgs)"},
    {"BLDG3.LBX", 0, 359, Kind::Picture, "buildings 31..40 by cell, house 40 (Draw_Colony_Bldgs)"},
    {"BLDG4.LBX", 0, 287, Kind::Picture, "buildings 41..48 by cell, house 41 (Draw_Colony_Bldgs)"},
    {ROADS_ARCHIVE, 0, ROAD_PICTURES - 1, Kind::Picture,
     "road segments along the board's edges (Draw_Road_List)"},
    {VEGGIES_ARCHIVE, 0, VEGGIE_TYPES* VEGGIE_SIZES - 1, Kind::Picture,
     "vegetation, 13 kinds of 8 sizes (Build_Veggie_List_Based_On_Bldg_List)"},
});

}  // namespace
}  // namespace standin
