// The scripted-play format: lines into steps.
#include "game/newgame/script/script_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/net/link.h"
#include "game/model/inner_screens.h"
#include "game/model/screens.h"
#include "platform/keys.h"

namespace {

// Pairs a screen name with its number. Both lookups below take the first match.
struct Named_Screen {
  const char* name;
  int screen;
};
constexpr Named_Screen kScreens[] = {
    {"main", SCREEN_MAIN},
    {"colony", SCREEN_COLONY},
    {"design", SCREEN_DESIGN},
    {"fleets", SCREEN_FLEETS},
    {"races", SCREEN_RACES},
    {"quit", SCREEN_QUIT},
    {"game-menu", SCREEN_GAME_MENU},
    {"info", SCREEN_INFO},
    {"main-menu", SCREEN_MAIN_MENU},
    {"next-turn", SCREEN_NEXT_TURN},
    {"new-game", SCREEN_NEW_GAME},
    {"hall-of-fame", SCREEN_HALL_OF_FAME},
    {"multiplayer", SCREEN_MULTIPLAYER},
    {"hot-seat", SCREEN_HOTSEAT},
    {"hot-seat-select", SCREEN_HOTSEAT_SELECT},
    {"planet-data", SCREEN_PLANET_DATA},
    {"colony-summary", SCREEN_COLONY_SUMMARY},
    {"start-net", SCREEN_START_NET},
    {"join-net", SCREEN_JOIN_NET},
    {"build-queue", SCREEN_BUILD_QUEUE},
    {"distance", SCREEN_DISTANCE},
    {"leaders", SCREEN_LEADERS},
    {"colonize", SCREEN_COLONIZE},
    {"outposts", SCREEN_OUTPOSTS},
    {"planet-summary", SCREEN_PLANET_SUMMARY},
    {"landing", SCREEN_LANDING},
    {"unload-transports", SCREEN_UNLOAD_TRANSPORTS},
    {"scrap-freighters", SCREEN_SCRAP_FREIGHTERS},
    {"research", SCREEN_RESEARCH},
    {"net-next-turn", SCREEN_NET_NEXT_TURN},
    {"reports", SCREEN_REPORTS},
    {"turn-summary", SCREEN_TURN_SUMMARY},
    {"load-net", SCREEN_LOAD_NET},
    {"command-points", SCREEN_COMMAND_POINTS},
    {"tech-select", INNER_SCREEN_TECH_SELECT},
    {"science-room", INNER_SCREEN_SCIENCE_ROOM},
    {"clip", INNER_SCREEN_CLIP},
    {"diplomacy", INNER_SCREEN_DIPLOMACY},
    {"star-systems", INNER_SCREEN_DIPLOMACY_SYSTEMS},
    {"council", INNER_SCREEN_COUNCIL},
    {"score", INNER_SCREEN_SCORE},
    {"news", INNER_SCREEN_NEWS},
    {"attackers-room", INNER_SCREEN_ATTACKERS_ROOM},
    {"ground-combat", INNER_SCREEN_GROUND_COMBAT},
    {"battle", INNER_SCREEN_BATTLE},
    {"ship-view", INNER_SCREEN_SHIP_VIEW},
    {"board", INNER_SCREEN_BOARD},
    {"battle-report", INNER_SCREEN_BATTLE_REPORT},
    {"net-wait", INNER_SCREEN_NET_WAIT},
    {"net-games", INNER_SCREEN_NET_GAMES},
    {"net-empires", INNER_SCREEN_NET_EMPIRES},
    {"net-info", INNER_SCREEN_NET_INFO},
    {"race-selection", INNER_SCREEN_RACE_SELECTION},
    {"talk-request", INNER_SCREEN_TALK_REQUEST},
    {"message", INNER_SCREEN_MESSAGE},
};

struct Named_Key {
  const char* name;
  int scan;
  bool extended;
};
// Several names may share a key (esc/escape, enter/return). The extended flag is passed on to
// key_word.
constexpr Named_Key kKeys[] = {
    {"esc", plat::keys::kEsc, false},
    {"escape", plat::keys::kEsc, false},
    {"backspace", plat::keys::kBackspace, false},
    {"tab", plat::keys::kTab, false},
    {"enter", plat::keys::kEnter, false},
    {"return", plat::keys::kEnter, false},
    {"space", plat::keys::kSpace, false},
    {"home", plat::keys::kHome, true},
    {"up", plat::keys::kUp, true},
    {"pgup", plat::keys::kPageUp, true},
    {"left", plat::keys::kLeft, true},
    {"right", plat::keys::kRight, true},
    {"end", plat::keys::kEnd, true},
    {"down", plat::keys::kDown, true},
    {"pgdn", plat::keys::kPageDown, true},
    {"insert", plat::keys::kInsert, true},
    {"delete", plat::keys::kDelete, true},
    {"f11", plat::keys::kF11, false},
    {"f12", plat::keys::kF12, false},
};

// The cast to unsigned char is needed because tolower on a negative char other than EOF is
// undefined.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Is_Blank(char c) {
  // '\r' counts as blank, so lines from CRLF files lose it.
  return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line, blanks between them.
std::vector<std::string_view> Words(std::string_view line) {
  // Each word is a view into line and stays valid only while line's characters live.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Is_Blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !Is_Blank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool Parse_Int(std::string_view word, int low, int high, int* out) {
  int v = 0;
  const char* end = word.data() + word.size();
  // from_chars takes no leading '+' or blanks, and the whole word must be used, so "12x" and ""
  // both fail. The bounds are inclusive.
  const auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end || v < low || v > high) return false;
  *out = v;
  return true;
}

