#pragma once
// Draws the mesh of the object's MeshFilter with a material, lit by the sun, casting and receiving
// soft shadows. Enabled renderers on active objects of the live scenes are drawn by every camera
// whose culling mask holds the object's layer.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  static void Reflect(Reflector<MeshRenderer>& r);

  Material material;
  /// Whether the object darkens what lies behind it from the sun.
  bool castShadows = true;
  /// Whether the sun's shadows fall on this object.
  bool receiveShadows = true;

  /// The world-space box around the mesh (empty at the object's position when there is no mesh).
  Bounds bounds() const;
};

}  // namespace engine
