// Running a play script: a poll source that sends the steps' input, waits on
// the game's clock and screen, and answers the steps that ask the game.
#include "game/newgame/script/script_player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/net/netapi.h"
#include "engine/palette/palette.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/map/scale.h"
#include "game/model/music/music.h"
#include "game/model/research/research.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/ships/stacks.h"
#include "game/newgame/gamemenu/game_popup.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace {

struct Script_Run {
  std::vector<Script_Step> steps;
  std::size_t next = 0;
  std::string dump_dir;
  bool end_quits = true;
  int hook = 0;
  // The next step waits for this retrace.
  std::uint32_t resume_at = 0;
  // The retrace of the last poll.
  std::uint32_t last_poll = 0;
  // An until step's last frame, and whether it was started.
  std::uint32_t deadline = 0;
  bool until_started = false;
  // The screen entry during which the last input went out (input_sent: any
  // went out at all), and the screen the game was to go to then.
  std::uint32_t input_entry = 0;
  bool input_sent = false;
  std::int16_t input_next_screen = 0;
  // Characters of a text step already typed.
  std::size_t typed = 0;
  // A press step holds the left button until a release step.
  bool pressed = false;
  // The script plays on the virtual clock, which moves only as the program
  // idles, so that its frames are the program's whatever the machine's
  // speed; the real clock comes back when it ends.
  bool real_clock_after = false;
};

Script_Run run;

// How many times its frames a waiting step may wait (Set_Script_Patience): a
// program option, kept over the script's resets.
int patience = 1;

// The frames a waiting step of FRAMES may wait.
std::uint32_t Patient(int frames) {
  return static_cast<std::uint32_t>(frames) * static_cast<std::uint32_t>(patience);
}

// A file written beside the dumps (a path as the program was given it):
// whole or not at all, and never over a folder, a device or a pipe.
bool Write_Dump_File(const std::string& path, const std::string& text) {
  std::error_code ec;
  const std::string where = std::filesystem::absolute(path, ec).string();
  return !ec && plat::fs::write_whole(where, text.data(), text.size(), false) == 0;
}

// The pages on which the text check found its first violations are written
// beside the dumps, this many at most.
constexpr std::size_t kTextCheckPages = 40;
std::size_t text_check_pages_written = 0;
int text_check_line = 0;
std::string Text_Check_Page() {
  const char* name = Script_Screen_Name(running_screen);
  return (name != nullptr ? std::string(name) : "screen " + std::to_string(running_screen)) +
         " (script line " + std::to_string(text_check_line) + ")";
}

// Writes the shown page of each violation found since the last poll.
void Witness_Text_Violations() {
  const std::size_t found = Text_Check_Violations().size();
  if (text_check_pages_written >= found) return;
  if (text_check_pages_written < kTextCheckPages) {
    const std::string dir = run.dump_dir.empty() ? "." : run.dump_dir;
    char name[32];
    std::snprintf(name, sizeof name, "/text-check-%02zu.png", text_check_pages_written + 1);
    Write_Page_Png(dir + name, plat::video::shown_page(), plat::dac::table());
  }
  text_check_pages_written = found;
}

// A dumped page is shown in the program's own colours: the hardware
// palette holds, for every colour on the page, what the program's palette
// says (unless a change is on its way there). A colour left darkened by a
// fade, or a palette some box left behind, makes the page look other than
// the text check read it. Empty when they agree; else the first colour
// that differs.
std::string Shown_Colors_Differ(const std::uint8_t* page, const std::uint8_t (*dac)[3]) {
  bool used[256] = {};
  for (std::size_t i = 0; i < plat::video::kPageBytes; ++i) used[page[i]] = true;
  int first = -1, differ = 0;
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t* e = current_palette + c * PALETTE_ENTRY_BYTES;
    if (!used[c] || e[0] != 0) continue;
    if (dac[c][0] == e[1] && dac[c][1] == e[2] && dac[c][2] == e[3]) continue;
    if (first < 0) first = c;
    ++differ;
  }
  if (first < 0) return {};
  int x1 = plat::video::kWidth, y1 = plat::video::kHeight, x2 = -1, y2 = -1;
  for (std::size_t i = 0; i < plat::video::kPageBytes; ++i) {
    if (page[i] != first) continue;
    const int x = static_cast<int>(i % plat::video::kWidth);
    const int y = static_cast<int>(i / plat::video::kWidth);
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  const std::uint8_t* e = current_palette + first * PALETTE_ENTRY_BYTES;
  char why[240];
  std::snprintf(why, sizeof why,
                "%d colours not the palette's (fade %d%%), colour %d (at (%d,%d)-(%d,%d)) shown "
                "as (%d,%d,%d) while the palette has (%d,%d,%d)",
                differ, Get_Fade_Percent(), first, x1, y1, x2, y2, dac[first][0], dac[first][1],
                dac[first][2], e[1], e[2], e[3]);
  return why;
}

