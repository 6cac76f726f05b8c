// What the research stand-ins label their pictures with.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The title lines of a race's room (scientists, spies or troopers): the
// race by its name over the people shown, in capitals.
std::vector<std::string> Room_Title_Lines(int race, const char* people);

}  // namespace standin
