// "techname.lbx": the names of the technology fields, applications and
// components, one entry per language (each the English names) of 560 texts in
// the order the loader hands them out.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"
#include "tools/standin/gen/tech_names.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/ui_boxes.h"

namespace standin {
namespace {

// clang-format off
const char* const kFieldNames[] = {
    "Starting Knowledge", "Genetic Engineering", "Molecular Compression",
    "Advanced Construction", "Advanced Engineering", "Fusion Physics",
    "Political Science", "Force Field Theory", "Advanced Manufacturing",
    "Advanced Metallurgy", "Military Tactics", "Advanced Robotics",
    "Psychology", "Antimatter Physics", "Cybertronics",
    "Positronics", "Warp Theory", "Artificial Life",
    "Astro Biology", "Astro Construction", "Astro Engineering",
    "Capsule Construction", "Chemistry", "Cold Fusion",
    "Android Science", "Neural Networks", "Phase Fields",
    "Field Containment", "Electronics", "Engineering",
    "Evolutionary Genetics", "Beam Optics", "Cultural Studies",
    "Cybertechnics", "Advanced Biology", "Genetic Mutation",
    "Deflector Theory", "Energy Distribution", "Dimensional Physics",
    "Distortion Fields", "Interphased Physics", "Ion Physics",
    "Superscalar Construction", "Galactic Economics", "Macro Genetics",
    "Shield Harmonics", "Matter Conversion", "Nano Technology",
    "Dense Alloys", "Galactic Networking", "Molecular Control",
    "Gravity Studies", "Plasma Physics", "Molecular Manipulation",
    "Electromagnetic Refraction", "Nuclear Fission", "Optronics",
    "Physics", "Planetoid Construction", "Multi-Dimensional Physics",
    "Artificial Intelligence", "Multi-Phase Fields", "Robotics",
    "Servo Mechanics", "Planetary Barriers", "Subspace Physics",
    "Magneto Gravitics", "Tectonic Engineering", "Temporal Fields",
    "Quantum Fields", "Trans Genetics", "Subspace Fields",
    "Gravitic Fields", "Xeno Relations", "Forbidden Knowledge",
    "Hyper Biology", "Hyper Power", "Hyper Physics",
    "Hyper Construction", "Hyper Force Fields", "Hyper Chemistry",
    "Hyper Computers", "Hyper Sociology",
};
// Application names, indexed directly by application number through Standin_Application_Name, so
// each name's position must match its application index. Entry 0 is "None". The list ends with the
// same eight "Hyper" names that close kFieldNames. It is the second section of the techname block,
// right after the field names.
const char* const kApplicationNames[] = {
    "None", "Targeting Matrix", "Neutronium Armour",
    "Superscalar Studies", "Servo Studies", "Police Station",
    "Android Studies", "Android Studies II", "Android Studies III",
    "Deflector Studies", "Antimatter Bomb", "Antimatter Drive",
    "Proton Torpedo", "Tractor Beam", "Armour Barracks",
    "Orbital Mine Net", "Planet Constructor", "Assault Shuttle",
    "Climate Regulator", "Pollution Scrubber", "Augmented Engines",
    "Research Nexus", "Automated Factory", "Repair Drones",
    "Hover Tanks", "Cargo Expansion", "Tracking Computer",
    "Battlestation", "Mutagen Bomb", "Soil Enrichment",
    "Star Converter", "Interceptor", "Capital",
    "Light Deflector", "Deflector", "Heavy Deflector",
    "Barrier Field", "Aegis Field", "Cloaking Field",
    "Cloning Center", "Colony Base", "Cold Fusion Studies",
    "Imperial Doctrine", "Cybertronic Studies", "Cortex Computer",
    "Reflective Hull", "Optronics Studies", "Stellar Disruptor",
    "Plague Bomb", "Deep Core Mine", "Atmospheric Filter",
    "Deuterium Cells", "Dimensional Portal", "Displacement Field",
    "Particle Lance", "Doom Star Hulls", "Reinforced Frame",
    "Missile Scrambler", "Basic Computer", "Cybertronic Studies II",
    "Energy Absorber", "Habitat Domes", "Evolutionary Mutation",
    "Reserve Fuel Tanks", "Warhead Booster", "Collective Mind",
    "Light Fighter", "Fighter Garrison", "Food Replicators",
    "Fission Studies", "Fusion Beam", "Fusion Bomb",
    "Fusion Drive", "Fusion Rifles", "Gaia Transformer",
    "Galactic Exchange", "Research Complex", "Galactic Union",
    "Magnetic Cannon", "Ion Cannon", "Stasis Field",
    "Shield Capacitor", "Hardened Armour", "Heavy Fighter",
    "Evolution Studies", "Beam Focuser", "Recreation Center",
    "Hydroponic Farm", "Hyper Drive", "Energy Studies",
    "Beam Amplifier", "Distortion Studies", "Federal Charter",
    "Deflection Array", "Deflection Screen", "Void Drive",
    "Ion Drive", "Graviton Ray", "Iridium Cells",
    "Subspace Studies", "Laser Beam", "Laser Rifles",
    "Missile Jammer", "Marine Barracks", "Rail Gun",
    "Siege Cannon", "Fusion Missile", "Biology Studies",
    "Microlite Tooling", "Cold Fusion Studies II", "Oracle Computer",
    "Missile Interceptor", "Phase Shifter", "Molecular Studies",
    "Positronics Studies", "Neutron Blaster", "Refraction Studies",
    "Hypersteel Armour", "Neutronium Bomb", "Nuclear Bomb",
    "Fission Drive", "Nuclear Missile", "Tactical Computer",
    "Void Lance", "Personal Shields", "Jump Coils",
    "Stealth Field", "Plasma Beam", "Plasma Rifles",
    "Barrier Shield", "Flux Shield", "Gravity Generator",
    "Missile Base", "Ground Batteries", "Radiation Shield",
    "Spaceport", "Science Institute", "Phase Beam",
    "Phase Rifles", "Singularity Torpedo", "Gravity Wave",
    "Psionics Center", "Waste Recycler", "Battle Computer",
    "Powered Armour", "Hand Weapons", "Plasma Torpedo",
    "Evolution Studies II", "Plasma Web", "Antimatter Missile",
    "Scuttling Charge", "Sensor Array", "Robotic Workshop",
    "Reflection Field", "Ore Refinery", "Research Laboratory",
    "Robotic Factory", "Physics Studies", "Ship Laboratory",
    "Security Stations", "Distortion Studies II", "Shield Recharger",
    "Soil Enricher", "Military Academy", "Merchant Guild",
    "Warp Scrambler", "Star Charts", "Basic Fuel Cells",
    "Star Base", "Star Fortress", "Quantum Studies",
    "Tectonic Disruptor", "Sensor Shroud", "Containment Studies",
    "World Breaker", "Overload Coils", "Subspace Studies II",
    "Subspace Teleporter", "Subterranean Farms", "Capsule Studies",
    "Magneto Studies", "Magneto Studies II", "Biology Studies II",
    "Terraforming Station", "Thorium Cells", "Dimensional Lens",
    "Titan Hulls", "Steel Alloy Armour", "Gravity Projector",
    "Cold Fusion Studies III", "Transporters", "Titanium Plate Armour",
    "Troop Pods", "Artificial Life Studies", "Uridium Cells",
    "Cybertechnics Studies", "Warp Dissipator", "Warp Interdictor",
    "Weather Control Grid", "Missile Deflector Field", "Xeno Studies",
    "Quantum Armour", "Quantum Missile", "Duralloy Armour",
    "Hyper Biology", "Hyper Power", "Hyper Physics",
    "Hyper Construction", "Hyper Force Fields", "Hyper Chemistry",
    "Hyper Computers", "Hyper Sociology",
};
// Building names, with "None" at index 0. Write_Tech_Names appends them third, after the
// applications. No accessor in this file reads them, so they reach the game only through
// techname.lbx.
const char* const kBuildingNames[] = {
    "None", "Police Station", "Armour Barracks",
    "Orbital Mine Net", "Climate Regulator", "Pollution Scrubber",
    "Research Nexus", "Automated Factory", "Battlestation",
    "Capital", "Cloning Center", "Colony Base",
    "Deep Core Mine", "Atmospheric Filter", "Dimensional Portal",
    "Habitat Domes", "Food Replicators", "Gaia Transformer",
    "Galactic Exchange", "Research Complex", "Recreation Center",
    "Hydroponic Farm", "Marine Barracks", "Barrier Shield",
    "Flux Shield", "Gravity Generator", "Missile Base",
    "Ground Batteries", "Radiation Shield", "Spaceport",
    "Science Institute", "Psionics Center", "Waste Recycler",
    "Robotic Workshop", "Ore Refinery", "Research Laboratory",
    "Robotic Factory", "Soil Enricher", "Military Academy",
    "Merchant Guild", "Star Base", "Star Fortress",
    "World Breaker", "Subterranean Farms", "Terraforming Station",
    "Warp Interdictor", "Weather Control Grid", "Fighter Garrison",
    "Planet Constructor",
};
// Special names, starting from "None". They go fourth into the block. Standin_Special_Name also
// reads them through Name, so an index outside the array yields "" rather than a read past the
// end.
const char* const kSpecialNames[] = {
    "None", "Targeting Matrix", "Augmented Engines",
    "Repair Drones", "Cargo Expansion", "Tracking Computer",
    "Cloaking Field", "Reflective Hull", "Displacement Field",
    "Missile Scrambler", "Energy Absorber", "Reserve Fuel Tanks",
    "Warhead Booster", "Shield Capacitor", "Hardened Armour",
    "Beam Focuser", "Beam Amplifier", "Deflection Array",
    "Deflection Screen", "Missile Jammer", "Phase Shifter",
    "Missile Interceptor", "Jump Coils", "Stealth Field",
    "Scuttling Charge", "Sensor Array", "Reflection Field",
    "Reinforced Frame", "Ship Laboratory", "Security Stations",
    "Shield Recharger", "Sensor Shroud", "Overload Coils",
    "Subspace Teleporter", "Dimensional Lens", "Transporters",
    "Troop Pods", "Warp Dissipator", "Missile Deflector Field",
    "Amoeba Membrane",
};
// Armour names, "None" first. They appear only in the techname block, as its fifth section, and
// have no accessor here.
const char* const kArmorNames[] = {
    "None", "Steel Alloy", "Titanium Plate",
    "Duralloy", "Hypersteel", "Neutronium Plate",
    "Quantum Lattice",
};
// Shield names, "None" first. They are written into the block after the armours and are also
// served by Standin_Shield_Name.
const char* const kShieldNames[] = {
    "None", "Light Deflector", "Deflector",
    "Heavy Deflector", "Barrier Field", "Aegis Field",
};
// Weapon names. kWeaponDescriptions and kWeaponPlurals are indexed by the same weapon number and
// are asserted to the same length. A weapon added or moved here must be added or moved at the same
// position in both of those arrays.
const char* const kWeaponNames[] = {
    "None", "Rail Gun", "Magnetic Cannon",
    "Laser Beam", "Void Lance", "Fusion Beam",
    "Graviton Ray", "Ion Cannon", "Neutron Blaster",
    "Plasma Beam", "Particle Lance", "Stellar Disruptor",
    "Phase Beam", "Warp Scrambler", "Nuclear Missile",
    "Fusion Missile", "Antimatter Missile", "Quantum Missile",
    "Proton Torpedo", "Plasma Torpedo", "Singularity Torpedo",
    "Nuclear Bomb", "Fusion Bomb", "Antimatter Bomb",
    "Neutronium Bomb", "Plague Bomb", "Mutagen Bomb",
    "Siege Cannon", "Assault Shuttle", "Heavy Fighter",
    "Interceptor", "Light Fighter", "Tectonic Disruptor",
    "Tractor Beam", "Stasis Field", "Gravity Wave",
    "Plasma Web", "Star Converter", "World Breaker",
    "Gravity Projector", "Dragon Fire", "Dragon Claws",
    "Crystal Lance", "Hydra Venom", "Eel Lightning",
    "Amoeba Acid",
};
// Computer names, "None" first. They appear in the block after the weapons and are read by
// Standin_Computer_Name.
const char* const kComputerNames[] = {
    "None", "Basic Computer", "Tactical Computer",
    "Battle Computer", "Cortex Computer", "Oracle Computer",
};
// Drive names, "None" first. They appear only in the block, as its ninth section.
const char* const kDriveNames[] = {
    "None", "Fission Drive", "Fusion Drive",
    "Ion Drive", "Antimatter Drive", "Hyper Drive",
    "Void Drive",
};
// Unit names, "None" first. They appear only in the block, after the drives.
const char* const kUnitNames[] = {
    "None", "Militia", "Infantry",
    "Tanks",
};
// Fuel cell names, "None" first. They appear only in the block, after the units.
const char* const kFuelNames[] = {
    "None", "Basic Fuel Cells", "Deuterium Cells",
    "Iridium Cells", "Uridium Cells", "Thorium Cells",
};
// Modification names, indexed by modification number. Fill_Modification_Help also indexes this
// array, with record minus HELP_MODIFICATION_BASE, to get a help title. kModDescriptions and
// kModShortNames run parallel to it.
const char* const kModNames[] = {
    "None", "Heavy Mount", "Point Defense",
    "Armour Piercing", "Continuous", "No Range Loss",
    "Shield Piercing", "Auto Fire", "Enveloping",
    "Heavy Armour", "Fast", "Jammer Resistant",
    "Multiple Warheads", "Extended Range", "Overloaded",
};
// Modification descriptions. Write_Tech_Names never appends them, so they are not in techname.lbx.
// They only supply the body of a modification's help record.
const char* const kModDescriptions[] = {
    "No modification.", "Twice the damage at twice the cost and space.", "Half size and damage, fires at missiles.",
    "Halves the armour the shot meets.", "Fires on for the whole turn.", "Loses no damage over range.",
    "Passes through shields.", "Fires three times a turn.", "Strikes every side of the target.",
    "Armoured against point defence.", "Flies faster.", "Ignores jammers.",
    "Splits into several warheads.", "Reaches further.", "More damage, shorter life.",
};
// Each modification's second text is its short name, which a mount's line
// on the battle panel puts before the weapon's name.
const char* const kModShortNames[] = {
    "None", "Heavy", "PD",
    "Piercing", "Continuous", "No Range Loss",
    "Shield Piercing", "Auto Fire", "Enveloping",
    "Armoured", "Fast", "Jammer Resistant",
    "Multiple", "Extended Range", "Overloaded",
};
// Weapon descriptions, parallel to kWeaponNames. They are not written into techname.lbx and are
// reached only through Standin_Weapon_Description.
const char* const kWeaponDescriptions[] = {
    "No weapon.", "Beam, damage 6.", "Beam, damage 18.",
    "Beam, damage 1 to 4.", "Beam, damage 10 to 30.", "Beam, damage 2 to 6.",
    "Beam, damage 2 to 10.", "Beam, damage 3 to 15.", "Beam, damage 3 to 12.",
    "Beam, damage 5 to 20.", "Beam, damage 40.", "Beam, damage 50 to 100.",
    "Beam, damage 6 to 30.", "Special weapon, damage 4 to 32.", "Missile, damage 8.",
    "Missile, damage 14.", "Missile, damage 20.", "Missile, damage 30.",
    "Torpedo, damage 25.", "Torpedo, damage 40.", "Torpedo, damage 120.",
    "Bomb, damage 3 to 12.", "Bomb, damage 4 to 24.", "Bomb, damage 5 to 40.",
    "Bomb, damage 10 to 60.", "Bomb, damage 10.", "Bomb, damage 20.",
    "Beam, damage 100.", "Fighter.", "Fighter.",
    "Fighter.", "Fighter, damage 6 to 15.", "Special weapon.",
    "Special weapon.", "Special weapon, damage 1 to 4.", "Special weapon, damage 5 to 25.",
    "Special weapon, damage 2 to 24.", "Special weapon, damage 6 to 15.", "Special weapon, damage 400.",
    "Special weapon.", "Torpedo, damage 300.", "Beam, damage 5 to 10.",
    "Beam, damage 40 to 80.", "Beam, damage 60.", "Special weapon, damage 10 to 40.",
    "Special weapon, damage 25 to 50.",
};
// Each weapon's second text is its name for several of them.
const char* const kWeaponPlurals[] = {
    "None", "Rail Guns", "Magnetic Cannons",
    "Laser Beams", "Void Lances", "Fusion Beams",
    "Graviton Rays", "Ion Cannons", "Neutron Blasters",
    "Plasma Beams", "Particle Lances", "Stellar Disruptors",
    "Phase Beams", "Warp Scramblers", "Nuclear Missiles",
    "Fusion Missiles", "Antimatter Missiles", "Quantum Missiles",
    "Proton Torpedoes", "Plasma Torpedoes", "Singularity Torpedoes",
    "Nuclear Bombs", "Fusion Bombs", "Antimatter Bombs",
    "Neutronium Bombs", "Plague Bombs", "Mutagen Bombs",
    "Siege Cannons", "Assault Shuttles", "Heavy Fighters",
    "Interceptors", "Light Fighters", "Tectonic Disruptors",
    "Tractor Beams", "Stasis Fields", "Gravity Waves",
    "Plasma Webs", "Star Converters", "World Breakers",
    "Gravity Projectors", "Dragon Fire", "Dragon Claws",
    "Crystal Lances", "Hydra Venom", "Eel Lightning",
    "Amoeba Acid",
};
// Hull names. Unlike the other tables, index 0 is a real hull ("Frigate") rather than "None", so
// Standin_Hull_Name(0) returns "Frigate".
const char* const kHullNames[] = {
    "Frigate", "Destroyer", "Cruiser",
    "Battleship", "Titan", "Doom Star",
    "Star Base", "Battlestation", "Star Fortress",
};
// Each hull's second text is its name for several of them.
const char* const kHullDescriptions[] = {
    "Frigates", "Destroyers", "Cruisers",
    "Battleships", "Titans", "Doom Stars",
    "Star Bases", "Battlestations", "Star Fortresses",
};
// clang-format on

static_assert(std::size(kFieldNames) == NUM_TECH_FIELDS);
// Each check fails the build if a table's length drifts from the game's count. Because the
// sections are concatenated with nothing marking their boundaries, one missing name would shift
// every later section of the block by one text.
static_assert(std::size(kApplicationNames) == NUM_TECH_APPLICATIONS);
static_assert(std::size(kBuildingNames) == NUM_BUILDINGS);
static_assert(std::size(kSpecialNames) == NUM_SPECIALS);
static_assert(std::size(kArmorNames) == NUM_ARMORS);
static_assert(std::size(kShieldNames) == NUM_SHIELDS);
static_assert(std::size(kWeaponNames) == NUM_WEAPONS);
static_assert(std::size(kComputerNames) == NUM_COMPUTERS);
static_assert(std::size(kDriveNames) == NUM_DRIVES);
static_assert(std::size(kUnitNames) == NUM_UNITS);
static_assert(std::size(kFuelNames) == NUM_FUELS);
static_assert(std::size(kModNames) == NUM_WEAPON_MODS);
// The description arrays are never written into the block but are still checked. The help filler
// and Standin_Weapon_Description index them with the same numbers as the matching name arrays.
static_assert(std::size(kModDescriptions) == NUM_WEAPON_MODS);
static_assert(std::size(kModShortNames) == NUM_WEAPON_MODS);
static_assert(std::size(kWeaponDescriptions) == NUM_WEAPONS);
static_assert(std::size(kWeaponPlurals) == NUM_WEAPONS);
static_assert(std::size(kHullNames) == NUM_HULLS);
static_assert(std::size(kHullDescriptions) == NUM_HULLS);

// Appends every name of the array, each followed by one NUL, so an array of N names adds exactly N
// terminated strings. For example, kUnitNames adds "None\0Militia\0Infantry\0Tanks\0", which is
// 5+8+9+6 = 28 bytes.
template <std::size_t N>
void Append(std::string& block, const char* const (&names)[N]) {
  // Taking the array by reference gives the loop its declared length N, so no separate count can
  // fall out of step with the array.
  for (const char* name : names) {
    block += name;
    block += '\0';
  }
}

// Builds one NUL-separated block from sixteen tables. The order of the Append calls fixes where
// each section starts in the block. The modification short names and the weapon plurals follow the
// modification names rather than their own base tables. The hull plurals close the block.
void Write_Tech_Names(const std::string& outdir) {
  std::string block;
  Append(block, kFieldNames);
  Append(block, kApplicationNames);
  Append(block, kBuildingNames);
  Append(block, kSpecialNames);
  Append(block, kArmorNames);
  Append(block, kShieldNames);
  Append(block, kWeaponNames);
  Append(block, kComputerNames);
  Append(block, kDriveNames);
  Append(block, kUnitNames);
  Append(block, kFuelNames);
  Append(block, kModNames);
  Append(block, kModShortNames);
  Append(block, kWeaponPlurals);
  Append(block, kHullNames);
  Append(block, kHullDescriptions);
  // The block already ends with the NUL after the last hull plural, and no further terminator is
  // added. The entry is simply the bytes of the string.
  const Bytes entry(block.begin(), block.end());
  // The same English entry is copied NUM_LANGUAGES times, so entry l of the archive holds
  // identical text for every language l. This count matches the 0..NUM_LANGUAGES-1 range declared
  // in techname_manifest.
  Write_Lbx(outdir + "/techname.lbx", std::vector<Bytes>(NUM_LANGUAGES, entry));
}

// Static object that receives Write_Tech_Names together with the name "techname". It is the only
// reference to that function in this file.
GeneratorRegistration techname_generator("techname", 20, Write_Tech_Names);

// The weapon box's help for the modifications: the first record says what
// every modification does, and the box shows it before the one asked for,
// which says what that one does.
void Fill_Modification_Help(int record, s_help_entry& e) {
  // m is the modification number within the help records. Record HELP_MODIFICATION_BASE gives m =
  // 0, the general record. HELP_MODIFICATION_BASE + 3 gives m = 3, which is titled kModNames[3],
  // "Armour Piercing".
  const int m = record - HELP_MODIFICATION_BASE;
  // Records below the base or past MOD_LAST return without touching e. This lets the filler be
  // handed record numbers belonging to other help ranges.
  if (m < 0 || m > MOD_LAST) return;
  // Without this branch, m = 0 would show the table's "None" and "No modification." texts. Instead
  // it becomes the overview record that the box shows before the chosen modification's own record.
  if (m == 0) {
    // sizeof e.title bounds the write to the title field, so text longer than the field is cut
    // short and still ends in a NUL. The body below is bounded the same way.
    std::snprintf(e.title, sizeof e.title, "Modifications");
    std::snprintf(e.body, sizeof e.body,
                  "A modification changes how the chosen weapon fires. Click one to fit it, "
                  "and again to take it off; each changes the weapon's cost and the room it "
                  "takes.");
    return;
  }
  // Passing the name through "%s" keeps any '%' in a table text from being read as a conversion.
  std::snprintf(e.title, sizeof e.title, "%s", kModNames[m]);
  std::snprintf(e.body, sizeof e.body, "%s", kModDescriptions[m]);
}
// Static object that receives Fill_Modification_Help. It is the only reference to that filler
// here.
HelpRecordRegistration modification_help(Fill_Modification_Help);

// Declares entries 0 through NUM_LANGUAGES-1 of techname.lbx as text. This is the same entry count
// Write_Tech_Names writes, one per language.
ManifestRegistration techname_manifest({
    {"techname.lbx", 0, NUM_LANGUAGES - 1, Kind::Text,
     "560 technology and component names by language (Load_Tech_Names)"},
});

}  // namespace
// Bounds check against NUM_TECH_FIELDS: any field number outside 0..NUM_TECH_FIELDS-1, negative
// ones included, returns "" instead of indexing the array.
const char* Standin_Field_Name(int field) {
  return field >= 0 && field < NUM_TECH_FIELDS ? kFieldNames[field] : "";
}

// Same bounded lookup as the field names, checked against NUM_TECH_APPLICATIONS.
const char* Standin_Application_Name(int application) {
  return application >= 0 && application < NUM_TECH_APPLICATIONS ? kApplicationNames[application]
                                                                 : "";
}

namespace {
// Generic bounded lookup that takes its limit from the array's own type. For kShieldNames, N is 6,
// so k = 5 returns "Aegis Field" while k = 6 or k = -1 returns "".
template <std::size_t N>
const char* Name(const char* const (&names)[N], int k) {
  // Casting N to int keeps the upper comparison between two signed values, so a negative k is
  // rejected by the first test and never converted to a large unsigned number.
  return k >= 0 && k < static_cast<int>(N) ? names[k] : "";
}
}  // namespace

// The accessors below all go through Name. Each one's valid range is exactly its array's length,
// which the static_asserts tie to the game's counts.
const char* Standin_Special_Name(int special) {
  return Name(kSpecialNames, special);
}
const char* Standin_Shield_Name(int shield) {
  return Name(kShieldNames, shield);
}
const char* Standin_Computer_Name(int computer) {
  return Name(kComputerNames, computer);
}
// Uses the same weapon index as Standin_Weapon_Description, so a name and its description always
// come from the same row of the two parallel arrays.
const char* Standin_Weapon_Name(int weapon) {
  return Name(kWeaponNames, weapon);
}
const char* Standin_Weapon_Description(int weapon) {
  return Name(kWeaponDescriptions, weapon);
}
// Index 0 is "Frigate" here, because kHullNames has no "None" entry.
const char* Standin_Hull_Name(int hull) {
  return Name(kHullNames, hull);
}

}  // namespace standin
