// What a technology application is worth to an empire, and the computer
// players' weighted choice of the next application to research.
#pragma once
#include <cstdint>

struct s_tech_category {
  std::int16_t weight;
  std::uint8_t keeps_level;  // 0: worth less while a recent one of the kind is known
};
constexpr int NUM_TECH_CATEGORIES = 50;
extern const s_tech_category tech_categories[NUM_TECH_CATEGORIES];

// By field level; levels above the last one used are valued as it.
constexpr int NUM_TECH_LEVEL_VALUES = 30;
constexpr int MAX_VALUED_TECH_LEVEL = 22;
extern const std::int32_t tech_research_level_values[NUM_TECH_LEVEL_VALUES];

// The categories whose best level among the competitors is kept, and those
// best levels (filled by Set_Competition_Tech_Values).
constexpr int NUM_COMPETITION_CATEGORIES = 12;
extern const std::int16_t competition_categories[NUM_COMPETITION_CATEGORIES];
extern std::int16_t best_category[NUM_COMPETITION_CATEGORIES];

// The worth (0 or more) of an application to the empire.
std::int32_t Calc_Tech_Value(int player_index, int application);
// The application to research next (0..211).
int Choose_Tech_Application(int player_index);
// One of the hyper-advanced applications 204..211, by a roll of 20.
int Choose_Hyper_Advanced_Tech();
void Set_Competition_Tech_Values(int player_index);
// The best field level of a category's known applications among the other
// empires (Get_Competition_Tech_Values) or the empire's own.
std::int16_t Get_Competition_Tech_Values(int category, int player_index);
std::int16_t Get_Competition_Player_Tech_Value(int player_index, int category);
bool All_Gray_Boxes_Researched(int player_index);
