// The tax-rate popup of the treasury window and the occupation policy of a
// conquered colony.
#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/mainscreen/popups/value_popups.h"
#include "game/model/colony/production.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"

// Written by the rate buttons, which set it to 0, 10, 20, 30, 40 or 50.
std::int16_t g_temp_tax_rate;

namespace {

constexpr int RATE_BUTTONS = 6;
constexpr int FIRST_RATE_PICTURE = 62;
constexpr int OK_PICTURE = 68;
constexpr int TAX_RATE_BACKGROUND = 69;
// Button i sets the rate to i * 10, so the rates run from 0 to 50.
constexpr int RATE_STEP = 10;
constexpr int RATE_Y = 198;
constexpr int RATE_X[RATE_BUTTONS] = {147, 193, 234, 275, 316, 357};
constexpr int RATE_KEYS[RATE_BUTTONS] = {ZS_KEY_0, ZS_KEY_1, ZS_KEY_2,
                                         ZS_KEY_3, ZS_KEY_4, ZS_KEY_5};
constexpr int OK_X = 237, OK_Y = 254;
constexpr int GOVERNMENT_BYTE = 0;
// Government codes read from the owner's race_specials byte 0.
constexpr int ASSIMILATING_GOVERNMENTS[2] = {4, 5};

std::uint8_t* tax_background;

void Draw_Tax_Rate_Popup() {
  // Draws only on a full redraw, and then only the screen under the popup and its background. No
  // other frame draws anything.
  if (full_draw == 0 && FULL_DRAW_SCREEN_FLAG == 0) return;
  draw_main_screen_to_back = 1;
  Mainpups_Tested_Execute_Autofunction();
  Set_Page_Off();
  if (tax_background != nullptr) Draw(0, 0, tax_background);
  Copy_Off_To_Back();
  full_draw = 0;
}

}  // namespace

// Clamps the rate to 0..50 and then recomputes every colony of the player. For example, 70 is
// stored as 50 and -5 as 0. A player index out of range changes nothing.
void Apply_Tax_Rate(int player_index, int rate) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return;
  player[player_index].tax_rate =
      static_cast<std::uint8_t>(std::clamp(rate, 0, (RATE_BUTTONS - 1) * RATE_STEP));
  Do_Player_Colony_Calculations(player_index);
}

void Tax_Rate_Popup() {
  Log_Service_Call("Tax_Rate_Popup");
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  std::int32_t scripted = 0;
  if (Next_Scripted_Answer("Tax_Rate_Popup", &scripted)) {
    // A scripted answer is applied without showing the popup.
    Apply_Tax_Rate(PLAYER_NUM, scripted);
    return;
  }
  if (!Popup_Can_Show(MAINPUPS_ARCHIVE)) return;
  // The buttons start from the player's current rate.
  g_temp_tax_rate = player[PLAYER_NUM].tax_rate;
  last_scanned_field = -1;
  Set_Popup_Text_Font();
  std::uint8_t* rates[RATE_BUTTONS];
  for (int i = 0; i < RATE_BUTTONS; ++i)
    rates[i] = Popup_Picture(MAINPUPS_ARCHIVE, FIRST_RATE_PICTURE + i);
  std::uint8_t* ok = Popup_Picture(MAINPUPS_ARCHIVE, OK_PICTURE);
  tax_background = Popup_Picture(MAINPUPS_ARCHIVE, TAX_RATE_BACKGROUND);
  Do_Popup_Setup(-1, tax_background);
  Set_Tax_Rate_Popup_Help_List();
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Tax_Rate_Popup, 1);
  Tamb_Push_Fields();
  const int ok_field =
      Add_Button_Field(OK_X, OK_Y, "", ok, Z_Strings(ZS_KEY_CANCEL), POPUP_BUTTON_SOUND);
  for (int i = 0; i < RATE_BUTTONS; ++i) {
    Add_Multi_Button_Field(RATE_X[i], RATE_Y, "", rates[i], &g_temp_tax_rate, i * RATE_STEP,
                           Z_Strings(RATE_KEYS[i]), POPUP_HIDDEN_SOUND);
  }
  Draw_Tax_Rate_Popup();
  Toggle_Pages();
  Set_Refresh_Differential();
  Run_Input_Loop(1, [&](int input) {
    Scan_Input();
    if (input != 0 && input == ok_field) {
      // No recalculation is needed here, because each earlier click has already gone through
      // Apply_Tax_Rate.
      player[PLAYER_NUM].tax_rate = static_cast<std::uint8_t>(g_temp_tax_rate);
      return Loop_Step::kLeave;
    }
    if (input != 0) {
      // Every click takes effect at once: the screen shows the new figures.
      Apply_Tax_Rate(PLAYER_NUM, g_temp_tax_rate);
      full_draw = 1;
    }
    Draw_Tax_Rate_Popup();
    return Loop_Step::kPresent;
  });
  Do_Popup_Cleanup();
}

int Occupation_Policy_Without_Question(int owner) {
  if (owner < 0 || owner >= MAX_PLAYERS) return -1;
  const int government = player[owner].race_specials[GOVERNMENT_BYTE];
  // Owners whose government is one of these two codes get assimilation without being asked.
  for (const int g : ASSIMILATING_GOVERNMENTS) {
    if (government == g) return OCCUPATION_ASSIMILATE;
  }
  return -1;
}

void Occupation_Policy_Popup() {
  Log_Service_Call("Occupation_Policy_Popup", {screen_data[0], screen_data[1]});
  // The star and the orbit come from screen_data[0] and screen_data[1]. The star, planet and
  // colony are each checked before the policy is set.
  const int star_index = screen_data[0], orbit = screen_data[1];
  if (star_index < 0 || star_index >= NUM_STARS || orbit < 0 || orbit >= NUM_ORBITS) return;
  const int p = star[star_index].planet[orbit];
  if (p < 0 || p >= planet_count) return;
  const int c = planet[p].colony;
  if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) return;
  Set_Popup_Text_Font();
  // The screen is saved to the back page before the question and copied back afterwards.
  if (off_page_buffer != nullptr) Copy_Off_To_Back();
  // The help list and the auto function are saved here and restored after the question, so the
  // calling screen keeps its own.
  s_help_list* help = help_struct_pointer;
  const std::int16_t help_count = help_list_count, help_active = help_list_active;
  Set_Occupation_Policy_Popup_Help_List();
  const Auto_Function saved = function;
  const std::int16_t active = auto_active_flag;
  Deactivate_Auto_Function();
  int policy = Occupation_Policy_Without_Question(colony[c].owner);
  if (policy < 0)
    policy =
        Confirmation_Box(Z_Strings(ZS_ASK_OCCUPATION)) ? OCCUPATION_KEEP : OCCUPATION_ASSIMILATE;
  colony[c].occupation_policy = static_cast<std::uint8_t>(policy);
  help_struct_pointer = help;
  help_list_count = help_count;
  help_list_active = help_active;
  function = saved;
  auto_active_flag = active;
  if (off_page_buffer != nullptr) Copy_Back_To_Off();
}
