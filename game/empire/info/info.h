// The Info screen (screen 9): the income and maintenance chart on the left
// and five subscreens on the right (history graph, technology review, race
// statistics, turn summary, reference), chosen by tabs and remembered in the
// player record. The technology review also shows another empire's
// technologies in the race report.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "game/ui/input_loop.h"
#include "game/ui/paged_list.h"

constexpr const char* INFO_ARCHIVE = "INFO.LBX";
constexpr const char* APP_PICS_ARCHIVE = "APP_PICS.LBX";
constexpr const char* DARO_TEXT = "darotext.lbx";
constexpr const char* DARO_TEXT2 = "darotex2.lbx";
constexpr int INFO_PICTURES = 26;
constexpr int INFO_SUBSCREENS = 5;
constexpr int HISTORY_SERIES = 4;
constexpr int HISTORY_LENGTH = 350;
constexpr int CHART_BARS = 7;
constexpr int REVIEW_CATEGORIES = 4;
constexpr int TRAIT_LINES = 31;
constexpr int TRAIT_LINE_TEXT = 64;
constexpr int REFERENCE_CATEGORIES = 16;
constexpr int REFERENCE_TOPICS = 60;
constexpr int HOW_TO_LIST = 15;

enum : int {
  SUBSCREEN_HISTORY = 0,
  SUBSCREEN_REVIEW = 1,
  SUBSCREEN_RACES = 2,
  SUBSCREEN_TURN = 3,
  SUBSCREEN_REFERENCE = 4,
};

// Texts of "darotext.lbx" the screen reads.
enum : int {
  DT_HISTORY_TITLE = 5,
  DT_REVIEW_TITLE = 6,
  DT_RACES_TITLE = 7,
  DT_TURN_TITLE = 8,
  DT_REFERENCE_TITLE = 9,
  DT_CATEGORIES = 10,
  DT_HOW_TO = 11,
  DT_CATEGORY_PAGE = 12,
  DT_HOW_TO_PAGE = 13,
  DT_ELIMINATED = 14,
  DT_EMPTY_SLOT = 15,
  DT_NO_MESSAGES = 16,
  DT_CHART_INCOME = 17,
  DT_CHART_EXPENSES = 18,
  DT_INCOME_UNIT = 19,
  DT_EXPENSE_FIRST = 20,
  DT_TURN_SUBTITLE = 26,
  DT_NET_INCOME = 27,
};

// The screen's state kept between visits.
extern std::uint8_t* cur_plyr_ptr_pictures[INFO_PICTURES];
extern std::int16_t info_subscreen;
extern std::int16_t race_statistics_page;
extern std::int16_t tech_review_category;
extern std::int16_t g_reference_screen_type;
extern std::int16_t g_reference_ix;
// The player whose technologies the review lists (the local player, or the
// reported empire).
extern std::int16_t review_player;
// The subscreen running its loop (-1 none), the reference's page shown and
// the help record whose text its category page shows (-1 none).
extern std::int16_t info_shown_subscreen;
extern std::int16_t reference_page_shown;
extern std::int16_t reference_topic_shown;

// Bits 4..6 of the local player's info preferences, 0..4.
int Get_Plyr_Info_Btns();
// The history switches (bits 0..3).
void Get_Plyr_Hist_Btns(std::int16_t* values);
void Set_Plyr_Hist_Btns(const std::int16_t* values);

// The chart: the player's income and six expenses as percentages of the
// largest; the number of nonzero percentages.
int Initialize_Maintenance_Values(int player_index, std::int16_t* percentages);
// The star date as the screen prints it ("3500.0", "3500,0" other than in
// English).
void Info_Date_Text(std::int32_t date, char* out, int size);

// History graph.
void History_Label_Step(int elapsed, int* step, int* pixels_per_turn, std::int32_t* first_label);
void History_Label_Text(std::int32_t label, char* out, int size);
std::uint64_t Smooth_History_Data(std::uint64_t* values, int i, int n);
// The first of 25, 50, 100, 250, 500, 1000, 2000, 4000, ... strictly above.
std::uint64_t History_Scale(std::uint64_t largest);
// The player's values of the switched-on series, oldest first; their count.
int Build_History_Values(int player_index, const std::int16_t* switches, std::uint64_t* out);

