// Statement building: the record read from the language's archive, a
// variant drawn (a display draw: the game's random state is put back) and
// expanded within the statement's 250 bytes.
#include "game/diplomacy/screen/statement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/text_output.h"
#include "game/diplomacy/screen/texts.h"
#include "game/model/colony/explanation_text.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"

namespace {

// Indexed by settings.language, so the order of the names follows the language numbers;
// Statement_Archive falls back to the English entry for any number outside them.
constexpr const char* kStatementArchives[NUM_LANGUAGES] = {
    "DIPLOMSE.LBX", "DIPLOMSG.LBX", "DIPLOMSF.LBX", "DIPLOMSS.LBX", "DIPLOMSI.LBX", "DIPLOMSP.LBX"};
// Statements that read the entry before theirs; all but 106 are followed by
// the framed suffix.
constexpr int kSharedEntries[] = {20, 22, 29, 31, 40, 42, 49, 51, 58, 60, 72, 74, 106, 143, 145};
// Statement 106 shares entry 105, but Statement_Framed leaves it without the framed suffix.
constexpr int kUnframedShared = 106;
// Values of broken_kind that name the trade and the research treaty; values below kTreatyLabels
// index treaty_labels directly.
constexpr int kBrokenTrade = 7;
constexpr int kBrokenResearch = 8;
// The bound on the treaty_labels index taken from broken_kind.
constexpr int kTreatyLabels = 8;

using Output = Text_Output;

// Gives null rather than reading a player slot that is not in the game.
const char* Race_Name(int p) {
  return Player_In_Game(p) ? player[p].race_name : nullptr;
}

// Null for an index outside 0..NUM_STARS-1 (such as -1 for no star) or while the star table is
// null.
const char* Star_Name(int s) {
  return s >= 0 && s < NUM_STARS && star != nullptr ? star[s].name : nullptr;
}

// Only the first that holds is named: a non-aggression pact or an alliance by its label, else a
// trade treaty, else a research treaty; with none of them nothing is appended.
void Append_Treaty(Output& o, int listener, int speaker) {
  const int state = player[speaker].treaty[listener];
  if (state == TREATY_NON_AGGRESSION || state == TREATY_ALLIANCE) {
    o.Append(treaty_labels[state]);
  } else if (player[speaker].trade_treaty[listener] != 0) {
    o.Append(diplomacy_texts.trade_treaty);
  } else if (player[speaker].research_treaty[listener] != 0) {
    o.Append(diplomacy_texts.research_treaty);
  }
}

// Names what the speaker asks of the listener, checked in the order tribute, technology, money,
// star; only the first that is set (nonzero, or not -1 for the star) is named.
void Append_Demand(Output& o, int listener, int speaker) {
  const s_player& s = player[speaker];
  char text[STATEMENT_TEXT_SIZE];
  if (s.demanded_tribute[listener] != 0) {
    // Copied first so that the checks and the %.*s split below read a bounded local text.
    std::snprintf(text, sizeof text, "%s", diplomacy_texts.percent_tribute);
    // The text holds one number: the rate's percentage.
    char filled[STATEMENT_TEXT_SIZE];
    const char* percent = std::strstr(text, "%d");
    // The number is filled in only when the sole '%' in the text is that %d; any other text is
    // appended unchanged, so no other conversion reaches snprintf. Example: tribute 2 with "pay %d
    // percent" gives "pay 10 percent", and tribute 1 gives "pay 5 percent".
    if (percent != nullptr && std::strchr(percent + 2, '%') == nullptr &&
        std::strchr(text, '%') == percent) {
      std::snprintf(filled, sizeof filled, "%.*s%d%s", static_cast<int>(percent - text), text,
                    s.demanded_tribute[listener] == 1 ? 5 : 10, percent + 2);
      o.Append(filled);
    } else {
      o.Append(text);
    }
  } else if (s.demanded_technology[listener] != 0) {
    const int t = s.demanded_technology[listener];
    // Named for the listener; an index at or above NUM_TECH_APPLICATIONS adds nothing.
    if (t < NUM_TECH_APPLICATIONS) {
      Technology_Applications_Name_To(listener, t, text, sizeof text);
      o.Append(text);
    }
  } else if (s.demanded_money[listener] != 0) {
    // Example: a demand of 250 reads "250 BC".
    std::snprintf(text, sizeof text, "%d BC", static_cast<int>(s.demanded_money[listener]));
    o.Append(text);
  } else if (s.demanded_star[listener] != -1) {
    const char* name = Star_Name(s.demanded_star[listener]);
    // An invalid star index adds nothing at all, not even the star system text around the name.
    if (name == nullptr) return;
    // The star system text names the star where its "%s" stands.
    const char* at = std::strstr(diplomacy_texts.star_system, "%s");
    if (at != nullptr) {
      // The text before %s, then the star name, then the text after the two bytes of %s.
      o.Append(std::string(static_cast<const char*>(diplomacy_texts.star_system), at).c_str());
      o.Append(name);
      o.Append(at + 2);
    } else {
      o.Append(name);
    }
  }
}

}  // namespace

