// The set-up's messages on an in-memory hub: this process is the set-up
// host (station 1, player 0) or a joiner of it, the other stations bare
// links that send what a peer (sound or hostile) would. Races 0..12 and
// colours 0..7 only, each grant once, each word from the machine that may
// say it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_rows.h"
#include "game/model/texts.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/setup/setup.h"
#include "game/services/multiplayer.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/fatal.h"
#include "tools/standin/lbx_writer.h"

namespace {

using nettest::Bytes;

using nettest::Of;

class NetSetupMessagesTest : public nettest::Hub_Game_Test {
 protected:
  void SetUp() override {
    nettest::Hub_Game_Test::SetUp();
    net_setting_up = true;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      player[p].race = NET_NO_RACE;
      player[p].banner = NET_NO_BANNER;
    }
  }
  // This machine made the game and the races are being chosen.
  void As_Host(std::uint8_t phase = NET_PHASE_HOST_RACES) {
    net.setup_host_id = 1;
    net.net_phase = phase;
  }
  // This machine joined the game of station 2 (player 1) and has its seat.
  void As_Joiner() {
    net.setup_host_id = 2;
    net.net_phase = NET_PHASE_HEADER_IN;
  }
  s_player Record_Of(int p, std::uint8_t race, std::uint8_t banner) {
    s_player r = player[p];
    r.race = race;
    r.banner = banner;
    r.objective = OBJECTIVE_HUMAN;
    return r;
  }
};

TEST_F(NetSetupMessagesTest, TheHostGrantsEachRaceAndColourOnce) {
  As_Host();
  From(b_, MSG_RACE_ASK, {4});
  EXPECT_EQ(race_flag[4], 1);
  EXPECT_EQ(+player[1].race, 4);
  EXPECT_EQ(net.race_pending[1], 1);
  // Taken: the second machine gets nothing (it hears of the grant).
  From(c_, MSG_RACE_ASK, {4});
  EXPECT_EQ(+player[2].race, NET_NO_RACE);
  From(b_, MSG_BANNER_ASK, {3});
  From(c_, MSG_BANNER_ASK, {3});
  EXPECT_EQ(color_flag[3], 1);
  EXPECT_EQ(+player[1].banner, 3);
  EXPECT_EQ(+player[2].banner, NET_NO_BANNER);
  EXPECT_EQ(net.banner_pending[1], 1);
  EXPECT_EQ(net.banner_pending[2], 0);
  // Only the race a machine holds can be given back, and until its release
  // is confirmed it asks for no other.
  From(c_, MSG_RACE_RELEASE, {4});
  EXPECT_EQ(race_flag[4], 1);
  From(b_, MSG_RACE_RELEASE, {4});
  EXPECT_EQ(race_flag[4], 0);
  EXPECT_EQ(net.release_pending[1], 1);
  From(b_, MSG_RACE_ASK, {5});
  EXPECT_EQ(race_flag[5], 0);
  // A joiner without nebula pictures turns the nebulae off.
  From(c_, MSG_NEBULAE, Of(std::int32_t{1}));
  net.nebulae_allowed = 1;
  From(c_, MSG_NEBULAE, Of(std::int32_t{0}));
  EXPECT_EQ(net.nebulae_allowed, 0);
}

TEST_F(NetSetupMessagesTest, AJoinersRecordMustHoldItsGrantedRace) {
  As_Host();
  From(b_, MSG_RACE_ASK, {6});
  From(b_, MSG_BANNER_ASK, {2});
  // Another race than the one granted: refused.
  From(b_, MSG_PLAYER_RECORD, Of(Record_Of(1, 7, 2)));
  EXPECT_EQ(net.record_received[1], 0);
  // Its own race and a colour another player holds: taken without colour;
  // the seat's machine stays the host's word.
  player[0].banner = 5;
  s_player r = Record_Of(1, 6, 5);
  r.net_user_id = 3;
  From(b_, MSG_PLAYER_RECORD, Of(r));
  EXPECT_EQ(net.record_received[1], 1);
  EXPECT_EQ(+player[1].race, 6);
  EXPECT_EQ(+player[1].banner, NET_NO_BANNER);
  EXPECT_EQ(+player[1].net_user_id, 2);
  EXPECT_EQ(+player[1].objective, OBJECTIVE_HUMAN);
}

