#include "game/scene/MapBorder.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(MapBorder)
ENGINE_REGISTER_COMPONENT(MapBorderCollider)
ENGINE_REGISTER_COMPONENT(CustomSettings)

void MapBorder::Reflect(Reflector<MapBorder>& r) {
  r.Field("borderPosition", &MapBorder::borderPosition)
      .Field("width", &MapBorder::width)
      .Field("showVisual", &MapBorder::showVisual)
      .Field("respawnObjectPosition", &MapBorder::respawnObjectPosition);
}

void MapBorder::OnCreate() {
  instance_ = this;
  SceneObject* box = scene_object()->scene()->CreateObject("BorderCollider");
  box->transform()->SetPosition(borderPosition);
  box->transform()->SetLocalScale({width, 20, width});
  Model* model = box->Add<Model>();
  model->SetMeshName("cube");
  model->SetEnabled(showVisual);
  box->Add<BoxCollider>()->isTrigger = true;
  box->Add<MapBorderCollider>();
}

void MapBorder::OnTriggerEntered(Collider& other) {
  SceneObject* object = other.scene_object();
  Rigidbody* body = object->GetInParents<Rigidbody>();
  if (!body) return;  // a collider that moves with no body is not ours to respawn
  body->transform()->SetPosition(respawnObjectPosition);
  body->SetVelocity(glm::vec3(0.f));
  Log::Info("Trigger Enter" + object->name);
}

void MapBorderCollider::OnTriggerEntered(Collider& other) {
  if (MapBorder* border = MapBorder::Instance()) border->OnTriggerEntered(other);
}

void CustomSettings::Reflect(Reflector<CustomSettings>& r) {
  r.Method("SetPhysicsX", &CustomSettings::SetPhysicsX)
      .Method("SetPhysicsY", &CustomSettings::SetPhysicsY)
      .Method("SetPhysicsZ", &CustomSettings::SetPhysicsZ);
}

void CustomSettings::OnCreate() {
  Physics::SetGravity({0, -9.81f, 0});
}

void CustomSettings::SetPhysicsX(float x) {
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({x, g.y, g.z});
}

void CustomSettings::SetPhysicsY(float y) {
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({g.x, y, g.z});
}

void CustomSettings::SetPhysicsZ(float z) {
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({g.x, g.y, z});
}

}  // namespace game
