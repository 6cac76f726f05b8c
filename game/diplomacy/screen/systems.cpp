// The star-system picker: the small map on the picker's background, the
// scan of the star under the pointer and the offer of a star to a human.
#include "game/diplomacy/screen/systems.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/texts.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/ui/input_loop.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// Set by Enter_Picker; the star text and the choosable test read them while a picker runs.
std::uint8_t diplomacy_system_giver;
std::uint8_t diplomacy_system_receiver;
// Orbit indices, filled in orbit order by Diplomacy_System_Scan.
std::uint8_t diplomacy_system_planet_list[5];
std::int16_t diplomacy_system_planet_count;
// Stays -1 unless a scan finds a colony with a capital; it is compared with each listed planet's
// position.
std::int16_t diplomacy_system_homeworld_flag = -1;
std::int16_t diplomacy_system_population;
// Starts at -1 and is put back to -1 on entering and on leaving a picker, so no star is marked on
// arrival.
std::int16_t diplomacy_scan_input_flag = -1;

namespace {

// The palette index of the map frame and of the star marks.
constexpr int kFrameColor = 251;
constexpr int kPromptX = 10, kPromptY = 117;
constexpr int kCancelTextX = 18, kCancelTextY = 141;
// The rows of the star's text: planet i is printed at kPlanetsY + 14*i, so the third planet (i 2)
// is at y 351.
constexpr int kNameY = 287, kPopulationY = 309, kPlanetsY = 323, kPlanetStep = 14;
// The vertical place of the accept and decline menu for an offered star.
constexpr int kOfferListY = 102;
constexpr int kTextX = 10;

// The star offered by Diplomacy_Generic_System_List (-1 while picking).
std::int16_t offered_star = -1;
// Loaded by Enter_Picker and printed every frame by Draw_Diplomacy_System_Display.
char choose_text[DIPLOMACY_TEXT_SIZE];
char cancel_text[DIPLOMACY_TEXT_SIZE];

// Tests the index range only, not whether the empire is still in the game.
bool Empire_Slot(int p) {
  return p >= 0 && p < MAX_PLAYERS;
}

// Held under both star counts so that star[s] stays within the table.
bool Star_On_Map(int s) {
  return s >= 0 && s < NUM_STARS && s < MAX_STARS;
}

// Clears the empires and the scan; the three values that start at -1 are listed with
// Initial_Values below instead.
void Reset_Systems() {
  diplomacy_system_giver = diplomacy_system_receiver = 0;
  for (auto& p : diplomacy_system_planet_list) p = 0;
  diplomacy_system_planet_count = 0;
  diplomacy_system_population = 0;
}

// Runs Reset_Systems under this name through the module reset registry.
Module_Reset_Registration reset_systems("diplomacy star-system picker", Reset_Systems);

// The homeworld flag, the scan flag and offered_star, each -1 at start.
const Initial_Values initial_systems{diplomacy_system_homeworld_flag, diplomacy_scan_input_flag,
                                     offered_star};

// The pictures of the picker, in the screen block above the mark the
// picker leaves with.
std::uint8_t* Load_Picker() {
  // The mark is set before loading, so that Pop_Block in Leave_Picker frees the background and
  // every star picture at once.
  Push_Block(screen_seg);
  std::uint8_t* background = Far_Reload_Next(DIPSTARS_ARCHIVE, DIPSTARS_BACKGROUND, screen_seg);
  for (int c = 0; c < GALAXY_MAP_STAR_PICTURES; ++c) {
    // The galaxy map draws its stars from fleet_galaxy_star_seg, so these slots point into the
    // block until Leave_Picker clears them.
    fleet_galaxy_star_seg[c] =
        Far_Reload_Next(DIPSTARS_ARCHIVE, DIPSTARS_FIRST_STAR + c, screen_seg);
  }
  return background;
}

// Where the picker came from, given back when it ends.
struct s_picker_outer {
  std::int16_t screen;
  std::int16_t inner;
  std::uint8_t colony_palette;
};

s_picker_outer Enter_Picker(int giver, int receiver) {
  // Captured before anything changes, so that Leave_Picker can put back the screen, the inner
  // screen and the palette flag.
  const s_picker_outer outer{current_screen, running_inner_screen, using_colony_screen_palette};
  diplomacy_system_giver = static_cast<std::uint8_t>(giver);
  diplomacy_system_receiver = static_cast<std::uint8_t>(receiver);
  // No star is marked until the pointer moves over one.
  diplomacy_scan_input_flag = -1;
  // The picker belongs to the races screen's audience; its map shows the
  // black holes as the colony screens do.
  current_screen = SCREEN_RACES;
  using_colony_screen_palette = 1;
  Get_Tok2_Text(TOK2_CHOOSE_SYSTEM, choose_text, sizeof choose_text);
  Get_Tok_Text(TOK_CANCEL, cancel_text, sizeof cancel_text);
  std::uint8_t* background = Load_Picker();
  // Loaded, and marked as changed, over the full range 0..255.
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  Set_Palette_Changes(0, 255);
  Set_Page_Off();
  // The page is filled black first, so the screen stays black wherever the background does not
  // cover it, or everywhere if it did not load.
  Fill(0, 0, 639, 479, 0);
  if (background != nullptr) Draw(0, 0, background);
  // The back page keeps the background; each frame's Copy_Back_To_Off starts again from it.
  Copy_Off_To_Back();
  Clear_Mouse_Buffer();
  return outer;
}

void Leave_Picker(const s_picker_outer& outer) {
  // Fields and help are removed before the outer screen is restored.
  Clear_Fields();
  Clear_Galaxy_Map_Fields();
  Deactivate_Help_List();
  // The star picture pointers are cleared before the block that holds those pictures is popped.
  for (auto& p : fleet_galaxy_star_seg) p = nullptr;
  Pop_Block(screen_seg);
  current_screen = outer.screen;
  running_inner_screen = outer.inner;
  using_colony_screen_palette = outer.colony_palette;
  // Reset so that the next picker starts with no offered or marked star.
  offered_star = -1;
  diplomacy_scan_input_flag = -1;
  // Redrawn under the restored screen and palette flag.
  Diplomacy_Show_Room();
  Clear_Mouse_Buffer();
}

void Draw_Diplomacy_System() {
  // A one-pixel frame just outside the map: with the map at 10,171 and 180 by 110, the frame is
  // the box at 9,170, 182 by 112.
  Box(DIPLOMACY_SYSTEM_MAP_X - 1, DIPLOMACY_SYSTEM_MAP_Y - 1, DIPLOMACY_SYSTEM_MAP_WIDTH + 2,
      DIPLOMACY_SYSTEM_MAP_HEIGHT + 2, 1, kFrameColor);
  Draw_Galaxy_Map_Box(nullptr, nullptr, DIPLOMACY_SYSTEM_MAP_X, DIPLOMACY_SYSTEM_MAP_Y,
                      DIPLOMACY_SYSTEM_MAP_WIDTH, DIPLOMACY_SYSTEM_MAP_HEIGHT, 0, 0, 0, 0,
                      GALAXY_MAP_DIPLOMACY, 0);
}

// A frame around the star on the small map.
void Mark_Star(int s) {
  if (!Star_On_Map(s)) return;
  std::int16_t x = 0, y = 0;
  // Gives the star's pixel place on the small map.
  Get_Galaxy_Map_Star_XY(s, DIPLOMACY_SYSTEM_MAP_X, DIPLOMACY_SYSTEM_MAP_Y,
                         DIPLOMACY_SYSTEM_MAP_WIDTH, DIPLOMACY_SYSTEM_MAP_HEIGHT, 0, 0, 0, &x, &y);
  // A 10 by 10 frame starting two pixels to the left of and above that place.
  Box(static_cast<std::int16_t>(x - 2), static_cast<std::int16_t>(y - 2), 10, 10, 1, kFrameColor);
}

// The giver's colonies at the star: its name (in the special colours with
// the warning when it may not pass), the colonists and each planet.
void Draw_Diplomacy_System_Text(int s) {
  if (!Star_On_Map(s)) return;
  const int giver = diplomacy_system_giver;
  // Nothing is drawn unless the scan finds the giver's colonies; the scan also fills the planet
  // list, count, homeworld flag and population read below.
  if (Diplomacy_System_Scan(s, giver) != giver) return;
  char format[DIPLOMACY_TEXT_SIZE];
  // Room for the star name line plus the appended warning.
  char text[DIPLOMACY_LINE_SIZE + DIPLOMACY_TEXT_SIZE];
  const bool may_pass = May_Surrender_Star(s, giver, diplomacy_system_receiver);
  Get_Tok2_Text(TOK2_STAR_SYSTEM, format, sizeof format);
  // Checked_Format is handed the conversion that the argument needs and a fallback format.
  std::snprintf(text, sizeof text, Checked_Format(format, "%s", "the %s star system"),
                star[s].name);
  if (!may_pass) {
    char warning[DIPLOMACY_TEXT_SIZE];
    Get_Tok2_Text(TOK2_UNSURRENDERABLE, warning, sizeof warning);
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%s", warning);
  }
  // The name line is printed in the special font when the star may not pass, then the plain font
  // is set for the rest.
  Set_Diplomacy_Text_Font(!may_pass);
  Print(kTextX, kNameY, text);
  Set_Diplomacy_Text_Font(false);
  Get_Tok2_Text(TOK2_MILLION_COLONISTS, format, sizeof format);
  std::snprintf(text, sizeof text, Checked_Format(format, "%d", "%d million colonists"),
                static_cast<int>(diplomacy_system_population));
  Print(kTextX, kPopulationY, text);
  char homeworld[DIPLOMACY_TEXT_SIZE];
  Get_Tok2_Text(TOK2_HOMEWORLD, homeworld, sizeof homeworld);
  for (int i = 0; i < diplomacy_system_planet_count; ++i) {
    // The list holds orbits; the star's planet table turns each into a planet index, and invalid
    // ones are skipped.
    const int k = star[s].planet[diplomacy_system_planet_list[i]];
    if (k < 0 || k >= MAX_PLANETS) continue;
    const int size = planet[k].size, climate = planet[k].climate;
    // A size or climate outside its name table, or with no name, prints as empty.
    const char* size_name = size < 5 && planet_size_string[size] ? planet_size_string[size] : "";
    const char* climate_name =
        climate < 10 && planet_climate_string[climate] ? planet_climate_string[climate] : "";
    std::snprintf(text, sizeof text, "%s, %s%s", size_name, climate_name,
                  i == diplomacy_system_homeworld_flag ? homeworld : "");
    Print(kTextX, kPlanetsY + kPlanetStep * i, text);
  }
}

}  // namespace

