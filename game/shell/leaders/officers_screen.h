// The leaders screen (screen 29): the human's ship officers or colony
// leaders, four rows at most, with portrait, name, cost or upkeep, post and
// skills; hiring waiting offers, posting a leader to a ship or a star,
// taking one off its post (limbo until the screen closes), dismissal; the
// ships of a fleet as big icons or the star system a leader would govern,
// above a small galaxy map on which stacks and stars are picked.
#pragma once
#include <cstdint>

#include "engine/mouse/mouse.h"
#include "game/model/leader.h"
#include "game/services/shell.h"

constexpr const char* OFFICER_ARCHIVE = "OFFICER.LBX";

// Pictures of the leaders screen's archive.
enum : int {
  OFFICER_BACKGROUND = 0,
  OFFICER_FLEET_HEADER = 1,
  OFFICER_COLONY_HEADER = 2,
  OFFICER_COLONY_BUTTON = 3,
  OFFICER_SHIP_BUTTON = 4,
  OFFICER_UP_BUTTON = 5,
  OFFICER_DOWN_BUTTON = 6,
  OFFICER_PREVIOUS_BUTTON = 7,
  OFFICER_NEXT_BUTTON = 8,
  OFFICER_HIRE_BUTTON = 9,
  OFFICER_POOL_BUTTON = 10,
  OFFICER_DISMISS_BUTTON = 11,
  OFFICER_RETURN_BUTTON = 12,
  OFFICER_CANCEL_HIRE_BUTTON = 13,
  OFFICER_SELECTED_FRAME = 14,
  OFFICER_SCANNED_FRAME = 15,
  OFFICER_SCROLL_THUMB = 16,
  OFFICER_HIRE_REPLACEMENT = 17,
  OFFICER_DULL_HIRE = 18,
  OFFICER_DULL_POOL = 19,
  OFFICER_DULL_DISMISS = 20,
  OFFICER_PORTRAITS = 21,          // + portrait, full size
  OFFICER_SKILL_ICONS = 88,        // + skill pair (27)
  OFFICER_SMALL_SHIP_ICONS = 115,  // + small-icon slot (15)
  OFFICER_MAP_STARS = 130,         // + star colour (11)
  OFFICER_WINDOW = 141,
  OFFICER_BRIGHT_WINDOW = 142,
  OFFICER_DARK_PORTRAITS = 143,    // + portrait
  OFFICER_MEDIUM_PORTRAITS = 210,  // + portrait
  OFFICER_SMALL_PORTRAITS = 277,   // + portrait
  OFFICER_ARCHIVE_ENTRIES = 277 + NUM_LEADERS,
};

constexpr int OFFICER_ROWS = 4;
constexpr int NUM_SKILL_PAIRS = NUM_SKILL_ROWS / 2;

// Button modes.
enum : std::int16_t {
  OFFICER_MODE_NORMAL = -1,
  OFFICER_MODE_HIRE = 0,
  OFFICER_MODE_POOL = 1,
  OFFICER_MODE_DISMISS = 2,
};

extern std::int16_t officer_button_mode;
// The pointer of hire mode, asking whom to hire: the arrow with a small
// cross, pointing with its tip.
extern s_mouse_list mouse_list_who[1];
// Sets the button mode and its pointer (the hire pointer in hire mode, the
// arrow in every other).
void Set_Officer_Button_Mode(int mode);
extern std::int16_t officer_selected;
extern std::int16_t officer_scanned;
extern std::int16_t officer_id_list[NUM_LEADERS];
extern std::int16_t n_fltscrn_officers;
// Every leader's location when the screen opened.
extern std::int16_t officers_original_star_id[NUM_LEADERS];
extern std::int16_t officers_original_ship_id[NUM_LEADERS];
// Per shown row: the help fields of its skills and the skill rows they
// stand for (-1000 none).
extern s_officer_skill_help officer_skill_help[OFFICER_ROWS];
// The shown big icon selected for a post, -1 none.
extern std::int16_t officer_big_icon_selected;

