// Object lifetime: handles, deferred destroy, copies with re-pointed references, the order of
// lifecycle calls, timed sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The tests put objects through creation, copying, activation, scene changes and destruction, and
// check what is called and in which order. Probe appends a line to this shared journal from its
// lifecycle calls, so a whole sequence can be compared as one list; Ticker counts the steps of a
// timed sequence. Frames from the fixture moves the world on, and deferred work such as Start and
// destruction shows up after it. The journal is global and outlives a test, so SetUp empties it,
// and tests with a preparing phase empty it again before the part they check.
std::vector<std::string> journal;

class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  // Instantiate carries the listed fields over to a copy. The updates counter is not listed, so a
  // copy starts at 0 and logs its own first Update even when the original has already run.
  static void Reflect(Reflector<Probe>& r) {
    r.Field("label", &Probe::label).Field("other", &Probe::other).Field("peer", &Probe::peer).Field("count", &Probe::count);
  }
  std::string label = "probe";
  Ref<GameObject> other;
  Ref<Probe> peer;
  int count = 0;
  int updates = 0;

  // The label is read at the time of the call, so renaming a probe between two calls shows in the
  // journal which of them came earlier.
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start(count=" + std::to_string(count) + ")"); }
  void Update() override {
    // Only the first Update is logged, which keeps the expected lists the same however many frames
    // run.
    if (updates++ == 0) journal.push_back(label + ".Update");
  }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT(Probe)

class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  static void Reflect(Reflector<Ticker>&) {}
  int ticks = 0;
  bool finished = false;
  // Suspends before each tick, so the first one comes after a full wait. The body writes to
  // members through this, so the sequence must not be resumed once its component is gone.
  Coroutine Every(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds(seconds);
      ++ticks;
    }
    finished = true;
  }
};
ENGINE_REGISTER_COMPONENT(Ticker)

class LifecycleTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, and the journal is emptied last so that nothing from the
    // set-up or an earlier test remains.
    SceneFixture::SetUp();
    journal.clear();
  }
};

