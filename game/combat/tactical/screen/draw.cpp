// Drawing the battle: the star layers, grid and legal-move boxes, every
// combatant by facing with its engine animation, the acting combatant's
// cursor and shield arcs, the lower panel and the reduced map. The fixed
// parts go onto the back page once; each frame starts from it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/status.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/special_ids.h"
#include "game/model/startup.h"
#include "game/model/texts.h"

// Draws the tactical battle screen from the combat records: star layers, grid, tractor beams and
// legal-move squares clipped to the battlefield, then combatants, the acting combatant's cursor
// and shield arcs, missiles, the lower panel with its buttons, and either the reduced map or the
// missile warning. Draw_Fixed_Parts lays the backdrop, panel and acting status;
// Full_Draw_Combat_Screen puts them on the back page, and Draw_Combat_Frame lays them again before
// the moving parts. Draw_Main_Combat_Screen advances combat_clock_frame on every call but
// combat_ship_frame only after it has drawn; halved, combat_ship_frame drives engine steps, the
// cursor, the warning animation and the map blink. Ship drawings share draw_ship_bitmap and
// ship_bitmap as scratch, so each fills and draws them before the next drawing reuses them.
std::int16_t combat_ship_frame = 0;
// Cycles from COMBAT_FIRST_CLOCK_FRAME to COMBAT_LAST_CLOCK_FRAME and back, one step per
// Draw_Main_Combat_Screen call, even when the battle is not drawn.
std::int16_t combat_clock_frame = COMBAT_FIRST_CLOCK_FRAME;
// Selects the pressed status button: 0 the weapons button, 1 the specials button.
std::int16_t ship_status_display = 0;
// Slot that Draw_Combatants skips; -1 matches no slot, since slots start at 0.
std::int16_t dont_draw_ship = -1;
// shields_flag gates Draw_Shield_Arcs, draw_legal_boxes_flag feeds Legal_Boxes_Shown, and
// grid_flag gates Draw_Grid_Lines; all three are also shown as option lights.
std::int16_t shields_flag = 0, draw_legal_boxes_flag = 1, grid_flag = 0;
// Top of the option panel while it rises, set by Move_Options_Background; -1 when no slide is
// under way.
std::int16_t option_panel_slide_y = -1;
// Per-slot pixel shifts that Combatant_Draw_Position adds to a combatant's square.
std::int8_t combatant_jolt_x[MAX_COMBAT_SLOTS];
std::int8_t combatant_jolt_y[MAX_COMBAT_SLOTS];

namespace {

const Initial_Values initial_draw{combat_ship_frame, combat_clock_frame,  ship_status_display,
                                  dont_draw_ship,    shields_flag,        draw_legal_boxes_flag,
                                  grid_flag,         option_panel_slide_y};
const Initial_Values initial_jolts{combatant_jolt_x, combatant_jolt_y};

// Palette indices for the drawings below; kOutlineColor marks deep-cloak outlines.
constexpr std::uint8_t kLegalBoxColor = 129;
constexpr std::uint8_t kHoverBoxColor = 177;
constexpr std::uint8_t kShieldArcColor = 84;
constexpr std::uint8_t kGridColor = 4;
constexpr std::uint8_t kMapBoxColor = 138;
constexpr std::uint8_t kMissileDotColor = 28;
constexpr std::uint8_t kPlanetBlipColor = 96;
// Top-left of the reduced map, where each grid square covers one and a half pixels: grid (10, 4)
// lands at (515, 370).
constexpr int kMapX = 500, kMapY = 364;
// The view's box on the reduced map: its bottom-right corner for the view at
// the grid's corner, and its size (the view's 32 x 18 squares at one and a
// half pixels each, and one).
constexpr int kMapBoxRight = 549, kMapBoxBottom = 392;
constexpr int kMapBoxWidth = 49, kMapBoxHeight = 28;
// Engine frames for ships of graphics sets below kFirstMonsterSet. The slot number offsets the
// cycle so that ships do not step together, and these ships never show frame 0 while moving.
constexpr int kEngineSteps[4] = {1, 2, 3, 2};
// Graphics sets from this value step through engine frames 0 to 3 directly instead of through
// kEngineSteps.
constexpr int kFirstMonsterSet = 10;
// Shield-arc lines by size class, and the facing letters (Italian apart).
constexpr int kArcLength[6] = {15, 22, 25, 30, 33, 33};
constexpr double kPi = 3.14159265358979;
// Indexed by shield number k: 0 front, 1 right, 2 back, 3 left, matching
// Shield_Arc_Letter_Offset's angles.
constexpr const char* kArcLetters[4] = {"F", "R", "B", "L"};
constexpr const char* kItalianArcLetters[4] = {"A", "D", "I", "S"};
// First option light when the panel stands at kOptionPanelY; each further light sits 16 pixels
// lower.
constexpr int kLightX = 267, kFirstLightY = 386;
constexpr int kOptionPanelX = 248, kOptionPanelY = 298;
// The option panel slides up from here, 7 pixels a frame; it goes down in
// one step.
constexpr int kOptionPanelLowY = 445;
constexpr int kOptionPanelSlideUp = 7;
// Only the static_assert in Move_Options_Background uses this: 298 + 249 = 547 lies past 445.
constexpr int kOptionPanelSlideDown = 249;
constexpr std::uint8_t kOutlineColor = 5;

// Side in pixels of the hover box per size class: class 0 gives 20, classes 1 and 2 give 40,
// classes 3 to 5 give 60, and any other class gives 0, for which no box is drawn.
int Size_Pixels(int size) {
  if (size == 0) return 20;
  if (size <= 2) return 40;
  if (size <= 5) return 60;
  return 0;
}

// Clips drawing to rows 0 through BATTLEFIELD_BOTTOM so battlefield drawings cannot spill onto the
// panel; Whole_Window undoes it.
void Battlefield_Window() {
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
}

void Whole_Window() {
  Reset_Window();
  Clip_Off();
}

// A 640 x 480 layer drawn wrapped at its offset over the battlefield.
void Draw_Layer(int entry, int ox, int oy) {
  // Each layer is tiled at up to four places so its wrap fills the window: with ox 100 and a layer
  // 640 wide, copies start at x = -100 and x = 540. Copies that start below the battlefield or
  // right of column 639 are skipped.
  std::uint8_t* layer = Combat_Picture(entry);
  if (layer == nullptr) return;
  for (int tx : {-ox, STAR_LAYER_WIDTH - ox}) {
    for (int ty : {-oy, STAR_LAYER_HEIGHT - oy}) {
      if (ty > BATTLEFIELD_BOTTOM || tx > 639) continue;
      Set_Animation_Frame(layer, 0);
      Draw(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty), layer);
    }
  }
}

