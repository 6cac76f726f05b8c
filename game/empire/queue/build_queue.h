// The build queue: seven product codes in every colony record, in
// production order (entry 0 is the head), dense, -1 marking the empty
// entries behind the used ones; a repeat marker (-10) stands directly behind
// the entry it repeats. Ship products take a ship record as soon as they are
// queued. The build-queue popup edits a working copy of the shown colony's
// queue (colony_handle) and commits it when it closes. The product codes and
// the operations other subsystems call are in game/services/empire.h.
#pragma once
#include <cstdint>

#include "game/model/colony.h"
#include "game/model/research/application_ids.h"
#include "game/services/empire.h"

constexpr int MAX_BUILD_LIST = 54;
// A selected working-copy entry p is held as 49 + p.
constexpr std::int16_t ACTIVE_PROD_BASE = 49;
constexpr std::int16_t NO_ACTIVE_PROD = -1;

// The applications that open the two largest hull sizes.

// Modes of the build-queue popup.
constexpr std::uint8_t BLDG_MODE_NORMAL = 0;
constexpr std::uint8_t BLDG_MODE_PICK_DESIGN = 1;  // the next design slot clicked is edited
constexpr std::uint8_t BLDG_MODE_REPEAT = 2;       // the next product added is repeated

// The working copy and its companions.
extern std::int16_t current_item[COLONY_QUEUE_LEN];
extern std::int16_t active_prod;      // -1, or 49 + the selected position
extern std::uint8_t bldg_field_mode;  // BLDG_MODE_*
// What the colony may build now, for the popup's lists.
extern std::int16_t building_indexes[MAX_BUILD_LIST];
extern std::int16_t n_building_indexes;
extern std::int16_t military_indexes[MAX_BUILD_LIST];
extern std::int16_t n_military_indexes;
// Every building appears in the building list.
extern std::uint8_t cheats;
// The popup's copy of the colony's auto-build flag.
extern std::uint8_t colony_auto_building;
// The design slot the popup is to open the design screen on, -1 none.
extern std::int16_t build_queue_design_request;
// The ship chosen for a refit (-1 none) and whether a refit is pending.
extern std::int16_t refitting_ship_n;
extern std::uint8_t refit_ship;

// Shared rules of both queues (a plain array of seven codes).
// The first entry that a code matches: buildings, ship records and the codes
// -2 .. -7, -10, -15 match an equal entry; 49 + p names position p unless it
// holds a ship record; every other code (design slots too) matches nothing.
int Matching_Queue_Slot(const std::int16_t* queue, int product);
// Squeezes position out (entries behind move up, the last becomes -1), again
// while a repeat marker comes to stand there.
void Squeeze_Queue(std::int16_t* queue, int position);
// Squeezes out empty entries until the used ones stand together at the head.
void Defragment_Codes(std::int16_t* queue);

// The colony's stored queue.
void Defragment_Colony_Queue(int colony_index);

// The working copy.
bool Is_In_Queue(std::int16_t product);
int N_Prods_In_Queue(std::int16_t product);
int Get_First_Empty_Queue_Slot();
int First_Prod_Queue_Slot(std::int16_t product);
void Squish_Out_Queue_Slot(int position);
void Defragment_Queue();
// Adds a product; 1 when done (or a refusal the player was already shown),
// 0 when the queue is full or the code cannot be queued.
int Add_To_Queue(std::int16_t product);
void Delete_From_Queue(int position);
void Insert_Before_Queue_Slot(int from, int to);
// What the queue charges for refitting a ship of the given cost to the
// target design: the greater of a quarter of the hull's base cost and twice
// the rise in cost.
std::int16_t Refit_Queue_Cost(int owner, std::int32_t old_cost, const s_ship_design& target);
void Add_Refited_Ship_To_Queue();
// Frees the ship records that the commit (flag set) or the cancel (clear)
// leaves without an entry.
void Remove_Ships(bool committing);
// Commits the working copy into the colony's queue.
void Do_Exit_Screen_Cleanup();
// Loads the working copy from the shown colony's queue, nothing selected.
void Load_Working_Queue();

// Ship records of queued ships.
int Colbldg_Create_Ship(int design_slot);
void Colbldg_Scrap_Ship();

// Lists and names.
void Calculate_Building_Array();
void Calculate_Military_Array();
int Star_N_Uncolonized_Worlds(int star_index);
// The name of a code from -17 to 0 (but -14) or of a design slot of the shown
// colony's owner; null for every other code.
const char* Option_String(std::int16_t product);
// The ship type of the automatic design of a code (0 for most codes).
int Auto_Design_Type(std::int16_t product);
