// The galaxy mini-map: scale, stars, fields and the scan.
#include "game/mainscreen/minimap/minimap.h"

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/sounds.h"

// Hit fields for the mini-map's stars, one per star. Scan_Galaxy_Map_Fields reads them, and
// Clear_Galaxy_Map_Fields sets them all to NO_BOX_FIELD.
std::int16_t galaxy_map_star_field[72];
std::int16_t galaxy_map_grid_field;
// Passed to Add_Grid_Field on the colony screen as the grid's cell outputs.
std::int16_t galaxy_map_grid_x, galaxy_map_grid_y;
std::int16_t galaxy_map_name_field;
// Frame counter for the planet summary's scanned star. It advances once per draw of that star and
// wraps at its frame count.
std::uint8_t galaxy_star_anim_count;
// Star picture tables by mode, indexed by Galaxy_Map_Star_Color. Fleet and diplomacy share this
// one, and only the colony table is filled by Load_Galaxy_Map_Anims.
std::uint8_t* fleet_galaxy_star_seg[GALAXY_MAP_STAR_PICTURES];
std::uint8_t* planet_summary_galaxy_star_seg[GALAXY_MAP_STAR_PICTURES];
std::uint8_t* colony_galaxy_star_seg[COLONY_GALAXY_STAR_PICTURES];
// When nonzero, black holes take kColonyBlackHoleColor instead of kBlackHoleColor.
std::uint8_t using_colony_screen_palette;
std::int16_t scanned_small_ship;
std::int16_t officer_star_chosen;
std::int16_t offscrn_flash_value;
// Values of 1000 or more are decoded by Planet_Summary_Star.
std::int16_t planet_summary_scanned_field;

namespace {

// These colour constants are indices into the mode's star picture table, not drawing colours.
constexpr int kBlackHoleColor = 10;
constexpr int kColonyBlackHoleColor = 9;
constexpr int kNoOwnerColor = 8;
constexpr std::uint8_t kPlainClass = 5;
constexpr int kFirstColonyStarEntry = 23;

// (v x 1000 / max_map_scale) x 10 / factor, truncating; 0 for a zero divisor.
int Box_Offset(int v, int factor) {
  if (max_map_scale <= 0 || factor <= 0) return 0;
  // With max_map_scale 200, factor 2000 and v 500, the result is 500 × 1000 / 200 = 2500, then
  // 25000 / 2000 = 12 pixels.
  return (v * 1000 / max_map_scale) * 10 / factor;
}

// A colour index past the mode's table, or an unknown mode, yields nullptr, so Draw_Galaxy_Map_Box
// skips that star.
std::uint8_t* Star_Picture(int mode, int c) {
  switch (mode) {
    case GALAXY_MAP_MAIN:
      return c < NUM_GALAXY_MAP_STARS ? galaxy_map_star_seg[c] : nullptr;
    case GALAXY_MAP_FLEET:
    case GALAXY_MAP_DIPLOMACY:
      return c < GALAXY_MAP_STAR_PICTURES ? fleet_galaxy_star_seg[c] : nullptr;
    case GALAXY_MAP_PLANET_SUMMARY:
      return c < GALAXY_MAP_STAR_PICTURES ? planet_summary_galaxy_star_seg[c] : nullptr;
    case GALAXY_MAP_COLONY:
      return c < COLONY_GALAXY_STAR_PICTURES ? colony_galaxy_star_seg[c] : nullptr;
    default:
      return nullptr;
  }
}

// The star the planet summary's scanned field names, -1 none.
int Planet_Summary_Star() {
  // Values from 1000 up lose 1000, so 1005 and 5 both name star 5.
  const int v = planet_summary_scanned_field;
  return v >= 1000 ? v - 1000 : v;
}

// Runs through the module reset registration. It clears the picture tables and fields, and sets
// the scanned ship, chosen officer star and scanned field to -1.
void Reset_Minimap() {
  Clear_Galaxy_Map_Fields();
  galaxy_map_grid_x = galaxy_map_grid_y = 0;
  galaxy_star_anim_count = 0;
  for (auto& p : fleet_galaxy_star_seg) p = nullptr;
  for (auto& p : planet_summary_galaxy_star_seg) p = nullptr;
  for (auto& p : colony_galaxy_star_seg) p = nullptr;
  using_colony_screen_palette = 0;
  scanned_small_ship = -1;
  officer_star_chosen = -1;
  offscrn_flash_value = 0;
  planet_summary_scanned_field = -1;
}

Module_Reset_Registration reset_minimap("galaxy mini-map", Reset_Minimap);

}  // namespace

