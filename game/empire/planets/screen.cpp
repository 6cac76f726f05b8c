// The planet summary screen (screen 32): eight rows of the planets open to
// settlement beside a small galaxy map of the idle colony and outpost ships,
// the sort and filter switches and the send buttons; a row sends the nearest
// ship of the chosen kind, a row's ship icon calls a sent ship back.
#include "game/ui/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/planets/planet_screen.h"
#include "game/empire/planets/planet_summary.h"
#include "game/empire/terms.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/indices.h"
#include "game/model/moveable_box.h"
#include "game/model/player.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/ship.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

namespace {

// Rows shown on one page. It is the scroll bar's visible count, and the row loops in the field,
// scan and draw code all stop at it.
constexpr int kRows = 8;
// Length of the scroll bar's track. A position of 407 puts the thumb at the top, and the position
// falls as later entries come into view, so code that sets the first entry also sets the position
// counting down from this.
constexpr int kThumbMax = 407;
constexpr int kPlanetMapX = 443, kPlanetMapY = 17, kPlanetMapWidth = 180, kPlanetMapHeight = 116;
// planet_summary_scanned_field holds -1 for nothing to report. A value below 1000 is a star to
// which the nearest ship's move was just computed into g_ship_move_info. 1000 plus a star is a
// star only under the pointer. Hovering star 12 on the map, for example, stores 1012.
constexpr int kScannedStar = 1000;  // scanned_field: 1000 + a star under the pointer

// Entries of the screen's archive. The sort buttons are entries 1 to 3 and the filters 4 to 8. Map
// star pictures start at 15. The 50 rotating planets at 26 to 75 are ten climates of five sizes
// each, and 76 to 83 hold one ship icon per banner. PS_PICTURES is the count loaded.
enum : int {
  PS_BACKGROUND = 0,
  PS_SORT = 1,
  PS_FILTER = 4,
  PS_SEND_COLONY = 9,
  PS_SEND_OUTPOST = 10,
  PS_SCROLL_UP = 11,
  PS_SCROLL_DOWN = 12,
  PS_BAR = 13,
  PS_RETURN = 14,
  PS_MAP_STARS = 15,
  PS_PLANETS = 26,
  PS_SHIP_ICONS = 76,
  PS_PICTURES = 84,
};

// Top offset of each row. A row's click field spans y 36+d to 86+d, and its drawing starts at y
// 39+d.
constexpr int plntscrn_delta_y[kRows] = {0, 55, 109, 164, 219, 274, 329, 383};
// The icons of the ships on their way: the outpost ship's from the row's
// left edge, the colony ship's up to x 102, both on the row's line.
constexpr int kOutpostIconX = 18, kColonyIconRight = 102, kIconBottom = 84;
// The name column's lines fit its width, in a smaller style when the one
// they take is too wide.
constexpr int kNameColumnWidth = 86;
// x of the three sort buttons, all at y 200, indexed by sort choice (climate, industry, maximum
// population).
constexpr int kPlanetSortX[3] = {441, 501, 567};
// y of the five filter switches, all at x 441. Keys "1" to "5" toggle them in the same order.
constexpr int kFilterY[NUM_PLANET_FILTERS] = {266, 289, 312, 335, 358};
constexpr const char* kFilterKeys[NUM_PLANET_FILTERS] = {"1", "2", "3", "4", "5"};
// Font colours of the small map's ship markers. The pulse paints the chosen letter in one of
// entries 1 to 7, picked from marker_counter.
constexpr std::uint8_t kMarkerColors[8] = {0, 58, 58, 67, 66, 65, 63, 63};
constexpr std::uint8_t kMarkerBackground = 1;
// Colours of the animated line from a ship marker to the hovered star. The start index cycles
// through them each frame.
constexpr std::uint8_t kPlanetLineColors[8] = {226, 227, 228, 229, 228, 227, 227, 226};

// Archive pictures loaded into screen_seg at each opening. They are set to null on leaving, so a
// later Draw_Planet_Picture skips them.
std::uint8_t* planet_pictures[PS_PICTURES];

// Field handles of the screen. Every member is an int16, because Add_Planet_Fields fills the
// struct as a flat int16 array with FIELD_NONE. A member of another type would break that fill.
struct s_fields {
  std::int16_t sort[3];
  std::int16_t filter[NUM_PLANET_FILTERS];
  std::int16_t send_colony, send_outpost;
  std::int16_t rows[kRows];
  std::int16_t colony_icon[kRows], outpost_icon[kRows];
  std::int16_t up, down, bar, back;
};
s_fields planet_fields;
// The list's scroll bar: its position is the thumb (407 at the top), its
// first item the first entry shown.
s_scroll_bar planet_bar{};
// Row 0 to 7 under the pointer, or 255 for none. Scan_Rows sets it, and the row colours and the
// marker pulse read it.
std::int16_t box_field_scanned = 255;
// Set while the hovered row has a ship of the chosen kind to send, or while an on-its-way icon is
// hovered. A hovered row then draws in the reachable colours.
std::uint8_t can_reach_scanned_planet = 0;
// Marker pulse counter. It steps by 2 and turns at 3 and 0, so it runs 0, 2, 4, 2, 0. The pulse
// colour index clamp(counter+1,1,7) therefore goes 1, 3, 5, 3, 1.
std::int16_t marker_counter = 0, marker_direction = 1;
// Variable of the sort multi-button. A click writes the button's index here, and
// Handle_Planet_Input copies it to sort_choice only when it differs.
std::int16_t sort_value = 0;
// Raised by any change that moves rows, icons or send buttons. The input loop then re-adds the
// fields before drawing, because row fields depend on planet_bar.first.
bool rebuild_fields = false;
// Set by the return button. It ends the input loop.
bool planets_done = false;
// Set when a ship was sent or called back. On leaving, it clears the fleet box's stack position if
// that box is selected.
bool sent_a_ship = false;
// The move of the nearest ship to the star of the row under the pointer.
s_ship_route g_ship_move_info{};

// Largest first entry that still fills a page. With 20 entries it is 12, and with 5 entries it is
// 0.
int Max_Planet_First() {
  return std::max(n_planets_in_summary - kRows, 0);
}

// Draws one archive picture, ignoring entries out of range or not loaded. frame picks the
// animation frame: the sort and filter pictures use 0 or 1 for off or on, and the send buttons use
// their state 0 to 2.
void Draw_Planet_Picture(int x, int y, int entry, int frame = 0) {
  if (entry < 0 || entry >= PS_PICTURES || planet_pictures[entry] == nullptr) return;
  Set_Animation_Frame(planet_pictures[entry], static_cast<std::int16_t>(frame));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), planet_pictures[entry]);
}

