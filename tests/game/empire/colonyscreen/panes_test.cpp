// The colony pictures shared with other screens: the ground units of a
// race with and without their better technologies, the small planet of a
// planet's box, and ship pictures moved onto the colony screen's colours.
#include "game/empire/colonyscreen/panes/panes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/bitmap.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "tests/game/empire/empire_fixture.h"

namespace colonyscreen_test {
namespace {

using empire_test::EmpireTest;

class PanesTest : public EmpireTest {};

TEST_F(PanesTest, GroundUnitsTakeTheirRacesPicturesAndTheBetterKindOnceKnown) {
  constexpr int kHoverTanks = 24, kPoweredArmor = 144;
  const struct {
    int type;
    bool known;
    int entry;  // within the race's 13
    int name;
  } cases[] = {
      {GROUND_UNIT_TANKS, false, 9, ZS_TANKS},
      {GROUND_UNIT_TANKS, true, 10, ZS_HEAVY_TANKS},
      {GROUND_UNIT_INFANTRY, false, 7, ZS_INFANTRY},
      {GROUND_UNIT_INFANTRY, true, 8, ZS_POWERED_INFANTRY},
      {GROUND_UNIT_MILITIA, true, 6, ZS_MILITIA},
      {GROUND_UNIT_IRREGULARS, true, 7, ZS_IRREGULARS},
  };
  for (const auto& c : cases) {
    const std::uint8_t status = c.known ? 3 : 0;
    player[0].tech_app[kHoverTanks] = status;
    player[0].tech_app[kPoweredArmor] = status;
    for (int race : {0, 4, 12}) {
      EXPECT_EQ(Player_Troop_Anim(0, c.type, race), 13 * race + c.entry)
          << "type " << c.type << " race " << race;
    }
    EXPECT_STREQ(Player_Troop_Name(0, c.type), Z_Strings(c.name)) << "type " << c.type;
  }
  EXPECT_EQ(Spy_Anim(3), 13 * 3 + 11);
}

TEST_F(PanesTest, APlanetsSmallPictureIsChosenBySizeAndTheColonysClimate) {
  planet[1].size = 3;
  planet[1].climate = 2;
  planet[1].colony = -1;
  EXPECT_EQ(Small_Planet_Entry(1), 3 + 5 * 2);
  // A colony's planet shows the climate the colony has made of it.
  planet[0].size = 1;
  planet[0].climate = 5;
  colony[planet[0].colony].effective_climate = 8;
  EXPECT_EQ(Small_Planet_Entry(0), 1 + 5 * 8);
  // Nothing for numbers the archive has no picture for.
  planet[1].size = 5;
  EXPECT_EQ(Small_Planet_Entry(1), -1);
  EXPECT_EQ(Small_Planet_Entry(-1), -1);
  EXPECT_EQ(Small_Planet_Entry(MAX_PLANETS), -1);
}

TEST_F(PanesTest, ShipColoursMoveOntoTheColonyRampAndOthersStay) {
  std::vector<std::uint8_t> block(static_cast<std::size_t>(Get_Bitmap_Size(8, 8)) + 16);
  std::uint8_t* bitmap = block.data();
  Create_Blank_Bitmap(8, 8, bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  const struct {
    int from, to;
  } cases[] = {{0, 0},    {1, 81},   {31, 111},  {32, 32},   {191, 191}, {192, 81},  {207, 111},
               {208, 81}, {215, 95}, {223, 111}, {224, 224}, {80, 80},   {255, 255}, {100, 100}};
  for (std::size_t i = 0; i < std::size(cases); ++i)
    p[i] = static_cast<std::uint8_t>(cases[i].from);
  Remap_Ship_Colors(bitmap);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(p[i], cases[i].to) << "colour " << cases[i].from;
  }
}

}  // namespace
}  // namespace colonyscreen_test
