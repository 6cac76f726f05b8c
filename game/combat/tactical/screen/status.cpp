// The battle panel's status: the acting combatant on the left (picture,
// shield ring, damage bars, crew level), its weapon or special list in the
// middle, and on the right what the pointer rests on (a combatant, a group)
// or else the acting combatant's internal systems. Reading the battle only.
#include "game/combat/tactical/screen/status.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "engine/special/angle.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/ship.h"
#include "game/model/ships/structure.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/text.h"

namespace {

// x places in the middle list: kListTextX is the left edge of a mount's text, kListCountX the
// right edge of its count (printed right-aligned), and kSpecialTextX the left edge of a special's
// name.
constexpr int kListTextX = 131, kListCountX = 127, kSpecialTextX = 123;
// The no-specials line, centred under the weapons and specials buttons.
constexpr int kNoSpecialsX = 187, kNoSpecialsY = 418;
// Lines the middle list shows: mounts 0..7, or the first eight specials the ship has.
constexpr int kListLines = 8;
// The status areas: left for x below 20, right for x above 380.
constexpr int kLeftX1 = 15, kLeftY1 = 379, kLeftX2 = 102, kLeftY2 = 453;
constexpr int kRightX1 = 401, kRightY1 = 379, kRightX2 = 488, kRightY2 = 467;
// Where the ship's facing frame sits in the status bitmap; facings 5..12 use the mirrored x.
constexpr int kShipAtX = 16, kShipAtMirroredX = 14, kShipAtY = 11;
constexpr int kPlanetAtX = 16, kPlanetAtY = 15;
constexpr int kTargetNameX = 445, kTargetNameY = 362, kGroupNameY = 365, kNameWidth = 89;
// Mount line colours by status: shadow, then the letters.
constexpr std::uint8_t kIdleColors[8] = {80, 83, 83, 83, 83, 83, 83, 83};
constexpr std::uint8_t kFire = STATUS_CAN_FIRE_COLOR, kHeld = STATUS_HELD_COLOR,
                       kGreen = STATUS_COMBAT_GREEN;
constexpr std::uint8_t kCanFireColors[8] = {83, kFire, kFire, kFire, kFire, kFire, kFire, kFire};
constexpr std::uint8_t kSkippedColors[8] = {223, 220, 220, 220, 220, 220, 220, 220};
constexpr std::uint8_t kHeldColors[8] = {72, kHeld, kHeld, kHeld, kHeld, kHeld, kHeld, kHeld};
constexpr std::uint8_t kSpecialOffColors[8] = {223, 220, 220, 220, 220, 220, 220, 0};
constexpr std::uint8_t kCombatGreen[8] = {129,    kGreen, kGreen, kGreen,
                                          kGreen, kGreen, kGreen, kGreen};
constexpr std::uint8_t kNameColors[8] = {16, 83, 83, 83, 83, 83, 83, 83};
constexpr std::uint8_t kPanel = STATUS_PANEL_TEXT_COLOR;
constexpr std::uint8_t kPanelText[8] = {16, kPanel, kPanel, kPanel, kPanel, kPanel, kPanel, kPanel};
constexpr std::uint8_t kDamagedText[8] = {16, 70, 70, 70, 70, 70, 70, 70};
// The list box's interlaced clear.
constexpr std::uint8_t kListClear1 = 1, kListClear2 = 16;
// Damage bars: what is left, what is lost; the crew level mark.
constexpr std::uint8_t kStructureLeft = 90, kArmorLeft = 78, kBarLost = 19;
constexpr std::uint8_t kStarColor = 83, kStarEdge = 72;
constexpr int kFirstRingRadius = 31;
// The shield ring's steps of strength by its number of rings.
constexpr int kMaxRingSteps = 5;
// For each ring count, the strengths that step the shade. Zeros pad the shorter rows, and
// Shield_Ring_Shade skips them.
constexpr int kRingSteps[MAX_SHIELD_RINGS][kMaxRingSteps] = {
    {11, 1}, {31, 21, 11, 1}, {51, 41, 31}, {71, 61, 51, 41, 31}, {91, 81, 71, 61, 41}};
// A facing's maximum counts in steps of ten, rounded up and one more, ten
// at most; two steps make a ring.
constexpr int kShieldStep = 10, kMaxShieldSteps = 10;
// Internal systems list.
constexpr int kSystemsLineStep = 9;
constexpr int kSystemsLines = 9;

// Categories whose mounts carry a count of rounds.
bool Carries_Rounds(int weapon) {
  // Rockets carry rounds by their weapon number, whatever their category.
  const int cat = Weapon_Category_Of(weapon);
  return cat == WEAPON_MISSILE || cat == WEAPON_BOMB || cat == WEAPON_FIGHTER ||
         weapon == ROW_ROCKETS;
}

// The text as it fits the width in the smallest style: whole when it does;
// else its words from the first on shortened to their initial and a full
// stop (numbers and the last word kept), as few as it takes; else cut short
// with a full stop. The current style is put back.
std::string Abbreviated(const std::string& text, int width) {
  const int style = current_font_style;
  Change_Font_Style(0);
  auto fits = [&](const std::string& t) { return Get_String_Width(t.c_str()) <= width; };
  std::string shown = text;
  if (!fits(shown)) {
    std::vector<std::string> words;
    // Splits on single spaces. Because the loop runs while at <= size, a trailing space or a
    // double space gives an empty word.
    for (std::size_t at = 0; at <= text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      words.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    // Only words before the last are shortened, one at a time, and the line is rebuilt after each.
    // Words of two letters or fewer, or not starting with a letter, are kept. For example, "Heavy
    // Fusion Beam" becomes "H. Fusion Beam", then "H. F. Beam", stopping as soon as it fits.
    for (std::size_t i = 0; i + 1 < words.size() && !fits(shown); ++i) {
      std::string& w = words[i];
      if (w.size() <= 2 || !std::isalpha(static_cast<unsigned char>(w[0]))) continue;
      w = w.substr(0, 1) + ".";
      shown.clear();
      for (std::size_t k = 0; k < words.size(); ++k) shown += (k > 0 ? " " : "") + words[k];
    }
    if (!fits(shown)) {
      while (!shown.empty() && !fits(shown + ".")) shown.pop_back();
      shown += ".";
    }
  }
  // The style is restored because the width was measured in style 0, whatever style the caller
  // set.
  Change_Font_Style(style);
  return shown;
}

// The text whole in the width from x (centred on center_x), in the current
// style or squeezed there (spacing narrowed, then smaller styles, as the UI
// kit squeezes a line); what even the smallest style cannot hold is
// abbreviated first.
void Print_Fitted(int x, int y, const std::string& text, int width) {
  // The abbreviation is judged in the smallest style, so Squeeze_Print always gets a string that
  // fits at least when squeezed to that style.
  Squeeze_Print(x, y, Abbreviated(text, width).c_str(), width);
}
void Print_Fitted_Centered(int center_x, int y, const std::string& text, int width) {
  Squeeze_Print_Centered(center_x, y, Abbreviated(text, width).c_str(), width);
}

// A group slot is live while its weapon is positive.
bool Valid_Group(int m) {
  return m >= 0 && m < MAX_MISSILES && missile[m].weapon > 0;
}

// Returns nullptr when cmbt_colony_id is out of range or the colony has a negative owner.
const s_colony* Battle_Colony() {
  if (cmbt_colony_id < 0 || cmbt_colony_id >= MAX_COLONIES) return nullptr;
  const s_colony& c = colony[cmbt_colony_id];
  return c.owner >= 0 ? &c : nullptr;
}

// Each call is paired with Unclip, which resets the window and turns clipping off again.
void Clip_To(int x1, int y1, int x2, int y2) {
  Set_Window(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
             static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
  Clip_On();
}

void Unclip() {
  Reset_Window();
  Clip_Off();
}

// An x below 20 picks the left (acting) area; every other x picks the right area.
void Status_Area(int x, int* x1, int* y1, int* x2, int* y2) {
  const bool left = x < 20;
  *x1 = left ? kLeftX1 : kRightX1;
  *y1 = left ? kLeftY1 : kRightY1;
  *x2 = left ? kLeftX2 : kRightX2;
  *y2 = left ? kLeftY2 : kRightY2;
}

// Blacks the area, then draws frame 0 of the status background clipped to it. Without that art the
// area stays black.
void Clear_Status_Area(int x) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Status_Area(x, &x1, &y1, &x2, &y2);
  Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
       static_cast<std::int16_t>(y2), 0);
  std::uint8_t* back = Combat_Picture(COMBAT_STATUS_BACKGROUND);
  if (back == nullptr) return;
  Clip_To(x1, y1, x2, y2);
  Set_Animation_Frame(back, 0);
  Draw(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), back);
  Unclip();
}

