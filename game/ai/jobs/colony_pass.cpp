// The colony pass of the computer empires: for each one, queue upkeep, the
// production bought outright, every colonist's job and every colony's
// production choice.
#include "game/ai/jobs/colony_pass.h"

#include <algorithm>
#include <iterator>

#include "engine/init/reset.h"
#include "game/ai/production/production.h"
#include "game/ai/production/terms.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

// The empire under the pass and its colony records are shared file-wide state: Colony_AI sets i_ai
// and p_ai and refills the records before any later step reads them, so every step after
// Collect_AI_Colonies works on the same empire.
int i_ai;
s_player* p_ai;
s_ai_colony_record our_colonies[MAX_COLONIES];
int n_our_colonies;
int n_our_blockaded;
int n_our_unblockaded;

namespace {

constexpr int kLastRefreshWar = 3;  // queues are refreshed below this war level

void Reset_Colony_Pass() {
  i_ai = 0;
  p_ai = nullptr;
  std::fill(std::begin(our_colonies), std::end(our_colonies), s_ai_colony_record{});
  n_our_colonies = n_our_blockaded = n_our_unblockaded = 0;
}

Module_Reset_Registration reset_colony_pass("computer colony pass", Reset_Colony_Pass);

}  // namespace

void Collect_AI_Colonies() {
  n_our_colonies = n_our_blockaded = n_our_unblockaded = 0;
  // The scan stops at the smaller of the live colony count and the array size, so n_our_colonies
  // can never pass MAX_COLONIES.
  const int slots = std::min<int>(NUM_COLONIES, MAX_COLONIES);
  for (int c = slots - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    if (col.owner != i_ai || col.outpost != 0 || col.population == 0) continue;
    if (col.planet < 0 || col.planet >= MAX_PLANETS) continue;
    if (Event_Check_Space_Anomaly(c)) continue;
    s_ai_colony_record& r = our_colonies[n_our_colonies++];
    // The slot is zeroed because the array is reused from one empire's pass to the next and would
    // otherwise keep an earlier record's fields.
    r = {};
    r.colony = static_cast<std::int16_t>(c);
    if (Colony_Is_Blockaded(c)) {
      ++n_our_blockaded;
    } else {
      ++n_our_unblockaded;
    }
  }
  // stable_sort keeps the descending colony order inside each group, and the comparator puts
  // blockaded colonies first, so records [0, n_our_blockaded) are blockaded and the rest are not,
  // which Colony_AI_Given_Tax relies on.
  std::stable_sort(our_colonies, our_colonies + n_our_colonies,
                   [](const s_ai_colony_record& a, const s_ai_colony_record& b) {
                     return Sort_Colonies_Blockaded(a, b) < 0;
                   });
}

int Sort_Colonies_Blockaded(const s_ai_colony_record& a, const s_ai_colony_record& b) {
  // Example: a blockaded and b not gives 0 - 1 = -1, so a sorts first; both blockaded or both free
  // give 0.
  return (Colony_Is_Blockaded(b.colony) ? 1 : 0) - (Colony_Is_Blockaded(a.colony) ? 1 : 0);
}

void Colony_AI_Given_Tax() {
  // Blockaded colonies get their jobs before unblockaded ones, each group walked from its last
  // record to its first; the empire-wide research, industry and building steps run only after
  // every colony has its base jobs.
  for (int k = n_our_blockaded - 1; k >= 0; --k) Do_Blockaded_Colony(our_colonies[k]);
  for (int k = n_our_colonies - 1; k >= n_our_blockaded; --k)
    Do_Unblockaded_Colony(our_colonies[k]);
  Assign_Additional_Research_Industry();
  Assign_Empire_Building(i_ai);
  for (int k = n_our_colonies - 1; k >= 0; --k) Assign_Colony_Building(our_colonies[k].colony);
  Industry_Sanity_Check();
  if (n_our_unblockaded > 0) {
    Assign_Additional_Unblockaded_Farmers();
  } else {
    Do_Player_Colony_Post_Production(i_ai);
  }
}

void Colony_AI(int player_index) {
  // An out-of-range index returns before i_ai and p_ai change, so they keep the previous empire.
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  i_ai = player_index;
  p_ai = &player[player_index];
  Collect_AI_Colonies();
  // Queues are refreshed only from difficulty 1 up and while the empire's war level is below 3.
  if (settings.difficulty >= 1 && Player_War_Level(player_index) < kLastRefreshWar) {
    Clear_Build_Queues_If_New_Tech(p_ai->tech_changed);
  }
  Keep_Ship_Designs_Up_To_Date();
  Freighter_Cheat(player_index);
  Do_Ship_Upgrade_Cheats();
  Empire_Buy_Outright(player_index);
  Colony_AI_Given_Tax();
  Qov_Update();
}

void All_Colony_AI() {
  const int n = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  for (int p = n - 1; p >= 0; --p) {
    // Players are taken from the highest index down, and human players get no pass.
    if (!ai_terms::Human(p)) Colony_AI(p);
  }
  const int slots = std::min<int>(NUM_COLONIES, MAX_COLONIES);
  // After every computer empire has chosen, every colony, whoever owns it, whose queue head is
  // trade goods is set back to the default head.
  for (int c = 0; c < slots; ++c) {
    if (colony[c].queue[0] == PRODUCT_TRADE_GOODS) colony[c].queue[0] = PRODUCT_DEFAULT_HEAD;
  }
}