void Stop_Run() {
  if (run.hook != 0) plat::remove_poll_hook(run.hook);
  if (run.real_clock_after) plat::clock::use_virtual(false);
  run = Script_Run{};
}

Module_Reset_Registration reset_script_player("script player", Stop_Run);

[[noreturn]] void Finish(int code) {
  std::fflush(stdout);
  // The program ends with the script: nothing is to wait for input now (a
  // button the script holds would keep the shut-down waiting for its
  // release).
  plat::request_quit();
  if (Text_Check_Enabled() && !Text_Check_Violations().empty()) {
    // Also beside the dumps, whole lines for the reader.
    std::string listed;
    for (const Text_Check_Violation& v : Text_Check_Violations()) {
      std::fprintf(stderr, "astrarch: text check: %s\n", Text_Check_Describe(v).c_str());
      listed += Text_Check_Describe(v) + '\n';
    }
    Write_Dump_File((run.dump_dir.empty() ? std::string(".") : run.dump_dir) + "/text-check.txt",
                    listed);
    std::fprintf(stderr, "astrarch: text check: %zu texts unreadable or out of their frames\n",
                 Text_Check_Violations().size());
    if (code == 0) code = SCRIPT_EXIT_TEXT_CHECK;
  }
  plat::terminate(code);
}

[[noreturn]] void Fail(const Script_Step& step, int code, const std::string& why) {
  std::fprintf(stderr, "astrarch: script line %d: %s\n", step.line, why.c_str());
  Finish(code);
}

void Post_Key(std::uint16_t key_word) {
  plat::Event e;
  e.kind = plat::Event::Key;
  e.key_word = key_word;
  plat::post_event(e);
}

void Post_Mouse(plat::Event::Kind kind, int x, int y, int buttons) {
  plat::Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.buttons = buttons;
  plat::post_event(e);
}

int Star_Of_Name(const std::string& name) {
  auto same = [](const char* a, const std::string& b) {
    std::size_t i = 0;
    for (; a[i] != '\0' && i < b.size() && i < STAR_NAME_LEN; ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return i == b.size() && (i == STAR_NAME_LEN || a[i] == '\0');
  };
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (same(star[s].name, name)) return s;
  }
  return -1;
}

int Checked_Home_Star(int p) {
  if (p < 0 || p >= NUM_PLAYERS) return -1;
  const int hp = player[p].home_planet;
  if (hp < 0 || hp >= planet_count || hp >= MAX_PLANETS) return -1;
  const int s = planet[hp].star;
  return s < NUM_STARS ? s : -1;
}

int Nearest_Star(int p) {
  const int home = Checked_Home_Star(p);
  if (home < 0) return -1;
  int best = -1;
  std::int64_t best_d = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if (s == home) continue;
    const std::int64_t dx = star[s].x - star[home].x, dy = star[s].y - star[home].y;
    const std::int64_t d = dx * dx + dy * dy;
    if (best < 0 || d < best_d) {
      best = s;
      best_d = d;
    }
  }
  return best;
}

