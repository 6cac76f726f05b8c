// The races screen: portraits, relations and treaties of the other empires,
// the local player's spies against each and its agents at home, moved by
// picking icons up and dropping them; missions chosen by buttons; ignore,
// report, talk and declare war applied by an action button and a click on
// the empire.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/empire/races/races.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/music/music.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/multiplayer.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"
#include "platform/clock.h"

// One entry per screen slot. Slots from active_count (capped at RACE_SLOTS) up are marked empty by
// Init_Race_Display_Data.
s_race_display race_display[RACE_SLOTS];
// agent_group holds the local player's agents. mouse_group holds the icons carried by the pointer.
s_icon_group agent_group;
s_icon_group mouse_group;
// g_in_spy_mode is 1 while icons are carried. g_in_who_mode is 1 while a chosen action waits for a
// click on an empire. All four are listed in initial_races.
std::int16_t g_in_spy_mode = 0;
std::int16_t g_in_who_mode = 0;
// Holds either the cursor's count while hovering over a group or the number still carried after a
// drop.
std::int16_t g_spy_xfer_count = 0;
std::int16_t race_screen_up = 0;

namespace {

// source_slot is kNoSource, kAgentSource, or a slot in 0..RACE_SLOTS-1 that the carried icons came
// from.
constexpr int kNoSource = -2;
constexpr int kAgentSource = -1;
// The longest wait, in BIOS ticks (about a minute), for another machine.
constexpr std::uint32_t kNetWaitTicks = 1092;
// A frame while nothing is chosen.
constexpr int kIdleFrameTicks = 2;

enum : int {
  RACES_BACKGROUND = 0,
  RACES_ARROW = 1,
  RACES_KNOB = 2,
  RACES_BAR = 3,
  RACES_POINTER = 4,
  RACES_WHO_ENGLISH = 5,
  RACES_IGNORE = 6,
  RACES_REPORT = 7,
  RACES_TALK = 8,
  RACES_EXIT = 9,
  RACES_MISSIONS = 10,
  RACES_OVERLAY = 31,
  RACES_PORTRAITS = 32,
  RACES_SPY_ICONS = 46,
  RACES_NETBOX = 59,
  RACES_WAR = 60,
  RACES_WHO_GERMAN = 61,
  RACES_WHO_FRENCH = 62,
  RACES_WHO_ITALIAN = 63,
  RACES_PICTURES = 64,
};

struct s_race_xy {
  std::int16_t x, y;
};
constexpr s_race_xy race_picture[RACE_SLOTS] = {{21, 49},  {21, 156},  {21, 262}, {21, 369},
                                                {544, 50}, {544, 157}, {544, 262}};
constexpr s_race_xy race_bar[RACE_SLOTS] = {{105, 49}, {105, 155}, {105, 262}, {105, 370},
                                            {528, 49}, {528, 156}, {528, 261}};
constexpr std::int16_t race_slider_x[RACE_SLOTS] = {96, 96, 96, 96, 520, 520, 520};
constexpr s_race_xy race_text[RACE_SLOTS] = {{125, 50}, {125, 157}, {125, 262}, {125, 366},
                                             {333, 50}, {333, 157}, {333, 262}};
constexpr s_race_xy race_spies[RACE_SLOTS] = {{121, 98}, {121, 205}, {121, 311}, {121, 417},
                                              {333, 98}, {333, 206}, {333, 311}};
constexpr s_race_xy race_spy_btns[RACE_SLOTS] = {{120, 126}, {120, 233}, {120, 338}, {120, 445},
                                                 {332, 126}, {332, 233}, {332, 338}};
// Each spy group is 187 pixels wide, like mouse_group_data, so the same count lays out with the
// same step whether it is carried or placed.
constexpr s_icon_group_template spy_group_data[RACE_SLOTS] = {
    {121, 98, 307, 122, 25},  {121, 205, 307, 229, 25}, {121, 311, 307, 335, 25},
    {121, 417, 307, 441, 25}, {333, 98, 519, 122, 25},  {333, 206, 519, 230, 25},
    {333, 311, 519, 335, 25}};
constexpr s_icon_group_template agent_group_data = {332, 392, 613, 415, 24};
constexpr s_icon_group_template mouse_group_data = {0, 0, 186, 24, 25};
// The carried icons' picture: its size and its place beside the pointer.
constexpr int kCarriedWidth = 187, kCarriedHeight = 25, kCarriedX = 3, kCarriedY = 2;

constexpr std::uint8_t race_normal_color[8] = {0xB0, 0xB9, 0xB5, 0xB6, 0xB8, 0xB9, 0xB9, 0xBA};
constexpr std::uint8_t race_high_color[8] = {0xB0, 0xBF, 0xB7, 0xB9, 0xBB, 0xBC, 0xBF, 0xBF};
constexpr std::uint8_t banner_color_dark[8] = {0x48, 0x61, 0x96, 0x1A, 0x39, 0x74, 0x9E, 0x49};

enum : int {
  DT_RELATION_FIRST = 33,
  DT_IGNORING = 50,
  DT_NO_CONTACT = 51,
  DT_SPY_BONUS = 52,
  DT_AGENT_BONUS = 53,
  DT_OTHER_ENDED_TURN = 55,
  DT_OTHER_REFUSED = 56,
  DT_ASKING = 76,
  DT_WAIT = 77,
  DT2_DECLARE_WAR = 26,
  DT2_NO_AI_TALK = 27,
};

// Indexed by the picture's number in the races archive. Only the numbers Load_Race_Pictures reads
// are non-null.
std::uint8_t* races_screen_pictures[RACES_PICTURES];
char relation_text[RELATION_NAMES][TEMPLATE_RECORD_SIZE];
// agent_field is RACES_NO_FIELD in who mode, so no input matches the agents then.
int races_exit_field = 0, last_main_field = 0, catch_all = 0, agent_field = RACES_NO_FIELD;
int action_fields[4] = {0, 0, 0, 0};
std::int16_t action_vars[4] = {0, 0, 0, 0};
// -1 means no action, otherwise one of ACTION_IGNORE..ACTION_WAR.
int chosen_action = -1;
int source_slot = kNoSource;
// The picked-up slot's mission, put back when the icons return to that slot.
std::int16_t source_mission = 0;
// 0 means no wait, 1 means asking, and 2 means the other machine answered with a wait. 1 and 2
// show the net box.
int net_state = 0;
// Inputs that change what the screen shows set full_redraw. Full_Race_Redraw clears it.
bool full_redraw = true;
bool races_done = false;

enum : int { ACTION_IGNORE = 0, ACTION_REPORT = 1, ACTION_TALK = 2, ACTION_WAR = 3 };

const Initial_Values initial_races{g_in_spy_mode, g_in_who_mode, g_spy_xfer_count, race_screen_up};

// Out-of-range numbers give null, which Draw_Race_Picture skips.
std::uint8_t* Race_Picture(int n) {
  return n >= 0 && n < RACES_PICTURES ? races_screen_pictures[n] : nullptr;
}

int Shown_Picture_Race(int race) {
  return race >= 0 && race < RACE_PICTURES ? race : 0;
}

// Only the pointer for the current language is loaded, since Load_Race_Pictures asks for this same
// number.
int Who_Pointer() {
  switch (settings.language) {
    case LANGUAGE_GERMAN:
      return RACES_WHO_GERMAN;
    case LANGUAGE_FRENCH:
      return RACES_WHO_FRENCH;
    case LANGUAGE_ITALIAN:
      return RACES_WHO_ITALIAN;
    default:
      return RACES_WHO_ENGLISH;
  }
}

void Draw_Race_Picture(int x, int y, int n) {
  std::uint8_t* p = Race_Picture(n);
  if (p != nullptr) Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
}

// Shown slots are below active_count, have a portrait (not empty) and are not eliminated. Only
// these get spy groups and fields.
bool Contacted(int k) {
  return k < active_count && race_display[k].empty == 0 && race_display[k].eliminated == 0;
}

// The group a field belongs to, its slot in *slot (kAgentSource for the
// agents).
s_icon_group* Get_Spy_Group_For_Field(int field, int* slot) {
  // The agent field is checked first. Slots that are not contacted are skipped, so their left-over
  // spy_field values never match. For any other field, null is returned and *slot is left as it
  // was.
  if (field == agent_field) {
    *slot = kAgentSource;
    return &agent_group;
  }
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (!Contacted(k) || race_display[k].spy_field != field) continue;
    *slot = k;
    return &race_display[k].spies;
  }
  return nullptr;
}

