// The colony attack popup: the human attacker's choice over a beaten colony
// and the bombing run it shows.
#include "game/mainscreen/popups/colony_attack.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/popup_text.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony/queries.h"
#include "game/model/gamedata.h"
#include "game/model/rules/random_draws.h"
#include "game/model/rules/utilities.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/field_kit.h"
#include "game/ui/screen.h"

// The display record of the popup that is open, set at the start of Colony_Combat_Popup and set
// back to null at its end; the draw and step functions read it, so they work only while the popup
// runs.
s_colony_combat_display* g_data_ptr;
// 0 for the choice over a beaten colony, 1 for a bombing run.
std::int16_t g_state;
// Counts drawn frames from 0 and paces normal hits to one delivery every HIT_PACE frames.
std::int16_t g_ctr;
std::int16_t bombing_step_state;

namespace {

// Picture entries in MAINPUPS_ARCHIVE.
constexpr int FRAME = 78, CLOSE = 82, BOMB = 55, INVADE = 54, PAUSE = 60, FINISH = 79;
constexpr int MIND_CONTROL = 80, MIND_CONTROL_REFUSED = 81, CONVERTER = 53;
constexpr int EXPLOSION = 61, BIO_HIT = 73;
const char* const SYMBOL_ARCHIVE = "COLONY2.LBX";
const char* const RACEICON_ARCHIVE = "RACEICON.LBX";
constexpr int BOMB_SYMBOL = 46, BUILDING_SYMBOL = 47, SHIELD_SYMBOL = 48;
// Checked in this order; the first of these buildings the colony has is the one shown as its
// shield.
constexpr int SHIELD_BUILDINGS[3] = {23, 24, 28};
constexpr int HIT_PACE = 5;
// The most explosion flics one delivery queues, however many hits it spent.
constexpr int MAX_EXPLOSIONS = 5;
// The biological flic is shifted by a random offset of up to half of this in each direction.
constexpr int BIO_JITTER = 40;
constexpr int EXPLOSION_SOUND = 24, BIO_SOUND = 32;
// Rows of both columns lie 30 pixels apart, the first one 50 below the frame's top.
constexpr int LINE_STEP = 30, FIRST_LINE = 50;
// Buttons sit 221 pixels right of the frame's left edge. They stack upward from 39 above its
// bottom, 25 pixels apart.
constexpr int BUTTON_X = 221, BUTTON_STEP = 25, BUTTON_BOTTOM = 39;

// One button's picture entry, hotkey string and right-click help strings; BUTTONS is indexed by
// the button number b that the rest of the file uses.
struct Button_Spec {
  int picture;
  int hotkey;
  int help_title;
  int help_text;
};
// Right-click help: text box title and text (language strings).
constexpr Button_Spec BUTTONS[ATTACK_BUTTONS] = {
    {CLOSE, ZS_KEY_CANCEL, ZS_LEAVE_COLONY_TITLE, ZS_ATTACK_HELP_CLOSE},
    {BOMB, ZS_KEY_BOMB, ZS_RESUME_TITLE, ZS_ATTACK_HELP_RESUME},
    {PAUSE, ZS_KEY_HIRE, ZS_PAUSE_TITLE, ZS_ATTACK_HELP_PAUSE},
    {FINISH, ZS_KEY_FINISH, ZS_FINISH_TITLE, ZS_ATTACK_HELP_FINISH},
    {BOMB, ZS_KEY_BOMB, ZS_BOMB_TITLE, ZS_ATTACK_HELP_BOMB},
    {INVADE, ZS_KEY_INVADE, ZS_INVADE_TITLE, ZS_ATTACK_HELP_INVADE},
    {MIND_CONTROL, ZS_KEY_MIND_CONTROL, ZS_MIND_CONTROL_TITLE, ZS_ATTACK_HELP_MIND_CONTROL},
    {CONVERTER, ZS_KEY_DESIGN, ZS_CONVERTER_TITLE, ZS_ATTACK_HELP_CONVERTER},
};

std::uint8_t* attack_frame;
std::uint8_t* button_picture[ATTACK_BUTTONS];
std::uint8_t* mind_control_refused_picture;
std::uint8_t* explosion_picture;
std::uint8_t* bio_picture;
std::uint8_t* planet_picture;
std::uint8_t* symbols[3];  // bomb, building, shield
// Each button's field id, or POPUP_NO_FIELD when the button is not shown.
std::int16_t button_field[ATTACK_BUTTONS];
// The hit count printed in the right column; a negative value hides that line.
std::int16_t shown_bomb_hits;
// Hits still to deliver in this bombing run, counted down by Deliver_Bomb_Hits; biological hits
// are spent first.
int normal_hits_left, bio_hits_left;
// Whether the last build had bomb, pause or finish, so Add_Buttons can tell when they vanish.
bool bomb_button_was_shown;
// The bit mask of the last build, which the loop compares with Shown_Buttons.
int shown_buttons;

// -1 for a bad colony index or for a colony whose planet index is out of range.
int Colony_Planet(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return -1;
  const int p = colony[colony_index].planet;
  return p >= 0 && p < planet_count ? p : -1;
}

// Both sizes are 0 when the frame picture did not load, which makes the layout start at the
// frame's corner.
int Frame_Width() {
  return attack_frame != nullptr ? Picture_Header(attack_frame).ddx : 0;
}

int Frame_Height() {
  return attack_frame != nullptr ? Picture_Header(attack_frame).ddy : 0;
}

// Null when the archive is missing, and Draw_Symbol skips null pictures.
std::uint8_t* Symbol(const char* archive, int entry) {
  return Archive_Exists(archive) ? Popup_Picture(archive, entry) : nullptr;
}

void Load_Colony_Combat_Popup(int colony_index) {
  attack_frame = Popup_Picture(MAINPUPS_ARCHIVE, FRAME);
  for (int b = 0; b < ATTACK_BUTTONS; ++b)
    button_picture[b] = Popup_Picture(MAINPUPS_ARCHIVE, BUTTONS[b].picture);
  mind_control_refused_picture = Popup_Picture(MAINPUPS_ARCHIVE, MIND_CONTROL_REFUSED);
  explosion_picture = Popup_Picture(MAINPUPS_ARCHIVE, EXPLOSION);
  bio_picture = Popup_Picture(MAINPUPS_ARCHIVE, BIO_HIT);
  symbols[0] = Symbol(SYMBOL_ARCHIVE, BOMB_SYMBOL);
  symbols[1] = Symbol(SYMBOL_ARCHIVE, BUILDING_SYMBOL);
  symbols[2] = Symbol(SYMBOL_ARCHIVE, SHIELD_SYMBOL);
  planet_picture = nullptr;
  const int p = Colony_Planet(colony_index);
  const char* archive = Z_Strings(ZS_PLANET_VIEWS_ARCHIVE);
  if (p >= 0 && Archive_Exists(archive)) {
    // Each climate has six entries. The planet's view is climate * 6 plus its size capped at 4,
    // and the sixth entry carries the palette. For example, climate 2 and size 3 give view 15 with
    // the palette in entry 17. The palette is loaded only when that entry has one, and the glass
    // remap colours follow it.
    const int climate = std::clamp<int>(planet[p].climate, 0, 9);
    planet_picture = Popup_Picture(archive, climate * 6 + std::min<int>(planet[p].size, 4));
    std::uint8_t* carrier = Popup_Picture(archive, (climate + 1) * 6 - 1);
    if (Picture_Palette_Block(carrier) != nullptr) {
      Draw_Palette(carrier);
      Refresh_Palette();
      Update_Glass_Remap_Colors();
    }
  }
}

// The buttons the situation offers, one bit each.
int Shown_Buttons() {
  int bits = 0;
  for (int b = 0; b < ATTACK_BUTTONS; ++b) {
    if (Colony_Attack_Button_Shown(*g_data_ptr, g_state, bombing_step_state, b)) bits |= 1 << b;
  }
  return bits;
}

// Shown buttons are stacked from the bottom upward in index order. Mind control without the power
// still gets a field, but it shows the refused picture.
void Add_Buttons() {
  const s_colony_combat_display& d = *g_data_ptr;
  shown_buttons = Shown_Buttons();
  int y = g_y + Frame_Height() - BUTTON_BOTTOM;
  bool bomb_shown = false;
  for (int b = 0; b < ATTACK_BUTTONS; ++b) {
    button_field[b] = POPUP_NO_FIELD;
    if (!Colony_Attack_Button_Shown(d, g_state, bombing_step_state, b)) continue;
    std::uint8_t* picture = button_picture[b];
    if (b == ATTACK_BUTTON_MIND_CONTROL &&
        !Player_Can_Mind_Control_Colony(d.attacker, d.colony_index)) {
      picture = mind_control_refused_picture;
    }
    button_field[b] = static_cast<std::int16_t>(Add_Button_Field(
        g_x + BUTTON_X, y, "", picture, Z_Strings(BUTTONS[b].hotkey), POPUP_BUTTON_SOUND));
    if (b == ATTACK_BUTTON_BOMB || b == ATTACK_BUTTON_PAUSE || b == ATTACK_BUTTON_FINISH)
      bomb_shown = true;
    y -= BUTTON_STEP;
  }
  // A hidden field that covers the whole 640 by 480 screen, added after the buttons.
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  // When bomb, pause and finish have all just disappeared, the mouse buffer is cleared and input
  // held off for 3, so a click meant for the gone button does not land on another one.
  if (bomb_button_was_shown && !bomb_shown) {
    Clear_Mouse_Buffer();
    Set_Input_Delay(3);
  }
  bomb_button_was_shown = bomb_shown;
}

// A ground unit's picture for its owner's race and technology, fetched
// through the archive cache; null when there is none.
std::uint8_t* Troop_Picture(int owner, int kind) {
  if (owner < 0 || owner >= MAX_PLAYERS || global_cache_seg == nullptr ||
      !Archive_Exists(RACEICON_ARCHIVE)) {
    return nullptr;
  }
  return Buffer_Reload(RACEICON_ARCHIVE, Player_Troop_Anim(owner, kind, player[owner].race),
                       global_cache_seg);
}

// Italian prints "name: count"; the other languages' string takes the count, then the name. A
// missing name prints as empty, and right alignment is used for the attacker's column.
void Print_Troops(int x, int y, int owner, int count, int kind, bool right) {
  char text[80];
  const char* name = Player_Troop_Name(owner, kind);
  if (settings.language == LANGUAGE_ITALIAN) {
    std::snprintf(text, sizeof text, "%s: %d", name != nullptr ? name : "", count);
  } else {
    std::snprintf(text, sizeof text, Z_Strings(ZS_UNIT_COUNT), count, name != nullptr ? name : "");
  }
  if (right) {
    Print_Right(x, y, text);
  } else {
    Print(x, y, text);
  }
}

// Resets to the first frame before drawing, so an animated picture shows a still image.
void Draw_Symbol(int x, int y, std::uint8_t* symbol) {
  if (symbol == nullptr) return;
  Reset_Animation_Frame(symbol);
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), symbol);
}

