// The monster bribe popup: the dragon is about to attack a human's colony,
// and the player may pay it to go to another star of his choice, picked on
// a small galaxy map. The popup changes no record: the combat takes the
// money and sends the monster away.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/minimap/minimap.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/mainscreen/popups/value_popups.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// The popup's current mode. It decides whether the pay button exists, which text is shown and
// whether clicks on the map are read; it starts each popup as BRIBE_OFFER.
std::int16_t field_mode;
// The star under the mouse on the mini-map, or -1. The old value lets Draw_Bribe_Popup notice a
// change and force a full redraw that wipes the name it printed before.
std::int16_t g_scanned_star = -1, g_old_scanned_star = -1;

namespace {

// Picture entries in MAINPUPS_ARCHIVE; the numbers below are screen positions and sizes in pixels.
constexpr int CANCEL_PICTURE = 70, PAY_PICTURE = 71, BRIBE_BACKGROUND = 72;
constexpr int CANCEL_X = 186, PAY_X = 381, BUTTON_Y = 313;
constexpr int MAP_X = 302, MAP_Y = 156, MAP_WIDTH = 148, MAP_HEIGHT = 94;
constexpr int TEXT_X = 188, TEXT_Y = 271, TEXT_WIDTH = 262, TEXT_HEIGHT = 35;
constexpr int NAME_X = 376, NAME_Y = 254;
// The size of bribe_text; snprintf cuts any longer text at 299 characters.
constexpr int TEXT_SIZE = 300;

// Loaded again each time Dragon_New_Star_Popup opens.
std::uint8_t* bribe_background;
std::uint8_t* cancel_picture;
std::uint8_t* pay_picture;
// Button field ids, compared against the input; pay_field stays POPUP_NO_FIELD in every mode but
// BRIBE_OFFER.
std::int16_t bribe_cancel_field = POPUP_NO_FIELD, pay_field = POPUP_NO_FIELD;
char bribe_text[TEXT_SIZE];

// What the mini-map of the screen below had, given back on closing.
struct s_minimap_below {
  // Sized from the global array itself, so the memcpy in both directions copies all of it.
  std::int16_t star_fields[std::size(galaxy_map_star_field)];
  std::int16_t grid_field;
  std::int16_t name_field;
  std::uint8_t* pictures[COLONY_GALAXY_STAR_PICTURES];
};

// Must run before Add_Bribe_Fields, because that call writes the popup's own ids into the same
// galaxy-map globals.
void Keep_Minimap(s_minimap_below* below) {
  std::memcpy(below->star_fields, galaxy_map_star_field, sizeof below->star_fields);
  below->grid_field = galaxy_map_grid_field;
  below->name_field = galaxy_map_name_field;
  std::memcpy(below->pictures, colony_galaxy_star_seg, sizeof below->pictures);
}

// Puts back the ids and star pictures after Do_Popup_Cleanup, so the screen below finds its
// mini-map as it left it.
void Give_Back_Minimap(const s_minimap_below& below) {
  std::memcpy(galaxy_map_star_field, below.star_fields, sizeof below.star_fields);
  galaxy_map_grid_field = below.grid_field;
  galaxy_map_name_field = below.name_field;
  std::memcpy(colony_galaxy_star_seg, below.pictures, sizeof below.pictures);
}

// The text of a mode.
void Set_Bribe_Text(int mode, int player_index, int star_index) {
  char leader[EMPEROR_NAME_LEN + 1];
  // %.*s reads at most EMPEROR_NAME_LEN characters, so a name that fills its whole field without a
  // terminator still prints correctly.
  std::snprintf(leader, sizeof leader, "%.*s", EMPEROR_NAME_LEN, player[player_index].emperor_name);
  char place[STAR_NAME_LEN + 1];
  std::snprintf(place, sizeof place, "%.*s", STAR_NAME_LEN, star[star_index].name);
  const int bribe = MONSTER_BRIBE;
  // The choosing text takes only the leader's name. The too-poor and offer texts take the bribe,
  // leader and place in that order, and the default also covers BRIBE_OFFER.
  switch (mode) {
    case BRIBE_CHOOSING:
      std::snprintf(bribe_text, sizeof bribe_text, Z_Strings(ZS_BRIBE_CHOOSE_STAR), leader);
      break;
    case BRIBE_TOO_POOR:
      std::snprintf(bribe_text, sizeof bribe_text, Z_Strings(ZS_BRIBE_NO_MONEY), bribe, leader,
                    place);
      break;
    default:
      std::snprintf(bribe_text, sizeof bribe_text, Z_Strings(ZS_BRIBE_OFFER), bribe, leader, place);
      break;
  }
}

void Add_Bribe_Fields() {
  bribe_cancel_field = static_cast<std::int16_t>(Add_Button_Field(
      CANCEL_X, BUTTON_Y, "", cancel_picture, Z_Strings(ZS_KEY_CANCEL), POPUP_BUTTON_SOUND));
  // The pay button exists only in offer mode. After the player presses pay, the mode is either
  // choosing or too poor, so the rebuilt list has no pay button.
  pay_field =
      field_mode == BRIBE_OFFER
          ? static_cast<std::int16_t>(Add_Button_Field(PAY_X, BUTTON_Y, "", pay_picture,
                                                       Z_Strings(ZS_KEY_PAY), POPUP_BUTTON_SOUND))
          : POPUP_NO_FIELD;
  Add_Galaxy_Map_Fields_2(MAP_X, MAP_Y, MAP_WIDTH, MAP_HEIGHT, 0, 0, 0, 0, 0,
                          &galaxy_map_name_field, galaxy_map_star_field, &galaxy_map_grid_field);
}

// A change of hovered star forces a full draw. A full draw paints the screen below through the
// auto function, then the background, the map and the text, and stores the result in the back
// page. The other frames only copy that page back. The star's name is printed on top in every
// frame.
void Draw_Bribe_Popup() {
  if (g_scanned_star != g_old_scanned_star) {
    g_old_scanned_star = g_scanned_star;
    full_draw = 1;
  }
  Set_Page_Off();
  if (full_draw != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    draw_main_screen_to_back = 1;
    Mainpups_Tested_Execute_Autofunction();
    Set_Page_Off();
    if (bribe_background != nullptr) Draw(0, 0, bribe_background);
    Draw_Galaxy_Map_Box(nullptr, nullptr, MAP_X, MAP_Y, MAP_WIDTH, MAP_HEIGHT, 0, 0, 0, 0,
                        GALAXY_MAP_COLONY, 0);
    Set_Popup_Text_Font();
    Squeeze_Formatted_Paragraph_Centered(TEXT_X, TEXT_Y, TEXT_WIDTH, TEXT_HEIGHT, bribe_text,
                                         JUSTIFY_CENTER);
    Copy_Off_To_Back();
    full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  if (g_scanned_star >= 0 && g_scanned_star < NUM_STARS) {
    Set_Popup_Text_Font();
    Print_Centered(NAME_X, NAME_Y, star[g_scanned_star].name);
  }
}

}  // namespace

// A player with exactly MONSTER_BRIBE in the treasury can pay. An out-of-range player index counts
// as too poor.
int Bribe_Pay_Mode(int player_index) {
  const bool can_pay = player_index >= 0 && player_index < MAX_PLAYERS &&
                       player[player_index].treasury >= MONSTER_BRIBE;
  return can_pay ? BRIBE_CHOOSING : BRIBE_TOO_POOR;
}

// Any star in range of both NUM_STARS and MAX_STARS except the threatened one; a click that missed
// every star (-1) is refused.
bool Bribe_Star_Allowed(int threatened_star, int star_index) {
  return star_index >= 0 && star_index < NUM_STARS && star_index < MAX_STARS &&
         star_index != threatened_star;
}

std::int16_t Dragon_New_Star_Popup(int player_index, int star_index) {
  Log_Service_Call("Dragon_New_Star_Popup", {player_index, star_index});
  std::int32_t scripted = -1;
  if (Next_Scripted_Answer("Dragon_New_Star_Popup", &scripted)) {
    // Only what the popup could answer: a star other than the threatened
    // one, chosen by a player who can pay.
    const bool paid =
        Bribe_Pay_Mode(player_index) == BRIBE_CHOOSING && Bribe_Star_Allowed(star_index, scripted);
    return static_cast<std::int16_t>(paid ? scripted : -1);
  }
  if (player_index < 0 || player_index >= MAX_PLAYERS || star_index < 0 ||
      star_index >= NUM_STARS || !Popup_Can_Show(MAINPUPS_ARCHIVE)) {
    return -1;
  }
  s_minimap_below below;
  Keep_Minimap(&below);
  // Each popup starts with the offer, whatever mode the last one ended in.
  field_mode = BRIBE_OFFER;
  last_scanned_field = -1;
  g_player_n = static_cast<std::int16_t>(player_index);
  // Setting both to -1 means the first draw sees no change of hovered star.
  g_scanned_star = g_old_scanned_star = -1;
  Set_Popup_Text_Font();
  cancel_picture = Popup_Picture(MAINPUPS_ARCHIVE, CANCEL_PICTURE);
  pay_picture = Popup_Picture(MAINPUPS_ARCHIVE, PAY_PICTURE);
  bribe_background = Popup_Picture(MAINPUPS_ARCHIVE, BRIBE_BACKGROUND);
  Load_Galaxy_Map_Anims(Box_Memory_Block());
  Do_Popup_Setup(star_index, bribe_background);
  Set_Dragon_New_Star_Popup_Help_List();
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Bribe_Popup, 1);
  // The list is pushed before the map fields are cleared, so that the pay step can pop back to
  // this point.
  Tamb_Push_Fields();
  Clear_Galaxy_Map_Fields();
  Add_Bribe_Fields();
  Set_Bribe_Text(field_mode, player_index, star_index);
  Draw_Bribe_Popup();
  Toggle_Pages();
  Set_Refresh_Differential();
  int result = -1;
  Run_Input_Loop(1, [&](int input) {
    bool done = false;
    const int hovered = Scan_Input();
    // A zero input means nothing was pressed, so it never matches a field id.
    if (input != 0 && input == bribe_cancel_field) {
      done = true;
    } else if (input != 0 && input == pay_field) {
      // Pressing pay checks the treasury again. The popup moves either to choosing a star on the
      // map or to the too-poor text, and in both cases the text and the fields are rebuilt without
      // the pay button.
      field_mode = static_cast<std::int16_t>(Bribe_Pay_Mode(player_index));
      Set_Bribe_Text(field_mode, player_index, star_index);
      Tamb_Pop_Fields();
      Tamb_Push_Fields();
      Add_Bribe_Fields();
      full_draw = 1;
    } else if (field_mode == BRIBE_CHOOSING) {
      std::int16_t over = -1, clicked = -1;
      const int scan = Scan_Galaxy_Map_Fields(hovered, input, &over, &clicked);
      if (scan == GALAXY_MAP_CLICKED) {
        if (Bribe_Star_Allowed(star_index, clicked)) {
          result = clicked;
          done = true;
        } else {
          Help(Z_Strings(ZS_BRIBE_OWN_STAR));
          full_draw = 1;
        }
      } else {
        // Hovering without clicking only changes the printed name; -1 clears it.
        g_scanned_star = over;
      }
    }
    if (done) return Loop_Step::kLeave;
    Draw_Bribe_Popup();
    return Loop_Step::kPresent;
  });
  // Cleanup runs before the mini-map is given back, and the player and star globals are reset to
  // -1 after it.
  Do_Popup_Cleanup();
  Give_Back_Minimap(below);
  g_player_n = -1;
  g_star_n = -1;
  return static_cast<std::int16_t>(result);
}

// Shows the too-poor text on its own, without the map. Out-of-range indexes show nothing.
void Bribe_Refused_Popup(int player_index, int star_index) {
  Log_Service_Call("Bribe_Refused_Popup", {player_index, star_index});
  if (player_index < 0 || player_index >= MAX_PLAYERS || star_index < 0 ||
      star_index >= NUM_STARS || star_index >= MAX_STARS) {
    return;
  }
  Set_Bribe_Text(BRIBE_TOO_POOR, player_index, star_index);
  Message_Box(bribe_text);
}

namespace {
const Initial_Values initial_bribe{field_mode,         g_scanned_star, g_old_scanned_star,
                                   bribe_background,   cancel_picture, pay_picture,
                                   bribe_cancel_field, pay_field,      bribe_text};
}  // namespace
