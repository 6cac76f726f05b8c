#include "tools/standin/registry.h"

#include <algorithm>
#include <tuple>

#include "tools/standin/generator_name.h"

namespace standin {
namespace {

struct GenEntry {
  std::string name;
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
    Running() = g.name;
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

ManifestRegistration::ManifestRegistration(const std::vector<ManifestRow>& rows) {
  Rows().insert(Rows().end(), rows.begin(), rows.end());
}

const std::vector<ManifestRow>& Manifest() {
  return Rows();
}

ManifestCheckRegistration::ManifestCheckRegistration(const char* name, ManifestCheck check) {
  Checks().emplace_back(name, std::move(check));
}

const std::vector<std::pair<std::string, ManifestCheck>>& Manifest_Checks() {
  return Checks();
}

}  // namespace standin