// The text after the first word, blanks before it dropped.
std::string_view Rest(std::string_view line, std::string_view first_word) {
  // first_word must be a view into line, as Words gives, because its position is found by pointer
  // difference.
  std::size_t at = static_cast<std::size_t>(first_word.data() - line.data()) + first_word.size();
  while (at < line.size() && Is_Blank(line[at])) ++at;
  std::string_view rest = line.substr(at);
  while (!rest.empty() && Is_Blank(rest.back())) rest.remove_suffix(1);
  return rest;
}

bool Parse_Target(const std::vector<std::string_view>& w, Script_Target* t, std::string* why) {
  const int max_player = 7;
  // Exactly two numbers within screen range make a point, as in "click 320 200".
  if (w.size() == 3 && Parse_Int(w[1], 0, 639, &t->x) && Parse_Int(w[2], 0, 479, &t->y)) {
    t->kind = Script_Target::POINT;
    return true;
  }
  if (w.size() >= 2) {
    const std::string kind = Lower(w[1]);
    if (kind == "star" && w.size() >= 3) {
      // "star #12" selects by index; a "#" word with a bad number, such as "#x", fails with the
      // star message instead of falling back to a name.
      if (w.size() == 3 && w[2].size() > 1 && w[2][0] == '#') {
        t->kind = Script_Target::STAR_INDEX;
        if (Parse_Int(w[2].substr(1), 0, 9999, &t->number)) return true;
        *why = "a star number is #0 and up";
        return false;
      }
      t->kind = Script_Target::STAR;
      // A star's name may hold blanks.
      const std::string_view first = w[2];
      const std::string_view last = w.back();
      // The name runs from the start of the first name word to the end of the last one, keeping
      // the blanks between them as written: "star New  Hope" gives "New  Hope".
      t->name = std::string(first.data(),
                            static_cast<std::size_t>(last.data() + last.size() - first.data()));
      return true;
    }
    if (kind == "square") {
      t->kind = Script_Target::SQUARE;
      // The battle tells whether the square lies on its grid.
      if (w.size() == 4 && Parse_Int(w[2], 0, 9999, &t->x) && Parse_Int(w[3], 0, 9999, &t->y)) {
        return true;
      }
      *why = "square takes a grid column and row";
      return false;
    }
    if (kind == "combatant") {
      t->kind = Script_Target::COMBATANT;
      if (w.size() == 3 && Parse_Int(w[2], 0, 9999, &t->number)) return true;
      *why = "combatant takes a battle slot number";
      return false;
    }
    if (kind == "planet") {
      t->kind = Script_Target::PLANET_INDEX;
      if (w.size() == 3 && w[2].size() > 1 && w[2][0] == '#' &&
          Parse_Int(w[2].substr(1), 0, 9999, &t->number)) {
        return true;
      }
      *why = "a planet is #0 and up";
      return false;
    }
    // home, nearest and fleet share their parsing: one player word, and for fleet also a trailing
    // "#S".
    const Script_Target::Kind player_kinds[] = {Script_Target::HOME, Script_Target::NEAREST,
                                                Script_Target::FLEET};
    const char* player_names[] = {"home", "nearest", "fleet"};
    // A player's number, or "me" for this machine's human.
    const auto player_word = [&](std::string_view word) {
      if (Lower(word) != "me") return Parse_Int(word, 0, max_player, &t->number);
      t->number = Script_Target::kOwnPlayer;
      return true;
    };
    for (int k = 0; k < 3; ++k) {
      if (kind != player_names[k]) continue;
      t->kind = player_kinds[k];
      if (w.size() == 3 && player_word(w[2])) return true;
      // A fleet at a given star: "fleet P #S".
      if (k == 2 && w.size() == 4 && player_word(w[2]) && w[3].size() > 1 && w[3][0] == '#' &&
          Parse_Int(w[3].substr(1), 0, 9999, &t->star)) {
        return true;
      }
      *why = std::string(player_names[k]) + " takes a player number 0..7 or me";
      return false;
    }
  }
  *why =
      "a target is X Y (0..639, 0..479), star NAME, star #N, home P, nearest P, fleet P, square X "
      "Y, combatant N or planet #N";
  return false;
}