// A picture of the colony's set (the building and shield symbols, the
// colonists, the troops of either side), made for the colony's palette:
// shown in this one through the colonists' remap colours when the set
// brings them.
void Draw_Colony_Picture(int x, int y, std::uint8_t* picture, bool remap) {
  if (picture == nullptr) return;
  if (!remap) {
    Draw_Symbol(x, y, picture);
    return;
  }
  Reset_Animation_Frame(picture);
  Remap_Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
}

// The defender's people: his race's colonist at the job of the colony's
// first unit, whoever that unit is.
std::uint8_t* Population_Picture(const s_colony_combat_display& d) {
  if (d.defender < 0 || d.defender >= MAX_PLAYERS || d.colony_index < 0 ||
      d.colony_index >= MAX_COLONIES) {
    return nullptr;
  }
  return People_Anim(player[d.defender].race, Pop_Job(colony[d.colony_index].pop_unit[0]));
}

// A full draw paints the screen below, clears the inside of the frame 5 pixels in, then draws the
// frame, the centred planet and the title, and stores the result in the back page. After that come
// the left column (buildings, shield, population, defender troops) and the right column (attacker
// infantry, remaining hits). The flic queue is drawn last, over the text.
void Draw_Colony_Combat_Popup() {
  const s_colony_combat_display& d = *g_data_ptr;
  Set_Page_Off();
  const int w = Frame_Width(), h = Frame_Height();
  if (full_draw != 0 || FULL_DRAW_SCREEN_FLAG != 0) {
    Mainpups_Tested_Execute_Autofunction();
    Set_Page_Off();
    Fill(static_cast<std::int16_t>(g_x + 5), static_cast<std::int16_t>(g_y + 5),
         static_cast<std::int16_t>(g_x + w - 5), static_cast<std::int16_t>(g_y + h - 5), 0);
    if (attack_frame != nullptr) Draw(g_x, g_y, attack_frame);
    if (planet_picture != nullptr) {
      const s_animation_header ph = Picture_Header(planet_picture);
      Reset_Animation_Frame(planet_picture);
      Draw(static_cast<std::int16_t>(g_x + (w - ph.ddx) / 2),
           static_cast<std::int16_t>(g_y + (h - ph.ddy) / 2), planet_picture);
    }
    // An 8-colour ramp built from the three popup title colours for the title font.
    std::uint8_t title_ramp[8] = {
        popup_title_colors[0], popup_title_colors[1], popup_title_colors[1], popup_title_colors[2],
        popup_title_colors[2], popup_title_colors[2], popup_title_colors[2], popup_title_colors[2]};
    Set_Font_Style(3, title_ramp);
    char title[100];
    const int p = Colony_Planet(d.colony_index);
    std::snprintf(title, sizeof title, Z_Strings(ZS_COLONY_ATTACK_TITLE),
                  p >= 0 ? Get_Planet_Name(p) : "");
    Print_Centered(g_x + w / 2, g_y + 20, title);
    Copy_Off_To_Back();
    full_draw = 0;
  } else {
    Copy_Back_To_Off();
  }
  Set_Popup_Text_Font();
  // Taken at each drawing: a box opened over the popup (a button's help,
  // the mind control's refusal) takes remap colours of its own.
  const bool remap = Take_Colonist_Remap_Colors();
  char text[100], form[100];
  int y = g_y + FIRST_LINE;
  Draw_Colony_Picture(g_x + 20, y, symbols[1], remap);
  // Count_Form picks the wording that fits the count; the chosen form is then filled with the same
  // count.
  std::snprintf(text, sizeof text,
                Count_Form(Z_Strings(ZS_BUILDING_COUNT), d.building_count, form, sizeof form),
                d.building_count);
  Print(g_x + 55, y, text);
  y += LINE_STEP;
  if (d.shield >= 0) {
    Draw_Colony_Picture(g_x + 20, y, symbols[2], remap);
    std::snprintf(text, sizeof text, Z_Strings(ZS_TEXT),
                  buildings[d.shield].name != nullptr ? buildings[d.shield].name : "");
    Print(g_x + 55, y, text);
    y += LINE_STEP;
  }
  // The population picture appears only when people are left, but the count line is printed even
  // at 0.
  if (d.population > 0) Draw_Colony_Picture(g_x + 20, y, Population_Picture(d), remap);
  std::snprintf(text, sizeof text, Z_Strings(ZS_POPULATION_COUNT), d.population);
  Print(g_x + 55, y, text);
  y += LINE_STEP;
  // Each defender troop kind gets a row only when it has units.
  for (const int kind : {GROUND_INFANTRY, GROUND_TANKS}) {
    if (d.defender_units[kind] <= 0) continue;
    Draw_Colony_Picture(g_x + 20, y, Troop_Picture(d.defender, kind), remap);
    Print_Troops(g_x + 55, y, d.defender, d.defender_units[kind], kind, false);
    y += LINE_STEP;
  }
  // The attacker's column starts again at the first row, on the right.
  y = g_y + FIRST_LINE;
  if (d.attacker_units[GROUND_INFANTRY] > 0) {
    Draw_Colony_Picture(g_x + w - 40, y, Troop_Picture(d.attacker, GROUND_INFANTRY), remap);
    Print_Troops(g_x + w - 45, y, d.attacker, d.attacker_units[GROUND_INFANTRY], GROUND_INFANTRY,
                 true);
    y += LINE_STEP;
  }
  if (shown_bomb_hits >= 0) {
    Draw_Symbol(g_x + w - 40, y, symbols[0]);
    std::snprintf(text, sizeof text,
                  Count_Form(Z_Strings(g_state == 0 ? ZS_BOMB_HITS_A_TURN : ZS_BOMB_HITS),
                             shown_bomb_hits, form, sizeof form),
                  shown_bomb_hits);
    Print_Right(g_x + w - 45, y, text);
  }
  Draw_Flic_Queue();
}

