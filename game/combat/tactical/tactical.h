// The tactical battle on the grid, headless: set-up and deployment, the
// combat turns and their commands, movement, fire, ship systems, missiles
// and fighters, special devices and the write-back. Every command comes
// through one boundary (Perform_Tactical_Command) and is logged as the
// 16-byte action message; a log replays its battle to the same records.
#pragma once
#include <cstdint>
#include <vector>

#include "game/combat/strategic/strategic.h"  // the battle's shared figures
#include "game/combat/tactical/records.h"
#include "game/combat/tactical/sphere_waves.h"
#include "game/combat/tactical/weapon_rows.h"
#include "game/services/combat.h"

struct s_ship_design;

// Kinds of death of a combatant (Is_Combat_Ship_Dead).
constexpr int DEATH_STRUCTURE = 1;
constexpr int DEATH_DRIVE = 3;
constexpr int DEATH_SELF_DESTRUCT = 4;

// Kinds of system a portion of damage lands on.
constexpr int INTERNAL_NONE = -1;
constexpr int INTERNAL_STRUCTURE = 0;
constexpr int INTERNAL_SHIELD = 2;
constexpr int INTERNAL_MOUNT = 3;
constexpr int INTERNAL_DRIVE = 5;
constexpr int INTERNAL_ARMOR = 7;
constexpr int INTERNAL_COMPUTER = 8;
constexpr int INTERNAL_SPECIAL = 9;

// --- Set-up (loading and deployment) ---
bool Does_Combat_Ship_Have_Special(int slot, int n);
std::int16_t Calc_Combat_Shield_Max(int slot);
void Init_Special_Devices(int slot);
// The next free slot (counted in), -1 when all are used.
int Next_Combat_Slot();
void Load_Combat_Ship(int ship_index, int slot);
// The record the ship data window shows for a game ship outside a battle:
// what the ship brings into a battle now (in a game of computed battles
// with the owner's best equipment), the ship itself left as it was.
extern s_combat_ship global_combat_data;
void Load_Display_Combat_Ship(int ship_index);
bool Colony_Has_Defenses(int colony_index);
int Type_Of_Space_Station(int colony_index);
void Load_Tactical_Colony(int colony_index, int with_picture);
// The pictures a shown battle draws the planet with: the colony planet's
// by climate and size, or the attackers' home's; forgotten as each battle
// is prepared.
void Load_Combat_Colony_Picture(int colony_index);
void Load_Attackers_Home_Picture();
void Forget_Combat_Planet_Picture();
void Load_Combat_Satelite(int type);
void Load_Colony_Defense(int colony_index);
void Load_Zirodoz_Planet();
void Load_Zirodoz_Star_Fortress();
void Load_Zirodoz_Defense_Fleet();
// One of the attackers' fixed home designs (size 0..4) into the slot.
void Load_Combat_Zirodoz_Ship(int slot, int size);
int Ship_Size_In_Squares(int size);
// The battle runs from the battle sequence: this screen entry does nothing.
void Combat_Screen();
bool Ship_Can_Deploy_At(int x, int y, int station_slot);
void Deploy_Ships();
// Reorders the slots 0..n-1: slot i takes the record of order[i].
void Permute_Combat_Slots(const std::int16_t* order, int n);

// Clears the battle records and sets the sides, the colony and the battle
// options (also for a bombing run).
void Prepare_Tactical_Battle(int attacker, int defender, int colony_index);

