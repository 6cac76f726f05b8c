// The colony pictures: the table loaded with the screen, the colonist and
// troop pictures, the colony colour sets, the palette and the pointer
// picture of carried colonists.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/picture_palette.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/terms.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/main_pictures.h"
#include "game/model/player.h"
#include "game/model/research/application_ids.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"

// Indexed by the CA_ values and by the bare slot numbers in kAnimSources; an entry stays null
// until Load_Colony_Screen_Seg fills it, and stays null when its archive is missing.
std::uint8_t* C_Anims[C_ANIMS_COUNT];
// Carved from global_screen_seg by Load_Colony_Anims; if that returns early, the pointer is left
// as it was.
std::uint8_t* colony_swap_bitmap;
std::uint8_t* colony_pointer_bitmap;

namespace {

// The colony picture whose palette holds the colours of the colonists' pictures.
constexpr int kColonistColorsEntry = 50;
// Fixed RACEICON_ARCHIVE entries for native and android colonists, used by Colony_Pop_Anim outside
// the per-race blocks.
constexpr int kAndroidPicture = 169;
constexpr int kNativePicture = 170;
// A leader's portrait is read from entry kPortraitBase plus that leader's portrait number.
constexpr int kPortraitBase = 21;
constexpr const char* kPortraitArchive = "OFFICER.LBX";

// Only a stored pointer: Set_Colony_Pointer_Picture sets it, Colony_Pointer_Picture returns it,
// and a reset clears it.
std::uint8_t* pointer_picture;
// The main screen's colours, read from its frame with a leader's portrait
// (the frame itself is not loaded for them).
Picture_Palette_Bytes main_screen_colors;
// True only after Load_Colony_Screen_Seg has read the main frame's palette into
// main_screen_colors; Take_Main_Screen_Remap_Colors refuses without it.
bool main_screen_colors_read;

// Load_Colony_Screen_Seg calls this first, so no picture or main-screen colours from a previous
// colony survive into the next load.
void Reset_Pictures() {
  std::fill(std::begin(C_Anims), std::end(C_Anims), nullptr);
  pointer_picture = nullptr;
  main_screen_colors.fill(0);
  main_screen_colors_read = false;
}
Module_Reset_Registration colony_pictures_reset("colony pictures", Reset_Pictures);

// One table row: the C_Anims slot n is filled from entry of archive.
struct s_anim_source {
  int n;
  const char* archive;
  int entry;
};
// Loaded in this order into screen_seg; slots 2, 11, 12, 16-18, 25-29 and 31 are never filled, and
// CA_LANDSCAPE and CA_LEADER_PORTRAIT are loaded separately after the table.
constexpr s_anim_source kAnimSources[] = {
    {CA_FRAME, COLONY2_ARCHIVE, COLONY_FRAME_ENTRY},
    {CA_STRIP, COLPUPS_ARCHIVE, 5},
    {CA_STRIP_CARRYING, COLPUPS_ARCHIVE, 6},
    {CA_MORALE_GOOD, COLONY2_ARCHIVE, 16},
    {CA_MORALE_BAD, COLONY2_ARCHIVE, 17},
    {7, COLONY2_ARCHIVE, 18},
    {CA_SMALL_MORALE_GOOD, COLONY2_ARCHIVE, 43},
    {CA_SMALL_MORALE_BAD, COLONY2_ARCHIVE, 44},
    {10, COLONY2_ARCHIVE, 45},
    {13, COLONY2_ARCHIVE, 50},
    {CA_PLANET_SUMMARY_FRAME, COLONY2_ARCHIVE, 51},
    {CA_CARRIED_FRAME, COLONY2_ARCHIVE, 52},
    {CA_BUILD_QUEUE_BUTTON, COLPUPS_ARCHIVE, 1},
    {CA_BUY_BUTTON, COLPUPS_ARCHIVE, 2},
    {CA_RETURN_BUTTON, COLPUPS_ARCHIVE, 4},
    {22, COLPUPS_ARCHIVE, 7},
    {23, COLPUPS_ARCHIVE, 8},
    {CA_TRANSPORT_BUTTON, COLPUPS_ARCHIVE, 9},
    {CA_LEADER_BUTTON, COLPUPS_ARCHIVE, 21},
    {CA_LEADER_FRAME, COLPUPS_ARCHIVE, 22},
    {CA_GAUGE_TOP, "COLONY.LBX", 17},
    {CA_GAUGE, "COLONY.LBX", 18},
};

// An invalid index gives race 0; otherwise the player's race is folded into the stock races.
int Owner_Picture_Race(int player_index) {
  if (player_index < 0 || player_index >= MAX_PLAYERS) return 0;
  return player[player_index].race % NUM_STOCK_RACES;
}

// Each three-colour set becomes the start of an eight-entry font ramp in Set_Set.
constexpr std::uint8_t kStandard[3] = {245, 253, 252};
// The darkest of the screen's text colours, under shadowed lines.
constexpr std::uint8_t kShadow = 244;
constexpr std::uint8_t kDimShades[3] = {244, 249, 248};
constexpr std::uint8_t kBright[3] = {244, 133, 132};
// kHighlight and kRed are already full eight-entry ramps and are passed unchanged.
constexpr std::uint8_t kHighlight[8] = {228, 229, 229, 229, 229, 229, 229, 229};
constexpr std::uint8_t kRed[8] = {236, 238, 237, 238, 238, 238, 238, 238};
// Row 0 or 1 is picked by the clamped k of Set_Colony_Font_To_Red.
constexpr std::uint8_t kRedSets[2][3] = {{236, 238, 237}, {236, 239, 238}};
// Indexed by a player's banner modulo 8.
constexpr std::uint8_t kBannerSets[8][3] = {{236, 238, 237}, {183, 187, 185}, {232, 234, 233},
                                            {83, 102, 100},  {245, 251, 249}, {154, 156, 155},
                                            {240, 242, 241}, {154, 156, 155}};

// The outline colour of unshadowed lines.
constexpr std::uint8_t kOutline = 80;

enum class Shadow { kNone, kDown };

// A colour set of three as the font's ramp, over a dark shadow below and
// to the right when asked.
void Set_Set(int style, const std::uint8_t (&set)[3], Shadow shadow = Shadow::kNone) {
  // The middle colour fills ramp entries 3..7; for example, kStandard gives 245, 253, 252, 253,
  // 253, 253, 253, 253.
  const std::uint8_t ramp[8] = {set[0], set[1], set[2], set[1], set[1], set[1], set[1], set[1]};
  // A shadowed line uses kShadow as its outline and the shadow-down style; an unshadowed line uses
  // kOutline and the plain style.
  if (shadow == Shadow::kDown) {
    Set_Outline_Color(kShadow, kShadow);
    Set_Font_Style_Shadow_Down(style, ramp);
  } else {
    Set_Outline_Color(kOutline, kOutline);
    Set_Font_Style(style, ramp);
  }
}

// The screen's standard colours, with its highlight and special colours.
void Set_Standard_Font(int style, Shadow shadow) {
  // Only this path also sets the highlight and special colours, so the other Set_Colony_Font_To_*
  // setters keep whichever of those were set last.
  Set_Set(style, kStandard, shadow);
  Set_Font_Highlight_Colors(kHighlight);
  Set_Font_Special_Colors(kRed);
}

}  // namespace

