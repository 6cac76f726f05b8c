// Map ship icons: the table, places, positions and overlap cycling.
#include "game/mainscreen/map/ship_icons.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/access/ships.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/main_pictures.h"
#include "game/model/map/scale.h"
#include "game/model/queries/location.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"

namespace {

// Builds and positions the galaxy map's ship icons and reads their picture sizes. Build_Ship_Icons
// first regroups ships into stacks, then gives each stack one icon and a place: the main place, a
// further place beside its star, leaving, or open space. Set_Ship_Icon_XYs then turns places into
// screen positions through Get_Ship_Icon_Coords, so positions match the table only after a build.
// Picture sizes are read once per archive entry and cached until the module reset clears them.
// Overlapped_Ship_Icon_Button reorders table entries in place to cycle through icons piled on one
// spot.
constexpr int kPlayerIconsFirst = 205;
constexpr int kAttackersIconsFirst = 237;
constexpr int kMonsterIconsFirst = 241;
// Screen offset added to every scaled map coordinate by Screen_X and Screen_Y.
constexpr int kMapOrigin = 21;
// Caps how many piled icons one overlap cycle gathers.
constexpr int kMaxOverlaps = 50;
constexpr std::int16_t kPaletteReload = 101;

// Picture sizes read from the archive, by entry.
std::map<int, std::pair<std::int16_t, std::int16_t>> picture_sizes;

}  // namespace

// Both sizes stay 0 until the main pictures are loaded. After that, the first two 16-bit words of
// the entry are taken as width and height. An entry shorter than 4 bytes is cached as 0 by 0 and
// is not read again until the reset clears the cache.
void Main_Picture_Size(int entry, std::int16_t* w, std::int16_t* h) {
  *w = *h = 0;
  if (main_game_button_seg == nullptr) return;  // the main pictures are not loaded
  auto it = picture_sizes.find(entry);
  if (it == picture_sizes.end()) {
    std::int32_t offset = 0, length = 0;
    Farload_Open_Entry(MAIN_PICTURES_ARCHIVE, entry, &offset, &length);
    std::int16_t header[2] = {0, 0};
    if (length >= 4) Farload_Read(MAIN_PICTURES_ARCHIVE, entry, header, sizeof header);
    it = picture_sizes.emplace(entry, std::make_pair(header[0], header[1])).first;
  }
  *w = it->second.first;
  *h = it->second.second;
}

namespace {

int Screen_X(int map_x) {
  return Get_Scaled_Value(map_x - cur_map_x) + kMapOrigin;
}

int Screen_Y(int map_y) {
  return Get_Scaled_Value(map_y - cur_map_y) + kMapOrigin;
}

int Icon_Ship(int icon) {
  // An out-of-range stack head falls back to ship 0.
  const int node = ship_icon[icon].stack_head;
  return (node >= 0 && node < MAX_SHIP_NODES) ? ship_node[node].ship : 0;
}

void Reset_Ship_Icons() {
  picture_sizes.clear();
}

// Clears the size cache whenever the module reset runs.
Module_Reset_Registration reset_ship_icons("ship icons", Reset_Ship_Icons);

}  // namespace

int Ship_Icon_Picture_Entry(int owner, int zoom_level) {
  // Player icons use four entries per banner, last zoom level first: banner 2 at zoom 1 gives 205
  // + 8 + 2 = 215. Attackers count the same reversed way from 237. Monsters take four entries each
  // from 241 in zoom order, so the second monster at zoom 2 gives 241 + 4 + 2 = 247. Any other
  // owner gives -1, which callers skip.
  if (owner >= 0 && owner < MAX_PLAYERS) {
    return kPlayerIconsFirst + 4 * (player[owner].banner & 7) + (3 - zoom_level);
  }
  if (owner == OWNER_ZIRODOZ) return kAttackersIconsFirst + (3 - zoom_level);
  if (owner >= OWNER_GUARDIAN && owner <= OWNER_HYDRA) {
    return kMonsterIconsFirst + 4 * (owner - OWNER_GUARDIAN) + zoom_level;
  }
  return -1;
}

void Get_Ship_Icon_Dimensions(int k, std::int16_t* out_width, std::int16_t* out_height) {
  Main_Picture_Size(kPlayerIconsFirst + k, out_width, out_height);
}

void Update_Star_Owners() {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    // Each star's owner is replaced by Star_Owner's answer for PLAYER_NUM.
    star[s].owner = static_cast<std::int8_t>(Star_Owner(s, PLAYER_NUM));
  }
}

