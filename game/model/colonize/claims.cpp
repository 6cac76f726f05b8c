// The colonising empire of every star and the colony slots held for each
// empire this turn.
#include <algorithm>
#include <cstdint>

#include "game/model/colonize/colonize.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/techdata.h"
#include "game/services/diplomacy.h"

namespace {

// The star of an owned colony, -1 for a free slot or a broken link.
int Owned_Colony_Star(int c) {
  // The star is checked against Star_Count, so callers may index star[] with the result; a colony
  // whose owner is not a player counts as a free slot.
  const s_colony& col = colony[c];
  if (!Is_Player(col.owner) || col.planet < 0 || col.planet >= MAX_PLANETS) return -1;
  const int s = planet[col.planet].star;
  return s < Star_Count() ? s : -1;
}

// The planets of the star's orbits that pass the test.
template <typename Test>
std::int16_t Count_Planets(int star_index, Test test) {
  // Out-of-range stars count zero; orbit entries that are negative or past MAX_PLANETS are skipped
  // as empty.
  if (star_index < 0 || star_index >= MAX_STARS) return 0;
  std::int16_t n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p >= 0 && p < MAX_PLANETS && test(planet[p])) ++n;
  }
  return n;
}

// An empire claims the star: the first claimant takes it (with its claim
// bit), another empire makes it contested.
void Claim(int s, int empire, std::uint8_t* claims) {
  // A contested star holds COLONIZE_NOBODY, which matches no empire, so later claimants leave it
  // contested; a repeated claim by the holder changes nothing, and only the first claimant's bit
  // is set.
  std::uint8_t& who = star[s].colonize_player;
  if (who == COLONIZE_NOBODY_YET) {
    who = static_cast<std::uint8_t>(empire);
    claims[s] = With_Player_Bit(claims[s], empire, true);
  } else if (who != empire) {
    who = COLONIZE_NOBODY;
  }
}

}  // namespace

std::int32_t Colony_Base_Refund() {
  return buildings[BUILDING_COLONY_BASE].cost / 2;
}

std::int16_t Star_N_Uncolonized_Planets(int star_index) {
  return Count_Planets(star_index, [](const s_planet& p) { return p.colony == -1; });
}

std::int16_t Star_N_Colonizable_Planets_For_Player(int star_index, int empire) {
  // Other empires' colonies and outposts and this empire's colonies are excluded; an own outpost
  // counts because Make_New_Colony_Or_Outpost can turn it into a colony.
  return Count_Planets(star_index, [empire](const s_planet& p) {
    if (p.type != PLANET_TYPE_PLANET) return false;
    if (p.colony == -1) return true;
    if (p.colony < 0 || p.colony >= MAX_COLONIES) return false;
    const s_colony& c = colony[p.colony];
    return c.owner == empire && c.outpost != 0;
  });
}

std::int16_t Star_N_Outpostable_Planets_For_Player(int star_index, int) {
  return Count_Planets(star_index, [](const s_planet& p) { return p.colony == -1; });
}

