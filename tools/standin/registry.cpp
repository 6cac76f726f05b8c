#include "tools/standin/registry.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <tuple>

#include "tools/standin/generator_name.h"

namespace standin {
namespace {

struct GenEntry {
  std::string_view name;  // the registration's literal
  int order;
  Generator fn;
};

std::vector<GenEntry>& Generators() {
  static std::vector<GenEntry> list;
  return list;
}

std::string& Running() {
  static std::string name;
  return name;
}

std::vector<ManifestRow>& Rows() {
  static std::vector<ManifestRow> rows;
  return rows;
}

// The areas whose rows are made by code, made when the manifest is first
// asked for rather than at every program's start. Each keeps its place
// among the listed rows: the rows listed before it.
struct Pending_Rows {
  std::size_t place;
  std::vector<ManifestRow> (*make)();
};
std::vector<Pending_Rows>& Pending() {
  static std::vector<Pending_Rows> pending;
  return pending;
}

std::vector<std::pair<std::string, ManifestCheck>>& Checks() {
  static std::vector<std::pair<std::string, ManifestCheck>> checks;
  return checks;
}

}  // namespace

GeneratorRegistration::GeneratorRegistration(const char* name, int order, Generator fn) {
  Generators().push_back({name, order, fn});
}

int Run_All_Generators(const std::string& outdir) {
  auto list = Generators();
  std::sort(list.begin(), list.end(), [](const GenEntry& a, const GenEntry& b) {
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
  for (const auto& g : list) {
    Running().assign(g.name);
    g.fn(outdir);
  }
  Running().clear();
  return static_cast<int>(list.size());
}

const std::string& Current_Generator() {
  return Running();
}

ManifestRegistration::ManifestRegistration(std::initializer_list<ManifestRow> rows) {
  Rows().insert(Rows().end(), rows.begin(), rows.end());
}

ManifestRegistration::ManifestRegistration(std::vector<ManifestRow> (*make)()) {
  Pending().push_back({Rows().size(), make});
}

const std::vector<ManifestRow>& Manifest() {
  std::vector<ManifestRow>& rows = Rows();
  // The last first, so that the places of those before it still hold.
  for (auto p = Pending().rbegin(); p != Pending().rend(); ++p) {
    std::vector<ManifestRow> made = p->make();
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(p->place),
                std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  }
  Pending().clear();
  return rows;
}

ManifestCheckRegistration::ManifestCheckRegistration(const char* name, ManifestCheck check) {
  Checks().emplace_back(name, std::move(check));
}

const std::vector<std::pair<std::string, ManifestCheck>>& Manifest_Checks() {
  return Checks();
}

}  // namespace standin
