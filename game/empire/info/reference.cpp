// The reference pages: the help categories and the how-to topics of the
// language's help archive; a category lists its topics by title beside the
// chosen topic's text, a how-to topic shows its text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/paragraph.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Which reference page to show: 0 is the main lists, 1 is a category and 2 is a how-to topic.
// Info_Screen sets it to 0 on entry.
std::int16_t g_reference_screen_type = 0;
// A category number for page 1, or a help record for page 2.
std::int16_t g_reference_ix = 0;
std::int16_t reference_page_shown = -1;
std::int16_t reference_topic_shown = -1;

namespace {

// A topic record is 84 bytes: an 80-byte title followed by a 4-byte help record number.
constexpr int kTopicRecord = 84;
constexpr int kTitle = 81;
// The width of a main page entry, "^ " included.
constexpr int kMainText = 48;
// The how-to column shows at most 16 topics.
constexpr int kShownTopics = 16;
// The highlight colour the hovered entry is printed in pulses between a dark
// and a bright green (6-bit components).
constexpr s_drop_area reference_drops[4] = {
    {218, 60, 414, 86}, {218, 93, 414, 413}, {418, 60, 613, 86}, {418, 93, 613, 413}};
// On a category page these are the title band, the topic list and the text.
constexpr s_drop_area category_drops[3] = {
    {218, 60, 613, 86}, {218, 93, 414, 413}, {418, 93, 613, 413}};
constexpr s_drop_area how_to_drops[2] = {{218, 60, 610, 86}, {218, 93, 610, 416}};
// Each list entry is laid out on these offsets: its line and field top at 0 and its field bottom
// at 17.
const std::int16_t category_indent_y[2] = {0, 17};
// The chosen topic's title and text are laid out in a bitmap of their place
// beside the list, which cuts a text longer than the place.
constexpr int kTextX = 422, kTextY = 96;
constexpr int kTextWidth = 190, kTextHeight = 314;
// Lines wrap 4 pixels short of the bitmap's width.
constexpr int kTextLineWidth = 186;
constexpr int kTopicTitleY = 24, kTopicBodyY = 64;

char g_category_str[REFERENCE_CATEGORIES][kMainText];
char g_how_to_str[REFERENCE_CATEGORIES][kMainText];
std::int16_t category_numbers[REFERENCE_CATEGORIES];
// The help record of each listed how-to topic, in the order of g_how_to_str.
std::int32_t how_to_records[REFERENCE_CATEGORIES];
int category_count = 0, how_to_count = 0;
// Category fields follow each other from g_first_category_field, and how-to fields from
// g_first_how_to_field, so a field number minus the first gives the entry.
int g_first_category_field = 0, g_first_how_to_field = 0;
// Font 3 for German and French, 4 otherwise. It is chosen when the main page is drawn and reused
// by the per-frame highlight.
int main_font = 4;

s_list_entry topic_entries[REFERENCE_TOPICS];
std::int32_t topic_records[REFERENCE_TOPICS];
char topic_titles[REFERENCE_TOPICS][kTitle];
s_list_header g_category_header;
// The fields the current list page added. last is first - 1 when the list is empty.
int first_topic_field = 0, last_topic_field = 0;
// The field whose topic was last selected by hovering, so staying over it does not redraw the
// text.
int last_field = -1;
// Set when the chosen topic's text must be drawn again on the next frame.
bool update = false;
// The text bitmap, taken from screen_seg and freed by Info_Screen's cut back when the subscreen
// ends.
std::uint8_t* g_bitmap1_p = nullptr;

const Initial_Values initial_reference{g_reference_screen_type, g_reference_ix,
                                       reference_page_shown, reference_topic_shown, g_bitmap1_p};

bool Small_Font_Language() {
  return settings.language == LANGUAGE_GERMAN || settings.language == LANGUAGE_FRENCH;
}

// The how-to page is drawn once when shown; nothing is redrawn each frame.
void Draw_Reference_How_To_Subscreen() {}

// Each frame, reprints the entry under the pointer in the high colour over its normal print and
// pulses the highlight colour.
void Draw_Reference_Main_Subscreen() {
  const int field = Scan_Input();
  Set_Font_Style(main_font, info_high_color);
  Set_Page_Off();
  const int c = field - g_first_category_field;
  // Field 0 means no field, and the range check keeps the pointer over a how-to or a frame field
  // from matching a category.
  if (field > 0 && c >= 0 && c < category_count) Print(221, 100 + 20 * c, g_category_str[c]);
  const int h = field - g_first_how_to_field;
  if (field > 0 && h >= 0 && h < how_to_count) Print(421, 100 + 20 * h, g_how_to_str[h]);
  Cycle_Info_Highlight();
}

int Reference_Main_Subscreen(int first_field) {
  Set_Page_Off();
  for (const s_drop_area& a : reference_drops) Draw_Drop_Area(a);
  Set_Font_Style(4, info_normal_color);
  Print(224, 67, Info_Text(DT_CATEGORIES));
  Print(424, 67, Info_Text(DT_HOW_TO));
  main_font = Small_Font_Language() ? 3 : 4;
  Set_Font_Style(main_font, info_normal_color);
  category_count = Offered_Reference_Categories(category_numbers);
  g_first_category_field = Get_Field_Counter();
  for (int k = 0; k < category_count; ++k) {
    std::snprintf(g_category_str[k], kMainText, "^ %.*s", kMainText - 3,
                  help_category_labels[category_numbers[k]]);
    Print(221, 100 + 20 * k, g_category_str[k]);
    // The hidden field spans 20 rows around the text, from 98 to 118, so the rows meet without
    // gaps.
    Add_Hidden_Field(221, 98 + 20 * k, 411, 118 + 20 * k, "", -1);
  }
  static char titles[REFERENCE_TOPICS][kTitle];
  how_to_count =
      std::min(Reference_Topics(HOW_TO_LIST, titles, how_to_records, REFERENCE_CATEGORIES, false),
               kShownTopics);
  g_first_how_to_field = Get_Field_Counter();
  for (int k = 0; k < how_to_count; ++k) {
    std::snprintf(g_how_to_str[k], kMainText, "^ %.*s", kMainText - 3, titles[k]);
    Print(421, 100 + 20 * k, g_how_to_str[k]);
    Add_Hidden_Field(421, 98 + 20 * k, 611, 118 + 20 * k, "", -1);
  }
  Reset_Cycle_Palette_Color();
  Assign_Auto_Function(Draw_Reference_Main_Subscreen, 2);
  Introduce_Subscreen();
  int closing = 0;
  Run_Info_Loop([&](int input) {
    if (input < first_field) {
      closing = input;
      return Loop_Step::kLeave;
    }
    const int c = input - g_first_category_field;
    if (c >= 0 && c < category_count) {
      g_reference_ix = category_numbers[c];
      // Leaving with closing 0 makes Info_Screen loop, and Reference_Subscreen then opens the
      // chosen page.
      g_reference_screen_type = 1;
      return Loop_Step::kLeave;
    }
    const int h = input - g_first_how_to_field;
    if (h >= 0 && h < how_to_count) {
      g_reference_ix = static_cast<std::int16_t>(how_to_records[h]);
      g_reference_screen_type = 2;
      return Loop_Step::kLeave;
    }
    return Loop_Step::kNext;
  });
  return closing;
}

// Clears the text area by redrawing its drop area. The chosen entry's index in topic_entries is
// the index of its record, since both were filled in the same order.
void Draw_Topic_Text() {
  Set_Page_Off();
  Draw_Drop_Area(category_drops[2]);
  // Stays -1 unless the topic's help entry loads.
  reference_topic_shown = -1;
  s_list_entry* e = Get_Selected_List_Entry(&g_category_header);
  if (e == nullptr || g_bitmap1_p == nullptr) return;
  const int k = static_cast<int>(e - topic_entries);
  s_help_entry help;
  if (k < 0 || k >= REFERENCE_TOPICS || !Load_Help_Entry(topic_records[k], &help)) return;
  reference_topic_shown = static_cast<std::int16_t>(topic_records[k]);
  // The bitmap is blanked first so the previous topic's text does not show through.
  Create_Blank_Bitmap(kTextWidth, kTextHeight, g_bitmap1_p);
  Set_Font_Style(4, info_normal_color);
  Print_1_Or_More_Lines_Centered_To_Bitmap(0, kTopicTitleY, kTextLineWidth, help.title,
                                           g_bitmap1_p);
  Set_Font_Style(3, info_normal_color);
  Print_Formatted_Paragraph_To_Bitmap(0, kTopicBodyY, kTextLineWidth, help.body, JUSTIFY_FULL,
                                      g_bitmap1_p);
  Draw(kTextX, kTextY, g_bitmap1_p);
}

void Draw_Reference_Category_Subscreen() {
  s_list_header& h = g_category_header;
  // The selection follows the pointer only while no button is held and no text is waiting to be
  // drawn.
  if (Mouse_Button() == 0 && !update) {
    const int field = Scan_Input();
    if (field > 0 && field >= first_topic_field && field <= last_topic_field &&
        field != last_field) {
      Set_Selected_List_Entry(&h, field);
      last_field = field;
      update = true;
    }
  }
  if (update) {
    Draw_Topic_Text();
    // Copying to the back page keeps the new text there as well as on the drawn page.
    Copy_Off_To_Back();
    update = false;
  }
  Set_Page_Off();
  s_list_entry* e = Get_Selected_List_Entry(&h);
  if (e != nullptr) Display_Selected_List_Text(&h, e);
  Cycle_Info_Highlight();
}

int Reference_Category_Subscreen(int first_field, std::uint8_t** pics) {
  // A category number out of range is clamped to 1 to REFERENCE_CATEGORIES.
  const int n = std::clamp<int>(g_reference_ix, 1, REFERENCE_CATEGORIES);
  Set_Page_Off();
  Draw_Drop_Area(category_drops[0]);
  char title[kTitle + TEMPLATE_RECORD_SIZE];
  std::snprintf(title, sizeof title, "%s%s", Info_Text(DT_CATEGORY_PAGE),
                help_category_labels[n] != nullptr ? help_category_labels[n] : "");
  Set_Font_Style(4, info_normal_color);
  Print_Centered(416, 67, title);
  g_bitmap1_p = Allocate_Next_Block(screen_seg, Get_Bitmap_Size(kTextWidth, kTextHeight));
  // Topics are listed by title in order, with their records swapped along with them.
  const int count = Reference_Topics(n, topic_titles, topic_records, REFERENCE_TOPICS, true);
  s_list_header& h = g_category_header;
  h = s_list_header{};
  h.x = 223;
  h.y = 96;
  h.width = 175;
  h.bottom = 410;
  h.line_offsets = h.field_tops = category_indent_y;
  h.field_bottoms = category_indent_y + 1;
  h.offset_count = 2;
  h.head_font = h.item_font = 3;
  h.selected_colors = info_high_color;
  for (auto& c : h.colors) c = info_normal_color;
  for (int k = 0; k < count; ++k) {
    topic_entries[k] = s_list_entry{};
    std::snprintf(topic_entries[k].head_text, LIST_HEAD_TEXT, "%.*s", LIST_HEAD_TEXT - 1,
                  topic_titles[k]);
    topic_entries[k].head_number = static_cast<std::int16_t>(k);
    topic_entries[k].item_count = 1;
  }
  h.entries = topic_entries;
  h.entry_count = static_cast<std::uint8_t>(count);
  Init_List_Data(&h);
  const int back = Add_Button_Field(386, 427, "", pics[21], "", SOUND_BUTTON_CLICK);
  const int previous = Add_Button_Field(398, 96, "", pics[14], "", SOUND_BUTTON_CLICK);
  const int next = Add_Button_Field(398, 396, "", pics[15], "", SOUND_BUTTON_CLICK);
  Reset_Cycle_Palette_Color();
  Assign_Auto_Function(Draw_Reference_Category_Subscreen, 2);
  // Back or a tab leads to the main page next time, unless a redraw request below sets the
  // category again.
  g_reference_screen_type = 0;
  for (;;) {
    Set_Page_Off();
    Draw_Drop_Area(category_drops[1]);
    Draw_Drop_Area(category_drops[2]);
    if (pics[12] != nullptr) Draw(398, 96, pics[12]);
    if (pics[13] != nullptr) Draw(398, 396, pics[13]);
    if (count > 0) Display_List_Page(&h);
    // Drops the previous list page's topic fields and keeps back, previous and next.
    Clear_Fields_Above(next);
    first_topic_field = Get_Field_Counter();
    // With no topics the range is first - 1 below first, so no field matches it.
    last_topic_field = count > 0 ? Add_Fields_To_List_Page(&h) : first_topic_field - 1;
    Set_List_Up_Down_Field_Drawing(&h, previous, next);
    // The topic under the pointer, else the page's first: a page shown again
    // does not keep the one last pointed at on it.
    if (count > 0 && Set_Selected_List_Entry(&h, Scan_Input()) == nullptr) {
      Set_Selected_List_Entry(&h, first_topic_field);
    }
    update = count > 0;
    last_field = -1;
    Introduce_Subscreen();
    // What closes the subscreen; none when a new page is shown.
    int closing = -1;
    const bool redraw = Run_Info_Loop([&](int input) {
      // Back returns 0, which leads to the main page because the page type is now 0. A frame field
      // is returned as it is.
      if (input < first_field || input == back) {
        closing = input == back ? 0 : input;
        return Loop_Step::kLeave;
      }
      if (input == previous || input == next) {
        const bool new_page = (input == next ? Next_List_Page(&h) : Previous_List_Page(&h)) != 0;
        // A changed page leaves the inner loop with closing still -1, so the outer loop draws the
        // new page.
        if (new_page) return Loop_Step::kLeave;
      }
      return Loop_Step::kNext;
    });
    if (redraw) {
      // The same category comes back with the whole screen.
      g_reference_screen_type = 1;
      return 0;
    }
    // -1 means a new list page, and anything else closes the subscreen.
    if (closing >= 0) return closing;
  }
}

int Reference_How_To_Subscreen(int first_field, std::uint8_t** pics) {
  Set_Page_Off();
  for (const s_drop_area& a : how_to_drops) Draw_Drop_Area(a);
  s_help_entry help;
  // A record that fails to load leaves a zeroed entry for the title and text.
  if (g_reference_ix < 0 || !Load_Help_Entry(g_reference_ix, &help))
    std::memset(&help, 0, sizeof help);
  char title[kTitle + TEMPLATE_RECORD_SIZE];
  std::snprintf(title, sizeof title, "%s%s", Info_Text(DT_HOW_TO_PAGE), help.title);
  Set_Font_Style(4, info_normal_color);
  Print_Centered(414, 67, title);
  Set_Font_Style(Small_Font_Language() ? 3 : 4, info_normal_color);
  Print_Formatted_Paragraph(224, 99, 381, help.body, JUSTIFY_FULL);
  const int back = Add_Button_Field(386, 427, "", pics[21], "", SOUND_BUTTON_CLICK);
  Assign_Auto_Function(Draw_Reference_How_To_Subscreen, 2);
  g_reference_screen_type = 0;
  Introduce_Subscreen();
  int closing = 0;
  // After a redraw the same page comes back with the whole screen.
  if (Run_Info_Loop([&](int input) {
        // Any input leaves the page. Back and fields of this page give 0, so Info_Screen loops to
        // the main page.
        closing = input < first_field && input != back ? input : 0;
        return Loop_Step::kLeave;
      }))
    g_reference_screen_type = 2;
  return closing;
}

}  // namespace

