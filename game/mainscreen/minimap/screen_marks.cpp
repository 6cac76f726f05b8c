// The marks the fleet screen and the leaders screen draw over their galaxy
// mini-maps: frames around the hovered star and ship and the chosen star, and
// the leaders screen's star label.
#include <cstdio>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/minimap/minimap.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/queries/star_queries.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"

namespace {

// The fleet screen's box: (15, 52), 305 x 182.
constexpr int kFleetBoxWidth = 305;
constexpr int kFleetBoxHeight = 182;
// The leaders screen's box: (306, 235), 318 x 169.
constexpr int kStarFrameWidth = 11;
constexpr int kStarFrameHeight = 12;
constexpr std::uint8_t kScannedColor = 113;
constexpr std::uint8_t kShipFrameColor = 141;
constexpr std::uint8_t kChosenIdleColor = 30;
constexpr int kChosenFlashBase = 110;
constexpr int kLabelX = 466;
constexpr int kLabelY = 418;
constexpr int kLabelWidth = 203;
constexpr int kLabelText = 200;

// Finds the star's position inside the mini-map box with Galaxy_Map_Star_Offset, using the
// caller's scale factors. It then shifts that position by (dx, dy) to screen coordinates and draws
// the fixed 11 x 12 frame there in the given palette colour.
void Star_Frame(int star_index, int x_factor, int y_factor, int dx, int dy, std::uint8_t color) {
  std::int16_t bx, by;
  Galaxy_Map_Star_Offset(star_index, x_factor, y_factor, &bx, &by);
  Box(static_cast<std::int16_t>(bx + dx), static_cast<std::int16_t>(by + dy), kStarFrameWidth,
      kStarFrameHeight, 1, color);
}

}  // namespace

// The star index is checked here because Star_Frame indexes by it. The offset (10, 47) lies 5
// pixels left of and above the box corner (15, 52), so the frame starts that far before the star's
// place in the box.
void Box_Fleet_Screen_Scanned_Star() {
  if (!Valid_Star(galaxy_map_scanned_star)) return;
  Star_Frame(galaxy_map_scanned_star, Galaxy_Map_X_Factor(kFleetBoxWidth),
             Galaxy_Map_Y_Factor(kFleetBoxHeight), 10, 47, kScannedColor);
}

// The icon index is not range-checked here; Do_Fleet_Screen_Stuff checks it before calling. The 11
// x 11 frame starts 4 pixels right of and 2 below the icon's coordinates.
void Box_Fleet_Screen_Scanned_Ship() {
  std::int16_t x = 0, y = 0;
  Get_Ship_Icon_Coords(scanned_small_ship, &x, &y);
  Box(static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + 2), 11, 11, 1,
      kShipFrameColor);
}

void Do_Fleet_Screen_Stuff() {
  // The `>= 0` test only skips the call; the full validity check is made inside
  // Box_Fleet_Screen_Scanned_Star.
  if (galaxy_map_scanned_star >= 0) Box_Fleet_Screen_Scanned_Star();
  if (scanned_small_ship < 0 || scanned_small_ship >= ship_icon_count) return;
  const int stack = Ship_Stack_From_Ship_Icon(scanned_small_ship);
  // No frame is drawn when the hovered icon maps to no stack (a negative result). It is also
  // skipped when the icon's stack is the one already held in small_ship_stack_ptr.
  if (stack < 0 || stack == small_ship_stack_ptr) return;
  Box_Fleet_Screen_Scanned_Ship();
}

