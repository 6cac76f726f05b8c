// Per-player settings kept in the star records: relocation targets (where
// ships newly built at the star are sent) and the colony last looked at in
// each system.
#pragma once
#include <cstdint>

// Relocation targets (-1 none).
std::int16_t Relocation(int star_index, int player_index);
bool Star_Has_Relocation(int star_index, int player_index);
void Set_Relocation(int star_index, int player_index, int target);
void Clear_Star_Relocation(int star_index, int player_index);
void Clear_All_Star_Relocations(int player_index);
// Every star that has a target for the player gets the new one.
void Set_All_Star_Relocations(int target, int player_index);
int N_Star_Relocations(int player_index);

// The colony of the player in the remembered orbit, or (when that is no
// longer the player's) the one chosen again; -1 none.
std::int16_t Last_Colony_Selected(int star_index, int player_index);
// Remembers the first orbit whose planet holds a colony (not an outpost) of
// the player; its colony, with its planet in out_planet; -1 (both) none.
std::int16_t Set_Colony_Auto_Select_For_Star(int star_index, int player_index,
                                             std::int16_t* out_planet);
// Remembers the colony's orbit at its star (not for an outpost).
void Set_Last_Colony_Selected(int colony_index, int player_index);
// For the local human at every star: a remembered orbit still holding one of
// its colonies stays; otherwise the first orbit with one of its colonies
// (not an outpost), or -1.
void Set_All_Colony_Auto_Select_Flags();
