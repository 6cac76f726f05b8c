// Offers, hiring, release and the leaders' countdowns.
#include "game/model/leaders/hiring.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/notices.h"
#include "game/model/research/research.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/mainscreen.h"

namespace {

// Caps the two kinds together: Hero_Slot_Open and Random_Officer_Check compare the sum of both
// kinds' counts against it. The per-kind limit, MAX_LEADERS_OF_A_KIND, is enforced separately.
constexpr int kMaxLeadersOfAnyKind = 8;
// Number of random draws Select_Leader_For_Hire makes before giving up and returning -1.
constexpr int kSelectTries = 101;
// No offer chance until this many turns of the game have passed (Delta_Stardate below it gives 0).
constexpr int kFirstOfferTurn = 5;

// Whole copy of the leaders array for Save_Officer_Structure and Restore_Officer_Structure; zeroed
// by the module reset.
s_leader save_officers[NUM_LEADERS];

bool Empire_Has_Trait(int p, int trait) {
  return player[p].race_specials[trait] != 0;
}

std::int16_t Owned_Of_Kind(int p, std::uint8_t kind) {
  std::int16_t n = 0;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    // The bool sum adds one for each leader that matches owner, kind and Officer_Status_Ok.
    n += leaders[l].owner == p && leaders[l].kind == kind && Officer_Status_Ok(l);
  }
  return n;
}

bool Has_Galactic_Lore(int l) {
  // Either of the two skill entries counts as the lore.
  return Leader_Has_Skill(l, SKILL_GALACTIC_LORE) || Leader_Has_Skill(l, SKILL_GALACTIC_LORE + 1);
}

void Give_If_Allowed(int p, int application) {
  // Zero and out-of-range applications are skipped, so empty slots in a leader's tech list give
  // nothing.
  if (application > 0 && application < NUM_TECH_APPS && Player_May_Get_Tech_App(p, application)) {
    Player_Gets_Tech_App(p, application);
  }
}

// The turn of the player's last offer (the field holds the star date in 16
// bits: read back unsigned), 0 none.
std::int32_t Last_Offer_Date(int p) {
  return static_cast<std::uint16_t>(player[p].last_leader_offer);
}

}  // namespace

std::int16_t N_Fleet_Officers_Owned_By_Player(int player_index) {
  return Owned_Of_Kind(player_index, LEADER_SHIP_OFFICER);
}

std::int16_t N_Star_Officers_Owned_By_Player(int player_index) {
  return Owned_Of_Kind(player_index, LEADER_COLONY_LEADER);
}

bool Hero_Slot_Open(int player_index) {
  return N_Fleet_Officers_Owned_By_Player(player_index) +
             N_Star_Officers_Owned_By_Player(player_index) <
         kMaxLeadersOfAnyKind;
}

std::int16_t Chance_To_Hire_Hero(int player_index) {
  if (!Is_Player(player_index) || Delta_Stardate() < kFirstOfferTurn) return 0;
  const std::int32_t last = Last_Offer_Date(player_index);
  // Turns since the last offer, or since the game began if there has been none.
  std::int64_t t = last != 0 ? stardate - last : Delta_Stardate();
  t += 1;
  if (Empire_Has_Trait(player_index, RACE_TRAIT_CHARISMATIC)) t += 5;
  if (Empire_Has_Trait(player_index, RACE_TRAIT_REPULSIVE)) t -= 10;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& le = leaders[l];
    if (le.owner != player_index ||
        (le.status != LEADER_STATUS_POOL && le.status != LEADER_STATUS_ASSIGNED)) {
      continue;
    }
    // Fame counts the leader's level plus one; the second fame skill gives one and a half times
    // that, rounded down.
    const int steps = Leader_Level(l) + 1;
    if (Leader_Has_Skill(l, SKILL_FAMOUS)) {
      t += steps;
    } else if (Leader_Has_Skill(l, SKILL_FAMOUS + 1)) {
      // Example: a level-3 leader gives steps 4, so 4 * 15 / 10 = 6.
      t += steps * 15 / 10;
    }
  }
  // Only leaders in service divide the chance; offered leaders are not counted.
  const int held = N_Fleet_Officers_Owned_By_Player(player_index) +
                   N_Star_Officers_Owned_By_Player(player_index);
  // Example: last offer 20 turns ago gives 21, charismatic makes 26, a famous level-2 leader adds
  // 3 for 29, and one leader held gives 29 / 2 = 14 per cent.
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(t / (held + 1), INT16_MIN, INT16_MAX));
}

