// The colony screen's loop: entering on the colony of the star and orbit in
// screen_data as its owner, the field list rebuilt after every click, the
// clicks on the star-system pane, the buttons and hidden areas, the job
// rows, troops, stations and cells, and leaving for the screen it came from.
#include "game/empire/colonyscreen/colony_screen.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/init/init.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/board/board_input.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/colonyscreen/screen/build_anims.h"
#include "game/empire/queue/build_queue.h"
#include "game/empire/science/science_room.h"
#include "game/empire/terms.h"
#include "game/model/access/planets.h"
#include "game/model/access/stars.h"
#include "game/model/colony/costs.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"

namespace {

// kCheatKind is the flag kind recorded when cheats are used, and kCheatSound is the sound played.
constexpr int kCheatKind = 6;
constexpr int kCheatSound = 51;
// Negative last_completion values that stand for notices rather than finished products.
constexpr int kNoticeNewColony = -39;
constexpr int kNoticeConquered = -40;
constexpr int kNoticeRebelsWon = -41;
// Amounts the cheat keys add to stored production, freighters or treasury.
constexpr int kMoreProduction = 100;
constexpr int kMuchMoreProduction = 10000;
constexpr int kMoreFreighters = 5;
constexpr int kMoreMoney = 100;

// The shown colony counts only when it has been marked valid, is in range and has an owner.
bool Shown_Colony_Valid() {
  return valid_colony != 0 && colony_handle >= 0 && colony_handle < MAX_COLONIES &&
         colony[colony_handle].owner >= 0;
}

void Clear_Scan_State() {
  // -1 in each scan variable means nothing of that kind is under the pointer.
  scanned_pop = scanned_military = scanned_satellite = -1;
  scanned_bldg_C = scanned_bldg_R = g_scanned_planet = -1;
  scanned_colony = -1;
}

// A role counts only when its field id is above 0. Unset roles and the 0 of no click never match.
bool Is_Colony_Field(int field, int role) {
  const int f = colony_fields[role];
  return f != FIELD_NONE && f > 0 && field == f;
}

// Gives the queue an empty-head guard: a queue left empty after fixing gets the default product as
// its head.
void Tidy_Queue(int colony_index) {
  Fix_Colony_Queue(colony_index);
  if (colony[colony_index].queue[0] == PRODUCT_EMPTY) {
    colony[colony_index].queue[0] = PRODUCT_DEFAULT_HEAD;
  }
}

// True when the owner of the shown colony has a leader recorded at star_handle.
bool Leader_At_Star() {
  const int owner = colony[colony_handle].owner;
  return owner >= 0 && owner < MAX_PLAYERS && star_handle >= 0 && star_handle < MAX_STARS &&
         star[star_handle].colony_leader[owner] >= 0;
}

void Add_Colony_Fields() {
  if (Shown_Colony_Valid()) {
    Add_Job_Row_Fields(colony_handle);
    Add_Troop_Fields(colony_handle);
  }
  Add_Col_Sys_Disp_Fields(7, 24, 115);
  colony_fields[CF_RETURN_KEY] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL)));
  colony_fields[CF_PREVIOUS] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_PREVIOUS)));
  colony_fields[CF_NEXT] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_NEXT)));
  colony_fields[CF_CHEAT_COMPLETE] =
      static_cast<std::int16_t>(Add_Multi_Hot_Key_Field(Z_Strings(ZS_CHEAT_COMPLETE_WORD)));
  colony_fields[CF_CHEAT_TOGGLE] =
      static_cast<std::int16_t>(Add_Multi_Hot_Key_Field(Z_Strings(ZS_CHEAT_TOGGLE_WORD)));
  colony_fields[CF_RETURN] = static_cast<std::int16_t>(
      Add_Button_Field(556, 459, "", C_Anims[CA_RETURN_BUTTON], "", SOUND_BUTTON_CLICK));
  colony_fields[CF_RECOMPUTE] = static_cast<std::int16_t>(Add_Hot_Key(Z_Strings(ZS_KEY_SHOW)));
  // With a leader at the star, the leaders key opens through a hidden area over the leader
  // picture; otherwise it uses the leader button.
  if (Shown_Colony_Valid() && Leader_At_Star()) {
    colony_fields[CF_LEADERS] = static_cast<std::int16_t>(
        Add_Hidden_Field(550, 357, 623, 445, Z_Strings(ZS_KEY_LEADERS), SOUND_BUTTON_CLICK));
  } else {
    colony_fields[CF_LEADERS] = static_cast<std::int16_t>(Add_Button_Field(
        556, 427, "", C_Anims[CA_LEADER_BUTTON], Z_Strings(ZS_KEY_LEADERS), SOUND_BUTTON_CLICK));
  }
  colony_fields[CF_MORALE] =
      static_cast<std::int16_t>(Add_Hidden_Field(310, 32, 510, 61, "", SOUND_BUTTON_CLICK));
  colony_fields[CF_MONEY] =
      static_cast<std::int16_t>(Add_Hidden_Field(128, 32, 301, 61, "", SOUND_BUTTON_CLICK));
  colony_fields[CF_FOOD] =
      static_cast<std::int16_t>(Add_Hidden_Field(128, 62, 301, 91, "", SOUND_BUTTON_CLICK));
  colony_fields[CF_INDUSTRY] =
      static_cast<std::int16_t>(Add_Hidden_Field(128, 92, 301, 121, "", SOUND_BUTTON_CLICK));
  colony_fields[CF_RESEARCH] =
      static_cast<std::int16_t>(Add_Hidden_Field(128, 122, 301, 151, "", SOUND_BUTTON_CLICK));
  if (Shown_Colony_Valid()) {
    colony_fields[CF_BUILD_QUEUE] = static_cast<std::int16_t>(Add_Button_Field(
        519, 123, "", C_Anims[CA_BUILD_QUEUE_BUTTON], Z_Strings(ZS_KEY_SHOW), SOUND_BUTTON_CLICK));
    colony_fields[CF_AUTO_BUILD] = static_cast<std::int16_t>(
        Add_Hidden_Field(525, 26, 630, 37, Z_Strings(ZS_KEY_FINISH), SOUND_WINDOW_CLICK));
    // When buying is not possible, a hidden field the size of the buy button (40 by 20 if there is
    // no picture) keeps the key and click. Tested_Colony_Buys_Outright then explains why buying
    // fails.
    if (Colony_Can_Buy_Product_0(colony_handle)) {
      colony_fields[CF_BUY] = static_cast<std::int16_t>(Add_Button_Field(
          590, 123, "", C_Anims[CA_BUY_BUTTON], Z_Strings(ZS_KEY_BOMB), SOUND_BUTTON_CLICK));
    } else {
      int w = 40, h = 20;
      if (C_Anims[CA_BUY_BUTTON] != nullptr) {
        w = Bitmap_Width(C_Anims[CA_BUY_BUTTON]);
        h = Bitmap_Height(C_Anims[CA_BUY_BUTTON]);
      }
      colony_fields[CF_BUY] = static_cast<std::int16_t>(Add_Hidden_Field(
          590, 123, 590 + w - 1, 123 + h - 1, Z_Strings(ZS_KEY_BOMB), SOUND_BUTTON_CLICK));
    }
  } else {
    colony_fields[CF_BUILD_QUEUE] = colony_fields[CF_BUY] = FIELD_NONE;
    colony_fields[CF_AUTO_BUILD] = FIELD_NONE;
  }
  colony_fields[CF_OCCUPATION] = FIELD_NONE;
  // The top strip opens the occupation popup only when the policy is 0.
  if (Shown_Colony_Valid() && colony[colony_handle].occupation_policy == 0) {
    colony_fields[CF_OCCUPATION] =
        static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 19, "", SOUND_BUTTON_CLICK));
  }
  colony_fields[CF_TRANSPORT] = FIELD_NONE;
  // The transport button exists only while colonists are being carried.
  if (colony_field_mode == FIELD_MODE_CARRYING) {
    colony_fields[CF_TRANSPORT] = static_cast<std::int16_t>(
        Add_Button_Field(307, 159, "", C_Anims[CA_TRANSPORT_BUTTON], "", SOUND_BUTTON_CLICK));
  }
  // Roles 9 and 10 are always left without a field.
  colony_fields[9] = colony_fields[10] = FIELD_NONE;
  Add_Satellite_Fields();
  Add_Bldg_Fields();
  // The whole-screen surface field is added after every other field.
  colony_fields[CF_PLANET_SURFACE] =
      static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "", SOUND_WINDOW_CLICK));
}

