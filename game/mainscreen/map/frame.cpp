// The main screen's frame: the background layer, the map contents, the
// per-frame redraw and the still screen that popups draw over.
#include <cstdio>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/map/view.h"
#include "game/mainscreen/panel/lights.h"
#include "game/mainscreen/panel/side_panel.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"
#include "game/model/map/scale.h"
#include "game/model/moveable_box.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

// Set nonzero to make the next Draw_Mini_Main_Screen skip copying the background to the back page;
// that call clears it again, so it affects one draw only.
std::int16_t dont_draw_main_screen_to_back;

namespace {

// The main pictures archive entry that Draw_Lights_Panels draws at both of its panel positions.
constexpr int kLightsPanelEntry = 13;
constexpr const char* kStarLayerArchive = "STARBG.LBX";
// The last pixel column and, with kFrameScreenBottom, the last row: the black fills cover the
// whole 640 by 480 screen that the star layer tiles are offset by.
constexpr int kFrameScreenRight = 639;
// The corner's star date keeps off the window's edge by a few pixels.
constexpr int kStarDateEdgeGap = 4;
constexpr int kFrameScreenBottom = 479;
constexpr std::uint8_t kStarDateColors[8] = {0, 10, 12, 14, 16, 18, 20, 22};

// The screen and the main screen's pictures are there to draw with (a run
// without a screen, or before the pictures are loaded, draws nothing).
bool Can_Draw() {
  return off_page_buffer != nullptr && main_game_button_seg != nullptr &&
         global_cache_seg != nullptr;
}

// Hotseat games are not counted here; callers test GAME_HOTSEAT separately wherever it shares the
// multiplayer panels.
bool Multiplayer() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

void Map_Window() {
  Set_Window(MAP_WINDOW_X1, MAP_WINDOW_Y1, MAP_WINDOW_X2, MAP_WINDOW_Y2);
}

// Draws three star layers, each from its own x and y offset, as four tiles shifted left by 640 and
// up by 480 and clipped to the map window. For example, x 100 and y 50 put tiles at (100,50),
// (-540,50), (-540,-430) and (100,-430).
void Draw_Star_Layers() {
  const std::int16_t* layers[3][2] = {
      {&far_star_x, &far_star_y}, {&mid_star_x, &mid_star_y}, {&near_star_x, &near_star_y}};
  Map_Window();
  Clip_On();
  for (int layer = 0; layer < 3; ++layer) {
    const int x = *layers[layer][0];
    const int y = *layers[layer][1];
    const int tiles[4][2] = {{x, y}, {x - 640, y}, {x - 640, y - 480}, {x, y - 480}};
    for (const auto& t : tiles) {
      std::uint8_t* picture = Buffer_Reload(kStarLayerArchive, layer, global_cache_seg);
      Reset_Animation_Frame(picture);
      Draw(static_cast<std::int16_t>(t[0]), static_cast<std::int16_t>(t[1]), picture);
    }
  }
  Clip_Off();
  Reset_Window();
}

// Network and modem games get the panel at both x 415 and x 74, hotseat only at x 74, and single
// player gets neither; End_Of_Frame draws the lights for the same game types.
void Draw_Lights_Panels() {
  if (Multiplayer())
    Draw(415, 0, Buffer_Reload(MAIN_PICTURES_ARCHIVE, kLightsPanelEntry, global_cache_seg));
  if (Multiplayer() || game_type == GAME_HOTSEAT) {
    Draw(74, 0, Buffer_Reload(MAIN_PICTURES_ARCHIVE, kLightsPanelEntry, global_cache_seg));
  }
}

// The stored stardate keeps one decimal digit: 35007 is passed as 3500 and 7. The text is
// right-aligned at y 0, and snprintf cuts it at 39 characters.
void Print_Star_Date_Corner() {
  char text[40];
  std::snprintf(text, sizeof text, Q_Message(QS_STARDATE_CORNER), static_cast<int>(stardate / 10),
                static_cast<int>(stardate % 10));
  Set_Font_Style(1, kStarDateColors);
  Print_Right(kFrameScreenRight - kStarDateEdgeGap, 0, text);
}

// The boxes' highlights of step 9: the system box's star, the fleet box's
// icon.
void Box_Highlights() {
  // Walks moveable_box_order from its last entry to its first; kind 0 is the system box, whose
  // shown star is range-checked so an out-of-range value highlights nothing.
  for (int i = NUM_MOVEABLE_BOXES - 1; i >= 0; --i) {
    const int kind = moveable_box_order[i];
    if (!Moveable_Box_Selected(kind)) continue;
    if (kind == 0) {
      const int s = moveable_box[0].shown;
      if (s >= 0 && s < NUM_STARS) Highlight_Star(s);
    } else if (kind == FLEET_BOX) {
      Draw_Fleet_Box_Selected_Ship_Seg();
    }
  }
}

// Any press without bit 0 is passed to the move as button 2. Boxes are drawn from the last order
// entry to the first, so moveable_box_order[0] ends up on top. The box being stencilled is left
// out.
void Move_And_Draw_Boxes() {
  const int buttons = Mouse_Button();
  const int button = (buttons & 1) != 0 ? 1 : 2;
  for (int i = NUM_MOVEABLE_BOXES - 1; i >= 0; --i) {
    const int kind = moveable_box_order[i];
    if (kind == stencil_box_id || !Moveable_Box_Selected(kind)) continue;
    if (buttons != 0) Move_Moveable_Box(kind, button);
    Draw_Moveable_Box(kind);
  }
}

// The value bounces between 0 and 8. With an increment of 1, it reaches 8, the increment flips to
// -1, it falls back to 0 and flips again.
void Advance_Red_Pulse() {
  red_color_pulse_value = static_cast<std::int16_t>(red_color_pulse_value + red_color_pulse_incr);
  if (red_color_pulse_value <= 0 || red_color_pulse_value >= 8) {
    red_color_pulse_incr = static_cast<std::int16_t>(-red_color_pulse_incr);
  }
}

// The hover scan runs after everything is drawn, so the hover state the next frame draws comes
// from this frame's scan. A pending full-draw flag is consumed here and sets skip_fields.
void End_Of_Frame() {
  if (Multiplayer()) Draw_Diplomacy_Request_Lights();
  if (Multiplayer() || game_type == GAME_HOTSEAT) Draw_Player_Done_Lights();
  Check_Mouse_XY_Fields();
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    skip_fields = 1;
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Advance_Red_Pulse();
}

void Reset_Frame_State() {
  dont_draw_main_screen_to_back = 0;
}

// Clears the flag whenever modules are reset.
Module_Reset_Registration reset_frame("main screen frame", Reset_Frame_State);

}  // namespace

