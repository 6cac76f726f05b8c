// The computed battle: every ship, the colony and its orbital station
// become one record each in a table; the records exchange fire for at most
// 50 combat turns; then damage, losses, officers and relation marks go back
// to the game records and a titled result text is written. The bombing
// estimate of the computed-battle game uses the same table and attacks.
#pragma once
#include <cstdint>

#include "game/model/techdata.h"
#include "game/services/combat.h"  // Get_Non_Player_Name

constexpr int MAX_QCOMBAT_SHIPS = 500;
constexpr int MAX_COMBAT_TURNS = 50;
constexpr int COLONY_RECORD = 0;  // record 0 is the fought-over colony
// A size class of the colony record, and of the three orbital stations.
constexpr int COLONY_SIZE_CLASS = 4;
constexpr int FIRST_STATION_CLASS = 6;
// Shield row of the attackers' home fortress and ships: damage is quartered.
constexpr int QUARTERING_SHIELD = 7;
// Damage a record can take at most.
constexpr int MAX_QCOMBAT_DAMAGE = 30000;
// Colony damage points that destroy one defence building.
constexpr int COLONY_DEFENSE_HITS = 40;

// Record states.
constexpr std::uint8_t QSHIP_FIGHTING = 0;
constexpr std::uint8_t QSHIP_DESTROYED = 1;  // in the current combat turn
constexpr std::uint8_t QSHIP_OUT = 2;

// Colony defence flags.
constexpr std::uint8_t DEFENSE_MISSILE_BASE = 1;
constexpr std::uint8_t DEFENSE_BEAM_BASE = 2;
constexpr std::uint8_t DEFENSE_STELLAR_CONVERTER = 4;
constexpr std::uint8_t DEFENSE_FIGHTER_GARRISON = 8;

// One side's ship, station or colony in the battle (a working record, never
// written to a file or sent).
struct s_qcombat_ship {
  std::uint8_t owner;
  std::uint8_t size_class;  // hull 0..5, COLONY_SIZE_CLASS, stations 6..8
  std::int16_t game_ship;   // -1 for the colony, a station and the attackers' home
  std::uint8_t status;      // QSHIP_*
  std::int16_t officer;     // leader, -1 none
  std::int16_t shield_type;
  std::int16_t missile_weapon;  // weapon rows, 0 none
  std::int16_t beam_weapon;
  std::int16_t bomb_weapon;
  std::int16_t special_weapon;
  std::int16_t missile_defense;
  std::int16_t beam_defense;
  std::int16_t attack_value;
  std::int16_t beam_bonus;     // per cent more beam damage
  std::int16_t missile_bonus;  // per cent more missile damage
  std::int16_t hit_points;
  std::int16_t damage;
};

// The battle's records and figures, rebuilt for every battle.
extern s_qcombat_ship qcombat_data[MAX_QCOMBAT_SHIPS];
extern std::int16_t cmbt_colony_id;  // -1 none
extern std::int16_t combat_turn;
extern std::int16_t combat_attacker_player;
extern std::int16_t combat_defender_player;
extern std::int16_t combat_total_ship_count;
extern std::int16_t combat_attacker_count;
extern std::int16_t combat_defender_count;
extern std::uint8_t colony_defense_flags;

// The best officer bonuses of the listed ships' officers aboard; each output
// keeps its value when no officer beats it.
void Get_Leader_Combat_Bonuses(const std::int16_t* ships, int count, std::int16_t* helm,
                               std::int16_t* ordnance, std::int16_t* engineer,
                               std::int16_t* weaponry, std::int16_t* lore);
// Appends a record for every warship of the list, then sets up the colony
// record and, for the colony's owner, its defences and orbital station.
void Qload_Ships(const std::int16_t* ships, int count, int defense_bonus, int damage_bonus,
                 int attack_bonus, int lore_bonus);
void QLoad_Combat_Zirodoz_Ship(int record, int size);
void QLoad_Zirodoz_Defense_Fleet();
std::int16_t Get_Colony_Hits(int colony_index);

// A living enemy record chosen at random; the colony when none is left and
// the record attacks it; -1 none.
int QGet_Target(int record);
// The living enemy record with the most hit points left, -1 none.
int QGet_Target_SC(int record);
void Missile_Attack(int record, int target_record);
void Beam_Attack(int record, int target_record);
void Strat_Special_Attack(int record, int target_record);
void Strat_Bomb_Attack(int record);
// The colony's stellar converter: four blasts at the enemy with the most hit
// points left.
void Fire_Planetary_Converter(int record);
void Apply_Damage_To_Qship(int record, int damage);
void Resolve_Strat_Colony_Damage();
// The defender's mine net strikes the attackers loaded so far: the computed
// battle's records (strategic 1) or the tactical battle's combatants (0); 1
// when every one was destroyed.
int Apply_Combat_Artemis_Net(int strategic);

// The battle; positive: the attacker won, negative: the defender won, 0
// undecided. The title and text buffers receive the result text (at least
// BATTLE_TITLE_SIZE and BATTLE_TEXT_SIZE bytes).
std::int16_t Strategic_Combat(std::int16_t* attacker_ships, int attacker_count,
                              std::int16_t* defender_ships, int defender_count, int star_index,
                              int colony_index, char* title, char* text);
// What a battle's result box counts: each side's ships by size class still
// fighting and destroyed (side 0 the attacker), the station (its hull row,
// -1 none) and whether it survived, and the colony's defences (DEFENSE_*
// flags) present at the start and still standing.
struct s_battle_tally {
  int fighting[2][NUM_HULL_SIZES] = {};
  int destroyed[2][NUM_HULL_SIZES] = {};
  int station = -1;
  bool station_survived = false;
  std::uint8_t defenses_at_start = 0;
  std::uint8_t defenses_standing = 0;
};
// The result box's title (the place) and text (the table of both sides and
// the outcome) for a battle at the star over the colony cmbt_colony_id.
void Write_Battle_Result_Text(char* title, char* text, int star_index, const s_battle_tally& tally,
                              int outcome);
void Build_End_Of_Combat_Message(char* title, char* text, int star_index,
                                 std::uint8_t defense_flags_at_start, int outcome);
void Message_Box_Titled(const char* title, const char* text);
// A colony of an owner left with no people, no outpost and no building
// (which the battle's end destroys).
bool Colony_Is_Empty(int c);
// The name of a side that is not an empire.
