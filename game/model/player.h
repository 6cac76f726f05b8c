// The empire (player) record. Eight of them lie in the global array `player`;
// the layout is a file format (saved games and network game images).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/ship.h"

constexpr int MAX_PLAYERS = 8;
constexpr int NUM_DESIGN_SLOTS = 6;
constexpr int NUM_TECH_FIELDS = 83;
constexpr int NUM_TECH_APPS = 212;
constexpr int HISTORY_SAMPLES = 350;
constexpr int MAX_SETTLER_GROUPS = 25;
constexpr int EMPEROR_NAME_LEN = 20;
constexpr int RACE_NAME_LEN = 15;
// The races a player may pick as they stand, and with the custom race, which
// comes after them.
constexpr int NUM_STOCK_RACES = 13;
constexpr int NUM_RACES = NUM_STOCK_RACES + 1;
constexpr std::uint8_t OBJECTIVE_HUMAN = 100;

// Race traits read by several modules (race_specials[k], player byte 2207 + k).
// Government choice 3 (values 6 and 7) is unification.
constexpr int GOVERNMENT_CHOICE_UNIFICATION = 3;
constexpr int RACE_TRAIT_GROWTH = 1;          // graded: population growth
constexpr int RACE_TRAIT_FARMING = 2;         // graded: food per farmer
constexpr int RACE_TRAIT_INDUSTRY = 3;        // graded: industry per worker
constexpr int RACE_TRAIT_RESEARCH = 4;        // graded: research per scientist
constexpr int RACE_TRAIT_MONEY = 5;           // graded: taxes
constexpr int RACE_TRAIT_LOW_GRAVITY = 10;    // at home on low gravity
constexpr int RACE_TRAIT_HEAVY_GRAVITY = 11;  // at home on heavy gravity
constexpr int RACE_TRAIT_AQUATIC = 12;        // wet climates count as better ones
constexpr int RACE_TRAIT_SUBTERRANEAN = 13;   // more room on every planet
constexpr int RACE_TRAIT_HALF_FOOD = 17;      // eats half, consumes half of it as industry
constexpr int RACE_TRAIT_NO_FOOD = 18;        // eats nothing, farms nothing
constexpr int RACE_TRAIT_REPULSIVE = 19;      // disliked by others; assimilates at half the rate
constexpr int RACE_TRAIT_CHARISMATIC = 20;    // liked by others; assimilates at twice the rate
constexpr int RACE_TRAIT_POLLUTION_TOLERANT = 23;
constexpr int RACE_TRAIT_MIND_CONTROL = 25;   // may take colonies over by mind control
constexpr int RACE_TRAIT_OMNISCIENT = 27;     // sees every ship and star
constexpr int RACE_TRAIT_LUCKY = 26;          // good events come its way, bad ones not
constexpr int RACE_TRAIT_STEALTHY = 28;       // its ships are hidden
constexpr int RACE_TRAIT_FASTER_DRIVES = 29;  // FTL speed + 2, no hyperspace flux
constexpr int RACE_SPECIAL_GOVERNMENT = 0;    // 2 x choice, + 1 when evolved
constexpr int RACE_TRAIT_SHIP_DEFENSE = 6;    // graded, signed: ship defence bonus
constexpr int RACE_TRAIT_SHIP_ATTACK = 7;     // graded, signed: ship attack bonus
constexpr int RACE_TRAIT_UNCREATIVE = 21;     // one application of a field at a time
constexpr int RACE_TRAIT_CREATIVE = 22;       // every application of a field at once
constexpr int RACE_TRAIT_TRADE = 24;          // the whole food surplus sells
constexpr int RACE_TRAIT_WARLORD = 30;        // leaders and crews one level higher

#pragma pack(push, 1)

