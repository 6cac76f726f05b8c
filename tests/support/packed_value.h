// A copy of a packed record's field for a check: the checks take their
// values by reference, and a reference cannot bind to a packed field.
//
//   EXPECT_EQ(testenv::Value(colony[0].population), 5);
#pragma once

namespace testenv {

template <typename T>
T Value(T v) {
  return v;
}

}  // namespace testenv