bool Is_Fleet_Officer_Screen();
// The leaders of the kind shown that the human owns in every status but
// dead and out of play, in leader order, at most four.
void Build_Captain_Id_List();
// Some leader of the kind shown waits as an offer to the human.
bool Leaders_In_Hiring_Pool();

// The rules of the screen's buttons (each shows its boxes and returns
// whether it changed anything).
bool Do_Hire_Officer(int leader);
// The target is a ship in ship-officer mode, a star in colony-leader mode.
bool Assign_Captain(int leader, int target);
bool Move_Officer_To_Limbo(int leader);
bool Dismiss_Officer(int leader);
void Find_Selected_Leader(int leader);
// A colony leader who left its star at opening has its old star recomputed.
void Check_For_Colony_Calculation_Update();
// The screen's boxes: 0, 2 and above 5 a message, 1 a confirmation (its
// answer, else -1), 3 a warning, 5 a timed box without title; 4 shows
// nothing. The screen is redrawn afterwards.
int Officer_Screen_User_Box(const char* text, int type);
void Officer_Screen_Text_Box(const char* title, const char* text);
// The leader's name with its epithet as the boxes print it.
void Officer_Name_With_Epithet(int leader, char* out, int size);

// The pictures the screen has loaded (portraits by leader, skill icons by
// pair), null where none is loaded.
extern std::uint8_t* officer_skill_icons[NUM_SKILL_PAIRS];
extern std::uint8_t* officer_portraits[NUM_LEADERS];
extern std::uint8_t* officer_dark_portraits[NUM_LEADERS];
// The portraits' own block inside the screen block, emptied before the
// shown leaders' portraits are loaded again (after a hire or a dismissal).
extern std::uint8_t* officer_pictures_screen_seg;

// The skill rows the leader has, its special skills first, then the
// general ones, in row order; returns the count (at most max).
int Officer_Skill_Rows(int leader, std::int16_t* rows, int max);
// The skill's name and help text from the skill description archive of
// the language (bounded copies; empty when missing).
const char* Get_Skill_Description_LBX_Name();
void Load_Officer_Skill_Name_Descriptions();
const char* Officer_Skill_Name(int row);
// The help text of the skill row formatted for the leader.
void Officer_Skill_Help_Text(int row, int bonus, int leader, char* out, int size);
void Print_Officer_Skill_Help(int row, int bonus, int leader);
int Get_Skill_Data_Max_Pixel_Width(int leader);

// The skill icons loaded into the block; one icon (by skill pair) drawn for
// a skill line at y; a travelling leader's arrival time on its portrait.
void Reload_Officer_Skill_Icons(std::uint8_t* block);
void Draw_Skill_Icon(int x, int y, int pair);
void Print_ETA_On_Officer_Picture(int leader, int x, int y, int width);

// The data of one leader: row 0..3 of the screen, -1 in a popup.
void Print_Officer_Data(int row, int leader, int text_x, int text_y, int portrait_x, int portrait_y,
                        int portrait_width, int portrait_height, int text_width, int ignored);
void Wrapper_For_Offscrn_Data(int row, int leader);
// The hidden skill fields of a leader's rows (out: five fields and rows).
void Add_Skill_Description_Help_Fields(int x, int y, int ignored, int leader,
                                       s_officer_skill_help* out);
// The post line of a leader.
void Officer_Post_Text(int leader, bool on_screen, char* out, int size);
// The figure under the cost or upkeep heading: an offer's hiring cost, else
// the upkeep (or the no-upkeep text), in the language's money unit.
void Officer_Price_Text(int leader, char* out, int size);

void Officers_Screen();
// The screen's parts: the skill help fields of the four rows, whether a
// leader and a ship of the list are chosen, the headers of the two kinds,
// every leader's location copied as the location at opening.
void Wrapper_For_Offscrn_Help_Fields();
bool Captain_And_Ship_Icon_Selected();
void Draw_Offscrn_Colony_Window();
void Draw_Offscrn_Fleet_Ship_Window();
void Save_Officers_Original_Colony_Id();
void Save_Officers_Original_Ship_Id();
// The screen's redraw function, the library's auto function while it is up.
void Draw_Officer_Screen();
