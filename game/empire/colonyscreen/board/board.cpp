// Building the colony's board: buildings and houses placed on random empty
// cells, the higher classes moved to the back, a few houses shuffled about,
// the capital brought to the front, then roads and vegetation. Every draw
// comes from the game's generator seeded with the colony's index, and the
// game's own sequence is put back afterwards.
#include "game/empire/colonyscreen/board/board.h"

#include <algorithm>
#include <iterator>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/empire/colonyscreen/board/board_random.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"

// Cells are indexed [c][r]. Higher c and r lie toward the back, as kCellOrder shows.
std::int32_t colony_bldgs[BOARD_SIDE][BOARD_SIDE];
std::int16_t colony_satellites[MAX_SATELLITES];

namespace {

constexpr int kHouseSwapPasses = 8;
constexpr int kSortPasses = 6;
// This is the starting value of the cheapest-cell search. A cell whose cost is not below it is
// never chosen.
constexpr int kNoCost = 1000;
// The cell the capital is brought to.
constexpr int kCapitalC = 1, kCapitalR = 1;

// Cells from the back of the board to the front.
constexpr std::int8_t kCellOrder[BOARD_CELLS][2] = {
    {5, 5}, {5, 4}, {4, 5}, {5, 3}, {3, 5}, {4, 4}, {5, 2}, {2, 5}, {4, 3}, {3, 4}, {5, 1}, {1, 5},
    {4, 2}, {2, 4}, {3, 3}, {5, 0}, {0, 5}, {4, 1}, {1, 4}, {2, 3}, {3, 2}, {4, 0}, {0, 4}, {3, 1},
    {1, 3}, {2, 2}, {3, 0}, {0, 3}, {2, 1}, {1, 2}, {2, 0}, {0, 2}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};

// Every cell is cleared to BOARD_EMPTY and every station slot to -1; the module reset runs it as
// well.
void Reset_Board() {
  for (auto& column : colony_bldgs) std::fill(std::begin(column), std::end(column), BOARD_EMPTY);
  std::fill(std::begin(colony_satellites), std::end(colony_satellites), std::int16_t{-1});
}
Module_Reset_Registration colony_board_reset("colony board", Reset_Board);

bool Valid_Building(int b) {
  return b >= 0 && b < NUM_BUILDINGS;
}

int Building_Class(int picture) {
  // A picture outside the buildings table has class 0.
  return Valid_Building(picture) ? static_cast<std::uint8_t>(buildings[picture].bldg_class) : 0;
}

std::int32_t Building_Cost(int picture) {
  return Valid_Building(picture) ? buildings[picture].cost : 0;
}

// The house count feeds Insert_Bldg_Into_Array's choice of house picture.
int Houses_On_Board() {
  int n = 0;
  for (const auto& column : colony_bldgs) {
    for (std::int32_t p : column) n += Is_House_Picture(p) ? 1 : 0;
  }
  return n;
}

// The cell a building takes when no empty one is left: the last house in
// scan order, else the first of the cheapest cells.
bool Find_Replacement_Slot_For_Building(int* out_c, int* out_r) {
  std::int32_t best = kNoCost;
  bool found = false;
  for (int c = 0; c < BOARD_SIDE; ++c) {
    for (int r = 0; r < BOARD_SIDE; ++r) {
      const std::int32_t p = colony_bldgs[c][r];
      if (Is_House_Picture(p)) {
        *out_c = c;
        *out_r = r;
        // A house sets best to 0, so no later cell replaces it by cost. A later house still does,
        // which is why the last house wins.
        best = 0;
        found = true;
      } else if (Building_Cost(p) < best) {
        *out_c = c;
        *out_r = r;
        best = Building_Cost(p);
        found = true;
      }
    }
  }
  return found;
}

void Insert_Bldg_Into_Array(int colony_index, int picture, int placed, int mode) {
  // The house picture rotates with the houses already placed and the colony index. Example: colony
  // 5 with 2 houses gives h = 7 % 4 = 3, so the house placed is house_pictures[(3 + 1) % 4] = 3.
  const int h = (Houses_On_Board() + colony_index) % NUM_HOUSE_PICTURES;
  const bool house = picture == HOUSE_CODE;
  int c = -1, r = -1;
  bool found = false;
  if (placed < BOARD_CELLS) {
    // Ground combat fills cells strictly in kCellOrder, from the back, by the count already
    // placed.
    if (mode == BOARD_GROUND_COMBAT) {
      c = kCellOrder[placed][0];
      r = kCellOrder[placed][1];
      found = true;
    } else {
      int count = 0;
      for (int cc = 0; cc < BOARD_SIDE; ++cc) {
        for (int rr = 0; rr < BOARD_SIDE; ++rr) {
          if (colony_bldgs[cc][rr] != BOARD_EMPTY) continue;
          ++count;
          // Every empty cell is a candidate, and the latest cell to draw Random(count) == 1 is
          // kept. An empty board, or no such draw, leaves found false.
          if (Random(static_cast<std::uint32_t>(count)) == 1) {
            c = cc;
            r = rr;
            found = true;
          }
        }
      }
    }
  }
  if (!found) {
    // A house that finds no free cell is dropped, while a building takes the replacement cell.
    // When no replacement cell exists, nothing is placed.
    if (house || !Find_Replacement_Slot_For_Building(&c, &r)) return;
  }
  colony_bldgs[c][r] = house ? house_pictures[(h + 1) % NUM_HOUSE_PICTURES] : picture;
}

void Swap_Cells(int c1, int r1, int c2, int r2) {
  std::swap(colony_bldgs[c1][r1], colony_bldgs[c2][r2]);
}

// Higher classes drift toward the back (higher c and r).
void Sort_Bldg_Array_Columns() {
  // Each cell is compared with its neighbours (c+1, r+1), (c+1, r) and (c, r+1), so the last row
  // and column appear only as neighbours. Pairs with an empty cell are skipped.
  constexpr int kNeighbours[3][2] = {{1, 1}, {1, 0}, {0, 1}};
  for (int pass = 0; pass < kSortPasses; ++pass) {
    bool swapped = false;
    for (int c = 0; c < BOARD_SIDE - 1; ++c) {
      for (int r = 0; r < BOARD_SIDE - 1; ++r) {
        for (const auto& n : kNeighbours) {
          const int nc = c + n[0], nr = r + n[1];
          const std::int32_t a = colony_bldgs[c][r], b = colony_bldgs[nc][nr];
          if (a == BOARD_EMPTY || b == BOARD_EMPTY) continue;
          if (Building_Class(a) > Building_Class(b)) {
            Swap_Cells(c, r, nc, nr);
            swapped = true;
          }
        }
      }
    }
    // At most kSortPasses passes run, and the sort stops early once a pass swaps nothing.
    if (!swapped) break;
  }
}

int Clamp_Cell(int v) {
  return std::clamp(v, 0, BOARD_SIDE - 1);
}

void House_Swap_Passes() {
  for (int k = 0; k < kHouseSwapPasses; ++k) {
    int c = 0, r = 0;
    // Pass k looks for house picture k % 4, so each picture is tried twice in eight passes.
    // Board_Find_Picture draws from the generator on every search.
    if (!Board_Find_Picture(house_pictures[k % NUM_HOUSE_PICTURES], &c, &r)) continue;
    bool done = false;
    for (int i = 1; i >= -1 && !done; --i) {
      for (int j = 1; j >= -1 && !done; --j) {
        // Offsets are clamped to the board, so at an edge the neighbour can be the house's own
        // cell, and swapping it changes nothing.
        const int pc = Clamp_Cell(c - i), pr = Clamp_Cell(r - j);
        bool swap = Random(3) == 1;
        // An occupied neighbour gets a second Random(3) == 1 chance. The first swap ends the pass.
        if (!swap && colony_bldgs[pc][pr] != BOARD_EMPTY) swap = Random(3) == 1;
        if (swap) {
          Swap_Cells(c, r, pc, pr);
          done = true;
        }
      }
    }
  }
  int c = 0, r = 0;
  // The capital trades places with whatever stands at (1, 1). When that cell is empty, the capital
  // stays where it is.
  if (Board_Find_Picture(BUILDING_CAPITAL, &c, &r) &&
      colony_bldgs[kCapitalC][kCapitalR] != BOARD_EMPTY) {
    Swap_Cells(c, r, kCapitalC, kCapitalR);
  }
}

// Of the three defence stations only the strongest present is shown.
bool Satellite_Outranked(const s_colony& col, int b) {
  // A star base is hidden by a battlestation or fortress, and a battlestation by a fortress.
  if (b == BUILDING_STAR_BASE) {
    return col.building[BUILDING_BATTLESTATION] != 0 || col.building[BUILDING_STAR_FORTRESS] != 0;
  }
  if (b == BUILDING_BATTLESTATION) return col.building[BUILDING_STAR_FORTRESS] != 0;
  return false;
}

}  // namespace

