// Star names on the map: which stars are named for the local human, in
// whose colours, names of stars shared by several owners in coloured
// slices, the underline of a star that surrenders to a player, and the
// pulsing highlight of a selected name.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/queries/star_queries.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"

// Chooses, colours and draws the galaxy map's star names as PLAYER_NUM knows them. Get_Star_Name
// picks the text, style and colours, and returns false for stars that get no name.
// Print_A_Star_Name places the name under its star, draws names of stars with two or more colony
// owners through a bitmap recoloured in slices, and underlines stars surrendered to a player.
// Highlighted names are drawn with shifted colours, and two pulse counters step back and forth
// between limits as highlighted names are drawn. Get_Star_Name_Info measures a name as placed at
// the widest view and leaves the current view as it was.
const std::uint8_t star_name_underline_colors[8] = {128, 123, 120, 44, 134, 159, 131, 126};
// star_name_highlight_value is the tint given to sliced highlighted names. From the reset (0,
// direction 1) it runs 0, 1, 2, 3, 2, 1, 0, 1 over successive draws.
std::int16_t star_name_highlight_value, star_name_highlight_direction;

namespace {

constexpr int kNameBitmapWidth = 200;
constexpr int kNameBitmapHeight = 20;
constexpr int kLargestScale = 30;
constexpr int kNameOutlineColor = 2, kNameOutlineEdge = 1;
constexpr int kNeutralFirst = 1, kNeutralLast = 12;
constexpr int kOutlineInset = 1;
// The name bitmap of a star of several owners.
std::array<std::uint8_t, 16 + kNameBitmapWidth * kNameBitmapHeight + 16> name_bitmap;

void Lower_Ramp(std::uint8_t* colors, int n) {
  // Entry 0 is left alone; entries 1 to 7 drop by n, but not below 0.
  for (int i = 1; i < 8; ++i) colors[i] = static_cast<std::uint8_t>(std::max(0, colors[i] - n));
}

void Neutral_Colors(int style, int highlighted, std::uint8_t* colors) {
  // Takes colours 1 to 12 of the style. A highlighted name adds the current pulse offset to all
  // eight, clamped to 0..255.
  Get_Qov_Font_Colors(style, kNeutralFirst, kNeutralLast, colors);
  if (highlighted == 0) return;
  for (int i = 0; i < 8; ++i) {
    colors[i] =
        static_cast<std::uint8_t>(std::clamp(colors[i] + selected_star_color_offset, 0, 255));
  }
}

void To_Lower(char* text) {
  for (char* c = text; *c != 0; ++c)
    *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

// The name's screen row and centre.
void Star_Name_Spot(int star_index, int* centre_x, int* y) {
  std::int16_t sx, sy;
  Get_Star_Draw_Coords(star_index, &sx, &sy);
  const int s = Get_Star_Anim_Dimension(star_index);
  *centre_x = sx + 1;
  *y = sy + s / 2 - star[star_index].size;
}

void Set_Name_Font(const s_star_name_info& info) {
  Set_Font_Style_Outline(info.style, info.colors);
  Set_Outline_Color(kNameOutlineColor, kNameOutlineEdge);
  Set_Font_Spacing(1);
}

// The name in slices, one per owner, each as wide as its share of the
// star's colonies.
void Draw_Sliced_Name(int star_index, const s_star_name_info& info, int highlighted, int cx,
                      int y) {
  std::int16_t counts[MAX_PLAYERS];
  std::int16_t owners = 0;
  Colony_Owners(star_index, counts, &owners, !Player_Is_Omniscient(PLAYER_NUM));
  int total = 0;
  int first_owner = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    total += counts[p];
    if (counts[p] > 0 && first_owner < 0) first_owner = p;
  }
  // Example: player 0 with one colony and player 3 with two give a total of 3. The whole name is
  // printed in player 0's colours; slice 0 stays as it is, and slices 1 to 2 are recoloured with
  // player 3's colours.
  if (total == 0 || first_owner < 0) return;
  std::uint8_t* bitmap = name_bitmap.data();
  Create_Blank_Bitmap(kNameBitmapWidth, kNameBitmapHeight, bitmap);
  const int style = info.style;
  std::uint8_t base[8];
  Get_Player_Font_Colors(first_owner, style, base, highlighted);
  Set_Font_Style_Outline(style, base);
  Set_Outline_Color(kNameOutlineColor, kNameOutlineEdge);
  Set_Font_Spacing(1);
  // Printed one pixel in from the corner so the outline fits; the draw position below takes that
  // inset back.
  Print_To_Bitmap(kOutlineInset, kOutlineInset, info.text, bitmap);
  int slice = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (counts[p] <= 0) continue;
    std::int16_t x1, y1, x2, y2, ex1, ey1, ex2, ey2;
    // Each owner's span runs from the start of its first slice to the end of its last, the text
    // being split into total equal slices.
    Get_Bitmap_String_Range(slice, total, &x1, &y1, &x2, &y2, info.text);
    Get_Bitmap_String_Range(slice + counts[p] - 1, total, &ex1, &ey1, &ex2, &ey2, info.text);
    slice += counts[p];
    if (p == first_owner) continue;
    std::uint8_t colors[8];
    Get_Player_Font_Colors(p, style, colors, highlighted);
    // The first owner's eight colours are swapped for this owner's within that column range, over
    // the bitmap's full height.
    Swap_Bitmap_Colors(x1 + kOutlineInset, 0, ex2 + kOutlineInset, kNameBitmapHeight - 1, base,
                       colors, 8, bitmap);
  }
  if (highlighted != 0) {
    Tint_Bitmap_Colors(0, 0, kNameBitmapWidth - 1, kNameBitmapHeight - 1, 1,
                       star_name_highlight_value, bitmap);
    star_name_highlight_value =
        static_cast<std::int16_t>(star_name_highlight_value + star_name_highlight_direction);
    if (star_name_highlight_value <= 0 || star_name_highlight_value >= 3) {
      star_name_highlight_direction = static_cast<std::int16_t>(-star_name_highlight_direction);
    }
  }
  // The bitmap is centred on cx, using the text width plus both insets.
  const int width = Get_String_Width(info.text) + 2 * kOutlineInset;
  Draw(static_cast<std::int16_t>(cx - width / 2), static_cast<std::int16_t>(y - kOutlineInset),
       bitmap);
}

