// The information paragraph of a design or a ship: the lines built as
// formatted text and drawn squeezed into the box the screen gives.
#include "game/empire/design/design_info.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/init/reset.h"
#include "game/empire/design/design_rules.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

namespace {

// Size of last_paragraph; a longer paragraph is cut off by snprintf.
constexpr int kParagraphSize = 1200;
// Crew levels above the last are shown as the last: a crew_level of 6 uses QS_CREW_GREEN + 4.
constexpr int kCrewLevels = 5;
// Font functions of the paragraph: the name a size up, the lines in the
// caller's font.
constexpr char kNameFont[] =
    "\x07"
    "F+1.";
constexpr char kLineFont[] =
    "\x07"
    "F-1.";

// Holds the text of the last paragraph drawn for Last_Ship_Design_Info; the module reset empties
// it.
char last_paragraph[kParagraphSize];

void Reset_Design_Info() {
  last_paragraph[0] = '\0';
}
const Module_Reset_Registration reset_design_info("design info", Reset_Design_Info);

// A name as printable characters alone: a name never brings a command of
// its own into the paragraph.
void Add_Plain(std::string* text, const char* name) {
  // Each byte below 32 becomes a space, so a name cannot carry a font-command byte such as the
  // \x07 of kNameFont.
  for (const char* p = name; *p != '\0'; ++p) {
    const auto u = static_cast<unsigned char>(*p);
    *text += u < 32 ? ' ' : *p;
  }
}

void Line(std::string* text, const char* line) {
  // A null or empty line adds nothing, not even the '\r', so a missing name drops its line.
  if (line == nullptr || line[0] == '\0') return;
  Add_Plain(text, line);
  *text += '\r';
}

template <typename Table, std::size_t N>
const char* Name_Of(const Table (&table)[N], int row) {
  // A row outside the table gives nullptr, which Line drops.
  return row >= 0 && static_cast<std::size_t>(row) < N ? table[row].name : nullptr;
}

}  // namespace

void Build_Weapon_String(const s_weapon_slot& slot, char* out, int size) {
  if (out == nullptr || size <= 0) return;
  out[0] = '\0';
  // An empty mount, or a count of 0 or less, leaves out empty, and Line then skips it.
  if (slot.weapon <= 0 || slot.weapon >= NUM_WEAPONS || slot.count <= 0) return;
  const char* name = Weapon_Count_Name(slot.weapon, slot.count);
  char count_name[80];
  std::snprintf(count_name, sizeof count_name, "%d %s", static_cast<int>(slot.count), name);
  char arcs[40] = "";
  char arc_text[32];
  Weapon_Arc_String(slot.arcs, arc_text, sizeof arc_text);
  // The brackets appear only when the arc text is not empty.
  if (arc_text[0] != '\0') std::snprintf(arcs, sizeof arcs, " (%s)", arc_text);
  char mods[200] = "";
  if (slot.modifications != 0) {
    char mod_text[180];
    Weapon_Mod_String(slot.modifications, mod_text, sizeof mod_text);
    std::snprintf(mods, sizeof mods, " - %s", mod_text);
  }
  // The count, arcs and modifications are joined through language string ZS_THREE_PARTS, checked
  // against the "%s%s%s" format.
  std::snprintf(out, static_cast<std::size_t>(size),
                Checked_Format(Z_Strings(ZS_THREE_PARTS), "%s%s%s", "%s%s%s"), count_name, arcs,
                mods);
}

void Build_Ship_Design_Info_Formatted_Paragraph(const s_ship_design& d, int ship_index, char* out,
                                                int size) {
  if (out == nullptr || size <= 0) return;
  std::string text = kNameFont;
  char name[sizeof d.name + 1];
  std::snprintf(name, sizeof name, "%s", d.name);
  Line(&text, name);
  text += kLineFont;
  char line[240];
  // Only a valid ship adds its officer and a crew line of its level and experience points.
  if (Valid_Ship(ship_index)) {
    const s_ship& s = ship[ship_index];
    const int officer = s.officer;
    if (officer >= 0 && officer < NUM_LEADERS) Line(&text, Leader_Name(officer, true));
    const int level = s.crew_level < kCrewLevels ? s.crew_level : kCrewLevels - 1;
    std::snprintf(line, sizeof line, "%s (%d EP)", Q_Message(QS_CREW_GREEN + level),
                  static_cast<int>(s.crew_experience));
    Line(&text, line);
  }
  Line(&text, Name_Of(hull_data, d.hull));
  // A missing shield still gets a line with the no-shield message, while a missing computer adds
  // no line.
  Line(&text, d.shield > 0 ? Name_Of(shields, d.shield) : Q_Message(QS_DESIGN_NO_SHIELD));
  if (d.computer > 0) Line(&text, Name_Of(computers, d.computer));
  Line(&text, Name_Of(armor, d.armor));
  Line(&text, Name_Of(drives, d.drive));
  for (const s_weapon_slot& w : d.weapon) {
    Build_Weapon_String(w, line, sizeof line);
    Line(&text, line);
  }
  // The whole text is copied into out, cut to size.
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

void Draw_Ship_Design_Info(const s_ship_design& design, int x, int y, int width, int height) {
  // Passing -1 leaves out the officer and crew lines.
  Build_Ship_Design_Info_Formatted_Paragraph(design, -1, last_paragraph, kParagraphSize);
  Squeeze_Print_Formatted_Paragraph(x, y, width, height, last_paragraph, JUSTIFY_LEFT);
}

void Draw_Ship_Info(int ship_index, int x, int y, int width, int height) {
  // An invalid ship draws nothing and leaves last_paragraph as it was.
  if (!Valid_Ship(ship_index)) return;
  Build_Ship_Design_Info_Formatted_Paragraph(ship[ship_index].design, ship_index, last_paragraph,
                                             kParagraphSize);
  Squeeze_Print_Formatted_Paragraph(x, y, width, height, last_paragraph, JUSTIFY_LEFT);
}

const char* Last_Ship_Design_Info() {
  return last_paragraph;
}
