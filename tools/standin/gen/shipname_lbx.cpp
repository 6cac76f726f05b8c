// "shipname.lbx": the default design names, 48 for each race (8 for each of
// the six hull sizes), the stock races and the custom race.
#include <string>
#include <vector>

#include "game/model/player.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr std::uint16_t kRecordSize = 16;

const char* const kHullWords[6] = {"Corvette", "Frigate", "Destroyer",
                                   "Cruiser",  "Warship", "Titan"};
const char* const kVariantWords[8] = {"Swift", "Bold", "Iron", "Storm",
                                      "Star",  "Dusk", "Fire", "Void"};

void Write_Ship_Names(const std::string& outdir) {
  std::vector<std::string> names;
  for (int race = 0; race < NUM_RACES; ++race) {
    for (int hull = 0; hull < 6; ++hull) {
      for (int variant = 0; variant < 8; ++variant) {
        // Each race orders the words its own way, so that its ships sound
        // alike and differ from the others'.
        names.push_back(std::string(kVariantWords[(variant + race) % 8]) + " " + kHullWords[hull]);
      }
    }
  }
  Write_Lbx(outdir + "/shipname.lbx", {Text_Record_Entry(names, kRecordSize)});
}

GeneratorRegistration shipname_generator("shipname", 20, Write_Ship_Names);

ManifestRegistration shipname_manifest({
    {"shipname.lbx", 0, 0, Kind::Records,
     "default design names by race, hull size and picture (Get_Ship_Design_Name)"},
});

}  // namespace
}  // namespace standin