// Race statistics: the trait lines of a player and their help entries.
int Player_Special_Lines(int player_index, char lines[TRAIT_LINES][TRAIT_LINE_TEXT],
                         std::int16_t* help_entries);
// The player's government and trait lines printed from (x, y), one a line
// step, in the current style (nothing for a player not in the game); and
// their help regions appended to the subscreen's help list.
void Print_Player_Specials_To_Bitmap(int x, int y, int player_index);
void Race_Statistics_Specials_Help(int x, int y, int player_index);

// Technology review: fills the list of a category with the review player's
// known applications (entries taken from the given array).
void Init_Tech_Review_List(s_list_header* list, s_list_entry* entries, int capacity, int category);

// Reference: the categories offered (their numbers), and a topic list of the
// help archive (titles and help records, sorted by title for a category).
int Offered_Reference_Categories(std::int16_t* numbers);
int Reference_Topics(int entry, char titles[][81], std::int32_t* records, int capacity,
                     bool sorted);

// The subscreens: each returns the field that closed it (a tab or the exit)
// or 0 for a full redraw.
int History_Subscreen(int first_field);
int Tech_Review_Subscreen(int first_field);
int _Tech_Review_Subscreen(std::uint8_t** pictures, int first_field, int player_index);
int Race_Stats_Subscreen(int first_field);
int Turn_Summary_Subscreen(int first_field);
void Init_Info_Turn_Summary_List(s_list_header* list, s_list_entry* entries, int capacity,
                                 int count);
int Reference_Subscreen(int first_field);

// Shared drawing of the subscreens.
struct s_drop_area {
  std::int16_t x1, y1, x2, y2;
};
void Draw_Drop_Area(const s_drop_area& area);
void Draw_Multiple_Drop_Areas(const s_drop_area* areas, int n);
// The player colours of the info screen: the palette of the screen's
// picture 1 taken, every colour marked changed (each player's ramp follows
// its banner colour as it is drawn).
void Set_Up_Player_Colors(std::uint8_t** pictures);
// Every pixel of the picture whose colour c lies in low..high becomes
// ramp[c - low].
void Colorize_Bitmap(std::uint8_t* bitmap, const std::uint8_t* ramp, int low, int high);
void Subscreen_Title(int message);
void Introduce_Subscreen();
// One step of the pulse of the lists' arrow and highlight colour (191).
void Cycle_Info_Highlight();
// The frame of a subscreen while nothing is chosen: the auto function shows
// a frame of its own, and the loop presents the page once more.
Loop_Step Info_Idle_Frame();
// A box (a help entry) asked for the whole screen to be drawn again: the
// request is taken.
bool Info_Redraw_Requested();
// A subscreen's input loop, frames of 2 ticks: the answer gets each field
// chosen (a right click as the field itself) and an idle frame runs while
// nothing is. True when it ended on a redraw request (a box closed over the
// page): the subscreen then returns 0 and the Info screen draws everything
// again.
template <class Answer>
bool Run_Info_Loop(Answer&& answer) {
  bool redraw = false;
  Run_Input_Loop(
      2,
      [&](int field) {
        if (Info_Redraw_Requested()) {
          redraw = true;
          return Loop_Step::kLeave;
        }
        const int input = std::abs(field);
        return input == 0 ? Info_Idle_Frame() : answer(input);
      },
      Page_Toggle::kPlain);
  return redraw;
}
// Set when the turn summary opens a colony: the Info screen gives way to it.
extern bool info_opened_colony;
extern const std::uint8_t info_normal_color[8];
extern const std::uint8_t info_high_color[8];
extern const std::uint8_t info_red_color[8];
extern const std::uint8_t info_tok_hack_color[8];
extern std::uint8_t info_dark_color[8];
// A message of "darotext.lbx" (or "darotex2.lbx") in the language.
const char* Info_Text(int message, bool second = false);
