// The colony landing screen (screen 33): the planet's view, two colony pods
// descending and touching down with their sounds, the planet's data once the
// animation reaches its last frames; the occupation policy asked first when
// the colony took over pops, and the star offered a name when this is its
// first colony.
#include "game/combat/screens/landing.h"

#include <cstdio>
#include <cstdlib>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/screens/screen_art.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/queries/star_queries.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/help_lists.h"
#include "game/ui/input_loop.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

// Set to 1 just before the input loop and back to 0 right after it.
std::uint8_t landing_screen_waiting;

namespace {

constexpr int kFontStyle = 4;
constexpr int kDataX = 20, kDataY = 40, kDataStep = 20, kDataWidth = 619;
// An unsettled planet of another type gets only its name and the uninhabitable line.
constexpr int kPlanetTypeWorld = 3;
// The occupation_policy value that makes the screen ask for a policy before input.
constexpr int kPolicyNotChosen = 4;
constexpr int kPodDescentSound = 58;
constexpr int kPodDownSound = 57;
// Fade lengths passed to Fadeout_Sound: one for a landing pod's descent sound, one for all four
// sounds on leaving.
constexpr int kSoundFade = 2;
constexpr int kLeavingSoundFade = 10;

// Set by Colony_Landing_Screen and read by the redraw function.
std::int16_t landing_star, landing_orbit, landing_planet, landing_colony;
// These three point into screen_seg and are null when not loaded; the redraw checks each one
// before drawing it.
std::uint8_t* landing_frame;
std::uint8_t* landing_view;
std::uint8_t* landing_animation;
// 1 repaints the static background and stores it in the back page; 0 restores it from the back
// page.
std::uint8_t landing_full_draw;
// Sound handles; 0 means nothing was played, and Fade_Sound skips any handle that is not positive.
int pod1d_sfx, pod2d_sfx, pod1l_sfx, pod2l_sfx;

// Text longer than 239 characters is cut.
template <typename... Args>
std::string Format_Text(const char* format, Args... args) {
  char text[240];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// An index out of range, or a null entry, gives "" so the format never receives null.
const char* Label(const char* const* table, int count, int n) {
  return n >= 0 && n < count && table[n] != nullptr ? table[n] : "";
}

// Bounded by both the live count and the array size.
bool Valid_Planet(int p) {
  return p >= 0 && p < planet_count && p < MAX_PLANETS;
}

void Play_Into(int* handle, int sound) {
  *handle = Qov_Play_Sound(sound);
}

void Fade_Sound(int handle, int ticks) {
  if (handle > 0) Fadeout_Sound(handle, ticks);
}

}  // namespace

// A settled planet gives the owner line, size and climate, max population, minerals, gravity, and
// the special if any. That is 5 or 6 lines. An unsettled world gives the same lines headed by its
// name; an unsettled non-world gives just 2 lines.
std::vector<std::string> Landing_Planet_Lines(int p) {
  std::vector<std::string> lines;
  if (!Valid_Planet(p)) return lines;
  const s_planet& pl = planet[p];
  const std::string name = Get_Planet_Name(p);
  const int c = pl.colony;
  // Settled only when the colony index is in range and the colony has an owner.
  const bool settled = c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
  if (settled) {
    lines.push_back(Format_Text(Z_Strings(ZS_PLANET_COLONY_OF), name.c_str(),
                                std::string(Race_Name_String(colony[c].owner)).c_str()));
  } else {
    lines.push_back(Format_Text(Z_Strings(ZS_TEXT), name.c_str()));
    if (pl.type != kPlanetTypeWorld) {
      lines.emplace_back(Z_Strings(ZS_UNINHABITABLE));
      return lines;
    }
  }
  // A settled planet shows the colony's effective climate rather than the planet's own.
  const int climate = settled ? colony[c].effective_climate : pl.climate;
  const char* size = Label(planet_size_string, 5, pl.size);
  const char* climate_name = Label(planet_climate_string, 10, climate);
  lines.push_back(
      Format_Text(settings.language == LANGUAGE_ITALIAN ? "%s, %s" : Z_Strings(ZS_TWO_NAMES), size,
                  climate_name));
  // The population limit as PLAYER_NUM would have it.
  lines.push_back(
      Format_Text(Z_Strings(ZS_MAX_POPULATION), Planet_Max_Population_For_Player(p, PLAYER_NUM)));
  lines.push_back(Format_Text(Z_Strings(ZS_MINERALS), Label(mineral_class_string, 5, pl.minerals)));
  // The gravity's name alone ("Low") would not say what it names.
  lines.push_back(
      Format_Text(Z_Strings(ZS_GRAVITY_LINE), Label(planet_gravity_string, 3, pl.gravity)));
  if (pl.special != 0)
    lines.push_back(Format_Text(Z_Strings(ZS_TEXT), Label(planet_special_string, 12, pl.special)));
  return lines;
}

namespace {

// Line i goes to y = 40 + 20*i, so a sixth line lands at y 140.
void Print_Planet_Data(int p) {
  Set_Colony_Font_To(kFontStyle);
  const std::vector<std::string> lines = Landing_Planet_Lines(p);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int y = kDataY + kDataStep * static_cast<int>(i);
    Print_Formatted_Paragraph(kDataX, y, kDataWidth, lines[i].c_str(), JUSTIFY_LEFT);
  }
}

constexpr int kHelpLanding = 709;
s_help_list landing_help[1] = {{kHelpLanding, 0, 0, 639, 479}};
void List_Landing_Help(std::vector<int>& records) {
  Add_Help_Entries(records, landing_help);
}
// A static object that registers the landing help records under this screen's name.
Help_Records_Registration landing_help_records("landing screen", List_Landing_Help);

// One hidden field over the whole screen; any click or key ends the loop through it.
void Add_Landing_Fields() {
  Clear_Fields();
  Add_Hidden_Field(0, 0, 639, 479, Z_Strings(ZS_EMPTY), 0);
}

}  // namespace

