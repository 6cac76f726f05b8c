// The explanation of an empire's command points.
#pragma once
#include <cstddef>

#include "game/model/techdata.h"

struct s_command_points_summary {
  int empire;
  int colony_bonus;
  int star_bases;
  int battlestations;
  int fortresses;
  int station_app;  // the application behind the station bonus, 0 none
  int station_bonus;
  int best_leader;  // -1 none
  int leader_bonus;
  int imperium;  // the government's half
  int points;
  int used;
  int warships[NUM_HULL_SIZES];
  int others;
  int others_points;
  int rate;  // cost of a point over the limit
  int overflow_cost;
};

// Lines of the starting points, every bonus, the points used per hull size
// and the overflow cost, cut at size bytes.
void Write_Command_Points_Text(char* text, std::size_t size, const s_command_points_summary& s);
