// The hiring offer of a leader and the notice of a leader who gained a level
// or was found marooned.
#include "game/mainscreen/popups/officer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/heroes.h"
#include "game/model/rules/utilities.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

// Set to 1 only by Hire_Officer_Popup, for the offer on the leaders screen, and back to 0
// afterwards. While set, the offer uses the screen's frame and buttons, prints g_str_ptr instead
// of a built text, and closes straight after a hire or a decline.
std::uint8_t on_officer_screen_flag;
// The caller's text for the leaders-screen offer; Draw_Offer prints an empty text when it is null,
// and Hire_Officer_Popup clears it after the popup.
const char* g_str_ptr;
// One of the OFFER_* states of the open offer; it picks both the buttons Add_Offer_Fields builds
// and the text Officer_Offer_Text writes.
std::int16_t field_state;
// Read by Draw_Level_Notice: the two marooned states pick their own texts, and any other value
// gives the gained-level text.
std::int16_t officer_gains_level_state;

namespace {

constexpr const char* PORTRAIT_ARCHIVE = "OFFICER.LBX";
constexpr int OFFER_FRAME = 48, OFFER_DECLINE = 49, OFFER_HIRE = 50;
// The leaders-screen variants of the three offer pictures, chosen over the entries above when
// on_officer_screen_flag is set.
constexpr int SCREEN_OFFER_FRAME = 57, SCREEN_OFFER_DECLINE = 58, SCREEN_OFFER_HIRE = 59;
constexpr int LEVEL_FRAME = 51;
// The one leader whose technology text also names the government knowledge taken from the player's
// race_specials[0].
constexpr int GOVERNMENT_LEADER = 47;
// The button, text, name, data and portrait positions are offsets from the popup's corner (g_x,
// g_y), not screen coordinates.
constexpr int BUTTON_Y = 226;
constexpr int LEFT_BUTTON_X = 44;
constexpr int RIGHT_BUTTON_X = 175;
constexpr int TEXT_BOX_X = 14, TEXT_BOX_Y = 149, TEXT_BOX_W = 281, TEXT_BOX_H = 62;
constexpr int NAME_BOX_X = 11, NAME_BOX_Y = 12, NAME_BOX_W = 285, NAME_BOX_H = 33;
constexpr int DATA_Y = 53;
constexpr int PORTRAIT_X = 13, PORTRAIT_Y = 55;
// The difficulty above which an offer closes right after the choice.
constexpr int QUICK_OFFER_DIFFICULTY = 1;

std::uint8_t* offer_frame;
std::uint8_t* offer_decline_picture;
std::uint8_t* offer_hire_picture;
std::uint8_t* officer_portrait;
// These hold field numbers only while the offer is open; in every other state they stay
// POPUP_NO_FIELD.
std::int16_t decline_field = POPUP_NO_FIELD;
std::int16_t hire_field = POPUP_NO_FIELD;
// Skill-help state shared by the help-field wrappers in Add_Offer_Fields and in the input loop.
s_officer_skill_help offer_skill_help;

bool Valid_Player(int p) {
  return p >= 0 && p < MAX_PLAYERS;
}

// The leader's full-size portrait, into the popup's memory.
std::uint8_t* Portrait(int leader) {
  // Gives nullptr when the archive is missing or the leader is invalid, and Draw_Officer_Common
  // then draws no portrait; marking first lets the frame free the loaded picture on closing.
  if (!Archive_Exists(PORTRAIT_ARCHIVE) || !Valid_Leader(leader)) return nullptr;
  Popup_Mark_Pictures();
  return Load_Officer_Picture(leader, Box_Memory_Block(), false, 0);
}

// The title by the leader's kind, as his name with its title has it.
const char* Level_Title(int leader) {
  // Clamped so the title table is never indexed past entry 5; a level of 7 shows title 5. Colony
  // leaders take their titles from star_officer_level_names.
  const int level = std::clamp<int>(Leader_Level(leader), 0, 5);
  const char* const* titles =
      leaders[leader].kind == LEADER_COLONY_LEADER ? star_officer_level_names : officer_level_names;
  return titles[level] != nullptr ? titles[level] : "";
}

void Print_Name(int leader) {
  Set_Popup_Text_Font();
  const char* name = Leader_Name(leader, true);
  // Centres the name in its box: x sits at the box's middle (11 + 142 = 153 from g_x), y centres
  // the font's height in the box's 33 rows, and the squeeze keeps the text within 285 pixels.
  Squeeze_Print_Centered(g_x + NAME_BOX_X + NAME_BOX_W / 2,
                         g_y + NAME_BOX_Y + (NAME_BOX_H - Get_Font_Height()) / 2, name, NAME_BOX_W);
}

// The frame, the leader's skills beside the portrait, the portrait and the
// name with its title.
void Draw_Officer_Common(std::uint8_t* frame, int leader) {
  // The screen below is redrawn into the off page first, so the frame and text drawn next land on
  // top of it.
  draw_main_screen_to_back = 1;
  Mainpups_Tested_Execute_Autofunction();
  Set_Page_Off();
  if (frame != nullptr) Draw(g_x, g_y, frame);
  Wrapper_For_Colony_Officer_Popup_Data(g_x, g_y + DATA_Y, leader);
  if (officer_portrait != nullptr)
    Draw(static_cast<std::int16_t>(g_x + PORTRAIT_X), static_cast<std::int16_t>(g_y + PORTRAIT_Y),
         officer_portrait);
  Print_Name(leader);
}

void Draw_Offer() {
  // Nothing is redrawn unless a full draw is due. Both flags are cleared at the end, so later loop
  // steps draw again only after help or a state change sets full_draw.
  if (full_draw == 0 && FULL_DRAW_SCREEN_FLAG == 0) return;
  Draw_Officer_Common(offer_frame, g_officer);
  Set_Popup_Text_Font();
  // The leaders-screen text is printed as given; the turn-start text is built for the current
  // state and squeezed to fit the 281 by 62 box.
  if (on_officer_screen_flag != 0) {
    Print_Formatted_Paragraph(g_x + TEXT_BOX_X, g_y + TEXT_BOX_Y, TEXT_BOX_W,
                              g_str_ptr != nullptr ? g_str_ptr : "", JUSTIFY_CENTER);
  } else {
    char text[500];
    Officer_Offer_Text(g_player_n, g_officer, field_state, text, sizeof text);
    Squeeze_Formatted_Paragraph_Centered(g_x + TEXT_BOX_X, g_y + TEXT_BOX_Y, TEXT_BOX_W, TEXT_BOX_H,
                                         text, JUSTIFY_CENTER);
  }
  Copy_Off_To_Back();
  full_draw = 0;
  FULL_DRAW_SCREEN_FLAG = 0;
}

// The offer's buttons: decline and hire while it is open; once answered,
// the outcome's close button (and after a hire a second one on the right),
// and a field over the whole screen that closes too. The skills' help
// fields in every state.
void Add_Offer_Fields() {
  // Reset first, so numbers from the previous state never outlive a rebuild.
  decline_field = hire_field = POPUP_NO_FIELD;
  const int y = g_y + BUTTON_Y;
  const bool open = field_state == OFFER_OPEN;
  // For example, OPEN gives Decline and Hire, HIRED gives Close and Pay, and DECLINED or
  // CANNOT_PAY give a single Close.
  const bool right = open || field_state == OFFER_HIRED;
  const std::int16_t left_field = static_cast<std::int16_t>(
      Add_Button_Field(g_x + LEFT_BUTTON_X, y, "", offer_decline_picture,
                       Z_Strings(open ? ZS_KEY_DECLINE : ZS_KEY_CLOSE), POPUP_BUTTON_SOUND));
  std::int16_t right_field = POPUP_NO_FIELD;
  if (right) {
    right_field = static_cast<std::int16_t>(
        Add_Button_Field(g_x + RIGHT_BUTTON_X, y, "", offer_hire_picture,
                         Z_Strings(open ? ZS_KEY_HIRE : ZS_KEY_PAY), POPUP_BUTTON_SOUND));
  }
  // Only the open state records the buttons. Once the offer is answered, their clicks fall to the
  // loop's input > 0 branch, which closes.
  if (open) {
    decline_field = left_field;
    hire_field = right_field;
  }
  Wrapper_To_Add_Officer_Popup_Help_Fields(g_x, g_y + DATA_Y, g_officer, &offer_skill_help);
  // In the answered states, a hidden field covering the whole 640 by 480 screen lets any click
  // close the offer.
  if (!open) Add_Hidden_Field(0, 0, 639, 479, "", -1);
}

void Rebuild_Offer_Fields() {
  // Popping and pushing again swaps the current level's fields for a clean list at the same depth,
  // so rebuilding never deepens the stack.
  Tamb_Pop_Fields();
  Tamb_Push_Fields();
  Add_Offer_Fields();
}

// A button's help: the level title, then the leader's own name (the name
// with its title would say the title twice).
void Offer_Help(int player_index, int leader, int title, int format) {
  // Copies at most the size of the fixed name field and always terminates it; the extra byte is
  // for the terminator.
  char name[sizeof leaders[leader].name + 1];
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof leaders[leader].name),
                leaders[leader].name);
  char text[300];
  // The help format takes the title, the bare name and the cost as an int, in that order.
  std::snprintf(text, sizeof text, Z_Strings(format), Level_Title(leader), name,
                static_cast<int>(Calculate_Officer_Cost(player_index, leader)));
  Text_Box(Z_Strings(title), text);
}