// The field list is rebuilt from scratch, so buy availability, carrying mode and the leader area
// always match the current state.
void Rebuild_Fields() {
  Clear_Fields();
  Clear_Fake_Buttons();
  Reset_Field_Arrays();
  Add_Colony_Fields();
}

// Leaving the screen for another colony of the star.
void Switch_To(int colony_index) {
  Set_Colony_Screen_To_New_Colony(colony_index);
}

// The star-system pane; false when the screen is to start again.
bool Check_System_Display_Fields(int clicked, int scanned) {
  // A click on a planet's text only marks the description as pending. On the next evaluation it is
  // shown and the pane returns to the system view. The function returns false only after switching
  // to another of the player's colonies.
  g_scanned_planet = -1;
  const int s = static_cast<int>(colony_sys_disp_star);
  if (drawing_display == DISPLAY_PLANET_PENDING) {
    char text[1000];
    Build_Generic_Planet_Or_Colony_Description_String_Formatted(planet_display_handle, text);
    drawing_display = DISPLAY_SYSTEM;
    planet_display_handle = -1;
    Help(text);
    Restore_Colony_Screen();
    return true;
  }
  if (s < 0 || s >= MAX_STARS) return true;
  for (int o = 0; o < NUM_ORBITS_SHOWN; ++o) {
    const int p = star[s].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int picture_field = sys_disp_planet_fields[o];
    const int text_field = sys_disp_summ_fields[o];
    // Pointing at a body picture sets g_scanned_planet to that planet.
    if (picture_field > 0 && scanned == picture_field)
      g_scanned_planet = static_cast<std::int16_t>(p);
    if (picture_field > 0 && clicked == picture_field) {
      const int c = planet[p].colony;
      // While carrying, a click on a body sends the colonists to that planet's colony, and the
      // screen stays.
      if (colony_field_mode == FIELD_MODE_CARRYING) {
        Send_Cluster(c, -1);
        Restore_Colony_Screen();
        return true;
      }
      // A click on a body switches only to another full colony of the player.
      if (c >= 0 && c < MAX_COLONIES && colony[c].outpost == 0 && c != colony_handle &&
          colony[c].owner == PLAYER_NUM) {
        Switch_To(c);
        return false;
      }
    } else if (text_field > 0 && clicked == text_field && planet[p].type == PLANET_TYPE_PLANET) {
      drawing_display = DISPLAY_PLANET_PENDING;
      planet_display_handle = static_cast<std::int16_t>(p);
    }
  }
  return true;
}

