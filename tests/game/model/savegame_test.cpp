// Saved games: the layout on disk, the round trip, refused files and the
// slot headers.
#include "game/model/savegame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/moveable_box.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "platform/fs.h"
#include "tests/game/model/game_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/short_archive.h"
#include "tests/support/standin_data.h"

namespace {

using testgame::GameTest;
using testgame::Live_Image;
using testgame::Make_Small_Game;
using testgame::Read_File;
using testgame::Write_File;

template <typename T>
T At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <typename T>
void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class SaveGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make_Small_Game();
  }
};

TEST_F(SaveGameTest, FileHasTheFixedLayout) {
  ASSERT_EQ(Save_Game(2), 1);
  const auto file = Read_File("SAVE3.GAM");
  ASSERT_EQ(file.size(), 208000u);
  EXPECT_EQ(At<std::uint32_t>(file, 0), 224u);
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 4), "A small game");
  EXPECT_EQ(At<std::int32_t>(file, 41), 35012);
  EXPECT_EQ(At<std::int16_t>(file, 46 + 226), 130);  // the settings record
  EXPECT_EQ(At<std::uint32_t>(file, 599), 987654u);  // the seed, not advanced
  EXPECT_EQ(Get_Random_Seed(), 987654u);
  EXPECT_EQ(At<std::int16_t>(file, 603), 3);
  EXPECT_EQ(At<std::int16_t>(file, 605 + 2), 0);  // colony 0's planet
  EXPECT_EQ(At<std::int16_t>(file, 90855), 6);
  EXPECT_EQ(At<std::int16_t>(file, 96977), 4);
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 96979 + 113), "Star 1");
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 105115 + 59), "Leader 1");
  EXPECT_EQ(At<std::int16_t>(file, 109068), 3);
  EXPECT_EQ(At<std::int32_t>(file, 109070 + 3753 + 50), 51);  // player 1's treasury
  EXPECT_EQ(At<std::int16_t>(file, 139094), 5);
  EXPECT_EQ(At<std::int16_t>(file, 139096 + 4 * 129 + 101), 502);
  EXPECT_EQ(At<std::uint8_t>(file, 203779), 1);
  EXPECT_EQ(At<std::uint16_t>(file, 203780 + 2), 12);
  EXPECT_EQ(At<std::int16_t>(file, 205086 + 33 * 18 + 2), 1234);
  EXPECT_EQ(At<std::int32_t>(file, 206928 + 61), 35001);
  EXPECT_EQ(At<std::int16_t>(file, 206994), 2);
  for (int i = 207000; i < 208000; ++i) ASSERT_EQ(file[i], 0) << i;
  // The settings file is written with every save.
  EXPECT_EQ(Read_File("QOV.SET").size(), 553u);
}

// An image built into a buffer that held anything (one kept from turn to
// turn) is the same image: every byte is written, the reserved tail zero.
TEST_F(SaveGameTest, EveryByteOfTheImageIsWritten) {
  std::vector<std::uint8_t> clean(SAVE_GAME_SIZE, 0), used(SAVE_GAME_SIZE, 0xA5);
  Build_Save_Image(clean.data(), "kept");
  Build_Save_Image(used.data(), "kept");
  EXPECT_TRUE(clean == used);
  for (std::size_t i = SAVE_OFS_RESERVED; i < used.size(); ++i) ASSERT_EQ(used[i], 0) << i;
}

