// The star-system display's fields (close and title, planets, ship icons,
// gates, the planet-area grid and the whole box), its ship slots and the
// scan that turns a pass's field into a clicked or hovered planet or ship.
#include "engine/fields/fields.h"

#include <algorithm>

#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/special/int16.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/map/orbits.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

namespace {

// Marks an unset field; scans also ignore field numbers of zero or less.
constexpr std::int16_t NONE = -1000;
// Ship icons are centred vertically in the 25-pixel row that starts 236 below the frame top.
constexpr int ICON_ROW_Y = 236;
constexpr int ICON_ROW_HEIGHT = 25;
// Gate fields are 15 pixels square although their icons step only 12 apart.
constexpr int GATE_FIELD_SIZE = 15;
// Pointer coordinates are taken relative to this point inside the box before an orbit is worked
// out from them.
constexpr int SCAN_CENTRE_X = 171;
constexpr int SCAN_CENTRE_Y = 134;
// Scan results: CLICK, HOVER, or -1 for nothing.
constexpr int CLICK = 0;
constexpr int HOVER = 4;

// Filled by Add_Grid_Field; not read in this file.
std::int16_t grid_x, grid_y;

// Players map to a ship icon by banner, owner 8 to the attacker icon, and each higher owner to the
// monster icons from 9 up, so owner 10 uses SYS_MONSTER_ICON + 1.
int Ship_Icon_Entry(int owner) {
  if (owner >= 0 && owner < MAX_PLAYERS) return SYS_SHIP_ICON + (player[owner].banner & 7);
  if (owner == 8) return SYS_ATTACKER_ICON;
  return SYS_MONSTER_ICON + owner - 9;
}

}  // namespace

std::uint8_t* System_Ship_Icon(int owner) {
  // Null when there is no cache or the popup archive cannot be shown; callers then size the icon
  // as 12 by 8.
  if (global_cache_seg == nullptr || !Popup_Can_Show(MAIN_PICTURES_ARCHIVE)) return nullptr;
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, Ship_Icon_Entry(owner), global_cache_seg);
}

namespace {

// Uses the frame picture's size, or box 0's size when it is not available.
void Frame_Size(int* width, int* height) {
  const std::uint8_t* frame =
      Popup_Can_Show(MAIN_PICTURES_ARCHIVE) ? Popup_System_Frame() : nullptr;
  *width = frame != nullptr ? Picture_Header(frame).ddx : moveable_box[0].width;
  *height = frame != nullptr ? Picture_Header(frame).ddy : moveable_box[0].height;
}

}  // namespace

void Clear_System_Display_Ship_Fields() {
  for (s_system_ship_slot& s : system_display_ships) {
    s.field = NONE;
    s.node = -1;
  }
}

void Clear_Sys_Disp_Fields() {
  for (std::int16_t& f : planet_buttons) f = NONE;
  system_display_grid_field = NONE;
  moveable_box[0].value[BOX_CLOSE_FIELD] = NONE;
  moveable_box[0].value[BOX_WHOLE_FIELD] = NONE;
}

