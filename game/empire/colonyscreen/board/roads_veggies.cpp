// The board's roads and vegetation. Roads are laid along the edges of the
// occupied cells and are only ever added until the next screen loads the
// road pictures; vegetation grows on the empty cells, more of it beside the
// roads, its kind chosen by the planet's climate.
#include <algorithm>

#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/board/board_random.h"
#include "game/model/gamedata.h"
#include "game/ui/screen.h"

// One node per grid corner. For each road kind it holds whether the segment is laid and its
// picture entry, which is -1 where the segment cannot exist.
s_road_node road_list[BOARD_CORNERS][BOARD_CORNERS];
// Up to VEGGIES_PER_CELL plants per cell. Only entries with shown set are placed.
s_veggie veggie_list[BOARD_SIDE][BOARD_SIDE][VEGGIES_PER_CELL];

namespace {

bool Segment_Exists(int kind, int c, int r) {
  // Kind 0 needs a cell row beyond the corner and kind 1 a cell column. Other kinds need both, so
  // corners on the far edges carry fewer segments.
  switch (kind) {
    case 0:
      return r < BOARD_SIDE;
    case 1:
      return c < BOARD_SIDE;
    default:
      return c < BOARD_SIDE && r < BOARD_SIDE;
  }
}

void Reset_Roads_And_Veggies() {
  Load_Road_List_Anims();
  Clear_Veggie_List();
}
// On module reset, the road entries are renumbered with all flags cleared, and the vegetation is
// emptied.
Module_Reset_Registration colony_roads_reset("colony roads", Reset_Roads_And_Veggies);

// The vegetation type of a climate, with its own draws.
int Veggie_Type(int climate) {
  // The number of generator draws differs by climate: cases 3, 4, 6 and 7 and unknown climates
  // draw nothing. This matters because the board is built from a seeded generator.
  switch (climate) {
    case 0:
      return Random(2) == 1 ? 5 : 9;
    case 1:
    case 2:
      return Random(2) == 1 ? 6 : 4;
    case 3:
      return 8;
    case 4:
      return 4;
    case 5: {
      constexpr int kTypes[4] = {7, 9, 11, 4};
      // The table is indexed with Random(4) - 1, the same 1-based use the other draws here compare
      // against.
      return kTypes[Random(4) - 1];
    }
    case 6:
      return 10;
    case 7:
      return 1;
    case 8:
    case 9: {
      constexpr int kTypes[4] = {12, 3, 0, 2};
      return kTypes[Random(4) - 1];
    }
    default:
      return 4;
  }
}

// The size of a vegetation picture (0 x 0 when the archive is missing).
void Veggie_Size(int entry, int* width, int* height) {
  *width = *height = 0;
  // A missing cache, archive or entry leaves the size at 0 by 0, and negative header sizes are
  // clamped to 0.
  if (global_cache_seg == nullptr || Archive_Exists(VEGGIES_ARCHIVE) == 0) return;
  const std::uint8_t* p = Buffer_Reload(VEGGIES_ARCHIVE, entry, global_cache_seg);
  if (p == nullptr) return;
  const s_animation_header h = Picture_Header(p);
  *width = std::max<int>(h.ddx, 0);
  *height = std::max<int>(h.ddy, 0);
}

int Road_Present(int kind, int c, int r) {
  // Corners off the grid count as bare, so callers may probe c+1 and r+1 on the last cell.
  if (c < 0 || c >= BOARD_CORNERS || r < 0 || r >= BOARD_CORNERS) return 0;
  return road_list[c][r].present[kind] != 0 ? 1 : 0;
}

}  // namespace