int Diplomacy_System_Scan(int star_index, int player_index) {
  // The results are cleared first, so every early return leaves an empty scan.
  diplomacy_system_planet_count = 0;
  diplomacy_system_homeworld_flag = -1;
  diplomacy_system_population = 0;
  if (!Star_On_Map(star_index)) return -1;
  const s_star& s = star[star_index];
  // has_colony holds one bit per empire, so player 3 uses bit value 8. Without that bit, or for an
  // index outside the slots, the star's owner comes back and nothing is listed.
  if (!Empire_Slot(player_index) || (s.has_colony & (1u << player_index)) == 0) return s.owner;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = s.planet[o];
    if (k < 0 || k >= MAX_PLANETS) continue;
    const int c = planet[k].colony;
    // Only planets whose colony belongs to the player are listed.
    if (c < 0 || c >= MAX_COLONIES || colony[c].owner != player_index) continue;
    if (colony[c].building[BUILDING_CAPITAL] != 0) {
      // The flag takes the position the planet is about to take: a capital on the second listed
      // colony gives 1.
      diplomacy_system_homeworld_flag = diplomacy_system_planet_count;
    }
    diplomacy_system_population =
        static_cast<std::int16_t>(diplomacy_system_population + colony[c].population);
    diplomacy_system_planet_list[diplomacy_system_planet_count++] = static_cast<std::uint8_t>(o);
  }
  // The player comes back even when no planet passed the colony checks, so
  // Diplomacy_System_Choosable also tests the count.
  return player_index;
}

