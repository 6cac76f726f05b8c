// Texts by language: the text tables and their limits, the label tables,
// templates and their control codes.
#include "game/model/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/lbx/lbx.h"
#include "game/model/leader.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "tests/game/model/tables_fixture.h"
#include "tests/support/fatal.h"

namespace {

using standin::Bytes;
using tables_test::GameTablesTest;
using tables_test::Text_Block;

// Builds n strings made of the prefix and the index, so Numbered("q", 3) gives q0, q1 and q2. Each
// loaded text then names its own position, which makes any off-by-one in the indexing show.
std::vector<std::string> Numbered(const char* prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    std::string s = prefix;
    out.push_back(s += std::to_string(i));
  }
  return out;
}

class TextsTest : public GameTablesTest {};

// Index 396 is the last that answers with its own text. Index 397 and any negative index fall back
// to the first string instead of reading past the table.
TEST_F(TextsTest, MessageTableIndexesEveryStringAndFallsBackToTheFirst) {
  standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {Text_Block(Numbered("q", NUM_Q_STRINGS))});
  Load_Q_Strings();
  EXPECT_STREQ(Q_Message(0), "q0");
  EXPECT_STREQ(Q_Message(396), "q396");
  EXPECT_STREQ(Q_Message(397), "q0");
  EXPECT_STREQ(Q_Message(-1), "q0");
}

TEST_F(TextsTest, MessageTableLimits) {
  // A string longer than the language's longest ends the program.
  std::vector<std::string> q = Numbered("q", NUM_Q_STRINGS);
  // A 386-character string at index 7 makes the load end the program with status 1. The message
  // gives the index and the length, and its parentheses are escaped because the expected text is a
  // pattern.
  q[7] = std::string(386, 'x');
  standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {Text_Block(q)});
  EXPECT_FATAL(Load_Q_Strings(), 1,
               "\\(QESTRNGS.LBX\\) String #7 Too Long, check terminator \\(strlen: 386\\)");
  // A table that fills the buffer without terminators indexes what is
  // terminated and leaves the rest at the start.
  q = Numbered("q", 3);
  Bytes data = Text_Block(q);
  // Padding past Q_STRINGS_SIZE with 'z' leaves nothing after q2 terminated inside the buffer.
  // Index 3 therefore has no string of its own and reads as q0.
  data.resize(Q_STRINGS_SIZE + 100, 'z');
  standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {data});
  Farload_Close();
  Load_Q_Strings();
  EXPECT_STREQ(Q_Message(2), "q2");
  EXPECT_STREQ(Q_Message(3), "q0");
  // Out-of-range languages count as English and are put back to it.
  settings.language = 9;
  Load_Q_Strings();
  EXPECT_EQ(settings.language, 0);
}

TEST_F(TextsTest, LanguageStringsAndLabelTables) {
  standin::Write_Lbx(dir.File("zstrings.lbx"), {Text_Block(Numbered("z", NUM_Z_STRINGS))});
  Load_Z_Strings();
  EXPECT_STREQ(Z_Strings(0), "z0");
  // Index 811 is the last string of the language table; 812 and -3 fall back to z0. The main text
  // archive's name is fixed and not taken from the table.
  EXPECT_STREQ(Z_Strings(811), "z811");
  EXPECT_STREQ(Z_Strings(812), "z0");
  EXPECT_STREQ(Z_Strings(-3), "z0");
  EXPECT_STREQ(Z_Strings(ZS_MAIN_TEXT_ARCHIVE), "maintext.lbx");
  // The label tables point into the loaded strings. Race names follow the ZS_RACE ids, and skill
  // names come from fixed positions such as 623 and 672.
  EXPECT_STREQ(hyper_field_title, "z644");
  EXPECT_EQ(std::string(race_names[0]), "z" + std::to_string(ZS_RACE_0));
  EXPECT_EQ(std::string(race_names[12]), "z" + std::to_string(ZS_RACE_12));
  EXPECT_EQ(std::string(race_names[13]), "z" + std::to_string(ZS_RACE_13));
  EXPECT_EQ(std::string(race_names[19]), "z" + std::to_string(ZS_RACE_19));
  EXPECT_EQ(std::string(planet_special_string[11]), "z" + std::to_string(ZS_PLANET_SPECIALS + 11));
  EXPECT_EQ(std::string(officer_level_names[5]), "z" + std::to_string(ZS_OFFICER_LEVEL_NAMES + 5));
  EXPECT_STREQ(skill_data[SKILL_DIPLOMAT].name, "z623");
  EXPECT_STREQ(skill_data[SKILL_SECURITY].name, "z672");
  EXPECT_STREQ(skill_data[SKILL_WEAPONRY + 1].name, "z775");
}

