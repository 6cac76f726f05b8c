// The stand-in star names and nebula pictures, shared by the stand-in data
// set and the galaxy tests (whose goldens depend on them).
#pragma once
#include <string>
#include <vector>

#include "tools/standin/picture_writer.h"

namespace standin {

constexpr int STAR_NAME_RECORD_SIZE = 15;
constexpr int STAND_IN_STAR_NAMES = 829;
constexpr int NEBULA_PICTURES = 12;
constexpr int FIRST_NEBULA_ENTRY = 6;  // "starbg.lbx": picture p at zoom z is 6 + 4p + z

// The home stars of the thirteen stock races, by race.
std::vector<std::string> Home_Star_Names();
// The 829 ordinary star names: all different, none a home-star name or the
// special star's.
std::vector<std::string> Stand_In_Star_Names();
// Nebula picture p (0..11) at zoom level z (0..3): a cloud in one colour ramp
// whose zoom-0 picture is 120..170 map units wide; zoom z shows it at 10 /
// (10, 15, 20, 30) of that size.
Grid Nebula_Picture(int picture, int zoom);

// "starname.lbx": entry 0 the home-star names, entry 1 the star names (records
// of 15 bytes).
void Write_Star_Name_Archive(const std::string& path);
// "starbg.lbx": entries 0..5 dark plates (the main screen's own entries),
// 6..53 the nebulae.
void Write_Star_Background_Archive(const std::string& path);

}  // namespace standin
