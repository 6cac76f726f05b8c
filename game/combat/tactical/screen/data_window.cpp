// The ship data window: a combatant of the battle (scan mode), or a game
// ship shown from the fleet, main and officer screens with what it would
// bring into a battle now. It waits for a click anywhere and gives back the
// fields, the auto function, the pointer and the memory mark of the screen
// below.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/input.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/status.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/screens.h"
#include "game/model/ship.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/ui/field_kit.h"

namespace {

constexpr int kWindowCenterX = 329, kWindowCenterY = 249;
constexpr int kLineHeight = 10;
// The status picture, placed so that the ship stands at (19, 33) with its
// shield ring around it, clear of the values beside it.
constexpr int kPictureX = 3, kPictureY = 22;
constexpr int kValuesX = 98, kValuesY = 30;
constexpr int kListX = 14, kListY = 112;
constexpr int kSecondColumn = 168;
constexpr int kCrewLevels = 5;
constexpr int kCrewExperience[kCrewLevels] = {0, 100, 200, 300, 300};
constexpr int kFirstNonPlayerSet = 8;
constexpr std::uint8_t kGreyText[8] = {220, 220, 220, 220, 220, 220, 220, 220};
// A game ship's name as the window edits it: 15 characters.
constexpr int kNameCharacters = SHIP_DESIGN_NAME_LEN - 1;
constexpr int kNameFieldWidth = 130;
constexpr int kOfficerPortraitSize = 1;  // the medium one
constexpr const char* kFacingLetters = "FRBL";

struct s_data_window {
  const s_combat_ship* record;
  std::uint8_t* window;
  std::uint8_t* picture;
  std::uint8_t* work;    // the ship at its facing
  std::uint8_t* status;  // the status picture built from it
  std::uint8_t* icon;    // the officer's portrait, else the race's icon
  int game_ship;         // the game ship whose name the window edits, -1 none
  char name[SHIP_DESIGN_NAME_LEN + 1];
  bool over_battle;  // the battle screen is drawn below
  bool remapped;     // the ship is drawn through the remap list
  bool shown;        // a frame of it was presented
};
s_data_window view = {};

void Print_Line(int x, int* y, const std::string& text) {
  Print(x, *y, text.c_str());
  *y += kLineHeight;
}

std::string Label_Value(int text, int value) {
  return Pel_Text(text) + ": " + std::to_string(value);
}

void Combat_Draw_View_Ship() {
  if (view.over_battle) {
    Draw_Main_Combat_Screen();
  } else {
    Copy_Back_To_Off();
  }
  if (view.record == nullptr) return;
  const s_combat_ship& c = *view.record;
  int x0 = kWindowCenterX - DATA_WINDOW_WIDTH / 2, y0 = kWindowCenterY - DATA_WINDOW_HEIGHT / 2;
  if (view.window != nullptr) {
    const s_animation_header h = Picture_Header(view.window);
    x0 = kWindowCenterX - h.ddx / 2;
    y0 = kWindowCenterY - h.ddy / 2;
    Set_Animation_Frame(view.window, 0);
    Draw(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), view.window);
  }
  Remap_Draw_Ship_Status(x0 + kPictureX, y0 + kPictureY);
  if (view.icon != nullptr) {
    Set_Animation_Frame(view.icon, 0);
    Draw(static_cast<std::int16_t>(x0 + DATA_WINDOW_ICON_X),
         static_cast<std::int16_t>(y0 + DATA_WINDOW_ICON_Y), view.icon);
  }
  // A game ship's name is its field's, which prints it.
  Set_Font_Style(2, GOLD_TEXT);
  if (view.game_ship < 0) Print(DATA_WINDOW_NAME_X, DATA_WINDOW_NAME_Y, c.name);
  Set_Font_Style(0, WHITE_TEXT);
  int y = y0 + kValuesY;
  const int x = x0 + kValuesX;
  Print_Line(x, &y, Label_Value(PT_VIEW_ATTACK, c.attack_value));
  Print_Line(x, &y, Label_Value(PT_VIEW_BEAM_DEFENSE, c.beam_defense));
  Print_Line(x, &y, Label_Value(PT_VIEW_MISSILE_DEFENSE, c.missile_defense));
  const std::string crew = Crew_Quality_String(c.crew_level);
  if (!crew.empty()) Print_Line(x, &y, crew);
  if (c.marines != NO_MARINES) Print_Line(x, &y, Label_Value(PT_MARINES, c.marines));
  if (c.captured != 0) Print_Line(x, &y, Pel_Text(PT_CAPTURED_MARK));
  Print_Line(x, &y,
             Label_Value(PT_VIEW_STRUCTURE, std::max(0, c.structure - c.structure_damage)) + "/" +
                 std::to_string(c.structure));
  // Below the picture the equipment, beside it the weapons and specials.
  int y2 = y0 + kListY;
  const int x2 = x0 + kListX;
  for (const std::string& line : Data_Window_Equipment_Lines(c)) Print_Line(x2, &y2, line);
  y = y0 + kListY;
  for (const s_combat_mount& m : c.mounts) {
    if (m.weapon <= 0 || m.weapon >= NUM_WEAPONS) continue;
    Print_Line(x0 + kSecondColumn, &y,
               std::to_string(m.count) + " x " + Text_Or_Empty(weapons[m.weapon].name));
  }
  y += kLineHeight / 2;
  bool any = false;
  for (int n = 0; n < NUM_SPECIALS; ++n) {
    if (!Special_Bit(c.special_bits, n)) continue;
    any = true;
    Set_Font_Style(0, Special_Bit(c.damaged_specials, n) ? kGreyText : WHITE_TEXT);
    Print_Line(x0 + kSecondColumn, &y, Text_Or_Empty(specials[n].name));
  }
  Set_Font_Style(0, WHITE_TEXT);
  if (!any) Print_Line(x0 + kSecondColumn, &y, Pel_Text(PT_NO_SPECIALS));
}