// On the screens with a small galaxy map (fleets, leaders, the diplomacy
// star-system picker) a star's spot is a point of its field there that no
// field before it takes (the icon of a stack at the star).
bool Small_Map_Star_Spot(int s, int* x, int* y) {
  if (current_screen != SCREEN_FLEETS && current_screen != SCREEN_LEADERS &&
      running_inner_screen != INNER_SCREEN_DIPLOMACY_SYSTEMS) {
    return false;
  }
  const int f = galaxy_map_star_field[s];
  if (f <= 0 || f >= fields_count) return false;
  for (int py = fields[f].ymin; py <= fields[f].ymax; ++py) {
    for (int px = fields[f].xmin; px <= fields[f].xmax; ++px) {
      bool taken = false;
      for (int g = 1; g < f && !taken; ++g) {
        taken = fields[g].xmin <= px && px <= fields[g].xmax && fields[g].ymin <= py &&
                py <= fields[g].ymax;
      }
      if (taken) continue;
      *x = px;
      *y = py;
      return true;
    }
  }
  return false;
}

bool Star_Spot(int s, int* x, int* y, std::string* why) {
  if (s < 0 || s >= NUM_STARS || s >= MAX_STARS) {
    *why = "no such star";
    return false;
  }
  if (Small_Map_Star_Spot(s, x, y)) return true;
  std::int16_t sx = 0, sy = 0;
  Get_Star_Draw_Coords(s, &sx, &sy);
  if (sx < 0 || sx >= plat::video::kWidth || sy < 0 || sy >= plat::video::kHeight) {
    *why = std::string("star ") + star[s].name + " lies off the screen";
    return false;
  }
  *x = sx;
  *y = sy;
  return true;
}

// The player a target names ("me": this machine's human).
int Target_Player(const Script_Target& target) {
  return target.number == Script_Target::kOwnPlayer ? int{PLAYER_NUM} : target.number;
}

bool Fleet_Spot(int p, int star_index, int* x, int* y, std::string* why) {
  for (int i = 0; i < ship_icon_count && i < MAX_SHIP_ICONS; ++i) {
    const int node = ship_icon[i].stack_head;
    if (node < 0 || node >= MAX_SHIP_NODES) continue;
    const int s = ship_node[node].ship;
    if (s < 0 || s >= MAX_SHIPS || ship[s].owner != p) continue;
    if (star_index >= 0 && (ship[s].status != SHIP_AT_STAR || ship[s].location != star_index))
      continue;
    std::int16_t ix = 0, iy = 0;
    Get_Ship_Icon_Coords(i, &ix, &iy);
    // The middle of the icon's picture at the current zoom.
    std::int16_t w = 0, h = 0;
    const int entry = Ship_Icon_Picture_Entry(p, Map_Scale_To_Zoom_Level());
    if (entry >= 0) Main_Picture_Size(entry, &w, &h);
    *x = ix + w / 2;
    *y = iy + h / 2;
    if (*x >= 0 && *x < plat::video::kWidth && *y >= 0 && *y < plat::video::kHeight) return true;
    *why = "player's fleet lies off the screen";
    return false;
  }
  *why = "the player has no ship stack on the map";
  return false;
}

// Input goes out during the screen entry now running.
void Note_Input() {
  run.input_entry = screen_entries;
  run.input_sent = true;
  run.input_next_screen = current_screen;
}

// One of the until step's screens runs, and is not the run that took the
// last input on its way out: a screen that input made leave (Next Turn on
// the main screen) counts again once it is entered anew. A screen that runs
// with its successor already chosen (the reports, the turn summary) is left
// only when that choice changes.
bool Until_Reached(const Script_Step& step) {
  // A screen inside another counts while it runs.
  if (running_inner_screen >= 0 && std::find(step.screens.begin(), step.screens.end(),
                                             running_inner_screen) != step.screens.end()) {
    return true;
  }
  if (std::find(step.screens.begin(), step.screens.end(), running_screen) == step.screens.end()) {
    return false;
  }
  const bool entered_anew = !run.input_sent || screen_entries != run.input_entry;
  return entered_anew || current_screen == run.input_next_screen;
}

// A waiting step: the next step once REACHED holds, else the next frame
// again; true once the step's frames have passed without it.
bool Await(const Script_Step& step, std::uint32_t now, bool reached) {
  if (reached) {
    run.until_started = false;
    ++run.next;
    return false;
  }
  run.resume_at = now + 1;
  if (!run.until_started) {
    run.until_started = true;
    run.deadline = now + Patient(step.frames);
    return false;
  }
  return now > run.deadline;
}

