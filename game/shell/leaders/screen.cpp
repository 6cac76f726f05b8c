// The leaders screen's loop: its pictures, fields, drawing and the handling
// of each frame's input.
#include "game/ui/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/leaders/posts.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

// Runs the leaders screen from opening to close. It checks that the screen can show, then loads
// its pictures, a snapshot of every leader and the shown rows' portraits into the screen block. It
// builds the fields, fades in, and runs an input loop that handles each frame's click and hover
// before rebuilding the fields and redrawing. The background and portraits go to the back page
// only when FULL_DRAW_SCREEN_FLAG is set. Each frame copies that page and adds the map, the ship
// icons or star system, the rows and the buttons. The field numbers kept in f are what every
// handler tests input against, so they must be rebuilt whenever the rows or buttons change.
constexpr int kMapX = 306, kMapY = 235, kMapWidth = 318, kMapHeight = 169;
// Row i's top is 34 + 109i, giving 34, 143, 252 and 361 for the four rows.
constexpr int kRowTop = 34, kRowStep = 109;
constexpr int kLeadersPalette = 8;

// The screen's own entries 0 to OFFICER_DULL_DISMISS, loaded in entry order.
struct s_pictures {
  std::uint8_t* entry[OFFICER_DULL_DISMISS + 1];
};
s_pictures pictures;

// The fields of the current frame.
struct s_officer_fields {
  std::int16_t portrait[OFFICER_ROWS];
  std::int16_t data[OFFICER_ROWS];
  std::int16_t colony_kind, ship_kind;
  std::int16_t hire, cancel_hire, pool, dismiss, back;
  std::int16_t previous, next, up, down;
};
s_officer_fields f;

// The map scale in use before opening, restored on close.
std::int16_t saved_map_scale = 0;
// These make offscrn_flash_value step once every 5 frames and reverse its direction every 25
// frames.
int flash_counter = 0, flash_direction = 1;
// Set when switching to ship mode, so the next redraw skips the big icons once.
bool skip_big_icons = false;
int return_to = SCREEN_MAIN;
bool opened_from_colony = false;

// A field number of 0 or less never matches. This stops an unset field from answering inputs 0 and
// -1.
bool Is(int input, int field) {
  return field > 0 && input == field;
}

// Type 0 is ship officers and any other type is colony leaders.
bool Ship_Mode() {
  return officer_scrn_type == 0;
}

// Falls back to star 0 when the human's home star is invalid.
int Human_Home_Star() {
  const int home = Player_Home_Star(PLAYER_NUM);
  return Valid_Star(home) ? home : 0;
}

bool Human_Colony_At(int s) {
  return Valid_Star(s) && Player_Bit(star[s].has_colony, PLAYER_NUM);
}

std::uint8_t* Picture(int entry) {
  return entry >= 0 && entry <= OFFICER_DULL_DISMISS ? pictures.entry[entry] : nullptr;
}

void Draw_Picture(int x, int y, int entry, int frame = 0) {
  std::uint8_t* p = Picture(entry);
  if (p == nullptr) return;
  Set_Animation_Frame(p, static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
}

// The screen to go back to: the one that opened this screen.
int Officer_Return_Screen() {
  // The stored return screen is used when it is not 0xFF, not this screen, and at most
  // SCREEN_COMMAND_POINTS. Otherwise return_screen is used unless it is this screen, and the main
  // screen is the last choice.
  const int r = officer_screen_return_screen;
  if (r != 0xFF && r != SCREEN_LEADERS && r < SCREEN_COMMAND_POINTS + 1) return r;
  return return_screen != SCREEN_LEADERS ? return_screen : SCREEN_MAIN;
}

bool Officer_Screen_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(OFFICER_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

// Records each leader's status, eta and location in prev_leaders. Colony leaders in the pool or on
// offer are recorded at the human's home star. It also stores the opening star of colony leaders
// and the opening ship of ship officers, with -1 for the other kind.
void Take_Snapshot() {
  const int home = Human_Home_Star();
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& r = leaders[l];
    s_leader_snapshot& s = prev_leaders[l];
    s.status = r.status;
    s.turns = r.eta;
    s.place = r.location;
    if (r.kind == LEADER_COLONY_LEADER &&
        (r.status == LEADER_STATUS_POOL || r.status == LEADER_STATUS_OFFERED)) {
      s.place = static_cast<std::int16_t>(home);
    }
    officers_original_star_id[l] = r.kind == LEADER_COLONY_LEADER ? r.location : -1;
    officers_original_ship_id[l] = r.kind == LEADER_SHIP_OFFICER ? r.location : -1;
  }
}

// Each slot's flash icon comes from the same archive entry as its small icon.
void Reload_Offscrn_Small_Ship_Icons() {
  for (int k = 0; k < SMALL_ICON_SLOTS; ++k) {
    fltscrn_small_icon_picture[k] =
        Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_SMALL_SHIP_ICONS + k, screen_seg);
    fltscrn_flash_icon_picture[k] =
        Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_SMALL_SHIP_ICONS + k, screen_seg);
  }
}

void Reload_Offscrn_Galaxy_Stars() {
  for (int k = 0; k < GALAXY_MAP_STAR_PICTURES; ++k) {
    fleet_galaxy_star_seg[k] = Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_MAP_STARS + k, screen_seg);
  }
}

// The largest portrait entry, normal or darkened, of any leader: the
// portraits' block holds those of any four leaders.
std::int32_t Largest_Portrait() {
  std::int32_t largest = 0;
  for (int portrait = 0; portrait < NUM_LEADERS; ++portrait) {
    for (const int first : {OFFICER_PORTRAITS, OFFICER_DARK_PORTRAITS}) {
      // Only the entry's length is used; the offset is discarded.
      std::int32_t offset = 0, length = 0;
      Farload_Open_Entry(OFFICER_ARCHIVE, first + portrait, &offset, &length);
      largest = std::max(largest, length);
    }
  }
  return largest;
}

