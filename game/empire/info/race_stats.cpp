// Race statistics: four panels a page with each known empire's race name,
// government and race traits (each with its help), a stamp over the
// eliminated and a page button when more than four are shown.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/model/gamedata.h"
#include "game/model/history/player_lists.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"

namespace {

// The room in the help list: the trait lines of four panels plus the three fallback regions.
constexpr int kHelpRegions = 50;
constexpr int kGovernmentHelp = 474;
constexpr int kAntiTraitHelp = 457;
constexpr int kTraitHelp = 442;
// The trait indices that print a fractional or money grade, and the index whose sign picks its
// name.
constexpr int kTraitHalfUnits = 2;
constexpr int kTraitMoney = 5;
constexpr int kTraitAnti = 15;
// Traits after this index print only their name, without a grade.
constexpr int kLastGraded = 9;
// The distance in pixels between trait lines, shared by the printing and the help regions so they
// line up.
constexpr int kLineStep = 13;
// The four panels, two by two. The right pair and the lower pair are offset 196 and 183 pixels.
constexpr s_drop_area race_stats_drops[4] = {
    {223, 60, 410, 230}, {419, 60, 606, 230}, {223, 243, 410, 413}, {419, 243, 606, 413}};
// Where each panel's text starts, a few pixels inside its drop area.
constexpr std::int16_t race_bitmap_x[4] = {226, 422, 226, 422};
constexpr std::int16_t race_bitmap_y[4] = {64, 64, 247, 247};
// One font ramp per banner, chosen by the banner's low three bits.
constexpr std::uint8_t hist_ramps[8][8] = {{0xB2, 0xC6, 0xA7, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7},
                                           {0xB2, 0xCE, 0xCB, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF},
                                           {0xB2, 0xD6, 0xD3, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7},
                                           {0xB2, 0xDE, 0xDB, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF},
                                           {0xB2, 0xE6, 0xE3, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7},
                                           {0xB2, 0xEE, 0xEB, 0xEB, 0xEC, 0xED, 0xEE, 0xEF},
                                           {0xB2, 0xF6, 0xF3, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7},
                                           {0xB2, 0xFE, 0xFB, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}};

s_help_list race_statistics_specials_help[kHelpRegions];
std::int16_t race_statistics_specials_help_count = 0;

// A trait line's help: the government's by pairs of its values, the anti
// trait's by its sign, the others' by their index.
std::int16_t Trait_Help(int index, int value) {
  // The government value is halved, so values 0 to 7 map to four records in pairs. For example, 5
  // gives kGovernmentHelp + 2.
  if (index == 0) return static_cast<std::int16_t>(kGovernmentHelp + value / 2);
  if (index == kTraitAnti) return static_cast<std::int16_t>(kAntiTraitHelp + (value < 0 ? 1 : 0));
  // Indices past the anti trait skip one, so index 16 gives kTraitHelp + 17. The two records
  // skipped this way, kTraitHelp + 15 and + 16, equal kAntiTraitHelp and kAntiTraitHelp + 1.
  return static_cast<std::int16_t>(index < kTraitAnti ? kTraitHelp + index
                                                      : kTraitHelp + 1 + index);
}

constexpr int kGovernments = 8;

// Lists every record Trait_Help can give: eight government values, which give four records twice
// each, and every other trait with a positive and a negative value.
void List_Trait_Help(std::vector<int>& records) {
  for (int g = 0; g < kGovernments; ++g) records.push_back(Trait_Help(0, g));
  for (int index = 1; index < TRAIT_LINES; ++index) {
    records.push_back(Trait_Help(index, 1));
    records.push_back(Trait_Help(index, -1));
  }
}
Help_Records_Registration trait_help("race statistics", List_Trait_Help);

// A missing label prints as an empty text in place of dereferencing null.
const char* Label_Text(const char* text) {
  return text != nullptr ? text : "";
}

// A race's panel is 183 x 164: a name or trait lines that do not fit end at
// its edge.
constexpr int kPanelWidth = 183, kPanelHeight = 164;

void Print_Panel(int slot, int x, int y) {
  // Slots past the shown empires, such as the empty half of page 2, print the empty slot text.
  if (slot >= active_count) {
    Set_Font_Style(4, info_normal_color);
    Print_Centered(x + 91, y, Info_Text(DT_EMPTY_SLOT));
    return;
  }
  const int p = active_player[slot];
  const std::uint8_t* ramp = hist_ramps[player[p].banner & 7];
  char name[RACE_NAME_LEN + 1];
  // Copies at most RACE_NAME_LEN characters of the race name, then uppercases them.
  std::snprintf(name, sizeof name, "%.*s", RACE_NAME_LEN, player[p].race_name);
  for (char* c = name; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(*c));
  Set_Font_Style(4, ramp);
  Print_Centered(x + 91, y, name);
  Set_Font_Style(2, ramp);
  Print_Player_Specials_To_Bitmap(x, y + 22, p);
  if (player[p].eliminated != 0) {
    Set_Font_Style_Outline(2, info_red_color);
    Print_Centered(x + 91, y + 11 + 2, Info_Text(DT_ELIMINATED));
  }
}

// Draws the rule under the name, then prints inside a window the size of the panel. The earlier
// window is restored afterwards, and clipping is turned off again only if it was off before.
void Draw_Panel(int slot, int x, int y) {
  Line(x + 10, y + 17, x + 173, y + 17, 0xB9);
  Save_Window();
  const std::int16_t clipping = clipping_flag;
  Set_Window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(x + kPanelWidth - 1),
             static_cast<std::int16_t>(y + kPanelHeight - 1));
  Clip_On();
  Print_Panel(slot, x, y);
  Restore_Window();
  if (clipping == 0) Clip_Off();
  // Only living races get trait help regions, so an eliminated race's panel gives no trait help.
  if (slot < active_count && player[active_player[slot]].eliminated == 0) {
    Race_Statistics_Specials_Help(x, y + 22, active_player[slot]);
  }
}