void Random_Officer_Check(int player_index) {
  // An empire out of the game is offered no one (the leader would be lost).
  if (!Is_Player(player_index) || player[player_index].eliminated != 0) return;
  const int held = N_Fleet_Officers_Owned_By_Player(player_index) +
                   N_Star_Officers_Owned_By_Player(player_index);
  // The combined cap is checked before rolling; the per-kind room is checked later in
  // Select_Leader_For_Hire.
  if (held >= kMaxLeadersOfAnyKind) return;
  const int chance = Chance_To_Hire_Hero(player_index);
  // Random(100) less one is compared against the percentage, so a chance of 14 passes on 14 of the
  // 100 draws if Random yields 1 to 100.
  if (chance > 0 && static_cast<int>(Random(100)) - 1 < chance) {
    Generate_Random_Officer(player_index);
  }
}

std::int16_t Generate_Random_Officer(int player_index) {
  if (!Is_Player(player_index)) return -1;
  const std::int16_t l = Select_Leader_For_Hire(player_index);
  // Stored even when no leader was found, so a failed draw leaves -1 as the offer.
  player[player_index].offered_leader = static_cast<std::int8_t>(l);
  if (l >= 0) {
    // The date is recorded only on success, so a failed draw does not reset the wait that
    // Chance_To_Hire_Hero measures.
    player[player_index].last_leader_offer = static_cast<std::int16_t>(stardate);
    // Owning while still out of play keeps Leader_Available_For_Hire from offering the same leader
    // to anyone else.
    leaders[l].owner = static_cast<std::int8_t>(player_index);
  }
  return l;
}

std::int16_t Select_Leader_For_Hire(int player_index) {
  if (!Is_Player(player_index)) return -1;
  // Only the first range leaders can be drawn, and the pool widens as the game goes on. Example:
  // 50 turns in with 4 players gives 10 + 10 + 4 = 24; charismatic raises it to 34, repulsive
  // halves it to 12.
  int range = Delta_Stardate() / 5 + 10 + NUM_PLAYERS;
  if (Empire_Has_Trait(player_index, RACE_TRAIT_CHARISMATIC)) {
    range += 10;
  } else if (Empire_Has_Trait(player_index, RACE_TRAIT_REPULSIVE)) {
    range /= 2;
  }
  range = std::clamp(range, 1, NUM_LEADERS);
  const bool officer_room = N_Fleet_Officers_Owned_By_Player(player_index) < MAX_LEADERS_OF_A_KIND;
  const bool leader_room = N_Star_Officers_Owned_By_Player(player_index) < MAX_LEADERS_OF_A_KIND;
  // Room is judged by the drawn leader's own kind, so a full kind only wastes draws and does not
  // end the search.
  for (int i = 0; i < kSelectTries; ++i) {
    const int l = static_cast<int>(Random(range)) - 1;
    const bool room = leaders[l].kind == LEADER_SHIP_OFFICER ? officer_room : leader_room;
    if (room && Leader_Available_For_Hire(l)) return static_cast<std::int16_t>(l);
  }
  return -1;
}

bool Leader_Available_For_Hire(int leader) {
  if (!Valid_Leader(leader)) return false;
  const s_leader& l = leaders[leader];
  // An owner of -1 excludes leaders already offered, since Generate_Random_Officer sets the owner
  // before the status changes.
  return l.owner == -1 && l.status == LEADER_STATUS_NOT_IN_PLAY && leader != LEADER_RESCUED_HERO &&
         leader != LEADER_NEVER_OFFERED;
}

