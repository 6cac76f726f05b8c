// Named fields of turn messages and spy reports. A message keeps its 16 data
// bytes as they are saved (record offsets 2..17, words little-endian); each
// view names the fields of one message type or colony notice kind. A view
// over a const record only reads.
#pragma once
#include <cstdint>

#include "game/model/messages.h"

template <class M>
class Msg_Fields {
 public:
  explicit Msg_Fields(M& m) : m_(&m) {}

 protected:
  std::uint8_t Byte(int offset) const { return Msg_Byte(*m_, offset); }
  std::int16_t Word(int offset) const { return Msg_Word(*m_, offset); }
  void Put_Byte(int offset, std::uint8_t v) const { Set_Msg_Byte(*m_, offset, v); }
  void Put_Word(int offset, std::int16_t v) const { Set_Msg_Word(*m_, offset, v); }

 private:
  M* m_;
};

// Types 1 and 2: the two empires of an alliance or a war.
template <class M>
struct Treaty_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t First() const { return this->Word(2); }
  std::int16_t Second() const { return this->Word(4); }
};
template <class M>
Treaty_Msg(M&) -> Treaty_Msg<M>;

// Type 4: the empire's money figures.
template <class M>
struct Financial_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Treasury() const { return this->Word(2); }
  std::int16_t Income() const { return this->Word(4); }
  void Set_Treasury(std::int16_t v) const { this->Put_Word(2, v); }
  void Set_Income(std::int16_t v) const { this->Put_Word(4, v); }
};
template <class M>
Financial_Msg(M&) -> Financial_Msg<M>;

// Type 5: a ship lost at a star, with its leader's fate.
template <class M>
struct Lost_Ship_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Star() const { return this->Word(2); }
  std::int16_t Ship() const { return this->Word(4); }
  std::uint8_t Leader() const { return this->Byte(6); }  // 255: none
  std::uint8_t Leader_Fate() const { return this->Byte(7); }
};
template <class M>
Lost_Ship_Msg(M&) -> Lost_Ship_Msg<M>;

// Type 6: a ship scrapped for money, at a star or in transit.
template <class M>
struct Scrap_Ship_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Star() const { return this->Word(2); }  // NUM_STARS and above: in transit
  std::int16_t Money() const { return this->Word(4); }
  std::int16_t Ship() const { return this->Word(6); }
  void Set_Star(std::int16_t v) const { this->Put_Word(2, v); }
  void Set_Money(std::int16_t v) const { this->Put_Word(4, v); }
  void Set_Ship(std::int16_t v) const { this->Put_Word(6, v); }
};
template <class M>
Scrap_Ship_Msg(M&) -> Scrap_Ship_Msg<M>;

// Type 7: a colony or outpost lost.
template <class M>
struct Lost_Colony_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Planet() const { return this->Word(2); }
  std::int16_t Reason() const { return this->Word(4); }
  std::int16_t Leader() const { return this->Word(6); }  // -1: none
  std::uint8_t Outpost() const { return this->Byte(8); }
  void Set_Planet(std::int16_t v) const { this->Put_Word(2, v); }
  void Set_Reason(std::int16_t v) const { this->Put_Word(4, v); }
  void Set_Leader(std::int16_t v) const { this->Put_Word(6, v); }
  void Set_Outpost(std::uint8_t v) const { this->Put_Byte(8, v); }
};
template <class M>
Lost_Colony_Msg(M&) -> Lost_Colony_Msg<M>;

// Type 9: the hyperspace beast, hungry or fed with a ship.
template <class M>
struct Beast_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Ship() const { return this->Word(2); }  // -1: it ate nothing
  std::uint8_t Star() const { return this->Byte(4); }
  std::uint8_t Leader() const { return this->Byte(5); }
  std::uint8_t Leader_Fate() const { return this->Byte(6); }
  std::uint8_t Readers_Ship() const { return this->Byte(7); }  // 1: the ship was the reader's
  void Set_Ship(std::int16_t v) const { this->Put_Word(2, v); }
  void Set_Star(std::uint8_t v) const { this->Put_Byte(4, v); }
  void Set_Leader(std::uint8_t v) const { this->Put_Byte(5, v); }
  void Set_Leader_Fate(std::uint8_t v) const { this->Put_Byte(6, v); }
  void Set_Readers_Ship(std::uint8_t v) const { this->Put_Byte(7, v); }
};
template <class M>
Beast_Msg(M&) -> Beast_Msg<M>;

