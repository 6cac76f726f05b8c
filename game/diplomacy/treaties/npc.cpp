// The computer empires' diplomacy among themselves, once a turn: grudges
// over expansion, offences counted, treaties signed and honoured, wars
// declared, peace made or an empire surrendered, technologies swapped.
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/events/events.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "game/model/surrender/surrender.h"
#include "game/model/techdata.h"

namespace {

using namespace diplo;

constexpr int MIN_PACT_ATTITUDE = -30;
constexpr int ALLIANCE_SCORE = 200;
constexpr int PACT_SCORE = 100;
constexpr int RESEARCH_SCORE = 110;
constexpr int TRADE_SCORE = 80;
constexpr int TRIBUTE_SCORE = 150;
constexpr int SURRENDER_TURN = 150;
constexpr int SURRENDER_LIMIT = 26;
constexpr int FIELD_COST_APP_KIND = 39;
constexpr int FASTER_DRIVES_FLUX = 1;
constexpr int NO_KIND = 0;
constexpr int KIND_CANDIDATE = 1;
constexpr int KIND_RETALIATION = 2;
constexpr int KIND_AT_WAR = 3;

int Difficulty_Setting() {
  return settings.difficulty;
}

bool Computer(int p) {
  return Valid(p) && !Is_Human(p);
}

// Caps the stored personality at PERSONALITY_BETRAYED before it is used as an index into
// personality_relation_modifiers.
int Raw_Personality(int p) {
  return std::min<int>(player[p].personality, PERSONALITY_BETRAYED);
}

int Prm_Raw(int p) {
  return personality_relation_modifiers[Raw_Personality(p)];
}

// Offences are clamped to 0..255 to fit the byte and mirrored so both empires hold the same count.
void Add_Offences(int i, int j, int amount) {
  const int v = std::clamp(player[i].offences[j] + amount, 0, 255);
  player[i].offences[j] = static_cast<std::uint8_t>(v);
  player[j].offences[i] = player[i].offences[j];
}

// A side treaty between two computers is set directly: no goodwill and no
// fresh agreement; the agreement's yield grows on from where it stands.
void Set_Side_Treaty(int i, int j, std::uint8_t (s_player::*field)[MAX_PLAYERS]) {
  (player[i].*field)[j] = 1;
  (player[j].*field)[i] = 1;
}

}  // namespace

// Runs on even turns only. A computer i with more large colonies than 3*(galaxy_size+1) may lose
// relations with each computer j that has large colonies and is neither allied nor at peace with
// i, on one draw in four.
void NPC_Diplomacy_Buildup_Penalties() {
  if (Turn() % 2 != 0) return;
  const int s = settings.galaxy_size;
  const int d = Difficulty_Setting();
  for (int i = Players() - 1; i >= 0; --i) {
    if (!Computer(i)) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      if (j == i || !Computer(j)) continue;
      const int bi = player[i].large_colonies;
      const int bj = player[j].large_colonies;
      const int sj = player[j].treaty[i];
      if (bj <= 0 || sj == TREATY_ALLIANCE || sj == TREATY_PEACE || bi <= 3 * (s + 1)) continue;
      if (R(4) != 1) continue;
      // The excess over the threshold, divided by s+6-d (at least 1), sizes the drop. For example,
      // with s = 1, d = 2 and bi = 11 there is an excess of 5 and a divisor of 5, so x = -1.
      // Integer division then makes y 0 for R(4) of 1 or 2 and -4 for 3 or 4, so the change is 0
      // or -2.
      const int x = -(bi - 3 * (s + 1)) / std::max(s + 6 - d, 1);
      const int y = R(4) * x / 3 * 4;
      Change_Relations(y / 2, i, j, REASON_EXPANSION, 0, 0);
    }
  }
}

