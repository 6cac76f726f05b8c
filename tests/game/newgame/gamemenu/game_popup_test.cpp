// The game popup: the slot scan, descriptions and dates, the default
// description, the options mapping and the volumes, the quick save and
// load, and the pages driven by scripted input over the stand-in data set.
#include "game/newgame/gamemenu/game_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/mouse/mouse.h"
#include "engine/sound/sound.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/moveable_box.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/newgame.h"
#include "game/shell/startup/start_up.h"
#include "game/ui/help_lists.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/shown_frames.h"
#include "tests/support/standin_data.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typist.h"

namespace {

char arg0[] = "astrarch";
char skip[] = "/skipintro";

// Pumps that safely span one pass of a page's loop.
constexpr int kPass = 30;
constexpr int X = GAME_POPUP_X, Y = GAME_POPUP_Y;

class GamePopupTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {false, false, false}; }
  void SetUp() override {
    HeadlessTest::SetUp();
    test::Copy_Standin_Data(testenv::Game_Dir());
    char* argv[] = {arg0, skip, nullptr};
    Start_Up(2, argv);
    fixture::New_Galaxy(2);
    const int home = fixture::Add_Star(100, 100, "Sol");
    fixture::Add_Colony(0, fixture::Add_Planet(home), 3);
    fixture::Add_Colony(0, fixture::Add_Planet(home), 1);
    fixture::Add_Outpost(0, fixture::Add_Planet(home));
    fixture::Add_Ship(0, home);
    // The other empire in the game holds a colony too.
    fixture::Add_Colony(1, fixture::Add_Planet(fixture::Add_Star(300, 200, "Far")));
    // What a saved game must hold to be loaded again.
    daro_savegame = {2, 12, 1, 1, 1, 1};
    for (int b = 0; b < NUM_MOVEABLE_BOXES; ++b)
      moveable_box_order[b] = static_cast<std::int16_t>(b);
    settings.option_animations = 0;
    settings.last_save_slot = NO_LAST_SLOT;
    current_screen = SCREEN_GAME_MENU;
    return_screen = SCREEN_MAIN;
    previous_screen = SCREEN_MAIN;
    screen_data[0] = GAME_POPUP_MAIN;
  }
  // A saved game in the slot with the description.
  void Save(int slot, const char* description) {
    std::snprintf(save_game_description[slot], SAVE_DESCRIPTION_LEN, "%s", description);
    ASSERT_EQ(Save_Game(slot), 1);
  }
  std::string File(int slot) {
    char name[24];
    Save_Game_File_Name(slot, name, sizeof name);
    return name;
  }
  std::vector<std::uint8_t> Read(int slot) {
    std::vector<std::uint8_t> bytes(SAVE_GAME_SIZE + 16);
    const std::int64_t n = Read_Game_File(File(slot).c_str(), bytes.data(), bytes.size());
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
  }
  void Write(int slot, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(Write_Game_File(File(slot).c_str(), bytes.data(), bytes.size()), 0);
  }
  std::string Description_In_File(int slot) {
    const std::vector<std::uint8_t> bytes = Read(slot);
    if (bytes.size() < SAVE_OFS_STARDATE) return "";
    return std::string(reinterpret_cast<const char*>(bytes.data()) + SAVE_OFS_DESCRIPTION);
  }
  // Runs the popup on a page with the script given.
  void Run(int page) {
    screen_data[0] = static_cast<std::int16_t>(page);
    current_screen = SCREEN_GAME_MENU;
    _Game_Popup();
  }
  // The top-left corner of slot s's first line.
  static int Slot_Y(int s) { return Y + 24 + 31 * s; }
};

// ---- slots -------------------------------------------------------------------

TEST_F(GamePopupTest, SlotScanTellsMissingDamagedNetworkAndGood) {
  Save(0, "good");
  Save(1, "short");
  Save(2, "long");
  Save(3, "bad magic");
  Save(4, "no star date");
  Save(5, "network");
  std::vector<std::uint8_t> bytes = Read(1);
  bytes.resize(SAVE_GAME_SIZE - 1);
  Write(1, bytes);
  bytes = Read(2);
  bytes.push_back(0);
  Write(2, bytes);
  bytes = Read(3);
  bytes[0] = 223;
  Write(3, bytes);
  bytes = Read(4);
  std::memset(bytes.data() + SAVE_OFS_STARDATE, 0, 4);
  Write(4, bytes);
  bytes = Read(5);
  bytes[SAVE_OFS_GAME_TYPE] = GAME_NETWORK;
  Write(5, bytes);
  std::uint8_t status[NUM_SAVE_SLOTS];
  Check_For_Saved_Games(status);
  const std::uint8_t expected[NUM_SAVE_SLOTS] = {
      SLOT_GOOD,    SLOT_DAMAGED, SLOT_DAMAGED, SLOT_DAMAGED, SLOT_DAMAGED,
      SLOT_NETWORK, SLOT_MISSING, SLOT_MISSING, SLOT_MISSING, SLOT_MISSING};
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) EXPECT_EQ(status[s], expected[s]) << "slot " << s;
}