// A key step waits while the keyboard holds as many keys as it takes (a
// screen that reads fewer keys a frame than the script types), so that every
// key reaches the game whatever was typed before; a keyboard that stays full
// for the frames of an until step ends the script.
bool Keyboard_Takes_A_Key(const Script_Step& step, std::uint32_t now) {
  if (plat::kbd::bios_room() > 0 && Key_Ring_Room() > 0) {
    run.until_started = false;
    return true;
  }
  run.resume_at = now + 1;
  if (!run.until_started) {
    run.until_started = true;
    run.deadline = now + Patient(SCRIPT_UNTIL_DEFAULT_FRAMES);
  } else if (now > run.deadline) {
    Fail(step, SCRIPT_EXIT_TIMED_OUT,
         "the game has read no key for " + std::to_string(Patient(SCRIPT_UNTIL_DEFAULT_FRAMES)) +
             " frames and its keyboard is full");
  }
  return false;
}

// A file of the run's own directory (the working directory without one).
std::string Dump_Path(const std::string& name) {
  return (run.dump_dir.empty() ? std::string(".") : run.dump_dir) + "/" + name;
}

// Every step done at once goes on to the next step, at once; a step that
// gives the game input lets it have a frame first.
void Next_Step() {
  ++run.next;
}

void Next_Step_After_Input(std::uint32_t now) {
  run.resume_at = now + 1;
  ++run.next;
}

void Key_Step(const Script_Step& step, std::uint32_t now) {
  if (!Keyboard_Takes_A_Key(step, now)) return;
  Note_Input();
  Post_Key(step.key_word);
  Next_Step_After_Input(now);
}

// One character a frame; the step ends with the text's last.
void Text_Step(const Script_Step& step, std::uint32_t now) {
  if (!Keyboard_Takes_A_Key(step, now)) return;
  Note_Input();
  Post_Key(plat::keys::char_word(step.text[run.typed]));
  run.resume_at = now + 1;
  if (++run.typed >= step.text.size()) {
    run.typed = 0;
    ++run.next;
  }
}

// A click, right click, press, release or move at the step's target.
void Pointer_Step(const Script_Step& step, std::uint32_t now) {
  int x = 0, y = 0;
  std::string why;
  if (!Script_Target_Spot(step.target, &x, &y, &why)) Fail(step, SCRIPT_EXIT_STEP_FAILED, why);
  Note_Input();
  // A press holds the left button down (moves while it is held paint or
  // drag) until a release lets it go.
  const int held = run.pressed ? 1 : 0;
  Post_Mouse(plat::Event::MouseMove, x, y, held);
  if (step.kind == Script_Step::CLICK || step.kind == Script_Step::RCLICK) {
    const int button = step.kind == Script_Step::CLICK ? 1 : 2;
    Post_Mouse(plat::Event::MouseButton, x, y, button);
    Post_Mouse(plat::Event::MouseButton, x, y, 0);
  } else if (step.kind == Script_Step::PRESS) {
    run.pressed = true;
    Post_Mouse(plat::Event::MouseButton, x, y, 1);
  } else if (step.kind == Script_Step::RELEASE) {
    run.pressed = false;
    Post_Mouse(plat::Event::MouseButton, x, y, 0);
  }
  Next_Step_After_Input(now);
}

void Wait_Step(const Script_Step& step, std::uint32_t now) {
  run.resume_at = now + static_cast<std::uint32_t>(step.frames);
  ++run.next;
}

// The screen counts once its own function runs: a screen that waits with
// current_screen already set to its successor (the reports, the turn
// summary) is not yet that successor.
void Until_Step(const Script_Step& step, std::uint32_t now) {
  if (!Await(step, now, Until_Reached(step))) return;
  const char* name = Script_Screen_Name(running_screen);
  // What the screen shows while it waits tells why.
  Write_Page_Png(Dump_Path("timed-out.png"), plat::video::shown_page(), plat::dac::table());
  Fail(step, SCRIPT_EXIT_TIMED_OUT,
       std::string("until ") + step.text + ": still on screen " +
           (name != nullptr ? name : std::to_string(running_screen)) + " after " +
           std::to_string(Patient(step.frames)) + " frames");
}