// Gives null for kNoSource.
s_icon_group* Source_Group() {
  if (source_slot == kAgentSource) return &agent_group;
  if (source_slot >= 0 && source_slot < RACE_SLOTS) return &race_display[source_slot].spies;
  return nullptr;
}

// Carried icons go back where they came from.
void Return_Carried(bool restore_mission) {
  // Drops as many carried icons as the source has room for. If the source is full, some stay
  // carried and spy mode stays on. restore_mission puts back the slot's mission as it was at
  // pick-up. The agents have no mission to restore.
  if (g_in_spy_mode == 0) return;
  s_icon_group* source = Source_Group();
  if (source != nullptr) {
    Drop_Icon_Group_Icons(&mouse_group, source);
    if (restore_mission && source_slot >= 0) race_display[source_slot].mission = source_mission;
  }
  if (mouse_group.count == 0) {
    g_in_spy_mode = 0;
    Set_Mouse_List(mouse_list_arrow, 1);
  }
}

// The carried icons at the pointer, the arrow over them and their number:
// a 187 x 25 picture whose top left stands 3 pixels right of and 2 below
// the pointer.
void Redraw_Spy_Mouse(int px, int py) {
  // The window clips drawing to the carried picture's 187 x 25 rectangle.
  const int x = px + kCarriedX, y = py + kCarriedY;
  Set_Window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(x + kCarriedWidth - 1),
             static_cast<std::int16_t>(y + kCarriedHeight - 1));
  Clip_On();
  // mouse_group's step was laid out for its 187-pixel width, so icons spread exactly as they would
  // in a spy group.
  for (int i = 0; i < mouse_group.count; ++i) {
    Draw(static_cast<std::int16_t>(x + i * mouse_group.step), static_cast<std::int16_t>(y),
         mouse_group.picture);
  }
  Draw_Race_Picture(x + 1, y + 1, RACES_ARROW);
  if (mouse_group.count > 1) {
    char n[8];
    std::snprintf(n, sizeof n, "%d", mouse_group.count);
    Set_Font_Style_Outline(2, race_high_color);
    Print(x + 8, y + 4, n);
  }
  Clip_Off();
  Reset_Window();
}