// Works on each computer pair's remembered worst event. A positive amount lowers offences by one
// with a chance of 2*amount percent; a negative one raises them by w. When the draw fails, the
// reason is cleared, so the event is retested every turn until then.
void NPC_Threats() {
  for (int i = Players() - 1; i >= 0; --i) {
    if (!Computer(i)) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      if (j == i || !Computer(j)) continue;
      s_player& a = player[i];
      const int amount = a.worst_amount[j];
      if (amount == 0 || a.worst_reason[j] == 0 || amount == WORST_EVENT_REMEMBERED) continue;
      const int s = a.treaty[j];
      const bool agreement = s == TREATY_NON_AGGRESSION || s == TREATY_ALLIANCE ||
                             s == TREATY_PEACE || a.trade_treaty[j] != 0 ||
                             a.research_treaty[j] != 0 || Pays_Tribute(i, j);
      // Any treaty, side treaty, or tribute paid from i to j doubles the weight.
      const int w = agreement ? 2 : 1;
      if (amount > 0) {
        if (R(100) < 2 * amount) {
          Add_Offences(i, j, -1);
        } else {
          a.worst_reason[j] = 0;
        }
      } else {
        const int c =
            personality_threat_modifiers[Get_Player_Diplomacy_Personality(i, j)] - 2 * amount;
        // With an agreement in place, two offences are always added. Otherwise the chance is the
        // personality's threat modifier plus twice the event's size.
        if (R(100) < c || w == 2) {
          Add_Offences(i, j, w);
        } else {
          a.worst_reason[j] = 0;
        }
      }
    }
  }
}

// An ally i joins each of j's wars against an empire it has met, has in range and isn't fighting
// yet. A human target gets the alliance-war relation marker. Because allys_enemy is overwritten
// each time, only the last target is kept.
void Honor_Alliances(int i, int j) {
  if (!Valid(i) || !Valid(j) || player[i].treaty[j] != TREATY_ALLIANCE) return;
  for (int k = 0; k < Players(); ++k) {
    if (k == i || !At_War(j, k) || At_War(i, k)) continue;
    if (player[i].contact[k] != 1 || player[i].in_range[k] != 1) continue;
    if (Is_Human(k)) Change_Relations(RELATION_MARKER, k, i, REASON_ALLIANCE_WAR, 0, 0);
    player[i].allys_enemy[j] = static_cast<std::uint8_t>(k);
    Declare_War(i, k);
  }
}

// A computer allied with two computers that are at war with each other breaks its treaties with
// both. Only partners numbered above i are checked.
void Eliminate_NPC_Treaty_Conflicts() {
  for (int i = Players() - 1; i >= 0; --i) {
    if (!Computer(i)) continue;
    for (int j = Players() - 1; j > i; --j) {
      if (!Computer(j)) continue;
      for (int k = Players() - 1; k > i; --k) {
        if (k == j || !At_War(j, k)) continue;
        if (player[i].treaty[j] == TREATY_ALLIANCE && player[i].treaty[k] == TREATY_ALLIANCE) {
          Break_Treaties(i, j);
          Break_Treaties(i, k);
        }
      }
    }
  }
}

