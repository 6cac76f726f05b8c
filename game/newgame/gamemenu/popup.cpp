// The game popup (screen 8) and its four pages: the panel slides down over
// the still main screen; the main page saves, loads, starts a new game,
// quits, opens the options and sets the volumes; the options page flips the
// game options; the load and save pages list the ten slots. The load page
// also runs alone over the main menu.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// The top-left corner of the popup's panel. Every Draw_At and every field is placed from it. The
// main-menu load page centres it and resets it on leaving.
std::int16_t popup_base_x = GAME_POPUP_X;
std::int16_t popup_base_y = GAME_POPUP_Y;
std::uint8_t game_popup_from_main_menu;

namespace {

constexpr const char* GAME_ARCHIVE = "GAME.LBX";
constexpr const char* MAINMENU_ARCHIVE = "MAINMENU.LBX";
constexpr int MAINMENU_LOAD_BACKGROUND = 21;
constexpr int BUTTON_SOUND = 40;
constexpr int WINDOW_SOUND = 41;
// The Escape key: the hot key of the Return button and of the outside field.
const char* const ESCAPE_KEY = "\x1b";

// Places of the popup's pictures.
enum Place : int {
  PLACE_MAIN_PANEL = 0,
  PLACE_SAVE = 1,
  PLACE_LOAD = 2,
  PLACE_NEW_GAME = 3,
  PLACE_QUIT = 4,
  PLACE_OPTIONS = 5,
  PLACE_RETURN = 6,
  PLACE_VOLUME_BAR = 7,
  PLACE_OPTIONS_PANEL = 8,
  PLACE_CHECK_BOX = 9,
  PLACE_OK = 10,
  PLACE_LOAD_PANEL = 11,
  PLACE_LOAD_PAGE_BUTTON = 12,
  PLACE_CANCEL = 13,
  PLACE_SAVE_PANEL = 14,
  PLACE_SAVE_PAGE_BUTTON = 15,
  PLACE_TYPE_SINGLE = 16,
  PLACE_TYPE_HOTSEAT = 17,
  PLACE_TYPE_NETWORK = 18,
  PLACE_LOAD_MARK = 19,
  // Places 20..22 have no entry, so their pictures stay null and are never drawn.
  PLACE_DIM_LOAD = 23,
  PLACE_DIM_NEW_GAME = 24,
  NUM_PLACES = 25,
};

// The archive entry of each place in the game, -1 none; and the entries of
// the main menu's variant of the load page.
constexpr int place_entry[NUM_PLACES] = {0,  1,  2,  3,  4,  5,  6,  7,  29, 9,  10, 11, 12,
                                         13, 14, 15, 16, 17, 18, 19, -1, -1, -1, 27, 28};
// In the main menu these seven places are loaded again from entries 20..26 of the game archive, in
// this order.
constexpr int MAIN_MENU_PLACES = 7;
constexpr int main_menu_places[MAIN_MENU_PLACES] = {
    PLACE_LOAD_PANEL,   PLACE_LOAD_PAGE_BUTTON, PLACE_CANCEL,   PLACE_TYPE_SINGLE,
    PLACE_TYPE_HOTSEAT, PLACE_TYPE_NETWORK,     PLACE_LOAD_MARK};
constexpr int FIRST_MAIN_MENU_ENTRY = 20;

// Layout, from the panel's corner.
constexpr int SAVE_X = 40, SAVE_Y = 43, LOAD_X = 147, LOAD_Y = 43;
constexpr int NEW_GAME_X = 40, NEW_GAME_Y = 88, QUIT_X = 147, QUIT_Y = 88;
constexpr int OPTIONS_X = 40, OPTIONS_Y = 307, RETURN_X = 151, RETURN_Y = 307;
constexpr int BAR_X = 62, MUSIC_BAR_Y = 194, SOUND_BAR_Y = 216, BAR_WIDTH = 156, BAR_HEIGHT = 12;
constexpr int OPTION_BOX_X = 26, OPTION_Y = 41, OPTION_STEP = 17, OPTION_LABEL_X = 49,
              OPTION_LABEL_X2 = 243, OPTION_TEXT_DX = 30, OPTION_TEXT_DY = 2, OPTION_TAG_DX = 150;
constexpr int OK_X = 97, OK_Y = 338;
constexpr int SLOT_STEP = 31, SLOT_Y = 24, SLOT_X1 = 29, LOAD_SLOT_X2 = 226, LOAD_SLOT_Y2 = 48,
              SAVE_TEXT_X = 26, SAVE_TEXT_WIDTH = 200, SAVE_LINE_X2 = 244;
constexpr int LOAD_PAGE_BUTTON_X = 37, LOAD_PAGE_BUTTON_Y = 337, SAVE_PAGE_BUTTON_X = 37,
              SAVE_PAGE_BUTTON_Y = 338, CANCEL_X = 171, CANCEL_Y = 338;
constexpr int TYPE_ICON_X = 228, TYPE_ICON_DY = 36, DESCRIPTION_X = 32, DESCRIPTION_DY = 24,
              STARDATE_X = 32, FILE_DATE_X = 132, SECOND_LINE_DY = 38, SAVE_PAGE_SHIFT = 2;
// Font styles for slot descriptions, dates and option labels.
constexpr int SLOT_FONT = 2, DATE_FONT = 1, OPTION_FONT = 2;
// The game-type area of the main panel is left when the closing slide
// starts after this many ticks.
constexpr int CLOSING_PAUSE_TICKS = 7;

// The options' hot keys beside their labels; the page drawn for the slide
// spells them with an underscore.
const char* const option_tags[NUM_GAME_OPTIONS] = {
    "(ALT-F1)", "(ALT-F2)", "(ALT-F3)", "", "(ALT-F5)", "(ALT-F6)", "(ALT-F7)",
    "(ALT-F8)", "",         "",         "", "",         ""};
// Used only when the options page is captured for a slide.
const char* const slide_option_tags[NUM_GAME_OPTIONS] = {
    "(ALT_F1)", "(ALT_F2)", "(ALT_F3)", "", "(ALT_F5)", "(ALT_F6)", "(ALT_F7)",
    "(ALT_F8)", "",         "",         "", "",         ""};
constexpr int option_labels[NUM_GAME_OPTIONS] = {
    QS_OPTION_TURN_SUMMARY,       QS_OPTION_TURN_PAUSE,        QS_OPTION_EXTRA_MESSAGES,
    QS_OPTION_POPUP_ANIMATIONS,   QS_OPTION_FLEET_AUTO_SELECT, QS_OPTION_LANDING_SCENES,
    QS_OPTION_COLONY_AUTO_SELECT, QS_OPTION_RELOCATION_LINES,  QS_OPTION_EVENT_REPORTS,
    QS_OPTION_QUIET_QUEUE,        QS_OPTION_AUTOSAVE,          QS_OPTION_KEY_SUMMARIES,
    QS_OPTION_COMBAT_INITIATIVE};

// A page either ends the popup or names the page to build next; a page's
// answer to one input may also keep the page.
constexpr int END_POPUP = -1;
// Negative, so that neither value can be taken for a page number.
constexpr int STAY_ON_PAGE = -2;

struct Popup_Pictures {
  std::uint8_t* place[NUM_PLACES];
  // Set by Slide_Away, so that the closing code of _Game_Popup does not slide the panel a second
  // time.
  std::uint8_t slid_away;  // a page already slid its panel away
};

Popup_Pictures game_anims;
std::uint8_t* mainmenu_background;
std::uint8_t* slide_bitmap;
// The largest panel the slide's bitmap holds.
int slide_room_width, slide_room_height;
// A panel is sliding: no input is read meanwhile.
bool sliding;
// The main page is drawn for the closing slide: without the dimmed buttons.
bool preparing_close;
// A game was loaded: the screen below is gone.
bool game_loaded;
// The page being run. The load/save frame and the slide read it to choose between the save and
// load layouts.
int current_page = GAME_POPUP_MAIN;
// The save slot clicked once. A second click on the same slot saves it; -1 means none.
int selected_slot = -1;

// Out-of-range places give null, like places without an archive entry.
std::uint8_t* Picture(int place) {
  return place >= 0 && place < NUM_PLACES ? game_anims.place[place] : nullptr;
}

void Draw_At(int dx, int dy, int place) {
  if (std::uint8_t* p = Picture(place))
    Draw(static_cast<std::int16_t>(popup_base_x + dx), static_cast<std::int16_t>(popup_base_y + dy),
         p);
}

// Any page other than options, load or save counts as the main page.
int Panel_Place(int page) {
  switch (page) {
    case GAME_POPUP_OPTIONS:
      return PLACE_OPTIONS_PANEL;
    case GAME_POPUP_LOAD:
      return PLACE_LOAD_PANEL;
    case GAME_POPUP_SAVE:
      return PLACE_SAVE_PANEL;
    default:
      return PLACE_MAIN_PANEL;
  }
}

// A missing picture gives a zeroed header, so fields sized from it cover no area.
s_animation_header Header(int place) {
  std::uint8_t* p = Picture(place);
  return p != nullptr ? Picture_Header(p) : s_animation_header{};
}

// The popup's archives are there and the screen can be drawn.
bool Popup_Can_Run() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Archive_Exists(GAME_ARCHIVE) != 0;
}

