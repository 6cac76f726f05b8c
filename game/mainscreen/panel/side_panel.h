// The column of the local human's figures right of the galaxy map: star
// date, treasury and its change, command points, food, freighters and
// research, and the hyperspace-flux warning over the map's top right
// corner. Negative figures pulse in red.
#pragma once

// The panel's texts for the local human, each formatted bounded into its
// buffer, and which of them pulse in red.
enum Research_Row : int {
  RESEARCH_BREAKTHROUGH,  // a breakthrough completed the field this turn
  RESEARCH_NOTHING,       // no field is being researched
  RESEARCH_TURNS,         // turns to go, the chance and the points a turn
  RESEARCH_KNOWN,         // the field is known: the chance and the points
  RESEARCH_STALLED,       // no points a turn and too few gathered
};
struct s_side_panel_texts {
  char star_date[16];
  char treasury[40];
  char change[40];
  char command_points[40];  // the whole row, as it is fitted
  char command_available[16];
  char command_total[16];
  char food[24];
  char freighters[40];  // the whole row, as it is fitted
  char freighters_idle[16];
  char freighters_owned[16];
  Research_Row research;
  char research_chance[16];
  char research_turns[40];
  char research_rate[40];
  bool treasury_red, change_red, command_red, food_red, freighters_red;
};
void Side_Panel_Texts(s_side_panel_texts* out);
// Print_Main_Screen_Data, which prints the whole panel on the current page,
// is a service (game/services/mainscreen.h).
// After a fitting: the current font takes the ramp between the two palette
// colours with outline colours (2, 1), keeping the spacing the fitting
// chose.
void Set_Post_Fitted_Font_Style(int first_color, int last_color);
// The two-letter research unit of the language (3 bytes with the NUL).
void Get_Research_Unit_String(char* out);