bool Diplomacy_System_Choosable(int star_index, int giver, int receiver) {
  if (!Star_On_Map(star_index) || !Empire_Slot(giver) || !Empire_Slot(receiver)) {
    return false;
  }
  // The scan fills the globals tested on the next line.
  if (Diplomacy_System_Scan(star_index, giver) != giver) return false;
  // A star without listed colonies, or with the giver's capital, is refused before
  // May_Surrender_Star is asked.
  if (diplomacy_system_planet_count == 0 || diplomacy_system_homeworld_flag >= 0) return false;
  return May_Surrender_Star(star_index, giver, receiver);
}

void Draw_Diplomacy_System_Display() {
  // Each frame starts again from the background on the back page.
  Copy_Back_To_Off();
  Draw_Diplomacy_System();
  Set_Diplomacy_Text_Font(false);
  Print(kPromptX, kPromptY, choose_text);
  Print(kCancelTextX, kCancelTextY, cancel_text);
  // Neither the cancel marker nor -1 marks a star.
  if (diplomacy_scan_input_flag >= 0 && diplomacy_scan_input_flag != DIPLOMACY_SCAN_CANCEL) {
    Mark_Star(diplomacy_scan_input_flag);
    Draw_Diplomacy_System_Text(diplomacy_scan_input_flag);
  }
  Draw_Diplomacy_Words();
}