TEST_F(SaveGameTest, RoundTripRestoresEveryRecord) {
  player[1].research_carry = 77;
  cur_map_x = 40;
  cur_map_y = 50;
  // The system box shows star 2, the fleet box was moved.
  moveable_box[0].shown = 2;
  moveable_box[2].x = 140;
  moveable_box[2].y = 60;
  ASSERT_EQ(Save_Game(2), 1);
  const auto saved = Read_File("SAVE3.GAM");

  // Spoil the live game, then load.
  Init_Colonies_Array();
  Init_Ships_Array();
  NUM_PLAYERS = 8;
  std::memset(player, 0xEE, sizeof(s_player) * MAX_PLAYERS);
  Set_Random_Seed(1);
  ASSERT_EQ(Load_Game(2), 1);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(Get_Random_Seed(), 987654u);

  auto expected = saved;
  // What loading changes on purpose: the map origin, the per-run diplomacy
  // state of every player and the research total carried at offset 46.
  Put<std::int16_t>(expected, 206996, 0);
  Put<std::int16_t>(expected, 206998, 0);
  for (int p = 0; p < 8; ++p) {
    const std::size_t base = 109070 + 3753 * p;
    for (int j = 0; j < 3; ++j) expected[base + 2199 + j] = 255;
  }
  Put<std::uint16_t>(expected, 109070 + 3753 + 46, 0);
  Put<std::int32_t>(expected, 109070 + 3753 + 491, 77);
  // The history module's defaults: at the two easiest levels the local
  // human's info buttons show their fourth state.
  if (settings.difficulty < 2) {
    std::uint8_t& buttons = expected[109070 + 3753 * PLAYER_NUM + 3679];
    buttons = static_cast<std::uint8_t>((buttons & ~0x70) | (4 << 4));
  }
  // The main screen's start values: the map background and the whole galaxy
  // shown (the boxes stay as they were saved).
  expected[203752] = 2;
  Put<std::int16_t>(expected, 206994, max_map_scale);
  // Every star's twinkle bytes start cleared (-1).
  for (int s = 0; s < 72; ++s) {
    expected[96979 + 113 * s + 100] = 0xFF;
    expected[96979 + 113 * s + 101] = 0xFF;
  }
  auto again = Live_Image();
  std::memcpy(again.data() + 4, saved.data() + 4, 37);  // the description
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(again[i], expected[i]) << "byte " << i;
  }
}

// The game's own image is what a saved and loaded game goes on with: equal
// before the save, after it and after loading, whatever the slot, its
// description, the player's options and the view.
TEST_F(SaveGameTest, GameImageIsTheSameBeforeASaveAfterItAndAfterLoading) {
  const auto Game_Image = [] {
    std::vector<std::uint8_t> image(SAVE_GAME_SIZE);
    Build_Game_Image(image.data());
    return image;
  };
  // A game at rest as the game makes it: no delayed orders, no carried
  // research (loading marks and moves those).
  for (int p = 0; p < MAX_PLAYERS; ++p) std::memset(player[p].delayed_order, 255, MAX_PLAYERS);
  player[1].research_carry = 0;
  cur_map_x = 40;
  cur_map_y = 50;
  moveable_box[0].shown = 1;
  std::snprintf(settings.game_name, sizeof settings.game_name, "QOV-3");
  const auto before = Game_Image();
  std::snprintf(save_game_description[4], SAVE_DESCRIPTION_LEN, "Before the battle");
  settings.last_save_slot = 4;
  ASSERT_EQ(Save_Game(4), 1);
  EXPECT_EQ(Game_Image(), before);

  // Another session: other options, another game name, another view.
  std::snprintf(settings.game_name, sizeof settings.game_name, "QOV-8");
  settings.last_save_slot = 7;
  settings.music_volume = 5;
  cur_map_x = 0;
  ASSERT_EQ(Load_Game(4), 1);
  EXPECT_EQ(Game_Image(), before);

  // What the rules read is in it: the galaxy's parameters and the records.
  settings.difficulty = static_cast<std::uint8_t>((settings.difficulty + 1) % 5);
  EXPECT_NE(Game_Image(), before);
  ASSERT_EQ(Load_Game(4), 1);
  player[0].treasury += 1;
  EXPECT_NE(Game_Image(), before);
}

TEST_F(SaveGameTest, LoadingTakesOnlyTheGalaxyParametersOfTheSettings) {
  settings.num_players = 3;
  settings.difficulty = 2;
  settings.galaxy_seed = 4242;
  settings.music_volume = 10;
  ASSERT_EQ(Save_Game(0), 1);
  settings.num_players = 8;
  settings.difficulty = 4;
  settings.galaxy_seed = 1;
  settings.music_volume = 90;
  settings.autosave = 0;
  ASSERT_EQ(Load_Game(0), 1);
  EXPECT_EQ(+settings.num_players, 3);
  EXPECT_EQ(+settings.difficulty, 2);
  EXPECT_EQ(+settings.galaxy_seed, 4242u);
  EXPECT_EQ(+settings.music_volume, 90);  // the player's own preferences stay
  EXPECT_EQ(+settings.autosave, 0);
}