// The carried icons are drawn anew each frame: no picture of them is kept
// that would need clearing.
[[maybe_unused]] void Erase_Mouse_Spies(s_icon_group*) {}

// Picks up the icons under the pointer from the group (of the slot) and
// carries them.
void Move_Spy_Group_To_Mouse(s_icon_group* group, int slot) {
  const int n = std::max<int>(Icon_Group_Cursor_Count(group, Pointer_X()), 1);
  Move_Icon_Group_Icons(group, &mouse_group, n);
  source_slot = slot;
  source_mission = slot >= 0 ? race_display[slot].mission : 0;
  g_in_spy_mode = 1;
  Set_Mouse_List(mouse_list_none, 1);
}

// Drops the carried icons into the group; the arrow comes back once all are
// dropped.
void Move_Spy_Group_From_Mouse(s_icon_group* group) {
  // Example: 5 carried onto a group of 60 with a limit of 63 leaves 2 carried, and spy mode stays
  // on.
  g_spy_xfer_count = static_cast<std::int16_t>(Drop_Icon_Group_Icons(&mouse_group, group));
  if (mouse_group.count == 0) {
    g_in_spy_mode = 0;
    Set_Mouse_List(mouse_list_arrow, 1);
  }
}

// A contacted empire without a mission gets mission 3.
void Adjust_Spy_Mission_Data() {
  // Mission 0 means none. The buttons set 1..3, so 3 is the third button's mission.
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (Contacted(k) && race_display[k].mission == 0) race_display[k].mission = 3;
  }
}

void Load_Race_Texts() {
  // Copies the relation names once per visit to the screen, each truncated to
  // TEMPLATE_RECORD_SIZE.
  for (int i = 0; i < RELATION_NAMES; ++i) {
    std::snprintf(relation_text[i], sizeof relation_text[i], "%s",
                  Info_Text(DT_RELATION_FIRST + i));
  }
}

// Empty slots draw nothing. Eliminated empires get the overlay over their portrait. Each portrait
// is framed by two boxes, and its four corners are dotted in the banner's dark colour.
void Draw_Race_Photos() {
  for (int k = 0; k < RACE_SLOTS; ++k) {
    const s_race_display& d = race_display[k];
    if (d.empty != 0) continue;
    const int x = race_picture[k].x, y = race_picture[k].y;
    Draw_Race_Picture(x, y, RACES_PORTRAITS + Shown_Picture_Race(d.race));
    if (d.eliminated != 0) Draw_Race_Picture(x, y, RACES_OVERLAY);
    const int banner = player[d.player].banner & 7;
    Box(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 76, 88, 1,
        BANNER_COLOR_HIGH[banner]);
    Box(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 74, 86, 1,
        BANNER_COLOR_LOW[banner]);
    for (const s_race_xy c :
         {s_race_xy{0, 0}, s_race_xy{75, 0}, s_race_xy{0, 87}, s_race_xy{75, 87}}) {
      Dot(static_cast<std::int16_t>(x + c.x), static_cast<std::int16_t>(y + c.y),
          banner_color_dark[banner]);
    }
  }
}

