// What the empire management screens provide to the rest of the game: the
// colony, summary, design, info, race, research and hall-of-fame screens, the
// product codes and build-queue operations, and the ship design rules shared
// with production, combat and the computer players (the queue in
// game/empire/queue, the design rules in game/empire/design).
#pragma once
#include <cstdint>

#include "game/model/ship.h"
#include "game/model/techdata.h"

// Build-queue product codes.
constexpr std::int16_t PRODUCT_EMPTY = -1;
constexpr std::int16_t PRODUCT_DEFAULT_HEAD = -2;
constexpr std::int16_t PRODUCT_HOUSING = -3;
constexpr std::int16_t PRODUCT_ANDROID_FARMER = -4;
constexpr std::int16_t PRODUCT_ANDROID_WORKER = -5;
constexpr std::int16_t PRODUCT_ANDROID_SCIENTIST = -6;
constexpr std::int16_t PRODUCT_SPY = -7;
constexpr std::int16_t PRODUCT_REFIT_LABEL = -8;  // never stored
constexpr std::int16_t PRODUCT_SEPARATOR = -9;    // never stored
constexpr std::int16_t PRODUCT_REPEAT = -10;
constexpr std::int16_t PRODUCT_TRANSPORT = -11;
constexpr std::int16_t PRODUCT_COLONY_SHIP = -12;
constexpr std::int16_t PRODUCT_NEW_DESIGN = -13;  // never stored
constexpr std::int16_t PRODUCT_FREIGHTERS = -15;
constexpr std::int16_t PRODUCT_DOOM_STAR = -16;
constexpr std::int16_t PRODUCT_OUTPOST_SHIP = -17;
constexpr std::int16_t PRODUCT_TRADE_GOODS = -37;
constexpr std::int16_t PRODUCT_AI_ONLY = -38;
constexpr std::int16_t PRODUCT_DESIGN_FIRST = -50;  // -50 - slot
constexpr std::int16_t PRODUCT_DESIGN_LAST = -99;
constexpr std::int16_t PRODUCT_SHIP_RECORD = -100;  // -100 - ship record
constexpr int FIRST_BUILDING_PRODUCT = 1;
constexpr int LAST_BUILDING_PRODUCT = 48;

constexpr bool Is_Building_Product(int code) {
  return code >= FIRST_BUILDING_PRODUCT && code <= LAST_BUILDING_PRODUCT;
}
// -50 .. -99: a design slot (only -50 .. -55 name one of the six).
constexpr bool Is_Design_Slot_Product(int code) {
  return code <= PRODUCT_DESIGN_FIRST && code >= PRODUCT_DESIGN_LAST;
}
// -100 - i for the ship records.
constexpr bool Is_Ship_Record_Product(int code) {
  return code <= PRODUCT_SHIP_RECORD && code > PRODUCT_SHIP_RECORD - MAX_SHIPS;
}
constexpr int Product_Ship(int code) {
  return PRODUCT_SHIP_RECORD - code;
}
constexpr std::int16_t Ship_Product(int ship_index) {
  return static_cast<std::int16_t>(PRODUCT_SHIP_RECORD - ship_index);
}
constexpr int Product_Design_Slot(int code) {
  return PRODUCT_DESIGN_FIRST - code;
}
constexpr std::int16_t Design_Slot_Product(int slot) {
  return static_cast<std::int16_t>(PRODUCT_DESIGN_FIRST - slot);
}

