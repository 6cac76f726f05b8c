// Records the game reads from a record entry of an archive, and the check
// that refuses an archive that cannot give them where the game can go on
// without what needed them: a player's own archive may hold fewer records
// than the game reads, or records of another size.
#pragma once
#include <cstdint>
#include <initializer_list>

// Records 0 .. count - 1 of size bytes read from a record entry.
struct s_record_need {
  const char* archive;
  std::int32_t entry;
  std::uint16_t count;
  std::uint16_t size;
};

// Whether every entry gives its records. The first that cannot is refused:
// a warning names the archive and the entry with what is wrong (the text
// its load would end the program with), and the answer is false.
bool Archives_Give(std::initializer_list<s_record_need> needs);