// Rings around a ship in a bitmap, each facing's quarter in the shade its
// strength gives, the quarters turned with the ship.
void Draw_Shield_Ring(std::uint8_t* bitmap, int cx, int cy, const s_combat_ship& c) {
  const int rings = Shield_Rings(c.shield_max);
  if (rings <= 0) return;
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* px = Bitmap_Pixels(bitmap);
  // The rings are one pixel apart, outward from radius 31. For example, three rings span radii
  // 31..33.
  const int outer = kFirstRingRadius + rings - 1;
  for (int dy = -outer; dy <= outer; ++dy) {
    for (int dx = -outer; dx <= outer; ++dx) {
      const int d2 = dx * dx + dy * dy;
      const int inner = kFirstRingRadius;
      // The r*r - r and r*r + r bounds round the band's edges. For 31..33 they accept d2 from 930
      // to 1122.
      if (d2 < inner * inner - inner || d2 > outer * outer + outer) continue;
      const int x = cx + dx, y = cy + dy;
      // Only empty (0) pixels are painted, so the ship's own pixels stay over the ring.
      if (x < 0 || y < 0 || x >= w || y >= h || px[y * w + x] != 0) continue;
      // dy is negated because screen y grows downward. The ship's facing is then turned to degrees
      // at 22 per facing plus half a degree per facing rounded down; facing 3 gives 67.
      const int bearing = Get_Angle(dx, -dy);
      int rel = bearing - (c.facing * 22 + c.facing / 2);
      while (rel < 0) rel += 360;
      // Pixels whose angle gives no shield facing in 0..NUM_SHIELD_FACINGS-1 stay unpainted.
      const int facing = Facing_Shield(rel % 360);
      if (facing < 0 || facing >= NUM_SHIELD_FACINGS) continue;
      px[y * w + x] = SHIELD_RING_COLORS[Shield_Ring_Shade(c.shield_max, c.shield_facings[facing])];
    }
  }
}

