// Planet accessors.
#include "game/model/access/planets.h"

#include <cstdio>
#include <cstring>

#include "game/model/gamedata.h"
#include "game/model/queries/star_queries.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

// Names planets as their star's name plus the roman numeral of their place among the star's
// planets, writing into the caller's buffer or temp_string. It also counts colonies at a star and
// finds who holds the planet proper at star 0, looking up each orbit's planet through
// Planet_Index.
const char* const roman_numeral[NUM_ROMAN_NUMERALS] = {
    "I",  "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
};

namespace {

constexpr int kSpecialStar = 0;

bool Valid_Planet(int p) {
  return p >= 0 && p < MAX_PLANETS;
}

}  // namespace

void Do_Get_Planet_Name(int planet_index, char* out, bool prime) {
  // The output starts empty so an invalid planet leaves "".
  out[0] = '\0';
  if (!Valid_Planet(planet_index)) return;
  const int s = planet[planet_index].star;
  const int number = Planet_Number(planet_index);
  // A position of 20 or more gets no numeral, leaving "<star> " with a trailing space.
  const char* numeral = number < NUM_ROMAN_NUMERALS ? roman_numeral[number] : "";
  if (prime && number == 0) numeral = Q_Message(QS_FIRST_NUMERAL);
  char name[STAR_NAME_LEN + 1] = {};
  // Star names may fill STAR_NAME_LEN bytes unterminated; the zeroed buffer one byte longer keeps
  // them terminated.
  if (s < MAX_STARS) std::memcpy(name, star[s].name, STAR_NAME_LEN);
  std::snprintf(out, PLANET_NAME_MAX + 1, "%s %s", name, numeral);
}

const char* Get_Planet_Name(int planet_index) {
  Do_Get_Planet_Name(planet_index, temp_string, true);
  return temp_string;
}

const char* Get_Planet_Name_No_Prime(int planet_index) {
  Do_Get_Planet_Name(planet_index, temp_string, false);
  return temp_string;
}

std::int16_t Planet_Orbit(int planet_index) {
  return planet[planet_index].orbit;
}

std::int16_t System_Planet_Scanned_To_Planet_Id(int star_index, int orbit) {
  return Planet_Index(star_index, orbit);
}

bool Player_Has_Colony_In_System(int player_index, int star_index) {
  return Player_Has_Colony(player_index, star_index);
}

int N_Colonies_At_Star(int star_index, int player_index) {
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Planet_Index(star_index, o);
    if (p < 0) continue;
    const int c = planet[p].colony;
    // Empty planets and outposts are skipped.
    if (c < 0 || c >= MAX_COLONIES || colony[c].outpost != 0) continue;
    if (player_index == -1 || colony[c].owner == player_index) ++n;
  }
  return n;
}

std::int16_t Vorun_Owner() {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = Planet_Index(kSpecialStar, o);
    // Only orbits of planet type count; the first colonised one decides.
    if (p < 0 || planet[p].type != PLANET_TYPE_PLANET) continue;
    const int c = planet[p].colony;
    if (c >= 0 && c < MAX_COLONIES) return colony[c].owner;
  }
  return -1;
}

bool Special_Is_Planet_Special(int special) {
  switch (special) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
      return true;
    default:
      return false;
  }
}
