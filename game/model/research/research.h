// Research: the cost of a field, the chance of a breakthrough, the research
// step of a turn, and every technology gain with its immediate effects.
#pragma once
#include <cstdint>

// Fields whose every offered application comes with the field.
constexpr int NUM_GRAY_BOX_FIELDS = 6;
extern const std::int16_t gray_box_fields[NUM_GRAY_BOX_FIELDS];
// Each completion of a hyper-advanced field adds this to its next cost.
constexpr std::int32_t HYPER_FIELD_COST_STEP = 10000;

// Status bytes of fields and applications.
constexpr std::uint8_t TECH_KNOWN = 3;
constexpr std::uint8_t TECH_FIELD_OPEN = 2;  // the field of its line that can be researched now
constexpr std::uint8_t TECH_APP_OFFERED = 1;

// 0 for field 0 or below; the field's cost, plus the step for every time a
// hyper-advanced field was completed.
std::int32_t Player_Research_Cost(int player_index, int field);
// 0 when cost <= 0 or points <= cost; else the excess in per cent of the
// cost, 1..100.
std::int16_t Chance_For_Research_Breakthrough_Aux(std::int32_t points, std::int32_t cost);
// The chance of this turn's points against the field being researched.
std::int16_t Chance_For_Research_Breakthrough(int player_index);
// Estimated turns to a breakthrough: 0 when the field is known, -1 when no
// points are made and the accumulated points do not exceed the cost.
std::int16_t Player_N_Turns_Until_Research_Complete(int player_index);
bool Field_Is_Gray_Box(int field);
bool Player_May_Get_Tech_App(int player_index, int application);
// Records the total known technology cost of the empire.
void Compute_Player_Total_Known_Tech_Cost(int player_index);
// The research step of a turn: points accumulate, then a breakthrough roll.
void Check_For_Research_Breakthrough(int player_index);

// The single entry of every technology gain.
void Player_Gets_Tech_App(int player_index, int application);
// Completes a field (every offered application with all_apps, else by the
// race's rules).
void Give_Player_Field(int player_index, int field, bool all_apps);
// Moves the open field of a line along until one with an offered
// application (or a hyper-advanced field); with keep, a field that still
// offers one stays.
void Advance_Player_Field(int player_index, int field, bool keep);
// An uncreative race is offered one application of the field when it has
// none on offer.
void Ensure_Uncreative_Field_OK(int player_index, int field);