TEST_F(LifecycleTest, RefStaysValidUntilTheEndOfTheFrameOfDestroy) {
  GameObject* box = Make("Box");
  GameObject* child = Make("Child", box);
  Ref<GameObject> box_ref = box;
  Ref<GameObject> child_ref = child;
  Ref<Probe> probe = child->AddComponent<Probe>();

  World::Destroy(box);
  EXPECT_TRUE(box_ref) << "destroy takes effect at the end of the frame";
  EXPECT_TRUE(box_ref->marked_for_destroy());
  // Runs the end-of-frame step directly. Afterwards the raw pointers box and child dangle, and
  // only the Refs may be asked.
  World::ProcessDestroyed();
  EXPECT_FALSE(box_ref);
  EXPECT_FALSE(child_ref) << "the subtree goes with its root";
  EXPECT_FALSE(probe);
  EXPECT_EQ(scene().FindPath("Box"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* box = Make("Box");
  Probe* p = box->AddComponent<Probe>();
  Ref<Probe> ref = p;
  World::Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(box->GetComponent<Probe>(), nullptr);
  // There is no Start line, because the probe was destroyed before its first frame. OnDisable
  // comes before OnDestroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateRepointsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = Make("Outside");
  GameObject* original = Make("Original");
  GameObject* arm = Make("Arm", original);
  Probe* root_probe = original->AddComponent<Probe>();
  Probe* arm_probe = arm->AddComponent<Probe>();
  // Three cases are set up: references to an object and to a component inside the copied subtree
  // must point at the copies, while one that leads outside must keep its target.
  root_probe->other = arm;           // inside the copied subtree
  root_probe->peer = arm_probe;      // a component inside
  arm_probe->other = outside;        // outside
  arm_probe->peer = nullptr;
  root_probe->count = 7;
  original->transform()->SetPosition({1, 2, 3});

  // The given position replaces the original's {1, 2, 3}; the quaternion takes w first, so this
  // one is no rotation.
  GameObject* copy = World::Instantiate(*original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, original);
  auto* copy_probe = copy->GetComponent<Probe>();
  GameObject* copy_arm = copy->transform()->Find("Arm")->game_object();
  EXPECT_EQ(copy_probe->other.Get(), copy_arm);
  EXPECT_EQ(copy_probe->peer.Get(), copy_arm->GetComponent<Probe>());
  EXPECT_EQ(copy_arm->GetComponent<Probe>()->other.Get(), outside);
  EXPECT_EQ(copy_probe->count, 7);
  EXPECT_EQ(copy->name, "Original");
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.f);
  // The arm has a zero local offset, so it lands at 5 + 0 along with its new parent.
  EXPECT_FLOAT_EQ(copy_arm->transform()->position().x, 5.f) << "children keep their local pose";
}

TEST_F(LifecycleTest, CopiesAwakeDuringInstantiateAndStartBeforeTheirFirstUpdate) {
  GameObject* original = Make("Original");
  original->AddComponent<Probe>()->label = "a";
  Frames(1);
  journal.clear();

  GameObject* copy = World::Instantiate(*original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  copy->GetComponent<Probe>()->count = 42;  // callers set fields between Awake and Start
  copy->GetComponent<Probe>()->label = "b";
  Frames(1);
  // The first two lines carry the copied label "a" and the later two "b", so the wake happened
  // inside Instantiate and Start after the caller's edits. The original adds nothing, as its first
  // Update is already past.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Start(count=42)", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndSleepOnDeactivation) {
  GameObject* parent = Make("Parent");
  parent->SetActive(false);
  GameObject* child = Make("Child", parent);
  // The label is set after AddComponent, yet Awake is expected under "c": waking is put off until
  // the parent is activated.
  child->AddComponent<Probe>()->label = "c";
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(child->active_in_hierarchy());

  parent->SetActive(true);
  Frames(1);
  parent->SetActive(false);
  // OnDisable is logged by SetActive itself, with no frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start(count=0)", "c.Update", "c.OnDisable"}));
}

/// Records, when it wakes, which of its object's children it sees as active.
class ChildCounter : public Component {
  ENGINE_COMPONENT(ChildCounter)
 public:
  static void Reflect(Reflector<ChildCounter>&) {}
  // Stays -1 if Awake never runs, which tells that apart from waking and seeing no children.
  int seen = -1;
  void Awake() override { seen = int(game_object()->GetComponentsInChildren<Probe>().size()); }
};
ENGINE_REGISTER_COMPONENT(ChildCounter)

TEST_F(LifecycleTest, ActivatingAParentWakesItAfterItsWholeSubtreeIsActive) {
  GameObject* menu = Make("Menu");
  menu->SetActive(false);
  auto* counter = Make("Group", menu)->AddComponent<ChildCounter>();
  Make("A", counter->game_object())->AddComponent<Probe>()->label = "a";
  Make("B", counter->game_object())->AddComponent<Probe>()->label = "b";
  menu->SetActive(true);
  EXPECT_EQ(counter->seen, 2) << "the children are active when the group wakes";
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}))
      << "parents still wake before their children, in order";
  menu->SetActive(false);
  // Deactivation reaches the last child at once, without a frame.
  EXPECT_EQ(journal.back(), "b.OnDisable");
}

