// The research panel's contents: what each area offers, its cost and lines,
// the selection among the lines, the area lists and the raised levels of the
// repeatable fields while the panel is open.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "game/empire/research/tech_panel.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/sounds.h"

// The start of each group's chain of fields, followed through Next_Field_In_Group. A start of 0
// ends the walk at once, so such a group offers and lists nothing.
const std::int16_t first_field_in_group[TECH_GROUPS] = {0, 18, 55, 57, 29, 7, 22, 28, 10, 74};
// The tech group that each of the eight entries shows.
const std::int16_t entry_to_group[TECH_ENTRIES] = {4, 2, 6, 8, 7, 1, 3, 5};
const std::int16_t app_name_y[TECH_CHOICES + 1] = {19, 34, 49, 64, 79};
// The top and bottom of each line's click field, relative to the entry's top plus kLineTop.
const std::int16_t tech_field_y1[TECH_CHOICES] = {0, 34, 49, 64};
const std::int16_t tech_field_y2[TECH_CHOICES] = {33, 48, 63, 78};

namespace {

struct s_entry_xy {
  std::int16_t x, y;
};
// Entry corners in select mode; tech_change_pos is used when the mode is TECH_MODE_CHANGE.
constexpr s_entry_xy tech_select_pos[TECH_ENTRIES] = {
    {176, 30}, {403, 31}, {176, 135}, {403, 135}, {176, 240}, {403, 240}, {176, 347}, {403, 347}};
constexpr s_entry_xy tech_change_pos[TECH_ENTRIES] = {{95, 30},  {322, 31},  {95, 135}, {322, 135},
                                                      {95, 240}, {322, 240}, {95, 347}, {322, 347}};
// Added to g_scrn_x to give the entry's list window position.
constexpr std::int16_t list_window_x_offsets[TECH_ENTRIES] = {205, 6, 205, 6, 205, 6, 205, 6};
constexpr int kLineTop = 21;
constexpr int kEntryLineWidth = 218;
// Colour indexes of the area list.
constexpr std::uint8_t kListOffered = 1;
constexpr std::uint8_t kListOpen = 2;
constexpr std::uint8_t kListKnown = 3;
constexpr std::uint8_t kListResearching = 4;
// A hyper field raised above this level is listed as known and so leaves the area list.
constexpr int kHyperLevelShown = 20;

// The player's hyper levels from Save_Hyper_Tech_Values, which Restore_Hyper_Tech_Values writes
// back.
std::uint8_t saved_hyper_advanced_tech[8];

bool Valid_App(int a) {
  // Application 0 is left out, so it can mark the "none" line.
  return a > 0 && a < NUM_TECH_APPLICATIONS;
}

// The text cut to the entry's room.
void Copy_Tech_Text(char* out, const char* text) {
  const char* from = text != nullptr ? text : "";
  const std::size_t n = std::min(std::strlen(from), static_cast<std::size_t>(TECH_TEXT - 1));
  std::memcpy(out, from, n);
  out[n] = 0;
}

// Precondition: choice_count is below TECH_CHOICES, because it indexes the line arrays. The
// caller's loop keeps this rule.
void Add_Line(s_tech_entry& e, const char* name, int application) {
  const int k = e.choice_count;
  Copy_Tech_Text(e.choice_names[k], name);
  e.choice_apps[k] = static_cast<std::int16_t>(application);
  e.choice_fields[k] = static_cast<std::int16_t>(
      Add_Hidden_Field(e.x, e.y + tech_field_y1[k] + kLineTop, e.x + kEntryLineWidth,
                       e.y + tech_field_y2[k] + kLineTop, "", SOUND_WINDOW_CLICK));
  ++e.choice_count;
}

// The first field of the group that can be researched now and is not the
// one being researched, 0 when none.
int Offered_Field(const s_player& pl, int group) {
  int f = first_field_in_group[group];
  // The step bound stops the walk even if the next links form a loop. A field of 0 or one out of
  // range ends the chain.
  for (int steps = 0; f > 0 && f < NUM_TECH_FIELDS && steps < NUM_TECH_FIELDS; ++steps) {
    if (pl.tech_field[f] == TECH_FIELD_OPEN && f != pl.research_field) return f;
    f = Next_Field_In_Group(f);
  }
  return 0;
}

}  // namespace

int Next_Field_In_Group(int field) {
  // Returns 0 for the end of a chain and for any next link out of range, so callers can stop on 0
  // alone.
  if (field <= 0 || field >= NUM_TECH_FIELDS) return 0;
  const int next = technology_fields[field].next;
  return next > 0 && next < NUM_TECH_FIELDS ? next : 0;
}

bool Tech_All_Applications(int player_index, int field) {
  return Field_Is_Gray_Box(field) || player[player_index].race_specials[RACE_TRAIT_CREATIVE] == 1;
}