// The shown leaders' portraits, loaded again into their emptied block.
void Get_Officer_Pictures() {
  // Pointers are cleared first, so a leader not on screen has no portrait and every draw skips it.
  for (auto& p : officer_portraits) p = nullptr;
  for (auto& p : officer_dark_portraits) p = nullptr;
  if (officer_pictures_screen_seg == nullptr) return;
  // Marks the block empty so the reloads start at its beginning. The block never grows past the
  // room sized for four rows.
  Set_Block_Used(officer_pictures_screen_seg, 0);
  for (int i = 0; i < n_fltscrn_officers; ++i) {
    const int l = officer_id_list[i];
    if (!Valid_Leader(l)) continue;
    const int portrait = leaders[l].portrait;
    // A portrait index outside the archive's range is skipped, which leaves that row without a
    // picture.
    if (portrait >= NUM_LEADERS) continue;
    officer_portraits[l] =
        Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_PORTRAITS + portrait, officer_pictures_screen_seg);
    officer_dark_portraits[l] = Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_DARK_PORTRAITS + portrait,
                                                officer_pictures_screen_seg);
  }
}

// Pictures, snapshot and texts into a fresh screen block.
void Reload_Officer_Screen_Pictures() {
  // Starts a fresh screen block. Everything loaded earlier into screen_seg is replaced, so every
  // pointer below is set again.
  Allocate_First_Block(screen_seg, 1);
  for (int e = 0; e <= OFFICER_DULL_DISMISS; ++e) {
    pictures.entry[e] = Far_Reload_Next(OFFICER_ARCHIVE, e, screen_seg);
  }
  Reload_Officer_Skill_Icons(screen_seg);
  Reload_Offscrn_Small_Ship_Icons();
  Reload_Offscrn_Galaxy_Stars();
  // The frame and thumb pictures are handed to the shared fleet-screen drawing code.
  fltscrn_selected_frame = pictures.entry[OFFICER_SELECTED_FRAME];
  fltscrn_scanned_frame = pictures.entry[OFFICER_SCANNED_FRAME];
  fltscrn_scroll_thumb = pictures.entry[OFFICER_SCROLL_THUMB];
  prev_leaders = reinterpret_cast<s_leader_snapshot*>(Allocate_Next_Block(
      screen_seg, static_cast<std::int32_t>(sizeof(s_leader_snapshot)) * NUM_LEADERS));
  Take_Snapshot();
  // Two portraits for each row, each in at most the largest entry's size
  // (a loaded entry takes its length rounded up to 4 bytes).
  const std::int32_t portrait_room = (Largest_Portrait() + 3) & ~3;
  // For example, a largest entry of 5001 bytes rounds to 5004, and 2 portraits for each of 4 rows
  // take 40032 bytes.
  officer_pictures_screen_seg = Allocate_Next_Block(screen_seg, 2 * OFFICER_ROWS * portrait_room);
  Load_Officer_Skill_Name_Descriptions();
  // The id list must exist before the portraits load, because Get_Officer_Pictures loads only
  // listed leaders.
  Build_Captain_Id_List();
  Get_Officer_Pictures();
}

// Fills each shown row's count of skill lines, using the same rows and cap as the printed lines.
// Rows with no leader get 0.
void Get_N_Skills_Per_Officer_Displayed(std::int16_t counts[OFFICER_ROWS]) {
  for (int i = 0; i < OFFICER_ROWS; ++i) counts[i] = 0;
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    std::int16_t rows[OFFICER_SKILL_FIELDS];
    counts[i] = static_cast<std::int16_t>(
        Officer_Skill_Rows(officer_id_list[i], rows, OFFICER_SKILL_FIELDS));
  }
}

// Ship mode also passes the number of big icons shown.
void Set_Officer_Screen_Help() {
  std::int16_t counts[OFFICER_ROWS] = {0, 0, 0, 0};
  Get_N_Skills_Per_Officer_Displayed(counts);
  if (Ship_Mode()) {
    Set_ShipOff_Screen_Help_List(counts, n_fltscrn_big_icons);
  } else {
    Set_ColOff_Screen_Help_List(counts);
  }
}

// The big ship icons form a 5 by 3 grid at (302, 19), at most 15 icons.
void Place_Big_Icons() {
  big_icon_x_offset = 302;
  big_icon_y_offset = 19;
  big_icon_display_columns = 5;
  big_icon_display_rows = 3;
  big_icon_display_max_icons = 15;
}

// Sets both the displayed and the chosen star. An invalid star is ignored.
void Show_Star(int s) {
  if (!Valid_Star(s)) return;
  officer_star_displayed = static_cast<std::int16_t>(s);
  officer_star_chosen = static_cast<std::int16_t>(s);
  Init_System_Display(s);
}

// The stack shown in ship mode: a valid stack of the human, else his first.
void Choose_Stack(int wanted) {
  if (wanted >= 0 && wanted < ship_stack_count) {
    const int node = ship_stack_start[wanted];
    // The stack's first node gives its ship. A stack whose first ship is not the human's falls
    // back to First_Own_Stack.
    const int s = node >= 0 && node < MAX_SHIP_NODES ? ship_node[node].ship : -1;
    if (Valid_Ship(s) && ship[s].owner == PLAYER_NUM) {
      small_ship_stack_ptr = static_cast<std::int16_t>(wanted);
      return;
    }
  }
  small_ship_stack_ptr = static_cast<std::int16_t>(First_Own_Stack());
}

