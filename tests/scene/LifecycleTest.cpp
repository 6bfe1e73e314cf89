// Object lifetime: handles, deferred destroy, copies with re-pointed references, the order of
// lifecycle calls and of the frame phases, timed sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The components below append one line per engine call, in call order, so a test checks ordering
// by comparing the whole list. It is a global because the engine makes copies and calls the
// components without knowing the test; SetUp clears it, and a test that runs warm-up frames clears
// it again.
std::vector<std::string> journal;

// The label is read at the moment of each call. Setting it right after Add comes too late for
// OnCreate on an active object, which then writes "probe.OnCreate", but in time under an inactive
// parent.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  // Clone carries these fields over: label and count keep their values, while other and peer are
  // re-pointed when their target lies inside the copied subtree.
  static void Reflect(Reflector<Probe>& r) {
    r.Field("label", &Probe::label).Field("other", &Probe::other).Field("peer", &Probe::peer).Field("count", &Probe::count);
  }
  std::string label = "probe";
  Ref<SceneObject> other;
  Ref<Probe> peer;
  int count = 0;
  // Left out of Reflect on purpose for the tests: a copy has to begin at 0, or a clone of a probe
  // that has already run a frame would not write its Update line.
  int updates = 0;

  void OnCreate() override { journal.push_back(label + ".OnCreate"); }
  void OnActivate() override { journal.push_back(label + ".OnActivate"); }
  void OnStart() override { journal.push_back(label + ".Start(count=" + std::to_string(count) + ")"); }
  void OnFrame() override {
    // Writes the first frame alone, so an expected list does not depend on how many frames a probe
    // has lived.
    if (updates++ == 0) journal.push_back(label + ".Update");
  }
  void OnDeactivate() override { journal.push_back(label + ".OnDeactivate"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT(Probe)

class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  static void Reflect(Reflector<Ticker>&) {}
  int ticks = 0;
  bool finished = false;
  // A coroutine that StartRoutine hands to the world: each wait ends before its tick is counted,
  // and finished is set right after the last tick. Every(0.5, 3) therefore reaches 3 after about
  // 1.5 s of game time.
  Routine Every(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitSeconds(seconds);
      ++ticks;
    }
    finished = true;
  }
};
ENGINE_REGISTER_COMPONENT(Ticker)

/// Writes its label to the journal on every physics step, frame and late frame.
class Stepper : public Component {
  ENGINE_COMPONENT(Stepper)
 public:
  static void Reflect(Reflector<Stepper>&) {}
  std::string label;
  Ref<SceneObject> destroys;  // destroyed from its OnFrame
  void OnPhysicsStep() override { journal.push_back(label + ".step"); }
  void OnFrame() override {
    journal.push_back(label + ".frame");
    // The handle turns false once its target is gone at the end of the frame, so later frames skip
    // the call.
    if (destroys) World::Destroy(destroys.Get());
  }
  void OnLateFrame() override { journal.push_back(label + ".late"); }
};
ENGINE_REGISTER_COMPONENT(Stepper)

/// In its OnStart, makes an object with a Stepper (which starts in the same frame).
class Spawner : public Component {
  ENGINE_COMPONENT(Spawner)
 public:
  static void Reflect(Reflector<Spawner>&) {}
  void OnStart() override {
    SceneObject* o = scene_object()->scene()->CreateObject("Spawned");
    // The label may be set after Add because a Stepper writes nothing when it is created or
    // activated.
    o->Add<Stepper>()->label = "spawned";
  }
};
ENGINE_REGISTER_COMPONENT(Spawner)

class LifecycleTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Cleared after the base reset, so lines written while an earlier world was torn down do not
    // leak into this test.
    journal.clear();
  }
};