// Sets the style with its shadow, then prints the text fitted to the width.
void Print_In(int x, int y, const std::uint8_t* colors, int style, const std::string& text,
              int width) {
  Set_Font_Style_Shadow_Down(style, colors);
  Print_Fitted(x, y, text, width);
}

}  // namespace

// --- The shield ring ---

int Shield_Rings(int shield_max) {
  // Steps are the maximum divided by ten, rounded up, plus one, capped at ten; rings are half the
  // steps, rounded up. For example, max 25 gives (25 + 19) / 10 = 4 steps and 2 rings; max 100
  // gives 11 steps, capped to 10, and 5 rings.
  if (shield_max <= 0) return 0;
  const int steps = std::min(kMaxShieldSteps, (shield_max + 2 * kShieldStep - 1) / kShieldStep);
  return (steps + 1) / 2;
}

// The shade is the number of a row's steps the strength falls below; below all of them, it is the
// last shade instead. With two rings (31, 21, 11, 1): strength 15 gives 2, strength 40 gives 0,
// and strength 0 gives SHIELD_RING_SHADES - 1.
int Shield_Ring_Shade(int shield_max, int strength) {
  const int rings = Shield_Rings(shield_max);
  if (rings <= 0) return 0;
  int steps = 0, above = 0;
  for (int step : kRingSteps[rings - 1]) {
    if (step <= 0) continue;
    ++steps;
    if (strength < step) ++above;
  }
  return above == steps ? SHIELD_RING_SHADES - 1 : above;
}

// --- The mount lines ---

int Mount_Status(int slot, int mount, int hover_slot, int hover_missile) {
  const s_combat_ship& c = combat_data[slot];
  const s_combat_mount& m = c.mounts[mount];
  // Lines of a computer-commanded ship never show a status.
  if (Ship_Controlled_By_Computer(slot)) return MOUNT_IDLE;
  const bool group = Valid_Group(hover_missile);
  // A hovered group wins over a hovered combatant, and the ship itself is never a target.
  const bool ship = !group && Valid_Combat_Slot(hover_slot) && hover_slot != slot;
  if (!group && !ship) return MOUNT_IDLE;
  // A switched-off weapon shows skipped or held whenever something is hovered, without any arc or
  // range check.
  if (Weapon_Is_Off(slot, mount))
    return m.fire_switch == FIRE_SKIP_ONCE ? MOUNT_SKIPPED : MOUNT_HELD;
  if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) return MOUNT_IDLE;
  const int target = group ? hover_missile : hover_slot;
  const int at_missile = group ? 1 : 0;
  // A group's bearing is taken from its pixel position.
  const int bearing = group ? Relative_Bearing_XY(slot, missile[target].px, missile[target].py)
                            : Relative_Bearing(slot, target);
  // Arc, then range, then the target's legality: the first check that fails leaves the line idle.
  if ((m.arcs & Get_Weapon_Arc(bearing)) == 0) return MOUNT_IDLE;
  if (!Weapon_In_Range(mount, slot, target, at_missile, 0)) return MOUNT_IDLE;
  if (!Target_Is_Legal_For_Weapon(m.weapon, m.mods, target, at_missile)) return MOUNT_IDLE;
  return MOUNT_CAN_FIRE;
}

