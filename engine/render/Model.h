#pragma once
// What an object looks like: a mesh (a primitive by generator name, "cube", "sphere"..., or a built
// mesh) drawn with a material, lit by the sun, casting and receiving soft shadows. Enabled models on
// active objects of the live scenes are drawn by every camera whose culling mask holds the object's
// layer; a disabled model still has its mesh and bounds (placement measures them) but is not drawn.
// The mesh and its bounds live on the CPU, so models work without any renderer.
#include <memory>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Model : public Component {
  ENGINE_COMPONENT(Model)
 public:
  static void Reflect(Reflector<Model>& r);

  Material material;
  /// Whether the object darkens what lies behind it from the sun.
  bool castShadows = true;
  /// Whether the sun's shadows fall on this object.
  bool receiveShadows = true;
  /// A rim light over the material for feedback (the prop aimed at, a picked or frozen one): sRGB
  /// colour, and its strength 0..1 in alpha (0, the default, is none).
  glm::vec4 highlight{0.f};
  /// Drawn after the world with a depth range of its own and a near plane close to the eye (the
  /// tool in the player's hand): it never sinks into a prop the camera stands close to. It casts
  /// no shadow.
  bool handHeld = false;

  /// The generator name of the mesh, or the built mesh's own name ("" for none).
  std::string mesh_name() const;
  /// Picks a primitive by generator name; an unknown name logs a warning and leaves no mesh.
  void SetMeshName(std::string name);
  /// The mesh (null when none); its `bounds` are in the object's own coordinates.
  const Mesh* mesh() const { return mesh_.get(); }
  const std::shared_ptr<const Mesh>& shared_mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  /// The world-space box around the mesh (empty at the object's position when there is no mesh).
  Bounds bounds() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
