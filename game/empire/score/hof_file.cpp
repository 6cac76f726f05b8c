// The hall-of-fame table and its file "HOF.TZ": read only when whole and of
// its version, kept in ascending order of score, written whole or not at all.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/empire/score/score.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

// Keeps the hall-of-fame table in memory and moves it to and from its file. Read_HOF_File takes a
// file only when Parse_HOF finds exactly one table of the right version, then Move_Sorted_HOF_Data
// puts the entries in ascending order of score. When reading fails, Create_Default_HOF_File builds
// and writes a descending default table, which the caller then sorts the same way.
// Hall_Of_Fame_Place and Enter_Hall_Of_Fame rely on that ascending order, where entry 0 is the
// lowest and the one that drops out. Difficulty names are copied from the language texts on first
// need and cleared with the table at reset.
s_hof hof;
std::int16_t entry_to_flash = -1;
// An empty entry makes Difficulty_Name copy the texts again, so clearing this array at reset
// refreshes the names on their next use.
char difficulty_string[HOF_DIFFICULTIES][HOF_DIFFICULTY_TEXT];

namespace {

// Length of the race order shuffled for the default table; only entries from index 2 on take their
// race from it.
constexpr int kRaceOrder = 13;
// Race name given to the two default entries at indices 0 and 1.
constexpr int kDefaultRaceName = 5;

// The default table's leaders; the order is shuffled once a run.
char default_names[HOF_ENTRIES][HOF_TEXT] = {
    "Aurel Vantis", "Mira Solenne", "Dorian Kast", "Helka Brund", "Tobin Reyes",
    "Selin Arvo",   "Cato Marrin",  "Ines Valdor", "Rurik Penn",  "Yara Quell"};

constexpr int difficulty_names[HOF_DIFFICULTIES] = {ZS_SIMPLE, ZS_EASY, ZS_AVERAGE, ZS_HARD,
                                                    ZS_IMPOSSIBLE};

const Initial_Values initial_hof{entry_to_flash, default_names};

void Reset_Hof() {
  std::memset(&hof, 0, sizeof hof);
  std::memset(difficulty_string, 0, sizeof difficulty_string);
}
const Module_Reset_Registration reset_hof("hall of fame", Reset_Hof);

void Cut_Text(char* text) {
  // Forces a terminator at the last byte, so a text read from the file still ends within its 20
  // bytes even when the file holds no zero there.
  text[HOF_TEXT - 1] = '\0';
}

void Copy_Hof_Text(char* out, const char* text) {
  // At most 19 characters are copied and a null text gives an empty one, so out always ends within
  // HOF_TEXT bytes.
  const std::size_t n = text != nullptr ? strnlen(text, HOF_TEXT - 1) : 0;
  if (n > 0) std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

void Copy_Difficulty_Names() {
  for (int d = 0; d < HOF_DIFFICULTIES; ++d) {
    const char* name = Z_Strings(difficulty_names[d]);
    std::snprintf(difficulty_string[d], HOF_DIFFICULTY_TEXT, "%s", name != nullptr ? name : "");
  }
}

const char* Difficulty_Name(int difficulty) {
  if (difficulty < 0 || difficulty >= HOF_DIFFICULTIES) difficulty = 0;
  if (difficulty_string[difficulty][0] == '\0') Copy_Difficulty_Names();
  return difficulty_string[difficulty];
}

bool Parse_HOF(const std::uint8_t* bytes, std::size_t size, s_hof* out) {
  if (bytes == nullptr || size != sizeof(s_hof)) return false;
  s_hof h;
  // Working on a local copy leaves *out untouched when the version check fails.
  std::memcpy(&h, bytes, sizeof h);
  if (h.version != HOF_VERSION) return false;
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    Cut_Text(h.name[k]);
    Cut_Text(h.race_name[k]);
  }
  *out = h;
  return true;
}

void Sort_HOF_Scores(s_score_pair* pairs) {
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    // Each pair keeps its entry's index, so Move_Sorted_HOF_Data can find the entry's other fields
    // after sorting.
    pairs[k] = {hof.score[k], static_cast<std::int16_t>(k)};
  }
  std::stable_sort(pairs, pairs + HOF_ENTRIES,
                   [](const s_score_pair& a, const s_score_pair& b) { return a.score < b.score; });
}

void Move_Sorted_HOF_Data() {
  s_score_pair pairs[HOF_ENTRIES];
  Sort_HOF_Scores(pairs);
  // The snapshot is needed because entries are rewritten in place: filling entry 0 could overwrite
  // the source of a later entry.
  const s_hof old = hof;
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    const int e = pairs[k].entry;
    std::memcpy(hof.name[k], old.name[e], HOF_TEXT);
    hof.score[k] = old.score[e];
    hof.race[k] = old.race[e];
    hof.difficulty[k] = old.difficulty[e];
    std::memcpy(hof.race_name[k], old.race_name[e], HOF_TEXT);
  }
}

