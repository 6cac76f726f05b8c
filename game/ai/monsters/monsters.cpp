// The non-player ships with a drive -- roaming monsters, the breeding void
// eels and the attackers' ships standing at a star -- move on after the
// computer players: each to a colonised star within 14 parsecs, the
// strongest empires' colonies (and those of unlucky races) first, chosen by
// chance among the first seven; one with nowhere to go vanishes.
#include "game/ai/monsters/monsters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/special/random.h"
#include "engine/special/special.h"
#include "game/ai/fleets/fleets.h"
#include "game/ai/planning/planning.h"
#include "game/model/initship.h"
#include "game/model/map/geometry.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/ships/route.h"
#include "game/model/ships/slots.h"
#include "game/services/mainscreen.h"

namespace {

// An eel resting this many turns breeds while fewer than this many roam.
constexpr int kEelBreedingTurns = 30;
// An eel resting at a star counts turns in its design date and breeds after 30 while fewer than 4
// eels roam; monsters choose among the first 7 sorted destinations that lie 1 to 14 parsecs away,
// sorted in distance bands of 8.
constexpr int kMaxMovingEels = 4;
constexpr int kRoamingDesign = 1;
constexpr int kFarthestParsecs = 14;
constexpr int kMonsterChoices = 7;
constexpr int kDistanceBand = 8;

// The strength an empire shows a monster.
std::uint32_t Owner_Value(int p) {
  // Negative figures count as 0. Example: fleet 10, treasury 10000, 40 known fields and 2 large
  // colonies give 10 + isqrt(isqrt(10000)) = 10 + 10, plus 40 / 4 = 10, plus 8, for 38.
  const s_player& pl = player[p];
  // Copies of the packed fields.
  const std::int32_t treasury = pl.treasury;
  const int fleet = pl.fleet_size;
  const int fields = pl.known_fields;
  const int large_colonies = pl.large_colonies;
  return static_cast<std::uint32_t>(std::max(fleet, 0)) +
         isqrt(isqrt(static_cast<std::uint32_t>(std::max(treasury, 0)))) +
         static_cast<std::uint32_t>(std::max(fields, 0)) / 4 +
         4u * static_cast<std::uint32_t>(std::max(large_colonies, 0));
}

int Moving_Eels() {
  // Every eel with a drive whose status is below SHIP_FREE counts, wherever it is.
  int n = 0;
  for (int i = 0; i < Ai_Ships(); ++i) {
    const s_ship& s = ship[i];
    if (s.owner == OWNER_EEL && s.design.ftl_speed > 0 && s.status < SHIP_FREE) ++n;
  }
  return n;
}

void Tell_Everybody(std::uint8_t type, int star_index) {
  s_msg m = Make_Msg(type, 0);
  Star_Msg(m).Set_Star(static_cast<std::uint8_t>(star_index));
  Add_Msg_All(m);
}

}  // namespace

int Sort_npc_dests(const s_npc_dest& a, const s_npc_dest& b) {
  // Lucky minus other comes first, so a star with only other races' colonies (-1) precedes a mixed
  // or empty star (0) and a lucky-only star (1); then the 8-parsec band (0..7 is band 0, 8 starts
  // band 1), then higher other_value, higher lucky_value, and finally the nearer star.
  auto order = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
  const int fa = a.lucky - a.other, fb = b.lucky - b.other;
  if (fa != fb) return order(fa, fb);
  if (a.parsecs / kDistanceBand != b.parsecs / kDistanceBand) {
    return order(a.parsecs / kDistanceBand, b.parsecs / kDistanceBand);
  }
  if (a.other_value != b.other_value) return order(b.other_value, a.other_value);
  if (a.lucky_value != b.lucky_value) return order(b.lucky_value, a.lucky_value);
  return order(a.parsecs, b.parsecs);
}

