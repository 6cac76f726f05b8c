// The start of a turn (screen 39: the turn's reports shown over the still
// main screen, and the quiet turn that ends itself) and the small screens
// drawn over the main screen: the star distances (28), colonising, building
// an outpost and unloading transports from the fleet box (30, 31, 34),
// scrapping freighters (35) and the command points (43). The screens
// themselves are services (game/services/mainscreen.h).
#pragma once
#include <cstdint>

// The ticks between the main screen's frames while the turn's start shows.
constexpr int TURN_START_DRAW_TICKS = 2;

// Whether the turn's reports are still being shown.
extern std::uint8_t in_reports_phase;
// One field per star of the distance screen (-1000 none).
extern std::int16_t star_button[];

// Report kinds shown on a screen of their own (2, 5, 6, and 7 with the
// event reports on): the main screen fades in again after them.
bool Full_Screen_Report(int kind);
// Whether the report screen fades into the main screen before the kind of
// report pending (0 none), coming from the screen before.
bool Reports_Fade_First(int kind, int previous_screen);
// A single-player turn with nothing to show or decide ends by itself,
// unless the player is to see it (auto_turn_exit).
bool Quiet_Turn_Ends_Itself(bool report_shown);
// The quiet turn's notice (message 233) for the local human.
void Quiet_Turn_Text(char* out, int size);

void Do_Begin_Of_Turn();
// Whether a report was shown.
bool Begin_Of_Turn();
// Shows every pending report; whether there was one.
bool Main_Screen_Report_Handler();

// The distance screen's star fields: a circle per star at its map position.
void Add_Star_Fields();
// The distance label between two stars (messages 234 and 235) and whether
// the path is blocked by a black hole.
bool Star_Distance_Label(int first_star, int second_star, char* out, int size);
// The distance screen's second star for this frame, and whether the label
// shows: only when the pointer rested on the same second star the frame
// before.
bool Distance_Label_Shows(int first_star, int hovered_star, std::int16_t* second_star);
void Draw_Main_Screen_For_Star_Distances();

// How many freighters a scrapping of b from the player's freighters needs
// confirmed: true when b reaches the owned or the idle freighters.
bool Scrap_Needs_Confirmation(int player_index, int amount);
// Scraps b freighters (not below 0) and recomputes the player's colonies.
void Scrap_Player_Freighters(int player_index, int amount);