// --- Geometry and movement ---
std::int16_t Get_Facing(int x1, int y1, int x2, int y2);
int Turning_Distance(int a, int b);
// +1 or -1: the shorter way from one facing toward another.
int Turning_Step(int from, int to);
int Ship_Center_Offsets(int slot);
// Squares of a combatant's footprint along each side.
int Combatant_Block(int slot);
void Combatant_Center(int slot, int* x, int* y);
std::int16_t Range_To_XY(int slot, int px, int py);
std::int16_t Range_To_Ship(int a, int b);
std::int16_t Range_To_Missile(int slot, int m);
int Relative_Bearing(int slot, int target);
int Relative_Bearing_XY(int slot, int x, int y);
int Get_Weapon_Arc(int bearing);
int Facing_Shield(int bearing);
std::int16_t Turn_Cost(int slot);
std::int16_t Move_Cost(int slot, int x, int y);
void Rotate_Ship(int slot, int facing);
void Turn_To_Face(int slot, int x, int y);
// The impact forecast of a move to (x, y): true when turning toward it
// would meet a damaging missile (facing: the last safe one); otherwise the
// destination may come back shortened to the last legal square before an
// impact. Changes nothing else.
bool Test_Move_Until_Impact(int slot, int* dest_x, int* dest_y, int* facing);
// Its two parts: the turn toward the facing asked (the facing reached comes
// back; true when a damaging missile meets it first), and the square a point
// of the walk from (from_x, from_y) counts as, on the side it comes from,
// with whether the ship may stop there (a legal square or its own).
bool Rotate_Ship_Until_Impact(int slot, int* facing);
bool Ship_In_Legal_Square(int slot, int px, int py, int from_x, int from_y, int* qx, int* qy);
// The movement points a move used (0 for a jump or a refused move).
std::int16_t Move_Ship(int slot, int x, int y, int cost);

// --- Turns ---
bool Combat_Ship_Is_Functional(int slot);
bool Ship_Is_In_Stasis(int slot);
bool Ship_In_Black_Hole(int slot);
bool Weapon_Is_On(int slot, int mount);
bool Weapon_Is_Off(int slot, int mount);
int Does_Combat_Planet_Have_Defenses();
int Other_Side(int owner);
bool Special_Is_On(int slot, int k);
bool Special_Is_Turned_On(int slot, int n);
std::int16_t Check_For_Winner();
std::int16_t Calc_Current_Speed(int slot);
bool Enemy_Dissipator_Exists(int owner);
void Assign_Combat_Grids(int slot);
void Set_Legal_Moves(int slot, int points, int check_cost);
// The legal destination (a square holding GRID_LEGAL) that a point of the
// battlefield stands for, the point in pixels from the grid's corner: of the
// legal squares whose footprint (the combatant's block placed there) holds
// the point, the one whose footprint's middle lies nearest to the point's
// half square. False when the point lies in no legal footprint. The screen
// lights, points its arrow at and moves to what this tells.
bool Legal_Move_At(int slot, int px, int py, int* gx, int* gy);
void Init_Ship_For_Start_Of_Turn(int slot);
std::int16_t Ship_Initiative_Value(int slot);
// 1 when the phase is over.
std::int16_t Next_Ship(int player_index);
void Set_Cur_Ship_To(int slot);
bool Ship_Done_Check();
void Retreat_Ship(int slot);
void Remove_Continuing_Effect_Specials(int slot);
void Set_Ocv_Dcv_For_All();
void Do_Combat_Turn(int player_index, int phase);
// The computer control of a combatant's whole action and a side's mode for
// the phase.
void Do_Auto_Ship_Turn(int slot);
std::uint8_t Get_Player_Mode(int player_index);

// The side whose phase runs and whether the phase has ended.
extern std::int16_t tactical_phase_player;
extern std::int16_t tactical_phase_over;
// 1 for the combatants whose turn the running phase is (those that entered
// its acting list); only they may be selected to act in it.
extern std::uint8_t phase_acting[MAX_COMBAT_SLOTS];

// --- Commands and messages ---
// Whether a command with these arguments may be performed now.
bool Tactical_Command_Is_Valid(std::int16_t code, std::int16_t a1, std::int16_t a2,
                               std::int16_t a3);
// Performs one command for cur_ship (refused commands change nothing);
// 1 when the acting combatant's action ended.
int Perform_Tactical_Command(std::int16_t code, std::int16_t a1, std::int16_t a2, std::int16_t a3);
void Encode_Tactical_Action(const s_tactical_action& action,
                            std::uint8_t out[TACTICAL_ACTION_SIZE]);
