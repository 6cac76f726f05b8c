// The ambassador's statements: one record per statement number in the
// statement archive of the language (a tone byte, the number of variants
// and up to 26 templates of 200 bytes), a variant drawn and its control
// bytes replaced by the names of the two empires, the star, technology,
// building, treaty, gift or demand that the speaker's records name.
#pragma once
#include <cstdint>

constexpr int STATEMENT_VARIANTS = 26;
constexpr int STATEMENT_VARIANT_SIZE = 200;
// The statement text: 249 bytes and the NUL.
constexpr int STATEMENT_TEXT_SIZE = 250;
constexpr int STATEMENT_COUNT = 180;

#pragma pack(push, 1)
struct s_statement_record {
  std::uint8_t tone;  // nonzero: the race's own theme
  std::uint8_t variants;
  char text[STATEMENT_VARIANTS][STATEMENT_VARIANT_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(s_statement_record) == 5202);

// Statements of the conversation itself.
constexpr int STATEMENT_REFUSES_AT_WAR = 126;
constexpr int STATEMENT_REFUSES = 127;
constexpr int STATEMENT_GREETING = 128;
constexpr int STATEMENT_COOL_GREETING = 129;
constexpr int STATEMENT_BREAKS_OFF = 130;
constexpr int STATEMENT_NOTHING_TO_GIVE = 174;
// A relation below this greets coolly.
constexpr int COOL_GREETING_RELATION = -12;

// Template control bytes of a statement.
enum : std::uint8_t {
  STATEMENT_CODE_LISTENER_NAME = 0x80,
  STATEMENT_CODE_LISTENER_RACE = 0x81,
  STATEMENT_CODE_SPEAKER_RACE = 0x82,
  STATEMENT_CODE_SPEAKER_NAME = 0x83,
  STATEMENT_CODE_LISTENER_ARTICLE = 0x84,
  STATEMENT_CODE_SPEAKER_ARTICLE = 0x85,
  STATEMENT_CODE_WORST_STAR = 0x86,
  STATEMENT_CODE_ENEMY_RACE = 0x87,
  STATEMENT_CODE_ENEMY_RACE_2 = 0x88,
  STATEMENT_CODE_EXCHANGE_TECH = 0x89,
  STATEMENT_CODE_TREATY = 0x8A,
  STATEMENT_CODE_ENEMY_NAME = 0x8B,
  STATEMENT_CODE_GIFT = 0x8C,
  STATEMENT_CODE_BUILDING = 0x8D,
  STATEMENT_CODE_STARDATE = 0x8E,
  STATEMENT_CODE_NOTHING = 0x8F,
  STATEMENT_CODE_DEMAND = 0x90,
  STATEMENT_CODE_ENEMY_RACE_3 = 0x91,
  STATEMENT_CODE_BROKEN = 0x92,
  STATEMENT_CODE_WORST_STAR_2 = 0x93,
  STATEMENT_CODE_VICTIM_RACE = 0x94,
  STATEMENT_CODE_OFFER = 0x95,
};

// The statement archive of the language in force.
const char* Statement_Archive();
// "an" before a word that begins with a vowel, else "a"; "" in every
// language but English.
const char* An(const char* word);
// The number of variants a record may be drawn from: its count held to
// 1..26.
int Statement_Variant_Count(const s_statement_record& record);
// The archive entry a statement is read from (some share the entry before
// theirs) and whether the framed suffix follows it.
int Statement_Entry(int number);
bool Statement_Framed(int number);
// The template with its control bytes replaced, for the listener (the
// human) hearing the speaker; reads at most STATEMENT_VARIANT_SIZE bytes of
// the template and writes at most size bytes (cut, always terminated).
void Expand_Statement(const char* variant, int listener, int speaker, char* out, int size);
// Builds statement number's text into destination (STATEMENT_TEXT_SIZE
// bytes): a variant drawn, expanded, the framed suffix where it belongs.
// Nothing (an empty text) for 0, a negative number or one past the archive.
// The result is the music the statement asks for: the race theme for a
// nonzero tone, else the general theme.
int Get_Diplomacy_Statement(int number, int listener, int speaker, char* destination);
// Builds from a record in memory (the archive reader and the fuzz target).
int Build_Statement(const s_statement_record& record, int number, int listener, int speaker,
                    char* destination);
