// The build queue's head is completed when the stored, bought and new
// production cover its cost.
#include <cstring>

#include "game/model/colony/building_ids.h"
#include "game/model/colony/buildings.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/production.h"
#include "game/model/empire/totals.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/ships/crew.h"
#include "game/model/spies/counters.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

// Caps the carried production so the narrowing to the 16-bit store cannot wrap.
constexpr std::int32_t kMostStored = 32767;

void Autobuild(int colony_index) {
  Player_Colony_Autobuild(colony_index);
}

// Completes the queue head when it names a ship record, and records refit and crew changes on the
// turn message.
void Finish_Ship(int colony_index, s_msg& m) {
  s_colony& c = colony[colony_index];
  const int index = Product_Ship(c.queue[0]);
  s_ship& s = ship[index];
  if (s.status == SHIP_REFIT) {
    Colony_Msg(m).Set_Refit(1);
  } else if (colony_rules::Has_Building(c, BUILDING_MILITARY_ACADEMY)) {
    const int level = s.crew_level + 1 < MAX_CREW_LEVEL ? s.crew_level + 1 : MAX_CREW_LEVEL;
    s.crew_level = static_cast<std::uint8_t>(level);
    s.crew_experience = Crew_Row(level).threshold;
  }
  if (s.status == SHIP_IN_QUEUE) {
    s.status = SHIP_AT_STAR;
    int next = -1;
    // With repeat set, a fresh ship record receives a copy of the design and becomes the new head.
    // If no valid record is returned, the queue head is simply emptied.
    if (c.queue[1] == PRODUCT_REPEAT) next = Create_Ship(c.owner, 0, colony_index);
    if (next >= 0 && next < MAX_SHIPS) {
      std::memcpy(&ship[next].design, &s.design, sizeof s.design);
      ship[next].status = SHIP_IN_QUEUE;
      c.queue[0] = Ship_Product(next);
    } else {
      c.queue[0] = PRODUCT_EMPTY;
    }
  } else if (s.status == SHIP_REFIT) {
    s.status = SHIP_AT_STAR;
    // A refitted ship's cost is recomputed from its updated design.
    s.design.cost = Cost_Of_Design(c.owner, &s.design);
    c.queue[0] = PRODUCT_EMPTY;
  } else {
    c.queue[0] = PRODUCT_EMPTY;
  }
  s.just_built = 1;
  s_star& st = star[colony_rules::Star_Of(c)];
  // The star's ignore-combat mark is cleared whenever a ship is finished there.
  st.ignore_combat = 0;
  if (s.design.ship_type == SHIP_TYPE_COLONY || s.design.ship_type == SHIP_TYPE_OUTPOST) {
    st.colony_ship_built = With_Player_Bit(st.colony_ship_built, c.owner, true);
  }
}

void Finish_Building(int colony_index, int b) {
  s_colony& c = colony[colony_index];
  Add_Building(colony_index, b);
  // The treasury is credited with the building's upkeep value at completion.
  player[c.owner].treasury += buildings[b].upkeep;
  bool keep = false;
  if (c.queue[1] == PRODUCT_REPEAT) {
    // Production and empire stats are recomputed first, so the can-build test sees the new
    // building. A building that cannot be built twice then drops out of a repeating queue.
    Colony_Production_Calculation(colony_index);
    Update_Player_Stats(c.owner);
    keep = Colony_Can_Build_Product(colony_index, static_cast<std::int16_t>(b)) != CANNOT_BUILD;
  }
  if (!keep) c.queue[0] = PRODUCT_EMPTY;
  // Terraforming stays queued only while it can still be built.
  if (b == BUILDING_TERRAFORMING &&
      Colony_Can_Build_Product(colony_index, BUILDING_TERRAFORMING) == CANNOT_BUILD) {
    Delete_Prod_From_Colony_Queue(colony_index, BUILDING_TERRAFORMING);
  }
  // Finishing one artificial planet removes other artificial planets under construction at the
  // same star.
  if (b == BUILDING_ARTIFICIAL_PLANET) {
    Delete_Obsolete_Artifical_Planets_Under_Construction(colony_rules::Star_Of(c));
  }
}

// Room for an android: a unit is removed when needed, in the order native,
// conquered, another empire's race, the owner's race. False when there is no
// room; `removed` tells whether a unit went.
bool Make_Room_For_Android(int colony_index, bool& removed) {
  // No room at all when androids already fill their own limit.
  s_colony& c = colony[colony_index];
  removed = false;
  if (Colony_N_Pops_Of_Empire(colony_index, RACE_CODE_ANDROID) >=
      Colony_Race_Pop_Limit(colony_index, RACE_CODE_ANDROID)) {
    return false;
  }
  // With free space, the android goes in and nothing is removed.
  if (Room_For_Another_Dude(colony_index, RACE_CODE_ANDROID)) return true;
  auto first = [&c](auto test) {
    for (int i = 0; i < colony_rules::Units(c); ++i) {
      if (test(c.pop_unit[i])) return i;
    }
    return -1;
  };
  int victim = first([](std::uint32_t u) { return Pop_Race(u) == RACE_CODE_NATIVE; });
  if (victim < 0) victim = first([](std::uint32_t u) { return Pop_Conquered(u); });
  if (victim < 0) {
    victim = first(
        [&c](std::uint32_t u) { return Pop_Race(u) < MAX_PLAYERS && Pop_Race(u) != c.owner; });
  }
  if (victim < 0) victim = first([&c](std::uint32_t u) { return Pop_Race(u) == c.owner; });
  if (victim < 0) return false;
  s_msg m = Make_Colony_Msg(COLONY_MSG_ANDROIDS_KILLED_ORGANIC, colony[colony_index].planet, 0);
  Colony_Msg(m).Set_Race(static_cast<std::uint8_t>(Pop_Race(c.pop_unit[victim])));
  Add_Msg(m, colony[colony_index].owner);
  // Removes the victim the same way Remove_Unit does: the last unit takes its slot.
  const int n = colony_rules::Units(c);
  c.pop_unit[victim] = c.pop_unit[n - 1];
  c.pop_unit[n - 1] = 0;
  c.population = static_cast<std::uint8_t>(n - 1);
  removed = true;
  return true;
}

