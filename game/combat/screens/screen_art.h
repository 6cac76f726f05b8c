// The archives and entries of the colony battle screens (the ground combat,
// the landing and the troop popup), and the cached fetch of their pictures.
#pragma once
#include <cstdint>

// The centre of a screen's title.
constexpr int BATTLE_TITLE_X = 319, BATTLE_TITLE_Y = 10;

constexpr const char* COLGCBT_ARCHIVE = "COLGCBT.LBX";
constexpr const char* COLONY_ARCHIVE = "COLONY.LBX";
constexpr const char* COLONY2_ARCHIVE = "COLONY2.LBX";
constexpr const char* PLANETS_ARCHIVE = "PLANETS.LBX";
constexpr const char* RACEICON_ARCHIVE = "RACEICON.LBX";

// "COLGCBT.LBX": the soldiers of both sides and the two sets of tanks, one
// picture per unit state (free, dying, moving, firing, advancing; the hit
// state shows the moving picture), then the summary boxes' frames.
constexpr int COLGCBT_ATTACKER_SOLDIERS = 0;
constexpr int COLGCBT_DEFENDER_SOLDIERS = 5;
constexpr int COLGCBT_OLD_TANKS = 10;
constexpr int COLGCBT_NEW_TANKS = 15;
constexpr int COLGCBT_STATES = 5;
constexpr int COLGCBT_SCREEN_FRAME = 20;
constexpr int COLGCBT_SUMMARY_FRAME = 21;
constexpr int COLGCBT_ENTRIES = 22;

// "COLONY.LBX": the landing animation and the explosion of a unit that dies
// unshot.
constexpr int COLONY_LANDING_ANIMATION = 6;
constexpr int COLONY_EXPLOSION = 7;
// The landing animation's frames at which the pods' sounds change.
constexpr int LANDING_FIRST_POD_DESCENT = 1;
constexpr int LANDING_SECOND_POD_DESCENT = 2;
constexpr int LANDING_FIRST_POD_DOWN = 57;
constexpr int LANDING_SECOND_POD_DOWN = 62;
// The landing animation has frames for all its sounds.
constexpr int LANDING_MIN_FRAMES = LANDING_SECOND_POD_DOWN + 1;

// "COLONY2.LBX": the ground-combat screen's background.
constexpr int COLONY2_GROUND_BACKGROUND = 49;
// "PLANETS.LBX": the views of a planet, three per climate.
constexpr int PLANET_VIEWS_PER_CLIMATE = 3;

// The picture through the archive cache (fetched again at every use, since
// cached entries move); null when the archive or the entry is missing.
std::uint8_t* Combat_Screen_Picture(const char* archive, int entry);