// Every non-empty slot gets its emperor's name under the portrait. Then a slot shows either the
// no-contact text or its treaty text. Empty and eliminated slots never get treaty text. The
// bonuses are computed once for the local player and printed as percentages.
void Draw_Race_Text() {
  for (int k = 0; k < RACE_SLOTS; ++k) {
    const s_race_display& d = race_display[k];
    const int tx = race_text[k].x, ty = race_text[k].y;
    char name[EMPEROR_NAME_LEN + 1] = "";
    if (d.empty == 0) {
      std::snprintf(name, sizeof name, "%.*s", EMPEROR_NAME_LEN, player[d.player].emperor_name);
    }
    Set_Font_Style_Outline(2, race_high_color);
    if (d.empty == 0) {
      Squeeze_Centered_Print(race_picture[k].x, race_picture[k].y + 76, name, 76);
    }
    // Race_Slot_Shows_No_Contact can be true for an empty slot, so the text can stand where no
    // portrait is.
    if (Race_Slot_Shows_No_Contact(k)) {
      Set_Font_Style(4, race_normal_color);
      Print_Centered(tx + 91, ty + 10, Info_Text(DT_NO_CONTACT));
      continue;
    }
    if (d.empty != 0) continue;
    if (d.eliminated != 0) continue;
    char treaty[400];
    Race_Treaty_Text(d.player, treaty, sizeof treaty);
    Set_Font_Style(2, race_normal_color);
    Squeeze_Paragraph_Centered(tx, ty, 182, 43, treaty, 0);
  }
  std::int16_t spy_bonus = 0, agent_bonus = 0;
  Compute_Spy_Bonuses(PLAYER_NUM, &spy_bonus, &agent_bonus);
  char text[TEMPLATE_RECORD_SIZE + 16];
  Set_Font_Style(3, race_normal_color);
  std::snprintf(text, sizeof text, "%s%hi%%", Info_Text(DT_SPY_BONUS), spy_bonus);
  Squeeze_Centered_Print(417, 372, text, 98);
  std::snprintf(text, sizeof text, "%s%hi%%", Info_Text(DT_AGENT_BONUS), agent_bonus);
  Squeeze_Centered_Print(519, 372, text, 97);
}

// Active slots show the bar and the knob at slider_y. Other slots show only a knob, 75 pixels
// below the bar's top.
void Draw_Relations_Sliders() {
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (k < active_count) {
      Draw_Race_Picture(race_bar[k].x, race_bar[k].y, RACES_BAR);
      Draw_Race_Picture(race_slider_x[k], race_display[k].slider_y, RACES_KNOB);
    } else {
      Draw_Race_Picture(race_slider_x[k], race_bar[k].y + 75, RACES_KNOB);
    }
  }
}

// The exit button comes first and the four radio buttons after it. The last field made is returned
// and becomes last_main_field, the line that Clear_Fields_Above keeps. With no active empire,
// action_fields stay 0, and Handle_Race_Input skips those.
int Setup_Main_Fields() {
  races_exit_field =
      Add_Button_Field(535, 433, "", Race_Picture(RACES_EXIT), "\x1b", SOUND_BUTTON_CLICK);
  for (auto& v : action_vars) v = 0;
  if (active_count <= 0) {
    for (auto& f : action_fields) f = 0;
    return races_exit_field;
  }
  // Index order ignore, report, talk, war matches ACTION_IGNORE..ACTION_WAR.
  const s_race_xy places[4] = {{429, 444}, {429, 423}, {334, 423}, {334, 444}};
  const int art[4] = {RACES_IGNORE, RACES_REPORT, RACES_TALK, RACES_WAR};
  const char* const keys[4] = {"I", "R", "A", "D"};
  for (int a = 0; a < 4; ++a) {
    action_fields[a] = Add_Radio_Button_Field(places[a].x, places[a].y, "", Race_Picture(art[a]),
                                              &action_vars[a], keys[a], SOUND_BUTTON_CLICK);
  }
  return action_fields[3];
}

// Removes every field above the main ones, then adds the agent field and, for each contacted slot,
// three mission buttons that write 1..3 into d.mission, a spy field and a bar field. Callers add
// catch_all again afterwards because this removes it.
void Setup_Race_Display_Fields() {
  if (active_count <= 0) return;
  Clear_Fields_Above(last_main_field);
  agent_field = Add_Hidden_Field(328, 386, 613, 415, "", -1);
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (!Contacted(k)) continue;
    s_race_display& d = race_display[k];
    const int bx = race_spy_btns[k].x, by = race_spy_btns[k].y;
    const int offsets[3] = {0, 76, 149};
    // Button m of slot k uses picture RACES_MISSIONS + 7 * m + k, which gives the 21 pictures
    // loaded.
    const int art[3] = {RACES_MISSIONS + k, RACES_MISSIONS + 7 + k, RACES_MISSIONS + 14 + k};
    for (int m = 0; m < 3; ++m) {
      Add_Multi_Button_Field(bx + offsets[m], by, "", Race_Picture(art[m]), &d.mission, m + 1, "",
                             SOUND_WINDOW_CLICK);
    }
    const int sx = race_spies[k].x, sy = race_spies[k].y;
    d.spy_field =
        static_cast<std::int16_t>(Add_Hidden_Field(sx, sy - 6, sx + 187, sy + 25, "", -1));
    d.bar_field = static_cast<std::int16_t>(Add_Hidden_Field(
        race_bar[k].x - 6, race_bar[k].y - 6, race_bar[k].x + 8, race_bar[k].y + 88, "", -1));
  }
}

// Each contacted empire's half-screen row, 320 x 89 pixels, becomes its spy_field. Mission, bar
// and agent fields are left out, so a click can only pick an empire.
void Setup_Race_Who_Fields() {
  if (active_count <= 0) return;
  Clear_Fields_Above(last_main_field);
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (!Contacted(k)) continue;
    const int x = k < 4 ? 0 : 320;
    const int y = race_picture[k].y;
    race_display[k].spy_field =
        static_cast<std::int16_t>(Add_Hidden_Field(x, y, x + 319, y + 88, "", -1));
  }
  agent_field = RACES_NO_FIELD;
}

