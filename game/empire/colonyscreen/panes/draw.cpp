// Drawing the colony screen: the landscape with its board under a darkened
// strip holding the star-system pane, the production, morale and job rows
// and the current production; the troops along the bottom, the leader and
// the text for whatever is under the pointer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/board/board.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/terms.h"
#include "game/model/access/planets.h"
#include "game/model/colony/costs.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

constexpr int kProdX1 = 128, kProdX2 = 301, kProdSpacing = 20;
constexpr int kProdRowY[4] = {64, 94, 124, 32};  // by kind: food, industry, research, money
constexpr int kMoraleX1 = 310, kMoraleX2 = 510, kMoraleY = 33;
constexpr int kMaxMoraleIcons = 20;
// Government values from 6 up show their picture but no morale icons.
constexpr int kNoGovernmentIcons = 6;
constexpr int kStripBottom = 150;
constexpr int kIconSwapOutline = 237;

// True for the first 15 of every 30 counts of g_count: 44 gives 14 and shows, 50 gives 20 and
// hides.
bool Blink() {
  return g_count % 30 < 15;
}

// Tests the local player's bit in the star's blockade mask, not the owner's; a planet or player
// number out of range counts as not blockaded.
bool Blockaded(int colony_index) {
  const int p = colony[colony_index].planet;
  const int owner = PLAYER_NUM;
  if (p < 0 || p >= MAX_PLANETS || owner < 0 || owner >= 8) return false;
  return ((star[planet[p].star].blockaded >> owner) & 1) != 0;
}

// Produced and used of a kind (0 food, 1 industry, 2 research, 3 money).
void Kind_Figures(const s_colony& c, int kind, int* made, int* used) {
  // Research has no upkeep, and any kind past 2 reads the money figures.
  switch (kind) {
    case 0:
      *made = c.food;
      *used = c.food_upkeep;
      break;
    case 1:
      *made = c.industry;
      *used = c.industry_upkeep;
      break;
    case 2:
      *made = c.research;
      *used = 0;
      break;
    default:
      *made = c.money;
      *used = c.money_upkeep;
      break;
  }
}

// The icons of a figure: tens first, then ones.
int Icon_Count(int n) {
  // 23 gives 2 ten-icons and 3 one-icons, 5 in all; zero or less gives none.
  return n <= 0 ? 0 : n / 10 + n % 10;
}

// An outlined icon is copied one pixel in on a blank swap bitmap so the outline fits around it,
// then drawn one pixel up and left so the picture itself stays at x, y; without the swap bitmap
// the plain icon is drawn.
void Draw_Icon(int x, int y, std::uint8_t* p, bool outlined) {
  if (p == nullptr) return;
  if (!outlined || colony_swap_bitmap == nullptr) {
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), p);
    return;
  }
  Create_Blank_Bitmap(SWAP_BITMAP_SIZE, SWAP_BITMAP_SIZE, colony_swap_bitmap);
  Add_Picture_To_Bitmap(1, 1, p, colony_swap_bitmap);
  Outline_Bitmap(colony_swap_bitmap, colony_swap_bitmap, kIconSwapOutline, 0);
  Draw(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), colony_swap_bitmap);
}

// Splits the figure into three groups drawn left to right: surplus, the upkeep that production
// covers and the shortfall. Made 12 and used 5 give 7, 5 and 0; made 7 and used 10 give 0, 7 and
// 3.
void Draw_Prod_Row(int colony_index, int kind, int x1, int y, int x2, int spacing, bool small) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  int made = 0, used = 0;
  Kind_Figures(colony[colony_index], kind, &made, &used);
  const int net = std::max(made - used, 0);
  const int upkeep = std::min(std::max(used, 0), std::max(made, 0));
  const int shortfall = std::max(used - made, 0);
  const int groups[3] = {net, upkeep, shortfall};
  int count = 0;
  for (int g : groups) count += Icon_Count(g);
  if (count == 0) return;
  const int gap = spacing / 2;
  // The step is computed for the row up to x2 less one gap; a step of 0 or less draws nothing, and
  // a step of 2 draws inside a clip window from x1 to x2.
  const int step = Calculate_Squish_Step(x1, x2 - gap, count, spacing);
  if (step <= 0) return;
  const bool clipped = step == 2;
  if (clipped) {
    Set_Window(static_cast<std::int16_t>(x1), 0, static_cast<std::int16_t>(x2), 479);
    Clip_On();
  }
  // Large and small rows use different picture entries; the groups after the surplus use the
  // alternate pictures, and only the shortfall is outlined.
  const int one = small ? kind + 27 : kind;
  const int ten = small ? kind + 31 : kind + 4;
  const int alt_one = small ? kind + 35 : kind + 8;
  const int alt_ten = small ? kind + 39 : kind + 12;
  int x = x1;
  for (int g = 0; g < 3; ++g) {
    if (groups[g] <= 0) continue;
    // A half-spacing gap separates groups, but only after something has been drawn.
    if (g > 0 && x > x1) x += gap;
    const bool alt = g > 0;
    for (int i = 0; i < groups[g] / 10; ++i, x += step) {
      Draw_Icon(x, y, Cached_Entry(COLONY2_ARCHIVE, alt ? alt_ten : ten), g == 2);
    }
    for (int i = 0; i < groups[g] % 10; ++i, x += step) {
      Draw_Icon(x, y, Cached_Entry(COLONY2_ARCHIVE, alt ? alt_one : one), g == 2);
    }
  }
  if (clipped) {
    Clip_Off();
    Reset_Window();
  }
}