// Each bitmap needs its size plus 64 spare bytes; if global_screen_seg is null or too small,
// neither bitmap is allocated.
void Load_Colony_Anims() {
  if (global_screen_seg == nullptr) return;
  const std::int32_t size = Get_Bitmap_Size(SWAP_BITMAP_SIZE, SWAP_BITMAP_SIZE);
  if (Get_Remaining_Block_Space(global_screen_seg) < 2 * (size + 64)) return;
  colony_swap_bitmap = Allocate_Next_Block(global_screen_seg, size);
  colony_pointer_bitmap = Allocate_Next_Block(global_screen_seg, size);
  Create_Blank_Bitmap(SWAP_BITMAP_SIZE, SWAP_BITMAP_SIZE, colony_swap_bitmap);
  Create_Blank_Bitmap(SWAP_BITMAP_SIZE, SWAP_BITMAP_SIZE, colony_pointer_bitmap);
}

// The frame, when asked for, is loaded before the landscape, so it lies earlier in screen_seg.
// *frame is nulled first, so every early return leaves it null. For example, effective climate 2
// with planet picture 7 gives entry 2 * 3 + 7 % 3 = 7.
std::uint8_t* Load_Planet_Screen(std::uint8_t** frame) {
  if (frame != nullptr) *frame = nullptr;
  if (screen_seg == nullptr || Archive_Exists(LANDSCAPE_ARCHIVE) == 0) return nullptr;
  if (colony_handle < 0 || colony_handle >= MAX_COLONIES) return nullptr;
  if (frame != nullptr && Archive_Exists(COLONY2_ARCHIVE) != 0) {
    *frame = Far_Reload_Next(COLONY2_ARCHIVE, COLONY_FRAME_ENTRY, screen_seg);
  }
  const s_colony& c = colony[colony_handle];
  const int p = c.planet;
  // abs keeps a negative picture number within 0..LANDSCAPE_VARIANTS-1, and an invalid planet uses
  // variant 0.
  const int variant =
      p >= 0 && p < MAX_PLANETS ? std::abs(planet[p].picture) % LANDSCAPE_VARIANTS : 0;
  return Far_Reload_Next(LANDSCAPE_ARCHIVE, c.effective_climate * LANDSCAPE_VARIANTS + variant,
                         screen_seg);
}

