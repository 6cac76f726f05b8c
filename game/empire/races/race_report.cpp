// The race report: one empire's portrait, emperor, personality, its spies
// among the local player's, its alliances and wars, and its technologies in
// the technology review (those the local player lacks marked).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/empire/info/info.h"
#include "game/empire/races/races.h"
#include "game/empire/terms.h"
#include "game/model/gamedata.h"
#include "game/model/spies/counters.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/ui/help_lists.h"
#include "game/ui/paged_list.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Set to 1 for as long as the report's loop runs and back to 0 when it ends. It is also listed in
// initial_report.
std::int16_t race_report_up = 0;

namespace {

constexpr int kPortraits = 32;
constexpr int kSpyIcons = 46;
constexpr int kReportPictures = 10;
constexpr int kReportTextSize = 512;
constexpr s_icon_group_template report_spy_group = {24, 216, 187, 239, 24};
// The spy line stands below the spy icons' rows, where nothing covers it.
constexpr int kSpyLineY = report_spy_group.y2 + 7;
constexpr std::uint8_t report_normal_color[8] = {0x14, 0xB9, 0xB8, 0xB6, 0xB8, 0xB9, 0xB9, 0xBA};

enum : int {
  DT2_NO_SPIES = 28,
  DT2_NO_ALLIANCES = 29,
  DT2_NO_WARS = 30,
  DT2_ALLIES = 31,
  DT2_WARS = 32,
  DT2_N_SPIES = 74,
  DT2_ONE_SPY = 75,
};

const Initial_Values initial_report{race_report_up};

// Appends to a buffer of kReportTextSize bytes that must already be terminated. snprintf truncates
// at the end. A buffer with only the terminator's byte left is not touched.
void Append_Report(char* out, const char* text) {
  const std::size_t used = std::strlen(out);
  if (used + 1 >= kReportTextSize) return;
  std::snprintf(out + used, kReportTextSize - used, "%s", text);
}

}  // namespace

// The alliances and wars of p as the report prints them.
void Race_Report_Treaties(int p, char* out) {
  char allies[kReportTextSize] = "";
  char wars[kReportTextSize] = "";
  // Only players below both NUM_PLAYERS and MAX_PLAYERS are read, so j stays inside the player and
  // treaty arrays.
  for (int j = 0; j < std::min<int>(NUM_PLAYERS, MAX_PLAYERS); ++j) {
    if (j == p) continue;
    char line[RACE_NAME_LEN + 2];
    // At most RACE_NAME_LEN characters of the name are copied, so the newline and terminator
    // always fit in line.
    std::snprintf(line, sizeof line, "%.*s\n", RACE_NAME_LEN, player[j].race_name);
    const int state = player[p].treaty[j];
    if (state == TREATY_ALLIANCE) Append_Report(allies, line);
    if (state >= TREATY_WAR_FIRST) Append_Report(wars, line);
  }
  if (allies[0] == '\0') {
    Append_Report(allies, Info_Text(DT2_NO_ALLIANCES, true));
    Append_Report(allies, "\n");
  }
  if (wars[0] == '\0') {
    Append_Report(wars, Info_Text(DT2_NO_WARS, true));
    Append_Report(wars, "\n");
  }
  // out is emptied first because Append_Report writes after whatever string is already there. The
  // result is the allies heading, the list, a blank line, the wars heading and the list.
  out[0] = '\0';
  for (const char* part : {Info_Text(DT2_ALLIES, true), "\n", static_cast<const char*>(allies),
                           "\n", Info_Text(DT2_WARS, true), "\n", static_cast<const char*>(wars)}) {
    Append_Report(out, part);
  }
}