void Do_Cheats() {
  // When no input can come, the colony is only recalculated. Otherwise six help lines are printed
  // and one key is read and compared, ignoring case, with the first letter of each cheat key
  // string. An unknown key only recalculates.
  if (!Input_Can_Come()) {
    Col_Calc_Wrapper(colony_handle);
    return;
  }
  for (int id : {ZS_CHEAT_LINE_1, ZS_CHEAT_LINE_2, ZS_CHEAT_LINE_3, ZS_CHEAT_LINE_4,
                 ZS_CHEAT_LINE_5, ZS_CHEAT_LINE_6}) {
    PSTRS(0, 0, Z_Strings(id));
  }
  const int key = std::toupper(Read_Character() & 0xFF);
  auto is = [key](int id) {
    const char* k = Z_Strings(id);
    return k[0] != 0 && std::toupper(static_cast<unsigned char>(k[0])) == key;
  };
  s_colony& c = colony[colony_handle];
  if (is(ZS_CHEAT_KEY_PRODUCTION)) {
    c.production_stored = static_cast<std::int16_t>(c.production_stored + kMoreProduction);
  } else if (is(ZS_CHEAT_KEY_MORE_PRODUCTION)) {
    c.production_stored = static_cast<std::int16_t>(c.production_stored + kMuchMoreProduction);
  } else if (is(ZS_CHEAT_KEY_COLONY)) {
    // Founding works only while a planet description is pending, because planet_display_handle
    // names the planet.
    if (drawing_display == DISPLAY_PLANET_PENDING && !Colonize_Planet(planet_display_handle)) {
      Help(Z_Strings(ZS_CANNOT_COLONISE));
    }
  } else if (is(ZS_CHEAT_KEY_FREIGHTERS)) {
    player[PLAYER_NUM].freighters =
        static_cast<std::int16_t>(player[PLAYER_NUM].freighters + kMoreFreighters);
  } else if (is(ZS_CHEAT_KEY_MONEY)) {
    player[PLAYER_NUM].treasury += kMoreMoney;
  } else {
    Col_Calc_Wrapper(colony_handle);
  }
}