void Draw_Star_Layers() {
  // Far to near, so nearer layers are drawn over farther ones; the far layer uses its nebula
  // picture while in_nebula_flag is set.
  Draw_Layer(in_nebula_flag != 0 ? COMBAT_FAR_NEBULA_LAYER : COMBAT_FAR_LAYER, combat_far_x,
             combat_far_y);
  Draw_Layer(COMBAT_MIDDLE_LAYER, combat_mid_x, combat_mid_y);
  Draw_Layer(COMBAT_NEAR_LAYER, combat_near_x, combat_near_y);
}

void Draw_Grid_Lines() {
  if (grid_flag == 0) return;
  // One line every square, across the full width and down to BATTLEFIELD_BOTTOM.
  for (int x = 0; x < 640; x += COMBAT_SQUARE_PIXELS) Line(x, 0, x, BATTLEFIELD_BOTTOM, kGridColor);
  for (int y = 0; y <= BATTLEFIELD_BOTTOM; y += COMBAT_SQUARE_PIXELS)
    Line(0, y, 639, y, kGridColor);
}

void Draw_Picture_At(int entry, int frame, int x, int y) {
  std::uint8_t* p = Combat_Picture(entry);
  // A picture that cannot be fetched draws nothing.
  if (p == nullptr) return;
  Set_Animation_Frame(p, static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
}

void Draw_Cursor() {
  // Drawn only when this machine commands the acting combatant, combat is not automatic and the
  // actor is not the planet.
  if (!Local_Commands(cur_ship) || auto_combat != 0 || cur_ship == PLANET_SLOT) return;
  const s_combat_ship& c = combat_data[cur_ship];
  if (c.status != COMBATANT_IN_BATTLE) return;
  int cursor = 1, off_x = -5, off_y = -4;
  // Size 0 takes the small cursor shifted 3 pixels up and left, sizes 3 to 5 the large one shifted
  // 8, and every other size the middle one shifted 5 left and 4 up.
  if (c.size_class == 0) {
    cursor = 0;
    off_x = off_y = -3;
  } else if (c.size_class >= 3 && c.size_class <= 5) {
    cursor = 2;
    off_x = off_y = -8;
  }
  // The cursor follows the view: a ship 2 squares right of cur_combat_x is drawn 2 squares in from
  // the window's left, less the offset.
  const int x = (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS + off_x;
  const int y = (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS + off_y;
  // Each of the four cursor frames lasts two ship frames.
  Draw_Picture_At(COMBAT_CURSORS + cursor, (combat_ship_frame / 2) % 4, x, y);
}

void Draw_Combatants() {
  // In slot order, so later slots are drawn over earlier ones.
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE || s == dont_draw_ship || !Ship_On_Screen(s)) continue;
    int x = 0, y = 0;
    Combatant_Draw_Position(s, &x, &y);
    Draw_Ship(s, x, y);
  }
}

void Draw_Hover_Box() {
  // No box during scan or board mode, or while the option panel replaces the orders
  // (order_info_flag 0).
  if (!Local_Commands(cur_ship) || auto_combat != 0 || skan_flag != 0 || board_flag != 0 ||
      order_info_flag == 0) {
    return;
  }
  // The pointer's hot spot, as a click there would be taken; a click on a
  // missile group fires at it.
  Check_Mouse_Shape();
  if (Hovered_Missile() >= 0) return;
  const int px = Pointer_X() + Get_Pointer_Offset(), py = Pointer_Y() + Get_Pointer_Offset();
  // A pointer beyond the view's columns or rows, such as over the panel, gets no box.
  if (px < 0 || py < 0 || px / COMBAT_SQUARE_PIXELS >= VIEW_COLUMNS ||
      py / COMBAT_SQUARE_PIXELS >= VIEW_ROWS) {
    return;
  }
  int gx = 0, gy = 0;
  // Legal_Move_At takes battlefield pixels, the view's offset added, and gives the destination
  // square in gx, gy.
  if (!Legal_Move_At(cur_ship, COMBAT_SQUARE_PIXELS * cur_combat_x + px,
                     COMBAT_SQUARE_PIXELS * cur_combat_y + py, &gx, &gy)) {
    return;
  }
  // The box covers the ship's footprint at the destination; an unknown size class draws none.
  const int n = Size_Pixels(combat_data[cur_ship].size_class);
  if (n == 0) return;
  const int x = (gx - cur_combat_x) * COMBAT_SQUARE_PIXELS;
  const int y = (gy - cur_combat_y) * COMBAT_SQUARE_PIXELS;
  Box(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(n),
      static_cast<std::int16_t>(n), 1, kHoverBoxColor);
}

// Fills an n by n blip from base colour plus shade: edges alternate shades 4 and 1 in a checker
// pattern, the inside takes 6, and for n above 2 the centre takes 9. With n = 3, dot (0,0) gets 4,
// dot (1,0) gets 1 and the centre gets 9; with n = 2 all four dots get 6.
void Draw_Blip(int px, int py, int n, int color) {
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1;
      const bool centre = n > 2 && x == n / 2 && y == n / 2;
      int shade = edge ? ((x + y) % 2 == 0 ? 4 : 1) : 6;
      if (centre || n == 2) shade = n == 2 ? 6 : 9;
      Dot(static_cast<std::int16_t>(px + x), static_cast<std::int16_t>(py + y),
          static_cast<std::uint8_t>(color + shade));
    }
  }
}

