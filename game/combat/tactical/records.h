// The records of a tactical battle on the grid: the combatants (slot 0 the
// planet), the projectile groups, the occupancy grid, the acting order and
// the 16-byte action message that carries every command of a battle.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_COMBAT_SLOTS = 210;
constexpr int MAX_MISSILES = 300;
constexpr int COMBAT_GRID_WIDTH = 81;
constexpr int COMBAT_GRID_HEIGHT = 68;
constexpr int COMBAT_SQUARE_PIXELS = 20;
constexpr int NUM_FACINGS = 16;
constexpr int NUM_SHIELD_FACINGS = 4;
constexpr int NUM_SYSTEM_HITS = 27;
constexpr int NUM_SPECIAL_SWITCHES = 8;
constexpr int PLANET_SLOT = 0;
// Warships a side brings into the battle at most.
constexpr int MAX_SIDE_WARSHIPS = 99;
// Completed combat turns after which the defenders hold.
constexpr int TACTICAL_TURN_LIMIT = 50;

// Grid values besides a slot.
constexpr std::int16_t GRID_EMPTY = -1;
constexpr std::int16_t GRID_LEGAL = 2000;
// Acting-order entries besides a slot.
constexpr std::int16_t TURN_ORDER_SKIP = -1;
constexpr std::int16_t TURN_ORDER_END = -10;

// Combatant states.
constexpr std::uint8_t COMBATANT_IN_BATTLE = 0;
constexpr std::uint8_t COMBATANT_GONE = 5;
// Leaving states.
constexpr std::uint8_t RETREAT_NONE = 0;
constexpr std::uint8_t RETREAT_ORDERED = 1;
constexpr std::uint8_t RETREAT_DONE = 2;
// No slot (holders, tractor targets).
constexpr std::uint8_t NO_SLOT = 255;
constexpr std::uint8_t NO_MARINES = 255;
// Battle results besides 1, -1 and 0.
constexpr std::int16_t NOBODY_LEFT = 666;

// Turn flag bits.
constexpr std::uint16_t TURN_TELEPORTED = 0x0001;
constexpr std::uint16_t TURN_BOARDED = 0x0002;
constexpr std::uint16_t TURN_DONE = 0x0004;
constexpr std::uint16_t TURN_BEING_CAPTURED = 0x0010;

// Cloak states.
constexpr std::uint8_t CLOAK_NONE = 0;
constexpr std::uint8_t CLOAK_ON = 1;
constexpr std::uint8_t CLOAK_OFF_ACTED = 2;
constexpr std::uint8_t CLOAK_OFF_TURN = 3;
constexpr std::uint8_t CLOAK_DEEP = 4;
constexpr std::uint8_t CLOAK_DEEP_OFF_ACTED = 6;
constexpr std::uint8_t CLOAK_DEEP_OFF_TURN = 7;
constexpr std::uint8_t CLOAK_DEEP_COUNTDOWN = 10;

// Mount fire switches.
constexpr std::int8_t FIRE_ON = 1;
constexpr std::int8_t FIRE_SKIP_ONCE = 0;
constexpr std::int8_t FIRE_HOLD = -1;
// Extra-volley marks.
constexpr std::uint8_t VOLLEY_NONE = 0;
constexpr std::uint8_t VOLLEY_READY = 1;
constexpr std::uint8_t VOLLEY_RECHARGING = 2;

// System-hit indexes.
constexpr int SYS_DRIVE = 0;
constexpr int SYS_COMPUTER = 1;
constexpr int SYS_MOUNT_TOTAL = 2;  // 2..9
constexpr int SYS_MOUNT_UNIT = 10;  // 10..17
constexpr int SYS_SPECIAL = 18;     // 18..25
constexpr int SYS_SHIELD = 26;

#pragma pack(push, 1)

struct s_combat_mount {
  std::int16_t weapon;        // weapon row, 0 empty
  std::uint8_t count;         // working weapons
  std::uint8_t arcs;          // arc bits, 15 every arc
  std::uint16_t mods;         // modification bits
  std::int16_t ammo;          // -1 unlimited; torpedoes: reload countdown; fighters: 1 aboard
  std::int8_t fire_switch;    // FIRE_*
  std::uint8_t shots_left;    // this turn
  std::uint8_t extra_volley;  // VOLLEY_*
};