// A player saves from the map, where the one offer to rename the home star
// has been made; a new game's autosave comes before the map. A loaded game
// makes the offer to whoever had none in it, whatever the game played before
// the load had offered.
TEST_F(SaveGameTest, ALoadedGameOffersTheHomeStarRenameToWhoHadNoOffer) {
  const struct {
    int slot;
    std::uint8_t saver_offered;
  } cases[] = {{0, 1}, {AUTOSAVE_SLOT, 0}};
  for (const auto& c : cases) {
    PLAYER_NUM = 1;
    ASSERT_EQ(Save_Game(c.slot), 1);
    std::memset(given_chance_to_rename_home_star, 0, sizeof given_chance_to_rename_home_star);
    given_chance_to_rename_home_star[2] = 1;
    PLAYER_NUM = 0;
    ASSERT_EQ(Load_Game(c.slot), 1);
    ASSERT_EQ(PLAYER_NUM, 1);
    EXPECT_EQ(given_chance_to_rename_home_star[1], c.saver_offered) << "slot " << c.slot;
    EXPECT_EQ(given_chance_to_rename_home_star[0], 0) << "slot " << c.slot;
    EXPECT_EQ(given_chance_to_rename_home_star[2], 0) << "slot " << c.slot;
  }
}

TEST_F(SaveGameTest, MissingFileIsRefusedQuietly) {
  const auto before = Live_Image();
  EXPECT_EQ(Load_Game(4), 0);
  EXPECT_EQ(Live_Image(), before);
}

struct Damage {
  std::string what;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
};

