/*
 * Lets content choose a mesh by generator name: the property's setter looks the name up, and its
 * getter reads it back from the mesh held.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter)

void MeshFilter::Reflect(Reflector<MeshFilter>& r) {
  r.Property("mesh", &MeshFilter::mesh_name, &MeshFilter::SetMeshName);
}

std::string MeshFilter::mesh_name() const { return mesh_ ? mesh_->name : std::string(); }

void MeshFilter::SetMeshName(std::string name) {
  if (name.empty()) {
    mesh_.reset();
    return;
  }
  mesh_ = PrimitiveMeshes::Get(name);
  if (!mesh_) {
    // Without an owning object there is no path to add to the warning.
    std::string where = game_object() ? " on " + game_object()->Path() : std::string();
    Log::Warning("no mesh generator named \"" + name + "\"" + where);
  }
}

}  // namespace engine
