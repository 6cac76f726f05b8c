// What the main screen's buttons, windows, function keys, hot keys and
// cheat words do.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/init/init.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/access/planets.h"
#include "game/model/access/stars.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/star_queries.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"

namespace {

constexpr int kCheatMoney = 1000;
constexpr int kCheatResearchPoints = 9999;
// The cheat kinds recorded by Set_Player_Cheated_Flag.
constexpr int kCheatOmniscience = 1, kCheatAllTech = 2, kCheatMoneyKind = 3, kCheatOneTech = 4;
// The automatic slot: "SAVE10.GAM", the slot the load page offers.
constexpr int kQuickSaveSlot = 9;
// A stored last slot above 9 means none is known, and the Alt+F9 load and Alt+F10 save do nothing.
constexpr int kLastSaveSlot = 9;
// Stacks whose first ship has status 3 or more are skipped by F1 and F2.
constexpr int kMovingStatusLimit = 3;
// Settings byte and text of each game option (Alt+F1..Alt+F8); option 3
// toggles nothing.
struct Option {
  // A byte offset into settings, or -1 for an option that toggles nothing.
  int settings_byte;
  int text;
};
constexpr Option kOptions[8] = {{0, QS_OPTION_TURN_SUMMARY},       {1, QS_OPTION_TURN_PAUSE},
                                {3, QS_OPTION_EXTRA_MESSAGES},     {-1, -1},
                                {5, QS_OPTION_FLEET_AUTO_SELECT},  {6, QS_OPTION_LANDING_SCENES},
                                {7, QS_OPTION_COLONY_AUTO_SELECT}, {8, QS_OPTION_RELOCATION_LINES}};
// Switching this option on also sets the auto-select flag of every colony.
constexpr int kColonyAutoSelectOption = 6;

// Sends the main loop to screen, with the main screen as the one to return to.
void Leave(int screen, std::int16_t* exit_flag) {
  current_screen = static_cast<std::int16_t>(screen);
  return_screen = SCREEN_MAIN;
  *exit_flag = 1;
}

void Message_Text(const char* text, int type) {
  User_Box(&draw_main_screen_to_back, text, type);
}

void Draw_Still_Screen_Once() {
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Copy_Off_To_Back();
}

int Relocation_Targets() {
  int n = 0;
  // Counts the stars that hold a relocation target of the local human, that is, a value of 0 or
  // more.
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) n += star[s].relocation[PLAYER_NUM] >= 0;
  return n;
}

// F1 and F2: the previous or next stack of the owner followed.
void Cycle_Stacks(int direction) {
  // Nothing happens without a selected stack, ship icons and stacks.
  if (fleet_box_ship_stack < 0 || ship_icon_count == 0 || ship_stack_count == 0) return;
  int owner = PLAYER_NUM;
  // With the fleet box selected, cycling follows the owner of the selected stack; otherwise it
  // follows the local human.
  if (Moveable_Box_Selected(FLEET_BOX) && fleet_box_ship_stack < ship_stack_count) {
    owner = ship[ship_node[ship_stack_start[fleet_box_ship_stack]].ship].owner;
  }
  const int n = ship_stack_count;
  for (int step = 1; step <= n; ++step) {
    // Wraps in both directions. For example, with 5 stacks, the current stack 0 and direction -1,
    // the first k is ((-1 % 5) + 5) % 5 = 4.
    const int k = (((fleet_box_ship_stack + direction * step) % n) + n) % n;
    const s_ship& first = ship[ship_node[ship_stack_start[k]].ship];
    if (first.owner != owner || first.status >= kMovingStatusLimit) continue;
    fleet_box_ship_stack = static_cast<std::int16_t>(k);
    // A popup opens only when an icon heads the chosen stack; otherwise only the selection moves.
    for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
      if (ship_icon[i].stack_head == ship_stack_start[k]) {
        Do_Fleet_Popup(i, false);
        break;
      }
    }
    return;
  }
}

// F5 and F6: the previous or next star of the local human's colonies.
void Cycle_Colony_Stars(int direction, std::int16_t* exit_flag) {
  const int n = NUM_STARS;
  if (n <= 0) return;
  for (int step = 1; step <= n; ++step) {
    // Wraps the same way as Cycle_Stacks, starting from the star last auto-selected.
    const int s = (((system_star_id_for_auto_select + direction * step) % n) + n) % n;
    if (!Player_Has_Colony(PLAYER_NUM, s)) continue;
    system_star_id_for_auto_select = static_cast<std::int16_t>(s);
    // With colony auto-select on, the star's last selected colony opens its colony screen.
    // Otherwise the system popup is shown.
    if (settings.colony_auto_select != 0) {
      const int c = Last_Colony_Selected(s, PLAYER_NUM);
      if (c >= 0) {
        Do_Colony_Screen(c, exit_flag);
        return;
      }
    }
    Do_System_Popup(s);
    return;
  }
}

