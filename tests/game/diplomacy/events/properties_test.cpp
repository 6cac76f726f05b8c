// The random events over many seeds and difficulties, an event coming as
// soon as it may: every event that starts ends, each kind at most once a
// game, and what an event does stays within its bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/settings.h"
#include "game/services/diplomacy.h"
#include "tests/game/diplomacy/events/events_fixture.h"

namespace {

using namespace events_test;

// Each game runs 150 turns over 40 seeds. Events that start in the last 40 turns are not required
// to end.
constexpr int kTurns = 150;
constexpr int kSeeds = 40;
// A roaming monster is beaten this many turns after it came.
constexpr int kMonsterLife = 3;

class EventPropertiesTest : public EventsTest {};

// The most turns an event of the kind runs in this galaxy (a monster is
// beaten, a guard ship at every star fights the pirates).
int Longest_Run(int k) {
  switch (k) {
    case EVENT_HYPERSPACE_FLUX:
    case EVENT_POPULATION_BOOM:
    case EVENT_SPACE_ANOMALY:
    case EVENT_HYPERSPACE_BEAST:
      return 22;
    case EVENT_COMET:
    case EVENT_EXPLODING_STAR:
      return 15;
    case EVENT_PIRATES:
    case EVENT_PLAGUE:
      return 40;
    default:
      // A kind that ends when chosen must end in the turn it starts. Any other kind gets the
      // monster bound of kMonsterLife + 2 turns.
      return Event_Ends_When_Chosen(k) ? 0 : kMonsterLife + 2;
  }
}

// The figures an event may change, taken before each turn so that the turn's change can be
// measured.
struct Empire_Snapshot {
  std::int32_t treasury;
  std::int32_t research;
  int freighters;
};

TEST_F(EventPropertiesTest, EveryEventEndsOnceAndWithinItsBounds) {
  int started_total = 0;
  std::vector<int> kinds_seen(NUM_EVENT_KINDS, 0);
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Build_Galaxy();
    // A second ship per empire, at its far star, so that each star has a guard, as Longest_Run's
    // pirate bound assumes.
    for (int p = 0; p < kEmpires; ++p) fixture::Add_Ship(p, far_star[p], 0);
    // seed % 5 cycles through difficulties 0 to 4, and every third seed makes player seed % 4
    // lucky. Seed 3 gives difficulty 3 and a lucky player 3; seed 6 gives difficulty 1 and a lucky
    // player 2.
    settings.difficulty = static_cast<std::uint8_t>(seed % 5);
    if (seed % 3 == 0) player[seed % 4].race_specials[RACE_TRAIT_LUCKY] = 1;
    Set_Random_Seed(seed);
    std::vector<int> started(NUM_EVENT_KINDS, -1), ended(NUM_EVENT_KINDS, -1);
    for (int turn = 0; turn < kTurns; ++turn) {
      ship[NUM_SHIPS].owner = OWNER_ZIRODOZ;  // a record for a monster
      for (int k = EVENT_FIRST_MONSTER; k <= EVENT_LAST_MONSTER; ++k) {
        // A monster that has been out kMonsterLife turns or more has its ships freed. It is
        // reported gone only when a ship was found, so the report comes once.
        if (started[k] < 0 || turn - started[k] < kMonsterLife) continue;
        // Beaten in a battle that no empire won, which reports it gone.
        const int owner = OWNER_AMOEBA + k - EVENT_FIRST_MONSTER;
        bool beaten = false;
        for (int i = 0; i < MAX_SHIPS; ++i) {
          if (ship[i].owner == owner && ship[i].status != SHIP_FREE) {
            ship[i].status = SHIP_FREE;
            beaten = true;
          }
        }
        if (beaten) Event_Monster_Update(owner, -1, -1);
      }
      std::vector<std::uint8_t> before(NUM_EVENT_KINDS);
      for (int k = 0; k < NUM_EVENT_KINDS; ++k) before[k] = event_data[k].state;
      Empire_Snapshot empire[kEmpires];
      for (int p = 0; p < kEmpires; ++p) {
        empire[p] = {player[p].treasury, player[p].research_points, player[p].freighters};
      }
      Force_Event_Chance();
      Event_Turn();
      for (int k = 0; k < NUM_RANDOM_EVENT_KINDS; ++k) {
        const s_event& e = event_data[k];
        const int was = before[k];
        // A slot that is over must stay over, which keeps each kind to once a game.
        if (was == EVENT_OVER) {
          EXPECT_EQ(e.state, EVENT_OVER) << "kind " << k << " came twice, seed " << seed;
          continue;
        }
        if (was == EVENT_FREE && e.state != EVENT_FREE) {
          started[k] = turn;
          ++started_total;
          ++kinds_seen[k];
          if (settings.difficulty == 0) {
            EXPECT_EQ(event_good_array[k], 1) << k;
          }
          const int v = Event_Player(k);
          // A bad event must never strike a lucky empire.
          if (v >= 0 && event_good_array[k] == 0) {
            EXPECT_EQ(player[v].race_specials[RACE_TRAIT_LUCKY], 0) << k << " struck the lucky";
          }
          if (v >= 0) {
            const Empire_Snapshot& b = empire[v];
            const s_player& pl = player[v];
            switch (k) {
              case EVENT_WINDFALL:
                EXPECT_EQ(pl.treasury - b.treasury, +e.place);
                break;
              case EVENT_TREASURY_LOSS:
                // The loss is 30% to 50% of the treasury before the turn. With 1000, that means
                // 300 to 500.
                EXPECT_GE(b.treasury - pl.treasury, b.treasury * 30 / 100);
                EXPECT_LE(b.treasury - pl.treasury, b.treasury * 50 / 100);
                break;
              case EVENT_RESEARCH_LOSS:
                EXPECT_GE(b.research - pl.research_points, 51);
                EXPECT_LE(b.research - pl.research_points, 100);
                break;
              case EVENT_CLIMATE_IMPROVEMENT:
                EXPECT_EQ(planet[e.place].climate, 8);
                break;
              default:
                break;
            }
          }
        }
        // The first turn after the start in which the slot shows ending, over or free counts as
        // its end, and it must come within Longest_Run turns.
        if (started[k] >= 0 && ended[k] < 0 &&
            (e.state == EVENT_ENDING || e.state == EVENT_OVER || e.state == EVENT_FREE)) {
          ended[k] = turn;
          EXPECT_LE(turn - started[k], Longest_Run(k)) << "kind " << k << " seed " << seed;
        }
      }
      for (int p = 0; p < kEmpires; ++p) {
        EXPECT_GE(+player[p].treasury, 0);
        EXPECT_GE(+player[p].research_points, 0);
        EXPECT_GE(+player[p].freighters, 0);
        // Pirates may take at most one freighter per turn.
        EXPECT_LE(empire[p].freighters - player[p].freighters, 1) << "pirates took more";
      }
    }
    for (int k = 0; k < NUM_RANDOM_EVENT_KINDS; ++k) {
      // Only events that started more than 40 turns before the end must have ended; later ones may
      // still be running.
      if (started[k] >= 0 && started[k] < kTurns - 40) {
        EXPECT_GE(ended[k], 0) << "kind " << k << " from turn " << started[k] << " seed " << seed;
      }
    }
    for (int c = 0; c < NUM_COLONIES; ++c) {
      if (colony[c].owner >= 0) {
        EXPECT_LE(colony[c].population, MAX_POPULATION_UNITS);
      }
    }
    EXPECT_EQ(fixture::Check_Galaxy(), 0) << seed;
  }
  // Every kind that can come in this galaxy came in some game.
  EXPECT_GT(started_total, kSeeds * 15);
  for (int k = 0; k < NUM_RANDOM_EVENT_KINDS; ++k) {
    // These two are skipped: one is never drawn, and comets come only in a hyperspace flux.
    if (k == EVENT_NEVER_CHOSEN || k == EVENT_COMET) continue;
    EXPECT_GT(kinds_seen[k], 0) << k;
  }
}

}  // namespace
