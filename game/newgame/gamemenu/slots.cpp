// The saved-game slots as the load and save pages show them: the status
// scan, descriptions, star dates and file dates, the colour codes of the
// last used slot, the default description and the messages about slots
// that cannot be loaded. File names are only ever made from slot numbers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/screen.h"
#include "platform/fs.h"

s_game_popup game_popup;
char save_game_dates[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
char save_game_stardates[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
char empty_save_slot_message[SAVE_DESCRIPTION_LEN];
char month_names[12][8];
const char* const INVALID_SLOT_TEXT = "* INVALID *";

namespace {

constexpr int NUM_MONTHS = 12;
// Characters of the file date text that hold the tens of the hour and the
// minute: "%3s %2d, %-4d  %2d:%2d".
constexpr int DATE_HOUR_TENS = 14;
constexpr int DATE_MINUTE_TENS = 17;
// Texts longer than this are never wrapped in colour codes.
constexpr int COLOR_CODE_TEXT_MAX = 200;

template <std::size_t N>
void Copy_Text(char (&out)[N], const char* text) {
  std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

}  // namespace

void Check_For_Saved_Games(std::uint8_t* status) {
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    if (!plat::fs::exists(name)) {
      status[slot] = SLOT_MISSING;
      continue;
    }
    // A file of another size is damaged like one with a wrong magic number:
    // the loader would refuse it.
    if (plat::fs::file_length(name) != SAVE_GAME_SIZE || Get_Star_Date_From_Save_File(name) <= 0 ||
        Check_Magic_Number(name) == 0) {
      status[slot] = SLOT_DAMAGED;
      continue;
    }
    const std::uint8_t type = Get_Game_Type_From_Saved_Game(slot);
    status[slot] = type == GAME_NETWORK || type == GAME_MODEM ? SLOT_NETWORK : SLOT_GOOD;
  }
}

void Load_Month_Names() {
  for (int m = 0; m < NUM_MONTHS; ++m) Copy_Text(month_names[m], Q_Message(QS_MONTH_JANUARY + m));
}

void Get_File_Date_String(const char* file_name, char* text) {
  text[0] = '\0';
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!Get_Time_Stamp(file_name, &month, &day, &year, &hour, &minute, &second)) return;
  if (month == 0 && day == 0 && year == 0 && hour == 0 && minute == 0) return;
  const char* name = month >= 0 && month < NUM_MONTHS ? month_names[month] : "";
  std::snprintf(text, SLOT_DATE_TEXT, "%3s %2d, %-4d  %2d:%2d", name, day, year, hour, minute);
  for (int i : {DATE_HOUR_TENS, DATE_MINUTE_TENS}) {
    if (text[i] == ' ') text[i] = '0';
  }
}

void Get_Save_Game_Date_Strings(char (*texts)[SLOT_DATE_TEXT]) {
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    texts[slot][0] = '\0';
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    if (plat::fs::exists(name)) Get_File_Date_String(name, texts[slot]);
  }
}

void Get_Star_Date_Strings(const std::int32_t* star_dates, char (*texts)[SLOT_DATE_TEXT]) {
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    const std::int32_t d = star_dates[slot];
    if (d > 0) {
      std::snprintf(texts[slot], SLOT_DATE_TEXT, "%s%d.%d", Q_Message(QS_STARDATE_PREFIX), d / 10,
                    d % 10);
    } else if (d < 0) {
      std::snprintf(texts[slot], SLOT_DATE_TEXT, "%s", INVALID_SLOT_TEXT);
    } else {
      texts[slot][0] = '\0';
    }
  }
}

void Set_Up_Load_Save_Popup() {
  Get_Saved_Game_Descriptions(game_popup.star_dates);
  for (char* d : save_game_description) {
    // Everything after the text is NUL.
    const std::size_t n = strnlen(d, SAVE_DESCRIPTION_LEN - 1);
    std::memset(d + n, 0, SAVE_DESCRIPTION_LEN - n);
  }
  // The file dates name their months: the names are read before the dates
  // are made, whichever page comes first.
  Load_Month_Names();
  Get_Save_Game_Date_Strings(save_game_dates);
  Get_Star_Date_Strings(game_popup.star_dates, save_game_stardates);
  for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
    // Named by the slot's number as the player reads it (1..10), the one
    // every message about a slot gives.
    if (save_game_description[slot][0] == '\0' && save_game_stardates[slot][0] != '\0') {
      std::snprintf(save_game_description[slot], SAVE_DESCRIPTION_LEN,
                    Q_Message(QS_UNNAMED_SAVED_GAME), slot + 1);
    }
  }
  const int last = settings.last_save_slot;
  if (last >= NUM_SAVE_SLOTS || game_popup.star_dates[last] < 1) {
    settings.last_save_slot = NO_LAST_SLOT;
  }
}

void Embed_Special_Color_Codes(char* text, int size) {
  const int n = static_cast<int>(strnlen(text, static_cast<std::size_t>(std::max(size, 0))));
  if (n >= size - 2 || n > COLOR_CODE_TEXT_MAX || text[0] == COLOR_CODE_SPECIAL) return;
  std::memmove(text + 1, text, static_cast<std::size_t>(n));
  text[0] = COLOR_CODE_SPECIAL;
  text[n + 1] = COLOR_CODE_NORMAL;
  text[n + 2] = '\0';
}

void Remove_Embedded_Special_Codes(char* text, int size) {
  if (size <= 0) return;
  text[size - 1] = '\0';
  if (text[0] == COLOR_CODE_SPECIAL) {
    std::memmove(text, text + 1, static_cast<std::size_t>(size - 1));
    text[size - 1] = '\0';
  }
  if (char* end = std::strchr(text, COLOR_CODE_NORMAL)) *end = '\0';
}

void Bad_Game_File_Message(int status, int slot) {
  int message = QS_SLOT_EMPTY;
  if (status == SLOT_DAMAGED) message = QS_SLOT_DAMAGED;
  if (status == SLOT_NETWORK) message = QS_SLOT_NETWORK_GAME;
  char text[160];
  std::snprintf(text, sizeof text, Q_Message(message), slot + 1);
  Game_Popup_User_Box(text, USER_BOX_WARNING);
}

void Default_Save_Description(char* out) {
  const int p = std::clamp<int>(PLAYER_NUM, 0, MAX_PLAYERS - 1);
  const int colonies = N_Colonies(p);
  char text[160];
  std::snprintf(text, sizeof text, "%s, %s, %d %s", player[p].emperor_name, player[p].race_name,
                colonies, Q_Message(colonies == 1 ? QS_ONE_COLONY : QS_COLONIES));
  // Cut to the 36 characters a description holds.
  const std::size_t n = strnlen(text, SAVE_DESCRIPTION_LEN - 1);
  std::memcpy(out, text, n);
  std::memset(out + n, 0, SAVE_DESCRIPTION_LEN - n);
}

namespace {
const Initial_Values initial_slots{game_popup, save_game_dates, save_game_stardates,
                                   empty_save_slot_message, month_names};
}  // namespace