void Quick_Save() {
  if (disallow_saves_code != 0) {
    Main_Screen_Message(QS_SAVES_NOT_ALLOWED, USER_BOX_MESSAGE);
    return;
  }
  // The quick save is confirmed only when Save_Game returns nonzero.
  if (Save_Game(kQuickSaveSlot) != 0) Main_Screen_Message(QS_QUICK_SAVED, USER_BOX_MESSAGE);
}

void Cheat_All_Technologies() {
  int count = 0;
  // Grants every ordinary application from 1 to APP_LAST_ORDINARY that the player may get. The
  // count goes into the message.
  for (int app = 1; app <= APP_LAST_ORDINARY; ++app) {
    if (!Player_May_Get_Tech_App(PLAYER_NUM, app)) continue;
    Player_Gets_Tech_App(PLAYER_NUM, app);
    ++count;
  }
  Set_Player_Cheated_Flag(PLAYER_NUM, kCheatAllTech);
  char text[120];
  std::snprintf(text, sizeof text, Q_Message(QS_CHEAT_ALL_TECH), count);
  Message_Text(text, USER_BOX_MESSAGE);
}

void Cheat_Money() {
  s_player& p = player[PLAYER_NUM];
  // Adds 1000 to the treasury and sends a message with the race name and the amount.
  p.treasury += kCheatMoney;
  Set_Player_Cheated_Flag(PLAYER_NUM, kCheatMoneyKind);
  char text[160];
  std::snprintf(text, sizeof text, Q_Message(QS_CHEAT_MONEY), p.race_name, kCheatMoney);
  Message_Text(text, USER_BOX_MESSAGE);
}

void Cheat_Research() {
  s_player& p = player[PLAYER_NUM];
  // Sets the research points to 9999 and names the application now being researched.
  p.research_points = kCheatResearchPoints;
  Set_Player_Cheated_Flag(PLAYER_NUM, kCheatOneTech);
  char text[160];
  std::snprintf(text, sizeof text, Q_Message(QS_CHEAT_RESEARCH),
                Technology_Applications_Name(PLAYER_NUM, p.research_app));
  Message_Text(text, USER_BOX_MESSAGE);
}

void Cheat_Omniscience() {
  s_player& p = player[PLAYER_NUM];
  // Each use switches omniscience on or off, but only switching it on records a cheat. Star owners
  // are updated either way.
  if (p.omniscient == 0) {
    p.omniscient = 1;
    Set_Player_Cheated_Flag(PLAYER_NUM, kCheatOmniscience);
    Main_Screen_Message(QS_OMNISCIENCE_ON, USER_BOX_MESSAGE);
  } else {
    p.omniscient = 0;
    Main_Screen_Message(QS_OMNISCIENCE_OFF, USER_BOX_MESSAGE);
  }
  Update_Star_Owners();
  draw_main_screen_to_back = 1;
}

void Cheat_Tally() {
  char text[80];
  // Shows the emperor's name with the score from Do_Calculate_Hi_Score.
  std::snprintf(text, sizeof text, "%s: %ld", player[PLAYER_NUM].emperor_name,
                static_cast<long>(Do_Calculate_Hi_Score(PLAYER_NUM)));
  Message_Text(text, USER_BOX_MESSAGE);
}

void Leaders_Button(std::int16_t* exit_flag) {
  // With officer_scrn_type 0 the leaders screen receives a stack in screen_data[4]: the selected
  // one, or else the local human's first stack, which may be -1. Otherwise it receives a star.
  if (officer_scrn_type == 0) {
    screen_data[4] = Moveable_Box_Selected(FLEET_BOX)
                         ? fleet_box_ship_stack
                         : static_cast<std::int16_t>(First_Stack_Of_Local_Human());
  } else {
    screen_data[4] = static_cast<std::int16_t>(Leaders_Screen_Star());
  }
  officer_screen_return_screen = 0;
  Leave(SCREEN_LEADERS, exit_flag);
}

void Research_Window(std::int16_t* exit_flag) {
  dont_draw_main_screen_to_back = 1;
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Draw_Still_Screen_Once();
  if (Moveable_Box_Selected(FLEET_BOX)) force_main_screen_fade = 1;
  clear_fleet_fields = 0;
  Leave(SCREEN_RESEARCH, exit_flag);
}

// The tax popup runs in place. The colonies are then recomputed and the exit flag rebuilds the
// main screen.
void Treasury_Window(std::int16_t* exit_flag) {
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  Draw_Still_Screen_Once();
  Tax_Rate_Popup();
  Do_Player_Colony_Calculations(PLAYER_NUM);
  clear_fleet_fields = 0;
  current_screen = SCREEN_MAIN;
  *exit_flag = 1;
}

