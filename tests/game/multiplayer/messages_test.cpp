// The game message layer between machines on an in-memory hub: this
// process's game is one station, the other machines are bare links that
// record what reaches them and send what a peer (sound or hostile) would.
#include "game/multiplayer/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/debuglog.h"
#include "engine/net/netapi.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/initship.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/dropout.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/talks.h"
#include "game/services/multiplayer.h"
#include "platform/platform.h"
#include "tests/engine/net/hub_stations.h"
#include "tests/game/multiplayer/hub_game.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"
#include "tests/support/processes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nettest::Hub_Stations;

class NetMessagesTest : public nettest::Hub_Game_Test {
 protected:
  // Machine c (player 2's) falls silent; true once the game has noticed.
  bool Lose_Machine_C() {
    hub_->Silence(c_);
    return hub_->Run_Until(
        [&] {
          Net_Update();
          return player[2].net_user_id == NET_ID_NONE;
        },
        100);
  }
  // A galaxy a load takes, rules and all (the fixture's partial game is
  // whole here): each empire with a colony, this one with a ship too.
  static void Make_Loadable_Galaxy() {
    Set_Load_Checks_Invariants(true);
    fixture::Provide_Design_Archives();
    Daro_Init();
    const int home = fixture::Add_Star(100, 100);
    fixture::Set_Attackers_Home(500, 400);
    for (int p = 0; p < 3; ++p) fixture::Add_Colony(p, fixture::Add_Planet(home));
    fixture::Add_Ship(0, home);
  }
};

using nettest::Of;

TEST_F(NetMessagesTest, LocalDeliveryAndAddressing) {
  // To this machine: handled before the send returns.
  EXPECT_EQ(Qov_Send_Message(1, MSG_PRESENT, nullptr, 0), 1);
  EXPECT_EQ(net.present[0], 1);
  // To every other machine: each seat's machine once, an unseated station
  // of the game never.
  EXPECT_EQ(Qov_Send_Message(NET_TO_ALL, MSG_CLIENT_READY, nullptr, 0), 1);
  Settle();
  EXPECT_EQ(Ids(b_), (std::vector<std::uint16_t>{MSG_CLIENT_READY}));
  EXPECT_EQ(Ids(c_), (std::vector<std::uint16_t>{MSG_CLIENT_READY}));
  // Data of length 0 travels as one byte.
  ASSERT_EQ(hub_->Inbox(b_).size(), 1u);
  EXPECT_EQ(hub_->Inbox(b_)[0].data.size(), 1u);
  EXPECT_EQ(hub_->Inbox(b_)[0].sender, 1);
  // With one other seat the message is that machine's alone.
  hub_->Clear_Inbox(b_);
  hub_->Clear_Inbox(c_);
  player[2].net_user_id = NET_ID_NONE;
  EXPECT_EQ(Qov_Send_Message(NET_TO_ALL, MSG_SEND_ORDERS, nullptr, 0), 1);
  Settle();
  EXPECT_EQ(Ids(b_), (std::vector<std::uint16_t>{MSG_SEND_ORDERS}));
  EXPECT_TRUE(hub_->Inbox(c_).empty());
  // With none, nothing is sent and the send succeeds.
  hub_->Clear_Inbox(b_);
  player[1].net_user_id = NET_ID_NONE;
  EXPECT_EQ(Qov_Send_Message(NET_TO_ALL, MSG_SEND_ORDERS, nullptr, 0), 1);
  Settle();
  EXPECT_TRUE(hub_->Inbox(b_).empty());
  EXPECT_EQ(Net_Id_To_Player_Id(1), 0);
  EXPECT_EQ(Net_Id_To_Player_Id(2), -1);
  // Seats without a machine are no machine's.
  EXPECT_EQ(Net_Id_To_Player_Id(NET_ID_NONE), -1);
}

// The boxes that told of a send the link refused.
int Refusals_Told() {
  int n = 0;
  for (const s_service_call& c : Service_Calls("Message_Box")) {
    if (c.text == Module_String(LS_net_send_error)) ++n;
  }
  return n;
}

// A send the link refuses (here one longer than it carries) is written to
// its log and, where a person plays, told in a box with the network's word,
// once until a send goes through again; headless, the log alone has it.
TEST_F(NetMessagesTest, ARefusedSendIsToldOnceWhereAPersonPlays) {
  Start_Service_Log();
  const Bytes too_long(NET_MAX_MESSAGE + 1, 7);
  const auto refuse = [&] {
    EXPECT_EQ(
        Qov_Send_Message(2, MSG_CHAT, too_long.data(), static_cast<std::uint16_t>(too_long.size())),
        0);
    Qov_Net_Update();
  };
  const bool input_could_come = plat::input_can_come();
  plat::set_input_ended(false);
  refuse();
  EXPECT_EQ(Refusals_Told(), 1);
  refuse();
  EXPECT_EQ(Refusals_Told(), 1);
  // Once a send goes through, the next refusal is told again.
  EXPECT_EQ(Qov_Send_Message(2, MSG_PRESENT, nullptr, 0), 1);
  refuse();
  EXPECT_EQ(Refusals_Told(), 2);
  EXPECT_EQ(Qov_Send_Message(2, MSG_PRESENT, nullptr, 0), 1);
  plat::set_input_ended(true);
  refuse();
  Qov_Net_Update();
  EXPECT_EQ(Refusals_Told(), 2);
  plat::set_input_ended(!input_could_come);
  const std::string log = test::Read_File(testenv::Game_Dir() + "/" + NET_LOG_FILE);
  EXPECT_NE(log.find("Message 39 to 2 refused."), std::string::npos) << log;
}

