// The main screen's side panel.
#include "game/mainscreen/panel/side_panel.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/line.h"
#include "game/model/gamedata.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"

namespace {

// The panel spans x 548 to 610, centred on 579 (548 + 31). Text is fitted to 67 pixels, slightly
// wider than the panel, starting from font 2 with spacing 2.
constexpr int kPanelLeft = 548;
constexpr int kWidth = 62;
constexpr int kCentre = 579;
constexpr int kDateCentre = 580;
constexpr int kFitWidth = 67;
constexpr int kStartFont = 2;
constexpr int kStartSpacing = 2;
constexpr int kOutline = 4;
constexpr int kSmallestFont = 1;
// Research rows stack upward from y 403. The known-field rows start at y 391 instead.
constexpr int kResearchBase = 403;
constexpr int kResearchKnownY = 391;
// Normal and red ramps and their outline colours.
constexpr int kNormalFirst = 14, kNormalLast = 23;
constexpr int kRedFirst = 75, kRedLast = 77;
constexpr int kPanelOutlineColor = 2, kPanelOutlineEdge = 1, kRedOutline = 73;
constexpr int kFluxFirst = 73, kFluxLast = 76, kFluxFont = 3;
constexpr int kFluxRight = 526;
constexpr int kFluxTextSize = 32;
// Values of settings.language tested for the research unit and the decimal separator.
constexpr int kLanguageGerman = 1, kLanguageFrench = 2, kLanguageSpanish = 3, kLanguageItalian = 4;

// Rebuilt by Build_Ramps for whichever font the last fitting chose. normal_ramp is also the ramp
// handed to each fitting.
std::uint8_t normal_ramp[8];
std::uint8_t red_ramp[8];

// Zero and positive values get "+", and negative values keep their own minus sign. For example, 5
// gives "+5", 0 gives "+0" and -3 gives "-3".
const char* Sign(std::int32_t v) {
  return v >= 0 ? "+" : "";
}

// A figure with separators after its sign (Get_Comma_String's buffer is
// shared: copied at once).
void Signed_Comma(char* out, std::size_t size, std::int32_t v) {
  std::snprintf(out, size, "%s", Sign(v));
  const std::size_t n = std::strlen(out);
  std::snprintf(out + n, size - n, "%s", Get_Comma_String(v));
}

// Returns what Set_Fitted_Font_Style returns; Print_Freighters uses it as the row's width. The
// smallest font can be lowered to 0, as the command-points row does.
int Fit(const char* text, int smallest = kSmallestFont) {
  return Set_Fitted_Font_Style(text, normal_ramp, kStartFont, kStartSpacing, kOutline, kFitWidth,
                               smallest);
}

// Both ramps for the font the last fitting chose.
void Build_Ramps() {
  const int style = Get_Font_Style();
  Get_Qov_Font_Colors(style, kNormalFirst, kNormalLast, normal_ramp);
  Get_Qov_Font_Colors(style, kRedFirst, kRedLast, red_ramp);
}

void Use_Normal() {
  Set_Font_Colors(normal_ramp);
  Set_Outline_Color(kPanelOutlineColor, kPanelOutlineEdge);
}

void Use_Red() {
  Set_Font_Colors(red_ramp);
  Set_Outline_Color(kRedOutline, kRedOutline);
  // The red ramp is widened by the pulse value scaled by 4/7. For example, a pulse of 14 widens it
  // by 8.
  Increase_Font_Color_Range(red_color_pulse_value * 4 / 7);
}

void Use(bool red) {
  if (red) {
    Use_Red();
  } else {
    Use_Normal();
  }
}

// Keeps the font and spacing the fitting chose and only recolours it, pulsing red when asked.
void Use_Post_Fitted(bool red) {
  if (red) {
    Set_Post_Fitted_Font_Style(kRedFirst, kRedLast);
    Increase_Font_Color_Range(red_color_pulse_value * 4 / 7);
    Set_Outline_Color(kRedOutline, kRedOutline);
  } else {
    Set_Post_Fitted_Font_Style(kNormalFirst, kNormalLast);
  }
}

void Fit_And_Centre(const char* text, int y) {
  Fit(text);
  Use_Post_Fitted(false);
  Print_Centered(kCentre, y, text);
}

void Print_Star_Date(const s_side_panel_texts& t) {
  // Fitted with outline -1. The fitted font is then recoloured with the Font_Colors2 ramp, and the
  // spacing read after fitting is set again so the fitting's choice stands.
  Set_Fitted_Font_Style(t.star_date, normal_ramp, kStartFont, kStartSpacing, -1, kFitWidth,
                        kSmallestFont);
  const int spacing = Get_Font_Spacing();
  Set_Font_Style(Get_Font_Style(), Font_Colors2(Get_Font_Style(), kNormalFirst, kNormalLast));
  Set_Font_Spacing(spacing);
  Set_Outline_Color(kPanelOutlineColor, kPanelOutlineEdge);
  Print_Centered(kDateCentre, 29, t.star_date);
}

void Print_Flux_Warning() {
  if (!Event_Check_Hyperspace_Flux()) return;
  std::uint8_t ramp[8];
  Get_Qov_Font_Colors(kFluxFont, kFluxFirst, kFluxLast, ramp);
  Set_Font_Style(kFluxFont, ramp);
  // The pulse is scaled by 5/9 here. The text at y 24, right-aligned at 526, gets two rule lines
  // above it (y 21, 22) and two below it (h + 25, h + 26), each as wide as the text.
  Increase_Font_Color_Range(red_color_pulse_value * 5 / 9);
  char text[kFluxTextSize];
  std::snprintf(text, sizeof text, "%s", Q_Message(QS_HYPERSPACE_FLUX));
  const int w = Get_String_Width(text);
  const int h = Get_Font_Height();
  Line(kFluxRight - w, 21, kFluxRight, 21, ramp[0]);
  Line(kFluxRight - w, 22, kFluxRight, 22, ramp[1]);
  Print_Right(kFluxRight, 24, text);
  Line(kFluxRight - w, h + 25, kFluxRight, h + 25, ramp[1]);
  Line(kFluxRight - w, h + 26, kFluxRight, h + 26, ramp[0]);
}

void Print_Treasury(const s_side_panel_texts& t) {
  // The first fitting of the change text only builds the ramps. The treasury is then fitted and
  // printed at y 96, and the change is fitted again so it prints in its own font one line height
  // lower.
  Fit(t.change);
  Build_Ramps();
  Fit(t.treasury);
  Use_Post_Fitted(t.treasury_red);
  Print_Centered(kCentre, 96, t.treasury);
  Fit(t.change);
  Build_Ramps();
  Use(t.change_red);
  Print_Centered(kCentre, 96 + Get_Font_Height(), t.change);
}

// Returns the font height of the row, which the research row reuses.
int Print_Command_Points(const s_side_panel_texts& t) {
  Fit(t.command_points, 0);
  Build_Ramps();
  const int w1 = Get_String_Width(t.command_available);
  const int w2 = Get_String_Width(t.command_total);
  // Centres "available (total)" with a 4-pixel gap on x 581. For example, widths 20 and 24 give x
  // = 581 - 24 = 557.
  const int x = kPanelLeft + 2 + 31 - (w1 + 4 + w2) / 2;
  Use(t.command_red);
  Print(x, 181, t.command_available);
  Use_Normal();
  Print(x + w1 + 4, 181, t.command_total);
  return Get_Font_Height();
}

void Print_Food(const s_side_panel_texts& t) {
  Fit(t.food);
  Use_Post_Fitted(t.food_red);
  Print_Centered(kCentre, 255, t.food);
}

void Print_Freighters(const s_side_panel_texts& t) {
  // The row's fitted width plus 4 centres the idle count and the owned count, separated by a
  // 2-pixel gap, on x 581.
  const int wf = Fit(t.freighters) + 4;
  Build_Ramps();
  const int x = kPanelLeft + 2 + 31 - wf / 2;
  Use(t.freighters_red);
  Print(x, 330, t.freighters_idle);
  Use_Normal();
  Print(x + Get_String_Width(t.freighters_idle) + 2, 330, t.freighters_owned);
}

void Print_Research(const s_side_panel_texts& t, int remembered_height) {
  switch (t.research) {
    case RESEARCH_BREAKTHROUGH:
      Set_Font_Style(0, Font_Colors2(0, kNormalFirst, kNormalLast));
      Set_Outline_Color(kPanelOutlineColor, kPanelOutlineEdge);
      Print_Centered(kCentre, kResearchBase, Q_Message(QS_BREAKTHROUGH_THIS_TURN));
      return;
    case RESEARCH_NOTHING:
      Fit_And_Centre(Q_Message(QS_NOTHING_RESEARCHED), kResearchBase);
      return;
    case RESEARCH_TURNS: {
      // The chance line, printed only when not empty, sits two line heights above 403. The turns
      // line sits one line height above it, and the rate line ends up at y 403 in its own font.
      if (t.research_chance[0] != 0) {
        Fit(t.research_chance);
        Use_Post_Fitted(false);
        Print_Centered(kCentre, kResearchBase - 2 * Get_Font_Height(), t.research_chance);
      }
      // One byte larger than the turns text, to hold the leading '@' used for fitting.
      char line[sizeof t.research_turns + 1];
      std::snprintf(line, sizeof line, "@%s", t.research_turns);
      Fit(line);
      Use_Post_Fitted(false);
      const int y = kResearchBase - Get_Font_Height();
      // Only the turns text is centred. The '@' is printed just before it, 3 pixels lower.
      const int x = kPanelLeft + (kWidth - Get_String_Width(t.research_turns)) / 2;
      Print(x, y + 3, "@");
      Print(x + Get_String_Width("@"), y, t.research_turns);
      // A line of the rate's own font below the turns.
      Fit(t.research_rate);
      Use_Post_Fitted(false);
      Print_Centered(kCentre, y + Get_Font_Height(), t.research_rate);
      return;
    }
    case RESEARCH_KNOWN:
      Fit_And_Centre(t.research_chance, kResearchKnownY);
      // The rate goes one command-points row height below the chance at y 391.
      Fit_And_Centre(t.research_rate, kResearchKnownY + remembered_height);
      return;
    case RESEARCH_STALLED:
      Fit_And_Centre(t.research_rate, kResearchBase);
      return;
  }
}

}  // namespace