// Each picture is appended to screen_seg. _Game_Popup and Mainmenu_Load_Game_Popup note Block_Used
// first and set it back at the end, which frees them all.
void Load_Popup_Pictures(bool from_main_menu) {
  for (int place = 0; place < NUM_PLACES; ++place) {
    const int entry = place_entry[place];
    game_anims.place[place] =
        entry >= 0 ? Far_Reload_Next(GAME_ARCHIVE, entry, screen_seg) : nullptr;
  }
  if (from_main_menu) {
    for (int i = 0; i < MAIN_MENU_PLACES; ++i) {
      game_anims.place[main_menu_places[i]] =
          Far_Reload_Next(GAME_ARCHIVE, FIRST_MAIN_MENU_ENTRY + i, screen_seg);
    }
  }
  game_anims.slid_away = 0;
  const s_animation_header h = Header(PLACE_MAIN_PANEL);
  slide_bitmap = nullptr;
  slide_room_width = slide_room_height = 0;
  // The slide bitmap is sized from the main panel plus one pixel. Animate_Game_Popup refuses any
  // panel larger than this.
  if (h.ddx > 0 && h.ddy > 0) {
    // One pixel wider and higher than the main panel.
    const int w = h.ddx + 1, ht = h.ddy + 1;
    slide_bitmap = Allocate_Next_Block(
        screen_seg, Get_Bitmap_Size(static_cast<std::int16_t>(w), static_cast<std::int16_t>(ht)));
    slide_room_width = w;
    slide_room_height = ht;
  }
}

// Strips the colour codes from a copy, so the highlighted last-used slot still matches the
// empty-slot text.
bool Is_Empty_Slot_Text(const char* description) {
  char text[SAVE_DESCRIPTION_LEN];
  std::memcpy(text, description, sizeof text);
  Remove_Embedded_Special_Codes(text, sizeof text);
  return std::strcmp(text, empty_save_slot_message) == 0;
}

// Run before a save or load and when a page ends, so the colour codes used for highlighting never
// stay in a description.
void Unwrap_All_Descriptions() {
  for (char* d : save_game_description) Remove_Embedded_Special_Codes(d, SAVE_DESCRIPTION_LEN);
}

// The still screen below the popup, on the work page and the back page.
void Draw_Popup_Background() {
  // Drawn on the work page and copied to the back page. Every frame then starts from
  // Copy_Back_To_Off.
  Set_Page_Off();
  if (game_popup_from_main_menu) {
    Fill(0, 0, 639, 479, 0);
    if (mainmenu_background != nullptr) Draw(0, 0, mainmenu_background);
  } else {
    Draw_Mini_Main_Screen();
  }
  Copy_Off_To_Back();
}

// ---- frames ----------------------------------------------------------------

void Draw_Volume_Bar(int y, int position) {
  // The full bar picture is clipped to end at position pixels from its left edge. Position 0
  // leaves a single column, and 155 shows it all.
  std::uint8_t* bar = Picture(PLACE_VOLUME_BAR);
  if (bar == nullptr) return;
  const int x1 = popup_base_x + BAR_X, y1 = popup_base_y + y;
  Set_Window(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
             static_cast<std::int16_t>(x1 + position),
             static_cast<std::int16_t>(y1 + BAR_HEIGHT + 1));
  Clip_On();
  Draw(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), bar);
  Clip_Off();
  Reset_Window();
}

