// Texts by language: loading the text tables, the label tables that point
// into them, and the message templates with their control codes.
#include "game/model/texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/newgame/archives.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/text_formats.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "game/services/multiplayer.h"
#include "platform/fs.h"

namespace {

// The files of one language. q_longest is the longest text that Load_Q_Strings accepts from that
// language's main message archive; a longer one ends the program. money is the text that
// Get_Monetary_Unit_String copies out.
struct Language_Files {
  const char* q_archive;
  int q_longest;
  const char* z_archive;
  const char* main_text;
  const char* font;
  const char* leader_data;
  const char* money;
};

// Row i holds the files of language i and is indexed through Current_Language. The last row uses
// the same main message archive, font and leader data as row 0, but has its own language string
// archive and main text archive.
const Language_Files kLanguages[NUM_LANGUAGES] = {
    {"QESTRNGS.LBX", 385, "zstrings.lbx", "maintext.lbx", "fonts.lbx", "HERODATA.LBX", "BC"},
    {"QGSTRNGS.LBX", 416, "zstrGERM.lbx", "maingerm.lbx", "fontsg.lbx", "HERODATG.LBX", "MC"},
    {"QFSTRNGS.LBX", 280, "zstrFREN.lbx", "mainfren.lbx", "fontsf.lbx", "HERODATF.LBX", "BC"},
    {"QSSTRNGS.LBX", 417, "zstrSPAN.lbx", "mainspan.lbx", "fontss.lbx", "HERODATS.LBX", "BC"},
    {"QISTRNGS.LBX", 370, "zstrITAL.lbx", "mainital.lbx", "fontsi.lbx", "HERODATI.LBX", "BC"},
    {"QESTRNGS.LBX", 385, "zstrPOLI.lbx", "mainpoli.lbx", "fonts.lbx", "HERODATA.LBX", "BC"},
};

const Language_Files& Files() {
  return kLanguages[Current_Language()];
}

// The name of the main text archive, which replaces string 368.
char main_text_name[16];

// Reads at most size bytes of an entry into a fixed buffer; the rest of the
// buffer is left as it was. Returns the bytes read.
int Read_Entry_Into(const char* archive, int entry, void* buffer, int size) {
  std::int32_t offset = 0;
  std::int32_t length = 0;
  Farload_Open_Entry(archive, entry, &offset, &length);
  // n is the smaller of the entry's length and size, so a longer entry is cut short. The read
  // happens only when n is positive.
  const int n = std::min<std::int32_t>(length, size);
  if (n > 0) Farload_Read(archive, entry, buffer, n);
  return n;
}

// The texts of the block by name, pointing into lumo_strings once loaded.
const char* module_strings[NUM_LSTRINGS];

// Points the texts of module m at the block's texts from `position` on;
// returns the position after them.
int Point_Module_Strings(int m, int position) {
  // A position outside the block is returned as it is and no text is pointed. Those texts keep
  // their old pointers, which are null after Reset_Texts, and Module_String reports them as "".
  if (position < 0 || position >= LUMO_STRINGS_SIZE) return position;
  const char* const end = lumo_strings + LUMO_STRINGS_SIZE - 1;  // always 0
  const char* text = lumo_strings + position;
  // A module's texts are taken in id order: each id whose lstring_modules entry is m gets the next
  // text of the block. For example, if ids 4 and 9 belong to m, position is 100 and the text there
  // is "ab", then id 4 points at offset 100 and id 9 at offset 103.
  for (int id = 0; id < NUM_LSTRINGS; ++id) {
    if (lstring_modules[id] != m) continue;
    module_strings[id] = text;
    // Skip_Strings stops at end. Once the block runs out, every remaining id of m points at the
    // final zero byte and reads as "".
    text = Skip_Strings(text, 1, end);
  }
  // The returned offset is where the next module's loader starts, and Load_Lumo_Strings chains the
  // loaders through it.
  return static_cast<int>(text - lumo_strings);
}

// The label tables get "" rather than null, so a label read before loading prints as empty text.
// strings and module_strings get null, which Z_Strings and Module_String turn into "".
void Reset_Texts() {
  std::memset(q_strings, 0, sizeof q_strings);
  std::memset(q_string_ix, 0, sizeof q_string_ix);
  std::memset(string_data, 0, sizeof string_data);
  std::memset(lumo_strings, 0, sizeof lumo_strings);
  std::fill(std::begin(strings), std::end(strings), nullptr);
  std::fill(std::begin(module_strings), std::end(module_strings), nullptr);
  std::fill(std::begin(special_ability_names), std::end(special_ability_names), "");
  std::fill(std::begin(race_names), std::end(race_names), "");
  std::fill(std::begin(government_labels), std::end(government_labels), "");
  std::fill(std::begin(personality_labels), std::end(personality_labels), "");
  std::fill(std::begin(objective_labels), std::end(objective_labels), "");
  std::fill(std::begin(treaty_labels), std::end(treaty_labels), "");
  std::fill(std::begin(admin_skill_names), std::end(admin_skill_names), "");
  std::fill(std::begin(help_category_labels), std::end(help_category_labels), "");
  hyper_field_title = "";
  std::fill(std::begin(spectral_class_string), std::end(spectral_class_string), "");
  std::fill(std::begin(planet_type_string), std::end(planet_type_string), "");
  std::fill(std::begin(planet_size_string), std::end(planet_size_string), "");
  std::fill(std::begin(planet_gravity_string), std::end(planet_gravity_string), "");
  std::fill(std::begin(planet_climate_string), std::end(planet_climate_string), "");
  std::fill(std::begin(planet_group_string), std::end(planet_group_string), "");
  std::fill(std::begin(planet_atmosphere_string), std::end(planet_atmosphere_string), "");
  std::fill(std::begin(mineral_class_string), std::end(mineral_class_string), "");
  std::fill(std::begin(planet_special_string), std::end(planet_special_string), "");
  main_text_name[0] = 0;
}

Module_Reset_Registration texts_reset("texts", Reset_Texts);

// Appends text to the expansion, ending the program when it would fill the
// 200-byte work buffer.
struct Expansion {
  char buffer[DECODE_BUFFER_SIZE];
  int length = 0;
  // template_text and max are kept only to build the overflow message.
  const char* template_text;
  int max;