// Fixed-size forms for the kBlips table in Draw_Reduced_Combat_Map.
void Draw_Blip2(int px, int py, int color) {
  Draw_Blip(px, py, 2, color);
}
void Draw_Blip3(int px, int py, int color) {
  Draw_Blip(px, py, 3, color);
}
void Draw_Blip4(int px, int py, int color) {
  Draw_Blip(px, py, 4, color);
}
void Draw_Blip5(int px, int py, int color) {
  Draw_Blip(px, py, 5, color);
}

// Blip side per size class; 0 means the combatant is left off the map.
int Blip_Size(int size) {
  if (size == 0) return 2;
  if (size <= 2) return 3;
  if (size == 3) return 4;
  if (size <= 5) return 5;
  return 0;
}

// The battle colony's planet size clamped to 0 to 4, or 2 when the colony or its planet index is
// out of range.
int Planet_Size_Of_Battle() {
  if (cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].planet >= 0 &&
      colony[cmbt_colony_id].planet < MAX_PLANETS) {
    return std::clamp<int>(planet[colony[cmbt_colony_id].planet].size, 0, 4);
  }
  return 2;
}

// The planet's picture on the reduced map, its colours raised by the
// blink's offset while the planet acts.
void Draw_Reduced_Planet(int size, int offset, int x, int y) {
  // The entry is size - 1, so size must be 1 to 4; the caller shows size 0 as a blip instead.
  std::uint8_t* p = Combat_Picture(COMBAT_REDUCED_PLANETS + size - 1);
  if (p == nullptr) return;
  Set_Animation_Frame(p, 0);
  const s_animation_header h = Picture_Header(p);
  // Raising colours needs the work bitmap, so without an offset, without combat_bitmap, or when
  // the picture is empty or too big for it, the picture is drawn plainly.
  if (offset == 0 || combat_bitmap == nullptr || h.ddx <= 0 || h.ddy <= 0 ||
      h.ddx > COMBAT_WORK_BITMAP_SIZE || h.ddy > COMBAT_WORK_BITMAP_SIZE) {
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
    return;
  }
  Draw_Picture_To_Bitmap(combat_bitmap, p);
  std::uint8_t* pixels = Bitmap_Pixels(combat_bitmap);
  // Each non-zero pixel is raised by the offset and capped at 255; zero pixels stay 0.
  for (int i = 0; i < h.ddx * h.ddy; ++i) {
    if (pixels[i] != 0) pixels[i] = static_cast<std::uint8_t>(std::min(255, pixels[i] + offset));
  }
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), combat_bitmap);
}

// The pixels just outside the picture, in white, and nothing else.
void Outline_Only(std::uint8_t* target, std::uint8_t* source) {
  // The target gets the source's size and starts blank; an empty pixel is marked when any of its
  // four side neighbours is filled, while diagonal neighbours do not count.
  const int w = Bitmap_Width(source), h = Bitmap_Height(source);
  Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), target);
  const std::uint8_t* in = Bitmap_Pixels(source);
  std::uint8_t* out = Bitmap_Pixels(target);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (in[y * w + x] != 0) continue;
      bool near = false;
      for (int k = 0; k < 4 && !near; ++k) {
        // k 0 checks the pixel to the right, 1 to the left, 2 below and 3 above.
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        near = nx >= 0 && ny >= 0 && nx < w && ny < h && in[ny * w + nx] != 0;
      }
      if (near) out[y * w + x] = kOutlineColor;
    }
  }
}

// The option lights: missile-impact warning, double speed, legal boxes,
// shield arcs, grid; on the panel standing at panel_y.
void Draw_Option_Panel_Lights(int panel_y = kOptionPanelY) {
  const std::int16_t lights[NUM_OPTION_LIGHTS] = {msl_impact_warning_flag, speedx2_flag,
                                                  draw_legal_boxes_flag, shields_flag, grid_flag};
  for (int i = 0; i < NUM_OPTION_LIGHTS; ++i) {
    // The lights move with the panel: at panel_y 445 the first light sits at 386 - 298 + 445 =
    // 533, past the screen's bottom, where the clipping window cuts it.
    Draw_Picture_At(COMBAT_OPTION_LIGHT, lights[i] != 0 ? 1 : 0, kLightX,
                    kFirstLightY - kOptionPanelY + panel_y + 16 * i);
  }
}