TEST_F(SaveGameTest, InvalidFilesLeaveTheLiveGameUntouched) {
  ASSERT_EQ(Save_Game(2), 1);
  const auto good = Read_File("SAVE3.GAM");
  const std::size_t player_base = 109070;
  const std::size_t colony_base = 605;
  const std::size_t planet_base = 90857;
  const std::size_t star_base = 96979;
  const std::size_t ship_base = 139096;
  std::vector<Damage> cases = {
      {"short", [](auto& f) { f.pop_back(); }},
      {"long", [](auto& f) { f.push_back(0); }},
      {"empty", [](auto& f) { f.clear(); }},
      {"magic 223", [](auto& f) { Put<std::uint32_t>(f, 0, 223); }},
      {"game type", [](auto& f) { f[45] = 4; }},
      {"colonies", [](auto& f) { Put<std::int16_t>(f, 603, 251); }},
      {"negative colonies", [](auto& f) { Put<std::int16_t>(f, 603, -1); }},
      {"planets", [](auto& f) { Put<std::int16_t>(f, 90855, 361); }},
      {"stars", [](auto& f) { Put<std::int16_t>(f, 96977, 72); }},
      {"players", [](auto& f) { Put<std::int16_t>(f, 109068, 9); }},
      {"no players", [](auto& f) { Put<std::int16_t>(f, 109068, 0); }},
      {"ships", [](auto& f) { Put<std::int16_t>(f, 139094, 501); }},
      {"player number", [](auto& f) { Put<std::int16_t>(f, 203746, 3); }},
      {"nebulae", [](auto& f) { f[203779] = 5; }},
      {"reports", [](auto& f) { Put<std::int16_t>(f, 203792, 51); }},
      {"message share", [](auto& f) { f[206886 + 2] = 90; }},
      {"messages in share", [](auto& f) { f[206902 + 1] = 34; }},
      {"box order", [](auto& f) { Put<std::int16_t>(f, 203736 + 4, 5); }},
      {"history ring", [](auto& f) { Put<std::uint16_t>(f, 203780 + 2, 350); }},
      {"history divisor", [](auto& f) { Put<std::uint16_t>(f, 203780 + 8, 0); }},
      {"colony planet", [=](auto& f) { Put<std::int16_t>(f, colony_base + 361 + 2, 6); }},
      {"colony units", [=](auto& f) { f[colony_base + 10] = 43; }},
      {"colony queue", [=](auto& f) { Put<std::int16_t>(f, colony_base + 277, -600); }},
      {"planet star", [=](auto& f) { f[planet_base + 17 * 5 + 2] = 4; }},
      {"planet colony", [=](auto& f) { Put<std::int16_t>(f, planet_base, 250); }},
      {"star orbit", [=](auto& f) { Put<std::int16_t>(f, star_base + 74, 6); }},
      {"wormhole", [=](auto& f) { f[star_base + 41] = 4; }},
      {"star leader", [=](auto& f) { f[star_base + 66] = 67; }},
      {"settler groups", [=](auto& f) { Put<std::int16_t>(f, player_base + 64, 26); }},
      {"home planet", [=](auto& f) { Put<std::int16_t>(f, player_base + 41, 6); }},
      {"banner", [=](auto& f) { f[player_base + 3753 * 2 + 38] = 8; }},
      // Race traits out of their ranges: the rules read them as they stand.
      {"money trait", [=](auto& f) { f[player_base + 3753 + 2207 + 5] = 171; }},
      {"growth trait", [=](auto& f) { f[player_base + 3753 + 2207 + 1] = 1; }},
      {"government", [=](auto& f) { f[player_base + 3753 + 2207] = 8; }},
      {"ability", [=](auto& f) { f[player_base + 3753 + 2207 + 20] = 2; }},
      {"home minerals", [=](auto& f) { f[player_base + 3753 + 2207 + 15] = 0xFE; }},
      {"base trait", [=](auto& f) { f[player_base + 3753 + 2238 + 3] = 7; }},
      {"race", [=](auto& f) { f[player_base + 3753 + 37] = 14; }},
      {"nebula picture", [](auto& f) { f[203759 + 4] = 12; }},
      {"ship location", [=](auto& f) { Put<std::int16_t>(f, ship_base + 101, 5); }},
      {"ship in transit", [=](auto& f) { Put<std::int16_t>(f, ship_base + 4 * 129 + 101, 505); }},
      {"ship officer", [=](auto& f) { Put<std::int16_t>(f, ship_base + 116, 67); }},
      // The map is a galaxy's, and whatever lies on it lies within it.
      {"no map", [](auto& f) { Put<std::int16_t>(f, 203753, 0); }},
      {"map too wide", [](auto& f) { Put<std::int16_t>(f, 203753, 1519); }},
      {"map too high", [](auto& f) { Put<std::int16_t>(f, 203755, 1201); }},
      {"nebula off the map", [](auto& f) { Put<std::int16_t>(f, 203759, 601); }},
      {"nebula above the map", [](auto& f) { Put<std::int16_t>(f, 203759 + 2, -1); }},
  };
  // A star's x or y set to what no map holds: the map's size + 1 and the
  // values that stack its name at an edge.
  const struct {
    const char* what;
    int star;
    std::size_t field;  // x at 15, y at 17
    int beyond;         // the map's size + 1
  } places[] = {{"star 0 x", 0, 15, 601}, {"star 2 y", 2, 17, 401}, {"star 3 x", 3, 15, 601}};
  for (const auto& p : places) {
    for (const int value : {-1, -32768, 32767, p.beyond, 4000}) {
      const std::size_t at = star_base + 113 * static_cast<std::size_t>(p.star) + p.field;
      cases.push_back({std::string(p.what) + " " + std::to_string(value), [=](auto& f) {
                         Put<std::int16_t>(f, at, static_cast<std::int16_t>(value));
                       }});
    }
  }
  // Another game is live when the damaged file is offered.
  stardate = 35100;
  player[0].treasury = 999;
  const auto before = Live_Image();
  for (const Damage& d : cases) {
    auto file = good;
    d.spoil(file);
    Write_File("SAVE3.GAM", file);
    EXPECT_EQ(Load_Game(2), 0) << d.what;
    EXPECT_TRUE(Live_Image() == before) << d.what;
  }
  // The good file still loads.
  Write_File("SAVE3.GAM", good);
  EXPECT_EQ(Load_Game(2), 1);
  EXPECT_EQ(stardate, 35012);
}