// The main panel, its dimmed buttons (the live ones are fields) and the
// volume bars; with buttons, the live buttons too (for the slide).
void Draw_Main_Page_Contents(bool with_buttons) {
  Draw_At(0, 0, PLACE_MAIN_PANEL);
  // The dimmed Load and New Game pictures sit under the live buttons. They are left out while the
  // closing slide is prepared.
  if (!preparing_close) {
    Draw_At(LOAD_X, LOAD_Y, PLACE_DIM_LOAD);
    Draw_At(NEW_GAME_X, NEW_GAME_Y, PLACE_DIM_NEW_GAME);
  }
  if (with_buttons) {
    // Load and New Game exist only in single-player and hotseat games, matching the fields added
    // by Add_Game_Popup_Fields.
    const bool may_load = game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
    Draw_At(SAVE_X, SAVE_Y, PLACE_SAVE);
    if (may_load) {
      Draw_At(LOAD_X, LOAD_Y, PLACE_LOAD);
      Draw_At(NEW_GAME_X, NEW_GAME_Y, PLACE_NEW_GAME);
    }
    Draw_At(QUIT_X, QUIT_Y, PLACE_QUIT);
    Draw_At(OPTIONS_X, OPTIONS_Y, PLACE_OPTIONS);
    Draw_At(RETURN_X, RETURN_Y, PLACE_RETURN);
  }
  Draw_Volume_Bar(MUSIC_BAR_Y, game_popup.music_position);
  Draw_Volume_Bar(SOUND_BAR_Y, game_popup.sound_position);
}

void Draw_Main_Game_Popup() {
  // A bar held under the pointer applies its volume at once, so that the
  // sound follows a drag.
  const int held = Auto_Input();
  if (held != 0 && held == game_popup.music_bar) Set_Music_For_Game_Popup();
  if (held != 0 && held == game_popup.sound_bar) Set_Sound_For_Game_Popup(0);
  Copy_Back_To_Off();
  Draw_Main_Page_Contents(false);
}

void Draw_Options_Page_Contents(const char* const* tags) {
  const int x = popup_base_x, y = popup_base_y;
  Draw_At(0, 0, PLACE_OPTIONS_PANEL);
  std::uint8_t colors[8];
  std::memcpy(colors, Font_Colors2(OPTION_FONT, 85, 126), sizeof colors);
  Set_Font_Style_Outline(OPTION_FONT, colors);
  Set_Outline_Color(colors[0], 0);
  Set_Font_Spacing(1);
  std::uint8_t* box = Picture(PLACE_CHECK_BOX);
  // The check box's width moves the labels to the right.
  const int w = box != nullptr ? Picture_Header(box).ddx : 0;
  for (int k = 0; k < NUM_GAME_OPTIONS; ++k) {
    const int row = y + OPTION_Y + OPTION_STEP * k;
    if (box != nullptr) {
      // Frame 1 is the checked box.
      Set_Animation_Frame(box, game_popup.option[k] != 0 ? 1 : 0);
      Draw(static_cast<std::int16_t>(x + OPTION_BOX_X), static_cast<std::int16_t>(row), box);
    }
    const int label_x = x + OPTION_TEXT_DX + w;
    Print(label_x, row + OPTION_TEXT_DY, Q_Message(option_labels[k]));
    if (tags[k][0] != '\0') Print(label_x + OPTION_TAG_DX, row + OPTION_TEXT_DY, tags[k]);
  }
  Set_Font_Default_Spacing();
}

void Draw_Options_Game_Popup() {
  // The background is drawn once when the flag asks for it; after that, frames only copy the back
  // page.
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Popup_Background();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Copy_Back_To_Off();
  Draw_Options_Page_Contents(option_tags);
}

// The last-used slot is printed in the highlight colours. Special colours are highlight colours in
// both cases, so the wrapped description of the last slot also shows highlighted.
void Set_Slot_Font(int style, int slot) {
  const bool last = slot == settings.last_save_slot;
  Set_Font_Style(style, last ? game_popup.highlight_colors : game_popup.normal_colors);
  Set_Font_Special_Colors(game_popup.highlight_colors);
}

// Descriptions are printed only on the load page. On the save page a slot's text belongs to its
// input field added in Add_Slot_Fields. The save page's dates sit two pixels to the right.
void Draw_Load_Save_Page_Contents(int page) {
  const int x = popup_base_x, y = popup_base_y;
  Draw_At(0, 0, page == GAME_POPUP_SAVE ? PLACE_SAVE_PANEL : PLACE_LOAD_PANEL);
  const int shift = page == GAME_POPUP_SAVE ? SAVE_PAGE_SHIFT : 0;
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) {
    const int r = y + SLOT_STEP * s;
    // SLOT_TYPE_UNKNOWN and any other value get no icon.
    switch (game_popup.slot_type[s]) {
      case GAME_SINGLE:
        Draw_At(TYPE_ICON_X, SLOT_STEP * s + TYPE_ICON_DY, PLACE_TYPE_SINGLE);
        break;
      case GAME_HOTSEAT:
        Draw_At(TYPE_ICON_X, SLOT_STEP * s + TYPE_ICON_DY, PLACE_TYPE_HOTSEAT);
        break;
      case GAME_NETWORK:
      case GAME_MODEM:
        Draw_At(TYPE_ICON_X, SLOT_STEP * s + TYPE_ICON_DY, PLACE_TYPE_NETWORK);
        break;
      default:
        break;
    }
    if (page == GAME_POPUP_LOAD) {
      Set_Slot_Font(SLOT_FONT, s);
      const char* text =
          game_popup.slot_status[s] == SLOT_DAMAGED ? INVALID_SLOT_TEXT : save_game_description[s];
      Print(x + DESCRIPTION_X, r + DESCRIPTION_DY, text);
    }
    Set_Slot_Font(DATE_FONT, s);
    // A slot without a file has no star date, whatever is typed into it. A
    // star date that reaches the file date's column pushes the file date a
    // space to its right rather than running into it.
    int file_date_x = x + FILE_DATE_X + shift;
    if (game_popup.slot_status[s] != SLOT_MISSING &&
        !Is_Empty_Slot_Text(save_game_description[s])) {
      const int star_date_x = x + STARDATE_X + shift;
      Print(star_date_x, r + SECOND_LINE_DY, save_game_stardates[s]);
      file_date_x = std::max(file_date_x, star_date_x + Get_String_Width(save_game_stardates[s]) +
                                              Get_String_Width(" "));
    }
    Print(file_date_x, r + SECOND_LINE_DY, save_game_dates[s]);
  }
}

void Draw_Load_Save_Game_Popup() {
  if (FULL_DRAW_SCREEN_FLAG != 0) {
    Draw_Popup_Background();
    FULL_DRAW_SCREEN_FLAG = 0;
  }
  Copy_Back_To_Off();
  Draw_Load_Save_Page_Contents(current_page);
}

// ---- the slide -------------------------------------------------------------

void Draw_Page_Contents(int slide_page) {
  // Slide page 0 is main and 3 is options. Any other value draws the load or save layout, chosen
  // by current_page and not by the number passed.
  switch (slide_page) {
    case 0:
      Draw_Main_Page_Contents(true);
      break;
    case 3:
      Draw_Options_Page_Contents(slide_option_tags);
      break;
    default:
      Draw_Load_Save_Page_Contents(current_page == GAME_POPUP_SAVE ? GAME_POPUP_SAVE
                                                                   : GAME_POPUP_LOAD);
      break;
  }
}

