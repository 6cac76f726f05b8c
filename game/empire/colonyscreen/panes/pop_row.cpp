// The colonist row widget: the placed colonists of one job (or all) in a
// row squeezed between two points, in display order, with the colonist
// under the pointer blinking; the same walk lists the units for the drag
// field and finds the unit at a point. Also the troop row and the
// colonists carried at the pointer.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

// These are filled per job row by Add_Job_Row_Fields through POP_ROW_FIELDS mode.
std::int16_t job_fields[JOB_ROWS];
std::int16_t job_scroll[JOB_ROWS];
std::int16_t job_index_list[JOB_ROWS][42];
std::int16_t job_last_index[JOB_ROWS];
// Set by Draw_Troop_Row when adding fields, per troop kind, and left as FIELD_NONE for a kind
// without troops.
std::int16_t military_fields[TROOP_KINDS];

namespace {

// The widest colonist spacing; an empty row, and the measure of an invalid colony, use it.
constexpr int kSpacing = 30;
constexpr int kPopRowHeight = 28;
constexpr int kTroopSlot = 30;
// With at most this many troops in all, each troop gets its own 30-pixel slot; with more, each
// kind shows one picture and a count over three slots.
constexpr int kFewTroops = 8;

// Race codes in display order: natives first, then the players, androids.
int Race_Rank(int code) {
  // Natives rank 0 and any other code ranks its value plus one, so natives come first.
  return code == RACE_CODE_NATIVE ? 0 : code + 1;
}

// The placed units of the row in display order.
std::vector<int> Row_Units(int colony_index, int job) {
  // Unassigned units are left out; they are the carried ones that Draw_Cluster shows.
  std::vector<int> units;
  const s_colony& c = colony[colony_index];
  for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
    const std::uint32_t w = c.pop_unit[u];
    if (!Pop_Assigned(w)) continue;
    if (job != POP_ROW_ALL_JOBS && Pop_Job(w) != job) continue;
    units.push_back(u);
  }
  // The keys compare as tuples: pop state first, then free units before conquered ones, then race
  // rank. stable_sort keeps slot order among equal keys.
  std::stable_sort(units.begin(), units.end(), [&c](int a, int b) {
    const std::uint32_t wa = c.pop_unit[a], wb = c.pop_unit[b];
    const std::array<int, 3> ka = {Pop_To_Pop_State(wa), Pop_Conquered(wa) ? 1 : 0,
                                   Race_Rank(Pop_Race(wa))};
    const std::array<int, 3> kb = {Pop_To_Pop_State(wb), Pop_Conquered(wb) ? 1 : 0,
                                   Race_Rank(Pop_Race(wb))};
    return ka < kb;
  });
  return units;
}

// Only the shadowed farmer row with farmable other than 255 counts farmable in place of the placed
// units when working out the spacing.
bool Cannot_Farm_Row(int colony_index, int job, bool shadow) {
  return job == JOB_FARMER && shadow && colony[colony_index].farmable != 255;
}

void Draw_Unit(int colony_index, int unit, int x, int y) {
  std::uint8_t* p = Colony_Pop_Anim(colony_index, unit);
  if (p == nullptr) return;
  // The unit blinks for half of each BLINK_CYCLE, only if it is the scanned unit of the scanned
  // colony, and only when the swap bitmap exists.
  const bool blink = unit == scanned_pop && colony_index == scanned_colony &&
                     g_count % BLINK_CYCLE < BLINK_CYCLE / 2 && colony_swap_bitmap != nullptr;
  if (!blink) {
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
    return;
  }
  // The shared swap bitmap is cleared each time so the previous picture does not show through the
  // tint.
  Create_Blank_Bitmap(SWAP_BITMAP_SIZE, SWAP_BITMAP_SIZE, colony_swap_bitmap);
  Add_Picture_To_Bitmap(0, 0, p, colony_swap_bitmap);
  Tint_Bitmap(colony_swap_bitmap, colony_swap_bitmap, BLINK_TINT);
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colony_swap_bitmap);
}

}  // namespace

int Do_Colony_Info_Pop_Stuff_For_Pop(int colony_index, int job, int mode, int x1, int y, int x2,
                                     bool shadow, std::int16_t* index_list,
                                     std::int16_t* last_index, std::int16_t* scroll_value,
                                     std::int16_t* field_out) {
  // An invalid colony gives kSpacing in measure mode and -1 in every other mode.
  if (colony_index < 0 || colony_index >= MAX_COLONIES)
    return mode == POP_ROW_MEASURE ? kSpacing : -1;
  const std::vector<int> units = Row_Units(colony_index, job);
  const int count = Cannot_Farm_Row(colony_index, job, shadow) ? colony[colony_index].farmable
                                                               : static_cast<int>(units.size());
  // An empty row keeps the full spacing.
  const int spacing =
      count <= 0 ? kSpacing : std::max(1, std::min(kSpacing, (x2 - x1 - 10) / count));
  if (mode == POP_ROW_MEASURE) return spacing;
  // The colonies summary (rows without shadow) says it too; its German text
  // stands higher in the lower row.
  if (mode == POP_ROW_DRAW && job == JOB_FARMER && colony[colony_index].farmable == 0) {
    const bool raised = !shadow && settings.language == LANGUAGE_GERMAN;
    Print(x1, raised ? y - 1 : y + 5, Z_Strings(ZS_CANNOT_FARM));
  }
  switch (mode) {
    case POP_ROW_DRAW:
      for (std::size_t w = 0; w < units.size(); ++w) {
        Draw_Unit(colony_index, units[w], x1 + static_cast<int>(w) * spacing, y);
      }
      return 0;
    case POP_ROW_FIELDS: {
      int n = 0;
      for (int u : units) {
        // index_list gets at most MAX_POPULATION_UNITS entries, but n counts every unit, so
        // *last_index is the count minus 1, and -1 for an empty row.
        if (index_list != nullptr && n < MAX_POPULATION_UNITS)
          index_list[n] = static_cast<std::int16_t>(u);
        ++n;
      }
      if (last_index != nullptr) *last_index = static_cast<std::int16_t>(n - 1);
      if (field_out != nullptr && scroll_value != nullptr) {
        *field_out = static_cast<std::int16_t>(Add_Scroll_Field(x1, y, x1, x2, x1, x2, x2 - x1 + 1,
                                                                kPopRowHeight, scroll_value, "",
                                                                SOUND_WINDOW_CLICK));
      }
      return 0;
    }
    case POP_ROW_SELECTED:
    case POP_ROW_POINTER: {
      if (units.empty()) return -1;
      // Returns the first unit whose slot ends at or past the point. For example, with x1 310 and
      // spacing 30, a point at 345 passes unit 0 (340) and picks unit 1 (370); a point past the
      // row picks the last unit.
      const int at =
          mode == POP_ROW_SELECTED ? (scroll_value != nullptr ? *scroll_value : x1) : Pointer_X();
      for (std::size_t w = 0; w < units.size(); ++w) {
        if (x1 + (static_cast<int>(w) + 1) * spacing >= at) return units[w];
      }
      return units.back();
    }
    default:
      return 0;
  }
}

