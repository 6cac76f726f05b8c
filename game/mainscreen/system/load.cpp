// Loading a star into the star-system display: the planet slots in their
// orbit positions, the pictures, the palette reduction and the grey tables.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/reduce.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/main_pictures.h"
#include "game/model/map/orbits.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/star_queries.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"

// One slot per orbit at load time. After the sort by y, slot index no longer equals orbit, so look
// slots up with System_Slot_Of_Orbit.
s_system_planet_slot sys_disp[SYSTEM_SLOTS];
// Key of the star whose data is loaded. Zeroing it forces the next Init_System_Display to reload.
char star_name_loaded_string[SYSTEM_KEY_SIZE];
std::int16_t system_display_ship_scanned = -1;
std::uint8_t draw_sun_before_planet = 1;
std::uint8_t look_at_colonies;
std::int16_t ship_frame;
std::int16_t planet_buttons[SYSTEM_SLOTS] = {-1000, -1000, -1000, -1000, -1000};
std::int16_t planet_buttons_star = -1;
std::int16_t gate_icon_field[GATE_ICONS] = {-1000, -1000, -1000, -1000};
std::int16_t system_display_grid_field = -1000;
char star_description_string[200];
// Ten grey tables, each mapping all 256 palette indices to a darker index; filled by
// Compute_Gray_Tables.
std::uint8_t remap_gray_mask_palette[10][256];
// Building indices shown in planet info boxes, in this order.
const std::int16_t colony_special_buildings[SYSTEM_SPECIAL_BUILDINGS] = {41, 40, 8, 26, 27, 42, 47};

namespace {

// Size of the block that holds the planet pictures and the temporary bitmaps of
// Remap_Draw_With_Mask.
constexpr std::int32_t SYSTEM_MEMORY = 400000;
// Spectral classes are clamped to 0 to 6, so the description message runs from 15 to 21.
constexpr int SUN_SIZE_LIMIT_CLASSES = 7;
constexpr int STAR_DESCRIPTION_MESSAGE = 15;  // + spectral class
constexpr int GAS_GIANT_SIZE_INDEX = 4;

// Allocated on first use by System_Display_Memory; the reset sets it back to null.
std::uint8_t* system_block;
// The colours the loaded star's planets took, for a screen that loads its
// own palette over them; whether the star had planets to take them, and
// whether its pictures (and the tables drawn through the palette) were
// loaded.
std::uint8_t planet_colors[SYSTEM_PLANET_COLORS * PALETTE_ENTRY_BYTES];
bool planet_colors_taken;
bool palette_tables_built;

// The key of a star: "%d> %s" cut to 20 characters.
void Star_Key(int star_index, char* out) {
  // Example: star 12 named "Sol" gives "12> Sol" padded with zeros, and an invalid star gives "12>
  // ". A key as long as SYSTEM_KEY_SIZE fills out with no terminating zero.
  char key[64];
  std::snprintf(key, sizeof key, "%d> %s", star_index,
                Valid_Star(star_index) ? star[star_index].name : "");
  std::memset(out, 0, SYSTEM_KEY_SIZE);
  std::memcpy(out, key, std::min<std::size_t>(std::strlen(key), SYSTEM_KEY_SIZE));
}

// The climate drawn: the colony's for a colony proper.
int Drawn_Climate(int p) {
  const s_planet& pl = planet[p];
  const int c = pl.colony;
  // Outposts, gas giants and unowned planets use the planet's own climate.
  if (c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0 && colony[c].outpost == 0 &&
      pl.type != PLANET_TYPE_GAS_GIANT) {
    return std::clamp<int>(colony[c].effective_climate, 0, 9);
  }
  return std::clamp<int>(pl.climate, 0, 9);
}

// For each percentage p, bytes 1 to 3 of every palette entry are scaled by (100 - p) / 100 and the
// nearest colour is stored. Example: p = 30 turns a component of 40 into 28.
void Compute_Gray_Tables() {
  for (int k = 0; k < 10; ++k) {
    const int p = remap_gray_percentages[k];
    for (int c = 0; c < 256; ++c) {
      const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
      remap_gray_mask_palette[k][c] = static_cast<std::uint8_t>(
          Find_Closest_Color(static_cast<std::int16_t>(e[1] * (100 - p) / 100),
                             static_cast<std::int16_t>(e[2] * (100 - p) / 100),
                             static_cast<std::int16_t>(e[3] * (100 - p) / 100)));
    }
  }
}

}  // namespace

