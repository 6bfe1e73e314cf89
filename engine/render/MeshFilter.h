#pragma once
// Which mesh an object shows: a primitive generator by name ("cube", "sphere", ...) or a built mesh.
// Works without any renderer: the mesh and its bounds live on the CPU.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)
 public:
  static void Reflect(Reflector<MeshFilter>& r);

  /// The generator name of the mesh, or the built mesh's own name.
  std::string mesh_name() const;
  /// Picks a primitive by generator name; an unknown name logs a warning and leaves no mesh.
  void SetMeshName(std::string name);
  /// The mesh (null when none); its `bounds` are in the object's own coordinates.
  const Mesh* mesh() const { return mesh_.get(); }
  const std::shared_ptr<const Mesh>& shared_mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