// The screen's own fields; false when another screen was chosen.
bool Evaluate_Screen_Input(int* clicked) {
  // 0 means no click. Returns false after choosing the leaders screen, the build queue or another
  // colony, which ends the loop. The return key is rewritten to the return button's id, so the
  // caller leaves exactly as through the button.
  const int field = *clicked;
  if (field == 0) return true;
  if (Is_Colony_Field(field, CF_OCCUPATION)) {
    Occupation_Policy_Popup();
    Restore_Colony_Screen();
    Col_Calc_Wrapper(colony_handle);
  } else if (Is_Colony_Field(field, CF_LEADERS)) {
    // The leaders screen gets 1 and the star in screen_data, and comes back here through
    // return_screen.
    screen_data[3] = 1;
    screen_data[4] = star_handle;
    return_screen = static_cast<std::int16_t>(current_screen);
    current_screen = SCREEN_LEADERS;
    return false;
  } else if (Is_Colony_Field(field, CF_TRANSPORT)) {
    const int target = Xport_Popup();
    Restore_Colony_Screen();
    if (target >= 0) {
      Send_Cluster(target, -1);
      Restore_Colony_Screen();
    }
    Col_Calc_Wrapper(colony_handle);
  } else if (Is_Colony_Field(field, CF_AUTO_BUILD)) {
    colony[colony_handle].autobuild = colony[colony_handle].autobuild != 0 ? 0 : 1;
    Restore_Colony_Screen();
  } else if (Is_Colony_Field(field, CF_BUY)) {
    // Buying may remove the buy button, so the fields are rebuilt. The click is set to 0 so the
    // later checks ignore it. The mouse buffer is cleared and input delayed so a double click
    // cannot hit a fresh field.
    Tested_Colony_Buys_Outright(colony_handle, false);
    Rebuild_Fields();
    Restore_Colony_Screen();
    *clicked = 0;
    Clear_Mouse_Buffer();
    Set_Input_Delay(3);
  } else if (Is_Colony_Field(field, CF_RECOMPUTE)) {
    // The recompute key runs the cheat menu when cheats are on; otherwise it only recalculates.
    if (cheats != 0) {
      Do_Cheats();
      Restore_Colony_Screen();
    } else {
      Col_Calc_Wrapper(colony_handle);
    }
  } else if (Is_Colony_Field(field, CF_MORALE) || Is_Colony_Field(field, CF_MONEY) ||
             Is_Colony_Field(field, CF_FOOD) || Is_Colony_Field(field, CF_INDUSTRY) ||
             Is_Colony_Field(field, CF_RESEARCH)) {
    if (Is_Colony_Field(field, CF_MORALE)) Show_Morale(colony_handle);
    if (Is_Colony_Field(field, CF_MONEY)) Show_BC_Production(colony_handle);
    if (Is_Colony_Field(field, CF_FOOD)) Show_Food_Production(colony_handle);
    if (Is_Colony_Field(field, CF_INDUSTRY)) Show_Industry_Production(colony_handle);
    if (Is_Colony_Field(field, CF_RESEARCH)) Show_Research_Production(colony_handle);
    Restore_Colony_Screen();
  } else if (Is_Colony_Field(field, CF_BUILD_QUEUE)) {
    return_screen = static_cast<std::int16_t>(current_screen);
    current_screen = SCREEN_BUILD_QUEUE;
    return false;
  } else if (Is_Colony_Field(field, CF_NEXT) || Is_Colony_Field(field, CF_PREVIOUS)) {
    const int next = Get_Next_Colony(colony_handle, Is_Colony_Field(field, CF_PREVIOUS));
    if (next != colony_handle) {
      Set_Colony_Screen_To_New_Colony(next);
      return false;
    }
  } else if (Is_Colony_Field(field, CF_CHEAT_TOGGLE) && Check_Release_Version() != 0) {
    cheats = cheats != 0 ? 0 : 1;
    Set_Player_Cheated_Flag(PLAYER_NUM, kCheatKind);
    Play_Sound(kCheatSound);
  } else if (Is_Colony_Field(field, CF_CHEAT_COMPLETE)) {
    // Stored production is set to the head's full cost, so the head completes.
    colony[colony_handle].production_stored =
        static_cast<std::int16_t>(Colony_Current_Product_Cost(colony_handle));
    Set_Player_Cheated_Flag(PLAYER_NUM, kCheatKind);
    Play_Sound(kCheatSound);
  } else if (Is_Colony_Field(field, CF_RETURN_KEY)) {
    *clicked = colony_fields[CF_RETURN];
  } else if (FULL_DRAW_SCREEN_FLAG != 0) {
    Restore_Colony_Screen();
  }
  return true;
}

