// The screen-state loop and its table of screens.
#include "game/shell/loop/screen_control.h"

#include <cstdio>

#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/turn/next_turn.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"
#include "game/services/shell.h"

// Indexed by screen id; Screen_Control treats an id whose entry is null, or that lies outside the
// table, as having no screen.
Screen_Function screen_table[NUM_SCREENS];

void Planet_Data_Screen() {}

namespace {

// Single player: a nonzero result from Newgame_Screen builds the game for player[0], and zero goes
// back to the main menu. Otherwise return_screen is set to the multiplayer screen before
// Newgame_Screen runs, and its result is ignored.
void New_Game_Screen() {
  if (game_type == GAME_SINGLE) {
    if (Newgame_Screen() != 0) {
      Make_New_Game(&player[0]);
    } else {
      current_screen = SCREEN_MAIN_MENU;
    }
  } else {
    return_screen = SCREEN_MULTIPLAYER;
    Newgame_Screen();
  }
}

// Shows the table with -1 as its argument, then always leaves for the main menu.
void Hall_Of_Fame() {
  Hall_Of_Fame_Screen(-1);
  current_screen = SCREEN_MAIN_MENU;
}

// Moves on to the reports screen only when the net screen returns nonzero; on zero, current_screen
// stays whatever the net screen left it as.
void Start_Net() {
  if (Start_Net_Screen() != 0) current_screen = SCREEN_REPORTS;
}

void Join_Net() {
  if (Join_Net_Screen() != 0) current_screen = SCREEN_REPORTS;
}

void Load_Net() {
  if (Load_Net_Screen() != 0) current_screen = SCREEN_REPORTS;
}

// Goes back to whichever screen return_screen names.
void Distance_Screen() {
  Distance_Between_Stars_Screen();
  current_screen = return_screen;
}

void Command_Points() {
  Show_Command_Points_Screen();
}

}  // namespace

// Every entry is cleared first, so an id that gets no function below falls into the error path in
// Screen_Control.
void Install_Screen_Table() {
  for (auto& entry : screen_table) entry = nullptr;
  screen_table[SCREEN_MAIN] = Main_Screen;
  screen_table[SCREEN_COLONY] = Colony_Screen;
  screen_table[SCREEN_DESIGN] = Design_Screen;
  screen_table[SCREEN_FLEETS] = Fleet_Screen;
  screen_table[SCREEN_RACES] = Race_Screen;
  screen_table[SCREEN_GAME_MENU] = _Game_Popup;
  screen_table[SCREEN_INFO] = Info_Screen;
  screen_table[SCREEN_MAIN_MENU] = Main_Menu_Screen;
  screen_table[SCREEN_NEXT_TURN] = Next_Turn;
  screen_table[SCREEN_NEW_GAME] = New_Game_Screen;
  screen_table[SCREEN_HALL_OF_FAME] = Hall_Of_Fame;
  screen_table[SCREEN_MULTIPLAYER] = Multi_Player_Screen;
  screen_table[SCREEN_HOTSEAT] = Hotseat_Screen;
  screen_table[SCREEN_HOTSEAT_SELECT] = Hotseat_Select_Player;
  screen_table[SCREEN_PLANET_DATA] = Planet_Data_Screen;
  screen_table[SCREEN_COLONY_SUMMARY] = Colony_Summary_Screen;
  screen_table[SCREEN_START_NET] = Start_Net;
  screen_table[SCREEN_JOIN_NET] = Join_Net;
  screen_table[SCREEN_BUILD_QUEUE] = Build_Queue_Popup;
  screen_table[SCREEN_DISTANCE] = Distance_Screen;
  screen_table[SCREEN_LEADERS] = Officers_Screen;
  screen_table[SCREEN_COLONIZE] = Planet_Colonization_In_Main_Screen;
  screen_table[SCREEN_OUTPOSTS] = Building_Outposts_In_Main_Screen;
  screen_table[SCREEN_PLANET_SUMMARY] = Planet_Summary_Screen;
  screen_table[SCREEN_LANDING] = Colony_Landing_Screen;
  screen_table[SCREEN_UNLOAD_TRANSPORTS] = Unloading_Transports_In_Main_Screen;
  screen_table[SCREEN_SCRAP_FREIGHTERS] = Scrap_Freighters;
  screen_table[SCREEN_RESEARCH] = Tech_Change;
  screen_table[SCREEN_NET_NEXT_TURN] = Net_Next_Turn;
  screen_table[SCREEN_REPORTS] = Reports_Screen;
  screen_table[SCREEN_TURN_SUMMARY] = Turn_Summary_Popup;
  screen_table[SCREEN_LOAD_NET] = Load_Net;
  screen_table[SCREEN_COMMAND_POINTS] = Command_Points;
}

void Screen_Control() {
  for (;;) {
    // The escape flag is cleared before each screen, so an escape seen by one screen does not
    // carry into the next.
    global_esc = 0;
    const int screen = current_screen;
    if (screen == SCREEN_QUIT) return;
    const Screen_Function run =
        (screen >= 0 && screen < NUM_SCREENS) ? screen_table[screen] : nullptr;
    // An unknown or empty screen is reported on stderr and replaced by the main menu, so the loop
    // keeps going.
    if (run == nullptr) {
      std::fprintf(stderr, "internal error: no screen %d; back to the main menu\n", screen);
      current_screen = SCREEN_MAIN_MENU;
      continue;
    }
    running_screen = static_cast<std::int16_t>(screen);
    ++screen_entries;
    run();
    running_screen = -1;
    // After a net next turn, previous_screen keeps the screen before it. A load-net screen is
    // recorded as join-net, so running SCREEN_LOAD_NET leaves previous_screen equal to
    // SCREEN_JOIN_NET.
    if (screen == SCREEN_NET_NEXT_TURN) continue;
    previous_screen =
        static_cast<std::uint8_t>(screen == SCREEN_LOAD_NET ? SCREEN_JOIN_NET : screen);
  }
}

namespace {
// A module reset rebuilds the whole table from the start.
void Reset_Screen_Table() {
  Install_Screen_Table();
}
Module_Reset_Registration reset_screen_table("screen table", Reset_Screen_Table);
}  // namespace