// Runs as the auto function and by direct calls. The back page restores the still parts, and the
// changing parts are drawn over them: spy groups, the hover cursor, the relation name, ignoring
// marks, the carried icons or who pointer, and the net box.
void Draw_Race_Screen() {
  const int field = Scan_Input();
  const int px = Pointer_X(), py = Pointer_Y();
  Copy_Back_To_Off();
  for (int k = 0; k < RACE_SLOTS; ++k) {
    s_race_display& d = race_display[k];
    if (!Contacted(k)) continue;
    Draw_Icon_Group(&d.spies);
    if (g_in_who_mode != 0) {
      // In who mode only a frame around the hovered portrait is drawn for that slot.
      if (field != 0 && field == d.spy_field) {
        Box(race_picture[k].x, race_picture[k].y, 76, 88, 1, 255);
      }
      continue;
    }
    // The cursor shows only while carrying or over a group with icons. Its count is kept in
    // g_spy_xfer_count.
    if (field != 0 && field == d.spy_field && (g_in_spy_mode != 0 || d.spies.count > 0)) {
      Set_Font_Style_Outline(2, race_high_color);
      g_spy_xfer_count = static_cast<std::int16_t>(Draw_Icon_Group_Cursor(&d.spies, px, 255, true));
    }
    if (field != 0 && field == d.bar_field) {
      Set_Font_Style_Outline(2, race_high_color);
      Print_Centered(race_bar[k].x + 4, d.slider_y + 1, relation_text[d.relation_name]);
    }
    if (Is_Ignoring(PLAYER_NUM, d.player)) {
      Set_Font_Style_Outline(1, race_high_color);
      Print_Centered(race_picture[k].x + 37, race_picture[k].y + 66, Info_Text(DT_IGNORING));
    }
  }
  Draw_Icon_Group(&agent_group);
  if (field != 0 && field == agent_field && (agent_group.count > 0 || g_in_spy_mode != 0)) {
    Set_Font_Style_Outline(2, race_high_color);
    g_spy_xfer_count =
        static_cast<std::int16_t>(Draw_Icon_Group_Cursor(&agent_group, px, 255, true));
  }
  if (g_in_spy_mode != 0 && mouse_group.picture != nullptr) {
    Redraw_Spy_Mouse(px, py);
  } else if (g_in_who_mode != 0) {
    Clip_On();
    Draw_Race_Picture(px, py, Who_Pointer());
    Clip_Off();
  }
  // The pick-up cursor and the who frame pulse between a dark and a light green.
  Cycle_Palette_Color(255, 10, 20, 5, 40, 60, 10, 7);
  if (net_state == 1 || net_state == 2) {
    Draw_Race_Picture(133, 191, RACES_NETBOX);
    char text[TEMPLATE_RECORD_SIZE + 64];
    std::snprintf(text, sizeof text, "%s", Info_Text(net_state == 1 ? DT_ASKING : DT_WAIT));
    const int with = Net_Diplomacy_With();
    // The empire's race and name go into the text only for a valid player number.
    if (with >= 0 && with < MAX_PLAYERS) Decode_Text_Race_And_Name(text, with, sizeof text);
    Set_Font_Style_Outline(4, race_high_color);
    Print_Paragraph_Centered(143, net_state == 1 ? 218 : 209, 350, 40, text);
  }
}

// Pictures are read one after another into screen_seg from its first block, so each call reloads
// them all. Only the local player's race gets its spy icons loaded.
void Load_Race_Pictures() {
  Allocate_First_Block(screen_seg, 1);
  for (auto& p : races_screen_pictures) p = nullptr;
  const int wanted[] = {RACES_BACKGROUND, RACES_ARROW,  RACES_KNOB,   RACES_BAR,  RACES_POINTER,
                        RACES_IGNORE,     RACES_REPORT, RACES_TALK,   RACES_EXIT, RACES_OVERLAY,
                        RACES_NETBOX,     RACES_WAR,    Who_Pointer()};
  for (int n : wanted) races_screen_pictures[n] = Far_Reload_Next(RACES_ARCHIVE, n, screen_seg);
  // 21 pictures: three mission buttons for each of the seven slots.
  for (int m = 0; m < 21; ++m) {
    races_screen_pictures[RACES_MISSIONS + m] =
        Far_Reload_Next(RACES_ARCHIVE, RACES_MISSIONS + m, screen_seg);
  }
  for (int r = 0; r < RACE_PICTURES; ++r) {
    races_screen_pictures[RACES_PORTRAITS + r] =
        Far_Reload_Next(RACES_ARCHIVE, RACES_PORTRAITS + r, screen_seg);
  }
  const int own = RACES_SPY_ICONS + Shown_Picture_Race(player[PLAYER_NUM].race);
  races_screen_pictures[own] = Far_Reload_Next(RACES_ARCHIVE, own, screen_seg);
}

