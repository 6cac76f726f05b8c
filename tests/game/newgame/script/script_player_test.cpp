// Running play scripts: input a frame at a time, waits on the game's clock
// and screen, the spots of game objects, the page as a PNG file, and the
// script's failures.
#include "game/newgame/script/script_player.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"

namespace {

class ScriptPlayerTest : public testenv::HeadlessTest {
 protected:
  std::vector<Script_Step> Parse(const std::string& source) {
    std::vector<Script_Step> steps;
    std::string error;
    EXPECT_TRUE(Parse_Play_Script(source, &steps, &error)) << error;
    return steps;
  }
  // Polls until the next retrace has begun, then twice more: what the
  // script sent at the retrace has arrived (a step goes out at a poll, and
  // reaches the program at the next).
  static void Frame() {
    plat::clock::wait_retrace();
    plat::poll();
    plat::poll();
  }
  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Galaxy() {
    Allocate_Data_Space();
    Set_Default_Game_Settings();
    fixture::New_Galaxy(2);
  }
};

TEST_F(ScriptPlayerTest, InputGoesOutOneStepAFrameAndWaitsCountFrames) {
  Mouse_Button_Handler();
  Run_Play_Script(Parse("key enter\ntext ab\nwait 5\nclick 100 200\n"), "", false);
  // The keys and the click as they arrive, with the frame of each.
  std::vector<std::uint16_t> keys;
  std::vector<std::uint32_t> key_frames;
  std::uint32_t click_frame = 0;
  // A poll at a time, time moving on between them as when the program idles.
  for (int i = 0; i < 100; ++i) {
    plat::clock::idle();
    while (Keyboard_Status() != 0) {
      keys.push_back(Read_Key());
      key_frames.push_back(plat::clock::retrace_count());
    }
    if (click_frame == 0 && Mouse_Buffer() != 0) click_frame = plat::clock::retrace_count();
  }
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1C0D, plat::keys::char_word('a'),
                                              plat::keys::char_word('b')}));
  ASSERT_EQ(key_frames.size(), 3u);
  EXPECT_EQ(key_frames[1], key_frames[0] + 1);
  EXPECT_EQ(key_frames[2], key_frames[1] + 1);
  // The wait begins with the frame after the last key and lasts five.
  EXPECT_EQ(click_frame, key_frames[2] + 6);
  EXPECT_FALSE(Play_Script_Running());
  EXPECT_EQ(Mouse_Buffer_X(), 100);
  EXPECT_EQ(Mouse_Buffer_Y(), 200);
}

// A script is a regular file of lines no longer than a step can be: a
// folder, a device, an endless stream or a line without end is refused with
// the reason, before anything is played.
TEST_F(ScriptPlayerTest, AScriptFromAnOddFileIsRefusedWithTheReason) {
  const std::string dir = testenv::Game_Dir();
  const std::string long_line = dir + "/long.script";
  std::ofstream(long_line) << "wait 1\ntext " << std::string(SCRIPT_MAX_LINE, 'a') << "\n";
  const std::string good = dir + "/good.script";
  std::ofstream(good) << "wait 1\n";
  const struct {
    std::string file;
    const char* says;
  } cases[] = {
      {dir, "is a folder"},
      {"/dev/zero", "is not a regular file"},
      {dir + "/missing.script", "cannot read the script"},
      {long_line, "line 2: longer than any step can be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(Start_Play_Script(c.file, "", false, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(Play_Script_Running());
  }
  std::string error;
  EXPECT_TRUE(Start_Play_Script(good, "", false, &error)) << error;
  EXPECT_TRUE(Play_Script_Running());
}

// A screen that reads fewer keys a frame than the script types: every key of
// a long text, and the keys after it, reach the game in their order.
TEST_F(ScriptPlayerTest, KeysAfterALongTextReachASlowScreen) {
  const std::string text(600, 'w');
  Run_Play_Script(Parse("text " + text + "\nkey enter\nkey g\n"), "", false);
  std::vector<std::uint16_t> keys;
  for (int i = 0; i < 4000 && (Play_Script_Running() || Keyboard_Status() != 0); ++i) {
    Frame();
    // One key every third frame.
    if (i % 3 == 0 && Keyboard_Status() != 0) keys.push_back(Read_Key());
  }
  std::vector<std::uint16_t> expected(text.size(), plat::keys::char_word('w'));
  expected.push_back(0x1C0D);
  expected.push_back(plat::keys::char_word('g'));
  EXPECT_EQ(keys.size(), expected.size());
  EXPECT_TRUE(keys == expected);
  EXPECT_FALSE(Play_Script_Running());
}

// A screen that reads no key at all: the script waits as long as an until
// step, then ends the program and says why.
TEST_F(ScriptPlayerTest, AKeyboardThatStaysFullEndsTheScript) {
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("text " + std::string(300, 'x') + "\n"), "", false);
        for (int i = 0; i < 6500; ++i) Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_TIMED_OUT),
      "script line 1: the game has read no key for 6000 frames and its keyboard is full");
}