void Draw_Diplomacy_Generic_System_List() {
  Copy_Back_To_Off();
  Draw_Diplomacy_System();
  Mark_Star(offered_star);
  Draw_Diplomacy_System_Text(offered_star);
  Draw_Diplomacy_Words();
}

int Diplomacy_System_Display(int giver, int receiver, bool demanded) {
  // Invalid slots return -1 before any screen state changes.
  if (!Empire_Slot(giver) || !Empire_Slot(receiver)) return -1;
  const s_picker_outer outer = Enter_Picker(giver, receiver);
  // Set after Enter_Picker, which has already saved the former inner screen.
  running_inner_screen = INNER_SCREEN_DIPLOMACY_SYSTEMS;
  {
    // The prompt names the two empires: the one asked to give first.
    char format[DIPLOMACY_TEXT_SIZE];
    char prompt[STATEMENT_TEXT_SIZE];
    Get_Tok2_Text(demanded ? TOK2_DEMAND_SYSTEM_PROMPT : TOK2_SYSTEM_PROMPT, format, sizeof format);
    // The giver's race fills the first %s and the receiver's race the second.
    std::snprintf(prompt, sizeof prompt, Checked_Format(format, "%s%s", "%s: %s"),
                  player[giver].race_name, player[receiver].race_name);
    Diplomacy_Set_Text(prompt);
  }
  Setup_Full_Screen_Diplomacy_Help(demanded ? HELP_DIPLOMACY_DEMAND_SYSTEM
                                            : HELP_DIPLOMACY_GIVE_SYSTEM);
  Clear_Fields();
  Add_Galaxy_Map_Fields_2(DIPLOMACY_SYSTEM_MAP_X, DIPLOMACY_SYSTEM_MAP_Y,
                          DIPLOMACY_SYSTEM_MAP_WIDTH, DIPLOMACY_SYSTEM_MAP_HEIGHT, 0, 0, 0, 0, 0,
                          nullptr, galaxy_map_star_field, nullptr);
  // The cancel field is hidden because the draw function prints its text.
  const int cancel =
      Add_Hidden_Field(DIPLOMACY_SYSTEM_CANCEL_X1, DIPLOMACY_SYSTEM_CANCEL_Y1,
                       DIPLOMACY_SYSTEM_CANCEL_X2, DIPLOMACY_SYSTEM_CANCEL_Y2, "", -1);
  // Escape leaves the picker just as the cancel field does.
  const int escape = Add_Hot_Key("\x1b");
  // Draw_Diplomacy_System_Display serves as the redraw function until the loop ends.
  Assign_Auto_Function(Draw_Diplomacy_System_Display, 2);
  Set_Input_Delay(1);
  int chosen = -1;
  Run_Input_Loop(DIPLOMACY_ROOM_FRAME_TICKS, [&](int input) {
    const int hovered = Scan_Input();
    // Cancel, Escape, a negative input or the net session's escape end the picker with chosen
    // still -1.
    if (input == cancel || input == escape || input < 0 || net_diplomacy_esc_pressed == 1) {
      return Loop_Step::kLeave;
    }
    std::int16_t hovered_star = -1, clicked_star = -1;
    Scan_Galaxy_Map_Fields(hovered, input, &hovered_star, &clicked_star);
    // The cancel marker is set only when the hovered field is nonzero and is the cancel field;
    // otherwise this is the star under the pointer, or -1.
    diplomacy_scan_input_flag = hovered != 0 && hovered == cancel
                                    ? static_cast<std::int16_t>(DIPLOMACY_SCAN_CANCEL)
                                    : hovered_star;
    // A click on a star that cannot be chosen is ignored and the loop goes on.
    if (clicked_star >= 0 && Diplomacy_System_Choosable(clicked_star, giver, receiver)) {
      chosen = clicked_star;
      return Loop_Step::kLeave;
    }
    Set_Page_Off();
    Draw_Diplomacy_System_Display();
    return Loop_Step::kPresent;
  });
  // The diplomacy screen's redraw is put back before Leave_Picker redraws the room.
  Assign_Auto_Function(Draw_Diplomacy_Screen, 2);
  Leave_Picker(outer);
  return chosen;
}