void Set_Officer_To_Player(int leader, int player_index, bool hired) {
  if (!Valid_Leader(leader) || !Is_Player(player_index)) return;
  const std::uint8_t kind = leaders[leader].kind;
  int count = 0;
  int oldest_offer = -1;
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& o = leaders[l];
    // Counts the player's other leaders of this kind that are in play, including offered ones.
    if (l == leader || o.owner != player_index || o.kind != kind ||
        o.status == LEADER_STATUS_DEAD || o.status == LEADER_STATUS_NOT_IN_PLAY) {
      continue;
    }
    ++count;
    // For offers eta counts turns waited upward, so the largest eta is the longest-waiting offer.
    if (o.status == LEADER_STATUS_OFFERED && o.eta > 0 &&
        (oldest_offer < 0 || o.eta > leaders[oldest_offer].eta)) {
      oldest_offer = l;
    }
  }
  if (count >= MAX_LEADERS_OF_A_KIND) {
    // When the kind is full with no waiting offer to release, the transfer is dropped.
    if (oldest_offer < 0) return;
    Deassign_Officer(oldest_offer);
  }
  s_leader& l = leaders[leader];
  // eta 0 means a fresh offer or a leader in the pool who has arrived.
  l.eta = 0;
  l.owner = static_cast<std::int8_t>(player_index);
  l.status = hired ? LEADER_STATUS_POOL : LEADER_STATUS_OFFERED;
  if (hired) Give_Leader_Specials_To_Player(leader, player_index);
  // A colony leader can change the owner's colony figures, so they are recomputed even for a mere
  // offer.
  if (kind == LEADER_COLONY_LEADER) Do_Player_Colony_Calculations(player_index);
}

void Give_Leader_Specials_To_Player(int leader, int player_index) {
  if (!Valid_Leader(leader) || !Is_Player(player_index)) return;
  if (leader == LEADER_GOVERNMENT_TECH) {
    Give_If_Allowed(player_index,
                    Get_Advanced_Government_Tech(Get_Advanced_Government_Type(player_index)));
  } else {
    // Each entry of the leader's tech list is passed through Give_If_Allowed.
    for (const std::uint8_t a : leaders[leader].techs) Give_If_Allowed(player_index, a);
  }
  if (leaders[leader].kind == LEADER_SHIP_OFFICER && Has_Galactic_Lore(leader)) {
    player[player_index].omniscient = 1;
  }
}

void Hire_Officer(int player_index, int leader) {
  if (!Valid_Leader(leader) || !Is_Player(player_index)) return;
  std::int16_t cost = 0;
  std::int16_t upkeep = 0;
  Get_Officer_Costs(leader, &cost, &upkeep);
  // The cost is taken before the transfer, which itself can be dropped when the kind is full with
  // no offer to release.
  player[player_index].treasury -= cost;
  Set_Officer_To_Player(leader, player_index, true);
  if (leaders[leader].kind == LEADER_SHIP_OFFICER && Has_Galactic_Lore(leader)) {
    player[player_index].omniscient = 1;
  }
}

void Move_From_Limbo_To_Pool() {
  for (int l = 0; l < NUM_LEADERS; ++l) {
    if (leaders[l].status == LEADER_STATUS_LIMBO) {
      leaders[l].status = LEADER_STATUS_POOL;
      leaders[l].eta = 0;
    }
  }
}

void Deassign_Officer(int leader) {
  if (!Valid_Leader(leader)) return;
  // The level is raised before the record is cleared, so it survives into the leader's next
  // service.
  Increase_Officer_Level_By_One(leader);
  s_leader& l = leaders[leader];
  // Read before the fields are reset below, since the owner is needed to find its posts.
  const int owner = l.owner;
  if (l.kind == LEADER_COLONY_LEADER) {
    if (l.location >= 0 && l.location < MAX_STARS) {
      s_star& s = star[l.location];
      // A marooned colony leader's star loses its special.
      if (l.status == LEADER_STATUS_MAROONED) s.special = 0;
      if (Is_Player(owner) && s.colony_leader[owner] == leader) s.colony_leader[owner] = -1;
    }
  } else if (Is_Player(owner) && l.location >= 0 && l.location < MAX_SHIPS) {
    s_ship& sh = ship[l.location];
    // The ship's officer is cleared only if that ship still belongs to the owner and names this
    // leader.
    if (sh.owner == owner && sh.officer == leader) sh.officer = -1;
  }
  l.eta = 0;
  l.status = LEADER_STATUS_NOT_IN_PLAY;
  l.location = -1;
  l.owner = -1;
}

void Decrement_Officer_ETA() {
  for (int i = 0; i < NUM_LEADERS; ++i) {
    s_leader& l = leaders[i];
    if (l.status == LEADER_STATUS_OFFERED) {
      // Capped so the byte cannot wrap before the release check.
      if (l.eta < 255) ++l.eta;
      // An offer released at LEADER_OFFER_TURNS also gains a level through Deassign_Officer.
      if (l.eta >= LEADER_OFFER_TURNS) Deassign_Officer(i);
    } else if (l.status == LEADER_STATUS_ASSIGNED && l.eta > 0) {
      --l.eta;
      // Arrival is the turn eta reaches zero; example: eta 1 drops to 0 and the star is recomputed
      // this turn.
      if (l.eta == 0 && l.kind == LEADER_COLONY_LEADER && l.location >= 0 &&
          l.location < MAX_STARS && Is_Player(l.owner)) {
        Star_Colony_Calculation(l.location, l.owner);
      }
    }
  }
}

