// The two lists of what the shown colony may build now: buildings (with the
// money and housing products first), and ships with the special products.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/empire/colony/colony_globals.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/access/names.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"

namespace {

// The orbital base that founds colonies in its own system: listed with the
// ships, and it may stand in the queue several times.
// The building transports need.

const char* Building_Name(int b) {
  // An empty name stands in for a missing one, so the name sort below never hands strcmp a null
  // pointer.
  return buildings[b].name != nullptr ? buildings[b].name : "";
}

// Add writes into arrays it does not own, through the pointers, and drops a code without notice
// once the count reaches MAX_BUILD_LIST.
struct List {
  std::int16_t* codes;
  std::int16_t* count;
  void Add(std::int16_t code) {
    if (*count < MAX_BUILD_LIST) codes[(*count)++] = code;
  }
};

}  // namespace

int Star_N_Uncolonized_Worlds(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return 0;
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = star[star_index].planet[o];
    if (p < 0 || p >= MAX_PLANETS || planet[p].type != PLANET_TYPE_PLANET) continue;
    const int c = planet[p].colony;
    // A planet counts when its colony index is out of range or the colony is an outpost; a star
    // index out of range yields 0.
    if (c < 0 || c >= MAX_COLONIES || colony[c].outpost != 0) ++n;
  }
  return n;
}

void Calculate_Building_Array() {
  n_building_indexes = 0;
  List list{building_indexes, &n_building_indexes};
  // These two products are added even without a valid colony, and always occupy slots 0 and 1,
  // which the sort below skips.
  list.Add(PRODUCT_DEFAULT_HEAD);
  list.Add(PRODUCT_HOUSING);
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return;
  for (int b = FIRST_BUILDING_PRODUCT; b <= LAST_BUILDING_PRODUCT; ++b) {
    // The colony base is left out here because the military list offers it instead.
    if (b == BUILDING_COLONY_BASE) continue;
    // When cheats is nonzero, every building product is listed whatever the colony may build.
    if (cheats != 0 || Colony_Can_Build_Product(colony_handle, static_cast<std::int16_t>(b)) == 1) {
      list.Add(static_cast<std::int16_t>(b));
    }
  }
  // Sorting is by name from index 2 on; the stable sort keeps product order among equal names.
  std::stable_sort(building_indexes + 2, building_indexes + n_building_indexes,
                   [](std::int16_t a, std::int16_t b) {
                     return std::strcmp(Building_Name(a), Building_Name(b)) < 0;
                   });
}

void Calculate_Military_Array() {
  n_military_indexes = 0;
  List list{military_indexes, &n_military_indexes};
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return;
  const s_colony& c = colony[colony_handle];
  const int owner = c.owner;
  if (owner < 0 || owner >= MAX_PLAYERS || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  const s_player& p = player[owner];
  const bool strategic = settings.strategic_combat != 0;
  auto allowed = [](std::int16_t code) {
    return Colony_Can_Build_Product(colony_handle, code) != 0;
  };
  // The base is offered while the star's uncolonized worlds outnumber the bases already queued:
  // with 2 worlds and 1 queued base it is offered, and with 2 queued it is not.
  if (Star_N_Uncolonized_Worlds(planet[c.planet].star) > N_Prods_In_Queue(BUILDING_COLONY_BASE) &&
      allowed(BUILDING_COLONY_BASE)) {
    list.Add(BUILDING_COLONY_BASE);
  }
  if (Player_Has_Tech(APP_FREIGHTERS, owner) && allowed(PRODUCT_FREIGHTERS))
    list.Add(PRODUCT_FREIGHTERS);
  // Ships and designs are listed only when the owner has some fuel range and drive speed.
  if (p.fuel_range > 0 && p.best_drive_speed > 0) {
    if (Player_Has_Tech(APP_COLONY_SHIP, owner)) list.Add(PRODUCT_COLONY_SHIP);
    if (Player_Has_Tech(APP_OUTPOST_SHIP, owner)) list.Add(PRODUCT_OUTPOST_SHIP);
    if (Player_Has_Tech(APP_TRANSPORTS, owner) && c.building[BUILDING_BARRACKS] != 0) {
      list.Add(PRODUCT_TRANSPORT);
    }
    // A separator is added only when something comes before it, so the list never opens with one.
    if (n_military_indexes > 0) list.Add(PRODUCT_SEPARATOR);
    for (int slot = 0; slot < SCRATCH_DESIGN_SLOT; ++slot) {
      const s_ship_design& d = p.design[slot];
      if (d.name[0] == '\0') continue;
      // Under strategic combat, hull 4 designs also need APP_HULL_SIZE_4.
      if (strategic && d.hull == 4 && !Player_Has_Tech(APP_HULL_SIZE_4, owner)) continue;
      list.Add(Design_Slot_Product(slot));
    }
    if (Player_Has_Tech(APP_HULL_SIZE_5, owner) && strategic) list.Add(PRODUCT_DOOM_STAR);
  }
  if (n_military_indexes > 0) list.Add(PRODUCT_SEPARATOR);
  // These four are offered apart from the ship conditions, each only if the colony can build it.
  for (std::int16_t code :
       {PRODUCT_ANDROID_FARMER, PRODUCT_ANDROID_WORKER, PRODUCT_ANDROID_SCIENTIST, PRODUCT_SPY}) {
    if (allowed(code)) list.Add(code);
  }
}