// Width from the picture header, or 0 for an unloaded picture, so fields sized from it shrink to
// nothing.
int Planet_Picture_Width(int entry) {
  return planet_pictures[entry] != nullptr ? Picture_Header(planet_pictures[entry]).ddx : 0;
}

int Planet_Picture_Height(int entry) {
  return planet_pictures[entry] != nullptr ? Picture_Header(planet_pictures[entry]).ddy : 0;
}

// Icon of the local player's banner, clamped to the eight icons. It falls back to banner 0 if
// PLAYER_NUM is out of range.
int Ship_Icon_Entry() {
  const int banner = PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS ? player[PLAYER_NUM].banner : 0;
  return PS_SHIP_ICONS + std::clamp(banner, 0, 7);
}

// The bar over the list as it stands now: its entries and its thumb's
// height.
void Fit_Bar_To_List() {
  planet_bar.items = n_planets_in_summary;
  // The thumb height depends on the item count, so it is recomputed whenever the list size may
  // have changed.
  planet_bar.thumb_height = static_cast<std::int16_t>(Get_Vertical_Scroll_Bar_Height(&planet_bar));
}

// A new bar over the list, its thumb at the top.
void Start_Planet_Bar() {
  // Starts from a zeroed bar so no value from a previous opening survives.
  planet_bar = s_scroll_bar{};
  planet_bar.visible = kRows;
  planet_bar.track = kThumbMax;
  planet_bar.step = 1;
  // -1 is not a position the bar takes, so the first check of the bar sees a change.
  planet_bar.last_position = -1;
  planet_bar.first = 0;
  Fit_Bar_To_List();
  // Centres the thumb on the track's top end. The draw code then puts its top at y 38.
  planet_bar.position = static_cast<std::int16_t>(kThumbMax - planet_bar.thumb_height / 2);
  // Makes this bar the one the shared scroll routines act on. It is set back to null when the
  // screen closes.
  scroll_bar = &planet_bar;
}

// Loads every entry into screen_seg, calling Qov_Update once for each rotating-planet picture
// loaded. It then hands the map star pictures to the galaxy map code through
// planet_summary_galaxy_star_seg, which is nulled again on exit.
void Load_Planet_Summary_Pictures() {
  Allocate_First_Screen_Seg();
  for (int e = 0; e < PS_PICTURES; ++e) {
    planet_pictures[e] = Far_Reload_Next(PLANET_SUMMARY_ARCHIVE, e, screen_seg);
    if (e >= PS_PLANETS && e < PS_SHIP_ICONS) Qov_Update();
  }
  for (int k = 0; k < GALAXY_MAP_STAR_PICTURES; ++k)
    planet_summary_galaxy_star_seg[k] = planet_pictures[PS_MAP_STARS + k];
}

// Rebuilds every field from the current state: found ships decide the send buttons, and
// planet_bar.first and each entry's arrival markers decide the row and icon fields. Call it again
// after any of these change, which is what rebuild_fields triggers.
void Add_Planet_Fields() {
  Clear_Fields();
  // Handles of fields not added below, such as the send button without a ship of its kind or rows
  // past the list's end, stay FIELD_NONE.
  std::fill(
      reinterpret_cast<std::int16_t*>(&planet_fields),
      reinterpret_cast<std::int16_t*>(&planet_fields) + sizeof planet_fields / sizeof(std::int16_t),
      std::int16_t{FIELD_NONE});
  for (int k = 0; k < 3; ++k) {
    planet_fields.sort[k] = static_cast<std::int16_t>(
        Add_Multi_Button_Field(kPlanetSortX[k], 200, "", planet_pictures[PS_SORT + k], &sort_value,
                               k, "", SOUND_BUTTON_CLICK));
  }
  for (int k = 0; k < NUM_PLANET_FILTERS; ++k) {
    planet_fields.filter[k] = static_cast<std::int16_t>(
        Add_Hidden_Field(441, kFilterY[k], 441 + Planet_Picture_Width(PS_FILTER + k) - 1,
                         kFilterY[k] + Planet_Picture_Height(PS_FILTER + k) - 1, kFilterKeys[k],
                         SOUND_WINDOW_CLICK));
  }
  // No send field exists without an idle ship of that kind. Its drawn button is then only a
  // picture.
  if (found_colony_ship != 0)
    planet_fields.send_colony =
        static_cast<std::int16_t>(Add_Hidden_Field(454, 386, 609, 408, "C", SOUND_BUTTON_CLICK));
  if (found_outpost_ship != 0)
    planet_fields.send_outpost =
        static_cast<std::int16_t>(Add_Hidden_Field(454, 413, 610, 437, "O", SOUND_BUTTON_CLICK));
  const int icon = Ship_Icon_Entry();
  const int icon_w = Planet_Picture_Width(icon), icon_h = Planet_Picture_Height(icon);
  // Rows past the list's end get no fields, so a short list leaves the lower rows dead.
  for (int r = 0; r < kRows; ++r) {
    const int i = planet_bar.first + r;
    if (i >= n_planets_in_summary) continue;
    const int d = plntscrn_delta_y[r];
    // Over the icons as the row draws them.
    const int bottom = kIconBottom + d;
    // The colony icon field ends at x 102 and is icon_w wide. A 10-pixel icon, for example, spans
    // x 93 to 102, with its bottom at y 84+d. These are the same bounds Draw_Planet_Row uses to
    // draw it.
    if (planet_summary[i].colony_on_its_way >= 0) {
      planet_fields.colony_icon[r] = static_cast<std::int16_t>(
          Add_Hidden_Field(kColonyIconRight - icon_w + 1, bottom - icon_h + 1, kColonyIconRight,
                           bottom, "", SOUND_WINDOW_CLICK));
    }
    if (planet_summary[i].outpost_on_its_way >= 0) {
      planet_fields.outpost_icon[r] = static_cast<std::int16_t>(
          Add_Hidden_Field(kOutpostIconX, bottom - icon_h + 1, kOutpostIconX + icon_w - 1, bottom,
                           "", SOUND_WINDOW_CLICK));
    }
    // The row field covers the icons' area too. Scan_Rows tests the icons first, so a click on an
    // icon calls the ship back instead of sending one.
    planet_fields.rows[r] = static_cast<std::int16_t>(
        Add_Hidden_Field(18, 36 + d, 414, 86 + d, "", SOUND_WINDOW_CLICK));
  }
  planet_fields.up = static_cast<std::int16_t>(
      Add_Button_Field(422, 16, "", planet_pictures[PS_SCROLL_UP], "-", SOUND_BUTTON_CLICK));
  planet_fields.down = static_cast<std::int16_t>(
      Add_Button_Field(421, 448, "", planet_pictures[PS_SCROLL_DOWN], "+", SOUND_BUTTON_CLICK));
  // Adds a field per star of the small map into galaxy_map_star_field, which
  // Scan_Galaxy_Map_Fields reads back as hovered and clicked stars.
  Add_Galaxy_Map_Fields_2(kPlanetMapX, kPlanetMapY, kPlanetMapWidth, kPlanetMapHeight, 0, 0, 0, 0,
                          0, nullptr, galaxy_map_star_field, nullptr);
  // The drag field writes planet_bar.position directly, within 0 to 407.
  // Handle_Vertical_Scroll_Field then turns that into a first entry.
  planet_fields.bar =
      static_cast<std::int16_t>(Add_Scroll_Field(418, 37, 0, kThumbMax, 0, kThumbMax, 15, kThumbMax,
                                                 &planet_bar.position, "", SOUND_WINDOW_CLICK));
  // The return button also answers the escape character.
  planet_fields.back = static_cast<std::int16_t>(
      Add_Button_Field(454, 440, "", planet_pictures[PS_RETURN], "\x1b", SOUND_BUTTON_CLICK));
  rebuild_fields = false;
}

