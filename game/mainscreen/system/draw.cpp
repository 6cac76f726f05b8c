// Drawing the star-system display: frame, wormhole line, sun, planets on
// their pierced rings, flags, the highlighted planet with its information
// box, ship and gate icons with theirs, and the title.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/special/int16.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/moveable_box.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

// Size of the scratch bitmap that holds one orbit ring before the planet's shape is cut from it.
constexpr int RING_WIDTH = 288;
constexpr int RING_HEIGHT = 154;
constexpr int RING_X = 16;  // from the planet area
constexpr int RING_Y = 12;
// Side of the square scratch bitmap that holds the planet silhouette.
constexpr int SILHOUETTE = 35;
// ship_frame wraps here, so it stays within std::int16_t.
constexpr int SHIP_FRAME_LIMIT = 32000;
// SYSTEM_TITLE_MESSAGE and WORMHOLE_KNOWN_MESSAGE are formats that take a star name; the
// unknown-title and plain wormhole texts are printed as they are.
constexpr int SYSTEM_TITLE_MESSAGE = 362;
constexpr int UNKNOWN_TITLE_MESSAGE = 363;
constexpr int WORMHOLE_KNOWN_MESSAGE = 364;
constexpr int WORMHOLE_MESSAGE = 365;
// Clip rectangle used when the display is drawn over the main screen's map.
constexpr int MAP_X1 = 22, MAP_Y1 = 22, MAP_X2 = 527, MAP_Y2 = 421;
// Palette indices 73 to 81 of the highlight ring are remapped to the owner's colour run.
constexpr int HIGHLIGHT_FIRST = 73, HIGHLIGHT_COLORS = 9;
constexpr int INFO_BOX_BASE = 63;

// Returns null when there is no cache segment; every caller then skips that picture.
std::uint8_t* Cached(int entry) {
  if (global_cache_seg == nullptr) return nullptr;
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, entry, global_cache_seg);
}

// The player knows of a colony at the star: his own or one of an empire
// he has met.
bool Contact_With_Colony(int star_index, int player_index) {
  // The test goes over each player whose colony bit is set. A player_index out of range never
  // equals p and fails the contact test, so it always yields false.
  const std::uint8_t bits = star[star_index].has_colony;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!Player_Bit(bits, p)) continue;
    if (p == player_index) return true;
    if (player_index >= 0 && player_index < MAX_PLAYERS && player[player_index].contact[p] != 0) {
      return true;
    }
  }
  return false;
}

// snprintf truncates a long star name to fit size, keeping the terminator.
void Title_Of(int star_index, int message, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), Q_Message(message), star[star_index].name);
}