void Build_Ship_Icons() {
  // Stacks are rebuilt first. Each stack then takes the next icon until MAX_SHIP_ICONS, and stacks
  // past that get no icon.
  Find_Ship_Stacks();
  struct Star_Record {
    // Per star, the owner, stack head and icon holding the main place; owner -1 while no stack
    // holds it.
    int owner = -1, head = -1, icon = -1;
  };
  Star_Record records[MAX_STARS];
  std::int16_t next_place[MAX_STARS];
  // Further stacks at a star take places from ICON_PLACE_SECOND upward. take_next_place stops
  // advancing at ICON_PLACE_OTHERS, so every later stack shares that place.
  for (auto& p : next_place) p = ICON_PLACE_SECOND;
  for (auto& i : ship_icon) i = {-1, -1, -1, -1, -1};
  ship_icon_count = 0;
  bool needs_sort = false;
  const auto take_next_place = [&](int s) {
    const std::int16_t place = next_place[s];
    next_place[s] = std::min<std::int16_t>(static_cast<std::int16_t>(place + 1), ICON_PLACE_OTHERS);
    return place;
  };
  for (int k = 0; k < ship_stack_count && ship_icon_count < MAX_SHIP_ICONS; ++k) {
    const int head = ship_stack_start[k];
    const s_ship& first = ship[ship_node[head].ship];
    // at comes from the map coordinates, while the place beside a star is chosen from the location
    // field.
    const int at = XY_To_Star_Id(first.x, first.y);
    const int icon = ship_icon_count++;
    s_ship_icon& entry = ship_icon[icon];
    entry.stack_head = static_cast<std::int16_t>(head);
    entry.location = first.location;
    if (first.status == SHIP_IN_TRANSIT) {
      entry.place = ICON_PLACE_SPACE;
      needs_sort = true;
    } else if (first.location >= 0 && first.location < MAX_STARS) {
      const int s = first.location;
      Star_Record& r = records[s];
      if (r.owner < 0) {
        r = {first.owner, head, icon};
        entry.place = ICON_PLACE_MAIN;
      } else if (r.owner != PLAYER_NUM && first.owner == PLAYER_NUM) {
        ship_icon[r.icon].place = take_next_place(s);
        r = {first.owner, head, icon};
        entry.place = ICON_PLACE_MAIN;
      } else {
        entry.place = take_next_place(s);
      }
    } else if (first.location >= LOCATION_ORDERED && at >= 0) {
      // Ordered away and not yet gone (to the star it stands on, too): left
      // of the star.
      entry.place = ICON_PLACE_LEAVING;
    } else {
      entry.place = ICON_PLACE_SPACE;
      needs_sort = true;
    }
  }
  if (needs_sort) {
    // Sorts by place, highest first, and only when some icon is in open space. Being stable, it
    // keeps build order within a place. Afterwards icon i need not belong to stack i.
    std::stable_sort(ship_icon, ship_icon + ship_icon_count,
                     [](const s_ship_icon& a, const s_ship_icon& b) { return a.place > b.place; });
  }
}

void Get_XYs_For_Orbiting_Ships(int star_index, int owner, int place, std::int16_t* out_x,
                                std::int16_t* out_y) {
  const int z = Map_Scale_To_Zoom_Level();
  const s_star& st = star[star_index];
  const int d = 1 - z;
  // The star's drawn box is s pixels square, looked up by size plus zoom level with the index
  // clamped to 0..5; left and top are its corner.
  const int s = star_fields_dim[std::clamp(st.size + z, 0, 5)];
  std::int16_t w = 0, h = 0;
  const int entry = Ship_Icon_Picture_Entry(owner, z);
  if (entry >= 0) Main_Picture_Size(entry, &w, &h);
  const int left = Screen_X(st.x) - s / 2;
  const int top = Screen_Y(st.y) - s / 2;
  const int step = 11 - z;
  // Example at zoom 0 (d = 1) with s = 20 and an icon 8 wide: the main place is at left + 20 - 4 +
  // 1 = left + 17, and the leaving place at left - 4 - 1 + 2 = left - 3. A place value of 3 sits
  // one column further left and (3 - 1) × 11 = 22 rows below y1.
  int x1 = left - w / 2 - d + 2;
  if (owner >= OWNER_AMOEBA && (cur_map_scale == 10 || cur_map_scale == 15)) x1 -= 2;
  const int y1 = top + d - 2;
  int x, y;
  switch (place) {
    case ICON_PLACE_MAIN:
      x = left + s - w / 2 + d;
      y = top + d - 1;
      break;
    case ICON_PLACE_LEAVING:
      x = x1;
      y = y1;
      break;
    default:  // places 2, 3 (and 4) one step below another
      x = x1 - 1;
      y = y1 + (place - 1) * step;
      break;
  }
  *out_x = static_cast<std::int16_t>(x);
  *out_y = static_cast<std::int16_t>(y);
}