// A press holds the left button through the steps after it, a move drags
// the pointer with it held, and a release lets it go where it names.
TEST_F(ScriptPlayerTest, APressIsHeldUntilItsRelease) {
  Mouse_Button_Handler();
  Run_Play_Script(Parse("press 30 40\nwait 3\nmove 50 60\nwait 3\nrelease 70 80\n"), "", false);
  struct Seen {
    int x, y;
    bool held;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 40; ++i) {
    plat::clock::idle();
    const Seen now{Pointer_X(), Pointer_Y(), (Mouse_Button() & 1) != 0};
    if (seen.empty() || seen.back().x != now.x || seen.back().y != now.y ||
        seen.back().held != now.held) {
      seen.push_back(now);
    }
  }
  EXPECT_FALSE(Play_Script_Running());
  // Where the pointer went and whether the button was down on the way.
  ASSERT_FALSE(seen.empty());
  const Seen last = seen.back();
  EXPECT_EQ(last.x, 70);
  EXPECT_EQ(last.y, 80);
  EXPECT_FALSE(last.held);
  bool held_at_press = false, held_at_move = false;
  for (const Seen& s : seen) {
    held_at_press = held_at_press || (s.x == 30 && s.y == 40 && s.held);
    held_at_move = held_at_move || (s.x == 50 && s.y == 60 && s.held);
  }
  EXPECT_TRUE(held_at_press);
  EXPECT_TRUE(held_at_move);
}

TEST_F(ScriptPlayerTest, UntilWaitsForTheScreen) {
  running_screen = current_screen = SCREEN_MAIN_MENU;
  Run_Play_Script(Parse("until game-menu 50\nkey x\n"), "", false);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_screen = current_screen = SCREEN_GAME_MENU;
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('x'));
}

// A screen that waits with current_screen already naming the next one (the
// turn summary waits with 0) is not yet the next one; of several screens the
// first to run ends the wait.
TEST_F(ScriptPlayerTest, UntilWaitsForTheScreenToRun) {
  running_screen = SCREEN_TURN_SUMMARY;
  current_screen = SCREEN_MAIN;
  Run_Play_Script(Parse("until main 50\nkey x\nuntil reports|main 50\nkey y\n"), "", false);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_screen = SCREEN_MAIN;
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('x'));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('y'));
}

// The research choice and the science room run inside the reports: until
// names them, and they count only while they run.
TEST_F(ScriptPlayerTest, UntilWaitsForAScreenInsideTheReports) {
  running_screen = current_screen = SCREEN_REPORTS;
  Run_Play_Script(Parse("until science-room 50\nkey x\nuntil tech-select 50\nkey y\n"), "", false);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_inner_screen = INNER_SCREEN_SCIENCE_ROOM;
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('x'));
  running_inner_screen = -1;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_inner_screen = INNER_SCREEN_TECH_SELECT;
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('y'));
}

