// A small empire for the build-queue and design-rule tests: the technology
// tables completed, the language's texts loaded, two players, one star with
// three planets and a colony of player 0 shown as the colony screens' colony,
// and ship records reserved for both players.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/empire/colony/colony_globals.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "tests/game/model/tables_fixture.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"

namespace empire_test {

// Governments whose byte leaves costs as they are.
constexpr std::int8_t kPlainGovernment = 2;
// Player 0's ships are records 0 .. 19, player 1's 20 .. 39.
constexpr int kShipsPerPlayer = 20;

class EmpireTest : public tables_test::GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    Write_Name_Archives();
    Init_Tech();
    Write_Texts();
    Load_Q_Strings();
    Load_Z_Strings();
    NUM_PLAYERS = 2;
    PLAYER_NUM = 0;
    stardate = 35012;
    for (int p = 0; p < 2; ++p) player[p].race_specials[0] = kPlainGovernment;
    Init_Ships_Array();
    for (int i = 0; i < 2 * kShipsPerPlayer; ++i)
      ship[i].owner = static_cast<std::int8_t>(i / kShipsPerPlayer);
    Init_Colonies_Array();
    NUM_STARS = 1;
    star[0].x = 100;
    star[0].y = 200;
    for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) star[0].planet[orbit] = -1;
    planet_count = 3;
    for (int p = 0; p < 3; ++p) {
      planet[p].colony = -1;
      planet[p].star = 0;
      planet[p].orbit = static_cast<std::uint8_t>(p);
      planet[p].type = 3;
      star[0].planet[p] = static_cast<std::int16_t>(p);
    }
    Init_Colony(0, 0, 0);
    planet[0].colony = 0;
    NUM_COLONIES = 1;
    colony[0].population = 10;
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[0].queue[i] = PRODUCT_EMPTY;
    Set_Colony_Globals(0);
  }

  // A warship design in a player's slot.
  void Put_Design(int p, int slot, const char* name, int hull) {
    s_ship_design& d = player[p].design[slot];
    d = s_ship_design{};
    std::snprintf(d.name, sizeof d.name, "%s", name);
    d.hull = static_cast<std::uint8_t>(hull);
    d.drive = 1;
    d.computer = 1;
    d.armor = 1;
    d.picture = static_cast<std::uint8_t>(hull * 8);
    d.weapon[0] = s_weapon_slot{1, 2, 2, 1, 0, 0};
  }

  void Set_Queue(std::vector<std::int16_t> codes) {
    codes.resize(COLONY_QUEUE_LEN, PRODUCT_EMPTY);
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) colony[0].queue[i] = codes[i];
  }
  std::vector<std::int16_t> Queue() const {
    std::vector<std::int16_t> q;
    for (int i = 0; i < COLONY_QUEUE_LEN; ++i) {
      const std::int16_t code = colony[0].queue[i];  // the record is packed
      q.push_back(code);
    }
    return q;
  }

 private:
  // The language's string tables and the first battle templates, with the
  // texts the stand-in set gives them.
  void Write_Texts() {
    std::vector<std::string> z(NUM_Z_STRINGS);
#define ZSTRING(index, id, conversions, text) z[index] = text;
#include "game/model/zstrings_table.h"
#undef ZSTRING
    std::vector<std::string> q(NUM_Q_STRINGS);
#define QSTRING(index, id, conversions, text) q[index] = text;
#include "game/model/qstrings_table.h"
#undef QSTRING
    std::vector<std::string> pel(10);
#define PELTEXT(number, id, text) \
  if ((number) < 10) pel[number] = text;
#include "game/model/peltext_table.h"
#undef PELTEXT
    standin::Write_Lbx(dir.File("zstrings.lbx"), {tables_test::Text_Block(z)});
    standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {tables_test::Text_Block(q)});
    std::vector<standin::Bytes> entries;
    for (const std::string& text : pel) {
      for (int language = 0; language < NUM_LANGUAGES; ++language) {
        entries.push_back(standin::Text_Record_Entry({text}, TEMPLATE_RECORD_SIZE));
      }
    }
    standin::Write_Lbx(dir.File("PELTEXT.LBX"), entries);
  }
};

}  // namespace empire_test