void Until_Chat_Step(const Script_Step& step, std::uint32_t now) {
  if (!Await(step, now, Net_Chat_Heard(step.text.c_str()))) return;
  Fail(step, SCRIPT_EXIT_TIMED_OUT,
       "until-chat " + step.text + ": no such line after " + std::to_string(Patient(step.frames)) +
           " frames");
}

void Until_Games_Step(const Script_Step& step, std::uint32_t now) {
  const int listed = Net_Get_Game_Count();
  if (!Await(step, now, listed >= step.games)) return;
  Fail(step, SCRIPT_EXIT_TIMED_OUT,
       "until-games " + std::to_string(step.games) + ": " + std::to_string(listed) +
           " listed after " + std::to_string(Patient(step.frames)) + " frames");
}

void Dump_Step(const Script_Step& step) {
  const std::string path = Dump_Path(step.text + ".png");
  if (!Write_Page_Png(path, plat::video::shown_page(), plat::dac::table())) {
    Fail(step, SCRIPT_EXIT_STEP_FAILED, "cannot write " + path);
  }
  const std::string differ = Shown_Colors_Differ(plat::video::shown_page(), plat::dac::table());
  if (!differ.empty()) Fail(step, SCRIPT_EXIT_STEP_FAILED, step.text + ": " + differ);
  Next_Step();
}

void Where_Step(const Script_Step& step) {
  int x = 0, y = 0;
  std::string why;
  if (!Script_Target_Spot(step.target, &x, &y, &why)) Fail(step, SCRIPT_EXIT_STEP_FAILED, why);
  std::printf("where %s %d %d\n", step.text.c_str(), x, y);
  Next_Step();
}

void Digest_Step() {
  std::printf("digest %s\n", Live_Game_Digest().c_str());
  Next_Step();
}

void Treaties_Step(const Script_Step& step) {
  const s_player& a = player[step.players[0]];
  const s_player& b = player[step.players[1]];
  const int e = step.players[1], p = step.players[0];
  const auto known = [](const s_player& r) {
    return std::count(std::begin(r.tech_app), std::end(r.tech_app), TECH_KNOWN);
  };
  std::printf(
      "treaties %d %d treaty %d trade %d research %d tribute %d %d treasury %d %d known %d "
      "%d out %d %d\n",
      p, e, a.treaty[e], a.trade_treaty[e], a.research_treaty[e], a.tribute[e], b.tribute[p],
      static_cast<int>(a.treasury), static_cast<int>(b.treasury), static_cast<int>(known(a)),
      static_cast<int>(known(b)), a.eliminated != 0 ? 1 : 0, b.eliminated != 0 ? 1 : 0);
  Next_Step();
}

void Systems_Step(const Script_Step& step) {
  const int p = step.players[0], e = step.players[1];
  int held = 0, given = 0;
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    if ((star[s].has_colony & (1u << p)) == 0) continue;
    ++held;
    if (star[s].surrendered_to[p] == e) ++given;
  }
  std::printf("systems %d %d held %d given %d\n", p, e, held, given);
  Next_Step();
}

void Attackers_Step() {
  std::printf("attackers last %d seen %d stardate %d\n", static_cast<int>(zirodozs.last_attack),
              zirodozs.attack_seen, static_cast<int>(stardate));
  Next_Step();
}

void Echo_Step(const Script_Step& step) {
  std::printf("%s\n", step.text.c_str());
  Next_Step();
}

void Battle_Log_Step(const Script_Step& step) {
  const std::string path = Dump_Path(step.text + ".log");
  if (!Write_Tactical_Battle_Log(path.c_str())) {
    Fail(step, SCRIPT_EXIT_STEP_FAILED, "cannot write " + path);
  }
  std::printf("battle-log %s commands %d digest %08x\n", step.text.c_str(),
              Tactical_Battle_Log_Commands(), static_cast<unsigned>(Last_Tactical_Battle_Digest()));
  Next_Step();
}

void Battle_Replay_Step(const Script_Step& step) {
  const std::string path = Dump_Path(step.text + ".log");
  const char* why = "";
  if (!Load_Tactical_Battle_Log(path.c_str(), &why)) {
    Fail(step, SCRIPT_EXIT_STEP_FAILED, path + ": " + why);
  }
  Next_Step();
}