  void Overflow() const {
    char message[DECODE_BUFFER_SIZE + 64];
    // snprintf cuts a long template to fit, so the message stays within its buffer.
    std::snprintf(message, sizeof message, "Decode message too long (%d).\n%s", max, template_text);
    Exit_With_Message(message);
  }
  void Append(const char* text) {
    for (; *text != 0; ++text) Append(*text);
  }
  void Append(char c) {
    // One byte is kept for the terminator, so at most 199 characters are stored: the append that
    // finds length at 199 calls Overflow. The buffer is terminated after every append.
    if (length >= DECODE_BUFFER_SIZE - 1) Overflow();
    buffer[length++] = c;
    buffer[length] = 0;
  }
};

// Copies a fixed-size name field with its terminator guaranteed.
template <std::size_t N>
void Append_Name(Expansion& out, const char (&field)[N]) {
  // name is one byte longer than the field and filled with zeros. A field that uses all N bytes
  // still ends in a zero, and a field with an earlier zero is appended only up to that zero.
  char name[N + 1] = {};
  std::memcpy(name, field, N);
  out.Append(name);
}

}  // namespace

char q_strings[Q_STRINGS_SIZE];
// Each entry is a byte offset into q_strings, and 16500 fits in 16 bits.
std::uint16_t q_string_ix[NUM_Q_STRINGS];
char string_data[Z_STRINGS_SIZE];
char* strings[NUM_Z_STRINGS];
char lumo_strings[LUMO_STRINGS_SIZE];
const char* special_ability_names[NUM_SPECIAL_ABILITY_NAMES];

