// The modem and null-modem set-up over the multiplayer background: the
// port and speed chosen from drop-down lists, the modem's number, commands
// and dialling. OK keeps the values in the settings; cancel brings back
// those the screen began with.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/netrecord.h"
#include "game/multiplayer/screens/screens.h"
#include "game/ui/help_lists.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

// Run waits this many ticks each pass, and the auto function redraws the screen at the same rate.
constexpr int kSerialPassTicks = 1;
// Both drop-down lists have eight lines, ports 1..8 and the eight speeds, so list line i picks
// port index i or mp_baud_rates[i].
constexpr int kListLines = 8;
// The list lines' step in rows: text is printed at ly + 4 + 15 x i and line i's field covers ly +
// 2 + 15 x i to ly + 16 + 15 x i.
constexpr int kLineHeight = 15;

// Where a screen's things stand on its panel.
struct Serial_Layout {
  // True picks the screen with the dialling toggle and the four string fields; false the
  // null-modem screen, which has neither.
  bool modem;
  int panel_entry, cancel_entry, ok_entry;
  // Boxes given as corners from the panel's origin; a value is printed 4 right of and 3 below its
  // box's top-left corner.
  int port_x1, port_y1, port_x2, port_y2;
  int baud_x1, baud_y1, baud_x2, baud_y2;
  int cancel_x, cancel_y, ok_x, ok_y;
  int port_list_x, port_list_y, baud_list_x, baud_list_y;
  const char* port_format;
};

// Coordinates are added to the panel's centred origin: a panel 400 wide stands at x 120, so this
// layout's port box spans 242..322.
constexpr Serial_Layout kModem = {true,
                                  MP_MODEM_PANEL_ENTRY,
                                  MP_MODEM_CANCEL_ENTRY,
                                  MP_MODEM_OK_ENTRY,
                                  122,
                                  62,
                                  202,
                                  77,
                                  292,
                                  62,
                                  372,
                                  77,
                                  61,
                                  199,
                                  255,
                                  199,
                                  148,
                                  86,
                                  303,
                                  96,
                                  "COM%d"};
constexpr Serial_Layout kNullModem = {false,
                                      MP_NULL_MODEM_PANEL_ENTRY,
                                      MP_NULL_MODEM_CANCEL_ENTRY,
                                      MP_NULL_MODEM_OK_ENTRY,
                                      118,
                                      82,
                                      198,
                                      97,
                                      289,
                                      81,
                                      367,
                                      96,
                                      59,
                                      124,
                                      253,
                                      124,
                                      134,
                                      116,
                                      300,
                                      115,
                                      "COM:%d"};

// The modem's strings: field places and lengths; a field prints its text
// this far in from its left edge, centred in its height.
constexpr int kStringX = 124, kStringWidth = 154, kStringHeight = 16;
constexpr int kStringIndent = 10;
constexpr int kClearY = 129, kInitY = 153, kHangUpY = 177;
constexpr int kCommandChars = 30;
constexpr int kNumberX = 145, kNumberY = 91, kNumberWidth = 150, kNumberChars = 32;
constexpr int kToneX1 = 294, kToneY1 = 157, kToneX2 = 374, kToneY2 = 172;
constexpr int kToneCenterX = 339;

// Which drop-down list is open; while it is not LIST_NONE the screen's fields are only that list's
// lines and the closing field.
enum Open_List : std::uint8_t { LIST_NONE, LIST_PORTS, LIST_RATES };

// The state shared by loading, field building, drawing and Run; a null layout means no screen is
// up, and both draw functions then do nothing.
struct Serial_Screen {
  const Serial_Layout* layout = nullptr;
  std::uint8_t* panel = nullptr;
  std::uint8_t* cancel = nullptr;
  std::uint8_t* ok = nullptr;
  std::uint8_t* port_list = nullptr;
  std::uint8_t* baud_list = nullptr;
  int x = 0, y = 0;
  Open_List open = LIST_NONE;
  // Field numbers of the field set now made, FIELD_NONE for those it lacks; Add_List_Fields resets
  // the ones it removes before each rebuild.
  std::int16_t port_field = FIELD_NONE, baud_field = FIELD_NONE, tone_field = FIELD_NONE;
  std::int16_t cancel_field = FIELD_NONE, ok_field = FIELD_NONE, close_field = FIELD_NONE;
  std::int16_t line_field[kListLines] = {};
  // Slots 0..2 are the clear, init and hang-up commands, slot 3 the number; a slot at FIELD_NONE
  // makes Print_Modem_Strings print that string itself.
  std::int16_t string_field[4] = {};
  // The strings as edited (the input fields keep them ended).
  char clear[kCommandChars + 1] = {};
  char init[kCommandChars + 1] = {};
  char hang_up[kCommandChars + 1] = {};
  // One byte more than kNumberChars, like the commands, so a full field still ends in a zero.
  char number[kNumberChars + 1] = {};
};