// The ship list is rebuilt, and the distances are set again only when a kind is chosen, since they
// are per kind.
void Rebuild_Ship_List() {
  Build_Ship_Summary();
  if (send_choice == SEND_COLONY_SHIPS || send_choice == SEND_OUTPOST_SHIPS) {
    Reset_Ship_To_Star_Distances();
  }
}

// After a ship was sent or called back the buttons start afresh: colony
// ships are chosen again while there are any.
void After_Order() {
  // Order matters: the button states come from the new ship list, and the distances from the kind
  // those states leave chosen.
  Build_Ship_Summary();
  Determine_Button_Status();
  if (send_choice != SEND_NONE) Reset_Ship_To_Star_Distances();
  rebuild_fields = true;
}

// Toggles one send button. The states are also the button picture's frames. Selecting a button
// makes the other available unless it has no ship, sets the kind, and recomputes the distances for
// it. Pressing the selected button drops the choice.
void Press_Send_Button(bool colony_button) {
  std::int16_t& mine = colony_button ? draw_colony_button_status : draw_outpost_button_status;
  std::int16_t& other = colony_button ? draw_outpost_button_status : draw_colony_button_status;
  if (mine == SEND_BUTTON_UNAVAILABLE) return;
  // While hyperspace flux holds, the player is warned and no kind is chosen. The fields are
  // re-added after the box.
  if (Event_Check_Hyperspace_Flux()) {
    Set_Mouse_List(mouse_list_arrow, 1);
    Warning_Box(Q_Message(QS_FLUX_STOPS_TRAVEL));
    mine = SEND_BUTTON_AVAILABLE;
    send_choice = SEND_NONE;
    rebuild_fields = true;
    return;
  }
  if (mine == SEND_BUTTON_SELECTED) {
    mine = SEND_BUTTON_AVAILABLE;
    send_choice = SEND_NONE;
    return;
  }
  mine = SEND_BUTTON_SELECTED;
  // The other kind's button stays unavailable without a ship of that kind.
  if (other != SEND_BUTTON_UNAVAILABLE) other = SEND_BUTTON_AVAILABLE;
  send_choice = colony_button ? SEND_COLONY_SHIPS : SEND_OUTPOST_SHIPS;
  Reset_Ship_To_Star_Distances();
}

// Flips one filter and rebuilds the list through all of them. If the count changed, the status
// line is dropped, since its star may have left. The first entry is clamped to a full page and the
// thumb is placed proportionally: with first 8 of 20 entries, 8*1000/20 is 400, 400*407/1000 is
// 162, and the position is 245.
void Toggle_Filter(int k) {
  planet_filter[k] = planet_filter[k] != 0 ? 0 : 1;
  const int before = n_planets_in_summary;
  Filter_Explored_Planets();
  if (n_planets_in_summary != before) planet_summary_scanned_field = -1;
  Fit_Bar_To_List();
  planet_bar.first =
      static_cast<std::int16_t>(std::clamp<int>(planet_bar.first, 0, Max_Planet_First()));
  const int n = std::max<int>(n_planets_in_summary, 1);
  planet_bar.position =
      static_cast<std::int16_t>(kThumbMax - (planet_bar.first * 1000 / n) * kThumbMax / 1000);
  // The anchor and last position take the new position, so the bar does not read this as a drag.
  planet_bar.last_position = planet_bar.anchor = planet_bar.position;
  // The nearest ships are per entry, so a new list needs a new ship summary and new button states.
  Rebuild_Ship_List();
  Determine_Button_Status();
  if (send_choice != SEND_NONE) Reset_Ship_To_Star_Distances();
  rebuild_fields = true;
}

// A star of the small map shows its planets in a list longer than a page.
void Jump_To_Star(int star_index) {
  // On a list that fits one page, clicking a map star does nothing.
  if (n_planets_in_summary <= kRows) return;
  const int e = First_Entry_At_Star(star_index);
  if (e < 0) {
    // Warns that the star has nothing listed to settle, and re-adds the fields after the box.
    char text[200];
    std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_NOTHING_TO_SETTLE_AT), "%s", "%s"),
                  star[star_index].name);
    Set_Mouse_List(mouse_list_arrow, 1);
    Warning_Box(text);
    rebuild_fields = true;
    return;
  }
  // Scrolls so the star's first entry heads the page, clamped to a full page.
  planet_bar.first = static_cast<std::int16_t>(std::clamp(e, 0, Max_Planet_First()));
  // This thumb formula differs from Toggle_Filter's. With 20 entries and first 10, it gives 407 -
  // (20+1)*10 = 197. Draw_Scroll_Bar refits the bar before drawing.
  planet_bar.position = static_cast<std::int16_t>(
      kThumbMax - (kThumbMax / n_planets_in_summary + 1) * planet_bar.first);
  planet_bar.last_position = planet_bar.anchor = planet_bar.position;
  rebuild_fields = true;
}

// Nearest ship of the chosen kind for an entry, or -1 while no kind is chosen. A row click then
// sends nothing.
int Nearest_Of_Kind(const s_planet_summary& e) {
  if (send_choice == SEND_COLONY_SHIPS) return e.nearest_colony;
  if (send_choice == SEND_OUTPOST_SHIPS) return e.nearest_outpost;
  return -1;
}