// Each owner has one slot, so when an owner has several stacks at the star, the last one listed
// takes the slot.
void Build_System_Display_Ships(int star_index, int x0, int y0) {
  Clear_System_Display_Ship_Fields();
  for (s_system_ship_slot& s : system_display_ships) s.picture = nullptr;
  const int icons = std::clamp<int>(ship_icon_count, 0, MAX_SHIP_ICONS);
  for (int i = 0; i < icons; ++i) {
    const int node = ship_icon[i].stack_head;
    if (node < 0 || node >= MAX_SHIP_NODES) continue;
    const int s = ship_node[node].ship;
    if (s < 0 || s >= MAX_SHIPS) continue;
    const s_ship& sh = ship[s];
    // Only ships located at this star with a status below 3 are shown.
    if (sh.location != star_index || sh.status >= 3) continue;
    if (sh.owner < 0 || sh.owner >= NUM_SYSTEM_SHIP_SLOTS) continue;
    system_display_ships[sh.owner].node = I16(node);
  }
  const bool leaders = System_Leaders_Layout();
  int x = x0 + (leaders ? 5 : 18);
  player_has_ship_in_system = 0;
  for (int owner = 0; owner < NUM_SYSTEM_SHIP_SLOTS; ++owner) {
    s_system_ship_slot& slot = system_display_ships[owner];
    if (slot.node < 0) continue;
    if (owner == PLAYER_NUM) player_has_ship_in_system = 1;
    const std::uint8_t* icon = System_Ship_Icon(owner);
    const int w = icon != nullptr ? Picture_Header(icon).ddx : 12;
    const int h = icon != nullptr ? Picture_Header(icon).ddy : 8;
    slot.x = I16(x);
    slot.y = I16(leaders ? y0 + 180 - h : y0 + ICON_ROW_Y + (ICON_ROW_HEIGHT - h) / 2);
    // Icons are laid out left to right with 3 pixels between them, and a missing icon takes 12
    // pixels of width.
    x += w + 3;
  }
}

void Add_System_Display_Popup_Fields(int star_index, int x, int y, int dx, int dy, int inset_x,
                                     int inset_y, std::int16_t* out_whole, std::int16_t* out_close,
                                     std::int16_t* out_grid) {
  // Nothing is added when the display is being skipped, so fields left by an earlier call keep
  // their values.
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return;
  if (skip_draw_system_display != 0) return;
  const int x0 = x + dx, y0 = y + dy;
  const int area_x = x0 + inset_x, area_y = y0 + inset_y;
  const int cx = area_x + SYSTEM_CENTRE_X, cy = area_y + SYSTEM_CENTRE_Y;
  int width = 0, height = 0;
  Frame_Size(&width, &height);
  if (System_Leaders_Layout()) {
    // No frame there: the display is its planet area.
    width = SYSTEM_AREA_WIDTH;
    height = SYSTEM_AREA_HEIGHT;
  }
  Build_System_Display_Ships(star_index, x0, y0);
  if (out_close != nullptr) {
    std::uint8_t* close = moveable_box_pict[4];
    *out_close =
        I16(close != nullptr
                ? Add_Button_Field(x0 + 263, y0 + 236, "", close, "", POPUP_BUTTON_SOUND)
                : Add_Hidden_Field(x0 + 263, y0 + 236, x0 + 283, y0 + 250, "", POPUP_BUTTON_SOUND));
    const int title = Add_Hidden_Field(x0, y0, x0 + width, y0 + SYSTEM_INSET_Y, "", -1);
    // The title strip becomes box 0's drag field only when the outputs are box 0's own values.
    if (out_whole == &moveable_box[0].value[BOX_WHOLE_FIELD]) {
      moveable_box[0].value[BOX_DRAG_FIELD] = I16(title);
    }
  }
  for (std::int16_t& f : planet_buttons) f = NONE;
  planet_buttons_star = static_cast<std::int16_t>(star_index);
  for (int k = SYSTEM_SLOTS - 1; k >= 0; --k) {
    // Orbit by orbit, 4 down to 0.
    const int slot_index = System_Slot_Of_Orbit(k);
    if (slot_index < 0) continue;
    const s_system_planet_slot& slot = sys_disp[slot_index];
    // Asteroid belts get no planet button; only the grid or a hover over the area finds them.
    if (planet[slot.planet].type == PLANET_TYPE_ASTEROIDS) continue;
    const int size = rot_plan_dim[Planet_Picture_Size_Index(slot.planet)];
    const int px = cx + slot.x - 2, py = cy + slot.y - 2;
    planet_buttons[k] =
        I16(Add_Hidden_Field(px, py, px + size - 1, py + size - 1, "", POPUP_HIDDEN_SOUND));
  }
  for (int owner = 0; owner < NUM_SYSTEM_SHIP_SLOTS; ++owner) {
    s_system_ship_slot& slot = system_display_ships[owner];
    if (slot.node < 0) continue;
    const std::uint8_t* icon = System_Ship_Icon(owner);
    const int w = icon != nullptr ? Picture_Header(icon).ddx : 12;
    const int h = icon != nullptr ? Picture_Header(icon).ddy : 8;
    // Ship fields cover exactly the icon rectangles computed above.
    slot.field = I16(
        Add_Hidden_Field(slot.x, slot.y, slot.x + w - 1, slot.y + h - 1, "", POPUP_HIDDEN_SOUND));
  }
  for (std::int16_t& f : gate_icon_field) f = NONE;
  std::int16_t gx = 0, gy = 0;
  Get_Gate_Icon_XY(x0, y0, &gx, &gy);
  int left = gx;
  // Gate fields follow the same leftward order as the drawn icons, so each field sits under its
  // icon.
  if (star[star_index].artemis_net != 0) {
    left -= 12;
    gate_icon_field[GATE_ARTEMIS] = I16(Add_Hidden_Field(
        left, gy, left + GATE_FIELD_SIZE - 1, gy + GATE_FIELD_SIZE - 1, "", POPUP_HIDDEN_SOUND));
  }
  if (star[star_index].dimensional_portal != 0) {
    left -= 12;
    gate_icon_field[GATE_PORTAL] = I16(Add_Hidden_Field(
        left, gy + 1, left + GATE_FIELD_SIZE - 1, gy + GATE_FIELD_SIZE, "", POPUP_HIDDEN_SOUND));
  }
  system_display_grid_field = NONE;
  // The leaders layout has no grid field, and its grid output stays NONE.
  if (!System_Leaders_Layout()) {
    system_display_grid_field =
        I16(Add_Grid_Field(area_x, area_y, 1, 1, SYSTEM_AREA_WIDTH, SYSTEM_AREA_HEIGHT, &grid_x,
                           &grid_y, POPUP_HIDDEN_SOUND));
  }
  if (out_grid != nullptr) *out_grid = system_display_grid_field;
  // The whole-box field is added after all the others.
  const int whole = Add_Hidden_Field(x0, y0, x0 + width - 1, y0 + height - 1, "", -1);
  if (out_whole != nullptr) *out_whole = I16(whole);
}

