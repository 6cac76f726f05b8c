// Whole-degree angles (from +x toward +y, 0..359), table sine and cosine in
// 16.16 fixed point, and rotation. No floating point.
#pragma once
#include <cstdint>

extern const std::uint16_t angle_to_sin[90];
extern const std::uint8_t quotient_to_angle[128];

std::int16_t Get_Angle(std::int32_t dx, std::int32_t dy);
// length x sin(angle), rounded; any angle, negative lengths allowed.
std::int32_t Sin(std::int16_t angle, std::int32_t length);
std::int32_t Cos(std::int16_t angle, std::int32_t length);
void Rotate_Coordinates(std::int16_t angle, std::int32_t* x, std::int32_t* y);
