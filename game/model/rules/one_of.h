// Whether a number is one of a set.
#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>

template <std::size_t N>
bool One_Of(const int (&set)[N], int v) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}
inline bool One_Of(std::initializer_list<int> set, int v) {
  return std::find(set.begin(), set.end(), v) != set.end();
}
