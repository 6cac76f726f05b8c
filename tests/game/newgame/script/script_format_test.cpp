// The scripted-play format: steps, key names, screen names and the errors
// that name the line.
#include "game/newgame/script/script_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "platform/keys.h"

namespace {

// Parses a script that each caller expects to be valid. A parse failure is recorded as a non-fatal
// test failure that prints the parser's error text. The vector is still returned, so the caller's
// size assertion reports the rest.
std::vector<Script_Step> Parse(const std::string& source) {
  std::vector<Script_Step> steps;
  std::string error;
  EXPECT_TRUE(Parse_Play_Script(source, &steps, &error)) << error;
  return steps;
}

// Covers one step of every kind. It also checks that `line` counts every source line, including
// the comment line and the blank line, so a failure names the line the writer sees.
TEST(ScriptFormat, EveryStepKind) {
  const std::vector<Script_Step> s = Parse(
      "# a comment\n"
      "\n"
      "key enter\n"
      "text Outer rim # kept\n"
      "click 12 34   # a comment after a step\n"
      "rclick star Sol Prime\n"
      "move star #3\n"
      "where home 2\n"
      "click nearest 0\n"
      "click fleet 7\n"
      "wait 25\n"
      "until game-menu\n"
      "until turn-summary|MAIN 40\n"
      "dump after-save_1\n"
      "digest\n"
      "echo stage two\n"
      "quit\n"
      "treaties 0 3\n"
      "attackers\n"
      "press 50 60\n"
      "release fleet 1\n");
  // The 21 source lines give 19 steps: the comment line and the blank line add none.
  ASSERT_EQ(s.size(), 19u);
  EXPECT_EQ(s[0].kind, Script_Step::KEY);
  // `enter` and a raw text step must agree on this key word; the KeyNames test pins the same
  // value.
  EXPECT_EQ(s[0].key_word, 0x1C0D);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].kind, Script_Step::TEXT);
  // Inside a text step, `#` and what follows are typed as they are. After a click, `#` starts a
  // comment, and the spaces before it are dropped.
  EXPECT_EQ(s[1].text, "Outer rim # kept");
  EXPECT_EQ(s[2].kind, Script_Step::CLICK);
  EXPECT_EQ(s[2].target.kind, Script_Target::POINT);
  EXPECT_EQ(s[2].target.x, 12);
  EXPECT_EQ(s[2].target.y, 34);
  EXPECT_EQ(s[3].kind, Script_Step::RCLICK);
  EXPECT_EQ(s[3].target.kind, Script_Target::STAR);
  EXPECT_EQ(s[3].target.name, "Sol Prime");
  EXPECT_EQ(s[4].kind, Script_Step::MOVE);
  EXPECT_EQ(s[4].target.kind, Script_Target::STAR_INDEX);
  EXPECT_EQ(s[4].target.number, 3);
  EXPECT_EQ(s[5].kind, Script_Step::WHERE);
  EXPECT_EQ(s[5].target.kind, Script_Target::HOME);
  EXPECT_EQ(s[5].target.number, 2);
  // A where step keeps its target words in `text` as well as in the parsed target, so they can be
  // shown again as written.
  EXPECT_EQ(s[5].text, "home 2");
  EXPECT_EQ(s[6].target.kind, Script_Target::NEAREST);
  EXPECT_EQ(s[7].target.kind, Script_Target::FLEET);
  EXPECT_EQ(s[7].target.number, 7);
  EXPECT_EQ(s[8].kind, Script_Step::WAIT);
  EXPECT_EQ(s[8].frames, 25);
  EXPECT_EQ(s[9].kind, Script_Step::UNTIL);
  EXPECT_EQ(s[9].screens, std::vector<int>{SCREEN_GAME_MENU});
  // An until step without a count takes SCRIPT_UNTIL_DEFAULT_FRAMES as its longest wait.
  EXPECT_EQ(s[9].frames, SCRIPT_UNTIL_DEFAULT_FRAMES);
  // `|` separates screens, kept in the order written. `MAIN` is accepted here, although
  // Script_Screen_Number rejects `Main` in ScreenNamesGoBothWays.
  EXPECT_EQ(s[10].screens, (std::vector<int>{SCREEN_TURN_SUMMARY, SCREEN_MAIN}));
  EXPECT_EQ(s[10].frames, 40);
  EXPECT_EQ(s[11].kind, Script_Step::DUMP);
  EXPECT_EQ(s[11].text, "after-save_1");
  EXPECT_EQ(s[12].kind, Script_Step::DIGEST);
  EXPECT_EQ(s[13].kind, Script_Step::ECHO);
  EXPECT_EQ(s[13].text, "stage two");
  EXPECT_EQ(s[14].kind, Script_Step::QUIT);
  EXPECT_EQ(s[14].line, 17);
  EXPECT_EQ(s[15].kind, Script_Step::TREATIES);
  EXPECT_EQ(s[15].players[0], 0);
  EXPECT_EQ(s[15].players[1], 3);
  EXPECT_EQ(s[16].kind, Script_Step::ATTACKERS);
  EXPECT_EQ(s[17].kind, Script_Step::PRESS);
  EXPECT_EQ(s[17].target.x, 50);
  EXPECT_EQ(s[17].target.y, 60);
  EXPECT_EQ(s[18].kind, Script_Step::RELEASE);
  EXPECT_EQ(s[18].target.kind, Script_Target::FLEET);
}