// Each row is reset to no field with its scroll at the row start before being listed; row j stands
// at y 62 + 30j, so row 2 is at 122.
void Add_Job_Row_Fields(int colony_index) {
  for (int j = 0; j < JOB_ROWS; ++j) {
    job_fields[j] = FIELD_NONE;
    job_scroll[j] = JOB_ROW_X1;
    Do_Colony_Info_Pop_Stuff_For_Pop(
        colony_index, j, POP_ROW_FIELDS, JOB_ROW_X1, JOB_ROW_Y + JOB_ROW_STEP * j, JOB_ROW_X2, true,
        job_index_list[j], &job_last_index[j], &job_scroll[j], &job_fields[j]);
  }
}

// The same slot walk serves drawing and fields, so the fields line up with the pictures; with
// add_fields nothing is drawn. For example, 3 infantry and 2 tanks use slots 0-2 and 3-4, while 10
// infantry and 4 tanks put infantry at slot 0 and tanks at slot 3.
void Draw_Troop_Row(int colony_index, bool add_fields) {
  const s_colony& c = colony[colony_index];
  const int owner = c.owner;
  const int counts[TROOP_KINDS] = {c.infantry, c.tanks};
  const bool few = counts[0] + counts[1] <= kFewTroops;
  int slot = 0;
  for (int kind = 0; kind < TROOP_KINDS; ++kind) {
    if (add_fields) military_fields[kind] = FIELD_NONE;
    if (counts[kind] <= 0) continue;
    std::uint8_t* p = nullptr;
    if (global_cache_seg != nullptr && Archive_Exists(RACEICON_ARCHIVE) != 0) {
      p = Buffer_Reload(RACEICON_ARCHIVE, Military_Anim_Entry(owner, kind), global_cache_seg);
    }
    const int height = p != nullptr ? Picture_Header(p).ddy : kTroopSlot;
    const int y = 479 - height;
    const int first = slot;
    if (few) {
      for (int i = 0; i < counts[kind]; ++i, ++slot) {
        if (!add_fields && p != nullptr)
          Draw(static_cast<std::int16_t>(slot * kTroopSlot), static_cast<std::int16_t>(y), p);
      }
    } else {
      if (!add_fields) {
        if (p != nullptr)
          Draw(static_cast<std::int16_t>(slot * kTroopSlot), static_cast<std::int16_t>(y), p);
        char text[32];
        std::snprintf(text, sizeof text, Z_Strings(ZS_UNIT_MULTIPLE), counts[kind]);
        Set_Colony_Font_To(2);
        Print(slot * kTroopSlot + kTroopSlot + 2, 479 - 14, text);
      }
      slot += 3;
    }
    // The hidden field covers the kind's slots, from the first slot to just before the next kind's
    // first slot, down to 479.
    if (add_fields) {
      military_fields[kind] = static_cast<std::int16_t>(Add_Hidden_Field(
          first * kTroopSlot, y, slot * kTroopSlot - 1, 479, "", SOUND_WINDOW_CLICK));
    }
  }
}

void Add_Troop_Fields(int colony_index) {
  Draw_Troop_Row(colony_index, true);
}

void Draw_Cluster(int x, int y) {
  // Nothing is drawn without a carried colony, while the don't-draw flag or a full redraw is set,
  // or while a mouse list is saved.
  if (cluster_colony_n < 0 || g_hacky_dont_draw_cluster_flag != 0 || colony_full_draw != 0 ||
      Was_Mouse_List_Saved() != 0) {
    return;
  }
  if (C_Anims[CA_CARRIED_FRAME] != nullptr) {
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), C_Anims[CA_CARRIED_FRAME]);
  }
  const s_colony& c = colony[cluster_colony_n];
  int k = 0;
  // Only unassigned units are drawn, 20 pixels apart from x + 5 and 10 pixels above y; a unit with
  // no picture still takes its place.
  for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
    if (Pop_Assigned(c.pop_unit[u])) continue;
    std::uint8_t* p = Colony_Pop_Anim(cluster_colony_n, u);
    if (p != nullptr)
      Draw(static_cast<std::int16_t>(x + 5 + 20 * k), static_cast<std::int16_t>(y - 10), p);
    ++k;
  }
}