// ---- fields ----------------------------------------------------------------

std::int16_t Field(int n) {
  return static_cast<std::int16_t>(n);
}

// A button without a picture is not added; its handle stays FIELD_NONE, which Is never matches.
std::int16_t Button(int dx, int dy, int place, const char* hotkey, int sound = BUTTON_SOUND) {
  std::uint8_t* p = Picture(place);
  if (p == nullptr) return FIELD_NONE;
  return Field(Add_Button_Field(popup_base_x + dx, popup_base_y + dy, "", p, hotkey, sound));
}

// Every handle is cleared before a page adds its own, so a field number left over from another
// page cannot match an input.
void Null_Fields() {
  s_game_popup& g = game_popup;
  for (std::int16_t* f :
       {&g.save_button, &g.load_button, &g.new_game_button, &g.quit_button, &g.options_button,
        &g.return_button, &g.music_bar, &g.sound_bar, &g.ok_button, &g.load_page_button,
        &g.save_page_button, &g.cancel_button, &g.panel_field, &g.outside_field}) {
    *f = FIELD_NONE;
  }
  for (int k = 0; k < NUM_GAME_OPTIONS; ++k) g.option_box[k] = g.option_label[k] = FIELD_NONE;
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) g.slot_field[s] = g.slot_second[s] = FIELD_NONE;
}

// The main menu uses its own palette indexes for the slot colours.
void Get_Game_Popup_Colors() {
  s_game_popup& g = game_popup;
  if (game_popup_from_main_menu) {
    std::memcpy(g.normal_colors, Font_Colors2(SLOT_FONT, 254, 255), 8);
    std::memcpy(g.highlight_colors, Font_Colors2(SLOT_FONT, 251, 252), 8);
  } else {
    std::memcpy(g.normal_colors, Font_Colors2(SLOT_FONT, 86, 91), 8);
    std::memcpy(g.highlight_colors, Font_Colors2(SLOT_FONT, 89, 126), 8);
  }
  Set_Font_Special_Colors(g.highlight_colors);
}

// The last-used slot's description is wrapped in colour codes so it prints highlighted. Any other
// description starting with the special code is unwrapped, which clears a highlight left from an
// earlier last slot.
void Add_Slot_Fields(int page) {
  s_game_popup& g = game_popup;
  const int x = popup_base_x, y = popup_base_y;
  Check_For_Saved_Games(g.slot_status);
  Get_Game_Popup_Colors();
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) {
    if (s == settings.last_save_slot) {
      Embed_Special_Color_Codes(save_game_description[s], SAVE_DESCRIPTION_LEN);
    } else if (save_game_description[s][0] == COLOR_CODE_SPECIAL) {
      Remove_Embedded_Special_Codes(save_game_description[s], SAVE_DESCRIPTION_LEN);
    }
  }
  Set_Font_Style(SLOT_FONT, g.normal_colors);
  const int f = Get_Font_Height();
  for (int s = 0; s < NUM_SAVE_SLOTS; ++s) {
    const int r = y + SLOT_STEP * s;
    g.slot_type[s] =
        g.slot_status[s] == SLOT_MISSING ? SLOT_TYPE_UNKNOWN : Get_Game_Type_From_Saved_Game(s);
    if (g.slot_status[s] == SLOT_DAMAGED) {
      // A damaged file's bytes say nothing of its game: no type icon.
      g.slot_type[s] = SLOT_TYPE_UNKNOWN;
      // On the save page a damaged slot shows the invalid text. Save_Slot replaces that text with
      // a default description.
      if (page == GAME_POPUP_SAVE) {
        std::snprintf(save_game_description[s], SAVE_DESCRIPTION_LEN, "%s", INVALID_SLOT_TEXT);
      }
    }
    if (page == GAME_POPUP_LOAD) {
      g.slot_field[s] = Field(Add_Hidden_Field(x + SLOT_X1, r + SLOT_Y, x + LOAD_SLOT_X2,
                                               r + LOAD_SLOT_Y2, "", WINDOW_SOUND));
    } else {
      Set_Slot_Font(SLOT_FONT, s);
      // SAVE_DESCRIPTION_TYPED + 1 leaves room for 30 typed characters and the NUL.
      g.slot_field[s] = Field(Add_Continuous_String_Input_Field(
          x + SAVE_TEXT_X, r + SLOT_Y, SAVE_TEXT_WIDTH, f, save_game_description[s],
          SAVE_DESCRIPTION_TYPED + 1, 0, nullptr, WINDOW_SOUND, 0));
    }
  }
  if (page == GAME_POPUP_SAVE) {
    for (int s = 0; s < NUM_SAVE_SLOTS; ++s) {
      const int r = y + SLOT_STEP * s;
      // The hidden second-line field lies below the text field, one font height lower, so clicking
      // a slot's dates is a separate input from clicking its text.
      g.slot_second[s] = Field(Add_Hidden_Field(x + SLOT_X1, r + SLOT_Y + 1 + f, x + SAVE_LINE_X2,
                                                r + SLOT_Y + 2 * f, "", WINDOW_SOUND));
    }
    g.save_page_button =
        Button(SAVE_PAGE_BUTTON_X, SAVE_PAGE_BUTTON_Y, PLACE_SAVE_PAGE_BUTTON, "S");
  } else {
    g.load_page_button =
        Button(LOAD_PAGE_BUTTON_X, LOAD_PAGE_BUTTON_Y, PLACE_LOAD_PAGE_BUTTON, "L");
  }
  g.cancel_button = Button(CANCEL_X, CANCEL_Y, PLACE_CANCEL, "C");
}