TEST_F(NetSetupMessagesTest, AJoinerTakesTheHostsWordOnly) {
  As_Joiner();
  From(b_, MSG_RACE, {5, 0});
  EXPECT_EQ(race_flag[5], 1);
  EXPECT_EQ(+player[0].race, 5);
  From(b_, MSG_BANNER, {2, 0});
  EXPECT_EQ(color_flag[2], 1);
  EXPECT_EQ(+player[0].banner, 2);
  From(b_, MSG_RACE_RELEASED, {5});
  EXPECT_EQ(race_flag[5], 0);
  net.release_wait = 1;
  From(c_, MSG_RELEASE_DONE, {0});
  EXPECT_EQ(net.release_wait, 1);
  From(b_, MSG_RELEASE_DONE, {0});
  EXPECT_EQ(net.release_wait, 0);
}

// The colours nobody chose are drawn for the players from the last down:
// with two players short of a colour and two colours free, the last player
// draws first, its second draw taking the lower colour (6) when it is 1.
TEST_F(NetSetupMessagesTest, FreeColoursAreDrawnFromTheLastPlayerDown) {
  NUM_PLAYERS = MAX_PLAYERS;
  constexpr int kFirst = 1, kLast = 7;
  for (const int second_draw : {1, 2}) {
    SCOPED_TRACE(second_draw);
    // A seed whose draw for the second free colour (after the first, of
    // one) is the one wanted; a bounded search.
    std::uint32_t seed = 0;
    for (std::uint32_t s = 1; s <= 100 && seed == 0; ++s) {
      Set_Random_Seed(s);
      Random(1);
      if (static_cast<int>(Random(2)) == second_draw) seed = s;
    }
    ASSERT_NE(seed, 0u);
    std::uint8_t colour = 0;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      player[p].banner = p == kFirst || p == kLast ? NET_NO_BANNER : colour++;
    }
    ASSERT_EQ(colour, 6);  // 6 and 7 are free
    Set_Random_Seed(seed);
    Draw_Free_Banners();
    EXPECT_EQ(+player[kLast].banner, second_draw == 1 ? 6 : 7);
    EXPECT_EQ(+player[kFirst].banner, second_draw == 1 ? 7 : 6);
  }
}