TEST_F(GamePopupTest, DescriptionsArePaddedAndTheLastSlotKeptOnlyWithAGame) {
  Save(0, "first");
  Save(2, "");
  std::memset(save_game_description[0] + 6, 'x', SAVE_DESCRIPTION_LEN - 7);
  settings.last_save_slot = 0;
  Set_Up_Load_Save_Popup();
  for (int i = 5; i < SAVE_DESCRIPTION_LEN; ++i) EXPECT_EQ(save_game_description[0][i], 0) << i;
  EXPECT_STREQ(save_game_description[0], "first");
  EXPECT_STREQ(save_game_description[1], Q_Message(QS_EMPTY_SLOT));
  EXPECT_EQ(settings.last_save_slot, 0);
  EXPECT_EQ(game_popup.star_dates[0], 35000);
  EXPECT_EQ(game_popup.star_dates[1], -1);
  // An empty slot, or none, is not kept as the last used one.
  settings.last_save_slot = 1;
  Set_Up_Load_Save_Popup();
  EXPECT_EQ(settings.last_save_slot, NO_LAST_SLOT);
  settings.last_save_slot = 10;
  Set_Up_Load_Save_Popup();
  EXPECT_EQ(settings.last_save_slot, NO_LAST_SLOT);
}

TEST_F(GamePopupTest, ColorCodesWrapAndUnwrap) {
  struct Case {
    const char* text;
    int size;
    const char* wrapped;
  } cases[] = {
      {"Sol", 37, "\x03Sol\x01"},
      {"", 37, "\x03\x01"},
      {"\x03Sol\x01", 37, "\x03Sol\x01"},           // already wrapped
      {"abcdefghijklmnopqrstuvwxyz0123456789", 37,  // too long for the codes
       "abcdefghijklmnopqrstuvwxyz0123456789"},
      {"abcdefghijklmnopqrstuvwxyz012345678", 37,  // 35: not shorter than size - 2
       "abcdefghijklmnopqrstuvwxyz012345678"},
      {"abcdefghijklmnopqrstuvwxyz01234567", 37,
       "\x03"
       "abcdefghijklmnopqrstuvwxyz01234567\x01"},
  };
  for (const Case& c : cases) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s", c.text);
    Embed_Special_Color_Codes(text, c.size);
    EXPECT_STREQ(text, c.wrapped) << c.text;
    Remove_Embedded_Special_Codes(text, c.size);
    char plain[64] = {};
    std::snprintf(plain, sizeof plain, "%s", c.text);
    Remove_Embedded_Special_Codes(plain, c.size);
    EXPECT_STREQ(text, plain) << c.text;
  }
  char cut[16] =
      "\x03"
      "ab\x01"
      "cd";
  Remove_Embedded_Special_Codes(cut, sizeof cut);
  EXPECT_STREQ(cut, "ab");
}

