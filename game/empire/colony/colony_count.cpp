// The number of an empire's colonies.
#include "game/model/gamedata.h"
#include "game/services/empire.h"

// The count takes only owned non-outpost colonies, and it scans no further than the smaller of
// NUM_COLONIES and MAX_COLONIES.
int N_Colonies(int player_index) {
  int n = 0;
  const int count = NUM_COLONIES < MAX_COLONIES ? NUM_COLONIES : MAX_COLONIES;
  for (int c = 0; c < count; ++c) {
    if (colony[c].owner == player_index && colony[c].outpost == 0) ++n;
  }
  return n;
}
