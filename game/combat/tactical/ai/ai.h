// The computer's command of a side in a tactical battle: the estimates and
// values it weighs targets by, its choice of target and square, the side's
// mode for the turn, retreat, boarding, stasis, self-destruct and the whole
// turn of a combatant no human steers.
#pragma once
#include <cstdint>

// The range class a combatant moves by and the preferred distance of each.
constexpr int RANGE_CLASS_SHORT = 0;
constexpr int RANGE_CLASS_MEDIUM = 1;
constexpr int RANGE_CLASS_LONG = 2;
constexpr int NUM_RANGE_CLASSES = 3;
inline constexpr int PREFERRED_DISTANCE[NUM_RANGE_CLASSES] = {3, 15, 50};
// Squares a move decision chooses among at most.
constexpr int MAX_MOVE_CHOICES = 20;

// Side modes (player_mode).
constexpr std::uint8_t MODE_CLOSE_IN = 0;
constexpr std::uint8_t MODE_CLOSE_IN_SHIPS = 1;
constexpr std::uint8_t MODE_HOLD = 2;
constexpr std::uint8_t MODE_HOLD_SHIPS = 3;
constexpr std::uint8_t MODE_RETREAT = 255;

// Values of targets that are never chosen.
constexpr std::int32_t VALUE_IN_STASIS = -20000;
constexpr std::int32_t VALUE_NO_DAMAGE = -10000;
constexpr std::int32_t VALUE_FLOOR = -5000;

// Boarding kinds.
constexpr int BOARD_NONE = 0;
constexpr int BOARD_RAID = 1;
constexpr int BOARD_CAPTURE = 2;

// --- Estimates and values ---
std::int32_t Get_Total_Hits(int slot);
bool Missile_Overkill_Check(int slot);
std::int32_t Target_Ship_Value(int me, int target, int use_range);
std::int32_t Target_Missile_Value(int me, int m, int use_range);

// --- Choices ---
int Choose_Target(int me);
int Select_Ship_To_Target(int me);
int Get_Current_Ship_Target(int me, int previous, std::int32_t* value);
int Get_Current_Missile_Target(int me, std::int32_t* value);
// The group of another owner within 30 bands worth the most to shoot at
// that a turn within the remaining movement points brings a mount to bear
// on (-1 none); whether such a turn exists for a target (a group when
// is_group is not 0), with the facing it turns to. No battle asks these.
int Select_Missile_To_Target(int me);
bool Bring_Weapons_To_Bear(int me, int target, int is_group, int* facing);
int Get_Current_Target(int me, int previous);
int Combat_Ship_Class(int me, int target);
// The new best difference; squares as good as it are listed (at most 20).
int Evaluate_Possible_Move(int distance, int x, int y, int range_class, int* count,
                           std::int16_t* xs, std::int16_t* ys, int best);
int Auto_Move_Ship(int me, int target);

// --- Side strengths and modes ---
std::int32_t Get_Effective_Weapon_Damage(int slot, int mount);
std::int32_t Average_Missile_Kills(int slot, int mount, std::int32_t units, int row,
                                   std::int32_t* shots, int m);
std::int32_t Get_Effective_Missile_Strength(int side, std::int32_t* beam_left);
std::int32_t Get_Effective_Beam_Strength(int side);
std::int32_t Get_Long_Range_Beam_Strength(int side);
bool Retreat_Check(int player_index);

// --- Boarding, stasis, self-destruct, threats ---
int Boarding_Action_Type(int me, int target);
void Resolve_Ai_Boarding(int me, int target, int kind);
int Ai_Stasis_Check(int player_index);
void Release_Smallest_Ship_From_Stasis(int player_index);
bool Ai_Self_Destruct_Check(int me);
bool Is_Ship_Out_Of_Ammo(int slot);
bool Check_For_Launched_Fighters(int slot);
bool Does_Ship_Have_Missiles_Incoming(int slot);
bool Is_Ship_Targeted_By_Missile(int slot);
void Crystal_Control(int target);

// Hands the acting combatant's side back to its human.
void Toggle_Auto_Combat_Flags();