bool Is_Command_Field(int field, std::int16_t f) {
  // FIELD_NONE and numbers of 0 or less never match, so a button variable that holds no field
  // never fires.
  return f != FIELD_NONE && f > 0 && field == f;
}

}  // namespace

// Returns the index of the first stack whose first ship belongs to the local human, or -1 when
// there is none.
int First_Stack_Of_Local_Human() {
  for (int k = 0; k < ship_stack_count; ++k) {
    if (ship[ship_node[ship_stack_start[k]].ship].owner == PLAYER_NUM) return k;
  }
  return -1;
}

int Leaders_Screen_Star() {
  // The system box's star is used when it holds a colony of the local human.
  if (Moveable_Box_Selected(SYSTEM_BOX)) {
    const int s = moveable_box[SYSTEM_BOX].shown;
    if (s >= 0 && s < NUM_STARS && Player_Has_Colony(PLAYER_NUM, s)) return s;
  }
  const int home_planet = player[PLAYER_NUM].home_planet;
  // An out-of-range home planet makes the search start at star 0.
  const int home = (home_planet >= 0 && home_planet < MAX_PLANETS) ? planet[home_planet].star : 0;
  // Walks from the home star upward, wrapping around, to the first star with a local colony. If
  // none has one, the home star is returned.
  for (int i = 0; i < NUM_STARS; ++i) {
    const int s = (home + i) % NUM_STARS;
    if (Player_Has_Colony(PLAYER_NUM, s)) return s;
  }
  return home;
}

void Do_Colony_Screen(int colony_index, std::int16_t* exit_flag) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const s_colony& c = colony[colony_index];
  // Only the local human's colonies on valid planets open a screen; outposts get a message
  // instead.
  if (c.owner != PLAYER_NUM || c.planet < 0 || c.planet >= MAX_PLANETS) return;
  if (c.outpost != 0) {
    char text[160];
    std::snprintf(text, sizeof text, Q_Message(QS_OUTPOST_HAS_NO_SCREEN),
                  Get_Planet_Name(c.planet));
    Message_Text(text, USER_BOX_MESSAGE);
    return;
  }
  screen_data[0] = planet[c.planet].star;
  screen_data[1] = planet[c.planet].orbit;
  Leave(SCREEN_COLONY, exit_flag);
}

void Toggle_Game_Option(int option) {
  if (option < 0 || option >= 8 || kOptions[option].settings_byte < 0) return;
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&settings);
  std::uint8_t& value = bytes[kOptions[option].settings_byte];
  // Any nonzero byte counts as on and is set to 0; a zero byte is set to 1.
  value = value != 0 ? 0 : 1;
  char text[120];
  std::snprintf(text, sizeof text, "%s %s", Q_Message(kOptions[option].text),
                Q_Message(value != 0 ? QS_OPTION_NOW_ON : QS_OPTION_NOW_OFF));
  Message_Text(text, USER_BOX_MESSAGE);
  if (option == kColonyAutoSelectOption && value != 0) Set_All_Colony_Auto_Select_Flags();
  Save_Session_Related_Settings();
  draw_main_screen_to_back = 1;
}

// The field codes count down from FIELD_F1, so F(n) is FIELD_F1 - (n - 1): F2 is FIELD_F1 - 1, F4
// is -3, F5 -4, F6 -5, F9 -8 and F10 -9.
void Check_Function_Keys(int field, std::int16_t* exit_flag) {
  if (!Local_Human_Seat()) return;
  switch (field) {
    case FIELD_F1:
      Cycle_Stacks(-1);
      break;
    case FIELD_F1 - 1:
      Cycle_Stacks(1);
      break;
    case FIELD_F1 - 3: {
      const int n = Relocation_Targets();
      // Merging relocations is toggled only when two or more targets exist. With fewer, a message
      // tells how many there are.
      if (n > 1) {
        merging_relocations = merging_relocations != 0 ? 0 : 1;
        Set_Mouse_List(merging_relocations != 0 ? mouse_list_second_star : mouse_list_arrow, 1);
      } else {
        Main_Screen_Message(n == 1 ? QS_ONE_RELOCATION : QS_NO_RELOCATION, USER_BOX_MESSAGE);
      }
      break;
    }
    case FIELD_F1 - 4:
      Cycle_Colony_Stars(-1, exit_flag);
      break;
    case FIELD_F1 - 5:
      Cycle_Colony_Stars(1, exit_flag);
      break;
    case FIELD_F1 - 8:
      Leave(SCREEN_DISTANCE, exit_flag);
      break;
    case FIELD_F1 - 9:
      Quick_Save();
      break;
    default:
      // Alt+F1 to Alt+F8 count down from FIELD_ALT_F1. The option index is FIELD_ALT_F1 - field,
      // so Alt+F3 toggles option 2.
      if (field <= FIELD_ALT_F1 && field >= FIELD_ALT_F1 - 7)
        Toggle_Game_Option(FIELD_ALT_F1 - field);
      break;
  }
}