const char* Tech_Cost_Suffix() {
  switch (settings.language) {
    case LANGUAGE_GERMAN:
      return " FP";
    case LANGUAGE_ITALIAN:
      return " PR";
    default:
      return " RP";
  }
}

void Format_Tech_Cost(std::int32_t cost, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), "%i%s", static_cast<int>(cost),
                Tech_Cost_Suffix());
}

std::int32_t New_Get_Tech_Cost(int number, bool is_application, int player_index) {
  int field = number;
  if (is_application) {
    if (number < 0 || number >= NUM_TECH_APPLICATIONS) return 0;
    field = technology_applications[number].field;
  }
  // An application costs the same as its field.
  return Player_Research_Cost(player_index, field);
}

std::int32_t Get_Tech_Cost(int number, int kind, int player_index) {
  return New_Get_Tech_Cost(number, kind == TECH_LIST_APPLICATION, player_index);
}

bool Crack_Tech_Select_List_Entry(std::uint16_t word, int* number, int* kind, int* flag) {
  *number = word & 0x1FF;
  *kind = word & 0x3000;
  *flag = (word >> 14) & 1;
  // The number is the low 9 bits, so at most 511. The kind keeps bits 12-13 in place, and the flag
  // is bit 14. For example, 0x5005 gives number 5, kind 0x1000 and flag 1. A zero word counts as
  // no entry.
  return word != 0;
}

int Get_Parent_Index(int index, const std::uint16_t* words) {
  while (index > 0 && (words[index] == 0 || (words[index] & 0x4000) != 0)) --index;
  return std::max(index, 0);
}

// Bubble sort by falling cost that moves each number along with its cost. Equal costs keep their
// order, because only a strictly higher later cost swaps. Each pass ends at its last swap, so a
// count of 1 or less does nothing.
void Sort_Tech_List_By_Cost(std::int16_t* numbers, std::int32_t* costs, int first, int count) {
  int end = first + count - 1;
  while (end > first) {
    int last = first;
    for (int i = first; i < end; ++i) {
      if (costs[i] >= costs[i + 1]) continue;
      std::swap(costs[i], costs[i + 1]);
      std::swap(numbers[i], numbers[i + 1]);
      last = i;
    }
    end = last;
  }
}

void Init_Entry_Positions(s_tech_entry* entries, int mode) {
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    s_tech_entry& e = entries[k];
    // Zeroing sets choice_count to 0, which Init_Entry_Data relies on. Entries without an offered
    // field stay blank.
    std::memset(&e, 0, sizeof e);
    const s_entry_xy& p = mode == TECH_MODE_CHANGE ? tech_change_pos[k] : tech_select_pos[k];
    e.x = p.x;
    e.y = p.y;
    e.group = entry_to_group[k];
    // -1000 marks a field that does not exist yet.
    e.button_field = -1000;
    e.arrow_x = static_cast<std::int16_t>(e.x + 10);
    for (int j = 0; j < TECH_CHOICES; ++j) {
      e.choice_y[j] = static_cast<std::int16_t>(e.y + app_name_y[j] + kLineTop);
      e.choice_fields[j] = -1000;
    }
    e.list_window_x = static_cast<std::int16_t>(list_window_x_offsets[k] + g_scrn_x);
  }
}

// Call after Init_Entry_Positions and after the fields that go before these lines, because each
// line adds a hidden field. Returns how many entries offer a field.
int Init_Entry_Data(s_tech_entry* entries, int player_index, std::int32_t points) {
  const s_player& pl = player[player_index];
  char none[TEMPLATE_RECORD_SIZE];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_NONE_LINE, none, sizeof none);
  int offering = 0;
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    s_tech_entry& e = entries[k];
    const int f = Offered_Field(pl, e.group);
    if (f == 0) continue;
    e.field = static_cast<std::int16_t>(f);
    if (f >= FIRST_HYPER_FIELD) {
      char name[TECH_TEXT];
      // A hyper field gets a single line, whose application number is the field plus 129.
      const int app = f + 129;
      Technology_Applications_Name_To(player_index, app, name, sizeof name);
      Add_Line(e, name, app);
    } else {
      for (int a : technology_fields[f].applications) {
        // At most TECH_CHOICES offered applications are shown, in the field's order; any later
        // ones are dropped.
        if (e.choice_count >= TECH_CHOICES) break;
        if (Valid_App(a) && pl.tech_app[a] == TECH_APP_OFFERED) {
          Add_Line(e, Technology_Applications_Name(player_index, a), a);
        }
      }
      // When the field has no offered application, a single line with the archive's "none" text
      // and application 0 stands in.
      if (e.choice_count == 0) Add_Line(e, none, 0);
    }
    // Points already spent count against the cost, which never goes below 0.
    e.cost = std::max<std::int32_t>(New_Get_Tech_Cost(f, false, player_index) - points, 0);
    Format_Tech_Cost(e.cost, e.cost_text, sizeof e.cost_text);
    Copy_Tech_Text(e.field_name, Technology_Fields_Name(f));
    ++offering;
  }
  return offering;
}