bool Board_Find_Picture(int picture, int* out_c, int* out_r) {
  *out_c = 0;
  *out_r = 0;
  // The scan returns the first cell holding the picture, in order of c then r. Until then it keeps
  // a random empty cell among those already passed, chosen by the same Random(count) == 1 draw as
  // in Insert_Bldg_Into_Array.
  int empty = 0;
  for (int c = 0; c < BOARD_SIDE; ++c) {
    for (int r = 0; r < BOARD_SIDE; ++r) {
      if (colony_bldgs[c][r] == picture) {
        *out_c = c;
        *out_r = r;
        return true;
      }
      if (colony_bldgs[c][r] != BOARD_EMPTY) continue;
      ++empty;
      if (Random(static_cast<std::uint32_t>(empty)) == 1) {
        *out_c = c;
        *out_r = r;
      }
    }
  }
  // Asking for -1 reports true together with the random empty cell; that cell is (0, 0) when the
  // board has no empty cell.
  return picture == -1;
}

bool Is_House_Picture(int picture) {
  return std::find(std::begin(house_pictures), std::end(house_pictures), picture) !=
         std::end(house_pictures);
}

int N_Bldgs(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return 0;
  int n = 0;
  // Building flag 0 is not counted.
  for (int b = 1; b < NUM_BUILDING_FLAGS; ++b) n += colony[colony_index].building[b] != 0 ? 1 : 0;
  return n;
}