// The star the offer grows out of: the capital's.
int Anchor_Star(int player_index) {
  const Kept_Random_State kept_random;  // the pick is for display only
  const int c = Player_Capitol_World(player_index);
  // A missing or out-of-range capital gives -1, which Do_Popup_Setup takes as the local player's
  // home star.
  if (c < 0 || c >= MAX_COLONIES) return -1;
  const int p = colony[c].planet;
  return p >= 0 && p < planet_count ? planet[p].star : -1;
}

int Officer_Offer_Popup(int player_index, int leader) {
  g_player_n = static_cast<std::int16_t>(player_index);
  g_officer = static_cast<std::int16_t>(leader);
  // An offer the player cannot afford opens already answered, showing only Close and the too-dear
  // text.
  field_state = Officer_Offer_Initial_State(player_index, leader);
  Set_Popup_Text_Font();
  const bool screen = on_officer_screen_flag != 0;
  offer_frame = Popup_Picture(MAINPUPS_ARCHIVE, screen ? SCREEN_OFFER_FRAME : OFFER_FRAME);
  offer_decline_picture =
      Popup_Picture(MAINPUPS_ARCHIVE, screen ? SCREEN_OFFER_DECLINE : OFFER_DECLINE);
  offer_hire_picture = Popup_Picture(MAINPUPS_ARCHIVE, screen ? SCREEN_OFFER_HIRE : OFFER_HIRE);
  officer_portrait = Portrait(leader);
  // Lives until the function returns, so it spans the whole input loop.
  const Officer_Popup_Skill_Icons skill_icons(Box_Memory_Block());
  Do_Popup_Setup(Anchor_Star(player_index), offer_frame);
  // Right clicks are the offer's own (its buttons' and skills' help): not
  // the help of the screen below nor a cancel; closing gives both back.
  Deactivate_Help_List();
  // Kept so the caller's cancel setting comes back after the loop.
  const std::int16_t saved_cancel = mouse_cancel_disabled;
  Disable_Cancel();
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Offer, 1);
  Tamb_Push_Fields();
  Add_Offer_Fields();
  // The hire button starts as the scanned field; it is POPUP_NO_FIELD when the offer opens
  // answered.
  last_scanned_field = hire_field;
  Draw_Offer();
  Toggle_Pages();
  int result = 0;
  Run_Input_Loop(1, [&](int input) {
    bool done = false;
    Scan_Input();
    // A handled skill help overwrites the picture, so a full redraw is asked for.
    if (Wrapper_For_Officer_Popup_Help_Fields(input, leader, &offer_skill_help)) full_draw = 1;
    if (field_state == OFFER_OPEN) {
      bool acted = false;
      // A positive input is a click on that field and its negative is a right click; the help
      // branches require a real field number above 0.
      if (input != 0 && input == hire_field) {
        const bool affordable =
            Calculate_Officer_Cost(player_index, leader) <= player[player_index].treasury;
        // For example, a cost of 120 against a treasury of 100 gives CANNOT_PAY and a result of 0.
        field_state = affordable ? OFFER_HIRED : OFFER_CANNOT_PAY;
        result = affordable ? 1 : 0;
        acted = true;
      } else if (input != 0 && input == decline_field) {
        field_state = OFFER_DECLINED;
        result = 0;
        acted = true;
      } else if (input != 0 && decline_field > 0 && input == -decline_field) {
        Offer_Help(player_index, leader, ZS_DECLINE_TITLE, ZS_DECLINE_HELP);
        full_draw = 1;
      } else if (input != 0 && hire_field > 0 && input == -hire_field) {
        Offer_Help(player_index, leader, ZS_HIRE_TITLE, ZS_HIRE_HELP);
        full_draw = 1;
      }
      if (acted) {
        // Above difficulty 1, or on the leaders screen, the offer closes at once; a decline is
        // turned back into OPEN first. Otherwise the fields are rebuilt for the outcome, which
        // stays shown until a click.
        if (settings.difficulty > QUICK_OFFER_DIFFICULTY || screen) {
          if (field_state == OFFER_DECLINED) field_state = OFFER_OPEN;
          done = true;
        } else {
          Rebuild_Offer_Fields();
          full_draw = 1;
        }
        // The buffered clicks and a short input delay keep the answering click from also acting on
        // the rebuilt outcome.
        Clear_Mouse_Buffer();
        Set_Input_Delay(3);
      }
    } else if (input > 0) {
      done = true;
    }
    if (done) return Loop_Step::kLeave;
    Draw_Offer();
    return Loop_Step::kPresent;
  });
  // Restored before the frame closes the popup and gives back its fields, help list and memory.
  g_player_n = -1;
  mouse_cancel_disabled = saved_cancel;
  Do_Popup_Cleanup();
  return result;
}