// Colony star pictures come from consecutive archive entries from 23 upwards, one per slot in
// order, loaded into block.
void Load_Galaxy_Map_Anims(std::uint8_t* block) {
  for (int c = 0; c < COLONY_GALAXY_STAR_PICTURES; ++c) {
    colony_galaxy_star_seg[c] =
        Far_Reload_Next(GALAXY_STARS_ARCHIVE, kFirstColonyStarEntry + c, block);
  }
}

void Clear_Galaxy_Map_Fields() {
  galaxy_map_name_field = NO_BOX_FIELD;
  galaxy_map_grid_field = NO_BOX_FIELD;
  for (auto& f : galaxy_map_star_field) f = NO_BOX_FIELD;
}

int Galaxy_Map_X_Factor(int width) {
  // Box pixels per 1000 map units are derived from this ratio, scaled by 1000 to keep integer
  // precision. A non-positive size gives 0, which Box_Offset turns into offset 0.
  return width > 0 ? 1000 * MAIN_MAP_WIDTH / width : 0;
}

int Galaxy_Map_Y_Factor(int height) {
  return height > 0 ? 1000 * MAIN_MAP_HEIGHT / height : 0;
}

void Galaxy_Map_Star_Offset(int star_index, int x_factor, int y_factor, std::int16_t* out_x,
                            std::int16_t* out_y) {
  // Invalid star indices get offset (0, 0).
  const bool valid = star_index >= 0 && star_index < MAX_STARS;
  *out_x = static_cast<std::int16_t>(valid ? Box_Offset(star[star_index].x, x_factor) : 0);
  *out_y = static_cast<std::int16_t>(valid ? Box_Offset(star[star_index].y, y_factor) : 0);
}

// The star index is not checked. Black holes take a palette-dependent index, and class kPlainClass
// stars and stars without a valid owner take kNoOwnerColor. All others take their owner's banner
// modulo MAX_PLAYERS.
int Galaxy_Map_Star_Color(int star_index) {
  const s_star& s = star[star_index];
  if (s.spectral_class == SPECTRAL_BLACK_HOLE) {
    return using_colony_screen_palette != 0 ? kColonyBlackHoleColor : kBlackHoleColor;
  }
  if (s.spectral_class == kPlainClass) return kNoOwnerColor;
  if (s.owner >= 0 && s.owner < MAX_PLAYERS) return player[s.owner].banner % MAX_PLAYERS;
  return kNoOwnerColor;
}

