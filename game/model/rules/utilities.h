// Small helpers the game rules share: random picks of a colony or an empire,
// the capital, star names, the mind-control tests, the technologies found in
// a derelict ship, and the developer checks (key wait and assertion print),
// which never stop the game.
#pragma once
#include <cstdint>

// star mod 5, plus 1 (1..5).
int Star_To_Monster(int star_index);
// The star's name; "Zirodia" (the attackers' home) for any index outside
// 0..NUM_STARS-1.
const char* Star_Name(int star_index);
// A colony of the player, each with equal chance (one draw per colony of
// the player, in slot order); -1 when it owns none.
std::int16_t Pick_Random_Colony(int player_index);
// The lowest colony of the player with the capital (building 9); without
// one, Pick_Random_Colony.
std::int16_t Player_Capitol_World(int player_index);
// An empire still in the game, each with equal chance; -1 none.
std::int16_t Pick_Random_Player();
// What to print in front of a number: the red text style for a negative
// value, else the empty text.
const char* Red_If_Negative_Fmt_String(std::int16_t value);

bool Player_Has_Leader_With_General_Skill_At_Star(int player_index, int skill_row, int star_index);
// A ship of the player at rest at the star with at least the hull size.
bool Player_Has_Ship_Size_Or_Larger_At_Star(int player_index, int hull_size, int star_index);
// Whether the player may take over the colony by mind control: the trait, a
// ship of hull size 2 or more in orbit, no guarding leader of the owner, an
// owner without the trait.
bool Player_Can_Mind_Control_Colony(int player_index, int colony_index);
// The same tests; the first that fails is explained in a message box.
bool Player_Can_Mind_Control_Colony_With_Help(int player_index, int colony_index);
// The technology applications a derelict ship gives the player (at most
// two: a beam weapon and a shield).
void Get_Derelict_Applications(int player_index, std::int16_t* values, std::int16_t* count);

// Empties a memory block of its sub-blocks.
void Release_All_Blocks(std::uint8_t* block);

// Developer checks (Assert_Settings is in settings.h). PFMT does nothing.
// qgetch never waits: it logs one line and returns 0 (no key). __assertqa
// prints and logs the failed expression and goes on.
void PFMT(std::int32_t value);
int qgetch();
void __assertqa(const char* expression, const char* file, int line);