const char* race_names[NUM_RACE_NAME_LABELS];
const char* government_labels[8];
const char* personality_labels[6];
const char* objective_labels[6];
const char* treaty_labels[8];
const char* admin_skill_names[3];
const char* help_category_labels[17];
const char* hyper_field_title;
const char* spectral_class_string[7];
const char* planet_type_string[4];
const char* planet_size_string[5];
const char* planet_gravity_string[3];
const char* planet_climate_string[10];
const char* planet_group_string[4];
const char* planet_atmosphere_string[10];
const char* mineral_class_string[5];
const char* planet_special_string[12];

// Steps over Module_String_Count(module) texts without pointing any of them. A position outside
// the block is returned unchanged, as in Point_Module_Strings.
int Skip_Module_Strings(int module, int position) {
  if (position < 0 || position >= LUMO_STRINGS_SIZE) return position;
  const char* end = lumo_strings + LUMO_STRINGS_SIZE - 1;
  return static_cast<int>(Skip_Strings(lumo_strings + position, Module_String_Count(module), end) -
                          lumo_strings);
}

int Point_Module_Texts(int module, int position) {
  return Point_Module_Strings(module, position);
}

int Load_Colcalc_Strings(int position) {
  return Point_Module_Strings(LSTRING_MODULE_COLCALC, position);
}

int Load_Msg_Strings(int position) {
  return Point_Module_Strings(LSTRING_MODULE_MSG, position);
}

int Load_Report_Strings(int position) {
  return Point_Module_Strings(LSTRING_MODULE_REPORT, position);
}

// An id out of range and an id not yet pointed both give "", so the result is never null.
const char* Module_String(int id) {
  const char* text = id >= 0 && id < NUM_LSTRINGS ? module_strings[id] : nullptr;
  return text != nullptr ? text : "";
}

// Each step moves past one text and its zero. strnlen is bounded by end, so a text without a
// terminator stops at end. For example, from the start of "ab\0c\0" with n = 2 the result is
// offset 5. If n is more than the texts left, the result is end.
const char* Skip_Strings(const char* text, int n, const char* end) {
  for (int i = 0; i < n && text < end; ++i) {
    text += strnlen(text, end - text);
    if (text < end) ++text;
  }
  return text;
}

// A language out of range reads as English here, but settings are not changed. Load_Q_Strings is
// where the English value is written back.
int Current_Language() {
  const int language = settings.language;
  return language < NUM_LANGUAGES ? language : LANGUAGE_ENGLISH;
}

const char* Get_Font_File() {
  return Files().font;
}
const char* Get_Officer_Data_LBX_Name() {
  return Files().leader_data;
}
// strcpy copies without a bound. Each unit in kLanguages is two letters, so out needs at least
// three bytes.
void Get_Monetary_Unit_String(char* out) {
  std::strcpy(out, Files().money);
}

void Load_Q_Strings() {
  // The setting is fixed first, so code that later reads settings.language directly sees a valid
  // language.
  if (settings.language >= NUM_LANGUAGES) settings.language = LANGUAGE_ENGLISH;
  // Zeroing first makes the bytes past the entry read as empty texts.
  std::memset(q_strings, 0, sizeof q_strings);
  const Language_Files& files = Files();
  Read_Entry_Into(files.q_archive, 0, q_strings, Q_STRINGS_SIZE);
  int pos = 0;
  for (int n = 0; n < NUM_Q_STRINGS; ++n) {
    const int length = static_cast<int>(strnlen(q_strings + pos, Q_STRINGS_SIZE - pos));
    // A text whose terminator would fall past the buffer ends the indexing. The remaining entries
    // of q_string_ix are left as they were.
    if (pos + length + 1 > Q_STRINGS_SIZE) break;
    // For row 0, a text of 386 bytes ends the program; the message names the archive and the text
    // number.
    if (length > files.q_longest) {
      char message[160];
      std::snprintf(message, sizeof message,
                    "(%s) String #%d Too Long, check terminator (strlen: %i)", files.q_archive, n,
                    length);
      Exit_With_Message(message);
    }
    // The offset is stored before pos moves on. For example, the texts "Hi" and "Yes" get offsets
    // 0 and 3.
    q_string_ix[n] = static_cast<std::uint16_t>(pos);
    pos += length + 1;
  }
  // The check runs only once every text has its offset.
  Check_Q_String_Formats();
}

