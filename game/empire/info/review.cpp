// The technology review: the known applications of an empire in four
// categories of headed lists, with the selected application's picture, name
// and description. The race report shows another empire's this way.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/startup.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "game/ui/paragraph.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// The category shown, kept between visits: each visit opens on it, a category button moves it, and
// the loop writes the last choice back when the subscreen closes.
std::int16_t tech_review_category = 0;
// The empire whose known applications fill the lists and whose application names head the name
// panel. Print_Tech_Review_Item names list items by PLAYER_NUM instead.
std::int16_t review_player = 0;

namespace {

// Flag bits of a category table's words. The low byte carries a heading text number or an
// application number, and the flag tells which. END closes the table; for example H(2) is 0x402, a
// heading with text 2.
constexpr std::uint16_t HEADING = 0x400;
constexpr std::uint16_t APPLICATION = 0x200;
constexpr std::uint16_t END = 0x800;
// Room for every heading of the longest category (the others take less).
constexpr int kEntries = 80;
// The four framed panels, in order: the list, the name panel, the picture panel and the
// description panel. Draw_Description reframes only the last three.
constexpr s_drop_area tech_review_drops[4] = {
    {218, 60, 425, 413}, {433, 60, 612, 104}, {433, 114, 612, 254}, {433, 264, 612, 413}};
// Left edges of the four category buttons, indexed like review_list.
constexpr std::int16_t category_x[REVIEW_CATEGORIES] = {216, 318, 373, 438};

#define H(n) static_cast<std::uint16_t>(HEADING | (n))
#define A(n) static_cast<std::uint16_t>(APPLICATION | (n))
// Each table is a run of heading words, each followed by the applications printed under it in that
// order. Init_Tech_Review_List gives a heading an entry only when at least one application after
// it is known.
const std::uint16_t review_achievements[] = {
    H(1),   A(55),  A(16),  A(186), A(189), A(109), A(69), A(41),  A(40),  H(2), A(43),  A(173),
    A(147), A(182), A(114), A(166), H(3),   A(170), A(99), A(195), A(29),  A(8), A(7),   A(6),
    A(3),   A(113), A(108), A(193), A(107), H(5),   A(89), A(46),  A(59),  A(4), A(179), H(4),
    A(24),  A(144), A(124), A(9),   A(138), A(128), A(73), A(101), A(145), H(0), A(91),  A(176),
    A(180), A(92),  A(77),  A(65),  A(42),  A(200), A(84), A(62),  A(32),  END};
const std::uint16_t review_colony[] = {
    H(6),   A(198), A(68),  A(162), A(87),  A(74),  A(178), A(183), H(7),   A(50),  A(19),
    A(142), H(9),   A(49),  A(154), A(152), A(156), A(22),  H(11),  A(76),  A(136), A(21),
    A(155), H(12),  A(75),  A(135), A(164), H(10),  A(15),  A(129), A(130), A(134), A(169),
    A(27),  A(168), A(133), A(132), A(67),  A(14),  A(103), H(8),   A(141), A(86),  H(0),
    A(61),  A(197), A(52),  A(5),   A(131), A(39),  A(163), A(18),  END};
const std::uint16_t review_weapons[] = {
    H(13),  A(174), A(47),  A(123), A(105), A(54),  A(137), A(79),  A(127), A(97),  A(115),
    A(78),  A(70),  A(104), A(100), H(14),  A(139), A(146), A(12),  A(202), A(149), A(106),
    A(121), H(15),  A(28),  A(48),  A(118), A(10),  A(71),  A(119), H(16),  A(83),  A(31),
    A(66),  A(17),  H(17),  A(165), A(30),  A(171), A(148), A(140), A(80),  A(13),  END};
const std::uint16_t review_equipment[] = {
    H(18),  A(81),  A(112), A(161), A(37),  A(36),  A(35),  A(34),  A(33),  H(19),  A(56),  A(82),
    A(201), A(2),   A(117), A(203), A(191), A(187), H(20),  A(20),  A(95),  A(88),  A(11),  A(96),
    A(72),  A(120), H(22),  A(63),  A(184), A(194), A(98),  A(51),  A(167), H(21),  A(110), A(44),
    A(143), A(122), A(58),  H(24),  A(160), A(116), A(181), A(157), H(23),  A(45),  A(153), A(60),
    A(53),  A(102), A(126), A(38),  A(93),  A(94),  A(199), A(111), A(57),  H(25),  A(1),   A(175),
    A(85),  A(151), A(26),  H(0),   A(150), A(125), A(185), A(90),  A(177), A(190), A(188), A(23),
    A(172), A(159), A(64),  A(196), A(158), A(25),  A(192), END};
#undef H
#undef A
// Indexed by the category number held in tech_review_category and in category.
const std::uint16_t* const review_list[REVIEW_CATEGORIES] = {review_achievements, review_colony,
                                                             review_weapons, review_equipment};

// Each of the 17 line slots has a print offset and the top and bottom of its click band. Slot 1,
// for example, prints at 29 and takes clicks from 27 to 39. Every category's header shares these
// arrays.
const std::int16_t tech_review_list_y[17] = {16,  29,  42,  55,  68,  81,  94,  107, 120,
                                             133, 146, 159, 172, 185, 198, 211, 224};
const std::int16_t tech_review_field_y1[17] = {0,   27,  40,  53,  66,  79,  92,  105, 118,
                                               131, 144, 157, 170, 183, 196, 209, 222};
const std::int16_t tech_review_field_y2[17] = {26,  39,  52,  65,  78,  91,  104, 117, 130,
                                               143, 156, 169, 182, 195, 208, 221, 234};

// One entry array and one header per category, all built when a visit starts, so a category switch
// only redraws.
s_list_entry entries[REVIEW_CATEGORIES][kEntries];
s_list_header headers[REVIEW_CATEGORIES];
// The caller's picture array. Entries 0 and 1 are drawn where the page buttons sit, 2 and 3 are
// those buttons, and 4 to 7 are the category buttons.
std::uint8_t** review_pictures = nullptr;
// The entry whose application the three panels describe. It is null while the current category has
// no entries.
s_list_entry* selected = nullptr;
// The item field last turned into a selection, so resting the pointer on it does not redraw every
// frame. It is -1 after a page change so any field counts again.
int review_last_field = -1;
// Set when the panels must be redrawn. Only Draw_Pending_Description clears it, and only after
// drawing.
bool review_update = false;
// Field numbers of the current page's items, which tell item fields apart from the buttons.
int first_item_field = 0, last_item_field = 0;
std::uint8_t* app_picture = nullptr;
// What the picture panel shows while no application is selected.
std::uint8_t* empty_app_picture = nullptr;
// The screen_seg fill level just above the empty picture. It stays -1 until the first application
// picture of a visit is loaded.
std::int32_t app_picture_mark = -1;
// The category button's variable (fields keep its address).
std::int16_t category = 0;
// The description and the name are printed into bitmaps of their panels'
// size, so that a long text ends at the panel's edge.
constexpr int kDescriptionWidth = 180, kDescriptionHeight = 150;
constexpr int kNameWidth = 180, kNameHeight = 48;
std::uint8_t* review_description_bitmap = nullptr;
std::uint8_t* review_name_bitmap = nullptr;

// Takes a blank w by h bitmap from screen_seg. When the block has no room it returns null, and
// Draw_Description then leaves out the name and description.
std::uint8_t* Review_Bitmap(int w, int h) {
  std::uint8_t* b = Allocate_Next_Block(
      screen_seg, Get_Bitmap_Size(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)));
  if (b != nullptr)
    Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), b);
  return b;
}

