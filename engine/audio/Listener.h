#pragma once
// Where sound is heard from: put one on the camera's object. The first enabled listener on an
// active object is used; with none, the first enabled component called "Camera" is followed,
// and with neither the listener sits at the origin looking along +z.

#include "engine/scene/Component.h"

namespace engine {

class Listener : public Component {
  ENGINE_COMPONENT(Listener)
 public:
  static void Reflect(Reflector<Listener>&) {}

  /// Master loudness factor 0..1 applied to every sound.
  static float volume();
  static void SetVolume(float volume);

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