// Returns true when the product had to take a unit's place or found no room
// (a repeated android product then stops).
bool Finish_Android(int colony_index, int job, std::int32_t cost, std::int32_t& total) {
  s_colony& c = colony[colony_index];
  bool removed = false;
  // Returns `removed`, so a repeat stops after an android has displaced a unit.
  if (Make_Room_For_Android(colony_index, removed) && c.population < MAX_POPULATION_UNITS) {
    c.pop_unit[colony_rules::Units(c)] = Make_Pop_Unit(RACE_CODE_ANDROID, c.owner, job);
    ++c.population;
    return removed;
  }
  Add_Msg(Make_Colony_Msg(COLONY_MSG_NO_ROOM_FOR_ANDROIDS, colony[colony_index].planet, 0),
          colony[colony_index].owner);
  // The cost is added back to the total so the caller's later subtraction leaves the production
  // stored.
  total += cost;
  return true;
}

}  // namespace

void Apply_Production(int colony_index) {
  if (!colony_rules::Owned_Colony(colony_index)) return;
  if (Event_Check_Space_Anomaly(colony_index)) return;
  s_colony& c = colony[colony_index];
  // Autobuild gets a chance to replace housing or an empty head before the head is priced.
  const int head0 = c.queue[0];
  if (c.autobuild != 0 &&
      (head0 == PRODUCT_HOUSING || head0 == PRODUCT_DEFAULT_HEAD || head0 == PRODUCT_EMPTY)) {
    Autobuild(colony_index);
  }
  const std::int16_t head = c.queue[0];
  const std::int32_t cost = Colony_Product_Cost(colony_index, head);
  // Cleared every turn, so it only names a product finished this turn with nothing queued after
  // it.
  c.last_completion = -1;
  if (head == PRODUCT_DEFAULT_HEAD || head == PRODUCT_EMPTY) return;
  // Housing is never completed by production points. It is only taken off the queue once the
  // colony is full, and then marked as the completed product.
  if (head == PRODUCT_HOUSING) {
    if (Housing_Is_Useless(colony_index)) {
      c.last_completion = PRODUCT_HOUSING;
      c.queue[0] = PRODUCT_EMPTY;
      Fix_Colony_Queue(colony_index);
    }
    return;
  }
  // Bought production counts once and is cleared. Only positive net industry is added.
  std::int32_t total = c.production_stored + c.production_bought;
  c.production_bought = 0;
  if (c.industry > c.industry_upkeep) total += c.industry - c.industry_upkeep;
  if (total >= cost) {
    s_msg m = Make_Colony_Msg(COLONY_MSG_PRODUCT_FINISHED, colony[colony_index].planet, 0);
    Colony_Msg(m).Set_Product(head);
    if (c.queue[1] == PRODUCT_EMPTY) c.last_completion = head;
    const bool repeat = c.queue[1] == PRODUCT_REPEAT;
    if (Is_Ship_Record_Product(head)) {
      Finish_Ship(colony_index, m);
    } else if (Is_Building_Product(head)) {
      Finish_Building(colony_index, head);
    } else {
      bool stop_repeat = false;
      switch (head) {
        case PRODUCT_FREIGHTERS:
          player[c.owner].freighters = static_cast<std::int16_t>(player[c.owner].freighters + 5);
          player[c.owner].treasury += 5;
          break;
        case PRODUCT_SPY:
          // When no spy could be added, the treasury gets 100 and spies leave the queue. The
          // treasury gets 1 in either case.
          if (Add_Their_Spy(c.owner, c.owner) == 0) {
            player[c.owner].treasury += 100;
            Delete_Prod_From_Colony_Queue(colony_index, PRODUCT_SPY);
          }
          player[c.owner].treasury += 1;
          break;
        case PRODUCT_ANDROID_FARMER:
        case PRODUCT_ANDROID_WORKER:
        case PRODUCT_ANDROID_SCIENTIST:
          // The job is PRODUCT_ANDROID_FARMER minus the product code, so the farmer product yields
          // job 0.
          stop_repeat = Finish_Android(colony_index, PRODUCT_ANDROID_FARMER - head, cost, total);
          break;
        default:
          break;
      }
      // A non-repeating product leaves the head. A repeating one stays unless the android step
      // asked to stop, and then both slots are cleared.
      if (!repeat) {
        c.queue[0] = PRODUCT_EMPTY;
      } else if (stop_repeat) {
        c.queue[0] = PRODUCT_EMPTY;
        c.queue[1] = PRODUCT_EMPTY;
      }
    }
    // Points above the cost carry over. For example, a total of 130 against a cost of 100 stores
    // 30.
    total -= cost;
    Fix_Colony_Queue(colony_index);
    // An emptied head under autobuild is refilled, and the notice says the next item was chosen
    // automatically.
    if (c.queue[0] == PRODUCT_EMPTY && c.autobuild != 0) {
      Autobuild(colony_index);
      Colony_Msg(m).Set_Next_Chosen_Automatically(1);
    }
    Colony_Msg(m).Set_Next_Product(c.queue[0]);
    Add_Msg(m, colony[colony_index].owner);
  }
  c.production_stored = static_cast<std::int16_t>(total > kMostStored ? kMostStored : total);
}