// Rebuilds the display from the forces and the colony after each delivery, keeping the seed, the
// hits left and the converter. The forces are not changed until the popup ends, so the kills of
// this run are subtracted here, at least 0 each.
void Refresh_Record() {
  s_colony_combat_display& d = *g_data_ptr;
  const std::uint32_t seed = d.seed;
  const std::int16_t hits = d.bomb_hits;
  const bool converter = d.has_converter != 0;
  Update_CCP_Display_Data_Invasion(&d, d.attacker_force, d.defender_force, seed, d.colony_index,
                                   hits, converter);
  if (d.bombing != nullptr) {
    d.defender_units[GROUND_INFANTRY] = static_cast<std::int16_t>(
        std::max(d.defender_units[GROUND_INFANTRY] - d.bombing->infantry_killed, 0));
    d.defender_units[GROUND_TANKS] = static_cast<std::int16_t>(
        std::max(d.defender_units[GROUND_TANKS] - d.bombing->tanks_killed, 0));
  }
}

void Queue_Explosions(int count, bool biological) {
  const int w = Frame_Width(), h = Frame_Height();
  // The flic origin sits 15 pixels up and left of the frame's centre.
  const int cx = g_x + w / 2 - 15, cy = g_y + h / 2 - 15;
  // A biological hit queues one flic and one sound, whatever the count.
  if (biological) {
    Add_Flic_To_End_Of_Queue(cx + Explosion_Jitter(BIO_JITTER / 2),
                             cy + Explosion_Jitter(BIO_JITTER / 2), bio_picture, 1, 0);
    Play_Sound(BIO_SOUND);
    return;
  }
  // Ordinary explosions spread by the gap between half the planet's width and the explosion's
  // width. For example, 100 and 30 give |50 - 30| = 20. The gap is 0 when either picture is
  // missing.
  int range = 0;
  if (planet_picture != nullptr && explosion_picture != nullptr) {
    range =
        std::abs(Picture_Header(planet_picture).ddx / 2 - Picture_Header(explosion_picture).ddx);
  }
  for (int i = 0; i < std::min(count, MAX_EXPLOSIONS); ++i) {
    Add_Flic_To_End_Of_Queue(cx + Explosion_Jitter(range), cy + Explosion_Jitter(range),
                             explosion_picture, 1, 0);
    Play_Sound(EXPLOSION_SOUND);
  }
}