TEST(ScriptFormat, WrongLinesAreNamedWithTheirNumber) {
  const struct {
    std::string source;
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown step \"jump\""},
      {"wait\n", "line 1: wait takes a number of frames"},
      {"\nwait -1", "line 2: wait takes a number of frames"},
      {"wait 1000001", "line 1: wait takes a number of frames"},
      {"key", "line 1: key takes one key name"},
      {"key warp", "line 1: key takes one key name"},
      {"key ctrl+", "line 1: key takes one key name"},
      {"text", "line 1: text needs something to type"},
      {"text caf\xc3\xa9", "line 1: text holds a character no key types"},
      {"click 640 10", "line 1: a target is"},
      {"click 10", "line 1: a target is"},
      {"click home 8", "line 1: home takes a player number 0..7 or me"},
      {"click fleet mine", "line 1: fleet takes a player number 0..7 or me"},
      {"click star #x", "line 1: a star number is #0 and up"},
      {"until lobby", "line 1: until: no screen named \"lobby\""},
      {"until main|", "line 1: until: no screen named \"\""},
      {"until main 1 2", "line 1: until takes a screen's name"},
      {"until main 0", "line 1: until's longest wait is a number of frames"},
      // Dumps are named, never pathed.
      {"dump ../etc/passwd", "line 1: dump takes a name"},
      {"dump a/b", "line 1: dump takes a name"},
      {"dump", "line 1: dump takes a name"},
      // A name too long is told as too long, whatever its letters.
      {"dump " + std::string(300, 'a'),
       "line 1: dump takes a name of at most 64 characters, not 300"},
      {"battle-log " + std::string(65, 'b'),
       "line 1: battle-log takes a name of at most 64 characters"},
      {"digest now", "line 1: digest takes nothing more"},
      {"treaties 0", "line 1: treaties takes two players 0..7"},
      {"treaties 0 8", "line 1: treaties takes two players 0..7"},
      {"click square 3", "line 1: square takes a grid column and row"},
      {"click square -1 4", "line 1: square takes a grid column and row"},
      {"click combatant", "line 1: combatant takes a battle slot number"},
      {"battle-log", "line 1: battle-log takes a name"},
      {"battle-replay ../x", "line 1: battle-replay takes a name"},
      {"attackers 0", "line 1: attackers takes nothing more"},
      {"net-digest", "line 1: net-digest takes a name"},
      {"until-chat", "line 1: until-chat takes a word"},
      {"until-chat good day", "line 1: until-chat takes a word"},
      {"until-chat hello 0", "line 1: until-chat takes a word"},
      {"until-games", "line 1: until-games takes a number of games (1..16)"},
      {"until-games 0", "line 1: until-games takes a number of games (1..16)"},
      {"until-games 17", "line 1: until-games takes a number of games (1..16)"},
      {"until-games 1 0", "line 1: until-games takes a number of games (1..16)"},
      {"net-digest ../turn1", "line 1: net-digest takes a name"},
      {"net-digest turn 1", "line 1: net-digest takes a name"},
      {"systems 0", "line 1: systems takes two players 0..7"},
      {"systems -1 2", "line 1: systems takes two players 0..7"},
      {"net-digest turn image 1", "line 1: net-digest takes a name"},
  };
  // Every case parses on its own into fresh outputs, so one case's error cannot carry into the
  // next.
  for (const auto& c : cases) {
    std::vector<Script_Step> steps;
    std::string error;
    EXPECT_FALSE(Parse_Play_Script(c.source, &steps, &error)) << c.source;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.source << " gave " << error;
  }
}