void Net_Digest_Step(const Script_Step& step) {
  const std::string path = Dump_Path(step.text + ".digest");
  char line[96];
  const int n =
      std::snprintf(line, sizeof line, "star date %d image %016llx", static_cast<int>(stardate),
                    static_cast<unsigned long long>(Last_Net_Image_Digest()));
  if (!step.image_only && n > 0 && static_cast<std::size_t>(n) < sizeof line) {
    std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " game %016llx",
                  static_cast<unsigned long long>(Net_Game_Digest()));
  }
  if (!Write_Dump_File(path, std::string(line) + "\n")) {
    Fail(step, SCRIPT_EXIT_STEP_FAILED, "cannot write " + path);
  }
  std::printf("net-digest %s %s\n", step.text.c_str(), line);
  Next_Step();
}

void Music_Step() {
  std::string line = "music playing ";
  line += tok_current_stream >= 0 ? std::to_string(tok_current_stream) : "none";
  line += " events";
  s_music_event events[MUSIC_LOG_SIZE];
  const int n = Take_Music_Events(events);
  for (int i = 0; i < n; ++i) {
    line += events[i].started != 0 ? " start " : " stop ";
    line += std::to_string(events[i].piece);
  }
  std::printf("%s\n", line.c_str());
  Next_Step();
}

void Do_Step(const Script_Step& step, std::uint32_t now) {
  switch (step.kind) {
    case Script_Step::KEY:
      return Key_Step(step, now);
    case Script_Step::TEXT:
      return Text_Step(step, now);
    case Script_Step::CLICK:
    case Script_Step::RCLICK:
    case Script_Step::PRESS:
    case Script_Step::RELEASE:
    case Script_Step::MOVE:
      return Pointer_Step(step, now);
    case Script_Step::WAIT:
      return Wait_Step(step, now);
    case Script_Step::UNTIL:
      return Until_Step(step, now);
    case Script_Step::UNTIL_CHAT:
      return Until_Chat_Step(step, now);
    case Script_Step::UNTIL_GAMES:
      return Until_Games_Step(step, now);
    case Script_Step::DUMP:
      return Dump_Step(step);
    case Script_Step::WHERE:
      return Where_Step(step);
    case Script_Step::DIGEST:
      return Digest_Step();
    case Script_Step::TREATIES:
      return Treaties_Step(step);
    case Script_Step::SYSTEMS:
      return Systems_Step(step);
    case Script_Step::ATTACKERS:
      return Attackers_Step();
    case Script_Step::ECHO:
      return Echo_Step(step);
    case Script_Step::BATTLE_LOG:
      return Battle_Log_Step(step);
    case Script_Step::BATTLE_REPLAY:
      return Battle_Replay_Step(step);
    case Script_Step::NET_DIGEST:
      return Net_Digest_Step(step);
    case Script_Step::MUSIC:
      return Music_Step();
    case Script_Step::QUIT:
      Finish(0);
  }
}

void Run_Steps() {
  if (Text_Check_Enabled()) Witness_Text_Violations();
  const std::uint32_t now = plat::clock::retrace_count();
  const std::uint32_t passed = now - run.last_poll;
  run.last_poll = now;
  if (Battle_Screen_Holds_Input() || Game_Popup_Holds_Input()) {
    // An animation that reads no input: the script stands still with it,
    // its waits included, so its input finds the screen that follows.
    run.resume_at += passed;
    run.deadline += passed;
    return;
  }
  while (run.next < run.steps.size()) {
    if (now < run.resume_at) return;
    const std::size_t before = run.next;
    const std::uint32_t resume_before = run.resume_at;
    text_check_line = run.steps[run.next].line;
    Do_Step(run.steps[run.next], now);
    // A step that sent input or waits gives the program its frame.
    if (run.next == before || run.resume_at != resume_before) return;
  }
  // The last step is carried out like any other: its wait, or the frame its
  // input is given, runs out before the script ends.
  if (now < run.resume_at) return;
  std::fflush(stdout);
  if (run.end_quits) Finish(0);
  // The program goes on without the script: a button it holds lets go.
  if (run.pressed) Post_Mouse(plat::Event::MouseButton, Pointer_X(), Pointer_Y(), 0);
  Stop_Run();
}