// The hits of this frame; in finish mode every hit left at once.
void Bombing_Step() {
  // A paused or finished run delivers nothing. A normal run delivers once per HIT_PACE frames, on
  // frames 0, 5, 10 and so on. Finish mode loops until every hit is spent.
  if (bombing_step_state == BOMBING_PAUSED || bombing_step_state == BOMBING_DONE) return;
  if (bombing_step_state != BOMBING_FINISH && g_ctr % HIT_PACE != 0) return;
  bool again = true;
  while (again) {
    again = bombing_step_state == BOMBING_FINISH;
    if (normal_hits_left + bio_hits_left <= 0) {
      // In finish mode the shown count is set to 0 when the hits run out.
      if (bombing_step_state == BOMBING_FINISH) shown_bomb_hits = 0;
      bombing_step_state = BOMBING_DONE;
      break;
    }
    // Taken before the delivery, because the delivery spends a biological hit first and lowers the
    // count.
    const bool biological = bio_hits_left > 0;
    const int explosions = Deliver_Bomb_Hits(g_data_ptr, &normal_hits_left, &bio_hits_left);
    shown_bomb_hits = static_cast<std::int16_t>(std::max(normal_hits_left + bio_hits_left, 0));
    if (explosions > 0) Queue_Explosions(explosions, biological);
    Refresh_Record();
    full_draw = 1;
  }
}

