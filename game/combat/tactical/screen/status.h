// The battle panel's status: the acting combatant's picture with its shield
// ring, damage bars and crew level on the left; the weapon or special list
// in the middle; on the right the combatant or group under the pointer, or
// the acting combatant's internal systems.
#pragma once
#include <cstdint>
#include <string>

#include "game/combat/tactical/records.h"

// Where the status pictures and lists stand.
constexpr int ACTING_STATUS_X = 14, ACTING_STATUS_Y = 376;
constexpr int TARGET_STATUS_X = 400, TARGET_STATUS_Y = 376;
constexpr int STATUS_LIST_X1 = 114, STATUS_LIST_Y1 = 378, STATUS_LIST_X2 = 263,
              STATUS_LIST_Y2 = 466;
constexpr int STATUS_LINE_Y = 380, STATUS_LINE_STEP = 11;
// What the right status area shows besides a combatant slot.
constexpr int STATUS_SHOWS_GROUP = -1;
constexpr int STATUS_SHOWS_SYSTEMS = 666;

// The colours of the lists' letters that the battle's palette lights: a
// mount that can fire at what the pointer rests on, a mount held, and the
// line telling that a ship has no specials.
constexpr int STATUS_CAN_FIRE_COLOR = 86;
constexpr int STATUS_HELD_COLOR = 74;
constexpr int STATUS_COMBAT_GREEN = 137;
// The colour of the status areas' lines (a system's or a planet's name).
constexpr int STATUS_PANEL_TEXT_COLOR = 29;

// A mount line's state against what lies under the pointer: 0 nothing to
// tell (or the computer commands the ship), 1 the mount can fire at it, 2
// skipped for this turn, 3 held.
constexpr int MOUNT_IDLE = 0, MOUNT_CAN_FIRE = 1, MOUNT_SKIPPED = 2, MOUNT_HELD = 3;
int Mount_Status(int slot, int mount, int hover_slot, int hover_missile);
// Whether the mount has no shot left to give this turn (spent, out of
// ammunition or reloading).
bool Mount_Exhausted(int slot, int mount);
// The count and the text of a mount's line ("" for an empty mount).
int Mount_Line_Count(int slot, int mount);
std::string Mount_Line_Text(int slot, int mount);
// The planet's line of population, tanks and troops.
std::string Planet_Status_Line();

// The combatant and the group under the pointer on the battlefield, -1
// when none.
int Hovered_Combatant();
int Hovered_Missile();

// The shield ring around a status picture: one ring for every two steps of
// ten points of a facing's maximum (rounded up, and one step more), five at
// most, none without a shield. The ring count has its steps of strength, and
// each facing's quarter is drawn in the shade of its strength: 0 at or above
// every step, one further down for every step above it, and the last shade
// (spent) below them all. The shades are interface colours, alike in every
// palette: white, light blue, cyan, yellow, orange, red.
constexpr int MAX_SHIELD_RINGS = 5;
constexpr int SHIELD_RING_SHADES = 6;
inline constexpr std::uint8_t SHIELD_RING_COLORS[SHIELD_RING_SHADES] = {5, 14, 10, 9, 12, 6};
int Shield_Rings(int shield_max);
int Shield_Ring_Shade(int shield_max, int strength);

// The status picture of a combatant: its picture at its facing in a
// 98 x 98 bitmap (built in `status`, with `work` as scratch), ringed by its
// shield while it has one and the generator works. False, and nothing to
// draw, when the picture is missing or does not fit.
constexpr int STATUS_PICTURE_SIZE = 98;
bool Build_Ship_Status_Picture(const s_combat_ship& c, std::uint8_t* picture, std::uint8_t* work,
                               std::uint8_t* status);
void Draw_Ship_Status(int x, int y, int slot);
void Draw_Grey_Damage_Bars(int x, int y, int slot);
void Draw_Crew_Level_Stars(int slot, int x, int y);
void Draw_Weapon_Status_Display(int hover_slot, int hover_missile);
void Draw_Special_Status_Display();
void Draw_Internals_Display(int x, int y);
void Draw_Missile_Status(int m, int x, int y);
// A group's count and unit word ("3 missiles", "2 Interceptors").
std::string Group_Count_Text(int m);
// The whole status of the panel for this frame (left, middle and right).
void Draw_Status_Panels();
// The acting combatant's status on the left.
void Draw_Acting_Status();
// The list in the middle and the right status: what lies under the pointer,
// else the acting combatant's internal systems.
void Draw_Hover_Status();
