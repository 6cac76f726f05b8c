// The sneak-attack plan a computer empire keeps against a human: the
// planet to strike, the victim and the statement its ambassador makes when
// the attack comes.
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"

void Plan_Sneak_Attack(int i, int j, int planet_index, int statement) {
  if (!diplo::Valid(i) || !diplo::Valid(j)) return;
  player[i].sneak_attack_target = static_cast<std::int16_t>(planet_index);
  player[i].sneak_victim = static_cast<std::int8_t>(j);
  player[i].sneak_statement = static_cast<std::uint8_t>(statement);
}

void Clear_Threat_Turn(int a, int b) {
  if (!diplo::Valid(a) || !diplo::Valid(b)) return;
  player[a].turns_since_threat[b] = 0;
  player[b].turns_since_threat[a] = 0;
}