// The order of setup matters. The record and counters are set first, then the pictures and the
// flic queue, then the frame over the planet's star, the auto function and a field push, then the
// seed and the hit counts. The buttons come last, because Add_Buttons reads g_state and
// bombing_step_state. The result is one of the COLONY_ATTACK codes.
int Colony_Combat_Popup(s_colony_combat_display* d, int mode) {
  g_data_ptr = d;
  g_ctr = 0;
  last_scanned_field = -1;
  bombing_step_state = BOMBING_NORMAL;
  bomb_button_was_shown = false;
  // The map's palette, sent at the next flip: a box before this one may have
  // left colours of its own pictures on the screen.
  Load_Palette(MAIN_SCREEN_PALETTE, 0, 255);
  Set_Popup_Text_Font();
  Load_Colony_Combat_Popup(d->colony_index);
  Allocate_Flic_Queue_And_Pointers();
  const int p = Colony_Planet(d->colony_index);
  if (mode == 1) explode_flag = 0;
  Do_Popup_Setup(p >= 0 ? planet[p].star : -1, attack_frame);
  Deactivate_Auto_Function();
  Assign_Auto_Function(Draw_Colony_Combat_Popup, 1);
  Tamb_Push_Fields();
  // A right click asks a button for its help and Escape is the close
  // button's key, also after a battle that let them cancel; the help
  // regions of the screen below do not answer for the buttons (the frame
  // gives them back at the close).
  const std::int16_t saved_cancel = mouse_cancel_disabled;
  Disable_Cancel();
  Deactivate_Help_List();
  // The bombing's draws start from the seed the battle chose for them.
  Set_Random_Seed(d->seed);
  g_state = static_cast<std::int16_t>(mode);
  shown_bomb_hits = d->bomb_hits;
  normal_hits_left = bio_hits_left = 0;
  // Only a bombing run with a record loads hits. The kill counters and every field after
  // infantry_killed are zeroed, so Refresh_Record subtracts only this run's kills.
  if (mode == 1 && d->bombing != nullptr) {
    normal_hits_left = d->bombing->bomb_hits;
    bio_hits_left = d->bombing->bio_hits;
    s_bomb_results& r = *d->bombing;
    std::memset(reinterpret_cast<unsigned char*>(&r) + offsetof(s_bomb_results, infantry_killed), 0,
                sizeof r - offsetof(s_bomb_results, infantry_killed));
    shown_bomb_hits = static_cast<std::int16_t>(std::max(normal_hits_left + bio_hits_left, 0));
  }
  Add_Buttons();
  Draw_Colony_Combat_Popup();
  Toggle_Pages();
  Set_Refresh_Stencil();
  int result = 0;
  bool done = false;
  while (!done) {
    // Set on every pass, so each frame repaints the screen below.
    full_draw = 1;
    // The buttons follow the situation; the list is rebuilt when they change
    // (rebuilding it every frame would lose a click held across frames).
    if (Shown_Buttons() != shown_buttons) {
      Tamb_Pop_Fields();
      Tamb_Push_Fields();
      Add_Buttons();
    }
    Mark_Time();
    const int input = Get_Input();
    Scan_Input();
    // Hits are delivered before the input is read, so the buttons drawn in this frame match the
    // counts after the delivery.
    if (g_state == 1) Bombing_Step();
    for (int b = 0; b < ATTACK_BUTTONS && !done && input != 0; ++b) {
      const int f = button_field[b];
      // Buttons not shown, and ids that are not positive, can match no click.
      if (f == POPUP_NO_FIELD || f <= 0) continue;
      // A right click comes in as the negated field id and opens the button's help. For mind
      // control without the power, it opens the reason instead.
      if (input == -f) {
        if (b == ATTACK_BUTTON_MIND_CONTROL &&
            !Player_Can_Mind_Control_Colony(d->attacker, d->colony_index)) {
          Player_Can_Mind_Control_Colony_With_Help(d->attacker, d->colony_index);
        } else {
          Text_Box(Z_Strings(BUTTONS[b].help_title), Z_Strings(BUTTONS[b].help_text));
        }
        continue;
      }
      if (input != f) continue;
      switch (b) {
        case ATTACK_BUTTON_CLOSE:
          result = COLONY_ATTACK_LEAVE;
          done = true;
          break;
        // Resuming clears the mouse buffer and holds input off for 1, so the same click is not
        // read again.
        case ATTACK_BUTTON_RESUME:
          bombing_step_state = BOMBING_NORMAL;
          Clear_Mouse_Buffer();
          Set_Input_Delay(1);
          break;
        case ATTACK_BUTTON_PAUSE:
          bombing_step_state = BOMBING_PAUSED;
          break;
        case ATTACK_BUTTON_FINISH:
          bombing_step_state = BOMBING_FINISH;
          break;
        case ATTACK_BUTTON_BOMB:
          result = COLONY_ATTACK_BOMB;
          no_flicker_between_mainpups_flag = 1;
          done = true;
          break;
        case ATTACK_BUTTON_INVADE:
          result = COLONY_ATTACK_INVADE;
          done = true;
          break;
        // Mind control ends the popup only when the check passes; otherwise the popup stays open.
        case ATTACK_BUTTON_MIND_CONTROL:
          if (Player_Can_Mind_Control_Colony_With_Help(d->attacker, d->colony_index)) {
            result = COLONY_ATTACK_MIND_CONTROL;
            done = true;
          }
          break;
        case ATTACK_BUTTON_CONVERTER:
          result = COLONY_ATTACK_CONVERTER;
          done = true;
          break;
        default:
          break;
      }
    }
    // The frame counter advances only on drawn frames, and it sets the pace of Bombing_Step.
    if (!done) {
      Draw_Colony_Combat_Popup();
      _TOGGLE_PAGES();
      ++g_ctr;
      Release_Time(1);
    }
  }
  // The cancel state saved at setup is put back before the frame's cleanup.
  mouse_cancel_disabled = saved_cancel;
  Do_Popup_Cleanup();
  Deallocate_Flic_Queue_And_Pointers();
  Stop_All_Sounds();
  if (result == COLONY_ATTACK_INVADE) Fast_Fade_Out();
  g_data_ptr = nullptr;
  return result;
}