// An index out of range gives message 0. A built-in override wins over the loaded text, so a text
// that failed its format check never reaches callers.
const char* Q_Message(int n) {
  if (n < 0 || n >= NUM_Q_STRINGS) n = 0;
  if (const char* built_in = Q_String_Override(n)) return built_in;
  return q_strings + q_string_ix[n];
}

void Load_Z_Strings() {
  std::memset(string_data, 0, sizeof string_data);
  const Language_Files& files = Files();
  Read_Entry_Into(files.z_archive, 0, string_data, Z_STRINGS_SIZE);
  int pos = 0;
  for (int n = 0; n < NUM_Z_STRINGS; ++n) {
    // pos reaches Z_STRINGS_SIZE when earlier texts fill the buffer. length then counts as 0, and
    // the check below ends the program, because pos + 1 > 21000.
    const int length = pos < Z_STRINGS_SIZE
                           ? static_cast<int>(strnlen(string_data + pos, Z_STRINGS_SIZE - pos))
                           : 0;
    if (pos + length + 1 > Z_STRINGS_SIZE) Exit_With_Message("you blew the array tamb");
    strings[n] = string_data + pos;
    pos += length + 1;
  }
  // The check may point failed texts at their built-in texts. It runs before the label tables are
  // filled, so the labels get the checked texts.
  Check_Z_String_Formats(strings, NUM_Z_STRINGS);
  Load_Q_And_Pro_File_Strings();
  // This is set last, after the check and the label filling. The archive names in kLanguages are
  // shorter than 16 bytes, so they fit main_text_name.
  std::snprintf(main_text_name, sizeof main_text_name, "%s", files.main_text);
  strings[ZS_MAIN_TEXT_ARCHIVE] = main_text_name;
}

// An index out of range gives string 0, and a null entry gives "".
const char* Z_Strings(int n) {
  if (n < 0 || n >= NUM_Z_STRINGS) n = 0;
  return strings[n] != nullptr ? strings[n] : "";
}

void Load_Q_And_Pro_File_Strings() {
  // table[i] gets string first + i; for example, the government labels are 8 consecutive strings.
  // The labels are pointers into string_data and are refreshed only when this runs again.
  auto fill = [](const char** table, int count, int first) {
    for (int i = 0; i < count; ++i) table[i] = Z_Strings(first + i);
  };
  // Race names go through Race_Name_Id instead of a consecutive run, so their order in the table
  // can differ from r.
  for (int r = 0; r < NUM_RACE_NAME_LABELS; ++r) race_names[r] = Z_Strings(Race_Name_Id(r));
  fill(government_labels, 8, ZS_GOVERNMENT_LABELS);
  fill(personality_labels, 6, ZS_PERSONALITY_LABELS);
  fill(objective_labels, 6, ZS_OBJECTIVE_LABELS);
  fill(treaty_labels, 8, ZS_TREATY_LABELS);
  fill(officer_level_names, 6, ZS_OFFICER_LEVEL_NAMES);
  fill(star_officer_level_names, 6, ZS_STAR_OFFICER_LEVEL_NAMES);
  fill(admin_skill_names, 3, ZS_ADMIN_SKILL_NAMES);
  fill(help_category_labels, 17, ZS_HELP_CATEGORY_LABELS);
  hyper_field_title = Z_Strings(ZS_HYPER_FIELD_TITLE);
  for (int row = 0; row < NUM_SKILL_ROWS; ++row) {
    skill_data[row].name = Z_Strings(skill_name_strings[row]);
  }
  fill(spectral_class_string, 7, ZS_SPECTRAL_CLASSES);
  fill(planet_type_string, 4, ZS_PLANET_TYPES);
  fill(planet_size_string, 5, ZS_PLANET_SIZES);
  fill(planet_gravity_string, 3, ZS_PLANET_GRAVITIES);
  fill(planet_climate_string, 10, ZS_PLANET_CLIMATES);
  fill(planet_group_string, 4, ZS_PLANET_GROUPS);
  fill(planet_atmosphere_string, 10, ZS_PLANET_ATMOSPHERES);
  fill(mineral_class_string, 5, ZS_MINERAL_CLASSES);
  fill(planet_special_string, 12, ZS_PLANET_SPECIALS);
}