std::uint8_t* level_frame;

void Draw_Level_Notice() {
  if (full_draw == 0 && FULL_DRAW_SCREEN_FLAG == 0) return;
  if (level_frame != nullptr) {
    const s_animation_header h = Picture_Header(level_frame);
    // The notice is centred on the 640 by 480 screen at each full draw; a 300 by 260 frame gives
    // g_x = 170 and g_y = 110.
    g_x = static_cast<std::int16_t>(320 - h.ddx / 2);
    g_y = static_cast<std::int16_t>(240 - h.ddy / 2);
  }
  Draw_Officer_Common(level_frame, g_officer);
  char text[300];
  Officer_Level_Text(g_officer, officer_gains_level_state, text, sizeof text);
  Set_Popup_Text_Font();
  Print_Formatted_Paragraph(g_x + TEXT_BOX_X, g_y + TEXT_BOX_Y, TEXT_BOX_W, text, JUSTIFY_CENTER);
  Copy_Off_To_Back();
  full_draw = 0;
  FULL_DRAW_SCREEN_FLAG = 0;
}

}  // namespace

std::int16_t Officer_Offer_Initial_State(int player_index, int leader) {
  // Bad indices open the offer as too dear, so it can only be closed.
  if (!Valid_Player(player_index) || !Valid_Leader(leader)) return OFFER_CANNOT_PAY;
  return Calculate_Officer_Cost(player_index, leader) > player[player_index].treasury
             ? OFFER_CANNOT_PAY
             : OFFER_OPEN;
}