// The ring of the slot's orbit with the planet's silhouette cut out, then
// the planet shaded by its mask.
void Draw_Pierced_Planet(const s_system_planet_slot& slot, int area_x, int area_y, int cx, int cy) {
  // A slot without a picture draws nothing, not even its ring.
  if (slot.picture == nullptr) return;
  std::uint8_t* memory = System_Display_Memory();
  // The used count is saved so both scratch bitmaps can be dropped at once after the ring is
  // drawn.
  const std::int32_t used = Block_Used(memory);
  std::uint8_t* ring_picture = Cached(SYS_RING + slot.orbit);
  std::uint8_t* ring = Allocate_Next_Block(memory, Get_Bitmap_Size(RING_WIDTH, RING_HEIGHT));
  Create_Blank_Bitmap(RING_WIDTH, RING_HEIGHT, ring);
  if (ring_picture != nullptr) {
    Reset_Animation_Frame(ring_picture);
    Add_Picture_To_Bitmap(0, 0, ring_picture, ring);
  }
  const s_animation_header h = Picture_Header(slot.picture);
  // Treating a picture with no frames as having one avoids a modulo by zero.
  const int frames = std::max<int>(h.total_frames, 1);
  // The slot's own frame offset plus the shared counter picks the frame. Frame 3 with ship_frame
  // 10 and 8 frames gives frame 5.
  Set_Animation_Frame(slot.picture, I16((slot.frame + ship_frame) % frames));
  std::uint8_t* silhouette = Allocate_Next_Block(memory, Get_Bitmap_Size(SILHOUETTE, SILHOUETTE));
  Create_Blank_Bitmap(SILHOUETTE, SILHOUETTE, silhouette);
  // The planet is placed 2 pixels in from the corner, leaving room for the two outline passes
  // around it.
  Add_Picture_To_Bitmap(2, 2, slot.picture, silhouette);
  Outline_Bitmap(silhouette, silhouette, 31, 0);
  Outline_Bitmap(silhouette, silhouette, 30, 0);
  Mask_Out_Bitmap_With_Bitmap(I16(slot.x + 141), I16(slot.y + 74), ring, silhouette, 0);
  Draw(I16(area_x + RING_X), I16(area_y + RING_Y), ring);
  // Restoring the used count frees the ring and silhouette blocks; the ring has already been drawn
  // by then.
  Set_Block_Used(memory, used);
  std::uint8_t* mask = Cached(SYS_MASK + Planet_Picture_Size_Index(slot.planet));
  if (mask != nullptr) Set_Animation_Frame(mask, slot.direction);
  Set_Animation_Frame(slot.picture, I16((slot.frame + ship_frame) % frames));
  // The planet goes 2 pixels up and left of its slot point. The planet button fields are built
  // with the same offset, so clicks land on the drawn planet.
  Remap_Draw_With_Mask(cx + slot.x - 2, cy + slot.y - 2, slot.picture, mask);
}

// An asteroid belt is one picture whose frame is the orbit, drawn at the ring position with no
// cut-out.
void Draw_Asteroids(const s_system_planet_slot& slot, int area_x, int area_y) {
  std::uint8_t* belt = Cached(SYS_ASTEROIDS);
  if (belt == nullptr) return;
  Set_Animation_Frame(belt, slot.orbit);
  Draw(I16(area_x + RING_X), I16(area_y + RING_Y), belt);
}

void Draw_Sun(int star_index, int x0, int y0, int width, int height) {
  // The spectral class is clamped to 0..6, so any value picks one of seven sun pictures.
  std::uint8_t* sun = Cached(SYS_SUN + std::clamp<int>(star[star_index].spectral_class, 0, 6));
  if (sun == nullptr) return;
  const s_animation_header h = Picture_Header(sun);
  // The leaders layout uses a fixed spot; otherwise the spot comes from the frame size minus the
  // picture size, halved.
  if (System_Leaders_Layout()) {
    Draw(448, 92, sun);
  } else {
    Draw(I16(x0 + (width - h.ddy) / 2), I16(y0 + (height - h.ddx) / 2), sun);
  }
}

// Only planets whose colony has an owner get a flag. Outposts use the outpost flag set, and the
// banner is masked to one of eight pictures.
void Draw_Flags(int cx, int cy) {
  for (const s_system_planet_slot& slot : sys_disp) {
    if (slot.planet < 0) continue;
    const int c = planet[slot.planet].colony;
    if (c < 0 || c >= MAX_COLONIES || colony[c].owner < 0) continue;
    int px = cx + slot.x - 2, py = cy + slot.y - 2;
    // An asteroid flag moves down and right by half the planet picture size, since the belt has no
    // planet body at the slot point.
    if (planet[slot.planet].type == PLANET_TYPE_ASTEROIDS) {
      const int half = rot_plan_dim[Planet_Picture_Size_Index(slot.planet)] / 2;
      px += half;
      py += half;
    }
    const int banner = player[colony[c].owner].banner & 7;
    std::uint8_t* flag =
        Cached((colony[c].outpost != 0 ? SYS_OUTPOST_FLAG : SYS_COLONY_FLAG) + banner);
    if (flag == nullptr) continue;
    const int w = Picture_Header(flag).ddx;
    // The flag hangs to the left of the point; colony flags sit 2 pixels further right than
    // outpost flags.
    Draw(I16(px - w + (colony[c].outpost != 0 ? 0 : 2)), I16(py), flag);
  }
}