void Decode_Tactical_Action(const std::uint8_t in[TACTICAL_ACTION_SIZE], s_tactical_action* action);
// Appends the command, with the window and the current seed, to the log.
void Send_Tactical_Combat_Message(int player_index, std::int16_t code, std::int16_t a1,
                                  std::int16_t a2, std::int16_t a3);
// Message 1002 to a network battle's peer (player_index, the other
// machine's player): the side (0 attacker, 1 defender) is its human's again.
// It travels among the commands and takes effect there at the point of the
// battle where the hand-back came.
void Send_Auto_Combat_Off(int player_index, int side);
// A message from the other side: checked, then kept for its turn (1000)
// or acted on; 0 when it was refused.
int Tactical_Combat_Receive_Message(int sender, int id, const std::uint8_t* data, int length);
// The commands performed in the current battle, and the commands still to
// come (a replayed log or a peer's messages), in order.
extern std::vector<s_tactical_action> tactical_log;
extern std::vector<s_tactical_action> tactical_script;
extern std::size_t tactical_script_next;
void Clear_Tactical_Log();
// The options the logged battle began with (initiative mode, double speed,
// missile-impact warning), and the digest of its records as it ended.
extern std::uint8_t tactical_log_initiative, tactical_log_double_speed, tactical_log_impact_warning;
extern std::uint32_t tactical_last_digest;
// Nonzero while a battle log read from a file waits for its battle, which is
// then fought unshown.
extern std::int16_t tactical_log_replay;
// Who commands once the script is used up: the next command for the acting
// combatant, false to leave its action to the computer. None by default.
using Tactical_Commander = bool (*)(int slot, s_tactical_action* action);
extern Tactical_Commander tactical_commander;
// Called after every command performed (checks of the battle records).
extern void (*tactical_command_observer)();
// The next command of the script for the acting combatant, when one is left.
bool Next_Scripted_Command(s_tactical_action* action);
// A digest of the battle records (combatants, groups, grid and result).
std::uint32_t Tactical_Battle_Digest();

// --- A battle fought on two machines ---
// The player whose side is commanded on the other machine (-1: every side
// is commanded here), the peer's commands refused, and the digest of every
// battle fought so, in order.
extern std::int16_t tactical_peer;
extern std::uint32_t tactical_peer_refused;
extern std::vector<std::uint32_t> tactical_link_digests;
void Open_Tactical_Link(int peer);
void Close_Tactical_Link();
// The other machine left or stayed silent: its side goes to the computer.
void Lose_Tactical_Link();
bool Tactical_Link_Lost();
// The acting combatant is commanded on the other machine.
bool Peer_Commands(int slot);
// Both machines fight with initiative mode when either has it on; each
// tells the other its missile-impact warning option.
void Exchange_Battle_Options();
// A command performed here for the local side goes to the other machine.
void Send_To_Peer(const s_tactical_action& action);
// The relay's meeting: waits until the other machine's next message has
// come (its combatant has finished acting there), the battle on the screen
// with the waiting text when show is set, else the link alone serviced;
// false when the other machine left or stayed silent past the wait.
bool Wait_Until_Net_Opponent_Finished(int show);
// The peer's next command, in the order they came (waits for it); false
// when the peer's machine is gone.
bool Next_Peer_Command(s_tactical_action* action);
// Performs a peer's command with its random seed when the acting combatant
// may be given it now; false (the command changing nothing) when refused.
// Either way what came behind it takes effect.
bool Perform_Peer_Command(const s_tactical_action& action);
// A message of the peer's (1000 with its action, 1002, 1003 and 1005 with
// their value) kept for the battle; false when refused. The hand-back
// (1002) and the missile-impact warning (1003) take effect in the order
// they came among the commands: at once when every command before them was
// performed.
bool Take_Peer_Message(int id, const s_tactical_action* action, std::int16_t value);

// --- Systems ---
void Init_Internal_Space(int slot);
void Clear_Internal_Space(int slot);
int Total_Internal_Space(int slot);
int Max_Total_Internal_Space(int slot);
int Weapons_Left(int slot, int mount);
int Special_In_Slot(int slot, int index);
void Select_Internal(int slot, int* kind, int* index, int triple, int all_internal, int skip_armour,
                     int drive_only);
