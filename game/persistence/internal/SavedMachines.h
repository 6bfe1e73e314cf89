#pragma once
// The machines in save files: a prop's paint as attributes of its element, and each axle and rope
// as an element inside the element of the prop it sits on ("Axle", "Rope"), naming its other end by
// the place of that prop's element in the file (docs/CONTENT.md, "Machines in saves"). Files
// without them need none of it; loaders that know none of it pass the elements over.
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game::internal {

/// Whether an element inside an object's element is a tie rather than a part.
bool IsTieElement(const char* name);

/// Writes `object`'s paint, if it has one.
void WritePaint(pugi::xml_node element, const engine::SceneObject& object);
/// Paints `object` as its element says (nothing without paint attributes).
void ReadPaint(const pugi::xml_node& node, engine::SceneObject& object);

/// Where each saved object's element will stand: the n-th element under the map, and in it the
/// k-th part or limb (-1: the object itself).
class SavedPlaces {
 public:
  explicit SavedPlaces(const std::vector<engine::Transform*>& objects);
  /// The elements of `owner`'s ties, appended to `element`; ties whose other end is not saved are left out.
  void WriteTies(pugi::xml_node element, const engine::SceneObject& owner) const;

 private:
  std::unordered_map<const engine::SceneObject*, std::pair<int, int>> places_;
};

/// Collects what a load made, place by place, and the tie elements met on the way, then ties them.
class TieLoader {
 public:
  /// The `index`-th element under the map is read next (nothing made of it yet).
  void Element(int index);
  /// The object made from that element.
  void Made(engine::SceneObject* object);
  /// The next part or limb made inside the last object.
  void Part(engine::SceneObject* part);
  /// A tie element met inside the element of `owner`.
  void Tie(const pugi::xml_node& node, engine::SceneObject& owner);
  /// Makes the ties whose ends were both made; the others are skipped with a log line naming `file`.
  void Finish(const std::string& file);

 private:
  std::vector<engine::SceneObject*> objects_;
  std::vector<std::vector<engine::SceneObject*>> parts_;
  std::vector<std::pair<pugi::xml_node, engine::Ref<engine::SceneObject>>> ties_;
  int current_ = -1;
};

}  // namespace game::internal