TEST_F(TextsTest, LanguageStringsThatRunPastTheTableAreFatal) {
  // Only NUM_Z_STRINGS - 1 strings are terminated, and the first one alone fills all but 100 bytes
  // of the table.
  std::vector<std::string> z(NUM_Z_STRINGS - 1, "");
  z[0] = std::string(Z_STRINGS_SIZE - 100, 'y');  // the 812th string finds no terminator
  Bytes data = Text_Block(z);
  // Padding past Z_STRINGS_SIZE with 'w' means the scan for the last string finds no terminator
  // before the table ends.
  data.resize(Z_STRINGS_SIZE + 10, 'w');
  standin::Write_Lbx(dir.File("zstrings.lbx"), {data});
  EXPECT_FATAL(Load_Z_Strings(), 1, "you blew the array tamb");
}

TEST_F(TextsTest, ModuleStringsAreHandedOutInOrder) {
  std::vector<std::string> texts;
  // Each text is named m<module>.<index> in module order, so any lookup shows which module and
  // position it was taken from.
  for (int m = 0; m < NUM_LSTRING_MODULES; ++m) {
    for (int i = 0; i < Module_String_Count(m); ++i) {
      std::string s = "m";
      texts.push_back(s += std::to_string(m) + "." + std::to_string(i));
    }
  }
  // A text used as a format keeps its place when it takes the conversions
  // its callers pass ("%s%s" for the first report text).
  for (auto& t : texts) {
    // m6.0 is the spy-steals format. Giving it two %s lets it pass the format check and keep its
    // loaded text.
    if (t == "m6.0") t = "m6.0 %s %s";
  }
  standin::Write_Lbx(dir.File("lstring0.lbx"), {Text_Block(texts)});
  // The log is started before the load so that the loaders' calls to other subsystems are
  // recorded.
  Start_Service_Log();
  Load_Lumo_Strings();
  // Each module's loader is handed the position of its first text: those of
  // other subsystems through their services, the model's own name theirs.
  std::vector<std::string> firsts;
  for (const char* loader :
       {"Load_Netqov_Strings", "Load_Netstart_Strings", "Load_Netturn_Strings"}) {
    const auto calls = Service_Calls(loader);
    ASSERT_EQ(calls.size(), 1u) << loader;
    // The loader's first argument is an offset into lumo_strings. Adding the two gives that
    // module's first text.
    firsts.push_back(lumo_strings + calls[0].args[0]);
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"m3.0", "m4.0", "m5.0"}));
  EXPECT_STREQ(Module_String(LS_anomaly_msg), "m0.0");
  EXPECT_STREQ(Module_String(LS_noncombat_ships_destroyed_msg), "m1.0");
  // A format without the conversions its callers pass gives way to the
  // built-in text.
  EXPECT_STREQ(Module_String(LS_combat_is_reported_between_s_and_s_msg),
               "Combat is reported between the %s and the %s.");
  EXPECT_STREQ(Module_String(LS_native_msg), "m2.0");
  EXPECT_STREQ(Module_String(LS_your_spy_steals_fmt), "m6.0 %s %s");
}