void Find_Colonize_Players() {
  std::uint8_t colony_claims[MAX_STARS] = {};
  std::uint8_t outpost_claims[MAX_STARS] = {};
  for (int s = 0; s < Star_Count(); ++s) star[s].colonize_player = COLONIZE_NOBODY_YET;

  const int ships = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS);
  // Colony and outpost ships claim the star in separate bit arrays, so the keep test below can ask
  // which kind the winner brought.
  for (int i = ships - 1; i >= 0; --i) {
    const s_ship& sh = ship[i];
    if (sh.status != SHIP_AT_STAR || !Is_Player(sh.owner)) continue;
    if (sh.location < 0 || sh.location >= Star_Count()) continue;
    if (sh.design.ship_type == SHIP_TYPE_COLONY) Claim(sh.location, sh.owner, colony_claims);
    if (sh.design.ship_type == SHIP_TYPE_OUTPOST) Claim(sh.location, sh.owner, outpost_claims);
  }
  // A colony holding a colony base claims its own star as a colony ship would.
  for (int c = Colony_Count() - 1; c >= 0; --c) {
    const int s = Owned_Colony_Star(c);
    if (s >= 0 && colony[c].building[BUILDING_COLONY_BASE] != 0) {
      Claim(s, colony[c].owner, colony_claims);
    }
  }

  for (int s = 0; s < Star_Count(); ++s) {
    std::uint8_t& who = star[s].colonize_player;
    // The winner keeps the star only with a matching ship kind and a planet it can use: an empire
    // holding only an outpost bit keeps a star whose one free orbit is not a planet proper, but
    // with no free orbit the star drops to COLONIZE_NOBODY.
    const bool kept =
        Is_Player(who) &&
        ((Player_Bit(colony_claims[s], who) && Star_N_Colonizable_Planets_For_Player(s, who) > 0) ||
         (Player_Bit(outpost_claims[s], who) && Star_N_Outpostable_Planets_For_Player(s, who) > 0));
    if (!kept) who = COLONIZE_NOBODY;
  }

  // Monsters, the attackers and enemies at war contest a claimed star.
  for (int i = ships - 1; i >= 0; --i) {
    const s_ship& sh = ship[i];
    if (sh.status != SHIP_AT_STAR || sh.design.ship_type != SHIP_TYPE_WARSHIP) continue;
    if (sh.location < 0 || sh.location >= Star_Count() || sh.owner < 0) continue;
    std::uint8_t& who = star[sh.location].colonize_player;
    if (!Is_Player(who) || who == sh.owner) continue;
    // The treaty lookup is skipped for monsters, whose owner index lies past the player table; a
    // player's warship contests the star only under a treaty in the war range.
    const int treaty = sh.owner >= MAX_PLAYERS ? 0 : player[who].treaty[sh.owner];
    if (sh.owner >= MAX_PLAYERS || (treaty >= TREATY_WAR_FIRST && treaty <= TREATY_WAR_LAST)) {
      who = COLONIZE_NOBODY;
    }
  }

  // Colony bases that cannot be used this turn are sold.
  for (int c = Colony_Count() - 1; c >= 0; --c) {
    const int s = Owned_Colony_Star(c);
    s_colony& col = colony[c];
    // A base stays only where its owner kept the claim and a colonizable planet remains; otherwise
    // it is removed, half its cost is paid back and the owner gets a message.
    if (s < 0 || col.building[BUILDING_COLONY_BASE] == 0) continue;
    if (star[s].colonize_player == col.owner &&
        Star_N_Colonizable_Planets_For_Player(s, col.owner) > 0) {
      continue;
    }
    col.building[BUILDING_COLONY_BASE] = 0;
    const std::int32_t refund = Colony_Base_Refund();
    player[col.owner].treasury += refund;
    s_msg m = Make_Colony_Msg(COLONY_MSG_BUILDING_SCRAPPED, col.planet, 0);
    Colony_Msg(m).Set_Scrapped_Building(BUILDING_COLONY_BASE);
    Colony_Msg(m).Set_Refund(static_cast<std::int16_t>(refund));
    Add_Msg(m, col.owner);
  }
}

void Allocate_New_Colony_Slots() {
  Find_Colonize_Players();
  // need[e] sums the free orbits of every star held by empire e, the most it could found this
  // turn.
  int need[MAX_PLAYERS] = {};
  for (int s = 0; s < Star_Count(); ++s) {
    const int who = star[s].colonize_player;
    if (Is_Player(who)) need[who] += Star_N_Uncolonized_Planets(s);
  }
  std::int16_t free_slots[MAX_COLONIES];
  int n_free = 0;
  // Last turn's reservations are cleared everywhere; slots at or past NUM_COLONIES or without a
  // planet are collected as free, in ascending order.
  for (int c = 0; c < MAX_COLONIES; ++c) {
    colony[c].reserved_for = COLONY_SLOT_NOT_RESERVED;
    if (c >= NUM_COLONIES || colony[c].planet == -1)
      free_slots[n_free++] = static_cast<std::int16_t>(c);
  }
  const int players = std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
  if (players == 0) return;
  int given[MAX_PLAYERS] = {};
  // The second modulo keeps a negative stardate in range; with 3 players at stardate 10 the round
  // starts at empire 1.
  int e = static_cast<int>(((stardate % players) + players) % players);
  int misses = 0;
  int next = 0;
  // One slot per empire in turn, lowest free slot first, while it still needs more; the loop stops
  // when slots run out or a full round gives nothing. Needs 2, 0, 1 with four slots from empire 0
  // reserve for 0, 2, 0 and leave the fourth free.
  while (misses < players && next < n_free) {
    if (given[e] < need[e]) {
      colony[free_slots[next++]].reserved_for = static_cast<std::uint8_t>(e);
      ++given[e];
      misses = 0;
    } else {
      ++misses;
    }
    e = e + 1 == players ? 0 : e + 1;
  }
}
