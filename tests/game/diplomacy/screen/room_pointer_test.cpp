// The rooms of diplomacy with pointers of their own, played on a headless
// screen with the stand-in data: the ambassador's room shows his race's
// hand, the news studio and the attackers' room their own arrows, each with
// the colours its picture brings, and each event picture comes with its
// own; the arrow is itself again when the room is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture_palette.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/lbx/lbx_file.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "game/diplomacy/news/news.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/story/story.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/game/diplomacy/diplomacy_fixture.h"
#include "tests/game/diplomacy/screen/menu_lines.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"

namespace {

using diplotest::kComputer;
using diplotest::kHuman;
using testenv::When;

// The arrow's pointer image.
std::vector<std::uint8_t> Arrow_Image() {
  // Pointer images sit back to back in mouse_palette, MOUSE_IMAGE_BYTES each, and image_num counts
  // from 1; an image_num of 1 starts at offset 0. The bytes are returned as a copy, so a snapshot
  // taken before a room opens keeps its value while the room rewrites the live image.
  const std::uint8_t* image =
      mouse_palette + MOUSE_IMAGE_BYTES * (mouse_list_arrow[0].image_num - 1);
  return {image, image + MOUSE_IMAGE_BYTES};
}

// The picture of the archive's entry as the pointer shows it: drawn into a
// pointer-sized bitmap.
std::vector<std::uint8_t> Pointer_Of(const char* archive, int entry) {
  // The record is read whole into a buffer of its exact length, and the archive is closed before
  // any drawing, because only the buffer is used from here on.
  LBX lbx;
  LBX_init(&lbx, archive);
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(LBX_getRecordLength(&lbx, entry)));
  LBX_readRecord(&lbx, entry, picture.data(), static_cast<std::int32_t>(picture.size()));
  LBX_uninit(&lbx);
  std::vector<std::uint8_t> bitmap(
      static_cast<std::size_t>(Get_Bitmap_Size(MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE)));
  // Drawing starts on a freshly blanked pointer-sized bitmap, so two calls for the same entry
  // yield the same bytes.
  Create_Blank_Bitmap(MOUSE_IMAGE_SIZE, MOUSE_IMAGE_SIZE, bitmap.data());
  Draw_Picture_To_Bitmap(bitmap.data(), picture.data());
  std::vector<std::uint8_t> image(MOUSE_IMAGE_BYTES);
  // Pixels are flattened row by row, at index y * MOUSE_IMAGE_SIZE + x, which is the layout
  // Arrow_Image returns; x = 2 on row 1 lands at MOUSE_IMAGE_SIZE + 2.
  for (int y = 0; y < MOUSE_IMAGE_SIZE; ++y) {
    for (int x = 0; x < MOUSE_IMAGE_SIZE; ++x) {
      image[static_cast<std::size_t>(y * MOUSE_IMAGE_SIZE + x)] = Get_Bitmap_Pixel(
          bitmap.data(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
  return image;
}

// The screen's colours hold the palette the entry's picture brings.
void Expect_Palette_Of(const char* archive, int entry) {
  // The block is a s_palette_header followed by four bytes per colour. Only bytes 1 to 3 of each
  // entry are compared, and colour i goes against current_palette entry start + i; with start 16
  // and count 2, entries 16 and 17 are checked. The ASSERTs return from this helper only, not from
  // the test.
  Picture_Palette_Bytes block{};
  ASSERT_TRUE(Read_Picture_Palette(archive, entry, block)) << archive << " " << entry;
  s_palette_header h;
  std::memcpy(&h, block.data(), sizeof h);
  // A count of zero would make the loop check nothing and pass, so it fails here instead.
  ASSERT_GT(h.count, 0);
  for (int i = 0; i < h.count; ++i) {
    const std::uint8_t* want = block.data() + sizeof h + 4 * i;
    const std::uint8_t* have = current_palette + 4 * (h.start + i);
    EXPECT_EQ(std::memcmp(want + 1, have + 1, 3), 0)
        << archive << " " << entry << ": colour " << h.start + i;
  }
}

// Each test starts with English texts, no animations and event reports on the news screen. The
// galaxy has three players with races 4, 5 and 6, and every pair has met. The event table is
// cleared, and every event is left without a player.
class RoomPointerTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    settings.language = LANGUAGE_ENGLISH;
    settings.option_animations = 0;
    settings.show_event_reports = 1;
    PLAYER_NUM = kHuman;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    fixture::New_Galaxy(3);
    for (int a = 0; a < 3; ++a) {
      player[a].race = static_cast<std::uint8_t>(4 + a);
      for (int b = 0; b < 3; ++b) {
        if (a != b) fixture::Meet(a, b);
      }
    }
    // Runs only after the loop above, once every pair of players has met.
    Init_Diplomatic_Relations();
    std::memset(event_data, 0, sizeof(s_event) * NUM_EVENT_KINDS);
    // After the memset, each event's player is EVENT_NO_PLAYER, so the news case owns the only
    // event that has a player.
    for (int k = 0; k < NUM_EVENT_KINDS; ++k) event_data[k].player = EVENT_NO_PLAYER;
    current_event = 0;
    testenv::Install_Input_Gate(testenv::kScreenPass);
  }
  void TearDown() override {
    // The input gate comes off before the event screen is closed, and the base fixture is torn
    // down last.
    testenv::Remove_Input_Gate();
    Close_Event_Screen();
    StandinScreenTest::TearDown();
  }
};

// Each case names the archive entry whose picture should become the pointer inside one room, and a
// play function that queues triggers and then enters the room. The check passed to play runs while
// the room is open.
TEST_F(RoomPointerTest, EachRoomShowsItsOwnPointerInItsOwnColours) {
  struct Case {
    const char* name;
    const char* archive;
    int entry;
    // Because play receives the check, each case decides at which moment inside its room the check
    // fires.
    std::function<void(const std::function<void()>& check)> play;
  } cases[] = {
      {"ambassador's room", DIPLOMAT_ARCHIVE, DIPLOMAT_HAND + 5,
       [](const std::function<void()>& check) {
         using namespace diplomacytest;
         // Fires once the diplomacy screen runs with its list field on, runs the check, then
         // clicks the good-bye line so the screen returns.
         When([] { return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on != 0; })
             .check(check)
             .click(kLineX, Line_Y(MAIN_GOOD_BYE));
         Diplomacy_Screen(kComputer);
       }},
      // The custom race, past the hands, has the last.
      {"custom race's room", DIPLOMAT_ARCHIVE, DIPLOMAT_HANDS - 1,
       [](const std::function<void()>& check) {
         using namespace diplomacytest;
         player[kComputer].race = NUM_RACES - 1;
         When([] { return running_inner_screen == INNER_SCREEN_DIPLOMACY && list_field_on != 0; })
             .check(check)
             .click(kLineX, Line_Y(MAIN_GOOD_BYE));
         Diplomacy_Screen(kComputer);
       }},
      {"news studio", EVENTS_ARCHIVE, EVENTS_POINTER,
       [](const std::function<void()>& check) {
         // The pirates event is set as announced to the human, at a new star, with value 5. The
         // first trigger checks the news studio's pointer. The second waits until the message
         // begins with "Pirates", checks that the event picture's palette (EVENTS_PICTURE_FIRST +
         // EVENT_PIRATES) is loaded, and presses Enter to leave.
         event_data[EVENT_PIRATES] = {};
         event_data[EVENT_PIRATES].state = EVENT_ANNOUNCED;
         event_data[EVENT_PIRATES].player = kHuman;
         event_data[EVENT_PIRATES].place =
             static_cast<std::int16_t>(fixture::Add_Star(100, 100, "Vega"));
         event_data[EVENT_PIRATES].value = 5;
         When([] { return running_inner_screen == INNER_SCREEN_NEWS && fields_count > 0; })
             .check(check)
             .key(KEY_ENTER);
         When([] {
           return running_inner_screen == INNER_SCREEN_NEWS && fields_count > 0 &&
                  std::strncmp(Event_Screen_Message(), "Pirates", 7) == 0;
         }).check([] {
             Expect_Palette_Of(EVENTS_ARCHIVE, EVENTS_PICTURE_FIRST + EVENT_PIRATES);
           }).key(KEY_ENTER);
         Check_For_Event(0);
       }},
      {"attackers' room", ATTACKERS_ROOM_ARCHIVE, ATTACKERS_ROOM_POINTER,
       [](const std::function<void()>& check) {
         When(
             [] { return running_inner_screen == INNER_SCREEN_ATTACKERS_ROOM && fields_count > 0; })
             .check(check)
             .key(KEY_ENTER);
         // The attackers' room is entered directly, and Enter leaves it once its fields exist.
         Main_Zirodoz_Room_Screen(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> arrow = Arrow_Image();
    const std::vector<std::uint8_t> own = Pointer_Of(c.archive, c.entry);
    // If the room's picture equalled the arrow, a room that never swapped the pointer would pass,
    // so the whole test stops here instead.
    ASSERT_NE(own, arrow);
    bool checked = false;
    // Inside the room, the pointer list stays mouse_list_arrow while the arrow's image bytes are
    // replaced by the room's picture.
    c.play([&] {
      checked = true;
      Expect_Palette_Of(c.archive, c.entry);
      EXPECT_EQ(current_mouse_list, mouse_list_arrow);
      EXPECT_EQ(Arrow_Image(), own) << "the room's own picture is not on the pointer";
    });
    // Afterwards, every scripted input must have been consumed and the check must have run. The
    // arrow must also match its snapshot from before the room, and no inner screen may be running
    // (-1).
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_TRUE(checked);
    EXPECT_EQ(Arrow_Image(), arrow) << "the arrow is not itself again";
    EXPECT_EQ(running_inner_screen, -1);
  }
}

}  // namespace