// Rebuilds everything from the game state, so callers store the moves with Update_Spy_Stuff first.
// Pictures load before Init_Race_Display_Data, which takes the spy icon's width from them. The
// still parts go to the back page via Copy_Off_To_Back, which Draw_Race_Screen copies back each
// frame. Carried icons are discarded here, because mouse_group is emptied.
void Full_Race_Redraw() {
  full_redraw = false;
  Races_Help();
  Clear_Fields();
  Set_Page_Off();
  Load_Race_Pictures();
  // The screen's own pointer, in the place of the arrow's image; the arrow
  // is put back on leaving.
  if (Race_Picture(RACES_POINTER) != nullptr) {
    Daro_Picture_To_Mouse(Race_Picture(RACES_POINTER));
  } else {
    Set_Mouse_List(mouse_list_arrow, 1);
  }
  active_player[0] = 0;
  Get_Players_Dead_Or_Alive_Or_Omniscient(0, false);
  Init_Race_Display_Data();
  mouse_group = s_icon_group{};
  Setup_Icon_Group_Data(&mouse_group, mouse_group_data, 0, nullptr, 0);
  Fill(0, 0, 639, 479, 0);
  Draw_Race_Picture(0, 0, RACES_BACKGROUND);
  if (Get_Fade_Percent() != 0) Turn_Off_Palettes();
  Reset_Cycle_Palette_Color();
  Set_Outline_Color(177, 177);
  Draw_Race_Photos();
  Draw_Race_Text();
  Get_Active_Players(0, false);
  Draw_Relations_Sliders();
  Copy_Off_To_Back();
  last_main_field = Setup_Main_Fields();
  Setup_Race_Display_Fields();
  // catch_all covers the whole screen and is added after every other field.
  catch_all = Add_Hidden_Field(0, 0, 639, 479, " ", -1);
  Assign_Auto_Function(Draw_Race_Screen, 2);
  Set_Page_Off();
  Draw_Race_Screen();
  Clear_Palette_Changes(0, 255);
  // Faded, the page comes out of the dark whole: a stencilled flip would
  // take the spies and agents off the page that each step of the fade shows.
  Fade_In_Drawn_Page();
  // Who mode and spy mode both end with a full redraw.
  g_in_spy_mode = g_in_who_mode = 0;
  chosen_action = -1;
}

void Draw_Idle_Page() {
  Set_Page_Off();
  Draw_Race_Screen();
}

void Race_Idle_Frame() {
  Draw_Idle_Page();
  _TOGGLE_PAGES();
  Release_Time(kIdleFrameTicks);
}

// A wait of frames with only the catch-all field: true when the player
// cancelled, false when the condition came or the time ran out.
template <class Done, class May_Cancel>
bool Net_Wait(Done finished, May_Cancel may_cancel) {
  Clear_Fields();
  catch_all = Add_Hidden_Field(0, 0, 639, 479, " ", -1);
  const std::uint32_t start = plat::clock::bios_ticks();
  while (!finished()) {
    if (plat::clock::bios_ticks() - start >= kNetWaitTicks) return false;
    Mark_Time();
    if (Get_Input() != 0 && may_cancel()) return true;
    Race_Idle_Frame();
  }
  return false;
}

// Local games go straight to diplomacy. Network and modem games first ask and wait, one way for
// computer players and another for human ones.
void Talk(int p) {
  if (game_type != GAME_NETWORK && game_type != GAME_MODEM) {
    Diplomacy_Screen(p);
    return;
  }
  if (player[p].objective != OBJECTIVE_HUMAN) {
    net_state = 1;
    Net_Request_AI_Diplomacy(p);
    const bool cancelled =
        Net_Wait([] { return Net_May_Begin_AI_Diplomacy() || No_AI_Diplomacy_Allowed(); },
                 [] { return true; });
    net_state = 0;
    if (cancelled) {
      Net_Cancel_AI_Diplomacy_Request();
      // After a cancel, waits for confirmation, but no longer than kNetWaitTicks.
      const std::uint32_t start = plat::clock::bios_ticks();
      while (!Net_Cancel_AI_Diplomacy_Confirmed() &&
             plat::clock::bios_ticks() - start < kNetWaitTicks) {
        plat::clock::idle();
      }
    } else if (Net_May_Begin_AI_Diplomacy()) {
      Diplomacy_Screen(p);
      Net_End_AI_Diplomacy();
    } else {
      Message_Box(Info_Text(DT2_NO_AI_TALK, true));
    }
    return;
  }
  net_state = 1;
  Net_Request_Human_Diplomacy(p);
  bool rejected = false;
  const bool cancelled = Net_Wait(
      [&] {
        // The flags are updated while the condition is checked each frame. net_state 2 switches
        // the net box to the wait text.
        if (Human_Diplomat_Says_Wait()) net_state = 2;
        if (Net_Human_Rejected_Diplomacy()) rejected = true;
        return rejected || Net_May_Begin_Human_Diplomacy() || Human_Hit_Next_Turn(p);
      },
      [] { return Allowed_To_Cancel_Human_Diplomacy(); });
  net_state = 0;
  if (cancelled) {
    Net_Cancel_Human_Diplomacy_Request();
  } else if (Human_Hit_Next_Turn(p)) {
    Message_Box(Info_Text(DT_OTHER_ENDED_TURN));
    Net_End_Human_Diplomacy();
  } else if (rejected) {
    Message_Box(Info_Text(DT_OTHER_REFUSED));
    Net_End_Human_Diplomacy();
  } else if (Net_May_Begin_Human_Diplomacy()) {
    Diplomacy_Screen(p);
    Net_End_Human_Diplomacy();
  } else {
    // The time ran out without an answer.
    Net_Cancel_Human_Diplomacy_Request();
  }
}