void Deselect_Offpop_Icons() {
  officer_selected = -1;
  officer_big_icon_selected = -1;
}

// Switches kind and reloads the whole screen block, so the caller must rebuild the fields and fade
// the page in, as the input loop does.
void Change_Screen_Type(int type) {
  officer_scrn_type = static_cast<std::int16_t>(type);
  if (Ship_Mode()) {
    Choose_Stack(small_ship_stack_ptr);
    big_icon_first_row = 0;
    Allocate_Fltscrn_Next_Screen_Seg();
    const int owner = PLAYER_NUM;
    Load_Player_Ship_Palette(owner);
    skip_big_icons = true;
  } else {
    // Opened from a colony, the star comes from the caller's word 0; otherwise from
    // Get_Star_Id_For_Officers_Screen, with the home star as the last choice.
    const int s = opened_from_colony && Valid_Star(screen_data[0])
                      ? screen_data[0]
                      : Get_Star_Id_For_Officers_Screen();
    Show_Star(Valid_Star(s) ? s : Human_Home_Star());
  }
  Reload_Officer_Screen_Pictures();
  Deselect_Offpop_Icons();
  Set_Officer_Button_Mode(OFFICER_MODE_NORMAL);
}

void Add_Officer_Screen_Fields() {
  Clear_Fields();
  // The skills' help fields come first and answer right clicks.
  Add_Placeholder_Field();
  // Every field number starts as -1, so anything not added below never matches in Is.
  std::memset(&f, 0xFF, sizeof f);
  for (auto& v : f.portrait) v = FIELD_NONE;
  for (auto& v : f.data) v = FIELD_NONE;
  Wrapper_For_Offscrn_Help_Fields();
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    const int top = kRowTop + kRowStep * i;
    f.portrait[i] =
        static_cast<std::int16_t>(Add_Hidden_Field(8, top, 91, top + 95, "", SOUND_WINDOW_CLICK));
    f.data[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(92, top, 296, top + 107, "", SOUND_WINDOW_CLICK));
  }
  // Help slots of rows no longer shown are cleared, so no field number from an earlier frame can
  // match them.
  for (int i = n_fltscrn_officers; i < OFFICER_ROWS; ++i) {
    for (auto& v : officer_skill_help[i].field) v = FIELD_NONE;
    for (auto& v : officer_skill_help[i].row) v = FIELD_NONE;
  }
  f.colony_kind = static_cast<std::int16_t>(
      Add_Button_Field(9, 11, "", Picture(OFFICER_COLONY_BUTTON), "C", SOUND_BUTTON_CLICK));
  f.ship_kind = static_cast<std::int16_t>(
      Add_Button_Field(156, 11, "", Picture(OFFICER_SHIP_BUTTON), "S", SOUND_BUTTON_CLICK));
  // Hire is offered outside hire mode when an offer waits, and cancel-hire only in hire mode. Pool
  // and dismiss need at least one shown leader and are left out in hire mode.
  const bool waiting = Leaders_In_Hiring_Pool();
  f.hire = f.cancel_hire = f.pool = f.dismiss = FIELD_NONE;
  if (waiting && officer_button_mode != OFFICER_MODE_HIRE) {
    f.hire = static_cast<std::int16_t>(
        Add_Button_Field(313, 441, "", Picture(OFFICER_HIRE_BUTTON), "H", SOUND_BUTTON_CLICK));
  }
  if (waiting && officer_button_mode == OFFICER_MODE_HIRE) {
    f.cancel_hire = static_cast<std::int16_t>(Add_Button_Field(
        460, 439, "", Picture(OFFICER_CANCEL_HIRE_BUTTON), "X", SOUND_BUTTON_CLICK));
  }
  if (officer_button_mode != OFFICER_MODE_HIRE && n_fltscrn_officers > 0) {
    f.pool = static_cast<std::int16_t>(
        Add_Button_Field(388, 441, "", Picture(OFFICER_POOL_BUTTON), "P", SOUND_BUTTON_CLICK));
    f.dismiss = static_cast<std::int16_t>(
        Add_Button_Field(463, 441, "", Picture(OFFICER_DISMISS_BUTTON), "D", SOUND_BUTTON_CLICK));
  }
  f.back = static_cast<std::int16_t>(
      Add_Button_Field(538, 441, "", Picture(OFFICER_RETURN_BUTTON), "\x1b", SOUND_BUTTON_CLICK));
  f.previous = static_cast<std::int16_t>(
      Add_Button_Field(327, 205, "", Picture(OFFICER_PREVIOUS_BUTTON), ",", SOUND_BUTTON_CLICK));
  f.next = static_cast<std::int16_t>(
      Add_Button_Field(568, 205, "", Picture(OFFICER_NEXT_BUTTON), ".", SOUND_BUTTON_CLICK));
  f.up = f.down = FIELD_NONE;
  // The scroll buttons and big icon fields exist only in ship mode. Colony mode adds the fields of
  // the displayed star's system.
  if (Ship_Mode()) {
    f.up = static_cast<std::int16_t>(
        Add_Button_Field(613, 22, "", Picture(OFFICER_UP_BUTTON), "-", SOUND_BUTTON_CLICK));
    f.down = static_cast<std::int16_t>(
        Add_Button_Field(613, 170, "", Picture(OFFICER_DOWN_BUTTON), "+", SOUND_BUTTON_CLICK));
    std::int16_t scroll = FIELD_NONE;
    Fleet_Screen_Big_Icon_Fields(&scroll, OFFSCRN_SCROLL_X, OFFSCRN_SCROLL_Y, OFFSCRN_SCROLL_WIDTH,
                                 OFFSCRN_SCROLL_TRACK);
  } else if (Valid_Star(officer_star_displayed)) {
    Wrapper_For_Offscrn_System_Fields(officer_star_displayed);
  }
  Add_Galaxy_Map_Fields_2(kMapX, kMapY, kMapWidth, kMapHeight, 0, 0, 0, 0, 0, nullptr,
                          galaxy_map_star_field, nullptr);
  Set_Fltscrn_Small_Ship_Icon_XYs(kMapX, kMapY, kMapWidth, kMapHeight);
  Add_Fltscrn_Small_Icon_Fields(0);
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