// Reads a script: a regular file that can be read, of at most
// SCRIPT_MAX_BYTES (a folder, a device or an endless stream is refused).
bool Read_Script_File(const std::string& file, std::string* source, std::string* error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec) {
    *error = "cannot read the script " + file + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    *error = "the script " + file + " is " +
             (std::filesystem::is_directory(status) ? "a folder" : "not a regular file") +
             ", not a file of steps";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + file + ": " + std::strerror(errno);
    return false;
  }
  source->clear();
  char block[1 << 16];
  while (in) {
    in.read(block, sizeof block);
    source->append(block, static_cast<std::size_t>(in.gcount()));
    if (source->size() > SCRIPT_MAX_BYTES) {
      *error = "the script " + file + " is larger than any script can be (at most " +
               std::to_string(SCRIPT_MAX_BYTES) + " bytes)";
      return false;
    }
  }
  if (in.bad()) {
    *error = "cannot read the script " + file;
    return false;
  }
  return true;
}

}  // namespace

bool Start_Play_Script(const std::string& file, const std::string& dump_dir, bool end_quits,
                       std::string* error) {
  std::string source;
  if (!Read_Script_File(file, &source, error)) return false;
  std::vector<Script_Step> steps;
  if (!Parse_Play_Script(source, &steps, error)) {
    *error = file + ": " + *error;
    return false;
  }
  Run_Play_Script(std::move(steps), dump_dir, end_quits);
  return true;
}

void Run_Play_Script(std::vector<Script_Step> steps, const std::string& dump_dir, bool end_quits) {
  Stop_Run();
  run.steps = std::move(steps);
  run.dump_dir = dump_dir;
  run.end_quits = end_quits;
  if (!plat::clock::is_virtual()) {
    plat::clock::use_virtual(true);
    run.real_clock_after = true;
  }
  run.hook = plat::add_poll_hook(Run_Steps);
}

void Set_Script_Patience(int times) {
  patience = times < 1 ? 1 : times;
}

void Check_Script_Texts() {
  Text_Check_Enable(true);
  Text_Check_Set_Page_Namer(Text_Check_Page);
}

bool Play_Script_Running() {
  return run.hook != 0;
}

bool Script_Target_Spot(const Script_Target& target, int* x, int* y, std::string* why) {
  switch (target.kind) {
    case Script_Target::POINT:
      *x = target.x;
      *y = target.y;
      return true;
    case Script_Target::STAR: {
      const int s = Star_Of_Name(target.name);
      if (s < 0) {
        *why = "no star is named " + target.name;
        return false;
      }
      return Star_Spot(s, x, y, why);
    }
    case Script_Target::STAR_INDEX:
      return Star_Spot(target.number, x, y, why);
    case Script_Target::HOME:
    case Script_Target::NEAREST: {
      const int p = Target_Player(target);
      const int s = target.kind == Script_Target::HOME ? Checked_Home_Star(p) : Nearest_Star(p);
      if (s < 0) {
        *why = "player " + std::to_string(p) + " has no home star";
        return false;
      }
      return Star_Spot(s, x, y, why);
    }
    case Script_Target::FLEET:
      if (Target_Player(target) < 0) {
        *why = "no human plays on this machine";
        return false;
      }
      return Fleet_Spot(Target_Player(target), target.star, x, y, why);
    case Script_Target::SQUARE:
    case Script_Target::COMBATANT: {
      const char* reason = "";
      const bool found = target.kind == Script_Target::SQUARE
                             ? Battle_Square_Spot(target.x, target.y, x, y, &reason)
                             : Battle_Combatant_Spot(target.number, x, y, &reason);
      if (!found) *why = reason;
      return found;
    }
    case Script_Target::PLANET_INDEX:
      if (System_Display_Planet_Spot(target.number, x, y)) return true;
      *why = "planet #" + std::to_string(target.number) + " is not in the star-system display";
      return false;
  }
  return false;
}

std::string Live_Game_Digest() {
  std::vector<std::uint8_t> image(SAVE_GAME_SIZE);
  Build_Game_Image(image.data());
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t b : image) {
    h ^= b;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