void Add_Game_Popup_Fields(int page) {
  s_game_popup& g = game_popup;
  Null_Fields();
  const int x = popup_base_x, y = popup_base_y;
  switch (page) {
    case GAME_POPUP_OPTIONS: {
      const s_animation_header box = Header(PLACE_CHECK_BOX);
      for (int k = 0; k < NUM_GAME_OPTIONS; ++k) {
        const int row = y + OPTION_Y + OPTION_STEP * k;
        g.option_box[k] = Field(Add_Hidden_Field(x + OPTION_BOX_X, row, x + OPTION_BOX_X + box.ddx,
                                                 row + box.ddy, "", BUTTON_SOUND));
        g.option_label[k] = Field(Add_Hidden_Field(x + OPTION_LABEL_X, row, x + OPTION_LABEL_X2,
                                                   row + box.ddy, "", BUTTON_SOUND));
      }
      g.ok_button = Button(OK_X, OK_Y, PLACE_OK, "A");
      break;
    }
    case GAME_POPUP_LOAD:
    case GAME_POPUP_SAVE:
      Add_Slot_Fields(page);
      break;
    default: {
      if (game_type == GAME_SINGLE || game_type == GAME_HOTSEAT) {
        g.load_button = Button(LOAD_X, LOAD_Y, PLACE_LOAD, "L");
        g.new_game_button = Button(NEW_GAME_X, NEW_GAME_Y, PLACE_NEW_GAME, "N");
      }
      g.save_button = Button(SAVE_X, SAVE_Y, PLACE_SAVE, "S");
      g.quit_button = Button(QUIT_X, QUIT_Y, PLACE_QUIT, "Q");
      g.options_button = Button(OPTIONS_X, OPTIONS_Y, PLACE_OPTIONS, "O");
      g.return_button = Button(RETURN_X, RETURN_Y, PLACE_RETURN, ESCAPE_KEY);
      g.music_bar =
          Field(Add_Scroll_Field(x + BAR_X, y + MUSIC_BAR_Y, 0, VOLUME_BAR_MAX, 0, VOLUME_BAR_MAX,
                                 BAR_WIDTH, BAR_HEIGHT, &g.music_position, "", WINDOW_SOUND));
      g.sound_bar =
          Field(Add_Scroll_Field(x + BAR_X, y + SOUND_BAR_Y, 0, VOLUME_BAR_MAX, 0, VOLUME_BAR_MAX,
                                 BAR_WIDTH, BAR_HEIGHT, &g.sound_position, "", WINDOW_SOUND));
      break;
    }
  }
  // The panel field covers the panel, and the outside field covers the whole 640x480 screen with
  // Escape as its hot key. No page answer acts on panel_field, while outside_field ends or leaves
  // the page.
  const s_animation_header panel = Header(Panel_Place(page));
  g.panel_field = Field(Add_Hidden_Field(x, y, x + panel.ddx - 1, y + panel.ddy - 1, "", -1));
  g.outside_field = Field(Add_Hidden_Field(0, 0, 639, 479, ESCAPE_KEY, -1));
}

// FIELD_NONE never matches, so inputs cannot reach a button that was not added.
bool Is(int input, std::int16_t field) {
  return field != FIELD_NONE && input == field;
}

// The index of the field in the list, -1 none.
int Index_Of(int input, const std::int16_t* list, int count) {
  for (int i = 0; i < count; ++i) {
    if (Is(input, list[i])) return i;
  }
  return -1;
}

// A page's frame: the auto function draws it into the work page.
Loop_Step Present_Page() {
  // Draws one frame with the page's auto function and asks the loop to show it.
  Set_Page_Off();
  Invoke_Auto_Function();
  return Loop_Step::kPresent;
}

// A button drawn pressed for a moment before it acts.
void Show_Pressed(std::int16_t field) {
  // Does nothing for FIELD_NONE, non-positive handles and handles beyond fields_count.
  if (field == FIELD_NONE || field <= 0 || field >= fields_count) return;
  Set_Page_Off();
  Invoke_Auto_Function();
  Draw_Field(field, 1);
  Toggle_Pages();
}

// Skipped with animations off or over the main menu. Otherwise it slides the panel up from its
// full height and marks it as gone.
void Slide_Away(int place, int slide_page) {
  if (settings.option_animations == 0 || game_popup_from_main_menu) return;
  std::uint8_t* panel = Picture(place);
  if (panel == nullptr) return;
  Animate_Game_Popup(panel, Picture_Header(panel).ddy, -1, slide_page);
  game_anims.slid_away = 1;
}

// ---- pages -----------------------------------------------------------------

// The main page's answer to one input: the next page, END_POPUP, or
// STAY_ON_PAGE.
int Main_Page_Answer(int input) {
  // Declined confirmations return GAME_POPUP_MAIN rather than STAY_ON_PAGE, so the main page is
  // set up again after the box.
  s_game_popup& g = game_popup;
  if (Is(input, g.return_button) || input == FIELD_CANCEL) return END_POPUP;
  if (Is(input, g.new_game_button)) {
    if (Game_Popup_User_Box(Q_Message(QS_ASK_NEW_GAME), USER_BOX_CONFIRM) == 1) {
      game_type = GAME_SINGLE;
      return_screen = SCREEN_NEW_GAME;
      return END_POPUP;
    }
    return GAME_POPUP_MAIN;
  }
  if (Is(input, g.quit_button)) {
    if (Game_Popup_User_Box(Q_Message(QS_ASK_QUIT_GAME), USER_BOX_CONFIRM) != 1) {
      return GAME_POPUP_MAIN;
    }
    // Quitting first saves to the autosave slot. It then sets the last slot to 10, so the quick
    // keys and the Load button ignore it.
    Save_Game(AUTOSAVE_SLOT);
    settings.last_save_slot = LAST_SLOT_AFTER_QUIT;
    Save_Session_Related_Settings();
    if (game_type == GAME_NETWORK || game_type == GAME_MODEM) {
      Human_Abdicates(PLAYER_NUM);
      Net_Uninit();
    }
    return_screen = SCREEN_QUIT;
    return END_POPUP;
  }
  if (Is(input, g.options_button)) return GAME_POPUP_OPTIONS;
  if (Is(input, g.load_button)) {
    Assign_Auto_Function(Draw_Load_Save_Game_Popup, 1);
    return GAME_POPUP_LOAD;
  }
  if (Is(input, g.save_button)) {
    // When saves are disallowed, the message ends the popup instead of opening the save page.
    if (disallow_saves_code != 0) {
      Game_Popup_User_Box(Q_Message(QS_SAVES_DISALLOWED), USER_BOX_MESSAGE);
      return END_POPUP;
    }
    return GAME_POPUP_SAVE;
  }
  if (Is(input, g.music_bar)) {
    Set_Music_For_Game_Popup();
  } else if (Is(input, g.sound_bar)) {
    Set_Sound_For_Game_Popup(1);
  } else if (Is(input, g.outside_field)) {
    // A click outside slides the panel away here, so the closing slide in _Game_Popup is skipped.
    Slide_Away(PLACE_MAIN_PANEL, 0);
    return END_POPUP;
  }
  return STAY_ON_PAGE;
}

int Do_Main_Game_Popup() {
  Set_Main_Game_Screen_Help_List();
  Assign_Auto_Function(Draw_Main_Game_Popup, 1);
  int next = STAY_ON_PAGE;
  Run_Input_Loop(1, [&](int input) {
    next = Main_Page_Answer(input);
    return next == STAY_ON_PAGE ? Present_Page() : Loop_Step::kLeave;
  });
  return next;
}