void Apply_Internal_Damage(int slot, int* damage, int kind, int index, int crew_loss);
void Heal_System(int slot, int index, int amount);
void Repair_Combat_Ship(int slot, int percent);

int Get_Fleet_Engineer_Bonus(int owner);
int Get_Fleet_Pilot_Bonus(int owner);
int Get_Fleet_Ordnance_Bonus(int owner);
int Get_Fleet_Commando_Bonus(int owner);
int Get_Fleet_Security_Bonus(int owner);
void Set_Combat_Ordnance_Values();
int Computer_Bonus(int slot);
int Crew_Offensive_Combat_Bonus(int slot);
int Crew_Defensive_Combat_Bonus(int slot);
int Crew_Boarding_Combat_Bonus(int slot);
int Fleet_Offensive_Bonus(int owner);
int Ship_Specials_Offensive_Bonus(int slot);
int Offensive_Combat_Bonus(int slot);
int Ship_Specials_Defensive_Bonus(int slot, int vs_missiles, int* part);
int Fleet_Defensive_Bonus(int owner, int vs_missiles, int* part);
int Defensive_Combat_Bonus(int slot, int vs_missiles);
// The attacker's attack and the defender's defence against it at once.
void Combat_Bonus(int attacker, int defender, int vs_missiles, int* attack, int* defence);
// The number of the n-th special (from 0) the combatant carries, -1 when it
// carries fewer.
int Get_Combat_Ship_Special_Id(int slot, int n);
int Damage_From_Ship_Exploding(int slot);
std::uint8_t Max_Defensive_Fire_Range(int slot);
void Defensive_Fire_Check(int mover, int x, int y, int old_x, int old_y);
// Boarding: whether the combatant may board the target, whether a party of
// count marines has anyone left to fight, and the boarding itself (kind 1
// a raid, 2 a capture).
bool Boarding_Is_Allowed(int slot, int target);
bool Boarding_Party_Is_Valid(int slot, int target, int count);
void Board(int slot, int target, int count, int kind);
void Resolve_Raid(int raider, int target, int* marines);
void Resolve_Capture(int capturer, int target, int count, int x, int y);
void Capture_Ship(int target, int x, int y);
void Kill_Crew(int slot, int n);
// Estimates.
// The owner of the combatant that launched a group (the group's owner when
// the launcher is no combatant).
int Launcher_Owner(int m);
// What one unit of a fighter group of the row does (the owner's fighter
// weapons; 100 for boarding craft).
int Fighter_Unit_Damage(int row, int owner);
int Expected_Missile_Damage(int t, int row, int units, std::uint16_t bits, int owner);
// The expected damage of a beam or bomb mount, in hundredths of a point.
int Expected_Beam_Bomb_Damage(int a, int k, int t, int units, int band, int g);
int Expected_Weapon_Damage(int a, int k, int t, int g, int band);
bool Will_Missile_Do_Damage(int ship, int m);
bool Safe_To_Fire_Sphere_Weapon(int s);

// --- Fire ---
extern const std::int16_t ranged_to_hit_penalty[9];
extern const std::int16_t ranged_damage_penalty[9];
int Weapon_Category_Of(int weapon);
std::uint16_t Weapon_Flags(int weapon);
bool Weapon_Can_Fire_At_Missiles(int weapon, std::uint16_t mods);
bool Target_Is_Legal_For_Weapon(int weapon, std::uint16_t mods, int target, int at_missile);
bool Weapon_In_Range(int mount, int firer, int target, int at_missile, int band);
std::int16_t Get_Beam_Range_To_Hit_Bonus(int slot, int band);
void Get_Beam_Weapon_Modifiers(int slot, int band, std::uint16_t mods, int weapon, int* to_hit,
                               int* damage_percent);
int Fire_Beam_Weapon(int firer, int target, int weapon, std::uint16_t mods, int at_missile,
                     int* damage, int* absorbed, int* backfire);
