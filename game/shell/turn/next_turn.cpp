// Screen 12: the autosave, the turn, and the end of the game when the rules
// ended it, with its clip and the hall of fame.
#include "game/model/turn/next_turn.h"

#include <algorithm>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/queries/checks.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/shell.h"
#include "game/ui/screen.h"

namespace {

// Only single-player and hot-seat games are autosaved and checked for an end of game here; every
// other game type skips both steps.
bool Local_Game() {
  return game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
}

// Only switches the next screen to the main menu. It does not leave Next_Turn, so the turn_done
// reset and old_system_index below still run after a game ends.
void End_Of_Game() {
  current_screen = SCREEN_MAIN_MENU;
}

}  // namespace

void Next_Turn() {
  // The autosave is written before Next_Turn_Calc, so it holds the game as it was before this turn
  // was computed.
  if (Local_Game()) Do_Autosave();
  Confirm_Planet_And_Star_Index_Link("in next-turn");
  Next_Turn_Calc();
  // The screen to return to is set first, so any end of game found below overrides it with the
  // main menu.
  current_screen = return_screen;
  if (Local_Game() && all_ai_game == 0) {
    const Game_End end = Game_End_Now(true);
    if (end == Game_End::HUMANS_OUT) {
      Fast_Fade_Out();
      Set_Page_Off();
      // Clears the whole 640x480 work page to colour 0, then shows it, before the losing clip
      // plays.
      Fill(0, 0, 639, 479, 0);
      _TOGGLE_PAGES();
      Copy_Off_To_Back();
      Set_Refresh_Stencil();
      Play_Loose_Flic();
      End_Of_Game_Hi_Score(PLAYER_NUM);
      End_Of_Game();
    } else if (end == Game_End::CONQUEST) {
      const int winner = Get_Winner();
      Fast_Fade_Out();
      Play_Normal_Win_Flic();
      End_Of_Game_Hi_Score(winner);
      End_Of_Game();
    } else if (end == Game_End::COUNCIL) {
      // After a council vote the losing clip plays only when someone else won, but the hall of
      // fame is always entered for PLAYER_NUM.
      if (council_winner != PLAYER_NUM) Play_Loose_Flic();
      End_Of_Game_Hi_Score(PLAYER_NUM);
      End_Of_Game();
    } else {
      // Walks players from the highest index down. The bound is the smaller of NUM_PLAYERS and
      // MAX_PLAYERS, so p stays inside player[]; with 6 players it visits p = 5 down to 0.
      for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
        if (player[p].defeated_zirodoz_home == 0) continue;
        Deactivate_Auto_Function();
        Play_Zirodoz_Win_Flic();
        End_Of_Game_Hi_Score(p);
        End_Of_Game();
      }
    }
  }
  // Clears every player's turn_done for the next turn, under the same two bounds as the loop
  // above.
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) player[p].turn_done = 0;
  old_system_index = -1;
}