// The portrait of the officer aboard, else the icon of the owner's race
// (monsters have none).
std::uint8_t* Load_Icon(const s_combat_ship& c) {
  if (c.officer >= 0 && c.officer < NUM_LEADERS) {
    return Load_Officer_Picture(c.officer, screen_seg, false, kOfficerPortraitSize);
  }
  if (c.owner >= MAX_PLAYERS || player[c.owner].race >= NUM_RACES) return nullptr;
  return Far_Reload_Next(FLEET_ICONS_ARCHIVE, player[c.owner].race, screen_seg);
}

// The window's own bitmaps for the status picture, from the block marked
// for it.
void Allocate_Status_Bitmaps() {
  const std::int32_t size = Get_Bitmap_Size(STATUS_PICTURE_SIZE, STATUS_PICTURE_SIZE);
  view.work = Allocate_Next_Block(screen_seg, size);
  view.status = Allocate_Next_Block(screen_seg, size);
}

// The window's loop: until a click anywhere or Escape.
void Run_Data_Window() {
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_SHIP_VIEW;
  Save_Auto_Function();
  Assign_Auto_Function(Combat_Draw_View_Ship, 1);
  const s_mouse_list arrow[1] = {{1, 0, 0, 0, 639, 479}};
  Set_Mouse_List(arrow, 1);
  Clear_Fields();
  if (view.game_ship >= 0) {
    Set_Font_Style(2, GOLD_TEXT);
    Add_Continuous_String_Input_Field(DATA_WINDOW_NAME_X, DATA_WINDOW_NAME_Y, kNameFieldWidth,
                                      Get_Font_Height(), view.name, kNameCharacters + 1, 0, nullptr,
                                      -1, 0);
  }
  const int anywhere = Add_Hidden_Field(0, 0, 639, 479, "\x1b", 0);
  bool cancelled = false;
  for (;;) {
    Mark_Time();
    const int input = Get_Input();
    cancelled = input == FIELD_CANCEL;
    if (input == anywhere || input == -anywhere || cancelled) break;
    Combat_Draw_View_Ship();
    Present_Combat_Page();
    view.shown = true;
    Release_Time(1);
  }
  // A name being typed when a click closes the window counts as given,
  // Escape drops it; an empty one keeps the name the ship has.
  if (input_field_active != 0) {
    if (!cancelled) Copy_Continuous_String();
    input_field_active = 0;
    active_input_field_number = -1;
  }
  if (view.game_ship >= 0 && view.name[0] != '\0') {
    std::memcpy(ship[view.game_ship].design.name, view.name, SHIP_DESIGN_NAME_LEN);
    ship[view.game_ship].design.name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
  }
  Restore_Auto_Function();
  running_inner_screen = outer_inner_screen;
}

}  // namespace

