// The computer players' ship orders of the turn, player by player, and the
// monsters' moves after them.
#include <algorithm>
#include <cstdint>

#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"

// All four are null outside Move_AI; Orders_Working_State points them at its own arrays for the
// duration of one player's orders.
s_colonizable* colonizable = nullptr;
std::int16_t n_colonizable = 0;
std::uint8_t (*flee_stars)[AI_TURNS] = nullptr;
std::uint8_t* nonplayer_here = nullptr;

namespace {

// The population below which the first attack passes spare colonies of the
// attacker's own people.
constexpr int kSparedPopulation = 2;

// The working tables of one player's orders, pointed at while they run and
// forgotten on every way out.
class Orders_Working_State {
 public:
  // Points the shared globals at the member arrays. The destructor nulls them again, so Keep_Away,
  // Mark_Flee_Stars and Fleeing do nothing afterwards.
  Orders_Working_State() {
    colonizable = list_;
    n_colonizable = 0;
    flee_stars = flee_;
    nonplayer_here = nonplayer_;
  }
  ~Orders_Working_State() {
    colonizable = nullptr;
    n_colonizable = 0;
    flee_stars = nullptr;
    nonplayer_here = nullptr;
  }
  Orders_Working_State(const Orders_Working_State&) = delete;
  Orders_Working_State& operator=(const Orders_Working_State&) = delete;

 private:
  // Sized by MAX_PLANETS and MAX_STARS × AI_TURNS, and held on Move_AI's stack.
  s_colonizable list_[MAX_PLANETS] = {};
  std::uint8_t flee_[MAX_STARS][AI_TURNS] = {};
  std::uint8_t nonplayer_[MAX_STARS] = {};
};

// With several non-player ships at one star, the lowest-indexed one is written last, so its owner
// is the one kept.
void Find_Nonplayer_Ships() {
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner >= OWNER_FIRST_NONPLAYER && s.status == SHIP_AT_STAR && s.location >= 0 &&
        s.location < MAX_STARS) {
      nonplayer_here[s.location] = static_cast<std::uint8_t>(s.owner);
    }
  }
}

}  // namespace

// For each other player that a pauses attacks against, every star holding one of that player's
// colonies is fled for all turns. Stars already fled at turn 0 are left as they are.
void Mark_Flee_Stars(int a) {
  if (flee_stars == nullptr || a < 0 || a >= MAX_PLAYERS) return;
  for (int c = Ai_Players() - 1; c >= 0; --c) {
    if (c == a || player[a].attack_pause[c] == 0) continue;
    for (int s = 0; s < Ai_Stars(); ++s) {
      if (!Player_Bit(star[s].has_colony, c) || flee_stars[s][0] != 0) continue;
      std::fill(flee_stars[s], flee_stars[s] + AI_TURNS, std::uint8_t{1});
    }
  }
}

// Each attack pass marks the fleets it sends as used, so earlier steps get first claim on
// warships. The three attack kinds run twice: first sparing own-people colonies below population
// 2, then sparing only those below 0, which spares none.
void Move_AI(int player_index) {
  if (!AI_Data_Ready() || player_index < 0 || player_index >= Ai_Players()) return;
  // Must be constructed before Get_Colonizable_Planets writes through colonizable.
  Orders_Working_State working;
  Qov_Update();
  i_ai = player_index;
  p_ai = &player[player_index];
  Get_Colonizable_Planets(colonizable, &n_colonizable);
  // A stable sort keeps planets of equal value in the order they were listed.
  std::stable_sort(
      colonizable, colonizable + n_colonizable,
      [](const s_colonizable& a, const s_colonizable& b) { return Sort_colonizable(a, b) < 0; });
  Qov_Update();
  Mark_Flee_Stars(player_index);
  Qov_Update();
  Find_Nonplayer_Ships();
  Qov_Update();
  Delete_Already_Assigned_Planets(colonizable, &n_colonizable);
  Qov_Update();
  Launch_Sneak_Attack();
  Qov_Update();
  Launch_Attacks(AI_MISSION_OVERWHELM, kSparedPopulation);
  Qov_Update();
  Intercept_Invaders();
  Qov_Update();
  Launch_Attacks(AI_MISSION_ASSAULT, kSparedPopulation);
  Qov_Update();
  Assign_New_Colony_Ship_Destinations(colonizable, &n_colonizable);
  Qov_Update();
  Launch_Attacks(AI_MISSION_RAID, kSparedPopulation);
  Launch_Attacks(AI_MISSION_OVERWHELM, 0);
  Launch_Attacks(AI_MISSION_ASSAULT, 0);
  Launch_Attacks(AI_MISSION_RAID, 0);
  Qov_Update();
  Move_Transports();
  Move_To_Stage_Points();
  Qov_Update();
  // Exploring happens only for a player with no contacts, or at difficulty 0.
  if (ai_player_info[player_index].n_contacts == 0 || settings.difficulty == 0) {
    Move_To_Unexplored_Stars();
  }
}

// Skips human, driveless and eliminated players. During hyperspace flux, only players with faster
// drives give orders. Non-player moves follow all players.
void Move_All_AI() {
  if (!AI_Data_Ready()) return;
  for (int p = Ai_Players() - 1; p >= 0; --p) {
    const s_player& pl = player[p];
    if (pl.objective == OBJECTIVE_HUMAN || pl.best_drive_speed == 0 || pl.eliminated != 0) continue;
    Qov_Update();
    if (pl.race_specials[RACE_TRAIT_FASTER_DRIVES] != 0 || !Event_Check_Hyperspace_Flux()) {
      Move_AI(p);
    }
  }
  Move_NPCs();
}
