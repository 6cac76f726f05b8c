// The ship design screen (screen 3) and its replacement boxes: the player
// edits one design slot of the empire (hull size, picture, name, shield,
// computer, weapon mounts and special systems) with cost and space shown as
// they change, and saves it back or leaves it. The same screen designs the
// target of a refit. The rules of the screen and the boxes are functions of
// their own here, over the design template of the design rules.
#pragma once
#include <cstdint>

#include "game/empire/design/design_rules.h"
#include "game/ui/boxes.h"

inline constexpr const char* DESIGN_ARCHIVE = "DESIGN.LBX";

// A size button that may not be used while a refit is designed.
constexpr std::uint8_t SIZE_BUTTON_REFIT = 244;
constexpr int MAX_DESIGN_CHOICES = 40;
// Frames the plus and minus buttons must be held before they repeat.
constexpr int PLUS_REPEAT_AFTER = 4;
constexpr int MINUS_REPEAT_AFTER = 5;
constexpr int MAX_WEAPON_COUNT = 99;
constexpr int NUM_RACK_CHOICES = 5;
constexpr int DEFAULT_RACK_CHOICE = 1;  // five shots

// The boxes of the screen's parts (screen coordinates, inclusive): its
// background frames them, and their texts keep inside them. The shield's
// lines and the computer's follow each other without a gap: one box holds
// both.
inline constexpr Screen_Box DESIGN_PICTURE_BOX = {16, 51, 111, 141};
inline constexpr Screen_Box DESIGN_DRIVE_BOX = {231, 51, 431, 101};
inline constexpr Screen_Box DESIGN_ARMOR_BOX = {231, 103, 431, 151};
inline constexpr Screen_Box DESIGN_SHIELD_BOX = {434, 51, 628, 151};
inline constexpr Screen_Box DESIGN_WEAPON_BOX = {15, 154, 627, 297};
inline constexpr Screen_Box DESIGN_SPECIAL_BOX = {16, 304, 627, 434};

extern std::uint8_t first_design_screen_call;
extern std::uint8_t changed_design_name;
extern std::int16_t design_size;
extern std::uint8_t add_size_button_flag[NUM_HULL_SIZES];
// Frames mouse button 1 has been held (0 while it is up).
extern std::int16_t design_repeat_counter;
// The weapon box's filters (beam, missile, bomb, special), kept between
// openings.
extern std::uint8_t weapon_filter_on[4];

// The rack sizes offered for a missile mount.
int Rack_Choice_Size(int choice);

// The screen's rules, on the design template, as the local player.
// Whether one more weapon fits into mount m.
bool Design_Weapon_Plus_Fits(int mount);
void Design_Weapon_Plus(int mount);
void Design_Weapon_Minus(int mount);
// One frame of the plus and minus buttons' repeat: the button is held over
// the plus (mount, else -1) or minus (mount, else -1) button.
void Design_Auto_Repeat(bool held, int plus_mount, int minus_mount);
// Hull size change: base space, first picture of the size (the fixed one of
// the largest), recalculation.
void Design_Set_Hull(int hull);
// The picture arrows: steps the variant, wrapping within the hull size;
// renames the design unless its name was changed.
void Design_Step_Picture(int direction);
// The default name of the local player's race for the template's hull and
// picture.
void Design_Default_Name();
// Whether the hull size's picture is fixed (no picture arrows).
bool Design_Picture_Fixed(int hull);
// Which size buttons may be used (refit: none).
void Set_Size_Button_Flags(bool refitting);
bool Design_Can_Be_Built();

// The generic box: rows for the shield (kind 2) or the computer (kind 8).
int Generic_Replacement_Box_Choices(int kind, std::int16_t* rows);
// The special-system box: row 0 none, then every known special in table
// order.
int Special_System_Choices(std::int16_t* rows);
// A special's cost and space as the template would take it: miniaturized
// with the local player's levels for the template's hull.
void System_Added_Cost_And_Space(int special, std::int32_t* cost, std::int32_t* space);
// Puts special s at position (a free one when the position is empty);
// 0 when done, else the main message of the refusal with its text.
int Choose_Special_System(int position, int special, char* text, int size);

// The weapon box; the list is for the choice of the mount replaced_mount.
int Weapon_Choices(const std::uint8_t filters[4], std::int16_t* rows, int replaced_mount);
bool Weapon_Filter_Shows(const std::uint8_t filters[4], int weapon);
bool Mod_Allowed_On_Weapon_Type(int kind, int modification);
// 1 valid, -2 not allowed for the weapon, -3 the missile row without a rack
// weapon or its technology, -6 the player's level is too low.
int Valid_Modifications(int weapon, int modification);
// A modification row is offered (and may be clicked) for the weapon: its
// kind allows it and it is valid.
bool Should_Add_Mod(int weapon, int modification);
// Whether one weapon fits in place of the mount's (-1 none): its unit space
// (with the smallest rack for a rack weapon) and the space used, less the
// mount's space, within the space available; the same for a list of rows.
bool Space_With_Weapon(int weapon, int mount);
void Space_With_Weapons(const std::int16_t* rows, int count, int mount, bool* fits);
// The space of one weapon of the kind with other arcs, and with one more
// modification.
std::int32_t New_Arc_Space(int weapon, int arcs, int rack_size, std::uint16_t modifications);
std::int32_t New_Mod_Space(int weapon, int arcs, int rack_size, std::uint16_t modifications,
                           int modification);
// The modifications after a click on row k (the two factor rows exclude each
// other).
std::uint16_t Toggle_Modification(std::uint16_t modifications, int modification);
// A beam needs an arc.
bool Weapon_Choice_Valid(int weapon, int arcs);
// The mount's new weapon (0 clears it); a former weapon's room is filled
// with as many of the new ones as it holds.
void Apply_Weapon_Choice(int mount, int weapon, int arcs, int rack_size,
                         std::uint16_t modifications);

// The boxes (modal; each returns with the template changed or not).
void Generic_Replacement_Box(int kind);
void Special_Systems_Box(int position);
void Weapons_Replacement_Box(int mount);
// The redraw function of the open box.
void Draw_Open_Box();
// Draws the design screen (the boxes' background).
void Draw_Design_Screen();
// A picture of the design screen's archive while the screen is open (null
// otherwise).
std::uint8_t* Design_Screen_Picture(int entry);
// Draws the design's ship picture centred in the screen's picture box.
void Draw_Design_Picture(std::uint8_t* picture);
// After each input: the name without its surrounding spaces, and the slot's
// name again (its default name when the slot has none) when that leaves it
// empty.
void Keep_Design_Name(int slot);

// The descriptions of the technology description archive of the language:
// one record a special system (entry 1) and a note a weapon (entry 3).
constexpr int TECHDESC_RECORD_SIZE = 100;
constexpr int TECHDESC_SPECIALS = 1;
constexpr int TECHDESC_WEAPONS = 3;
void Special_System_Description(int special, char* out, int size);
void Weapon_Note(int weapon, char* out, int size);
