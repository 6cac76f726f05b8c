// Scripted play: the text format of an input script that drives the whole
// program without a hand on the keyboard (astrarch --script FILE). One step a
// line, words separated by blanks; a line starting with "#" and the rest of a
// line after a "#" standing alone are comments.
//
//   key WORD            a key: enter, esc, space, tab, backspace, up, down,
//                       left, right, home, end, pgup, pgdn, f1..f12, a letter
//                       or digit, with "ctrl+", "alt+", "shift+" in front; or
//                       a BIOS key word as 0xSSCC
//   text TEXT           the rest of the line typed, one character a frame
//   click TARGET        a left click; rclick a right click; move the pointer
//   wait N              N frames (1/60 s of the game's clock)
//   until SCREEN [N]    waits until the screen runs (at most N frames,
//                       6,000 by default; longer fails the script); several
//                       screens "A|B" wait for the first of them; a screen
//                       that the input before made leave (Next Turn on the
//                       main screen) counts once it is entered anew
//   until-chat WORD [N] waits until a chat line of another human holding
//                       WORD came to this machine in a network game (on
//                       the waiting screen's chat, or held for it while
//                       this human plays his turn), at most N frames
//                       (6,000 by default; longer fails the script)
//   until-games G [N]   waits until the network's list of games shows at
//                       least G (a game another machine opens), at most N
//                       frames (6,000 by default; longer fails the script)
//   dump NAME           the shown page and the palette as NAME.png in the
//                       dump directory (NAME: letters, digits, "-" and "_");
//                       fails when a colour on the page is shown other than
//                       the program's palette has it (a fade not ended, a
//                       palette some box left behind)
//   where TARGET        prints "where TARGET X Y": the target's screen spot
//   digest              prints "digest HEX": a hash of the game in play (its
//                       records as the rules read them, the same before a
//                       save, after it and after loading it)
//   net-digest NAME [image]
//                       writes NAME.digest in the dump directory, one line
//                       "star date D image HEX game HEX": the star date,
//                       the digest of the last game image the turn host
//                       sent (as built or as received) and the digest of
//                       the game as an image would hold it, without what
//                       differs from machine to machine (every machine of
//                       a game holds the same between turns, before its
//                       human gives orders); with "image" the line ends
//                       before "game". Prints "net-digest NAME " and the
//                       line
//   echo TEXT           prints the text
//   battle-log NAME     writes the command log of the last battle fought on
//                       the grid as NAME.log in the dump directory and
//                       prints "battle-log NAME commands N digest HEX": its
//                       commands and the digest of the battle as it ended
//   battle-replay NAME  reads NAME.log from the dump directory: the next
//                       battle fought on the grid is fought from it unshown
//   treaties P E        prints "treaties P E treaty S trade T research R
//                       tribute A B treasury X Y known K L out M N":
//                       player P's treaty state, trade and research
//                       treaties toward empire E, the tribute each pays the
//                       other, both treasuries, the applications each knows
//                       and whether each is out of the game (1)
//   systems P E         prints "systems P E held H given G": the stars
//                       where player P has colonies and those of them
//                       that P has given to empire E (they pass to E at
//                       the next turn)
//   attackers           prints "attackers last L seen S stardate D": the
//                       star date of the attackers' last attack, the
//                       players who saw its report (bit mask) and the
//                       star date now
//   music               prints "music playing P events E...": the music
//                       piece playing now (P, or "none") and what the
//                       music did since the last music step (or the
//                       start): "start N" for each piece started, "stop N"
//                       for each stopped, in order
//   quit                ends the program (exit code 0)
//
// A TARGET is a screen spot "X Y", or a game object whose spot the running
// game tells: "star NAME" or "star #N" (the star's centre on the galaxy map;
// on the fleet and leaders screens and the diplomacy star-system picker a
// point of the star on their small map),
// "home P" (player P's home star), "nearest P" (the star nearest to player
// P's home star), "fleet P" (the map icon of player P's first ship stack;
// "fleet P #S" of its first stack at star S), P a player's number or "me"
// (the human who plays on this machine, whatever seat a network game gave
// him), "planet #N" (planet N in the
// star-system display or popup now open); on the battle screen "square X Y"
// (the middle of grid square X, Y seen through the current view) and
// "combatant N" (the centre of the battle's combatant N, 0 the planet).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Script_Target {
  enum Kind : std::uint8_t {
    POINT,
    STAR,
    STAR_INDEX,
    HOME,
    NEAREST,
    FLEET,
    SQUARE,
    COMBATANT,
    PLANET_INDEX
  };
  Kind kind = POINT;
  int x = 0, y = 0;  // POINT; SQUARE: the grid square
  // "me": the human who plays on this machine.
  static constexpr int kOwnPlayer = -1;
  int number = 0;    // STAR_INDEX: the star; HOME, NEAREST, FLEET: the player;
                     // COMBATANT: the slot; PLANET_INDEX: the planet
  int star = -1;     // FLEET: the stack's star, -1 any
  std::string name;  // STAR
};

struct Script_Step {
  enum Kind : std::uint8_t {
    KEY,
    TEXT,
    CLICK,
    RCLICK,
    PRESS,
    RELEASE,
    MOVE,
    WAIT,
    UNTIL,
    UNTIL_CHAT,
    UNTIL_GAMES,
    DUMP,
    WHERE,
    DIGEST,
    TREATIES,
    SYSTEMS,
    ATTACKERS,
    ECHO,
    BATTLE_LOG,
    BATTLE_REPLAY,
    NET_DIGEST,
    MUSIC,
    QUIT
  };
  Kind kind = WAIT;
  int line = 0;                // in the script file, from 1
  std::uint16_t key_word = 0;  // KEY
  std::string text;      // TEXT, DUMP, ECHO, BATTLE_LOG, BATTLE_REPLAY, NET_DIGEST; the target's
                         // words for WHERE;
                         // UNTIL's screen names; UNTIL_CHAT's word
  Script_Target target;  // CLICK, RCLICK, PRESS, RELEASE, MOVE, WHERE
  int frames = 0;        // WAIT; UNTIL, UNTIL_CHAT, UNTIL_GAMES: the longest wait
  int games = 0;         // UNTIL_GAMES: the games listed
  std::vector<int> screens;  // UNTIL
  int players[2] = {0, 0};   // TREATIES, SYSTEMS
  bool image_only = false;   // NET_DIGEST
};

constexpr int SCRIPT_UNTIL_DEFAULT_FRAMES = 6000;
constexpr int SCRIPT_MAX_FRAMES = 1000000;
// The longest line a step can be (a text step's text, a comment), and the
// largest script file.
constexpr std::size_t SCRIPT_MAX_LINE = 4096;
constexpr std::size_t SCRIPT_MAX_BYTES = 16u << 20;
// The longest name of a dump, a battle log or a digest file.
constexpr std::size_t SCRIPT_MAX_DUMP_NAME = 64;

// Parses a whole script; false with "line N: what" in error (also for a
// line longer than SCRIPT_MAX_LINE).
bool Parse_Play_Script(std::string_view source, std::vector<Script_Step>* steps,
                       std::string* error);
// The key word of a key's name ("enter", "ctrl+s", "0x1C0D"); 0 unknown.
std::uint16_t Script_Key_Word(std::string_view name);
// The screen number of a screen's name ("main", "game-menu"), -1 unknown;
// and the name of a screen number (nullptr for none).
int Script_Screen_Number(std::string_view name);
const char* Script_Screen_Name(int screen);