int Diplomacy_Generic_System_List(int star_index, int giver, int receiver, bool demanded) {
  if (!Star_On_Map(star_index) || !Empire_Slot(giver) || !Empire_Slot(receiver)) return -1;
  const s_picker_outer outer = Enter_Picker(giver, receiver);
  // Set before the text and the menu, so that the draw function marks and describes this star.
  offered_star = static_cast<std::int16_t>(star_index);
  {
    char text[STATEMENT_TEXT_SIZE];
    if (demanded) {
      // The receiver claims the star of the human asked.
      Get_Human_Demand_Message(receiver, giver, DEMAND_STAR, star_index, text, sizeof text);
    } else {
      // The picker shows which star it is.
      Get_Tok_Text(TOK_SYSTEM_OFFERED, text, sizeof text);
    }
    Diplomacy_Set_Text(text);
  }
  Assign_Auto_Function(Draw_Diplomacy_Generic_System_List, 2);
  char title[DIPLOMACY_TEXT_SIZE];
  char lines[2][DIPLOMACY_TEXT_SIZE];
  Get_Tok_Text(TOK_ANSWER_PROMPT_2, title, sizeof title);
  Get_Tok_Text(TOK_ACCEPT, lines[0], sizeof lines[0]);
  Get_Tok_Text(TOK_DECLINE, lines[1], sizeof lines[1]);
  const char* rows[2] = {lines[0], lines[1]};
  // The menu runs over the picker's background, which is redrawn by
  // Draw_Diplomacy_Generic_System_List.
  const int choice =
      Diplomacy_Menu(title, 2, rows, nullptr, nullptr, HELP_DIPLOMACY_SCREEN, kOfferListY);
  Assign_Auto_Function(Draw_Diplomacy_Screen, 2);
  Leave_Picker(outer);
  // Only row 0, accept, gives 0; any other menu result, decline included, gives -1.
  return choice == 0 ? 0 : -1;
}