// Handles clicks and hovering over the visible rows. A click on an arrival icon calls that kind's
// ship back. A click on a row sends the nearest ship of the chosen kind, if there is one. Either
// click ends the scan. Hovering only records the row and whether a ship can go there.
void Scan_Rows(int input, int hovered) {
  const int before = box_field_scanned;
  // Reset each call, so leaving the rows clears the hover. The previous row is kept only to detect
  // a change.
  box_field_scanned = 255;
  can_reach_scanned_planet = 0;
  for (int r = 0; r < kRows; ++r) {
    const int i = planet_bar.first + r;
    if (i >= n_planets_in_summary) break;
    const s_planet_summary& e = planet_summary[i];
    const int planet_index = e.planet;
    if (Is_Field(input, planet_fields.colony_icon[r]) ||
        Is_Field(input, planet_fields.outpost_icon[r])) {
      if (Undo_Send_Order(planet_index, Is_Field(input, planet_fields.colony_icon[r])
                                            ? SHIP_TYPE_COLONY
                                            : SHIP_TYPE_OUTPOST)) {
        sent_a_ship = true;
      }
      After_Order();
      return;
    }
    if (Is_Field(input, planet_fields.rows[r])) {
      if (Valid_Ship(Nearest_Of_Kind(e))) {
        if (Send_Nearest_Ship(planet_index)) sent_a_ship = true;
        // The lists and buttons are rebuilt even when the send was refused, since the player may
        // have been asked something on the way.
        After_Order();
      }
      return;
    }
    if (Is_Field(hovered, planet_fields.colony_icon[r]) ||
        Is_Field(hovered, planet_fields.outpost_icon[r])) {
      can_reach_scanned_planet = 1;
    }
    if (Is_Field(hovered, planet_fields.rows[r])) {
      box_field_scanned = static_cast<std::int16_t>(r);
      const int s = Nearest_Of_Kind(e);
      if (Valid_Ship(s)) can_reach_scanned_planet = 1;
      // The route is computed only when the pointer enters a new row, not on every frame over the
      // same row.
      if (before != r) {
        const int star_index = planet[planet_index].star;
        // Without a ship to move, only the star is reported, through the 1000+star form.
        planet_summary_scanned_field = static_cast<std::int16_t>(kScannedStar + star_index);
        if (Valid_Ship(s)) {
          std::int16_t list[2] = {static_cast<std::int16_t>(s), -1};
          Ships_Try_To_Move_To(list, star_index, &g_ship_move_info);
          // The plain star index tells Print_Status_Line that g_ship_move_info now holds this
          // ship's move.
          planet_summary_scanned_field = static_cast<std::int16_t>(star_index);
        }
      }
    }
  }
}

// Tests the input in a fixed order: return, sort, filters, scroll controls, send buttons, the map,
// then rows. The first match ends the call, so hover tracking in Scan_Rows runs only when no
// earlier control took the input.
void Handle_Planet_Input(int input, int hovered) {
  if (Is_Field(input, planet_fields.back)) {
    planets_done = true;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    // The multi-button has already written its index to sort_value. The list is re-sorted only for
    // a different key, and the status is cleared since rows moved.
    if (Is_Field(input, planet_fields.sort[k]) && sort_choice != sort_value) {
      sort_choice = sort_value;
      Sort_Planet_Summary();
      planet_summary_scanned_field = -1;
      rebuild_fields = true;
      return;
    }
  }
  for (int k = 0; k < NUM_PLANET_FILTERS; ++k) {
    if (Is_Field(input, planet_fields.filter[k])) {
      Toggle_Filter(k);
      return;
    }
  }
  if (Is_Field(input, planet_fields.up)) {
    scroll_bar = &planet_bar;
    // The shared scroll routines act on scroll_bar, so it is pointed at this bar before each use.
    Scroll_Up_One_Item(&planet_bar);
    rebuild_fields = true;
    return;
  }
  if (Is_Field(input, planet_fields.down)) {
    scroll_bar = &planet_bar;
    Scroll_Down_One_Item(&planet_bar);
    rebuild_fields = true;
    return;
  }
  if (Is_Field(input, planet_fields.bar)) {
    scroll_bar = &planet_bar;
    Handle_Vertical_Scroll_Field(&planet_bar);
    rebuild_fields = true;
    return;
  }
  if (Is_Field(input, planet_fields.send_colony) || Is_Field(input, planet_fields.send_outpost)) {
    Press_Send_Button(Is_Field(input, planet_fields.send_colony));
    return;
  }
  std::int16_t hovered_star = -1, clicked_star = -1;
  Scan_Galaxy_Map_Fields(hovered, input, &hovered_star, &clicked_star);
  if (Valid_Star(clicked_star)) {
    Jump_To_Star(clicked_star);
    return;
  }
  // A hovered map star is recorded first. Scan_Rows may replace it when a row is under the
  // pointer.
  if (Valid_Star(hovered_star))
    planet_summary_scanned_field = static_cast<std::int16_t>(kScannedStar + hovered_star);
  Scan_Rows(input, hovered);
}

// ------------------------------------------------------------ drawing

// The row's colours for its state, in the style given: the owning empire's
// ramp for another empire's colony, else the list's own. A row's texts
// stand over the rotating planet or the list's ground in the owner's
// colours, which the screen cannot know to read there: they are edged all
// round in the palette's darkest colour, and each colour too dark to read
// where the edge does not stand out gives way to the nearest one that does.
void Set_Colors(int state, int owner, int style = 2) {
  // Defaults are the list's own neutral pair. State 0 is a row at rest, state 1 a hovered row with
  // a ship to send or with no kind chosen, and state 2 a hovered row no ship of the chosen kind
  // reaches.
  std::uint8_t a = 64, b = 65;
  if (owner >= 0 && owner < MAX_PLAYERS) {
    // An owned planet uses its owner's six-colour ramp: the fifth colour at rest, the sixth when
    // hovered, and the fourth when unreachable. For banner 2 the ramp starts at 219, so a resting
    // row takes colour 223.
    const int base = PLANET_SUMMARY_BANNER_FIRST +
                     PLANET_SUMMARY_BANNER_COLORS * std::clamp<int>(player[owner].banner, 0, 7);
    a = static_cast<std::uint8_t>(base);
    b = static_cast<std::uint8_t>(base + (state == 0 ? 4 : state == 1 ? 5 : 3));
  } else if (state == 1) {
    b = 255;
  } else if (state == 2) {
    a = 0;
    b = 138;
  }
  std::uint8_t colors[8];
  std::memcpy(colors, Font_Colors2(style, a, b), sizeof colors);
  const int edge = Darkest_Palette_Color();
  // Entry 0 is left alone. The others are swapped for readable ones against the edge colour.
  for (int k = 1; k < 8; ++k)
    colors[k] = static_cast<std::uint8_t>(Color_Reading_Over_Anything(colors[k], edge));
  // This changes the global outline colour. Draw_Planet_Row saves it beforehand and restores it
  // after its texts.
  Set_Outline_Color(edge, edge);
  Set_Font_Style_Outline(style, colors);
}

