// The game image, its difference coding against the previous image and a
// client's orders, on small fixture galaxies.
#include "game/multiplayer/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/leader.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/diffcode.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/orders.h"
#include "tests/game/multiplayer/turn_fixture.h"
#include "tests/support/galaxy.h"
#include "tests/support/partial_game_loads.h"
#include "tests/support/standin_data.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nettest::Decode_Kept;
using nettest::Keep_Image;

Bytes Code(const Bytes& image, std::int32_t room = 1 << 20) {
  Bytes out(static_cast<std::size_t>(room));
  EXPECT_TRUE(Open_Modem_File("rb", 0));
  const std::int32_t n = Make_Difference_Buffer(
      &secret_modem_file, image.data(), static_cast<std::int32_t>(image.size()), out.data(), room);
  Close_Modem_File(&secret_modem_file);
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

class DiffCodeTest : public fixture::GalaxyTest {};

TEST_F(DiffCodeTest, CodingExamples) {
  Bytes same(10000, 3);
  Bytes forty(40, 244);
  forty.push_back(240);
  forty.push_back(255);
  Bytes ten_prev(10, 1), ten_new = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  const struct {
    const char* what;
    Bytes previous, image, codes;
  } cases[] = {
      // First, while the store holds no copy of another image's size.
      {"empty", {}, {}, {255}},
      {"unchanged", same, same, forty},
      {"a trailing matching byte is a literal", {7, 7, 7, 7}, {7, 7, 9, 7}, {2, 247, 9, 7, 255}},
      {"ten changed bytes",
       ten_prev,
       ten_new,
       {254, 10, 11, 12, 13, 14, 15, 16, 17, 18, 246, 19, 255}},
      {"two matches end a literal run",
       {1, 1, 1, 1, 1, 1},
       {5, 1, 1, 1, 6, 1},
       {246, 5, 3, 247, 6, 1, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keep_Image(c.previous);
    const Bytes codes = Code(c.image);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(Decode_Kept(codes), c.image);
  }
}

TEST_F(DiffCodeTest, RoundTripsInMemoryAndOnDisk) {
  std::mt19937 rng(7);
  Bytes previous(50000);
  for (auto& b : previous) b = static_cast<std::uint8_t>(rng());
  for (bool disk : {false, true}) {
    SCOPED_TRACE(disk ? "modem.tmp" : "memory");
    modem_file_memory_limit = disk ? 1 : 0;
    std::vector<std::uint8_t>().swap(secret_modem_file.memory);
    secret_modem_file.kind = MODEM_FILE_CLOSED;
    for (int changes : {0, 1, 37, 5000, 50000}) {
      Bytes image = previous;
      for (int k = 0; k < changes; ++k)
        image[rng() % image.size()] = static_cast<std::uint8_t>(rng());
      Keep_Image(previous);
      EXPECT_EQ(secret_modem_file.kind, disk ? MODEM_FILE_CLOSED : MODEM_FILE_MEMORY);
      const Bytes codes = Code(image);
      ASSERT_FALSE(codes.empty());
      EXPECT_EQ(codes.back(), DIFF_END);
      EXPECT_EQ(Decode_Kept(codes), image);
      if (changes == 0) {
        EXPECT_LT(codes.size(), 220u);
      }
    }
  }
  EXPECT_TRUE(std::filesystem::exists(testenv::Game_Dir() + "/modem.tmp"));
}

TEST_F(DiffCodeTest, FaultsAreRefused) {
  Keep_Image(Bytes(100, 1));
  // The coder's room, and a previous image shorter or longer than the new
  // one.
  Bytes changed(100, 2);
  EXPECT_TRUE(Code(changed, 50).empty());
  EXPECT_TRUE(Code(Bytes(101, 1)).empty());
  EXPECT_TRUE(Code(Bytes(99, 1)).empty());
  EXPECT_TRUE(Code({}).empty());
  EXPECT_FALSE(Code(Bytes(100, 1)).empty());
  // Codes that read past the previous image or their own end, or write
  // past the room.
  const struct {
    const char* what;
    Bytes codes;
    std::int32_t room;
  } bad[] = {
      {"copy past the previous image", {244, 244, 255}, 1000},
      {"literal past the codes", {250, 1, 2}, 1000},
      {"literal skips past the previous image", {99, 254, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1000},
      {"output past the room", {100, 255}, 50},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Decode_Kept(c.codes, c.room).empty());
  }
}

// The game image this machine builds now.
Bytes Image() {
  Bytes image;
  Build_Net_Game_Image(&image);
  return image;
}

class NetImageTest : public fixture::GalaxyTest {
 protected:
  // Empire 2 holds nothing and an empire is eliminated with its fleet: the
  // images carry such partial games on purpose.
  testenv::Partial_Game_Loads partial_game_;
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    Daro_Init();  // a game's history scales, as a new game starts them
    const int a = fixture::Add_Star(100, 100);
    const int b = fixture::Add_Star(200, 150);
    fixture::Add_Colony(0, fixture::Add_Planet(a), 3);
    fixture::Add_Colony(1, fixture::Add_Planet(b), 2);
    fixture::Add_Ship(0, a);
    fixture::Add_Ship(1, b);
    fixture::Add_Ship(1, b);
    fixture::Hire_Leader(0, 1, 0);
    PLAYER_NUM = 0;
    for (int p = 0; p < 3; ++p) player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    player[1].objective = OBJECTIVE_HUMAN;
  }
};

TEST_F(NetImageTest, ImagesRoundTripWholeAndAsDifferences) {
  const Bytes first = Image();
  // Another machine's turn: the game moves on.
  Keep_Image(first);
  stardate += 1;
  player[1].treasury += 500;
  colony[0].population = 5;
  const Bytes second = Image();
  const Bytes codes = Code(second);
  EXPECT_LT(codes.size(), second.size() / 50);
  // This machine held the first image and receives the difference.
  ASSERT_TRUE(Decode_Broadcast_Game_Data_Differential(
      first.data(), static_cast<std::int32_t>(first.size()), true));
  EXPECT_EQ(Image(), first);
  ASSERT_TRUE(Decode_Broadcast_Game_Data_Differential(
      codes.data(), static_cast<std::int32_t>(codes.size()), false));
  EXPECT_EQ(Image(), second);
  EXPECT_EQ(net.living_humans, 2);
  // The previous image is now the second.
  EXPECT_EQ(Decode_Kept(Code(second)), second);
}

// Each way an image fails to go out or come in gives the player its own
// word: the store, the coding's room, each fault of a difference, and an
// image that decodes to nothing or does not hold.
TEST_F(NetImageTest, EachImageFaultIsToldInItsOwnWords) {
  test::Link_Standin_Data(testenv::Game_Dir());
  Load_Lumo_Strings();
  const std::string store = Module_String(LS_modem_disk_error);
  const std::string room = Module_String(LS_modem_diff_buffer_error);
  ASSERT_FALSE(store.empty());
  ASSERT_FALSE(room.empty());
  ASSERT_NE(store, room);
  const Bytes image = Image();
  const auto length = static_cast<std::int32_t>(image.size());
  // A coding or decoding against a kept image of 100 bytes.
  const auto code = [](const Bytes& now, std::int32_t room_bytes) {
    Keep_Image(Bytes(100, 1));
    Bytes out(static_cast<std::size_t>(room_bytes));
    Open_Modem_File("rb", 0);
    const std::int32_t n =
        Make_Difference_Buffer(&secret_modem_file, now.data(),
                               static_cast<std::int32_t>(now.size()), out.data(), room_bytes);
    Close_Modem_File(&secret_modem_file);
    return Image_Fault_Text(static_cast<Image_Fault>(std::min(n, 0)));
  };
  const auto decode = [](const Bytes& codes, std::int32_t room_bytes) {
    Keep_Image(Bytes(100, 1));
    Bytes out(static_cast<std::size_t>(room_bytes));
    Open_Modem_File("rb", 0);
    const std::int32_t n =
        Decode_Difference_Buffer(&secret_modem_file, out.data(), room_bytes, codes.data(),
                                 static_cast<std::int32_t>(codes.size()));
    Close_Modem_File(&secret_modem_file);
    return Image_Fault_Text(static_cast<Image_Fault>(std::min(n, 0)));
  };
  // A received image: whole, or a difference against the kept one.
  const auto take = [](const Bytes& payload, bool full) -> std::string {
    if (Decode_Broadcast_Game_Data_Differential(payload.data(),
                                                static_cast<std::int32_t>(payload.size()), full)) {
      return "taken";
    }
    return Image_Fault_Text(Net_Image_Fault());
  };
  const struct {
    const char* what;
    std::function<std::string()> fault;
    std::string told;
  } rows[] = {
      {"the coding reaches the end of its room", [&] { return code(Bytes(100, 2), 50); }, room},
      {"the kept image ends before the new one", [&] { return code(Bytes(101, 1), 1000); }, store},
      {"the kept image is longer", [&] { return code(Bytes(99, 1), 1000); }, store},
      {"a copy reads past the kept image",
       [&] {
         return decode({244, 244, 255}, 1000);
       },
       "fread modem_file"},
      {"a literal skips past the kept image",
       [&] {
         return decode({99, 254, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1000);
       },
       "fseek ahead modem_file"},
      {"a literal runs past the codes",
       [&] {
         return decode({250, 1, 2}, 1000);
       },
       "p_limit < p_diff"},
      {"the image runs past its room",
       [&] {
         return decode({100, 255}, 50);
       },
       "p_limit < p_diff"},
      {"the store is not open",
       [&] {
         Modem_File closed;
         Bytes out(100);
         const Bytes codes = {100, 255};
         return std::string(Image_Fault_Text(static_cast<Image_Fault>(
             std::min(0, Decode_Difference_Buffer(&closed, out.data(), 100, codes.data(), 2)))));
       },
       "fseek modem_file"},
      {"a difference that decodes to nothing",
       [&] {
         Keep_Image(image);
         return take({DIFF_END}, false);
       },
       "error decoding broadcast"},
      {"a difference that skips past the kept image",
       [&] {
         Keep_Image(Bytes(10, 1));
         return take({9, 254, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
       },
       "fseek ahead modem_file"},
      {"a whole image that does not hold",
       [&] { return take(Bytes(static_cast<std::size_t>(length), 0xEE), true); },
       "error decoding broadcast"},
      {"a difference with no kept image",
       [&] {
         std::vector<std::uint8_t>().swap(secret_modem_file.memory);
         secret_modem_file.kind = MODEM_FILE_CLOSED;
         std::filesystem::remove(testenv::Game_Dir() + "/" + MODEM_FILE_NAME);
         return take({100, 255}, false);
       },
       store},
      {"the turn host's kept image is longer than the turn's",
       [&] {
         Bytes longer = image;
         longer.resize(longer.size() + 10, 0);
         Keep_Image(longer);
         if (Broadcast_Game_Data_Differential(false)) return std::string("sent");
         return std::string(Image_Fault_Text(Net_Image_Fault()));
       },
       store},
      {"a sound difference",
       [&] {
         Keep_Image(image);
         Bytes out(1 << 20);
         Open_Modem_File("rb", 0);
         const std::int32_t n =
             Make_Difference_Buffer(&secret_modem_file, image.data(), length, out.data(), 1 << 20);
         Close_Modem_File(&secret_modem_file);
         out.resize(static_cast<std::size_t>(std::max(n, 0)));
         const std::string taken = take(out, false);
         return taken + (Net_Image_Fault() == IMAGE_FAULT_NONE ? "" : " with a fault kept");
       },
       "taken"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.fault(), r.told);
  }
}

TEST_F(NetImageTest, EliminatedEmpiresLoseTheirMachines) {
  player[1].eliminated = 1;
  const Bytes image = Image();
  player[1].eliminated = 0;
  // The eliminated empire's machine ran the turn: it no longer answers the
  // computer empires' talks.
  net.ai_host_id = 2;
  ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
  EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
  EXPECT_NE(+player[1].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(net.living_humans, 1);
  EXPECT_EQ(+net.ai_host_id, NET_ID_NONE);
  // A machine still in the game keeps the task.
  net.ai_host_id = 1;
  ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
  EXPECT_EQ(+net.ai_host_id, 1);
}

TEST_F(NetImageTest, HostileImagesChangeNothing) {
  const Bytes good = Image();
  Bytes bad_colony = good;
  // Colony 0's planet field names a planet that does not exist.
  const std::size_t colonies_at = 2 + 4 + 8 + 4 + 2 + sizeof(s_player) * 3 + 2 +
                                  sizeof(s_star) * static_cast<std::size_t>(NUM_STARS + 1) + 2 +
                                  sizeof(s_planet) * static_cast<std::size_t>(planet_count) + 2;
  const std::int16_t no_planet = 300;
  std::memcpy(bad_colony.data() + colonies_at + offsetof(s_colony, planet), &no_planet, 2);
  Bytes bad_count = good;
  const std::int16_t nine = 9;
  std::memcpy(bad_count.data() + 18, &nine, 2);
  const struct {
    const char* what;
    Bytes image;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.end() - 1)},
      {"longer",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }()},
      {"nine players", bad_count},
      {"a colony on no planet", bad_colony},
      {"empty", {}},
  };
  stardate += 5;
  const Bytes before = Image();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Apply_Net_Game_Image(c.image.data(), static_cast<std::int32_t>(c.image.size())));
    EXPECT_EQ(Image(), before);
  }
}

// A whole game of the largest galaxy, as its set-up host sends it. The
// image carries no map: each machine that takes it gives the game its
// galaxy's, and holds the image to that map, whatever map it had before.
class WholeGameImageTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(2);
    Daro_Init();
    MAP_MAX_X = 1518;
    MAP_MAX_Y = 1200;
    max_map_scale = cur_map_scale = 30;
    // Sixty stars, so many that only the largest galaxy holds them, out to
    // its far corner.
    for (int i = 0; i < 59; ++i) fixture::Add_Star(40 + (i % 10) * 150, 40 + (i / 10) * 200);
    far_ = fixture::Add_Star(1510, 1190);
    fixture::Add_Colony(0, fixture::Add_Planet(0), 3);
    fixture::Add_Colony(1, fixture::Add_Planet(far_), 2);
    fixture::Add_Ship(1, far_);
    fixture::Add_Moving_Ship(0, 1400, 1100, far_, 2);
    fixture::Add_Nebula(1200, 900, 90, 90);
    PLAYER_NUM = 0;
    for (int p = 0; p < 2; ++p) {
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
      player[p].objective = OBJECTIVE_HUMAN;
    }
  }
  // Where a star's x lies in an image: after the set-up host's machine,
  // the star date, the settings, the seed, the players and the stars'
  // number.
  std::size_t Star_X_At(int s) const {
    return 2 + 4 + 8 + 4 + 2 + sizeof(s_player) * static_cast<std::size_t>(NUM_PLAYERS) + 2 +
           sizeof(s_star) * static_cast<std::size_t>(s) + offsetof(s_star, x);
  }
  // This machine as it stood before the image came: its map w x h (0 x 0
  // before it made any).
  static void Hold_Map(int w, int h) {
    MAP_MAX_X = static_cast<std::int16_t>(w);
    MAP_MAX_Y = static_cast<std::int16_t>(h);
  }
  bool Take(const Bytes& image) {
    return Decode_Broadcast_Game_Data_Differential(image.data(),
                                                   static_cast<std::int32_t>(image.size()), true);
  }
  int far_ = -1;
};