// The list's item printer: the application's name as a left-justified paragraph 197 wide.
void Print_Tech_Review_Item(int x, int y, int application) {
  char name[96];
  Technology_Applications_Name_To(PLAYER_NUM, application, name, sizeof name);
  Print_Formatted_Paragraph(x, y, 197, name, JUSTIFY_LEFT);
}

// The reset zeroes every field this code does not set. Slots 0 to 3 of colors share one colour,
// and slot 4 takes another.
void Set_Up_Review_Header(s_list_header* h) {
  *h = s_list_header{};
  h->x = 223;
  h->y = 64;
  h->width = 187;
  h->bottom = 409;
  h->line_offsets = tech_review_list_y;
  h->field_tops = tech_review_field_y1;
  h->field_bottoms = tech_review_field_y2;
  h->offset_count = 17;
  h->gap = 6;
  h->head_font = 3;
  h->item_font = 2;
  h->item_printer = Print_Tech_Review_Item;
  h->indent = 10;
  h->arrow_color = 191;
  h->selected_colors = info_high_color;
  for (int k = 0; k < 4; ++k) h->colors[k] = info_normal_color;
  h->colors[4] = info_tok_hack_color;
}

// The selected application's picture, name and description.
void Draw_Description() {
  // Drawing goes to the off page; Draw_Pending_Description copies it onward.
  Set_Page_Off();
  for (int k = 1; k < 4; ++k) Draw_Drop_Area(tech_review_drops[k]);
  Fill(433, 115, 612, 253, 0);
  // With no entry, or an entry without items, only the blank picture is drawn. The name and
  // description panels stay as empty frames.
  if (selected == nullptr || selected->item_count == 0) {
    if (empty_app_picture != nullptr) Draw(433, 115, empty_app_picture);
    return;
  }
  // selected_item is clamped to the item array, so an index past its end reads the last slot.
  const int application =
      selected->item_ids[std::min<int>(selected->selected_item, LIST_MAX_ITEMS - 1)];
  // Each application's picture takes the place of the one before.
  if (app_picture_mark < 0) app_picture_mark = Block_Used(screen_seg);
  // Rewinding to the mark before each load makes every picture reuse the same space, so browsing
  // many applications does not grow screen_seg.
  Set_Block_Used(screen_seg, app_picture_mark);
  app_picture = Far_Reload_Next(APP_PICS_ARCHIVE, application, screen_seg);
  if (app_picture != nullptr) {
    // A picture may bring colours of its own.
    Draw_Palette(app_picture);
    Draw(433, 115, app_picture);
  }
  // Both bitmaps are blanked before printing so no text of the previous application remains.
  // Without an entry, the description stays blank.
  if (review_description_bitmap == nullptr || review_name_bitmap == nullptr) return;
  Create_Blank_Bitmap(kDescriptionWidth, kDescriptionHeight, review_description_bitmap);
  Create_Blank_Bitmap(kNameWidth, kNameHeight, review_name_bitmap);
  s_help_entry help;
  if (Load_Help_Entry(application, &help)) {
    Set_Font_Style(2, info_normal_color);
    Print_Formatted_Paragraph_To_Bitmap(2, 4, 173, help.body, JUSTIFY_LEFT,
                                        review_description_bitmap);
  }
  char name[96];
  Technology_Applications_Name_To(review_player, application, name, sizeof name);
  Set_Font_Style(4, info_normal_color);
  Print_Centered_To_Bitmap(88, 12, name, review_name_bitmap);
  Draw(434, 264, review_description_bitmap);
  Draw(434, 60, review_name_bitmap);
}