// ------------------------------------------------------------------ drawing

void Draw_Officer_Screen_To_Back() {
  // The portraits go on the page before the background picture, which is drawn over them. The
  // result is kept on the back page for later frames.
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    const int l = officer_id_list[i];
    if (Valid_Leader(l) && officer_portraits[l] != nullptr) {
      Draw(8, static_cast<std::int16_t>(kRowTop + kRowStep * i), officer_portraits[l]);
    }
  }
  Draw_Picture(0, 0, OFFICER_BACKGROUND);
  Draw_Picture(300, 12, Ship_Mode() ? OFFICER_FLEET_HEADER : OFFICER_COLONY_HEADER);
  Copy_Off_To_Back();
}

}  // namespace

void Draw_Offscrn_Colony_Window() {
  Draw_Picture(300, 12, OFFICER_COLONY_HEADER);
}

void Draw_Offscrn_Fleet_Ship_Window() {
  Draw_Picture(300, 12, OFFICER_FLEET_HEADER);
}

void Wrapper_For_Offscrn_Help_Fields() {
  // A row prints its name and its cost or upkeep line from y 38, then the
  // skills 17 pixels apart: each skill's field reaches from its icon, 4
  // pixels above its line, down over the line (a field starts a pixel
  // above the y it is given).
  constexpr int kFirstSkillField = 38 + 2 * 17 - 4 + 1;
  // For example, row 1's first field is given 69 + 109 = 178 and starts at 177, the same y as the
  // icon of its skill line at 181.
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    Add_Skill_Description_Help_Fields(94, kFirstSkillField + kRowStep * i, 0, officer_id_list[i],
                                      &officer_skill_help[i]);
  }
}

// True only when a valid leader and a big icon holding a valid ship are both selected.
bool Captain_And_Ship_Icon_Selected() {
  return Valid_Leader(officer_selected) && officer_big_icon_selected >= 0 &&
         officer_big_icon_selected < n_fltscrn_big_icons &&
         Valid_Ship(fltscrn_big_icon[officer_big_icon_selected].ship);
}

// Copies every leader's location, whatever its kind.
void Save_Officers_Original_Colony_Id() {
  for (int l = 0; l < NUM_LEADERS; ++l) officers_original_star_id[l] = leaders[l].location;
}

void Save_Officers_Original_Ship_Id() {
  for (int l = 0; l < NUM_LEADERS; ++l) officers_original_ship_id[l] = leaders[l].location;
}

namespace {

// Shows the hovered big icon's ship name, with its officer in brackets when the human owns that
// officer. An officer still on the way gets the arrival message for an eta of 1 or more. The text
// is fitted to 204 pixels.
void Print_Scanned_Ship_Name() {
  if (scanned_big_ship < 0 || scanned_big_ship >= n_fltscrn_big_icons) return;
  const int s = fltscrn_big_icon[scanned_big_ship].ship;
  if (!Valid_Ship(s)) return;
  char text[120];
  const int l = ship[s].officer;
  if (Valid_Leader(l) && leaders[l].owner == PLAYER_NUM) {
    if (leaders[l].eta == 0) {
      std::snprintf(text, sizeof text, "%s (%s)", ship[s].design.name, leaders[l].name);
    } else {
      std::snprintf(
          text, sizeof text,
          Checked_Format(Q_Message(leaders[l].eta == 1 ? QS_LEADER_ARRIVES_1 : QS_LEADER_ARRIVES_N),
                         "%s%s%d", "%s (%s, %d)"),
          ship[s].design.name, leaders[l].name, static_cast<int>(leaders[l].eta));
    }
  } else {
    std::snprintf(text, sizeof text, "%s", ship[s].design.name);
  }
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(3, 0x6F, 0x73, colors);
  Set_Fitted_Font_Style(text, colors, 3, 2, 0, 204, 1);
  Print_Centered(466, 211, text);
}

// Works like the ship name, but for the displayed star and its colony leader, fitted to 203
// pixels.
void Print_Displayed_Star_Name() {
  if (!Valid_Star(officer_star_displayed)) return;
  const s_star& s = star[officer_star_displayed];
  char text[120];
  const int l = s.colony_leader[PLAYER_NUM];
  if (Valid_Leader(l) && leaders[l].owner == PLAYER_NUM) {
    if (leaders[l].eta == 0) {
      std::snprintf(text, sizeof text, "%s (%s)", s.name, leaders[l].name);
    } else {
      std::snprintf(
          text, sizeof text,
          Checked_Format(Q_Message(leaders[l].eta == 1 ? QS_LEADER_ARRIVES_1 : QS_LEADER_ARRIVES_N),
                         "%s%s%d", "%s (%s, %d)"),
          s.name, leaders[l].name, static_cast<int>(leaders[l].eta));
    }
  } else {
    std::snprintf(text, sizeof text, "%s", s.name);
  }
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(3, 0x6F, 0x73, colors);
  Set_Fitted_Font_Style(text, colors, 3, 2, 0, 203, 1);
  Print_Centered(466, 210, text);
}

// In hire mode: the price of the leader under the pointer.
void Print_Hire_Price() {
  // The replacement picture covers the button strip before the price is printed over it.
  Draw_Picture(300, 441, OFFICER_HIRE_REPLACEMENT);
  if (!Valid_Leader(officer_scanned)) return;
  const int cost = Officer_Cost(PLAYER_NUM, officer_scanned);
  const int upkeep = Officer_Maintenance(PLAYER_NUM, officer_scanned);
  char text[80];
  // With zero upkeep, only the cost is formatted.
  if (upkeep == 0) {
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_HIRE_PRICE_NO_UPKEEP), "%d", "%d"),
                  cost);
  } else {
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_HIRE_PRICE), "%d%d", "%d, %d"),
                  cost, upkeep);
  }
  std::uint8_t colors[8];
  Get_Qov_Font_Colors(2, 0x6F, 0x73, colors);
  Set_Font_Style(2, colors);
  Print(315, 450, text);
}

