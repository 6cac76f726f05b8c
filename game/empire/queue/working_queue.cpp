// The working copy of the shown colony's queue that the build-queue popup
// edits: adding, deleting and moving entries with their repeat markers, the
// refit order, and the commit or cancel that frees the ship records left
// without an entry.
#include "engine/init/reset.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/design/design_rules.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/access/names.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

std::int16_t current_item[COLONY_QUEUE_LEN];
std::int16_t active_prod;
std::uint8_t bldg_field_mode;
std::int16_t building_indexes[MAX_BUILD_LIST];
std::int16_t n_building_indexes;
std::int16_t military_indexes[MAX_BUILD_LIST];
std::int16_t n_military_indexes;
std::uint8_t cheats;
std::uint8_t colony_auto_building;
std::int16_t build_queue_design_request;
std::int16_t refitting_ship_n;
std::uint8_t refit_ship;

namespace {

// The design slot the design screen opens on for a new design.
constexpr int NEW_DESIGN_SLOT = 4;

void Reset_Working_Queue() {
  for (std::int16_t& code : current_item) code = PRODUCT_EMPTY;
  active_prod = NO_ACTIVE_PROD;
  bldg_field_mode = BLDG_MODE_NORMAL;
  for (std::int16_t& code : building_indexes) code = 0;
  n_building_indexes = 0;
  for (std::int16_t& code : military_indexes) code = 0;
  n_military_indexes = 0;
  cheats = 0;
  colony_auto_building = 0;
  build_queue_design_request = -1;
  refitting_ship_n = -1;
  refit_ship = 0;
}

struct Initial_Values {
  Initial_Values() { Reset_Working_Queue(); }
} initial_values;
Module_Reset_Registration working_queue_reset("working queue", Reset_Working_Queue);

bool Valid_Handle() {
  return colony_handle >= 0 && colony_handle < MAX_COLONIES;
}

void Help(int z_string) {
  Message_Box(Z_Strings(z_string));
}

// A queued ship record of the shown colony's owner, still being built or
// refitted; -1 for any other code.
int Queued_Ship(int code) {
  if (!Is_Ship_Record_Product(code) || !Valid_Handle()) return -1;
  const int i = Product_Ship(code);
  const s_ship& s = ship[i];
  if (s.owner != colony[colony_handle].owner) return -1;
  return s.status == SHIP_IN_QUEUE || s.status == SHIP_REFIT ? i : -1;
}

// Step 2 of a deletion for a ship-record entry: a refit is lost only on the
// player's word; a record the stored queue does not hold is freed at once
// (the commit frees the others). False when the player declined.
bool Release_Working_Ship(int code) {
  const int i = Queued_Ship(code);
  if (i < 0) return true;
  if (ship[i].status == SHIP_REFIT && !Confirmation_Box(Z_Strings(ZS_ASK_LOSE_REFIT))) return false;
  if (N_Prods_In_Colony_Queue(colony_handle, static_cast<std::int16_t>(code)) == 0) Delete_Ship(i);
  return true;
}

int Queued_Androids() {
  return N_Prods_In_Queue(PRODUCT_ANDROID_FARMER) + N_Prods_In_Queue(PRODUCT_ANDROID_WORKER) +
         N_Prods_In_Queue(PRODUCT_ANDROID_SCIENTIST);
}

// The help text of a design slot the colony may not build.
int Design_Refusal(int owner, int slot) {
  const int hull = player[owner].design[slot].hull;
  if (hull == 4 && !Player_Has_Tech(APP_HULL_SIZE_4, owner)) return ZS_NEEDS_HUGE_HULL_TECH;
  if (hull == 5 && !Player_Has_Tech(APP_HULL_SIZE_5, owner)) return ZS_NEEDS_DOOM_STAR_TECH;
  return ZS_DESIGN_NOT_BUILDABLE;
}

enum class Stored { Yes, Refused, Handled };

// Step 2 of an addition: what goes into the entry for the code.
Stored Product_For_Entry(std::int16_t product, std::int16_t* entry) {
  s_colony& c = colony[colony_handle];
  const int owner = c.owner;
  if (owner < 0 || owner >= MAX_PLAYERS) return Stored::Refused;
  int ship_index = -2;  // -2: no ship product
  switch (product) {
    case PRODUCT_DEFAULT_HEAD:
    case PRODUCT_HOUSING:
    case PRODUCT_SPY:
    case PRODUCT_FREIGHTERS:
      *entry = product;
      return Stored::Yes;
    case PRODUCT_REPEAT: {
      // Only behind a product that can be repeated.
      const int p = Get_First_Empty_Queue_Slot();
      const int before = p > 0 ? current_item[p - 1] : PRODUCT_EMPTY;
      if (before == PRODUCT_EMPTY || before == PRODUCT_DEFAULT_HEAD || before == PRODUCT_HOUSING ||
          before == PRODUCT_REPEAT) {
        return Stored::Refused;
      }
      *entry = product;
      return Stored::Yes;
    }
    case PRODUCT_ANDROID_FARMER:
    case PRODUCT_ANDROID_WORKER:
    case PRODUCT_ANDROID_SCIENTIST: {
      // The player is asked only when the units would pass the planet's limit.
      const int units = c.population + Queued_Androids() + 1;
      if (units > Planet_Max_Population_For_Player(c.planet, owner) &&
          !Confirmation_Box(Z_Strings(ZS_ASK_PLANET_FULL))) {
        return Stored::Handled;
      }
      *entry = product;
      return Stored::Yes;
    }
    case PRODUCT_COLONY_SHIP:
    case PRODUCT_OUTPOST_SHIP:
    case PRODUCT_TRANSPORT: {
      s_ship_design scratch;
      if (product == PRODUCT_COLONY_SHIP) {
        Load_Colony_Ship_Design(owner, &scratch);
      } else if (product == PRODUCT_OUTPOST_SHIP) {
        Load_Outpost_Ship_Design(owner, &scratch);
      } else {
        Load_Transport_Ship_Design(owner, &scratch);
      }
      player[owner].design[SCRATCH_DESIGN_SLOT] = scratch;
      ship_index = Colbldg_Create_Ship(SCRATCH_DESIGN_SLOT);
      break;
    }
    case PRODUCT_DOOM_STAR:
      if (Colony_Can_Build_Product(colony_handle, Design_Slot_Product(SCRATCH_DESIGN_SLOT)) == 0) {
        Help(ZS_NEEDS_DOOM_STAR_TECH);
        return Stored::Handled;
      }
      ship_index = Colbldg_Create_Ship(SCRATCH_DESIGN_SLOT);
      break;
    case PRODUCT_NEW_DESIGN:
      c.autobuild = colony_auto_building;
      build_queue_design_request = NEW_DESIGN_SLOT;
      return Stored::Handled;
    default:
      if (Is_Building_Product(product) || Is_Ship_Record_Product(product)) {
        *entry = product;
        return Stored::Yes;
      }
      if (Is_Design_Slot_Product(product) && Product_Design_Slot(product) < NUM_DESIGN_SLOTS) {
        const int slot = Product_Design_Slot(product);
        if (Colony_Can_Build_Product(colony_handle, product) == 0) {
          Help(Design_Refusal(owner, slot));
          return Stored::Handled;
        }
        ship_index = Colbldg_Create_Ship(slot);
        break;
      }
      Help(ZS_CANNOT_BUILD);
      return Stored::Refused;
  }
  if (ship_index < 0) {
    Help(ZS_NO_SHIP_SLOT);
    bldg_field_mode = BLDG_MODE_NORMAL;
    return Stored::Handled;
  }
  *entry = Ship_Product(ship_index);
  return Stored::Yes;
}

void Move_To_Selection(int from) {
  const int to = active_prod - ACTIVE_PROD_BASE;
  if (to >= 0 && to < COLONY_QUEUE_LEN) Insert_Before_Queue_Slot(from, to);
  active_prod = NO_ACTIVE_PROD;
}

}  // namespace