Serial_Screen serial_scr;

// Gives back an empty screen with no layout, so the draw functions stay idle until Run loads one.
void Reset_Serial_Screen() {
  serial_scr = Serial_Screen{};
}
Module_Reset_Registration reset_serial_setup("serial set-up", Reset_Serial_Screen);

// Clears the target first, then copies the source up to its end but at most size - 1 bytes, so the
// copy always ends: a 40-byte source with no end into 31 bytes keeps 30 and a zero. size must be
// at least 1.
void Copy_Modem_Text(char* to, std::size_t size, const char* from, std::size_t from_size) {
  std::memset(to, 0, size);
  std::memcpy(to, from, std::min(size - 1, strnlen(from, from_size)));
}

// Into the edit buffers; a longer string in the network record is cut to the buffer's capacity.
void Strings_From_Net() {
  Copy_Modem_Text(serial_scr.clear, sizeof serial_scr.clear, net.modem_init.clear,
                  sizeof net.modem_init.clear);
  Copy_Modem_Text(serial_scr.init, sizeof serial_scr.init, net.modem_init.init,
                  sizeof net.modem_init.init);
  Copy_Modem_Text(serial_scr.hang_up, sizeof serial_scr.hang_up, net.modem_init.hang_up,
                  sizeof net.modem_init.hang_up);
  Copy_Modem_Text(serial_scr.number, sizeof serial_scr.number, net.modem_init.number,
                  sizeof net.modem_init.number);
}

// Back into the network record, each cut to that record's field size.
void Strings_To_Net() {
  Copy_Modem_Text(net.modem_init.clear, sizeof net.modem_init.clear, serial_scr.clear,
                  sizeof serial_scr.clear);
  Copy_Modem_Text(net.modem_init.init, sizeof net.modem_init.init, serial_scr.init,
                  sizeof serial_scr.init);
  Copy_Modem_Text(net.modem_init.hang_up, sizeof net.modem_init.hang_up, serial_scr.hang_up,
                  sizeof serial_scr.hang_up);
  Copy_Modem_Text(net.modem_init.number, sizeof net.modem_init.number, serial_scr.number,
                  sizeof serial_scr.number);
}

// The pictures of the screen of the layout given, after the menu's own,
// and the panel centred.
void Load_Serial_Setup_Screen(const Serial_Layout& l) {
  // Set first, since every field builder and drawer reads the layout through it.
  serial_scr.layout = &l;
  // Each picture is loaded after the one before it, so the menu's pictures already loaded stay
  // valid.
  serial_scr.panel = Far_Reload_Next(MULTIGM_ARCHIVE, l.panel_entry, screen_seg);
  serial_scr.cancel = Far_Reload_Next(MULTIGM_ARCHIVE, l.cancel_entry, screen_seg);
  serial_scr.ok = Far_Reload_Next(MULTIGM_ARCHIVE, l.ok_entry, screen_seg);
  serial_scr.port_list = Far_Reload_Next(MULTIGM_ARCHIVE, MP_PORT_LIST_ENTRY, screen_seg);
  serial_scr.baud_list = Far_Reload_Next(MULTIGM_ARCHIVE, MP_BAUD_LIST_ENTRY, screen_seg);
  const s_animation_header h = Picture_Header(serial_scr.panel);
  // Centred on the 640 x 480 screen: a panel 400 wide gives x 120; one wider than the screen
  // stands at 0.
  serial_scr.x = (640 - h.ddx) / 2 > 0 ? (640 - h.ddx) / 2 : 0;
  serial_scr.y = (480 - h.ddy) / 2 > 0 ? (480 - h.ddy) / 2 : 0;
}

void Load_Modem_Setup_Screen() {
  Load_Serial_Setup_Screen(kModem);
}

void Load_NullModem_Setup_Screen() {
  Load_Serial_Setup_Screen(kNullModem);
}

// The panel's text style: the port, the speed, the dialling and the
// modem's strings.
void Set_Panel_Font() {
  Set_Font_Style(1, Font_Colors2(1, MP_TEXT_EDGE, MP_TEXT_LIGHT));
}