// Buttons that exist as fields are drawn in frame 1 while their own mode is active. Missing pool
// and dismiss buttons are drawn dull outside hire mode. The kind button of the active kind is
// drawn in frame 1.
void Draw_Buttons() {
  const bool pool = f.pool > 0, dismiss = f.dismiss > 0;
  if (dismiss) {
    Draw_Picture(463, 441, OFFICER_DISMISS_BUTTON,
                 officer_button_mode == OFFICER_MODE_DISMISS ? 1 : 0);
  } else if (officer_button_mode != OFFICER_MODE_HIRE) {
    Draw_Picture(463, 441, OFFICER_DULL_DISMISS);
  }
  if (pool) {
    Draw_Picture(388, 441, OFFICER_POOL_BUTTON, officer_button_mode == OFFICER_MODE_POOL ? 1 : 0);
  } else if (officer_button_mode != OFFICER_MODE_HIRE) {
    Draw_Picture(388, 441, OFFICER_DULL_POOL);
  }
  // Hire is drawn dull whenever no offer waits.
  if (!Leaders_In_Hiring_Pool()) Draw_Picture(313, 441, OFFICER_DULL_HIRE);
  if (officer_button_mode == OFFICER_MODE_HIRE) Print_Hire_Price();
  Draw_Picture(7, 10, OFFICER_COLONY_BUTTON, Ship_Mode() ? 0 : 1);
  Draw_Picture(160, 10, OFFICER_SHIP_BUTTON, Ship_Mode() ? 1 : 0);
}

}  // namespace

// Called by each loop step and also as the screen's auto function.
void Draw_Officer_Screen() {
  // The back page is rebuilt only on request, since each frame copies it onto the off page.
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Officer_Screen_To_Back();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Copy_Back_To_Off();
  if (Ship_Mode()) {
    Draw_Fltscrn_Scroll_Bar();
    if (!skip_big_icons && small_ship_stack_ptr >= 0) Draw_Fltscrn_Big_Ship_Icons(0, 0);
    skip_big_icons = false;
  } else if (Valid_Star(officer_star_displayed)) {
    Wrapper_For_Offscrn_System_Popup(officer_star_displayed);
  }
  Draw_Galaxy_Map_Box(nullptr, nullptr, kMapX, kMapY, kMapWidth, kMapHeight, 0, 0, 0, 0,
                      GALAXY_MAP_FLEET, 0);
  Draw_Fltscrn_Ship_Destination_Lines(kMapX, kMapY, kMapWidth, kMapHeight);
  Draw_Fltscrn_Small_Ship_Icons(kMapX, kMapY, kMapWidth, kMapHeight);
  if (scanned_small_ship >= 0) Print_Galmap_Scanned_Ship(scanned_small_ship, 364, 412, 203);
  if (Ship_Mode()) {
    Draw_Flashing_Small_Ship_Icon();
    Print_Scanned_Ship_Name();
  } else {
    Print_Displayed_Star_Name();
  }
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    Wrapper_For_Offscrn_Data(i, officer_id_list[i]);
  }
  Draw_Buttons();
  // Starting from 2, the value rises to 6 by frame 20, falls to 1 by frame 45, and climbs again
  // from frame 50, because the flip at each multiple of 25 comes before that frame's step.
  if (++flash_counter % 25 == 0) flash_direction = -flash_direction;
  if (flash_counter % 5 == 0) {
    offscrn_flash_value = static_cast<std::int16_t>(offscrn_flash_value + flash_direction);
  }
  // The line pattern's start cycles through 0 to 7, one step per frame.
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
}

