#pragma once
// The map's managers plus props for the hand tools and gadgets: boxes with or without a body on
// chosen tags and layers, without world gravity unless a test asks for it.
#include "engine/app/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "tests/game/GameFixture.h"

namespace testing_support {

class GadgetFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::ContentLoader::LoadBuildSettings();  // the game's layer names ("Object", "Player", ...)
    engine::Physics::SetGravity(glm::vec3(0.f));
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::Physics::SetGravity({0, -9.81f, 0});
    engine::Layers::ResetNames();
  }

  /// A unit box at `position` tagged `tag` on `layer`; with mass > 0 it carries a Rigidbody.
  engine::SceneObject* Prop(const char* name, glm::vec3 position, float mass = 10.f,
                            const char* tag = "WeldObject", const char* layer = "Object",
                            engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = Make(name, parent);
    o->tag = tag;
    o->layer = engine::Layers::NameToLayer(layer);
    o->transform()->SetPosition(position);
    o->Add<engine::BoxCollider>();
    if (mass > 0) o->Add<engine::Rigidbody>()->SetMass(mass);
    return o;
  }
  static engine::Rigidbody* BodyOf(engine::SceneObject* o) { return o->Get<engine::Rigidbody>(); }
  /// Holds a numbered button for `frames` frames, then lets go (one more frame).
  void Hold(int number, int frames) {
    keys->ButtonDown(number);
    Frames(frames);
    keys->ButtonUp(number);
  }
};

}  // namespace testing_support