TEST_F(GamePopupTest, StarDatesShowInTenthsAfterTheirText) {
  const std::int32_t dates[NUM_SAVE_SLOTS] = {35012, -1, 0, 35000, 7, -5, 0, 0, 0, 0};
  char texts[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
  Get_Star_Date_Strings(dates, texts);
  const std::string prefix = Q_Message(QS_STARDATE_PREFIX);
  EXPECT_EQ(texts[0], prefix + "3501.2");
  EXPECT_STREQ(texts[1], "* INVALID *");
  EXPECT_STREQ(texts[2], "");
  EXPECT_EQ(texts[3], prefix + "3500.0");
  EXPECT_EQ(texts[4], prefix + "0.7");
  EXPECT_STREQ(texts[5], "* INVALID *");
}

TEST_F(GamePopupTest, FileDatesHaveMonthNamesAndTwoDigitTimes) {
  Save(0, "dated");
  Save(1, "evening");
  // Local time as the file system stores it.
  auto set_time = [&](const std::string& name, int year, int month, int day, int hour, int minute) {
    test::Set_File_Time(plat::fs::resolve(name), year, month, day, hour, minute, 0);
  };
  set_time(File(0), 2024, 3, 5, 9, 7);
  set_time(File(1), 1999, 12, 31, 23, 59);
  Load_Month_Names();
  char text[SLOT_DATE_TEXT];
  Get_File_Date_String(File(0).c_str(), text);
  EXPECT_STREQ(text, "Mar  5, 2024  09:07");
  Get_File_Date_String(File(1).c_str(), text);
  EXPECT_STREQ(text, "Dec 31, 1999  23:59");
  Get_File_Date_String("NOFILE.GAM", text);
  EXPECT_STREQ(text, "");
  char texts[NUM_SAVE_SLOTS][SLOT_DATE_TEXT];
  Get_Save_Game_Date_Strings(texts);
  EXPECT_STREQ(texts[0], "Mar  5, 2024  09:07");
  EXPECT_STREQ(texts[2], "");
}

TEST_F(GamePopupTest, TheSlotPagesDateLinesNameTheirMonthsTheFirstTimeTheyAreShown) {
  Save(0, "dated");
  test::Set_File_Time(plat::fs::resolve(File(0)), 2024, 3, 5, 9, 7, 0);
  // Nothing has read the month names yet, as when the save page or the main
  // menu's load page is the first to be opened.
  std::memset(month_names, 0, sizeof month_names);
  Set_Up_Load_Save_Popup();
  EXPECT_STREQ(save_game_dates[0], "Mar  5, 2024  09:07");
}

// A slot's second line on both pages: the star date, then, at least a space
// further, the file date ("Stardate 3500.1  Dec 13, ...", never
// "3500.1Dec").
TEST_F(GamePopupTest, TheStarDateAndTheFileDateStandApart) {
  stardate = 35001;
  Save(0, "dated");
  test::Set_File_Time(plat::fs::resolve(File(0)), 2026, 12, 13, 5, 47, 0);
  constexpr int kLineDy = 38, kTextX = 32, kBadgeX = 226;
  for (int page : {GAME_POPUP_LOAD, GAME_POPUP_SAVE}) {
    testenv::Install_Input_Gate(kPass);
    testenv::When([] { return true; })
        .wait(kPass)
        .check([page] {
          // Columns where slot 0's second line differs from that of an
          // empty slot below it: the ink of the two dates.
          Set_Font_Style(1, game_popup.normal_colors);
          const int height = Get_Font_Height();
          const auto ink = [height](int x) {
            for (int y = 0; y < height; ++y)
              if (testenv::Shown_Pixel(x, Slot_Y(0) - 24 + kLineDy + y) !=
                  testenv::Shown_Pixel(x, Slot_Y(6) - 24 + kLineDy + y))
                return true;
            return false;
          };
          const int shift = page == GAME_POPUP_SAVE ? 2 : 0;
          const int star_date_end = X + kTextX + shift + Get_String_Width(save_game_stardates[0]);
          int last = -1, next = -1;
          for (int x = X + kTextX; x < X + kBadgeX; ++x) {
            if (!ink(x)) continue;
            if (x < star_date_end) {
              last = x;
            } else if (next < 0) {
              next = x;
            }
          }
          ASSERT_GT(last, 0) << "page " << page;
          ASSERT_GT(next, 0) << "page " << page;
          EXPECT_GE(next - last - 1, Get_String_Width(" ")) << "page " << page;
        })
        .key(0x011B);
    Run(page);
    testenv::Remove_Input_Gate();
  }
}

TEST_F(GamePopupTest, DefaultDescriptionNamesEmperorRaceAndColoniesCutTo36) {
  char text[SAVE_DESCRIPTION_LEN];
  Default_Save_Description(text);
  EXPECT_EQ(std::string(text), std::string("Emperor 0, Race 0, 2 ") + Q_Message(QS_COLONIES));
  // One colony (the outpost does not count).
  colony[1].owner = 1;
  Default_Save_Description(text);
  EXPECT_EQ(std::string(text), std::string("Emperor 0, Race 0, 1 ") + Q_Message(QS_ONE_COLONY));
  std::snprintf(player[0].emperor_name, sizeof player[0].emperor_name, "Xanthippe Longname");
  std::snprintf(player[0].race_name, sizeof player[0].race_name, "Grand Alliance");
  Default_Save_Description(text);
  EXPECT_EQ(std::strlen(text), 36u);
  EXPECT_EQ(std::string(text), std::string("Xanthippe Longname, Grand Alliance, 1 ").substr(0, 36));
}

// ---- options and volumes -------------------------------------------------------

TEST_F(GamePopupTest, OptionLinesMapToTheirSettingsBytes) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&settings);
  const int expected[NUM_GAME_OPTIONS] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  for (int k = 0; k < NUM_GAME_OPTIONS; ++k) {
    EXPECT_EQ(Game_Option_Settings_Byte(k), expected[k]);
    for (int b = 0; b <= 13; ++b) bytes[b] = 0;
    bytes[2] = 1;  // random events: a galaxy setting, never an option
    bytes[expected[k]] = 1;
    Set_Current_Game_Option_Flags();
    for (int j = 0; j < NUM_GAME_OPTIONS; ++j) EXPECT_EQ(game_popup.option[j], j == k) << k << j;
    game_popup.option[k] = 0;
    Update_Game_Settings();
    EXPECT_EQ(bytes[expected[k]], 0) << k;
    EXPECT_EQ(bytes[2], 1);
  }
  // Byte 1 is shown only in single-player games; elsewhere it is written
  // back as 0 unless switched on.
  bytes[1] = 1;
  game_type = GAME_HOTSEAT;
  Set_Current_Game_Option_Flags();
  EXPECT_EQ(game_popup.option[1], 0);
  Update_Game_Settings();
  EXPECT_EQ(bytes[1], 0);
  game_type = GAME_SINGLE;
  // The language: 5 or more counts as 0.
  settings.language = 5;
  Set_Current_Game_Option_Flags();
  EXPECT_EQ(game_popup.language, 0);
}