void Load_Lumo_Strings() {
  char name[16];
  // The archive name comes from the language number; language 2 gives "lstring2.lbx".
  std::snprintf(name, sizeof name, "lstring%d.lbx", Current_Language());
  std::memset(lumo_strings, 0, sizeof lumo_strings);
  // The last byte stays zero so that every text of the block is terminated.
  Read_Entry_Into(name, 0, lumo_strings, LUMO_STRINGS_SIZE - 1);
  int position = 0;
  // The order matters: each loader starts where the one before ended. Adding or removing texts for
  // one module shifts every later module.
  position = Load_Colcalc_Strings(position);
  position = Load_Combfind_Strings(position);
  position = Load_Msg_Strings(position);
  position = Load_Netqov_Strings(position);
  position = Load_Netstart_Strings(position);
  position = Load_Netturn_Strings(position);
  // The position after the last module is not needed, so it is dropped.
  Load_Report_Strings(position);
  // The check runs after all loaders, once every id has been pointed or left null.
  Check_Module_String_Formats(module_strings, NUM_LSTRINGS);
}

void Load_Player_Special_Names() {
  std::uint8_t* block = special_names_seg;
  const int size = SPECIAL_NAMES_SIZE;
  std::memset(block, 0, size);
  // The last byte stays zero so that every name is terminated.
  const int length = Read_Entry_Into(RACE_ARCHIVE, 8 + Current_Language(), block, size - 1);
  const char* text = reinterpret_cast<const char*>(block);
  int pos = 0;
  for (int i = 0; i < NUM_SPECIAL_ABILITY_NAMES; ++i) {
    if (pos >= length) {
      special_ability_names[i] = "";
      continue;
    }
    special_ability_names[i] = text + pos;
    pos += static_cast<int>(std::strlen(text + pos));
    while (pos < length && text[pos] == 0) ++pos;
  }
}

void Reload_Language_Strings() {
  // The language is set to English whatever it was before. Load_Z_Strings fills race_names, which
  // Set_Language_Race_Names reads, so it must come before that call.
  settings.language = LANGUAGE_ENGLISH;
  Load_Q_Strings();
  Load_Lumo_Strings();
  Load_Z_Strings();
  Load_Language_Fonts();
  Load_Leader_Titles();
  Set_Language_Race_Names();
  Load_Tech_Names();
  Update_Ship_Names_To_New_Language();
}

void Load_Language_Fonts() {
  Load_Font_File(Get_Font_File());
}

void Write_Language_Setting_File() {
  std::FILE* f = plat::fs::open("language.ini", "wt");
  if (f == nullptr) return;
  // The language number is written as decimal text. If the file cannot be opened, nothing is
  // written.
  std::fprintf(f, "%d", static_cast<int>(settings.language));
  std::fclose(f);
}

void Load_Leader_Titles() {
  // Without screen_seg, the titles stay as they were.
  if (screen_seg == nullptr) return;
  for (int n = 0; n < NUM_LEADERS; ++n) {
    // Each record is loaded into screen_seg between Push_Block and Pop_Block. Only the epithet is
    // copied, and its last byte is forced to zero.
    Push_Block(screen_seg);
    const auto* record = reinterpret_cast<const s_leader*>(
        Far_Reload_Data(Get_Officer_Data_LBX_Name(), 0, screen_seg, n, 1, sizeof(s_leader)));
    std::memcpy(leaders[n].epithet, record->epithet, sizeof leaders[n].epithet);
    leaders[n].epithet[sizeof leaders[n].epithet - 1] = 0;
    Pop_Block(screen_seg);
  }
}

