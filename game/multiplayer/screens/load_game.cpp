// The load page of games of several humans: the ten slots with their
// descriptions, star dates and the kind of game each holds; and the game
// name of a network game.
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/net/netapi.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/services/newgame.h"
#include "game/ui/boxes.h"
#include "game/ui/input_box.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"
#include "platform/fs.h"

namespace {

constexpr int kLoadPassTicks = 2;
// Slot rows stand 27 apart: slot 9 starts at page.y + 64 + 243 = page.y + 307.
constexpr int kLoadFirstRowY = 64;
constexpr int kLoadRowHeight = 27;
constexpr int kLoadRowX1 = 38, kLoadRowX2 = 400;
// A row field is 22 high in a 27-pixel row, leaving 5 pixels between fields.
constexpr int kLoadRowFieldHeight = 22;
constexpr int kLoadTextX = 42;
constexpr int kLoadTextWidth = 190;
constexpr int kDateX = 243;
// The date texts end 4 pixels before the mark column: 350 − 243 − 4 = 103 pixels wide.
constexpr int kMarkX = 350;
// The star date over the save date in the small letters.
constexpr int kStarDateDY = 1, kSaveDateDY = 13;
constexpr int kSaveDateStyle = 0;
constexpr int kLoadCancelX = 175, kLoadCancelY = 342;
// Each pass steps the pulse 0 to 4 and back; it is added to MP_TEXT_PULSE only on the lit row.
constexpr int kLoadPulseSteps = 5;
// How many games of the network's list a new name must differ from.
constexpr int kLoadListedGames = 10;
constexpr int kNameBoxWidth = 120, kNameBoxX = 220, kNameBoxY = 200;

struct Load_Page {
  std::uint8_t* background = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* cancel = nullptr;
  std::uint8_t* mark[3] = {};
  std::int16_t row_field[NUM_SAVE_SLOTS] = {};
  std::int16_t cancel_field = FIELD_NONE;
  // The saved game type for hot-seat, network and modem saves; 0 for any other slot or a missing
  // file.
  std::uint8_t kinds[NUM_SAVE_SLOTS] = {};
  // Star dates are kept in tenths; a negative one marks an empty slot.
  std::int32_t star_dates[NUM_SAVE_SLOTS] = {};
  // An empty text draws the star date alone, on the description's line.
  char file_dates[NUM_SAVE_SLOTS][SLOT_DATE_TEXT] = {};
  int x = 0, y = 0;
  int pulse = 0, pulse_step = 1;
};

Load_Page page;

void Reset_Load_Page() {
  page = Load_Page{};
}
Module_Reset_Registration reset_mp_load_page("multiplayer load page", Reset_Load_Page);

// Any game type other than hot-seat or modem gets the network panel.
int Panel_Entry() {
  if (game_type == GAME_HOTSEAT) return MP_HOTSEAT_LOAD_PANEL_ENTRY;
  if (game_type == GAME_MODEM) return MP_MODEM_LOAD_PANEL_ENTRY;
  return MP_NET_LOAD_PANEL_ENTRY;
}

void Draw_Load_Page() {
  Fill(0, 0, 639, 479, 0);
  if (page.background != nullptr) Draw(0, 0, page.background);
  Draw(static_cast<std::int16_t>(page.x), static_cast<std::int16_t>(page.y), page.panel);
}

}  // namespace