// On a full draw the screen is cleared and painted with the frame, the view and the title, then
// copied to the back page. Later frames copy the back page over the off page, so only the
// animation and the data need redrawing.
void Draw_Colony_Landing_Screen() {
  Set_Page_Off();
  if (landing_full_draw != 0) {
    Fill(0, 0, 639, 479, 0);
    if (landing_frame != nullptr) Draw(0, 0, landing_frame);
    if (landing_view != nullptr) Draw(0, 0, landing_view);
    Set_Colony_Font_To(kFontStyle);
    const std::string title = Format_Text(
        Z_Strings(ZS_LANDING_TITLE),
        Valid_Planet(landing_planet) ? std::string(Get_Planet_Name(landing_planet)).c_str() : "");
    Print_Centered(BATTLE_TITLE_X, BATTLE_TITLE_Y, title.c_str());
    Copy_Off_To_Back();
    Set_Refresh_Stencil();
    landing_full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  // Without an animation the planet data is printed at once.
  if (landing_animation == nullptr) {
    Print_Planet_Data(landing_planet);
    return;
  }
  Draw(0, 0, landing_animation);
  const s_animation_header h = Picture_Header(landing_animation);
  const int frame = Picture_Draw_Frame(landing_animation);
  // The data shows on the last two frames: with 70 frames, from frame 68 on.
  if (frame >= h.total_frames - 2) Print_Planet_Data(landing_planet);
  // Each pod's touchdown fades that pod's descent sound and starts its landing sound.
  switch (frame) {
    case LANDING_FIRST_POD_DESCENT:
      Play_Into(&pod1d_sfx, kPodDescentSound);
      break;
    case LANDING_SECOND_POD_DESCENT:
      Play_Into(&pod2d_sfx, kPodDescentSound);
      break;
    case LANDING_FIRST_POD_DOWN:
      Fade_Sound(pod1d_sfx, kSoundFade);
      Play_Into(&pod1l_sfx, kPodDownSound);
      break;
    case LANDING_SECOND_POD_DOWN:
      Fade_Sound(pod2d_sfx, kSoundFade);
      Play_Into(&pod2l_sfx, kPodDownSound);
      break;
    default:
      break;
  }
}

void Colony_Landing_Screen() {
  landing_star = screen_data[0];
  landing_orbit = screen_data[1];
  landing_planet = Planet_Index(landing_star, landing_orbit);
  landing_colony = Valid_Planet(landing_planet) ? planet[landing_planet].colony : -1;
  pod1d_sfx = pod2d_sfx = pod1l_sfx = pod2l_sfx = 0;
  // Without a valid owned colony the screen goes straight back to the colony screen, with nothing
  // loaded or saved.
  if (!Valid_Planet(landing_planet) || landing_colony < 0 || landing_colony >= MAX_COLONIES ||
      colony[landing_colony].owner < 0) {
    current_screen = SCREEN_COLONY;
    return;
  }
  Reset_Window();
  using_colony_screen_palette = 1;
  Set_Colony_Globals(landing_colony);
  // Paired with Release_Block near the end, around the loads into screen_seg.
  if (screen_seg != nullptr) Mark_Block(screen_seg);
  landing_frame = landing_view = landing_animation = nullptr;
  landing_view = Load_Planet_Screen(&landing_frame);
  // With no segment or archive the animation stays null and the data is printed statically.
  if (screen_seg != nullptr && Archive_Exists(COLONY_ARCHIVE) != 0) {
    landing_animation = Far_Reload_Next(COLONY_ARCHIVE, COLONY_LANDING_ANIMATION, screen_seg);
    Reset_Animation_Frame(landing_animation);
  }
  // When a fade is needed, the palette is loaded fully darkened and faded in only after the first
  // frame is drawn.
  const bool fade = Fast_Fade_Out_Needed_For_Colony_Palette() != 0;
  if (fade) {
    Fast_Fade_Out();
    Fill(0, 0, 639, 479, 0);
  }
  Load_Palette(COLONY_SCREEN_PALETTE, 0, 255);
  if (landing_view != nullptr) Draw_Palette(landing_view);
  Set_Palette_Changes(0, 255);
  if (fade) {
    Darken_Palette(100);
    Clear_Palette_Changes(0, 255);
  }
  Refresh_Palette();
  Add_Landing_Fields();
  landing_full_draw = 1;
  // The auto function and help list are saved here and restored after the loop.
  Save_Auto_Function();
  Save_Help_List();
  My_Set_Help_List(landing_help, 1);
  Assign_Auto_Function(Draw_Colony_Landing_Screen, 1);
  Draw_Colony_Landing_Screen();
  if (fade) Fast_Fade_In();
  s_colony& c = colony[landing_colony];
  // The policy popup runs only if no policy is chosen and Sum_Colonists returns nonzero. The
  // colony is recalculated afterwards and the screen fully redrawn.
  if (c.occupation_policy == kPolicyNotChosen &&
      Sum_Colonists(landing_colony, -1, -1, -1, 0, 1) != 0) {
    Occupation_Policy_Popup();
    Col_Calc_Wrapper(landing_colony);
    landing_full_draw = 1;
  }
  landing_screen_waiting = 1;
  // The fields are rebuilt after the input is read: clearing them drops a
  // click still waiting in the mouse buffer.
  Run_Input_Loop(
      1,
      [](int field) {
        // Any field other than 0 ends the loop.
        if (field != 0) return Loop_Step::kLeave;
        Add_Landing_Fields();
        Draw_Colony_Landing_Screen();
        return Loop_Step::kPresent;
      },
      Page_Toggle::kWithUpdate, Input_End::kLeave);
  landing_screen_waiting = 0;
  Clear_Fields();
  Deactivate_Auto_Function();
  // All four pod sounds are faded; those never played (handle 0) are skipped.
  for (int handle : {pod1d_sfx, pod2d_sfx, pod1l_sfx, pod2l_sfx})
    Fade_Sound(handle, kLeavingSoundFade);
  const int star_index = planet[landing_planet].star;
  // The star is offered a new name only when it now holds exactly one colony or outpost and
  // animations are on.
  if (N_Colonies_And_Outposts_At_Star(star_index) == 1 && settings.option_animations != 0) {
    Change_Star_Name_Popup(star_index, Star_Name_Popup_Screen_Center_X(),
                           Star_Name_Popup_Screen_Center_Y(), 1);
  }
  Restore_Auto_Function();
  Restore_Help_List();
  if (screen_seg != nullptr) Release_Block(screen_seg);
  // Nulled because their memory went back with Release_Block.
  landing_frame = landing_view = landing_animation = nullptr;
  using_colony_screen_palette = 0;
  current_screen = SCREEN_COLONY;
}