void Add_System_Display_Popup_Fields(int star_index, int x, int y) {
  s_moveable_box& b = moveable_box[0];
  Add_System_Display_Popup_Fields(star_index, x, y, 0, 0, SYSTEM_INSET_X, SYSTEM_INSET_Y,
                                  &b.value[BOX_WHOLE_FIELD], &b.value[BOX_CLOSE_FIELD], nullptr);
}

void Wrapper_For_Normal_System_Fields() {
  const s_moveable_box& b = moveable_box[0];
  // The box's star is loaded again once its key was cleared (the screen was
  // entered anew, the turn moved the planets, colonies changed).
  Init_System_Display(b.shown);
  Add_System_Display_Popup_Fields(b.shown, b.x, b.y);
}

void Wrapper_For_Offscrn_System_Fields(int star_index) {
  // The leaders screen shows the display whether or not box 0 is open.
  skip_draw_system_display = 0;
  Add_System_Display_Popup_Fields(star_index, OFFSCRN_SYSTEM_X, OFFSCRN_SYSTEM_Y, 0, 0, 0, 0,
                                  nullptr, nullptr, nullptr);
}

// With no outputs given, box 0's stored fields stay untouched.
void Wrapper_For_Informational_System_Fields(int star_index, int x, int y, int dx, int dy) {
  Add_System_Display_Popup_Fields(star_index, x, y, dx, dy, SYSTEM_INSET_X, SYSTEM_INSET_Y, nullptr,
                                  nullptr, nullptr);
}