const char* Statement_Archive() {
  int language = settings.language;
  if (language < 0 || language >= NUM_LANGUAGES) language = LANGUAGE_ENGLISH;
  return kStatementArchives[language];
}

const char* An(const char* word) {
  // Every language but English gets an empty article, so the article codes vanish from its
  // templates.
  if (settings.language != LANGUAGE_ENGLISH) return "";
  // A null or empty word takes "a".
  if (word == nullptr || word[0] == 0) return "a";
  return std::strchr("AEIOUaeiou", word[0]) != nullptr ? "an" : "a";
}

int Statement_Variant_Count(const s_statement_record& record) {
  // Example: a stored count of 0 gives 1 and a count of 30 gives 26, so a draw always has at least
  // one variant within the record's 26.
  return std::clamp<int>(record.variants, 1, STATEMENT_VARIANTS);
}

// Example: 20 reads entry 19, while 21 reads its own entry 21; numbers not in kSharedEntries map
// to themselves.
int Statement_Entry(int number) {
  for (const int n : kSharedEntries) {
    if (n == number) return number - 1;
  }
  return number;
}

bool Statement_Framed(int number) {
  // True for each shared number except 106: 20 is framed, while 106 and 21 are not.
  return number != kUnframedShared && Statement_Entry(number) != number;
}

void Expand_Statement(const char* variant, int listener, int speaker, char* out, int size) {
  // With no room nothing is written; otherwise the output starts empty, and a null template, or a
  // speaker or listener not in the game, leaves it empty.
  if (out == nullptr || size < 1) return;
  out[0] = 0;
  if (variant == nullptr || !Player_In_Game(listener) || !Player_In_Game(speaker)) return;
  Output o{out, size};
  const s_player& s = player[speaker];
  char text[STATEMENT_TEXT_SIZE];
  // Stops at the NUL or after STATEMENT_VARIANT_SIZE bytes, so a template without a terminator is
  // still bounded.
  for (int i = 0; i < STATEMENT_VARIANT_SIZE && variant[i] != 0; ++i) {
    // Read as unsigned so that bytes from 0x80 upward match the enum instead of comparing as
    // negative chars.
    const auto code = static_cast<std::uint8_t>(variant[i]);
    switch (code) {
      case STATEMENT_CODE_LISTENER_NAME:
        o.Append(player[listener].emperor_name);
        break;
      case STATEMENT_CODE_LISTENER_RACE:
        o.Append(player[listener].race_name);
        break;
      case STATEMENT_CODE_SPEAKER_RACE:
        o.Append(s.race_name);
        break;
      case STATEMENT_CODE_SPEAKER_NAME:
        o.Append(s.emperor_name);
        break;
      case STATEMENT_CODE_LISTENER_ARTICLE:
        o.Append(An(player[listener].race_name));
        break;
      case STATEMENT_CODE_SPEAKER_ARTICLE:
        o.Append(An(s.race_name));
        break;
      case STATEMENT_CODE_WORST_STAR:
      // Both star codes name the star in worst_detail_1, just as all three enemy race codes below
      // name allys_enemy.
      case STATEMENT_CODE_WORST_STAR_2:
        o.Append(Star_Name(s.worst_detail_1[listener]));
        break;
      case STATEMENT_CODE_ENEMY_RACE:
      case STATEMENT_CODE_ENEMY_RACE_2:
      case STATEMENT_CODE_ENEMY_RACE_3:
        o.Append(Race_Name(s.allys_enemy[listener]));
        break;
      case STATEMENT_CODE_ENEMY_NAME:
        // The emperor's name is read only for an enemy still in the game.
        if (Player_In_Game(s.allys_enemy[listener]))
          o.Append(player[s.allys_enemy[listener]].emperor_name);
        break;
      case STATEMENT_CODE_VICTIM_RACE:
        o.Append(Race_Name(s.reputation_victim[listener]));
        break;
      case STATEMENT_CODE_EXCHANGE_TECH: {
        const int t = s.exchange_technology[listener];
        // Zero counts as no technology here, while the demand tests only the upper bound after its
        // nonzero check.
        if (t > 0 && t < NUM_TECH_APPLICATIONS) {
          Technology_Applications_Name_To(speaker, t, text, sizeof text);
          o.Append(text);
        }
        break;
      }
      case STATEMENT_CODE_TREATY:
        Append_Treaty(o, listener, speaker);
        break;
      case STATEMENT_CODE_BROKEN: {
        const int k = s.broken_kind[listener];
        if (k == kBrokenTrade) {
          o.Append(diplomacy_texts.trade_treaty);
        } else if (k == kBrokenResearch) {
          o.Append(diplomacy_texts.research_treaty);
        } else if (k < kTreatyLabels) {
          o.Append(treaty_labels[k]);
        }
        break;
      }
      case STATEMENT_CODE_GIFT: {
        const int k = s.last_gift_kind[listener];
        // Gift kinds 1..4 pick their text; any other kind appends the fixed fallback word.
        o.Append(k >= 1 && k <= 4 ? diplomacy_texts.gifts[k - 1] : "FWEE!");
        break;
      }
      case STATEMENT_CODE_BUILDING: {
        const int b = s.worst_detail_2[listener];
        if (b >= 0 && b < NUM_BUILDINGS) o.Append(Building_Label(b));
        break;
      }
      case STATEMENT_CODE_STARDATE:
        // The stardate is kept in tenths: 35007 prints "3500.7" in English and "3500,7" in the
        // other languages.
        std::snprintf(text, sizeof text, settings.language == LANGUAGE_ENGLISH ? "%d.%d" : "%d,%d",
                      static_cast<int>(stardate / 10), static_cast<int>(stardate % 10));
        o.Append(text);
        break;
      case STATEMENT_CODE_NOTHING:
        break;
      case STATEMENT_CODE_DEMAND:
      case STATEMENT_CODE_OFFER:
        Append_Demand(o, listener, speaker);
        break;
      default:
        // Ordinary bytes, and control bytes not handled above, are copied as they stand.
        o.Append(variant[i]);
        break;
    }
  }
}