void NPC_To_NPC_Treaty_Negotiations() {
  const int d = Difficulty_Setting();
  for (int i = Players() - 1; i >= 0; --i) {
    // Every computer empire, eliminated or not: one without colonies has
    // contact with nobody, but its chance is drawn all the same.
    if (!Computer(i) || Repulsive(i)) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      if (j == i || !Computer(j) || Repulsive(j)) continue;
      // For each ordered pair, talks happen with a chance of 1 in 250 - 40*d (1 in 130 at d = 3),
      // and only with contact.
      if (R(250 - 40 * d) != 1 || player[i].contact[j] != 1) continue;
      s_player& a = player[i];
      if (!At_War(i, j) && a.attitude[ATTITUDE_PACT][j] >= MIN_PACT_ATTITUDE) {
        // b is the base goodwill: good faith plus relation, bonuses for existing treaties, and
        // bonuses for wars against third parties and for j's offences with them.
        std::int64_t b = a.good_faith[j] + a.relation[j];
        if (a.treaty[j] == TREATY_NON_AGGRESSION) b += 20;
        if (a.treaty[j] == TREATY_ALLIANCE) b += 40;
        if (a.trade_treaty[j] != 0) b += 10;
        if (a.research_treaty[j] != 0) b += 10;
        int wh = 0;
        int wc = 0;
        for (int k = 0; k < Players(); ++k) {
          if (k == i || k == j) continue;
          if (At_War(i, k)) b += 10;
          if (At_War(j, k)) b += 20;
          if (player[j].offences[k] > 0) b += 5;
          // wh counts the wars either side fights against humans and wc those against computers,
          // so each k can count twice.
          for (const int side : {j, i}) {
            if (!At_War(side, k)) continue;
            if (Is_Human(k)) {
              ++wh;
            } else {
              ++wc;
            }
          }
        }
        // At 200, q upgrades a pact to an alliance, but only if neither side fights a computer. At
        // 100 it signs a pact where none or no alliance exists. An alliance can therefore only
        // follow a pact.
        const std::int64_t q =
            a.attitude[ATTITUDE_PACT][j] + R(100) + b + 50 * wh + Prm_Raw(j) + Prm_Raw(i);
        if (q >= ALLIANCE_SCORE && a.treaty[j] == TREATY_NON_AGGRESSION && wc == 0) {
          Start_Treaty(i, j, TREATY_ALLIANCE);
        } else if (q >= PACT_SCORE && a.treaty[j] != TREATY_NON_AGGRESSION &&
                   a.treaty[j] != TREATY_ALLIANCE) {
          Start_Treaty(i, j, TREATY_NON_AGGRESSION);
        }
        // u uses the agreement attitude. Research is tried first, so at most one side treaty is
        // signed per talk; trade is signed when u is over 80 and research wasn't signed this time.
        const std::int64_t u = R(100) + b + a.attitude[ATTITUDE_AGREEMENT][j] + Prm_Raw(j);
        if (u > RESEARCH_SCORE && a.research_treaty[j] == 0) {
          Set_Side_Treaty(i, j, &s_player::research_treaty);
        } else if (u > TRADE_SCORE && a.trade_treaty[j] == 0) {
          Set_Side_Treaty(i, j, &s_player::trade_treaty);
        }
        const std::int64_t w = a.attitude[ATTITUDE_PACT][j] + R(100) + b + Prm_Raw(j) + Prm_Raw(i);
        // No tribute while either of the pair already pays the other.
        if (w > TRIBUTE_SCORE && Fleet_Strength_Comparison(i, j) < 100 &&
            a.money_income < player[j].money_income && !Pays_Tribute(i, j) && !Pays_Tribute(j, i) &&
            R(20) <= d + 1) {
          Start_Tribute_Treaty(i, j, R(2));
          Change_Relations(R(3) + 3, i, j, REASON_TRIBUTE_GOODWILL, 0, 0);
        }
      }
      // Alliances are honoured and diplomat modifiers adjusted three times for every pair that
      // passed the draw and the contact check, whatever the talks produced.
      Honor_Alliances(i, j);
      for (int n = 0; n < 3; ++n) Adjust_Diplomat_Modifiers(i, j);
    }
  }
  // Runs after all talks, so conflicting alliances formed this turn are broken in the same turn.
  Eliminate_NPC_Treaty_Conflicts();
}