bool System_Display_Planet_Spot(int planet_index, int* x, int* y) {
  if (planet_index < 0 || planet_index >= planet_count || planet_index >= MAX_PLANETS) return false;
  const s_planet& p = planet[planet_index];
  // Fails when the planet's star is not the one whose buttons were last built, or when its orbit
  // has no button.
  if (p.star != planet_buttons_star || p.orbit >= SYSTEM_SLOTS) return false;
  const int f = planet_buttons[p.orbit];
  if (f == NONE || f <= 0 || f >= fields_count) return false;
  *x = (fields[f].xmin + fields[f].xmax) / 2;
  *y = (fields[f].ymin + fields[f].ymax) / 2;
  return true;
}

int Scan_System_Display_Fields(int hovered_field, int field, int box_x, int box_y,
                               s_system_scan* out) {
  // Precedence is ship click, ship hover, planet field, then grid or area orbit, then gate hover;
  // the first match wins.
  s_system_scan scan{-1, -1, -1, -1, -1};
  int result = -1;
  int gate = -1;
  for (const s_system_ship_slot& s : system_display_ships) {
    if (s.field != NONE && s.node >= 0 && s.field == field && field > 0) {
      scan.clicked_node = s.node;
      result = CLICK;
      break;
    }
  }
  if (result < 0) {
    for (const s_system_ship_slot& s : system_display_ships) {
      if (s.field != NONE && s.node >= 0 && s.field == hovered_field && hovered_field > 0) {
        scan.hovered_node = s.node;
        result = HOVER;
        break;
      }
    }
  }
  if (result < 0) {
    // The loop stops at the first orbit, counting from 0, that yields a result.
    for (int o = 0; o < SYSTEM_SLOTS && result < 0; ++o) {
      const int f = planet_buttons[o];
      if (f == NONE || f <= 0) continue;
      if (field == f) {
        scan.clicked_orbit = I16(o);
        result = CLICK;
      } else if (field == -f) {
        const int p = star[system_star_id >= 0 ? system_star_id : 0].planet[o];
        if (p >= 0 && p < planet_count && planet[p].type != PLANET_TYPE_GAS_GIANT) {
          Potential_Colony_Info_Popup(p);
          FULL_DRAW_SCREEN_FLAG = 1;
          full_draw = 1;
          if (out != nullptr) *out = scan;
          return -1;
        }
      } else if (hovered_field == f) {
        scan.hovered_orbit = I16(o);
        result = HOVER;
      }
    }
  }
  if (result < 0) {
    const int mx = Pointer_X() - (box_x + SCAN_CENTRE_X);
    const int my = Pointer_Y() - (box_y + SCAN_CENTRE_Y);
    int width = 0, height = 0;
    Frame_Size(&width, &height);
    // A grid click converts the pointer to an orbit. Otherwise a pointer strictly inside the
    // frame-sized box hovers the orbit under it.
    if (field > 0 && field == system_display_grid_field) {
      const int o = Get_Orbit_From_X_Y(mx, my);
      if (o >= 0) {
        scan.clicked_orbit = I16(o);
        result = CLICK;
      }
    } else if (Pointer_X() > box_x && Pointer_X() < box_x + width && Pointer_Y() > box_y &&
               Pointer_Y() < box_y + height) {
      const int o = Get_Orbit_From_X_Y(mx, my);
      if (o >= 0) {
        scan.hovered_orbit = I16(o);
        result = HOVER;
      }
    }
  }
  if (result < 0) {
    for (int g = 0; g < GATE_ICONS; ++g) {
      if (gate_icon_field[g] != NONE && hovered_field > 0 && hovered_field == gate_icon_field[g]) {
        gate = g;
        result = HOVER;
        break;
      }
    }
  }
  // Only hovers set scanned, with an orbit taking priority over a ship node and a ship node over a
  // gate; clicks leave scanned at -1.
  if (scan.hovered_orbit >= 0) {
    scan.scanned = scan.hovered_orbit;
  } else if (scan.hovered_node >= 0) {
    scan.scanned = I16(SCANNED_SHIP + scan.hovered_node);
  } else if (gate >= 0) {
    scan.scanned = I16(SCANNED_GATE + gate);
  }
  if (out != nullptr) *out = scan;
  return result;
}