TEST_F(GamePopupTest, VolumeBarsMapToVolumesAndSwitchSourcesOffAndOn) {
  EXPECT_EQ(Volume_Of_Bar_Position(0), 0);
  EXPECT_EQ(Volume_Of_Bar_Position(155), 100);
  EXPECT_EQ(Volume_Of_Bar_Position(9), 5);
  EXPECT_EQ(Volume_Of_Bar_Position(10), 6);
  EXPECT_EQ(Bar_Position_Of_Volume(100), 155);
  EXPECT_EQ(Bar_Position_Of_Volume(50), 77);
  settings.music = 1;
  settings.music_volume = 80;
  settings.sound_effects = 1;
  settings.sound_volume = 40;
  Set_Current_Game_Option_Flags();
  EXPECT_EQ(game_popup.music_position, 124);
  EXPECT_EQ(game_popup.sound_position, 62);
  // Below position 10 a source is switched off.
  game_popup.music_position = 9;
  Set_Music_For_Game_Popup();
  EXPECT_EQ(game_popup.music_on, 0);
  EXPECT_EQ(settings.music_volume, 0);
  EXPECT_EQ(Get_Stream_Max_Volume(), 0);
  game_popup.music_position = 155;
  Set_Music_For_Game_Popup();
  EXPECT_EQ(game_popup.music_on, 1);
  EXPECT_EQ(settings.music_volume, 100);
  EXPECT_EQ(Get_Stream_Max_Volume(), 100);
  game_popup.sound_position = 5;
  Set_Sound_For_Game_Popup(0);
  EXPECT_EQ(game_popup.sound_on, 0);
  EXPECT_EQ(settings.sound_volume, 0);
  EXPECT_EQ(Get_Sound_Max_Volume(), 0);
  game_popup.sound_position = 31;
  Set_Sound_For_Game_Popup(0);
  EXPECT_EQ(game_popup.sound_on, 1);
  EXPECT_EQ(settings.sound_volume, 20);
  // The mixer keeps volumes in 128 steps.
  EXPECT_NEAR(Get_Sound_Max_Volume(), 20, 1);
}

// ---- quick save and load -------------------------------------------------------

