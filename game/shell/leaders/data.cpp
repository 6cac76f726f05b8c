// A leader's printed data (name, price or upkeep, post, skills with their
// bonuses) on the leaders screen and in the officer popups, and the help of
// each skill from the skill description archive of the language.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/shell/leaders/officers_screen.h"
#include "game/ui/text.h"

// Formats and prints one leader's data block: name, hiring cost or upkeep, post, and one line per
// skill. The leaders screen rows get all of it, while officer popups get only the skill lines. It
// also serves each skill's name and help text from the language's skill description archive, which
// is read on first use. The picture pointers here stay null where nothing is loaded, and every
// draw in this file checks for that. Both the printed skill lines and the hidden help fields take
// their rows from Officer_Skill_Rows with the same cap and the same 17-pixel spacing, so help
// field i always stands for printed line i.
std::uint8_t* officer_skill_icons[NUM_SKILL_PAIRS];
std::uint8_t* officer_portraits[NUM_LEADERS];
std::uint8_t* officer_dark_portraits[NUM_LEADERS];
std::uint8_t* officer_pictures_screen_seg;

namespace {

// Fixed record sizes read from the archive. Because the last byte is always forced to zero, at
// most 37 name characters and 254 help characters survive.
constexpr int kNameSize = 38;
constexpr int kHelpSize = 255;
// Vertical step between printed lines. Add_Skill_Description_Help_Fields uses the same step, so
// each help field stays on its line.
constexpr int kLine = 17;
constexpr int kSkillFieldWidth = 190;
constexpr int kSkillFieldHeight = 16;
constexpr int kDataStyle = 2;
constexpr int kNameStyle = 3;
// Skill rows whose help text always shows a fixed bonus (10 and 15) in place of the bonus the
// caller passes.
constexpr int kBonusRowFamous = 28;
constexpr int kBonusRowWealth = 29;
// Checked_Format gets this as the conversions a help string is expected to carry, a string and
// then an int, matching the name and bonus passed to snprintf.
constexpr const char* kSkillHelpConversions = "%s%d";

// One name and one help text per skill pair, indexed by row / 2, so both rows of a pair share
// their texts.
char skill_names[NUM_SKILL_PAIRS][kNameSize];
char skill_helps[NUM_SKILL_PAIRS][kHelpSize];
// Stays false until the archive has been read once. The reset clears it, so the next use reads the
// archive again.
bool skill_texts_loaded;

// Copies a fixed-size record and forces its last byte to zero, so a record without a terminator
// still gives a string. A null record gives the empty string. size must be at least 1.
void Copy_Record(const std::uint8_t* from, char* to, int size) {
  if (from == nullptr) {
    to[0] = '\0';
    return;
  }
  std::memcpy(to, from, static_cast<std::size_t>(size));
  to[size - 1] = '\0';
}

// Chooses one colour pair for highlighted data text and another for normal text. Every caller in
// this file passes false.
void Data_Font(bool highlight) {
  std::uint8_t colors[8];
  if (highlight) {
    Get_Qov_Font_Colors(kDataStyle, 0x6F, 0x73, colors);
  } else {
    Get_Qov_Font_Colors(kDataStyle, 0x1A, 0x16, colors);
  }
  Set_Font_Style(kDataStyle, colors);
}

// Puts every pointer back to null and empties the texts, so no picture from an earlier block is
// drawn and the texts are read again on next use.
void Reset_Officer_Data() {
  for (auto& p : officer_skill_icons) p = nullptr;
  for (auto& p : officer_portraits) p = nullptr;
  for (auto& p : officer_dark_portraits) p = nullptr;
  officer_pictures_screen_seg = nullptr;
  std::memset(skill_names, 0, sizeof skill_names);
  std::memset(skill_helps, 0, sizeof skill_helps);
  skill_texts_loaded = false;
}

Module_Reset_Registration reset_officer_data("leader data", Reset_Officer_Data);

}  // namespace

namespace {
// An out-of-range pair gives null, which Draw_Skill_Icon treats as having no icon.
std::uint8_t* Skill_Icon(int pair) {
  return pair >= 0 && pair < NUM_SKILL_PAIRS ? officer_skill_icons[pair] : nullptr;
}
}  // namespace