// Government comes from race_specials[0] of the owner, 0 for an owner out of range; only the large
// row draws its picture, at x1, and its icons start 30 further right.
void Draw_Morale_Row(int colony_index, int x1, int y, int x2, bool small) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const int owner = colony[colony_index].owner;
  const int government = owner >= 0 && owner < MAX_PLAYERS ? player[owner].race_specials[0] : 0;
  if (!small) {
    std::uint8_t* g = Cached_Entry(COLONY2_ARCHIVE, 19 + government);
    if (g != nullptr) Draw(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y - 1), g);
  }
  if (government >= kNoGovernmentIcons) return;
  // One icon per two points, truncated toward zero and capped at 20: morale -7 gives 3 bad icons,
  // 45 gives 20 good ones, -1 or 1 none.
  const int m = colony[colony_index].morale / 2;
  const int n = std::min(std::abs(m), kMaxMoraleIcons);
  if (n == 0) return;
  std::uint8_t* icon = C_Anims[small ? (m > 0 ? CA_SMALL_MORALE_GOOD : CA_SMALL_MORALE_BAD)
                                     : (m > 0 ? CA_MORALE_GOOD : CA_MORALE_BAD)];
  if (icon == nullptr) return;
  const int start = small ? x1 : x1 + 30;
  const int step = Calculate_Squish_Step(start, x2, n, kProdSpacing);
  for (int i = 0; i < n; ++i) {
    Draw(static_cast<std::int16_t>(start + i * step),
         static_cast<std::int16_t>(y + (small ? 1 : 2)), icon);
  }
}

// Title with the colony's kind and name once an occupation policy is set, else a blinking red
// prompt to choose one. Only one status is shown, blockade before plague before population boom.
void Draw_Header(int colony_index) {
  const s_colony& c = colony[colony_index];
  char text[160];
  const char* name = Get_Planet_Name(c.planet);
  if (c.occupation_policy != 0) {
    std::snprintf(text, sizeof text, Z_Strings(ZS_COLONY_TITLE), Colony_Type(colony_index), name);
    Set_Colony_Font_To(4);
  } else {
    std::snprintf(text, sizeof text, Z_Strings(ZS_CHOOSE_OCCUPATION), name);
    Set_Colony_Font_To_Red(4, Blink() ? 1 : 0);
  }
  Set_Font_Spacing(2);
  Print_Centered(320, 0, text);
  Set_Font_Spacing(1);
  const char* status = nullptr;
  if (Blockaded(colony_index)) {
    status = Z_Strings(ZS_BLOCKADED);
    Set_Colony_Font_To_Red(2, Blink() ? 1 : 0);
  } else if (Event_Check_Plague(colony_index)) {
    status = Z_Strings(ZS_PLAGUE);
    Set_Colony_Font_To_Red(2, Blink() ? 1 : 0);
  } else if (Event_Check_Population_Boom(colony_index)) {
    status = Z_Strings(ZS_POPULATION_BOOM);
    Set_Colony_Font_To(2);
  }
  if (status != nullptr) Print(0, 0, status);
  // The population line adds whole units of the growth stores to the placed units: 5 placed and
  // stores summing 2350 print 7 and 350, followed by this turn's growth.
  int g = 0, growth = 0;
  for (int i = 0; i < NUM_RACE_CODES; ++i) {
    g += c.growth_store[i];
    growth += c.growth_this_turn[i];
  }
  int placed = 0;
  // Only assigned units count as placed, up to the population and the array size.
  for (int u = 0; u < c.population && u < MAX_POPULATION_UNITS; ++u) {
    placed += Pop_Assigned(c.pop_unit[u]) ? 1 : 0;
  }
  std::snprintf(text, sizeof text, Z_Strings(ZS_POPULATION_LINE), placed + g / 1000,
                std::abs(g % 1000), growth);
  Set_Colony_Font_To(2);
  Print_Right(638, 3, text);
}

}  // namespace