void Get_Ship_Icon_Coords(int icon, std::int16_t* out_x, std::int16_t* out_y) {
  const s_ship_icon& entry = ship_icon[icon];
  const s_ship& first = ship[Icon_Ship(icon)];
  // Icons in transit or in open space are centred on the first ship's own map point. They are
  // sized by the first banner's player picture at the current zoom, whatever the owner.
  if (first.status == SHIP_IN_TRANSIT || entry.place == ICON_PLACE_SPACE) {
    std::int16_t w, h;
    Get_Ship_Icon_Dimensions(3 - Map_Scale_To_Zoom_Level(), &w, &h);
    *out_x = static_cast<std::int16_t>(Screen_X(first.x) - w / 2);
    *out_y = static_cast<std::int16_t>(Screen_Y(first.y) - h / 2);
    return;
  }
  int at = XY_To_Star_Id(first.x, first.y);
  // A ship not on a star's point is placed by its location, resolved by Absolute_Location. If
  // neither gives a valid star, the result is (0, 0).
  if (at < 0) at = Absolute_Location(first.location);
  if (at < 0 || at >= MAX_STARS) {
    *out_x = *out_y = 0;
    return;
  }
  Get_XYs_For_Orbiting_Ships(at, first.owner, entry.place, out_x, out_y);
}

void Set_Ship_Icon_XYs() {
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    Get_Ship_Icon_Coords(i, &ship_icon[i].x, &ship_icon[i].y);
  }
}

void Update_Ship_Icons_In_Between_Turns() {
  // The order matters: the build resets the table and sets places, and the positions then read
  // those places.
  Update_Star_Owners();
  Build_Ship_Icons();
  Set_Ship_Icon_XYs();
}

bool Overlapped_Ship_Icon_Button(std::int16_t* icon, int x_limit, int y_limit) {
  // icon_overlay_x/y hold the spot of the last click. A click more than the limits away from it
  // only records the new spot and returns false, so the first click on a pile keeps the icon
  // clicked.
  if (*icon < 0 || *icon >= ship_icon_count) return false;
  const int ix = ship_icon[*icon].x, iy = ship_icon[*icon].y;
  if (std::abs(ix - icon_overlay_x) > x_limit || std::abs(iy - icon_overlay_y) > y_limit) {
    icon_overlay_x = static_cast<std::int16_t>(ix);
    icon_overlay_y = static_cast<std::int16_t>(iy);
    return false;
  }
  int positions[kMaxOverlaps];
  int n = 0;
  // Icons strictly closer than the limits on both axes are gathered in index order, up to 50.
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS && n < kMaxOverlaps; ++i) {
    if (std::abs(ship_icon[i].x - ix) < x_limit && std::abs(ship_icon[i].y - iy) < y_limit) {
      positions[n++] = i;
    }
  }
  if (n == 0) return false;
  // Each collected entry takes the next one's contents, the last the first's;
  // the stacks at the same positions turn with them.
  const s_ship_icon first_icon = ship_icon[positions[0]];
  const bool stacks_turn = positions[n - 1] < ship_stack_count;
  const std::int16_t first_stack = stacks_turn ? ship_stack_start[positions[0]] : 0;
  // Example: piled icons at 2, 5 and 7 holding A, B and C end up holding B, C and A, and *icon
  // becomes 2, which now shows B. Stack heads rotate with them only when every gathered index is
  // below ship_stack_count; the last index is the largest.
  for (int k = 0; k + 1 < n; ++k) {
    ship_icon[positions[k]] = ship_icon[positions[k + 1]];
    if (stacks_turn) ship_stack_start[positions[k]] = ship_stack_start[positions[k + 1]];
  }
  ship_icon[positions[n - 1]] = first_icon;
  if (stacks_turn) ship_stack_start[positions[n - 1]] = first_stack;
  *icon = static_cast<std::int16_t>(positions[0]);
  return true;
}

bool Ship_Can_Be_Selected(int ship_index) {
  return Player_Can_Order_Ship(PLAYER_NUM, ship_index);
}

void Set_Reload_Fleet_Box_Palette_Flag() {
  mainscr_palette = kPaletteReload;
  ship_icon_player_id = -1;
}

bool Enemy_Ship_Heading_Toward_Our_Colony(int node) {
  if (node < 0 || node >= MAX_SHIP_NODES) return false;
  const s_ship& s = ship[ship_node[node].ship];
  // The owner is not tested. Any ship not at a star whose resolved destination has PLAYER_NUM's
  // colony bit counts, and an invalid node gives false.
  if (s.status == SHIP_AT_STAR) return false;
  const int target = Absolute_Location(s.location);
  return target >= 0 && target < MAX_STARS && Player_Bit(star[target].has_colony, PLAYER_NUM);
}