namespace {

void Fade_Into_Leaders_Screen() {
  Fast_Fade_Out();
  Load_Palette(kLeadersPalette, 0, 255);
  // The star shown was loaded before the screen's palette: its planets
  // get their colours back.
  if (Ship_Mode()) {
    Load_Player_Ship_Palette(PLAYER_NUM);
  } else {
    Restore_System_Display_Colors(officer_star_displayed);
  }
  Set_Palette_Changes(0, 255);
  // Forces the back page to be rebuilt with the new kind's header and portraits.
  FULL_DRAW_SCREEN_FLAG = 1;
  // The page that fades in shows the star's planets already.
  Draw_System_Planets_Next();
  Draw_Officer_Screen();
  Fade_In_Drawn_Page();
}

// ------------------------------------------------------------------- input

int Row_Of_Field(int field) {
  for (int i = 0; i < n_fltscrn_officers && i < OFFICER_ROWS; ++i) {
    if (Is(field, f.portrait[i]) || Is(field, f.data[i])) return i;
    for (int k = 0; k < OFFICER_SKILL_FIELDS; ++k) {
      if (Is(field, officer_skill_help[i].field[k])) return i;
    }
  }
  return -1;
}

// Returns the skill row stored with the matching help field of that row, or -1 when field is not
// one of them.
int Skill_Of_Field(int field, int row) {
  for (int k = 0; k < OFFICER_SKILL_FIELDS; ++k) {
    if (Is(field, officer_skill_help[row].field[k])) return officer_skill_help[row].row[k];
  }
  return -1;
}

// In ship mode, posts the leader to the selected big icon's ship. In colony mode, posts it to the
// chosen star when the human has a colony there. Icons are deselected only after a successful
// post.
void Post_Selected(int leader) {
  char text[200];
  if (Ship_Mode()) {
    const int entry = officer_big_icon_selected;
    if (entry < 0 || entry >= n_fltscrn_big_icons) return;
    const int s = fltscrn_big_icon[entry].ship;
    if (!Valid_Ship(s)) return;
    if (Leader_Can_Be_Assigned(leader)) {
      if (Assign_Captain(leader, s)) Deselect_Offpop_Icons();
    } else {
      std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_LEADER_CANNOT_POST), "%s", "%s"),
                    leaders[leader].name);
      Officer_Screen_User_Box(text, USER_BOX_WARNING);
    }
    return;
  }
  const int s = officer_star_chosen;
  if (!Human_Colony_At(s)) return;
  if (Leader_Can_Be_Assigned(leader)) {
    // A leader already assigned at this star is left alone.
    if (leaders[leader].location != s || leaders[leader].status != LEADER_STATUS_ASSIGNED) {
      if (Assign_Captain(leader, s)) Deselect_Offpop_Icons();
    }
  } else if (leaders[leader].status == LEADER_STATUS_OFFERED) {
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_LEADER_CANNOT_POST), "%s", "%s"),
                  leaders[leader].name);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
  } else {
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_LEADER_CANNOT_POST_STAR), "%s%s", "%s %s"),
                  leaders[leader].name, star[s].name);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
  }
}

// Hovering a row sets officer_scanned, and any other frame clears it. A right click shows a
// skill's help or searches for the leader. A left click on the selected leader deselects it;
// otherwise the click selects the leader and then acts by button mode.
void Check_Officer_Fields(int input, int hovered) {
  officer_scanned = -1;
  const int hover_row = Row_Of_Field(hovered);
  if (hover_row >= 0) officer_scanned = officer_id_list[hover_row];
  // Right clicks are -2 to -999. This excludes -1 and the -1000 that marks empty help slots.
  if (input < -1 && input > -1000) {
    const int row = Row_Of_Field(-input);
    if (row < 0) return;
    const int leader = officer_id_list[row];
    const int skill = Skill_Of_Field(-input, row);
    if (skill >= 0) {
      Print_Officer_Skill_Help(skill, Officer_Skill_Bonus(PLAYER_NUM, leader, skill), leader);
    } else {
      Find_Selected_Leader(leader);
    }
    return;
  }
  const int row = Row_Of_Field(input);
  if (row < 0) return;
  const int leader = officer_id_list[row];
  if (!Valid_Leader(leader)) return;
  if (leader == officer_selected) {
    officer_selected = -1;
    return;
  }
  officer_selected = static_cast<std::int16_t>(leader);
  const s_leader& l = leaders[leader];
  // Hire mode, or a click on an offered leader in normal mode, hires that leader.
  if (officer_button_mode == OFFICER_MODE_HIRE ||
      (officer_button_mode == OFFICER_MODE_NORMAL && l.status == LEADER_STATUS_OFFERED)) {
    if (Do_Hire_Officer(leader)) {
      // The back page holds the portraits, so after a hire they are reloaded and the page is
      // rebuilt.
      Get_Officer_Pictures();
      FULL_DRAW_SCREEN_FLAG = 1;
    }
    return;
  }
  if (officer_button_mode == OFFICER_MODE_DISMISS) {
    char name[80], text[200];
    Officer_Name_With_Epithet(leader, name, sizeof name);
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_ASK_DISMISS_LEADER), "%s", "%s?"),
                  name);
    if (Officer_Screen_User_Box(text, USER_BOX_CONFIRM) == 1) {
      Dismiss_Officer(leader);
      Get_Officer_Pictures();
      // The help list is rebuilt because the rows and their skill counts have changed.
      Set_Officer_Screen_Help();
    }
    officer_selected = -1;
    return;
  }
  if (officer_button_mode == OFFICER_MODE_POOL) {
    // Pool mode sends a leader with a post to limbo. A leader already in the pool or limbo just
    // ends pool mode.
    if (l.status != LEADER_STATUS_POOL && l.status != LEADER_STATUS_LIMBO) {
      Move_Officer_To_Limbo(leader);
    } else {
      Set_Officer_Button_Mode(OFFICER_MODE_NORMAL);
    }
    officer_selected = -1;
    return;
  }
  Post_Selected(leader);
}

