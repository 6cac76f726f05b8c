// The history of every empire for the Info screen's graphs: once a turn the
// fleet strength, known technology, population and building costs of each
// empire are sampled into four rings of 350 one-byte samples, each series
// scaled by a divisor shared by all empires that only grows.
#pragma once
#include <cstdint>

// Fleet strength of one ship by hull size 0..5 (10 x 2^(hull + 1)).
inline constexpr std::uint32_t history_hull_strength[6] = {20, 40, 80, 160, 320, 640};
// A series value stored at most this large after scaling.
constexpr std::uint32_t HISTORY_MAX_SAMPLE = 250;

// New game: marker 2, ring index 0, every divisor 1.
void Daro_Init();
// Game defaults: the human's Info-screen buttons on the easier levels (the
// formatted-paragraph system is reset with the screens' defaults).
void Daro_Default();
// The end-of-turn sample of every empire.
void Record_History();
// The graph's first sample and (in count) how many there are: the turns
// played up to 350 from slot 0, then 350 from the ring index (the oldest).
std::int16_t Get_History_Params(std::int16_t* count);