std::uint8_t* System_Display_Memory() {
  if (system_block == nullptr) system_block = Allocate_Space(SYSTEM_MEMORY);
  return system_block;
}

// Index into rot_plan_dim: 4 for a gas giant, otherwise size clamped to 0 to 4. A planet outside
// the galaxy gives 0.
int Planet_Picture_Size_Index(int planet_index) {
  if (!Planet_In_Galaxy(planet_index)) return 0;
  const s_planet& pl = planet[planet_index];
  if (pl.type == PLANET_TYPE_GAS_GIANT) return GAS_GIANT_SIZE_INDEX;
  return std::clamp<int>(pl.size, 0, 4);
}

int System_Slot_Of_Orbit(int orbit) {
  for (int i = 0; i < SYSTEM_SLOTS; ++i) {
    // Empty slots keep their orbit number too, so the planet check is needed to skip them.
    if (sys_disp[i].orbit == orbit && sys_disp[i].planet >= 0) return i;
  }
  return -1;
}

bool Global_Data_Seg_Ok(int star_index) {
  char key[SYSTEM_KEY_SIZE];
  Star_Key(star_index, key);
  // memcmp covers the whole key, so the zero padding must match as well.
  return std::memcmp(key, star_name_loaded_string, SYSTEM_KEY_SIZE) == 0;
}

bool Need_To_Reload_System_Display(int star_index) {
  return !Global_Data_Seg_Ok(star_index);
}

bool Space_Monster_Here(int star_index) {
  return Valid_Star(star_index) && star[star_index].special == STAR_SPECIAL_MONSTER;
}

void Clear_System_Display_Loaded_Flag() {
  std::memset(star_name_loaded_string, 0, sizeof star_name_loaded_string);
}

void System_Display_Game_Loaded() {
  Clear_System_Display_Loaded_Flag();
  system_icon_scanned = -1;
  system_display_ship_scanned = -1;
}

void Init_System_Display(int star_index) {
  // Nothing is done if this star is already loaded. The key is stored before loading so the next
  // call sees it as loaded.
  if (!Need_To_Reload_System_Display(star_index)) return;
  system_star_id = static_cast<std::int16_t>(star_index);
  Star_Key(star_index, star_name_loaded_string);
  skip_draw_system_planets = 1;
  if (moveable_box[0].shown <= box_off_flag[0]) skip_draw_system_display = 1;
  Load_New_System_Display(star_index);
  system_icon_scanned = -1;
  // A sighted monster clears the system's special slots after loading.
  if (Player_Sighted_Monster(PLAYER_NUM, star_index)) Clear_System_Special_Slots();
}

