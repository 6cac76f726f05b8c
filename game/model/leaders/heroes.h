// Leaders found in the galaxy: those marooned at stars, who join the first
// empire to reach them, and the rescued hero who comes with the hero ship
// when an empire beats the guardian of the special star.
#pragma once
#include <cstdint>

// The first leader marooned at the star (out, -1 none) joins the player when
// it has room for one more of its kind, else leaves the game; true when it
// joined.
bool Marooned_Hero_At_Star_Can_Join(int star_index, std::int16_t* out_leader, int player_index);

// The reward for beating the guardian: the hero ship with its hero (when the
// player has room for him), application 47 and up to three applications of
// the unlinked field, listed in out_applications (count in out_count).
void Give_Player_Divevi_Special(int player_index, std::int16_t* out_applications,
                                std::int16_t* out_count);
// Replaces the guardian's ship by the hero ship of the player; -1 when there
// is no guardian.
int Assign_Divevi_Ship_To_Player(int player_index);
// Up to n of the available applications, drawn, given and appended to list.
void Get_Random_Zirodoz_Tech(int player_index, int n, std::int16_t* list, std::int16_t* count);
// The applications of the unlinked field the player may still get.
void Get_Available_Zirodoz_Tech(int player_index, std::int16_t* list, std::int16_t* count);

// The text of the rescue: whether the hero came, then one line per
// application given.
void Make_Divevi_Message(char* out, int out_size, const std::int16_t* applications, int count);
void Rescued_Divevi_Popup(int ignored, const std::int16_t* applications, int count);

// A consistency scan with no effect: every star marked with a marooned
// leader has one waiting there. The number of marked stars without one.
int Assert_Marooned_Leaders();