// With size zero or less, out is left untouched. Otherwise out always ends up a terminated string,
// empty for an invalid star, and each snprintf truncates to size. Stars the player has not
// visited, has no contact with and cannot see all of get the unexplored text.
void Officer_Screen_Star_Label(int star_index, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  if (!Valid_Star(star_index)) return;
  const s_star& s = star[star_index];
  if (!Player_Has_Visited(PLAYER_NUM, star_index) && !Player_Is_Omniscient(PLAYER_NUM) &&
      !Contact_With_One_Colony(star_index)) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", Q_Message(QS_UNEXPLORED));
    return;
  }
  // The player index is checked before it indexes colony_leader, so a bad PLAYER_NUM falls through
  // to the plain star name.
  const int leader = PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? s.colony_leader[PLAYER_NUM] : -1;
  // The leader is named only when its index is in range and the player holds a colony at the star.
  // Without both, only the star name is written.
  if (leader >= 0 && leader < NUM_LEADERS && Player_Has_Colony(PLAYER_NUM, star_index)) {
    const s_leader& l = leaders[leader];
    const int t = l.eta;
    // For a leader eta of 1 the one-turn message is used, above 1 the many-turns message, and 0 or
    // below the plain form. For example, eta 3 prints the star, the leader and 3 through the
    // many-turns text.
    if (t == 1) {
      std::snprintf(out, static_cast<std::size_t>(size),
                    Checked_Format(Q_Message(QS_LEADER_ARRIVES_1), "%s%s%d", "%s (%s, %d)"), s.name,
                    l.name, t);
    } else if (t > 1) {
      std::snprintf(out, static_cast<std::size_t>(size),
                    Checked_Format(Q_Message(QS_LEADER_ARRIVES_N), "%s%s%d", "%s (%s, %d)"), s.name,
                    l.name, t);
    } else {
      std::snprintf(out, static_cast<std::size_t>(size), "%s (%s)", s.name, l.name);
    }
    return;
  }
  std::snprintf(out, static_cast<std::size_t>(size), "%s", s.name);
}

// The inset arguments are ignored; the frame always sits at the fixed offset (301, 230). The star
// index is not checked here, as Do_Officer_Screen_Stuff checks it first.
void Box_Officer_Screen_Scanned_Star(int, int, int x_factor, int y_factor) {
  Star_Frame(galaxy_map_scanned_star, x_factor, y_factor, 301, 230, kScannedColor);
}

void Box_Officer_Screen_Chosen_Star(int inset_x, int inset_y, int x_factor, int y_factor) {
  // While the chosen star is the one displayed, the frame colour follows offscrn_flash_value
  // offset by 110. Otherwise it uses the fixed idle colour 30.
  const std::uint8_t color = officer_star_chosen == officer_star_displayed
                                 ? static_cast<std::uint8_t>(offscrn_flash_value + kChosenFlashBase)
                                 : kChosenIdleColor;
  Star_Frame(officer_star_displayed, x_factor, y_factor, inset_x + 301, inset_y + 230, color);
}

void Do_Officer_Screen_Stuff(int inset_x, int inset_y, int x_factor, int y_factor) {
  // officer_scrn_type 0 draws no chosen-star frame, only the hovered star's frame and label.
  const bool fleet_officers = officer_scrn_type == 0;
  if (Valid_Star(galaxy_map_scanned_star)) {
    const s_star& s = star[galaxy_map_scanned_star];
    std::uint8_t colors[8];
    if (s.owner >= 0 && s.owner < MAX_PLAYERS) {
      // The owner's banner picks its palette colour, and the label ramp starts one past that
      // colour. For example, c = 40 gives the ramp 41..45. Colour 32 takes the ramp 8..22 instead,
      // and unowned stars take 33..38.
      const int c = main_palette_player_colors[player[s.owner].banner % MAX_PLAYERS];
      if (c == 32) {
        Get_Qov_Font_Colors(3, 8, 22, colors);
      } else {
        Get_Qov_Font_Colors(3, c + 1, c + 5, colors);
      }
    } else {
      Get_Qov_Font_Colors(3, 33, 38, colors);
    }
    Box_Officer_Screen_Scanned_Star(inset_x, inset_y, x_factor, y_factor);
    char label[kLabelText];
    // The label fits the 200-byte buffer. It is then fitted to 203 pixels, starting from font 3,
    // and centred on (466, 418).
    Officer_Screen_Star_Label(galaxy_map_scanned_star, label, sizeof label);
    Set_Fitted_Font_Style(label, colors, 3, 2, 0, kLabelWidth, 1);
    Print_Centered(kLabelX, kLabelY, label);
  }
  if (!fleet_officers && Valid_Star(officer_star_displayed)) {
    Box_Officer_Screen_Chosen_Star(inset_x, inset_y, x_factor, y_factor);
  }
}
