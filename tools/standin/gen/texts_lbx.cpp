// The English text tables: the main message table "QESTRNGS.LBX", the
// language string table "zstrings.lbx", the module string block
// "lstring0.lbx" and the templates "PELTEXT.LBX" and "PELTEXT1.LBX", each
// written from the source table the loader takes its index constants from.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/model/string_ids.h"
#include "game/model/text_rows.h"
#include "game/model/texts.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_formats.h"

namespace standin {
namespace {

const s_text_row kPelTexts[] = {
#define PELTEXT(number, id, text) {number, "", text},
#include "game/model/peltext_table.h"
#undef PELTEXT
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// count strings by index, unlisted ones empty, each checked for its
// conversions; NUL-separated.
std::string Indexed_Block(const char* table, const s_text_row* rows, std::size_t n_rows,
                          int count) {
  std::vector<std::string> texts(count);
  for (std::size_t i = 0; i < n_rows; ++i) {
    Require_Conversions(table, rows[i].index, rows[i].text, rows[i].conversions);
    texts.at(rows[i].index) = rows[i].text;
  }
  std::string block;
  for (const std::string& t : texts) {
    block += t;
    block += '\0';
  }
  return block;
}

Bytes To_Bytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

void Write_Text_Tables(const std::string& outdir) {
  const std::string z =
      Indexed_Block("zstrings", z_string_rows, std::size(z_string_rows), NUM_Z_STRINGS);
  if (z.size() > static_cast<std::size_t>(Z_STRINGS_SIZE)) Fail("zstrings: table too large");
  Write_Lbx(outdir + "/zstrings.lbx", {To_Bytes(z)});

  const std::string q =
      Indexed_Block("QESTRNGS", q_string_rows, std::size(q_string_rows), NUM_Q_STRINGS);
  if (q.size() > static_cast<std::size_t>(Q_STRINGS_SIZE)) Fail("QESTRNGS: table too large");
  Write_Lbx(outdir + "/QESTRNGS.LBX", {To_Bytes(q)});

  std::string l;
  for (std::size_t i = 0; i < std::size(module_string_rows); ++i) {
    Require_Conversions("lstring0", static_cast<int>(i), module_string_rows[i].text,
                        module_string_rows[i].conversions);
    l += module_string_rows[i].text;
    l += '\0';
  }
  if (l.size() >= static_cast<std::size_t>(LUMO_STRINGS_SIZE)) Fail("lstring0: block too large");
  Write_Lbx(outdir + "/lstring0.lbx", {To_Bytes(l)});

  // Templates: message n of language l is entry n x 6 + l, one 100-byte
  // record; every language gets the English text.
  std::vector<std::string> pel(NUM_PELTEXT_MESSAGES + NUM_PELTEXT1_MESSAGES);
  for (const s_text_row& r : kPelTexts) {
    if (std::string(r.text).size() >= TEMPLATE_RECORD_SIZE - 1) Fail("PELTEXT: template too long");
    pel.at(r.index) = r.text;
  }
  auto write_templates = [&](const std::string& name, int first, int count) {
    std::vector<Bytes> entries;
    for (int n = 0; n < count; ++n) {
      for (int language = 0; language < NUM_LANGUAGES; ++language) {
        entries.push_back(Text_Record_Entry({pel[first + n]}, TEMPLATE_RECORD_SIZE));
      }
    }
    Write_Lbx(outdir + "/" + name, entries);
  };
  write_templates("PELTEXT.LBX", 0, NUM_PELTEXT_MESSAGES);
  write_templates("PELTEXT1.LBX", NUM_PELTEXT_MESSAGES, NUM_PELTEXT1_MESSAGES);
}

GeneratorRegistration texts_generator("texts", 20, Write_Text_Tables);

ManifestRegistration texts_manifest({
    {"QESTRNGS.LBX", 0, 0, Kind::Text, "the main message table (Load_Q_Strings)"},
    {"zstrings.lbx", 0, 0, Kind::Text, "the language string table (Load_Z_Strings)"},
    {"lstring0.lbx", 0, 0, Kind::Text, "the module string block (Load_Lumo_Strings)"},
    {"PELTEXT.LBX", 0, NUM_PELTEXT_MESSAGES* NUM_LANGUAGES - 1, Kind::Records,
     "battle and race-pick templates 0..79 (Pel_Get_Text_Message)"},
    {"PELTEXT1.LBX", 0, NUM_PELTEXT1_MESSAGES* NUM_LANGUAGES - 1, Kind::Records,
     "battle templates 80..119 (Pel_Get_Text_Message)"},
});

}  // namespace
}  // namespace standin
