// Leaving a post.
#include "game/model/leaders/posts.h"

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/colony/production.h"
#include "game/model/pending.h"

namespace {

bool Is_Player(int p) {
  return p >= 0 && p < MAX_PLAYERS;
}

// Clears the post's side of the link: the ship's officer field (when it names
// this leader, or any leader with every_officer) or the owner's leader byte
// at the star.
void Clear_Post(int leader, bool every_officer) {
  const s_leader& l = leaders[leader];
  if (l.kind == LEADER_SHIP_OFFICER) {
    if (l.location >= 0 && l.location < MAX_SHIPS &&
        (every_officer || ship[l.location].officer == leader)) {
      ship[l.location].officer = -1;
    }
  } else if (l.location >= 0 && l.location < MAX_STARS && Is_Player(l.owner) &&
             star[l.location].colony_leader[l.owner] == leader) {
    star[l.location].colony_leader[l.owner] = -1;
  }
}

}  // namespace

void Move_Officer_To_Pool(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return;
  s_leader& l = leaders[leader];
  if (l.status != LEADER_STATUS_MAROONED && l.location != -1) Clear_Post(leader, false);
  l.status = LEADER_STATUS_POOL;
  l.eta = 0;
  l.location = -1;
  if (l.kind == LEADER_COLONY_LEADER && Is_Player(l.owner)) Do_Player_Colony_Calculations(l.owner);
}

void Kill_Officer(int leader) {
  if (leader < 0 || leader >= NUM_LEADERS) return;
  s_leader& l = leaders[leader];
  if (l.location != -1) Clear_Post(leader, true);
  l.status = LEADER_STATUS_DEAD;
  l.eta = 0;
  l.location = -1;
  if (l.kind == LEADER_COLONY_LEADER && Is_Player(l.owner)) Do_Player_Colony_Calculations(l.owner);
}