int NPC_Dest(int ship_index, const std::uint8_t* claimed) {
  const int here = ship[ship_index].location;
  if (here < 0 || here >= MAX_STARS) return -1;
  // Eliminated players keep value 0.
  std::uint32_t value[MAX_PLAYERS] = {};
  for (int p = 0; p < Ai_Players(); ++p) {
    if (player[p].eliminated == 0) value[p] = Owner_Value(p);
  }
  // One zero-filled entry per star; a star without an eligible colony keeps parsecs 0 and so never
  // passes the 1..14 test below.
  s_npc_dest dests[MAX_STARS];
  std::memset(dests, 0, sizeof dests);
  for (int c = Ai_Colonies() - 1; c >= 0; --c) {
    const int s = Ai_Colony_Star(c);
    // The monster's own star and stars already claimed are left empty.
    if (s < 0 || s == here || claimed[s] != 0) continue;
    const int o = colony[c].owner;
    s_npc_dest& d = dests[s];
    if (player[o].race_specials[RACE_TRAIT_LUCKY] != 0) {
      d.lucky = 1;
      // Several colonies at one star merge: each flag is set once and each value keeps the
      // strongest owner of its kind.
      d.lucky_value = std::max(d.lucky_value, value[o]);
    } else {
      d.other = 1;
      d.other_value = std::max(d.other_value, value[o]);
    }
    d.star = static_cast<std::uint8_t>(s);
    d.parsecs = static_cast<std::uint8_t>(std::clamp<int>(Parsecs_Between_Stars(here, s), 0, 255));
  }
  const int n = Ai_Stars();
  std::stable_sort(dests, dests + n, [](const s_npc_dest& a, const s_npc_dest& b) {
    return Sort_npc_dests(a, b) < 0;
  });
  // The k-th qualifying entry replaces the choice when Random(k) returns 1, so later entries can
  // override earlier ones; the result stays -1 when no draw returns 1.
  int qualified = 0;
  int choice = -1;
  for (int k = 0; k < n && qualified < kMonsterChoices; ++k) {
    if (dests[k].parsecs < 1 || dests[k].parsecs > kFarthestParsecs) continue;
    ++qualified;
    if (Random(static_cast<std::uint32_t>(qualified)) == 1) choice = dests[k].star;
  }
  return choice;
}

void Move_NPCs() {
  // eel_here marks stars where an eel already stood this pass, claimed marks stars no further
  // monster may pick; both start empty on each call.
  std::uint8_t eel_here[MAX_STARS] = {};
  std::uint8_t claimed[MAX_STARS] = {};
  // It is counted at most once, the first time a breeding eel has a destination, and each breeding
  // check afterwards adds 1, so later eels in the pass see the larger count.
  int moving_eels = -1;  // not counted yet
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    s_ship& s = ship[i];
    // Only ships owned by no player and with a drive are moved here.
    if (s.owner < MAX_PLAYERS || s.design.ftl_speed == 0) continue;
    // Ships already under way claim their destination so no resting monster picks the same star.
    if (s.status == SHIP_IN_TRANSIT || s.status == SHIP_ORDERED) {
      const int d = Ship_Destination_Star(i);
      if (d >= 0 && d < MAX_STARS) claimed[d] = 1;
      continue;
    }
    if (s.status != SHIP_AT_STAR || s.location < 0 || s.location >= MAX_STARS) continue;
    const int here = s.location;
    bool move = s.owner != OWNER_EEL;
    if (s.owner == OWNER_EEL) {
      // The first eel at a star stays and claims the star, and a second eel there moves on; every
      // other monster always moves.
      move = eel_here[here] != 0;
      eel_here[here] = 1;
      claimed[here] = 1;
      // The design date is the eel's resting counter: it rises once per pass and is reset to 0 on
      // breeding, as is the newborn's.
      s.design.date = static_cast<std::int16_t>(s.design.date + 1);
      if (s.design.date >= kEelBreedingTurns) {
        s.design.date = 0;
        if (NPC_Dest(i, claimed) >= 0 && moving_eels < 0) moving_eels = Moving_Eels();
        if (moving_eels < kMaxMovingEels) {
          s_ship_design eel;
          Load_Eel_Ship_Design(&eel, kRoamingDesign);
          const int born = Create_Nonplayer_Ship(OWNER_EEL, &eel, s.x, s.y);
          if (born >= 0) {
            Tell_Everybody(MSG_EEL_SPAWNED, here);
            ship[born].design.date = 0;
          }
        }
        ++moving_eels;
      }
    }
    if (!move) continue;
    const int d = NPC_Dest(i, claimed);
    // Any monster with no destination, eel or not, is announced with MSG_EEL_VANISHED and
    // destroyed.
    if (d < 0) {
      Tell_Everybody(MSG_EEL_VANISHED, here);
      Kill_Ship(i);
      continue;
    }
    Order_Ship_To(i, d);
  }
}