void Draw_Highlight(const s_system_planet_slot& slot, int cx, int cy) {
  std::uint8_t* ring = Cached(SYS_HIGHLIGHT);
  if (ring == nullptr) return;
  const int size = rot_plan_dim[Planet_Picture_Size_Index(slot.planet)];
  const int c = planet[slot.planet].colony;
  const bool colonised = c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
  // The remap table starts as identity, so only the nine highlight indices change.
  for (int k = 0; k < 256; ++k) picture_remap_color_list[k] = static_cast<std::uint8_t>(k);
  for (int k = 0; k < HIGHLIGHT_COLORS; ++k) {
    picture_remap_color_list[HIGHLIGHT_FIRST + k] =
        static_cast<std::uint8_t>(colonised ? Colony_Player_Palette_Color(c) + k : 6 + k);
  }
  const s_animation_header h = Picture_Header(ring);
  Reset_Animation_Frame(ring);
  // The ring is centred on the planet: half the planet size minus half the ring size, from the
  // drawn corner.
  Remap_Draw(I16(cx + slot.x - 2 + size / 2 - h.ddx / 2),
             I16(cy + slot.y - 2 + size / 2 - h.ddy / 2), ring);
  // The table goes back to identity, so later remapped drawing is not tinted.
  for (int k = 0; k < 256; ++k) picture_remap_color_list[k] = static_cast<std::uint8_t>(k);
}

void Draw_Planet_Info(int planet_index, int area_x, int area_y) {
  std::int16_t w = 0, h = 0;
  Get_Planet_Info_Box_Dimensions(planet_index, &w, &h);
  // The box is 9 pixels wider and 4 taller than the text, and the text starts 6 in and 7 down.
  Draw_Darkened_Box(area_x, area_y, w + 9, h + 4, INFO_BOX_BASE);
  Print_Planet_Info(area_x + 6, area_y + 7, planet_index);
}

void Draw_Ship_Icons(int x0, int y0) {
  const bool leaders = System_Leaders_Layout();
  for (int owner = 0; owner < NUM_SYSTEM_SHIP_SLOTS; ++owner) {
    const s_system_ship_slot& slot = system_display_ships[owner];
    if (slot.node < 0) continue;
    std::uint8_t* icon = System_Ship_Icon(owner);
    if (icon == nullptr) continue;
    const s_animation_header h = Picture_Header(icon);
    const bool hovered = system_icon_scanned == SCANNED_SHIP + slot.node;
    // Only the hovered ship icon animates; every other icon stays on frame 0.
    Set_Animation_Frame(icon, I16(hovered ? ship_frame % std::max<int>(h.total_frames, 1) : 0));
    Draw(slot.x, slot.y, icon);
  }
  // Scanned values from SCANNED_SHIP up to SCANNED_GATE name a ship node, found by subtracting
  // SCANNED_SHIP.
  if (system_icon_scanned >= SCANNED_SHIP && system_icon_scanned < SCANNED_GATE) {
    const int node = system_icon_scanned - SCANNED_SHIP;
    std::int16_t w = 0, h = 0;
    Get_System_Ship_Info_Box_Dimensions(node, leaders, &w, &h);
    Draw_Darkened_Box(x0 + SYSTEM_INSET_X, y0 + SYSTEM_INSET_Y, w + 9, h + 4, INFO_BOX_BASE);
    if (leaders) {
      Print_System_Ship_Data(x0 + 8, y0 + 10, node, true);
    } else {
      Print_System_Ship_Data(x0 + 18, y0 + 54, node, false);
    }
  }
}

// Reads the star's own artemis_net or dimensional_portal field; no owner is checked.
bool Any_Empire_Has(int star_index, bool artemis) {
  const s_star& s = star[star_index];
  return (artemis ? s.artemis_net : s.dimensional_portal) != 0;
}