void Load_New_System_Display(int star_index) {
  Set_Palette_Changes(0, 255);
  Clear_Reduced_Palette_Groups();
  for (s_system_planet_slot& s : sys_disp) {
    // Slots are emptied before the star is checked, so an invalid star leaves an empty display.
    s = s_system_planet_slot{-1, SYSTEM_EMPTY_XY, SYSTEM_EMPTY_XY, 0, 0, 0, nullptr};
  }
  if (!Valid_Star(star_index)) return;
  const s_star& st = star[star_index];
  const bool pictures = Popup_Can_Show(MAIN_PICTURES_ARCHIVE);
  std::uint8_t* block = System_Display_Memory();
  // Resetting the used count lets the new pictures overwrite the previous star's pictures in the
  // block.
  Set_Block_Used(block, 0);
  if (pictures) {
    // The frame gives box 0 its size.
    if (std::uint8_t* frame = Popup_System_Frame()) {
      const s_animation_header h = Picture_Header(frame);
      moveable_box[0].width = h.ddx;
      moveable_box[0].height = h.ddy;
    }
  }
  draw_sun_before_planet = 1;
  bool any_planet = false;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    s_system_planet_slot& slot = sys_disp[o];
    slot.orbit = static_cast<std::uint8_t>(o);
    const int p = st.planet[o];
    if (!Planet_In_Galaxy(p)) continue;
    std::int16_t x = 0, y = 0, direction = 0;
    Get_Orbit_Display_X_Y(star_index, o, &x, &y, &direction);
    // Slot x and y are the top-left corner: the orbit point minus half the picture size. Example:
    // a point at 100 with a 40-pixel picture gives 80.
    const int half = rot_plan_dim[Planet_Picture_Size_Index(p)] / 2;
    slot.planet = static_cast<std::int16_t>(p);
    slot.x = static_cast<std::int16_t>(x - half);
    slot.y = static_cast<std::int16_t>(y - half);
    slot.direction = static_cast<std::uint8_t>(direction);
    // Only orbit 0 is checked: directions 0 to 2 and 12 to 15 clear draw_sun_before_planet.
    if (o == 0 && (direction <= 2 || (direction >= 12 && direction <= 15))) {
      draw_sun_before_planet = 0;
    }
    // Asteroids, and every planet when pictures are off, get a position but keep a null picture.
    if (planet[p].type == PLANET_TYPE_ASTEROIDS || !pictures) continue;
    // Example: climate 3 and size 2 give entry SYS_PLANET + 17. Sizes above 4 use 4.
    const int entry = planet[p].type == PLANET_TYPE_GAS_GIANT
                          ? SYS_GAS_GIANT
                          : SYS_PLANET + Drawn_Climate(p) * 5 + std::min<int>(planet[p].size, 4);
    slot.picture = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, entry, block);
    const s_animation_header h = Picture_Header(slot.picture);
    // Starting frames are staggered by orbit. Example: orbit 2 with 8 frames starts at (2 * 5) % 8
    // = 2.
    slot.frame = static_cast<std::int16_t>(h.total_frames > 0 ? (o * 5) % h.total_frames : 0);
    if (Picture_Palette_Block(slot.picture) != nullptr) {
      Add_Reduced_Palette_Group(slot.picture);
      any_planet = true;
    }
  }
  if (any_planet) {
    // The collected picture palettes are squeezed into the planet colour range, and those colours
    // are saved for Restore_System_Display_Colors.
    Compress_Reduced_Palette_Groups(SYSTEM_PLANET_COLORS_FIRST, SYSTEM_PLANET_COLORS);
    std::memcpy(planet_colors, current_palette + SYSTEM_PLANET_COLORS_FIRST * PALETTE_ENTRY_BYTES,
                sizeof planet_colors);
  }
  // Planets are loaded only with the pictures.
  planet_colors_taken = any_planet;
  // The glass remap and grey tables are rebuilt only when pictures were loaded.
  palette_tables_built = pictures;
  if (pictures) {
    Update_Glass_Remap_Colors();
    Compute_Gray_Tables();
  }
  // Slots are sorted by top edge. stable_sort keeps orbit order among equal y values.
  std::stable_sort(
      std::begin(sys_disp), std::end(sys_disp),
      [](const s_system_planet_slot& a, const s_system_planet_slot& b) { return a.y < b.y; });
  mainscr_palette = -1;
  star_description_string[0] = 0;
  // The star description is set only when colonies are not being looked at and the local player
  // cannot view the system; otherwise it stays empty.
  if (look_at_colonies == 0 && !Ok_To_View_System(star_index, PLAYER_NUM)) {
    const int c = std::clamp<int>(st.spectral_class, 0, SUN_SIZE_LIMIT_CLASSES - 1);
    std::snprintf(star_description_string, sizeof star_description_string, "%s",
                  Q_Message(STAR_DESCRIPTION_MESSAGE + c));
  }
}

void Restore_System_Display_Colors(int star_index) {
  // Works only for the star whose key is loaded. The saved colours go back first, so the glass
  // colours and grey tables are rebuilt from them.
  if (!Valid_Star(star_index) || !Global_Data_Seg_Ok(star_index)) return;
  if (planet_colors_taken) Restore_Planet_Palette_Colors(planet_colors);
  if (!palette_tables_built) return;
  Update_Glass_Remap_Colors();
  Compute_Gray_Tables();
}

namespace {

// Empties slots, saved colours and grey tables. The next System_Display_Memory call allocates a
// fresh block.
void Reset_System_Display() {
  system_block = nullptr;
  std::memset(planet_colors, 0, sizeof planet_colors);
  planet_colors_taken = false;
  palette_tables_built = false;
  for (s_system_planet_slot& s : sys_disp) {
    s = s_system_planet_slot{-1, SYSTEM_EMPTY_XY, SYSTEM_EMPTY_XY, 0, 0, 0, nullptr};
  }
  std::memset(remap_gray_mask_palette, 0, sizeof remap_gray_mask_palette);
}

Module_Reset_Registration reset_system_display("system display", Reset_System_Display);
const Initial_Values initial_system_display{star_name_loaded_string,
                                            system_display_ship_scanned,
                                            draw_sun_before_planet,
                                            look_at_colonies,
                                            ship_frame,
                                            planet_buttons,
                                            planet_buttons_star,
                                            gate_icon_field,
                                            system_display_grid_field,
                                            star_description_string};

}  // namespace
