// A gadget's settings table: every setting the panel holds reaches a gadget the tool gun places,
// and every saved setting goes into a save under its attribute and comes back from it.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/gadgets/DynamiteSettings.h"
#include "game/gadgets/HoverSettings.h"
#include "game/gadgets/ThrusterSettings.h"
#include "game/persistence/internal/SavedSettings.h"

namespace {

using namespace game;

template <class Record, class R, class G, class V>
void SetPanel(Record& panel, const Setting<R, G, V>& row, int& next) {
  panel.*(row.panel) = V(next++);
}
template <class Record, class G, class V>
void SetPanel(Record&, const Saved<G, V>&, int& next) {
  ++next;
}

/// Gives every setting of the record a value of its own (1, 2, 3, ... in table order).
template <class Record>
Record Numbered() {
  Record panel;
  int next = 1;
  std::apply([&](const auto&... row) { ((SetPanel(panel, row, next)), ...); }, Record::Table());
  return panel;
}
/// The saved attributes of a gadget, in order, as "name=value".
template <class Record, class Gadget>
std::vector<std::string> Attributes(const Gadget& gadget) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Part");
  internal::WriteSettings<Record>(element, gadget);
  std::vector<std::string> out;
  for (pugi::xml_attribute a : element.attributes()) out.push_back(std::string(a.name()) + "=" + a.value());
  return out;
}

template <class Record, class Gadget>
void RoundTrip(const std::vector<std::string>& expected) {
  Gadget placed;
  TakeSettings(Numbered<Record>(), placed);
  const std::vector<std::string> written = Attributes<Record>(placed);
  EXPECT_EQ(written, expected);

  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Part");
  internal::WriteSettings<Record>(element, placed);
  Gadget loaded;
  internal::ReadSettings<Record>(element, loaded);
  EXPECT_EQ(Attributes<Record>(loaded), written) << "read back as written";
}

TEST(GadgetSettingsTest, ThePanelsValuesReachAPlacedGadgetAndASaveUnderTheirAttributes) {
  RoundTrip<ThrusterSettings, Thruster>({"Push_B=1", "Pull_B=2", "Force=3"});
  // The target height is the ball's own: the panel gives none, a save keeps it.
  RoundTrip<HoverSettings, HoverBall>({"Up_B=1", "Down_B=2", "Speed=3", "Height=0"});
  RoundTrip<DynamiteSettings, Dynamite>({"Button=1", "Time=2"});
}

TEST(GadgetSettingsTest, TheRecordsListTheirSettingsAndReadOutsForContent) {
  std::vector<std::string> names;
  std::apply([&](const auto&... m) { (names.push_back(m.name), ...); }, DynamiteSettings::Members());
  EXPECT_EQ(names, (std::vector<std::string>{"button", "time", "time_text"}));
  const engine::TypeInfo& dynamite = engine::TypeOf<Dynamite>();
  EXPECT_NE(dynamite.FindField("butNum"), nullptr) << "the gadget keeps its own field names";
  EXPECT_EQ(dynamite.FindField("button"), nullptr);
  EXPECT_NE(engine::TypeOf<HoverBall>().FindField("height"), nullptr);
}

}  // namespace
