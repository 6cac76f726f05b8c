// The emperor-name popup and the banner screen of race selection.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/selection/race_selection.h"
#include "game/services/multiplayer.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_box.h"
#include "game/ui/input_loop.h"

namespace {

// Ticks per pass: both the banner screen's auto function and its input loop use it, so the banners
// are redrawn at the same pace the loop polls.
constexpr int FLAG_PASS_TICKS = 2;
constexpr int POINTER_SHAPE_FLAG = 7;

// Clears the whole 640x480 page to colour 0, then draws entry 0 of RACEOPT.LBX from the top-left
// corner.
void Draw_Naming_Background() {
  Fill(0, 0, 639, 479, 0);
  Draw(0, 0, Buffer_Reload("RACEOPT.LBX", 0, global_cache_seg));
}

}  // namespace

// Runs as the auto function while the name box is up: it draws the background only when a full
// redraw was asked for, then clears the flag so that later calls do nothing until it is set again.
void Draw_Naming_Popup() {
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Naming_Background();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
}

// Returns 0 at once for a null buffer; otherwise it returns the input box's result. The buffer
// must hold EMPEROR_NAME_LEN bytes, and it always gets a terminated name: the edited one, or the
// random default when the edit is left empty.
int Naming_Popup(char* emperor_name, int race) {
  if (emperor_name == nullptr) return 0;
  Clear_Fields();
  _TOGGLE_PAGES();
  Assign_Auto_Function(Draw_Naming_Popup, 1);
  // A race outside the stock range borrows a stock race's name list; for example, any race at or
  // past NUM_STOCK_RACES uses the last stock race's names.
  const int picture_race = std::clamp(race, 0, NUM_STOCK_RACES - 1);
  char default_name[EMPEROR_NAME_LEN + 1] = {};
  // The record is the race's block of EMPEROR_NAMES_PER_RACE names plus the random draw, less 1:
  // race 2 with a draw of 3 reads record 2 * EMPEROR_NAMES_PER_RACE + 2.
  const int record =
      picture_race * EMPEROR_NAMES_PER_RACE + static_cast<int>(Random(EMPEROR_NAMES_PER_RACE)) - 1;
  Farload_Data_Static(EMPEROR_NAME_ARCHIVE, 0, default_name, record, 1, EMPEROR_NAME_LEN);
  // A record that fills the whole field would have no end; this cuts it to EMPEROR_NAME_LEN - 1
  // characters.
  default_name[EMPEROR_NAME_LEN - 1] = '\0';
  char edited[EMPEROR_NAME_LEN] = {};
  std::memcpy(edited, default_name, EMPEROR_NAME_LEN);
  char title[81] = {};
  Pel_Get_Text_Message(PT_NAME_EMPEROR, title, sizeof title);
  // A 20-byte name field: at most 19 characters and the end.
  const int result =
      Remapped_Input_Box_Popup(edited, sizeof edited, NAMING_POPUP_CHARACTERS, NAMING_POPUP_WIDTH,
                               title, NAMING_POPUP_X, NAMING_POPUP_Y);
  edited[EMPEROR_NAME_LEN - 1] = '\0';
  std::memcpy(emperor_name, edited[0] != 0 ? edited : default_name, EMPEROR_NAME_LEN);
  emperor_name[EMPEROR_NAME_LEN - 1] = '\0';
  // The auto function and the fields this popup added are dropped, so the caller starts again with
  // no fields.
  Deactivate_Auto_Function();
  Clear_Fields();
  return result;
}

// Banners sit 8 entries per race in the archive. Race 2 with colour 3 draws entry BANNER_ENTRY +
// 19, one pixel below the top of its field. Colours already taken are left out, so only the free
// ones show.
void Draw_Flag_Screen() {
  Draw(55, 67, Buffer_Reload(RACE_SELECT_ARCHIVE, BANNER_BACKGROUND_ENTRY, global_cache_seg));
  const int race = std::clamp<int>(old_race, 0, NUM_STOCK_RACES - 1);
  for (int i = 0; i < NUM_BANNER_COLORS; ++i) {
    if (color_flag[i] != 0) continue;
    Draw(Banner_X(i), Banner_Y(i) + 1,
         Buffer_Reload(RACE_SELECT_ARCHIVE, BANNER_ENTRY + 8 * race + i, global_cache_seg));
  }
}