// Exhausted means one of three cases: a missile, bomb or fighter mount with no rounds; a torpedo
// still reloading (a positive ammo counts reload turns, as the line's text shows); or no shots
// left with no extra volley ready.
bool Mount_Exhausted(int slot, int mount) {
  const s_combat_mount& m = combat_data[slot].mounts[mount];
  const int cat = Weapon_Category_Of(m.weapon);
  if ((cat == WEAPON_MISSILE || cat == WEAPON_BOMB || cat == WEAPON_FIGHTER) && m.ammo == 0)
    return true;
  if (cat == WEAPON_TORPEDO && m.ammo > 0) return true;
  return m.shots_left == 0 && m.extra_volley != VOLLEY_READY;
}

int Mount_Line_Count(int slot, int mount) {
  const s_combat_mount& m = combat_data[slot].mounts[mount];
  // With its shots spent but an extra volley ready, the line counts the mount's full number of
  // weapons.
  if (m.shots_left == 0 && m.extra_volley == VOLLEY_READY) return m.count;
  return m.shots_left;
}

std::string Mount_Line_Text(int slot, int mount) {
  const s_combat_mount& m = combat_data[slot].mounts[mount];
  if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) return "";
  std::string text;
  // A heavy or point-defence mount names its modification first, by the
  // modification's short name.
  if ((m.mods & MOD_HEAVY_BIT) != 0) {
    // A heavy mount is named by the MOD_DOUBLE modification's description.
    text = std::string(Text_Or_Empty(weapon_modifications[MOD_DOUBLE].description)) + " ";
  } else if ((m.mods & MOD_POINT_DEFENSE_BIT) != 0) {
    text = std::string(Text_Or_Empty(weapon_modifications[WEAPON_MOD_POINT_DEFENSE].description)) +
           " ";
  }
  // The weapon's name agrees with the count before it.
  text += Weapon_Count_Name(m.weapon, Mount_Line_Count(slot, mount));
  const int cat = Weapon_Category_Of(m.weapon);
  if (Carries_Rounds(m.weapon)) {
    // Rounds are shown as " x" and the count, for example " x5".
    text += " x" + std::to_string(m.ammo);
  } else if (cat == WEAPON_TORPEDO && m.ammo > 0) {
    text += " " + std::to_string(m.ammo) + Pel_Text(PT_RELOAD_TURNS);
  } else if (cat == WEAPON_BEAM) {
    std::string arcs;
    // Only the four named arcs and ARC_SINGLE_BITS get a label; any other mask shows none.
    switch (m.arcs) {
      case ARC_FORWARD:
        arcs = Pel_Text(PT_ARC_FORWARD);
        break;
      case ARC_FORWARD_WIDE:
        arcs = Pel_Text(PT_ARC_FORWARD_WIDE);
        break;
      case ARC_REAR_WIDE:
        arcs = Pel_Text(PT_ARC_REAR_WIDE);
        break;
      case ARC_REAR:
        arcs = Pel_Text(PT_ARC_REAR);
        break;
      case ARC_SINGLE_BITS:
        arcs = "360";
        break;
      default:
        break;
    }
    if (!arcs.empty()) text += " (" + arcs + ")";
  }
  return text;
}

std::string Planet_Status_Line() {
  const s_colony* col = Battle_Colony();
  // Without a colony the population shown is 35. Tanks and troops are added only when positive.
  std::string line =
      Pel_Text(PT_PLANET_POPULATION) + std::to_string(col != nullptr ? col->population : 35);
  if (col != nullptr && col->tanks > 0)
    line += Pel_Text(PT_PLANET_TANKS) + std::to_string(col->tanks);
  if (col != nullptr && col->infantry > 0)
    line += Pel_Text(PT_PLANET_TROOPS) + std::to_string(col->infantry);
  return line;
}

// --- What the pointer rests on ---

int Hovered_Missile() {
  if (combat_screen_open == 0) return -1;
  const int field = Scan_Field();
  // A field of 0 or less means the pointer rests on no field.
  if (field <= 0) return -1;
  for (int m = 0; m < MAX_MISSILES; ++m) {
    // The first missile with a matching field decides; if it is not a live group the result is -1,
    // and the search does not go on.
    if (combat_fields.missile_field[m] == field) return Valid_Group(m) ? m : -1;
  }
  return -1;
}

