// Technology field numbers that rules read by name, besides the government,
// unlinked and repeatable fields of the technology tables.
#pragma once

constexpr int FIELD_ADVANCED_ENGINEERING = 4;  // twice the computer's worth while gray
constexpr int FIELD_COLONY_SHIP = 23;          // open even to races that start with few fields
constexpr int FIELD_XENO_RELATIONS = 73;       // twice the computer's worth while gray