bool Read_HOF_File() {
  // One byte larger than the table: an overlong file fills the extra byte, its count becomes 453
  // and Parse_HOF rejects it just as it rejects a short file.
  std::uint8_t bytes[sizeof(s_hof) + 1];
  const std::int64_t got = Read_Game_File(HOF_FILE, bytes, sizeof bytes);
  if (got < 0) return false;
  s_hof h;
  if (!Parse_HOF(bytes, static_cast<std::size_t>(got), &h)) return false;
  hof = h;
  Move_Sorted_HOF_Data();
  return true;
}

int Write_HOF_File() {
  return Write_Game_File(HOF_FILE, &hof, sizeof hof);
}

void Create_Default_HOF_File() {
  const Kept_Random_State kept_random;
  std::memset(&hof, 0, sizeof hof);
  hof.version = HOF_VERSION;
  int order[kRaceOrder];
  for (int r = 0; r < kRaceOrder; ++r) order[r] = r;
  for (int k = 0; k < 10; ++k) {
    // Ten random swaps of the race order; a draw of the same index twice leaves the order
    // unchanged.
    const int a = static_cast<int>(Random(11));
    const int b = static_cast<int>(Random(11));
    if (a != b) std::swap(order[a], order[b]);
  }
  for (int k = 0; k < 8; ++k) {
    const int a = static_cast<int>(Random(8));
    const int b = static_cast<int>(Random(8));
    if (a == b) continue;
    char t[HOF_TEXT];
    std::memcpy(t, default_names[a], HOF_TEXT);
    std::memcpy(default_names[a], default_names[b], HOF_TEXT);
    std::memcpy(default_names[b], t, HOF_TEXT);
  }
  for (int i = 0; i < HOF_ENTRIES; ++i) {
    // The coarse draw comes before the fine one.
    const std::int32_t coarse = static_cast<std::int32_t>(Random(11 - i)) - 1;
    const std::int32_t fine = static_cast<std::int32_t>(Random(5));
    // Example for i = 2 with coarse 4 and fine 3: 1500 - 250 + 60 + 30 = 1340. The base falls by
    // 125 for each entry down the table.
    const std::int32_t score = 1500 - 125 * i + 15 * coarse + 10 * fine;
    hof.score[i] = static_cast<std::int16_t>(score);
    // The difficulties cycle 0 to 4 twice over the ten entries.
    hof.difficulty[i] = static_cast<std::uint8_t>(i % HOF_DIFFICULTIES);
    Copy_Hof_Text(hof.name[i], default_names[i]);
    const int race = i < 2 ? kDefaultRaceName : order[i];
    Copy_Hof_Text(hof.race_name[i], race_names[race]);
    hof.race[i] = 0;
  }
  // The write's result is ignored, and the table in memory stays in descending order until it is
  // sorted.
  Write_HOF_File();
}

int Hall_Of_Fame_Place(int score) {
  s_score_pair pairs[HOF_ENTRIES];
  Sort_HOF_Scores(pairs);
  int place = -1;
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    // Takes the last pair not above the score. With ascending scores 100, 200, 300 at entries 0 to
    // 2, a score of 250 gives place 1. An equal score takes the highest of the equal entries.
    if (pairs[k].score <= score) place = pairs[k].entry;
  }
  return place;
}

void Enter_Hall_Of_Fame(int place, int p, int score) {
  if (place < 0 || place >= HOF_ENTRIES || p < 0 || p >= MAX_PLAYERS) return;
  // Entries 1..place move one index down, which overwrites the lowest entry (0) and frees the slot
  // at place.
  for (int k = 0; k < place; ++k) {
    std::memcpy(hof.name[k], hof.name[k + 1], HOF_TEXT);
    hof.score[k] = hof.score[k + 1];
    hof.race[k] = hof.race[k + 1];
    hof.difficulty[k] = hof.difficulty[k + 1];
    std::memcpy(hof.race_name[k], hof.race_name[k + 1], HOF_TEXT);
  }
  // Zeroing first leaves no old bytes after the terminator, since the whole 20 bytes are written
  // to the file.
  std::memset(hof.name[place], 0, HOF_TEXT);
  std::memset(hof.race_name[place], 0, HOF_TEXT);
  // The precision bounds the read from the player's name; snprintf's size then cuts the result to
  // 19 characters.
  std::snprintf(hof.name[place], HOF_TEXT, "%.*s", EMPEROR_NAME_LEN, player[p].emperor_name);
  std::snprintf(hof.race_name[place], HOF_TEXT, "%.*s", RACE_NAME_LEN, player[p].race_name);
  hof.score[place] = static_cast<std::int16_t>(score);
  hof.race[place] = player[p].race;
  hof.difficulty[place] = settings.difficulty;
}
