// The contact computation of the turn.
#include "game/model/contacts/contacts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/messages.h"
#include "game/model/ships/range.h"
#include "game/model/spies/espionage.h"

namespace {

// Range answers of the computation, asked once per empire and star (the
// colonies do not change meanwhile): 0 not asked yet, 1 out, 2 in.
struct Range_Cache {
  // These are per-player, per-star answers: 0 not asked, 1 outside, 2 inside. The cache is
  // allocated with make_unique in Compute_Contacts, off the stack.
  std::uint8_t normal[MAX_PLAYERS][MAX_STARS] = {};
  std::uint8_t extended[MAX_PLAYERS][MAX_STARS] = {};

  // The range query runs at most once per player and star. Later calls read the stored answer.
  bool Normal(int s, int p) {
    std::uint8_t& a = normal[p][s];
    if (a == 0) a = Star_In_Normal_Range_Of_Player(s, p) ? 2 : 1;
    return a == 2;
  }
  bool Extended(int s, int p) {
    std::uint8_t& a = extended[p][s];
    if (a == 0) a = Star_In_Extended_Range_Of_Player(s, p) ? 2 : 1;
    return a == 2;
  }
};

// The star of a colony in use with a player owner, -1 otherwise.
int Player_Colony_Star(int c) {
  // Returns -1 for a colony without a valid planet, for one whose owner is not a player, and for a
  // star index of MAX_STARS or above.
  const s_colony& col = colony[c];
  if (col.planet < 0 || col.planet >= MAX_PLANETS) return -1;
  if (col.owner < 0 || col.owner >= MAX_PLAYERS) return -1;
  const int s = planet[col.planet].star;
  return s < MAX_STARS ? s : -1;
}

}  // namespace

// The old contacts are saved for comparison, then contact and in_range are cleared. Each player is
// set in contact and in range with itself.
void Compute_Contacts() {
  const int players = Player_Count();
  std::uint8_t saved[MAX_PLAYERS][MAX_PLAYERS] = {};
  for (int p = 0; p < players; ++p) {
    s_player& e = player[p];
    std::memcpy(saved[p], e.contact, sizeof e.contact);
    std::memset(e.contact, 0, sizeof e.contact);
    std::memset(e.in_range, 0, sizeof e.in_range);
    e.contact_began_mask = 0;
    e.contact[p] = 1;
    e.in_range[p] = 1;
  }

  auto cache = std::make_unique<Range_Cache>();
  const int colonies = std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
  // Each unordered pair of colonies is visited once, with d<c. A pair with the same owner only
  // sets the self entries, which are already 1.
  for (int c = colonies - 1; c >= 0; --c) {
    const int star_c = Player_Colony_Star(c);
    if (star_c < 0) continue;
    const int a = colony[c].owner;
    for (int d = c - 1; d >= 0; --d) {
      const int star_d = Player_Colony_Star(d);
      if (star_d < 0) continue;
      const int b = colony[d].owner;
      if (a >= players || b >= players) continue;
      bool close = false;
      // Extended range gives contact to both sides. Normal range also marks in_range, but only for
      // the empire whose range reaches the other's colony.
      if (cache->Extended(star_d, a)) {
        close = true;
        if (cache->Normal(star_d, a)) player[a].in_range[b] = 1;
      }
      if (cache->Extended(star_c, b)) {
        close = true;
        if (cache->Normal(star_c, b)) player[b].in_range[a] = 1;
      }
      if (close) {
        player[a].contact[b] = 1;
        player[b].contact[a] = 1;
      }
    }
  }

  // Scanning from the highest empire down, the first changed entry flags the turn as interesting.
  // A new contact sets the began-mask bit and counts the meeting. The break records only one
  // change per player per turn.
  for (int p = players - 1; p >= 0; --p) {
    s_player& e = player[p];
    for (int q = MAX_PLAYERS - 1; q >= 0; --q) {
      if (e.contact[q] == saved[p][q]) continue;
      something_interesting_happened[p] = 1;
      if (saved[p][q] == 0) {
        e.contact_began_mask = static_cast<std::uint8_t>(e.contact_began_mask | (1u << q));
        ++e.contact_count[q];
      }
      break;
    }
  }

  // Without contact, p's treaties with q end and spies are brought home both ways. The outer loops
  // cover both orders, so each side's treaties are cleared.
  for (int p = players - 1; p >= 0; --p) {
    for (int q = players - 1; q >= 0; --q) {
      if (player[p].contact[q] != 0) continue;
      player[p].trade_treaty[q] = 0;
      player[p].research_treaty[q] = 0;
      Bring_Home_Spies_Vs(p, q);
      Bring_Home_Spies_Vs(q, p);
    }
  }
}
