// The technology tree completed at start-up (applications linked into their
// fields, application kinds, names by language) and the starting technology
// of a new player.
#pragma once
#include <cstdint>

// Completes the tables; once at start-up.
void Init_Tech();
// Points every name and description at the current language's texts.
void Load_Tech_Names();
bool Tech_Is_Legal_For_Player(int player, int application);
// The starting technology of a new player.
void Init_Player_Tech(int player);
// Makes one listed application researchable when none is.
void At_Least_One_App_Researchable(int player, const std::int16_t* applications, int count);

// The technology names are read into techname_seg of the game arrays.
constexpr int TECHNAME_SEG_SIZE = 30000;