void Load_Road_List_Anims() {
  // Entries are numbered consecutively over every existing segment, kind by kind, so each
  // segment's picture index depends on the BOARD_CORNERS size. Every present flag is cleared too.
  int entry = 0;
  for (int kind = 0; kind < ROAD_KINDS; ++kind) {
    for (int c = 0; c < BOARD_CORNERS; ++c) {
      for (int r = 0; r < BOARD_CORNERS; ++r) {
        s_road_node& n = road_list[c][r];
        n.present[kind] = 0;
        n.picture[kind] = Segment_Exists(kind, c, r) ? static_cast<std::int16_t>(entry++) : -1;
      }
    }
  }
}

void Clear_Veggie_List() {
  for (auto& column : veggie_list) {
    for (auto& cell : column) {
      for (s_veggie& v : cell) v = s_veggie{0, 0, 0, 0};
    }
  }
}

void Build_Road_List_Based_On_Bldg_List() {
  for (int c = 0; c < BOARD_SIDE; ++c) {
    for (int r = 0; r < BOARD_SIDE; ++r) {
      if (colony_bldgs[c][r] == BOARD_EMPTY) continue;
      // Each occupied cell makes exactly three draws, whatever the outcome, so the generator's
      // sequence depends only on which cells are occupied.
      if (Random(2) == 1) {
        road_list[c][r].present[0] = 1;
      } else {
        road_list[c][r].present[1] = 1;
      }
      if (Random(2) == 2) road_list[c + 1][r].present[0] = 1;
      if (Random(2) == 2) road_list[c][r + 1].present[1] = 1;
      // Kinds 2 and 3 are cleared at the corner below each occupied cell. Those kinds are what
      // keep vegetation off a cell.
      road_list[c][r + 1].present[2] = 0;
      road_list[c][r + 1].present[3] = 0;
    }
  }
}

void Build_Veggie_List_Based_On_Bldg_List(int colony_index) {
  Clear_Veggie_List();
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const int p = colony[colony_index].planet;
  const int climate = p >= 0 && p < MAX_PLANETS ? planet[p].climate : -1;
  const int b = N_Bldgs(colony_index);
  for (int c = 0; c < BOARD_SIDE; ++c) {
    for (int r = 0; r < BOARD_SIDE; ++r) {
      if (colony_bldgs[c][r] != BOARD_EMPTY) continue;
      // Counts the roads on the cell's four edges, 0 to 4.
      const int n = Road_Present(0, c, r) + Road_Present(1, c, r) + Road_Present(0, c, r + 1) +
                    Road_Present(1, c + 1, r);
      // A cell grows when the draw minus 2 is below the road count. With two roads, draws below 4
      // grow.
      bool grows = static_cast<int>(Random(7)) - 2 < n;
      // A bare cell always grows, but only after an extra draw sized by the building count. That
      // draw keeps the sequence in step.
      if (!grows && n == 0) {
        Random(static_cast<std::uint32_t>(b + 2));
        grows = true;
      }
      if (!grows || Road_Present(2, c, r) != 0 || Road_Present(3, c, r) != 0) continue;
      const int cx = Bldg_Coords_To_Centered_Screen_Coord(c, r, 0);
      const int cy = Bldg_Coords_To_Centered_Screen_Coord(c, r, 1);
      for (s_veggie& v : veggie_list[c][r]) {
        // Each slot independently gets a plant on one draw in three.
        if (Random(3) != 1) continue;
        const int size = static_cast<int>(Random(VEGGIE_SIZES));
        const int type = Veggie_Type(climate);
        v.picture =
            static_cast<std::int16_t>(type * VEGGIE_SIZES + std::max(size - 1 - (c + r) / 2, 0));
        int width = 0, height = 0;
        Veggie_Size(v.picture, &width, &height);
        // The plant is spread across its own width around the cell centre, and lowered by up to
        // three quarters of its height.
        v.x = static_cast<std::int16_t>(
            cx + static_cast<int>(Random(static_cast<std::uint32_t>(width))) - width / 2);
        v.y = static_cast<std::int16_t>(
            cy + static_cast<int>(Random(static_cast<std::uint32_t>(height))) - height / 4);
        v.shown = 1;
      }
    }
  }
}