TEST_F(GamePopupTest, QuickSaveAndLoadAskFirstAndUseTheLastSlot) {
  std::int16_t done = 7;
  // No last slot: nothing is asked.
  Auto_Save_Last_Saved_Game(&done);
  EXPECT_EQ(done, 0);
  Save(4, "quick");
  settings.last_save_slot = 4;
  player[0].treasury = 1234;
  // No: nothing saved.
  force_main_screen_fade = 0;
  testenv::Script().wait(kPass).text("n");
  Auto_Save_Last_Saved_Game(&done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(force_main_screen_fade, 0);
  // Yes: saved into slot 4 with its description; the main screen fades in
  // when it is next entered.
  testenv::Script().wait(kPass).text("y");
  current_screen = SCREEN_MAIN;
  Auto_Save_Last_Saved_Game(&done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
  EXPECT_EQ(force_main_screen_fade, 1);
  force_main_screen_fade = 0;
  EXPECT_EQ(Description_In_File(4), "quick");
  // Load: the saved treasury comes back; the reports follow.
  player[0].treasury = 1;
  testenv::Script().wait(kPass).text("y");
  Auto_Load_Last_Saved_Game(&done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(return_screen, SCREEN_REPORTS);
  EXPECT_EQ(+player[0].treasury, 1234);
  // A slot whose file is gone is not reported as loaded.
  plat::fs::remove(File(4));
  return_screen = SCREEN_MAIN;
  testenv::Script().wait(kPass).text("y").wait(3 * kPass).key(0x011B);
  Auto_Load_Last_Saved_Game(&done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(return_screen, SCREEN_MAIN);
}

// ---- the pages -------------------------------------------------------------------

TEST_F(GamePopupTest, ReturnEscapeAndAClickOutsideClose) {
  testenv::Script().wait(kPass).click(X + 151 + 10, Y + 307 + 10);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  testenv::Script().wait(kPass).key(0x011B);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  testenv::Script().wait(kPass).click(600, 460);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  // A page number out of range is the main page.
  testenv::Script().wait(kPass).click(X + 151 + 10, Y + 307 + 10);
  Run(9);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(GamePopupTest, OptionsFlipAndReachTheSettingsFileWhenThePopupCloses) {
  settings.autosave = 0;
  settings.option_main_popups = 1;
  // Options, the autosave line's box (line 10), the popup line's label
  // (line 3), OK, Return.
  testenv::Script()
      .wait(kPass)
      .click(X + 40 + 10, Y + 307 + 10)
      .wait(kPass)
      .click(X + 26 + 5, Y + 41 + 17 * 10 + 5)
      .wait(kPass)
      .click(X + 100, Y + 41 + 17 * 3 + 5)
      .wait(kPass)
      .click(X + 97 + 10, Y + 338 + 10)
      .wait(kPass)
      .click(X + 151 + 10, Y + 307 + 10);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(settings.autosave, 1);
  EXPECT_EQ(settings.option_main_popups, 0);
  s_settings stored{};
  ASSERT_GT(Read_Game_File(SETTINGS_FILE_NAME, &stored, sizeof stored), 0);
  EXPECT_EQ(stored.autosave, 1);
  EXPECT_EQ(stored.option_main_popups, 0);
}

// The options page names the options' hot keys beside their labels; the
// same page drawn for a slide spells them with an underscore.
TEST_F(GamePopupTest, TheOptionsPageForASlideSpellsItsHotKeysWithAnUnderscore) {
  const auto shown = [](const char* text) {
    const std::vector<std::string>& texts = Text_Check_Frame_Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // A panel's size for the slide (its picture is the page's own).
  std::vector<std::uint8_t> panel(
      static_cast<std::size_t>(Get_Bitmap_Size(GAME_POPUP_WIDTH, GAME_POPUP_HEIGHT)));
  Create_Blank_Bitmap(GAME_POPUP_WIDTH, GAME_POPUP_HEIGHT, panel.data());
  testenv::Install_Input_Gate(kPass);
  testenv::When([] {
    return game_popup.ok_button > 0;
  }).check([] {
      Text_Check_Enable(true);
    }).wait(kPass);
  testenv::When([] { return true; })
      .check([&] {
        for (const char* tag : {"(ALT-F1)", "(ALT-F5)", "(ALT-F8)"}) EXPECT_TRUE(shown(tag)) << tag;
        EXPECT_FALSE(shown("(ALT_F1)"));
        // Sliding down from the bottom: one frame, the panel at its corner.
        Animate_Game_Popup(panel.data(), GAME_POPUP_HEIGHT, 1, 3);
        for (const char* tag : {"(ALT_F1)", "(ALT_F5)", "(ALT_F8)"}) EXPECT_TRUE(shown(tag)) << tag;
        EXPECT_FALSE(shown("(ALT-F1)"));
      })
      .key(0x011B);
  Run(GAME_POPUP_OPTIONS);
  Text_Check_Enable(false);
  Text_Check_Clear();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
}

TEST_F(GamePopupTest, ClickingTheVolumeBarsSetsTheVolumes) {
  settings.music = 1;
  settings.sound_effects = 1;
  testenv::Script()
      .wait(kPass)
      .click(X + 62 + 78, Y + 194 + 5)
      .wait(kPass)
      .click(X + 62 + 2, Y + 216 + 5)
      .wait(kPass)
      .key(0x011B);
  Run(GAME_POPUP_MAIN);
  EXPECT_NEAR(settings.music_volume, 50, 2);
  EXPECT_EQ(settings.sound_volume, 0);
}

TEST_F(GamePopupTest, SaveIntoATypedSlotThenLoadIt) {
  player[0].treasury = 777;
  // Save page: click slot 2's text, type, Enter, Enter again.
  testenv::Script()
      .wait(kPass)
      .click(X + 40 + 10, Y + 43 + 10)
      .wait(kPass)
      .click(X + 60, Slot_Y(2) + 3)
      .wait(kPass);
  // "Empty slot" erased and the text typed, one key a pass of the page.
  for (int i = 0; i < 10; ++i) testenv::Script().key(0x0E08).wait(kPass);
  for (char c : std::string("Outer rim")) testenv::Script().text(std::string(1, c)).wait(kPass);
  testenv::Script()
      .wait(kPass)
      .key(0x1C0D)
      .wait(kPass)
      .click(X + 60, Slot_Y(2) + 3)
      .wait(kPass)
      .key(0x1C0D);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(settings.last_save_slot, 2);
  EXPECT_EQ(Description_In_File(2), "Outer rim");
  // The load page takes the slot at a click; the reports follow.
  player[0].treasury = 5;
  testenv::Script().wait(kPass).click(X + 100, Slot_Y(2) + 10);
  Run(GAME_POPUP_LOAD);
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_EQ(+player[0].treasury, 777);
  EXPECT_EQ(settings.last_save_slot, 2);
}

// Typing into an empty slot as fast as a keyboard sends (a key a
// millisecond, many to a frame of the page), through the platform's event
// queue: every key reaches the slot in order and the empty-slot text is no
// part of the name.
TEST_F(GamePopupTest, FastTypingNamesAnEmptySlotWithEveryKey) {
  struct Case {
    const char* what;
    std::string keys;
    const char* name;
  };
  const Case cases[] = {
      {"typed at once", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
      {"after ten Backspaces", std::string(10, '\b') + "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"a Backspace among the letters", "Outer rimm\b", "Outer rim"},
  };
  constexpr int slot = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(File(slot).c_str());
    // Slot 4's text clicked, the keys, then slot 4's second line: saved.
    testenv::Script()
        .wait(kPass)
        .click(X + 60, Slot_Y(slot) + 3)
        .wait(60 * kPass)
        .click(X + 150, Slot_Y(slot) + 20);
    testenv::Type_Keys(testenv::Key_Words(c.keys), 1000, [] {
      return input_field_active != 0 && active_input_field_number == game_popup.slot_field[slot];
    });
    Run(GAME_POPUP_SAVE);
    EXPECT_TRUE(testenv::All_Keys_Typed());
    testenv::Stop_Typing();
    EXPECT_EQ(Description_In_File(slot), c.name);
  }
}

// A slot without a file that was typed into and left keeps its text and
// shows no star date on its second line, as an untouched empty slot.
TEST_F(GamePopupTest, ASlotWithoutAFileShowsNoStarDateWhateverItHolds) {
  testenv::Install_Input_Gate(kPass);
  auto date_zone_differs = [] {
    int n = 0;
    for (int y = 16; y <= 24; ++y)
      for (int x = X + 34; x <= X + 130; ++x)
        n += testenv::Shown_Pixel(x, Slot_Y(4) + y) != testenv::Shown_Pixel(x, Slot_Y(6) + y);
    return n;
  };
  testenv::When([] { return true; }).wait(kPass).click(X + 60, Slot_Y(4) + 3);
  testenv::When([] { return input_field_active != 0; }).text("Outer");
  testenv::When([] {
    return std::strcmp(continuous_string, "Outer") == 0;
  }).click(X + 60, Slot_Y(5) + 3);
  testenv::When([] {
    return active_input_field_number == game_popup.slot_field[5];
  }).wait(3 * kPass);
  testenv::When([] { return true; })
      .check([&] {
        EXPECT_STREQ(save_game_description[4], "Outer");
        EXPECT_EQ(date_zone_differs(), 0);
      })
      .click(X + 171 + 10, Y + 338 + 10)
      .wait(kPass)
      .click(X + 151 + 10, Y + 307 + 10);
  Run(GAME_POPUP_SAVE);
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_FALSE(plat::fs::exists(File(4)));
  testenv::Remove_Input_Gate();
}

TEST_F(GamePopupTest, SaveWithoutTextTakesTheDefaultDescription) {
  // The second line of slot 5, twice: selected, then saved.
  const int line = Slot_Y(5) + 20;
  testenv::Script().wait(kPass).click(X + 150, line).wait(kPass).click(X + 150, line);
  Run(GAME_POPUP_SAVE);
  EXPECT_EQ(Description_In_File(5), std::string("Emperor 0, Race 0, 2 ") + Q_Message(QS_COLONIES));
  // The busy pointer shows while the game is written, not after.
  EXPECT_EQ(current_mouse_list, mouse_list_arrow);
  // The Save button with no slot chosen saves into the last used slot.
  Save(7, "older");
  settings.last_save_slot = 7;
  player[0].treasury = 31;
  testenv::Script().wait(kPass).click(X + 37 + 10, Y + 338 + 10);
  Run(GAME_POPUP_SAVE);
  player[0].treasury = 0;
  ASSERT_EQ(Load_Game(7), 1);
  EXPECT_EQ(+player[0].treasury, 31);
  EXPECT_STREQ(save_game_description[7], "older");
}

TEST_F(GamePopupTest, SavingIsRefusedWhileSavesAreDisallowed) {
  disallow_saves_code = 1;
  testenv::Script().wait(kPass).click(X + 40 + 10, Y + 43 + 10).wait(kPass).key(0x011B);
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) EXPECT_FALSE(plat::fs::exists(File(s))) << s;
}

TEST_F(GamePopupTest, ADamagedSlotIsRefusedWithAMessageAndThePageStays) {
  Save(1, "soon damaged");
  std::vector<std::uint8_t> bytes = Read(1);
  bytes.resize(1000);
  Write(1, bytes);
  player[0].treasury = 99;
  // The damaged slot, the warning dismissed, then Cancel and Return.
  testenv::Script()
      .wait(kPass)
      .click(X + 100, Slot_Y(1) + 10)
      .wait(3 * kPass)
      .key(0x011B)
      .wait(3 * kPass)
      .click(X + 171 + 10, Y + 338 + 10)
      .wait(kPass)
      .click(X + 151 + 10, Y + 307 + 10);
  Run(GAME_POPUP_LOAD);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(+player[0].treasury, 99);
}

TEST_F(GamePopupTest, NewGameAndQuitAskFirst) {
  testenv::Script().wait(kPass).click(X + 40 + 10, Y + 88 + 10).wait(3 * kPass).text("y");
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_NEW_GAME);
  // Quit: no, then yes: the automatic slot is written and the program left.
  return_screen = SCREEN_MAIN;
  testenv::Script()
      .wait(kPass)
      .click(X + 147 + 10, Y + 88 + 10)
      .wait(3 * kPass)
      .text("n")
      .wait(3 * kPass)
      .click(X + 147 + 10, Y + 88 + 10)
      .wait(3 * kPass)
      .text("y");
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_QUIT);
  EXPECT_TRUE(plat::fs::exists(File(AUTOSAVE_SLOT)));
  EXPECT_EQ(settings.last_save_slot, LAST_SLOT_AFTER_QUIT);
}

TEST_F(GamePopupTest, ThePanelSlidesInAndOutWithAnimationsOn) {
  settings.option_animations = 1;
  testenv::Script().wait(4 * kPass).click(X + 151 + 10, Y + 307 + 10);
  const std::uint64_t before = testenv::Script().done() ? plat::headless::present_count() : 0;
  Run(GAME_POPUP_MAIN);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  // Sliding takes frames of its own in both directions.
  EXPECT_GT(plat::headless::present_count(), before + 10);
}

// Sliding, the main panel's bottom edge is seen above its place: on the
// way down before the page settles, and on the way up after Return.
TEST_F(GamePopupTest, ThePanelsBottomEdgeTravelsAsItSlidesDownAndUp) {
  settings.option_animations = 1;
  testenv::Install_Input_Gate(kPass);
  testenv::Frame_Recording recording;
  int settled = -1;
  testenv::When([] { return true; }).wait(4 * kPass);
  testenv::When([] {
    return true;
  }).check([&] {
      settled = recording.Last();
    }).click(X + 151 + 10, Y + 307 + 10);
  Run(GAME_POPUP_MAIN);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  const std::vector<testenv::Shown_Frame>& frames = recording.Frames();
  ASSERT_GE(settled, 0);
  const auto row = [](const testenv::Shown_Frame& f, int y) {
    const auto at = f.page.begin() + static_cast<std::ptrdiff_t>(y) * 640 + X;
    return std::vector<std::uint8_t>(at, at + GAME_POPUP_WIDTH);
  };
  const std::vector<std::uint8_t> edge =
      row(frames[static_cast<std::size_t>(settled)], Y + GAME_POPUP_HEIGHT - 1);
  // The heights, well above its place, at which the edge is seen before the
  // page settles and after.
  std::set<int> down, up;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (int y = Y + 10; y < Y + GAME_POPUP_HEIGHT - 10; ++y) {
      if (row(frames[i], y) != edge) continue;
      (static_cast<int>(i) < settled ? down : up).insert(y);
    }
  }
  EXPECT_GE(down.size(), 2u);
  EXPECT_GE(up.size(), 2u);
}

// The slide's frames: the panel rides 4 pixels above the edge it uncovers
// (the clip a row below it), settles at its corner on the last frame moving
// down (the 14th for a tall panel), and moving up stops once 24 rows or
// fewer are uncovered.
TEST(GamePopupSlide, FramesRideAboveTheEdgeAndSettleAtTheCorner) {
  constexpr int kHeight = 360, kCorner = 25;
  s_game_popup_slide_frame f[100];
  const int down = Game_Popup_Slide_Frames(0, 1, kHeight, kCorner, f, 100);
  ASSERT_EQ(down, 14);
  int a = 0;
  for (int i = 0; i < down; ++i) {
    a = std::min(a + kHeight * (i + 1) / 100, kHeight);
    EXPECT_EQ(f[i].clip_bottom, kCorner + a + 1) << i;
    if (i + 1 < 14) {
      EXPECT_EQ(f[i].panel_y, kCorner + a - 4 - kHeight) << i;
    }
  }
  EXPECT_EQ(f[down - 1].panel_y, kCorner);
  const int up = Game_Popup_Slide_Frames(kHeight, -1, kHeight, kCorner, f, 100);
  ASSERT_GT(up, 1);
  a = kHeight;
  for (int i = 0; i < up; ++i) {
    a -= kHeight * (i + 1) / 100;
    EXPECT_EQ(f[i].panel_y, kCorner + a - 4 - kHeight) << i;
    EXPECT_EQ(f[i].clip_bottom, kCorner + a + 1) << i;
    EXPECT_EQ(a <= 24, i == up - 1) << i;
  }
  // A short panel takes more frames to come down and settles on its last,
  // never jumping back above its corner.
  const int small = Game_Popup_Slide_Frames(0, 1, 50, kCorner, f, 100);
  EXPECT_GT(small, 14);
  for (int i = 0; i + 1 < small; ++i) EXPECT_LT(f[i].panel_y, f[i + 1].panel_y) << i;
  EXPECT_EQ(f[small - 1].panel_y, kCorner);
  EXPECT_EQ(f[small - 1].clip_bottom, kCorner + 50 + 1);
}

TEST_F(GamePopupTest, TheLoadPageFromTheMainMenuLoadsOrCancels) {
  Save(3, "menu load");
  player[0].treasury = 4321;
  Save(3, "menu load");
  player[0].treasury = 0;
  previous_screen = SCREEN_MAIN_MENU;
  std::int16_t done = 0;
  // Its panel is centred.
  const int x = (640 - GAME_POPUP_WIDTH) / 2, y = (480 - GAME_POPUP_HEIGHT) / 2;
  testenv::Script().wait(kPass).click(x + 171 + 10, y + 338 + 10);
  EXPECT_EQ(Mainmenu_Load_Game_Popup(&done), 0);
  EXPECT_EQ(done, 1);
  testenv::Script().wait(kPass).click(x + 100, y + 24 + 31 * 3 + 10);
  EXPECT_EQ(Mainmenu_Load_Game_Popup(&done), 1);
  EXPECT_EQ(+player[0].treasury, 4321);
}

// The load and save pages' two buttons stand clear of the panel's frame
// lines, as far from its left side as from its right, and their help
// covers each as it is drawn: on the pages of the game and on the main
// menu's load page.
TEST_F(GamePopupTest, TheSlotPagesButtonsStandEvenlyInsideThePanel) {
  struct Case {
    const char* page;
    int run;  // the game popup's page, or -1: the main menu's load page
  };
  const Case cases[] = {{"save", GAME_POPUP_SAVE}, {"load", GAME_POPUP_LOAD}, {"menu load", -1}};
  testenv::Install_Input_Gate(kPass);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const int x = c.run < 0 ? (640 - GAME_POPUP_WIDTH) / 2 : X;
    testenv::When([] { return game_popup.cancel_button > 0 && fields_count > 0; })
        .wait(2)
        .check([&] {
          const int first =
              c.run == GAME_POPUP_SAVE ? game_popup.save_page_button : game_popup.load_page_button;
          ASSERT_GT(first, 0);
          const s_fields& left = fields[first];
          const s_fields& right = fields[game_popup.cancel_button];
          // Clear of the inner frame line, two pixels in from each side.
          EXPECT_GT(left.xmin, x + 3);
          EXPECT_LT(right.xmax, x + GAME_POPUP_WIDTH - 4);
          EXPECT_EQ(left.xmin - x, x + GAME_POPUP_WIDTH - 1 - right.xmax);
          EXPECT_EQ(left.xmax - left.xmin, right.xmax - right.xmin);
          if (c.run >= 0) {
            for (const s_fields* f : {&left, &right}) {
              bool helped = false;
              for (int k = 0; k < help_list_count; ++k) {
                const s_help_list& h = help_struct_pointer[k];
                helped |= h.x1 == f->xmin && h.y1 == f->ymin && h.x2 == f->xmax && h.y2 == f->ymax;
              }
              EXPECT_TRUE(helped) << f->xmin << ".." << f->xmax;
            }
          }
        })
        .key(0x011B);
    game_popup.cancel_button = -1;
    if (c.run >= 0) {
      Run(c.run);
    } else {
      previous_screen = SCREEN_MAIN_MENU;
      std::int16_t done = 0;
      Mainmenu_Load_Game_Popup(&done);
    }
    EXPECT_TRUE(testenv::All_Sent());
  }
  testenv::Remove_Input_Gate();
}

}  // namespace