// The fields of the screen gone; with a drop-down list open, its lines and
// the full-screen field that closes it in their place (then true).
bool Add_List_Fields() {
  const Serial_Layout& l = *serial_scr.layout;
  // Every field goes, cancel and OK too; their numbers are not reset here, and Run does not test
  // them while a list is open.
  Clear_Fields();
  serial_scr.port_field = FIELD_NONE;
  serial_scr.baud_field = FIELD_NONE;
  serial_scr.tone_field = FIELD_NONE;
  serial_scr.close_field = FIELD_NONE;
  for (std::int16_t& f : serial_scr.line_field) f = FIELD_NONE;
  for (std::int16_t& f : serial_scr.string_field) f = FIELD_NONE;
  // Leaving string_field at FIELD_NONE here is what makes Print_Modem_Strings print the strings
  // while a list is open.
  if (serial_scr.open == LIST_NONE) return false;
  const bool ports = serial_scr.open == LIST_PORTS;
  const int lx = serial_scr.x + (ports ? l.port_list_x : l.baud_list_x);
  const int ly = serial_scr.y + (ports ? l.port_list_y : l.baud_list_y);
  const int w = Picture_Header(ports ? serial_scr.port_list : serial_scr.baud_list).ddx;
  for (int i = 0; i < kListLines; ++i) {
    serial_scr.line_field[i] = static_cast<std::int16_t>(Add_Hidden_Field(
        lx, ly + 2 + kLineHeight * i, lx + w - 1, ly + 1 + kLineHeight * (i + 1), "", -1));
  }
  // Added after the eight lines and covering the whole screen, for a click that lands on no line;
  // in Run any non-zero input closes the list anyway.
  serial_scr.close_field = static_cast<std::int16_t>(Add_Hidden_Field(0, 0, 639, 479, "\x1b", -1));
  return true;
}

void Add_Port_And_Rate_Fields() {
  const Serial_Layout& l = *serial_scr.layout;
  const int x = serial_scr.x, y = serial_scr.y;
  // A click on the port or speed box opens its list in Run.
  serial_scr.port_field = static_cast<std::int16_t>(
      Add_Hidden_Field(x + l.port_x1, y + l.port_y1, x + l.port_x2, y + l.port_y2, "P", -1));
  serial_scr.baud_field = static_cast<std::int16_t>(
      Add_Hidden_Field(x + l.baud_x1, y + l.baud_y1, x + l.baud_x2, y + l.baud_y2, "B", -1));
}

void Add_Cancel_And_Ok_Fields() {
  const Serial_Layout& l = *serial_scr.layout;
  const int x = serial_scr.x, y = serial_scr.y;
  serial_scr.cancel_field = static_cast<std::int16_t>(
      Add_Button_Field(x + l.cancel_x, y + l.cancel_y, "", serial_scr.cancel, "\x1b", -1));
  serial_scr.ok_field = static_cast<std::int16_t>(
      Add_Button_Field(x + l.ok_x, y + l.ok_y, "", serial_scr.ok, "O", -1));
}

// The modem's reset, start and hang-up commands and the number to dial,
// each typed in its field.
void Add_Modem_String_Fields() {
  const int x = serial_scr.x, y = serial_scr.y;
  // The fields print the strings in the colours of the font current when
  // they are made.
  Set_Panel_Font();
  char* strings[3] = {serial_scr.clear, serial_scr.init, serial_scr.hang_up};
  const int ys[3] = {kClearY, kInitY, kHangUpY};
  // The three command fields, each up to kCommandChars letters, edit the buffers in place.
  for (int i = 0; i < 3; ++i) {
    serial_scr.string_field[i] = static_cast<std::int16_t>(
        Add_Continuous_String_Input_Field(x + kStringX, y + ys[i], kStringWidth, kStringHeight,
                                          strings[i], kCommandChars, 0, nullptr, -1, 0));
  }
  serial_scr.string_field[3] = static_cast<std::int16_t>(
      Add_Continuous_String_Input_Field(x + kNumberX, y + kNumberY, kNumberWidth, kStringHeight,
                                        serial_scr.number, kNumberChars, 0, nullptr, -1, 0));
}

void Add_Modem_Setup_Fields() {
  // With a list open only its fields are made; the rest come back when Run closes the list and
  // calls this again.
  if (Add_List_Fields()) return;
  Add_Port_And_Rate_Fields();
  serial_scr.tone_field = static_cast<std::int16_t>(
      Add_Hidden_Field(serial_scr.x + kToneX1, serial_scr.y + kToneY1, serial_scr.x + kToneX2,
                       serial_scr.y + kToneY2, "D", -1));
  Add_Modem_String_Fields();
  Add_Cancel_And_Ok_Fields();
}