struct s_combat_ship {
  char name[30];
  std::int16_t game_ship;  // -1 none
  std::uint8_t owner;
  std::uint8_t grid_x;
  std::uint8_t grid_y;
  std::uint8_t facing;  // 0..15
  std::uint8_t status;  // COMBATANT_*
  std::uint8_t size_class;
  std::uint8_t shield_type;
  std::int16_t shield_max;
  std::int16_t shield_facings[NUM_SHIELD_FACINGS];
  std::uint8_t drive_type;  // 0: never moves
  std::uint8_t computer_type;
  std::uint8_t armor_type;
  std::int16_t attack_value;
  std::int16_t beam_defense;
  std::int16_t missile_defense;
  std::uint8_t design_speed;
  std::int16_t current_speed;
  std::int16_t move_points;
  std::uint8_t ai_target_kind;
  std::uint8_t cloak_state;
  std::uint8_t cloak_countdown;
  std::uint8_t tractor_target;
  std::int16_t web_damage;
  std::int16_t absorbed_energy;
  std::uint16_t turn_flags;
  std::uint8_t stasis_holder;
  std::uint8_t retreat_state;
  std::uint8_t special_bits[5];
  s_combat_mount mounts[8];
  std::int16_t structure;
  std::uint8_t crew_level;
  std::int16_t officer;
  std::uint8_t marines;
  std::uint8_t captured;
  std::uint8_t defense_range;
  std::uint8_t damaged_specials[5];
  std::uint8_t special_switches[NUM_SPECIAL_SWITCHES];
  std::int16_t structure_damage;
  std::int16_t armor_left;
  std::int16_t picture;
  std::uint32_t picture_handle;
  std::int16_t system_hits_max[NUM_SYSTEM_HITS];
  std::int16_t system_hits[NUM_SYSTEM_HITS];
  std::uint8_t black_hole_turns;
  std::uint8_t black_hole_holder;
  std::uint8_t graphics_set;
};

struct s_missile {
  std::int16_t weapon;  // 0 free
  std::int16_t owner;
  std::int16_t launcher;
  std::int16_t target_id;
  std::uint8_t target_kind;  // 0 a slot, 1 a group
  std::int16_t px;
  std::int16_t py;
  std::int16_t damage_carried;
  std::int16_t count;
  std::uint16_t mods;
  std::int16_t move_points;
  std::uint8_t facing;
  std::uint8_t speed;        // squares a round
  std::uint8_t phase_count;  // rounds flown (255 launched this round); fighters: attacks left
  std::uint8_t armed;
};

// One command of a battle as two machines exchange it (little-endian).
struct s_tactical_action {
  std::int16_t window_x;
  std::int16_t window_y;
  std::int32_t seed;
  std::int16_t code;
  std::int16_t arg1;
  std::int16_t arg2;
  std::int16_t arg3;
};

#pragma pack(pop)

static_assert(sizeof(s_combat_mount) == 11);
static_assert(offsetof(s_combat_mount, mods) == 4);
static_assert(offsetof(s_combat_mount, fire_switch) == 8);
static_assert(offsetof(s_combat_ship, game_ship) == 30);
static_assert(offsetof(s_combat_ship, shield_max) == 39);
static_assert(offsetof(s_combat_ship, drive_type) == 49);
static_assert(offsetof(s_combat_ship, current_speed) == 59);
static_assert(offsetof(s_combat_ship, turn_flags) == 71);
static_assert(offsetof(s_combat_ship, mounts) == 80);
static_assert(offsetof(s_combat_ship, structure) == 168);
static_assert(offsetof(s_combat_ship, special_switches) == 181);
static_assert(offsetof(s_combat_ship, structure_damage) == 189);
static_assert(offsetof(s_combat_ship, system_hits_max) == 199);
static_assert(offsetof(s_combat_ship, system_hits) == 253);
static_assert(sizeof(s_combat_ship) == 310);
static_assert(offsetof(s_missile, target_kind) == 8);
static_assert(offsetof(s_missile, px) == 9);
static_assert(offsetof(s_missile, mods) == 17);
static_assert(offsetof(s_missile, phase_count) == 23);
static_assert(sizeof(s_missile) == 25);
static_assert(sizeof(s_tactical_action) == 16);
static_assert(offsetof(s_tactical_action, seed) == 4);
static_assert(offsetof(s_tactical_action, code) == 8);
static_assert(offsetof(s_tactical_action, arg3) == 14);

