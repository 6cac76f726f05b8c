// The races screen (screen 6): the other empires with their portraits,
// relations and treaties, the local player's spies against each and its
// agents at home, moved by picking icons up and dropping them; actions on an
// empire (ignore, report, talk, declare war); and the race report.
#pragma once
#include <cstdint>

constexpr const char* RACES_ARCHIVE = "races.lbx";
constexpr const char* REPORT_ARCHIVE = "racerprt.lbx";
constexpr int RACE_SLOTS = 7;
constexpr int MAX_GROUP_ICONS = 63;
constexpr int RELATION_NAMES = 17;
constexpr int RACES_NO_FIELD = 9999;

// A row of equal icons standing for a count, overlapping when they do not
// fit their rectangle.
struct s_icon_group {
  std::int16_t x1, y1, x2, y2;
  std::int16_t height;
  std::uint16_t total_width;
  std::uint16_t count;
  std::uint16_t icon_width;
  std::uint16_t step;
  std::uint8_t* picture;
};

struct s_icon_group_template {
  std::int16_t x1, y1, x2, y2, height;
};

void Setup_Icon_Group_Data(s_icon_group* group, const s_icon_group_template& t, int count,
                           std::uint8_t* picture, int icon_width);
void Calculate_Icon_Group_Data(s_icon_group* group);
void Draw_Icon_Group(const s_icon_group* group);
// The icons from the one under the pointer to the last, framed in the
// colour; their number.
int Draw_Icon_Group_Cursor(const s_icon_group* group, int pointer_x, int color, bool print);
// The count from the pointer's icon to the last, as the cursor frames it.
int Icon_Group_Cursor_Count(const s_icon_group* group, int pointer_x);
// Moves at most n icons (the source's count at most).
void Move_Icon_Group_Icons(s_icon_group* from, s_icon_group* to, int n);
// Drops the carried icons onto the target: a group holds at most 63, the
// rest stays carried. The number still carried.
int Drop_Icon_Group_Icons(s_icon_group* carried, s_icon_group* target);

// Relations: -100..100 (clamped) to the index of its name and the slider's
// offset from the bar's top.
int Relation_Name_Index(int relation);
int Relation_Slider_Offset(int relation);
// The treaty text of the local player toward p (labels, research and trade
// treaties, tributes), for the language.
void Race_Treaty_Text(int p, char* out, int size);

// One slot of the screen.
struct s_race_display {
  std::int16_t slot, player;
  std::int16_t race;
  std::uint8_t empty, eliminated;
  s_icon_group spies;
  std::int16_t mission;  // 0 none, 1..3 = spy mission 0..2 plus 1
  std::int16_t slider_y;
  std::int16_t bar_field, spy_field;
  std::int16_t relation_name;
};

extern s_race_display race_display[RACE_SLOTS];
extern s_icon_group agent_group;
extern s_icon_group mouse_group;
extern std::int16_t g_in_spy_mode, g_in_who_mode, g_spy_xfer_count;
// Set while the screen runs its loop (for scripted runs).
extern std::int16_t race_screen_up;
extern std::int16_t race_report_up;

void Init_Race_Display_Data();
// Whether slot k says "No contact": an empty slot while the galaxy holds an
// empire not met that it stands for (slots past the galaxy's other empires
// stand for nobody and say nothing), or a shown empire that an omniscient
// player has not met.
bool Race_Slot_Shows_No_Contact(int k);
// Missions, spy numbers and agents back into the player record.
void Update_Spy_Stuff();
void Race_Report_Screen(int player_index);
