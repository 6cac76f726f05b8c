// Death tests of the fatal exit. The engine prints a failure on standard
// error and the word of a sound end on standard output; GoogleTest matches
// what the dying process wrote on standard error, so the statement runs
// with standard output sent there too.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace test {
inline void Stdout_To_Stderr() {
  std::fflush(stdout);
  ::dup2(2, 1);
}
}  // namespace test

// The statement ends the program with exit code `code`, having printed text
// that matches `regex` (a GoogleTest death-test regular expression).
#define EXPECT_FATAL(statement, code, regex) \
  EXPECT_EXIT(                               \
      {                                      \
        ::test::Stdout_To_Stderr();          \
        statement;                           \
      },                                     \
      ::testing::ExitedWithCode(code), regex)
