// Texts by language: the main message table, the language string table, the
// module string block, the label tables, and message templates with control
// codes that are replaced by names, numbers and star dates.
#pragma once
#include <cstdint>

#include "game/model/settings.h"
#include "game/model/string_ids.h"

// Languages (settings byte 210).
constexpr int LANGUAGE_ENGLISH = 0;
constexpr int LANGUAGE_GERMAN = 1;
constexpr int LANGUAGE_FRENCH = 2;
constexpr int LANGUAGE_SPANISH = 3;
constexpr int LANGUAGE_ITALIAN = 4;
constexpr int LANGUAGE_POLISH = 5;

constexpr int NUM_Q_STRINGS = 397;
constexpr int Q_STRINGS_SIZE = 16500;
constexpr int NUM_Z_STRINGS = 812;
constexpr int Z_STRINGS_SIZE = 21000;
constexpr int LUMO_STRINGS_SIZE = 6500;
constexpr int SPECIAL_NAMES_SIZE = 1000;
constexpr int NUM_SPECIAL_ABILITY_NAMES = 32;
constexpr int NUM_RACE_NAME_LABELS = 20;
constexpr int TEMPLATE_RECORD_SIZE = 100;
constexpr int DECODE_BUFFER_SIZE = 200;

// The main message table.
extern char q_strings[Q_STRINGS_SIZE];
extern std::uint16_t q_string_ix[NUM_Q_STRINGS];
// The language string table.
extern char string_data[Z_STRINGS_SIZE];
extern char* strings[NUM_Z_STRINGS];
// The module string block.
extern char lumo_strings[LUMO_STRINGS_SIZE];
// Race special-ability names (in special_names_seg of the game arrays).
extern const char* special_ability_names[NUM_SPECIAL_ABILITY_NAMES];

// Label tables pointing into the language string table.
extern const char* race_names[NUM_RACE_NAME_LABELS];
extern const char* government_labels[8];
extern const char* personality_labels[6];
extern const char* objective_labels[6];
extern const char* treaty_labels[8];
extern const char* admin_skill_names[3];
extern const char* help_category_labels[17];
extern const char* hyper_field_title;
extern const char* spectral_class_string[7];
extern const char* planet_type_string[4];
extern const char* planet_size_string[5];
extern const char* planet_gravity_string[3];
extern const char* planet_climate_string[10];
extern const char* planet_group_string[4];
extern const char* planet_atmosphere_string[10];
extern const char* mineral_class_string[5];
extern const char* planet_special_string[12];

// Loading.
void Load_Q_Strings();
const char* Q_Message(int n);
void Load_Z_Strings();
const char* Z_Strings(int n);
void Load_Q_And_Pro_File_Strings();
void Load_Lumo_Strings();
void Load_Player_Special_Names();
void Reload_Language_Strings();
void Load_Language_Fonts();
void Write_Language_Setting_File();
void Load_Leader_Titles();
void Set_Language_Race_Names();

// Per-language names.
const char* Get_Font_File();
const char* Get_Officer_Data_LBX_Name();
void Get_Monetary_Unit_String(char* out);
// The language in force for the loaders (settings byte 210, 0 when out of range).
int Current_Language();

// Templates.
void Get_Text_Message(const char* archive, int n, char* out, int max);
void Pel_Get_Text_Message(int n, char* out, int max);
void Decode_Text_Message(char* text, int a, int s, int t, int n, int b, int u, int f, int max);
void Decode_Text_Name(char* text, int a, int max);
void Decode_Text_Race(char* text, int a, int max);
void Decode_Text_Race_And_Name(char* text, int a, int max);
void Decode_Text_Name_And_Stat(char* text, int a, int n, int max);
void Decode_Text_Name_And_System(char* text, int a, int s, int max);
void Decode_Text_Name_And_Tech(char* text, int a, int t, int max);
void Decode_Text_Name_And_Other_Tech(char* text, int a, int b, int u, int max);
void Decode_Text_Name_Tech_And_Other_Tech(char* text, int a, int b, int t, int u, int max);
void Decode_Text_Name_And_Name(char* text, int a, int b, int max);
void Decode_Text_Stat(char* text, int n, int max);
void Decode_Text_System(char* text, int s, int max);
void Decode_Text_Field(char* text, int f, int max);
void Decode_Text_Year(char* text, int max);
void Decode_Text_Tech_And_Other_Name(char* text, int a, int t, int b, int max);

// Template control bytes.
constexpr std::uint8_t TEXT_CODE_NAME_A = 0x80;
constexpr std::uint8_t TEXT_CODE_STAR = 0x81;
constexpr std::uint8_t TEXT_CODE_NUMBER = 0x82;
constexpr std::uint8_t TEXT_CODE_TECH_A = 0x83;
constexpr std::uint8_t TEXT_CODE_NAME_B = 0x84;
constexpr std::uint8_t TEXT_CODE_TECH_B = 0x85;
constexpr std::uint8_t TEXT_CODE_RACE_A = 0x86;
constexpr std::uint8_t TEXT_CODE_RACE_B = 0x87;
constexpr std::uint8_t TEXT_CODE_STARDATE = 0x88;
constexpr std::uint8_t TEXT_CODE_FIELD = 0x89;
constexpr std::uint8_t TEXT_CODE_PLANET = 0x8A;

// The module string loaders run in order by Load_Lumo_Strings (colony
// calculation, battle search, turn messages, the three network modules,
// start-of-turn reports) each take the position (offset in lumo_strings) of
// their first text and return the position after their last. A module not
// built yet steps over its texts with Skip_Module_Strings.
int Skip_Module_Strings(int module, int position);
// A built module's loader: points the module's texts at the block's texts
// from `position` on and returns the position after them.
int Point_Module_Texts(int module, int position);
// The loaders of the colony calculation, the turn messages and the
// start-of-turn reports: each points its module's texts at the successive
// texts of the block from `position` on (Module_String) and returns the
// position after them. Texts the block lacks stay empty.
int Load_Colcalc_Strings(int position);
int Load_Msg_Strings(int position);
int Load_Report_Strings(int position);
// A text of the block by its name (LS_...), once its module's loader has run;
// "" before.
const char* Module_String(int id);
// Steps over n texts of a NUL-separated block that ends at end.
const char* Skip_Strings(const char* text, int n, const char* end);