void Build_Captured_Colonists_Array(int player_index);
void Clear_Colony_Queue(int colony_index);
// Screen 1.
void Colony_Screen();
// The colony module's start for a new game: no colony shown yet (the colony
// records themselves are the galaxy generator's).
void Init_Colonies();
// The planet preselected for the colony ship, -1 none.
int Colony_Ship_Auto_Colonization(int ship_index);
// Screens 20, 32, 25, 36 and 40.
void Colony_Summary_Screen();
void Planet_Summary_Screen();
void Build_Queue_Popup();
void Tech_Change();
void Turn_Summary_Popup();
std::int16_t Cost_Of_Design(int owner, const s_ship_design* design);
void Cost_Reduction_For_Govt_Type(int empire, std::int32_t* cost);
// A new ship of the owner's design slot at the colony's star; -1 when no
// record is available.
int Create_Ship(int owner, int design_slot, int colony_index);
void Delete_From_Colony_Queue(int colony_index, int position);
void Delete_Prod_From_Colony_Queue(int colony_index, std::int16_t product);
// Screen 3.
void Design_Screen();
// The refit popups of the build queue: the warship at the shown colony's
// star to refit (-1 none chosen), then its target design:
// REFIT_TO_DESIGN_SLOT when an existing design was copied into the owner's
// scratch slot, REFIT_TO_NEW_DESIGN when a new design is wanted, -1 cancelled.
constexpr int REFIT_TO_DESIGN_SLOT = -3;
constexpr int REFIT_TO_NEW_DESIGN = -2;
int Colony_Refit_Popup();
int Colony_Refit2_Popup(int ship_index);
void End_Of_Game_Hi_Score(int player_index);
// The empire's score as it stands.
std::int32_t Do_Calculate_Hi_Score(int player_index);
std::int16_t Player_Score(int player_index);
void Fix_Colony_Queue(int colony_index);
void Get_Ship_Design_Name(int race, int hull, int picture, char* out_name);
void Hall_Of_Fame_Screen(int entry);
// Screen 9.
void Info_Screen();
void Load_Colony_Anims();
// The view of the current colony's planet (by its climate and picture)
// loaded into the screen block; null without the archive or the block. When
// asked, the colony screen's frame, which the view is drawn over, is loaded
// before it into *frame (null without it).
std::uint8_t* Load_Planet_Screen(std::uint8_t** frame = nullptr);
// The owner's ship palette (an empire's by its banner colour, the attackers'
// and each monster's own) into the palette, refreshed.
void Load_Player_Ship_Palette(int owner);
// Picture 0..48 (hull size x 8 + variant) of the owner's graphics set,
// fetched through the archive cache; null when there is none.
std::uint8_t* Get_Ship_Picture_Seg(int owner, int picture);
std::uint8_t* Get_Ship_Picture_Segk(int owner, int picture);
// The picture of a ship record (its designer's graphics set and its picture
// number), fetched through the archive cache; null when there is none.
std::uint8_t* Get_Ship_Id_Picture_Seg(int ship_index);
// Ground units of the battle screens: their "RACEICON.LBX" entry in a race's
// pictures and their name, the better tanks and armour once the player
// knows them; and a race's spy.
constexpr int GROUND_UNIT_TANKS = 0;
constexpr int GROUND_UNIT_INFANTRY = 1;
constexpr int GROUND_UNIT_MILITIA = 2;
constexpr int GROUND_UNIT_IRREGULARS = 3;
int Player_Troop_Anim(int player_index, int type, int race);
// A colonist's picture: the colony's population unit by its race and job
// (conquered, native and android colonists have their own), fetched through
// the archive cache; null when there is none.
std::uint8_t* Colony_Pop_Anim(int colony_index, int unit);
// A race's colonist at a job (0 farmer, 1 worker, 2 scientist), fetched
// through the archive cache; null when there is none.
std::uint8_t* People_Anim(int race, int job);
// Takes the remap colours that show the colony pictures (colonists, troops
// and the colony's symbols) in the palette shown, from the colony pictures'
// palette; false when that picture brings none (the pictures are then drawn
// as they stand).
bool Take_Colonist_Remap_Colors();
const char* Player_Troop_Name(int player_index, int type);
int Spy_Anim(int race);
std::int16_t Miniaturization_Level(int empire, int application);
int N_Prods_In_Colony_Queue(int colony_index, std::int16_t product);
// The player's colonies that are not outposts.
int N_Colonies(int player_index);
// Screen 6.
void Race_Screen();
void Set_Colony_Globals(int colony_index);
// The colony screens' fonts: a style in their colours, or in an owner's.
void Set_Colony_Font_To(int style);
void Set_Colony_Font_To_Player(int style, int player_index);
// The colony's placed pops matching job, state and race (-1 any) whose
// conquered mark equals conquered (-1 any).
int Sum_Colonists(int colony_index, int job, int state, int race, int unused, int conquered);
// Recomputes the colony as the colony screen shows it.
void Col_Calc_Wrapper(int colony_index);
// The star's planets holding a colony or an outpost.
int N_Colonies_And_Outposts_At_Star(int star_index);
// Lays the colony's buildings out on the colony view's 6 x 6 cells
// (mode 1: as ground combat shows them); a cell is taken when its entry of
// colony_bldgs, [column][row], is not 0.
void Make_Bldg_Array_For_Colony(int colony_index, int mode);
extern std::int32_t colony_bldgs[6][6];
// Draws the building pictures of the cells laid out last, from the back, each
// as far as the frame it shows (the ground-combat screen's buildings).
void Draw_Board_Buildings();
void Set_Plyr_Info_Btns(int state);
void Show_Off_Stolen_Tech(int application, int victim, int mode);
void Tech_Select(int player_index);
const char* Technology_Fields_Name(int field);
// The name of an application; a repeatable field's is followed by the
// player's level of it. The returned text lasts until the next call: a text
// naming two goes through the _To form, into the caller's buffer.
const char* Technology_Applications_Name(int player_index, int application);
void Technology_Applications_Name_To(int player_index, int application, char* out, int size);
// Design space of a mount of count weapons with its arcs, rack size and
// modification bits, miniaturized with the player's technology.
int Weapon_Space(int player, int weapon, int count, int arcs, int rack_size,
                 std::uint16_t modifications);