void Draw_Race_Stats() {
  Set_Page_Off();
  // The count goes back to 0 before the panels append, so each page's list holds only its own
  // regions.
  race_statistics_specials_help_count = 0;
  Draw_Multiple_Drop_Areas(race_stats_drops, static_cast<int>(std::size(race_stats_drops)));
  Subscreen_Title(DT_RACES_TITLE);
  // Page 1 shows slots 0 to 3 and page 2 shows slots 4 to 7.
  const int first = race_statistics_page == 1 ? 0 : 4;
  for (int k = 0; k < 4; ++k) Draw_Panel(first + k, race_bitmap_x[k], race_bitmap_y[k]);
  std::int16_t& n = race_statistics_specials_help_count;
  // The three fallback regions, covering the left column and the right panel, are appended after
  // the trait regions.
  Append_Help_List(race_statistics_specials_help, &n, kHelpRegions, 242, 0, 40, 205, 197);
  Append_Help_List(race_statistics_specials_help, &n, kHelpRegions, 243, 0, 198, 205, 479);
  Append_Help_List(race_statistics_specials_help, &n, kHelpRegions, 248, 206, 0, 639, 479);
  My_Set_Help_List(race_statistics_specials_help, n);
}

// The page is drawn once when shown; nothing is redrawn each frame.
void Draw_Race_Stats_Subscreen() {}

}  // namespace