void Allocate_Adv_Civ_Game_Officers() {
  std::int16_t list[NUM_LEADERS];
  bool given[NUM_LEADERS] = {};
  // Swaps only touch the first swaps entries of the identity list, so leaders beyond that index
  // keep their order.
  const auto shuffle = [&list](int swaps) {
    std::iota(std::begin(list), std::end(list), 0);
    for (int i = 0; i < swaps; ++i) {
      const int a = static_cast<int>(Random(swaps)) - 1;
      const int b = static_cast<int>(Random(swaps)) - 1;
      std::swap(list[a], list[b]);
    }
  };
  const auto offer = [&given](int leader, int p) {
    leaders[leader].status = LEADER_STATUS_OFFERED;
    leaders[leader].owner = static_cast<std::int8_t>(p);
    given[leader] = true;
  };
  const int players = std::min<int>(NUM_PLAYERS, MAX_PLAYERS);
  // Each repulsive empire gets one leader, taken in order from a list where only the first 10 are
  // mixed.
  shuffle(10);
  int next = 0;
  for (int p = 0; p < players && next < NUM_LEADERS; ++p) {
    if (Empire_Has_Trait(p, RACE_TRAIT_REPULSIVE)) offer(list[next++], p);
  }
  // The list is rebuilt here, and given keeps the leaders already offered out of the second round.
  shuffle(25);
  for (int p = 0; p < players; ++p) {
    if (Empire_Has_Trait(p, RACE_TRAIT_REPULSIVE)) continue;
    int n = 0;
    // Every other empire gets the first two leaders not yet given, from a list where the first 25
    // are mixed.
    for (int i = 0; i < NUM_LEADERS && n < 2; ++i) {
      if (given[list[i]]) continue;
      offer(list[i], p);
      ++n;
    }
  }
}

void Save_Officer_Structure() {
  std::memcpy(save_officers, leaders, sizeof save_officers);
}

void Restore_Officer_Structure() {
  std::memcpy(leaders, save_officers, sizeof save_officers);
}

void Leader_Cheat_Popup(int player_index) {
  if (!Is_Player(player_index)) return;
  // The choice is 1-based and is turned into an index below.
  const int picked = Choose_Number(1, NUM_LEADERS, 1, "Leader");
  if (picked <= 0 || picked > NUM_LEADERS) return;
  const int l = picked - 1;
  const s_leader& le = leaders[l];
  const int held = le.kind == LEADER_SHIP_OFFICER ? N_Fleet_Officers_Owned_By_Player(player_index)
                                                  : N_Star_Officers_Owned_By_Player(player_index);
  if (l == LEADER_RESCUED_HERO || l == LEADER_NEVER_OFFERED) {
    char text[120];
    Format_Message(text, sizeof text, QS_LEADER_NOT_AVAILABLE, "%s", "%s is not available.",
                   Leader_Name(l, false));
    Show_Message(text);
    return;
  }
  int refusal = 0;
  // Refusals are tested in this order: already in play, no room of that kind, then owned by
  // someone, which covers a pending random offer.
  if (le.status != LEADER_STATUS_NOT_IN_PLAY) {
    refusal = QS_LEADER_EMPLOYED;
  } else if (held >= MAX_LEADERS_OF_A_KIND) {
    refusal = QS_LEADER_NO_ROOM;
  } else if (le.owner != -1) {
    refusal = QS_LEADER_OFFERED_ELSEWHERE;
  }
  if (refusal != 0) {
    Show_Message(Q_Message(refusal));
    return;
  }
  // Only the player's offer byte is set; the owner is not set here.
  player[player_index].offered_leader = static_cast<std::int8_t>(l);
  Show_Message(Q_Message(QS_LEADER_WILL_BE_OFFERED));
}

namespace {
void Reset_Hiring() {
  std::memset(save_officers, 0, sizeof save_officers);
}
Module_Reset_Registration reset_hiring("leader hiring", Reset_Hiring);
}  // namespace