// The job rows: picking colonists up and dropping them on a row.
void Check_Job_Fields(int clicked, int scanned) {
  // The scan is reset on each pass, so moving the pointer off the rows clears scanned_pop.
  scanned_pop = -1;
  for (int j = 0; j < JOB_ROWS; ++j) {
    const int f = job_fields[j];
    if (f == FIELD_NONE || f <= 0) continue;
    const int y = JOB_ROW_Y + JOB_ROW_STEP * j;
    // While carrying, a click drops the colonists on row j. Otherwise the unit under the pointer
    // and its cluster are picked up, and carrying mode starts when a cluster was found.
    if (clicked == f) {
      if (colony_field_mode == FIELD_MODE_CARRYING) {
        Send_Cluster(colony_handle, j);
        Restore_Colony_Screen();
      } else {
        const int unit = Do_Colony_Info_Pop_Stuff_For_Pop(colony_handle, j, POP_ROW_SELECTED,
                                                          JOB_ROW_X1, y, JOB_ROW_X2, true, nullptr,
                                                          nullptr, &job_scroll[j], nullptr);
        if (unit >= 0) {
          Get_Cluster(colony_handle, unit);
          if (cluster_colony_n >= 0) {
            colony_field_mode = FIELD_MODE_CARRYING;
            Col_Calc_Wrapper(colony_handle);
          }
          colony_full_draw = 1;
        }
      }
    }
    // Pointing at a row reports the unit under the pointer for the description and marks this
    // colony as scanned.
    if (scanned == f) {
      scanned_pop = static_cast<std::int16_t>(
          Do_Colony_Info_Pop_Stuff_For_Pop(colony_handle, j, POP_ROW_POINTER, JOB_ROW_X1, y,
                                           JOB_ROW_X2, true, nullptr, nullptr, nullptr, nullptr));
      scanned_colony = colony_handle;
    }
  }
}

void Check_Troop_Fields(int clicked, int scanned) {
  scanned_military = -1;
  // Kinds without a field (id 0 or less) are skipped. Pointing marks the troop kind, and a click
  // opens the troop popup.
  for (int k = 0; k < TROOP_KINDS; ++k) {
    if (military_fields[k] <= 0) continue;
    if (scanned == military_fields[k]) scanned_military = static_cast<std::int16_t>(k);
    if (clicked == military_fields[k]) {
      Troop_Popup();
      Restore_Colony_Screen();
    }
  }
}

// The screen's namespace keeps its input evaluation apart from the others' in a batch.
namespace colony_screen {
// The system pane is checked first because it may switch colony. While a planet description is
// pending nothing else runs, so it appears on the next pass. A click on the return button stops
// the remaining checks.
bool Evaluate_Input(int* clicked, int scanned) {
  if (!Check_System_Display_Fields(*clicked, scanned)) return false;
  if (drawing_display == DISPLAY_PLANET_PENDING) return true;
  if (!Evaluate_Screen_Input(clicked)) return false;
  if (*clicked == colony_fields[CF_RETURN] && colony_fields[CF_RETURN] > 0) return true;
  Check_Job_Fields(*clicked, scanned);
  Check_Troop_Fields(*clicked, scanned);
  Check_Satellite_Fields(*clicked, scanned);
  Check_Bldg_Fields(*clicked, scanned);
  return true;
}
}  // namespace colony_screen