// The selected application's description drawn into the page and its
// background when it is due.
void Draw_Pending_Description() {
  // An empty category draws nothing and leaves the flag set.
  if (!review_update || headers[tech_review_category].entry_count == 0) return;
  Draw_Description();
  Copy_Off_To_Back();
  // Cleared only after the copy, so a request made while drawing is not lost.
  review_update = false;
}

// Run as the auto function while the subscreen is up. It moves the selection to the item under an
// idle pointer and draws what that requires.
void Draw_Tech_Review_Subscreen() {
  s_list_header& h = headers[tech_review_category];
  // A selection is taken only with no mouse button down and no redraw pending, so each change is
  // drawn before the next one is read.
  if (Mouse_Button() == 0 && !review_update) {
    const int field = Scan_Input();
    if (field > 0 && field >= first_item_field && field <= last_item_field &&
        field != review_last_field) {
      selected = Set_Selected_List_Entry(&h, field);
      review_last_field = field;
      review_update = true;
    }
  }
  Draw_Pending_Description();
  // Read again after drawing, so the highlight follows whatever entry the list code now holds as
  // selected.
  selected = Get_Selected_List_Entry(&h);
  Set_Page_Off();
  if (selected != nullptr && h.entry_count > 0) Display_Selected_List_Text(&h, selected);
  Cycle_Info_Highlight();
}

