// The map's stars, black holes, nebulae, wormhole and relocation links,
// gate icons and multi-coloured route lines.
#include <algorithm>
#include <cstdint>

#include "engine/cache/cache.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/ship_icons.h"
#include "game/mainscreen/map/view.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/map/nebula.h"
#include "game/model/map/scale.h"
#include "game/model/queries/star_queries.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"

// Colours for route lines of kind 1 from Route_Line_Kind. The eight entries mirror around the
// middle, so reversing them for an upward line gives the same array, and only the phase handling
// in Draw_Directional_Multi_Colored_Line differs.
const std::uint8_t ship_direction_line_green_colors[8] = {110, 111, 114, 116, 116, 114, 111, 110};
// Colours for route lines of kind 2. They mirror in the same way as the green table.
const std::uint8_t ship_direction_line_red_colors[8] = {73, 74, 77, 79, 79, 77, 74, 73};

namespace {

// Star pictures start at this archive entry, and each class owns kStarEntriesPerClass consecutive
// entries, one per clamped size-plus-zoom step. Class 2 with size plus zoom 3 reads entry 148 + 6
// × 2 + 3 = 163.
constexpr int kFirstStarEntry = 148;
constexpr int kStarEntriesPerClass = 6;
// Black holes take one entry per zoom level from here, whatever their size.
constexpr int kFirstBlackHoleEntry = 184;
// Gate icons use this entry at zoom level 0 and the next one at every other level; the same holds
// for kArtemisEntry.
constexpr int kPortalEntry = 21;
constexpr int kArtemisEntry = 33;
constexpr int kWormholeColor = 4;
// Unlike the route tables, this one does not mirror, so reversing it for upward links changes the
// colour order.
constexpr std::uint8_t kStarRelocationColors[8] = {110, 111, 112, 112, 110, 111, 112, 112};
constexpr int kMaxStarClass = 5;

// Each call reloads the entry into global_cache_seg.
std::uint8_t* Main_Picture(int entry) {
  return Buffer_Reload(MAIN_PICTURES_ARCHIVE, entry, global_cache_seg);
}

// True when the current player's bit is set in the star's explored mask.
bool Explored(int s) {
  return Player_Bit(star[s].explored, PLAYER_NUM);
}

}  // namespace

// Classes outside 0..kMaxStarClass are clamped, and size plus zoom level is clamped to 0..5. A
// large star at a high zoom level therefore reuses the last picture of its class.
std::uint8_t* Get_Star_Picture_Seg(int spectral_class, int size) {
  if (spectral_class == SPECTRAL_BLACK_HOLE)
    return Main_Picture(kFirstBlackHoleEntry + Map_Scale_To_Zoom_Level());
  const int spectral = std::clamp(spectral_class, 0, kMaxStarClass);
  return Main_Picture(kFirstStarEntry + kStarEntriesPerClass * spectral +
                      std::clamp(size + Map_Scale_To_Zoom_Level(), 0, kStarEntriesPerClass - 1));
}

// Black holes are left to Draw_Black_Holes, and stars whose centre falls outside the map window
// are skipped. The picture is centred by subtracting half of Get_Star_Anim_Dimension, which clamps
// size plus zoom in the same way as the picture choice.
void Draw_A_Star(int star_index) {
  const s_star& st = star[star_index];
  if (st.spectral_class == SPECTRAL_BLACK_HOLE || !Star_On_Screen(star_index)) return;
  std::uint8_t* picture = Get_Star_Picture_Seg(st.spectral_class, st.size);
  Reset_Animation_Frame(picture);
  std::int16_t x, y;
  Get_Star_Draw_Coords(star_index, &x, &y);
  const int d = Get_Star_Anim_Dimension(star_index);
  Draw(static_cast<std::int16_t>(x - d / 2), static_cast<std::int16_t>(y - d / 2), picture);
}

