// The troop popup over the colony screen: the colony's ground defence in the
// form of the ground-combat screen's summary box -- the best equipment, the
// race and leader terms, and a column for tanks, infantry and militia (even
// when the colony has none of them) -- until the player gives any input.
#include <string>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/ground/ground.h"
#include "game/combat/screens/ground_summary.h"
#include "game/combat/screens/screen_art.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"

namespace {

constexpr int kFrameX = 2, kFrameY = 329;
constexpr int kDarkX1 = 3, kDarkY1 = 330, kDarkY2 = 473;
constexpr int kLineX = 11, kLineY = 339, kLineStep = 11;
constexpr int kLineStyle = 2;
constexpr int kTotalsStyle = 1;
constexpr int kStrengthY = 465, kHitsY = 456, kCountY = 447, kPictureY = 446;
// The frame picture's width when the archive has none.
constexpr int kDefaultFrameWidth = 261;
// Columns of the popup: tanks, infantry, militia.
constexpr int kColumns = 3;

std::uint8_t troop_full_draw;

// The colony on the planet at screen_data, -1 none.
int Popup_Colony() {
  const int p = Planet_Index(screen_data[0], screen_data[1]);
  if (p < 0 || p >= MAX_PLANETS) return -1;
  const int c = planet[p].colony;
  return c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0 ? c : -1;
}

// The popup's own copies of the ground-combat screen's box printers, at the
// popup's places: the best equipment (the number of lines printed), the race
// and leader terms below them, both together, and a column a kind of unit.
int Print_Popup_Best_Summary(const s_ground_combat_info& side, int y, int width) {
  return Print_Summary_Lines(Best_Summary_Lines(side), kLineX, y, width, kLineStep);
}

void Print_Popup_Race_Summary(const s_ground_combat_info& side, int y, int width) {
  Print_Summary_Lines(Race_Summary_Lines(side), kLineX, y, width, kLineStep);
}

void Print_Popup_Data(const s_ground_combat_info& side, int width) {
  Set_Colony_Font_To(kLineStyle);
  const int n = Print_Popup_Best_Summary(side, kLineY, width);
  Print_Popup_Race_Summary(side, kLineY + kLineStep * n, width);
}

void Print_Popup_Troop_Totals(const s_ground_combat_info& side, int width) {
  const int owner = side.owner;
  for (int k = 0; k < kColumns; ++k) {
    const int x = kFrameX + (width / 4) * (k + 1);
    Set_Colony_Font_To_Player(kTotalsStyle, owner);
    const std::string strength = Summary_Strength_Text(side, k);
    Print_Centered(x, kStrengthY, strength.c_str());
    Print_Centered(x, kHitsY, Summary_Hits_Text(side, k).c_str());
    Print_Centered(x, kCountY, Summary_Count_Text(side, k).c_str());
    std::uint8_t* picture =
        Combat_Screen_Picture(RACEICON_ARCHIVE, Player_Troop_Anim(owner, k, player[owner].race));
    if (picture != nullptr) Draw_Bottom_Centered(x, kPictureY, picture);
  }
}

// The troops' pictures come from the shared cache as they are drawn: there
// is nothing to load beforehand.
[[maybe_unused]] void Load_Troop_Anims() {}

void Draw_Troop_Popup() {
  Set_Page_Off();
  if (troop_full_draw == 0) return;
  Invoke_Saved_Auto_Function();
  Set_Page_Off();
  std::uint8_t* frame = Combat_Screen_Picture(COLGCBT_ARCHIVE, COLGCBT_SUMMARY_FRAME);
  const int width = frame != nullptr ? Picture_Header(frame).ddx : kDefaultFrameWidth;
  _Darken_Fill(kDarkX1, kDarkY1, width + 1, kDarkY2);
  if (frame != nullptr) Draw(kFrameX, kFrameY, frame);
  const int c = Popup_Colony();
  if (c >= 0) {
    s_ground_combat_info side{};
    Compute_Colony_Ground_Combat_Info(c, &side);
    Print_Popup_Data(side, width - 18);
    Print_Popup_Troop_Totals(side, width);
  }
  Copy_Off_To_Back();
  troop_full_draw = 0;
}

void Add_Popup_Fields() {
  Clear_Fields();
  Add_Hidden_Field(0, 0, 639, 479, "", 0);
}

// The fields again each frame (the same one).
void Update_Popup_Fields() {
  Add_Popup_Fields();
}

}  // namespace

void Troop_Popup() {
  troop_full_draw = 1;
  Save_Help_List();
  Save_Auto_Function();
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Troop_Popup, 1);
  Set_Troop_Popup_Help_List();
  Draw_Troop_Popup();
  Set_Refresh_Stencil();
  Add_Popup_Fields();
  _TOGGLE_PAGES();
  Run_Input_Loop(
      1,
      [](int field) {
        if (field != 0) return Loop_Step::kLeave;
        if (FULL_DRAW_SCREEN_FLAG != 0) {
          troop_full_draw = 1;
          FULL_DRAW_SCREEN_FLAG = 0;
          Set_Troop_Popup_Help_List();
        }
        Draw_Troop_Popup();
        Update_Popup_Fields();
        return Loop_Step::kPresent;
      },
      Page_Toggle::kWithUpdate, Input_End::kLeave);
  Clear_Fields();
  Deactivate_Help_List();
  Restore_Auto_Function();
  Restore_Help_List();
}