// kind[] marks each other empire as at war, a retaliation target or a war candidate. Retaliation
// wars are declared at once. Then one candidate is picked at random, but only if i fights no
// graceless empire and has no sneak attack pending.
void NPC_Declarations_Of_War() {
  const int d = Difficulty_Setting();
  const int n_players = std::max(Players(), 1);
  for (int i = Players() - 1; i >= 0; --i) {
    if (!Computer(i) || !Alive(i)) continue;
    // During a hyperspace flux, only empires with faster drives act.
    const int flux = Event_Check_Hyperspace_Flux() ? 1 : 0;
    if (flux != 0 &&
        !(flux == FASTER_DRIVES_FLUX && player[i].race_specials[RACE_TRAIT_FASTER_DRIVES] == 1)) {
      continue;
    }
    s_player& a = player[i];
    int kind[MAX_PLAYERS] = {};
    const auto target = [i](int k) { return k != i && Computer(k) && Alive(k); };
    const auto graceless = [&a](int k) { return a.grace[k] < 1; };
    const auto near = [&a](int k) { return a.contact[k] == 1 && a.in_range[k] == 1; };
    for (int k = 0; k < Players(); ++k) {
      if (target(k) && At_War(i, k) && a.contact[k] == 1) kind[k] = KIND_AT_WAR;
    }
    if (Raw_Personality(i) == 3) {
      for (int k = Players() - 1; k >= 0; --k) {
        if (!target(k) || a.in_range[k] != 1 || !graceless(k) || kind[k] != NO_KIND) continue;
        // This personality makes any in-range computer it outguns a candidate, with a chance of 1
        // in 30*(d*d+1), which is 1 in 150 at d = 2.
        if (Fleet_Strength_Comparison(i, k) >= 100 && R(30 * (d * d + 1)) == 1) {
          kind[k] = KIND_CANDIDATE;
        }
      }
    }
    for (int k = 0; k < Players(); ++k) {
      if (!target(k) || !near(k) || !graceless(k) || kind[k] != NO_KIND) continue;
      // The stardate rotation considers one target index per turn. For example, with 6 players on
      // stardate 14, only k = 2 is considered.
      if (Fleet_Strength_Comparison(i, k) < 100 || stardate % n_players != k) continue;
      // The chance grows as the relation falls below -5. For example, a relation of -55 at d = 2
      // gives 50/5 = 10%.
      if (R(100) <= (-a.relation[k] - 5) / (2 * d + 1)) kind[k] = KIND_CANDIDATE;
    }
    // famine_turns is a percent chance that every outgunned neighbour becomes a candidate.
    if (R(100) < a.famine_turns) {
      for (int k = 0; k < Players(); ++k) {
        if (!target(k) || !near(k) || !graceless(k) || kind[k] != NO_KIND) continue;
        if (Fleet_Strength_Comparison(i, k) >= 100) kind[k] = KIND_CANDIDATE;
      }
    }
    for (int k = 0; k < Players(); ++k) {
      if (target(k) && near(k) && graceless(k) && kind[k] == NO_KIND && a.war_damage[k] > 0) {
        kind[k] = KIND_RETALIATION;
      }
    }
    // Any empire already at war with a living human is unmarked, including retaliation and at-war
    // marks.
    for (int h = 0; h < Players(); ++h) {
      if (h == i || !Is_Human(h) || !Alive(h)) continue;
      for (int k = 0; k < Players(); ++k) {
        if (At_War(h, k)) kind[k] = NO_KIND;
      }
    }
    // t is the fleet ratio i needs against k: 125 + 25*d + R(200) plus three times the personality
    // modifier. Treaties and tribute raise it, and each human near k whose fleet ratio over i
    // exceeds 100 lowers it by that ratio.
    for (int k = 0; k < Players(); ++k) {
      if (!target(k) || a.in_range[k] != 1 || kind[k] != NO_KIND || !graceless(k)) continue;
      if (stardate % n_players != k) continue;
      std::int64_t t = 3 * personality_relation_modifiers[Get_Player_Diplomacy_Personality(i, k)] +
                       R(200) + 125 + 25 * d;
      const int s = a.treaty[k];
      t += s == TREATY_NON_AGGRESSION ? 50
           : s == TREATY_ALLIANCE     ? 100
           : s == TREATY_PEACE        ? 200
                                      : 0;
      if (a.trade_treaty[k] != 0) t += 50;
      if (a.research_treaty[k] != 0) t += 50;
      if (a.tribute[k] == 1) t += 50;
      if (a.tribute[k] == 2) t += 100;
      for (int h = 0; h < Players(); ++h) {
        if (h == i || h == k || !Is_Human(h) || !Alive(h) || player[h].in_range[k] != 1) continue;
        const int f = Fleet_Strength_Comparison(h, i);
        if (f > 100) t -= f;
      }
      if (Fleet_Strength_Comparison(i, k) >= t) kind[k] = KIND_CANDIDATE;
    }
    // From difficulty 3 up, a computer already fighting another computer can't be targeted.
    if (d >= 3) {
      for (int x = 0; x < Players(); ++x) {
        if (x == i || !Computer(x)) continue;
        for (int b = 0; b < Players(); ++b) {
          if (b != i && b != x && Computer(b) && At_War(b, x)) kind[x] = NO_KIND;
        }
      }
    }
    for (int k = Players() - 1; k >= 0; --k) {
      if (kind[k] == KIND_RETALIATION && graceless(k)) Declare_War(i, k);
    }
    int n = 0;
    bool war_without_grace = false;
    for (int k = 0; k < Players(); ++k) {
      if (k == i || !graceless(k)) continue;
      if (kind[k] == KIND_CANDIDATE) ++n;
      // Any war with a graceless empire blocks a new random declaration this turn.
      if (At_War(i, k)) war_without_grace = true;
    }
    if (n == 0 || war_without_grace || a.sneak_attack_target != -1) continue;
    // The r-th candidate in index order is attacked, counting from one.
    const int r = R(n);
    int seen = 0;
    for (int k = 0; k < Players(); ++k) {
      if (k == i || !graceless(k) || kind[k] != KIND_CANDIDATE) continue;
      if (++seen == r) {
        Declare_War(i, k);
        break;
      }
    }
  }
}