TEST_F(NetSetupMessagesTest, HostileSetUpMessagesChangeNothing) {
  const struct {
    const char* what;
    bool host;
    Net_Link* from;
    std::uint16_t id;
    Bytes data;
  } cases[] = {
      {"race 13", true, b_, MSG_RACE_ASK, {13}},
      {"race 255", true, b_, MSG_RACE_ASK, {255}},
      {"race ask of two bytes", true, b_, MSG_RACE_ASK, {1, 2}},
      {"colour 8", true, b_, MSG_BANNER_ASK, {8}},
      {"colour 200", true, b_, MSG_BANNER_ASK, {200}},
      {"release of race 40", true, b_, MSG_RACE_RELEASE, {40}},
      {"nebulae of two bytes", true, b_, MSG_NEBULAE, {0, 0}},
      {"record of race 14", true, b_, MSG_PLAYER_RECORD, Of(Record_Of(1, 14, 1))},
      {"seat claim without a claim", true, b_, MSG_SEAT_CLAIM, Of(std::int32_t{1})},
      {"grant of race 13", false, b_, MSG_RACE, {13, 0}},
      {"grant to player 9", false, b_, MSG_RACE, {3, 9}},
      {"grant from another joiner", false, c_, MSG_RACE, {3, 0}},
      {"colour 8 to a player", false, b_, MSG_BANNER, {8, 0}},
      {"colour to player 200", false, b_, MSG_BANNER, {1, 200}},
      {"colour from another joiner", false, c_, MSG_BANNER, {1, 0}},
      {"release of race 99", false, b_, MSG_RACE_RELEASED, {99}},
      {"header after the header", false, b_, MSG_HEADER, Bytes(96, 1)},
      {"seats after the header", false, b_, MSG_PLAYER_RECORDS, Bytes(2 + sizeof(s_player), 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.host) {
      As_Host();
    } else {
      As_Joiner();
    }
    const s_net before_net = net;
    const std::vector<s_player> before(player, player + MAX_PLAYERS);
    std::uint8_t races[NET_RACE_FLAGS], colors[NET_COLOR_FLAGS];
    std::memcpy(races, race_flag, sizeof races);
    std::memcpy(colors, color_flag, sizeof colors);
    From(c.from, c.id, c.data);
    EXPECT_EQ(std::memcmp(&net, &before_net, sizeof net), 0);
    EXPECT_EQ(std::memcmp(player, before.data(), sizeof(s_player) * MAX_PLAYERS), 0);
    EXPECT_EQ(std::memcmp(races, race_flag, sizeof races), 0);
    EXPECT_EQ(std::memcmp(colors, color_flag, sizeof colors), 0);
  }
  // A station without a seat asks for nothing.
  As_Host();
  player[2].net_user_id = NET_ID_NONE;
  From(c_, MSG_RACE_ASK, {1});
  From(c_, MSG_BANNER_ASK, {1});
  EXPECT_EQ(race_flag[1], 0);
  EXPECT_EQ(color_flag[1], 0);
}

TEST_F(NetSetupMessagesTest, AHeaderSeatsThisMachineAndItsZeroEntriesAreNone) {
  net.net_phase = NET_PHASE_WAIT_HEADER;
  net.my_net_id = 3;
  s_net_header h = nettest::Header(2, {2, 0, 3}, 3);
  h.humans = 2;  // the empty entry between is no human
  From(b_, MSG_HEADER, Of(h));
  EXPECT_EQ(net.net_phase, NET_PHASE_HEADER_IN);
  EXPECT_EQ(PLAYER_NUM, 2);
  EXPECT_EQ(+net.setup_host_id, 2);
  EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
  EXPECT_EQ(+player[0].net_user_id, 2);
  // A header without this machine: no seat.
  net.net_phase = NET_PHASE_WAIT_HEADER;
  h.net_ids[2] = 0;
  From(b_, MSG_HEADER, Of(h));
  EXPECT_EQ(net.net_phase, NET_PHASE_NO_SEAT);
  EXPECT_EQ(PLAYER_NUM, -1);
}

TEST_F(NetSetupMessagesTest, ASeatIsClaimedOnlyByTheMachineOfferedItAndMayBeGivenUp) {
  As_Host(NET_PHASE_LOADING);
  player[1].net_user_id = NET_ID_NONE;
  player[2].net_user_id = NET_ID_NONE;
  player[2].objective = 0;  // a computer's seat
  net.position_claim = 3;
  // Another machine, then the computer's seat: nothing.
  From(b_, MSG_SEAT_CLAIM, Of(std::int32_t{1}));
  From(c_, MSG_SEAT_CLAIM, Of(std::int32_t{2}));
  EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
  EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
  EXPECT_EQ(+net.position_claim, 3);
  // Given up: the claim is free and nobody is seated.
  From(c_, MSG_SEAT_CLAIM, Of(std::int32_t{-1}));
  EXPECT_EQ(+net.position_claim, -1);
  EXPECT_EQ(+player[1].net_user_id, NET_ID_NONE);
  // Offered again and taken.
  net.position_claim = 3;
  From(c_, MSG_SEAT_CLAIM, Of(std::int32_t{1}));
  EXPECT_EQ(+player[1].net_user_id, 3);
  EXPECT_EQ(+net.position_claim, -1);
}

// The seats of a loaded game offered to one machine: the player count and
// every player record, to that machine alone.
TEST_F(NetSetupMessagesTest, TheSeatsOfALoadedGameGoToTheMachineOfferedThem) {
  As_Host(NET_PHASE_LOADING);
  std::strcpy(player[2].emperor_name, "Offered");
  hub_->Clear_Inbox(b_);
  hub_->Clear_Inbox(c_);
  Send_Pick_Your_Position(3);
  Settle();
  EXPECT_TRUE(hub_->Inbox(b_).empty());
  ASSERT_EQ(hub_->Inbox(c_).size(), 1u);
  const nettest::Received& r = hub_->Inbox(c_)[0];
  EXPECT_EQ(r.id, MSG_PLAYER_RECORDS);
  ASSERT_EQ(r.data.size(), 2 + NUM_PLAYERS * sizeof(s_player));
  std::int16_t count = 0;
  std::memcpy(&count, r.data.data(), sizeof count);
  EXPECT_EQ(count, NUM_PLAYERS);
  EXPECT_EQ(std::memcmp(r.data.data() + 2, player, NUM_PLAYERS * sizeof(s_player)), 0);
}

// The language block of the game's texts as an archive of the player's
// would hold it: the built-in texts, but the one for another version the
// given one.
void Write_Texts_With_Versions_Text(const char* versions) {
  std::string block;
  for (std::size_t i = 0; i < std::size(module_string_rows); ++i) {
    block += i == static_cast<std::size_t>(LS_incompatible_versions_error)
                 ? versions
                 : module_string_rows[i].text;
    block += '\0';
  }
  char name[32];
  std::snprintf(name, sizeof name, "/lstring%d.lbx", Current_Language());
  standin::Write_Lbx(testenv::Game_Dir() + name, {standin::Bytes(block.begin(), block.end())});
  Load_Lumo_Strings();
}

// The joiner of another version reads its reason with the other machine's
// version and then its own, in the words of its texts; a text that does not
// take the two versions gives way to the program's own.
TEST_F(NetSetupMessagesTest, AnotherVersionIsToldWithBothVersions) {
  const std::string own = NET_VERSION_TEXT;
  const struct {
    const char* text;
    std::string told;
  } rows[] = {
      {"Versions differ: theirs %s, ours %s.",
       "Versions differ: theirs Jan 01 1990, ours " + own + "."},
      {"Versions differ: %d", ""},
      {"Versions differ.", ""},
  };
  s_net_header h = nettest::Header(2, {2, 1}, 2);
  std::memcpy(h.build_date, "Jan 01 1990", sizeof "Jan 01 1990");
  const Bytes header = Of(h);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    Write_Texts_With_Versions_Text(r.text);
    std::string told = r.told;
    if (told.empty()) {
      // The program's own text, its two versions in place.
      told = module_string_rows[LS_incompatible_versions_error].text;
      for (const std::string& version : {std::string("Jan 01 1990"), own}) {
        const std::size_t at = told.find("%s");
        ASSERT_NE(at, std::string::npos);
        told.replace(at, 2, version);
      }
    }
    std::string pattern = "^";
    for (const char c : told) {
      if (c == '.') {
        pattern += "\\.";
      } else {
        pattern += c;
      }
    }
    pattern += "\n$";
    net.net_phase = NET_PHASE_WAIT_HEADER;
    EXPECT_FATAL(
        Receive_Message(2, MSG_HEADER, static_cast<std::uint16_t>(header.size()), header.data()), 1,
        pattern.c_str());
  }
}