// Languages 1 to 4 each have their own archive. Any other value uses SKILDESC.LBX, which is also
// the fallback when the language's archive is absent.
const char* Get_Skill_Description_LBX_Name() {
  switch (settings.language) {
    case 1:
      return "GERSKLLS.LBX";
    case 2:
      return "FRESKLLS.LBX";
    case 3:
      return "SPASKLLS.LBX";
    case 4:
      return "ITASKLLS.LBX";
    default:
      return "SKILDESC.LBX";
  }
}

// Names come from entry 0 and helps from entry 1, one record per skill pair. Pairs beyond an
// entry's record count get empty strings. If neither archive exists, the function returns before
// setting skill_texts_loaded, so every later call tries again and the texts are left unchanged.
void Load_Officer_Skill_Name_Descriptions() {
  const char* archive = Get_Skill_Description_LBX_Name();
  if (Archive_Exists(archive) == 0) archive = "SKILDESC.LBX";
  if (Archive_Exists(archive) == 0) return;
  const int names = Get_Farload_Data_Record_Count(archive, 0);
  const int helps = Get_Farload_Data_Record_Count(archive, 1);
  for (int i = 0; i < NUM_SKILL_PAIRS; ++i) {
    Copy_Record(
        i < names ? Farload_Data(archive, 0, static_cast<std::uint32_t>(i), 1, kNameSize) : nullptr,
        skill_names[i], kNameSize);
    Copy_Record(
        i < helps ? Farload_Data(archive, 1, static_cast<std::uint32_t>(i), 1, kHelpSize) : nullptr,
        skill_helps[i], kHelpSize);
  }
  skill_texts_loaded = true;
}

// Rows outside the range give "". An empty archive name falls back to the row's own name in
// skill_data. For example, rows 6 and 7 both read skill_names[3] but fall back to different
// skill_data names.
const char* Officer_Skill_Name(int row) {
  if (row < 0 || row >= NUM_SKILL_ROWS) return "";
  if (!skill_texts_loaded) Load_Officer_Skill_Name_Descriptions();
  const char* name = skill_names[row / 2];
  if (name[0] == '\0' && skill_data[row].name != nullptr) return skill_data[row].name;
  return name;
}

// out is left untouched when size is 0 or less, and is empty for a bad row or leader. Otherwise
// the pair's help is formatted with the leader's name and the bonus.
void Officer_Skill_Help_Text(int row, int bonus, int leader, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (row < 0 || row >= NUM_SKILL_ROWS || !Valid_Leader(leader)) return;
  if (!skill_texts_loaded) Load_Officer_Skill_Name_Descriptions();
  const s_leader& l = leaders[leader];
  char who[80];
  // A comma follows the name only when the leader has an epithet, and never in language 4.
  const bool comma = settings.language != 4 && l.epithet[0] != '\0';
  std::snprintf(who, sizeof who, "%s%s", Leader_Name(leader, true), comma ? "," : "");
  // These two rows replace whatever bonus the caller passed.
  if (row == kBonusRowFamous) bonus = 10;
  if (row == kBonusRowWealth) bonus = 15;
  // A help string that fails the check is replaced by the built-in form, giving for example "Name:
  // +3." for a leader without an epithet and a bonus of 3.
  const char* format = Checked_Format(skill_helps[row / 2], kSkillHelpConversions, "%s: +%d.");
  std::snprintf(out, static_cast<std::size_t>(size), format, who, bonus);
}

// Shows the formatted help in the screen's text box, with the skill's name, bounded by the title
// buffer, as its title.
void Print_Officer_Skill_Help(int row, int bonus, int leader) {
  char text[400];
  Officer_Skill_Help_Text(row, bonus, leader, text, sizeof text);
  char title[kNameSize + 8];
  std::snprintf(title, sizeof title, "%s", Officer_Skill_Name(row));
  Officer_Screen_Text_Box(title, text);
}