int Hovered_Combatant() {
  if (combat_screen_open == 0) return -1;
  Check_Mouse_Shape();
  const int image = Get_Pointer_Image_Number();
  // Only pointer images 1 and 12 can pick a combatant.
  if (image != 1 && image != 12) return -1;
  const int o = Get_Pointer_Offset();
  // The pointer offset is added to both coordinates to find the pointed-at pixel.
  const int px = Pointer_X() + o, py = Pointer_Y() + o;
  // Pixels beyond the view's 32 x 18 squares, including the panel, pick nothing.
  if (px < 0 || py < 0 || px / COMBAT_SQUARE_PIXELS >= VIEW_COLUMNS ||
      py / COMBAT_SQUARE_PIXELS >= VIEW_ROWS) {
    return -1;
  }
  const int gx = cur_combat_x + px / COMBAT_SQUARE_PIXELS;
  const int gy = cur_combat_y + py / COMBAT_SQUARE_PIXELS;
  if (gx >= COMBAT_GRID_WIDTH || gy >= COMBAT_GRID_HEIGHT) return -1;
  const int v = combat_grid[gx][gy];
  if (!Valid_Combat_Slot(v) || combat_data[v].status != COMBATANT_IN_BATTLE) return -1;
  return v;
}

// --- Drawing ---

bool Build_Ship_Status_Picture(const s_combat_ship& c, std::uint8_t* picture, std::uint8_t* work,
                               std::uint8_t* status) {
  // Fails without a status buffer or when the picture has no fitting frame at the facing. The
  // frame is drawn into work and then placed into a blank status bitmap.
  if (status == nullptr || !Draw_Facing_To_Bitmap(picture, c.facing, work)) return false;
  Create_Blank_Bitmap(STATUS_PICTURE_SIZE, STATUS_PICTURE_SIZE, status);
  const int at_x = c.facing >= 5 && c.facing <= 12 ? kShipAtMirroredX : kShipAtX;
  Add_Picture_To_Bitmap(static_cast<std::int16_t>(at_x), kShipAtY, work, status);
  // The ring is drawn only for a ship with shields whose shield system still has hits.
  if (c.shield_type > 0 && c.system_hits[SYS_SHIELD] > 0)
    Draw_Shield_Ring(status, at_x + SHIP_PICTURE_CENTER_X, kShipAtY + SHIP_PICTURE_CENTER_Y, c);
  return true;
}

void Draw_Ship_Status(int x, int y, int slot) {
  if (!Valid_Combat_Slot(slot)) return;
  Clear_Status_Area(x);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Status_Area(x, &x1, &y1, &x2, &y2);
  const s_combat_ship& c = combat_data[slot];
  Clip_To(x1, y1, x2, y2);
  if (slot == PLANET_SLOT) {
    std::uint8_t* picture = Combat_Planet_Picture(true);
    if (picture != nullptr) {
      Set_Animation_Frame(picture, 0);
      Draw(static_cast<std::int16_t>(x + kPlanetAtX), static_cast<std::int16_t>(y + kPlanetAtY),
           picture);
    }
    Unclip();
    // For this owner the planet shows only its picture, with no text.
    if (c.owner == OWNER_ZIRODOZ) return;
    Set_Font_Style_Shadow_Down(0, kPanelText);
    Print_Fitted(x + 2, y + 72, Planet_Status_Line(), x2 - x - 2);
    const s_colony* col = Battle_Colony();
    if (col == nullptr) return;
    int line = y + 4;
    // Each building the colony has gets a line, 7 pixels apart, from the area's top.
    for (int b : {BUILDING_MISSILE_BASE, BUILDING_BEAM_BASE, BUILDING_FIGHTER_GARRISON,
                  BUILDING_STELLAR_CONVERTER}) {
      if (!colony_rules::Has_Building(*col, b)) continue;
      Print_Fitted(x + 2, line, Text_Or_Empty(buildings[b].name), x2 - x - 2);
      line += 7;
    }
    return;
  }
  if (Build_Ship_Status_Picture(c, Combatant_Picture(slot), draw_ship_bitmap, ship_bitmap))
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ship_bitmap);
  Unclip();
  // A ship with speed 0 is marked immobile under its picture.
  if (c.current_speed == 0) {
    Set_Font_Style_Shadow_Down(0, kDamagedText);
    Print_Centered(x + 45, y + 70, Pel_Text(PT_IMMOBILE).c_str());
  }
}

