// Questions about what lies at a star, who owns it, and what an empire has
// or knows there. They read the records and change nothing (but the one
// setter, Set_All_Visited_Flags). A star argument is an index 0..71.
#pragma once
#include <cstdint>

struct s_player;
struct s_star;

// What is at a star.
bool Empty_System(int star_index);
// Filled orbit slots of any planet type.
int N_Satellites(int star_index);
// Filled slots holding a planet proper (type 3).
int N_Planets_In_System(int star_index);
bool No_Planets_In_System(int star_index);
int N_Food_Planets_In_System(int star_index);
// Not a black hole.
bool Habitable_Spectral_Class(int star_index);
// Some planet of the star has a colony or an outpost.
bool Is_Colony_Star(int star_index);
bool Has_Colony(int star_index);
// At least one outpost and no full colony.
bool Star_Is_Outpost_Star(int star_index);
// The player whose home planet lies at the star, -1 none.
std::int16_t Players_Home_Star(int star_index);
bool Is_Home_Star(int star_index);
// The star of the player's home planet, -1 none.
std::int16_t Player_Home_Star(int player_index);
// The special star, by its name.
bool Star_Is_Vorun(int star_index);
std::int16_t Planet_Index(int star_index, int slot);
// Type of the planet in the slot, 0 for an empty slot.
std::int16_t Planet_Type(int star_index, int slot);
// The planet's 0-based position among its star's planets.
std::int16_t Planet_Number(int planet_index);
bool Planet_Has_Outpost(int planet_index);
// The star of the colony's planet; -1 for a negative colony or one without
// a planet.
std::int16_t Star_Id_From_Colony_Id(int colony_index);

// Owners and contacts.
int N_Colony_Owners(int star_index);
// counts[p] = colonies of player p at the star; out_owners = players with a
// count. With only_known, a colony counts only when its owner is the local
// human or an empire the human has met.
void Colony_Owners(int star_index, std::int16_t* counts, std::int16_t* out_owners, bool only_known);
// The local human when it has a colony there, else the empire with the most
// colonies (lowest number on a tie), -1 none; empires the human has not met
// count only for an omniscient player.
std::int16_t Star_Owner(int star_index, int player_index);
bool Enemy_Has_Colony_At_Star(int star_index);
bool Player_Has_Colony(int player_index, int star_index);
bool Player_Has_Outpost(int player_index, int star_index);
bool Contact_With_Player(int player_index, int other);
bool Contact_With_One_Colony(int star_index);
// Humans still in the game.
int Get_N_Remaining_Humans();

// Gates, nets and knowledge.
bool Player_Has_Stargate(int player_index, int star_index);
bool Player_Has_Jumpgate(int player_index, int star_index);
bool Player_Has_Artemis_Net(const s_player* empire, const s_star* system);
bool Player_Has_Dimensional_Portal(const s_player* empire, const s_star* system);
bool Star_Has_Artemis_Net(const s_star* system);
bool Star_Has_Dimensional_Portal(const s_star* system);
bool Player_Has_Visited(int player_index, int star_index);
bool Player_Sighted_Monster(int player_index, int star_index);
// A leader with galactic lore, or the omniscient trait.
bool Player_Is_Omniscient(int player_index);
// The local human has explored every star.
void Set_All_Visited_Flags();
