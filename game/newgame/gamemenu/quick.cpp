// The main screen's quick keys: save into or load from the last used slot,
// each after the player confirms.
#include <cstdio>
#include <cstring>

#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

namespace {

// The last used slot, -1 none; the descriptions read again.
int Quick_Slot() {
  const int slot = settings.last_save_slot;
  if (slot >= NUM_SAVE_SLOTS) return -1;
  std::int32_t star_dates[NUM_SAVE_SLOTS];
  Get_Saved_Game_Descriptions(star_dates);
  return slot;
}

bool Confirm_Quick(int message, int slot) {
  char text[200];
  // The slot's number as the player reads it (1..10).
  std::snprintf(text, sizeof text, Q_Message(message), slot + 1, save_game_description[slot]);
  return User_Box(nullptr, text, USER_BOX_CONFIRM) == 1;
}

}  // namespace

void Auto_Save_Last_Saved_Game(std::int16_t* done) {
  if (done != nullptr) *done = 0;
  const int slot = Quick_Slot();
  if (slot < 0) return;
  if (!Confirm_Quick(QS_ASK_QUICK_SAVE, slot)) {
    FULL_DRAW_SCREEN_FLAG = 1;
    return;
  }
  // A slot whose file went away keeps no empty-slot text as its name.
  char* description = save_game_description[slot];
  if (description[0] == '\0' || std::strcmp(description, Q_Message(QS_EMPTY_SLOT)) == 0) {
    Default_Save_Description(description);
  }
  Save_Game(slot);
  Force_Main_Screen_Fade();
  return_screen = current_screen;
  FULL_DRAW_SCREEN_FLAG = 1;
  if (done != nullptr) *done = 1;
}

void Auto_Load_Last_Saved_Game(std::int16_t* done) {
  if (done != nullptr) *done = 0;
  const int slot = Quick_Slot();
  if (slot < 0) return;
  if (!Confirm_Quick(QS_ASK_QUICK_LOAD, slot)) {
    FULL_DRAW_SCREEN_FLAG = 1;
    return;
  }
  // Only a game that was loaded leaves the screen.
  if (Load_Game(slot) == 0) {
    FULL_DRAW_SCREEN_FLAG = 1;
    return;
  }
  return_screen = game_type == GAME_HOTSEAT ? SCREEN_HOTSEAT_SELECT : SCREEN_REPORTS;
  if (done != nullptr) *done = 1;
}