void Energy_Absorber_Attack(int firer, int target);
void Pre_Weapon_Specials(int firer, int target, int at_missile);
// 1 when any shot was fired.
int Fire_Ship(int firer, int fx, int fy, int target, int tx, int ty, int at_missile);
int Apply_Ship_Damage(int target, int* damage, int* absorbed, int facing, std::uint16_t mods,
                      std::uint16_t weapon_flags, int doubled, int piercing_firer, int drive_only);
int Apply_Damage_To_Planet(int* damage, std::uint16_t mods, std::uint16_t weapon_flags);
void Destroy_Colony_Defense(int n);
int Fire_Bomb(int firer, int target, int mount);
int Apply_Damage_To_Missile(int group, int* damage);
int Is_Combat_Ship_Dead(int slot);
void Destroy_Ship(int slot, int x, int y, int kind);
void Remove_Stasis_Beam(int slot);
void Place_Ship_In_Stasis(int target, int holder);
void Retarget_Missiles_Aimed_At(int slot);
void Fire_Special_Weapon(int firer, int fx, int fy, int target, int mount, int at_missile);
// The wave of a sphere device or an exploding ship centred on slot s.
void Do_Spherical_SFX(int s, int x, int y, int kind, int strength);

// --- Missiles ---
int Missile_Speed(int weapon, std::uint16_t mods, int owner);
// A point moved step pixels toward (x2, y2) in place; the facing from the
// group to a point and to a target (a group when the kind is 1, else a
// combatant); the launch flight toward the target's point (x, y).
void Missile_Coord_Movement(std::int16_t* x, std::int16_t* y, int x2, int y2, int step);
int Missile_Facing_To_XY(int m, int x, int y);
int Missile_Facing(int m, int target, int target_kind);
void Missile_Launch_FX(int m, int x, int y, int target_kind);
int Missile_Type(int m);
int Missile_Owner(int m);
int Get_Missile_Hits(int weapon, int owner, std::uint16_t mods);
int Missile_Dcv(int weapon, int owner);
int Fighter_Ocv(int owner);
int Find_Weakest_Shield(int slot);
int Next_Missile_Id();
bool Is_Missile_Target_Alive(int m);
int Missile_Hit_Radius(int m);
bool Did_Missile_Hit(int m, int x, int y);
int Move_Missile(int m, int x, int y, int step);
void Kill_Missile(int m);
void Retarget_Missile(int m);
void Fire_Missile(int launcher, int target, int mount, int target_kind);
int Resolve_Missile(int m, int x, int y);
void Final_Fire(int ship, int x, int y, int m);
void Fire_Fighter_Beam(int m, int facing, int at_missile, int* damage, int* absorbed);
void Fire_Fighter_Bomb(int m, int facing, int* damage, int* absorbed);
// Move points refilled and every group armed again, at each combat turn.
void Refill_Missiles_For_Round();
// Every group aimed at a moving or turning combatant flies a step toward it
// (the combatant's top-left pixel is given) and those that arrive strike.
void Missiles_Chase_Ship(int slot, int px, int py, int step);
void Seeking_Missiles(int player_index);

// --- Upkeep and write-back ---
void Plasma_Web_Damage(int owner);
void Increment_Bhg(int owner);
void Recharge_Shields();
void Repair_All_Combat_Ships();
void End_Of_Turn_Bookeeping();
void Unload_Combat_Ship(int slot);
void End_Of_Combat(int star_index, int population_killed, int result);

// --- The battle ---
// A battle with no screen: the combatants of the lists, the colony (or -1)
// at the star; commands come from tactical_script, then from the computer.
std::int16_t Tactical_Combat(std::int16_t* attackers, int n_attackers, std::int16_t* defenders,
                             int n_defenders, int star_index, int colony_index, int ai_retreat);
// The same battle, then fought again from its log on the game as it was
// before: the replay must end in the same battle records and game; a
// replay that does not adds one to *mismatches. The game is left as the
// replay ends it.
std::int16_t Tactical_Combat_Replay_Checked(std::int16_t* attackers, int n_attackers,
                                            std::int16_t* defenders, int n_defenders,
                                            int star_index, int colony_index, int ai_retreat,
                                            std::int32_t* mismatches);