void Do_Informational_And_Decision_Popups() {
  s_colony& c = colony[colony_handle];
  // The occupation question is asked only while no policy is chosen, and only when some assigned
  // unit is conquered or some unit is an android.
  if (c.occupation_policy == OCCUPATION_NOT_CHOSEN) {
    bool ask = false;
    for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
      const std::uint32_t w = c.pop_unit[u];
      ask = ask || (Pop_Assigned(w) && Pop_Conquered(w)) || Pop_Race(w) == RACE_CODE_ANDROID;
    }
    if (ask) {
      Occupation_Policy_Popup();
      Col_Calc_Wrapper(colony_handle);
      Restore_Colony_Screen();
    }
  }
  // -1 means there is nothing to tell. The three negative codes are notices, and any other value
  // names a finished product. It is set back to -1 so each notice is shown once.
  if (c.last_completion != -1) {
    char text[300];
    const char* name = Get_Planet_Name(c.planet);
    switch (c.last_completion) {
      case kNoticeNewColony:
        std::snprintf(text, sizeof text, Z_Strings(ZS_NOTICE_NEW_COLONY), name);
        break;
      case kNoticeConquered:
        std::snprintf(text, sizeof text, "%s", Z_Strings(ZS_NOTICE_CONQUERED));
        break;
      case kNoticeRebelsWon:
        std::snprintf(text, sizeof text, "%s", Z_Strings(ZS_NOTICE_REBELS_WON));
        break;
      default:
        std::snprintf(text, sizeof text, Z_Strings(ZS_PRODUCT_COMPLETED), name,
                      Selection_Name(c.last_completion));
        break;
    }
    c.last_completion = -1;
    Help(text);
    Restore_Colony_Screen();
  }
}

// Where the screen goes when there is nothing to show.
void Leave_Without_Colony(std::uint32_t saved_seed) {
  // The random seed is restored. A visit that came from the colony screen itself goes to the saved
  // screen, or to the main screen when that is missing or is also the colony screen.
  Set_Random_Seed(saved_seed);
  if (return_screen == SCREEN_COLONY) {
    current_screen = colony_saved_screen >= 0 && colony_saved_screen != SCREEN_COLONY
                         ? colony_saved_screen
                         : SCREEN_MAIN;
  } else {
    current_screen = return_screen;
  }
}

void Load_Screen_Pictures() {
  // Allocations are taken from screen_seg in this order, starting from a fresh first allocation.
  Allocate_First_Screen_Seg();
  Load_Build_Anims();
  Qov_Update();
  Load_Xport_Anims();
  Qov_Update();
  building_buffer =
      Allocate_Next_Block(screen_seg, Get_Bitmap_Size(BUILDING_BUFFER_SIZE, BUILDING_BUFFER_SIZE));
  Load_Colony_Screen_Seg();
  Qov_Update();
  Load_Road_List_Anims();
  Allocate_Help_Buffer();
  Qov_Update();
}

}  // namespace

