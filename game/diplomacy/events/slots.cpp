// The event slots: clearing them, the questions other rules ask about the
// running events, the news other rules raise and the report of the news.
#include <bit>

#include "game/diplomacy/events/events.h"
#include "game/diplomacy/news/news.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/queries/star_queries.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"

namespace {

// Slots are cleared only on star dates that are multiples of this, such as 40 or 60, and then only
// if no slot is free.
constexpr int kClearPeriod = 20;
// A monster gone without a victor ends its event at once.
constexpr std::int8_t kMonsterGone = 20;
// The events bound to a colony, then those bound to its star.
constexpr int kColonyEvents[] = {EVENT_COMET, EVENT_PLAGUE, EVENT_POPULATION_BOOM};
// The lookups below go through these lists in order, colony kinds first, so the first match wins:
// a comet at a colony is reported before pirates at its star.
constexpr int kStarEvents[] = {EVENT_SPACE_ANOMALY, EVENT_PIRATES, EVENT_EXPLODING_STAR};

// -1 for an unused record; Active_At needs a place of at least 0, so this -1 never matches a slot.
int Colony_Star_Id(int colony_index) {
  return Owned_Colony(colony_index) ? Star_Id_From_Colony_Id(colony_index) : -1;
}

// An active slot of this kind whose place is the given colony or star; a negative place never
// matches.
bool Active_At(int kind, int place) {
  return place >= 0 && Event_Active(kind) && event_data[kind].place == place;
}

// Unlike Active_At, tests the slot's state directly: the event counts from the turn it is
// announced and for as long as it runs.
bool Researching_At(int kind, int place) {
  const std::uint8_t s = event_data[kind].state;
  return place >= 0 && (s == EVENT_RUNNING || s == EVENT_ANNOUNCED) &&
         event_data[kind].place == place;
}

// Ends the slot with no news and no empire, so Player_Has_Bad_Event stops counting it.
void End_Silently(int kind) {
  event_data[kind].state = EVENT_OVER;
  event_data[kind].player = EVENT_NO_PLAYER;
}

// Marks the slot chosen so the next Event_Twiddle announces it; a place of -1 keeps the slot's
// earlier place.
void Raise_News(int kind, int empire, int place) {
  s_event& e = event_data[kind];
  e.player = empire < 0 ? EVENT_NO_PLAYER : static_cast<std::uint8_t>(empire);
  if (place != -1) e.place = static_cast<std::int16_t>(place);
  e.state = EVENT_CHOSEN;
}

}  // namespace

// Indexed by event kind; Player_Has_Bad_Event counts a running slot against its empire only where
// the entry is 0.
const std::uint8_t event_good_array[NUM_EVENT_KINDS] = {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,
                                                        1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};

// Every slot becomes free, with no empire, a counter of 0 and -1 for place and both values; the
// event clock starts again at the current star date.
void Init_Events() {
  for (s_event& e : event_data) {
    e.player = EVENT_NO_PLAYER;
    e.state = EVENT_FREE;
    e.counter = 0;
    e.place = e.value = e.start_value = -1;
  }
  last_event_year = stardate;
  event_delay_count = 0;
}

// Example: at star date 40, with every slot chosen, running or over, all are reset; a single free
// slot leaves them all as they are.
void Reset_Events() {
  if (stardate % kClearPeriod != 0) return;
  for (const s_event& e : event_data) {
    if (e.state == EVENT_FREE) return;
  }
  Init_Events();
}

bool Event_Check_Hyperspace_Flux() {
  return Event_Active(EVENT_HYPERSPACE_FLUX);
}
bool Event_Check_Warp_Beast() {
  return Event_Active(EVENT_HYPERSPACE_BEAST);
}
bool Event_Check_Space_Anomaly(int colony_index) {
  return Active_At(EVENT_SPACE_ANOMALY, Colony_Star_Id(colony_index));
}
bool Event_Check_Space_Anomaly_At_Star(int star_index) {
  return Active_At(EVENT_SPACE_ANOMALY, star_index);
}
// True when the empire has a colony at the star the pirates hold; an out-of-range empire or star
// gives false.
bool Event_Check_Pirate_Activity(int empire) {
  if (!Event_Active(EVENT_PIRATES) || empire < 0 || empire >= MAX_PLAYERS) return false;
  const int s = event_data[EVENT_PIRATES].place;
  return s >= 0 && s < MAX_STARS && Player_Bit(star[s].has_colony, empire);
}
bool Event_Check_Plague(int colony_index) {
  return Owned_Colony(colony_index) && Active_At(EVENT_PLAGUE, colony_index);
}
bool Event_Check_Population_Boom(int colony_index) {
  return Owned_Colony(colony_index) && Active_At(EVENT_POPULATION_BOOM, colony_index);
}
bool Event_Check_Comet(int colony_index) {
  return Owned_Colony(colony_index) && Active_At(EVENT_COMET, colony_index);
}
// A colony counts as researching while a plague at it, or an exploding star at its star, is
// running or announced.
bool Event_Check_Colony_Researching(int colony_index) {
  if (!Owned_Colony(colony_index)) return false;
  return Researching_At(EVENT_PLAGUE, colony_index) ||
         Researching_At(EVENT_EXPLODING_STAR, Colony_Star_Id(colony_index));
}

