// What a product costs at a colony, how long it takes, what finishing it with
// money costs, and whether the colony may build it at all. Products are the
// build-queue codes of game/services/empire.h.
#pragma once
#include <cstdint>

// Cost in production points (buildings with their upgrade credit).
std::int32_t Colony_Product_Cost(int colony_index, std::int16_t product);
std::int32_t Colony_Current_Product_Cost(int colony_index);
// Turns to finish the head of the queue; -1 without net industry.
int Colony_N_Turns_To_Produce(int colony_index);
// The same for a product put at the head of the queue: the production stored
// stays with the colony whatever the head.
int Colony_N_Turns_To_Produce_Product(int colony_index, std::int16_t product);
// Money to finish a product now with `done` points already made: 2 a point
// above half the cost, 5 between a tenth and a half, 10 below a tenth.
std::int32_t Colony_Cost_To_Buy_Given_Product(int colony_index, std::int16_t product,
                                              std::int32_t done);
std::int32_t Colony_Cost_To_Buy_Product(int colony_index);
// Pays for the head of the queue from the treasury; the production bought is
// added to the stored production at the end of the turn.
void Colony_Buy_Outright(int colony_index);
bool Colony_Can_Afford_To_Buy_Product(int colony_index);
// The price of the empire's civilian ship of a type (500 colony ship, 100
// transport or outpost ship), reduced by its government.
std::int32_t Ship_Type_Cost_For_Player(int ship_type, int empire);

// Buildability results.
constexpr int CANNOT_BUILD = 0;
constexpr int CAN_BUILD = 1;
constexpr int CAN_BUILD_NO_USE = 2;  // allowed, but of no use now
int Colony_Can_Build_Product(int colony_index, std::int16_t product);
// A planet of type 1 or 2 in one of the star's orbits.
bool Star_Has_Asteroid_Or_Gas_Giant(int star_index);
// Without an asteroid belt or gas giant left at the star, building 48 leaves
// the queue of every colony in its orbits.
void Delete_Obsolete_Artifical_Planets_Under_Construction(int star_index);