// Design-slot products past the slots count as none; the doom star and new-design products have
// their own shown slots; other products give -1.
int Product_Design_Slot_Shown(int code) {
  if (Is_Design_Slot_Product(code)) {
    const int slot = Product_Design_Slot(code);
    return slot < NUM_DESIGN_SLOTS ? slot : -1;
  }
  if (code == PRODUCT_DOOM_STAR) return SCRATCH_DESIGN_SLOT;
  if (code == PRODUCT_NEW_DESIGN) return NEW_DESIGN_SHOWN_SLOT;
  return -1;
}

// Picks the picture by product, testing in order housing, androids, spy, the four special ships,
// buildings, ship records, then design slots; a code matching none draws nothing. Transports,
// colony and outpost ships use ship_y, freighters y.
void Draw_Product_Picture(int code, int owner, const Product_Picture_Places& at) {
  const int x = at.x, y = at.y, ship_y = at.ship_y, bottom = at.bottom;
  auto centred = [](int cx, int cy, std::uint8_t* p) {
    if (p != nullptr) Draw_Centered(cx, cy, p);
  };
  const int slot = Product_Design_Slot_Shown(code);
  if (code == PRODUCT_HOUSING) {
    Draw_Building_With_Bottom_Centered(x + 1, bottom, house_pictures[1], 5, 5);
  } else if (code == PRODUCT_ANDROID_FARMER || code == PRODUCT_ANDROID_WORKER ||
             code == PRODUCT_ANDROID_SCIENTIST) {
    centred(x, y, Cached_Entry(RACEICON_ARCHIVE, 169));
  } else if (code == PRODUCT_SPY) {
    const int race = owner >= 0 && owner < MAX_PLAYERS ? player[owner].race : 0;
    centred(x, y, Cached_Entry(RACEICON_ARCHIVE, Spy_Anim(race)));
  } else if (code == PRODUCT_TRANSPORT) {
    Remap_Draw_Owner_Ship_Centered(x, ship_y, owner, TRANSPORT_PICTURE);
  } else if (code == PRODUCT_COLONY_SHIP) {
    Remap_Draw_Owner_Ship_Centered(x, ship_y, owner, COLONY_SHIP_PICTURE);
  } else if (code == PRODUCT_OUTPOST_SHIP) {
    Remap_Draw_Owner_Ship_Centered(x, ship_y, owner, OUTPOST_SHIP_PICTURE);
  } else if (code == PRODUCT_FREIGHTERS) {
    Remap_Draw_Owner_Ship_Centered(x, y, owner, FREIGHTER_PICTURE);
  } else if (Is_Building_Product(code)) {
    const int entry = Satellite_Picture_Entry(code);
    // Orbital buildings with a satellite picture are drawn as stations at station_y; every other
    // building stands on bottom.
    if (entry >= 0 && buildings[code].bldg_class == BUILDING_CLASS_ORBITAL) {
      centred(x, at.station_y, Cached_Entry(COLONY_ARCHIVE, entry));
    } else {
      Draw_Building_With_Bottom_Centered(x + 1, bottom, code, 5, 5);
    }
  } else if (Is_Ship_Record_Product(code)) {
    Remap_Draw_Ship_Centered(x, y, Product_Ship(code));
  } else if (slot >= 0 && owner >= 0 && owner < MAX_PLAYERS) {
    Remap_Draw_Owner_Ship_Centered(x, y, owner, player[owner].design[slot].picture);
  }
}