bool Is_In_Queue(std::int16_t product) {
  return N_Prods_In_Queue(product) > 0;
}

int N_Prods_In_Queue(std::int16_t product) {
  int n = 0;
  for (std::int16_t code : current_item) n += code == product ? 1 : 0;
  return n;
}

int Get_First_Empty_Queue_Slot() {
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (current_item[i] == PRODUCT_EMPTY) return i;
  }
  return -1;
}

int First_Prod_Queue_Slot(std::int16_t product) {
  return Matching_Queue_Slot(current_item, product);
}

void Squish_Out_Queue_Slot(int position) {
  Squeeze_Queue(current_item, position);
}

void Defragment_Queue() {
  Defragment_Codes(current_item);
}

void Load_Working_Queue() {
  if (!Valid_Handle()) return;
  const s_colony& c = colony[colony_handle];
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) current_item[i] = c.queue[i];
  active_prod = NO_ACTIVE_PROD;
  colony_auto_building = c.autobuild;
}

int Add_To_Queue(std::int16_t product) {
  const int p = Get_First_Empty_Queue_Slot();
  if (p < 0 || !Valid_Handle()) {
    bldg_field_mode = BLDG_MODE_NORMAL;
    return 0;
  }
  std::int16_t entry = PRODUCT_EMPTY;
  switch (Product_For_Entry(product, &entry)) {
    case Stored::Refused:
      return 0;
    case Stored::Handled:
      return 1;
    case Stored::Yes:
      break;
  }
  current_item[p] = entry;
  const bool repeat_mode = bldg_field_mode == BLDG_MODE_REPEAT;
  if (active_prod != NO_ACTIVE_PROD && !repeat_mode) Move_To_Selection(p);
  if (repeat_mode) {
    bldg_field_mode = BLDG_MODE_NORMAL;
    if (product != PRODUCT_DEFAULT_HEAD && product != PRODUCT_HOUSING &&
        product != PRODUCT_REPEAT && Add_To_Queue(PRODUCT_REPEAT) == 0) {
      // A repeated product travels to the selection with its marker; with
      // no room for the marker it stays where it was added.
      Help(ZS_QUEUE_REFUSED);
    }
  }
  Defragment_Queue();
  return 1;
}