// A player's own leaders' archive short of a leader refuses the load before
// the game is replaced (their titles are read once it is): a warning names
// the archive and its entry, the live game stays. With the archive whole
// the file loads.
TEST_F(SaveGameTest, ALeadersArchiveShortOfALeaderRefusesTheLoad) {
  ASSERT_EQ(Save_Game(2), 1);
  screen_seg = Allocate_Space(100000);
  test::Link_Standin_Data(testenv::Game_Dir());
  test::Write_Short_Record_Archive(testenv::Game_Dir(), "HERODATA.LBX", 0, NUM_LEADERS - 1);
  stardate = 35100;
  const auto before = Live_Image();
  Start_Service_Log();
  EXPECT_EQ(Load_Game(2), 0);
  EXPECT_TRUE(Live_Image() == before);
  const std::vector<s_service_call> warnings = Service_Calls("Warning_Box");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "HERODATA.LBX [entry 0]  exceeds number of defined records");
  test::Restore_Standin_Archive(testenv::Game_Dir(), "HERODATA.LBX");
  Farload_Close();  // the archive read anew
  EXPECT_EQ(Load_Game(2), 1);
  EXPECT_EQ(stardate, 35012);
}

// Fields a rule reads by index, divides by, counts down or ties to another
// record, each set to what the rules never write: refused when loaded (each
// of these once loaded and broke the game within a few turns), while the
// same fields at the ends of their ranges still load.
TEST_F(SaveGameTest, FieldsTheRulesRelyOnAreLoadedOnlyWithinTheirRanges) {
  ASSERT_EQ(Save_Game(2), 1);
  const auto good = Read_File("SAVE3.GAM");
  constexpr std::size_t player_base = 109070, player_size = 3753;
  constexpr std::size_t colony_base = 605, ship_base = 139096, star_base = 96979;
  const auto empire = [](int p, std::size_t field) {
    return player_base + player_size * p + field;
  };
  const std::size_t warning = 204762 + 9 * EVENT_NEWS_DOMINANCE;
  const struct {
    const char* what;
    std::size_t offset;
    int size;  // bytes
    std::int64_t value;
    bool loads;
  } cases[] = {
      {"date before the first", 41, 4, -3, false},
      {"date a turn before the first", 41, 4, FIRST_STARDATE - 1, false},
      {"date near the end of 32 bits", 41, 4, INT32_MAX - 5, false},
      {"date past the last", 41, 4, LAST_STARDATE + 1, false},
      {"the last date", 41, 4, LAST_STARDATE, true},
      {"last event near the end of 32 bits", 206922, 4, INT32_MAX - 5, false},
      {"last event negative", 206922, 4, INT32_MIN, false},
      {"events never dealt", 206922, 4, 0, true},
      {"zoom steps with the high bit", 203750, 2, 0x80de, false},
      {"zoom steps beyond the largest galaxy's", 203750, 2, 4, false},
      {"the largest galaxy's zoom steps", 203750, 2, 3, true},
      {"a scale no galaxy has", 203748, 2, 7, false},
      {"the largest galaxy's scale", 203748, 2, 30, true},
      {"tribute rate out of 0..2", empire(0, 1599 + 2), 2, 120, false},
      {"tribute to an empire not in the game", empire(1, 1599 + 2 * 6), 2, 2, false},
      {"tribute from an empire not in the game", empire(5, 1599), 2, 1, false},
      {"tribute to itself", empire(2, 1599 + 2 * 2), 2, 1, false},
      {"tribute at the highest rate", empire(2, 1599 + 2 * 1), 2, 2, true},
      {"spies at an empire not in the game", empire(0, 3671 + 7), 1, 63, false},
      {"spies of an empire not in the game", empire(4, 3671 + 1), 1, 1, false},
      {"every spy at home", empire(1, 3671 + 1), 1, 63, true},
      {"every spy at a rival, on a mission", empire(1, 3671 + 2), 1, 0xFF, true},
      {"maintenance beyond its items", empire(0, 180), 4, 1 << 30, false},
      {"maintenance below its items", empire(1, 180), 4, -1, false},
      {"a negative maintenance item", empire(1, 184 + 2 * 3), 2, -5, false},
      {"freighters negative", empire(1, 54), 2, -16371, false},
      {"more spare freighters than freighters", empire(1, 56), 2, 5, false},
      {"production bought negative", colony_base + 300, 2, -30000, false},
      {"production bought", colony_base + 300, 2, 32767, true},
      {"elected without a council", empire(0, 497), 1, 1, false},
      {"dominance warning far below none", warning + 5, 2, -8192, false},
      {"dominance warning beyond its last", warning + 5, 2, 4, false},
      {"no dominance warning yet", warning + 5, 2, -1, true},
      // What a design or a ship is for: its ship type.
      {"a design of a type no ship has", empire(1, 806 + 99 * 3 + 17), 1, 128, false},
      {"an outpost design", empire(1, 806 + 99 * 3 + 17), 1, SHIP_TYPE_OUTPOST, true},
      {"a design of a hull no ship has", empire(1, 806 + 99 * 3 + 16), 1, 254, false},
      {"a design of the largest hull", empire(1, 806 + 99 * 3 + 16), 1, NUM_HULL_SIZES - 1, true},
      {"a ship of a type no ship has", ship_base + 17, 1, 5, false},
      // Ships at a star stand at it.
      {"a ship at a star standing elsewhere", ship_base + 103, 2, 101, false},
      {"a star moved under its ships", star_base + 15, 2, 101, false},
  };
  for (const auto& c : cases) {
    // Another game is live when the file is offered.
    Write_File("SAVE3.GAM", good);
    ASSERT_EQ(Load_Game(2), 1) << c.what;
    stardate = 35100;
    const auto before = Live_Image();
    auto file = good;
    std::memcpy(file.data() + c.offset, &c.value, static_cast<std::size_t>(c.size));
    Write_File("SAVE3.GAM", file);
    EXPECT_EQ(Load_Game(2), c.loads ? 1 : 0) << c.what;
    if (!c.loads) {
      EXPECT_TRUE(Live_Image() == before) << c.what;
    }
  }
}