// A send made while a message is handled waits for the next pump step and
// is taken at once; when the link refuses it then, the person playing is
// told as of a send refused at once.
TEST_F(NetMessagesTest, ASendRefusedAfterItWaitedIsTold) {
  Start_Service_Log();
  const bool input_could_come = plat::input_can_come();
  plat::set_input_ended(false);
  const Bytes too_long(NET_MAX_MESSAGE + 1, 7);
  // As inside the link's pump, handling a message.
  L().reentrant = true;
  in_receive_message = 1;
  EXPECT_EQ(
      Qov_Send_Message(2, MSG_CHAT, too_long.data(), static_cast<std::uint16_t>(too_long.size())),
      1);
  in_receive_message = 0;
  L().reentrant = false;
  EXPECT_EQ(Refusals_Told(), 0);
  Qov_Net_Update();
  EXPECT_EQ(Refusals_Told(), 1);
  plat::set_input_ended(!input_could_come);
  const std::string log = test::Read_File(testenv::Game_Dir() + "/" + NET_LOG_FILE);
  EXPECT_NE(log.find("Queued message 39 to 2 refused by the link."), std::string::npos) << log;
}

TEST_F(NetMessagesTest, SoundMessagesReachTheRecords) {
  std::uint8_t vote[5] = {0, 0, 0, 0, 1};
  From(b_, MSG_HOST_VOTE, Bytes(vote, vote + 5));
  EXPECT_EQ(net.host_vote[1], 0);
  EXPECT_EQ(net.turn_done[1], 1);
  EXPECT_EQ(net.host_vote[0], 0);  // a lower vote is adopted
  // A higher vote is not, also before this human has ended his turn: the
  // lowest human runs the turn whoever ends first.
  net.host_vote[0] = -1;
  std::uint8_t higher[5] = {2, 0, 0, 0, 1};
  From(c_, MSG_HOST_VOTE, Bytes(higher, higher + 5));
  EXPECT_EQ(net.host_vote[2], 2);
  EXPECT_EQ(net.host_vote[0], -1);
  From(c_, MSG_CLIENT_READY, {0});
  EXPECT_EQ(net.client_ready[2], 1);
  // The target choice the turn host asked for: player 2, no planet.
  net.turn_host_id = 1;
  net.combat_slot[1][COMBAT_SLOT_STATE] = NET_PHASE_PICK_TARGET_IN;
  From(b_, MSG_TARGET_CHOICE, {2, 0, 0xFF, 0xFF, 2, 0});
  EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_STATE], COMBAT_SLOT_TARGET_CHOSEN);
  EXPECT_EQ(net.combat_slot[1][COMBAT_SLOT_CHOICE + 4], 2);
  net.turn_host_id = NET_ID_NONE;
  From(b_, MSG_SEND_ORDERS, {0});
  EXPECT_EQ(net.net_phase, NET_PHASE_ORDERS_ASKED);
  // Seat claims belong to a set-up (tests/game/multiplayer/setup_messages_test.cpp).
}

TEST_F(NetMessagesTest, HostileMessagesChangeNothing) {
  const std::uint8_t bad_vote[5] = {9, 0, 0, 0, 1};
  s_player bad_race = player[1];
  bad_race.race = 200;
  Bytes records = Of(std::int16_t{3});
  records.resize(2 + 2 * sizeof(s_player));  // says three, holds two
  const struct {
    const char* what;
    Net_Link* from;
    std::uint16_t id;
    Bytes data;
  } cases[] = {
      {"vote past the players", b_, MSG_HOST_VOTE, Bytes(bad_vote, bad_vote + 5)},
      {"vote too short", b_, MSG_HOST_VOTE, {0, 0, 0}},
      {"target choice too short", b_, MSG_TARGET_CHOICE, {1, 2}},
      {"target choice not asked for", b_, MSG_TARGET_CHOICE, {2, 0, 0xFF, 0xFF, 2, 0}},
      {"seat claim out of range", b_, MSG_SEAT_CLAIM, Of(std::int32_t{8})},
      {"record of a race that is none", b_, MSG_PLAYER_RECORD, Of(bad_race)},
      {"records counted wrong", b_, MSG_PLAYER_RECORDS, records},
      {"monster attack on no colony", b_, MSG_MONSTER_ATTACK, Of(std::int32_t{4000})},
      {"relations of no empire", b_, MSG_RELATIONS, Bytes(12, 0xFF)},
      {"eliminated by a client", b_, MSG_ELIMINATED, {0}},
      {"image count past the block", b_, MSG_IMAGE_COUNT, Of(std::uint16_t{31})},
      {"chunk with nothing announced", b_, MSG_IMAGE_CHUNK, Bytes(100, 7)},
      {"header of nine players", b_, MSG_HEADER, Bytes(96, 9)},
      {"id past the game's", b_, 101, {1}},
  };
  const s_net before_net = net;
  std::vector<s_player> before(player, player + MAX_PLAYERS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    From(c.from, c.id, c.data);
    EXPECT_EQ(std::memcmp(&net, &before_net, sizeof net), 0);
    EXPECT_EQ(std::memcmp(player, before.data(), sizeof(s_player) * MAX_PLAYERS), 0);
  }
  // A station without a seat speaks for nobody.
  player[2].net_user_id = NET_ID_NONE;
  From(c_, MSG_CLIENT_READY, {0});
  From(c_, MSG_PRESENT, {0});
  EXPECT_EQ(std::memcmp(&net, &before_net, sizeof net), 0);
}

