// Request and turn-done lights of multiplayer games, and the popup that
// answers a diplomacy request.
#include "game/mainscreen/panel/lights.h"

#include <algorithm>
#include <cstdio>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/main_pictures.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Indexed by banner colour (banner & 7), not by player. The value advances once for each drawn
// request light and is zeroed by Reset_Lights.
std::uint8_t diplo_lights_anim_frame[8];

namespace {

// Request lights run leftward from x 506, and done lights run rightward from x 73, both on row y
// 5.
constexpr int kRequestRight = 506;
constexpr int kDoneLeft = 73;
constexpr int kLightsY = 5;
// While more than one human still has to finish, done lights are forced to this animation frame.
constexpr int kWaitingFrame = 5;
// These are picture numbers in MAIN_PICTURES_ARCHIVE, loaded into screen_seg while a popup is
// open.
constexpr int kPopupBackground = 15, kAcceptButton = 16, kRefuseButton = 17, kWaitButton = 18;
constexpr int kTextFont = 4;

// The popup's pictures, its top-left corner (a, b) within the map window, and the requesting
// player. The struct is cleared when the popup closes and on module reset, so Draw_Popup then
// draws only the mini main screen.
struct Popup {
  std::uint8_t* background = nullptr;
  std::uint8_t* accept = nullptr;
  std::uint8_t* refuse = nullptr;
  std::uint8_t* wait = nullptr;
  int a = 0, b = 0;
  int requester = -1;
};
Popup popup;

// Uses the width (ddx) of the first light picture. A result of 0 means no light pictures are
// loaded, and it stops both rows of lights from drawing.
int Light_Spacing() {
  if (player_lights_seg[0] == nullptr) return 0;
  return Picture_Header(player_lights_seg[0]).ddx;
}

// Only the low three bits of the banner are used, so one of eight pictures is chosen.
std::uint8_t* Light(int player_index) {
  return player_lights_seg[player[player_index].banner & 7];
}

// Serves both as the auto function and as the input loop's redraw. The text of the diplomacy
// request, with the requester's emperor and race names, is drawn in a four-colour ramp from the
// requester's banner colour, 39 and 60 pixels into the popup.
void Draw_Popup() {
  Draw_Mini_Main_Screen();
  if (popup.background == nullptr) return;
  const int x = popup.a + MAP_SCREEN_ORIGIN, y = popup.b + MAP_SCREEN_ORIGIN;
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), popup.background);
  const int p = popup.requester;
  if (p < 0 || p >= MAX_PLAYERS) return;
  char text[120];
  std::snprintf(text, sizeof text, Q_Message(QS_DIPLOMACY_REQUEST), player[p].emperor_name,
                player[p].race_name);
  const int color = main_palette_player_colors[player[p].banner & 7];
  std::uint8_t ramp[8];
  Get_Qov_Font_Colors(kTextFont, color, color + 3, ramp);
  Set_Font_Style(kTextFont, ramp);
  Print(x + 39, y + 60, text);
}

void Reset_Lights() {
  for (auto& f : diplo_lights_anim_frame) f = 0;
  popup = {};
}

Module_Reset_Registration reset_lights("player lights", Reset_Lights);

}  // namespace

// In hot-seat games, a status of 1 counts as finished. Any game type other than hot-seat, network
// or modem never reports a finished turn.
bool Player_Turn_Finished(int player_index) {
  if (game_type == GAME_HOTSEAT) return Hotseat_Player_Status(player_index) == 1;
  if (game_type == GAME_NETWORK || game_type == GAME_MODEM)
    return Net_Player_Turn_Done(player_index);
  return false;
}

void Draw_Diplomacy_Request_Lights() {
  const int spacing = Light_Spacing();
  if (spacing == 0) return;
  // Bit p is set for each human p who is requesting a talk.
  const std::uint8_t bits = Humans_Requesting_Diplomacy();
  int k = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (((bits >> p) & 1) == 0) continue;
    ++k;
    // The light picture's own frame is saved and restored around drawing. Each banner colour
    // therefore animates on its own counter without changing the frame the done lights see. The
    // max(1, …) keeps the modulo from dividing by zero.
    std::uint8_t* light = Light(p);
    const int color = player[p].banner & 7;
    const std::int16_t own_frame = Picture_Header(light).current_frame;
    const int frames = std::max<int>(1, Picture_Header(light).total_frames);
    Set_Animation_Frame(light, diplo_lights_anim_frame[color]);
    // The k-th requester is drawn at 506 - k x spacing. With a spacing of 20, the first sits at
    // 486 and the second at 466.
    Draw(static_cast<std::int16_t>(kRequestRight - k * spacing), kLightsY, light);
    diplo_lights_anim_frame[color] =
        static_cast<std::uint8_t>((diplo_lights_anim_frame[color] + 1) % frames);
    Set_Animation_Frame(light, own_frame);
  }
}

void Draw_Player_Done_Lights() {
  const int spacing = Light_Spacing();
  if (spacing == 0) return;
  int finished = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) finished += Player_Turn_Finished(p);
  // Counts finished players against the remaining humans less one. With 4 humans left, 3 finished
  // sets last_to_play, and the lights keep their current frame. With 2 finished, each light is set
  // to frame 5, and that frame stays set on the picture.
  const bool last_to_play = finished >= Get_N_Remaining_Humans() - 1;
  int k = 0;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    if (!Player_Turn_Finished(p)) continue;
    std::uint8_t* light = Light(p);
    if (!last_to_play) Set_Animation_Frame(light, kWaitingFrame);
    Draw(static_cast<std::int16_t>(kDoneLeft + k * spacing), kLightsY, light);
    ++k;
  }
}

