// The field kit: scroll-bar arithmetic, nested field snapshots, the
// animation queue, click-through fields, the grid scroll bar and the list
// window.
#include "game/ui/field_kit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/fields/fields.h"
#include "engine/graphics/picture.h"
#include "tests/game/ui/ui_fixture.h"
#include "tools/standin/picture_writer.h"

namespace {

class FieldKitTest : public uitest::UiTest {};

// A bar as screens set it up: thumb at the top of the track.
s_scroll_bar Bar(int items, int visible, int track, int step = 1) {
  s_scroll_bar b{};
  b.items = static_cast<std::int16_t>(items);
  b.visible = static_cast<std::int16_t>(visible);
  b.track = static_cast<std::int16_t>(track);
  b.step = static_cast<std::uint8_t>(step);
  b.thumb_height = static_cast<std::int16_t>(Get_Vertical_Scroll_Bar_Height(&b));
  b.position = static_cast<std::int16_t>(track - b.thumb_height / 2);
  b.last_position = -1;
  return b;
}

TEST_F(FieldKitTest, ScrollBarArithmetic) {
  // Thumb heights.
  const struct {
    int items, visible, track, thumb;
  } heights[] = {{5, 10, 100, 100}, {20, 10, 100, 50}, {30, 10, 100, 33}, {100, 7, 140, 9}};
  for (const auto& h : heights) {
    s_scroll_bar b = Bar(h.items, h.visible, h.track);
    EXPECT_EQ(b.thumb_height, h.thumb) << h.items;
  }
  // A short list: the thumb fills the track, arrows do nothing.
  s_scroll_bar shortlist = Bar(5, 10, 100);
  scroll_bar = &shortlist;
  Scroll_Down_One_Item(&shortlist);
  Scroll_Up_One_Item(&shortlist);
  EXPECT_EQ(shortlist.first, 0);
  EXPECT_EQ(Draw_Generic_Vertical_Scroll_Bar(&shortlist, nullptr), 0);
  EXPECT_EQ(shortlist.first, 0);

  // 30 items, 10 shown, track 100: thumb 33, h2 16, position 84 at the top.
  s_scroll_bar b = Bar(30, 10, 100);
  scroll_bar = &b;
  EXPECT_EQ(Draw_Generic_Vertical_Scroll_Bar(&b, nullptr), 0);  // first drawing
  EXPECT_EQ(b.last_position, 84);
  EXPECT_EQ(b.anchor, 84);
  // A drag of h2 pixels leaves the list; one more recomputes the first item.
  b.position = 84 - 16;
  EXPECT_EQ(Draw_Generic_Vertical_Scroll_Bar(&b, nullptr), 0);
  EXPECT_EQ(b.first, 0);
  b.position = 84 - 17;
  EXPECT_EQ(Draw_Generic_Vertical_Scroll_Bar(&b, nullptr), 1);
  EXPECT_EQ(b.first, (100 - (16 + 67)) * 10 / (1 * 100 * 10 / 30));
  // Dropped at the very bottom: the last page exactly.
  b.position = 0;
  Draw_Generic_Vertical_Scroll_Bar(&b, nullptr);
  EXPECT_EQ(b.position, 16);
  EXPECT_EQ(b.first, 20);
  // Arrow steps: down from the last page stays; up from the second step
  // lands on 0 with the thumb above the track until the next drawing.
  Scroll_Down_One_Item(&b);
  EXPECT_EQ(b.first, 20);
  b.first = 1;
  Scroll_Up_One_Item(&b);
  EXPECT_EQ(b.first, 0);
  EXPECT_EQ(b.position, 16 + 100);
  Draw_Generic_Vertical_Scroll_Bar(&b, nullptr);
  EXPECT_EQ(b.position, 100 - 16);
  EXPECT_EQ(b.first, 0);
  // A step down moves the thumb by track / items x step.
  s_scroll_bar rows = Bar(30, 9, 90, 3);
  scroll_bar = &rows;
  const int before = rows.position;
  Scroll_Down_One_Item(&rows);
  EXPECT_EQ(rows.first, 3);
  EXPECT_EQ(rows.position, before - (90 / 30) * 3);
  EXPECT_EQ(rows.anchor, rows.position);
  EXPECT_EQ(Handle_Vertical_Scroll_Field(&rows), Get_Vertical_Scroll_Bar_First_Item(&rows));
  // No items: first item 0.
  s_scroll_bar empty = Bar(0, 5, 50);
  EXPECT_EQ(Get_Vertical_Scroll_Bar_First_Item(&empty), 0);
  scroll_bar = nullptr;
}

TEST_F(FieldKitTest, NestedSnapshotsGiveTheListsBack) {
  Clear_Fields();
  const int a = Add_Hidden_Field(0, 0, 10, 10, "a", 40);
  const int b = Add_Hidden_Field(20, 0, 30, 10, "b", 40);
  const std::int16_t count = fields_count, max = max_fields_count;
  s_field_stats outer, inner;
  Save_Field_Stats(&outer);
  EXPECT_EQ(fields_count, 1);
  Add_Hidden_Field(100, 100, 110, 110, "", 40);
  Add_Hidden_Field(120, 100, 130, 110, "", 40);
  Save_Field_Stats(&inner);
  Add_Hidden_Field(200, 200, 210, 210, "", 40);
  Restore_Field_Stats(&inner);
  EXPECT_EQ(fields_count, 3);
  EXPECT_EQ(fields[1].xmin, 100);
  Restore_Field_Stats(&outer);
  EXPECT_EQ(fields, sfields);
  EXPECT_EQ(fields_count, count);
  EXPECT_EQ(max_fields_count, max);
  EXPECT_EQ(fields[a].xmin, 0);
  EXPECT_EQ(fields[b].xmin, 20);
}

TEST_F(FieldKitTest, AnimationQueuePlaysOnceOrLoops) {
  std::vector<standin::Grid> frames;
  for (int f = 0; f < 4; ++f) frames.emplace_back(4, 4, static_cast<std::uint8_t>(20 + f));
  standin::Picture_Desc desc;
  desc.frames = frames;
  std::vector<std::uint8_t> once = standin::Write_Picture(desc);
  std::vector<std::uint8_t> loop = once;
  Allocate_Flic_Queue_And_Pointers();
  Add_Flic_To_End_Of_Queue(10, 10, once.data(), 1, 0);
  Add_Flic_To_End_Of_Queue(30, 10, loop.data(), 0, 1);
  // Frames 0..3 of the play-once animation on four passes, then it is gone
  // and the looping one has moved into its place.
  for (int pass = 0; pass < 4; ++pass) {
    Draw_Flic_Queue();
    EXPECT_EQ(testenv::Off_Pixel(10, 10), 20 + pass) << pass;
  }
  ASSERT_EQ(n_queue_entries, 1);
  EXPECT_EQ(flic_queue[0].picture, loop.data());
  // The looping one went 0, 1, 2 on the first three passes; on the fourth it
  // moved into index 0 and was not drawn again on that pass.
  EXPECT_EQ(flic_queue[0].frame, 3);
  Draw_Flic_Queue();
  EXPECT_EQ(testenv::Off_Pixel(30, 10), 23);
  EXPECT_EQ(flic_queue[0].frame, 0);
  // A full queue ignores more.
  for (int i = 0; i < MAX_FLIC_QUEUE + 5; ++i) Add_Flic_To_End_Of_Queue(0, 0, loop.data(), 0, 0);
  EXPECT_EQ(n_queue_entries, MAX_FLIC_QUEUE);
  Deallocate_Flic_Queue_And_Pointers();
  EXPECT_EQ(n_queue_entries, 0);
}

TEST_F(FieldKitTest, ClickThroughCyclesAndListsStopAtTwentyFive) {
  static const char* const texts[3] = {"Low", "Mid", "High"};
  std::int16_t choice = 0;
  Clear_Fields();
  Clear_Click_Thru_Fields();
  const int field = Add_Click_Thru_Field(10, 10, 80, 30, texts, 3, &choice, 5, "", 40, 77);
  const int expected[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    Evaluate_Click_Thru_Fields(i % 2 == 0 ? field : 77);
    EXPECT_EQ(choice, expected[i]);
  }
  Evaluate_Click_Thru_Fields(field + 1);
  EXPECT_EQ(choice, 1);
  Draw_Click_Thru_Fields();
  EXPECT_EQ(testenv::Off_Pixel(10, 10), 5);  // the frame
  for (int i = 0; i < 30; ++i) Add_Click_Thru_Field_To_List(click_thru_fields[0]);
  EXPECT_EQ(n_click_thru_fields, MAX_CLICK_THRU_FIELDS);
  Clear_Fake_Buttons();
  for (int i = 0; i < 30; ++i) Add_Fake_Button_To_List(0, 0, nullptr, i);
  EXPECT_EQ(n_fake_buttons, MAX_FAKE_BUTTONS);
}

TEST_F(FieldKitTest, GridScrollBarKeepsItsFirstItemInRange) {
  Clear_Fields();
  s_grid_scroll_bar bar;
  const int grid = Add_E_Scroll_Bar_Field(600, 100, 609, 299, 30, 10, &bar, 90, 91);
  EXPECT_EQ(bar.grid_field, grid);
  EXPECT_EQ(bar.centre_row, 5);
  EXPECT_EQ(Get_First(&bar), 0);
  EXPECT_EQ(Do_Scroll_Bar_Fields_Check(91, &bar), 1);  // up at the top
  EXPECT_EQ(Get_First(&bar), 0);
  for (int i = 0; i < 25; ++i) Do_Scroll_Bar_Fields_Check(90, &bar);
  EXPECT_EQ(Get_First(&bar), 20);  // the last page
  bar.centre_row = 200;            // a grid click far down
  EXPECT_EQ(Do_Scroll_Bar_Fields_Check(grid, &bar), 1);
  EXPECT_EQ(Get_First(&bar), 20);
  bar.centre_row = -3;
  Update_First_Based_On_Grid(&bar);
  EXPECT_EQ(Get_First(&bar), 0);
  EXPECT_EQ(Do_Scroll_Bar_Fields_Check(55, &bar), 0);
  // The indicator: a third of the bar from its top, corners dotted.
  bar.centre_row = 15;  // first 10
  Draw_Scroll_Bar_Indicator_In_Base_Colony_Palette(&bar);
  EXPECT_EQ(testenv::Off_Pixel(604, 100 + 199 * 10 / 30 + 3), 229);
  EXPECT_EQ(testenv::Off_Pixel(600, 100), 80);
  EXPECT_EQ(testenv::Off_Pixel(609, 299), 80);
  EXPECT_EQ(testenv::Off_Pixel(604, 120), 0);
}

std::vector<std::pair<int, int>> drawn_rows;
void Draw_Row(int item, int y) {
  drawn_rows.emplace_back(item, y);
}

TEST_F(FieldKitTest, ListWindowLaysOutItemsAndContinuations) {
  Clear_Fields();
  const int up = Add_Hidden_Field(0, 0, 9, 9, "", 40);
  Add_Hidden_Field(0, 10, 9, 19, "", 40);
  Add_Hidden_Field(100, 100, 300, 300, "", 40);
  // Items 0..7; 2 and 5 continue the item before them.
  std::int16_t items[9] = {1, 2, 0x4000 | 3, 4, 5, 0x4000 | 6, 7, 8, 99};
  std::int16_t tops[LIST_WINDOW_MAX_ROWS + 1] = {};
  s_list_window w{};
  w.items = items;
  w.row_tops = tops;
  w.count = 8;
  w.rows_per_page = 4;
  w.page_step = 4;
  w.top = 100;
  w.bottom = 180;
  w.item_height = 20;
  w.line_height = 10;
  w.first_field = static_cast<std::int16_t>(up);
  w.draw = Draw_Row;
  drawn_rows.clear();
  Update_List_Window_Data(&w);
  EXPECT_EQ(items[8], 0);  // a 0 after the last item
  // Rows: item 0 at 100, item 1 at 125 (half a line lower), its
  // continuation 2 at 145, item 3 at 160.
  EXPECT_EQ(tops[0], 100);
  EXPECT_EQ(tops[1], 125);
  EXPECT_EQ(tops[2], 145);
  EXPECT_EQ(tops[3], 160);
  ASSERT_FALSE(drawn_rows.empty());
  EXPECT_EQ(drawn_rows[0], (std::pair<int, int>{0, 100}));
  EXPECT_EQ(w.first, 0);
  EXPECT_LT(w.last, 8);
  // Paging down while its field is held: near the end, the first item from
  // which the rest fits (5), moved past its continuation line.
  auto_input_variable = static_cast<std::int16_t>(up + 1);
  Update_List_Window_Data(&w);
  EXPECT_EQ(w.first, 6);
  EXPECT_EQ(w.last, 7);
  // Paging up lands before the continuation line 2, on item 1.
  auto_input_variable = static_cast<std::int16_t>(up);
  Update_List_Window_Data(&w);
  EXPECT_EQ(w.first, 1);
  auto_input_variable = 0;
  // A selected item followed by its continuation moves onto it.
  w.selected = 1;
  Update_List_Window_Data(&w);
  EXPECT_EQ(w.selected, 2);
}

}  // namespace
