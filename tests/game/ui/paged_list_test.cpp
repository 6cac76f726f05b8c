// The paged list: layout into pages, item counts kept to the tables, paging
// at both ends, selection by head number and by item field, the item fields
// of a page and what is drawn.
#include "game/ui/paged_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>
#include <vector>

#include "engine/fields/fields.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

constexpr std::int16_t kOffsets[15] = {0,  10, 20,  30,  40,  50,  60, 70,
                                       80, 90, 100, 110, 120, 130, 140};
constexpr std::int16_t kBottoms[15] = {9,  19, 29,  39,  49,  59,  69, 79,
                                       89, 99, 109, 119, 129, 139, 149};
const std::uint8_t kNormal[8] = {1, 5, 5, 5, 5, 5, 5, 5};
const std::uint8_t kHigh[8] = {1, 9, 9, 9, 9, 9, 9, 9};

std::vector<std::tuple<int, int, int>> printed;
void Record_Item(int x, int y, int id) {
  printed.emplace_back(x, y, id);
}

class PagedListTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    printed.clear();
    Clear_Fields();
  }
  // The turn summary's geometry: x 92, y 103, width 320, bottom 373, gap 8.
  void Make(int n, int items = 1) {
    entries.assign(static_cast<std::size_t>(n), s_list_entry{});
    for (int i = 0; i < n; ++i) {
      s_list_entry& e = entries[static_cast<std::size_t>(i)];
      std::snprintf(e.head_text, sizeof e.head_text, "Entry %d", i);
      e.head_number = static_cast<std::int16_t>(100 + i);
      e.item_count = static_cast<std::uint8_t>(items);
      for (int k = 0; k < LIST_MAX_ITEMS; ++k) e.item_ids[k] = static_cast<std::uint8_t>(i);
    }
    list = s_list_header{};
    list.x = 92;
    list.y = 103;
    list.width = 320;
    list.bottom = 373;
    list.line_offsets = list.field_tops = kOffsets;
    list.field_bottoms = kBottoms;
    list.offset_count = 15;
    list.gap = 8;
    list.entry_count = static_cast<std::uint8_t>(n);
    list.entries = entries.data();
    list.head_font = list.item_font = 2;
    list.item_printer = Record_Item;
    list.indent = 13;
    list.selected_colors = kHigh;
    for (auto& c : list.colors) c = kNormal;
    Init_List_Data(&list);
  }
  std::vector<s_list_entry> entries;
  s_list_header list{};
};

TEST_F(PagedListTest, OneLineEntriesFifteenToAPage) {
  Make(20);
  EXPECT_EQ(list.page_count, 2);
  EXPECT_EQ(list.current_page, 1);
  EXPECT_EQ(list.current_page_entry, &entries[0]);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(entries[i].y, 103 + 18 * i) << i;
    EXPECT_EQ(entries[i].page_start, i == 0 ? 1 : 0) << i;
  }
  // The fifteenth ends at 373 and still fits; the sixteenth starts page 2.
  EXPECT_EQ(entries[15].page_start, 1);
  EXPECT_EQ(entries[15].y, 103);
  EXPECT_EQ(entries[16].y, 121);
  EXPECT_EQ(entries[3].item_x, 105);
  EXPECT_EQ(entries[3].end_x, 92 + 320 - 13);
}

TEST_F(PagedListTest, TallEntriesGetPagesOfTheirOwnAndItemCountsAreKept) {
  Make(4, 10);  // 108 high each: two to a page
  EXPECT_EQ(list.page_count, 2);
  EXPECT_EQ(entries[2].page_start, 1);
  // Item counts are kept to the tables: at least one, at most the offsets
  // less one.
  Make(3, 0);
  EXPECT_EQ(entries[0].item_count, 1);
  Make(3, 40);
  EXPECT_EQ(entries[0].item_count, 14);
  EXPECT_EQ(list.page_count, 3);
  // An entry taller than the list: the first still starts page 1 alone.
  static const std::int16_t tall[3] = {0, 10, 400};
  Make(2, 2);
  list.line_offsets = tall;
  list.offset_count = 3;
  Init_List_Data(&list);
  EXPECT_EQ(list.page_count, 2);
  EXPECT_EQ(entries[0].page_start, 1);
  EXPECT_EQ(entries[1].page_start, 1);
  EXPECT_EQ(entries[1].y, 103);
}