// The option panel on its way up over the orders, cut at the screen's
// bottom edge.
void Draw_Sliding_Option_Panel(int panel_y) {
  // The whole screen with clipping on, so the parts of the panel below row 479 are cut instead of
  // drawn off the page.
  Set_Window(0, 0, 639, 479);
  Clip_On();
  Draw_Picture_At(COMBAT_OPTION_PANEL, 0, kOptionPanelX, panel_y);
  Draw_Option_Panel_Lights(panel_y);
  Whole_Window();
}

// The panel's buttons as pictures (the fields over them act).
void Draw_Fake_Combat_Buttons() {
  // Frame 1 is the pressed look.
  Draw_Picture_At(COMBAT_WEAPONS_BUTTON, ship_status_display == 0 ? 1 : 0, 114, 361);
  Draw_Picture_At(COMBAT_SPECIALS_BUTTON, ship_status_display == 1 ? 1 : 0, 187, 361);
  if (order_info_flag != 0) {
    // Side 0 is the attacker's; any other owner, or a cur_ship out of range, reads side 1 of
    // auto_combat_flag.
    const int side = cur_ship >= 0 && cur_ship < combat_total_ship_count &&
                             combat_data[cur_ship].owner != combat_attacker_player
                         ? 1
                         : 0;
    Draw_Picture_At(COMBAT_AUTO_BUTTON, auto_combat_flag[side] != 0 ? 1 : 0, 273, 364);
    Draw_Picture_At(COMBAT_SCAN_BUTTON, skan_flag != 0 ? 1 : 0, 337, 364);
    Draw_Picture_At(COMBAT_BOARD_BUTTON, board_flag != 0 ? 1 : 0, 273, 392);
    Draw_Picture_At(COMBAT_RETREAT_BUTTON, 0, 337, 392);
    Draw_Picture_At(COMBAT_WAIT_BUTTON, 0, 273, 420);
    Draw_Picture_At(COMBAT_DONE_BUTTON, 0, 337, 420);
    Draw_Picture_At(COMBAT_OPTIONS_BUTTON, 0, 298, 448);
    // While rising, the panel is drawn over the order buttons just drawn.
    if (option_panel_slide_y >= 0) Draw_Sliding_Option_Panel(option_panel_slide_y);
  } else {
    // With the orders hidden, the option panel stands fully up with its own buttons.
    Draw_Picture_At(COMBAT_OPTION_PANEL, 0, kOptionPanelX, kOptionPanelY);
    Draw_Option_Panel_Lights();
    Draw_Picture_At(COMBAT_OPTIONS_DONE_BUTTON, 0, 298, 301);
    Draw_Picture_At(COMBAT_SELF_DESTRUCT_BUTTON, 0, 284, 348);
  }
}

// The warning that the move stopped short of a missile impact: its
// animation and picture over the reduced map's place.
void Draw_Missile_Warning() {
  std::uint8_t* anim = Combat_Picture(COMBAT_MISSILE_WARNING_ANIM);
  if (anim != nullptr) {
    // At least 1 frame, so the modulo below never divides by zero.
    const int frames = std::max<int>(1, Picture_Header(anim).total_frames);
    Draw_Picture_At(COMBAT_MISSILE_WARNING_ANIM, (combat_ship_frame / 2) % frames, 500, 363);
  }
  Draw_Picture_At(COMBAT_MISSILE_WARNING, 0, 529, 407);
}

}  // namespace

bool Missile_Warning_Shown() {
  // Also requires cur_ship to lie within the battle's slots before its owner is read.
  return missile_warning == 1 && cur_ship >= 0 && cur_ship < combat_total_ship_count &&
         Is_Human_Side(combat_data[cur_ship].owner);
}

void Ship_Facing_Frame(int facing, int engine_frame, int* frame, int* flip) {
  // Facings 0 to 4 are stored, each with SHIP_ENGINE_FRAMES frames; the others reuse them
  // mirrored. Facing 6 uses stored facing 2 with flip 1, 10 uses 2 with flip 2, and 13 uses 3 with
  // flip 3. The first line brings a negative or oversized facing back into range.
  const int f = ((facing % NUM_FACINGS) + NUM_FACINGS) % NUM_FACINGS;
  const int a = std::clamp(engine_frame, 0, SHIP_ENGINE_FRAMES - 1);
  if (f <= 4) {
    *frame = f * SHIP_ENGINE_FRAMES + a;
    *flip = 0;
  } else if (f <= 8) {
    *frame = (8 - f) * SHIP_ENGINE_FRAMES + a;
    *flip = 1;
  } else if (f <= 12) {
    *frame = (f - 8) * SHIP_ENGINE_FRAMES + a;
    *flip = 2;
  } else {
    *frame = (16 - f) * SHIP_ENGINE_FRAMES + a;
    *flip = 3;
  }
}

// Draws a facing's first engine frame, mirrored, into the bitmap. Returns false for a null picture
// or bitmap, a frame past the picture's count, or a size that is empty or larger than the work
// bitmap.
bool Draw_Facing_To_Bitmap(std::uint8_t* picture, int facing, std::uint8_t* bitmap) {
  if (picture == nullptr || bitmap == nullptr) return false;
  const s_animation_header h = Picture_Header(picture);
  int frame = 0, flip = 0;
  Ship_Facing_Frame(facing, 0, &frame, &flip);
  if (frame >= h.total_frames || h.ddx <= 0 || h.ddy <= 0 || h.ddx > COMBAT_WORK_BITMAP_SIZE ||
      h.ddy > COMBAT_WORK_BITMAP_SIZE) {
    return false;
  }
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  Draw_Picture_To_Bitmap(bitmap, picture);
  if (flip == 1 || flip == 2) Flip_Bitmap(bitmap, bitmap, 0);
  if (flip == 2 || flip == 3) Flip_Bitmap(bitmap, bitmap, 2);
  return true;
}