void Set_Post_Fitted_Font_Style(int first_color, int last_color) {
  // The spacing is read before the ramp is changed and set again afterwards.
  const int spacing = Get_Font_Spacing();
  std::uint8_t ramp[8];
  Get_Qov_Font_Colors(Get_Font_Style(), first_color, last_color, ramp);
  Set_Outline_Color(kPanelOutlineColor, kPanelOutlineEdge);
  Set_Font_Colors(ramp);
  Set_Font_Spacing(spacing);
}

// Defaults to "RP" for unlisted languages. Exactly 3 bytes are copied including the NUL, so out
// must hold at least 3.
void Get_Research_Unit_String(char* out) {
  const char* unit = "RP";
  switch (settings.language) {
    case kLanguageGerman:
      unit = "FP";
      break;
    case kLanguageFrench:
    case kLanguageItalian:
      unit = "PR";
      break;
    case kLanguageSpanish:
      unit = "PI";
      break;
    default:
      break;
  }
  std::memcpy(out, unit, 3);
}

void Side_Panel_Texts(s_side_panel_texts* out) {
  s_side_panel_texts& t = *out;
  // Cleared first, so on an invalid player or a null player table every text stays empty.
  // Print_Main_Screen_Data then stops at the empty star date.
  t = {};
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS || player == nullptr) return;
  const s_player& p = player[PLAYER_NUM];
  char money[8] = {};
  char research[4] = {};
  Get_Monetary_Unit_String(money);
  Get_Research_Unit_String(research);
  const char separator =
      (settings.language == kLanguageGerman || settings.language == kLanguageFrench) ? ',' : '.';
  // Tenths of the stardate go after the separator: 35017 gives "3501.7", or "3501,7" in German and
  // French.
  std::snprintf(t.star_date, sizeof t.star_date, "%d%c%d", static_cast<int>(stardate / 10),
                separator, static_cast<int>(stardate % 10));
  std::snprintf(t.treasury, sizeof t.treasury, "%s %s", Get_Comma_String(p.treasury), money);
  t.treasury_red = p.treasury < 0;
  char figure[24];
  Signed_Comma(figure, sizeof figure, p.net_income);
  std::snprintf(t.change, sizeof t.change, "%s %s", figure, money);
  t.change_red = p.net_income < 0;
  // Available points are total minus used. For example, 10 total with 12 used gives "-2 (10)" in
  // red.
  const int available = p.command_points - p.command_points_used;
  std::snprintf(t.command_points, sizeof t.command_points, "%s%d (%d)", Sign(available), available,
                p.command_points);
  std::snprintf(t.command_available, sizeof t.command_available, "%s%d", Sign(available),
                available);
  std::snprintf(t.command_total, sizeof t.command_total, "(%d)", p.command_points);
  t.command_red = available < 0;
  Signed_Comma(t.food, sizeof t.food, p.food_balance);
  t.food_red = p.food_balance < 0;
  const int idle = p.spare_freighters;
  std::snprintf(t.freighters, sizeof t.freighters, "%s%d (%d)", Sign(idle), idle, p.freighters);
  std::snprintf(t.freighters_idle, sizeof t.freighters_idle, "%s%d", Sign(idle), idle);
  std::snprintf(t.freighters_owned, sizeof t.freighters_owned, "(%d)", p.freighters);
  t.freighters_red = idle < 0;
  // The checks run in order: a breakthrough wins, then no field, then the turns count decides. n >
  // 0 gives turns to go, n == 0 gives known, and a negative n gives stalled.
  if (p.research_breakthrough != 0) {
    t.research = RESEARCH_BREAKTHROUGH;
    return;
  }
  if (p.research_field == 0) {
    t.research = RESEARCH_NOTHING;
    return;
  }
  const int n = Player_N_Turns_Until_Research_Complete(PLAYER_NUM);
  const int c = Chance_For_Research_Breakthrough(PLAYER_NUM);
  if (n > 0) {
    t.research = RESEARCH_TURNS;
    if (c > 0) std::snprintf(t.research_chance, sizeof t.research_chance, "%d%%", c);
    std::snprintf(t.research_turns, sizeof t.research_turns,
                  Q_Message(n == 1 ? QS_RESEARCH_ONE_TURN : QS_RESEARCH_N_TURNS), n);
    std::snprintf(t.research_rate, sizeof t.research_rate, "%s %s",
                  Get_Comma_String(p.total_research), research);
  } else if (n == 0) {
    t.research = RESEARCH_KNOWN;
    std::snprintf(t.research_chance, sizeof t.research_chance, "%d%%", c);
    // Unlike the turns case, the rate here is printed without Get_Comma_String separators.
    std::snprintf(t.research_rate, sizeof t.research_rate, "%d %s", p.total_research, research);
  } else {
    t.research = RESEARCH_STALLED;
    std::snprintf(t.research_rate, sizeof t.research_rate, "0 %s", research);
  }
}

void Print_Main_Screen_Data() {
  s_side_panel_texts t;
  Side_Panel_Texts(&t);
  if (t.star_date[0] == 0) return;
  // normal_ramp is built for font 2 before the first fitting, which receives it.
  Get_Qov_Font_Colors(kStartFont, kNormalFirst, kNormalLast, normal_ramp);
  Print_Star_Date(t);
  Print_Flux_Warning();
  Print_Treasury(t);
  // The command-points row's font height is kept for the known-field research rows.
  const int height = Print_Command_Points(t);
  Print_Food(t);
  Print_Freighters(t);
  Print_Research(t, height);
}
