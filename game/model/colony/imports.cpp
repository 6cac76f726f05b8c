// Food shipped between an empire's colonies by its freighters.
#include <vector>

#include "engine/init/reset.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/production.h"
#include "game/services/diplomacy.h"

namespace {

// Whether a needy colony still lacks food in the filling pass.
bool Wants(const s_colony& c, int pass) {
  // In passes 0 to 2, food is doubled to compare with needs in half units. Pass 3 compares whole
  // units with upkeep.
  const int have = c.food_imported + c.food;
  switch (pass) {
    case 0:
      return 2 * have < c.food_need_own;
    case 1:
      return 2 * have < c.food_need_own + c.food_need_other;
    case 2:
      return 2 * have < c.food_need_own + c.food_need_other + c.food_need_conquered;
    default:
      return have < c.food_upkeep;
  }
}

// An empire's colonies that share food, first slot to last, and whether
// each is blockaded.
struct s_import_colony {
  int colony;
  bool blockaded;
};

// Outposts and colonies under an anomaly are left out. Blockaded colonies are listed, and
// Pass_Out_Imports keeps them from both giving and receiving.
void Collect_Import_Colonies(int empire, std::vector<s_import_colony>* out) {
  out->clear();
  const int slots = NUM_COLONIES < MAX_COLONIES ? NUM_COLONIES : MAX_COLONIES;
  for (int i = 0; i < slots; ++i) {
    const s_colony& c = colony[i];
    if (c.owner != empire || c.outpost != 0 || !colony_rules::Owned_Colony(i)) continue;
    if (Event_Check_Space_Anomaly(i)) continue;
    out->push_back({i, Colony_Is_Blockaded(i)});
  }
}

struct s_kept_imports {
  int empire = -1;
  std::vector<s_import_colony> colonies;
};
s_kept_imports kept_imports;

void Reset_Kept_Imports() {
  kept_imports.empire = -1;
  kept_imports.colonies.clear();
}

Module_Reset_Registration reset_kept_imports("kept import colonies", Reset_Kept_Imports);

}  // namespace

// Pass_Out_Imports reuses this list only for the same empire and collects afresh for any other. A
// non-player leaves nothing kept.
void Keep_Import_Colonies(int empire) {
  Reset_Kept_Imports();
  if (!Is_Player(empire)) return;
  kept_imports.empire = empire;
  Collect_Import_Colonies(empire, &kept_imports.colonies);
}

void Pass_Out_Imports(int empire, int colony_index) {
  if (!Is_Player(empire)) return;
  s_player& p = player[empire];
  // Each settler group ties up 5 freighters.
  const std::int32_t free = p.freighters - 5 * p.n_settler_groups;
  std::vector<int> needy;
  std::int32_t deficit = 0;
  std::int32_t supply = 0;
  std::vector<s_import_colony> collected;
  const std::vector<s_import_colony>* sharing = &kept_imports.colonies;
  if (kept_imports.empire != empire) {
    Collect_Import_Colonies(empire, &collected);
    sharing = &collected;
  }
  for (const s_import_colony& k : *sharing) {
    const int i = k.colony;
    s_colony& c = colony[i];
    // A supplier's food_imported becomes minus its surplus, so surplus 3 shows as -3 (sent away).
    // A colony in deficit starts at 0 and is filled below.
    const int surplus = c.food - c.food_upkeep;
    const bool blockaded = k.blockaded;
    if (surplus < 0) {
      c.food_imported = 0;
      if (!blockaded) {
        needy.push_back(i);
        deficit += -surplus;
      }
    } else {
      c.food_imported = Clamp16(-surplus);
      if (!blockaded) supply += surplus;
    }
  }
  p.food_balance = Clamp16(supply - deficit);
  // When both food and freighters cover the whole deficit, each needy colony gets exactly its
  // shortfall.
  if (supply >= deficit && free >= deficit) {
    for (int i : needy) colony[i].food_imported = Clamp16(colony[i].food_upkeep - colony[i].food);
    p.food_freighters = Clamp16(deficit);
    p.spare_freighters = Clamp16(free - deficit);
  } else {
    std::int32_t freighters = free;
    std::int32_t left = supply;
    std::int32_t shipped = 0;
    const int n = static_cast<int>(needy.size());
    // Otherwise food goes out one unit at a time, round robin, over four passes of widening want.
    // A pass ends when freighters run out or all n needy colonies in a row decline, which also
    // happens once the supply is gone. For example, supply 3 and two needy colonies give 2 and 1.
    for (int pass = 0; pass < 4 && n > 0; ++pass) {
      int idle = 0;  // colonies in a row that took nothing
      for (int k = 0; freighters > 0 && idle < n; k = (k + 1) % n) {
        s_colony& c = colony[needy[k]];
        if (left > 0 && Wants(c, pass)) {
          ++c.food_imported;
          --left;
          --freighters;
          ++shipped;
          idle = 0;
        } else {
          ++idle;
        }
      }
    }
    p.food_freighters = Clamp16(shipped);
    // With freighters left over, the spare count is what was not used. Otherwise it goes negative
    // by what could have been shipped but was not.
    if (freighters > 0) {
      p.spare_freighters = Clamp16(free - shipped);
    } else {
      const std::int32_t could = deficit < supply ? deficit : supply;
      p.spare_freighters = Clamp16(-(could - shipped));
    }
  }
  // A negative colony_index only distributes; no growth is recomputed.
  if (colony_index < 0) return;
  bool among = false;
  // Every needy colony's figures are recomputed, then the given colony's if it was not among them,
  // so no colony is computed twice.
  for (int i : needy) {
    Post_Import_Computing(i);
    if (i == colony_index) among = true;
  }
  if (!among) Post_Import_Computing(colony_index);
}