TEST_F(TextsTest, TheModelsModulesNameTheirTexts) {
  std::vector<std::string> texts;
  for (int m = 0; m < NUM_LSTRING_MODULES; ++m) {
    for (int i = 0; i < Module_String_Count(m); ++i) {
      std::string s = "m";
      texts.push_back(s += std::to_string(m) + "." + std::to_string(i));
    }
  }
  standin::Write_Lbx(dir.File("lstring0.lbx"), {Text_Block(texts)});
  // Before any load, every module text reads as empty rather than null.
  EXPECT_STREQ(Module_String(LS_anomaly_msg), "");  // before the load
  Load_Lumo_Strings();
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {LS_anomaly_msg, "m0.0"},
      {LS_command_summary_msg, "m0.59"},
      {LS_native_msg, "m2.0"},
      {LS_lost_colony_reason_3, "m2.79"},
      // Texts used as formats without the conversions their callers pass
      // give way to the built-in texts.
      {LS_your_spy_steals_fmt, "Your spy stole %s from the %s."},
      {LS_outpost_preselected_planet_fmt, "Place an outpost on %s?"},
      {LS_noncombat_ships_destroyed_msg, "m1.0"},  // the battle search's own
      {-1, ""},
      {NUM_LSTRINGS, ""},
  };
  // Ids -1 and NUM_LSTRINGS are out of range and read as empty.
  for (const auto& c : cases) EXPECT_STREQ(Module_String(c.id), c.text) << c.id;
  // A block that ends early leaves the rest of the texts empty.
  texts.resize(30);
  standin::Write_Lbx(dir.File("lstring0.lbx"), {Text_Block(texts)});
  Load_Lumo_Strings();
  EXPECT_STREQ(Module_String(LS_anomaly_msg + 29), "m0.29");
  EXPECT_STREQ(Module_String(LS_anomaly_msg + 30), "");
  EXPECT_STREQ(Module_String(LS_native_msg), "");
  // A format whose text is missing still gets the built-in one.
  EXPECT_STREQ(Module_String(LS_outpost_preselected_planet_fmt), "Place an outpost on %s?");
}

TEST_F(TextsTest, SkippingStopsAtTheEndOfTheBlock) {
  // The bytes are a, b, terminator, c and the literal's own terminator. end points at that last
  // terminator. Skipping one string lands on "c" at block + 3; skipping two or more is held at
  // end.
  const char block[] = "ab\0c";  // 5 bytes, the last the end
  const char* end = block + 4;
  EXPECT_EQ(Skip_Strings(block, 1, end), block + 3);
  EXPECT_EQ(Skip_Strings(block, 2, end), end);
  EXPECT_EQ(Skip_Strings(block, 50, end), end);
}

TEST_F(TextsTest, PerLanguageNamesAndTheLanguageFile) {
  char money[8];
  const struct {
    int language;
    const char* font;
    const char* leaders_file;
    const char* money;
  } cases[] = {{0, "fonts.lbx", "HERODATA.LBX", "BC"},  {1, "fontsg.lbx", "HERODATG.LBX", "MC"},
               {2, "fontsf.lbx", "HERODATF.LBX", "BC"}, {4, "fontsi.lbx", "HERODATI.LBX", "BC"},
               {5, "fonts.lbx", "HERODATA.LBX", "BC"},  {7, "fonts.lbx", "HERODATA.LBX", "BC"}};
  // Languages 0, 1, 2 and 4 have their own font and leader files, and only language 1 has its own
  // money unit. Languages 5 and 7 fall back to the English files and unit.
  for (const auto& c : cases) {
    settings.language = static_cast<std::uint8_t>(c.language);
    EXPECT_STREQ(Get_Font_File(), c.font) << c.language;
    EXPECT_STREQ(Get_Officer_Data_LBX_Name(), c.leaders_file) << c.language;
    Get_Monetary_Unit_String(money);
    EXPECT_STREQ(money, c.money) << c.language;
  }
  settings.language = 3;
  // The file holds the language as a single digit: fread of up to 8 bytes returns exactly 1.
  Write_Language_Setting_File();
  std::FILE* f = plat::fs::open("language.ini", "rb");
  ASSERT_NE(f, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 1u);
  std::fclose(f);
  EXPECT_STREQ(text, "3");
}

