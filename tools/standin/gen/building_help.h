// What each building does, as its help and its description in the
// build-queue popup say it: written from the building's own rules.
#pragma once
#include <array>

#include "game/model/techdata.h"

namespace standin {

// clang-format off
inline constexpr std::array<const char*, NUM_BUILDINGS> kBuildingHelp = {
    "",
    // 1
    "Conquered colonists and those of other races settle in faster, and the "
    "chance that the colony rebels is halved. Of use where conquered or mixed "
    "races live.",
    "Trains tanks for the colony's garrison, up to a quarter of its population "
    "(half for some races). Under governments that keep order by force, a "
    "garrison also raises the colony's morale.",
    "Mines the space around the star: enemy ships that enter the system to "
    "attack are struck by the net before the battle begins. One net serves the "
    "whole system.",
    "Evens out the planet's climate: more food per farmer, and more industry "
    "and research per colonist.",
    // 5
    "An early air filter: it does not lower the colony's pollution or change "
    "its output. An Atmospheric Filter built later takes its place and "
    "refunds its cost.",
    "The empire's finest research centre: the colony's research grows by 30 a "
    "turn.",
    "Machines help the workers: the colony's industry grows by 5, and by 1 more "
    "for every worker.",
    "A larger orbital station over the colony: it guards the system in battle "
    "and lets the colony build larger ships. It replaces a Star Base.",
    "The seat of the empire's government: without a capital, the colonies of "
    "most governments lose morale. Only one colony may hold it.",
    // 10
    "Speeds the growth of the colony's population.",
    "Founds a colony on another free planet of the star without a colony "
    "ship, and is used up doing so. Until then it cuts the colony's pollution "
    "to a quarter.",
    "Mines deep into the planet: the colony's industry grows by 15, and by 3 "
    "more for every worker.",
    "Cleans the planet's air completely: the colony makes no pollution at all. "
    "It replaces a Pollution Scrubber and a Waste Recycler and refunds them.",
    "Opens a gate to the other dimension: the empire's ships at the star reach "
    "the attackers' home world in a single turn.",
    // 15
    "Domes and living space: every race of the colony may grow two population "
    "units more.",
    "Turns the colony's spare industry into food.",
    "Turns a fertile world into a paradise, the best climate of all.",
    "Opens the galactic markets to the empire: every colony's money grows by "
    "half its taxes and special income. It is learnt, not built.",
    "A research complex: the colony's research grows by 15, and by 3 more for "
    "every scientist.",
    // 20
    "Games and entertainment: the colony's morale rises by 20%. Of no use "
    "under a unified government.",
    "Hydroponic gardens: the colony's food grows by 2 a turn.",
    "Trains marines for the colony's garrison and lets it build troop "
    "transports. Under governments that keep order by force, a garrison also "
    "raises the colony's morale.",
    "The strongest planetary shield: it turns away the heaviest fire in battle "
    "and replaces the weaker shields.",
    "A planetary shield of middle strength against fire in battle. It replaces "
    "the Radiation Shield.",
    // 25
    "Makes the planet's gravity comfortable for its colonists: heavy or light "
    "gravity no longer slows their work.",
    "Missile launchers on the ground that fire on enemy ships in the system.",
    "Beam batteries on the ground that fire on enemy ships in the system.",
    "The weakest planetary shield against fire in battle.",
    "A port for traders: the colony's money grows by its taxes and special "
    "income again.",
    // 30
    "A science institute: the colony's research grows by 10, and by 2 more for "
    "every scientist.",
    "Mind and spirit: the colony's morale rises by 30%. Of no use under a "
    "unified government.",
    "Recycles the colony's waste: its pollution is halved.",
    "Robots beside every colonist: the colony's industry grows by the number "
    "of its population units.",
    "Refines the planet's ores: the colony's industry grows with the planet's "
    "mineral wealth.",
    // 35
    "A research laboratory: the colony's research grows by 5, and by 1 more "
    "for every scientist.",
    "Robotic production lines: the colony's industry grows by 10, and by 2 "
    "more for every worker.",
    "Enriches the planet's soil: every farmer on the planet grows one more "
    "food.",
    "Trains crews: every ship built at the colony leaves with a crew one level "
    "better.",
    "A guild of merchants: the colony's money grows by half its taxes and "
    "special income.",
    // 40
    "A small orbital station over the colony: it guards the system in battle "
    "and lets the colony build ships larger than destroyers.",
    "The largest orbital station over the colony: it guards the system in "
    "battle. It replaces a Star Base and a Battlestation.",
    "A weapon on the planet that fires on enemy ships in the system; ship "
    "designs may mount it too.",
    "Farms deep under the surface: the colony's food grows by 4 a turn.",
    "Improves the planet's climate by one step, to a richer world.",
    // 45
    "Slows every other empire's ships on their way to the star: they cannot "
    "cross space at full speed to reach it.",
    "Controls the weather: more food per farmer.",
    "A garrison of fighters that defends the planet in battle.",
    "Builds a new planet out of an asteroid belt or a gas giant of the star.",
};
// clang-format on

}  // namespace standin
