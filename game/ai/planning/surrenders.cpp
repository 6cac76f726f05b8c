// Star surrenders promised in the last turn's battles (a beaten computer
// empire writes 8 + the victor into its entry at the star): each promise is
// taken back and, where the surrender may still happen, recorded for the
// turn's surrender step.
#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/surrender/surrender.h"

namespace {

constexpr int kPromiseBase = 8;

}  // namespace

void Do_Pending_Star_Surrenders() {
  for (int o = 0; o < Ai_Players(); ++o) {
    for (int s = 0; s < Ai_Stars(); ++s) {
      const int v = static_cast<std::uint8_t>(star[s].surrendered_to[o]);
      if (v < kPromiseBase || v == 255) continue;
      star[s].surrendered_to[o] = -1;
      const int receiver = v - kPromiseBase;
      if (receiver >= Ai_Players() || player[o].eliminated != 0 ||
          player[receiver].eliminated != 0) {
        continue;
      }
      if (May_Surrender_Star(s, o, receiver)) Surrender_Star(s, o, receiver);
    }
  }
}