bool Valid_Dump_Name(std::string_view name) {
  // The name must be 1..SCRIPT_MAX_DUMP_NAME characters of letters, digits, '-' or '_', so dots,
  // slashes and blanks are refused.
  if (name.empty() || name.size() > SCRIPT_MAX_DUMP_NAME) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

bool Parse_Line(std::string_view line, Script_Step* step, std::string* why) {
  const std::vector<std::string_view> w = Words(line);
  // w is never empty here, because Parse_Play_Script skips lines without words.
  const std::string op = Lower(w[0]);
  if (op == "key") {
    step->kind = Script_Step::KEY;
    // Script_Key_Word returns 0 for a name it can't read, so 0 means refused.
    if (w.size() == 2 && (step->key_word = Script_Key_Word(w[1])) != 0) return true;
    *why = "key takes one key name";
    return false;
  }
  if (op == "text" || op == "echo") {
    step->kind = op == "text" ? Script_Step::TEXT : Script_Step::ECHO;
    // Text and echo take the whole rest of the line, keeping inner blanks and not cutting at "#".
    step->text = std::string(Rest(line, w[0]));
    // Echo accepts anything, even an empty rest.
    if (step->kind == Script_Step::ECHO) return true;
    for (char c : step->text) {
      // Every character must map to a key word, since the text is typed key by key.
      if (plat::keys::char_word(c) == 0) {
        *why = "text holds a character no key types";
        return false;
      }
    }
    if (!step->text.empty()) return true;
    *why = "text needs something to type";
    return false;
  }
  if (op == "click" || op == "rclick" || op == "press" || op == "release" || op == "move" ||
      op == "where") {
    step->kind = op == "click"     ? Script_Step::CLICK
                 : op == "rclick"  ? Script_Step::RCLICK
                 : op == "press"   ? Script_Step::PRESS
                 : op == "release" ? Script_Step::RELEASE
                 : op == "move"    ? Script_Step::MOVE
                                   : Script_Step::WHERE;
    // The rest of the line is kept in text as well as parsed into the target.
    step->text = std::string(Rest(line, w[0]));
    return Parse_Target(w, &step->target, why);
  }
  if (op == "wait") {
    step->kind = Script_Step::WAIT;
    // wait accepts 0 frames, whereas the until frame counts start at 1.
    if (w.size() == 2 && Parse_Int(w[1], 0, SCRIPT_MAX_FRAMES, &step->frames)) return true;
    *why = "wait takes a number of frames";
    return false;
  }
  if (op == "until") {
    step->kind = Script_Step::UNTIL;
    // The default limit stands when no frame count is given.
    step->frames = SCRIPT_UNTIL_DEFAULT_FRAMES;
    if (w.size() < 2 || w.size() > 3) {
      *why = "until takes a screen's name and at most a number of frames";
      return false;
    }
    // One screen or several, "A|B": the first of them to run.
    const std::string names = Lower(w[1]);
    // Splits on '|' and runs once past the last piece, where start = size + 1 ends the loop. An
    // empty piece, as in "a||b" or a trailing "|", matches no screen and fails.
    for (std::size_t start = 0; start <= names.size();) {
      std::size_t end = names.find('|', start);
      if (end == std::string::npos) end = names.size();
      const int screen = Script_Screen_Number(std::string_view(names).substr(start, end - start));
      if (screen < 0) {
        *why = "until: no screen named \"" + names.substr(start, end - start) + "\"";
        return false;
      }
      step->screens.push_back(screen);
      start = end + 1;
    }
    step->text = names;
    if (w.size() == 3 && !Parse_Int(w[2], 1, SCRIPT_MAX_FRAMES, &step->frames)) {
      *why = "until's longest wait is a number of frames";
      return false;
    }
    return true;
  }
  if (op == "until-chat") {
    step->kind = Script_Step::UNTIL_CHAT;
    step->frames = SCRIPT_UNTIL_DEFAULT_FRAMES;
    if (w.size() < 2 || w.size() > 3 ||
        (w.size() == 3 && !Parse_Int(w[2], 1, SCRIPT_MAX_FRAMES, &step->frames))) {
      *why = "until-chat takes a word and at most a number of frames";
      return false;
    }
    // The chat word is kept as written, not lower-cased.
    step->text = std::string(w[1]);
    return true;
  }
  if (op == "until-games") {
    step->kind = Script_Step::UNTIL_GAMES;
    step->frames = SCRIPT_UNTIL_DEFAULT_FRAMES;
    // The game count comes first and must be 1..NET_MAX_GAMES.
    if (w.size() < 2 || w.size() > 3 || !Parse_Int(w[1], 1, NET_MAX_GAMES, &step->games) ||
        (w.size() == 3 && !Parse_Int(w[2], 1, SCRIPT_MAX_FRAMES, &step->frames))) {
      *why = "until-games takes a number of games (1.." + std::to_string(NET_MAX_GAMES) +
             ") and at most a number of frames";
      return false;
    }
    return true;
  }
  if (op == "dump" || op == "battle-log" || op == "battle-replay" || op == "net-digest") {
    step->kind = op == "dump"         ? Script_Step::DUMP
                 : op == "battle-log" ? Script_Step::BATTLE_LOG
                 : op == "net-digest" ? Script_Step::NET_DIGEST
                                      : Script_Step::BATTLE_REPLAY;
    // The network digest may be of the image alone.
    const bool image_only = op == "net-digest" && w.size() == 3 && Lower(w[2]) == "image";
    // "image" is accepted only as the third word of net-digest; any other third word fails.
    if ((w.size() == 2 || image_only) && Valid_Dump_Name(w[1])) {
      step->text = std::string(w[1]);
      step->image_only = image_only;
      return true;
    }
    *why = w.size() >= 2 && w[1].size() > SCRIPT_MAX_DUMP_NAME
               ? op + " takes a name of at most " + std::to_string(SCRIPT_MAX_DUMP_NAME) +
                     " characters, not " + std::to_string(w[1].size())
               : op + " takes a name of letters, digits, '-' and '_'";
    if (op == "net-digest") *why += " (and \"image\" for the image's digest alone)";
    return false;
  }
  if (op == "treaties" || op == "systems") {
    step->kind = op == "treaties" ? Script_Step::TREATIES : Script_Step::SYSTEMS;
    if (w.size() == 3 && Parse_Int(w[1], 0, 7, &step->players[0]) &&
        Parse_Int(w[2], 0, 7, &step->players[1])) {
      return true;
    }
    *why = op + " takes two players 0..7";
    return false;
  }
  if (op == "digest" || op == "quit" || op == "attackers" || op == "music") {
    step->kind = op == "digest"  ? Script_Step::DIGEST
                 : op == "quit"  ? Script_Step::QUIT
                 : op == "music" ? Script_Step::MUSIC
                                 : Script_Step::ATTACKERS;
    // These four steps take no arguments.
    if (w.size() == 1) return true;
    *why = op + " takes nothing more";
    return false;
  }
  *why = "unknown step \"" + std::string(w[0]) + "\"";
  return false;
}

}  // namespace