// Prints the line under the small map for the scanned star, coloured red or green by outcome,
// squeezed to the map's 180-pixel width.
void Print_Status_Line() {
  if (planet_summary_scanned_field == -1) return;
  char text[200] = "";
  std::uint8_t a = 64, b = 65;  // neutral
  int style = 2;
  const auto red = [&] { a = 40, b = 44; };
  const auto green = [&] { a = 120, b = 124; };
  const bool sending = send_choice != SEND_NONE;
  if (planet_summary_scanned_field < kScannedStar) {
    // A row under the pointer whose nearest ship's move was computed.
    const int s = planet_summary_scanned_field;
    if (!Valid_Star(s)) return;
    const int e = First_Entry_At_Star(s);
    // The first listed entry at the star decides whether the ships exist but none can reach it.
    if (e >= 0 && planet_summary[e].unreachable != 0) {
      std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_STAR_UNREACHABLE), "%s", "%s"),
                    star[s].name);
      red();
      style = 1;
    } else if (g_ship_move_info.allowed != 0 && g_ship_move_info.turns != ROUTE_CANNOT_GO) {
      const int t = g_ship_move_info.turns;
      if (Player_Has_Visited(PLAYER_NUM, s) || Player_Is_Omniscient(PLAYER_NUM)) {
        std::snprintf(
            text, sizeof text,
            Checked_Format(Q_Message(t == 1 ? QS_FLEET_ETA_1 : QS_FLEET_ETA_N), "%d%s", "%d %s"), t,
            star[s].name);
      } else {
        std::snprintf(text, sizeof text,
                      Checked_Format(Q_Message(t == 1 ? QS_ONE_TURN : QS_N_TURNS), "%d", "%d"), t);
      }
      green();
    } else {
      std::snprintf(text, sizeof text, "%s", Q_Message(QS_NO_SHIP_REACHES_PLANET));
      red();
    }
  } else {
    // A star only under the pointer. The turns come from the larger of the entry's two
    // nearest-ship indexes, which picks the one that is not -1 when only one exists, and are 0
    // when neither is valid.
    const int s = planet_summary_scanned_field - kScannedStar;
    if (!Valid_Star(s)) return;
    const int e = First_Entry_At_Star(s);
    int turns = 0;
    if (e >= 0) {
      const int ship_index =
          std::max<int>(planet_summary[e].nearest_colony, planet_summary[e].nearest_outpost);
      if (Valid_Ship(ship_index)) turns = std::max<int>(N_Turns_To_Star(ship_index, s), 0);
    }
    const bool reachable = can_reach_star[s] != 0;
    const bool known = Player_Has_Visited(PLAYER_NUM, s) || Player_Is_Omniscient(PLAYER_NUM);
    // The cases are tried in order. A black hole is red whatever else holds. A known star shows
    // its name while nothing is being sent, with turns in green if reachable or red if not. An
    // unknown star shows only turns or out of reach while sending, and is otherwise unexplored.
    if (star[s].spectral_class == SPECTRAL_BLACK_HOLE) {
      std::snprintf(text, sizeof text, "%s", Q_Message(QS_BLACK_HOLE));
      red();
    } else if (known && !sending) {
      std::snprintf(text, sizeof text, "%s", star[s].name);
    } else if (known && reachable) {
      char lead[60] = "";
      if (turns == 1) std::snprintf(lead, sizeof lead, "%s", Q_Message(QS_ETA_ONE_TURN_TO));
      if (turns > 1)
        std::snprintf(lead, sizeof lead, Checked_Format(Q_Message(QS_ETA_N_TURNS_TO), "%d", "%d "),
                      turns);
      std::snprintf(text, sizeof text, "%s%s", lead, star[s].name);
      green();
    } else if (known) {
      std::snprintf(text, sizeof text, "%s%s", Q_Message(QS_OUT_OF_REACH_OF), star[s].name);
      red();
    } else if (sending && reachable) {
      // One turn or less leaves the text empty, but the colour is still set.
      if (turns > 0)
        std::snprintf(text, sizeof text,
                      Checked_Format(Q_Message(turns == 1 ? QS_ONE_TURN : QS_N_TURNS), "%d", "%d"),
                      turns);
      green();
    } else if (sending) {
      std::snprintf(text, sizeof text, "%s", Q_Message(QS_OUT_OF_REACH));
      red();
    } else {
      std::snprintf(text, sizeof text, "%s", Q_Message(QS_UNEXPLORED));
    }
  }
  Set_Font_Style(style, Font_Colors2(style, a, b));
  Squeeze_Print_Centered(533, 143, text, 180);
}

// A ship-list entry's point on the small map.
bool Marker_Point(const s_ship_summary& r, int* x, int* y) {
  // The colony ship stands for the entry when it has one, else the outpost ship.
  const int s = r.colony_ship >= 0 ? r.colony_ship : r.outpost_ship;
  if (!Valid_Ship(s)) return false;
  std::int16_t px = 0, py = 0;
  const int at = ship[s].location;
  // A ship at a star takes that star's map point. A ship ordered away or moving takes a star's
  // point if its coordinates name one, and otherwise its coordinates scaled to the 180 by 116 map
  // from its origin at 443, 17.
  if (at >= 0 && at < LOCATION_IN_TRANSIT && Valid_Star(at)) {
    Get_Galaxy_Map_Star_XY(at, kPlanetMapX, kPlanetMapY, kPlanetMapWidth, kPlanetMapHeight, 0, 0, 0,
                           &px, &py);
  } else if (at >= LOCATION_ORDERED && Valid_Star(XY_To_Star_Id(ship[s].x, ship[s].y))) {
    Get_Galaxy_Map_Star_XY(XY_To_Star_Id(ship[s].x, ship[s].y), kPlanetMapX, kPlanetMapY,
                           kPlanetMapWidth, kPlanetMapHeight, 0, 0, 0, &px, &py);
  } else {
    px = static_cast<std::int16_t>(kPlanetMapX + ship[s].x * kPlanetMapWidth / MAIN_MAP_WIDTH);
    py = static_cast<std::int16_t>(kPlanetMapY + ship[s].y * kPlanetMapHeight / MAIN_MAP_HEIGHT);
  }
  *x = px + 2;
  *y = py;
  return true;
}

