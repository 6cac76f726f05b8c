// The stand-in names of the technology fields and applications, for the
// archives that show them (help records, application animations).
#pragma once

namespace standin {

const char* Standin_Field_Name(int field);
const char* Standin_Application_Name(int application);
const char* Standin_Special_Name(int special);
const char* Standin_Shield_Name(int shield);
const char* Standin_Computer_Name(int computer);
const char* Standin_Weapon_Name(int weapon);
const char* Standin_Weapon_Description(int weapon);
const char* Standin_Hull_Name(int hull);

}  // namespace standin