std::uint16_t Script_Key_Word(std::string_view name) {
  std::string n = Lower(name);
  // "0x" followed by hex digits gives the key word as is, up to 0xFFFF. "0x0" gives 0, which reads
  // as refused.
  if (n.size() > 2 && n[0] == '0' && n[1] == 'x') {
    unsigned v = 0;
    const char* end = n.data() + n.size();
    const auto [p, ec] = std::from_chars(n.data() + 2, end, v, 16);
    return ec == std::errc() && p == end && v <= 0xFFFF ? static_cast<std::uint16_t>(v) : 0;
  }
  int modifiers = 0;
  // Modifiers are peeled from the left, so "ctrl+shift+a" gives ctrl and shift, then "a". A '+'
  // that ends the name stops the peeling, so "ctrl++" leaves "+", which matches nothing.
  for (;;) {
    const std::size_t plus = n.find('+');
    if (plus == std::string::npos || plus + 1 >= n.size()) break;
    const std::string m = n.substr(0, plus);
    if (m == "ctrl") {
      modifiers |= plat::keys::kCtrl;
    } else if (m == "alt") {
      modifiers |= plat::keys::kAlt;
    } else if (m == "shift") {
      modifiers |= plat::keys::kShift;
    } else {
      // An unknown modifier fails the whole name.
      return 0;
    }
    n = n.substr(plus + 1);
  }
  for (const Named_Key& k : kKeys) {
    if (n == k.name) return plat::keys::key_word(k.scan, k.extended, modifiers);
  }
  int f = 0;
  // f1..f10 map onto scan codes counted up from kF1, while f11 and f12 come from the table above.
  if (n.size() >= 2 && n[0] == 'f' && Parse_Int(std::string_view(n).substr(1), 1, 10, &f)) {
    return plat::keys::key_word(plat::keys::kF1 + f - 1, false, modifiers);
  }
  // A single letter or digit, already lower-cased, so "A" reads as "a".
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])) != 0) {
    // The scan code of the character's key, with the modifiers asked.
    const std::uint16_t plain = plat::keys::char_word(n[0]);
    if (modifiers == 0) return plain;
    // With modifiers, the high byte of the char word is taken as the scan code and the modifiers
    // are applied to it.
    return plat::keys::key_word(plain >> 8, false, modifiers);
  }
  return 0;
}