// Each pass copies the back page, which holds the background and panel, then draws all ten slot
// rows over it.
void Draw_MP_Load_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  const int under = Scan_Field();
  page.pulse += page.pulse_step;
  if (page.pulse <= 0 || page.pulse >= kLoadPulseSteps - 1) page.pulse_step = -page.pulse_step;
  char text[64];
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    const int y = page.y + kLoadFirstRowY + kLoadRowHeight * slot;
    const bool valid = page.kinds[slot] != 0;
    // Slots without a game of several humans are drawn dim and never light up.
    const bool lit = valid && page.row_field[slot] == under;
    Set_Font_Style(1, Font_Colors2(1, valid ? MP_TEXT_EDGE : MP_TEXT_DIM_EDGE,
                                   (valid ? MP_TEXT_PULSE : MP_TEXT_DIM) + (lit ? page.pulse : 0)));
    // An empty slot shows only its text: no date and no mark.
    if (page.star_dates[slot] < 0) {
      Squeeze_Print(page.x + kLoadTextX, y + 6, Q_Message(QS_EMPTY_SLOT), kLoadTextWidth);
      continue;
    }
    // %.* stops at SAVE_DESCRIPTION_LEN, so the stored description needs no terminating zero; the
    // buffer also caps it at 63 characters.
    std::snprintf(text, sizeof text, "%.*s", SAVE_DESCRIPTION_LEN, save_game_description[slot]);
    // A description's special codes are not shown.
    Remove_Chars(text, "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a");
    Squeeze_Print(page.x + kLoadTextX, y + 6, text, kLoadTextWidth);
    // Tenths to text: 35012 prints as the prefix followed by 3501.2.
    std::snprintf(text, sizeof text, "%s%d.%d", Q_Message(QS_STARDATE_PREFIX),
                  static_cast<int>(page.star_dates[slot] / 10),
                  static_cast<int>(page.star_dates[slot] % 10));
    const bool dated = page.file_dates[slot][0] != '\0';
    // With a save date, the star date moves up to y + 1 and the save date goes under it at y + 13.
    // Without one, the star date stays at y + 6.
    Squeeze_Print(page.x + kDateX, y + (dated ? kStarDateDY : 6), text, kMarkX - kDateX - 4);
    if (dated) {
      std::uint8_t colors[8];
      // The current colours are kept, so the small style uses the same ones and style 1 comes back
      // with them.
      Get_Font_Colors(colors);
      Set_Font_Style(kSaveDateStyle, colors);
      Squeeze_Print(page.x + kDateX, y + kSaveDateDY, page.file_dates[slot], kMarkX - kDateX - 4);
      Set_Font_Style(1, colors);
    }
    // The kind is read again from the save. A slot with any other kind gets mark 0.
    const int kind = Get_Game_Type_From_Saved_Game(slot);
    const int mark = kind == GAME_HOTSEAT                           ? 1
                     : (kind == GAME_NETWORK || kind == GAME_MODEM) ? 2
                                                                    : 0;
    if (page.mark[mark] != nullptr)
      Draw(static_cast<std::int16_t>(page.x + kMarkX), static_cast<std::int16_t>(y + 2),
           page.mark[mark]);
  }
}

namespace {

// Only the first ten names in the network's list are checked, with an exact, case-sensitive match;
// null names are skipped.
bool Name_In_Use(const char* name) {
  const int games = Net_Get_Game_Count();
  for (int i = 0; i < games && i < kLoadListedGames; ++i) {
    const char* listed = Net_Get_Game_Name(i);
    if (listed != nullptr && std::strcmp(listed, name) == 0) return true;
  }
  return false;
}

}  // namespace

void Name_Game_From_Clock(char* name, std::size_t size, const char* stem, std::uint32_t letters) {
  // letters must be non-zero. With a timer of 1234 and 26 letters, 1234 % 26 = 12 gives the stem
  // followed by 'm'; snprintf cuts the name to size.
  const auto letter = static_cast<char>('a' + static_cast<std::uint32_t>(Timer_Value()) % letters);
  std::snprintf(name, size, "%s%c", stem, letter);
}

// A slot counts only if its file exists and its kind is hot-seat, network or modem. flags[slot]
// then holds that kind. Returns 1 when any slot counts, else 0.
int Get_Valid_MP_Save_Games(std::uint8_t flags[NUM_SAVE_SLOTS]) {
  int any = 0;
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    flags[slot] = 0;
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    if (!plat::fs::exists(name)) continue;
    const std::uint8_t kind = Get_Game_Type_From_Saved_Game(slot);
    if (kind == GAME_HOTSEAT || kind == GAME_NETWORK || kind == GAME_MODEM) {
      flags[slot] = kind;
      any = 1;
    }
  }
  return any;
}

int Valid_Net_Games(std::uint8_t flags[NUM_SAVE_SLOTS]) {
  const int any = Get_Valid_MP_Save_Games(flags);
  if (any == 0) Warning_Box(Q_Message(QS_NO_MULTIPLAYER_SAVES));
  return any;
}

void Change_MP_Game_Name() {
  char name[sizeof settings.game_name] = {};
  // Copying one byte less than the buffer keeps its last byte zero.
  std::memcpy(name, settings.game_name, sizeof name - 1);
  // At most eleven prompts. Each name already on the network brings a warning and another prompt;
  // after the last prompt the name is kept whatever it is.
  for (int round = 0; round < kLoadListedGames + 1; ++round) {
    Input_Box_Popup(name, sizeof name, static_cast<int>(sizeof name), kNameBoxWidth,
                    Q_Message(QS_GAME_NAME_PROMPT), kNameBoxX, kNameBoxY, 0);
    if (!Name_In_Use(name)) break;
    char text[128];
    Format_Message(text, sizeof text, QS_GAME_NAME_IN_USE, "%s",
                   "A game named %s is already on the network.", name);
    Warning_Box(text);
  }
  // The name is copied back, ended with a zero, then stored with the session settings.
  std::memcpy(settings.game_name, name, sizeof settings.game_name);
  settings.game_name[sizeof settings.game_name - 1] = '\0';
  Save_Session_Related_Settings();
}