int Build_Statement(const s_statement_record& record, int number, int listener, int speaker,
                    char* destination) {
  destination[0] = 0;
  const int count = Statement_Variant_Count(record);
  // Which variant is said changes nothing in the game.
  const int variant = static_cast<int>(Random_Kept(static_cast<std::uint32_t>(count))) - 1;
  char text[STATEMENT_VARIANT_SIZE + 1];
  // All 200 bytes are copied and the NUL goes in the extra byte, since a full template need not
  // end in one.
  std::memcpy(text, record.text[std::clamp(variant, 0, count - 1)], STATEMENT_VARIANT_SIZE);
  text[STATEMENT_VARIANT_SIZE] = 0;
  Expand_Statement(text, listener, speaker, destination, STATEMENT_TEXT_SIZE);
  if (Statement_Framed(number)) {
    // Expand_Statement keeps destination terminated within STATEMENT_TEXT_SIZE, so length is below
    // it and the suffix is cut to the room that remains.
    const std::size_t length = std::strlen(destination);
    std::snprintf(destination + length, STATEMENT_TEXT_SIZE - length, "%s", diplomacy_texts.framed);
  }
  // A nonzero tone asks for the race's theme, otherwise the general one.
  return record.tone != 0 ? diplomacy_good_music : diplomacy_bad_music;
}

int Get_Diplomacy_Statement(int number, int listener, int speaker, char* destination) {
  destination[0] = 0;
  // Empty text and the music already playing are returned for 0, a negative number, a missing
  // archive, an entry past the archive or an entry without a record.
  if (number <= 0) return diplomacy_current_music;
  const char* archive = Statement_Archive();
  if (Archive_Exists(archive) == 0) return diplomacy_current_music;
  const int entry = Statement_Entry(number);
  std::int32_t offset = 0, length = 0;
  // Opened before the entry count in lbx_header is compared with entry.
  Farload_Open_Entry(archive, 0, &offset, &length);
  if (entry >= lbx_header.entries) return diplomacy_current_music;
  if (Get_Farload_Data_Record_Count(archive, entry) < 1) return diplomacy_current_music;
  static s_statement_record record;
  // One record of sizeof record bytes (5202) is read from the entry.
  Farload_Data_Static(archive, entry, &record, 0, 1, sizeof record);
  const int music = Build_Statement(record, number, listener, speaker, destination);
  // The music starts only after the text is built, on the same tone that the returned value
  // reflects.
  Start_Diplomacy_Music(record.tone != 0);
  return music;
}