// Builds the background in order: black fill, star layers, the frame picture, links, lights
// panels, then nebulae, each clipped to the map window except the frame and panels. With copy set,
// this layer is copied to the back page before star names and the side panel are added, so the
// back page holds no names.
void Draw_Main_Screen_Filled(int copy) {
  if (!Can_Draw()) return;
  Reset_Window();
  Clip_Off();
  Fill(0, 0, kFrameScreenRight, kFrameScreenBottom, 0);
  Draw_Star_Layers();
  Draw(0, 0, Buffer_Reload(MAIN_PICTURES_ARCHIVE, MAIN_FRAME_ENTRY, global_cache_seg));
  Map_Window();
  Clip_On();
  Draw_Wormhole_Links();
  Draw_Relocation_Links();
  Clip_Off();
  Reset_Window();
  Draw_Lights_Panels();
  Map_Window();
  Clip_On();
  Draw_Nebulae();
  Clip_Off();
  if (copy != 0) Copy_Off_To_Back();
  // The map window is still set from the nebulae step, so the names are clipped to it.
  Clip_On();
  Print_Star_Names();
  Clip_Off();
  Reset_Window();
  Print_Main_Screen_Data();
}

// Draws the full map contents. Draw_Ship_Icons(1) includes the fleet box's icon and the hovered
// icon, unhighlighted.
void Draw_Main_Main_Screen() {
  if (!Can_Draw()) return;
  Map_Window();
  Clip_On();
  Draw_Wormhole_Links();
  Qov_Update();
  Draw_Relocation_Links();
  Qov_Update();
  Draw_Stars();
  Qov_Update();
  Draw_Gate_Icons();
  Qov_Update();
  Print_Star_Names();
  Qov_Update();
  Draw_Black_Holes();
  Qov_Update();
  Draw_Ship_Icons(1);
  Qov_Update();
  Clip_Off();
  Reset_Window();
  Print_Main_Screen_Data();
  if (Multiplayer()) Draw_Diplomacy_Request_Lights();
}