bool Load_Colony_Screen_Seg() {
  Reset_Pictures();
  // Only these three archives are required; any other archive in kAnimSources is optional, and a
  // missing one leaves its slot null.
  for (const char* archive : {COLONY2_ARCHIVE, COLPUPS_ARCHIVE, LANDSCAPE_ARCHIVE}) {
    if (Archive_Exists(archive) == 0) return false;
  }
  for (const s_anim_source& s : kAnimSources) {
    if (Archive_Exists(s.archive) == 0) continue;
    C_Anims[s.n] = Far_Reload_Next(s.archive, s.entry, screen_seg);
  }
  // The ship buffers are carved from screen_seg after the table's pictures.
  Allocate_Ship_Buffers(screen_seg);
  const s_colony& c = colony[colony_handle];
  const int p = c.planet;
  // No frame is requested here because CA_FRAME already came from the table.
  C_Anims[CA_LANDSCAPE] = Load_Planet_Screen();
  const int star_index = p >= 0 && p < MAX_PLANETS ? planet[p].star : -1;
  const int owner = Colony_Handle_Owner();
  if (star_index >= 0 && star_index < MAX_STARS) {
    // A portrait is loaded only for the owner's valid leader of the colony's star, and only when
    // the portrait archive exists; otherwise the main-screen colours are not read, and
    // main_screen_colors_read stays false from the reset.
    const int leader = star[star_index].colony_leader[owner];
    if (leader >= 0 && leader < NUM_LEADERS && Archive_Exists(kPortraitArchive) != 0) {
      C_Anims[CA_LEADER_PORTRAIT] =
          Far_Reload_Next(kPortraitArchive, kPortraitBase + leaders[leader].portrait, screen_seg);
      main_screen_colors_read =
          Archive_Exists(MAIN_PICTURES_ARCHIVE) != 0 &&
          Read_Picture_Palette(MAIN_PICTURES_ARCHIVE, MAIN_FRAME_ENTRY, main_screen_colors);
    }
  }
  // Answers true even when optional pictures, the landscape or the portrait are missing.
  return true;
}

// Order matters: the base palette comes first, the landscape's palette is drawn over it, the glass
// remap is worked out from the result, and then all 256 colours are marked changed.
void Update_Colony_Palette() {
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  if (C_Anims[CA_LANDSCAPE] != nullptr) Draw_Palette(C_Anims[CA_LANDSCAPE]);
  // The darkened strips and the translucent colours go by this palette.
  Update_Glass_Remap_Colors();
  Set_Palette_Changes(0, 255);
}

void Set_Colony_Pointer_Picture(std::uint8_t* picture) {
  pointer_picture = picture;
  // Setting a pointer picture also replaces the mouse list with mouse_list_none.
  Set_Mouse_List(mouse_list_none, 1);
}

void Set_Colony_Font_To(int style) {
  Set_Standard_Font(style, Shadow::kNone);
}

// The standard colours over a dark shadow, for a line printed over a
// picture whose colours it cannot know (the product's turns).
void Set_Colony_Font_To_Shadowed(int style) {
  Set_Standard_Font(style, Shadow::kDown);
}

void Set_Colony_Font() {
  Set_Colony_Font_To(3);
}

void Set_Colony_Font_To_Player(int style, int player_index) {
  // An invalid player uses banner set 0.
  const int banner =
      player_index >= 0 && player_index < MAX_PLAYERS ? player[player_index].banner % 8 : 0;
  Set_Set(style, kBannerSets[banner]);
}

void Set_Colony_Font_To_Blue(int style, bool on) {
  Set_Set(style, on ? kBright : kStandard);
}

void Set_Colony_Font_To_Reg_Blue(int style, int k) {
  // k 0 gives the dim shades, k 1 the standard set, and any other k the bright set.
  Set_Set(style, k == 0 ? kDimShades : k == 1 ? kStandard : kBright);
}