// Runs two passes over all rows: pass 0 stores the non-general rows the leader has, and pass 1 the
// general ones. Filling stops at max, so the last general skills are the first to be dropped. An
// invalid leader gives 0.
int Officer_Skill_Rows(int leader, std::int16_t* rows, int max) {
  if (!Valid_Leader(leader)) return 0;
  int n = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < NUM_SKILL_ROWS && n < max; ++row) {
      const bool general = skill_data[row].group == SKILL_GROUP_GENERAL;
      if (general != (pass == 1)) continue;
      if (Leader_Has_Skill(leader, row)) rows[n++] = static_cast<std::int16_t>(row);
    }
  }
  return n;
}

// Returns the pixel width of the widest bonus text among the rows whose bit is set in the leader's
// general or special mask. It tests the masks directly and has no count limit. An invalid leader,
// or one with no skill, gives 20.
int Get_Skill_Data_Max_Pixel_Width(int leader) {
  if (!Valid_Leader(leader)) return 20;
  int widest = -1;
  for (int row = 0; row < NUM_SKILL_ROWS; ++row) {
    const bool general = skill_data[row].group == SKILL_GROUP_GENERAL;
    const std::uint32_t mask =
        general ? leaders[leader].general_skills : leaders[leader].special_skills;
    if ((mask & skill_data[row].mask) == 0) continue;
    char text[32];
    std::snprintf(text, sizeof text, Checked_Format(skill_data[row].format, "%d", "%d"),
                  static_cast<int>(Officer_Skill_Bonus(PLAYER_NUM, leader, row)));
    widest = std::max(widest, Get_String_Width(text));
  }
  return widest < 0 ? 20 : widest;
}

// Pool, limbo and offered leaders get fixed messages. An assigned ship officer gets its ship's
// design name and a colony leader its star's name, but only when the location is inside the array.
// Any other case leaves out empty.
void Officer_Post_Text(int leader, bool on_screen, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (!Valid_Leader(leader)) return;
  const s_leader& l = leaders[leader];
  switch (l.status) {
    case LEADER_STATUS_POOL:
      std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_POST_POOL));
      break;
    case LEADER_STATUS_LIMBO:
      std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_POST_LIMBO));
      break;
    case LEADER_STATUS_ASSIGNED:
      if (l.kind == LEADER_SHIP_OFFICER && l.location >= 0 && l.location < MAX_SHIPS) {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", ship[l.location].design.name);
      } else if (l.kind == LEADER_COLONY_LEADER && l.location >= 0 && l.location < NUM_STARS &&
                 l.location < MAX_STARS) {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", star[l.location].name);
      }
      break;
    case LEADER_STATUS_OFFERED:
      if (on_screen) {
        // The turns left are the offer length minus eta, never below 0. For example, if
        // LEADER_OFFER_TURNS were 5 and eta 2, it would print 3.
        const int turns = std::max(0, LEADER_OFFER_TURNS - l.eta);
        Format_Count_Message(out, size, QS_POST_OFFER_TURNS, turns, "%d", "%d", turns);
      } else {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_POST_OFFERED));
      }
      break;
    default:
      break;
  }
}

// out is left untouched when size is 0 or less and is empty for an invalid leader.
void Officer_Price_Text(int leader, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (!Valid_Leader(leader)) return;
  char money[8];
  Get_Monetary_Unit_String(money);
  if (leaders[leader].status == LEADER_STATUS_OFFERED) {
    std::snprintf(out, static_cast<std::size_t>(size), "%d %s",
                  static_cast<int>(Officer_Cost(PLAYER_NUM, leader)), money);
    return;
  }
  const int upkeep = Officer_Maintenance(PLAYER_NUM, leader);
  // Zero upkeep prints the no-upkeep message in place of "0" and the money unit.
  if (upkeep == 0) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_NO_UPKEEP));
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), "%d %s", upkeep, money);
  }
}

