// Finding components by class: base classes, abstract bases and implemented interfaces match as
// dynamic_cast would, whichever order the questions come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

struct IPokeable {
  virtual ~IPokeable() = default;
  virtual std::string Poke() = 0;
};
struct IWeighed {
  virtual ~IWeighed() = default;
  virtual float Weight() const = 0;
};

/// An abstract base, as a graphic or a selectable is.
class LookupShape : public Component {
 public:
  static const char* StaticTypeName() { return "LookupShape"; }
  virtual float Area() const = 0;
};

class LookupSquare : public LookupShape, public IWeighed {
  ENGINE_COMPONENT(LookupSquare)
 public:
  static void Reflect(Reflector<LookupSquare>&) {}
  float Area() const override { return 4.f; }
  float Weight() const override { return 2.f; }
};
ENGINE_REGISTER_COMPONENT(LookupSquare)

/// A subclass without a reflected type of its own: it answers with its parent's, yet is a class
/// of its own for lookups.
class LookupHeavySquare : public LookupSquare, public IPokeable {
 public:
  float Weight() const override { return 9.f; }
  std::string Poke() override { return "heavy"; }
};

/// Interfaces after the component base, so the interface sits at an offset inside the object.
class LookupLever : public Component, public IWeighed, public IPokeable {
  ENGINE_COMPONENT(LookupLever)
 public:
  static void Reflect(Reflector<LookupLever>&) {}
  float Weight() const override { return 1.f; }
  std::string Poke() override { return "lever"; }
};
ENGINE_REGISTER_COMPONENT(LookupLever)

class ComponentLookupTest : public testing_support::SceneFixture {};

TEST_F(ComponentLookupTest, EveryQuestionGetsDynamicCastsAnswer) {
  SceneObject* o = Make("Thing");
  std::vector<Component*> parts = {o->Add<LookupLever>(), o->Add<LookupSquare>(), o->Add<LookupHeavySquare>(),
                                   o->transform()};
  // Twice: the first round learns the answers, the second reads them back.
  for (int round = 0; round < 2; ++round) {
    for (Component* c : parts) {
      EXPECT_EQ(c->As<LookupShape>(), dynamic_cast<LookupShape*>(c)) << round;
      EXPECT_EQ(c->As<LookupSquare>(), dynamic_cast<LookupSquare*>(c)) << round;
      EXPECT_EQ(c->As<LookupHeavySquare>(), dynamic_cast<LookupHeavySquare*>(c)) << round;
      EXPECT_EQ(c->As<LookupLever>(), dynamic_cast<LookupLever*>(c)) << round;
      EXPECT_EQ(c->As<IPokeable>(), dynamic_cast<IPokeable*>(c)) << round;
      EXPECT_EQ(c->As<IWeighed>(), dynamic_cast<IWeighed*>(c)) << round;
      EXPECT_EQ(c->As<Transform>(), dynamic_cast<Transform*>(c)) << round;
      EXPECT_EQ(c->As<const IWeighed>(), dynamic_cast<const IWeighed*>(c)) << round;
    }
  }
  // The interface pointers are usable, not merely equal.
  EXPECT_EQ(parts[0]->As<IPokeable>()->Poke(), "lever");
  EXPECT_EQ(parts[2]->As<IPokeable>()->Poke(), "heavy");
  EXPECT_FLOAT_EQ(parts[2]->As<IWeighed>()->Weight(), 9.f);
  EXPECT_FLOAT_EQ(parts[1]->As<LookupShape>()->Area(), 4.f);
}

TEST_F(ComponentLookupTest, LookupsFindBaseClassesInOrderAndSkipDestroyedOnes) {
  SceneObject* root = Make("Root");
  SceneObject* child = Make("Child", root);
  SceneObject* leaf = Make("Leaf", child);
  auto* lever = root->Add<LookupLever>();
  auto* square = child->Add<LookupSquare>();
  auto* heavy = child->Add<LookupHeavySquare>();

  EXPECT_EQ(child->Get<LookupShape>(), square);
  EXPECT_EQ(child->GetAll<LookupShape>(), (std::vector<LookupShape*>{square, heavy}));
  EXPECT_EQ(child->Get<IPokeable>(), static_cast<IPokeable*>(heavy));
  EXPECT_EQ(root->Get<LookupShape>(), nullptr);
  EXPECT_EQ(leaf->GetInParents<IWeighed>(), static_cast<IWeighed*>(square));
  EXPECT_EQ(leaf->GetInParents<LookupLever>(), lever);
  EXPECT_EQ(root->GetInChildren<LookupShape>(), square);
  EXPECT_EQ(root->GetAllInChildren<IWeighed>(), (std::vector<IWeighed*>{lever, square, heavy}));

  World::Destroy(square);  // marked: lookups pass over it at once
  EXPECT_EQ(child->Get<LookupShape>(), heavy);
  EXPECT_EQ(leaf->GetInParents<IWeighed>(), static_cast<IWeighed*>(heavy));
  Frames(1);
  EXPECT_EQ(child->GetAll<LookupSquare>(), (std::vector<LookupSquare*>{heavy}));
}

}  // namespace