// Leaves the slot's picture in draw_ship_bitmap, overwriting whatever it held, and darkens it by
// phase when mode is non-zero.
bool Draw_Ship_To_Bitmap(int slot, int mode, int phase) {
  if (!Draw_Facing_To_Bitmap(Combatant_Picture(slot), combat_data[slot].facing, draw_ship_bitmap))
    return false;
  if (mode != 0) Plasma_Darken(draw_ship_bitmap, phase, mode);
  return true;
}

// Width and height of the drawn part of draw_ship_bitmap, measured with Get_Bitmap_Actual_Size; 0
// by 0 when the ship cannot be drawn.
void Get_Ship_Anim_Dimensions(int slot, int* width, int* height) {
  std::int16_t x1 = 0, y1 = 0, w = 0, h = 0;
  if (Draw_Ship_To_Bitmap(slot, 0, 0)) Get_Bitmap_Actual_Size(draw_ship_bitmap, &x1, &y1, &w, &h);
  *width = w;
  *height = h;
}

void Draw_Ship(int slot, int x, int y) {
  const s_combat_ship& c = combat_data[slot];
  int dx = 0, dy = 0;
  Get_Draw_Ship_Offsets(slot, &dx, &dy);
  if (slot == PLANET_SLOT) {
    // The planet has its own drawing; only the offsets are shared.
    Draw_Combat_Planet(x + dx, y + dy);
    return;
  }
  // For slot 3 at combat_ship_frame 4, (3 + 2) % 4 = 1 picks engine step 2.
  int a = c.graphics_set < kFirstMonsterSet ? kEngineSteps[(slot + combat_ship_frame / 2) % 4]
                                            : (combat_ship_frame / 2) % 4;
  // A combatant that has finished its turn or been captured shows engine frame 0.
  if ((c.turn_flags & TURN_DONE) != 0 || c.captured != 0) a = 0;
  std::uint8_t* picture = Combatant_Picture(slot);
  if (picture == nullptr) return;
  int frame = 0, flip = 0;
  Ship_Facing_Frame(c.facing, a, &frame, &flip);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  const s_animation_header h = [&] {
    s_animation_header r{};
    std::memcpy(&r, picture, sizeof r);
    return r;
  }();
  // A picture that cannot go through draw_ship_bitmap is drawn straight, without the mirroring,
  // cloak outline or darkening below.
  const bool fits = h.ddx > 0 && h.ddy > 0 && h.ddx <= COMBAT_WORK_BITMAP_SIZE &&
                    h.ddy <= COMBAT_WORK_BITMAP_SIZE && draw_ship_bitmap != nullptr;
  if (!fits) {
    // The overlays are drawn with true before the ship and with false after it.
    Draw_Ship_Overlays(slot, x, y, true);
    // The overlay's fetch may have moved a picture fetched for this drawing.
    picture = Combatant_Picture(slot);
    if (picture == nullptr) return;
    Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
    Draw(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), picture);
    Draw_Ship_Overlays(slot, x, y, false);
    return;
  }
  Draw_Picture_To_Bitmap(draw_ship_bitmap, picture);
  if (flip == 1 || flip == 2) Flip_Bitmap(draw_ship_bitmap, draw_ship_bitmap, 0);
  if (flip == 2 || flip == 3) Flip_Bitmap(draw_ship_bitmap, draw_ship_bitmap, 2);
  // A deeply cloaked ship gets no overlays; unless this machine commands the acting combatant, it
  // is not drawn at all.
  if (c.cloak_state == CLOAK_DEEP) {
    // Shown as an outline while a ship commanded at this machine acts (a
    // click on an enemy's outline is refused: it cannot be targeted).
    if (!Local_Commands(cur_ship)) return;
    Outline_Only(ship_bitmap, draw_ship_bitmap);
    Draw(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), ship_bitmap);
    return;
  }
  int phase = 0, mode = 0;
  // Darkening changes only the scratch copy, never the picture.
  if (Ship_Darkening(slot, &phase, &mode)) Plasma_Darken(draw_ship_bitmap, phase, mode);
  Draw_Ship_Overlays(slot, x, y, true);
  Draw(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), draw_ship_bitmap);
  Draw_Ship_Overlays(slot, x, y, false);
}