// Type 10: the empire that caught the reader's spy; type 11: how many of the
// reader's defending spies were lost.
template <class M>
struct Lost_Spy_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::int16_t Catcher() const { return this->Word(2); }
  std::int16_t Count() const { return this->Word(2); }
  void Set_Catcher(std::int16_t v) const { this->Put_Word(2, v); }
  void Set_Count(std::int16_t v) const { this->Put_Word(2, v); }
};
template <class M>
Lost_Spy_Msg(M&) -> Lost_Spy_Msg<M>;

// Types 12, 16, 18, 19: a star; type 13 adds the leader and its fate.
template <class M>
struct Star_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Star() const { return this->Byte(2); }
  std::uint8_t Leader() const { return this->Byte(3); }
  std::uint8_t Leader_Fate() const { return this->Byte(4); }
  void Set_Star(std::uint8_t v) const { this->Put_Byte(2, v); }
};
template <class M>
Star_Msg(M&) -> Star_Msg<M>;

// Type 14: ships killed while retreating.
template <class M>
struct Failed_Retreat_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Star() const { return this->Byte(2); }
  std::uint8_t Reason() const { return this->Byte(3); }
  std::int16_t Ships() const { return this->Word(4); }
  std::uint8_t Officers() const { return this->Byte(6); }
  void Set_Star(std::uint8_t v) const { this->Put_Byte(2, v); }
  void Set_Reason(std::uint8_t v) const { this->Put_Byte(3, v); }
  void Set_Ships(std::int16_t v) const { this->Put_Word(4, v); }
  void Set_Officers(std::uint8_t v) const { this->Put_Byte(6, v); }
};
template <class M>
Failed_Retreat_Msg(M&) -> Failed_Retreat_Msg<M>;

// Type 15: a leader assassinated by a spy.
template <class M>
struct Assassination_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Victim_Owner() const { return this->Byte(2); }
  std::uint8_t Spy_Owner() const { return this->Byte(3); }  // the victim's owner: a defending spy
  std::uint8_t Leader() const { return this->Byte(4); }
  std::uint8_t Leader_Owner() const { return this->Byte(5); }
  void Set_Victim_Owner(std::uint8_t v) const { this->Put_Byte(2, v); }
  void Set_Spy_Owner(std::uint8_t v) const { this->Put_Byte(3, v); }
  void Set_Leader(std::uint8_t v) const { this->Put_Byte(4, v); }
  void Set_Leader_Owner(std::uint8_t v) const { this->Put_Byte(5, v); }
};
template <class M>
Assassination_Msg(M&) -> Assassination_Msg<M>;

// Type 17: a diplomatic event between two empires.
template <class M>
struct Diplomacy_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Kind() const { return this->Byte(2); }
  std::uint8_t First() const { return this->Byte(3); }
  std::uint8_t Second() const { return this->Byte(4); }
  void Set_Kind(std::uint8_t v) const { this->Put_Byte(2, v); }
  void Set_First(std::uint8_t v) const { this->Put_Byte(3, v); }
  void Set_Second(std::uint8_t v) const { this->Put_Byte(4, v); }
};
template <class M>
Diplomacy_Msg(M&) -> Diplomacy_Msg<M>;

// Type 20: artifacts found at a star.
template <class M>
struct Artifacts_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Star() const { return this->Byte(2); }
  std::uint8_t Application() const { return this->Byte(3); }
  std::uint8_t Second_Application() const { return this->Byte(4); }  // 0: none
  void Set_Star(std::uint8_t v) const { this->Put_Byte(2, v); }
  void Set_Application(std::uint8_t v) const { this->Put_Byte(3, v); }
  void Set_Second_Application(std::uint8_t v) const { this->Put_Byte(4, v); }
};
template <class M>
Artifacts_Msg(M&) -> Artifacts_Msg<M>;

// Type 22: a leader dismissed for lack of money.
template <class M>
struct Scrap_Leader_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  std::uint8_t Leader() const { return this->Byte(2); }
  void Set_Leader(std::uint8_t v) const { this->Put_Byte(2, v); }
};
template <class M>
Scrap_Leader_Msg(M&) -> Scrap_Leader_Msg<M>;

// Type 0, colony notices: the planet's low 8 bits in byte 2 and its high bits
// in byte 17, the kind in byte 3, then the fields of the kind.
template <class M>
struct Colony_Msg : Msg_Fields<M> {
  using Msg_Fields<M>::Msg_Fields;
  int Planet() const { return this->Byte(2) | (this->Byte(17) << 8); }
  std::uint8_t Kind() const { return this->Byte(3); }
  void Set_Planet(int planet_index) const {
    this->Put_Byte(2, static_cast<std::uint8_t>(planet_index & 0xFF));
    this->Put_Byte(17, static_cast<std::uint8_t>((planet_index >> 8) & 0xFF));
  }
  void Set_Kind(std::uint8_t v) const { this->Put_Byte(3, v); }