// What the popup does to the records when it cannot be shown (or a test
// answers for it): every hit of a bombing run spent at once, drawn from the
// same seed as the shown bombing draws them.
void Bomb_Without_Popup(s_bomb_results* bombing, s_ground_combat_info* defender,
                        std::uint32_t seed) {
  // Seeding with the battle's seed gives the same draws a shown bombing would make. The kills are
  // then taken from both troop kinds, at least 0 each.
  Set_Random_Seed(seed);
  Apply_Bomb_Hits(bombing);
  defender->units[GROUND_TANKS] =
      static_cast<std::int16_t>(std::max(defender->units[GROUND_TANKS] - bombing->tanks_killed, 0));
  defender->units[GROUND_INFANTRY] = static_cast<std::int16_t>(
      std::max(defender->units[GROUND_INFANTRY] - bombing->infantry_killed, 0));
}

}  // namespace

// Copies the owners and the first 4 unit kinds of both forces; a null force gives owner -1 and no
// units. Colony figures are filled only for a valid colony. Building flag 0 is not counted, and
// the shield is the first built of SHIELD_BUILDINGS: with 24 and 28 both built, it is 24.
void Update_CCP_Display_Data_Invasion(s_colony_combat_display* d,
                                      const s_ground_combat_info* attacker,
                                      const s_ground_combat_info* defender, std::uint32_t seed,
                                      int colony_index, int bomb_hits, bool has_converter) {
  d->colony_index = static_cast<std::int16_t>(colony_index);
  d->attacker_force = attacker;
  d->defender_force = defender;
  d->attacker = attacker != nullptr ? static_cast<std::int8_t>(attacker->owner) : -1;
  d->defender = defender != nullptr ? static_cast<std::int8_t>(defender->owner) : -1;
  for (int k = 0; k < 4; ++k) {
    d->attacker_units[k] = attacker != nullptr ? attacker->units[k] : 0;
    d->defender_units[k] = defender != nullptr ? defender->units[k] : 0;
  }
  d->has_converter = has_converter ? 1 : 0;
  d->seed = seed;
  d->bomb_hits = static_cast<std::int16_t>(bomb_hits);
  d->population = 0;
  d->building_count = 0;
  d->shield = -1;
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return;
  const s_colony& c = colony[colony_index];
  d->population = c.population;
  for (int n = 1; n < NUM_BUILDING_FLAGS; ++n)
    d->building_count = static_cast<std::int16_t>(d->building_count + (c.building[n] != 0));
  for (const int b : SHIELD_BUILDINGS) {
    if (c.building[b] != 0) {
      d->shield = static_cast<std::int16_t>(b);
      break;
    }
  }
}