TEST_F(TextsTest, ComputerPlayersTakeTheirRaceNamesInTheLanguage) {
  standin::Write_Lbx(dir.File("zstrings.lbx"), {Text_Block(Numbered("z", NUM_Z_STRINGS))});
  Load_Z_Strings();
  // The human's custom race name is kept. The computer player with race 4 takes its label, and
  // race 25 has no label, so that name stays as it was.
  player[0].objective = OBJECTIVE_HUMAN;
  player[0].race = 2;
  std::strcpy(player[0].race_name, "Custom");
  player[1].race = 4;
  player[2].race = 25;  // no label
  std::strcpy(player[2].race_name, "Kept");
  Set_Language_Race_Names();
  EXPECT_STREQ(player[0].race_name, "Custom");
  EXPECT_EQ(std::string(player[1].race_name), "z" + std::to_string(ZS_RACE_4));
  EXPECT_STREQ(player[2].race_name, "Kept");
}

class TemplateTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    // Ten stars and twenty planets set the ranges that the out-of-range tests step past.
    NUM_STARS = 10;
    planet_count = 20;
    std::strcpy(star[5].name, "Vega");
    std::strcpy(player[1].emperor_name, "Ona");
    std::strcpy(player[1].race_name, "Elthen");
    std::strcpy(player[2].emperor_name, "Borr");
    std::strcpy(player[2].race_name, "Brakkar");
    technology_applications[33].name = "Deflector";
    technology_applications[100].name = "Laser Beam";
    technology_fields[7].name = "Force Fields";
    // Planet 5 is the second planet of "Ceti".
    std::strcpy(star[3].name, "Ceti");
    // Star 3 lists planets 4 and 5 in its first orbits, and -1 marks an empty orbit. Planet 5 sits
    // in orbit 1, so the planet code shows it as Ceti II.
    const std::int16_t orbits[NUM_ORBITS] = {4, 5, -1, -1, -1};
    std::memcpy(star[3].planet, orbits, sizeof orbits);
    planet[4].star = planet[5].star = 3;
    planet[4].orbit = 0;
    planet[5].orbit = 1;
    // 35023 is shown as 3502.3, with the last digit after the separator.
    stardate = 35023;
  }
  // Copies the template into a zeroed 256-byte buffer and expands it in place. From the tests
  // below, a and b pick the players named by 0x80/0x86 and 0x84/0x87. s picks both the star for
  // 0x81 and the planet for 0x8A. n is printed by 0x82, t and u name the techs for 0x83 and 0x85,
  // and f names the field for 0x89.
  std::string Decode(std::string text, int a, int s, int t, int n, int b, int u, int f,
                     int max = 200) {
    char buffer[256] = {};
    std::strcpy(buffer, text.c_str());
    Decode_Text_Message(buffer, a, s, t, n, b, u, f, max);
    return buffer;
  }
};

TEST_F(TemplateTest, EveryControlCode) {
  EXPECT_EQ(Decode("\x80 of the \x86 greets \x84 of the \x87.", 1, -1, -1, -1, 2, -1, -1),
            "Ona of the Elthen greets Borr of the Brakkar.");
  EXPECT_EQ(Decode("\x81 and \x8A", -1, 5, -1, -1, -1, -1, -1), "Vega and Ceti II");
  EXPECT_EQ(Decode("n=\x82", -1, -1, -1, -42, -1, -1, -1), "n=-42");
  EXPECT_EQ(Decode("\x83/\x85", 1, -1, 33, -1, 2, 100, -1), "Deflector/Laser Beam");
  EXPECT_EQ(Decode("\x89!", -1, -1, -1, -1, -1, -1, 7), "Force Fields!");
  EXPECT_EQ(Decode("Date \x88", -1, -1, -1, -1, -1, -1, -1), "Date 3502.3");
  settings.language = LANGUAGE_GERMAN;
  // The German date uses a comma as its separator.
  EXPECT_EQ(Decode("Datum \x88", -1, -1, -1, -1, -1, -1, -1), "Datum 3502,3");
}