// Hovering a valid ship sets scanned_big_ship. A right click opens the ship's detailed view and
// redraws everything afterwards. A left click on the selected icon deselects it.
void Check_Big_Icons(int input, int hovered) {
  scanned_big_ship = -1;
  const int hovered_entry = Big_Icon_From_Field(hovered);
  if (hovered_entry >= 0 && Valid_Ship(fltscrn_big_icon[hovered_entry].ship)) {
    scanned_big_ship = static_cast<std::int16_t>(hovered_entry);
  }
  if (input < -1 && input > -1000) {
    const int entry = Big_Icon_From_Field(-input);
    if (entry >= 0 && Valid_Ship(fltscrn_big_icon[entry].ship)) {
      Detailed_View_Ship(fltscrn_big_icon[entry].ship);
      FULL_DRAW_SCREEN_FLAG = 1;
    }
    return;
  }
  const int entry = Big_Icon_From_Field(input);
  if (entry < 0) return;
  const int s = fltscrn_big_icon[entry].ship;
  if (!Valid_Ship(s)) return;
  if (entry == officer_big_icon_selected) {
    officer_big_icon_selected = -1;
    Clear_All_Selection_Status();
    return;
  }
  // Only warships take officers, so any other ship gets a warning and the selection is left
  // unchanged.
  if (ship[s].design.ship_type != SHIP_TYPE_WARSHIP) {
    Officer_Screen_User_Box(Q_Message(QS_ONLY_WARSHIPS), USER_BOX_WARNING);
    return;
  }
  Clear_All_Selection_Status();
  officer_big_icon_selected = static_cast<std::int16_t>(entry);
  fltscrn_big_icon[entry].selected = 1;
  // If a leader was already selected, choosing the ship posts that leader at once.
  if (!Valid_Leader(officer_selected)) return;
  if (Leader_Can_Be_Assigned(officer_selected)) {
    if (Assign_Captain(officer_selected, s)) {
      Deselect_Offpop_Icons();
      Clear_All_Selection_Status();
    }
  } else {
    char text[200];
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_NO_OFFICER_POST), "%s", "%s"),
                  leaders[officer_selected].name);
    Officer_Screen_User_Box(text, USER_BOX_WARNING);
  }
}

// A colony (or an outpost) stands on the planet of the star's orbit.
bool Colonised_Orbit(int s, int orbit) {
  if (!Valid_Star(s) || orbit < 0 || orbit >= NUM_ORBITS) return false;
  const int p = star[s].planet[orbit];
  return p >= 0 && p < planet_count && planet[p].colony >= 0;
}

// In ship mode, a small icon click switches to its stack and clears the selections. In colony
// mode, clicking a star with the human's colony shows it, and clicking the star already shown and
// chosen unchooses it.
void Check_Map(int input, int hovered) {
  std::int16_t icon = -1, hovered_icon = -1;
  Scan_Small_Ship_Icons(hovered, input, &icon, &hovered_icon);
  scanned_small_ship = hovered_icon;
  if (icon >= 0 && Ship_Mode()) {
    const int stack = Ship_Stack_From_Ship_Icon(icon);
    if (stack >= 0 && stack < ship_stack_count) {
      small_ship_stack_ptr = static_cast<std::int16_t>(stack);
      big_icon_first_row = 0;
      Deselect_Offpop_Icons();
      Clear_All_Selection_Status();
    }
    return;
  }
  std::int16_t hovered_star = -1, clicked_star = -1;
  Scan_Galaxy_Map_Fields(hovered, input, &hovered_star, &clicked_star);
  galaxy_map_scanned_star = hovered_star;
  if (!Ship_Mode() && clicked_star >= 0 && Human_Colony_At(clicked_star)) {
    if (officer_star_chosen == clicked_star && officer_star_displayed == clicked_star) {
      officer_star_chosen = -1;
    } else {
      Show_Star(clicked_star);
    }
  }
  // When the screen was opened from the reports screen, a click on a colonised orbit of the system
  // display gives a message.
  if (!Ship_Mode() && input > 0 && Valid_Star(officer_star_displayed)) {
    s_system_scan scan{};
    if (Scan_System_Display_Fields(hovered, input, OFFSCRN_SYSTEM_X, OFFSCRN_SYSTEM_Y, &scan) ==
            0 &&
        Colonised_Orbit(officer_star_displayed, scan.clicked_orbit) &&
        officer_screen_return_screen == SCREEN_REPORTS) {
      Officer_Screen_User_Box(Q_Message(QS_REPORTS_NO_COLONY_VIEW), USER_BOX_MESSAGE);
    }
  }
}

void Close_Officers_Screen() {
  Clear_Fields();
  // The fields and the auto function go before the pointers are cleared.
  Deactivate_Auto_Function();
  Set_Mouse_List(mouse_list_arrow, 1);
  // Leaders still in limbo return to the pool before the colony calculations run.
  Move_From_Limbo_To_Pool();
  Check_For_Colony_Calculation_Update();
  Do_Player_Colony_Calculations(PLAYER_NUM);
  prev_leaders = nullptr;
  officer_pictures_screen_seg = nullptr;
  for (auto& p : officer_portraits) p = nullptr;
  for (auto& p : officer_dark_portraits) p = nullptr;
  for (auto& p : officer_skill_icons) p = nullptr;
  for (auto& p : pictures.entry) p = nullptr;
  for (auto& p : fltscrn_small_icon_picture) p = nullptr;
  for (auto& p : fltscrn_flash_icon_picture) p = nullptr;
  for (auto& p : fleet_galaxy_star_seg) p = nullptr;
  fltscrn_selected_frame = fltscrn_scanned_frame = nullptr;
  fltscrn_scroll_thumb = nullptr;
  Deactivate_Help_List();
  cur_map_scale = saved_map_scale;
}

}  // namespace