void Delete_From_Queue(int position) {
  if (position < 0 || position >= COLONY_QUEUE_LEN) return;
  const int code = current_item[position];
  if (!Release_Working_Ship(code)) return;
  if (position > 0 && code == PRODUCT_REPEAT) {
    // Deleting the marker deletes the entry it repeats.
    if (!Release_Working_Ship(current_item[position - 1])) return;
    Squish_Out_Queue_Slot(position - 1);
    return;
  }
  // The squeeze takes a repeat marker behind the entry along.
  Squish_Out_Queue_Slot(position);
}

void Insert_Before_Queue_Slot(int from, int to) {
  if (from < 0 || from >= COLONY_QUEUE_LEN || to < 0 || to >= COLONY_QUEUE_LEN) return;
  // A marker moves, and is moved onto, together with its entry.
  if (to > 0 && current_item[to] == PRODUCT_REPEAT) --to;
  if (from > 0 && current_item[from] == PRODUCT_REPEAT) --from;
  if (from != to) {
    const bool marked = from < COLONY_QUEUE_LEN - 1 && current_item[from + 1] == PRODUCT_REPEAT;
    const bool target_marked = to < COLONY_QUEUE_LEN - 1 && current_item[to + 1] == PRODUCT_REPEAT;
    const int length = marked ? 2 : 1;
    const std::int16_t block[2] = {current_item[from], PRODUCT_REPEAT};
    // Take the entry (with its marker) out.
    for (int i = from; i < COLONY_QUEUE_LEN; ++i) {
      current_item[i] = i + length < COLONY_QUEUE_LEN ? current_item[i + length] : PRODUCT_EMPTY;
    }
    // Toward the head it goes in front of the entry that stood at "to";
    // toward the tail behind it, and behind that entry's marker too, so
    // that no marker changes hands.
    int at = to < from ? to : to - length + 1 + (target_marked ? 1 : 0);
    if (at > COLONY_QUEUE_LEN - length) at = COLONY_QUEUE_LEN - length;
    for (int i = COLONY_QUEUE_LEN - 1; i >= at + length; --i)
      current_item[i] = current_item[i - length];
    for (int k = 0; k < length; ++k) current_item[at + k] = block[k];
  }
  if (bldg_field_mode != BLDG_MODE_REPEAT) active_prod = NO_ACTIVE_PROD;
}

std::int16_t Refit_Queue_Cost(int owner, std::int32_t old_cost, const s_ship_design& target) {
  const int hull = target.hull < NUM_HULLS ? target.hull : 0;
  const std::int32_t quarter = hull_data[hull].cost / 4;
  const std::int32_t twice_difference = 2 * (Cost_Of_Design(owner, &target) - old_cost);
  const std::int32_t cost = twice_difference > quarter ? twice_difference : quarter;
  return static_cast<std::int16_t>(cost > INT16_MAX ? INT16_MAX : cost);
}

void Add_Refited_Ship_To_Queue() {
  const int i = refitting_ship_n;
  refit_ship = 0;
  if (i < 0 || i >= MAX_SHIPS) return;
  const int owner = ship[i].owner;
  if (owner < 0 || owner >= MAX_PLAYERS) return;
  const std::int32_t old_cost = ship[i].design.cost;
  if (Add_To_Queue(Ship_Product(i)) == 0) {
    Help(ZS_QUEUE_FULL);
  } else {
    const s_ship_design& target = player[owner].design[SCRATCH_DESIGN_SLOT];
    const std::int16_t cost = Refit_Queue_Cost(owner, old_cost, target);
    s_ship& s = ship[i];
    s.design = target;
    s.status = SHIP_REFIT;
    s.design.cost = cost;
  }
  Update_Ship_Icons_In_Between_Turns();
}

void Remove_Ships(bool committing) {
  if (!Valid_Handle()) return;
  s_colony& c = colony[colony_handle];
  std::int16_t stored[COLONY_QUEUE_LEN];
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) stored[i] = c.queue[i];
  // The entries that lose their place: those of the stored queue on a commit,
  // those of the working copy on a cancel.
  const std::int16_t* leaving = committing ? stored : current_item;
  const std::int16_t* staying = committing ? current_item : stored;
  for (int k = 0; k < COLONY_QUEUE_LEN; ++k) {
    const int i = Queued_Ship(leaving[k]);
    if (i >= 0 && Matching_Queue_Slot(staying, leaving[k]) < 0) Delete_Ship(i);
  }
}

void Do_Exit_Screen_Cleanup() {
  if (!Valid_Handle()) return;
  Remove_Ships(true);
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[colony_handle].queue[i] = current_item[i];
}