// The turn host asks a human whom a monster threatens whether he pays it
// off: his answer counts only when asked for, and only sends the monster
// to a star of the game other than the one it threatens, for a price the
// payer has.
TEST_F(NetMessagesTest, AMonsterIsPaidOffOnlyWhenAskedAndToAnotherStarOfTheGame) {
  const int threatened = fixture::Add_Star(100, 100);
  const int elsewhere = fixture::Add_Star(200, 100);
  net.turn_host_id = 1;  // this machine
  std::uint8_t* slot = net.combat_slot[1];
  slot[COMBAT_SLOT_STAR] = static_cast<std::uint8_t>(threatened);
  const struct {
    const char* what;
    bool asked;
    std::uint16_t id;
    std::int32_t to;
  } hostile[] = {
      {"paid, to a star past the game's", true, MSG_MONSTER_VALUE, NUM_STARS},
      {"paid, to a star past any game's", true, MSG_MONSTER_VALUE, MAX_STARS},
      {"paid, to no star", true, MSG_MONSTER_VALUE, -1},
      {"paid, to the threatened star", true, MSG_MONSTER_VALUE, threatened},
      {"paid, to a star whose low byte is one", true, MSG_MONSTER_VALUE, 0x100 + elsewhere},
      {"paid, unasked", false, MSG_MONSTER_VALUE, elsewhere},
      {"refused, unasked", false, MSG_MONSTER_ANSWER, 0},
  };
  for (const auto& c : hostile) {
    SCOPED_TRACE(c.what);
    slot[COMBAT_SLOT_STATE] =
        c.asked ? std::uint8_t{NET_PHASE_MONSTER_ATTACK} : std::uint8_t{COMBAT_SLOT_IDLE};
    const s_net before = net;
    From(b_, c.id, c.id == MSG_MONSTER_VALUE ? Of(c.to) : Bytes{0});
    EXPECT_EQ(std::memcmp(&net, &before, sizeof net), 0);
  }
  // Asked, either answer counts; a payer short of the price on the turn
  // host's records cannot pay, and the monster attacks as if refused.
  for (const std::int32_t treasury : {MONSTER_BRIBE - 1, MONSTER_BRIBE}) {
    SCOPED_TRACE(treasury);
    const bool pays = treasury >= MONSTER_BRIBE;
    player[1].treasury = treasury;
    net.monster_value = NET_NO_PLAYER;
    slot[COMBAT_SLOT_STATE] = NET_PHASE_MONSTER_ATTACK;
    From(b_, MSG_MONSTER_VALUE, Of(std::int32_t{elsewhere}));
    EXPECT_EQ(+slot[COMBAT_SLOT_STATE],
              pays ? COMBAT_SLOT_MONSTER_VALUE : COMBAT_SLOT_MONSTER_ANSWERED);
    EXPECT_EQ(+net.monster_value, pays ? elsewhere : NET_NO_PLAYER);
    EXPECT_EQ(+player[1].treasury, treasury);
  }
  slot[COMBAT_SLOT_STATE] = NET_PHASE_MONSTER_ATTACK;
  From(b_, MSG_MONSTER_ANSWER, {0});
  EXPECT_EQ(+slot[COMBAT_SLOT_STATE], COMBAT_SLOT_MONSTER_ANSWERED);
}

// A target choice names a side of the game: nobody, an empire that plays,
// the attackers or a monster.
TEST_F(NetMessagesTest, ATargetChoiceNamesOnlySidesOfTheGame) {
  net.turn_host_id = 1;  // this machine
  std::uint8_t* slot = net.combat_slot[1];
  const struct {
    std::int16_t who, defender;
  } hostile[] = {{5, 5}, {-1, 6}, {7, -1}, {OWNER_HYDRA + 1, 2}, {-2, -1}};
  for (const auto& c : hostile) {
    SCOPED_TRACE(testing::Message() << c.who << " " << c.defender);
    slot[COMBAT_SLOT_STATE] = NET_PHASE_PICK_TARGET_IN;
    const std::int16_t choice[3] = {c.who, -1, c.defender};
    From(b_, MSG_TARGET_CHOICE, Of(choice));
    EXPECT_EQ(+slot[COMBAT_SLOT_STATE], NET_PHASE_PICK_TARGET_IN);
  }
  const std::int16_t dragon[3] = {OWNER_DRAGON, -1, OWNER_DRAGON};
  From(b_, MSG_TARGET_CHOICE, Of(dragon));
  EXPECT_EQ(+slot[COMBAT_SLOT_STATE], COMBAT_SLOT_TARGET_CHOSEN);
}

// A star a record of a peer says is being surrendered goes to an empire of
// the game: a computer's talk record, or a leaver's record, naming another
// is refused, and the star stays as it was.
TEST_F(NetMessagesTest, AStarIsSurrenderedOnlyToAnEmpireOfTheGame) {
  Make_Loadable_Galaxy();
  constexpr std::int8_t kNoSuchEmpire = 5;
  ASSERT_LT(NUM_PLAYERS, kNoSuchEmpire);
  const int s = 0;
  ASSERT_LT(s, NUM_STARS);
  s_ai_talk_record talk;
  Build_AI_Talk_Record(2, 1, &talk);
  talk.computer_stars[s] = kNoSuchEmpire;
  Bytes leaving;
  Build_Drop_Out_Info(2, &leaving);
  ASSERT_EQ(+star[s].surrendered_to[2], -1);
  player[2].objective = 1;
  player[2].net_user_id = NET_ID_NONE;
  net.ai_host_id = 2;
  From(b_, MSG_AI_TALK_RECORDS, Of(talk));
  EXPECT_EQ(+star[s].surrendered_to[2], -1);
  // The same record promising the star to an empire of the game is taken.
  talk.computer_stars[s] = 1;
  From(b_, MSG_AI_TALK_RECORDS, Of(talk));
  EXPECT_EQ(+star[s].surrendered_to[2], 1);
  star[s].surrendered_to[2] = -1;
  for (const std::int8_t to : {kNoSuchEmpire, std::int8_t{1}}) {
    SCOPED_TRACE(+to);
    player[2].objective = OBJECTIVE_HUMAN;
    player[2].net_user_id = 3;
    leaving[sizeof(s_player) + s] = static_cast<std::uint8_t>(to);
    From(c_, MSG_ABDICATE, leaving);
    // The seat is the computer's whatever its record says.
    EXPECT_EQ(+player[2].net_user_id, NET_ID_NONE);
    EXPECT_EQ(+star[s].surrendered_to[2], to == kNoSuchEmpire ? -1 : to);
  }
}