// Toggling changes only game_popup.option; the settings are written by Update_Game_Settings when
// the popup closes. OK returns to the main page, while Cancel or a click outside ends the whole
// popup.
int Do_Options_Game_Popup() {
  s_game_popup& g = game_popup;
  Set_Options_Game_Screen_Help_List();
  Assign_Auto_Function(Draw_Options_Game_Popup, 1);
  int next = END_POPUP;
  Run_Input_Loop(1, [&](int input) {
    int k = Index_Of(input, g.option_box, NUM_GAME_OPTIONS);
    if (k < 0) k = Index_Of(input, g.option_label, NUM_GAME_OPTIONS);
    if (k >= 0) {
      g.option[k] = g.option[k] != 0 ? 0 : 1;
    } else if (Is(input, g.ok_button)) {
      next = GAME_POPUP_MAIN;
      return Loop_Step::kLeave;
    } else if (Is(input, g.outside_field) || input == FIELD_CANCEL) {
      return Loop_Step::kLeave;
    }
    return Present_Page();
  });
  return next;
}

// Loads the slot; the popup ends.
void Load_Slot(int slot) {
  // The load page slides away only when the popup was opened from the main screen with animations
  // on.
  if (!game_popup_from_main_menu && settings.option_animations != 0 &&
      previous_screen == SCREEN_MAIN) {
    Clear_Fields();
    Slide_Away(PLACE_LOAD_PANEL, 2);
  }
  Unwrap_All_Descriptions();
  const int loaded = Load_Game(slot);
  // The slot becomes the last one even if loading fails.
  settings.last_save_slot = static_cast<std::uint8_t>(slot);
  Save_Session_Related_Settings();
  if (loaded != 0) {
    game_loaded = true;
    return_screen = game_type == GAME_HOTSEAT ? SCREEN_HOTSEAT_SELECT : SCREEN_REPORTS;
  } else {
    char text[160];
    // Slots are numbered for the player from 1, in every message about them.
    std::snprintf(text, sizeof text, Q_Message(QS_LOAD_FAILED), slot + 1);
    Game_Popup_User_Box(text, USER_BOX_WARNING);
    return_screen = previous_screen;
  }
  if (!game_popup_from_main_menu && stardate_at_beg_of_turn != 0) {
    Fade_Into_Screen(Draw_Mini_Main_Screen, nullptr, 0);
  }
}

// The empty-slot text is set before any frame is drawn, because Is_Empty_Slot_Text compares
// against it.
int Do_Load_Game_Popup() {
  s_game_popup& g = game_popup;
  Load_Month_Names();
  std::snprintf(empty_save_slot_message, sizeof empty_save_slot_message, "%s",
                Q_Message(QS_EMPTY_SLOT));
  if (!game_popup_from_main_menu) Set_Load_Game_Screen_Help_List();
  Assign_Auto_Function(Draw_Load_Save_Game_Popup, 1);
  int result = END_POPUP;
  Run_Input_Loop(1, [&](int input) {
    int slot = Index_Of(input, g.slot_field, NUM_SAVE_SLOTS);
    // The Load button takes the last slot only when it is below 10. The values 255 (none) and 10
    // (after quitting) leave it without effect.
    if (slot < 0 && Is(input, g.load_page_button) && settings.last_save_slot < NUM_SAVE_SLOTS) {
      slot = settings.last_save_slot;
      Show_Pressed(g.load_page_button);
    }
    if (slot >= 0) {
      // A slot that is not good shows its warning, and the load page is built again.
      if (g.slot_status[slot] != SLOT_GOOD) {
        Bad_Game_File_Message(g.slot_status[slot], slot);
        result = GAME_POPUP_LOAD;
        return Loop_Step::kLeave;
      }
      Load_Slot(slot);
      return Loop_Step::kLeave;
    }
    if (Is(input, g.cancel_button)) {
      // Cancel returns to the main page in the game, but ends the popup over the main menu.
      result = game_popup_from_main_menu ? END_POPUP : GAME_POPUP_MAIN;
      return Loop_Step::kLeave;
    }
    if (Is(input, g.outside_field) || input == FIELD_CANCEL) return Loop_Step::kLeave;
    return Present_Page();
  });
  Unwrap_All_Descriptions();
  return result;
}

void Save_Slot(int slot, bool typed_counts) {
  settings.last_save_slot = static_cast<std::uint8_t>(slot);
  char* description = save_game_description[slot];
  // Text typed into this slot lives in the input buffer until it is copied into the description.
  if (input_field_active && active_input_field_number == game_popup.slot_field[slot]) {
    Copy_Continuous_String();
  }
  input_field_active = 0;
  active_input_field_number = -1;
  Remove_Embedded_Special_Codes(description, SAVE_DESCRIPTION_LEN);
  // A damaged slot's "* INVALID *" is no name for the game saved over it.
  if (description[0] == '\0' || std::strcmp(description, empty_save_slot_message) == 0 ||
      std::strcmp(description, INVALID_SLOT_TEXT) == 0) {
    Default_Save_Description(description);
  }
  // Otherwise the text typed into the slot (already in the description)
  // stays, whether typed now or before.
  (void)typed_counts;
  Unwrap_All_Descriptions();
  Save_Game(slot);
  Save_Session_Related_Settings();
  // Descriptions and dates are read again, so the next load or save page shows the new save.
  Get_Saved_Game_Descriptions(game_popup.star_dates);
  Get_Save_Game_Date_Strings(save_game_dates);
  Get_Star_Date_Strings(game_popup.star_dates, save_game_stardates);
  // The page's fields go before it slides away: drawn with each frame of
  // the slide, its slots' texts and buttons would stay behind on the map.
  Clear_Fields();
  Slide_Away(PLACE_SAVE_PANEL, 1);
}

// Editing of the slot's text starts, the text as it is.
void Start_Slot_Edit(int slot) {
  const std::int16_t field = game_popup.slot_field[slot];
  if (field == FIELD_NONE) return;
  if (input_field_active && active_input_field_number > 0) Copy_Continuous_String();
  input_field_active = 1;
  active_input_field_number = field;
  std::memset(continuous_string, 0, sizeof continuous_string);
  std::memcpy(continuous_string, save_game_description[slot],
              strnlen(save_game_description[slot], SAVE_DESCRIPTION_TYPED));
  cursor_count = cursor_on = 0;
  active_input_field_first = 1;
}