// The last parameter is unused. Row -1 (a popup) prints only the skill lines, starting at text_y.
// On the screen, the name and price lines come first, so the skills start two kLine steps lower.
void Print_Officer_Data(int row, int leader, int text_x, int text_y, int portrait_x, int portrait_y,
                        int portrait_width, int portrait_height, int text_width, int) {
  if (!Valid_Leader(leader)) return;
  const s_leader& l = leaders[leader];
  const bool on_screen = row >= 0;
  // An assigned leader whose eta is above 0 is still on its way. Its portrait is drawn dark and
  // the turns are printed over it.
  const bool travelling = l.status == LEADER_STATUS_ASSIGNED && l.eta > 0;
  int y = text_y;
  char text[120];
  if (on_screen) {
    // A popup draws the portrait it loaded itself and shows no post.
    const bool dark = travelling || l.status == LEADER_STATUS_OFFERED;
    std::uint8_t* portrait = dark ? officer_dark_portraits[leader] : officer_portraits[leader];
    if (portrait != nullptr)
      Draw(static_cast<std::int16_t>(portrait_x), static_cast<std::int16_t>(portrait_y), portrait);
    // The selected or hovered leader's name gets the outlined highlight style.
    const bool lit = leader == officer_selected || leader == officer_scanned;
    std::uint8_t colors[8];
    if (lit) {
      Get_Qov_Font_Colors(kNameStyle, 0x6F, 0x73, colors);
      Set_Font_Style_Outline(kNameStyle, colors);
    } else {
      Get_Qov_Font_Colors(kNameStyle, 0x1A, 0x16, colors);
      Set_Font_Style(kNameStyle, colors);
    }
    Squeeze_Print_Centered(text_x + text_width / 2, y, l.name, text_width);
    y += kLine;
    Data_Font(false);
    Print(text_x, y,
          Q_Message(l.status == LEADER_STATUS_OFFERED ? QS_HIRE_COST_HEADER : QS_UPKEEP_HEADER));
    Officer_Price_Text(leader, text, sizeof text);
    // The figure is right-aligned 4 pixels inside the text column, the same edge the skill bonuses
    // use.
    Print_Right(text_x + text_width - 4, y, text);
    y += kLine;
    // The post under the portrait.
    Data_Font(false);
    Officer_Post_Text(leader, on_screen, text, sizeof text);
    Squeeze_Print_Centered(portrait_x + portrait_width / 2, portrait_y + portrait_height + 1, text,
                           portrait_width + 4);
    if (travelling) Print_ETA_On_Officer_Picture(leader, portrait_x, portrait_y, portrait_width);
  }
  // The skills, as many as have help fields.
  std::int16_t rows[OFFICER_SKILL_FIELDS];
  // Uses the same rows and cap as Add_Skill_Description_Help_Fields, so the printed lines line up
  // with the help fields.
  const int n = Officer_Skill_Rows(leader, rows, OFFICER_SKILL_FIELDS);
  for (int i = 0; i < n; ++i) {
    const int r = rows[i];
    Draw_Skill_Icon(text_x, y, r / 2);
    Data_Font(false);
    std::snprintf(text, sizeof text, "%s ", Officer_Skill_Name(r));
    // The name starts 18 pixels right of the icon and is squeezed into the column minus 60 pixels,
    // which leaves room for the right-aligned bonus.
    Squeeze_Print(text_x + 18, y, text, text_width - 60);
    char bonus[32];
    const char* format = Checked_Format(skill_data[r].format, "%d", "%d");
    std::snprintf(bonus, sizeof bonus, format,
                  static_cast<int>(Officer_Skill_Bonus(PLAYER_NUM, leader, r)));
    Print_Right(text_x + text_width - 4, y, bonus);
    y += kLine;
  }
}

void Print_ETA_On_Officer_Picture(int leader, int x, int y, int width) {
  if (!Valid_Leader(leader)) return;
  char turns[16];
  std::snprintf(turns, sizeof turns, Checked_Format(Q_Message(QS_LEADER_ETA), "%d", "%d"),
                static_cast<int>(leaders[leader].eta));
  // With a font height of 8 and y = 34, the text top is at 75, the upper lines at 73 and 72, and
  // the lower lines at 84 and 85.
  const int cy = y + 45 - Get_Font_Height() / 2;
  const int cx = x + width / 2;
  Line(cx - 20, cy - 2, cx + 20, cy - 2, 129);
  Line(cx - 20, cy - 3, cx + 20, cy - 3, 75);
  Line(cx - 20, cy + Get_Font_Height() + 1, cx + 20, cy + Get_Font_Height() + 1, 129);
  Line(cx - 20, cy + Get_Font_Height() + 2, cx + 20, cy + Get_Font_Height() + 2, 75);
  Print_Centered(cx, cy, turns);
}