int Load_Multi_Player_Game_Screen() {
  if (game_type == GAME_NETWORK) {
    Change_MP_Game_Name();
    // The lobby name gets at most its size − 1 bytes of the game name, so it stays terminated. An
    // empty game name is replaced by a name drawn from the clock.
    std::memset(net.lobby_name, 0, sizeof net.lobby_name);
    std::memcpy(net.lobby_name, settings.game_name, sizeof net.lobby_name - 1);
    if (net.lobby_name[0] == '\0') {
      Name_Game_From_Clock(net.lobby_name, sizeof net.lobby_name, MP_LOADED_GAME_NAME_STEM,
                           MP_LOADED_GAME_NAME_LETTERS);
    }
  }
  Set_Refresh_Full();
  Get_Saved_Game_Descriptions(page.star_dates);
  Load_Month_Names();
  Get_Save_Game_Date_Strings(page.file_dates);
  // Fills kinds, which decides which rows are lit, drawn dim, or refused when chosen.
  Get_Valid_MP_Save_Games(page.kinds);
  page.background = Far_Reload(MULTIGM_ARCHIVE, MP_BACKGROUND_ENTRY, screen_seg);
  page.panel = Far_Reload_Next(MULTIGM_ARCHIVE, Panel_Entry(), screen_seg);
  page.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, MP_LIST_CANCEL_ENTRY, screen_seg);
  for (int k = 0; k < 3; ++k)
    page.mark[k] = Far_Reload_Next(MULTIGM_ARCHIVE, MP_SLOT_MARK_ENTRY + k, screen_seg);
  const s_animation_header h = Picture_Header(page.panel);
  // Centres the panel; a panel larger than the screen is pinned to the top-left.
  page.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  page.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
  Fade_Into_Screen(Draw_Load_Page, nullptr, MULTIPLAYER_PALETTE);
  Set_Page_Back();
  // Drawn again on the back page after the fade, so each pass's Copy_Back_To_Off starts from it.
  Draw_Load_Page();
  Set_Page_Off();
  Clear_Fields();
  // All ten slots get a field, empty and other slots too, so choosing them can be answered with a
  // warning.
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    const int y = page.y + kLoadFirstRowY + kLoadRowHeight * slot;
    page.row_field[slot] = static_cast<std::int16_t>(Add_Hidden_Field(
        page.x + kLoadRowX1, y, page.x + kLoadRowX2, y + kLoadRowFieldHeight, "", -1));
  }
  page.cancel_field = static_cast<std::int16_t>(
      Add_Button_Field(page.x + kLoadCancelX, page.y + kLoadCancelY, "", page.cancel, "\x1b", -1));
  Set_Mouse_List(mouse_list_arrow, 1);
  Assign_Auto_Function(Draw_MP_Load_Screen, kLoadPassTicks);
  int loaded = -1;
  const auto answer = [&](int input) {
    // -1 leaves the page just as cancel does.
    if (input == -1 || (input > 0 && input == page.cancel_field)) return Loop_Step::kLeave;
    for (int slot = 0; slot < NUM_SAVE_SLOTS && input > 0; ++slot) {
      if (input != page.row_field[slot]) continue;
      if (page.kinds[slot] == 0) {
        char text[128];
        // Slots are numbered from 1 in the warning.
        Format_Message(text, sizeof text, QS_NOT_MULTIPLAYER_SLOT, "%d",
                       "Slot %d holds no game of several humans.", slot + 1);
        Warning_Box(text);
        break;
      }
      // The game_type in force before the load is put back after a successful one.
      const std::uint8_t kept = game_type;
      if (Load_Game(slot) != 0) {
        game_type = kept;
        // Every player's net_user_id is cleared after a load.
        for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
        loaded = slot;
      }
      // A failed load leaves loaded at -1, so the page keeps waiting.
      break;
    }
    if (loaded >= 0) return Loop_Step::kLeave;
    Draw_MP_Load_Screen();
    return Loop_Step::kPresent;
  };
  // Where no input can come the loop is not run, and loaded stays -1.
  if (Input_Can_Come()) Run_Input_Loop(kLoadPassTicks, answer);
  Deactivate_Auto_Function();
  Clear_Fields();
  // Leaving without a game goes back to the multiplayer menu, and the caller gets -1.
  if (loaded < 0) current_screen = SCREEN_MULTIPLAYER;
  return loaded;
}