// Under the status area: what is left of the structure, then of the armour.
void Draw_Grey_Damage_Bars(int x, [[maybe_unused]] int y, int slot) {
  if (!Valid_Combat_Slot(slot) || slot == PLANET_SLOT) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Status_Area(x, &x1, &y1, &x2, &y2);
  const s_combat_ship& c = combat_data[slot];
  // The lit part is left * width / whole. For example, in the left area width is 102 - 15 - 5 =
  // 82, so a structure of 40 with 10 damage lights 30 * 82 / 40 = 61 pixels. The bars sit at y2 +
  // 5 and y2 + 9.
  const int width = x2 - x1 - 5;
  auto bar = [&](int row, int left, int whole, std::uint8_t color) {
    if (whole <= 0) return;
    const int lit = std::clamp(left, 0, whole) * width / whole;
    const int by = y2 + 5 + row * 4;
    Fill(static_cast<std::int16_t>(x1 + 2), static_cast<std::int16_t>(by - 1),
         static_cast<std::int16_t>(x1 + 2 + width), static_cast<std::int16_t>(by), kBarLost);
    if (lit > 0)
      Fill(static_cast<std::int16_t>(x1 + 2), static_cast<std::int16_t>(by - 1),
           static_cast<std::int16_t>(x1 + 1 + lit), static_cast<std::int16_t>(by), color);
  };
  bar(0, c.structure - c.structure_damage, c.structure, kStructureLeft);
  // Armour against what the ship had whole (a combatant without a game
  // ship counts what it has left).
  const bool game_ship = c.game_ship >= 0 && c.game_ship < MAX_SHIPS;
  // Armour is measured against the larger of what is left and the game ship's armour hits.
  const int armor_whole =
      std::max<int>(c.armor_left, game_ship ? Get_Ship_Armor_Hits(c.game_ship) : 0);
  bar(1, c.armor_left, armor_whole, kArmorLeft);
}

void Draw_Crew_Level_Stars(int slot, int x, int y) {
  if (!Valid_Combat_Slot(slot) || slot == PLANET_SLOT) return;
  const s_combat_ship& c = combat_data[slot];
  // At most five stars, 11 pixels apart, each a cross with a darker diagonal cross.
  for (int k = 0; k < c.crew_level && k < 5; ++k) {
    const int sx = x + 11 * k + 4, sy = y + 4;
    Line(sx - 3, sy, sx + 3, sy, kStarColor);
    Line(sx, sy - 3, sx, sy + 3, kStarColor);
    Line(sx - 2, sy - 2, sx + 2, sy + 2, kStarEdge);
    Line(sx - 2, sy + 2, sx + 2, sy - 2, kStarEdge);
  }
  if (c.officer >= 0) {
    Set_Font_Style_Shadow_Down(0, kNameColors);
    Print_Right(x + 87, y + 2, Pel_Text(PT_OFFICER_ABOARD).c_str());
  }
}

void Draw_Weapon_Status_Display(int hover_slot, int hover_missile) {
  // The list is cleared even when no combatant acts.
  Interlaced_Fill(STATUS_LIST_X1, STATUS_LIST_Y1, STATUS_LIST_X2, STATUS_LIST_Y2, kListClear1,
                  kListClear2);
  if (!Valid_Combat_Slot(cur_ship)) return;
  const Text_Frame list(STATUS_LIST_X1, STATUS_LIST_Y1, STATUS_LIST_X2, STATUS_LIST_Y2,
                        "weapon list");
  // Indexed by Mount_Status's result, in the order idle, can fire, skipped, held.
  static constexpr const std::uint8_t* kStyles[4] = {kIdleColors, kCanFireColors, kSkippedColors,
                                                     kHeldColors};
  for (int k = 0; k < kListLines; ++k) {
    const std::string text = Mount_Line_Text(cur_ship, k);
    if (text.empty()) continue;
    const int status = Mount_Status(cur_ship, k, hover_slot, hover_missile);
    const int y = STATUS_LINE_Y + STATUS_LINE_STEP * k;
    const std::uint8_t* count_style =
        Mount_Exhausted(cur_ship, k) ? kSkippedColors : kStyles[status];
    Set_Font_Style_Shadow_Down(1, count_style);
    Print_Right(kListCountX, y, std::to_string(Mount_Line_Count(cur_ship, k)).c_str());
    const std::uint8_t* text_style = status == MOUNT_HELD ? count_style : kStyles[status];
    Set_Font_Style_Shadow_Down(1, text_style);
    Set_Font_Spacing(1);
    Print_Fitted(kListTextX, y, text, STATUS_LIST_X2 - kListTextX - 1);
  }
}

