// Archives of galaxy generation: "starname.lbx" (entry 0 the thirteen
// home-star names by race, entry 1 the 829 names of ordinary stars) and
// "starbg.lbx" entries 6..53 (twelve nebulae at four zoom levels).
#include <string>

#include "tools/standin/galaxy_art.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

void Write_All(const std::string& outdir) {
  Write_Star_Name_Archive(outdir + "/starname.lbx");
  Write_Star_Background_Archive(outdir + "/starbg.lbx");
}

GeneratorRegistration galaxy_generator("galaxy", 40, Write_All);

ManifestRegistration galaxy_manifest({
    {"starname.lbx", 0, 0, Kind::Records, "home-star names by race (home worlds)"},
    {"starname.lbx", 1, 1, Kind::Records, "the 829 star names (Universe_Generation)"},
    {"starbg.lbx", 0, 2, Kind::Picture,
     "the main map's far, middle and near star layers (Draw_Main_Screen_Filled)"},
    {"starbg.lbx", FIRST_NEBULA_ENTRY, FIRST_NEBULA_ENTRY + 4 * NEBULA_PICTURES - 1, Kind::Picture,
     "nebula pictures by zoom level (Load_Nebula_Pictures, nebula placement)"},
});

}  // namespace
}  // namespace standin