// The first click on a slot's text or second line selects the slot; a second click on the same
// slot saves it. A click on the second line also starts editing its text. Without a selection, the
// Save button uses the last slot when that is below 10.
int Do_Save_Game_Popup() {
  s_game_popup& g = game_popup;
  std::snprintf(empty_save_slot_message, sizeof empty_save_slot_message, "%s",
                Q_Message(QS_EMPTY_SLOT));
  Set_Save_Game_Screen_Help_List();
  Load_Month_Names();
  Assign_Auto_Function(Draw_Load_Save_Game_Popup, 1);
  selected_slot = -1;
  int result = END_POPUP;
  Run_Input_Loop(1, [&](int input) {
    const int typed = Index_Of(input, g.slot_field, NUM_SAVE_SLOTS);
    const int second = Index_Of(input, g.slot_second, NUM_SAVE_SLOTS);
    // A negative input carries a slot field's number negated. It leaves for the main page like
    // Cancel does.
    const int abandoned = input < 0 ? Index_Of(-input, g.slot_field, NUM_SAVE_SLOTS) : -1;
    if (typed >= 0) {
      if (typed == selected_slot) {
        Save_Slot(typed, true);
        return Loop_Step::kLeave;
      }
      selected_slot = typed;
    } else if (second >= 0) {
      if (second == selected_slot) {
        Show_Pressed(g.save_page_button);
        Save_Slot(second, false);
        return Loop_Step::kLeave;
      }
      Start_Slot_Edit(second);
      selected_slot = second;
    } else if (Is(input, g.save_page_button)) {
      if (selected_slot >= 0) {
        Save_Slot(selected_slot, false);
        return Loop_Step::kLeave;
      }
      if (settings.last_save_slot < NUM_SAVE_SLOTS) {
        selected_slot = settings.last_save_slot;
        Save_Slot(selected_slot, false);
        return Loop_Step::kLeave;
      }
    } else if (Is(input, g.cancel_button) || abandoned >= 0) {
      result = GAME_POPUP_MAIN;
      return Loop_Step::kLeave;
    } else if (Is(input, g.outside_field) || input == FIELD_CANCEL) {
      return Loop_Step::kLeave;
    }
    return Present_Page();
  });
  input_field_active = 0;
  active_input_field_number = -1;
  Unwrap_All_Descriptions();
  return result;
}

// current_page is set before the page's auto function first draws.
int Run_Page(int page) {
  current_page = page;
  switch (page) {
    case GAME_POPUP_OPTIONS:
      return Do_Options_Game_Popup();
    case GAME_POPUP_LOAD:
      return Do_Load_Game_Popup();
    case GAME_POPUP_SAVE:
      return Do_Save_Game_Popup();
    default:
      return Do_Main_Game_Popup();
  }
}

void Fill_State() {
  // Filling with 0xFF makes every short and signed byte -1 before the settings and field handles
  // are set.
  std::memset(&game_popup, 0xFF, sizeof game_popup);
  Null_Fields();
}

}  // namespace

// Each frame i moves the uncovered edge by height * i / 100 (rounded down), so panels under 100
// rows stand still on the first frames. For a 280-row panel moving down the steps are 2, 5, 8, …,
// and the total reaches 288 on frame 14. That is clamped to 280, which puts the panel at its
// corner.
int Game_Popup_Slide_Frames(int start, int direction, int height, int corner_y,
                            s_game_popup_slide_frame* frames, int max_frames) {
  if (direction == 0 || height <= 0 || frames == nullptr) return 0;
  // The panel rides above the edge it uncovers and the clip reaches a row
  // below it; moving down its last frame (the 14th for a panel of 280 rows
  // or more) puts it at its corner; moving up it stops once no more than 24
  // rows are uncovered.
  constexpr int kRideAbove = 4;
  constexpr int kClipBelow = 1;
  constexpr int kUpLastUncovered = 24;
  int a = start;
  int n = 0;
  // max_frames bounds the loop even if neither stopping case is reached.
  for (int i = 1; n < max_frames; ++i) {
    a += direction * (height * i / 100);
    if (direction > 0 && a > height) a = height;
    s_game_popup_slide_frame& f = frames[n++];
    const bool down_last = direction > 0 && a + 1 > height;
    // With corner_y 100, height 280 and a = 2, the first frame puts the panel's top at 100 + 2 - 4
    // - 280 = -182.
    f.panel_y = down_last ? corner_y : corner_y + a - kRideAbove - height;
    f.clip_bottom = corner_y + a + kClipBelow;
    if (down_last) break;
    if (direction < 0 && a <= kUpLastUncovered) break;
  }
  return n;
}

// The screen below is drawn on both pages, then the page's contents are drawn over it and captured
// into slide_bitmap. Each frame restores the back page and draws the bitmap clipped to the
// uncovered rows. Inputs are held while it runs.
void Animate_Game_Popup(std::uint8_t* panel, int start, int direction, int page) {
  if (panel == nullptr || slide_bitmap == nullptr || direction == 0) return;
  const s_animation_header h = Picture_Header(panel);
  const int w = h.ddx, height = h.ddy;
  if (w <= 0 || height <= 0) return;
  const int x = popup_base_x, y = popup_base_y;
  // A panel larger than the bitmap sized from the main panel is not animated.
  if (w > slide_room_width || height > slide_room_height) return;
  // The page at its place, taken into the bitmap; then the screen below.
  Set_Page_Off();
  Draw_Mini_Main_Screen();
  Copy_Off_To_Back();
  Set_Refresh_Stencil();
  Draw_Page_Contents(page);
  Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(height),
                      slide_bitmap);
  Screen_Bitmap_Capture(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        static_cast<std::int16_t>(x + w - 1),
                        static_cast<std::int16_t>(y + height - 1), slide_bitmap);
  constexpr int kMaxFrames = 100;
  s_game_popup_slide_frame frames[kMaxFrames];
  const int n = Game_Popup_Slide_Frames(start, direction, height, y, frames, kMaxFrames);
  sliding = true;
  for (int i = 0; i < n; ++i) {
    // Each frame lasts at least one tick.
    Mark_Time();
    Copy_Back_To_Off();
    // Frames whose clip lies above the panel's corner draw nothing but still take their tick.
    if (frames[i].clip_bottom >= y) {
      Set_Window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                 static_cast<std::int16_t>(x + w),
                 static_cast<std::int16_t>(frames[i].clip_bottom));
      Clip_On();
      Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(frames[i].panel_y),
           slide_bitmap);
      Clip_Off();
      Reset_Window();
    }
    Toggle_Pages();
    Release_Time(1);
  }
  sliding = false;
  Set_Page_Off();
  Copy_Off_To_Back();
}

bool Game_Popup_Holds_Input() {
  return sliding;
}