// An empire of a running game has a race: a computer's talk record or a
// leaver's record of one without ("none yet", the set-up's) is refused
// whole, the same record with its race is taken.
TEST_F(NetMessagesTest, APeersRecordOfAnEmpireWithoutARaceIsRefused) {
  Make_Loadable_Galaxy();
  constexpr std::int32_t kMarked = 123456;
  ASSERT_NE(+player[2].treasury, kMarked);
  const std::uint8_t race = player[2].race;
  for (const std::uint8_t r : {NET_NO_RACE, race}) {
    SCOPED_TRACE(+r);
    const bool taken = r != NET_NO_RACE;
    const std::int32_t before = player[2].treasury;
    s_ai_talk_record talk;
    Build_AI_Talk_Record(2, 1, &talk);
    talk.computer_record.race = r;
    talk.computer_record.treasury = kMarked;
    player[2].objective = 1;
    player[2].net_user_id = NET_ID_NONE;
    net.ai_host_id = 2;
    From(b_, MSG_AI_TALK_RECORDS, Of(talk));
    EXPECT_EQ(+player[2].treasury, taken ? kMarked : before);
    player[2].treasury = before;
    Bytes leaving;
    Build_Drop_Out_Info(2, &leaving);
    s_player leaver = player[2];
    leaver.race = r;
    leaver.treasury = kMarked;
    std::memcpy(leaving.data(), &leaver, sizeof leaver);
    player[2].objective = OBJECTIVE_HUMAN;
    player[2].net_user_id = 3;
    From(c_, MSG_ABDICATE, leaving);
    EXPECT_EQ(+player[2].treasury, taken ? kMarked : before);
    player[2].treasury = before;
  }
}

// Whether a load would take the game as it stands.
bool Game_Holds() {
  std::vector<std::uint8_t> save(SAVE_GAME_SIZE);
  Build_Save_Image(save.data(), "");
  return Save_Image_Is_Valid(save.data(), SAVE_GAME_SIZE);
}

TEST_F(NetMessagesTest, NoPeersMessageLeavesAGameALoadRefuses) {
  Make_Loadable_Galaxy();
  // A record of player 2 that says a human plays it and holds a statement
  // for player 1; with both computers the statement is one no rule makes.
  s_player says_human = player[2];
  says_human.objective = OBJECTIVE_HUMAN;
  says_human.pending_message[1] = 1;
  s_ai_talk_record talk;
  Build_AI_Talk_Record(2, 0, &talk);
  talk.computer_record = says_human;
  Bytes leaving;
  Build_Drop_Out_Info(2, &leaving);
  std::memcpy(leaving.data(), &says_human, sizeof says_human);
  const auto computers = [](std::initializer_list<int> seats) {
    for (int p : seats) {
      player[p].objective = 1;
      player[p].net_user_id = NET_ID_NONE;
    }
  };
  const struct {
    const char* what;
    std::function<void()> arrange;
    Net_Link* from;
    std::uint16_t id;
    Bytes data;
  } cases[] = {
      // This empire still has its ships and colonies until the turn's image.
      {"the turn host says this empire is out",
       [] { net.turn_host_id = 2; },
       b_,
       MSG_ELIMINATED,
       {0}},
      {"a computer's talk record says a human plays it",
       [&] {
         computers({1, 2});
         net.ai_host_id = 2;
       },
       b_, MSG_AI_TALK_RECORDS, Of(talk)},
      {"a leaver's record says a human still plays it", [&] { computers({1}); }, c_, MSG_ABDICATE,
       leaving},
      {"a surrendering empire's record says a human still plays it", [&] { computers({1}); }, c_,
       MSG_SURRENDER, leaving},
  };
  std::vector<std::uint8_t> game(SAVE_GAME_SIZE);
  Build_Save_Image(game.data(), "");
  const s_net net_before = net;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restore_Game_Image(game.data());
    net = net_before;
    c.arrange();
    ASSERT_TRUE(Game_Holds()) << Save_Image_Fault();
    From(c.from, c.id, c.data);
    EXPECT_TRUE(Game_Holds()) << Save_Image_Fault();
  }
}

TEST_F(NetMessagesTest, TheTurnHostsWordOfEliminationWaitsForTheImage) {
  Make_Loadable_Galaxy();
  net.turn_host_id = 2;
  From(b_, MSG_ELIMINATED, {0});
  EXPECT_TRUE(Net_Told_Eliminated());
  EXPECT_EQ(+player[0].eliminated, 0);
  // The turn's image says whether the empire is out.
  Bytes image;
  Build_Net_Game_Image(&image);
  ASSERT_TRUE(Apply_Net_Game_Image(image.data(), static_cast<std::int32_t>(image.size())));
  EXPECT_FALSE(Net_Told_Eliminated());
  // Only the machine that ran the turn says so.
  From(c_, MSG_ELIMINATED, {0});
  EXPECT_FALSE(Net_Told_Eliminated());
}