// Input that makes a screen leave (Next Turn on the main screen) while its
// function still runs: until waits for that screen to be entered anew. Input
// after which the screen stays does not hold it up.
TEST_F(ScriptPlayerTest, UntilAfterInputThatLeftTheScreenWaitsForItsNextEntry) {
  running_screen = current_screen = SCREEN_MAIN;
  screen_entries = 5;
  Run_Play_Script(Parse("key t\nwait 5\nuntil main 50\nkey x\nclick 10 10\nuntil main 50\nkey y\n"),
                  "", false);
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('t'));
  current_screen = SCREEN_NEXT_TURN;  // the main screen on its way out
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_screen = SCREEN_NEXT_TURN;
  ++screen_entries;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Keyboard_Status(), 0);
  running_screen = current_screen = SCREEN_MAIN;
  ++screen_entries;
  Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('x'));
  // The click leaves the main screen where it is.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Read_Key(), plat::keys::char_word('y'));
}

TEST_F(ScriptPlayerTest, AScreenThatNeverComesEndsTheProgram) {
  running_screen = current_screen = SCREEN_MAIN;
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("wait 1\nuntil reports 30\n"), "", false);
        for (int i = 0; i < 100; ++i) Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_TIMED_OUT),
      "script line 2: until reports: still on screen main after 30 frames");
  // No network open: no game is listed.
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("until-games 1 20\n"), "", false);
        for (int i = 0; i < 100; ++i) Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_TIMED_OUT),
      "script line 1: until-games 1: 0 listed after 20 frames");
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("click star Nowhere\n"), "", false);
        Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_STEP_FAILED),
      "script line 1: no star is named Nowhere");
  // Headless, the program ends with the script.
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("echo done\n"), "", true);
        Frame();
      },
      ::testing::ExitedWithCode(0), "");
}

