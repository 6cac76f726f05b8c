// The diplomacy steps of the turn that belong to the talks with humans: the
// orders that accepted demands left behind, the opportunities to attack a
// human, and the turn messages about new treaties and wars.
#include "game/diplomacy/common.h"
#include "game/model/messages/turn_messages.h"
#include "game/services/ai.h"

namespace {

using namespace diplo;

constexpr int ORDER_DECLARE_WAR = 0;
constexpr int ORDER_MAKE_PEACE = 1;
constexpr int ORDER_BREAK_TREATIES = 2;
constexpr int OPPORTUNITY_THRESHOLD = 100;

}  // namespace

void Resolve_Delayed_Diplomacy_Orders() {
  for (int i = Players() - 1; i >= 0; --i) {
    for (int j = Players() - 1; j >= 0; --j) {
      if (i == j || !Alive(i) || !Alive(j)) continue;
      std::uint8_t& order = player[i].delayed_order[j];
      switch (order) {
        case ORDER_DECLARE_WAR:
          Declare_War(i, j);
          break;
        case ORDER_MAKE_PEACE: {
          // Peace ends a war between computers or with a human, never a
          // pact or the council's permanent war.
          const int s = player[i].treaty[j];
          if (s == TREATY_WAR_COMPUTERS || s == TREATY_WAR_HUMAN) Declare_Peace(i, j);
          break;
        }
        case ORDER_BREAK_TREATIES:
          Break_Treaties(i, j);
          break;
        default:
          break;
      }
      order = DELAYED_ORDER_NONE;
    }
  }
}

void Set_Opportunity_Attacks() {
  for (int i = 0; i < Players(); ++i) {
    if (!Alive(i) || Is_Human(i)) continue;
    for (int j = 0; j < Players(); ++j) {
      if (j == i || !Alive(j) || !Is_Human(j)) continue;
      s_player& a = player[i];
      std::int16_t planet_index = -1;
      std::int16_t worth = 0;
      std::int16_t ratio = 0;
      if (!Event_Check_Hyperspace_Flux() && a.contact[j] == 1 && a.in_range[j] == 1) {
        Find_Opportunity_Attack(i, j, OPPORTUNITY_THRESHOLD, &planet_index, &worth, &ratio);
      }
      a.opportunity_planet[j] = planet_index;
      a.opportunity_value[j] = worth;
      a.opportunity_strength[j] = ratio;
    }
  }
}

void Add_Diplomacy_Turn_Summary_Messages() {
  const int human = PLAYER_NUM;
  if (!Valid(human)) return;
  for (int i = 0; i < Players(); ++i) {
    for (int j = i + 1; j < Players(); ++j) {
      if (!Alive(i) || !Alive(j)) continue;
      if (player[human].contact[i] != 1 && player[human].contact[j] != 1) continue;
      const int s = player[i].treaty[j];
      if (s == player[i].previous_treaty[j]) continue;
      if (s == TREATY_NON_AGGRESSION) {
        Add_Nonaggression_Msg(i, j);
      } else if (s == TREATY_ALLIANCE) {
        Add_Alliance_Msg(i, j);
      } else if (s == TREATY_PEACE) {
        Add_Peace_Msg(i, j);
      } else if (Treaty_Is_War(s)) {
        Add_War_Msg(i, j);
      }
    }
  }
}