void Draw_Gate_Icons(int star_index, int x0, int y0) {
  std::int16_t gx = 0, gy = 0;
  // Icons step 12 pixels left from the gate point, Artemis first and the portal next, one pixel
  // lower. The field setup places its gate fields in the same order.
  Get_Gate_Icon_XY(x0, y0, &gx, &gy);
  int px = gx;
  if (Any_Empire_Has(star_index, true)) {
    px -= 12;
    if (std::uint8_t* p = Cached(SYS_ARTEMIS_ICON)) Draw(I16(px), gy, p);
  }
  if (Any_Empire_Has(star_index, false)) {
    px -= 12;
    if (std::uint8_t* p = Cached(SYS_PORTAL_ICON)) Draw(I16(px), I16(gy + 1), p);
  }
  if (system_icon_scanned >= SCANNED_GATE && system_icon_scanned < SCANNED_GATE + GATE_ICONS) {
    char text[300];
    Gate_Info_Text(star_index, system_icon_scanned - SCANNED_GATE, text, sizeof text);
    // Falls back to banner 0 when PLAYER_NUM is out of range.
    const int banner =
        PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? player[PLAYER_NUM].banner & 7 : 0;
    Set_Font_Style(1, Font_Colors2(1, main_palette_player_colors[banner],
                                   main_palette_player_colors[banner] + 5));
    // The text wraps at 200 pixels, and the box adds 12 pixels of width and 5 of height around it.
    const int w = Get_Formatted_Paragraph_Max_Width(200, text, JUSTIFY_LEFT);
    const int h = Get_Formatted_Paragraph_Max_Height(200, text);
    const int bx = x0 + SYSTEM_INSET_X, by = y0 + SYSTEM_INSET_Y;
    Draw_Darkened_Box(bx, by, w + 12, h + 5, INFO_BOX_BASE);
    Print_Formatted_Paragraph(bx + 7, by + 5, 200, text, JUSTIFY_LEFT);
  }
}

void Draw_Wormhole_Line(int star_index, int x0, int y0) {
  const int partner = star[star_index].wormhole;
  // A star with no wormhole partner in range gets no line.
  if (partner < 0 || partner >= NUM_STARS) return;
  char text[120];
  // The partner is named only once the player has visited it; otherwise the plain message is
  // shown.
  if (Player_Has_Visited(PLAYER_NUM, partner)) {
    std::snprintf(text, sizeof text, Q_Message(WORMHOLE_KNOWN_MESSAGE), star[partner].name);
  } else {
    std::snprintf(text, sizeof text, "%s", Q_Message(WORMHOLE_MESSAGE));
  }
  Set_Font_Style(1, Font_Colors2(1, 0x6E, 0x73));
  if (System_Leaders_Layout()) {
    Print_Right(624, 187, text);
  } else {
    Print_Right(x0 + 329, y0 + 230 - Get_Font_Height() - 2, text);
  }
}

}  // namespace

// Drawing and field setup both take the gate point from here, so icons and their hover fields line
// up.
void Get_Gate_Icon_XY(int x0, int y0, std::int16_t* out_x, std::int16_t* out_y) {
  *out_x = I16(System_Leaders_Layout() ? x0 + 293 : x0 + 233);
  *out_y = I16(System_Leaders_Layout() ? y0 + 167 : y0 + 243);
}