// A header of another version of the program (a new game's or a loaded
// one's) ends the joiner's program, naming both versions; so does a second
// machine that grants races as if it had made the game.
TEST_F(NetSetupMessagesTest, AnotherVersionOrASecondSetUpHostEndsTheProgram) {
  s_net_header h = nettest::Header(2, {2, 1}, 2);
  std::memcpy(h.build_date, "Jan 01 1990", sizeof "Jan 01 1990");
  const Bytes header = Of(h);
  net.net_phase = NET_PHASE_WAIT_HEADER;
  EXPECT_FATAL(
      Receive_Message(2, MSG_HEADER, static_cast<std::uint16_t>(header.size()), header.data()), 1,
      "Jan 01 1990");
  As_Joiner();
  net.net_phase = NET_PHASE_BATTLES_OVER;
  EXPECT_FATAL(
      Receive_Message(2, MSG_LOAD_HEADER, static_cast<std::uint16_t>(header.size()), header.data()),
      1, "Jan 01 1990");
  // With this program's date the header seats this machine.
  std::strncpy(h.build_date, NET_VERSION_TEXT, sizeof h.build_date - 1);
  net.net_phase = NET_PHASE_WAIT_HEADER;
  From(b_, MSG_HEADER, Of(h));
  EXPECT_EQ(net.net_phase, NET_PHASE_HEADER_IN);
  EXPECT_EQ(PLAYER_NUM, 1);
  // The set-up host hears another machine hand out a race.
  As_Host();
  const std::uint8_t race[2] = {3, 1};
  EXPECT_FATAL(Receive_Message(2, MSG_RACE, 2, race), 1, "");
}

}  // namespace
