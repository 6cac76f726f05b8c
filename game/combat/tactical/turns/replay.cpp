// A battle fought, then fought again from its log on the game as it stood
// before: the check that a battle's log alone reproduces it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/combat/tactical/tactical.h"
#include "game/model/savegame.h"

std::int16_t Tactical_Combat_Replay_Checked(std::int16_t* attackers, int n_attackers,
                                            std::int16_t* defenders, int n_defenders,
                                            int star_index, int colony_index, int ai_retreat,
                                            std::int32_t* mismatches) {
  // The battle sorts the lists it is given: the replay gets them as they came.
  const std::vector<std::int16_t> attacking(attackers, attackers + std::max(0, n_attackers));
  const std::vector<std::int16_t> defending(
      defenders, defenders + (defenders != nullptr ? std::max(0, n_defenders) : 0));
  std::vector<std::uint8_t> before(SAVE_GAME_SIZE), fought(SAVE_GAME_SIZE),
      replayed(SAVE_GAME_SIZE);
  Build_Save_Image(before.data(), "");
  const std::int16_t result = Tactical_Combat(attackers, n_attackers, defenders, n_defenders,
                                              star_index, colony_index, ai_retreat);
  const std::vector<s_tactical_action> log = tactical_log;
  const std::uint32_t battle = Tactical_Battle_Digest();
  Build_Save_Image(fought.data(), "");

  Restore_Game_Image(before.data());
  std::copy(attacking.begin(), attacking.end(), attackers);
  std::copy(defending.begin(), defending.end(), defenders);
  const Tactical_Commander commander = tactical_commander;
  tactical_commander = nullptr;
  tactical_script = log;
  tactical_script_next = 0;
  const std::int16_t again = Tactical_Combat(attackers, n_attackers, defenders, n_defenders,
                                             star_index, colony_index, ai_retreat);
  tactical_script.clear();
  tactical_script_next = 0;
  tactical_commander = commander;
  Build_Save_Image(replayed.data(), "");
  if (again != result || Tactical_Battle_Digest() != battle || tactical_log.size() != log.size() ||
      replayed != fought) {
    if (mismatches != nullptr) ++*mismatches;
  }
  return again;
}
