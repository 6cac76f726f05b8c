// Screens that run inside another (the research choice and the science room
// inside the reports, a video clip over whatever screen plays it): their
// numbers, past the screen loop's, and the one running now (-1 none), for
// scripts that wait for them.
#pragma once
#include <cstdint>

constexpr int INNER_SCREEN_TECH_SELECT = 100;
constexpr int INNER_SCREEN_SCIENCE_ROOM = 101;
constexpr int INNER_SCREEN_CLIP = 102;
constexpr int INNER_SCREEN_DIPLOMACY = 103;
constexpr int INNER_SCREEN_COUNCIL = 104;
constexpr int INNER_SCREEN_SCORE = 105;  // the score screen at a game's end
constexpr int INNER_SCREEN_NEWS = 106;
constexpr int INNER_SCREEN_ATTACKERS_ROOM = 107;
constexpr int INNER_SCREEN_DIPLOMACY_SYSTEMS = 108;  // the diplomacy star-system picker
constexpr int INNER_SCREEN_GROUND_COMBAT = 110;
constexpr int INNER_SCREEN_BATTLE = 111;         // the tactical battle screen
constexpr int INNER_SCREEN_SHIP_VIEW = 112;      // the ship data window
constexpr int INNER_SCREEN_BOARD = 113;          // the boarding popup
constexpr int INNER_SCREEN_BATTLE_REPORT = 119;  // the result of a battle fought on the screen
// The screens of a network game's set-up and waits.
constexpr int INNER_SCREEN_NET_WAIT = 114;        // the waiting screen with its chat line
constexpr int INNER_SCREEN_NET_GAMES = 115;       // the list of the network's games
constexpr int INNER_SCREEN_NET_EMPIRES = 116;     // the empire choice of a loaded game
constexpr int INNER_SCREEN_NET_INFO = 117;        // the information screens of the set-up
constexpr int INNER_SCREEN_RACE_SELECTION = 118;  // a human's race, name and banner
constexpr int INNER_SCREEN_TALK_REQUEST = 120;  // another human asks to talk: accept, refuse, wait
constexpr int INNER_SCREEN_MESSAGE = 121;       // a message box waiting for a click
extern std::int16_t running_inner_screen;