void Draw_Special_Status_Display() {
  Interlaced_Fill(STATUS_LIST_X1, STATUS_LIST_Y1, STATUS_LIST_X2, STATUS_LIST_Y2, kListClear1,
                  kListClear2);
  if (!Valid_Combat_Slot(cur_ship)) return;
  const Text_Frame list(STATUS_LIST_X1, STATUS_LIST_Y1, STATUS_LIST_X2, STATUS_LIST_Y2,
                        "special list");
  const s_combat_ship& c = combat_data[cur_ship];
  // place counts every special the ship has, so it is the switch index that Special_Is_On expects.
  // Only the first eight are drawn, but "no specials" appears only when there are none at all.
  int place = 0;
  for (int n = 0; n < NUM_SPECIALS - 1; ++n) {
    if (!Special_Bit(c.special_bits, n)) continue;
    // A damaged special shows held colours, one switched off shows the off colours, and a working
    // one shows idle colours.
    const std::uint8_t* colors = Special_Bit(c.damaged_specials, n) ? kHeldColors
                                 : Special_Is_On(cur_ship, place)   ? kIdleColors
                                                                    : kSpecialOffColors;
    if (place < kListLines) {
      Print_In(kSpecialTextX, STATUS_LINE_Y + STATUS_LINE_STEP * place, colors, 1,
               Text_Or_Empty(specials[n].name), STATUS_LIST_X2 - kSpecialTextX - 1);
    }
    ++place;
  }
  if (place == 0) {
    Set_Font_Style_Shadow_Down(2, kCombatGreen);
    Print_Centered(kNoSpecialsX, kNoSpecialsY, Pel_Text(PT_NO_SPECIALS).c_str());
  }
}

void Draw_Internals_Display(int x, int y) {
  Clear_Status_Area(x);
  if (!Valid_Combat_Slot(cur_ship)) return;
  const s_combat_ship& c = combat_data[cur_ship];
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Status_Area(x, &x1, &y1, &x2, &y2);
  const Text_Frame area(x1, y1, x2, y2, "systems list");
  int line = 0;
  // A system working whole shows its name; a damaged one what is left of it.
  auto row = [&](const char* name, int left, int whole) {
    if (whole <= 0 || line >= kSystemsLines) return;
    // For example, 3 of 4 hits gives 75%. A system with no maximum hits, or any row after the
    // ninth, is skipped.
    const int percent = std::clamp(left, 0, whole) * 100 / whole;
    const int ly = y + 2 + kSystemsLineStep * line;
    ++line;
    if (percent >= 100) {
      Set_Font_Style_Shadow_Down(0, kPanelText);
      Print_Fitted(x + 2, ly, Text_Or_Empty(name), x2 - x - 3);
      return;
    }
    const std::string value = std::to_string(percent) + "%";
    Set_Font_Style_Shadow_Down(0, kDamagedText);
    const int value_width = Get_String_Width(value.c_str());
    Print_Fitted(x + 2, ly, Text_Or_Empty(name), x2 - x - 6 - value_width);
    Print_Right(x2 - 1, ly, value.c_str());
  };
  // The planet shows only its structure.
  if (cur_ship == PLANET_SLOT) {
    row(Text_Or_Empty(c.name), c.structure - c.structure_damage, c.structure);
    return;
  }
  if (c.drive_type > 0 && c.drive_type < NUM_DRIVES)
    row(drives[c.drive_type].name, c.system_hits[SYS_DRIVE], c.system_hits_max[SYS_DRIVE]);
  if (c.computer_type > 0 && c.computer_type < NUM_COMPUTERS) {
    row(computers[c.computer_type].name, c.system_hits[SYS_COMPUTER],
        c.system_hits_max[SYS_COMPUTER]);
  }
  if (c.shield_type > 0 && c.shield_type < NUM_SHIELDS)
    row(shields[c.shield_type].name, c.system_hits[SYS_SHIELD], c.system_hits_max[SYS_SHIELD]);
  for (int k = 0; k < 8; ++k) {
    const s_combat_mount& m = c.mounts[k];
    if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) continue;
    // Mount k's hits are kept at SYS_MOUNT_TOTAL + k.
    row(weapons[m.weapon].name, c.system_hits[SYS_MOUNT_TOTAL + k],
        c.system_hits_max[SYS_MOUNT_TOTAL + k]);
  }
  for (int k = 0; k < NUM_SPECIAL_SWITCHES; ++k) {
    const int n = Special_In_Slot(cur_ship, k);
    if (n < 0 || n >= NUM_SPECIALS) continue;
    row(specials[n].name, c.system_hits[SYS_SPECIAL + k], c.system_hits_max[SYS_SPECIAL + k]);
  }
}