// Every button but close needs people in the colony. Resume needs only hits of 0 or more, but
// pause and finish need more than 0, so spending the last hit removes them. Bomb is offered only
// outside a bombing run.
bool Colony_Attack_Button_Shown(const s_colony_combat_display& d, int mode, int step, int button) {
  const bool people = d.population > 0;
  const bool bombing = mode == 1;
  switch (button) {
    case ATTACK_BUTTON_CLOSE:
      return true;
    case ATTACK_BUTTON_RESUME:
      return bombing && d.bomb_hits >= 0 && step == BOMBING_PAUSED && people;
    case ATTACK_BUTTON_PAUSE:
      return bombing && d.bomb_hits > 0 && step == BOMBING_NORMAL && people;
    case ATTACK_BUTTON_FINISH:
      return bombing && d.bomb_hits > 0 && (step == BOMBING_NORMAL || step == BOMBING_PAUSED) &&
             people;
    case ATTACK_BUTTON_BOMB:
      return !bombing && d.bomb_hits >= 0 && people;
    case ATTACK_BUTTON_INVADE:
      return d.attacker_units[GROUND_INFANTRY] > 0 && people;
    case ATTACK_BUTTON_MIND_CONTROL:
      return d.attacker >= 0 && d.attacker < MAX_PLAYERS &&
             player[d.attacker].race_specials[RACE_TRAIT_MIND_CONTROL] != 0 && people;
    case ATTACK_BUTTON_CONVERTER:
      return d.has_converter != 0 && people;
    default:
      return false;
  }
}

