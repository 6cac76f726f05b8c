// The stand-in names of the technology fields and applications, for the
// archives that show them (help records, application animations).
#pragma once

namespace standin {

const char* Standin_Field_Name(int field);
const char* Standin_Application_Name(int application);

}  // namespace standin