// Labels each ship-list entry with an idle ship "c", "o" or "oc" beside its point. While a row is
// hovered, the letter of the chosen kind pulses in the counter's colour over a colour-1 box. With
// no kind chosen, the outpost test applies and an "oc" entry does not pulse.
void Draw_Markers() {
  const bool pulsing = box_field_scanned != 255;
  for (int k = 0; k < n_ships_in_summary; ++k) {
    const s_ship_summary& r = ship_summary[k];
    const bool colony_idle = r.colony_ship >= 0 && r.colony_idle != 0;
    const bool outpost_idle = r.outpost_ship >= 0 && r.outpost_idle != 0;
    if (!colony_idle && !outpost_idle) continue;
    int x = 0, y = 0;
    if (!Marker_Point(r, &x, &y)) continue;
    const bool both = colony_idle && outpost_idle;
    const char* text = both ? "oc" : outpost_idle ? "o" : "c";
    // A two-letter label starts 3 pixels nearer the point than a single letter, which starts 6
    // pixels from it.
    const int tx = both ? x + 3 : x + 6;
    Set_Font_Style(0, kMarkerColors);
    Print(tx, y - 1, text);
    const bool colony_kind = send_choice == SEND_COLONY_SHIPS;
    const bool pulse = pulsing && (colony_kind ? colony_idle : outpost_idle) &&
                       (!both || send_choice != SEND_NONE);
    if (!pulse) continue;
    // The letter of the kind being sent, in the pulse's colour on colour 1.
    const char* letter = colony_kind ? "c" : "o";
    // In "oc" the colony letter sits past the width of "o".
    const int lx = both && colony_kind ? tx + Get_String_Width("o") : tx;
    const int w = Get_String_Width(letter), fh = Get_Font_Height();
    Fill(static_cast<std::int16_t>(lx), static_cast<std::int16_t>(y - 1),
         static_cast<std::int16_t>(lx + w - 1), static_cast<std::int16_t>(y - 2 + fh),
         kMarkerBackground);
    std::uint8_t colors[8];
    std::fill(std::begin(colors), std::end(colors),
              kMarkerColors[std::clamp(marker_counter + 1, 1, 7)]);
    Set_Font_Style(0, colors);
    Print(lx, y - 1, letter);
  }
  // The counter advances once per drawn frame, whatever was drawn, so the pulse keeps its pace.
  marker_counter = static_cast<std::int16_t>(marker_counter + 2 * marker_direction);
  if ((marker_direction > 0 && marker_counter >= 3) ||
      (marker_direction < 0 && marker_counter <= 0))
    marker_direction = static_cast<std::int16_t>(-marker_direction);
}

// Draws the moving line from the nearest idle ship of the shown kind to the hovered star. There is
// no line for an unlisted star, an unreachable one, a ship already in transit, or a stale ship
// entry.
void Draw_Nearest_Ship_Line(int star_index) {
  const int e = First_Entry_At_Star(star_index);
  if (e < 0 || (found_colony_ship == 0 && found_outpost_ship == 0)) return;
  // The line of the kind being sent (its button chosen); with neither
  // chosen, the colony ship's while there is one.
  const bool colony_line = draw_colony_button_status == SEND_BUTTON_SELECTED ||
                           (draw_outpost_button_status != SEND_BUTTON_SELECTED &&
                            (found_colony_ship != 0 || found_outpost_ship == 0));
  const s_planet_summary& entry = planet_summary[e];
  const int s = colony_line ? entry.nearest_colony : entry.nearest_outpost;
  if (!Valid_Ship(s) || can_reach_star[star_index] == 0 || ship[s].status == SHIP_IN_TRANSIT)
    return;
  // The line starts at the marker of the ship-list entry stored with the star's first planet.
  const int k = entry.ship_entry;
  if (k < 0 || k >= n_ships_in_summary) return;
  int mx = 0, my = 0;
  if (!Marker_Point(ship_summary[k], &mx, &my)) return;
  std::int16_t sx, sy;
  Get_Galaxy_Map_Star_XY(star_index, kPlanetMapX, kPlanetMapY, kPlanetMapWidth, kPlanetMapHeight, 0,
                         0, 0, &sx, &sy);
  // The line starts just right of the marker's letter, 7 or 8 pixels along, and ends at the star's
  // centre 2 pixels in.
  const int x1 = mx + (colony_line ? 7 : 8), y1 = my + 2;
  // It is skipped when the two ends are within 10 pixels, counted across plus down, where a line
  // would hide under the marker.
  if (std::abs(x1 - (sx + 2)) + std::abs(y1 - (sy + 2)) <= 10) return;
  Draw_Directional_Multi_Colored_Line(x1, y1, sx + 2, sy + 2, kPlanetLineColors,
                                      multi_colored_line_start);
  // Advancing the start each frame makes the colours run along the line.
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
}

// Draws the small map clipped to its window: the nearest-ship line and a frame for the scanned
// star, then the markers, then the map box after them.
void Draw_Small_Map() {
  Set_Window(kPlanetMapX, kPlanetMapY, kPlanetMapX + kPlanetMapWidth,
             kPlanetMapY + kPlanetMapHeight);
  int scanned_star = -1;
  if (planet_summary_scanned_field >= kScannedStar)
    scanned_star = planet_summary_scanned_field - kScannedStar;
  else if (planet_summary_scanned_field >= 0)
    scanned_star = planet_summary_scanned_field;
  if (Valid_Star(scanned_star)) {
    Draw_Nearest_Ship_Line(scanned_star);
    std::int16_t sx, sy;
    Get_Galaxy_Map_Star_XY(scanned_star, kPlanetMapX, kPlanetMapY, kPlanetMapWidth,
                           kPlanetMapHeight, 0, 0, 0, &sx, &sy);
    const int owner = star[scanned_star].owner;
    // The frame takes the owner's lightest banner colour, for example 207+5 = 212 for banner 0,
    // and the unowned colour otherwise.
    const std::uint8_t c =
        owner >= 0 && owner < MAX_PLAYERS
            ? static_cast<std::uint8_t>(
                  PLANET_SUMMARY_BANNER_FIRST + PLANET_SUMMARY_BANNER_COLORS - 1 +
                  PLANET_SUMMARY_BANNER_COLORS * std::clamp<int>(player[owner].banner, 0, 7))
            : PLANET_SUMMARY_UNOWNED_FRAME;
    // A 9-pixel square from 2 pixels before the star's point to 6 after it, drawn as four
    // one-pixel edges.
    const int x1 = sx - 2, y1 = sy - 2, x2 = sx + 6, y2 = sy + 6;
    Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y1), c);
    Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y2),
         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), c);
    Fill(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
         static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y2), c);
    Fill(static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y1),
         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), c);
  }
  Draw_Markers();
  Draw_Galaxy_Map_Box(nullptr, nullptr, kPlanetMapX, kPlanetMapY, kPlanetMapWidth, kPlanetMapHeight,
                      0, 0, 0, 0, GALAXY_MAP_PLANET_SUMMARY, 0);
  Reset_Window();
}