// Returns at once when flag is 1 or the box is empty. Stars are drawn clipped to the box, shifted
// up-left by 1 pixel in main and colony modes and by 2 in the others. Screen extras run after
// clipping is turned off.
void Draw_Galaxy_Map_Box(std::uint8_t*, std::uint8_t*, int x, int y, int width, int height,
                         int inset_x, int inset_y, int offset_x, int offset_y, int mode, int flag) {
  if (flag == 1 || width <= 0 || height <= 0) return;
  const int ax = x + offset_x + inset_x;
  const int ay = y + offset_y + inset_y;
  const int fx = Galaxy_Map_X_Factor(width);
  const int fy = Galaxy_Map_Y_Factor(height);
  Set_Window(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay),
             static_cast<std::int16_t>(ax + width - 1), static_cast<std::int16_t>(ay + height - 1));
  Clip_On();
  const int summary_star = Planet_Summary_Star();
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    std::int16_t ox, oy;
    Galaxy_Map_Star_Offset(s, fx, fy, &ox, &oy);
    const int px = ax + ox, py = ay + oy;
    std::uint8_t* picture = Star_Picture(mode, Galaxy_Map_Star_Color(s));
    if (picture == nullptr) continue;
    switch (mode) {
      case GALAXY_MAP_MAIN:
        Draw(static_cast<std::int16_t>(px - 1), static_cast<std::int16_t>(py - 1), picture);
        break;
      case GALAXY_MAP_FLEET:
      case GALAXY_MAP_DIPLOMACY:
        Reset_Animation_Frame(picture);
        Draw(static_cast<std::int16_t>(px - 2), static_cast<std::int16_t>(py - 2), picture);
        break;
      case GALAXY_MAP_PLANET_SUMMARY:
        if (s == summary_star) {
          // Only this star runs through its frames; its counter goes on from
          // where it stopped.
          const int frames = Picture_Header(picture).total_frames;
          Set_Animation_Frame(picture, galaxy_star_anim_count);
          galaxy_star_anim_count =
              static_cast<std::uint8_t>(frames > 0 ? (galaxy_star_anim_count + 1) % frames : 0);
        } else {
          Reset_Animation_Frame(picture);
        }
        Draw(static_cast<std::int16_t>(px - 2), static_cast<std::int16_t>(py - 2), picture);
        break;
      case GALAXY_MAP_COLONY:
        // In colony mode the scanned star keeps its current frame; every other star is reset.
        if (s != galaxy_map_scanned_star) Reset_Animation_Frame(picture);
        Draw(static_cast<std::int16_t>(px - 1), static_cast<std::int16_t>(py - 1), picture);
        break;
      default:
        break;
    }
  }
  Clip_Off();
  Reset_Window();
  // Fleet extras run only while a star is scanned. Leader extras receive the insets and the
  // drawing factors.
  if (current_screen == SCREEN_FLEETS) {
    if (galaxy_map_scanned_star >= 0) Do_Fleet_Screen_Stuff();
  } else if (current_screen == SCREEN_LEADERS) {
    Do_Officer_Screen_Stuff(inset_x, inset_y, fx, fy);
  }
}

// The factors here are one larger than Galaxy_Map_X_Factor's, so these points can land a pixel
// short of the drawn stars. h moves the point up-left by 3 for large fields and by 2 otherwise.
void Get_Galaxy_Map_Star_XY(int star_index, int x, int y, int width, int height, int inset_x,
                            int inset_y, int large, std::int16_t* out_x, std::int16_t* out_y) {
  const int gx = width > 0 ? 1000 * MAIN_MAP_WIDTH / width + 1 : 0;
  const int gy = height > 0 ? 1000 * MAIN_MAP_HEIGHT / height + 1 : 0;
  const int h = large != 0 ? 3 : 2;
  std::int16_t ox, oy;
  Galaxy_Map_Star_Offset(star_index, gx, gy, &ox, &oy);
  *out_x = static_cast<std::int16_t>(x + inset_x + ox - h);
  *out_y = static_cast<std::int16_t>(y + inset_y + oy - h);
}

// Subtracts 21 from the icon's screen position and scales the rest by width × 1000 /
// MAIN_MAP_WIDTH + 1 thousandths, computed in 64 bits. If that ratio is 200, an icon at x 121
// lands 100 × 201 / 1000 = 20 pixels right of x.
void Get_Galaxy_Map_Space_XY(int icon, int x, int y, int width, int height, std::int16_t* out_x,
                             std::int16_t* out_y) {
  std::int16_t ix = 0, iy = 0;
  Get_Ship_Icon_Coords(icon, &ix, &iy);
  const std::int64_t kx = static_cast<std::int64_t>(width) * 1000 / MAIN_MAP_WIDTH + 1;
  const std::int64_t ky = static_cast<std::int64_t>(height) * 1000 / MAIN_MAP_HEIGHT + 1;
  *out_x = static_cast<std::int16_t>(x + (ix - 21) * kx / 1000);
  *out_y = static_cast<std::int16_t>(y + (iy - 21) * ky / 1000);
}