TEST_F(TemplateTest, OutOfRangeArgumentsExpandToNothing) {
  // Player 8 is past the players in use, so all four player codes expand to nothing.
  EXPECT_EQ(Decode("[\x80][\x84][\x86][\x87]", -1, -1, -1, -1, 8, -1, -1), "[][][][]");
  // Star 10 is beyond the stars; planet 10 is Vega's second.
  const std::int16_t orbits[NUM_ORBITS] = {11, 10, -1, -1, -1};
  std::memcpy(star[5].planet, orbits, sizeof orbits);
  planet[10].star = planet[11].star = 5;
  planet[10].orbit = 1;
  EXPECT_EQ(Decode("[\x81][\x8A]", -1, 10, -1, -1, -1, -1, -1), "[][Vega II]");
  // Planet 20 equals planet_count and expands to nothing.
  EXPECT_EQ(Decode("[\x8A]", -1, 20, -1, -1, -1, -1, -1), "[]");
  EXPECT_EQ(Decode("[\x83][\x85][\x89]", 0, -1, 212, -1, 0, -1, 83), "[][][]");
}

TEST_F(TemplateTest, WrappersPassTheirArguments) {
  // Captureless lambdas convert to plain function pointers, so each wrapper call with fixed
  // arguments can be passed as void(*)(char*).
  auto run = [](void (*fn)(char*), const char* text) {
    char buffer[200];
    std::strcpy(buffer, text);
    fn(buffer);
    return std::string(buffer);
  };
  EXPECT_EQ(run([](char* t) { Decode_Text_Name_And_Stat(t, 1, 7, 200); }, "\x80 \x82"), "Ona 7");
  EXPECT_EQ(run([](char* t) { Decode_Text_Name_And_System(t, 2, 5, 200); }, "\x84\x80 \x81"),
            "Borr Vega");
  // This wrapper gives no tech for 0x83, so that code expands to nothing and leaves the trailing
  // space.
  EXPECT_EQ(run([](char* t) { Decode_Text_Name_And_Other_Tech(t, 1, 2, 100, 200); },
                "\x80 \x84 \x85 \x83"),
            "Ona Borr Laser Beam ");
  EXPECT_EQ(run([](char* t) { Decode_Text_Name_Tech_And_Other_Tech(t, 1, 2, 33, 100, 200); },
                "\x83 \x85"),
            "Deflector Laser Beam");
  EXPECT_EQ(
      run([](char* t) { Decode_Text_Tech_And_Other_Name(t, 1, 33, 2, 200); }, "\x80 \x83 \x87"),
      "Ona Deflector Brakkar");
  // 0x82 prints -1 because this wrapper passes -1 for the number it does not take.
  EXPECT_EQ(run([](char* t) { Decode_Text_Field(t, 7, 200); }, "\x89\x82"), "Force Fields-1");
  EXPECT_EQ(run([](char* t) { Decode_Text_Year(t, 200); }, "\x88"), "3502.3");
  EXPECT_EQ(run([](char* t) { Decode_Text_System(t, 5, 200); }, "\x8A"), "Ceti II");
}

TEST_F(TemplateTest, ExpansionLimits) {
  // The result must stay below max - 1 characters.
  EXPECT_EQ(Decode(std::string(8, 'a'), -1, -1, -1, -1, -1, -1, -1, 10), "aaaaaaaa");
  EXPECT_FATAL(Decode(std::string(9, 'a'), -1, -1, -1, -1, -1, -1, -1, 10), 1,
               "Decode message too long \\(10\\)\\.");
  // The 200-byte work buffer is never overrun, whatever max says.
  std::string many;
  // Each 0x81 with s = 5 becomes "Vega", so 60 of them need 240 characters. That is past the
  // 200-byte work buffer, so the decode is fatal even with max 1000.
  for (int i = 0; i < 60; ++i) many += '\x81';
  EXPECT_FATAL(Decode(many, -1, 5, -1, -1, -1, -1, -1, 1000), 1, "Decode message too long");
}