// Build queue: the first entry matching the code (-1 none), the squeeze of
// one entry (its repeat marker goes with it), the display name of a code
// (never null; empty for a code that is not a product), and the freeing of a
// queued ship record.
int First_Prod_Colony_Queue_Slot(int colony_index, std::int16_t product);
void Squish_Out_Colony_Queue_Slot(int colony_index, int position);
const char* Selection_Name(std::int16_t product);
void Delete_Ship(int ship_index);

// Design rules used by combat and the computer players.

// Firing-arc bits of a mount.
constexpr int ARC_FORWARD = 1;
constexpr int ARC_FORWARD_WIDE = 2;
constexpr int ARC_REAR_WIDE = 4;
constexpr int ARC_REAR = 8;
constexpr int ARC_ALL_ROUND = 16;
constexpr int ARC_SINGLE_BITS = ARC_FORWARD | ARC_FORWARD_WIDE | ARC_REAR_WIDE | ARC_REAR;

// Weapon-modification rows with rules of their own.
// Rows 1 and 2 (point defence, WEAPON_MOD_POINT_DEFENSE) are the factor
// modifications; rows 3 .. 14 add percentages.
constexpr int MOD_DOUBLE = 1;
constexpr int MOD_MISSILES_ONLY = 13;  // missiles only, with application 59
constexpr int MOD_LAST = 14;
// Modification m's description is the help record HELP_MODIFICATION_BASE + m.
constexpr int HELP_MODIFICATION_BASE = 400;

// Specials with rules of their own.
constexpr int SPECIAL_AUGMENTED_ENGINES = 2;
constexpr int SPECIAL_EXTRA_ROOM = 4;         // adds room; cost and space never shrink
constexpr int SPECIAL_DAMPER_FIELD = 7;       // takes the shield's place
constexpr int SPECIAL_NEBULA_SHIELDS = 13;    // shields absorb 3 more
constexpr int SPECIAL_TRIPLE_ARMOR = 14;      // triples the armour's absorption
constexpr int SPECIAL_TRIPLE_STRUCTURE = 27;  // triples the structure
constexpr int SPECIAL_SHIELD_BOOST = 20;      // shield strength x 3 / 2
constexpr int LAST_DESIGN_SPECIAL = 38;       // specials 1 .. 38 can be fitted

// The column of a per-hull component value: the six ship sizes; the
// orbital stations read the largest.
inline int Component_Column(int hull) {
  if (hull < 0) return 0;
  return hull < NUM_HULL_SIZES ? hull : NUM_HULL_SIZES - 1;
}

// The design slot the automatic civilian ships and refit targets are written
// into before a ship is made from it.
constexpr int SCRATCH_DESIGN_SLOT = 5;

std::int16_t Tech_Level(int player, int application);
int Miniaturization_Category(int application);
std::int32_t Cost_Given_M_Level(std::int32_t cost, int level);
std::int32_t Space_Given_M_Level(std::int32_t space, int level, int category);
int Shield_Space_Given_M_Level(int shield, int hull, int player);
int One_Weapon_Space_Without_M_Level(int weapon, int arcs, int rack_size,
                                     std::uint16_t modifications);
// Presents the technologies captured with a colony on the planet.
void Show_Off_Captured_Tech(const std::int16_t* applications, int count, int planet_index);
// The firing arcs of a mount as the design screen and the fleet screen
// print them (bounded by max).
void Weapon_Arc_String(int arcs, char* out, int max);
