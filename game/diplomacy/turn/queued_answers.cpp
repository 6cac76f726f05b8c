// The human's answers queued by scripted play and tests, taken before any
// is asked.
#include <deque>

#include "game/diplomacy/turn/talks.h"
#include "game/services/diplomacy.h"

namespace {
std::deque<int> human_answers;
}  // namespace

void Queue_Human_Answer(int answer) {
  human_answers.push_back(answer);
}
void Clear_Human_Answers() {
  human_answers.clear();
}
bool Take_Queued_Human_Answer(int* answer) {
  if (human_answers.empty()) return false;
  *answer = human_answers.front();
  human_answers.pop_front();
  return true;
}