// Shows the map once as a still page, then runs a modal popup until the local human accepts,
// refuses or defers. The result is one of DIPLOMACY_ACCEPT, REFUSE or WAIT.
int Do_Reply_To_Diplomacy_Request(int requester) {
  Clear_Fields();
  Set_Main_Screen_Fields_To_Null();
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Copy_Off_To_Back();
  Toggle_Pages();
  Set_Refresh_Stencil();
  temp_string[0] = 0;
  screen_data[0] = static_cast<std::int16_t>(requester);
  // Push_Block marks screen_seg, so the four pictures loaded next are released again by the
  // Pop_Block at the end.
  Push_Block(screen_seg);
  popup.requester = requester;
  popup.background = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, kPopupBackground, screen_seg);
  popup.accept = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, kAcceptButton, screen_seg);
  popup.refuse = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, kRefuseButton, screen_seg);
  popup.wait = Far_Reload_Next(MAIN_PICTURES_ARCHIVE, kWaitButton, screen_seg);
  const s_animation_header h = Picture_Header(popup.background);
  // Centres the popup in the map window. For example, a window 500 wide and a popup 400 wide give
  // a = 50.
  popup.a = (MAP_WINDOW_WIDTH - h.ddx) / 2;
  popup.b = (MAP_WINDOW_HEIGHT - h.ddy) / 2;
  const int a = popup.a, b = popup.b;
  const int accept = Add_Button_Field(a + 85, b + 111, "", popup.accept, "A", SOUND_BUTTON_CLICK);
  const int refuse = Add_Button_Field(a + 209, b + 111, "", popup.refuse, "I", SOUND_BUTTON_CLICK);
  const int wait = Add_Button_Field(a + 336, b + 111, "", popup.wait, "W", SOUND_BUTTON_CLICK);
  Add_Hidden_Field(a + MAP_SCREEN_ORIGIN, b + MAP_SCREEN_ORIGIN, a + MAP_SCREEN_ORIGIN + h.ddx,
                   b + MAP_SCREEN_ORIGIN + h.ddy, "", 0);
  // A silent field covers the popup itself, and a field over the whole 640 x 480 screen plays the
  // window-click sound.
  Add_Hidden_Field(0, 0, 639, 479, "", SOUND_WINDOW_CLICK);
  Assign_Auto_Function(Draw_Popup, 1);
  // Each button explains itself, the rest of the screen the request; the
  // regions are kept from the popup's corner.
  const int ox = a + MAP_SCREEN_ORIGIN, oy = b + MAP_SCREEN_ORIGIN;
  s_help_list buttons[3];
  const int button_fields[3] = {accept, refuse, wait};
  for (int i = 0; i < 3; ++i) {
    // The help rectangles are stored relative to the popup's corner (ox, oy), together with that
    // corner.
    const s_fields& f = fields[button_fields[i]];
    buttons[i] = {0, static_cast<std::int16_t>(f.xmin - ox), static_cast<std::int16_t>(f.ymin - oy),
                  static_cast<std::int16_t>(f.xmax - ox), static_cast<std::int16_t>(f.ymax - oy)};
  }
  Set_Diplomacy_Request_Help_List(buttons, ox, oy);
  // running_inner_screen is set to the talk-request screen for the loop and restored afterwards.
  const std::int16_t outer_inner_screen = running_inner_screen;
  running_inner_screen = INNER_SCREEN_TALK_REQUEST;
  int choice = 0;
  Run_Input_Loop(1, [&](int field) {
    if (field == accept) choice = DIPLOMACY_ACCEPT;
    if (field == refuse) choice = DIPLOMACY_REFUSE;
    if (field == wait) choice = DIPLOMACY_WAIT;
    if (choice != 0) return Loop_Step::kLeave;
    Set_Page_Off();
    Draw_Popup();
    return Loop_Step::kPresent;
  });
  // The answer's frame is waited out as well.
  Release_Time(1);
  running_inner_screen = outer_inner_screen;
  Deactivate_Auto_Function();
  // The popup is cleared before Pop_Block releases its pictures, so no pointer into the freed
  // block remains.
  popup = {};
  Pop_Block(screen_seg);
  Install_Main_Screen_Help();
  // Forces a full redraw of the main screen after the popup closes.
  FULL_DRAW_SCREEN_FLAG = 1;
  already_faded_into_main_screen = 0;
  return choice;
}

bool Check_For_Diplomacy_Request() {
  bool answered = false;
  // Each human can ask once per pass; the loop ends with the requests.
  for (int n = 0; n < MAX_PLAYERS; ++n) {
    const int requester = Human_Requesting_Diplomacy();
    if (requester < 0 || requester >= MAX_PLAYERS) break;
    // From the second request onwards, the main screen is faded in again before the next popup.
    if (answered) Fade_Into_Main_Screen();
    switch (Do_Reply_To_Diplomacy_Request(requester)) {
      case DIPLOMACY_ACCEPT:
        force_main_screen_fade = 1;
        Accept_Diplomacy_Request(requester);
        break;
      case DIPLOMACY_REFUSE:
        Refuse_Diplomacy_Request(requester);
        break;
      // Covers DIPLOMACY_WAIT and any other value.
      default:
        Tell_Diplomacy_Requester_To_Wait(requester);
        break;
    }
    answered = true;
  }
  return answered;
}