void Draw_Scroll_Bar() {
  // The thumb the bar sets, kept on its track: a page set from the first
  // entry may have put it past an end.
  Fit_Bar_To_List();
  Set_Vertical_Scroll_Bar_Maxima(&planet_bar);
  const int height = planet_bar.thumb_height;
  static constexpr std::uint8_t kColors[10] = {150, 149, 149, 148, 148, 147, 147, 146, 146, 145};
  // The position marks the thumb's centre, counted down from 407. At the starting position 407 -
  // height/2, the top works out to y 38.
  const int top = kThumbMax - planet_bar.position - height / 2 + 38;
  // The thumb inside the bar's window.
  Set_Window(421, 37, 431, 444);
  // The thumb is ten one-pixel columns from x 423, shaded from the left column across to the
  // right. The bar picture is drawn over it afterwards.
  for (int k = 0; k < 10; ++k) {
    Fill(static_cast<std::int16_t>(423 + k), static_cast<std::int16_t>(top),
         static_cast<std::int16_t>(423 + k), static_cast<std::int16_t>(top + height - 1),
         kColors[k]);
  }
  Reset_Window();
  Draw_Planet_Picture(421, 37, PS_BAR);
}

}  // namespace

// The line over a row: the star's special (not the special star) when the
// planet carries it, or, at a guarded star, the monster's name (the
// special's own without a monster there).
const char* Planet_Summary_Special_Text(int planet_index) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return nullptr;
  const int s = planet[planet_index].star;
  if (!Valid_Star(s)) return nullptr;
  const int special = star[s].special;
  // No text for no special, for the special star, or for a value past the string table.
  if (special == 0 || special == STAR_SPECIAL_VORUN ||
      special >= static_cast<int>(std::size(planet_special_string)))
    return nullptr;
  if (special == STAR_SPECIAL_MONSTER) {
    const int guard = Planet_Summary_Guard(s);
    return guard >= 0 ? ship[guard].design.name : planet_special_string[special];
  }
  return planet[planet_index].special == special ? planet_special_string[special] : nullptr;
}

// The line over the name: the owning race's name of a colonised planet, the
// name of whatever guards the star of another (a monster, or the special
// star's guardian), in brackets; empty otherwise.
void Planet_Summary_Owner_Text(int planet_index, char* out, int size) {
  // With any positive size, out ends up a terminated string, empty or cut to fit by snprintf.
  if (size <= 0) return;
  out[0] = 0;
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return;
  const int c = planet[planet_index].colony;
  const int owner = c >= 0 && c < MAX_COLONIES ? colony[c].owner : -1;
  const char* name = nullptr;
  if (owner >= 0 && owner < MAX_PLAYERS) {
    name = player[owner].race_name;
  } else if (Valid_Star(planet[planet_index].star)) {
    const int guard = Planet_Summary_Guard(planet[planet_index].star);
    if (guard >= 0) name = ship[guard].design.name;
  }
  if (name != nullptr) std::snprintf(out, static_cast<std::size_t>(size), "(%s)", name);
}

namespace {

// Draws one visible row: the rotating planet, the name column and four columns of two lines each
// (climate and food, gravity and production penalty, mineral class and industry, size and maximum
// population), then the arrival icons. Rows past the list draw nothing.
void Draw_Planet_Row(int r) {
  const int i = planet_bar.first + r;
  if (i >= n_planets_in_summary) return;
  const s_planet_summary& e = planet_summary[i];
  const int p = e.planet;
  if (p < 0 || p >= MAX_PLANETS) return;
  const int d = plntscrn_delta_y[r];
  const int y = 39 + d;
  // The rotating planet.
  const int picture = PS_PLANETS + std::clamp<int>(planet[p].climate, 0, 9) * 5 +
                      std::clamp<int>(planet[p].size, 0, 4);
  if (planet_pictures[picture] != nullptr) {
    const int w = Planet_Picture_Width(picture), h = Planet_Picture_Height(picture);
    // Centred in an 86 by 25 box at x 18, y 45+d.
    Draw(static_cast<std::int16_t>(18 + (86 - w) / 2),
         static_cast<std::int16_t>(45 + d + (25 - h) / 2), planet_pictures[picture]);
  }
  int state = 0;
  if (box_field_scanned == r) state = send_choice == SEND_NONE || can_reach_scanned_planet ? 1 : 2;
  const int c = planet[p].colony;
  const int owner = c >= 0 && c < MAX_COLONIES ? colony[c].owner : -1;
  // Saved because Set_Colors replaces the outline colours. They are restored once the texts are
  // done.
  const std::int16_t outline = outline_color, alias_outline = alias_outline_color;
  Set_Colors(state, owner);
  const int h = Get_Font_Height();
  Set_Window(18, static_cast<std::int16_t>(y), 104, static_cast<std::int16_t>(y + 50));
  {
    // The name column holds its lines whole.
    const Text_Frame column(18, y, 104, y + 50, "the name column");
    if (const char* special = Planet_Summary_Special_Text(p)) {
      Set_Colors(state, owner, 1);
      Squeeze_Print_Centered(61, y, special, kNameColumnWidth);
    }
    // The name, and over it whose the planet is.
    Set_Colors(state, owner, 2);
    // The name sits two font heights above the column's bottom, and the owner line one height
    // above it. With 8-pixel text they fall at y+34 and y+26.
    const int name_y = y + 50 - 2 * h;
    Squeeze_Print_Centered(61, name_y, Get_Planet_Name_No_Prime(p), kNameColumnWidth);
    char whose[60];
    Planet_Summary_Owner_Text(p, whose, sizeof whose);
    if (whose[0] != 0) {
      Set_Colors(state, owner, 1);
      Squeeze_Print_Centered(61, name_y - Get_Font_Height(), whose, kNameColumnWidth);
    }
  }
  Reset_Window();
  Set_Colors(state, owner);
  // With 8-pixel text the first lines fall at y+13 and the second at y0+h+4, or y+25.
  const int y0 = y + (50 - 2 * h) / 2 - 4;
  char text[80];
  const auto second_line = [&](int x, const char* line) {
    Set_Colors(state, owner, 1);
    Print_Centered(x, y0 + h + 4, line);
    Set_Colors(state, owner);
  };
  Squeeze_Print_Centered(140, y0, planet_climate_string[std::clamp<int>(planet[p].climate, 0, 9)],
                         65);
  std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_FOOD_FIGURE), "%d", "%d"),
                static_cast<int>(e.food));
  second_line(140, text);
  const int penalty = Productivity_Penalty(PLAYER_NUM, planet[p].gravity);
  const char* gravity = planet_gravity_string[std::clamp<int>(planet[p].gravity, 0, 2)];
  // Without a penalty, the gravity text alone is centred between the two lines at y0+(h+4)/2.
  if (penalty != 0) {
    Print_Centered(217, y0, gravity);
    std::snprintf(text, sizeof text,
                  Checked_Format(Q_Message(QS_PRODUCTION_PENALTY), "%d", "-%d%%"), penalty);
    second_line(217, text);
  } else {
    Print_Centered(217, y0 + (h + 4) / 2, gravity);
  }
  Print_Centered(311, y0, mineral_class_string[std::clamp<int>(planet[p].minerals, 0, 4)]);
  std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_INDUSTRY_FIGURE), "%d", "%d"),
                static_cast<int>(e.industry));
  second_line(311, text);
  Print_Centered(386, y0, planet_size_string[std::clamp<int>(planet[p].size, 0, 4)]);
  std::snprintf(text, sizeof text, Checked_Format(Q_Message(QS_MAX_POPULATION_FIGURE), "%d", "%d"),
                static_cast<int>(e.max_population));
  second_line(386, text);
  Set_Outline_Color(outline, alias_outline);
  // Icons are drawn at the same spots Add_Planet_Fields gives their fields. The two must move
  // together.
  const int icon = Ship_Icon_Entry();
  if (planet_pictures[icon] != nullptr) {
    const int w = Planet_Picture_Width(icon), ih = Planet_Picture_Height(icon);
    const int top = kIconBottom + d - ih + 1;
    if (e.colony_on_its_way >= 0)
      Draw(static_cast<std::int16_t>(kColonyIconRight - w + 1), static_cast<std::int16_t>(top),
           planet_pictures[icon]);
    if (e.outpost_on_its_way >= 0)
      Draw(kOutpostIconX, static_cast<std::int16_t>(top), planet_pictures[icon]);
  }
}

}  // namespace

