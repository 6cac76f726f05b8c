// The rules shared by both queues, and the operations on a colony's stored
// queue used by the production pass, the colony screen and the computer
// players.
#include "game/empire/queue/build_queue.h"
#include "game/model/colony/colony_rules.h"
#include "game/model/gamedata.h"
#include "game/services/mainscreen.h"

namespace {

// The seven codes of a stored queue (the record is packed, so no pointer
// into it is taken).
struct Stored_Queue {
  std::int16_t code[COLONY_QUEUE_LEN];
  explicit Stored_Queue(const s_colony& c) {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) code[i] = c.queue[i];
  }
  void Store(s_colony& c) const {
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) c.queue[i] = code[i];
  }
};

bool Matches_Equal_Entry(int product) {
  switch (product) {
    case PRODUCT_DEFAULT_HEAD:
    case PRODUCT_HOUSING:
    case PRODUCT_ANDROID_FARMER:
    case PRODUCT_ANDROID_WORKER:
    case PRODUCT_ANDROID_SCIENTIST:
    case PRODUCT_SPY:
    case PRODUCT_REPEAT:
    case PRODUCT_FREIGHTERS:
      return true;
    default:
      return Is_Building_Product(product) || Is_Ship_Record_Product(product);
  }
}

}  // namespace

int Matching_Queue_Slot(const std::int16_t* queue, int product) {
  if (product >= ACTIVE_PROD_BASE) {
    const int position = product - ACTIVE_PROD_BASE;
    if (position >= COLONY_QUEUE_LEN || Is_Ship_Record_Product(queue[position])) return -1;
    return position;
  }
  if (!Matches_Equal_Entry(product)) return -1;
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (queue[i] == product) return i;
  }
  return -1;
}

void Squeeze_Queue(std::int16_t* queue, int position) {
  if (position < 0 || position >= COLONY_QUEUE_LEN) return;
  for (int pass = 0; pass < COLONY_QUEUE_LEN; ++pass) {
    for (int i = position; i < COLONY_QUEUE_LEN - 1; ++i) queue[i] = queue[i + 1];
    queue[COLONY_QUEUE_LEN - 1] = PRODUCT_EMPTY;
    if (queue[position] != PRODUCT_REPEAT) break;
  }
}

void Defragment_Codes(std::int16_t* queue) {
  // Every squeeze takes one entry out, so seven are always enough.
  for (int pass = 0; pass < COLONY_QUEUE_LEN; ++pass) {
    int hole = -1;
    for (int i = 0; i < COLONY_QUEUE_LEN && hole < 0; ++i) {
      if (queue[i] == PRODUCT_EMPTY) hole = i;
    }
    if (hole < 0) return;
    bool used_behind = false;
    for (int i = hole + 1; i < COLONY_QUEUE_LEN; ++i) used_behind |= queue[i] != PRODUCT_EMPTY;
    if (!used_behind) return;
    Squeeze_Queue(queue, hole);
  }
}

void Delete_Ship(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  // The freed record's officer goes back to the pool rather than staying
  // aboard a record the next ship takes.
  Kill_Ship(ship_index);
  ship[ship_index].officer = -1;
}

int N_Prods_In_Colony_Queue(int colony_index, std::int16_t product) {
  if (!colony_rules::Valid_Colony(colony_index)) return 0;
  int n = 0;
  for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
    if (colony[colony_index].queue[i] == product) ++n;
  }
  return n;
}

int First_Prod_Colony_Queue_Slot(int colony_index, std::int16_t product) {
  if (!colony_rules::Valid_Colony(colony_index)) return -1;
  const Stored_Queue q(colony[colony_index]);
  return Matching_Queue_Slot(q.code, product);
}

void Squish_Out_Colony_Queue_Slot(int colony_index, int position) {
  if (!colony_rules::Valid_Colony(colony_index)) return;
  Stored_Queue q(colony[colony_index]);
  Squeeze_Queue(q.code, position);
  q.Store(colony[colony_index]);
}

void Delete_From_Colony_Queue(int colony_index, int position) {
  if (!colony_rules::Valid_Colony(colony_index) || position < 0 || position >= COLONY_QUEUE_LEN)
    return;
  s_colony& c = colony[colony_index];
  const int code = c.queue[position];
  if (Is_Ship_Record_Product(code)) {
    // A ship being built or refitted goes with its entry, whoever owns the
    // colony now (a conquest hands it over before clearing the queue); a
    // stale code naming a ship in service leaves that ship alone.
    const s_ship& s = ship[Product_Ship(code)];
    if (s.status == SHIP_IN_QUEUE || s.status == SHIP_REFIT) Delete_Ship(Product_Ship(code));
  }
  Squish_Out_Colony_Queue_Slot(colony_index, position);
}

void Delete_Prod_From_Colony_Queue(int colony_index, std::int16_t product) {
  for (int n = 0; n < COLONY_QUEUE_LEN; ++n) {
    const int position = First_Prod_Colony_Queue_Slot(colony_index, product);
    if (position < 0) return;
    Delete_From_Colony_Queue(colony_index, position);
  }
}

void Clear_Colony_Queue(int colony_index) {
  for (int n = 0; n < COLONY_QUEUE_LEN; ++n) Delete_From_Colony_Queue(colony_index, 0);
}

void Defragment_Colony_Queue(int colony_index) {
  if (!colony_rules::Valid_Colony(colony_index)) return;
  Stored_Queue q(colony[colony_index]);
  Defragment_Codes(q.code);
  q.Store(colony[colony_index]);
}

void Fix_Colony_Queue(int colony_index) {
  if (!colony_rules::Valid_Colony(colony_index)) return;
  Defragment_Colony_Queue(colony_index);
  for (int n = 0; n < COLONY_QUEUE_LEN && colony[colony_index].queue[0] == PRODUCT_REPEAT; ++n) {
    Squish_Out_Colony_Queue_Slot(colony_index, 0);
  }
}
