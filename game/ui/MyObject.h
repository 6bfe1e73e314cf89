#pragma once
// One entry of the spawn menu: a spawnable template and the picture its button shows.
#include <string>
#include <tuple>

#include "game/core/RecordTraits.h"

namespace game {

struct MyObject {
  /// The spawnable template, by its name in the resource library.
  std::string obj;
  /// The picture shown on its button: a PNG under the content folder ("pictures/spawn/Box.png").
  std::string texture;
  static constexpr auto Members() {
    return std::tuple{RecordMember{"obj", &MyObject::obj}, RecordMember{"texture", &MyObject::texture}};
  }
};

}  // namespace game

template <>
struct engine::FieldTraits<game::MyObject> : game::RecordTraits<game::MyObject> {};
