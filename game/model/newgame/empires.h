// The empires of a new game: race, names, banner and starting values of each
// computer empire, and the character of every empire (diplomatic
// personality, objective and two design themes) drawn from its race, its
// traits and the difficulty; and a human empire handed to the computer.
#pragma once
#include <cstdint>

#include "game/model/player.h"

constexpr int NUM_PERSONALITY_RACES = NUM_RACES;
constexpr int PERSONALITY_ROLLS = 10;
constexpr int NUM_OBJECTIVES = 6;
constexpr int NUM_FIRST_THEMES = 4;
constexpr int NUM_SECOND_THEMES = 7;
constexpr int MAX_WEIGHT_SUM = 1000;

// The diplomatic personality of an empire by its race and a roll 0..9.
extern const std::uint8_t race_personality_table[NUM_PERSONALITY_RACES][PERSONALITY_ROLLS];

// The weights of the character draws of one empire.
struct s_character_weights {
  int objective[NUM_OBJECTIVES];
  int first_theme[NUM_FIRST_THEMES];
  int second_theme[NUM_SECOND_THEMES];
};
// The starting weights changed by the empire's traits (value form), the
// difficulty and its personality.
s_character_weights Character_Weights(const std::int8_t* race_specials, int difficulty,
                                      int personality);
// A weighted draw: while the weights sum above 1,000 each is halved; then
// Random (sum) picks the first index whose running total reaches it.
int Weighted_Draw(int* weights, int n);

// Race, names, banner, traits and starting values of every empire, then
// their character, contacts and relations.
void Init_Players();
void Init_NPC_Personalities_Objectives_Themes();

// The computer takes over the empire: a new objective, its designs, empty
// build queues.
void Make_Player_Into_AI(int player_index);
// The hot key that hands a single-player game to the computer.
void Make_All_AI_Game();
