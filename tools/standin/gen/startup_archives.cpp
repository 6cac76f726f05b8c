// Archives the start-up road opens besides the main screen's own
// (buffer0_lbx.cpp): the galaxy-map stars ("gstar.lbx") and "diplomat.lbx",
// whose presence tells the program that its data directory is complete.
#include <string>
#include <vector>

#include "tools/standin/gen/fleet_box_art.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

// A framed button face.
Grid Button(int width, int height, std::uint8_t face, std::uint8_t frame) {
  Grid g(width, height, face);
  for (int x = 0; x < width; ++x) {
    g.at(x, 0) = frame;
    g.at(x, height - 1) = frame;
  }
  for (int y = 0; y < height; ++y) {
    g.at(0, y) = frame;
    g.at(width - 1, y) = frame;
  }
  return g;
}

void Write_Gstar(const std::string& outdir) {
  std::vector<Bytes> entries(33, Write_Sprite(Grid(1, 1, 1)));
  for (int c = 0; c <= 10; ++c) entries[c + 1] = Galaxy_Map_Star(c);
  for (int c = 0; c <= 9; ++c) entries[c + 23] = Colony_Map_Star(c);
  Write_Lbx(outdir + "/gstar.lbx", entries);
}

void Write_Diplomat(const std::string& outdir) {
  Write_Lbx(outdir + "/diplomat.lbx", {Write_Sprite(Button(20, 20, 18, 11))});
}

void Write_All(const std::string& outdir) {
  Write_Gstar(outdir);
  Write_Diplomat(outdir);
}

GeneratorRegistration startup_generator("start-up archives", 30, Write_All);

ManifestRegistration startup_manifest({
    {"gstar.lbx", 1, 11, Kind::Picture, "galaxy-map stars (Load_Main_Screen_Pictures)"},
    {"gstar.lbx", 23, 32, Kind::Picture,
     "mini-map stars of the colony screens and the monster bribe (Load_Galaxy_Map_Anims)"},
    {"diplomat.lbx", 0, 0, Kind::Any, "data directory check (Set_Qov_Alt_Path)"},
});

}  // namespace
}  // namespace standin