void Underline(int star_index, int x1, int x2, int y) {
  // Only the local human's entry is read; a value outside 0..MAX_PLAYERS-1 means no underline.
  const int marker = star[star_index].surrendered_to[PLAYER_NUM];
  if (marker < 0 || marker >= MAX_PLAYERS) return;
  const int banner = player[marker].banner & 7;
  const int color = star_name_underline_colors[banner];
  Line(x1, y, x2, y, color);
  // Below the largest scale, a second line is drawn just under the first. Its colour is 3 lower
  // for banners 3 and 5, and 1 higher for the other banners.
  if (cur_map_scale < kLargestScale) {
    const int second = (banner == 3 || banner == 5) ? color - 3 : color + 1;
    Line(x1, y + 1, x2, y + 1, second);
  }
}

void Reset_Star_Names() {
  star_name_highlight_value = 0;
  star_name_highlight_direction = 1;
}

Module_Reset_Registration reset_star_names("star names", Reset_Star_Names);

}  // namespace

bool Get_Star_Name(int star_index, int highlighted, s_star_name_info* out) {
  *out = {};
  if (star_index < 0 || star_index >= MAX_STARS || PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) {
    return false;
  }
  const s_star& st = star[star_index];
  const bool omniscient = Player_Is_Omniscient(PLAYER_NUM);
  const bool explored = Player_Bit(st.explored, PLAYER_NUM);
  const int owner = st.owner;
  const bool player_owner = owner >= 0 && owner < MAX_PLAYERS;
  out->style = Zoom_Level_Font_Style(2);
  char name[STAR_NAME_LEN + 1];
  // The stored name may fill all STAR_NAME_LEN bytes, so it is copied and terminated before
  // formatting.
  std::memcpy(name, st.name, STAR_NAME_LEN);
  name[STAR_NAME_LEN] = 0;
  const bool outposts_only = Star_Is_Outpost_Star(star_index);
  // Named in owner colours when a player owns the star and Contact_With_One_Colony holds, or
  // always when the local human is omniscient. An omniscient view puts unexplored stars it does
  // not own in parentheses.
  if ((player_owner && Contact_With_One_Colony(star_index)) || omniscient) {
    if (omniscient && owner != PLAYER_NUM && !explored) {
      std::snprintf(out->text, sizeof out->text, "(%s)", name);
    } else {
      std::snprintf(out->text, sizeof out->text, "%s", name);
    }
    if (player_owner) {
      Get_Player_Font_Colors(owner, out->style, out->colors, highlighted);
    } else {
      Neutral_Colors(out->style, highlighted, out->colors);
    }
    // Stars holding only outposts get a lower-case name and a colour ramp one step lower.
    if (outposts_only) {
      To_Lower(out->text);
      Lower_Ramp(out->colors, 1);
    }
    // Set for stars with two or more colony owners; the explored-only branch below never slices.
    out->sliced = N_Colony_Owners(star_index) >= 2;
    return true;
  }
  // Otherwise an explored star gets a neutral name, with its outpost ramp lowered by 2; an
  // unexplored star gets none.
  if (explored) {
    std::snprintf(out->text, sizeof out->text, "%s", name);
    Neutral_Colors(out->style, highlighted, out->colors);
    if (outposts_only) {
      To_Lower(out->text);
      Lower_Ramp(out->colors, 2);
    }
    return true;
  }
  return false;
}