// Returns at once for a player number outside 0..MAX_PLAYERS-1, without an off-page buffer or
// screen segment, or when the report archive is missing. Texts and pictures are prepared once, and
// the page is redrawn each time the technology review returns a field other than the exit button.
void Race_Report_Screen(int p) {
  if (p < 0 || p >= MAX_PLAYERS || off_page_buffer == nullptr || screen_seg == nullptr ||
      Archive_Exists(REPORT_ARCHIVE) == 0) {
    return;
  }
  const s_player& r = player[p];
  char personality[kReportTextSize];
  // Personality and objective are clamped to index 5, and a null label prints as an empty string.
  const char* label = personality_labels[std::min<int>(r.personality, 5)];
  // Human players show only the personality. Others show the personality, a \r and then the
  // objective.
  if (r.objective != OBJECTIVE_HUMAN) {
    std::snprintf(personality, sizeof personality, "%s\r%s", label != nullptr ? label : "",
                  objective_labels[std::min<int>(r.objective, 5)] != nullptr
                      ? objective_labels[std::min<int>(r.objective, 5)]
                      : "");
  } else {
    std::snprintf(personality, sizeof personality, "%s", label != nullptr ? label : "");
  }
  Clear_Fields();
  Report_Help();
  Allocate_First_Block(screen_seg, 1);
  // A race number beyond RACE_PICTURES shows race 0's portrait and spy icon.
  const int race = r.race < RACE_PICTURES ? r.race : 0;
  std::uint8_t* portrait = Far_Reload_Next(RACES_ARCHIVE, kPortraits + race, screen_seg);
  std::uint8_t* spy_icon = Far_Reload_Next(RACES_ARCHIVE, kSpyIcons + race, screen_seg);
  std::uint8_t* report[kReportPictures];
  for (int k = 0; k < kReportPictures; ++k) {
    report[k] = Far_Reload_Next(REPORT_ARCHIVE, k, screen_seg);
  }
  std::int16_t icon_w = 0, icon_h = 0;
  // Without a spy icon the width stays 0, so the group's step is 0 and every icon stands in one
  // place.
  if (spy_icon != nullptr) Get_Bitmap_Dimensions(spy_icon, &icon_w, &icon_h);
  s_icon_group spies{};
  // n is read once. The group holds n clamped to MAX_GROUP_ICONS, while the spy line prints n
  // itself.
  const int n = Get_Their_Spy_Number(p, PLAYER_NUM);
  Setup_Icon_Group_Data(&spies, report_spy_group, n, spy_icon, icon_w);
  char treaties[kReportTextSize];
  Race_Report_Treaties(p, treaties);
  // The exit button is made once, before the loop. Clear_Fields_Above(exit_field) keeps it each
  // time round while removing the fields added after it. report[2] onward go to the technology
  // review.
  const int exit_field = Add_Button_Field(534, 433, "", report[1], "\x1b", SOUND_BUTTON_CLICK);
  race_report_up = 1;
  for (;;) {
    Clear_Fields_Above(exit_field);
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Tri_Interlaced_Fill(212, 23, 620, 457, 178, 179, 179);
    if (report[0] != nullptr) Draw(0, 0, report[0]);
    if (portrait != nullptr) Draw(70, 28, portrait);
    // banner & 7 keeps the index within 0..7 for the colour tables. Two nested boxes frame the 76
    // x 88 portrait.
    Box(70, 28, 76, 88, 1, BANNER_COLOR_HIGH[r.banner & 7]);
    Box(71, 29, 74, 86, 1, BANNER_COLOR_LOW[r.banner & 7]);
    char name[EMPEROR_NAME_LEN + 1];
    std::snprintf(name, sizeof name, "%.*s", EMPEROR_NAME_LEN, r.emperor_name);
    Set_Font_Style(3, report_normal_color);
    Squeeze_Paragraph_Centered(42, 135, 128, 26, name, 0);
    Set_Font_Style(4, report_normal_color);
    Squeeze_Paragraph_Centered(24, 167, 164, 42, personality, 0);
    char line[TEMPLATE_RECORD_SIZE + 16];
    if (n > 0) {
      Draw_Icon_Group(&spies);
      std::snprintf(line, sizeof line, "%s", Info_Text(n > 1 ? DT2_N_SPIES : DT2_ONE_SPY, true));
      // Only the plural text gets the number put in by Decode_Text_Stat.
      if (n > 1) Decode_Text_Stat(line, n, sizeof line);
      Set_Font_Style(2, report_normal_color);
    } else {
      std::snprintf(line, sizeof line, "%s", Info_Text(DT2_NO_SPIES, true));
      Set_Font_Style(3, report_normal_color);
    }
    Squeeze_Centered_Print(24, kSpyLineY, line, 164);
    Set_Font_Style(4, report_normal_color);
    Squeeze_Print_Formatted_Paragraph(24, 291, 164, 170, treaties, 0);
    Copy_Off_To_Back();
    // race_report_tok_hack is 1 only for the duration of the subscreen call.
    race_report_tok_hack = 1;
    const int closing = _Tech_Review_Subscreen(report + 2, exit_field + 1, p);
    race_report_tok_hack = 0;
    // Any other returned field loops back and redraws the whole page.
    if (closing == exit_field) break;
  }
  race_report_up = 0;
  Clear_Fields();
  // Fields are cleared and the screen is faded out before returning to the caller.
  Fast_Fade_Out();
}