void Set_Colony_Font_To_Red(int style, int k) {
  // Clamping sends any k below 0 to the first red set and any k above 1 to the second.
  Set_Set(style, kRedSets[std::clamp(k, 0, 1)]);
}

// Answers null for an invalid colony or unit. Natives and androids have fixed entries. Other units
// use their race block: the conquered picture is at +12, and otherwise the entry is 2 * job + 1
// with the job clamped to 0..2, so job 1 gives RACE_PICTURES * r + 3.
std::uint8_t* Colony_Pop_Anim(int colony_index, int unit) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES || unit < 0 ||
      unit >= MAX_POPULATION_UNITS) {
    return nullptr;
  }
  const std::uint32_t w = colony[colony_index].pop_unit[unit];
  const int code = Pop_Race(w);
  int entry = 0;
  if (code == RACE_CODE_NATIVE) {
    entry = kNativePicture;
  } else if (code == RACE_CODE_ANDROID) {
    entry = kAndroidPicture;
  } else {
    // The race code is used as a player index, so the picture follows that player's race, and a
    // code outside the players gives race 0.
    const int r = Owner_Picture_Race(code);
    entry = Pop_Conquered(w) ? RACE_PICTURES * r + 12
                             : RACE_PICTURES * r + 2 * std::clamp(Pop_Job(w), 0, 2) + 1;
  }
  return Cached_Entry(RACEICON_ARCHIVE, entry);
}

std::uint8_t* People_Anim(int race, int job) {
  // A negative race gives race 0; job clamping works as in Colony_Pop_Anim.
  const int r = race >= 0 ? race % NUM_STOCK_RACES : 0;
  return Cached_Entry(RACEICON_ARCHIVE, RACE_PICTURES * r + 2 * std::clamp(job, 0, 2) + 1);
}

std::uint8_t* Race_Conquered_Anim(int race) {
  const int r = race >= 0 ? race % NUM_STOCK_RACES : 0;
  return Cached_Entry(RACEICON_ARCHIVE, RACE_PICTURES * r + 12);
}

// Fails when entry 50 cannot be cached or carries no palette block; otherwise the remap colours
// are worked out from that picture's palette.
bool Take_Colonist_Remap_Colors() {
  std::uint8_t* p = Cached_Entry(COLONY2_ARCHIVE, kColonistColorsEntry);
  if (p == nullptr || Picture_Palette_Block(p) == nullptr) return false;
  Calculate_Picture_Remap_Colors(p);
  return true;
}

// Uses only the colours saved at load time; the main frame is not reloaded.
bool Take_Main_Screen_Remap_Colors() {
  if (!main_screen_colors_read) return false;
  Create_Picture_Remap_Palette(main_screen_colors.data(), picture_remap_color_list);
  return true;
}

// Kind 0 is infantry (7, or 8 with powered armour), and any other kind is tanks (9, or 10 with
// better tanks), the same offsets as Player_Troop_Anim.
int Military_Anim_Entry(int player_index, int kind) {
  const int r = Owner_Picture_Race(player_index);
  if (kind == 0) {
    return RACE_PICTURES * r + (Player_Has_Tech(APP_POWERED_ARMOR, player_index) ? 8 : 7);
  }
  return RACE_PICTURES * r + (Player_Has_Tech(APP_BETTER_TANKS, player_index) ? 10 : 9);
}

const char* Military_Name(int player_index, int kind) {
  if (kind == 0) {
    return Z_Strings(Player_Has_Tech(APP_POWERED_ARMOR, player_index) ? ZS_POWERED_INFANTRY
                                                                      : ZS_INFANTRY);
  }
  return Z_Strings(Player_Has_Tech(APP_BETTER_TANKS, player_index) ? ZS_HEAVY_TANKS : ZS_TANKS);
}

// For x1 0 and x2 100 with spacing 30: 4 icons give (100 - 10) / 4 = 22, 2 icons give 45, which
// caps at 30, and a step of 1 is widened to 2. A count of 0 or less gives 0.
int Calculate_Squish_Step(int x1, int x2, int count, int spacing) {
  if (count <= 0) return 0;
  // A row keeps a third of a step free at its end.
  const int step = std::max(1, (x2 - x1 - spacing / 3) / count);
  if (step >= spacing) return spacing;
  return step == 1 ? 2 : step;
}

std::uint8_t* Colony_Pointer_Picture() {
  return pointer_picture;
}