std::vector<std::string> Data_Window_Equipment_Lines(const s_combat_ship& c) {
  std::vector<std::string> lines;
  if (c.drive_type > 0 && c.drive_type < NUM_DRIVES)
    lines.push_back(Pel_Text(PT_DRIVE) + ": " + Text_Or_Empty(drives[c.drive_type].name));
  lines.push_back(c.current_speed > 0 ? Label_Value(PT_VIEW_SPEED, c.current_speed)
                                      : Pel_Text(PT_IMMOBILE));
  // Row 0 is no armour at all (a monster's hide): no line for it.
  if (c.armor_type > 0 && c.armor_type < NUM_ARMORS) {
    lines.push_back(std::string(Text_Or_Empty(armor[c.armor_type].name)) + ": " +
                    std::to_string(c.armor_left));
  }
  if (c.computer_type > 0 && c.computer_type < NUM_COMPUTERS)
    lines.push_back(Pel_Text(PT_COMPUTER) + ": " + Text_Or_Empty(computers[c.computer_type].name));
  if (c.shield_type > 0 && c.shield_type < NUM_SHIELDS) {
    lines.push_back(Text_Or_Empty(shields[c.shield_type].name));
    std::string facings;
    for (int f = 0; f < NUM_SHIELD_FACINGS; ++f) {
      facings += std::string(1, kFacingLetters[f]) + " " + std::to_string(c.shield_facings[f]);
      if (f + 1 < NUM_SHIELD_FACINGS) facings += "  ";
    }
    lines.push_back(facings);
  }
  return lines;
}

std::string Crew_Quality_String(int level) {
  if (level < 0 || level >= kCrewLevels) return "";
  char format[120] = {};
  Pel_Get_Text_Message(PT_CREW_GREEN + level, format, sizeof format);
  char text[160] = {};
  std::snprintf(text, sizeof text, format, kCrewExperience[level]);
  return text;
}

bool Data_Window_Open() {
  return view.record != nullptr && view.shown;
}

void Display_Combat_View_Ship(int slot) {
  if (!Input_Can_Come() || screen_seg == nullptr || slot < 0 || slot >= combat_total_ship_count)
    return;
  Mark_Block(screen_seg);
  view = {};
  view.window = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_DATA_WINDOW, screen_seg);
  view.picture = slot == PLANET_SLOT ? nullptr : Load_Combatant_Picture(slot);
  Allocate_Status_Bitmaps();
  view.record = &combat_data[slot];
  view.icon = Load_Icon(combat_data[slot]);
  view.game_ship = -1;
  view.over_battle = true;
  // A right click closes the window: the help of the panel below is off.
  Deactivate_Help_List();
  Run_Data_Window();
  view = {};
  Release_Block(screen_seg);
  skan_flag = 0;
  Add_Tactical_Combat_Fields();
  Refresh_Combat_Screen_Full();
}

void Remap_Draw_Ship_Status(int x, int y) {
  if (view.record == nullptr ||
      !Build_Ship_Status_Picture(*view.record, view.picture, view.work, view.status)) {
    return;
  }
  if (view.remapped) {
    std::uint8_t* px = Bitmap_Pixels(view.status);
    const int count = Bitmap_Width(view.status) * Bitmap_Height(view.status);
    for (int i = 0; i < count; ++i) {
      if (px[i] != 0) px[i] = picture_remap_color_list[px[i]];
    }
  }
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), view.status);
}