void Colony_Screen() {
  // The seed is saved and replaced with colony_handle, and every exit path restores it.
  const std::uint32_t saved_seed = Get_Random_Seed();
  Set_Random_Seed(static_cast<std::uint32_t>(colony_handle));
  const int s = screen_data[0], orbit = screen_data[1];
  Clear_Scan_State();
  valid_colony = 0;
  int c = -1;
  // The colony is found through the star and orbit in screen_data. A bad index, no colony or no
  // valid owner leaves at once.
  if (s >= 0 && s < MAX_STARS && orbit >= 0 && orbit < NUM_ORBITS) {
    const int p = star[s].planet[orbit];
    if (p >= 0 && p < MAX_PLANETS) c = planet[p].colony;
  }
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0 || colony[c].owner >= MAX_PLAYERS) {
    Leave_Without_Colony(saved_seed);
    return;
  }
  Set_Colony_Globals(c);
  valid_colony = 1;
  colony_sys_disp_star = s;
  if (!Empire_Screen_Can_Show(COLPUPS_ARCHIVE)) {
    // Nothing can be shown or chosen: the questions get their neutral
    // answers and the visit ends as through the return button.
    const std::int16_t saved_player = PLAYER_NUM;
    // PLAYER_NUM takes the owner's number only while the popups run, and gets its old value back
    // afterwards.
    PLAYER_NUM = colony[c].owner;
    Do_Informational_And_Decision_Popups();
    Deactivate_Auto_Function();
    Deactivate_Help_List();
    PLAYER_NUM = saved_player;
    Tidy_Queue(c);
    // Goes back to return_screen when it is another screen. When it is this screen, goes to the
    // saved screen or the main screen, and return_screen is set to match so the next exit does not
    // come back here.
    if (current_screen != return_screen) {
      current_screen = return_screen;
    } else {
      current_screen = colony_saved_screen >= 0 ? colony_saved_screen : SCREEN_MAIN;
      return_screen = current_screen;
    }
    Set_Random_Seed(saved_seed);
    return;
  }
  drawing_display = DISPLAY_SYSTEM;
  planet_display_handle = -1;
  Clear_Mouse_Buffer();
  Set_Input_Delay(3);
  Set_Colony_Screen_Help_List();
  // Escape is the return key, a right click asks for help.
  const std::int16_t saved_cancel = mouse_cancel_disabled;
  Disable_Cancel();
  const std::int16_t saved_player = PLAYER_NUM;
  // The whole visit runs as the colony's owner, and PLAYER_NUM is restored after the loop.
  PLAYER_NUM = colony[c].owner;
  Load_Screen_Pictures();
  Make_Bldg_Array_For_Colony(c, BOARD_FULL);
  // The screen the visit came from is remembered only when it is not this screen.
  if (current_screen != return_screen) colony_saved_screen = return_screen;
  Clear_Fields();
  Set_Field_Outline_Color(COLONY_OUTLINE_COLOR);
  Set_Colony_Font();
  Set_Mouse_List(mouse_list_none, 1);
  Set_Page_Off();
  Set_Refresh_Stencil();
  // When the palette change needs it, the screen fades out, gets the darkened colony palette, and
  // fades back in after the first draw.
  const bool fade = Fast_Fade_Out_Needed_For_Colony_Palette() != 0;
  if (fade) Fast_Fade_Out();
  Update_Colony_Palette();
  if (fade) {
    Darken_Palette(100);
    Clear_Palette_Changes(0, 255);
  }
  Refresh_Palette();
  using_colony_screen_palette = 1;
  Reset_Field_Arrays();
  Add_Colony_Fields();
  colony_full_draw = 1;
  Assign_Auto_Function(Draw_Colony_Screen, 1);
  Fill(0, 0, 639, 479, 0);
  Draw_Colony_Screen();
  if (fade) Fast_Fade_In();
  Reset_Mouse_Picture();
  Do_Informational_And_Decision_Popups();

  bool through_return = false;
  int last = 0;
  colony_screen_waiting = 1;
  ++colony_screen_entries;
  for (;;) {
    Mark_Time();
    ++g_count;
    // After any click the field list is rebuilt, because the click may have changed which fields
    // exist.
    if (last != 0) Rebuild_Fields();
    Draw_Colony_Screen();
    _TOGGLE_PAGES();
    Set_Colony_Screen_Surface_Help(!Description_Under_Point(Pointer_X(), Pointer_Y()));
    int clicked = Get_Input();
    const int scanned = Scan_Input();
    // When no input can come, the pass acts as a click on the return button, so the loop ends on
    // its first pass.
    if (!Input_Can_Come()) clicked = colony_fields[CF_RETURN];
    const bool stay = colony_screen::Evaluate_Input(&clicked, scanned);
    Release_Time(1);
    if (!stay) break;
    // Only a return-button click with a real field id counts as leaving through return.
    if (clicked == colony_fields[CF_RETURN] && clicked > 0) {
      through_return = true;
      break;
    }
    last = clicked;
  }

  colony_screen_waiting = 0;
  mouse_cancel_disabled = saved_cancel;
  Reset_Field_Mode();
  Clear_Fields();
  Clear_Fake_Buttons();
  Deactivate_Auto_Function();
  using_colony_screen_palette = 0;
  PLAYER_NUM = saved_player;
  // The queue is tidied and the screen chosen only when leaving through return. Other exits have
  // already set current_screen.
  if (through_return) {
    Tidy_Queue(colony_handle);
    if (current_screen != return_screen) {
      current_screen = return_screen;
    } else {
      current_screen = colony_saved_screen >= 0 ? colony_saved_screen : SCREEN_MAIN;
      return_screen = current_screen;
    }
  }
  Deactivate_Help_List();
  Set_Random_Seed(saved_seed);
}