namespace {

void Draw_Current_Production(int colony_index) {
  const s_colony& c = colony[colony_index];
  const int head = c.queue[0];
  // The picture is clipped to the production box at the right of the strip.
  Set_Window(517, 17, 639, 158);
  Clip_On();
  Draw_Product_Picture(head, c.owner, {578, 77, 57, 78, 106});
  Clip_Off();
  Reset_Window();
  if (c.autobuild != 0) {
    Set_Colony_Font_To(1);
    Set_Highlight_Colors_On();
    Print_Centered(578, 28, Z_Strings(ZS_AUTO_BUILD_LABEL));
    Set_Normal_Colors_On();
  }
  // An empty queue builds nothing: no gauge, name or time to show.
  if (head == PRODUCT_EMPTY) return;
  const std::int32_t cost = Colony_Current_Product_Cost(colony_index);
  // A bought head shows a full gauge; otherwise the stored production.
  Draw_Colony_PC_Bar(606, 43, static_cast<int>(cost),
                     c.production_bought != 0 ? static_cast<int>(cost) : c.production_stored);
  Set_Colony_Font_To(1);
  Squeeze_Print(522, 38, Selection_Name(static_cast<std::int16_t>(head)), 112);
  const int turns = Calculate_Current_Production_Turn_Count(colony_index);
  char form[40], text[40];
  // Count_Form picks the wording for the number of turns.
  std::snprintf(text, sizeof text, Count_Form(Z_Strings(ZS_TURNS), turns, form, sizeof form),
                turns);
  // The turns stand over the product's picture.
  Set_Colony_Font_To_Shadowed(0);
  Print_Right(624, 103, text);
  Set_Colony_Font_To(0);
}

// The leader's portrait is drawn in the main screen's colours, which the
// landscape's palette may have replaced: each in its nearest colour here.
void Draw_Leader_Portrait(std::uint8_t* portrait) {
  if (Take_Main_Screen_Remap_Colors()) {
    Remap_Draw(550, 357, portrait);
  } else {
    Draw(550, 357, portrait);
  }
}

// The leader is the star's colony leader for the colony's owner; with none, or an owner or planet
// out of range, neither frame nor portrait is drawn. While an assigned leader is still on the way
// the arrival turns show, else the name on a darkened strip.
void Draw_Leader(int colony_index) {
  const int p = colony[colony_index].planet;
  const int owner = colony[colony_index].owner;
  if (p < 0 || p >= MAX_PLANETS || owner < 0 || owner >= MAX_PLAYERS) return;
  const int leader = star[planet[p].star].colony_leader[owner];
  if (leader < 0 || leader >= NUM_LEADERS) return;
  if (C_Anims[CA_LEADER_FRAME] != nullptr) Draw(544, 351, C_Anims[CA_LEADER_FRAME]);
  if (C_Anims[CA_LEADER_PORTRAIT] != nullptr) Draw_Leader_Portrait(C_Anims[CA_LEADER_PORTRAIT]);
  Set_Colony_Font_To(2);
  const s_leader& l = leaders[leader];
  if (l.eta > 0 && l.status == LEADER_STATUS_ASSIGNED) {
    char text[40];
    std::snprintf(text, sizeof text, Z_Strings(ZS_ARRIVES_IN), l.eta);
    Print_Centered(586, 433, text);
  } else {
    _Darken_Fill(550, 433, 623, 442);
    // The name field is copied into a zeroed buffer one byte longer, so a name filling the whole
    // field still ends.
    char name[sizeof l.name + 1] = {};
    std::memcpy(name, l.name, sizeof l.name);
    Print_Centered(586, 433, name);
  }
}

// Only the first set of military, satellite, building and unit is printed; military 0 reads
// infantry, any other tanks. The darkened box is the text width plus 20, centred on x 319.
void Print_Scanned_String(int colony_index) {
  char text[160] = {};
  const s_colony& c = colony[colony_index];
  if (scanned_military >= 0) {
    std::snprintf(text, sizeof text, Z_Strings(ZS_UNIT_COUNT),
                  scanned_military == 0 ? c.infantry : c.tanks,
                  Military_Name(c.owner, scanned_military));
  } else if (scanned_satellite >= 0) {
    std::snprintf(text, sizeof text, "%s", Satellite_Name(scanned_satellite));
  } else if (scanned_bldg_C >= 0 && scanned_bldg_R >= 0) {
    std::snprintf(text, sizeof text, "%s",
                  CR_Building_Name(colony_bldgs[scanned_bldg_C][scanned_bldg_R]));
  } else if (scanned_pop >= 0 && scanned_colony >= 0) {
    Colony_Pop_String(scanned_colony, scanned_pop, text, sizeof text);
  }
  if (text[0] == 0) return;
  Set_Colony_Font_To(3);
  const int width = Get_String_Width(text) + 20;
  _Darken_Fill(319 - width / 2, 463, 319 + width / 2, 478);
  Print_Centered(319, 467, text);
}

}  // namespace

void Draw_Colony_Prod(int colony_index, int kind, int x1, int y, int x2, int spacing) {
  Draw_Prod_Row(colony_index, kind, x1, y, x2, spacing, false);
}

void Draw_Colony_Wee_Prod(int colony_index, int kind, int x1, int y, int x2, int spacing) {
  Draw_Prod_Row(colony_index, kind, x1, y, x2, spacing, true);
}