void Set_Language_Race_Names() {
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_player& pl = player[p];
    // Human players keep their race name, and races beyond the label table are skipped. Every
    // other player gets the current language's name.
    if (pl.objective == OBJECTIVE_HUMAN || pl.race >= NUM_RACE_NAME_LABELS) continue;
    std::snprintf(pl.race_name, sizeof pl.race_name, "%s", race_names[pl.race]);
  }
}

void Get_Text_Message(const char* archive, int n, char* out, int max) {
  int language = settings.language;
  if (language < 0 || language >= NUM_LANGUAGES) language = LANGUAGE_ENGLISH;
  char record[TEMPLATE_RECORD_SIZE];
  Qov_Update();
  // The archive holds NUM_LANGUAGES entries per message. With 6 languages, message 3 in language 2
  // is entry 20.
  Farload_Data_Static(archive, n * NUM_LANGUAGES + language, record, 0, 1, TEMPLATE_RECORD_SIZE);
  Qov_Update();
  const int length = static_cast<int>(strnlen(record, TEMPLATE_RECORD_SIZE));
  // With max at 50, a length of 49 ends the program and 48 is accepted. A record without a zero in
  // its first 99 bytes also ends the program.
  if (length >= max - 1 || length >= TEMPLATE_RECORD_SIZE - 1) {
    char message[120];
    std::snprintf(message, sizeof message, "Message #%d in %s too long (%d).", n, archive, length);
    Exit_With_Message(message);
  }
  std::memcpy(out, record, length);
  out[length] = 0;
}

void Pel_Get_Text_Message(int n, char* out, int max) {
  // Messages from 80 on come from the second archive, counted from 0 there; message 85 is entry 5
  // of PELTEXT1.LBX.
  if (n < 80) {
    Get_Text_Message("PELTEXT.LBX", n, out, max);
  } else {
    Get_Text_Message("PELTEXT1.LBX", n - 80, out, max);
  }
}

// a and b are players, s is a star or planet, t and u are tech applications named for a and b, n
// is a number and f is a field. A control code whose argument is out of range, such as -1, expands
// to nothing. The result is copied back over text.
void Decode_Text_Message(char* text, int a, int s, int t, int n, int b, int u, int f, int max) {
  Expansion out;
  out.buffer[0] = 0;
  out.template_text = text;
  out.max = max;
  char number[16];
  // Reading also stops after DECODE_BUFFER_SIZE bytes of the template.
  for (int i = 0; i < DECODE_BUFFER_SIZE && text[i] != 0; ++i) {
    // The byte is read as unsigned, so codes from 0x80 up match the constants even where char is
    // signed.
    const auto code = static_cast<std::uint8_t>(text[i]);
    switch (code) {
      case TEXT_CODE_NAME_A:
        if (Is_Player(a)) Append_Name(out, player[a].emperor_name);
        break;
      case TEXT_CODE_STAR:
        if (s >= 0 && s < NUM_STARS) Append_Name(out, star[s].name);
        break;
      case TEXT_CODE_NUMBER:
        std::snprintf(number, sizeof number, "%d", n);
        out.Append(number);
        break;
      case TEXT_CODE_TECH_A:
        if (t >= 0 && t < NUM_TECH_APPLICATIONS) {
          char name[80];
          Technology_Applications_Name_To(a, t, name, sizeof name);
          out.Append(name);
        }
        break;
      case TEXT_CODE_NAME_B:
        if (Is_Player(b)) Append_Name(out, player[b].emperor_name);
        break;
      case TEXT_CODE_TECH_B:
        if (u >= 0 && u < NUM_TECH_APPLICATIONS) {
          char name[80];
          Technology_Applications_Name_To(b, u, name, sizeof name);
          out.Append(name);
        }
        break;
      case TEXT_CODE_RACE_A:
        if (Is_Player(a)) Append_Name(out, player[a].race_name);
        break;
      case TEXT_CODE_RACE_B:
        if (Is_Player(b)) Append_Name(out, player[b].race_name);
        break;
      case TEXT_CODE_STARDATE:
        // The star date is split into whole and tenth: 3507 gives "350.7" in English and "350,7"
        // in the other languages.
        std::snprintf(number, sizeof number,
                      settings.language == LANGUAGE_ENGLISH ? "%d.%d" : "%d,%d",
                      static_cast<int>(stardate / 10), static_cast<int>(stardate % 10));
        out.Append(number);
        break;
      case TEXT_CODE_FIELD:
        if (f >= 0 && f < NUM_TECH_FIELDS) out.Append(Technology_Fields_Name(f));
        break;
      case TEXT_CODE_PLANET:
        // Here s is a planet index, bounded by planet_count rather than NUM_STARS.
        if (s >= 0 && s < planet_count) {
          char name[PLANET_NAME_MAX + 1];
          Do_Get_Planet_Name(s, name, true);
          out.Append(name);
        }
        break;
      default:
        // Other bytes are copied as they are, including bytes from 0x8B up.
        out.Append(text[i]);
        break;
    }
  }
  // Append already caps the length at 199, so a max above 200 never triggers this check.
  if (out.length >= max - 1) out.Overflow();
  std::memcpy(text, out.buffer, out.length + 1);
}