// The page's fields stay: every page builds its fields again (or ends)
// after a box, and the frame shown meanwhile keeps its buttons.
int Game_Popup_User_Box(const char* text, int kind) {
  int answer = 0;
  Set_Refresh_Full();
  switch (kind) {
    case USER_BOX_CONFIRM:
      answer = Confirmation_Box(text) ? 1 : 0;
      break;
    case USER_BOX_WARNING:
      Warning_Box(text);
      break;
    default:
      Message_Box(text);
      break;
  }
  Set_Refresh_Stencil();
  Draw_Popup_Background();
  Set_Page_Off();
  Invoke_Auto_Function();
  Toggle_Pages();
  return answer;
}

// Runs pages until one ends the popup, then writes the settings, slides the panel up unless it has
// already gone, and frees the popup's pictures. A new game fades out; otherwise the main screen is
// redrawn unless a game was loaded.
void _Game_Popup() {
  if (!Popup_Can_Run()) {
    current_screen = return_screen;
    return;
  }
  Clear_Fields();
  // screen_data[0] chooses the first page; values outside 0..3 mean the main page.
  int page = screen_data[0];
  if (page < GAME_POPUP_MAIN || page > GAME_POPUP_SAVE) page = GAME_POPUP_MAIN;
  game_popup_from_main_menu = 0;
  game_loaded = false;
  preparing_close = false;
  popup_base_x = GAME_POPUP_X;
  popup_base_y = GAME_POPUP_Y;
  // Noted before the pictures load, so the block can be set back to this mark at the end.
  const std::int32_t used = Block_Used(screen_seg);
  Load_Popup_Pictures(false);
  Set_Mouse_List(mouse_list_arrow, 1);
  Draw_Popup_Background();
  Set_Refresh_Stencil();
  FULL_DRAW_SCREEN_FLAG = 0;
  Fill_State();
  Set_Current_Game_Option_Flags();

  bool first = true;
  while (page != END_POPUP) {
    Deactivate_Auto_Function();
    // The opening slide always shows the main page's contents, whichever page screen_data asks
    // for.
    if (first && settings.option_animations != 0) {
      Animate_Game_Popup(Picture(PLACE_MAIN_PANEL), 0, 1, 0);
    } else {
      Draw_Popup_Background();
    }
    first = false;
    if (page == GAME_POPUP_LOAD || page == GAME_POPUP_SAVE) {
      Qov_Update();
      Set_Up_Load_Save_Popup();
      return_screen = previous_screen;
    }
    Clear_Fields();
    Add_Game_Popup_Fields(page);
    Set_Page_Off();
    Invoke_Auto_Function();
    page = Run_Page(page);
  }

  Update_Game_Settings();
  Save_Session_Related_Settings();
  current_screen = return_screen;
  Deactivate_Auto_Function();
  Clear_Fields();
  // The closing slide shows the main page without its dimmed buttons for 7 ticks, then slides it
  // up. It does not run after a game was loaded.
  if (settings.option_animations != 0 && game_anims.slid_away == 0 && !game_loaded) {
    preparing_close = true;
    current_page = GAME_POPUP_MAIN;
    Copy_Back_To_Off();
    Draw_Main_Page_Contents(true);
    Toggle_Pages();
    Mark_Time();
    Release_Time(CLOSING_PAUSE_TICKS);
    std::uint8_t* panel = Picture(PLACE_MAIN_PANEL);
    if (panel != nullptr) Animate_Game_Popup(panel, Picture_Header(panel).ddy, -1, 0);
    preparing_close = false;
  }
  if (current_screen == SCREEN_NEW_GAME) {
    Fast_Fade_Out();
  } else if (!game_loaded) {
    Clear_Fields();
    const std::int16_t drawing = draw_fields_flag;
    // Fields are not drawn while the main screen is redrawn. The flag is restored afterwards.
    draw_fields_flag = 0;
    Set_Block_Used(screen_seg, used);
    Allocate_First_Screen_Seg();
    Set_Page_Off();
    Draw_Mini_Main_Screen();
    Toggle_Pages();
    draw_fields_flag = drawing;
    FULL_DRAW_SCREEN_FLAG = 1;
  }
  // Loading and new games free the pictures here; the other branch has already set the block back.
  if (game_loaded || current_screen == SCREEN_NEW_GAME) Set_Block_Used(screen_seg, used);
}

// done is always set to 1. Without a screen or the game archive it returns 0 at once. Otherwise
// the load page runs, centred over the main-menu picture, until it stops asking for itself again
// after a bad slot. The result is 1 only if a game was loaded.
int Mainmenu_Load_Game_Popup(std::int16_t* done) {
  if (done != nullptr) *done = 1;
  if (off_page_buffer == nullptr || screen_seg == nullptr || Archive_Exists(GAME_ARCHIVE) == 0) {
    return 0;
  }
  game_popup_from_main_menu = 1;
  game_loaded = false;
  preparing_close = false;
  const std::int32_t used = Block_Used(screen_seg);
  Load_Popup_Pictures(true);
  mainmenu_background =
      Archive_Exists(MAINMENU_ARCHIVE) != 0
          ? Far_Reload_Next(MAINMENU_ARCHIVE, MAINMENU_LOAD_BACKGROUND, screen_seg)
          : nullptr;
  const s_animation_header panel = Header(PLACE_LOAD_PANEL);
  // Centres the load panel on the 640x480 screen.
  popup_base_x = static_cast<std::int16_t>((640 - panel.ddx) / 2);
  popup_base_y = static_cast<std::int16_t>((480 - panel.ddy) / 2);
  Fill_State();
  Set_Current_Game_Option_Flags();
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_Refresh_Stencil();
  FULL_DRAW_SCREEN_FLAG = 0;
  int page = GAME_POPUP_LOAD;
  while (page == GAME_POPUP_LOAD) {
    Draw_Popup_Background();
    Qov_Update();
    Set_Up_Load_Save_Popup();
    return_screen = previous_screen;
    Clear_Fields();
    Add_Game_Popup_Fields(GAME_POPUP_LOAD);
    Set_Page_Off();
    Invoke_Auto_Function();
    page = Run_Page(GAME_POPUP_LOAD);
  }
  Deactivate_Auto_Function();
  Clear_Fields();
  Set_Block_Used(screen_seg, used);
  mainmenu_background = nullptr;
  game_popup_from_main_menu = 0;
  popup_base_x = GAME_POPUP_X;
  popup_base_y = GAME_POPUP_Y;
  return game_loaded ? 1 : 0;
}

namespace {
const Initial_Values initial_game_popup{game_anims,
                                        mainmenu_background,
                                        slide_bitmap,
                                        slide_room_width,
                                        slide_room_height,
                                        sliding,
                                        preparing_close,
                                        game_loaded,
                                        current_page,
                                        selected_slot,
                                        popup_base_x,
                                        popup_base_y,
                                        game_popup_from_main_menu};
}  // namespace