void Draw_Stars() {
  // The loop stops at whichever of NUM_STARS and MAX_STARS is smaller.
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) Draw_A_Star(s);
}

// Black holes are not tested against the window. Each keeps its own counter, taken in star order,
// and the counter runs through 2 × frames values with counter / 2 as the shown frame. With 4
// frames the counter cycles 0..7, so each frame is shown for two calls.
void Draw_Black_Holes() {
  int k = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (star[s].spectral_class != SPECTRAL_BLACK_HOLE) continue;
    // The tenth and later black holes share the last counter.
    std::uint8_t& counter = black_hole_anim_count[std::min(k, NUM_BLACK_HOLE_ANIMS - 1)];
    ++k;
    std::uint8_t* picture = Get_Star_Picture_Seg(SPECTRAL_BLACK_HOLE, star[s].size);
    // A picture reporting zero frames is treated as having one, which keeps the modulus above
    // zero.
    const int frames = std::max<int>(1, Picture_Header(picture).total_frames);
    counter = static_cast<std::uint8_t>((counter + 1) % (2 * frames));
    Set_Animation_Frame(picture, static_cast<std::int16_t>(counter / 2));
    std::int16_t x, y;
    Get_Star_Draw_Coords(s, &x, &y);
    // Black holes use a size per zoom level rather than the star's own size.
    const int d = Black_Hole_Dimension();
    Draw(static_cast<std::int16_t>(x - d / 2), static_cast<std::int16_t>(y - d / 2), picture);
  }
}

// Nebulae without a picture at the current zoom level are skipped. The picture's top-left corner,
// not its centre, is placed at the nebula's map point.
void Draw_Nebulae() {
  const int z = Map_Scale_To_Zoom_Level();
  for (int n = 0; n < NUM_NEBULAS && n < MAX_NEBULAS; ++n) {
    std::uint8_t* picture = nebula_pict_seg[n][z];
    if (picture == nullptr) continue;
    std::int16_t x, y;
    Get_PointXY_Draw_Coords(nebula[n].x, nebula[n].y, &x, &y);
    Draw(x, y, picture);
  }
}

// A line is drawn from each star that has a partner when the player is omniscient or has explored
// that star. The partner's explored state is not consulted.
void Draw_Wormhole_Links() {
  const bool omniscient = Player_Is_Omniscient(PLAYER_NUM);
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const int partner = star[s].wormhole;
    if (partner < 0 || partner >= MAX_STARS) continue;
    if (!omniscient && !Explored(s)) continue;
    std::int16_t x1, y1, x2, y2;
    Get_Star_Draw_Coords(s, &x1, &y1);
    Get_Star_Draw_Coords(partner, &x2, &y2);
    Line(x1, y1, x2, y2, kWormholeColor);
  }
}

// Draws the current player's relocation links when the setting is on, without checking explored
// state. All lines crawl with the shared multi_colored_line_start phase.
void Draw_Relocation_Links() {
  if (settings.relocation_links == 0 || PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    const int target = star[s].relocation[PLAYER_NUM];
    if (target < 0 || target >= MAX_STARS) continue;
    std::int16_t x1, y1, x2, y2;
    Get_Star_Draw_Coords(s, &x1, &y1);
    Get_Star_Draw_Coords(target, &x2, &y2);
    Draw_Directional_Multi_Colored_Line(x1, y1, x2, y2, kStarRelocationColors,
                                        multi_colored_line_start);
  }
}

