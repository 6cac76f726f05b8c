// The score of an empire (eight terms and the race picks' percentage), the
// score screen at the end of a game and the hall of fame kept in "HOF.TZ".
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/game_file.h"
#include "game/model/player.h"

constexpr int HOF_ENTRIES = 10;
constexpr int HOF_TEXT = 20;
constexpr std::int16_t HOF_VERSION = 130;
constexpr int HOF_DIFFICULTIES = 5;
constexpr int SCORE_PICTURES = 16;
constexpr int SCORE_RACE_PICTURES = NUM_STOCK_RACES;
constexpr const char* SCORE_ARCHIVE = "SCORE.LBX";
// The score screen's palette, and the colour of each race's chip among the
// colonists (its initial printed over it in the screen's text colours).
constexpr int SCORE_SCREEN_PALETTE = 12;
constexpr int SCORE_RACE_CHIPS = NUM_RACES;
constexpr std::uint8_t SCORE_RACE_CHIP_COLORS[SCORE_RACE_CHIPS] = {
    0x98, 0xB5, 0x92, 0xA4, 0x9E, 0xAA, 0x0F, 0xC6, 0xCE, 0xD6, 0xDE, 0xE6, 0xEE, 0xF6};

// The hall-of-fame file: the table as it is stored.
#pragma pack(push, 1)
struct s_hof {
  std::int16_t version;
  char name[HOF_ENTRIES][HOF_TEXT];
  std::int16_t score[HOF_ENTRIES];
  std::int16_t race[HOF_ENTRIES];
  std::uint8_t difficulty[HOF_ENTRIES];
  char race_name[HOF_ENTRIES][HOF_TEXT];
};
#pragma pack(pop)
static_assert(sizeof(s_hof) == 452);
static_assert(offsetof(s_hof, name) == 2);
static_assert(offsetof(s_hof, score) == 202);
static_assert(offsetof(s_hof, race) == 222);
static_assert(offsetof(s_hof, difficulty) == 242);
static_assert(offsetof(s_hof, race_name) == 252);

struct s_score_pair {
  std::int16_t score, entry;
};

// One population picture: the colony and its unit.
struct s_pop_picture {
  std::int16_t colony, unit;
};

// The terms of a score and what the score screen pictures.
struct s_hi_score {
  std::int16_t scored_player;
  std::int16_t elimination, technology, attackers, special_star, council, captured, population,
      time;
  std::int16_t total, modifier, final_score;
  std::int16_t eliminated_count;
  std::int16_t captured_colonists;
  std::int16_t captured_picture_count;
  std::uint8_t captured_picture_races[SCORE_PICTURES];
  std::int16_t pop_picture_count;
  s_pop_picture pop_pictures[SCORE_PICTURES];
};

// Which of the two screens is running: 0 none, 1 score, 2 hall of fame.
constexpr int SCORE_SCREEN_UP = 1;
constexpr int HALL_OF_FAME_UP = 2;
extern std::int16_t score_screen_up;
extern s_hi_score hi;
extern s_hof hof;
extern std::int16_t entry_to_flash;

// Fills hi's terms, total and final score for the player; the modifier is
// that of hi.scored_player.
void Calculate_Hi_Scores(int player_index);
// The population pictures of the player (hi.pop_pictures), drawn with the
// random sequence left where it was.
void Set_Hi_Score_Pop_Icon_Ids(int player_index);
// Clamps a score worked in 32 bits to the 16 bits it is kept in.
std::int16_t Clamp_Score(std::int64_t v);

// The table: a file is taken only when it is whole and of version 130; its
// texts are cut to 19 characters. Read sorts the entries in ascending order.
bool Parse_HOF(const std::uint8_t* bytes, std::size_t size, s_hof* out);
bool Read_HOF_File();
// 0 on success, else an errno value; the old file stays on a failure.
int Write_HOF_File();
// The default table (written to the file), in descending order of score;
// its draws leave the game's random sequence where it was.
void Create_Default_HOF_File();
// The (score, entry) pairs in ascending order, equal scores by entry.
void Sort_HOF_Scores(s_score_pair* pairs);
void Move_Sorted_HOF_Data();
// The names of the difficulties, copied from the language texts when the
// hall of fame opens (at most 14 characters each).
constexpr int HOF_DIFFICULTY_TEXT = 15;
extern char difficulty_string[HOF_DIFFICULTIES][HOF_DIFFICULTY_TEXT];
void Copy_Difficulty_Names();
// The name of difficulty 0..4; a value outside shows as 0.
const char* Difficulty_Name(int difficulty);
// The place a new score takes in the ascending table (its entry), -1 when
// it is below all ten.
int Hall_Of_Fame_Place(int score);
// Enters the player with the score at the place: the lower entries move
// down, the lowest drops out.
void Enter_Hall_Of_Fame(int place, int player_index, int score);

// The score screen's lines top down (label and value), without the total.
void Score_Lines(char lines[9][96], int values[9], int* count);
// The star date of an empire's elimination as the score screen shows it
// ("3500.2"): its record keeps it in 16 bits, which a star date from 32768
// on fills as an unsigned number.
void Elimination_Date_Text(std::int16_t stored, char* text, int size);
void Draw_Hi_Score_Screen();
int Hi_Score_Screen(int player_index);
void Hall_Of_Fame_Display_Order(s_score_pair* out);
std::int8_t Hall_Of_Fame_Flash_Level();
// The fonts of the race and difficulty columns: in a language other than
// English the largest font (from 4 down to 1) and spacings (from 2 down to
// 1) in which every race name of the table fits 67 pixels and every
// difficulty name 86; in English font 4 with spacing 1 for both.
struct s_hall_fonts {
  int font, race_spacing, difficulty_spacing;
};
s_hall_fonts Hall_Of_Fame_Fonts();
void Draw_Hall_Of_Fame_Screen();