TEST_F(PagedListTest, PagingStopsAtBothEnds) {
  Make(40);  // 15, 15 and 10 entries
  EXPECT_EQ(list.page_count, 3);
  EXPECT_EQ(Previous_List_Page(&list), 0);
  EXPECT_EQ(list.current_page, 1);
  EXPECT_EQ(Next_List_Page(&list), 1);
  EXPECT_EQ(list.current_page_entry, &entries[15]);
  EXPECT_EQ(Next_List_Page(&list), 1);
  EXPECT_EQ(list.current_page_entry, &entries[30]);
  EXPECT_EQ(Next_List_Page(&list), 0);
  EXPECT_EQ(list.current_page, 3);
  EXPECT_EQ(Previous_List_Page(&list), 1);
  EXPECT_EQ(list.current_page_entry, &entries[15]);
  // A page number past the last shows the first page.
  list.current_page = 9;
  Set_List_Page_Pointer(&list);
  EXPECT_EQ(list.current_page, 1);
  EXPECT_EQ(list.current_page_entry, &entries[0]);
}

TEST_F(PagedListTest, SelectionByHeadNumberAndByField) {
  Make(20);
  // A head number no entry has: the first entry, page 1.
  EXPECT_EQ(Select_And_Page_By_Head_ID(&list, 7), &entries[0]);
  EXPECT_EQ(list.current_page, 1);
  EXPECT_EQ(entries[0].selected, 1);
  EXPECT_EQ(Select_And_Page_By_Head_ID(&list, 117), &entries[17]);
  EXPECT_EQ(list.current_page, 2);
  EXPECT_EQ(list.current_page_entry, &entries[15]);
  EXPECT_EQ(Goto_Page_With_Entry(&list, &entries[3]), 1);
  EXPECT_EQ(list.current_page, 1);
  s_list_entry stranger{};
  EXPECT_EQ(Goto_Page_With_Entry(&list, &stranger), 0);
  // Fields of page 1's items; a field of another page selects nothing and
  // clears the page's selection.
  const int first = Get_Field_Counter();
  const int last = Add_Fields_To_List_Page(&list);
  EXPECT_EQ(last - first + 1, 15);
  EXPECT_EQ(entries[4].item_fields[0], first + 4);
  EXPECT_EQ(fields[first + 4].ymin, entries[4].y);
  EXPECT_EQ(fields[first + 4].xmin, 92);
  entries[2].selected = 1;
  EXPECT_EQ(Set_Selected_List_Entry(&list, first + 4), &entries[4]);
  EXPECT_EQ(entries[2].selected, 0);
  EXPECT_EQ(Get_Selected_List_Entry(&list), &entries[4]);
  EXPECT_EQ(Set_Selected_List_Entry(&list, last + 10), nullptr);
  EXPECT_EQ(entries[4].selected, 0);
  EXPECT_EQ(Get_Selected_List_Entry(&list), nullptr);
  // Page buttons: names of no field are left alone.
  Set_List_Up_Down_Field_Drawing(&list, -1000, -1000);
}

TEST_F(PagedListTest, DrawingHeadsItemsAndTheArrow) {
  Make(20, 2);
  Next_List_Page(&list);
  Display_List_Page(&list);
  // Page 2 holds entries 8.. : heads printed, each item through the printer.
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(std::get<0>(printed[0]), 105);
  EXPECT_EQ(std::get<1>(printed[0]), 103);
  EXPECT_EQ(std::get<1>(printed[1]), 113);
  EXPECT_EQ(std::get<2>(printed[0]), list.current_page_entry - entries.data());
  EXPECT_GT(uitest::Inked_Columns(103, 8), 10);
  // The selected entry with its arrow in the arrow colour.
  list.arrow_color = 9;
  s_list_entry* e = list.current_page_entry;
  e->selected_item = 1;
  printed.clear();
  Display_Selected_List_Text(&list, e);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(std::get<1>(printed[0]), e->y + 10);
  EXPECT_EQ(testenv::Off_Pixel(e->x + 2, e->y + 10 + 2), 9);
  printed.clear();
  Display_Selected_List_Text_For_Tech_List(&list, nullptr);
  Display_List_Text(&list, nullptr);
  EXPECT_TRUE(printed.empty());
}

}  // namespace
