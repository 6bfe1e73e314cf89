/*
 * Builds the trigger box of the map border when created and moves bodies that enter it to the
 * respawn point. The box carries a MapBorderCollider, which finds this border through Instance and
 * calls OnTriggerEntered here.
 */
#include "game/scene/MapBorder.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "game/core/ClassInstance.h"
#include "game/scene/MapBorderCollider.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(MapBorder)

void MapBorder::Reflect(Reflector<MapBorder>& r) {
  r.Field("borderPosition", &MapBorder::borderPosition)
      .Field("width", &MapBorder::width)
      .Field("showVisual", &MapBorder::showVisual)
      .Field("respawnObjectPosition", &MapBorder::respawnObjectPosition);
}

MapBorder* MapBorder::Instance() { return ClassInstance<MapBorder>::Get(); }

void MapBorder::OnCreate() {
  ClassInstance<MapBorder>::Set(this);
  SceneObject* box = scene_object()->scene()->CreateObject("BorderCollider");
  box->transform()->SetPosition(borderPosition);
  // On a unit cube the defaults give a slab 20 thick, from y -110 to -90.
  box->transform()->SetLocalScale({width, 20, width});
  Model* model = box->Add<Model>();
  model->SetMeshName("cube");
  model->SetEnabled(showVisual);
  box->Add<BoxCollider>()->isTrigger = true;
  box->Add<MapBorderCollider>();
}

void MapBorder::OnTriggerEntered(Collider& other) {
  SceneObject* object = other.scene_object();
  // The collider may sit on a child, so the search goes up to the body that moves the whole
  // object.
  Rigidbody* body = object->GetInParents<Rigidbody>();
  if (!body) return;  // a collider that moves with no body is not ours to respawn
  body->transform()->SetPosition(respawnObjectPosition);
  // Without this the body would keep its falling speed at the respawn point.
  body->SetVelocity(glm::vec3(0.f));
  Log::Info("Trigger Enter" + object->name);
}

}  // namespace game