void Leader_Technology_String(int player_index, int leader, char* out, int size) {
  std::string text;
  if (Valid_Leader(leader)) {
    for (const std::uint8_t t : leaders[leader].techs) {
      // Empty slots (0) and ids beyond the table are skipped. The first kept item is preceded by
      // ZS_BRINGS and each later one by ", ".
      if (t == 0 || t >= NUM_TECH_APPLICATIONS) continue;
      text += text.empty() ? Z_Strings(ZS_BRINGS) : ", ";
      char item[120];
      const char* name = technology_applications[t].name;
      std::snprintf(item, sizeof item, Z_Strings(ZS_LEADER_TECH_ITEM), name != nullptr ? name : "");
      text += item;
    }
    if (leader == GOVERNMENT_LEADER && Valid_Player(player_index)) {
      const int government = player[player_index].race_specials[0];
      // Only even values up to 6 qualify, and the label one above is named: 2 names label 3, while
      // 3 or 8 add nothing.
      if (government >= 0 && government % 2 == 0 && government + 1 < 8) {
        char item[120];
        std::snprintf(
            item, sizeof item, Z_Strings(ZS_GOVERNMENT_KNOWLEDGE),
            government_labels[government + 1] != nullptr ? government_labels[government + 1] : "");
        text += item;
      }
    }
  }
  // With no technologies at all, the whole text is ZS_EMPTY; the snprintf below truncates it to
  // size.
  if (text.empty()) text = Z_Strings(ZS_EMPTY);
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

void Officer_Offer_Text(int player_index, int leader, int state, char* out, int size) {
  out[0] = 0;
  if (!Valid_Player(player_index) || !Valid_Leader(leader)) return;
  const char* name = Leader_Name(leader, false);
  char name_copy[64];
  // The name is copied, cut to 63 characters, before the cost and maintenance calls run.
  std::snprintf(name_copy, sizeof name_copy, "%s", name);
  const int cost = Calculate_Officer_Cost(player_index, leader);
  switch (state) {
    case OFFER_OPEN: {
      char techs[300];
      Leader_Technology_String(player_index, leader, techs, sizeof techs);
      std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_OFFER_TEXT), name_copy, cost,
                    static_cast<int>(Officer_Maintenance(player_index, leader)), techs);
      break;
    }
    case OFFER_DECLINED:
      std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_OFFER_DECLINED), name_copy,
                    cost);
      break;
    case OFFER_CANNOT_PAY:
      std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_OFFER_TOO_DEAR), name_copy,
                    cost);
      break;
    // OFFER_HIRED, and any state not listed above, gets the hired text.
    default:
      std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(ZS_OFFER_HIRED), name_copy,
                    cost);
      break;
  }
}