void Decode_Text_Name(char* text, int a, int max) {
  Decode_Text_Message(text, a, -1, -1, -1, -1, -1, -1, max);
}
void Decode_Text_Race(char* text, int a, int max) {
  // Only a is set, so both the name codes and the race codes of player a expand.
  Decode_Text_Name(text, a, max);
}
void Decode_Text_Race_And_Name(char* text, int a, int max) {
  Decode_Text_Name(text, a, max);
}
void Decode_Text_Name_And_Stat(char* text, int a, int n, int max) {
  Decode_Text_Message(text, a, -1, -1, n, -1, -1, -1, max);
}
void Decode_Text_Name_And_System(char* text, int a, int s, int max) {
  Decode_Text_Message(text, a, s, -1, -1, -1, -1, -1, max);
}
void Decode_Text_Name_And_Tech(char* text, int a, int t, int max) {
  Decode_Text_Message(text, a, -1, t, -1, -1, -1, -1, max);
}
void Decode_Text_Name_And_Other_Tech(char* text, int a, int b, int u, int max) {
  Decode_Text_Message(text, a, -1, -1, -1, b, u, -1, max);
}
void Decode_Text_Name_Tech_And_Other_Tech(char* text, int a, int b, int t, int u, int max) {
  Decode_Text_Message(text, a, -1, t, -1, b, u, -1, max);
}
void Decode_Text_Name_And_Name(char* text, int a, int b, int max) {
  Decode_Text_Message(text, a, -1, -1, -1, b, -1, -1, max);
}
void Decode_Text_Stat(char* text, int n, int max) {
  Decode_Text_Message(text, -1, -1, -1, n, -1, -1, -1, max);
}
void Decode_Text_System(char* text, int s, int max) {
  Decode_Text_Message(text, -1, s, -1, -1, -1, -1, -1, max);
}
void Decode_Text_Field(char* text, int f, int max) {
  Decode_Text_Message(text, -1, -1, -1, -1, -1, -1, f, max);
}
void Decode_Text_Year(char* text, int max) {
  // No argument is set, so only the star date expands; a number code prints -1.
  Decode_Text_Message(text, -1, -1, -1, -1, -1, -1, -1, max);
}
void Decode_Text_Tech_And_Other_Name(char* text, int a, int t, int b, int max) {
  Decode_Text_Message(text, a, -1, t, -1, b, -1, -1, max);
}