TEST_F(WholeGameImageTest, EveryMachineTakesTheGameWhateverMapItHeld) {
  const Bytes sent = Image();
  const struct {
    const char* what;
    int w, h;
  } machines[] = {
      {"a machine that has made no map yet", 0, 0},
      {"a machine that held a small galaxy's map", 506, 400},
      {"a machine that held a middle galaxy's map", 1012, 800},
      {"a machine that holds this game's map", 1518, 1200},
  };
  for (const auto& m : machines) {
    SCOPED_TRACE(m.what);
    Hold_Map(m.w, m.h);
    ASSERT_TRUE(Take(sent));
    EXPECT_EQ(Image(), sent);
    EXPECT_EQ(MAP_MAX_X, 1518);
    EXPECT_EQ(MAP_MAX_Y, 1200);
  }
}

TEST_F(WholeGameImageTest, AStarOffItsGalaxysMapIsRefused) {
  const Bytes good = Image();
  for (const int x : {-1, -32768, 1519, 4000, 32767}) {
    for (const int held : {0, 1518}) {
      SCOPED_TRACE("x " + std::to_string(x) + " on a machine whose map was " +
                   std::to_string(held) + " wide");
      Bytes bad = good;
      const auto v = static_cast<std::int16_t>(x);
      std::memcpy(bad.data() + Star_X_At(far_), &v, sizeof v);
      Hold_Map(held, held == 0 ? 0 : 1200);
      stardate = 35123;
      EXPECT_FALSE(Take(bad));
      EXPECT_EQ(stardate, 35123);
      EXPECT_EQ(MAP_MAX_X, held);
    }
  }
}