bool Data_Window_Remaps_Ship_Colors() {
  return running_screen != SCREEN_FLEETS && running_screen != SCREEN_LEADERS;
}

void Detailed_View_Ship(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS || ship[ship_index].status == SHIP_FREE) return;
  Load_Display_Combat_Ship(ship_index);
  if (!Input_Can_Come() || screen_seg == nullptr) return;
  const s_combat_ship& c = global_combat_data;
  Mark_Block(screen_seg);
  view = {};
  view.window = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_DATA_WINDOW, screen_seg);
  // The fleet and officer screens lend the ship's banner colours to their
  // ship ramp for as long as the window is open; over any other screen the
  // ship's colours become the nearest ones of that screen's palette.
  std::uint8_t kept_colors[SHIP_PALETTE_COLORS * PALETTE_ENTRY_BYTES];
  std::memcpy(kept_colors, current_palette + ATTACKER_SHIP_COLORS * PALETTE_ENTRY_BYTES,
              sizeof kept_colors);
  std::uint8_t kept_remap[sizeof picture_remap_color_list];
  std::memcpy(kept_remap, picture_remap_color_list, sizeof kept_remap);
  if (Data_Window_Remaps_Ship_Colors()) {
    std::uint8_t* colors = Far_Reload_Next(COMBAT_ARCHIVE, COMBAT_VIEW_SHIP_COLORS, screen_seg);
    if (colors != nullptr && Picture_Palette_Block(colors) != nullptr) {
      Calculate_Picture_Remap_Colors(colors);
      view.remapped = true;
    }
  }
  if (c.graphics_set >= kFirstNonPlayerSet || c.picture == COMBAT_MONSTER_PICTURE) {
    const int entry = c.picture == COMBAT_MONSTER_PICTURE ? COMBAT_MONSTER_PICTURE_ENTRY
                                                          : std::max<int>(0, c.picture);
    view.picture = Far_Reload_Next(MONSTER_ARCHIVE, entry, screen_seg);
  } else {
    const int set = c.graphics_set < MAX_PLAYERS ? c.graphics_set : 0;
    const int block = std::clamp<int>(player[set].banner, 0, 7) * COMBAT_SHIP_BLOCK;
    view.picture =
        Far_Reload_Next(COMBAT_SHIPS_ARCHIVE,
                        block + std::clamp<int>(c.picture, 0, COMBAT_SHIP_PALETTE - 1), screen_seg);
    const std::uint8_t* colors =
        view.remapped
            ? nullptr
            : Far_Reload_Next(COMBAT_SHIPS_ARCHIVE, block + COMBAT_SHIP_PALETTE, screen_seg);
    if (colors != nullptr) Set_Palette_Colors(ATTACKER_SHIP_COLORS, SHIP_PALETTE_COLORS, colors);
  }
  Allocate_Status_Bitmaps();
  view.record = &global_combat_data;
  view.icon = Load_Icon(global_combat_data);
  view.game_ship = ship_index;
  std::memcpy(view.name, ship[ship_index].design.name, SHIP_DESIGN_NAME_LEN);
  view.name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
  view.over_battle = false;
  s_field_stats fields_below{};
  Save_Field_Stats(&fields_below);
  const s_mouse_list* pointers_below = current_mouse_list;
  const std::int16_t pointer_count_below = current_mouse_list_count;
  Copy_Off_To_Back();
  Run_Data_Window();
  view = {};
  Restore_Field_Stats(&fields_below);
  if (pointers_below != nullptr && pointer_count_below > 0)
    Set_Mouse_List(pointers_below, pointer_count_below);
  std::memcpy(current_palette + ATTACKER_SHIP_COLORS * PALETTE_ENTRY_BYTES, kept_colors,
              sizeof kept_colors);
  Set_Palette_Changes(ATTACKER_SHIP_COLORS, ATTACKER_SHIP_COLORS + SHIP_PALETTE_COLORS - 1);
  std::memcpy(picture_remap_color_list, kept_remap, sizeof kept_remap);
  Release_Block(screen_seg);
}
