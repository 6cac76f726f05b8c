// The stand-in data set is made by generators that register themselves, one
// per area of the game, and checked against a manifest of every archive entry
// the program reads, which each area also adds to.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace standin {

// Writes its archives (and other files) into outdir.
using Generator = void (*)(const std::string& outdir);

struct GeneratorRegistration {
  // Generators run in ascending order, then by name.
  GeneratorRegistration(const char* name, int order, Generator fn);
};

// Runs every registered generator; returns the number run.
int Run_All_Generators(const std::string& outdir);

// What a manifest row promises an entry holds. Each kind has a checker in the
// manifest test that loads the entry through the engine's own readers.
enum class Kind {
  Any,      // present and non-empty
  Records,  // a record entry (count, size, records)
  Picture,  // a picture the drawing code accepts
  Palette,  // a palette entry of the font archive
  Font,     // the font entry (entry 0 of a font archive)
  Wave,     // RIFF/WAVE PCM
  Stream,   // music entry with the 44-byte wave header
  Clip,     // a video clip: a file of its own (entry 0 stands for it), not an archive
  Text,     // text or string data
};

struct ManifestRow {
  std::string archive;  // file name as the program spells it
  int first_entry = 0;
  int last_entry = 0;  // inclusive
  Kind kind = Kind::Any;
  std::string note;  // what reads it
};

struct ManifestRegistration {
  ManifestRegistration(std::initializer_list<ManifestRow> rows);
  // Rows made by code (one per race or application), made when the manifest
  // is first asked for.
  explicit ManifestRegistration(std::vector<ManifestRow> (*make)());
};

const std::vector<ManifestRow>& Manifest();

// Extra checks an area can register for its own kinds or files (for instance
// a plain file like DODEDAZ.INI). Returns an empty string when all is well,
// else what is wrong.
using ManifestCheck = std::function<std::string(const std::string& outdir)>;
struct ManifestCheckRegistration {
  ManifestCheckRegistration(const char* name, ManifestCheck check);
};
const std::vector<std::pair<std::string, ManifestCheck>>& Manifest_Checks();

}  // namespace standin