// The three stars of a small galaxy lie on its small map, also on a machine
// that held the largest galaxy's.
TEST_F(NetImageTest, AStarOffASmallGalaxysMapIsRefusedWhereALargerMapWasHeld) {
  const Bytes good = Image();
  Bytes bad = good;
  const std::size_t star_x_at = 2 + 4 + 8 + 4 + 2 + sizeof(s_player) * 3 + 2 + offsetof(s_star, x);
  const std::int16_t beyond = 507;
  std::memcpy(bad.data() + star_x_at, &beyond, sizeof beyond);
  MAP_MAX_X = 1518;
  MAP_MAX_Y = 1200;
  stardate += 5;
  EXPECT_FALSE(Apply_Net_Game_Image(bad.data(), static_cast<std::int32_t>(bad.size())));
  EXPECT_EQ(MAP_MAX_X, 1518);
  ASSERT_TRUE(Apply_Net_Game_Image(good.data(), static_cast<std::int32_t>(good.size())));
  EXPECT_EQ(MAP_MAX_X, 506);
  EXPECT_EQ(MAP_MAX_Y, 400);
}

class OrdersTest : public NetImageTest {};

TEST_F(OrdersTest, OrdersCarryTheSendersChanges) {
  // The client (player 1) changed its empire, a colony, a ship, a star.
  PLAYER_NUM = 1;
  const int a = 0, b = 1;
  star[b].colonize_player = 1;
  std::strcpy(star[b].name, "Renamed");
  star[a].ignore_combat |= 2;
  fixture::Hire_Leader(2, 1, LEADER_COLONY_LEADER);
  fixture::Post_Colony_Leader(2, b);
  player[1].treasury = 4321;
  colony[1].population = 9;
  const int kept_ship = 1;
  ship[kept_ship].drive_damage = 3;
  Bytes packet;
  Build_Game_Orders(&packet);
  // The turn host's game before the orders: other values.
  std::strcpy(star[b].name, "Old");
  star[a].ignore_combat &= static_cast<std::uint8_t>(~2);
  star[b].colony_leader[1] = -1;
  leaders[2].location = -1;
  player[1].treasury = 0;
  colony[1].population = 2;
  ship[kept_ship].drive_damage = 0;
  const int extra = fixture::Add_Ship(1, b);  // not in the orders: removed
  PLAYER_NUM = 0;
  ASSERT_TRUE(Decode_Game_Orders(packet.data(), static_cast<std::int32_t>(packet.size()), 1));
  EXPECT_STREQ(star[b].name, "Renamed");
  EXPECT_EQ(+star[a].ignore_combat & 2, 2);
  EXPECT_EQ(+star[b].colony_leader[1], 2);
  EXPECT_EQ(+leaders[2].location, b);
  EXPECT_EQ(+player[1].treasury, 4321);
  EXPECT_EQ(+colony[1].population, 9);
  EXPECT_EQ(+ship[kept_ship].drive_damage, 3);
  EXPECT_EQ(+ship[extra].status, SHIP_FREE);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

TEST_F(OrdersTest, AnEmpireWithNothingLosesItsShipsAndLeaders) {
  PLAYER_NUM = 2;
  Bytes packet;
  Build_Game_Orders(&packet);
  const std::size_t head =
      4 + 1 + sizeof(s_player) + NET_ORDERS_STAR_ENTRY * static_cast<std::size_t>(NUM_STARS);
  ASSERT_EQ(packet.size(), head + 2 + 2 + 2 + 2 + 2);
  PLAYER_NUM = 0;
  // The host knows ships and a leader of player 2 that the client gave up;
  // its colony and ship counts are higher and stay so.
  const int s = fixture::Add_Ship(2, 0);
  fixture::Hire_Leader(1, 2, 1);
  NUM_COLONIES = 40;
  const std::int16_t ships_before = NUM_SHIPS;
  ASSERT_TRUE(Decode_Game_Orders(packet.data(), static_cast<std::int32_t>(packet.size()), 2));
  EXPECT_EQ(+ship[s].status, SHIP_FREE);
  EXPECT_EQ(+leaders[1].owner, -1);
  EXPECT_EQ(+leaders[1].status, LEADER_STATUS_NOT_IN_PLAY);
  EXPECT_EQ(NUM_COLONIES, 40);
  EXPECT_EQ(NUM_SHIPS, ships_before);
}

// A client names only the stars its empire may name (the turn host's own
// record of who may), and a name that fills its field still ends in it.
TEST_F(OrdersTest, AStarIsRenamedOnlyByItsNamerAndTheNameEndsInItsField) {
  star[0].colonize_player = 0;
  star[1].colonize_player = 1;
  PLAYER_NUM = 1;
  Bytes packet;
  Build_Game_Orders(&packet);
  PLAYER_NUM = 0;
  const std::size_t stars_at = 4 + 1 + sizeof(s_player);
  for (std::size_t s : {0u, 1u}) {
    std::memset(packet.data() + stars_at + s * NET_ORDERS_STAR_ENTRY + 4, 'x', STAR_NAME_LEN);
  }
  std::strcpy(star[0].name, "Home");
  std::strcpy(star[1].name, "Old");
  ASSERT_TRUE(Decode_Game_Orders(packet.data(), static_cast<std::int32_t>(packet.size()), 1));
  EXPECT_STREQ(star[0].name, "Home");
  EXPECT_EQ(std::string(star[1].name), std::string(STAR_NAME_LEN - 1, 'x'));
}

TEST_F(OrdersTest, HostileOrdersChangeNothing) {
  PLAYER_NUM = 1;
  Bytes good;
  Build_Game_Orders(&good);
  PLAYER_NUM = 0;
  // The first listed colony handed over as another empire's.
  const std::size_t colonies_at =
      4 + 1 + sizeof(s_player) + NET_ORDERS_STAR_ENTRY * static_cast<std::size_t>(NUM_STARS) + 2;
  Bytes foreign = good;
  foreign[colonies_at + 2 + offsetof(s_colony, owner)] = 0;
  Bytes bad_index = good;
  const std::int16_t far = 700;
  std::memcpy(bad_index.data() + colonies_at, &far, 2);
  // Player 0's colony and ship slots claimed as the sender's own.
  Bytes taken_colony = good;
  const std::int16_t hosts_colony = 0;
  std::memcpy(taken_colony.data() + colonies_at, &hosts_colony, 2);
  const std::size_t ships_at = colonies_at + 2 + sizeof(s_colony) + 2 + 2;
  Bytes taken_ship = good;
  const std::int16_t hosts_ship = 0;
  std::memcpy(taken_ship.data() + ships_at, &hosts_ship, 2);
  // A star's colony leader the sender does not have.
  Bytes strange_leader = good;
  const std::int32_t leader = 5;
  std::memcpy(strange_leader.data() + 4 + 1 + sizeof(s_player) + 19, &leader, 4);
  // A star surrendered to an empire the game does not have.
  Bytes no_such_receiver = good;
  no_such_receiver[4 + 1 + sizeof(s_player) + 23] = 5;
  ASSERT_LT(NUM_PLAYERS, 5);
  const struct {
    const char* what;
    Bytes packet;
    int sender;
  } cases[] = {
      {"another seat's orders", good, 2},
      {"another empire's colony slot", taken_colony, 1},
      {"another empire's ship slot", taken_ship, 1},
      {"a colony leader of nobody's", strange_leader, 1},
      {"a star surrendered to an empire not in the game", no_such_receiver, 1},
      {"truncated", Bytes(good.begin(), good.end() - 1), 1},
      {"a colony of another empire", foreign, 1},
      {"a colony index past the records", bad_index, 1},
      {"nothing", {}, 1},
  };
  const Bytes before = Image();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(
        Decode_Game_Orders(c.packet.data(), static_cast<std::int32_t>(c.packet.size()), c.sender));
    EXPECT_EQ(Image(), before);
  }
}