void Draw_Skill_Icon(int x, int y, int pair) {
  std::uint8_t* icon = Skill_Icon(pair);
  // The icon is drawn 4 pixels above the line's y, which is where the help fields begin.
  if (icon != nullptr) Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y - 4), icon);
}

// Loads each pair's icon, entry OFFICER_SKILL_ICONS + pair, into block in pair order.
void Reload_Officer_Skill_Icons(std::uint8_t* block) {
  for (int k = 0; k < NUM_SKILL_PAIRS; ++k) {
    officer_skill_icons[k] = Far_Reload_Next(OFFICER_ARCHIVE, OFFICER_SKILL_ICONS + k, block);
  }
}

// Screen row geometry: row i's portrait is at y 34 + 109i and its text 4 pixels lower. For
// example, row 2 puts the portrait at 252 and the text at 256.
void Wrapper_For_Offscrn_Data(int row, int leader) {
  Print_Officer_Data(row, leader, 92, 38 + 109 * row, 8, 34 + 109 * row, 83, 96, 204, 0);
}

// Row -1 makes Print_Officer_Data skip the portrait, name, price and post and print only the
// skills.
void Wrapper_For_Colony_Officer_Popup_Data(int x, int y, int leader) {
  Print_Officer_Data(-1, leader, x + 95, y + 5, x + 10, y + 2, 80, 90, 195, 0);
}

// Every slot is first marked -1000, so slots past the leader's skill count never match a field.
// Then each skill line gets a 190 by 16 hidden field at y - 1 + 17i, holding its skill row. The
// third parameter is unused.
void Add_Skill_Description_Help_Fields(int x, int y, int, int leader, s_officer_skill_help* out) {
  for (int i = 0; i < OFFICER_SKILL_FIELDS; ++i) {
    out->field[i] = -1000;
    out->row[i] = -1000;
  }
  std::int16_t rows[OFFICER_SKILL_FIELDS];
  const int n = Officer_Skill_Rows(leader, rows, OFFICER_SKILL_FIELDS);
  for (int i = 0; i < n; ++i) {
    const int top = y - 1 + i * kLine;
    out->field[i] = static_cast<std::int16_t>(
        Add_Hidden_Field(x, top, x + kSkillFieldWidth - 1, top + kSkillFieldHeight - 1, "", -1));
    out->row[i] = rows[i];
  }
}

void Wrapper_To_Add_Officer_Popup_Help_Fields(int x, int y, int leader, s_officer_skill_help* out) {
  Add_Skill_Description_Help_Fields(x + 97, y + 1, 0, leader, out);
}

// A right click arrives as a negative field number, so a non-negative input is no help request. It
// finds the slot whose field equals -input, shows that skill's help with the current bonus, and
// returns whether it did.
bool Wrapper_For_Officer_Popup_Help_Fields(int input, int leader,
                                           const s_officer_skill_help* help) {
  if (help == nullptr || input >= 0) return false;
  for (int i = 0; i < OFFICER_SKILL_FIELDS; ++i) {
    if (help->field[i] != -input || help->row[i] < 0) continue;
    Print_Officer_Skill_Help(help->row[i], Officer_Skill_Bonus(PLAYER_NUM, leader, help->row[i]),
                             leader);
    return true;
  }
  return false;
}

// Saves the icon pointers in use and loads the popup's own icons into block when there is a block
// and the archive exists. Otherwise it clears the pointers. The destructor copies the saved
// pointers back when the popup ends.
Officer_Popup_Skill_Icons::Officer_Popup_Skill_Icons(std::uint8_t* block) {
  static_assert(sizeof kept_ == sizeof officer_skill_icons);
  std::copy(std::begin(officer_skill_icons), std::end(officer_skill_icons), kept_);
  if (block != nullptr && Archive_Exists(OFFICER_ARCHIVE) != 0) {
    Reload_Officer_Skill_Icons(block);
  } else {
    std::fill(std::begin(officer_skill_icons), std::end(officer_skill_icons), nullptr);
  }
}

Officer_Popup_Skill_Icons::~Officer_Popup_Skill_Icons() {
  std::copy(std::begin(kept_), std::end(kept_), officer_skill_icons);
}