// The surrender chance is the larger of m and w. m comes from the population share and the average
// fleet share against the strongest fleet; w comes from war damage against population. The result
// is compared as a percent with R(100).
int NPC_Surrender_Check(int i) {
  if (!Valid(i) || Is_Human(i) || Turn() < SURRENDER_TURN) return -1;
  std::int64_t most_population = 1;
  std::int64_t strongest = 1;
  for (int x = 0; x < Players(); ++x) {
    if (x == i || !Alive(x)) continue;
    most_population = std::max<std::int64_t>(most_population, player[x].total_population);
    for (int y = 0; y < Players(); ++y) {
      if (y == x || y == i || !Alive(y)) continue;
      strongest = std::max<std::int64_t>(strongest, player[x].fleet_strength[y]);
    }
  }
  std::int64_t sum = 0;
  int met = 0;
  for (int k = 0; k < Players(); ++k) {
    if (k == i || !Alive(k) || player[i].contact[k] != 1) continue;
    sum += player[i].fleet_strength[k];
    ++met;
  }
  const std::int64_t average = met > 0 ? sum / met : 0;
  const std::int64_t pp = player[i].total_population * 100 / most_population;
  const std::int64_t fp = average * 100 / strongest;
  std::int64_t m = 0;
  if (pp < SURRENDER_LIMIT || fp < SURRENDER_LIMIT) {
    m = 5;
    // For example, pp = 14 gives m = (26-14)*5/12 = 5. If fp = 2 as well, m becomes 24*5/12 = 10,
    // so the two shortfalls compound.
    if (pp < SURRENDER_LIMIT) m = (SURRENDER_LIMIT - pp) * m / 12;
    if (fp < SURRENDER_LIMIT) m = (SURRENDER_LIMIT - fp) * m / 12;
  }
  const std::int64_t g = std::max<std::int64_t>(player[i].total_population, 1);
  std::int16_t damage = 0;
  for (int k = 0; k < Players(); ++k) {
    if (k != i) damage = static_cast<std::int16_t>(damage + player[i].war_damage[k]);
  }
  const std::int64_t dd = damage;
  // w is the squared damage share in percent. For example, damage 100 against population 100 gives
  // 100*100*100/200/200 = 25.
  const std::int64_t w = g + dd != 0 ? dd * dd * 100 / (g + dd) / (g + dd) : 0;
  if (std::max(m, w) < R(100)) return -1;
  int best = -1;
  for (int k = 0; k < Players(); ++k) {
    if (k == i || player[i].contact[k] != 1 || !Alive(k) || !May_Surrender_Empire(i, k)) continue;
    if (Is_Human(k) || At_War(i, k)) continue;
    // The preferred receiver is the most populous computer at peace with i, with ties going to the
    // higher index.
    if (best < 0 || player[k].total_population >= player[best].total_population) best = k;
  }
  // Below difficulty 3, a human or an enemy may also receive the surrender: the strictly most
  // populous one with people, with ties going to the lower index.
  if (best >= 0 || Difficulty_Setting() >= 3) return best;
  for (int k = 0; k < Players(); ++k) {
    if (k == i || player[i].contact[k] != 1 || !Alive(k) || !May_Surrender_Empire(i, k)) continue;
    if (player[k].total_population <= 0) continue;
    if (best < 0 || player[k].total_population > player[best].total_population) best = k;
  }
  return best;
}