TEST_F(LifecycleTest, SceneReplacementTearsDownTheOldSceneBeforeTheNewOneWakes) {
  Make("Old")->AddComponent<Probe>()->label = "old";
  Frames(1);
  journal.clear();

  auto next = std::make_unique<Scene>("Next", true);
  {
    // The batch spans both the building and the swap, holding back the new scene's wake calls
    // until the old scene is torn down. That is also why "new.Awake" carries a label assigned
    // after AddComponent.
    LifecycleBatch batch;
    next->CreateObject("New")->AddComponent<Probe>()->label = "new";
    World::ReplaceActive(std::move(next));
  }
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable",
                                               "new.Start(count=0)", "new.Update"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneReplacement) {
  GameObject* keeper = Make("Keeper");
  Ref<GameObject> ref = keeper;
  World::DontDestroyOnLoad(keeper);
  World::ReplaceActive(std::make_unique<Scene>("Next", true));
  EXPECT_TRUE(ref);
  // The same address is found again, so the object itself is kept and not a copy of it.
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, TimedSequencesWaitInGameTimeAndStandStillAtTimeScaleZero) {
  auto* t = Make("T")->AddComponent<Ticker>();
  t->StartCoroutine(t->Every(0.5f, 3));
  // At 60 frames a second, 31 frames are 0.517 s: one wait of 0.5 s is over and the second has
  // barely begun.
  Frames(31);  // just past 0.5 s
  EXPECT_EQ(t->ticks, 1);
  Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(t->ticks, 1) << "paused time stops the sequence";
  Time::SetTimeScale(1);
  // Another 61 frames make 92 in game time, or 1.53 s, enough for three waits of 0.5 s. The 120
  // paused frames add nothing.
  Frames(61);
  EXPECT_EQ(t->ticks, 3);
  EXPECT_TRUE(t->finished);
  EXPECT_EQ(World::CoroutineCount(), 0u);
}

TEST_F(LifecycleTest, TimedSequencesDieWithTheirObject) {
  GameObject* o = Make("T");
  auto* t = o->AddComponent<Ticker>();
  // The sequence would last 10 s, so after 10 frames it is still waiting and cannot have ended by
  // itself.
  t->StartCoroutine(t->Every(0.1f, 100));
  Frames(10);
  EXPECT_EQ(World::CoroutineCount(), 1u);
  World::Destroy(o);
  Frames(1);
  EXPECT_EQ(World::CoroutineCount(), 0u);

  GameObject* p = Make("P");
  auto* u = p->AddComponent<Ticker>();
  u->StartCoroutine(u->Every(0.1f, 100));
  p->SetActive(false);
  EXPECT_EQ(World::CoroutineCount(), 0u) << "deactivation stops sequences too";
}

TEST_F(LifecycleTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* a = Make("A");
  a->transform()->SetPosition({10, 0, 0});
  a->transform()->SetEulerAngles({0, 90, 0});
  GameObject* b = Make("B");
  b->transform()->SetPosition({10, 0, 5});

  b->transform()->SetParent(a->transform(), true);
  glm::vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.z, 5, 1e-5);
  // b lies 5 along world +z from a. Turned by 90 degrees, a's own +x points along world -z, so the
  // same offset reads as -5 in local x.
  EXPECT_NEAR(b->transform()->local_position().x, -5, 1e-5) << "a yaw of 90 turns +z towards +x";

  GameObject* c = Make("C");
  c->transform()->SetPosition({0, 0, 1});
  c->transform()->SetParent(a->transform(), false);
  // Here the local position {0, 0, 1} is kept: turned by a it becomes one step along +x, so 10 + 1
  // = 11.
  EXPECT_NEAR(c->transform()->position().x, 11, 1e-5);
  // Both b and c now hang under a, which leaves a as the single root.
  EXPECT_EQ(scene().roots().size(), 1u);
  EXPECT_EQ(scene().FindPath("A/C"), c);

  a->transform()->SetParent(c->transform());  // a cycle is refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(LifecycleTest, FindsByTagAndTypeSkipInactiveObjects) {
  GameObject* a = Make("A");
  a->tag = "Player";
  GameObject* b = Make("B");
  b->tag = "Player";
  b->SetActive(false);
  b->AddComponent<Probe>();
  a->AddComponent<Probe>();
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{a});
  EXPECT_EQ(World::FindObjectsOfType<Probe>().size(), 1u);
  // Passing true counts inactive objects as well, so b's probe joins a's.
  EXPECT_EQ(World::FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), a->GetComponent<Probe>());
}

}  // namespace
