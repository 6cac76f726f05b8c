// The colonies summary's drawing: the background with the empire's totals,
// the small galaxy map, each row's name (or event), colonists and product,
// the facts of the colony under the pointer, the line from the picked-up
// colonists' star, the planet box, the scroll bar's thumb and the colonists
// carried at the pointer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colonists/transport.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/summary/colonies_screen.h"
#include "game/empire/terms.h"
#include "game/model/access/planets.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/field_kit.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

namespace {

// Each row's text starts 31 pixels below the last one, from y 38: row 3 starts at 38 + 31*3 = 131.
// This matches the 31-pixel row step that colonies_screen.cpp uses for the rows' fields.
constexpr int kColonyRowStep = 31, kTextY = 38;
// The small galaxy map's box. Draw_Galaxy_Map_Box and both Get_Galaxy_Map_Star_XY calls take the
// same four values, so the colonists' line ends on the stars as they are drawn.
constexpr int kColonyMapX = 380, kColonyMapY = 349, kColonyMapWidth = 128, kColonyMapHeight = 91;
// The scroll track spans x 621..626 and runs 271 pixels down from y 40. These are the same numbers
// colonies_screen.cpp gives the scroll field.
constexpr int kBarX1 = 621, kBarX2 = 626, kBarY = 40, kBarH = 271;
// A turn count is printed only in 1..9999. A count of 0 or of 12000 gives the product name without
// a number.
constexpr int kMaxTurnsShown = 9999;
// Both event tables have this many entries. An event index outside 0..35 falls through to the
// plain name text.
constexpr int kEvents = 36;
// Eight colour entries for the moving line. Draw_Cluster_Line starts somewhere in the first six of
// them, chosen by g_count % 6.
constexpr std::uint8_t kColonyLineColors[8] = {232, 233, 234, 235, 234, 233, 232, 233};

// The event column: each event's language string and whether it is good
// news (highlight colours) or bad (special colours).
constexpr std::int16_t kEventString[kEvents] = {
    ZS_EVENT_DERELICT,      ZS_EVENT_CLIMATE,    ZS_EVENT_COMET,
    ZS_EVENT_RESEARCH_LOSS, ZS_EVENT_INCIDENT,   ZS_EVENT_GOODWILL,
    ZS_EVENT_WINDFALL,      ZS_EVENT_EARTHQUAKE, ZS_EVENT_DISASTER,
    ZS_EVENT_FLUX,          ZS_EVENT_DISASTER,   ZS_EVENT_DEPLETION,
    ZS_EVENT_DEPOSIT,       ZS_EVENT_UNREST,     ZS_EVENT_PIRATES,
    ZS_EVENT_TREASURY_LOSS, ZS_PLAGUE,           ZS_EVENT_BOOM,
    ZS_EVENT_BREAKTHROUGH,  ZS_EVENT_AMOEBA,     ZS_EVENT_CRYSTAL,
    ZS_EVENT_CLOUD,         ZS_EVENT_SERPENT,    ZS_EVENT_HYDRA,
    ZS_EVENT_NOVA,          ZS_EVENT_ANOMALY,    ZS_EVENT_BEAST,
    ZS_EVENT_SHORTAGE,      ZS_EVENT_FLEET,      ZS_EVENT_RIVAL_GONE,
    ZS_EVENT_DOMINANCE,     ZS_EVENT_STATUS,     ZS_EVENT_SPECIAL_STAR,
    ZS_EVENT_VICTORY,       ZS_EVENT_SURRENDER,  ZS_EVENT_ASSIMILATION,
};
// Indexed like kEventString. A 1 prefixes the event name with kColorHighlight, a 0 with
// kColorSpecial.
constexpr std::uint8_t kEventGood[kEvents] = {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                              1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1};

// Each one is a two-byte paragraph command (command byte, then digit) ended by a 0, so it can be
// spliced into text with %s.
const char kColorNormal[] = {static_cast<char>(PARA_COLOR_SET), '0', 0};
const char kColorHighlight[] = {static_cast<char>(PARA_COLOR_SET), '1', 0};
const char kColorSpecial[] = {static_cast<char>(PARA_COLOR_SET), '2', 0};
// Both justify commands go ahead of every totals line's number, as its first two %s arguments.
const char kJustifyLeft[] = {static_cast<char>(PARA_JUSTIFY), '0', 0};
const char kJustifyRight[] = {static_cast<char>(PARA_JUSTIFY), '1', 0};

// Builds the six empire totals into one paragraph, each line separated from the next by "\r", and
// squeezes it into the 104x86 box at (520,354).
void Draw_Empire_Info() {
  // player[] is only read for an index in 0..MAX_PLAYERS-1; otherwise the totals box stays as
  // drawn.
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  const s_player& pl = player[PLAYER_NUM];
  struct Line {
    int string;
    long value;
  };
  // Every value is printed through an int cast, whatever type its field has.
  const Line lines[6] = {{ZS_TREASURY, static_cast<long>(pl.treasury)},
                         {ZS_INCOME, pl.net_income},
                         {ZS_TOTAL_POPULATION, pl.total_population},
                         {ZS_FREE_FREIGHTERS, pl.spare_freighters},
                         {ZS_FOOD_SURPLUS, pl.food_balance},
                         {ZS_RESEARCH_A_TURN, pl.total_research}};
  // Each append is bounded by the space left (sizeof text - n), so a long set of lines is cut
  // short rather than written past the buffer.
  char text[600] = "";
  for (const Line& l : lines) {
    char line[100];
    // The language string's format is passed to Checked_Format along with its expected
    // conversions, %s%s%d.
    std::snprintf(line, sizeof line, Checked_Format(Z_Strings(l.string), "%s%s%d", "%s%s%d"),
                  kJustifyLeft, kJustifyRight, static_cast<int>(l.value));
    // The current length is where the next line goes. Only lines after the first get a "\r" in
    // front, so the lines are separated, not terminated.
    const std::size_t n = std::strlen(text);
    // Only a negative income takes the special colour: net_income -12 gets kColorSpecial in front,
    // while a negative treasury does not.
    std::snprintf(text + n, sizeof text - n, "%s%s%s", n > 0 ? "\r" : "",
                  l.string == ZS_INCOME && l.value < 0 ? kColorSpecial : "", line);
  }
  // Font 2 is used for the totals, then font 3 is set again afterwards.
  Set_Colony_Font_To(2);
  Squeeze_Print_Formatted_Paragraph(520, 354, 104, 86, text, JUSTIFY_FULL);
  Set_Colony_Font_To(3);
}

// For the colony under the pointer (g_colony_n), draws four small product bars, its morale, and a
// paragraph of planet facts with population against maximum and this turn's growth.
void Draw_Colony_Scan_Info() {
  const int c = g_colony_n;
  if (!Held_Colony(c)) return;
  // Bar k is drawn at y 349 + 18*k, so the four bars sit at 349, 367, 385 and 403.
  for (int k = 0; k < 4; ++k) Draw_Colony_Wee_Prod(c, k, 106, 349 + 18 * k, 366, 20);
  Draw_Info_Wee_Morale(c, 106, 421, 366);
  const s_colony& col = colony[c];
  const int p = col.planet;
  // The bars and morale have already been drawn by this point; only the facts paragraph needs a
  // valid planet index.
  if (p < 0 || p >= MAX_PLANETS) return;
  int growth = 0;
  // Growth is summed over every race code. A negative total colours both the lead-in and the
  // growth number with kColorSpecial.
  for (int i = 0; i < NUM_RACE_CODES; ++i) growth += col.growth_this_turn[i];
  const char* k = growth < 0 ? kColorSpecial : "";
  char text[400];
  // Each index is clamped into its table's range (size 0..4, climate 0..9, gravity 0..2, minerals
  // 0..4), so a size of 7 shows entry 4.
  std::snprintf(text, sizeof text,
                Checked_Format(Z_Strings(ZS_COLONY_SCAN_INFO), "%s%s%s%s%s%d%d%s%d%s",
                               "%s%s %s %s %s %d/%d %s%d%s"),
                k, planet_size_string[std::clamp<int>(planet[p].size, 0, 4)],
                planet_climate_string[std::clamp<int>(col.effective_climate, 0, 9)],
                planet_gravity_string[std::clamp<int>(planet[p].gravity, 0, 2)],
                mineral_class_string[std::clamp<int>(planet[p].minerals, 0, 4)],
                static_cast<int>(col.population), Planet_Max_Population_For_Player(p, PLAYER_NUM),
                k, growth, kColorNormal);
  Set_Colony_Font_To(1);
  Squeeze_Print_Formatted_Paragraph(13, 354, 80, 88, text, JUSTIFY_LEFT);
}

// Draws list row i. A partial draw, which starts over the back-page copy, redraws the scanned
// colony's colonists and every row's name. A full draw also draws every row's colonists and its
// product.
void Draw_Colony_Row(int i, bool full) {
  const int c = summary_list_col[i];
  if (!Held_Colony(c)) return;
  const int y = kTextY + kColonyRowStep * i;
  // The colony under the pointer gets the blue name font. In a partial draw its colonist rows are
  // redrawn every frame.
  const bool scanned = c == g_colony_n;
  Set_Outline_Color(COLONY_OUTLINE_COLOR, COLONY_OUTLINE_COLOR);
  if (scanned && !full) {
    for (int j = 0; j < COLSUM_JOBS; ++j) {
      Do_Colony_Info_Pop_Stuff_For_Pop(c, j, POP_ROW_DRAW, COLSUM_JOB_X1[j], y, COLSUM_JOB_X2[j],
                                       false, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char text[200];
  Colony_Summary_Name_Text(c, text, sizeof text);
  Set_Colony_Font_To_Blue(2, scanned);
  // The name box is 87 wide when the colony has an event and 89 otherwise; it is 23 high at x 12.
  Squeeze_Formatted_Paragraph_Centered(12, y, Colony_Has_Event(c) != -1 ? 87 : 89, 23, text,
                                       JUSTIFY_CENTER);
  // A partial draw ends here. The colonists and product of the other rows are already in the back
  // page from the last full draw.
  if (!full) return;
  Set_Colony_Font_To_Shadowed(0);
  for (int j = 0; j < COLSUM_JOBS; ++j) {
    Do_Colony_Info_Pop_Stuff_For_Pop(c, j, POP_ROW_DRAW, COLSUM_JOB_X1[j], y, COLSUM_JOB_X2[j],
                                     false, nullptr, nullptr, nullptr, nullptr);
  }
  Colony_Summary_Product_Text(c, text, sizeof text);
  // The text is empty for a colony that is not held, or for an empty queue with no auto-build.
  // Such a row's product column stays blank.
  if (text[0] == 0) return;
  // An empty queue (the auto-build text) uses font 1; a real product uses font 2 in blue.
  if (colony[c].queue[0] == PRODUCT_EMPTY) {
    Set_Colony_Font_To(1);
  } else {
    Set_Colony_Font_To_Blue(2, false);
  }
  Squeeze_Formatted_Paragraph_Centered(512, y, 85, 22, text, JUSTIFY_CENTER);
  // Puts back shadowed font 1, the font the full draw set up at its start.
  Set_Colony_Font_To_Shadowed(1);
}

// The screen's namespace keeps its scroll bar apart from the others' in a batch.
namespace colonies_summary {
// Places the scroll thumb in proportion to the first row shown. With 25 colonies, first 5 and 10
// rows: y1 = 40 + 5*271/25 = 94 and y2 = 40 + (1355 + 2710)/25 = 202.
void Draw_Bar_Indicator() {
  // Brings colony_list_first and the slider position into agreement before the thumb is placed
  // from them.
  Update_First(COLSUM_ROWS, &colony_list_first, &slider_bar_position);
  const int n = colony_list_count;
  // With fewer colonies than rows, no thumb is drawn; the screen adds no scroll field in that case
  // either.
  if (n < COLSUM_ROWS) return;
  const int y1 = kBarY + colony_list_first * kBarH / n;
  // The end is taken from one division of the summed terms, so it is rounded once rather than
  // twice.
  const int y2 = kBarY + (colony_list_first * kBarH + COLSUM_ROWS * kBarH) / n;
  const auto fill = [](int x1, int ya, int x2, int yb, int color) {
    Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(ya),
         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(yb),
         static_cast<std::uint8_t>(color));
  };
  // The body is filled in 229 first. Then come the top and left edges in 230 and the right and
  // bottom edges in 228, drawn over the body.
  fill(kBarX1, y1, kBarX2, y2, 229);
  fill(kBarX1, y1, kBarX2, y1, 230);
  fill(kBarX1, y1, kBarX1, y2, 230);
  fill(kBarX2, y1, kBarX2, y2, 228);
  fill(kBarX1, y2, kBarX2, y2, 228);
  // The four corner pixels of the track are painted in the outline colour on every draw.
  for (const int x : {kBarX1, kBarX2})
    for (const int yy : {kBarY, kBarY + kBarH}) fill(x, yy, x, yy, COLONY_OUTLINE_COLOR);
}
}  // namespace colonies_summary

// While colonists are held (cluster_colony_n >= 0) and a held colony is scanned, draws a moving
// line on the small map from the held colonists' star to the scanned colony's star.
void Draw_Cluster_Line() {
  if (cluster_colony_n < 0 || !Held_Colony(g_colony_n)) return;
  const int from = Colony_Star(cluster_colony_n), to = Colony_Star(g_colony_n);
  if (from < 0 || to < 0) return;
  std::int16_t x1, y1, x2, y2;
  Get_Galaxy_Map_Star_XY(from, kColonyMapX, kColonyMapY, kColonyMapWidth, kColonyMapHeight, 0, 0, 0,
                         &x1, &y1);
  Get_Galaxy_Map_Star_XY(to, kColonyMapX, kColonyMapY, kColonyMapWidth, kColonyMapHeight, 0, 0, 0,
                         &x2, &y2);
  // Both ends are shifted by 2 pixels. g_count rises on every screen draw, so the starting colour,
  // g_count % 6, moves along each frame.
  Draw_Directional_Multi_Colored_Line(x1 + 2, y1 + 2, x2 + 2, y2 + 2, kColonyLineColors,
                                      static_cast<int>(g_count % 6));
}

}  // namespace

// Writes the row's name text into out, which holds size bytes. A size of 0 or less writes nothing,
// and a colony that is not held gives "". A known event gives name plus coloured event; otherwise
// the name can carry a blockade colour and suffix.
void Colony_Summary_Name_Text(int colony_index, char* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (!Held_Colony(colony_index)) return;
  const int p = colony[colony_index].planet;
  // A planet index out of range gives an empty name, not a read past planet[].
  const char* name = p >= 0 && p < MAX_PLANETS ? Get_Planet_Name_No_Prime(p) : "";
  const std::size_t n = static_cast<std::size_t>(size);
  // -1 means no event, as Draw_Colony_Row also tests.
  const int e = Colony_Has_Event(colony_index);
  if (e >= 0 && e < kEvents) {
    // The colour command and the event's name go into the one conversion.
    char joined[120], inner[140];
    // The colour command and the event string are joined first, so that ZS_TEXT and ZS_EVENT_NAME
    // each take them as a single %s.
    std::snprintf(joined, sizeof joined, "%s%s",
                  kEventGood[e] != 0 ? kColorHighlight : kColorSpecial, Z_Strings(kEventString[e]));
    std::snprintf(inner, sizeof inner, Checked_Format(Z_Strings(ZS_TEXT), "%s", "%s"), joined);
    std::snprintf(out, n, Checked_Format(Z_Strings(ZS_EVENT_NAME), "%s%s", "%s %s"), name, inner);
    return;
  }
  const int s = Colony_Star(colony_index);
  // star[s].blockaded holds one bit per player. With PLAYER_NUM 2 and a value of 0b0100, bit 2 is
  // set and the name is marked.
  const bool blockaded = s >= 0 && s < MAX_STARS && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS &&
                         ((star[s].blockaded >> PLAYER_NUM) & 1) != 0;
  char prefix[20] = "";
  if (blockaded)
    std::snprintf(prefix, sizeof prefix, Checked_Format(Z_Strings(ZS_TEXT), "%s", "%s"),
                  kColorSpecial);
  // When there is no blockade, ZS_EMPTY fills the third %s, so the three-part format always gets
  // three strings.
  std::snprintf(out, n, Checked_Format(Z_Strings(ZS_THREE_PARTS), "%s%s%s", "%s%s%s"), prefix, name,
                blockaded ? Z_Strings(ZS_BLOCKADED_SUFFIX) : Z_Strings(ZS_EMPTY));
}

// Writes the product column's text. An empty queue gives the auto-build text only with auto-build
// on, and "" without it. Otherwise it gives the name with the turns when they are in 1..9999, in
// the auto-build form when auto-build is on.
void Colony_Summary_Product_Text(int colony_index, char* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (!Held_Colony(colony_index)) return;
  const s_colony& c = colony[colony_index];
  const std::int16_t head = c.queue[0];
  const std::size_t n = static_cast<std::size_t>(size);
  const bool automatic = c.autobuild != 0;
  // Selection_Name is asked even for PRODUCT_EMPTY; that name is what the empty-queue auto-build
  // text shows.
  const char* name = Selection_Name(head);
  if (head == PRODUCT_EMPTY) {
    if (automatic)
      std::snprintf(out, n, Checked_Format(Z_Strings(ZS_AUTO_BUILD), "%s%s%s", "%s%s%s"),
                    kColorHighlight, kColorNormal, name);
    return;
  }
  const int turns = Calculate_Current_Production_Turn_Count(colony_index);
  if (turns >= 1 && turns <= kMaxTurnsShown) {
    if (automatic) {
      std::snprintf(out, n, Checked_Format(Z_Strings(ZS_AUTO_BUILD_TURNS), "%s%s%s%d", "%s%s%s %d"),
                    kColorHighlight, kColorNormal, name, turns);
    } else {
      std::snprintf(out, n, Checked_Format(Z_Strings(ZS_PRODUCT_AND_TURNS), "%s%d", "%s (%d)"),
                    name, turns);
    }
  } else if (automatic) {
    std::snprintf(out, n, Checked_Format(Z_Strings(ZS_AUTO_BUILD), "%s%s%s", "%s%s%s"),
                  kColorHighlight, kColorNormal, name);
  } else {
    std::snprintf(out, n, Checked_Format(Z_Strings(ZS_TEXT), "%s", "%s"), name);
  }
}

// Draws one frame; the screen loop and the auto function both call it. A full draw clears the
// page, draws the background, rebuilds the rows and fields and the totals, then saves the page to
// the back. A partial draw restores the page from the back instead.
void Draw_Colony_Summary_Screen() {
  // g_count drives the colour cycle of the colonists' line.
  ++g_count;
  Set_Page_Off();
  Set_Window(0, 0, 639, 479);
  Update_First(COLSUM_ROWS, &colony_list_first, &slider_bar_position);
  const bool full = colony_full_draw != 0;
  if (full) {
    Set_Colony_Font_To_Shadowed(1);
    Fill(0, 0, 639, 479, 0);
    if (colsum_anims[COLSUM_BACKGROUND] != nullptr) Draw(0, 0, colsum_anims[COLSUM_BACKGROUND]);
    // Rows and fields are rebuilt before the rows are drawn, so they match the current first row.
    Update_Col_List();
    Draw_Empire_Info();
  } else {
    Copy_Back_To_Off();
  }
  Draw_Galaxy_Map_Box(nullptr, nullptr, kColonyMapX, kColonyMapY, kColonyMapWidth, kColonyMapHeight,
                      0, 0, 0, 0, GALAXY_MAP_COLONY, 0);
  for (int i = 0; i < COLSUM_ROWS; ++i) Draw_Colony_Row(i, full);
  if (full) {
    // Fields are drawn before the copy to the back, so their look becomes part of the saved
    // background for later partial draws.
    Draw_Visible_Fields();
    Copy_Off_To_Back();
  }
  // Everything from here on changes with the pointer, so it is drawn on top each frame and never
  // saved into the back page.
  Draw_Colony_Scan_Info();
  if (galaxy_map_scanned_star >= 0 && galaxy_map_scanned_star < NUM_STARS) {
    Set_Colony_Font_To(1);
    Print_Centered(444, 431, star[galaxy_map_scanned_star].name);
  }
  Draw_Cluster_Line();
  // draw_planet_sum is set by a right click on a name. screen_data[0] and [1] hold the star and
  // orbit that Point_Screen_Data_At stored.
  if (draw_planet_sum != 0) {
    const int s = screen_data[0], orbit = screen_data[1];
    if (s >= 0 && s < NUM_STARS && orbit >= 0 && orbit < NUM_ORBITS)
      Draw_Planet_Summary(229, 135, star[s].planet[orbit]);
  }
  colonies_summary::Draw_Bar_Indicator();
  Draw_Fake_Buttons();
  Draw_Visible_Fields();
  // Carried colonists are drawn last at the pointer, so they lie above everything else.
  Draw_Cluster(Pointer_X(), Pointer_Y());
  Reset_Window();
}