// The star-system picker of the diplomacy screen and the stars the
// human holds and has given.
TEST(ScriptFormat, StarSystemsPickerAndRecords) {
  // `star-systems` names an inner screen, not a top-level one, so until accepts inner screen
  // numbers in `screens`.
  const std::vector<Script_Step> s = Parse(
      "until star-systems 300\n"
      "click nearest 1\n"
      "systems 0 1\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].screens, std::vector<int>{INNER_SCREEN_DIPLOMACY_SYSTEMS});
  EXPECT_EQ(s[1].target.kind, Script_Target::NEAREST);
  EXPECT_EQ(s[2].kind, Script_Step::SYSTEMS);
  EXPECT_EQ(s[2].players[0], 0);
  EXPECT_EQ(s[2].players[1], 1);
}

// Square targets take a column and a row into x and y. Combatant targets take a battle slot into
// `number`.
TEST(ScriptFormat, BattleTargetsAndLogs) {
  const std::vector<Script_Step> s = Parse(
      "click square 31 34\n"
      "rclick square 0 67\n"
      "move combatant 2\n"
      "where combatant 0\n"
      "battle-log fought\n"
      "battle-replay fought\n"
      "net-digest turn-1\n"
      "net-digest sent IMAGE\n");
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(s[0].target.kind, Script_Target::SQUARE);
  EXPECT_EQ(s[0].target.x, 31);
  EXPECT_EQ(s[0].target.y, 34);
  EXPECT_EQ(s[1].kind, Script_Step::RCLICK);
  EXPECT_EQ(s[1].target.y, 67);
  EXPECT_EQ(s[2].kind, Script_Step::MOVE);
  EXPECT_EQ(s[2].target.kind, Script_Target::COMBATANT);
  EXPECT_EQ(s[2].target.number, 2);
  // As with where on the map, the battle target's words stay in `text`.
  EXPECT_EQ(s[3].text, "combatant 0");
  EXPECT_EQ(s[4].kind, Script_Step::BATTLE_LOG);
  EXPECT_EQ(s[4].text, "fought");
  EXPECT_EQ(s[5].kind, Script_Step::BATTLE_REPLAY);
  EXPECT_EQ(s[5].text, "fought");
  EXPECT_EQ(s[6].kind, Script_Step::NET_DIGEST);
  EXPECT_EQ(s[6].text, "turn-1");
  // Without a trailing word, a network digest covers more than the image.
  EXPECT_FALSE(s[6].image_only);
  EXPECT_EQ(s[7].text, "sent");
  // A trailing `IMAGE` sets image_only and is left out of the name. A third word, as in
  // `net-digest turn image 1`, is an error.
  EXPECT_TRUE(s[7].image_only);
}

// The waits of a network game between its two humans: a chat line come,
// another human's talk request, the message box that answers a request, the
// other machine's game listed.
TEST(ScriptFormat, NetworkWaits) {
  // Steps are parsed in source order, though the checks below visit them out of order.
  const std::vector<Script_Step> s = Parse(
      "until-chat Greetings\n"
      "until-chat hello 300\n"
      "until talk-request|message 600\n"
      "until-games 1\n"
      "until-games 2 90\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3].kind, Script_Step::UNTIL_GAMES);
  EXPECT_EQ(s[3].games, 1);
  // Like until, until-games falls back to SCRIPT_UNTIL_DEFAULT_FRAMES when no count follows.
  EXPECT_EQ(s[3].frames, SCRIPT_UNTIL_DEFAULT_FRAMES);
  EXPECT_EQ(s[4].games, 2);
  EXPECT_EQ(s[4].frames, 90);
  EXPECT_EQ(s[0].kind, Script_Step::UNTIL_CHAT);
  EXPECT_EQ(s[0].text, "Greetings");
  EXPECT_EQ(s[0].frames, SCRIPT_UNTIL_DEFAULT_FRAMES);
  EXPECT_EQ(s[1].text, "hello");
  EXPECT_EQ(s[1].frames, 300);
  // Inner screen names join with `|` just as top-level ones do.
  EXPECT_EQ(s[2].screens, (std::vector<int>{INNER_SCREEN_TALK_REQUEST, INNER_SCREEN_MESSAGE}));
  EXPECT_STREQ(Script_Screen_Name(INNER_SCREEN_TALK_REQUEST), "talk-request");
}

// Script_Key_Word returns 0 for any name it cannot map, and the text step's errors rely on that.
TEST(ScriptFormat, KeyNames) {
  using namespace plat::keys;
  EXPECT_EQ(Script_Key_Word("enter"), 0x1C0D);
  // Named keys are matched without regard to case.
  EXPECT_EQ(Script_Key_Word("ESC"), 0x011B);
  EXPECT_EQ(Script_Key_Word("backspace"), 0x0E08);
  // A single character maps through char_word, for letters and digits alike.
  EXPECT_EQ(Script_Key_Word("t"), char_word('t'));
  EXPECT_EQ(Script_Key_Word("7"), char_word('7'));
  EXPECT_EQ(Script_Key_Word("f1"), key_word(kF1, false, 0));
  EXPECT_EQ(Script_Key_Word("f10"), key_word(kF10, false, 0));
  // This expectation assumes the function keys run in order from kF1, so f5 is kF1 + 4.
  EXPECT_EQ(Script_Key_Word("alt+f5"), key_word(kF1 + 4, false, kAlt));
  // A ctrl key is built from the high byte of the character's plain word, with kCtrl added.
  EXPECT_EQ(Script_Key_Word("ctrl+s"), key_word(char_word('s') >> 8, false, kCtrl));
  EXPECT_EQ(Script_Key_Word("up"), key_word(kUp, true, 0));
  // A hex word is taken as it is. 0x10000 does not fit in 16 bits, so it gives 0, as do f13 and an
  // unknown modifier.
  EXPECT_EQ(Script_Key_Word("0x4800"), 0x4800);
  EXPECT_EQ(Script_Key_Word("0x10000"), 0);
  EXPECT_EQ(Script_Key_Word("f13"), 0);
  EXPECT_EQ(Script_Key_Word("meta+x"), 0);
}

// Every screen that has a name must map back to its own number. Screens with no name return
// nullptr and are skipped.
TEST(ScriptFormat, ScreenNamesGoBothWays) {
  for (int screen = 0; screen < NUM_SCREENS; ++screen) {
    const char* name = Script_Screen_Name(screen);
    if (name == nullptr) continue;
    EXPECT_EQ(Script_Screen_Number(name), screen) << name;
  }
  EXPECT_EQ(Script_Screen_Number("main-menu"), SCREEN_MAIN_MENU);
  EXPECT_EQ(Script_Screen_Number("reports"), SCREEN_REPORTS);
  // Screen-number lookup is case-sensitive and returns -1 for an unknown name.
  EXPECT_EQ(Script_Screen_Number("Main"), -1);
  // Screen 2 has no script name, which is why the loop above must allow nullptr.
  EXPECT_EQ(Script_Screen_Name(2), nullptr);
}

// A planet is named only by `#` and its index. A fleet is named by its owner, optionally followed
// by `#` and a star.
TEST(ScriptFormat, APlanetIsNamedByItsNumberAndAFleetByItsStar) {
  const std::vector<Script_Step> s = Parse("click planet #12\nmove planet #0\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].target.kind, Script_Target::PLANET_INDEX);
  EXPECT_EQ(s[0].target.number, 12);
  EXPECT_EQ(s[1].target.number, 0);
  const std::vector<Script_Step> f = Parse(
      "click fleet 2 #31\nclick fleet 2\nclick fleet me #4\nclick nearest ME\nwhere home me\n");
  EXPECT_EQ(f[0].target.kind, Script_Target::FLEET);
  EXPECT_EQ(f[0].target.number, 2);
  EXPECT_EQ(f[0].target.star, 31);
  // Without `#star`, the fleet target's star is -1.
  EXPECT_EQ(f[1].target.star, -1);
  // "me": the human of this machine, whatever his seat.
  EXPECT_EQ(f[2].target.number, Script_Target::kOwnPlayer);
  EXPECT_EQ(f[2].target.star, 4);
  EXPECT_EQ(f[3].target.kind, Script_Target::NEAREST);
  // `ME` is accepted as well as `me`.
  EXPECT_EQ(f[3].target.number, Script_Target::kOwnPlayer);
  EXPECT_EQ(f[4].target.kind, Script_Target::HOME);
  EXPECT_EQ(f[4].target.number, Script_Target::kOwnPlayer);
  // Each malformed planet form must give the same message. Here the check uses find, so the
  // message may appear anywhere in the error.
  for (const char* wrong :
       {"click planet 12", "click planet #", "click planet #-1", "click planet"}) {
    std::vector<Script_Step> steps;
    std::string error;
    EXPECT_FALSE(Parse_Play_Script(wrong, &steps, &error)) << wrong;
    EXPECT_NE(error.find("line 1: a planet is #0 and up"), std::string::npos) << wrong << error;
  }
}

}  // namespace