void Add_NullModem_Setup_Fields() {
  if (Add_List_Fields()) return;
  Add_Port_And_Rate_Fields();
  Add_Cancel_And_Ok_Fields();
}

void Add_Serial_Setup_Fields() {
  // The layout must already be loaded, since this reads it.
  if (serial_scr.layout->modem) {
    Add_Modem_Setup_Fields();
  } else {
    Add_NullModem_Setup_Fields();
  }
}

// The panel with the port and the speed.
void Draw_Serial_Panel() {
  const Serial_Layout& l = *serial_scr.layout;
  const int x = serial_scr.x, y = serial_scr.y;
  Set_Page_Off();
  // Each frame starts from the back page, so a list closed last pass leaves no trace.
  Copy_Back_To_Off();
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), serial_scr.panel);
  Set_Panel_Font();
  char text[48];
  // The stored index is shown one higher, as in the port list's lines.
  std::snprintf(text, sizeof text, l.port_format, static_cast<int>(net.modem_comm.port_number) + 1);
  Print(x + l.port_x1 + 4, y + l.port_y1 + 3, text);
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(net.modem_comm.baud_rate));
  Print(x + l.baud_x1 + 4, y + l.baud_y1 + 3, text);
}

// The open drop-down list with its ports or speeds.
void Draw_Open_List() {
  if (serial_scr.open == LIST_NONE) return;
  const Serial_Layout& l = *serial_scr.layout;
  const bool ports = serial_scr.open == LIST_PORTS;
  const int lx = serial_scr.x + (ports ? l.port_list_x : l.baud_list_x);
  const int ly = serial_scr.y + (ports ? l.port_list_y : l.baud_list_y);
  Draw(static_cast<std::int16_t>(lx), static_cast<std::int16_t>(ly),
       ports ? serial_scr.port_list : serial_scr.baud_list);
  Set_Panel_Font();
  char text[48];
  for (int i = 0; i < kListLines; ++i) {
    if (ports) {
      // Port lines print 1..8 in the layout's format and speed lines the speeds in mp_baud_rates
      // order, matching the value Run stores for line i.
      std::snprintf(text, sizeof text, l.port_format, i + 1);
    } else {
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(mp_baud_rates[i]));
    }
    Print(lx + 4, ly + 4 + kLineHeight * i, text);
  }
}

// The string fields print the strings; while a drop-down list stands in
// for the fields, the panel prints them in the same places.
void Print_Modem_Strings() {
  const int x = serial_scr.x, y = serial_scr.y;
  const char* strings[4] = {serial_scr.clear, serial_scr.init, serial_scr.hang_up,
                            serial_scr.number};
  const int ys[4] = {kClearY, kInitY, kHangUpY, kNumberY};
  const int xs[4] = {kStringX, kStringX, kStringX, kNumberX};
  Set_Panel_Font();
  // Puts the text in the middle of the field's height: with an 8-row font, 16 / 2 - 8 / 2 gives 4
  // rows down; a font taller than the field gives a negative value, printed at 0.
  const int centre = kStringHeight / 2 - Get_Font_Height() / 2;
  for (int i = 0; i < 4; ++i) {
    if (serial_scr.string_field[i] != FIELD_NONE) continue;
    Print(x + xs[i] + kStringIndent, y + ys[i] + std::max(0, centre), strings[i]);
  }
}

// One input step. The screen runs in English; the user's language is
// back while the input is read, so that the help of a part of the panel
// right-clicked is drawn in it.
int Check_Modem_Init_Help_Fields(std::uint8_t language) {
  settings.language = language;
  const int input = Get_Input();
  settings.language = LANGUAGE_ENGLISH;
  return input;
}

}  // namespace

void Draw_Modem_Setup_Screen() {
  // Nothing to draw once Run has ended and cleared the layout.
  if (serial_scr.layout == nullptr) return;
  Draw_Serial_Panel();
  // The toggle shows the dialling kind stored in the network record now, so a click is seen on the
  // next frame.
  const char* dial =
      Q_Message(net.modem_init.tone_dialing != 0 ? QS_TONE_DIALLING : QS_PULSE_DIALLING);
  Squeeze_Print_Centered(serial_scr.x + kToneCenterX, serial_scr.y + kToneY1 + 3, dial,
                         kToneX2 - kToneX1 - 4);
  Print_Modem_Strings();
  Draw_Open_List();
}