// Redraws the list panel for the current category and page and rebuilds its item fields.
// Clear_Fields_Above(next) first drops the previous page's item fields, which were added after the
// next button.
void Draw_List_Page(int previous, int next) {
  s_list_header& h = headers[tech_review_category];
  Set_Page_Off();
  Draw_Drop_Area(tech_review_drops[0]);
  if (review_pictures[0] != nullptr) Draw(410, 65, review_pictures[0]);
  if (review_pictures[1] != nullptr) Draw(410, 395, review_pictures[1]);
  Display_List_Page(&h);
  Clear_Fields_Above(next);
  first_item_field = Get_Field_Counter();
  last_item_field = Add_Fields_To_List_Page(&h);
  Set_List_Up_Down_Field_Drawing(&h, previous, next);
  selected = Get_Selected_List_Entry(&h);
  // A list without a selection falls back to the first item field of the page.
  if (selected == nullptr && h.entry_count > 0) {
    selected = Set_Selected_List_Entry(&h, first_item_field);
  }
  review_update = true;
  review_last_field = -1;
  // The page is shown with its description (a fade-in or the blinds
  // reveal it whole), not with the description coming a frame later.
  Draw_Pending_Description();
}

}  // namespace

// Builds one entry per heading that has at least one known application, in table order. If no
// application under the first heading is known, the second heading rewrites slot 0. When a new
// entry would reach capacity, the walk stops and later headings are dropped. Items past
// LIST_MAX_ITEMS in one entry are skipped.
void Init_Tech_Review_List(s_list_header* list, s_list_entry* out, int capacity, int category) {
  if (category < 0 || category >= REVIEW_CATEGORIES || capacity <= 0) return;
  // Clamping keeps an out-of-range review_player inside the player array.
  const s_player& p = player[std::clamp<int>(review_player, 0, MAX_PLAYERS - 1)];
  int n = 0;
  out[0] = s_list_entry{};
  bool have = false;
  for (const std::uint16_t* w = review_list[category]; (*w & END) == 0; ++w) {
    if ((*w & HEADING) != 0) {
      if (have && out[n].item_count > 0) {
        if (n + 1 >= capacity) break;
        ++n;
      }
      out[n] = s_list_entry{};
      std::snprintf(out[n].head_text, LIST_HEAD_TEXT, "%s", Info_Text(*w & 0xFF, true));
      out[n].head_number = static_cast<std::int16_t>(*w & 0xFF);
      have = true;
      continue;
    }
    const int a = *w & 0xFF;
    // Applications before any heading, outside the application range, or not yet known are left
    // out.
    if (!have || a >= NUM_TECH_APPLICATIONS || p.tech_app[a] != TECH_KNOWN) continue;
    s_list_entry& e = out[n];
    if (e.item_count >= LIST_MAX_ITEMS) continue;
    e.item_ids[e.item_count] = static_cast<std::uint8_t>(a);
    e.item_colors[e.item_count] = TECH_KNOWN;
    ++e.item_count;
  }
  // The last slot counts only if it got items. Three filled entries followed by an empty heading,
  // for example, end with n = 3 and count = 3.
  int count = n + (have && out[n].item_count > 0 ? 1 : 0);
  list->entries = out;
  list->entry_count = static_cast<std::uint8_t>(count);
  Init_List_Data(list);
}