TEST_F(LifecycleTest, RefStaysValidUntilTheEndOfTheFrameOfDestroy) {
  SceneObject* box = Make("Box");
  SceneObject* child = Make("Child", box);
  Ref<SceneObject> box_ref = box;
  Ref<SceneObject> child_ref = child;
  Ref<Probe> probe = child->Add<Probe>();

  World::Destroy(box);
  EXPECT_TRUE(box_ref) << "destroy takes effect at the end of the frame";
  EXPECT_TRUE(box_ref->marked_for_destroy());
  // Called directly instead of through a frame, to check the flush that ends the deferral by
  // itself.
  World::ProcessDestroyed();
  EXPECT_FALSE(box_ref);
  EXPECT_FALSE(child_ref) << "the subtree goes with its root";
  EXPECT_FALSE(probe);
  EXPECT_EQ(scene().FindPath("Box"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  SceneObject* box = Make("Box");
  Probe* p = box->Add<Probe>();
  Ref<Probe> ref = p;
  World::Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(box->Get<Probe>(), nullptr);
  // The probe was marked before its first frame, so neither Start nor Update appears although a
  // frame has run.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.OnCreate", "probe.OnActivate", "probe.OnDeactivate",
                                               "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, CloneRepointsInnerReferencesAndKeepsOuterOnes) {
  SceneObject* outside = Make("Outside");
  SceneObject* original = Make("Original");
  SceneObject* arm = Make("Arm", original);
  Probe* root_probe = original->Add<Probe>();
  Probe* arm_probe = arm->Add<Probe>();
  root_probe->other = arm;           // inside the copied subtree
  root_probe->peer = arm_probe;      // a component inside
  arm_probe->other = outside;        // outside
  arm_probe->peer = nullptr;
  root_probe->count = 7;
  original->transform()->SetPosition({1, 2, 3});

  // The given position and rotation are the copy's root pose; the original stays at (1, 2, 3).
  SceneObject* copy = World::Clone(*original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, original);
  auto* copy_probe = copy->Get<Probe>();
  // Looked up from the copy's own transform, since the scene now holds two objects named Arm.
  SceneObject* copy_arm = copy->transform()->Find("Arm")->scene_object();
  EXPECT_EQ(copy_probe->other.Get(), copy_arm);
  EXPECT_EQ(copy_probe->peer.Get(), copy_arm->Get<Probe>());
  // Outside was not copied, so the copied arm still refers to the same object as the original arm
  // does.
  EXPECT_EQ(copy_arm->Get<Probe>()->other.Get(), outside);
  EXPECT_EQ(copy_probe->count, 7);
  EXPECT_EQ(copy->name, "Original");
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.f);
  // The arm's local offset is 0, so it lands at 5 + 0 = 5; keeping its old world position would
  // have given 1.
  EXPECT_FLOAT_EQ(copy_arm->transform()->position().x, 5.f) << "children keep their local pose";
}

TEST_F(LifecycleTest, FramePhasesFollowTheScenesOrderWhateverWasAddedSince) {
  auto stepper = [](SceneObject* o, const char* label) { o->Add<Stepper>()->label = label; };
  SceneObject* first = Make("First");
  stepper(first, "first");
  SceneObject* second = Make("Second");
  stepper(second, "second");
  SceneObject* kept = Make("Kept");
  stepper(kept, "kept");
  World::KeepAcrossScenes(kept);  // the persistent scene runs after the active one
  SceneObject* third = Make("Third");
  stepper(third, "third");
  // One frame runs before the changes below, so they meet a world whose per-frame calls are
  // already under way.
  Frames(1, 0.02f);
  stepper(first, "first-later");  // added to an earlier object: runs with it
  second->Get<Stepper>()->SetEnabled(false);
  Make("Plain");  // an object with nothing per frame changes nothing
  // Lets the newly added and disabled steppers settle before the journal is cleared and one frame
  // is measured.
  Frames(1, 0.02f);
  journal.clear();
  Frames(1, 0.02f);
  // Each phase finishes for the whole world before the next begins. Within a phase the order is
  // that of the objects, not of adding: first-later precedes third although it was added last,
  // kept follows third although it was made earlier, and the disabled second is missing.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.step", "first-later.step", "third.step", "kept.step",
                                               "first.frame", "first-later.frame", "third.frame", "kept.frame",
                                               "first.late", "first-later.late", "third.late", "kept.late"}));
}