struct s_player {
  // Identity and control.
  std::uint8_t reserved_0;
  char emperor_name[EMPEROR_NAME_LEN];              // 1
  char race_name[RACE_NAME_LEN];                    // 21
  std::uint8_t eliminated;                          // 36
  std::uint8_t race;                                // 37: 0..12 stock, 13 custom
  std::uint8_t banner;                              // 38: 0..7
  std::uint8_t personality;                         // 39: 0..5
  std::uint8_t objective;                           // 40: 0..5, 100 human
  std::int16_t home_planet;                         // 41
  std::int16_t net_user_id;                         // 43: -1 none
  std::uint8_t turn_done;                           // 45
  std::uint16_t research_carry;                     // 46: moved to research_points on load
  std::uint8_t research_breakthrough;               // 48
  std::uint8_t tax_rate;                            // 49
  std::int32_t treasury;                            // 50
  std::int16_t freighters;                          // 54
  std::int16_t spare_freighters;                    // 56
  std::int16_t command_points;                      // 58
  std::int16_t command_points_used;                 // 60
  std::int16_t food_freighters;                     // 62
  std::int16_t n_settler_groups;                    // 64: 0..25
  std::uint32_t settler_group[MAX_SETTLER_GROUPS];  // 66
  // Totals of the turn.
  std::int16_t total_population;   // 166
  std::int16_t total_food;         // 168
  std::int16_t total_industry;     // 170
  std::int16_t total_research;     // 172
  std::int16_t money_income;       // 174
  std::int16_t food_balance;       // 176
  std::int16_t net_income;         // 178
  std::int32_t total_maintenance;  // 180
  std::int16_t
      maintenance[6];  // 184: buildings, freighters, command points, spies, tribute, leaders
  // Technology.
  std::uint8_t tech_field[NUM_TECH_FIELDS];  // 196: 3 known, 2 researching, 1 open, 0 none
  std::uint8_t tech_app[NUM_TECH_APPS];      // 279: 3 known, 1 researchable, 0 not
  std::int32_t research_points;              // 491
  std::uint8_t holds_special_star;           // 495
  std::uint8_t defeated_zirodoz_home;        // 496
  std::uint8_t council_elected;              // 497
  std::int16_t eliminated_on[MAX_PLAYERS];   // 498: star date this empire eliminated p
  std::int16_t colonists_captured;           // 514
  std::uint8_t last_attacker;                // 516: 255 none
  std::uint8_t design_theme;                 // 517
  std::uint8_t second_theme;                 // 518
  std::uint8_t reserved_519[21];
  std::uint8_t hyper_advanced[8];  // 540
  std::int32_t known_tech_cost;    // 548
  std::uint8_t reserved_552;
  std::int32_t contact_date[MAX_PLAYERS];  // 553
  std::uint8_t reserved_585[216];
  std::uint8_t research_field;             // 801
  std::uint8_t research_app;               // 802
  std::uint8_t tech_changed;               // 803
  std::int16_t fuel_range;                 // 804
  s_ship_design design[NUM_DESIGN_SLOTS];  // 806
  std::int16_t ship_name_counter[6];       // 1400: per hull size
  // Contacts, range and agreements.
  std::uint8_t contact[MAX_PLAYERS];         // 1412
  std::uint8_t contact_began_mask;           // 1420
  std::uint8_t contact_count[MAX_PLAYERS];   // 1421
  std::uint8_t in_range[MAX_PLAYERS];        // 1429
  std::uint8_t no_more_research;             // 1437
  std::uint8_t ai_staging;                   // 1438: 255 at the start
  std::uint8_t best_drive;                   // 1439
  std::uint8_t best_drive_speed;             // 1440
  std::int8_t offered_leader;                // 1441: -1 none
  std::int16_t trade_population;             // 1442
  std::int16_t trade_value[MAX_PLAYERS];     // 1444
  std::int16_t trade_goal[MAX_PLAYERS];      // 1460
  std::int16_t research_population;          // 1476
  std::int16_t research_value[MAX_PLAYERS];  // 1478
  std::int16_t research_goal[MAX_PLAYERS];   // 1494
  std::uint8_t reserved_1510[2];
  std::int16_t known_fields;                 // 1512: technology fields known
  std::int16_t fleet_size;                   // 1514: 2^hull summed over its warships
  std::int32_t fleet_strength[MAX_PLAYERS];  // 1516
  std::int16_t large_colonies;               // 1548: colonies of 5 units or more
  std::uint8_t war_declaration;              // 1550
  // Diplomacy block.
  std::uint8_t met[MAX_PLAYERS];                    // 1551: first contact handled
  std::int8_t relation[MAX_PLAYERS];                // 1559: -100..100
  std::int8_t base_relation[MAX_PLAYERS];           // 1567: what the relation drifts back to
  std::uint8_t treaty[MAX_PLAYERS];                 // 1575: TREATY_*
  std::uint8_t trade_treaty[MAX_PLAYERS];           // 1583
  std::uint8_t research_treaty[MAX_PLAYERS];        // 1591
  std::int16_t tribute[MAX_PLAYERS];                // 1599: rate 1 or 2 paid to the other
  std::uint8_t worst_reason[MAX_PLAYERS];           // 1615: reason of the turn's largest change
  std::uint8_t pending_message[MAX_PLAYERS];        // 1623: statement for a human, 0 none
  std::int16_t worst_amount[MAX_PLAYERS];           // 1631: the turn's largest change
  std::int16_t worst_detail_2[MAX_PLAYERS];         // 1647
  std::int16_t worst_detail_1[MAX_PLAYERS];         // 1663
  std::int16_t attitude[4][MAX_PLAYERS];            // 1679: pact, agreement, exchange, peace
  std::uint8_t last_grievance[MAX_PLAYERS];         // 1743
  std::int8_t good_faith[MAX_PLAYERS];              // 1751
  std::uint8_t broken_kind[MAX_PLAYERS];            // 1759: treaty the other broke
  std::uint8_t last_gift_kind[MAX_PLAYERS];         // 1767
  std::int16_t war_losses[MAX_PLAYERS];             // 1775: 2^(hull + 1) per ship lost
  std::int16_t war_damage[MAX_PLAYERS];             // 1791: bombing, germs and captures
  std::uint8_t war_cleared_1807[MAX_PLAYERS];       // 1807: cleared with the war counters
  std::uint8_t war_turns[MAX_PLAYERS];              // 1815: capped at 250
  std::uint8_t offences[MAX_PLAYERS];               // 1823
  std::uint8_t betrayed[MAX_PLAYERS];               // 1831
  std::int8_t grace[MAX_PLAYERS];                   // 1839: turns of goodwill left
  std::int16_t previous_worst_amount[MAX_PLAYERS];  // 1847
  std::uint8_t broken_by_self[MAX_PLAYERS];         // 1863: last treaty this empire broke
  std::uint8_t previous_treaty[MAX_PLAYERS];        // 1871
  std::uint8_t cleared_1879[MAX_PLAYERS];           // 1879: cleared every turn
  std::uint8_t demanded_tribute[MAX_PLAYERS];       // 1887
  std::uint8_t demanded_technology[MAX_PLAYERS];    // 1895
  std::uint8_t cleared_1903[MAX_PLAYERS];           // 1903: cleared every turn
  std::int16_t demanded_money[MAX_PLAYERS];         // 1911
  std::uint8_t allys_enemy[MAX_PLAYERS];            // 1927
  std::int32_t exchange_value[MAX_PLAYERS];         // 1935
  std::uint8_t exchange_technology[MAX_PLAYERS];    // 1967
  std::int16_t demanded_star[MAX_PLAYERS];          // 1975: -1 none
  std::int16_t sneak_attack_target;                 // 1991: planet, -1 none
  std::uint8_t sneak_statement;                     // 1993
  std::int8_t sneak_victim;                         // 1994: -1 once launched
  std::uint8_t council_grudge;                      // 1995: 255 none
  std::int16_t offered_money[MAX_PLAYERS];          // 1996
  std::uint8_t offered_technology[MAX_PLAYERS];     // 2012
  std::int8_t war_request[MAX_PLAYERS];             // 2020: -1 none
  std::int16_t famine_turns;                        // 2028
  std::int8_t reputation[MAX_PLAYERS];              // 2030
  std::int8_t reputation_victim[MAX_PLAYERS];       // 2038: -1 none
  std::uint8_t reputation_kind[MAX_PLAYERS];        // 2046
  std::uint8_t spying_pause[MAX_PLAYERS];           // 2054
  std::uint8_t attack_pause[MAX_PLAYERS];           // 2062
  std::uint8_t hostility_countdown;                 // 2070
  std::int16_t turns_since_proposal[MAX_PLAYERS];   // 2071: capped at 250
  std::int16_t human_modifier[MAX_PLAYERS];         // 2087
  std::int16_t opportunity_planet[MAX_PLAYERS];     // 2103: -1 none
  std::int16_t opportunity_value[MAX_PLAYERS];      // 2119
  std::int32_t opportunity_strength[MAX_PLAYERS];   // 2135
  std::uint8_t reserved_2167[16];
  std::uint8_t threat_message[MAX_PLAYERS];      // 2183
  std::uint8_t turns_since_threat[MAX_PLAYERS];  // 2191: capped at 250
  std::uint8_t delayed_order[MAX_PLAYERS];       // 2199: 255 none (after every load)
  // Government and race.
  std::int8_t race_specials[31];                     // 2207: [0] government, [k] trait k
  std::int8_t base_race_specials[31];                // 2238
  std::uint8_t evolution_done;                       // 2269
  std::uint8_t evolution_book;                       // 2270
  std::uint8_t history_fleet[HISTORY_SAMPLES];       // 2271
  std::uint8_t history_tech[HISTORY_SAMPLES];        // 2621
  std::uint8_t history_population[HISTORY_SAMPLES];  // 2971
  std::uint8_t history_buildings[HISTORY_SAMPLES];   // 3321
  // Espionage, interface and bookkeeping.
  std::uint8_t spies[MAX_PLAYERS];  // 3671: bits 0-5 count, 6-7 mission
  std::uint8_t info_buttons;        // 3679: 'O' at the start
  std::uint8_t ignore_flags;        // 3680
  std::uint8_t reserved_3681[8];
  std::uint8_t cheated;            // 3689
  std::int16_t last_leader_offer;  // 3690
  std::uint8_t reserved_3692[5];
  std::uint8_t council_vote;      // 3697: 255 none
  std::int8_t surrender_to;       // 3698: -1 none
  std::int16_t lucky_event;       // 3699
  std::uint8_t omniscient;        // 3701
  std::uint8_t cheat_warning;     // 3702
  std::uint8_t cheat_kind;        // 3703
  std::int32_t tribute_received;  // 3704
  std::uint8_t reserved_3708[45];
};