// Each call spends one biological hit if any is left, giving one explosion. Otherwise it spends
// what Resolve_Bomb_Hit reports as used, and a result of 0 or less ends the normal hits. Spending
// all that is left shows one explosion, and spending part shows one per hit used. For example, 10
// left and 3 used gives 3 explosions and leaves 7. The record and the display count fall together,
// with neither going below 0.
int Deliver_Bomb_Hits(s_colony_combat_display* d, int* normal_hits, int* bio_hits) {
  if (d == nullptr || d->bombing == nullptr) return 0;
  s_bomb_results& r = *d->bombing;
  if (*bio_hits > 0) {
    Resolve_Biological_Hit(d->colony_index, &r);
    --*bio_hits;
    r.bio_hits = static_cast<std::int16_t>(*bio_hits);
    d->bomb_hits = static_cast<std::int16_t>(std::max(d->bomb_hits - 1, 0));
    return 1;
  }
  if (*normal_hits <= 0) return 0;
  const int used = Resolve_Bomb_Hit(d->colony_index, &r, *normal_hits);
  if (used <= 0) {
    *normal_hits = 0;
    r.bomb_hits = 0;
    return 0;
  }
  const int explosions = used >= *normal_hits ? 1 : used;
  r.hits_spent += used;
  *normal_hits = std::max(*normal_hits - used, 0);
  r.bomb_hits = static_cast<std::int16_t>(*normal_hits);
  d->bomb_hits = static_cast<std::int16_t>(std::max(d->bomb_hits - used, 0));
  return explosions;
}

int Explosion_Jitter(int range) {
  // A range of 0 or less means no jitter; otherwise the offset is a random value around 0 that
  // spans about twice the range.
  if (range <= 0) return 0;
  return Random_With_Restore(2 * range) - range;
}

// A scripted answer is returned before anything is checked. A bad colony, or a popup that cannot
// show, gives -1. Otherwise the screen underneath is drawn once, and the choice popup runs in
// state 0.
std::int16_t Colony_Selection_Popup(const s_ground_combat_info* attacker,
                                    const s_ground_combat_info* defender, std::uint32_t seed,
                                    int colony_index, int expected_hits, bool has_converter) {
  Log_Service_Call("Colony_Selection_Popup", {colony_index, expected_hits, has_converter ? 1 : 0});
  std::int32_t scripted = -1;
  if (Next_Scripted_Answer("Colony_Selection_Popup", &scripted))
    return static_cast<std::int16_t>(scripted);
  if (colony_index < 0 || colony_index >= MAX_COLONIES || !Popup_Can_Show(MAINPUPS_ARCHIVE))
    return -1;
  // The screen underneath, drawn once before the popup opens.
  if (function != nullptr) {
    Set_Page_Off();
    function();
    Toggle_Pages();
  }
  s_colony_combat_display d{};
  Update_CCP_Display_Data_Invasion(&d, attacker, defender, seed, colony_index, expected_hits,
                                   has_converter);
  return static_cast<std::int16_t>(Colony_Combat_Popup(&d, 0));
}

std::int16_t Colony_Bombing_Popup(s_bomb_results* bombing, const s_ground_combat_info* attacker,
                                  s_ground_combat_info* defender, std::uint32_t seed,
                                  int colony_index, int expected_hits, bool has_converter) {
  Log_Service_Call("Colony_Bombing_Popup", {colony_index, expected_hits, has_converter ? 1 : 0});
  std::int32_t scripted = -1;
  const bool answered = Next_Scripted_Answer("Colony_Bombing_Popup", &scripted);
  // When a test answers for the popup or it cannot be shown, every hit is applied at once and the
  // defender loses its kills, provided both records exist. The script's answer, or -1, is
  // returned.
  if (answered || colony_index < 0 || colony_index >= MAX_COLONIES || bombing == nullptr ||
      !Popup_Can_Show(MAINPUPS_ARCHIVE)) {
    if (bombing != nullptr && defender != nullptr) Bomb_Without_Popup(bombing, defender, seed);
    return static_cast<std::int16_t>(answered ? scripted : -1);
  }
  s_colony_combat_display d{};
  Update_CCP_Display_Data_Invasion(&d, attacker, defender, seed, colony_index, expected_hits,
                                   has_converter);
  d.bombing = bombing;
  const int result = Colony_Combat_Popup(&d, 1);
  // The shown run lowers only the display's copy, so here the kills of the run are taken from the
  // defender's record, at least 0 each.
  if (defender != nullptr) {
    defender->units[GROUND_TANKS] = static_cast<std::int16_t>(
        std::max(defender->units[GROUND_TANKS] - bombing->tanks_killed, 0));
    defender->units[GROUND_INFANTRY] = static_cast<std::int16_t>(
        std::max(defender->units[GROUND_INFANTRY] - bombing->infantry_killed, 0));
  }
  return static_cast<std::int16_t>(result);
}

namespace {
const Initial_Values initial_colony_attack{g_data_ptr,         g_state,         g_ctr,
                                           bombing_step_state, shown_bomb_hits, button_field};
}  // namespace