int Offered_Reference_Categories(std::int16_t* numbers) {
  int n = 0;
  for (int c = 1; c <= REFERENCE_CATEGORIES; ++c) {
    // A labelled category 15 lists the how-to topics as well.
    const char* label = help_category_labels[c];
    // Only categories with a label are offered, and a label whose first byte is '9' or below is
    // skipped. The numbers come out in ascending order.
    if (label == nullptr || static_cast<unsigned char>(label[0]) <= '9') continue;
    numbers[n++] = static_cast<std::int16_t>(c);
  }
  return n;
}

int Reference_Topics(int entry, char titles[][81], std::int32_t* records, int capacity,
                     bool sorted) {
  const char* archive = Get_Help_Lbx_Name();
  // An entry outside 1 to REFERENCE_CATEGORIES gives no topics.
  if (entry < 1 || entry > REFERENCE_CATEGORIES) return 0;
  const int count = std::min<int>(Get_Farload_Data_Record_Count(archive, entry), capacity);
  for (int r = 0; r < count; ++r) {
    std::uint8_t raw[kTopicRecord];
    Farload_Data_Static(archive, entry, raw, static_cast<std::uint32_t>(r), 1, kTopicRecord);
    // The title is cut at 80 characters and always ends in a zero.
    std::memcpy(titles[r], raw, kTitle - 1);
    titles[r][kTitle - 1] = '\0';
    std::memcpy(&records[r], raw + 80, sizeof records[r]);
  }
  if (sorted) {
    // A bubble sort, running count passes over neighbouring pairs. Equal titles keep their order,
    // and each record moves with its title.
    for (int pass = 0; pass < count; ++pass) {
      for (int i = 0; i + 1 < count; ++i) {
        if (std::strcmp(titles[i], titles[i + 1]) <= 0) continue;
        char t[kTitle];
        std::memcpy(t, titles[i], kTitle);
        std::memcpy(titles[i], titles[i + 1], kTitle);
        std::memcpy(titles[i + 1], t, kTitle);
        std::swap(records[i], records[i + 1]);
      }
    }
  }
  return count;
}