void Bldg_Back_To_Front(int i, int* out_c, int* out_r) {
  // An index out of range is clamped, so below 0 it gives the back cell (5, 5) and past the end
  // the front cell (0, 0).
  i = std::clamp(i, 0, BOARD_CELLS - 1);
  *out_c = kCellOrder[i][0];
  *out_r = kCellOrder[i][1];
}

void Make_Bldg_Array_For_Colony(int colony_index, int mode) {
  // The board is cleared before the index check, so an invalid colony leaves an empty board and an
  // empty station list.
  Reset_Board();
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const std::uint32_t saved_seed = Get_Random_Seed();
  // Seeding with the colony index makes the same colony draw the same board each time. The saved
  // seed is restored at the end.
  Set_Random_Seed(static_cast<std::uint32_t>(colony_index));
  const s_colony& col = colony[colony_index];
  const bool full = mode == BOARD_FULL;
  int placed = 0;
  int stations = 0;
  // Ground combat stops once GROUND_COMBAT_CELLS cells are filled, while full mode places every
  // building. Orbital buildings take station slots, not cells.
  for (int b = 1; b < NUM_BUILDING_FLAGS && (full || placed < GROUND_COMBAT_CELLS); ++b) {
    if (col.building[b] == 0) continue;
    if (Building_Class(b) == BUILDING_CLASS_ORBITAL) {
      if (!Satellite_Outranked(col, b) && stations < MAX_SATELLITES) {
        colony_satellites[stations++] = static_cast<std::int16_t>(b);
      }
    } else {
      Insert_Bldg_Into_Array(colony_index, b, placed, mode);
      ++placed;
    }
  }
  // The house count is population / 3 + 1, so a population of 7 gives 3 houses. It is also capped
  // by the free cell count.
  const int houses = col.population / 3 + 1;
  for (int h = 0; h < houses && placed < BOARD_CELLS && (full || placed < GROUND_COMBAT_CELLS);
       ++h) {
    Insert_Bldg_Into_Array(colony_index, HOUSE_CODE, placed, mode);
    ++placed;
  }
  Sort_Bldg_Array_Columns();
  // The house swaps, including the capital's move, and the vegetation are built only in full mode.
  // Combat mode clears the vegetation instead.
  if (full) House_Swap_Passes();
  Build_Road_List_Based_On_Bldg_List();
  if (full) {
    Build_Veggie_List_Based_On_Bldg_List(colony_index);
  } else {
    Clear_Veggie_List();
  }
  Set_Random_Seed(saved_seed);
}

bool Get_Bldg_CR(int picture, int* out_c, int* out_r) {
  // Board_Find_Picture draws from the generator, so the seed is saved and put back around the
  // search.
  const std::uint32_t saved_seed = Get_Random_Seed();
  const bool found = Board_Find_Picture(picture, out_c, out_r);
  Set_Random_Seed(saved_seed);
  return found;
}

bool Turn_To_Rubble_CR_Bldg(int picture) {
  int c = 0, r = 0;
  // -1 is refused because Board_Find_Picture would report it found at an empty cell.
  if (picture == -1 || !Get_Bldg_CR(picture, &c, &r)) return false;
  colony_bldgs[c][r] = RUBBLE_PICTURE;
  // colony_full_draw makes the next Draw_Colony_Bldgs redraw every cell, so the rubble appears.
  colony_full_draw = 1;
  return true;
}