// Events at the colony itself are checked before those at its star; -1 for an unused record.
int Colony_Has_Event(int colony_index) {
  if (!Owned_Colony(colony_index)) return -1;
  for (const int kind : kColonyEvents) {
    if (Active_At(kind, colony_index)) return kind;
  }
  const int s = Colony_Star_Id(colony_index);
  for (const int kind : kStarEvents) {
    if (Active_At(kind, s)) return kind;
  }
  return -1;
}

// A colony event matches through its colony's star, so a plague on any colony of the star is
// found.
int Star_Has_Event(int star_index) {
  if (star_index < 0) return -1;
  for (const int kind : kColonyEvents) {
    if (Event_Active(kind) && Colony_Star_Id(event_data[kind].place) == star_index) return kind;
  }
  for (const int kind : kStarEvents) {
    if (Active_At(kind, star_index)) return kind;
  }
  return -1;
}

// The star's events end only when fewer than two empires have colonies there; the colony is still
// owned at this point, so a star held by its empire alone loses them.
void Kill_All_Events_At_Colony(int colony_index) {
  if (!Owned_Colony(colony_index)) return;
  for (const int kind : kColonyEvents) {
    if (Active_At(kind, colony_index)) End_Silently(kind);
  }
  const int s = Colony_Star_Id(colony_index);
  if (s < 0 || s >= MAX_STARS || std::popcount(star[s].has_colony) >= 2) return;
  for (const int kind : kStarEvents) {
    if (Active_At(kind, s)) End_Silently(kind);
  }
}

void Event_Race_Eliminated(int empire) {
  Raise_News(EVENT_NEWS_ELIMINATED, empire, -1);
}
void Event_Vorun_Discovered(int empire) {
  Raise_News(EVENT_NEWS_SPECIAL_STAR, empire, -1);
}
void Event_Surrender(int empire, int to) {
  Raise_News(EVENT_NEWS_SURRENDER, empire, to);
}
void Event_Defeat_Zirodozs(int empire) {
  Raise_News(EVENT_NEWS_ATTACKERS_DEFEATED, empire, -1);
}
void Event_Rebel_Assimilation(int empire, int value) {
  Raise_News(EVENT_NEWS_ASSIMILATION, empire, value);
}

// Monsters outside the amoeba-to-hydra range are ignored; the slot is the monster's offset from
// the first monster slot.
void Event_Monster_Update(int monster, int planet_index, int player_index) {
  if (monster < OWNER_AMOEBA || monster > OWNER_HYDRA) return;
  s_event& e = event_data[EVENT_FIRST_MONSTER + monster - OWNER_AMOEBA];
  e.player = player_index < 0 ? EVENT_NO_PLAYER : static_cast<std::uint8_t>(player_index);
  // With a planet the monster's place is set; without one, value records the empire that beat it,
  // and -1 (no victor) sets the counter high enough that the event ends at its next run.
  if (planet_index != -1) {
    e.place = static_cast<std::int16_t>(planet_index);
  } else {
    e.value = static_cast<std::int16_t>(player_index);
    if (player_index == -1) e.counter = kMonsterGone;
  }
  e.state = EVENT_UPDATE;
}

// True if any slot has news to report; the argument is not used.
bool Check_For_Event_Message(int) {
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    if (Event_Reported(k)) return true;
  }
  return false;
}

// Each slot with news is set up for the screen in kind order, then the screen closes and the slots
// may be cleared; current_event starts at 0 so the test below sees only this turn's news.
void Check_For_Event(int) {
  current_event = 0;
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    if (Event_Reported(k)) Setup_Next_Event(k);
  }
  Close_Event_Screen();
  // A turn whose news was told does not end itself.
  if (current_event > 0) auto_turn_exit = 1;
  Reset_Events();
}