// A design or a ship whose graphics set names no owner's pictures (a byte
// of 248 loaded and broke the first ship built from the design) is refused
// with the warning, the slot's file and the live game as they were; the
// last set, a monster's, still loads.
TEST_F(SaveGameTest, AGraphicsSetNoOwnerHasIsRefused) {
  ASSERT_EQ(Save_Game(2), 1);
  const auto good = Read_File("SAVE3.GAM");
  constexpr std::size_t player_base = 109070, player_size = 3753, design = 806, slot_size = 99;
  constexpr std::size_t ship_base = 139096, graphics_set = 93;
  const std::size_t design_set =
      player_base + player_size * 1 + design + slot_size * 3 + graphics_set;
  ASSERT_EQ(good[design_set], player[1].design[3].graphics_set);
  ASSERT_EQ(good[ship_base + graphics_set], ship[0].design.graphics_set);
  const struct {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    bool loads;
  } cases[] = {
      {"a design of set 248", design_set, 248, false},
      {"a design of the set after the last", design_set, 15, false},
      {"a design of the last set", design_set, 14, true},
      {"a ship of set 248", ship_base + graphics_set, 248, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write_File("SAVE3.GAM", good);
    ASSERT_EQ(Load_Game(2), 1);
    stardate = 35100;
    const auto before = Live_Image();
    auto file = good;
    file[c.offset] = c.value;
    Write_File("SAVE3.GAM", file);
    Start_Service_Log();
    EXPECT_EQ(Load_Game(2), c.loads ? 1 : 0);
    EXPECT_TRUE(Read_File("SAVE3.GAM") == file);
    if (c.loads) continue;
    EXPECT_TRUE(Live_Image() == before);
    const auto warned = Service_Calls("Warning_Box");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].text.find("SAVE3.GAM is invalid"), std::string::npos) << warned[0].text;
  }
}

