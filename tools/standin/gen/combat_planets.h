// The owner's lights on a battle's planet: a picture whose palette block
// holds the lights' colours for a banner colour and planet size.
#pragma once
#include "tools/standin/lbx_writer.h"

namespace standin {

Bytes Combat_Planet_Lights(int banner, int size);

}  // namespace standin
