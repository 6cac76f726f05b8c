// "HERODATA.LBX": the 67 leaders, weakest first, as the offer rules reach the
// later numbers only as the game goes on; "SKILDESC.LBX": the skill names and
// their help texts.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/model/leader.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_formats.h"

namespace standin {
namespace {

// Short names for the two leader kinds, so that each row of the table below fits on one line;
// Write_Leaders copies a row's kind unchanged into its record.
constexpr std::uint8_t kOfficer = LEADER_SHIP_OFFICER;
constexpr std::uint8_t kColony = LEADER_COLONY_LEADER;

// One leader as the table gives it. Write_Leaders turns each row into an s_leader: the strings are
// copied, the two lists of skill rows become bit masks through Mask_Of, and the technology list is
// written one byte per slot.
struct Leader_Row {
  const char* name;
  const char* epithet;
  std::uint8_t kind;
  // Copied into the record as is; down the table it never falls, going 0, 60, 150, 300 and then
  // 500 for the last row.
  std::int16_t experience;
  std::initializer_list<int> general;  // skill rows of the general group
  // A row written as SKILL_X + 1 names the skill_data row just after SKILL_X, so Mask_Of ORs in
  // that row's mask instead of SKILL_X's.
  std::initializer_list<int> special;  // skill rows of the leader's own group
  // Each value is cast to one byte when written, so it must lie in 0..255; no row here lists more
  // than two.
  std::initializer_list<int> techs;    // carried technology applications
};

// Leaders 41 and 52 get random skills at game start, 47 brings its
// government's technology, 65 comes with the hero ship and 66 is never
// offered; leaders 0..37 may be found marooned at a star.
// clang-format off
const Leader_Row kLeaders[NUM_LEADERS] = {
    {"Arlen Voss", "Steady", kOfficer, 0, {}, {SKILL_WEAPONRY}, {}},  // 0
    {"Toma Reyk", "", kColony, 0, {}, {SKILL_INSTRUCTOR}, {}},  // 1
    {"Dace Morrow", "Quiet", kOfficer, 0, {SKILL_TRADE}, {}, {}},  // 2
    {"Kell Anvar", "Rimward", kColony, 0, {}, {SKILL_FINANCE}, {}},  // 3
    {"Bram Oduya", "", kOfficer, 0, {SKILL_COMMAND}, {}, {}},  // 4
    {"Sorin Vale", "Patient", kColony, 0, {SKILL_TRADE}, {}, {}},  // 5
    {"Jaro Pell", "Bold", kOfficer, 0, {}, {SKILL_ENGINEER}, {}},  // 6
    {"Nils Harrow", "", kColony, 0, {}, {SKILL_SCIENCE}, {}},  // 7
    {"Quon Teel", "Careful", kOfficer, 0, {}, {SKILL_GALACTIC_LORE}, {}},  // 8
    {"Edric Stane", "Watchful", kColony, 0, {SKILL_TRADE}, {}, {}},  // 9
    {"Lyra Senn", "Bright", kOfficer, 0, {SKILL_ASSASSIN, SKILL_COMMAND}, {}, {}},  // 10
    {"Havel Crane", "", kColony, 0, {}, {SKILL_MORALE, SKILL_INSTRUCTOR}, {}},  // 11
    {"Mirek Dunn", "Diligent", kOfficer, 0, {}, {SKILL_NAVIGATOR, SKILL_SECURITY}, {}},  // 12
    {"Osric Vey", "Stern", kColony, 0, {SKILL_COMMAND}, {SKILL_NINTH_COLONY}, {}},  // 13
    {"Lodan Quill", "", kOfficer, 0, {SKILL_COMMANDO}, {SKILL_ORDNANCE}, {}},  // 14
    {"Perrin Ashe", "Keen", kColony, 0, {SKILL_COMMANDO}, {SKILL_NINTH_COLONY}, {}},  // 15
    {"Rusk Tavar", "Sly", kOfficer, 0, {}, {SKILL_FIGHTER_PILOT, SKILL_WEAPONRY}, {}},  // 16
    {"Corm Belid", "", kColony, 0, {SKILL_COMMANDO}, {SKILL_POLLUTION_CONTROL}, {}},  // 17
    {"Tavis Orne", "Loyal", kOfficer, 0, {SKILL_ASSASSIN}, {SKILL_SECURITY}, {}},  // 18
    {"Ulric Sand", "Swift", kColony, 0, {SKILL_FAMOUS}, {SKILL_INDUSTRY}, {}},  // 19
    {"Yorin Kest", "Wise", kOfficer, 0, {}, {SKILL_NAVIGATOR, SKILL_HELMSMAN}, {}},  // 20
    {"Fenn Ralo", "", kColony, 0, {SKILL_COMMANDO}, {SKILL_FARMING}, {}},  // 21
    {"Mira Calder", "Gentle", kOfficer, 0, {SKILL_COUNTER_SPYING}, {SKILL_GALACTIC_LORE}, {}},  // 22
    {"Garet Munz", "Fearless", kColony, 0, {}, {SKILL_INSTRUCTOR, SKILL_INDUSTRY}, {}},  // 23
    {"Iven Sollo", "", kOfficer, 0, {SKILL_DIPLOMAT}, {SKILL_SECURITY}, {}},  // 24
    {"Barro Kint", "Clever", kColony, 60, {SKILL_SPYING}, {SKILL_POLLUTION_CONTROL + 1}, {122}},  // 25
    {"Cassim Dray", "Grim", kOfficer, 60, {SKILL_SPYING + 1}, {SKILL_ENGINEER}, {31}},  // 26
    {"Halen Rusk", "Just", kColony, 60, {}, {SKILL_INSTRUCTOR, SKILL_POLLUTION_CONTROL + 1}, {121}},  // 27
    {"Doran Vake", "", kOfficer, 60, {SKILL_FAMOUS + 1}, {SKILL_FIGHTER_PILOT}, {155}},  // 28
    {"Emrik Tole", "Shrewd", kColony, 60, {SKILL_COUNTER_SPYING + 1, SKILL_TRADE}, {}, {157}},  // 29
    {"Falk Ardo", "Far-Seeing", kOfficer, 60, {SKILL_DIPLOMAT + 1}, {SKILL_HELMSMAN}, {87}},  // 30
    {"Gideon Hale", "Tireless", kColony, 60, {SKILL_TRADE, SKILL_SPYING + 1}, {}, {56}},  // 31
    {"Joss Merrin", "", kOfficer, 60, {SKILL_TRADE}, {SKILL_FIGHTER_PILOT + 1}, {104}},  // 32
    {"Kadir Venn", "Iron", kColony, 60, {SKILL_COUNTER_SPYING}, {SKILL_SCIENCE + 1}, {82}},  // 33
    {"Tessa Rhune", "Silver", kOfficer, 60, {SKILL_COMMANDO + 1, SKILL_TRADE}, {}, {119}},  // 34
    {"Loric Banne", "", kColony, 60, {SKILL_FAMOUS}, {SKILL_FARMING + 1}, {167}},  // 35
    {"Marek Fal", "Unbroken", kOfficer, 60, {SKILL_COMMAND}, {SKILL_ENGINEER + 1}, {69}},  // 36
    {"Ysolde Marr", "Radiant", kColony, 60, {SKILL_DIPLOMAT + 1}, {SKILL_GROWTH}, {27}},  // 37
    {"Nestor Quay", "Hammer", kOfficer, 60, {}, {SKILL_WEAPONRY, SKILL_ORDNANCE + 1}, {27}},  // 38
    {"Kara Velin", "Starborn", kColony, 60, {SKILL_COMMANDO}, {SKILL_INDUSTRY + 1}, {70}},  // 39
    {"Orrin Haldt", "Lucky", kOfficer, 150, {}, {SKILL_FIGHTER_PILOT, SKILL_HELMSMAN, SKILL_WEAPONRY + 1}, {149}},  // 40
    {"Pavo Strel", "Elder", kColony, 150, {SKILL_RESEARCH + 1}, {SKILL_MORALE, SKILL_SCIENCE}, {190}},  // 41
    {"Quill Marek", "Unyielding", kOfficer, 150, {}, {SKILL_ENGINEER, SKILL_NAVIGATOR, SKILL_FIGHTER_PILOT + 1}, {11}},  // 42
    {"Ralf Ivers", "Lion", kColony, 150, {SKILL_COMMANDO}, {SKILL_SCIENCE, SKILL_MORALE + 1}, {147}},  // 43
    {"Silas Thorn", "", kOfficer, 150, {SKILL_COUNTER_SPYING + 1}, {SKILL_FIGHTER_PILOT, SKILL_ORDNANCE}, {62}},  // 44
    {"Teodor Vask", "Magnificent", kColony, 150, {SKILL_COMMANDO}, {SKILL_MORALE + 1, SKILL_NINTH_COLONY}, {196}},  // 45
    {"Urban Kell", "Schemer", kOfficer, 150, {SKILL_FAMOUS}, {SKILL_ORDNANCE + 1, SKILL_HELMSMAN}, {196}},  // 46
    {"Varro Dent", "Lawgiver", kColony, 150, {SKILL_COMMAND + 1, SKILL_FAMOUS}, {SKILL_SCIENCE}, {124}},  // 47
    {"Wendel Ash", "Tempest", kOfficer, 150, {SKILL_ASSASSIN + 1}, {SKILL_HELMSMAN, SKILL_GALACTIC_LORE}, {17}},  // 48
    {"Xandro Pike", "Navigator", kColony, 150, {SKILL_FAMOUS}, {SKILL_SCIENCE, SKILL_NINTH_COLONY + 1}, {64}},  // 49
    {"Yusef Carro", "Builder", kOfficer, 150, {SKILL_ASSASSIN}, {SKILL_WEAPONRY, SKILL_SECURITY + 1}, {149}},  // 50
    {"Zeno Harl", "Victor", kColony, 150, {SKILL_ASSASSIN}, {SKILL_SCIENCE + 1, SKILL_POLLUTION_CONTROL}, {44}},  // 51
    {"Aldo Fenwick", "Wanderer", kOfficer, 150, {}, {SKILL_ENGINEER, SKILL_FIGHTER_PILOT, SKILL_WEAPONRY + 1}, {140}},  // 52
    {"Bastian Roe", "Shadow", kColony, 150, {SKILL_DIPLOMAT}, {SKILL_GROWTH, SKILL_INSTRUCTOR + 1}, {2}},  // 53
    {"Cyrus Vandt", "Mentor", kOfficer, 150, {SKILL_ASSASSIN, SKILL_SPYING + 1}, {SKILL_GALACTIC_LORE}, {185}},  // 54
    {"Dmitri Sorel", "Invincible", kColony, 300, {SKILL_SPYING, SKILL_ASSASSIN + 1}, {SKILL_INSTRUCTOR, SKILL_SCIENCE + 1}, {140, 36}},  // 55
    {"Evander Kole", "Great", kOfficer, 300, {SKILL_COMMANDO, SKILL_DIPLOMAT, SKILL_ASSASSIN + 1}, {SKILL_ORDNANCE + 1}, {12, 5}},  // 56
    {"Florin Jast", "Seer", kColony, 300, {SKILL_SPYING + 1}, {SKILL_NINTH_COLONY, SKILL_INDUSTRY, SKILL_POLLUTION_CONTROL + 1}, {112, 67}},  // 57
    {"Gunnar Bleak", "Conqueror", kOfficer, 300, {}, {SKILL_GALACTIC_LORE, SKILL_ORDNANCE, SKILL_SECURITY + 1, SKILL_NAVIGATOR + 1}, {206, 147}},  // 58
    {"Hektor Vale", "Legend", kColony, 300, {SKILL_TRADE}, {SKILL_NINTH_COLONY + 1, SKILL_INDUSTRY, SKILL_INSTRUCTOR + 1}, {185, 21}},  // 59
    {"Anya Dross", "Fair", kOfficer, 300, {}, {SKILL_NAVIGATOR + 1, SKILL_FIGHTER_PILOT, SKILL_ENGINEER, SKILL_WEAPONRY + 1}, {112, 6}},  // 60
    {"Idris Maun", "Storm", kColony, 300, {SKILL_COUNTER_SPYING}, {SKILL_SCIENCE + 1, SKILL_FARMING, SKILL_MORALE + 1}, {50, 46}},  // 61
    {"Jovan Teck", "Eternal", kOfficer, 300, {}, {SKILL_GALACTIC_LORE, SKILL_WEAPONRY + 1, SKILL_NAVIGATOR, SKILL_ENGINEER + 1}, {130, 4}},  // 62
    {"Konrad Ilse", "Titan", kColony, 300, {SKILL_ASSASSIN + 1}, {SKILL_FINANCE, SKILL_POLLUTION_CONTROL + 1, SKILL_INDUSTRY}, {130, 102}},  // 63
    {"Leander Cray", "Sovereign", kOfficer, 300, {SKILL_COMMANDO + 1}, {SKILL_NAVIGATOR + 1, SKILL_SECURITY, SKILL_HELMSMAN}, {137, 84}},  // 64
    {"Marius Kaan", "Avenger", kOfficer, 300, {SKILL_TRADE + 1}, {SKILL_GALACTIC_LORE + 1, SKILL_WEAPONRY + 1, SKILL_SECURITY, SKILL_FIGHTER_PILOT}, {}},  // 65
    {"Noel Verhoek", "Last", kOfficer, 500, {SKILL_COMMANDO + 1, SKILL_DIPLOMAT + 1, SKILL_COUNTER_SPYING}, {SKILL_ORDNANCE, SKILL_FIGHTER_PILOT + 1}, {83, 131}},  // 66
};
// clang-format on

std::uint32_t Mask_Of(std::initializer_list<int> rows) {
  // An empty list gives 0, and a row named twice adds nothing. For leader 10, {SKILL_ASSASSIN,
  // SKILL_COMMAND} gives skill_data[SKILL_ASSASSIN].mask | skill_data[SKILL_COMMAND].mask.
  std::uint32_t mask = 0;
  for (int row : rows) mask |= skill_data[row].mask;
  return mask;
}

// Builds one record per table row, in table order, so a leader's number is its row index. All of
// them go into HERODATA.LBX as a single record entry, entry 0.
void Write_Leaders(const std::string& outdir) {
  // Sized like kLeaders, so row i and record i share an index.
  std::vector<s_leader> records(NUM_LEADERS);
  for (int i = 0; i < NUM_LEADERS; ++i) {
    const Leader_Row& row = kLeaders[i];
    s_leader& l = records[i];
    // Zeroes the whole record first, so any field not set below reads as 0, including the unused
    // technology slots and the tails of the strings.
    std::memset(&l, 0, sizeof l);
    // Copies at most size - 1 characters, so the last byte keeps the zero from the memset and even
    // an over-long name stays terminated. A row with an empty epithet leaves that field all zero.
    std::strncpy(l.name, row.name, sizeof l.name - 1);
    std::strncpy(l.epithet, row.epithet, sizeof l.epithet - 1);
    l.kind = row.kind;
    l.experience = row.experience;
    l.general_skills = Mask_Of(row.general);
    l.special_skills = Mask_Of(row.special);
    // Technologies fill the slots from 0 in list order. Leader 55 gets 140 in slot 0 and 36 in
    // slot 1. A row with an empty list leaves every slot at its zero.
    int t = 0;
    for (int tech : row.techs) l.techs[t++] = static_cast<std::uint8_t>(tech);
    // Leader i is given picture i, so the table's order also fixes the portraits.
    l.portrait = static_cast<std::uint8_t>(i);
    // Every record starts with no location, no owner and the not-in-play status. Nothing in this
    // file places a leader.
    l.location = -1;
    l.status = LEADER_STATUS_NOT_IN_PLAY;
    l.owner = -1;
  }
  // The braces make a list of one entry, which is why the manifest below gives HERODATA.LBX the
  // range 0..0.
  Write_Lbx(outdir + "/HERODATA.LBX", {Record_Entry(records)});
}

// The skill pairs in table order: name and help text (a format with the
// leader's name and the bonus).
struct Skill_Text {
  // The name shown for the skill.
  const char* name;
  // A printf format taking the leader's name through %s and then the bonus through %d, in that
  // order.
  const char* help;
};
// One text per pair of skill rows, so the array has NUM_SKILL_ROWS / 2 elements. In texts such as
// "by %d%%." the %% prints a literal percent sign and is not a conversion.
const Skill_Text kSkillTexts[NUM_SKILL_ROWS / 2] = {
    {"Assassin", "%s sends killers after enemy spies; their chance grows by %d%%."},
    {"Commando", "%s leads boarding parties and ground troops: +%d to their strength."},
    {"Diplomat", "%s smooths the way with other empires: +%d to relations."},
    {"Engineer", "%s keeps the ship running; repairs and systems improve by %d%%."},
    {"Environmentalist", "%s cuts the pollution of the colonies by %d%%."},
    {"Famous", "%s draws other heroes to your empire; they ask %d BC less."},
    {"Farming", "%s raises the food of the farmers by %d%%."},
    {"Fighter Pilot", "%s trains the ship's fighter pilots: +%d to their attacks."},
    {"Finance", "%s raises the money of the colonies by %d%%."},
    {"Galactic Lore", "%s knows the galaxy; the ship's crew gains +%d."},
    {"Helmsman", "%s steers the ship in battle: +%d to its defence."},
    {"Instructor", "%s trains the crews at the star: +%d experience."},
    {"Industry", "%s raises the industry of the workers by %d%%."},
    {"Growth", "%s speeds the growth of the colonies by %d%%."},
    {"Wealth", "%s brings a fortune: +%d BC a turn."},
    {"Navigator", "%s finds faster routes: +%d to the fleet's speed."},
    {"Command", "%s commands fleets: +%d command points."},
    {"Ordnance", "%s improves the ship's missiles: +%d to their damage."},
    {"Research", "%s adds %d research points a turn."},
    {"Science", "%s raises the research of the scientists by %d%%."},
    {"Security", "%s guards the ship against boarders: +%d."},
    {"Morale", "%s lifts the morale of the colonies by %d%%."},
    {"Surveyor", "%s knows how to settle new worlds: +%d."},
    {"Spying", "%s improves your spies: +%d%%."},
    {"Counter Spying", "%s hunts enemy spies: +%d%%."},
    {"Trade", "%s raises the gains of trade by %d%%."},
    {"Weaponry", "%s trains the gunners: +%d to the ship's beam attacks."},
};

// Checks each help format, then gathers the names and the helps into two parallel lists with the
// same order. They become entry 0 and entry 1 of SKILDESC.LBX, with 38 and 255 as their record
// sizes.
void Write_Skill_Descriptions(const std::string& outdir) {
  std::vector<std::string> names;
  std::vector<std::string> helps;
  for (int i = 0; i < NUM_SKILL_ROWS / 2; ++i) {
    // Checks, before anything is written, that the help's conversions are exactly %s then %d, the
    // arguments it will be formatted with. The %% in texts like Farming's is not counted.
    Require_Conversions("SKILDESC", i, kSkillTexts[i].help, "%s%d");
    names.push_back(kSkillTexts[i].name);
    helps.push_back(kSkillTexts[i].help);
  }
  // Names first, then helps: the manifest's range 0..1 for SKILDESC.LBX counts these two entries.
  Write_Lbx(outdir + "/SKILDESC.LBX",
            {Text_Record_Entry(names, 38), Text_Record_Entry(helps, 255)});
}

// Neither archive reads the other, so the two writes could run in either order.
void Write_All(const std::string& outdir) {
  Write_Leaders(outdir);
  Write_Skill_Descriptions(outdir);
}

// Registers Write_All as the "leaders" generator, which receives the output directory.
GeneratorRegistration leaders_generator("leaders", 20, Write_All);

// Lists the entries that this file writes, by archive and range: HERODATA.LBX 0..0 and
// SKILDESC.LBX 0..1, both as record entries.
ManifestRegistration leaders_manifest({
    {"HERODATA.LBX", 0, 0, Kind::Records,
     "the 67 leader records (Init_Leaders, Load_Leader_Titles)"},
    {"SKILDESC.LBX", 0, 1, Kind::Records, "skill names and help texts of the leaders screen"},
});

}  // namespace
}  // namespace standin