// Everything a message may change here.
struct Game_State {
  s_net net_record;
  std::vector<std::uint8_t> players;
  std::int16_t players_count, own_player, ships, colonies;
  std::vector<std::uint8_t> flags, battle_record;
  bool operator==(const Game_State& o) const {
    return std::memcmp(&net_record, &o.net_record, sizeof net_record) == 0 &&
           players == o.players && players_count == o.players_count && own_player == o.own_player &&
           ships == o.ships && colonies == o.colonies && flags == o.flags &&
           battle_record == o.battle_record;
  }
};

Game_State State_Now() {
  Game_State g{net, {}, NUM_PLAYERS, PLAYER_NUM, NUM_SHIPS, NUM_COLONIES, {}, {}};
  const auto* records = reinterpret_cast<const std::uint8_t*>(player);
  g.players.assign(records, records + sizeof(s_player) * MAX_PLAYERS);
  g.flags.assign(race_flag, race_flag + NET_RACE_FLAGS);
  g.flags.insert(g.flags.end(), color_flag, color_flag + NET_COLOR_FLAGS);
  g.battle_record.assign(net_battle_record, net_battle_record + NET_BATTLE_RECORD_SIZE);
  return g;
}

// Each id has its length (a range for chunks, texts and records of several
// sizes; data of a message without data travels as one byte): a message of
// another length is dropped whole, in every role this machine may have,
// and an id the game does not use does nothing at any length.
TEST_F(NetMessagesTest, EveryIdWithALengthItCannotHaveChangesNothing) {
  constexpr int kNoMax = 0;  // as long as a message may be
  const std::uint16_t record = sizeof(s_player);
  const std::uint16_t talk = sizeof(s_ai_talk_record);
  const std::uint16_t ask = sizeof(s_talk_request_record);
  struct Rule {
    std::uint16_t min;
    int max;
  };
  std::map<std::uint16_t, Rule> rules = {
      {MSG_HEADER, {96, 96}},
      {MSG_PLAYER_RECORD, {record, record}},
      {MSG_IMAGE_COUNT, {2, 2}},
      {MSG_IMAGE_CHUNK, {1, NET_CHUNK_SIZE}},
      {MSG_HOST_VOTE, {5, 5}},
      {MSG_AI_TALK_ASK, {1, 1}},
      {MSG_AI_TALK_GRANTED, {1, 1}},
      {MSG_AI_TALK_WAIT, {1, 1}},
      {MSG_AI_TALK_WITHDRAW, {1, 1}},
      {MSG_AI_TALK_CLOSED, {1, 1}},
      {MSG_AI_TALK_END, {talk, talk}},
      {MSG_ORDERS_COUNT, {2, 2}},
      {MSG_ORDERS_CHUNK, {1, NET_CHUNK_SIZE}},
      {MSG_PICK_TARGET, {2, kNoMax}},
      {MSG_TARGET_CHOICE, {6, 6}},
      {MSG_YOU_ARE_TARGET, {2, kNoMax}},
      {MSG_BATTLE_RESULTS, {2, kNoMax}},
      {MSG_BATTLE_RECORD, {NET_BATTLE_RECORD_SIZE, NET_BATTLE_RECORD_SIZE}},
      {MSG_BATTLE_RECORD_BACK, {NET_BATTLE_RECORD_SIZE, NET_BATTLE_RECORD_SIZE}},
      {MSG_HUMAN_TALK_ASK, {ask, ask}},
      {MSG_HUMAN_TALK_ACCEPT, {record, record}},
      {MSG_PLAYER_RECORDS, {static_cast<std::uint16_t>(2 + record), kNoMax}},
      {MSG_SEAT_CLAIM, {4, 4}},
      {MSG_AI_TALK_RECORDS, {talk, talk}},
      {MSG_MONSTER_ATTACK, {4, 4}},
      {MSG_MONSTER_VALUE, {4, 4}},
      {MSG_CHAT, {1, kNoMax}},
      {MSG_LOAD_HEADER, {96, 96}},
      {MSG_BANNER, {2, 2}},
      {MSG_BANNER_ASK, {1, 1}},
      {MSG_NEWS, {1, kNoMax}},
      {MSG_PICK_TARGET_COUNT, {2, 2}},
      {MSG_PICK_TARGET_CHUNK, {1, NET_CHUNK_SIZE}},
      {MSG_RESULTS_COUNT, {2, 2}},
      {MSG_RESULTS_CHUNK, {1, NET_CHUNK_SIZE}},
      {MSG_TARGET_COUNT, {2, 2}},
      {MSG_TARGET_CHUNK, {1, NET_CHUNK_SIZE}},
      {MSG_ABDICATE, {NET_DROP_OUT_BYTES, NET_DROP_OUT_BYTES}},
      {MSG_SURRENDER, {NET_DROP_OUT_BYTES, NET_DROP_OUT_BYTES}},
      {MSG_RACE, {2, 2}},
      {MSG_RACE_ASK, {1, 1}},
      {MSG_MONSTER_UPDATE, {12, 12}},
      {MSG_RACE_RELEASED, {1, 1}},
      {MSG_RACE_RELEASE, {1, 1}},
      {MSG_NEBULAE, {4, 4}},
      {MSG_RELATIONS, {12, 12}},
      {MSG_PARTNER_RECORD, {record, record}},
      {MSG_DECLARE_WAR, {2, 2}},
  };
  // Messages without data, and the ids the game does not use, take one byte.
  for (std::uint16_t id = 0; id <= MSG_LAST_GAME_CONTROL; ++id) {
    rules.try_emplace(id, Rule{0, 1});
  }
  rules[MSG_TACTICAL_BEFORE] = {1, 4};  // the attacker's random seed
  // The roles: a client in a turn whose turn host is b_, the set-up host
  // choosing races, a joiner waiting for its header and one that has it.
  struct Role {
    const char* what;
    bool setting_up;
    std::uint8_t phase;
    std::int16_t setup_host;
  };
  const Role roles[] = {{"client", false, NET_PHASE_RUNNING, 2},
                        {"set-up host", true, NET_PHASE_HOST_RACES, 1},
                        {"joiner", true, NET_PHASE_WAIT_HEADER, 2},
                        {"seated joiner", true, NET_PHASE_HEADER_IN, 2}};
  s_chat_info history{};
  chat_info = &history;
  for (const Role& role : roles) {
    SCOPED_TRACE(role.what);
    net_setting_up = role.setting_up;
    net.net_phase = role.phase;
    net.setup_host_id = role.setup_host;
    net.turn_host_id = 2;
    net.ai_host_id = 2;
    net.position_claim = 2;
    const Game_State before = State_Now();
    for (const auto& [id, rule] : rules) {
      std::vector<std::uint16_t> lengths;
      if (rule.min > 1) lengths.push_back(static_cast<std::uint16_t>(rule.min - 1));
      if (rule.max != kNoMax) lengths.push_back(static_cast<std::uint16_t>(rule.max + 1));
      const bool unused =
          id == 30 || id == 40 || id == 41 || (id > MSG_PARTNER_RECORD && id < MSG_DECLARE_WAR);
      if (unused) lengths.push_back(1);  // an id the game does not use does nothing
      for (const std::uint16_t length : lengths) {
        SCOPED_TRACE(testing::Message() << "id " << id << ", " << length << " bytes");
        From(b_, id, Bytes(length, 1));
        EXPECT_TRUE(State_Now() == before);
        EXPECT_EQ(+history.count, 0);
      }
    }
  }
  net_setting_up = false;
  chat_info = nullptr;
}

