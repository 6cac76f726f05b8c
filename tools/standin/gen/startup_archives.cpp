// Archives the start-up road opens besides the main screen's own
// (buffer0_lbx.cpp): the galaxy-map stars ("gstar.lbx"); "DIPLOMAT.LBX",
// whose presence tells the program that its data directory is complete, is
// the diplomacy screen's (diplomacy_lbx.cpp).
#include <string>
#include <vector>

#include "tools/standin/gen/fleet_box_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

void Write_Gstar(const std::string& outdir) {
  std::vector<Bytes> entries(33, Write_Sprite(Grid(1, 1, 1)));
  for (int c = 0; c <= 10; ++c) entries[c + 1] = Galaxy_Map_Star(c);
  for (int c = 0; c <= 9; ++c) entries[c + 23] = Colony_Map_Star(c);
  Write_Lbx(outdir + "/gstar.lbx", entries);
}

void Write_All(const std::string& outdir) {
  Write_Gstar(outdir);
}

GeneratorRegistration startup_generator("start-up archives", 30, Write_All);

ManifestRegistration startup_manifest({
    {"gstar.lbx", 1, 11, Kind::Picture, "galaxy-map stars (Load_Main_Screen_Pictures)"},
    {"gstar.lbx", 23, 32, Kind::Picture,
     "mini-map stars of the colony screens and the monster bribe (Load_Galaxy_Map_Anims)"},
});

}  // namespace
}  // namespace standin