// Adds one hidden click field per star, clipped to the box by the window. Large fields run from 3
// pixels up-left of the point to 8 right and 9 down; small ones span 5 each way. Slots from
// NUM_STARS to MAX_STARS get NO_BOX_FIELD.
void Add_Galaxy_Map_Fields_2(int x, int y, int width, int height, int inset_x, int inset_y, int,
                             int, int large, std::int16_t* out_preset_field,
                             std::int16_t* star_fields, std::int16_t* out_grid_field) {
  const int ax = x + inset_x, ay = y + inset_y;
  Set_Window(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay),
             static_cast<std::int16_t>(ax + width), static_cast<std::int16_t>(ay + height));
  const bool colony_screen = current_screen == SCREEN_COLONY;
  if (colony_screen && out_preset_field != nullptr) *out_preset_field = NO_BOX_FIELD;
  for (int s = 0; s < MAX_STARS; ++s) {
    // A null star_fields adds no star fields, but the colony grid field is still added.
    if (star_fields == nullptr) break;
    if (s >= NUM_STARS) {
      star_fields[s] = NO_BOX_FIELD;
      continue;
    }
    std::int16_t ox, oy;
    Get_Galaxy_Map_Star_XY(s, x, y, width, height, inset_x, inset_y, large, &ox, &oy);
    const int field =
        large != 0
            ? Add_Clipped_Hidden_Field(ox - 3, oy - 3, ox + 8, oy + 9, "", SOUND_WINDOW_CLICK)
            : Add_Clipped_Hidden_Field(ox, oy, ox + 5, oy + 5, "", SOUND_WINDOW_CLICK);
    star_fields[s] = static_cast<std::int16_t>(field);
  }
  // Only the colony screen gets a grid field covering the whole box, and only there is the preset
  // field cleared.
  if (colony_screen && out_grid_field != nullptr) {
    *out_grid_field = static_cast<std::int16_t>(Add_Grid_Field(
        ax, ay, 1, 1, width, height, &galaxy_map_grid_x, &galaxy_map_grid_y, SOUND_WINDOW_CLICK));
  }
  Reset_Window();
}

// Clicks are checked before hovers, so a clicked star wins, and the grid is checked last. Black
// holes can be clicked but are never reported as hovered, and field 0 never matches. The function
// reads galaxy_map_star_field, so fields stored elsewhere are not found.
int Scan_Galaxy_Map_Fields(int hovered_field, int field, std::int16_t* out_hovered_star,
                           std::int16_t* out_clicked_star) {
  *out_hovered_star = -1;
  *out_clicked_star = -1;
  const int n = NUM_STARS < MAX_STARS ? NUM_STARS : MAX_STARS;
  for (int s = 0; s < n; ++s) {
    if (galaxy_map_star_field[s] == field && field != 0) {
      *out_clicked_star = static_cast<std::int16_t>(s);
      return GALAXY_MAP_CLICKED;
    }
  }
  for (int s = 0; s < n; ++s) {
    if (star[s].spectral_class == SPECTRAL_BLACK_HOLE) continue;
    if (galaxy_map_star_field[s] == hovered_field && hovered_field != 0) {
      *out_hovered_star = static_cast<std::int16_t>(s);
      return GALAXY_MAP_HOVERED;
    }
  }
  if (field != 0 && field == galaxy_map_grid_field) return GALAXY_MAP_GRID;
  return GALAXY_MAP_NOTHING;
}