TEST_F(LifecycleTest, WhatAPhaseDestroysOrStartsTakesItsTurnAtTheRightTime) {
  SceneObject* a = Make("A");
  a->Add<Stepper>()->label = "a";
  SceneObject* b = Make("B");
  b->Add<Stepper>()->label = "b";
  a->Get<Stepper>()->destroys = b;  // marked in a's OnFrame: from then on b is not called
  Make("Maker")->Add<Spawner>();
  Frames(1, 0.02f);
  // The physics step comes before OnFrame, so b still gets b.step; a then marks it and b.frame and
  // b.late are dropped. The spawned object has a step line too, which shows that OnStart runs
  // ahead of the physics step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.step", "b.step", "spawned.step", "a.frame", "spawned.frame",
                                               "a.late", "spawned.late"}))
      << "made in an OnStart: started in the same frame";
  journal.clear();
  Frames(1, 0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.step", "spawned.step", "a.frame", "spawned.frame", "a.late",
                                               "spawned.late"}));
}

TEST_F(LifecycleTest, CopiesGetOnCreateDuringCloneAndOnStartBeforeTheirFirstFrame) {
  SceneObject* original = Make("Original");
  original->Add<Probe>()->label = "a";
  Frames(1);
  journal.clear();

  SceneObject* copy = World::Clone(*original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // Both calls happen inside Clone and already carry the label "a", so the fields are copied
  // before OnCreate runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnActivate"}));
  copy->Get<Probe>()->count = 42;  // callers set fields between OnCreate and OnStart
  copy->Get<Probe>()->label = "b";
  Frames(1);
  // The first two lines are the copy's, written before it was renamed to b. The original adds
  // nothing here: it has started already, and its later updates are silent.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.OnCreate", "a.OnActivate", "b.Start(count=42)", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndSleepOnDeactivation) {
  SceneObject* parent = Make("Parent");
  parent->SetActive(false);
  SceneObject* child = Make("Child", parent);
  // Nothing has been created yet under the inactive parent, so this label is in place when
  // OnCreate finally runs.
  child->Add<Probe>()->label = "c";
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(child->active_in_hierarchy());

  parent->SetActive(true);
  Frames(1);
  parent->SetActive(false);
  // No frame follows the last SetActive(false), so OnDeactivate must have been called within it.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnCreate", "c.OnActivate", "c.Start(count=0)", "c.Update",
                                               "c.OnDeactivate"}));
}

/// Records, when it wakes, which of its object's children it sees as active.
class ChildCounter : public Component {
  ENGINE_COMPONENT(ChildCounter)
 public:
  static void Reflect(Reflector<ChildCounter>&) {}
  // Stays -1 until OnCreate runs, which tells "did not wake" apart from "woke and saw no
  // children".
  int seen = -1;
  void OnCreate() override { seen = int(scene_object()->GetAllInChildren<Probe>().size()); }
};
ENGINE_REGISTER_COMPONENT(ChildCounter)

TEST_F(LifecycleTest, ActivatingAParentWakesItAfterItsWholeSubtreeIsActive) {
  SceneObject* menu = Make("Menu");
  menu->SetActive(false);
  auto* counter = Make("Group", menu)->Add<ChildCounter>();
  Make("A", counter->scene_object())->Add<Probe>()->label = "a";
  Make("B", counter->scene_object())->Add<Probe>()->label = "b";
  menu->SetActive(true);
  // Had each object been activated and woken in turn, the group would have woken first and counted
  // 0.
  EXPECT_EQ(counter->seen, 2) << "the children are active when the group wakes";
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnActivate", "b.OnCreate", "b.OnActivate"}))
      << "parents still wake before their children, in order";
  menu->SetActive(false);
  EXPECT_EQ(journal.back(), "b.OnDeactivate");
}