// A patient script (a slow machine's network game) lets each wait last that
// many times its frames, and says so when it gives up.
TEST_F(ScriptPlayerTest, PatienceDrawsOutEveryWait) {
  running_screen = current_screen = SCREEN_MAIN;
  EXPECT_EXIT(
      {
        Set_Script_Patience(3);
        Run_Play_Script(Parse("until reports 30\n"), "", false);
        for (int i = 0; i < 85; ++i) Frame();
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_EXIT(
      {
        Set_Script_Patience(3);
        Run_Play_Script(Parse("until reports 30\n"), "", false);
        for (int i = 0; i < 100; ++i) Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_TIMED_OUT),
      "script line 1: until reports: still on screen main after 90 frames");
}

// A script that ends with the left button held, by quit or by its end:
// the program ends with it, its shut-down waiting for no release.
TEST_F(ScriptPlayerTest, AScriptEndingWithTheButtonHeldEndsTheProgram) {
  for (const char* script : {"press 30 40\nquit\n", "press 30 40\n"}) {
    SCOPED_TRACE(script);
    EXPECT_EXIT(
        {
          // The program's shut-down waits for the button to be let go.
          std::atexit([] { Reset_System_Mouse(); });
          // A bound on the real clock, should the shut-down wait anyway.
          ::alarm(30);
          Mouse_Button_Handler();
          Run_Play_Script(Parse(script), "", true);
          for (int i = 0; i < 20; ++i) Frame();
          std::exit(7);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The last step is carried out like any other: its key reaches the program
// and its wait runs out before the program ends with the script.
TEST_F(ScriptPlayerTest, TheLastStepIsCarriedOutBeforeTheScriptEnds) {
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("key q\n"), "", true);
        for (int i = 0; i < 5; ++i) {
          plat::clock::idle();
          while (Keyboard_Status() != 0) {
            if (Read_Key() == plat::keys::char_word('q')) std::fprintf(stderr, "q arrived\n");
          }
        }
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "q arrived");
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("echo a\nwait 20\n"), "", true);
        for (int i = 0; i < 15; ++i) Frame();
        std::fprintf(stderr, "still waiting\n");
        for (int i = 0; i < 15; ++i) Frame();
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "still waiting");
}

TEST_F(ScriptPlayerTest, GameObjectsAreFoundOnTheMap) {
  Galaxy();
  const int sol = fixture::Add_Star(100, 100, "Sol");
  const int near = fixture::Add_Star(130, 120, "Vega");
  fixture::Add_Star(90, 160, "Rigel");
  const int far = fixture::Add_Star(400, 300, "Deneb");
  player[1].home_planet = static_cast<std::int16_t>(fixture::Add_Planet(far));
  player[0].home_planet = static_cast<std::int16_t>(fixture::Add_Planet(sol));
  auto spot = [](const std::string& words, int* x, int* y, std::string* why) {
    std::vector<Script_Step> steps;
    std::string error;
    EXPECT_TRUE(Parse_Play_Script("where " + words, &steps, &error)) << error;
    return Script_Target_Spot(steps.at(0).target, x, y, why);
  };
  auto star_at = [](int s) {
    std::int16_t x = 0, y = 0;
    Get_Star_Draw_Coords(s, &x, &y);
    return std::pair<int, int>(x, y);
  };
  int x = 0, y = 0;
  std::string why;
  ASSERT_TRUE(spot("star vega", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(near));
  ASSERT_TRUE(spot("star #0", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(sol));
  ASSERT_TRUE(spot("home 1", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(far));
  ASSERT_TRUE(spot("nearest 0", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(near));
  // "me" is the human of this machine.
  PLAYER_NUM = 1;
  ASSERT_TRUE(spot("home me", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(far));
  PLAYER_NUM = 0;
  ASSERT_TRUE(spot("nearest me", &x, &y, &why)) << why;
  EXPECT_EQ(std::make_pair(x, y), star_at(near));
  PLAYER_NUM = -1;
  EXPECT_FALSE(spot("home me", &x, &y, &why));
  EXPECT_FALSE(spot("fleet me", &x, &y, &why));
  EXPECT_EQ(why, "no human plays on this machine");
  PLAYER_NUM = 0;
  ASSERT_TRUE(spot("130 7", &x, &y, &why));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(130, 7));
  // What is not there is said so.
  EXPECT_FALSE(spot("star Veg", &x, &y, &why));
  EXPECT_EQ(why, "no star is named Veg");
  EXPECT_FALSE(spot("star #9", &x, &y, &why));
  EXPECT_FALSE(spot("home 2", &x, &y, &why));
  EXPECT_EQ(why, "player 2 has no home star");
  EXPECT_FALSE(spot("fleet 0", &x, &y, &why));
  EXPECT_EQ(why, "the player has no ship stack on the map");
}

TEST_F(ScriptPlayerTest, ThePageIsWrittenAsAnIndexedPngWithItsPalette) {
  std::vector<std::uint8_t> page(640 * 480);
  for (std::size_t i = 0; i < page.size(); ++i)
    page[i] = static_cast<std::uint8_t>(i * 7 + i / 640);
  std::uint8_t palette[256][3];
  for (int i = 0; i < 256; ++i) {
    palette[i][0] = static_cast<std::uint8_t>(i & 63);
    palette[i][1] = 63;
    palette[i][2] = 0;
  }
  const std::string path = testenv::Game_Dir() + "/page.png";
  ASSERT_TRUE(Write_Page_Png(path, page.data(), palette));
  const std::vector<std::uint8_t> png = Read(path);
  ASSERT_GT(png.size(), 8u);
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // Walk the chunks: each CRC right; the header, palette and rows as made.
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 |
                                      png[at + 3]);
  };
  std::vector<std::string> types;
  std::vector<std::uint8_t> packed;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be32(at);
    ASSERT_LE(at + 12 + length, png.size());
    const std::string type(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    types.push_back(type);
    EXPECT_EQ(be32(at + 8 + length), crc32(0L, png.data() + at + 4, length + 4)) << type;
    const std::uint8_t* data = png.data() + at + 8;
    if (type == "IHDR") {
      EXPECT_EQ(be32(at + 8), 640u);
      EXPECT_EQ(be32(at + 12), 480u);
      EXPECT_EQ(data[8], 8);  // bit depth
      EXPECT_EQ(data[9], 3);  // indexed colour
    } else if (type == "PLTE") {
      ASSERT_EQ(length, 768u);
      EXPECT_EQ(data[3 * 5], 5 << 2 | 5 >> 4);
      EXPECT_EQ(data[3 * 63], 255);
      EXPECT_EQ(data[3 * 64], 0);
      EXPECT_EQ(data[3 * 64 + 1], 255);
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  std::vector<std::uint8_t> raw(480 * 641);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())),
            Z_OK);
  ASSERT_EQ(raw_size, raw.size());
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(raw[y * 641], 0) << y;
    ASSERT_TRUE(
        std::equal(page.begin() + y * 640, page.begin() + (y + 1) * 640, raw.begin() + y * 641 + 1))
        << y;
  }
  // A directory that is not there: no file, and false.
  EXPECT_FALSE(Write_Page_Png(testenv::Game_Dir() + "/none/page.png", page.data(), palette));
}

TEST_F(ScriptPlayerTest, DumpsAndDigestsAnswerFromTheRunningGame) {
  Galaxy();
  const std::string digest = Live_Game_Digest();
  EXPECT_EQ(digest.size(), 16u);
  EXPECT_EQ(Live_Game_Digest(), digest);
  player[1].treasury = 12345;
  EXPECT_NE(Live_Game_Digest(), digest);
  Run_Play_Script(Parse("dump first\n"), testenv::Game_Dir(), false);
  Frame();
  EXPECT_FALSE(Play_Script_Running());
  EXPECT_GT(Read(testenv::Game_Dir() + "/first.png").size(), 100u);
}

// The network digest leaves out the machines' ids and the stars' owners as
// each machine's human knows them, which differ between the machines of one
// game, and nothing else.
TEST_F(ScriptPlayerTest, TheNetworkDigestIsWrittenWithoutTheMachinesIds) {
  Galaxy();
  Run_Play_Script(Parse("net-digest turn-1\nnet-digest sent image\n"), testenv::Game_Dir(), false);
  Frame();
  EXPECT_FALSE(Play_Script_Running());
  const auto written = [](const std::string& name) {
    const std::vector<std::uint8_t> bytes = Read(testenv::Game_Dir() + "/" + name + ".digest");
    return std::string(bytes.begin(), bytes.end());
  };
  char text[80];
  std::snprintf(text, sizeof text, "image %016llx game %016llx",
                static_cast<unsigned long long>(Last_Net_Image_Digest()),
                static_cast<unsigned long long>(Net_Game_Digest()));
  EXPECT_EQ(written("turn-1"), "star date " + std::to_string(stardate) + " " + text + "\n");
  EXPECT_EQ(written("sent"), "star date " + std::to_string(stardate) + " image 0000000000000000\n");
  const std::uint64_t digest = Net_Game_Digest();
  player[0].net_user_id = 7;
  player[1].net_user_id = 12;
  // Each machine shows its own human the stars' owners it knows.
  star[0].owner = 1;
  star[NUM_STARS - 1].owner = 0;
  EXPECT_EQ(Net_Game_Digest(), digest);
  player[1].treasury += 1;
  EXPECT_NE(Net_Game_Digest(), digest);
  player[1].treasury -= 1;
  ++stardate;
  EXPECT_NE(Net_Game_Digest(), digest);
  --stardate;
  EXPECT_EQ(Net_Game_Digest(), digest);
  // A dump directory that is not there fails the step.
  EXPECT_EXIT(
      {
        Run_Play_Script(Parse("net-digest turn-2\n"), testenv::Game_Dir() + "/none", false);
        Frame();
      },
      ::testing::ExitedWithCode(SCRIPT_EXIT_STEP_FAILED),
      "script line 1: cannot write .*/none/turn-2.digest");
}

}  // namespace