// The pending fade after tactical combat is consumed even when Can_Draw fails and nothing is
// drawn.
void Draw_Mini_Main_Screen() {
  if (at_least_one_tactical_combat != 0) {
    at_least_one_tactical_combat = 0;
    Fade_Into_Main_Screen();
  }
  if (!Can_Draw()) return;
  Set_Page_Off();
  Draw_Main_Screen_Filled(dont_draw_main_screen_to_back != 0 ? 0 : 1);
  dont_draw_main_screen_to_back = 0;
  Draw_Main_Main_Screen();
  // Steps the colour phase of the directional lines through 0 to 7, one step per frame.
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
  if (check_next_turn_exit_field != 0) {
    // Holding a button while the turn-flow option is off sets auto_turn_exit.
    if (Mouse_Button() != 0 && settings.option_turn_flow == 0) auto_turn_exit = 1;
    if (darkened_turn_button_seg != nullptr)
      Draw(NEXT_TURN_X, NEXT_TURN_Y, darkened_turn_button_seg);
  }
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    skip_fields = 1;
    FULL_DRAW_SCREEN_FLAG = 0;
  }
}

// A stencil box id in range, or -2, hands the frame to the moving-boxes redraw, but End_Of_Frame
// still runs.
void Draw_Main_Screen() {
  if (!Can_Draw()) return;
  Set_Page_Off();
  if ((stencil_box_id >= 0 && stencil_box_id < NUM_MOVEABLE_BOXES) || stencil_box_id == -2) {
    Draw_Main_Screen_While_Moving_Boxes();
    End_Of_Frame();
    return;
  }
  Map_Window();
  Clip_On();
  // Draw_Main_Screen_Filled ends with the window reset and clipping off, so both are set up again
  // for the map contents.
  if (draw_main_screen_to_back != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Main_Screen_Filled(1);
    draw_main_screen_to_back = 0;
    Map_Window();
    Clip_On();
  } else {
    Draw_Wormhole_Links();
    Draw_Relocation_Links();
    Print_Star_Names();
  }
  if (settings.option_turn_flow != 0) {
    Clip_Off();
    Reset_Window();
    Print_Star_Date_Corner();
    Map_Window();
    Clip_On();
  }
  Draw_Black_Holes();
  Draw_Gate_Icons();
  Do_Ship_Destination_Lines();
  // The route line to eta_star_id is shown only while no ship is being scanned.
  if (eta_star_id >= 0 && fleet_ship_scanned < 0) {
    Draw_ETA_Destination_Line();
    Highlight_Star(eta_star_id);
  }
  if (mouse_xy.hovered_star >= 0) Highlight_Star(mouse_xy.hovered_star);
  // Names are highlighted before stars and icons are drawn. The fleet box's icon and the hovered
  // icon, left out by Draw_Ship_Icons(0), are drawn highlighted afterwards, so they and then the
  // boxes sit on top.
  Draw_Stars();
  Draw_Ship_Icons(0);
  // The left button held in the fleet box paints its ships' selection.
  Paint_Fleet_Selection(Scan_Input());
  Box_Highlights();
  Draw_Scanned_Ship_Seg();
  Move_And_Draw_Boxes();
  Clip_Off();
  Reset_Window();
  Print_Main_Screen_Data();
  multi_colored_line_start = static_cast<std::int16_t>((multi_colored_line_start + 1) % 8);
  End_Of_Frame();
}

// The fade path fades out, shows a cleared page, then fades the rebuilt background in with a full
// refresh, and switches back to stencil refresh afterwards. If the open fleet box's stack can no
// longer be found, the box is vanished; otherwise its palette is reloaded and, without fade, one
// frame is drawn.
void Redraw_Main_Screen(int fade) {
  Set_Page_Off();
  if (fade != 0) {
    Fast_Fade_Out();
    Fill(0, 0, kFrameScreenRight, kFrameScreenBottom, 0);
    Toggle_Pages();
    Set_Refresh_Full();
    Draw_Main_Screen_Filled(1);
    Fast_Fade_In();
    Set_Refresh_Stencil();
  } else {
    Draw_Mini_Main_Screen();
    Toggle_Pages();
  }
  if (!Moveable_Box_Selected(FLEET_BOX)) return;
  if (Ship_Stack_From_Saved_Array() >= 0 && Get_Stack_Start_From_Saved_Ship_Array()) {
    Reload_Fleet_Box_Palette(Owner_Of_First_Ship_In_Fleet_Box());
    if (fade == 0) {
      Draw_Main_Screen();
      Toggle_Pages();
    }
  } else {
    Vanish_Fleet_Movement_Box();
  }
}

void Mini_Main_Screen_Text_Box(const char* title, const char* text) {
  Text_Box(title, text);
  Set_Page_Off();
  Fill(0, 0, kFrameScreenRight, kFrameScreenBottom, 0);
  Draw_Mini_Main_Screen();
  Toggle_Pages();
  // Makes the next Draw_Main_Screen rebuild the whole background.
  draw_main_screen_to_back = 1;
}