// Orders whose records are each the sender's but do not name each other: a
// star's colony leader whose own record is in the pool, not at the star.
// Taken, they would leave a game the load check refuses.
TEST_F(OrdersTest, OrdersWhoseRecordsDisagreeAreRefused) {
  struct Checked_Loads {
    bool was = Set_Load_Checks_Invariants(true);
    ~Checked_Loads() { Set_Load_Checks_Invariants(was); }
  } checked;
  // A whole game: every empire in it holds a colony.
  fixture::Add_Colony(2, fixture::Add_Planet(fixture::Add_Star(300, 200)), 1);
  fixture::Hire_Leader(2, 1, LEADER_COLONY_LEADER);
  PLAYER_NUM = 1;
  Bytes good;
  Build_Game_Orders(&good);
  PLAYER_NUM = 0;
  ASSERT_TRUE(fixture::Check_Galaxy() == 0);
  Bytes posted_nowhere = good;
  const std::int32_t leader = 2;
  std::memcpy(posted_nowhere.data() + 4 + 1 + sizeof(s_player) + 19, &leader, 4);
  const Bytes before = Image();
  EXPECT_FALSE(Decode_Game_Orders(posted_nowhere.data(),
                                  static_cast<std::int32_t>(posted_nowhere.size()), 1));
  EXPECT_EQ(Image(), before);
  EXPECT_TRUE(Decode_Game_Orders(good.data(), static_cast<std::int32_t>(good.size()), 1))
      << Save_Image_Fault();
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

}  // namespace