// Matches a field handle, not a tech field. Every entry is cleared, and only the first entry
// holding the handle is marked. When none matches, the result is null and nothing is selected.
s_tech_entry* Set_Selected_Entry(s_tech_entry* entries, int field) {
  s_tech_entry* found = nullptr;
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    s_tech_entry& e = entries[k];
    e.selected = 0;
    if (found != nullptr) continue;
    for (int j = 0; j < e.choice_count; ++j) {
      if (e.choice_fields[j] == field) {
        e.selected = 1;
        e.selected_choice = static_cast<std::int16_t>(j);
        found = &e;
        break;
      }
    }
  }
  return found;
}

s_tech_entry* Get_Selected_Entry(s_tech_entry* entries) {
  for (int k = 0; k < TECH_ENTRIES; ++k) {
    if (entries[k].selected != 0) return &entries[k];
  }
  return nullptr;
}

void Get_Group_List(s_list_header* list, s_list_entry* entries, int player_index, int group) {
  const s_player& pl = player[player_index];
  list->entries = entries;
  int n = 0;
  int f = group >= 0 && group < TECH_GROUPS ? first_field_in_group[group] : 0;
  for (int steps = 0; f > 0 && steps < NUM_TECH_FIELDS && n < TECH_LIST_ENTRIES; ++steps) {
    std::uint8_t state = pl.tech_field[f];
    // The field under research is listed in the researching colour, whatever its state.
    if (f == pl.research_field) {
      state = kListResearching;
    } else if (f >= FIRST_HYPER_FIELD &&
               pl.hyper_advanced[f - FIRST_HYPER_FIELD] > kHyperLevelShown) {
      state = kListKnown;
    }
    bool listed = state != kListKnown;
    // A field in state 0 is listed only when one of its applications is known, and then in the
    // offered colour.
    if (state == 0) {
      listed = false;
      for (int a : technology_fields[f].applications) {
        if (Valid_App(a) && pl.tech_app[a] == TECH_KNOWN) listed = true;
      }
      state = kListOffered;
    }
    if (listed) {
      s_list_entry& e = entries[n];
      std::memset(&e, 0, sizeof e);
      std::snprintf(e.head_text, sizeof e.head_text, "%s", Technology_Fields_Name(f));
      e.head_number = static_cast<std::int16_t>(f);
      e.head_color = state;
      int items = 0;
      for (int a : technology_fields[f].applications) {
        // Applications with status 0 are left out; at most LIST_MAX_ITEMS are kept.
        if (!Valid_App(a) || pl.tech_app[a] == 0 || items >= LIST_MAX_ITEMS) continue;
        const std::uint8_t status = pl.tech_app[a];
        std::uint8_t color = status;
        if (state == kListResearching) {
          color = kListResearching;
        } else if (status == TECH_APP_OFFERED && state == kListOpen) {
          color = kListOpen;
        }
        e.item_ids[items] = static_cast<std::uint8_t>(a);
        e.item_colors[items] = color;
        ++items;
      }
      // A listed field without items is not counted, so the next field overwrites its slot.
      if (items > 0) {
        e.item_count = static_cast<std::uint8_t>(items);
        ++n;
      }
    }
    f = Next_Field_In_Group(f);
  }
  list->entry_count = static_cast<std::uint8_t>(n);
}

void Save_Hyper_Tech_Values(int player_index) {
  // Snapshot before the panel raises levels; Restore_Hyper_Tech_Values undoes those raises.
  std::memcpy(saved_hyper_advanced_tech, player[player_index].hyper_advanced,
              sizeof saved_hyper_advanced_tech);
}

void Restore_Hyper_Tech_Values(int player_index) {
  std::memcpy(player[player_index].hyper_advanced, saved_hyper_advanced_tech,
              sizeof saved_hyper_advanced_tech);
}

void Promote_Hyper_Field_Values(int player_index) {
  for (std::uint8_t& level : player[player_index].hyper_advanced) {
    // Stops at 255 so the byte does not wrap to 0.
    if (level < 255) ++level;
  }
}

void Promote_A_Hyper_Value_By_Field(int field, int player_index) {
  // Fields below the hyper range, or past all fields, are ignored.
  if (field < FIRST_HYPER_FIELD || field >= NUM_TECH_FIELDS) return;
  std::uint8_t& level = player[player_index].hyper_advanced[field - FIRST_HYPER_FIELD];
  if (level < 255) ++level;
}
