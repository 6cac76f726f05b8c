// The stand-in generator running, for the checks that tell who made what.
#pragma once
#include <string>

namespace standin {

// The name of the generator Run_All_Generators is running ("" between them).
const std::string& Current_Generator();

}  // namespace standin