void Declare_War(int p) {
  // Does nothing when already at war. The war is set as a delayed order only after the
  // confirmation box returns 1.
  if (player[PLAYER_NUM].treaty[p] >= TREATY_WAR_FIRST) return;
  char text[TEMPLATE_RECORD_SIZE + 64];
  std::snprintf(text, sizeof text, "%s", Info_Text(DT2_DECLARE_WAR, true));
  Decode_Text_Race_And_Name(text, p, sizeof text);
  if (Do_Confirmation_Box(text) == 1) {
    player[PLAYER_NUM].delayed_order[p] = DELAYED_ORDER_DECLARE_WAR;
  }
}

// Stores the spy moves before acting, because report and talk leave the screen. Every action ends
// with a full redraw.
void Act_On(int k) {
  const int p = race_display[k].player;
  switch (chosen_action) {
    case ACTION_IGNORE:
      Update_Spy_Stuff();
      // Toggles p's bit, so a second ignore on the same empire undoes the first.
      player[PLAYER_NUM].ignore_flags =
          static_cast<std::uint8_t>(player[PLAYER_NUM].ignore_flags ^ (1u << p));
      break;
    case ACTION_REPORT:
      Set_Mouse_List(mouse_list_arrow, 1);
      Fast_Fade_Out();
      Update_Spy_Stuff();
      Race_Report_Screen(p);
      break;
    case ACTION_WAR:
      Update_Spy_Stuff();
      Declare_War(p);
      break;
    case ACTION_TALK:
      Update_Spy_Stuff();
      Stop_Ignoring(PLAYER_NUM, p);
      Talk(p);
      break;
    default:
      break;
  }
  full_redraw = true;
}

// Inputs are tried in order: exit, the action buttons, clicks in who mode, then picking up and
// dropping spies.
void Handle_Race_Input(int input) {
  if (input == races_exit_field) {
    Return_Carried(true);
    Update_Spy_Stuff();
    races_done = true;
    return;
  }
  for (int a = 0; a < 4; ++a) {
    if (action_fields[a] == 0 || input != action_fields[a]) continue;
    Return_Carried(true);
    // Pressing an action button while in who mode leaves who mode and brings back the spy fields.
    if (g_in_who_mode != 0) {
      g_in_who_mode = 0;
      Set_Mouse_List(mouse_list_arrow, 1);
      for (auto& v : action_vars) v = 0;
      Setup_Race_Display_Fields();
      catch_all = Add_Hidden_Field(0, 0, 639, 479, " ", -1);
      return;
    }
    // Only the pressed radio button stays set.
    for (int b = 0; b < 4; ++b) {
      if (b != a) action_vars[b] = 0;
    }
    Setup_Race_Who_Fields();
    catch_all = Add_Hidden_Field(0, 0, 639, 479, " ", -1);
    chosen_action = a;
    Set_Mouse_List(mouse_list_none, 1);
    g_in_who_mode = 1;
    return;
  }
  if (g_in_who_mode != 0) {
    // In who mode, a click away from any empire leaves who mode.
    if (input == catch_all) {
      // Leaving who mode keeps the moves made before.
      Update_Spy_Stuff();
      full_redraw = true;
      return;
    }
    for (int k = 0; k < RACE_SLOTS; ++k) {
      if (Contacted(k) && input == race_display[k].spy_field) {
        Act_On(k);
        return;
      }
    }
    return;
  }
  // Outside who mode, all action buttons show as unpressed.
  for (auto& v : action_vars) v = 0;
  int slot = kNoSource;
  s_icon_group* group = Get_Spy_Group_For_Field(input, &slot);
  if (g_in_spy_mode != 0) {
    if (group == nullptr) {
      // A click outside every group sends the carried icons back to their source.
      Return_Carried(true);
    } else {
      Move_Spy_Group_From_Mouse(group);
    }
  } else if (group != nullptr && group->count > 0) {
    Move_Spy_Group_To_Mouse(group, slot);
  }
  // Runs after every click handled here, so a newly used slot always gets a mission.
  Adjust_Spy_Mission_Data();
}

bool Race_Screen_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(RACES_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

}  // namespace