// Command codes of the action message.
constexpr std::int16_t CMD_SELF_DESTRUCT = 10000;
constexpr std::int16_t CMD_COMPUTER = 10001;
constexpr std::int16_t CMD_DONE = 10004;
constexpr std::int16_t CMD_MOVE = 10005;
constexpr std::int16_t CMD_FIRE = 10006;
constexpr std::int16_t CMD_MISSILE_VIEW = 10007;
constexpr std::int16_t CMD_AUTO = 10008;
constexpr std::int16_t CMD_WAIT = 10009;
constexpr std::int16_t CMD_FIRE_SWITCH = 10010;
constexpr std::int16_t CMD_RETREAT = 10011;
constexpr std::int16_t CMD_TURN = 10012;
constexpr std::int16_t CMD_RELEASE_STASIS = 10013;
constexpr std::int16_t CMD_SELECT = 10014;
constexpr std::int16_t CMD_BOARD = 10015;
constexpr std::int16_t CMD_END_OF_TURN = 10016;
// The double-speed option (0 or 1): local input that no peer is sent, but
// logged, since the speed sets how far missiles fly during a move.
constexpr std::int16_t CMD_DOUBLE_SPEED = 10017;
// Fast mode turned on by its key (the acting side's automatic combat toggles
// with it), and a side handed back to its human from automatic combat (fast
// mode ends): local input that no peer is sent, but logged, since fast mode
// decides whether some missiles fly or strike at once.
constexpr std::int16_t CMD_FAST_MODE = 10018;
constexpr std::int16_t CMD_AUTO_OFF = 10019;
// The missile-impact warning option (0 or 1) the commands after it are
// performed with: logged, never sent, wherever it differs from the one the
// command logged before was performed with (a command of the other
// machine's is performed with that machine's option, and the option's
// button changes it), so that the log alone forecasts every move again.
constexpr std::int16_t CMD_IMPACT_WARNING = 10020;
// Message ids of a network battle.
constexpr int MSG_TACTICAL_ACTION = 1000;
constexpr int MSG_TACTICAL_AUTO_OFF = 1002;
constexpr int MSG_TACTICAL_IMPACT_WARNING = 1003;
constexpr int MSG_TACTICAL_INITIATIVE = 1005;
constexpr int TACTICAL_ACTION_SIZE = 16;
// The battle's options in the settings record (its combat option bytes).
constexpr int COMBAT_OPTION_DOUBLE_SPEED = 0;
constexpr int COMBAT_OPTION_LEGAL_BOXES = 1;
constexpr int COMBAT_OPTION_IMPACT_WARNING = 2;
constexpr int COMBAT_OPTION_SHIELD_ARCS = 3;
constexpr int COMBAT_OPTION_GRID = 4;

// The battle (rebuilt by every battle and bombing run).
extern s_combat_ship combat_data[MAX_COMBAT_SLOTS];
extern s_missile missile[MAX_MISSILES];
extern std::int16_t combat_grid[COMBAT_GRID_WIDTH][COMBAT_GRID_HEIGHT];
extern std::int16_t ship_turn_order[MAX_COMBAT_SLOTS];
extern std::int16_t auto_combat_flag[2];
extern std::int16_t cur_ship;
extern std::int16_t cur_ptr;
extern std::int16_t auto_combat;
extern std::int16_t start_of_turn;
extern std::int16_t side_end_of_turn[15];
extern std::uint8_t player_mode[15];
extern std::int16_t fleet_target;
extern std::int16_t combat_init;
extern std::int16_t net_flag;
extern std::int16_t in_nebula_flag;
extern std::uint8_t real_attack_flag;
extern std::int16_t bio_weapon_flag;
extern std::int16_t ai_retreat_flag;
extern std::int16_t super_fast_flag;
extern std::int16_t apply_damage_to_planet;
extern std::int16_t order_info_flag;
extern std::int16_t skan_flag;
extern std::int16_t board_flag;
extern std::int16_t missile_warning;
extern std::int16_t last_ship_status;
extern std::int16_t msl_impact_warning_flag;
extern std::int16_t saved_msl_warning;
extern std::int16_t speedx2_flag;
extern std::int16_t ordnance_bonus[15];
extern std::int16_t fighter_beam_type[15];
extern std::int16_t fighter_bomb_type[15];
extern std::int16_t tactical_net_choice;
extern s_tactical_action new_message;