// Top-left pixel of the slot's square relative to the view's corner, plus its jolt offsets.
void Combatant_Draw_Position(int slot, int* x, int* y) {
  // A slot outside the battle's records has no place: the view's corner.
  if (slot < 0 || slot >= MAX_COMBAT_SLOTS) {
    *x = *y = 0;
    return;
  }
  const s_combat_ship& c = combat_data[slot];
  *x = (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS + combatant_jolt_x[slot];
  *y = (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS + combatant_jolt_y[slot];
}

void Draw_Ship_Collapsing(int slot, int x, int y, int scale, int extra_facing) {
  // Scale is a percent; the planet slot, slots outside the battle and a scale of 1 or less draw
  // nothing.
  if (slot <= PLANET_SLOT || slot >= combat_total_ship_count || scale <= 1) return;
  const s_combat_ship& c = combat_data[slot];
  std::uint8_t* picture = Combatant_Picture(slot);
  if (picture == nullptr || draw_ship_bitmap == nullptr || ship_bitmap == nullptr) return;
  int frame = 0, flip = 0;
  // extra_facing turns the picture as it shrinks; Ship_Facing_Frame brings the sum back into
  // range.
  Ship_Facing_Frame((c.facing + extra_facing) % NUM_FACINGS, 0, &frame, &flip);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  const s_animation_header h = Picture_Header(picture);
  if (h.ddx <= 0 || h.ddy <= 0 || h.ddx > COMBAT_WORK_BITMAP_SIZE ||
      h.ddy > COMBAT_WORK_BITMAP_SIZE) {
    return;
  }
  Draw_Picture_To_Bitmap(draw_ship_bitmap, picture);
  if (flip == 1 || flip == 2) Flip_Bitmap(draw_ship_bitmap, draw_ship_bitmap, 0);
  if (flip == 2 || flip == 3) Flip_Bitmap(draw_ship_bitmap, draw_ship_bitmap, 2);
  // Capped at 99 percent, so the picture is always shrunk.
  const int percent = std::min(scale, 99);
  Scale_Bitmap(ship_bitmap, draw_ship_bitmap, static_cast<std::int16_t>(percent),
               static_cast<std::int16_t>(percent));
  // Shrinking about the ship's centre.
  int dx = 0, dy = 0;
  Get_Draw_Ship_Offsets(slot, &dx, &dy);
  // Centre of the unscaled frame. With ddx 40 at 50 percent the scaled bitmap is 20 wide and
  // starts at cx - 40 * 50 / 200 = cx - 10.
  const int cx = x + dx + h.ddx / 2, cy = y + dy + h.ddy / 2;
  Draw(static_cast<std::int16_t>(cx - h.ddx * percent / 200),
       static_cast<std::int16_t>(cy - h.ddy * percent / 200), ship_bitmap);
}

void Draw_Legal_Boxes() {
  // Planets never get legal squares.
  if (cur_ship <= PLANET_SLOT || cur_ship >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[cur_ship];
  const bool teleporter = (Does_Combat_Ship_Have_Special(cur_ship, SHIP_SPECIAL_TELEPORTER) ||
                           Does_Combat_Ship_Have_Special(cur_ship, SHIP_SPECIAL_TELEPORTER_2)) &&
                          (c.turn_flags & TURN_TELEPORTED) == 0;
  // A ship with no move points still gets squares while it holds a teleporter it has not used this
  // turn.
  if (c.move_points <= 0 && !teleporter) return;
  const std::uint8_t color = in_nebula_flag != 0 ? 0 : kLegalBoxColor;
  // The squares lit are those a click moves the ship from: every square of
  // the footprint the ship would take at each legal destination.
  for (int gx = cur_combat_x; gx < cur_combat_x + VIEW_COLUMNS; ++gx) {
    for (int gy = cur_combat_y; gy < cur_combat_y + VIEW_ROWS; ++gy) {
      int lx = 0, ly = 0;
      // Each square of the view is tested at its centre pixel, one Legal_Move_At call per square.
      if (!Legal_Move_At(cur_ship, COMBAT_SQUARE_PIXELS * gx + COMBAT_SQUARE_PIXELS / 2,
                         COMBAT_SQUARE_PIXELS * gy + COMBAT_SQUARE_PIXELS / 2, &lx, &ly)) {
        continue;
      }
      const int x = (gx - cur_combat_x) * COMBAT_SQUARE_PIXELS;
      const int y = (gy - cur_combat_y) * COMBAT_SQUARE_PIXELS;
      Fill(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
           static_cast<std::int16_t>(x + COMBAT_SQUARE_PIXELS - 1),
           static_cast<std::int16_t>(y + COMBAT_SQUARE_PIXELS - 1), color);
    }
  }
}

// Offset from the ship's centre to a shield's letter: the angle is facing * 22.5 - 90 * shield
// degrees, and y is negated because screen rows grow downward. Facing 0, shield 1 and radius 18
// give (0, 18), straight below the centre.
void Shield_Arc_Letter_Offset(int facing, int shield, int radius, int* dx, int* dy) {
  // Facings turn counter-clockwise, the shields clockwise from the front:
  // the right side's shield lies a quarter turn clockwise of the facing.
  const double m = (facing * 22.5 - 90.0 * shield) * kPi / 180.0;
  *dx = static_cast<int>(std::lround(std::cos(m) * radius));
  *dy = -static_cast<int>(std::lround(std::sin(m) * radius));
}

void Draw_Shield_Arcs() {
  if (cur_ship <= PLANET_SLOT || cur_ship >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[cur_ship];
  // Size classes above 5 have no arc length.
  if (c.status != COMBATANT_IN_BATTLE || c.size_class > 5) return;
  int cx = 0, cy = 0;
  Get_Ship_Center_Draw_XY(cur_ship, &cx, &cy);
  const int length = kArcLength[c.size_class];
  const bool italian = settings.language == LANGUAGE_ITALIAN;
  for (int k = 0; k < NUM_SHIELD_FACINGS; ++k) {
    // The boundaries lie 45 degrees either side of each facing's middle.
    const double degrees = c.facing * 22.5 + 45.0 + 90.0 * k;
    const double r = degrees * kPi / 180.0;
    const int ex = cx + static_cast<int>(std::lround(std::cos(r) * length));
    const int ey = cy - static_cast<int>(std::lround(std::sin(r) * length));
    Line(cx, cy, ex, ey, kShieldArcColor);
    int lx = 0, ly = 0;
    Shield_Arc_Letter_Offset(c.facing, k, length - 4, &lx, &ly);
    lx += cx;
    ly += cy;
    const std::uint8_t colors[8] = {kShieldArcColor, kShieldArcColor, kShieldArcColor,
                                    kShieldArcColor, kShieldArcColor, kShieldArcColor,
                                    kShieldArcColor, kShieldArcColor};
    // All eight font colours take the arc colour, reset for every letter.
    Set_Font_Style(0, colors);
    Print_Centered(lx, ly - 3, italian ? kItalianArcLetters[k] : kArcLetters[k]);
  }
}

// Integer scaling by three halves, truncated: grid 5 maps 7 pixels in.
void Reduced_Map_Point(int gx, int gy, int* px, int* py) {
  *px = kMapX + 3 * gx / 2;
  *py = kMapY + 3 * gy / 2;
}

void Draw_Reduced_Combat_Map() {
  // 0, 2, 4, 6 in turn, each held for two ship frames, added only to the acting combatant's
  // colours.
  const int blink = 2 * ((combat_ship_frame / 2) % 4);
  for (int s = 0; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.status != COMBATANT_IN_BATTLE) continue;
    int px = 0, py = 0;
    Reduced_Map_Point(c.grid_x, c.grid_y, &px, &py);
    const int offset = s == cur_ship ? blink : 0;
    if (s == PLANET_SLOT) {
      const int size = Planet_Size_Of_Battle();
      // A size-0 planet is shown as a 4-pixel blip; sizes 1 to 4 use the reduced pictures.
      if (size == 0) {
        Draw_Blip4(px, py, kPlanetBlipColor + offset);
      } else {
        // Shifted up and left by 7 - size: 6 pixels for size 1, 3 for size 4.
        Draw_Reduced_Planet(size, offset, px + size - 7, py + size - 7);
      }
      continue;
    }
    const int n = Blip_Size(c.size_class);
    if (n == 0) continue;
    const int color =
        (c.owner == combat_attacker_player ? ATTACKER_SHIP_COLORS : DEFENDER_SHIP_COLORS) + offset;
    // Indexed by Blip_Size's 2 to 5; entries 0 and 1 are never reached, since n 0 was skipped
    // above and n is never 1.
    constexpr void (*kBlips[])(int, int, int) = {nullptr,    nullptr,    Draw_Blip2,
                                                 Draw_Blip3, Draw_Blip4, Draw_Blip5};
    kBlips[n](px, py, color);
  }
  for (int m = 0; m < MAX_MISSILES; ++m) {
    // Only missile records with a weapon above 0 are shown, their pixel places turned into grid
    // squares first.
    if (missile[m].weapon <= 0) continue;
    int px = 0, py = 0;
    Reduced_Map_Point(missile[m].px / COMBAT_SQUARE_PIXELS, missile[m].py / COMBAT_SQUARE_PIXELS,
                      &px, &py);
    Dot(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), kMissileDotColor);
  }
}

void Draw_Reduced_Map_Box() {
  // Brackets mark the view's corners and move 1.5 pixels per view square: cur_combat_x 10 gives x2
  // = 564 and x1 = 515, the same column Reduced_Map_Point gives square 10.
  const int x2 = kMapBoxRight + 3 * cur_combat_x / 2;
  const int y2 = kMapBoxBottom + 3 * cur_combat_y / 2;
  const int x1 = x2 - kMapBoxWidth, y1 = y2 - kMapBoxHeight;
  constexpr int kMark = 3;
  for (int corner = 0; corner < 4; ++corner) {
    const int x = corner % 2 == 0 ? x1 : x2;
    const int y = corner < 2 ? y1 : y2;
    const int sx = corner % 2 == 0 ? 1 : -1;
    const int sy = corner < 2 ? 1 : -1;
    Line(x, y, x + sx * kMark, y, kMapBoxColor);
    Line(x, y, x, y + sy * kMark, kMapBoxColor);
  }
}

namespace {

bool Battle_Drawn() {
  // The battle is drawn only with apply_damage_to_planet set, super-fast mode off and the combat
  // screen open.
  return apply_damage_to_planet != 0 && super_fast_flag == 0 && combat_screen_open != 0;
}

bool Legal_Boxes_Shown() {
  // Legal squares need the option on, the orders shown, this machine commanding the actor and
  // automatic combat off.
  return draw_legal_boxes_flag != 0 && order_info_flag != 0 && Local_Commands(cur_ship) &&
         auto_combat == 0;
}

// The parts of the frame that stay while nothing moves: the star layers, the
// grid, the legal moves and the tractor beams over the battlefield, the
// panel and the acting combatant's status.
void Draw_Fixed_Parts() {
  Battlefield_Window();
  Draw_Star_Layers();
  Draw_Grid_Lines();
  Draw_Continuing_Tractors();
  // Drawn after the tractors, and before the window is widened so they stay clipped.
  if (Legal_Boxes_Shown()) Draw_Legal_Boxes();
  Whole_Window();
  // The panel goes down after the battlefield parts and before the acting status printed over it.
  Draw_Picture_At(COMBAT_PANEL, 0, 0, PANEL_TOP);
  Draw_Acting_Status();
}

void Draw_Lower_Right() {
  if (Missile_Warning_Shown()) {
    Draw_Missile_Warning();
  } else {
    Draw_Reduced_Combat_Map();
    Draw_Reduced_Map_Box();
  }
}

}  // namespace

void Full_Draw_Combat_Screen(bool back_page) {
  if (!Battle_Drawn()) return;
  // With back_page set the parts go onto the back page, and Set_Page_Off turns drawing back to the
  // off page.
  if (back_page) Set_Page_Back();
  Draw_Fixed_Parts();
  if (back_page) Set_Page_Off();
}

void Scroll_Draw_Combat_Screen() {
  if (!Battle_Drawn()) return;
  Battlefield_Window();
  Draw_Star_Layers();
  Draw_Grid_Lines();
  Draw_Continuing_Tractors();
  // Unlike Draw_Combat_Frame, no hover box, shield arcs, cursor or legal squares are drawn while
  // scrolling.
  Draw_Combatants();
  Draw_Missiles();
  Whole_Window();
  // The panel goes under the status again: the combatant under the pointer
  // changes as the view moves beneath it, and its name must not print over
  // the last one's.
  Draw_Picture_At(COMBAT_PANEL, 0, 0, PANEL_TOP);
  Draw_Acting_Status();
  Draw_Lower_Right();
  Draw_Hover_Status();
  Draw_Fake_Combat_Buttons();
}

// Each frame lays the fixed parts afresh on the off page rather than copying
// them from the back page: they follow the view, the grid and the acting
// combatant's state, which the battle's animations change between frames.
void Draw_Combat_Frame() {
  Draw_Fixed_Parts();
  Battlefield_Window();
  // Hover box and shield arcs go under the combatants; the cursor and missiles go over them.
  Draw_Hover_Box();
  if (shields_flag != 0) Draw_Shield_Arcs();
  Draw_Combatants();
  Draw_Cursor();
  Draw_Missiles();
  Whole_Window();
  Draw_Hover_Status();
  Draw_Lower_Right();
  Draw_Fake_Combat_Buttons();
}

void Draw_Main_Combat_Screen() {
  // Wraps from COMBAT_LAST_CLOCK_FRAME back to COMBAT_FIRST_CLOCK_FRAME.
  combat_clock_frame = static_cast<std::int16_t>(combat_clock_frame >= COMBAT_LAST_CLOCK_FRAME
                                                     ? COMBAT_FIRST_CLOCK_FRAME
                                                     : combat_clock_frame + 1);
  if (apply_damage_to_planet == 0 || super_fast_flag != 0 || combat_screen_open == 0) return;
  Draw_Combat_Frame();
  // Advances only after a drawn frame, wrapping at COMBAT_FRAME_LIMIT.
  combat_ship_frame = static_cast<std::int16_t>((combat_ship_frame + 1) % COMBAT_FRAME_LIMIT);
}

void Refresh_Combat_Screen_Full() {
  if (super_fast_flag != 0 || combat_screen_open == 0) return;
  // Fixed parts onto the back page, then the whole frame on the off page, then the page toggle
  // shows it.
  Full_Draw_Combat_Screen(true);
  Draw_Main_Combat_Screen();
  Toggle_Pages();
}

void Present_Combat_Page() {
  if (net_flag != 0) {
    Toggle_Pages();
  } else {
    _TOGGLE_PAGES();
  }
}

// Draw_Main_Combat_Screen draws nothing while super_fast_flag is set, so the flag is cleared for
// one frame and set back to 1 afterwards.
void Draw_Super_Fast_Screen() {
  if (super_fast_flag == 0 || apply_damage_to_planet == 0 || combat_screen_open == 0) return;
  super_fast_flag = 0;
  Draw_Main_Combat_Screen();
  Toggle_Pages();
  super_fast_flag = 1;
}

bool Option_Panel_Slides() {
  return combat_screen_open != 0 && apply_damage_to_planet != 0 && super_fast_flag == 0;
}

void Move_Options_Background() {
  if (order_info_flag != 0) {
    // Opening: the panel rises over the orders frame by frame.
    if (Option_Panel_Slides()) {
      // From 445 down in steps of 7 while above 298: 21 frames, the last at 305; the resting place
      // is drawn by the refresh below.
      for (int y = kOptionPanelLowY; y > kOptionPanelY; y -= kOptionPanelSlideUp) {
        option_panel_slide_y = static_cast<std::int16_t>(y);
        // Each slide frame is timed by Mark_Time and Release_Time(1).
        Mark_Time();
        Draw_Main_Combat_Screen();
        Toggle_Pages();
        Release_Time(1);
      }
      // -1 stops Draw_Fake_Combat_Buttons from drawing the slide.
      option_panel_slide_y = -1;
    }
    order_info_flag = 0;
  } else {
    // Closing: one step takes the panel past the screen's bottom.
    static_assert(kOptionPanelY + kOptionPanelSlideDown > kOptionPanelLowY);
    order_info_flag = 1;
  }
  // A click made while the panel moved is kept for the fields it lands on.
  const bool clicked = mouse_buffer_flag != 0;
  const std::int16_t bx = mouse_buffer_x, by = mouse_buffer_y, button = mouse_buffer_button;
  // The fields are rebuilt for the new panel before the saved click is put back, so it is matched
  // against the new fields.
  Assign_Combat_Grids(cur_ship);
  Add_Tactical_Combat_Fields();
  if (clicked) Set_Mouse_Buffer(bx, by, button);
  // Shows the panel in its new state on both pages.
  Refresh_Combat_Screen_Full();
}
