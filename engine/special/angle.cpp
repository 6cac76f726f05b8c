/*
 * Integer trigonometry in whole degrees built on two lookup tables. Get_Angle turns a vector into
 * a bearing from 0 to 359. Sin and Cos scale a length by a table entry read as a fraction of
 * 65536. Rotate_Coordinates turns a point about the origin. Each reduces its case to a table index
 * below 90 and treats exact quarter turns apart.
 */
#include "engine/special/angle.h"

#include <cstdlib>

// Indexed by whole degrees 0..89 only; callers map other angles onto this range and handle 90 and
// its multiples separately.
const std::uint16_t angle_to_sin[90] = {
    0,     1144,  2287,  3430,  4572,  5712,  6850,  7987,  9121,  10252, 11380, 12505, 13626,
    14742, 15855, 16962, 18064, 19161, 20252, 21336, 22415, 23486, 24550, 25607, 26656, 27697,
    28729, 29753, 30767, 31772, 32768, 33754, 34729, 35693, 36647, 37590, 38521, 39441, 40348,
    41243, 42126, 42995, 43852, 44695, 45525, 46341, 47143, 47930, 48703, 49461, 50203, 50931,
    51643, 52339, 53020, 53684, 54332, 54963, 55578, 56175, 56756, 57319, 57865, 58393, 58903,
    59396, 59870, 60326, 60764, 61183, 61584, 61966, 62328, 62672, 62997, 63303, 63589, 63856,
    64104, 64332, 64540, 64729, 64898, 65048, 65177, 65287, 65376, 65446, 65496, 65526,
};

// Indexed by 128 x smaller / larger of a vector's two legs, so the index is always 0..127.
const std::uint8_t quotient_to_angle[128] = {
    0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,   //
    7,  8,  8,  8,  9,  9,  10, 10, 11, 11, 11, 12, 12, 13, 13, 14,  //
    14, 14, 15, 15, 16, 16, 16, 17, 17, 18, 18, 18, 19, 19, 20, 20,  //
    20, 21, 21, 22, 22, 22, 23, 23, 24, 24, 24, 25, 25, 25, 26, 26,  //
    26, 27, 27, 27, 28, 28, 29, 29, 29, 30, 30, 30, 31, 31, 31, 32,  //
    32, 32, 32, 33, 33, 33, 34, 34, 34, 35, 35, 35, 36, 36, 36, 36,  //
    37, 37, 37, 38, 38, 38, 38, 39, 39, 39, 39, 40, 40, 40, 40, 41,  //
    41, 41, 41, 42, 42, 42, 42, 43, 43, 43, 43, 44, 44, 44, 44, 45,  //
};

namespace {

int Normalise(int angle) {
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
  return angle;
}

// entry x length / 65536, rounded; the product is kept whole so that long
// lengths do not wrap.
std::uint32_t Scale(std::uint32_t entry, std::uint32_t length) {
  return static_cast<std::uint32_t>((std::uint64_t{entry} * length + 0x8000u) >> 16);
}

// v / 65536 rounded to the nearest, halves away from zero.
std::int32_t Round_Fixed(std::int64_t v) {
  // Example: v = -98304 gives (98304 + 32768) >> 16 = 2, so -2.
  std::int64_t magnitude = ((v < 0 ? -v : v) + 0x8000) >> 16;
  return static_cast<std::int32_t>(v < 0 ? -magnitude : magnitude);
}

}  // namespace

std::int16_t Get_Angle(std::int32_t dx, std::int32_t dy) {
  if (dx == 0) return dy < 0 ? 270 : (dy > 0 ? 90 : 0);
  if (dy == 0) return dx < 0 ? 180 : 0;
  int base;
  std::uint32_t a, b;
  if (dx > 0 && dy > 0) {
    // Legs are negated through unsigned arithmetic so that INT32_MIN becomes 2^31 instead of
    // overflowing; in each quadrant a is the leg along the base direction and b the leg across it.
    base = 0, a = static_cast<std::uint32_t>(dx), b = static_cast<std::uint32_t>(dy);
  } else if (dx < 0 && dy > 0) {
    base = 90, a = static_cast<std::uint32_t>(dy), b = 0u - static_cast<std::uint32_t>(dx);
  } else if (dx < 0) {
    base = 180, a = 0u - static_cast<std::uint32_t>(dx), b = 0u - static_cast<std::uint32_t>(dy);
  } else {
    base = 270, a = 0u - static_cast<std::uint32_t>(dy), b = static_cast<std::uint32_t>(dx);
  }
  int angle;
  if (a == b) {
    // Example: dx = dy = -2 takes base 180 and angle 45, giving 225.
    angle = 45;
  } else if (a > b) {
    // The product is widened so b x 128 cannot wrap for legs near 2^31.
    angle = quotient_to_angle[static_cast<std::uint64_t>(b) * 128 / a];
  } else {
    angle = 90 - quotient_to_angle[static_cast<std::uint64_t>(a) * 128 / b];
  }
  int result = base + angle;
  // When base 270 meets a lookup of 0 in the steeper branch the sum is 360, folded to 0.
  return static_cast<std::int16_t>(result == 360 ? 0 : result);
}

std::int32_t Sin(std::int16_t angle, std::int32_t length) {
  int a = angle;
  std::uint32_t len = static_cast<std::uint32_t>(length);
  // A negative length is made positive and the angle turned half a circle, since -L sin(a) = L
  // sin(a + 180); Sin(90, -7) becomes length 7 at 270 and returns -7.
  if (length < 0) {
    len = 0u - len;
    a += 180;
  }
  a = Normalise(a);
  const std::uint16_t* t = angle_to_sin;
  if (a < 90) return static_cast<std::int32_t>(Scale(t[a], len));
  if (a == 90) return static_cast<std::int32_t>(len);
  if (a < 180) return static_cast<std::int32_t>(Scale(t[180 - a], len));
  if (a < 270) return -static_cast<std::int32_t>(Scale(t[a - 180], len));
  if (a == 270) return -static_cast<std::int32_t>(len);
  return -static_cast<std::int32_t>(Scale(t[360 - a], len));
}

std::int32_t Cos(std::int16_t angle, std::int32_t length) {
  return Sin(static_cast<std::int16_t>(angle + 90), length);
}

void Rotate_Coordinates(std::int16_t angle, std::int32_t* x, std::int32_t* y) {
  int a = Normalise(angle);
  std::int32_t x0 = *x, y0 = *y;
  // Quarter turns are exact swaps, and skipping the table for them keeps the indices below, such
  // as 90 - a, inside 1..89.
  switch (a) {
    case 0:
      return;
    case 90:
      *x = -y0, *y = x0;
      return;
    case 180:
      *x = -x0, *y = -y0;
      return;
    case 270:
      *x = y0, *y = -x0;
      return;
    default:
      break;
  }
  const std::uint16_t* t = angle_to_sin;
  std::int64_t s, c;
  if (a < 90) {
    s = t[a], c = t[90 - a];
  } else if (a < 180) {
    s = t[180 - a], c = -std::int64_t{t[a - 90]};
  } else if (a < 270) {
    s = -std::int64_t{t[a - 180]}, c = -std::int64_t{t[270 - a]};
  } else {
    s = -std::int64_t{t[360 - a]}, c = t[a - 270];
  }
  *x = Round_Fixed(x0 * c - y0 * s);
  *y = Round_Fixed(x0 * s + y0 * c);
}