void Draw_NullModem_Setup_Screen() {
  if (serial_scr.layout == nullptr) return;
  Draw_Serial_Panel();
  Draw_Open_List();
}

namespace {

// Runs the screen; true when the values were accepted.
bool Run(bool modem) {
  serial_scr.open = LIST_NONE;
  // A whole copy of the network record, for a cancel to bring back.
  const s_net kept = net;
  const std::uint8_t language = settings.language;
  settings.language = LANGUAGE_ENGLISH;
  Strings_From_Net();
  // The menu's own pictures stay where they are; these follow them.
  if (modem) {
    Load_Modem_Setup_Screen();
  } else {
    Load_NullModem_Setup_Screen();
  }
  Add_Serial_Setup_Fields();
  if (modem) {
    Set_Modem_Setup_Screen_Help_List(serial_scr.x, serial_scr.y);
  } else {
    Set_Null_Modem_Setup_Screen_Help_List(serial_scr.x, serial_scr.y);
  }
  const Auto_Function draw = modem ? Draw_Modem_Setup_Screen : Draw_NullModem_Setup_Screen;
  Assign_Auto_Function(draw, kSerialPassTicks);
  bool accepted = false;
  // Where no input can come the loop never runs and the screen ends as cancelled.
  bool done = !Input_Can_Come();
  while (!done) {
    Mark_Time();
    const int input = Check_Modem_Init_Help_Fields(language);
    if (serial_scr.open != LIST_NONE) {
      for (int i = 0; i < kListLines && input > 0; ++i) {
        if (input != serial_scr.line_field[i]) continue;
        if (serial_scr.open == LIST_PORTS) {
          net.modem_comm.port_number = i;
        } else {
          net.modem_comm.baud_rate = mp_baud_rates[i];
        }
      }
      if (input != 0) {
        serial_scr.open = LIST_NONE;
        Add_Serial_Setup_Fields();
      }
    } else if (input == -1 || (input > 0 && input == serial_scr.cancel_field)) {
      done = true;
    } else if (input > 0 && input == serial_scr.ok_field) {
      accepted = done = true;
    } else if (input > 0 && input == serial_scr.port_field) {
      serial_scr.open = LIST_PORTS;
      Add_Serial_Setup_Fields();
    } else if (input > 0 && input == serial_scr.baud_field) {
      serial_scr.open = LIST_RATES;
      Add_Serial_Setup_Fields();
    } else if (input > 0 && input == serial_scr.tone_field) {
      // Flips between tone and pulse dialling in the network record; a cancel on the modem screen
      // undoes it with the rest.
      net.modem_init.tone_dialing = net.modem_init.tone_dialing != 0 ? 0 : 1;
    }
    // Leaves before drawing, so no frame of the closed screen is shown.
    if (done) break;
    draw();
    _TOGGLE_PAGES();
    Release_Time(kSerialPassTicks);
  }
  Deactivate_Auto_Function();
  Clear_Fields();
  Deactivate_Help_List();
  // The user's language is back before the caller runs on.
  settings.language = language;
  // Only OK moves the typed strings into the network record; on cancel the edit buffers are
  // dropped.
  if (accepted) Strings_To_Net();
  // A modem cancel brings back the whole record as it was, dialling kind included; a null-modem
  // cancel brings back only port and speed.
  if (modem && !accepted) {
    net = kept;
  } else if (!modem && !accepted) {
    // The null-modem screen gives back port and speed only.
    net.modem_comm.port_number = kept.modem_comm.port_number;
    net.modem_comm.baud_rate = kept.modem_comm.baud_rate;
  }
  // Marks the screen as gone, so an auto redraw still pending draws nothing.
  serial_scr.layout = nullptr;
  return accepted;
}

void Keep_In_Settings() {
  // Both serial records go into the settings, which are then saved.
  std::memcpy(&settings.modem_comm, &net.modem_comm, sizeof settings.modem_comm);
  std::memcpy(&settings.modem_init, &net.modem_init, sizeof settings.modem_init);
  Save_Game_Settings();
}

}  // namespace

void Modem_Setup_Screen() {
  // Saved only when OK ended the screen.
  if (Run(true)) Keep_In_Settings();
}

void NullModem_Setup_Screen() {
  // Saved whatever the screen returned; after a cancel the network record again holds the port and
  // speed it had before.
  Run(false);
  Keep_In_Settings();
}