TEST_F(LifecycleTest, SceneReplacementTearsDownTheOldSceneBeforeTheNewOneWakes) {
  Make("Old")->Add<Probe>()->label = "old";
  Frames(1);
  journal.clear();

  auto next = std::make_unique<Scene>("Next", true);
  {
    // With waking batched, the new probe gets its label before OnCreate reads it, and its first
    // calls come after the old scene's last ones.
    LifecycleBatch batch;
    next->CreateObject("New")->Add<Probe>()->label = "new";
    World::ReplaceActive(std::move(next));
  }
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"old.OnDeactivate", "old.OnDestroy", "new.OnCreate",
                                               "new.OnActivate", "new.Start(count=0)", "new.Update"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneReplacement) {
  SceneObject* keeper = Make("Keeper");
  Ref<SceneObject> ref = keeper;
  World::KeepAcrossScenes(keeper);
  World::ReplaceActive(std::make_unique<Scene>("Next", true));
  EXPECT_TRUE(ref);
  // The lookup by name reaches beyond the active scene, and it finds the same object, not a copy.
  EXPECT_EQ(SceneObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, TimedSequencesWaitInGameTimeAndStandStillAtTimeScaleZero) {
  auto* t = Make("T")->Add<Ticker>();
  t->StartRoutine(t->Every(0.5f, 3));
  // 31 frames of 1/60 s make 0.517 s, enough for one wait of 0.5 s and too short for a second.
  Frames(31);  // just past 0.5 s
  EXPECT_EQ(t->ticks, 1);
  Time::SetScale(0);
  Frames(120);
  EXPECT_EQ(t->ticks, 1) << "paused time stops the sequence";
  Time::SetScale(1);
  // The pause added nothing, so 31 + 61 = 92 frames count: 1.533 s, just past the three waits of
  // 0.5 s.
  Frames(61);
  EXPECT_EQ(t->ticks, 3);
  EXPECT_TRUE(t->finished);
  // A sequence that has run to its end is dropped from the count without being stopped by hand.
  EXPECT_EQ(World::RoutineCount(), 0u);
}

TEST_F(LifecycleTest, TimedSequencesDieWithTheirObject) {
  SceneObject* o = Make("T");
  auto* t = o->Add<Ticker>();
  // 100 waits of 0.1 s take 10 s, so the sequence is still in the middle when its object is
  // destroyed.
  t->StartRoutine(t->Every(0.1f, 100));
  Frames(10);
  EXPECT_EQ(World::RoutineCount(), 1u);
  World::Destroy(o);
  Frames(1);
  EXPECT_EQ(World::RoutineCount(), 0u);

  SceneObject* p = Make("P");
  auto* u = p->Add<Ticker>();
  u->StartRoutine(u->Every(0.1f, 100));
  p->SetActive(false);
  // Checked without running a frame: deactivation drops the sequence at once, while destruction
  // above waits for the end of the frame.
  EXPECT_EQ(World::RoutineCount(), 0u) << "deactivation stops sequences too";
}

TEST_F(LifecycleTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  SceneObject* a = Make("A");
  a->transform()->SetPosition({10, 0, 0});
  a->transform()->SetEulerAngles({0, 90, 0});
  SceneObject* b = Make("B");
  b->transform()->SetPosition({10, 0, 5});

  // With true the world pose is kept and the local one is worked out anew. B lies 5 along world +z
  // from A, and A's yaw makes world +z its local -x, hence a local x of -5.
  b->transform()->SetParent(a->transform(), true);
  glm::vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.z, 5, 1e-5);
  EXPECT_NEAR(b->transform()->local_position().x, -5, 1e-5) << "a yaw of 90 turns +z towards +x";

  SceneObject* c = Make("C");
  c->transform()->SetPosition({0, 0, 1});
  c->transform()->SetParent(a->transform(), false);
  // With false the local (0, 0, 1) is kept: A's yaw turns it to world (1, 0, 0), and 10 + 1 = 11.
  EXPECT_NEAR(c->transform()->position().x, 11, 1e-5);
  // B and C now hang under A and have left the list of roots.
  EXPECT_EQ(scene().roots().size(), 1u);
  EXPECT_EQ(scene().FindPath("A/C"), c);

  a->transform()->SetParent(c->transform());  // a cycle is refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(LifecycleTest, FindsByTagAndTypeSkipInactiveObjects) {
  SceneObject* a = Make("A");
  a->tag = "Player";
  SceneObject* b = Make("B");
  b->tag = "Player";
  b->SetActive(false);
  b->Add<Probe>();
  a->Add<Probe>();
  EXPECT_EQ(SceneObject::FindAllTagged("Player"), std::vector<SceneObject*>{a});
  EXPECT_EQ(World::FindAll<Probe>().size(), 1u);
  // Passing true includes inactive objects, which adds B's probe.
  EXPECT_EQ(World::FindAll<Probe>(true).size(), 2u);
  // The search begins at the object itself, so its own component is found before any child's.
  EXPECT_EQ(a->GetInChildren<Probe>(), a->Get<Probe>());
}

}  // namespace