void Print_A_Star_Name(int star_index, int highlighted) {
  if (star[star_index].spectral_class == SPECTRAL_BLACK_HOLE) return;
  s_star_name_info info;
  if (!Get_Star_Name(star_index, highlighted, &info)) return;
  int cx, y;
  Star_Name_Spot(star_index, &cx, &y);
  Set_Name_Font(info);
  const int width = Get_String_Width(info.text);
  int left = cx - width / 2;
  // At max_map_scale the name is kept inside the map window horizontally; at other scales it may
  // run past the window.
  if (cur_map_scale == max_map_scale) {
    if (left < MAP_WINDOW_X1) left = MAP_WINDOW_X1;
    if (left + width > MAP_WINDOW_X2) left = MAP_WINDOW_X2 - width;
  }
  if (info.sliced) {
    // Draw_Sliced_Name leaves the font in the first owner's colours, so the name font is set again
    // before the font height for the underline is read.
    Draw_Sliced_Name(star_index, info, highlighted, left + width / 2, y);
    Set_Name_Font(info);
  } else {
    Print(left, y, info.text);
  }
  // The underline spans the text width, one font height below the name's top row.
  Underline(star_index, left, left + width - 1, y + Get_Font_Height());
}

void Print_Star_Names() {
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) Print_A_Star_Name(s, 0);
}

void Advance_Star_Name_Pulse() {
  // The offset reverses direction once it reaches 3 or -1.
  selected_star_color_offset =
      static_cast<std::int16_t>(selected_star_color_offset + selected_star_color_mod);
  if (selected_star_color_offset >= 3 || selected_star_color_offset <= -1) {
    selected_star_color_mod = static_cast<std::int16_t>(-selected_star_color_mod);
  }
}

void Print_Highlighted_Star_Name(int star_index) {
  // Each highlighted draw moves the colour pulse one step for the next draw.
  Print_A_Star_Name(star_index, 1);
  Advance_Star_Name_Pulse();
}

void Highlight_Star(int star_index) {
  // Only indexes below NUM_STARS are drawn, and never a black hole.
  if (star_index < 0 || star_index >= NUM_STARS) return;
  if (star[star_index].spectral_class == SPECTRAL_BLACK_HOLE) return;
  Print_Highlighted_Star_Name(star_index);
}

void Get_Star_Name_Info(int star_index, std::int16_t* out_width, std::int16_t* out_x,
                        std::int16_t* out_y) {
  *out_width = *out_x = *out_y = 0;
  s_star_name_info info;
  if (!Get_Star_Name(star_index, 0, &info)) return;
  const std::int16_t scale = cur_map_scale;
  const std::int16_t x0 = cur_map_x, y0 = cur_map_y;
  // The view is switched to max_map_scale with origin 0, so the spot and the font style are those
  // of the widest view. Scale and origin are restored below, while the name font stays set.
  cur_map_scale = max_map_scale;
  cur_map_x = cur_map_y = 0;
  info.style = Zoom_Level_Font_Style(2);
  Set_Name_Font(info);
  const int width = Get_String_Width(info.text);
  int cx, y;
  Star_Name_Spot(star_index, &cx, &y);
  int left =
      std::clamp(cx - width / 2, MAP_WINDOW_X1, std::max(MAP_WINDOW_X1, MAP_WINDOW_X2 - width));
  cur_map_scale = scale;
  cur_map_x = x0;
  cur_map_y = y0;
  *out_width = static_cast<std::int16_t>(width);
  *out_x = static_cast<std::int16_t>(left);
  *out_y = static_cast<std::int16_t>(y);
}