// When the screen cannot show, limbo leaders are still released to the pool and control goes
// straight back.
void Officers_Screen() {
  return_to = Officer_Return_Screen();
  if (!Officer_Screen_Can_Show()) {
    Move_From_Limbo_To_Pool();
    current_screen = static_cast<std::int16_t>(return_to);
    return;
  }
  saved_map_scale = cur_map_scale;
  // The small map is drawn at the largest scale while the screen is open.
  cur_map_scale = max_map_scale;
  Set_Officer_Button_Mode(OFFICER_MODE_NORMAL);
  Deselect_Offpop_Icons();
  officer_scanned = -1;
  scanned_small_ship = scanned_big_ship = galaxy_map_scanned_star = -1;
  offscrn_flash_value = 2;
  flash_counter = 0;
  flash_direction = 1;
  opened_from_colony =
      officer_screen_return_screen == SCREEN_COLONY || previous_screen == SCREEN_COLONY;
  // Opening from a colony always shows colony leaders, and a negative type falls back to ship
  // officers.
  if (opened_from_colony) officer_scrn_type = 1;
  if (officer_scrn_type < 0) officer_scrn_type = 0;
  Place_Big_Icons();
  Allocate_Fltscrn_Next_Screen_Seg();
  Reload_Officer_Screen_Pictures();
  Build_Ship_Icons();
  Set_Fltscrn_Small_Ship_Icon_XYs(kMapX, kMapY, kMapWidth, kMapHeight);
  if (Ship_Mode()) {
    // The caller's word 4 names the stack to show.
    Choose_Stack(screen_data[4]);
    big_icon_first_row = 0;
  } else {
    // The star comes from word 0 when opened from a colony, else from word 4. A star without the
    // human's colony falls back to word 4, then to the home star.
    int s = opened_from_colony ? screen_data[0] : screen_data[4];
    if (!Human_Colony_At(s))
      s = Human_Colony_At(screen_data[4]) ? screen_data[4] : Human_Home_Star();
    Show_Star(s);
  }
  // A right click is a skill's help, never a cancel.
  Disable_Cancel();
  Add_Officer_Screen_Fields();
  Fade_Into_Leaders_Screen();
  Set_Officer_Screen_Help();
  Assign_Auto_Function(Draw_Officer_Screen, 1);
  Run_Input_Loop(1, [&](int input) {
    const int hovered = Scan_Input();
    // 1. Hiring.
    if (Is(input, f.cancel_hire)) {
      Set_Officer_Button_Mode(OFFICER_MODE_NORMAL);
      Deselect_Offpop_Icons();
    } else if (Is(input, f.hire)) {
      // With a selected leader, Hire hires that leader. Without one, it toggles hire mode.
      if (Valid_Leader(officer_selected)) {
        if (Do_Hire_Officer(officer_selected)) Get_Officer_Pictures();
      } else {
        Set_Officer_Button_Mode(officer_button_mode == OFFICER_MODE_HIRE ? OFFICER_MODE_NORMAL
                                                                         : OFFICER_MODE_HIRE);
      }
    }
    // 2. The rows.
    Check_Officer_Fields(input, hovered);
    // 3. Map, big icons, system display.
    if (officer_button_mode == OFFICER_MODE_NORMAL) {
      Check_Map(input, hovered);
      if (Ship_Mode()) Check_Big_Icons(input, hovered);
    }
    // 4. Previous and next.
    if (Is(input, f.previous) || Is(input, f.next)) {
      // Next passes 1 to the cycling calls and previous passes 0.
      const int direction = Is(input, f.next) ? 1 : 0;
      if (Ship_Mode()) {
        std::int16_t icon = -1;
        Cycle_Ship_Icons(&small_ship_stack_ptr, &icon, direction);
        big_icon_first_row = 0;
        Deselect_Offpop_Icons();
      } else {
        std::int16_t s = officer_star_displayed;
        Cycle_Star_Icons(&s, PLAYER_NUM, direction);
        Show_Star(s);
      }
    }
    // 5. Dismiss and pool.
    if (Is(input, f.dismiss)) {
      Set_Officer_Button_Mode(officer_button_mode == OFFICER_MODE_DISMISS ? OFFICER_MODE_NORMAL
                                                                          : OFFICER_MODE_DISMISS);
    }
    if (Is(input, f.pool)) {
      // With a selected leader, Pool sends that leader to limbo. Without one, it toggles pool
      // mode.
      if (Valid_Leader(officer_selected)) {
        Move_Officer_To_Limbo(officer_selected);
        officer_selected = -1;
      } else {
        Set_Officer_Button_Mode(officer_button_mode == OFFICER_MODE_POOL ? OFFICER_MODE_NORMAL
                                                                         : OFFICER_MODE_POOL);
      }
    }
    // 6. Scrolling the big icons.
    if (Is(input, f.up)) Fltscrn_Scroll_Up();
    if (Is(input, f.down)) Fltscrn_Scroll_Down();
    // 7. The kinds.
    // The new kind's fields come before its page is drawn: the page faded
    // in shows its buttons, not the old kind's, and the ships at its star.
    if (Is(input, f.colony_kind) && Ship_Mode()) {
      Change_Screen_Type(1);
      Add_Officer_Screen_Fields();
      Fade_Into_Leaders_Screen();
      Set_Officer_Screen_Help();
    } else if (Is(input, f.ship_kind) && !Ship_Mode()) {
      Change_Screen_Type(0);
      Add_Officer_Screen_Fields();
      Fade_Into_Leaders_Screen();
      Set_Officer_Screen_Help();
    }
    // 8. Return.
    if (Is(input, f.back)) return Loop_Step::kLeave;
    // Rebuilding the fields drops queued clicks: only after an input.
    if (input != 0 || FULL_DRAW_SCREEN_FLAG != 0) Add_Officer_Screen_Fields();
    Draw_Officer_Screen();
    return Loop_Step::kPresent;
  });
  Close_Officers_Screen();
  current_screen = static_cast<std::int16_t>(return_to);
}