#pragma pack(pop)

static_assert(sizeof(s_player) == 3753);
static_assert(offsetof(s_player, emperor_name) == 1);
static_assert(offsetof(s_player, race_name) == 21);
static_assert(offsetof(s_player, eliminated) == 36);
static_assert(offsetof(s_player, race) == 37);
static_assert(offsetof(s_player, banner) == 38);
static_assert(offsetof(s_player, objective) == 40);
static_assert(offsetof(s_player, home_planet) == 41);
static_assert(offsetof(s_player, net_user_id) == 43);
static_assert(offsetof(s_player, turn_done) == 45);
static_assert(offsetof(s_player, research_carry) == 46);
static_assert(offsetof(s_player, tax_rate) == 49);
static_assert(offsetof(s_player, treasury) == 50);
static_assert(offsetof(s_player, n_settler_groups) == 64);
static_assert(offsetof(s_player, settler_group) == 66);
static_assert(offsetof(s_player, total_population) == 166);
static_assert(offsetof(s_player, total_maintenance) == 180);
static_assert(offsetof(s_player, maintenance) == 184);
static_assert(offsetof(s_player, tech_field) == 196);
static_assert(offsetof(s_player, tech_app) == 279);
static_assert(offsetof(s_player, research_points) == 491);
static_assert(offsetof(s_player, eliminated_on) == 498);
static_assert(offsetof(s_player, colonists_captured) == 514);
static_assert(offsetof(s_player, last_attacker) == 516);
static_assert(offsetof(s_player, second_theme) == 518);
static_assert(offsetof(s_player, hyper_advanced) == 540);
static_assert(offsetof(s_player, known_tech_cost) == 548);
static_assert(offsetof(s_player, contact_date) == 553);
static_assert(offsetof(s_player, research_field) == 801);
static_assert(offsetof(s_player, tech_changed) == 803);
static_assert(offsetof(s_player, fuel_range) == 804);
static_assert(offsetof(s_player, design) == 806);
static_assert(offsetof(s_player, ship_name_counter) == 1400);
static_assert(offsetof(s_player, contact) == 1412);
static_assert(offsetof(s_player, contact_began_mask) == 1420);
static_assert(offsetof(s_player, contact_count) == 1421);
static_assert(offsetof(s_player, in_range) == 1429);
static_assert(offsetof(s_player, no_more_research) == 1437);
static_assert(offsetof(s_player, offered_leader) == 1441);
static_assert(offsetof(s_player, trade_population) == 1442);
static_assert(offsetof(s_player, trade_goal) == 1460);
static_assert(offsetof(s_player, research_population) == 1476);
static_assert(offsetof(s_player, research_goal) == 1494);
static_assert(offsetof(s_player, known_fields) == 1512);
static_assert(offsetof(s_player, fleet_strength) == 1516);
static_assert(offsetof(s_player, large_colonies) == 1548);
static_assert(offsetof(s_player, war_declaration) == 1550);
static_assert(offsetof(s_player, met) == 1551);
static_assert(offsetof(s_player, relation) == 1559);
static_assert(offsetof(s_player, base_relation) == 1567);
static_assert(offsetof(s_player, treaty) == 1575);
static_assert(offsetof(s_player, tribute) == 1599);
static_assert(offsetof(s_player, worst_amount) == 1631);
static_assert(offsetof(s_player, attitude) == 1679);
static_assert(offsetof(s_player, last_grievance) == 1743);
static_assert(offsetof(s_player, war_losses) == 1775);
static_assert(offsetof(s_player, war_damage) == 1791);
static_assert(offsetof(s_player, war_cleared_1807) == 1807);
static_assert(offsetof(s_player, offences) == 1823);
static_assert(offsetof(s_player, grace) == 1839);
static_assert(offsetof(s_player, previous_worst_amount) == 1847);
static_assert(offsetof(s_player, previous_treaty) == 1871);
static_assert(offsetof(s_player, demanded_money) == 1911);
static_assert(offsetof(s_player, allys_enemy) == 1927);
static_assert(offsetof(s_player, exchange_value) == 1935);
static_assert(offsetof(s_player, exchange_technology) == 1967);
static_assert(offsetof(s_player, demanded_star) == 1975);
static_assert(offsetof(s_player, sneak_attack_target) == 1991);
static_assert(offsetof(s_player, offered_money) == 1996);
static_assert(offsetof(s_player, offered_technology) == 2012);
static_assert(offsetof(s_player, famine_turns) == 2028);
static_assert(offsetof(s_player, reputation) == 2030);
static_assert(offsetof(s_player, spying_pause) == 2054);
static_assert(offsetof(s_player, hostility_countdown) == 2070);
static_assert(offsetof(s_player, turns_since_proposal) == 2071);
static_assert(offsetof(s_player, human_modifier) == 2087);
static_assert(offsetof(s_player, opportunity_planet) == 2103);
static_assert(offsetof(s_player, opportunity_strength) == 2135);
static_assert(offsetof(s_player, threat_message) == 2183);
static_assert(offsetof(s_player, turns_since_threat) == 2191);
static_assert(offsetof(s_player, delayed_order) == 2199);
static_assert(offsetof(s_player, sneak_victim) == 1994);
static_assert(offsetof(s_player, council_grudge) == 1995);
static_assert(offsetof(s_player, war_request) == 2020);
static_assert(offsetof(s_player, reputation_victim) == 2038);
static_assert(offsetof(s_player, attack_pause) == 2062);
static_assert(offsetof(s_player, good_faith) == 1751);
static_assert(offsetof(s_player, demanded_technology) == 1895);
static_assert(offsetof(s_player, race_specials) == 2207);
static_assert(offsetof(s_player, base_race_specials) == 2238);
static_assert(offsetof(s_player, evolution_done) == 2269);
static_assert(offsetof(s_player, history_fleet) == 2271);
static_assert(offsetof(s_player, history_tech) == 2621);
static_assert(offsetof(s_player, history_population) == 2971);
static_assert(offsetof(s_player, history_buildings) == 3321);
static_assert(offsetof(s_player, spies) == 3671);
static_assert(offsetof(s_player, info_buttons) == 3679);
static_assert(offsetof(s_player, ignore_flags) == 3680);
static_assert(offsetof(s_player, cheated) == 3689);
static_assert(offsetof(s_player, last_leader_offer) == 3690);
static_assert(offsetof(s_player, council_vote) == 3697);
static_assert(offsetof(s_player, surrender_to) == 3698);
static_assert(offsetof(s_player, lucky_event) == 3699);
static_assert(offsetof(s_player, omniscient) == 3701);
static_assert(offsetof(s_player, cheat_kind) == 3703);
static_assert(offsetof(s_player, tribute_received) == 3704);