void NPC_Peace_Negotiations() {
  const int d = Difficulty_Setting();
  for (int i = Players() - 1; i >= 0; --i) {
    if (!Computer(i) || !Alive(i)) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      // An empire that surrendered this turn stays in the talks until the
      // surrender is carried out: it may surrender no further, so its other
      // wars end in peace, and its enemies may still surrender to it (the
      // surrender then reaches its own receiver).
      if (j == i || !Computer(j) || !Alive(j)) continue;
      const int s = player[i].treaty[j];
      if ((s != TREATY_WAR_COMPUTERS && s != TREATY_WAR_HUMAN) || player[i].contact[j] != 1) {
        continue;
      }
      int h = 0;
      for (int k = 0; k < Players(); ++k) {
        if (k != i && k != j && Is_Human(k) && Alive(k) && At_War(i, k)) ++h;
      }
      // Talks start once war_turns exceeds 90 - 15*d - 20*h. For example, d = 2 and one human war
      // give 40. i may then surrender to an empire other than j; otherwise j makes peace.
      if (player[i].war_turns[j] <= 90 - 15 * d - 20 * h) continue;
      const int q = NPC_Surrender_Check(i);
      if (q != -1) {
        Surrender_Empire(i, q);
        Event_Surrender(i, q);
      } else {
        Declare_Peace(j, i);
      }
    }
  }
}

void NPC_Tech_Exchange() {
  const int d = Difficulty_Setting();
  const int n_players = std::max(Players(), 1);
  for (int i = 0; i < Players(); ++i) {
    // Only the computer whose index matches stardate % players trades each turn.
    if (!Computer(i) || Repulsive(i) || stardate % n_players != i) continue;
    for (int j = Players() - 1; j >= 0; --j) {
      if (j == i || !Computer(j) || Repulsive(j) || player[i].contact[j] == 0) {
        continue;
      }
      // A trade needs R(100) below relation + 50 and R(4) at most d.
      if (!(R(100) < player[i].relation[j] + 50 && R(4) <= d)) continue;
      const auto worth = [](int a) -> std::int64_t {
        const int field = technology_applications[a].field;
        const std::int64_t cost =
            field >= 0 && field < NUM_TECH_FIELDS ? technology_fields[field].cost : 0;
        // Worth is the field's cost, multiplied by 1000 for applications whose value is
        // FIELD_COST_APP_KIND.
        return technology_applications[a].value == FIELD_COST_APP_KIND ? cost * 1000 : cost;
      };
      int x = -1;
      int y = -1;
      for (int a = 1; a < EXCHANGEABLE_APPS; ++a) {
        if (Knows(i, a) && !Knows(j, a) && Player_May_Get_Tech_App(j, a) &&
            (x < 0 || worth(a) > worth(x))) {
          x = a;
        }
        if (Knows(j, a) && !Knows(i, a) && Player_May_Get_Tech_App(i, a) &&
            (y < 0 || worth(a) > worth(y))) {
          y = a;
        }
      }
      // Each side gives the other its most valuable application that the other lacks and may get,
      // and only if both have one. Index 0 is never traded.
      if (x < 0 || y < 0) continue;
      Player_Gets_Tech_App(i, y);
      Player_Gets_Tech_App(j, x);
    }
  }
}

void NPC_To_Human_Diplomacy() {}

// Threats and penalties adjust relations and offences before the talks. Treaties are signed before
// declarations, so new pacts raise the war threshold t the same turn, and peace talks follow the
// declarations.
void NPC_Diplomacy() {
  NPC_Sneak_Attacks();
  NPC_Diplomacy_Buildup_Penalties();
  NPC_Threats();
  NPC_To_NPC_Treaty_Negotiations();
  NPC_Declarations_Of_War();
  NPC_Peace_Negotiations();
  NPC_Tech_Exchange();
}