void Check_Hot_Keys(int field) {
  if (!Local_Human_Seat() || field <= 0) return;
  // Each cheat is tested on its own, not as an else-if chain.
  if (Is_Command_Field(field, all_tech_cheat)) Cheat_All_Technologies();
  if (Is_Command_Field(field, more_money_cheat)) Cheat_Money();
  if (Is_Command_Field(field, get_tech_cheat)) Cheat_Research();
  if (Is_Command_Field(field, omniscience_cheat)) Cheat_Omniscience();
  if (Is_Command_Field(field, hi_score_cheat)) Cheat_Tally();
}

void Do_Main_Screen_Commands(int field, std::int16_t* exit_flag) {
  if (!Local_Human_Seat()) return;
  // While skip_fields is set, only the freighters and treasury windows still respond.
  const bool acting = skip_fields == 0;
  const bool slot_known = settings.last_save_slot <= kLastSaveSlot;
  if (acting && Is_Command_Field(field, exit_game_hot_key))
    Exit_With_Message(Q_Message(QS_QUIT_AT_ONCE), 0);
  if (acting && Is_Command_Field(field, game_button)) {
    screen_data[0] = 0;
    current_screen = SCREEN_GAME_MENU;
    return_screen = SCREEN_MAIN;
    *exit_flag = 1;
  }
  // FIELD_ALT_F1 - 8 is Alt+F9, which loads the last saved game, but only in single or hot-seat
  // games.
  if (acting && field == FIELD_ALT_F1 - 8 && slot_known) {
    if (game_type == GAME_SINGLE || game_type == GAME_HOTSEAT) {
      std::int16_t done = 0;
      Auto_Load_Last_Saved_Game(&done);
      // The main loop exits only when the load reports that it is done.
      if (done != 0) *exit_flag = 1;
    } else {
      // Its own text: the fleet box's transport button tells with message 32
      // that no transport is selected, which says nothing of loading.
      Main_Screen_Message(QS_NO_LOAD_IN_NETWORK_GAME, USER_BOX_WARNING);
    }
  }
  // FIELD_ALT_F1 - 9 is Alt+F10, which saves to the last slot. Its done flag is not read.
  if (acting && field == FIELD_ALT_F1 - 9 && slot_known) {
    std::int16_t done = 0;
    Auto_Save_Last_Saved_Game(&done);
  }
  if (acting && Is_Command_Field(field, fleets_button)) {
    if (Moveable_Box_Selected(SYSTEM_BOX) || Moveable_Box_Selected(FLEET_BOX)) {
      Clear_Fields();
      Draw_Still_Screen_Once();
    }
    officer_screen_return_screen = SCREEN_FLEETS;
    Leave(SCREEN_FLEETS, exit_flag);
  }
  if (acting && Is_Command_Field(field, colonies_button)) Leave(SCREEN_COLONY_SUMMARY, exit_flag);
  if (acting && Is_Command_Field(field, info_button)) Leave(SCREEN_INFO, exit_flag);
  if (acting && Is_Command_Field(field, next_button)) {
    // Next turn clears the automatic exit and the global exit field before the turn runs.
    next_turn_hit = 1;
    auto_turn_exit = 0;
    global_exit_field = FIELD_NONE;
    Do_Next_Turn(exit_flag, 0);
  }
  if (acting && Is_Command_Field(field, races_button)) Leave(SCREEN_RACES, exit_flag);
  if (acting && Is_Command_Field(field, planets_button)) Leave(SCREEN_PLANET_SUMMARY, exit_flag);
  if (acting && Is_Command_Field(field, leaders_button)) Leaders_Button(exit_flag);
  if (acting && Is_Command_Field(field, research_window_field)) Research_Window(exit_flag);
  if (Is_Command_Field(field, freighters_window_field)) {
    // The freighters screen opens only when the player owns freighters.
    if (player[PLAYER_NUM].freighters > 0) {
      clear_fleet_fields = 0;
      Leave(SCREEN_SCRAP_FREIGHTERS, exit_flag);
    } else {
      Main_Screen_Message(QS_NO_FREIGHTERS, USER_BOX_MESSAGE);
    }
  }
  if (acting && Is_Command_Field(field, command_points_window_field)) {
    clear_fleet_fields = 0;
    Leave(SCREEN_COMMAND_POINTS, exit_flag);
  }
  if (Is_Command_Field(field, treasury_window_field)) Treasury_Window(exit_flag);
}