// A machine that holds no seat in the game speaks for nobody: what it sends
// in a running game changes nothing, where the same from a seated machine
// counts.
TEST_F(NetMessagesTest, AMachineWithoutASeatIsNotHeard) {
  s_chat_info history{};
  chat_info = &history;
  net.turn_host_id = 2;
  net.ai_host_id = 2;
  net.net_phase = NET_PHASE_BATTLE_IDLE;
  player[2].net_user_id = NET_ID_NONE;
  const struct {
    std::uint16_t id;
    Bytes data;
  } messages[] = {
      {MSG_SEND_ORDERS, {0}},
      {MSG_BATTLE_RECORD, Bytes(NET_BATTLE_RECORD_SIZE, 7)},
      {MSG_BATTLE_RECORD_BACK, Bytes(NET_BATTLE_RECORD_SIZE, 7)},
      {MSG_BATTLE_LEFT, {0}},
      {MSG_BATTLE_DONE, {0}},
      {MSG_NEWS, {'n', 'e', 'w', 's', 0}},
      {MSG_CHAT, {'h', 'i', 0}},
      {MSG_HOST_VOTE, {0, 0, 0, 0, 1}},
      {MSG_ELIMINATED, {0}},
      {MSG_TACTICAL_BEFORE, {1, 2, 3, 4}},
      {MSG_TACTICAL_AFTER, {0}},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.id);
    const Game_State before = State_Now();
    const std::int32_t lines = history.count;
    From(c_, m.id, m.data);
    EXPECT_TRUE(State_Now() == before);
    EXPECT_EQ(+history.count, lines);
  }
  // From the turn host's seat the same words count.
  From(b_, MSG_NEWS, {'n', 'e', 'w', 's', 0});
  EXPECT_EQ(+history.count, 1);
  From(b_, MSG_SEND_ORDERS, {0});
  EXPECT_EQ(net.net_phase, NET_PHASE_ORDERS_ASKED);
  chat_info = nullptr;
}

TEST_F(NetMessagesTest, ChunkedPayloadsBothWays) {
  Bytes payload(2 * NET_CHUNK_SIZE + 8560);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  Net_Send_Chunked(2, MSG_ORDERS_COUNT, MSG_ORDERS_CHUNK, payload.data(),
                   static_cast<std::int32_t>(payload.size()), nullptr);
  Settle();
  const auto& in = hub_->Inbox(b_);
  ASSERT_EQ(in.size(), 4u);
  EXPECT_EQ(in[0].id, MSG_ORDERS_COUNT);
  EXPECT_EQ(in[0].data, Of(std::uint16_t{3}));
  Bytes joined;
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(in[static_cast<std::size_t>(k)].id, MSG_ORDERS_CHUNK);
    joined.insert(joined.end(), in[static_cast<std::size_t>(k)].data.begin(),
                  in[static_cast<std::size_t>(k)].data.end());
  }
  EXPECT_EQ(joined, payload);
  // The same arriving from the machine asked for its orders: the count
  // starts the reception, the chunks fill it; a chunk of another machine,
  // and a short chunk before the last, are not taken.
  net.net_phase = NET_PHASE_FETCHING_ORDERS;
  net.orders_from = 1;
  From(b_, MSG_ORDERS_COUNT, Of(std::uint16_t{3}));
  EXPECT_EQ(+net.chunk_total, 3);
  From(c_, MSG_ORDERS_CHUNK, Bytes(payload.begin(), payload.begin() + NET_CHUNK_SIZE));
  From(b_, MSG_ORDERS_CHUNK, Bytes(100, 1));
  EXPECT_EQ(+net.chunks_received, 0);
  for (int k = 0; k < 3; ++k) {
    const auto first = payload.begin() + k * NET_CHUNK_SIZE;
    const auto last = k == 2 ? payload.end() : first + NET_CHUNK_SIZE;
    From(b_, MSG_ORDERS_CHUNK, Bytes(first, last));
  }
  ASSERT_TRUE(Net_Chunks_Complete());
  EXPECT_EQ(Net_Chunk_Bytes(), static_cast<std::int32_t>(payload.size()));
  EXPECT_EQ(std::memcmp(Net_Chunk_Data(), payload.data(), payload.size()), 0);
  EXPECT_EQ(net.orders_collected, 1);
  EXPECT_EQ(net.net_phase, NET_PHASE_MORE_ORDERS);
  // Another chunk past the count is refused.
  From(b_, MSG_ORDERS_CHUNK, Bytes(10, 1));
  EXPECT_EQ(Net_Chunk_Bytes(), static_cast<std::int32_t>(payload.size()));
  Net_Release_Chunks();
  EXPECT_EQ(Net_Chunk_Data(), nullptr);
}