void Draw_Info_Morale(int colony_index, int x1, int y, int x2) {
  Draw_Morale_Row(colony_index, x1, y, x2, false);
}

void Draw_Info_Wee_Morale(int colony_index, int x1, int y, int x2) {
  Draw_Morale_Row(colony_index, x1, y, x2, true);
}

// The gauge's frame is progress over cost on a scale of 50, with the divisor at least 1000: cost
// 400 and progress 200 give frame 10. Progress beyond cost is capped.
void Draw_Colony_PC_Bar(int x, int y, int cost, int progress) {
  const int g = std::max(cost, 1000);
  const int p = std::min(cost, progress);
  if (C_Anims[CA_GAUGE] != nullptr) {
    Set_Animation_Frame(C_Anims[CA_GAUGE], static_cast<std::int16_t>(p * 50 / g));
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), C_Anims[CA_GAUGE]);
  }
  if (C_Anims[CA_GAUGE_TOP] != nullptr) {
    // For cost 400 and progress 200 the top piece takes frame (200 - 400)*50/1000 + 50 = 40 and y
    // + 12 - 8 - 25 + 10 = y - 11.
    const int frame = (p - cost) * 50 / g + 50;
    const int top = y + ((cost - p) * 64) / g + (p - g) * 10 / g - cost * 64 / g + 10;
    Set_Animation_Frame(C_Anims[CA_GAUGE_TOP], static_cast<std::int16_t>(frame));
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(top), C_Anims[CA_GAUGE_TOP]);
  }
}

void Draw_Colony_Screen() {
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return;
  const int c = colony_handle;
  Set_Page_Off();
  // A screen-wide full redraw request also rebuilds the background here; the flag itself is left
  // set.
  if (FULL_DRAW_SCREEN_FLAG != 0) colony_full_draw = 1;
  // The full draw builds the static layers (landscape, frame, roads, darkened strip, system pane,
  // buildings) and saves them as the back page; other frames restore that page and redraw only the
  // buildings.
  if (colony_full_draw != 0) {
    Fill(0, 0, 639, 479, 0);
    if (C_Anims[CA_LANDSCAPE] != nullptr) Draw(0, 0, C_Anims[CA_LANDSCAPE]);
    if (C_Anims[CA_FRAME] != nullptr) Draw(0, 0, C_Anims[CA_FRAME]);
    Draw_Road_List();
    _Darken_Fill(0, 0, 639, kStripBottom);
    std::uint8_t* strip =
        C_Anims[colony_field_mode == FIELD_MODE_CARRYING ? CA_STRIP_CARRYING : CA_STRIP];
    if (strip != nullptr) Draw(0, 0, strip);
    Set_Colony_Font();
    Draw_Col_Sys_Disp(7, 24);
    Draw_Colony_Bldgs();
    Copy_Off_To_Back();
    colony_full_draw = 0;
  } else {
    Copy_Back_To_Off();
    Draw_Colony_Bldgs();
  }
  // The stations are not kept in the back page: a box over the screen
  // hides them.
  Draw_Colony_Satellites();
  // Everything below is drawn over the restored page on every frame.
  Draw_Troop_Row(c, false);
  Draw_Leader(c);
  for (int kind = 0; kind < 4; ++kind) {
    Draw_Colony_Prod(c, kind, kProdX1, kProdRowY[kind], kProdX2, kProdSpacing);
  }
  Set_Colony_Font_To(1);
  for (int j = 0; j < JOB_ROWS; ++j) {
    Do_Colony_Info_Pop_Stuff_For_Pop(c, j, POP_ROW_DRAW, JOB_ROW_X1, JOB_ROW_Y + JOB_ROW_STEP * j,
                                     JOB_ROW_X2, true, nullptr, nullptr, nullptr, nullptr);
  }
  Draw_Info_Morale(c, kMoraleX1, kMoraleY, kMoraleX2);
  Draw_Header(c);
  Draw_Current_Production(c);
  Draw_Col_Sys_Disp_Last_Scanned(7, 24);
  Print_Scanned_String(c);
  // While carrying, the cluster and the pointer's picture go on last, above every other layer.
  if (colony_field_mode == FIELD_MODE_CARRYING) {
    Draw_Cluster(Pointer_X(), Pointer_Y());
    std::uint8_t* p = Colony_Pointer_Picture();
    if (p != nullptr) Draw(Pointer_X(), Pointer_Y(), p);
  }
  Cycle_Palette_Color(255, 19, 16, 9, 32, 40, 21, 2);
}
