// Weighted choices, shuffles and the fraction comparison.
#include "game/model/rules/choice.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/special/random.h"

namespace {

// The total at which the halving forms scale every weight down.
constexpr std::int32_t kHalvingTotal = 512;

// The running total of the halving forms: halves every weight and starts
// again while the total reaches 512.
template <typename T>
std::int32_t Halved_Total(T* weights, int n) {
  // The check runs on the partial sum, so summing stops at the first prefix that reaches 512.
  // Weights {300, 300} become {150, 150} with total 300. Repeated halving can turn a small weight
  // into 0, and a weight of 0 can no longer be chosen.
  for (;;) {
    std::int32_t sum = 0;
    bool halved = false;
    for (int i = 0; i < n; ++i) {
      sum += static_cast<std::int32_t>(weights[i]);
      if (sum >= kHalvingTotal) {
        for (int k = 0; k < n; ++k) weights[k] = static_cast<T>(weights[k] / 2);
        halved = true;
        break;
      }
    }
    if (!halved) return sum;
  }
}

template <typename T>
std::int16_t Halving_Choice(T* weights, int n) {
  if (n <= 0) return 0;
  const std::int32_t total = Halved_Total(weights, n);
  if (total <= 0) return 0;
  // Draws run 1..total and index 0 takes the first weights[0] of them: weights {2, 3} give index 0
  // for draws 1 and 2, and index 1 for draws 3 to 5.
  std::int32_t r = static_cast<std::int32_t>(Random(static_cast<std::uint32_t>(total))) -
                   static_cast<std::int32_t>(weights[0]);
  int i = 0;
  // Stopping at n − 1 keeps the index in range even if the remaining draw is not used up.
  while (r > 0 && i < n - 1) {
    ++i;
    r -= static_cast<std::int32_t>(weights[i]);
  }
  return static_cast<std::int16_t>(i);
}

template <typename T>
std::int16_t Spread_Best(T* weights, int n, int spread) {
  // Zero weights get no spread, but when every weight is 0 the answer is still index 0. On a tie
  // the lowest index wins, because the comparison is strict.
  if (n <= 0) return 0;
  for (int i = 0; i < n; ++i) {
    if (weights[i] != 0) {
      weights[i] =
          static_cast<T>(weights[i] + static_cast<T>(Random(static_cast<std::uint32_t>(spread))));
    }
  }
  int best = 0;
  for (int i = 1; i < n; ++i) {
    if (weights[i] > weights[best]) best = i;
  }
  return static_cast<std::int16_t>(best);
}

template <typename T>
std::int16_t Plain_Choice(const T* weights, int n) {
  std::uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += weights[i];
  // The sum is unsigned 32-bit. Weights {0, 2, 3}: draw 1 skips index 0 and stops at 1; draw 3
  // skips 0 and 1 (leaving 1) and stops at 2.
  if (sum == 0) return -1;
  std::uint32_t r = Random(sum);
  int i = 0;
  while (i < n - 1 && weights[i] < r) {
    r -= weights[i];
    ++i;
  }
  return static_cast<std::int16_t>(i);
}

template <typename T>
void Typed_Shuffle(T* values, int n) {
  for (int i = 0; i < n; ++i) {
    // j runs i..n−1 (one draw of 1..n−i per element), so each element swaps with itself or a later
    // one; the last element always swaps with itself, yet still costs a draw.
    const int j = i + static_cast<int>(Random(static_cast<std::uint32_t>(n - i))) - 1;
    std::swap(values[i], values[j]);
  }
}

}  // namespace

std::int16_t Get_Weighted_Choice(std::uint16_t* weights, int n) {
  return Halving_Choice(weights, n);
}

std::int16_t Get_Weighted_Choice_Long(std::int32_t* weights, int n) {
  return Halving_Choice(weights, n);
}

std::int16_t Get_Weighted_Best_Choice(std::uint16_t* weights, int n, int spread) {
  return Spread_Best(weights, n, spread);
}

std::int16_t Get_Weighted_Choice_Best_Long(std::int32_t* weights, int n, int spread) {
  return Spread_Best(weights, n, spread);
}

std::int16_t Get_Weighted_Choice_Char(const std::uint8_t* weights, int n) {
  return Plain_Choice(weights, n);
}

std::int16_t Get_Weighted_Choice_Short(const std::uint16_t* weights, int n) {
  return Plain_Choice(weights, n);
}

std::int16_t Get_Weighted_Choice_Int(const std::uint32_t* weights, int n) {
  return Plain_Choice(weights, n);
}

void Shuffle_Char(std::uint8_t* values, int n) {
  Typed_Shuffle(values, n);
}

void Shuffle_Sint(std::int16_t* values, int n) {
  Typed_Shuffle(values, n);
}

void Shuffle_Int(std::int32_t* values, int n) {
  Typed_Shuffle(values, n);
}

// Sizes 1, 2 and 4 go to the typed forms, which make the same draws in the same order as the byte
// loop below.
void Shuffle(void* values, std::size_t element_size, int n) {
  switch (element_size) {
    case 1:
      Shuffle_Char(static_cast<std::uint8_t*>(values), n);
      return;
    case 2:
      Shuffle_Sint(static_cast<std::int16_t*>(values), n);
      return;
    case 4:
      Shuffle_Int(static_cast<std::int32_t*>(values), n);
      return;
    default:
      break;
  }
  auto* bytes = static_cast<std::uint8_t*>(values);
  for (int i = 0; i < n; ++i) {
    const int j = i + static_cast<int>(Random(static_cast<std::uint32_t>(n - i))) - 1;
    // The draw has already been made, so skipping the self-swap leaves the draw count equal to the
    // typed forms.
    if (j == i) continue;
    // Exchanged in place, byte by byte: elements of any size.
    std::swap_ranges(bytes + i * element_size, bytes + (i + 1) * element_size,
                     bytes + j * element_size);
  }
}

// Compares by continued fractions: equal integer parts are stripped, and for fractions below 1 the
// reciprocals are compared with the answer reversed. For 1/3 against 2/5, the quotients are 3 and
// 2, so the answer is −1. For 7/2 against 10/3, both integer parts are 3; this leaves 1/2 against
// 1/3, whose reciprocal quotients are 2 and 3, so the answer is 1.
int Compare_Ratios(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  if (b == 0 || d == 0) return 0;
  for (;;) {
    // a/b is 0 here: equal to c/d only when c is 0 as well.
    if (a == 0) return c > 0 ? -1 : 0;
    if (c == 0) return 1;
    if (a < b) {
      // a/b is below 1 and c/d is not.
      if (c >= d) return -1;
      const std::uint32_t q1 = b / a, q2 = d / c;
      if (q1 > q2) return -1;
      if (q1 < q2) return 1;
      // The remainders of the reciprocals, sides exchanged.
      const std::uint32_t na = d % c, nb = c, nc = b % a, nd = a;
      a = na;
      b = nb;
      c = nc;
      d = nd;
    } else {
      if (c < d) return 1;
      const std::uint32_t q1 = a / b, q2 = c / d;
      if (q2 > q1) return -1;
      if (q2 < q1) return 1;
      a %= b;
      c %= d;
    }
  }
}