TEST_F(NetMessagesTest, ChatKeepsTheLastFourteenLines) {
  s_chat_info history{};
  chat_info = &history;
  for (int i = 0; i < 15; ++i) {
    const std::string text = "line " + std::to_string(i);
    From(b_, MSG_CHAT, Bytes(text.begin(), text.end() + 1));
  }
  EXPECT_EQ(+history.count, NET_CHAT_LINES);
  EXPECT_STREQ(history.line[0].text, "line 1");
  EXPECT_STREQ(history.line[13].text, "line 14");
  EXPECT_EQ(history.line[13].sender, 1);
  // A text without its zero, and one longer than a line, are cut.
  From(c_, MSG_CHAT, Bytes(200, 'x'));
  EXPECT_EQ(std::strlen(history.line[13].text), 80u);
  // News goes to every human, this machine's own included, at most 80
  // characters.
  Send_GNN_Chat_Msg(std::string(100, 'n').c_str());
  Settle();
  EXPECT_EQ(history.line[13].sender, NET_NEWS_SENDER);
  EXPECT_EQ(std::strlen(history.line[13].text), 80u);
  ASSERT_EQ(hub_->Inbox(b_).size(), 1u);
  EXPECT_EQ(hub_->Inbox(b_)[0].id, MSG_NEWS);
  EXPECT_EQ(hub_->Inbox(b_)[0].data.size(), 81u);
  Send_Chat_Msg("hello");
  Settle();
  EXPECT_STREQ(history.line[13].text, "hello");
  EXPECT_EQ(history.line[13].sender, 0);
  EXPECT_EQ(Ids(c_), (std::vector<std::uint16_t>{MSG_NEWS, MSG_CHAT}));
  chat_info = nullptr;
}

TEST_F(NetMessagesTest, ChatToAHumanStillPlayingHisTurnWaitsForHisWaitingScreen) {
  // No waiting screen runs here: the others' lines are held, in order, the
  // fifteenth pushing out the oldest; the script's wait finds them.
  ASSERT_EQ(chat_info, nullptr);
  From(b_, MSG_CHAT, Bytes({'h', 'i', 0}));
  EXPECT_TRUE(Net_Chat_Heard("hi"));
  EXPECT_FALSE(Net_Chat_Heard("hello"));
  for (int i = 0; i < 14; ++i) {
    const std::string text = "line " + std::to_string(i);
    From(c_, MSG_CHAT, Bytes(text.begin(), text.end() + 1));
  }
  EXPECT_FALSE(Net_Chat_Heard("hi"));
  EXPECT_TRUE(Net_Chat_Heard("line 13"));
  // The next waiting screen begins with them.
  s_chat_info history{};
  chat_info = &history;
  Take_Held_Chat_Lines();
  EXPECT_EQ(+history.count, NET_CHAT_LINES);
  EXPECT_STREQ(history.line[0].text, "line 0");
  EXPECT_EQ(history.line[0].sender, 2);
  EXPECT_STREQ(history.line[13].text, "line 13");
  EXPECT_TRUE(Net_Chat_Heard("line 13"));
  // Taken once: a later screen starts without them, and takes what came
  // since after what it had.
  chat_info = nullptr;
  From(b_, MSG_CHAT, Bytes({'b', 'y', 'e', 0}));
  s_chat_info later{};
  chat_info = &later;
  Receive_Chat_Msg(NET_NEWS_SENDER, "news");
  Take_Held_Chat_Lines();
  ASSERT_EQ(+later.count, 2);
  EXPECT_STREQ(later.line[0].text, "news");
  EXPECT_STREQ(later.line[1].text, "bye");
  EXPECT_EQ(later.line[1].sender, 1);
  EXPECT_FALSE(Net_Chat_Heard("line"));
  // A news line is not held; leaving the game drops what is held.
  chat_info = nullptr;
  From(b_, MSG_NEWS, Bytes({'n', 0}));
  EXPECT_FALSE(Net_Chat_Heard("n"));
  From(c_, MSG_CHAT, Bytes({'c', 'i', 'a', 'o', 0}));
  EXPECT_TRUE(Net_Chat_Heard("ciao"));
  Drop_Held_Chat_Lines();
  EXPECT_FALSE(Net_Chat_Heard("ciao"));
}