// Runs one visit of the review for player_index. It returns the input below first_field that
// closed it, or 0.
int _Tech_Review_Subscreen(std::uint8_t** pics, int first_field, int player_index) {
  review_pictures = pics;
  // The two bitmaps and then the empty picture are taken from screen_seg. Resetting the mark
  // afterwards places the first application picture above them.
  review_description_bitmap = Review_Bitmap(kDescriptionWidth, kDescriptionHeight);
  review_name_bitmap = Review_Bitmap(kNameWidth, kNameHeight);
  empty_app_picture = Far_Reload_Next(APP_PICS_ARCHIVE, 0, screen_seg);
  app_picture_mark = -1;
  review_player = static_cast<std::int16_t>(player_index);
  for (int c = 0; c < REVIEW_CATEGORIES; ++c) {
    Set_Up_Review_Header(&headers[c]);
    Init_Tech_Review_List(&headers[c], entries[c], kEntries, c);
    if (headers[c].entry_count > 0) {
      // Each non-empty category opens on its first entry and first item.
      entries[c][0].selected = 1;
      entries[c][0].selected_item = 0;
    }
  }
  // Buttons write into this copy; the loop compares it with tech_review_category to see a switch.
  category = tech_review_category;
  for (int c = 0; c < REVIEW_CATEGORIES; ++c) {
    Add_Multi_Button_Field(category_x[c], 427, "", pics[4 + c], &category, c, "",
                           SOUND_BUTTON_CLICK);
  }
  const int previous = Add_Button_Field(410, 65, "", pics[2], "", SOUND_BUTTON_CLICK);
  const int next = Add_Button_Field(410, 395, "", pics[3], "", SOUND_BUTTON_CLICK);
  Set_Page_Off();
  Subscreen_Title(DT_REVIEW_TITLE);
  for (const s_drop_area& a : tech_review_drops) Draw_Drop_Area(a);
  Fill(433, 115, 612, 253, 0);
  if (empty_app_picture != nullptr) Draw(433, 115, empty_app_picture);
  Assign_Auto_Function(Draw_Tech_Review_Subscreen, 2);
  Draw_List_Page(previous, next);
  Introduce_Subscreen();
  int closing = 0;
  Run_Info_Loop([&](int input) {
    // Fields numbered below first_field lie outside the subscreen, and any of them closes it.
    if (input < first_field) {
      // The description asked for last is shown before the page goes.
      tech_review_category = category;
      closing = input;
      Draw_Pending_Description();
      Set_Page_Off();
      Toggle_Pages();
      return Loop_Step::kLeave;
    }
    s_list_header& h = headers[tech_review_category];
    if (input == previous || input == next) {
      // The page is redrawn only when the list really moved to another page.
      if ((input == next ? Next_List_Page(&h) : Previous_List_Page(&h)) != 0) {
        Draw_List_Page(previous, next);
        Introduce_Subscreen();
      }
    } else if (category != tech_review_category) {
      tech_review_category = category;
      Draw_List_Page(previous, next);
      Introduce_Subscreen();
    }
    return Loop_Step::kNext;
  });
  return closing;
}

// Shows the local player's review, using pictures from index 12 of cur_plyr_ptr_pictures, so the
// category buttons take entries 16 to 19.
int Tech_Review_Subscreen(int first_field) {
  race_report_tok_hack = 1;
  const int closing = _Tech_Review_Subscreen(cur_plyr_ptr_pictures + 12, first_field, PLAYER_NUM);
  race_report_tok_hack = 0;
  return closing;
}