void Print_System_Display_Box_Title(int x0, int width, int y0, const char* title) {
  // A null or empty title prints nothing and leaves the font state as it was.
  if (title == nullptr || title[0] == 0) return;
  std::uint8_t colors[8];
  std::memcpy(colors, Font_Colors2(4, 60, 65), sizeof colors);
  Set_Font_Style(4, colors);
  // Style 4 is kept unless the title is wider than 265 pixels in it. Titles of 60 pixels or more
  // get spacing 2 instead of 4, before being fitted within 305.
  int style = Get_String_Width(title) > 265 ? 3 : 4;
  Set_Font_Style(style, colors);
  const int spacing = Get_String_Width(title) >= 60 ? 2 : 4;
  Set_Fitted_Font_Style(title, colors, style, spacing, 0, 305, 1);
  style = Get_Current_Font_Style();
  const int h = Get_Font_Height();
  // The text is centred in a 20-pixel band from y0+17, and styles below 3 drop 3-style more
  // pixels; style 1 drops 2.
  const int y = y0 + 17 + (20 - h) / 2 + (style < 3 ? 3 - style : 0);
  _Print_Centered_Shadow_Down(x0 + width / 2, y, 61, title);
  // Spacing returns to 1, so later text does not keep the title spacing.
  Set_Font_Spacing(1);
}