  // Kind 0, a building scrapped: the building and the money it brought.
  std::int16_t Scrapped_Building() const { return this->Word(4); }
  std::int16_t Refund() const { return this->Word(6); }
  void Set_Scrapped_Building(std::int16_t v) const { this->Put_Word(4, v); }
  void Set_Refund(std::int16_t v) const { this->Put_Word(6, v); }
  // Kind 1, a product finished, and what comes next (-1: nothing).
  std::int16_t Product() const { return this->Word(4); }
  std::int16_t Next_Product() const { return this->Word(6); }
  std::uint8_t Refit() const { return this->Byte(8); }
  std::uint8_t Next_Chosen_Automatically() const { return this->Byte(9); }
  void Set_Product(std::int16_t v) const { this->Put_Word(4, v); }
  void Set_Next_Product(std::int16_t v) const { this->Put_Word(6, v); }
  void Set_Refit(std::uint8_t v) const { this->Put_Byte(8, v); }
  void Set_Next_Chosen_Automatically(std::uint8_t v) const { this->Put_Byte(9, v); }
  // Kinds 2, 3, 9 and 11: the race killed, assimilated or rebelling.
  std::uint8_t Race() const { return this->Byte(4); }
  void Set_Race(std::uint8_t v) const { this->Put_Byte(4, v); }
  // Kind 4, starvation: what was missing.
  std::uint8_t Food_Missing() const { return this->Byte(4); }
  std::uint8_t Industry_Missing() const { return this->Byte(5); }
  void Set_Food_Missing(std::uint8_t v) const { this->Put_Byte(4, v); }
  void Set_Industry_Missing(std::uint8_t v) const { this->Put_Byte(5, v); }
  // Kind 5, settlers arrived: how many, how many over the limit, blockaded.
  std::uint8_t Settlers() const { return this->Byte(4); }
  std::uint8_t Over_Limit() const { return this->Byte(5); }
  std::uint8_t Blockaded() const { return this->Byte(6); }
  void Set_Settlers(std::uint8_t v) const { this->Put_Byte(4, v); }
  void Set_Over_Limit(std::uint8_t v) const { this->Put_Byte(5, v); }
  void Set_Blockaded(std::uint8_t v) const { this->Put_Byte(6, v); }
  // Kind 9, a rebellion: the rebels and the loyal units.
  std::uint8_t Rebels() const { return this->Byte(5); }
  std::uint8_t Loyal() const { return this->Byte(6); }
  void Set_Rebels(std::uint8_t v) const { this->Put_Byte(5, v); }
  void Set_Loyal(std::uint8_t v) const { this->Put_Byte(6, v); }
};
template <class M>
Colony_Msg(M&) -> Colony_Msg<M>;

// A spy report's bytes 4..7: the reader's own spy (kind 1) names the empire
// it framed (int8 at 4, -1 none) and its victim (byte 5); an enemy's spy
// (kind 2) names the empire blamed (int16 at 4). A theft names the
// application (int16 at 6), sabotage the planet (byte 6, high bits in byte 8)
// and the building (byte 7).
template <class R>
class Report_Fields {
 public:
  explicit Report_Fields(R& r) : r_(&r) {}
  std::int8_t Framed() const { return static_cast<std::int8_t>(Report_Byte(*r_, 4)); }
  std::int16_t Blamed() const { return Report_Word(*r_, 4); }
  std::uint8_t Victim() const { return Report_Byte(*r_, 5); }
  std::int16_t Application() const { return Report_Word(*r_, 6); }
  int Planet() const { return Report_Byte(*r_, 6) | (r_->reserved_8[0] << 8); }
  std::uint8_t Building() const { return Report_Byte(*r_, 7); }
  void Set_Framed(std::uint8_t v) const { Set_Report_Byte(*r_, 4, v); }
  void Set_Blamed(std::int16_t v) const { Set_Report_Word(*r_, 4, v); }
  void Set_Victim(std::uint8_t v) const { Set_Report_Byte(*r_, 5, v); }
  void Set_Application(std::int16_t v) const { Set_Report_Word(*r_, 6, v); }
  void Set_Planet(int planet_index) const {
    Set_Report_Byte(*r_, 6, static_cast<std::uint8_t>(planet_index & 0xFF));
    r_->reserved_8[0] = static_cast<std::uint8_t>((planet_index >> 8) & 0xFF);
  }
  void Set_Building(std::uint8_t v) const { Set_Report_Byte(*r_, 7, v); }

 private:
  R* r_;
};
template <class R>
Report_Fields(R&) -> Report_Fields<R>;
