// Start-of-turn reports: the records of what each human empire must see or
// decide before it plays a turn (shown one item at a time by the shell,
// game/shell/reports), and the spy reports of the turn.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/colony/building_ids.h"
#include "game/model/messages.h"

// Report kinds (record byte 0) and actions (byte 3).
constexpr std::uint8_t REPORT_OWN_SPY = 1;    // the reader's spy acted
constexpr std::uint8_t REPORT_ENEMY_SPY = 2;  // an enemy spy acted against the reader
constexpr std::uint8_t REPORT_TECH_STOLEN = 0;
constexpr std::uint8_t REPORT_BUILDING_DESTROYED = 1;

// Codes of the pending items (Display_Report_Aux).
constexpr std::uint8_t REPORT_ITEM_NONE = 0;
constexpr std::uint8_t REPORT_ITEM_POPUP = 1;
constexpr std::uint8_t REPORT_ITEM_TECH = 2;
constexpr std::uint8_t REPORT_ITEM_SCREEN = 3;
constexpr std::uint8_t REPORT_ITEM_SUMMARY = 4;
constexpr std::uint8_t REPORT_ITEM_DIPLOMACY = 5;
constexpr std::uint8_t REPORT_ITEM_ATTACKERS = 6;
constexpr std::uint8_t REPORT_ITEM_NEWS = 7;

// The colony base building and the star specials of discoveries.
constexpr int FIRST_PLAYER_SPECIAL = 50;  // 50..89: tens digit the kind, units digit the player
constexpr int FIRST_SHARED_SPECIAL = 90;  // 90..127: kind 10 for every player

// A spy report: the reader, kind and action; for action 1 the planet keeps
// its low byte at 6 and its high byte in the reserved byte 8.
s_report Make_Report(int kind, int reader, int action);
void Set_Report_Planet(s_report& r, int planet_index);
int Report_Planet(const s_report& r);

// Clears the turn's report state (the interesting-event flags, the spy
// reports, the colonisation checks, the shown bits, the attack-seen bits).
void Initialize_Reports();
// The same without the interesting-event flags and the spy reports (a
// network client after receiving the game image).
void Client_Initialize_Reports();
// Appends a report while fewer than 50 exist; later ones are dropped.
void Add_Report(const s_report& r);
// The text of a spy report, cut to size.
void sprintf_report(char* out, std::size_t size, const s_report& r);

// The discovery picture kind of the star's special as the player sees it.
int Draw_Special(int star_index, int player_index);
// The star carries a special found by the player (code 50 or more whose
// units digit is the player).
bool Star_Has_Special_For_Player(int star_index, int player_index);
// The first colony (orbits 4 down to 0) of the player at the star with a
// colony base; -1 none.
std::int16_t Player_Colony_Base_At_Star(int player_index, int star_index);
// The first ship (highest slot first) of the player with the design type at
// the star, status below 5, and (unless include_new) not just built; -1 none.
std::int16_t Player_Ship_Type_At_Star(int player_index, int ship_type, int star_index,
                                      bool include_new);
// Clears the player's just-built flags, sending ships at stars with a
// relocation target there.
void Redirect_Newly_Built_Ships(int player_index);