// Before the game exists the lobby's machines chat on the set-up's screens:
// a line from a machine of the lobby, seated or not, is taken (cut and
// ended); one from outside the lobby, or speaking for this machine, is not.
// A line typed here goes to every other machine of the lobby and shows here
// at once. Once the set-up is over, a machine without a seat is not heard.
TEST_F(NetMessagesTest, TheLobbysMachinesChatDuringTheSetUp) {
  net_setting_up = true;
  net.net_phase = NET_PHASE_WAIT_HEADER;
  for (int p = 0; p < MAX_PLAYERS; ++p) player[p].net_user_id = NET_ID_NONE;
  From(b_, MSG_CHAT, Bytes({'h', 'i', 0}));
  From(c_, MSG_CHAT, Bytes(200, 'x'));
  const s_chat_info& lobby = Lobby_Chat();
  ASSERT_EQ(+lobby.count, 2);
  EXPECT_EQ(lobby.line[0].sender, 2);
  EXPECT_STREQ(lobby.line[0].text, "hi");
  EXPECT_EQ(lobby.line[1].sender, 3);
  EXPECT_EQ(strnlen(lobby.line[1].text, sizeof lobby.line[1].text), 80u);
  EXPECT_TRUE(Net_Chat_Heard("hi"));
  // Seated after the header, a machine still talks in the lobby; its line is
  // not held for a waiting screen.
  player[1].net_user_id = 2;
  From(b_, MSG_CHAT, Bytes({'s', 'e', 'a', 't', 'e', 'd', 0}));
  EXPECT_STREQ(lobby.line[2].text, "seated");
  // Not a machine of the lobby, nor this one, nor an empty message.
  const std::uint8_t forged[] = {'f', 'a', 'k', 'e', 0};
  for (const std::uint16_t sender : {9, 1, 0, 0x102}) {
    Receive_Message(sender, MSG_CHAT, sizeof forged, forged);
  }
  Receive_Message(2, MSG_CHAT, 0, forged);
  EXPECT_EQ(+lobby.count, 3);
  EXPECT_FALSE(Net_Chat_Heard("fake"));
  // A line typed here: to machines 2 and 3, and here at once (not as heard
  // from another).
  Send_Lobby_Chat_Msg(std::string(90, 'y').c_str());
  Send_Lobby_Chat_Msg("hello lobby");
  Settle();
  ASSERT_EQ(+lobby.count, 5);
  EXPECT_EQ(lobby.line[4].sender, 1);
  EXPECT_STREQ(lobby.line[4].text, "hello lobby");
  EXPECT_EQ(strnlen(lobby.line[3].text, sizeof lobby.line[3].text), 80u);
  EXPECT_FALSE(Net_Chat_Heard("hello lobby"));
  for (Net_Link* s : {b_, c_}) {
    const auto& in = hub_->Inbox(s);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].id, MSG_CHAT);
    EXPECT_EQ(in[0].data.size(), 81u);
    EXPECT_EQ(in[1].data, Bytes({'h', 'e', 'l', 'l', 'o', ' ', 'l', 'o', 'b', 'b', 'y', 0}));
  }
  // The game runs: the lobby's chat is gone (nothing of it was held for a
  // waiting screen), and a machine without a seat speaks to nobody.
  net_setting_up = false;
  Drop_Lobby_Chat();
  EXPECT_FALSE(Net_Chat_Heard("seated"));
  net.net_phase = NET_PHASE_RUNNING;
  player[2].net_user_id = NET_ID_NONE;
  From(c_, MSG_CHAT, Bytes({'l', 'a', 't', 'e', 0}));
  EXPECT_EQ(+lobby.count, 0);
  EXPECT_FALSE(Net_Chat_Heard("late"));
}

TEST_F(NetMessagesTest, LostMachineGoesToTheComputer) {
  fixture::Provide_Design_Archives();
  s_chat_info history{};
  chat_info = &history;
  net.turn_host_id = 1;
  net.net_phase = NET_PHASE_MORE_ORDERS;
  net.orders_collected = 2;  // this machine's and b's
  net.orders_done[0] = net.orders_done[1] = 1;
  ASSERT_TRUE(Lose_Machine_C());
  EXPECT_NE(player[2].objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(net.living_humans, 2);
  EXPECT_EQ(net.turn_done[2], 1);
  EXPECT_EQ(net.orders_collected, 3);
  EXPECT_EQ(net.net_phase, NET_PHASE_ORDERS_IN);
  EXPECT_EQ(+history.count, 1);
  EXPECT_EQ(history.line[0].sender, NET_NEWS_SENDER);
  chat_info = nullptr;
}

// The client whose orders the turn host is fetching is lost halfway: its
// orders count as in (none), the reception it began is dropped with it, and
// the turn host goes on.
TEST_F(NetMessagesTest, AClientLostWhileItsOrdersComeCountsAsDone) {
  fixture::Provide_Design_Archives();
  net.turn_host_id = 1;
  net.orders_collected = 2;
  net.orders_done[0] = net.orders_done[1] = 1;
  net.net_phase = NET_PHASE_FETCHING_ORDERS;
  net.orders_from = 2;
  const std::uint16_t count = 2;
  From(c_, MSG_ORDERS_COUNT, Of(count));
  From(c_, MSG_ORDERS_CHUNK, Bytes(NET_CHUNK_SIZE, 1));
  ASSERT_EQ(net.chunks_received, 1);
  ASSERT_TRUE(Lose_Machine_C());
  EXPECT_EQ(net.orders_from, -1);
  EXPECT_EQ(net.orders_done[2], 1);
  EXPECT_EQ(net.orders_collected, 3);
  EXPECT_EQ(net.net_phase, NET_PHASE_ORDERS_IN);
}

TEST_F(NetMessagesTest, PumpAnnouncesPresenceOncePerTurn) {
  for (int i = 0; i < 30; ++i) {
    Qov_Net_Update();
    hub_->Run(0.05);
  }
  Settle();
  EXPECT_EQ(Ids(b_), (std::vector<std::uint16_t>{MSG_PRESENT}));
  EXPECT_EQ(Ids(c_), (std::vector<std::uint16_t>{MSG_PRESENT}));
  EXPECT_EQ(net.present[0], 1);
  // Outside a network game the pump does nothing.
  game_type = GAME_SINGLE;
  Net_Init_Host_Election();
  std::memset(net.presence_sent, 0, sizeof net.presence_sent);
  for (int i = 0; i < 10; ++i) Qov_Net_Update();
  EXPECT_EQ(net.present[0], 0);
}

}  // namespace