// Settler group (uint32): source colony bits 0-7, target planet 8-15 with
// its ninth bit in bit 26 (planets 256..359), race code 16-19, turns left
// 20-23, job 24-25.
constexpr std::uint32_t SETTLER_TARGET_HIGH_BIT = 1u << 26;
inline int Settler_Source(std::uint32_t g) {
  return static_cast<int>(g & 0xFFu);
}
inline int Settler_Target(std::uint32_t g) {
  return static_cast<int>(((g >> 8) & 0xFFu) | ((g & SETTLER_TARGET_HIGH_BIT) != 0 ? 0x100u : 0u));
}
inline int Settler_Race(std::uint32_t g) {
  return static_cast<int>((g >> 16) & 0xFu);
}
inline int Settler_Turns(std::uint32_t g) {
  return static_cast<int>((g >> 20) & 0xFu);
}
inline int Settler_Job(std::uint32_t g) {
  return static_cast<int>((g >> 24) & 0x3u);
}
inline std::uint32_t Make_Settler_Group(int source, int target, int race, int turns, int job) {
  return (static_cast<std::uint32_t>(source) & 0xFFu) |
         ((static_cast<std::uint32_t>(target) & 0xFFu) << 8) |
         ((static_cast<std::uint32_t>(target) & 0x100u) != 0 ? SETTLER_TARGET_HIGH_BIT : 0u) |
         ((static_cast<std::uint32_t>(race) & 0xFu) << 16) |
         ((static_cast<std::uint32_t>(turns) & 0xFu) << 20) |
         ((static_cast<std::uint32_t>(job) & 0x3u) << 24);
}
inline std::uint32_t Settler_With_Source(std::uint32_t g, int source) {
  return (g & ~0xFFu) | (static_cast<std::uint32_t>(source) & 0xFFu);
}
inline std::uint32_t Settler_With_Turns(std::uint32_t g, int turns) {
  return (g & ~0xF00000u) | ((static_cast<std::uint32_t>(turns) & 0xFu) << 20);
}

// Spy counter byte (player byte 3671 + other): bits 0-5 count, 6-7 mission.
inline int Spy_Count(std::uint8_t b) {
  return b & 0x3F;
}
inline int Spy_Mission(std::uint8_t b) {
  return (b >> 6) & 0x3;
}
inline std::uint8_t Make_Spy_Byte(int count, int mission) {
  return static_cast<std::uint8_t>((count & 0x3F) | ((mission & 0x3) << 6));
}