int Script_Screen_Number(std::string_view name) {
  for (const Named_Screen& s : kScreens) {
    if (name == s.name) return s.screen;
  }
  return -1;
}

const char* Script_Screen_Name(int screen) {
  for (const Named_Screen& s : kScreens) {
    if (screen == s.screen) return s.name;
  }
  // Gives nullptr for a number that no name has.
  return nullptr;
}

bool Parse_Play_Script(std::string_view source, std::vector<Script_Step>* steps,
                       std::string* error) {
  // The list is cleared first. On an error, the steps parsed before the failing line remain in it.
  steps->clear();
  int number = 0;
  while (!source.empty()) {
    // The last line needs no '\n', and a final '\n' ends the loop without an extra empty line.
    const std::size_t end = std::min(source.find('\n'), source.size());
    std::string_view line = source.substr(0, end);
    source.remove_prefix(std::min(end + 1, source.size()));
    // Every line is counted, blank and comment lines too, so the numbers in messages match the
    // file.
    ++number;
    // The length limit applies to comment lines as well.
    if (line.size() > SCRIPT_MAX_LINE) {
      *error = "line " + std::to_string(number) + ": longer than any step can be (" +
               std::to_string(line.size()) + " characters, at most " +
               std::to_string(SCRIPT_MAX_LINE) + ")";
      return false;
    }
    // A line that starts with "#" is a comment; after a step, a "#" word
    // starts one (except in text and echo, which take the whole line; "#3"
    // names a star).
    const std::vector<std::string_view> w = Words(line);
    // Lines with no words, whether empty or only blanks, are skipped too.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string op = Lower(w[0]);
    if (op != "text" && op != "echo") {
      for (const std::string_view word : w) {
        // Only a word that is "#" alone cuts the line. For example, "wait 10 # pause" becomes
        // "wait 10 ", and the trailing blank is ignored by Words.
        if (word == "#") {
          line = line.substr(0, static_cast<std::size_t>(word.data() - line.data()));
          break;
        }
      }
    }
    Script_Step step;
    step.line = number;
    std::string why;
    if (!Parse_Line(line, &step, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    steps->push_back(std::move(step));
  }
  return true;
}