int Player_Special_Lines(int p, char lines[TRAIT_LINES][TRAIT_LINE_TEXT], std::int16_t* help) {
  if (p < 0 || p >= MAX_PLAYERS) return 0;
  const std::int8_t* specials = player[p].race_specials;
  int n = 0;
  for (int index = 0; index < TRAIT_LINES; ++index) {
    const int v = specials[index];
    if (index != 0 && v == 0) continue;
    char* out = lines[n];
    if (index == 0) {
      const int g = std::clamp(v, 0, kGovernments - 1);
      std::snprintf(out, TRAIT_LINE_TEXT, "^ %s", Label_Text(government_labels[g]));
      help[n] = Trait_Help(index, v);
    } else if (index == kTraitAnti) {
      std::snprintf(
          out, TRAIT_LINE_TEXT, "^ %s",
          Label_Text(special_ability_names[v < 0 ? NUM_SPECIAL_ABILITY_NAMES - 1 : index]));
      help[n] = Trait_Help(index, v);
    } else {
      // A space between the name and its grade: the names end in none.
      const char* name = Label_Text(special_ability_names[index]);
      if (index == kTraitHalfUnits) {
        std::snprintf(out, TRAIT_LINE_TEXT, "^ %s %s", name,
                      v < 0 ? "-0.5" : (v == 2 ? "+1" : "+2"));
      } else if (index == kTraitMoney) {
        std::snprintf(out, TRAIT_LINE_TEXT, "^ %s %s%s", name, v < 0 ? "-" : "+",
                      v == 2 ? "1 BC" : "0.5 BC");
      } else if (index <= kLastGraded) {
        // "%+i" always signs the grade, so 3 prints "+3".
        std::snprintf(out, TRAIT_LINE_TEXT, "^ %s %+i", name, v);
      } else {
        std::snprintf(out, TRAIT_LINE_TEXT, "^ %s", name);
      }
      help[n] = Trait_Help(index, v);
    }
    ++n;
  }
  return n;
}

void Print_Player_Specials_To_Bitmap(int x, int y, int p) {
  if (p < 0 || p >= NUM_PLAYERS) return;
  char lines[TRAIT_LINES][TRAIT_LINE_TEXT];
  std::int16_t help[TRAIT_LINES];
  const int n = Player_Special_Lines(p, lines, help);
  for (int k = 0; k < n; ++k) Print(x, y + kLineStep * k, lines[k]);
}

// Each region covers one printed line: 176 pixels wide and 10 rows high, starting at the same
// kLineStep as the print.
void Race_Statistics_Specials_Help(int x, int y, int p) {
  if (p < 0 || p >= NUM_PLAYERS) return;
  char lines[TRAIT_LINES][TRAIT_LINE_TEXT];
  std::int16_t help[TRAIT_LINES];
  const int n = Player_Special_Lines(p, lines, help);
  for (int k = 0; k < n; ++k) {
    Append_Help_List(race_statistics_specials_help, &race_statistics_specials_help_count,
                     kHelpRegions, help[k], x, y + kLineStep * k, x + 175, y + kLineStep * k + 9);
  }
}

int Race_Stats_Subscreen(int first_field) {
  // The players' colours, whatever the subscreen before left in the palette.
  Set_Up_Player_Colors(cur_plyr_ptr_pictures);
  active_player[0] = static_cast<std::uint8_t>(PLAYER_NUM);
  // Slot 0 stays the local player, and the call fills the later slots, possibly with more than
  // four empires.
  Get_Players_Dead_Or_Alive_Or_Omniscient(1, true);
  // -1000 never matches an input, so with four or fewer empires there is no page change.
  int page_field = -1000;
  if (active_count > 4) {
    page_field = Add_Button_Field(385, 427, "", cur_plyr_ptr_pictures[20], "", SOUND_BUTTON_CLICK);
  }
  Assign_Auto_Function(Draw_Race_Stats_Subscreen, 2);
  Draw_Race_Stats();
  Introduce_Subscreen();
  int chosen = 0;
  Run_Info_Loop([&](int input) {
    // A frame field, the exit or a tab, is handed back to Info_Screen.
    if (input < first_field) {
      chosen = input;
      return Loop_Step::kLeave;
    }
    if (input == page_field) {
      // Flips between page 1 and page 2, then redraws and brings the page in again.
      race_statistics_page = race_statistics_page == 1 ? 2 : 1;
      Draw_Race_Stats();
      Introduce_Subscreen();
    }
    return Loop_Step::kNext;
  });
  return chosen;
}