class TextMessageTest : public GameTablesTest {
 protected:
  // Writes every text once per language, in order. Language 0 is the text as given, and each other
  // language appends '#' and its number. Every record is zero-filled and receives at most 100 text
  // bytes, so a 100-character text has no terminator in those bytes.
  void Write_Templates(const char* name, const std::vector<std::string>& texts) {
    std::vector<Bytes> entries;
    for (const std::string& t : texts) {
      for (int language = 0; language < NUM_LANGUAGES; ++language) {
        Bytes record(TEMPLATE_RECORD_SIZE, 0);
        std::string text = t;
        if (language != 0) text += '#' + std::to_string(language);
        std::memcpy(record.data(), text.data(), std::min<std::size_t>(text.size(), 100));
        entries.push_back(standin::Record_Entry(1, TEMPLATE_RECORD_SIZE, record.data()));
      }
    }
    standin::Write_Lbx(dir.File(name), entries);
  }
};

TEST_F(TextMessageTest, ReadsTheTemplateOfTheLanguage) {
  // The first file holds 80 templates. Message 82 is read from the second file as its index 2.
  Write_Templates("PELTEXT.LBX", Numbered("p", 80));
  Write_Templates("PELTEXT1.LBX", Numbered("r", 3));
  char out[100];
  Pel_Get_Text_Message(79, out, 100);
  EXPECT_STREQ(out, "p79");
  Pel_Get_Text_Message(82, out, 100);
  EXPECT_STREQ(out, "r2");
  // Spanish reads the records suffixed #3, and a language of 200 falls back to language 0.
  settings.language = LANGUAGE_SPANISH;
  Pel_Get_Text_Message(1, out, 100);
  EXPECT_STREQ(out, "p1#3");
  settings.language = 200;
  Pel_Get_Text_Message(1, out, 100);
  EXPECT_STREQ(out, "p1");
}

TEST_F(TextMessageTest, TemplateLengthLimits) {
  Write_Templates("PELTEXT.LBX",
                  {std::string(98, 'a'), std::string(99, 'b'), std::string(100, 'c'), "short"});
  char out[100];
  Get_Text_Message("PELTEXT.LBX", 0, out, 100);
  EXPECT_EQ(std::string(out), std::string(98, 'a'));
  // With max 100, a 99-character template is fatal, in line with the limit of max - 2 characters.
  EXPECT_FATAL(Get_Text_Message("PELTEXT.LBX", 1, out, 100), 1,
               "Message #1 in PELTEXT.LBX too long \\(99\\)\\.");
  // A record without a terminator measures 100.
  EXPECT_FATAL(Get_Text_Message("PELTEXT.LBX", 2, out, 100), 1,
               "Message #2 in PELTEXT.LBX too long \\(100\\)\\.");
  // "short" has 5 characters: max 6 is fatal and max 7 copies it.
  EXPECT_FATAL(Get_Text_Message("PELTEXT.LBX", 3, out, 6), 1, "too long \\(5\\)");
  Get_Text_Message("PELTEXT.LBX", 3, out, 7);
  EXPECT_STREQ(out, "short");
}

TEST_F(TextsTest, SpecialAbilityNamesSkipZeroRuns) {
  Bytes names = Text_Block({"Growth", "Farming"});
  // Inserting two zeros right after "Growth"'s terminator makes a run of three zeros. The loader
  // skips the run instead of taking empty names from it.
  names.insert(names.begin() + 7, {0, 0});
  // Eight one-byte entries come first, so the names are entry 8 of the archive.
  std::vector<Bytes> entries(8, Bytes{0});
  entries.push_back(names);
  standin::Write_Lbx(dir.File("RACESTUF.lbx"), entries);
  Load_Player_Special_Names();
  EXPECT_STREQ(special_ability_names[0], "Growth");
  EXPECT_STREQ(special_ability_names[1], "Farming");
  EXPECT_STREQ(special_ability_names[2], "");
  // Slots past the names read as empty, up to the last slot, 31.
  EXPECT_STREQ(special_ability_names[31], "");
}

}  // namespace