void Draw_Missile_Status(int m, int x, int y) {
  if (!Valid_Group(m)) return;
  // The right area is blacked by its fixed bounds, then cleared by x, before the group is drawn
  // clipped to it.
  Fill(kRightX1, kRightY1, kRightX2, kRightY2, 0);
  Clear_Status_Area(x);
  Clip_To(kRightX1, kRightY1, kRightX2, kRightY2);
  Draw_Missile(m, x + 44, y + 44, 1);
  Unclip();
  const s_missile& g = missile[m];
  std::string target;
  // A target kind of 1 names a group's weapon, and 0 a combatant; any other target leaves only the
  // label.
  if (g.target_kind == 1 && Valid_Group(g.target_id)) {
    target = Text_Or_Empty(weapons[missile[g.target_id].weapon].name);
  } else if (g.target_kind == 0 && Valid_Combat_Slot(g.target_id)) {
    target = combat_data[g.target_id].name;
  }
  Set_Font_Style_Shadow_Down(0, kPanelText);
  Print_Fitted_Centered(x + 43, y + 2, Pel_Text(PT_TARGET) + target, kNameWidth);
  Print_Fitted_Centered(x + 43, y + 81, Group_Count_Text(m), kNameWidth);
}

// Returns the count followed by a unit. Fighters take a name that agrees with the count, after a
// space; torpedoes and missiles take singular or plural texts. An invalid group gives an empty
// string.
std::string Group_Count_Text(int m) {
  if (!Valid_Group(m)) return "";
  const s_missile& g = missile[m];
  const int cat = Weapon_Category_Of(g.weapon);
  std::string unit;
  if (cat == WEAPON_FIGHTER) {
    unit = std::string(" ") + Weapon_Count_Name(g.weapon, g.count);
  } else if (cat == WEAPON_TORPEDO) {
    unit = Pel_Text(g.count == 1 ? PT_ONE_TORPEDO : PT_TORPEDOES);
  } else {
    unit = Pel_Text(g.count == 1 ? PT_ONE_MISSILE : PT_MISSILES);
  }
  return std::to_string(g.count) + unit;
}

void Draw_Status_Panels() {
  // The acting status is drawn first; the hover status then draws the middle list and the right
  // area.
  Draw_Acting_Status();
  Draw_Hover_Status();
}

void Draw_Acting_Status() {
  if (!Valid_Combat_Slot(cur_ship)) return;
  Draw_Ship_Status(ACTING_STATUS_X, ACTING_STATUS_Y, cur_ship);
  Draw_Grey_Damage_Bars(ACTING_STATUS_X, ACTING_STATUS_Y, cur_ship);
  Draw_Crew_Level_Stars(cur_ship, kLeftX1, kLeftY1);
}

void Draw_Hover_Status() {
  if (!Valid_Combat_Slot(cur_ship)) return;
  const int group = Hovered_Missile();
  // A hovered group takes precedence, so the combatant test runs only without one.
  const int hovered = group >= 0 ? -1 : Hovered_Combatant();
  if (ship_status_display == 1) {
    Draw_Special_Status_Display();
  } else {
    Draw_Weapon_Status_Display(hovered, group);
  }
  if (group >= 0) {
    Set_Font_Style_Shadow_Down(1, kNameColors);
    Print_Fitted_Centered(kTargetNameX, kGroupNameY,
                          Text_Or_Empty(weapons[missile[group].weapon].name), kNameWidth);
    Draw_Missile_Status(group, kRightX1, kRightY1);
    // last_ship_status records what the right area now shows: a group, a combatant's slot, or the
    // systems list.
    last_ship_status = STATUS_SHOWS_GROUP;
  } else if (hovered >= 0) {
    Set_Font_Style_Shadow_Down(1, kNameColors);
    Print_Fitted_Centered(kTargetNameX, kTargetNameY, combat_data[hovered].name, kNameWidth);
    Draw_Ship_Status(TARGET_STATUS_X, TARGET_STATUS_Y, hovered);
    Draw_Grey_Damage_Bars(TARGET_STATUS_X, TARGET_STATUS_Y, hovered);
    Draw_Crew_Level_Stars(hovered, kRightX1, kRightY1);
    last_ship_status = static_cast<std::int16_t>(hovered);
  } else {
    Draw_Internals_Display(kRightX1, kRightY1);
    last_ship_status = STATUS_SHOWS_SYSTEMS;
  }
}

std::string Pel_Text(int n) {
  // The buffer is zero-filled and 120 bytes long, so the message is terminated and holds at most
  // 119 characters.
  char text[120] = {};
  Pel_Get_Text_Message(n, text, sizeof text);
  return text;
}