void Draw_System_Display_Popup(int star_index, int with_border, const char* title, int x, int y,
                               int dx, int dy, int inset_x, int inset_y) {
  // The animation counter advances on every call, even when the call returns early below.
  ship_frame = static_cast<std::int16_t>((ship_frame + 1) % SHIP_FRAME_LIMIT);
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return;
  if (off_page_buffer == nullptr) return;
  Set_Page_Off();
  const int x0 = x + dx, y0 = y + dy;
  const int area_x = x0 + inset_x, area_y = y0 + inset_y;
  const int cx = area_x + SYSTEM_CENTRE_X, cy = area_y + SYSTEM_CENTRE_Y;
  std::uint8_t* frame = Popup_System_Frame();
  // Without a frame picture, box 0's size stands in for the display size.
  const int width = frame != nullptr ? Picture_Header(frame).ddx : moveable_box[0].width;
  const int height = frame != nullptr ? Picture_Header(frame).ddy : moveable_box[0].height;
  const bool leaders = System_Leaders_Layout();
  std::int16_t clip_flag = 0;
  // The window state saved here is restored on both return paths.
  Save_Window_Status(&clip_flag);
  if (current_screen == SCREEN_MAIN) {
    Set_Window(MAP_X1, MAP_Y1, MAP_X2, MAP_Y2);
    Clip_On();
  }
  // A nonzero look_at_colonies skips the visibility test, so any star's contents are drawn.
  if (look_at_colonies == 0 && !Ok_To_View_System(star_index, PLAYER_NUM)) {
    if (Player_Sighted_Monster(PLAYER_NUM, star_index)) {
      Diagonal_Line_Fill(area_x - 1, area_y - 1, area_x + 314,
                         std::min(area_y + 182, static_cast<int>(screen_window_y2)), 16, 61, 59);
      if (with_border != 0 && frame != nullptr) Draw(I16(x0), I16(y0), frame);
      if (leaders) {
        // In the leaders layout the window is reset before the monster popup, so it is not
        // clipped; the saved state is restored after.
        Reset_Window();
        Draw_System_Special_Popup(x0 - 5, y0 + 87, STAR_SPECIAL_MONSTER, star_index);
      } else {
        Draw_System_Special_Popup(x0 + 5, y0 + 47, STAR_SPECIAL_MONSTER, star_index);
        char text[80];
        Title_Of(star_index, SYSTEM_TITLE_MESSAGE, text, sizeof text);
        Print_System_Display_Box_Title(x0, width, y0, text);
      }
    } else {
      if (with_border != 0 && frame != nullptr) Draw(I16(x0), I16(y0), frame);
      char text[80];
      // The star is named only when the player knows of a colony there; otherwise the unknown
      // title is used.
      if (Contact_With_Colony(star_index, PLAYER_NUM)) {
        Title_Of(star_index, SYSTEM_TITLE_MESSAGE, text, sizeof text);
      } else {
        std::snprintf(text, sizeof text, "%s", Q_Message(UNKNOWN_TITLE_MESSAGE));
      }
      Print_System_Display_Box_Title(x0, width, y0, text);
      Set_Font_Style(3, Font_Colors2(3, 60, 65));
      const int h =
          Get_Formatted_Paragraph_Max_Height(SYSTEM_AREA_WIDTH - 20, star_description_string);
      // The description is centred vertically, with max stopping a negative offset. Text 20 pixels
      // shorter than the area starts 10 down.
      Print_Formatted_Paragraph(area_x + 10, area_y + std::max(0, (SYSTEM_AREA_HEIGHT - h) / 2),
                                SYSTEM_AREA_WIDTH - 20, star_description_string, JUSTIFY_CENTER);
    }
    Restore_Window_Status(clip_flag);
    return;
  }
  if (with_border != 0 && frame != nullptr) Draw(I16(x0), I16(y0), frame);
  // Records which star the display last drew in full.
  system_star_id_for_auto_select = static_cast<std::int16_t>(star_index);
  Draw_Wormhole_Line(star_index, x0, y0);
  // draw_sun_before_planet decides whether the sun goes under the planets or over them (the later
  // call).
  if (draw_sun_before_planet != 0) Draw_Sun(star_index, x0, y0, width, height);
  // The skip flag is consumed: one draw leaves out the planets, and the next includes them.
  if (skip_draw_system_planets != 0) {
    skip_draw_system_planets = 0;
  } else {
    for (const s_system_planet_slot& slot : sys_disp) {
      if (slot.planet < 0) continue;
      if (planet[slot.planet].type == PLANET_TYPE_ASTEROIDS) {
        Draw_Asteroids(slot, area_x, area_y);
      } else {
        Draw_Pierced_Planet(slot, area_x, area_y, cx, cy);
      }
    }
  }
  if (draw_sun_before_planet == 0) Draw_Sun(star_index, x0, y0, width, height);
  Draw_Flags(cx, cy);
  // A scanned value below NUM_ORBITS is an orbit. Asteroid belts get no highlight ring but still
  // get the info box.
  if (system_icon_scanned >= 0 && system_icon_scanned < NUM_ORBITS) {
    const int slot_index = System_Slot_Of_Orbit(system_icon_scanned);
    if (slot_index >= 0) {
      const s_system_planet_slot& slot = sys_disp[slot_index];
      if (planet[slot.planet].type != PLANET_TYPE_ASTEROIDS) Draw_Highlight(slot, cx, cy);
      Draw_Planet_Info(slot.planet, area_x, area_y);
    }
  }
  Draw_Ship_Icons(x0, y0);
  Draw_Gate_Icons(star_index, x0, y0);
  // The leaders layout draws no title over the display.
  if (!leaders) Print_System_Display_Box_Title(x0, width, y0, title);
  Restore_Window_Status(clip_flag);
}

void Draw_System_Display_Popup(int star_index, int x, int y) {
  if (star_index < 0 || star_index >= NUM_STARS) return;
  char title[80];
  std::snprintf(title, sizeof title, Q_Message(SYSTEM_TITLE_MESSAGE), star[star_index].name);
  // Draws with the border and standard insets, titled with the star name.
  Draw_System_Display_Popup(star_index, 1, title, x, y, 0, 0, SYSTEM_INSET_X, SYSTEM_INSET_Y);
}

void Wrapper_For_Offscrn_System_Popup(int star_index) {
  // The off-screen form draws no border and no title, with zero offsets and insets.
  Draw_System_Display_Popup(star_index, 0, nullptr, OFFSCRN_SYSTEM_X, OFFSCRN_SYSTEM_Y, 0, 0, 0, 0);
}

void Draw_System_Planets_Next() {
  skip_draw_system_planets = 0;
}

void Wrapper_For_Normal_System_Popup() {
  const s_moveable_box& b = moveable_box[0];
  // Box 0 is drawn at its position plus the current drag offset.
  Draw_System_Display_Popup(b.shown, b.x + b.value[BOX_DRAG_DX], b.y + b.value[BOX_DRAG_DY]);
}
