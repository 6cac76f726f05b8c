// Spies coming home.
#include <algorithm>

#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"

void Bring_Home_Spies_Vs(int a, int b) {
  if (a == b) return;
  const int n = Get_Their_Spy_Number(a, b);
  if (n <= 0) return;
  // Returning spies join the owner's agents up to 63. For example, 60 + 10 gives 63 and the
  // surplus is lost.
  Set_Their_Spy_Number(a, a, std::min(Get_Their_Spy_Number(a, a) + n, MAX_SPIES));
  Set_Their_Spy_Number(a, b, 0);
}