// A ship being built or refitted comes out of the queue at its colony's
// star as it stands: one waiting anywhere else is refused (one that waited
// at location -27837 loaded and stood off every star once built).
TEST_F(SaveGameTest, AShipBeingBuiltOrRefittedWaitsAtItsStar) {
  ASSERT_EQ(Save_Game(2), 1);
  const auto good = Read_File("SAVE3.GAM");
  constexpr std::size_t ship_base = 139096, status = ship_base + 100, location = ship_base + 101;
  constexpr std::size_t x = ship_base + 103;
  const int at = ship[0].location;
  ASSERT_EQ(ship[0].status, SHIP_AT_STAR);
  ASSERT_GE(at, 0);
  const struct {
    const char* what;
    std::uint8_t status;
    std::int16_t location;
    std::int16_t x_shift;
    bool loads;
  } cases[] = {
      {"built at its star", SHIP_IN_QUEUE, static_cast<std::int16_t>(at), 0, true},
      {"refitted at its star", SHIP_REFIT, static_cast<std::int16_t>(at), 0, true},
      {"built far off every star", SHIP_IN_QUEUE, -27837, 0, false},
      {"built nowhere", SHIP_IN_QUEUE, -1, 0, false},
      {"built in transit", SHIP_IN_QUEUE, static_cast<std::int16_t>(LOCATION_IN_TRANSIT + at), 0,
       false},
      {"refitted at the attackers' home", SHIP_REFIT, NUM_STARS, 0, false},
      {"refitted beside its star", SHIP_REFIT, static_cast<std::int16_t>(at), 1, false},
  };
  for (const auto& c : cases) {
    auto file = good;
    file[status] = c.status;
    std::memcpy(file.data() + location, &c.location, sizeof c.location);
    const std::int16_t moved = static_cast<std::int16_t>(ship[0].x + c.x_shift);
    std::memcpy(file.data() + x, &moved, sizeof moved);
    Write_File("SAVE3.GAM", file);
    EXPECT_EQ(Load_Game(2), c.loads ? 1 : 0) << c.what;
    Write_File("SAVE3.GAM", good);
    ASSERT_EQ(Load_Game(2), 1) << c.what;
  }
}

// A colony takes its planet's climate at its next pass, and the rules that
// make a climate worse enforce the limits at once: a full colony whose
// planet's climate was made worse in the file is refused (one loaded and
// held more people than its planet once the turn had passed).
TEST_F(SaveGameTest, AFullColonyKeepsTheClimateThatHoldsItsPeople) {
  // The colony has taken its planet's climate, as a founded one has.
  colony[0].effective_climate = planet[colony[0].planet].climate;
  const int full = Planet_Max_Population_For_Player(colony[0].planet, 0);
  ASSERT_LT(full, MAX_POPULATION_UNITS);
  for (int u = colony[0].population; u < full; ++u) {
    colony[0].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_FARMER);
  }
  colony[0].population = static_cast<std::uint8_t>(full);
  ASSERT_EQ(Save_Game(2), 1);
  const auto good = Read_File("SAVE3.GAM");
  const std::size_t climate = 90857 + 17 * static_cast<std::size_t>(colony[0].planet) + 8;
  const struct {
    const char* what;
    std::uint8_t climate;
    bool loads;
  } cases[] = {
      {"as it was", planet[colony[0].planet].climate, true},
      {"made toxic", 0, false},
      {"made a paradise", 9, true},
  };
  for (const auto& c : cases) {
    auto file = good;
    file[climate] = c.climate;
    Write_File("SAVE3.GAM", file);
    EXPECT_EQ(Load_Game(2), c.loads ? 1 : 0) << c.what;
  }
}