namespace {

// The topics of every category and the how-to list, as the help archive in
// use lists them.
void List_Reference_Help(std::vector<int>& records) {
  // Holds every title of one category while its records are listed.
  static char titles[REFERENCE_TOPICS][kTitle];
  std::int32_t topics[REFERENCE_TOPICS];
  for (int c = 1; c <= REFERENCE_CATEGORIES; ++c) {
    const int count = Reference_Topics(c, titles, topics, REFERENCE_TOPICS, false);
    for (int k = 0; k < count; ++k) records.push_back(topics[k]);
  }
}
Help_Records_Registration reference_help("info screen reference", List_Reference_Help,
                                         Help_Records_Named_By::kArchive);

}  // namespace

int Reference_Subscreen(int first_field) {
  Set_Page_Off();
  Subscreen_Title(DT_REFERENCE_TITLE);
  // Records the page shown. An unknown page type shows only the title and returns 0.
  reference_page_shown = g_reference_screen_type;
  switch (g_reference_screen_type) {
    case 0:
      Reference_Help();
      return Reference_Main_Subscreen(first_field);
    case 1:
      Ref_Category_Help();
      return Reference_Category_Subscreen(first_field, cur_plyr_ptr_pictures);
    case 2:
      Ref_How_To_Help();
      return Reference_How_To_Subscreen(first_field, cur_plyr_ptr_pictures);
    default:
      return 0;
  }
}