// Draws nothing for unexplored stars or stars without either gate. The first icon ends 4 pixels
// left of the star's centre and the second starts 4 pixels right. Both bottoms sit at the star
// picture's lower edge, and a portal drawn first is lowered 2 more pixels.
void Draw_A_Gate_Icon(int star_index) {
  if (!Explored(star_index) || PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  const s_player* empire = &player[PLAYER_NUM];
  const s_star* system = &star[star_index];
  const int step = Map_Scale_To_Zoom_Level() == 0 ? 0 : 1;
  int entries[2];
  int n = 0;
  const bool portal = Player_Has_Dimensional_Portal(empire, system);
  if (portal) entries[n++] = kPortalEntry + step;
  if (Player_Has_Artemis_Net(empire, system)) entries[n++] = kArtemisEntry + step;
  if (n == 0) return;
  // Cached pictures move when another is fetched: each is fetched for each
  // use.
  int h = 0;
  // Both icons share the taller height so their bottoms line up. With heights 7 and 9, h is 9 and
  // each top is y + s/2 - 9.
  for (int i = 0; i < n; ++i) h = std::max<int>(h, Picture_Header(Main_Picture(entries[i])).ddy);
  const int w = Picture_Header(Main_Picture(entries[0])).ddx;
  std::int16_t x, y;
  Get_Star_Draw_Coords(star_index, &x, &y);
  const int s = Get_Star_Anim_Dimension(star_index);
  Draw(static_cast<std::int16_t>(x - w - 4),
       static_cast<std::int16_t>(y + s / 2 - h + (portal ? 2 : 0)), Main_Picture(entries[0]));
  if (n == 2) {
    Draw(static_cast<std::int16_t>(x + 4), static_cast<std::int16_t>(y + s / 2 - h),
         Main_Picture(entries[1]));
  }
}

void Draw_Gate_Icons() {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) Draw_A_Gate_Icon(s);
}

// Lines going up, or level and leftwards, get the colours reversed and the phase as given; all
// others keep the order and use 7 - phase. The double modulo brings the rotation into 0..7, so -1
// becomes 7 and 9 becomes 1.
void Draw_Directional_Multi_Colored_Line(int x1, int y1, int x2, int y2, const std::uint8_t* colors,
                                         int phase) {
  std::uint8_t ordered[8];
  int rotation;
  if (y2 < y1 || (y2 == y1 && x2 <= x1)) {
    for (int i = 0; i < 8; ++i) ordered[i] = colors[7 - i];
    rotation = phase;
  } else {
    for (int i = 0; i < 8; ++i) ordered[i] = colors[i];
    rotation = 7 - phase;
  }
  Multi_Colored_Line(x1, y1, x2, y2, ordered, ((rotation % 8) + 8) % 8);
}

// Returns 1 for an allowed route of at least one turn that is not ROUTE_CANNOT_GO, and 2 when a
// black hole, hyperspace flux, or range blocks it while a drive is present. Otherwise it returns
// 0. An allowed route with 0 turns falls through to the blocker checks.
int Route_Line_Kind(const s_ship_route& route) {
  if (route.allowed != 0 && route.turns >= 1 && route.turns != ROUTE_CANNOT_GO) return 1;
  if (route.black_hole != 0 || route.hyperspace_flux != 0 ||
      (route.out_of_range != 0 && route.no_drive == 0)) {
    return 2;
  }
  return 0;
}

// Draws from the fleet box's ship icon centre to the ETA star. Nothing is drawn for an invalid
// star, a missing icon or route kind 0.
void Draw_ETA_Destination_Line() {
  if (eta_star_id < 0 || eta_star_id >= NUM_STARS) return;
  const int icon = Fleet_Box_Ship_Icon();
  if (icon < 0) return;
  const int kind = Route_Line_Kind(eta_route);
  if (kind == 0) return;
  std::int16_t w, h;
  // The icon size index runs opposite to the zoom level, so zoom level 0 asks for size 3.
  Get_Ship_Icon_Dimensions(3 - Map_Scale_To_Zoom_Level(), &w, &h);
  std::int16_t sx, sy;
  Get_Star_Draw_Coords(eta_star_id, &sx, &sy);
  Draw_Directional_Multi_Colored_Line(
      ship_icon[icon].x + w / 2, ship_icon[icon].y + h / 2, sx, sy,
      kind == 1 ? ship_direction_line_green_colors : ship_direction_line_red_colors,
      multi_colored_line_start);
}