// Returns 1 when a colour was chosen and written to *banner, and 0 on Esc, on a null pointer, or
// when the network set-up was left. Single and hot-seat games take the colour here; other game
// types must have Request_Banner_Color grant it.
int Flag_Screen(std::uint8_t* banner) {
  if (banner == nullptr) return 0;
  Draw_Palette(Buffer_Reload(RACE_SELECT_ARCHIVE, BANNER_BACKGROUND_ENTRY, global_cache_seg));
  Assign_Auto_Function(Draw_Flag_Screen, FLAG_PASS_TICKS);
  Set_Flag_Screen_Help_List();
  const bool granted_here = game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
  // The fields: one per colour not taken, and Esc. They are built again
  // only when a request was refused (clearing fields drops clicks).
  std::int16_t field[NUM_BANNER_COLORS];
  int escape = 0;
  auto add_fields = [&] {
    Clear_Fields();
    const char* none = Z_Strings(ZS_EMPTY);
    for (int i = 0; i < NUM_BANNER_COLORS; ++i) {
      // A taken colour keeps -1000, so no input can match it.
      field[i] = -1000;
      if (color_flag[i] != 0) continue;
      field[i] = static_cast<std::int16_t>(
          Add_Hidden_Field(Banner_X(i), Banner_Y(i), Banner_X(i) + BANNER_WIDTH - 1,
                           Banner_Y(i) + BANNER_HEIGHT - 1, none, -1));
    }
    escape = Add_Hot_Key(Z_Strings(ZS_KEY_CANCEL));
  };
  add_fields();
  int chosen = 0;
  // Every way out without a colour goes through here; it also clears hot_seat_flag.
  const auto cancel = [] {
    Clear_Fields();
    Deactivate_Auto_Function();
    Deactivate_Help_List();
    hot_seat_flag = 0;
    return Loop_Step::kLeave;
  };
  Run_Input_Loop(FLAG_PASS_TICKS, [&](int input) {
    // The input != 0 test keeps an idle pass from matching an escape field that is 0.
    if (input != 0 && input == escape) return cancel();
    for (int i = 0; i < NUM_BANNER_COLORS && input > 0; ++i) {
      if (field[i] != input) continue;
      if (!granted_here && Request_Banner_Color(i) == 0) {
        // Left the network set-up while the colour was asked: nothing more
        // to choose here.
        if (Setup_Escaped()) return cancel();
        char message[200];
        Pel_Get_Text_Message(PT_BANNER_TAKEN, message, sizeof message);
        Message_Box(message);
        // After a refusal the fields are built again, and the break falls through to the redraw
        // below.
        add_fields();
        break;
      }
      *banner = static_cast<std::uint8_t>(i);
      // Marking the colour taken means the last frame, drawn below, already shows that banner
      // removed.
      color_flag[i] = 1;
      Clear_Fields();
      Deactivate_Auto_Function();
      Deactivate_Help_List();
      // Static storage keeps the pointer list in place after return; it covers the whole 640x480
      // screen with shape POINTER_SHAPE_FLAG.
      static s_mouse_list flag_pointer[1] = {{POINTER_SHAPE_FLAG, 0, 0, 0, 639, 479}};
      Set_Mouse_List(flag_pointer, 1);
      Set_Page_Off();
      Draw_Flag_Screen();
      _TOGGLE_PAGES();
      chosen = 1;
      return Loop_Step::kLeave;
    }
    // Each pass that does not leave copies the back page over the off page, draws the free banners
    // on it, and presents it.
    Set_Page_Off();
    Copy_Back_To_Off();
    Draw_Flag_Screen();
    return Loop_Step::kPresent;
  });
  return chosen;
}