// Redraws the whole screen to the off page on every frame, in layers: background, sort and filter
// switches in their on or off frames, small map, scroll bar, rows, status line, then the send
// buttons in the frame of their state.
void Draw_Planet_Summary_Screen() {
  Set_Page_Off();
  // On a full redraw the background is also copied to the back page once, and the flag is cleared.
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    // A full redraw leaves the background on the back page too.
    Fill(0, 0, 639, 479, 0);
    Draw_Planet_Picture(0, 0, PS_BACKGROUND);
    Copy_Off_To_Back();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Fill(0, 0, 639, 479, 0);
  Draw_Planet_Picture(0, 0, PS_BACKGROUND);
  for (int k = 0; k < 3; ++k)
    Draw_Planet_Picture(kPlanetSortX[k], 200, PS_SORT + k, sort_choice == k ? 1 : 0);
  for (int k = 0; k < NUM_PLANET_FILTERS; ++k)
    Draw_Planet_Picture(441, kFilterY[k], PS_FILTER + k, planet_filter[k] != 0 ? 1 : 0);
  Draw_Small_Map();
  Draw_Scroll_Bar();
  for (int r = 0; r < kRows; ++r) Draw_Planet_Row(r);
  Print_Status_Line();
  Draw_Planet_Picture(454, 386, PS_SEND_COLONY, draw_colony_button_status);
  Draw_Planet_Picture(454, 413, PS_SEND_OUTPOST, draw_outpost_button_status);
}

// Opens the planet summary. Without buffers, input, its archive or a valid local player, it
// returns straight to the main screen.
void Planet_Summary_Screen() {
  if (off_page_buffer == nullptr || screen_seg == nullptr || !Input_Can_Come() ||
      Archive_Exists(PLANET_SUMMARY_ARCHIVE) == 0 || PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) {
    current_screen = SCREEN_MAIN;
    return;
  }
  help_field_outline_color = 215;
  Set_PlntSum_Screen_Help_List();
  Reset_Planet_Summary_Screen_State();
  Set_Refresh_Full();
  planet_summary_scanned_field = -1;
  box_field_scanned = 255;
  can_reach_scanned_planet = 0;
  marker_counter = 0;
  marker_direction = 1;
  sent_a_ship = false;
  planets_done = false;
  // The sort button shows the kept sort choice.
  sort_value = sort_choice;
  // Must come before the fields, since the send buttons are added only for kinds found.
  Check_For_Colony_And_Outpost_Ships();
  Clear_Fields();
  Fast_Fade_Out();
  // The screen's palette takes colours 0 to 254.
  Load_Palette(PLANET_SUMMARY_PALETTE, 0, 254);
  Set_Palette_Changes(0, 255);
  Load_Planet_Summary_Pictures();
  // The list is built from the explored bits, the bar is fitted to the list's size, and the ship
  // summary follows. The fields come last because they read all of these.
  Build_Planet_Explored();
  Filter_Explored_Planets();
  Start_Planet_Bar();
  Build_Ship_Summary();
  Determine_Button_Status();
  if (send_choice != SEND_NONE) Reset_Ship_To_Star_Distances();
  Add_Planet_Fields();
  // Lets waits inside called boxes keep the screen drawn.
  Assign_Auto_Function(Draw_Planet_Summary_Screen, 1);
  // Drawn while the screen is dark; the fade shows it.
  Draw_Planet_Summary_Screen();
  Fast_Fade_In();
  if (!planets_done) {
    // One loop step: read the hovered field, handle the input, then leave, or re-add fields if
    // needed, redraw and present.
    Run_Input_Loop(1, [&](int input) {
      const int hovered = Scan_Input();
      Handle_Planet_Input(input, hovered);
      if (planets_done) return Loop_Step::kLeave;
      if (rebuild_fields) Add_Planet_Fields();
      Draw_Planet_Summary_Screen();
      return Loop_Step::kPresent;
    });
  }
  Clear_Fields();
  Deactivate_Auto_Function();
  Deactivate_Help_List();
  Set_Refresh_Stencil();
  Set_Mouse_List(mouse_list_arrow, 1);
  Fast_Fade_Out();
  // The pictures were loaded into screen_seg, so no pointer into it is kept after leaving.
  for (auto& p : planet_pictures) p = nullptr;
  for (auto& p : planet_summary_galaxy_star_seg) p = nullptr;
  scroll_bar = nullptr;
  // A ship sent or recalled may have changed the stacks, so the fleet box's stack position is
  // dropped.
  if (sent_a_ship && Moveable_Box_Selected(FLEET_BOX)) first_node_ptr_in_stack = -1;
  Build_Ship_Icons();
  // Restores the help outline colour to its value outside this screen.
  help_field_outline_color = 10;
  draw_main_screen_to_back = 1;
  current_screen = SCREEN_MAIN;
}