TEST_F(SaveGameTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  ASSERT_EQ(Save_Game(3), 1);
  const auto old_file = Read_File("SAVE4.GAM");
  stardate = 35500;
  // The disk is full.
  plat::fs::set_write_failure(ENOSPC);
  Start_Service_Log();
  EXPECT_EQ(Save_Game(3), 0);
  plat::fs::set_write_failure(0);
  EXPECT_EQ(Read_File("SAVE4.GAM"), old_file);
  const auto boxes = Service_Calls("Message_Box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("Error saving game.\n") + std::strerror(ENOSPC));
  // A folder where the slot's file belongs is never replaced.
  ASSERT_EQ(::mkdir(plat::fs::resolve("SAVE6.GAM").c_str(), 0755), 0);
  EXPECT_EQ(Save_Game(5), 0);
  EXPECT_TRUE(plat::fs::is_directory("SAVE6.GAM"));
}

TEST_F(SaveGameTest, SavesReachTheDiskBeforeAndAfterTheRename) {
  const std::uint64_t before = plat::fs::sync_count();
  ASSERT_EQ(Save_Game(4), 1);
  // The file before it takes the slot's name, the directory after (and the
  // same again for the settings file written with every save).
  EXPECT_EQ(plat::fs::sync_count() - before, 4u);
  EXPECT_FALSE(plat::fs::exists("SAVE5.GAM.new"));
}

TEST_F(SaveGameTest, SlotDescriptions) {
  std::snprintf(save_game_description[0], SAVE_DESCRIPTION_LEN, "First");
  ASSERT_EQ(Save_Game(0), 1);
  save_game_description[1][0] = '\0';
  stardate = 35020;
  ASSERT_EQ(Save_Game(1), 1);
  std::snprintf(save_game_description[9], SAVE_DESCRIPTION_LEN, "Whatever");
  ASSERT_EQ(Save_Game(9), 1);
  auto bad = Read_File("SAVE1.GAM");
  Put<std::uint32_t>(bad, 0, 223);
  Write_File("SAVE6.GAM", bad);

  std::int32_t dates[10];
  for (auto& d : dates) d = 7;
  Get_Saved_Game_Descriptions(dates);
  EXPECT_STREQ(save_game_description[0], "First");
  EXPECT_EQ(dates[0], 35012);
  EXPECT_STREQ(save_game_description[1], "<< no description >>");
  EXPECT_EQ(dates[1], 35020);
  EXPECT_STREQ(save_game_description[9], "(Auto Save)");
  EXPECT_EQ(dates[2], -1);  // missing
  EXPECT_EQ(dates[5], -1);  // wrong magic
  EXPECT_EQ(Check_Magic_Number("SAVE6.GAM"), 0);
  EXPECT_EQ(Check_Magic_Number("SAVE1.GAM"), 1);
  EXPECT_EQ(Get_Star_Date_From_Save_File("SAVE2.GAM"), 35020);
  EXPECT_EQ(Get_Star_Date_From_Save_File("SAVE9.GAM"), 0);
  EXPECT_EQ(Get_Game_Type_From_Saved_Game(0), GAME_SINGLE);
  EXPECT_EQ(Get_Game_Type_From_Saved_Game(7), 255);
}

TEST_F(SaveGameTest, LongDescriptionsStayTerminated) {
  auto file = (Save_Game(0), Read_File("SAVE1.GAM"));
  std::memset(file.data() + 4, 'x', 37);  // no terminator on disk
  Write_File("SAVE1.GAM", file);
  ASSERT_EQ(Load_Game(0), 1);
  EXPECT_EQ(std::strlen(save_game_description[0]), 36u);
  std::int32_t dates[10];
  Get_Saved_Game_Descriptions(dates);
  EXPECT_EQ(std::strlen(save_game_description[0]), 36u);
}

TEST_F(SaveGameTest, NamesReadFromTheFileEndWithinTheirFields) {
  ASSERT_EQ(Save_Game(0), 1);
  auto file = Read_File("SAVE1.GAM");
  std::memset(file.data() + 96979, 'S', 15);        // star 0's name
  std::memset(file.data() + 109070 + 21, 'R', 15);  // player 0's race name
  std::memset(file.data() + 139096, 'N', 16);       // ship 0's design name
  std::memset(file.data() + 105115, 'L', 35);       // leader 0's name and epithet
  Write_File("SAVE1.GAM", file);
  ASSERT_EQ(Load_Game(0), 1);
  EXPECT_EQ(std::strlen(star[0].name), 14u);
  EXPECT_EQ(std::strlen(player[0].race_name), 14u);
  EXPECT_EQ(std::strlen(ship[0].design.name), 15u);
  EXPECT_EQ(std::strlen(leaders[0].name), 14u);
  EXPECT_EQ(std::strlen(leaders[0].epithet), 19u);
}

TEST_F(SaveGameTest, NoNebulaMemoryDropsTheNebulae) {
  ASSERT_EQ(Save_Game(0), 1);
  nebula_screen_seg = nullptr;
  ASSERT_EQ(Load_Game(0), 1);
  EXPECT_EQ(NUM_NEBULAS, 0);
}

}  // namespace