// Slots are filled in order from active_player, up to RACE_SLOTS. Eliminated slots keep an empty
// spy group and mission 0. All spy groups and the agents use the local player's spy icon, whose
// width sets their layout.
void Init_Race_Display_Data() {
  const int shown = std::min<int>(active_count, RACE_SLOTS);
  const std::uint8_t* spy_icon =
      Race_Picture(RACES_SPY_ICONS + Shown_Picture_Race(player[PLAYER_NUM].race));
  std::int16_t icon_width = 0, icon_height = 0;
  if (spy_icon != nullptr) Get_Bitmap_Dimensions(spy_icon, &icon_width, &icon_height);
  for (int k = 0; k < RACE_SLOTS; ++k) {
    s_race_display& d = race_display[k];
    d = s_race_display{};
    d.slot = static_cast<std::int16_t>(k);
    if (k >= shown) {
      d.empty = 1;
      continue;
    }
    const int p = active_player[k];
    d.player = static_cast<std::int16_t>(p);
    d.race = player[p].race;
    const int relation = player[PLAYER_NUM].relation[p];
    d.relation_name = static_cast<std::int16_t>(Relation_Name_Index(relation));
    d.slider_y = static_cast<std::int16_t>(race_bar[k].y + Relation_Slider_Offset(relation));
    if (player[p].eliminated != 0) {
      d.eliminated = 1;
      continue;
    }
    Setup_Icon_Group_Data(&d.spies, spy_group_data[k], Get_My_Spy_Number(p),
                          const_cast<std::uint8_t*>(spy_icon), icon_width);
    d.mission = static_cast<std::int16_t>(Get_My_Spy_Mission(p) + 1);
  }
  Setup_Icon_Group_Data(&agent_group, agent_group_data, Get_My_Agent_Number(),
                        const_cast<std::uint8_t*>(spy_icon), icon_width);
}

// Writes each contacted slot's mission back (1..3 as 0..2) along with its spy count, then the
// agent count. A mission of 0 is not written.
void Update_Spy_Stuff() {
  for (int k = 0; k < RACE_SLOTS; ++k) {
    if (!Contacted(k)) continue;
    const s_race_display& d = race_display[k];
    if (d.mission > 0) Set_My_Spy_Mission(d.player, d.mission - 1);
    Set_My_Spy_Number(d.player, d.spies.count);
  }
  Set_My_Agent_Number(agent_group.count);
}

// Out-of-range slots give false. An empty slot shows the text when k is below NUM_PLAYERS (clamped
// to 1..MAX_PLAYERS) minus 1. Example: with 4 players, empty slots 0..2 show it. A filled slot
// shows it only when the local player is omniscient and has no contact with that empire.
bool Race_Slot_Shows_No_Contact(int k) {
  if (k < 0 || k >= RACE_SLOTS) return false;
  const s_race_display& d = race_display[k];
  if (d.empty != 0) return k < std::clamp<int>(NUM_PLAYERS, 1, MAX_PLAYERS) - 1;
  return Player_Is_Omniscient(PLAYER_NUM) && player[PLAYER_NUM].contact[d.player] == 0;
}

// Each loop step handles one of three cases. If the full-draw flag is set, carried icons are
// returned and the moves stored. With no input, only the page is redrawn. Otherwise the input is
// handled. A full redraw follows whenever one was asked for.
void Race_Screen() {
  current_screen = SCREEN_MAIN;
  if (!Race_Screen_Can_Show()) return;
  Save_Auto_Function();
  // The screen pulses a colour of the map's palette; it gets it back.
  Save_Palette();
  draw_fields_flag = 0;
  Load_Race_Texts();
  Fast_Fade_Out();
  draw_fields_flag = 1;
  full_redraw = true;
  races_done = false;
  net_state = 0;
  race_screen_up = 1;
  // The screen is drawn whole before the first frame and after every input
  // that asks for it.
  Full_Race_Redraw();
  Run_Input_Loop(kIdleFrameTicks, [](int field) {
    // A negative field is handled the same as its positive value.
    const int input = std::abs(field);
    if (FULL_DRAW_SCREEN_FLAG != 0) {
      FULL_DRAW_SCREEN_FLAG = 0;
      Return_Carried(true);
      Update_Spy_Stuff();
      full_redraw = true;
    } else if (input == 0) {
      Draw_Idle_Page();
      return Loop_Step::kPresent;
    } else {
      Handle_Race_Input(input);
    }
    if (races_done) return Loop_Step::kLeave;
    if (full_redraw) Full_Race_Redraw();
    return Loop_Step::kNext;
  });
  race_screen_up = 0;
  Fast_Fade_Out();
  Restore_Auto_Function();
  Deactivate_Help_List();
  Daro_Reset_Mouse_Picture();
  Restore_Palette();
  Turn_Off_Palettes();
  Clear_Fields();
  draw_fields_flag = 1;
  // The picture pointers into screen_seg are dropped on leaving.
  for (auto& p : races_screen_pictures) p = nullptr;
  current_screen = SCREEN_MAIN;
}
