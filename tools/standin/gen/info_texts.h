// Texts of "darotext.lbx" that the Info and Races screens read, given to
// the archive's writer by number.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace standin {

std::vector<std::pair<int, std::string>> Info_Daro_Texts();

}  // namespace standin
