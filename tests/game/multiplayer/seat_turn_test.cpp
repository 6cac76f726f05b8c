// A network game's turn is the same game whichever machine runs it. One
// machine made the game, the other decoded it from the first image; each
// human gives his orders at his own machine. The turn run by the maker
// (the other's orders come in) and the turn run by the other machine (the
// maker's orders come in) leave the same image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/newgame/new_game.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/ships/route.h"
#include "game/model/turn/next_turn.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/orders.h"
#include "game/services/multiplayer.h"
#include "tests/support/started_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SeatTurnTest : public testenv::StartedProgramTest {
 protected:
  // A new network game of four empires, the first two humans; this
  // machine made it.
  static void New_Game(std::uint32_t seed) {
    Set_Random_Seed(seed);
    Init_New_Game(2, 0, 1, 4, 1, 0);
    game_type = GAME_NETWORK;
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
    for (int p = 0; p < kHumans; ++p) {
      player[p].objective = OBJECTIVE_HUMAN;
      player[p].net_user_id = static_cast<std::int16_t>(p + 1);
    }
    net.living_humans = kHumans;
  }
  // What a human does in his turn at his machine: a new tax rate and his
  // first ship at rest sent off.
  static void Play_Human(int p) {
    PLAYER_NUM = static_cast<std::int16_t>(p);
    player[p].tax_rate = static_cast<std::uint8_t>(2 + p);
    for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
      if (ship[i].owner != p || ship[i].status != SHIP_AT_STAR || !Player_Can_Order_Ship(p, i)) {
        continue;
      }
      const std::int16_t group[2] = {static_cast<std::int16_t>(i), -1};
      for (int k = 1; k < NUM_STARS; ++k) {
        const int to = (ship[i].location + k * (p + 1)) % NUM_STARS;
        s_ship_route route{};
        Ships_Try_To_Move_To(group, to, &route);
        if (route.allowed == 0) continue;
        Make_Ships_Move_To(group, to, &route);
        return;
      }
    }
  }
  // The human's orders, as his machine sends them.
  static Bytes Orders_Of(int p, const Bytes& game) {
    Restore_Game_Image(game.data());
    Play_Human(p);
    Bytes packet;
    Build_Game_Orders(&packet);
    return packet;
  }
  // The turn on this machine as its human p's: his own play, the other's
  // orders, the turn; the image it sends.
  struct Turn {
    Bytes image;
    std::uint64_t digest = 0;  // the game, less what each machine shows its own human
  };
  static Turn Run_Turn(int p, const Bytes& orders) {
    Play_Human(p);
    EXPECT_TRUE(Decode_Game_Orders(orders.data(), static_cast<std::int32_t>(orders.size()), 1 - p));
    Next_Turn_Calc();
    Turn t;
    Build_Net_Game_Image(&t.image);
    t.digest = Net_Game_Digest();
    return t;
  }
  static constexpr int kHumans = 2;
};

TEST_F(SeatTurnTest, EitherMachineRunsTheSameTurn) {
  New_Game(4307);
  Bytes game(SAVE_GAME_SIZE);
  Build_Save_Image(game.data(), "");
  Bytes first;
  Build_Net_Game_Image(&first);
  const Bytes orders[kHumans] = {Orders_Of(0, game), Orders_Of(1, game)};

  // The maker, human 0, runs the turn.
  Restore_Game_Image(game.data());
  const Turn by_maker = Run_Turn(0, orders[1]);

  // The other machine holds only what the first image gave it.
  Clear_New_Game_Records();
  ASSERT_TRUE(Apply_Net_Game_Image(first.data(), static_cast<std::int32_t>(first.size())));
  Init_New_Session();
  const Turn by_other = Run_Turn(1, orders[0]);

  ASSERT_EQ(by_maker.image.size(), by_other.image.size());
  std::string bytes;
  for (std::size_t i = 0; i < by_maker.image.size(); ++i) {
    if (by_maker.image[i] != by_other.image[i]) bytes += " " + std::to_string(i);
  }
  EXPECT_EQ(by_maker.digest, by_other.digest) << "the images differ at" << bytes;
  EXPECT_GT(stardate, FIRST_STARDATE);
}

// The game as the rules read it, less what differs from machine to
// machine without a rule reading it: the records past the game's counts,
// which the image leaves out, and the flags that bring each machine's own
// human the turn's news.
Bytes Game_As_The_Rules_Read_It() {
  Bytes game(SAVE_GAME_SIZE);
  Build_Game_Image(game.data());
  // The attackers' purchases sit among the view's bytes there.
  std::memcpy(game.data() + SAVE_OFS_ZIRODOZ_PURCHASES, &zirodoz_purchases,
              sizeof zirodoz_purchases);
  const auto blank = [&game](std::int32_t at, std::size_t record, int from, int to) {
    if (from < to) {
      std::memset(game.data() + at + record * static_cast<std::size_t>(from), 0,
                  record * static_cast<std::size_t>(to - from));
    }
  };
  blank(SAVE_OFS_PLAYERS, sizeof(s_player), NUM_PLAYERS, MAX_PLAYERS);
  blank(SAVE_OFS_STARS, sizeof(s_star), NUM_STARS + 1, MAX_STARS);
  blank(SAVE_OFS_PLANETS, sizeof(s_planet), planet_count, MAX_PLANETS);
  blank(SAVE_OFS_NEBULAS, sizeof(s_nebula), NUM_NEBULAS, MAX_NEBULAS);
  std::memset(game.data() + SAVE_OFS_INTERESTING, 0, sizeof something_interesting_happened);
  return game;
}

// A machine that only ever received the game holds all of it that the
// turn reads, so it can run the next turn when the turn host leaves.
TEST_F(SeatTurnTest, AMachineThatReceivedTheGameHoldsWhatTheTurnReads) {
  New_Game(4307);
  Bytes first;
  Build_Net_Game_Image(&first);
  for (int t = 0; t < 3; ++t) Next_Turn_Calc();
  // The attackers have bought what closes some raider sizes for good.
  zirodoz_purchases.closed_raider_sizes = 0x06;
  zirodoz_purchases.titan_discount = 1;
  Bytes image;
  Build_Net_Game_Image(&image);
  const Bytes by_maker = Game_As_The_Rules_Read_It();

  // A machine that decoded the first image and then this turn's.
  Clear_New_Game_Records();
  zirodoz_purchases = {};
  ASSERT_TRUE(Apply_Net_Game_Image(first.data(), static_cast<std::int32_t>(first.size())));
  ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
  const Bytes by_other = Game_As_The_Rules_Read_It();
  std::string bytes;
  for (std::size_t i = 0; i < by_maker.size(); ++i) {
    if (by_maker[i] != by_other[i]) bytes += " " + std::to_string(i);
  }
  EXPECT_EQ(bytes, "") << "saved-game offsets that differ";
}

}  // namespace