void Officer_Level_Text(int leader, int state, char* out, int size) {
  out[0] = 0;
  if (!Valid_Leader(leader)) return;
  // Any state besides the two marooned ones gives the gained-level text.
  const int format = state == OFFICER_MAROONED_JOINS         ? ZS_MAROONED_JOINS
                     : state == OFFICER_MAROONED_CANNOT_JOIN ? ZS_MAROONED_CANNOT_JOIN
                                                             : ZS_LEADER_GAINED_LEVEL;
  std::snprintf(out, static_cast<std::size_t>(size), Z_Strings(format), Leader_Name(leader, false));
}

int Random_New_Officer_Popup(int player_index) {
  Log_Service_Call("Random_New_Officer_Popup", {player_index});
  std::int32_t scripted = 0;
  // A scripted answer is returned before any index or archive check, and no popup is shown.
  if (Next_Scripted_Answer("Random_New_Officer_Popup", &scripted)) return scripted;
  if (!Valid_Player(player_index)) return 0;
  const int leader = player[player_index].offered_leader;
  if (!Valid_Leader(leader) || !Popup_Can_Show(MAINPUPS_ARCHIVE)) return 0;
  on_officer_screen_flag = 0;
  return Officer_Offer_Popup(player_index, leader);
}

bool Hire_Officer_Popup(int player_index, int leader, const char* text) {
  Log_Service_Call("Hire_Officer_Popup", {player_index, leader}, text);
  std::int32_t scripted = 0;
  if (Next_Scripted_Answer("Hire_Officer_Popup", &scripted)) return scripted != 0;
  if (!Valid_Player(player_index) || !Valid_Leader(leader) || !Popup_Can_Show(MAINPUPS_ARCHIVE)) {
    return false;
  }
  on_officer_screen_flag = 1;
  g_str_ptr = text;
  const int result = Officer_Offer_Popup(player_index, leader);
  on_officer_screen_flag = 0;
  g_str_ptr = nullptr;
  // Only 1 counts as a hire; a decline, a closed outcome and an unaffordable leader all give
  // false.
  return result == 1;
}

void Officer_Gains_Level_Popup(int star_index, int leader) {
  Log_Service_Call("Officer_Gains_Level_Popup", {star_index, leader});
  if (!Valid_Leader(leader) || !Popup_Can_Show(MAINPUPS_ARCHIVE)) return;
  sys_disp_star_handle = star_index;
  Set_Popup_Text_Font();
  level_frame = Popup_Picture(MAINPUPS_ARCHIVE, LEVEL_FRAME);
  officer_portrait = Portrait(leader);
  const Officer_Popup_Skill_Icons skill_icons(Box_Memory_Block());
  g_officer = static_cast<std::int16_t>(leader);
  Do_Popup_Setup(star_index, level_frame);
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Level_Notice, 1);
  Tamb_Push_Fields();
  // A hidden field over the whole screen is the notice's only field, so any click closes it.
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  Set_Officer_Information_Popup_Help_List();
  Draw_Level_Notice();
  Toggle_Pages();
  Run_Input_Loop(1, [](int input) {
    // Any input at all leaves the loop.
    if (input != 0) return Loop_Step::kLeave;
    Draw_Level_Notice();
    return Loop_Step::kPresent;
  });
  Do_Popup_Cleanup();
}

namespace {
// Gathers this file's offer and notice globals, field numbers and skill-help state into one
// Initial_Values object at static initialisation.
const Initial_Values initial_officer_popups{on_officer_screen_flag,    g_str_ptr,     field_state,
                                            officer_gains_level_state, decline_field, hire_field,
                                            offer_skill_help};
}  // namespace
