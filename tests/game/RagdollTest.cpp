// Ragdolls: the template's limb bookkeeping, the teardown of every limb whichever way the root goes,
// the authoring command, and the figure on real physics (falling, lying still, dragged by a limb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runner.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/player/Ragdoll.h"
#include "game/player/RagdollPart.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

// Takes ragdolls cloned from the template through their bookkeeping, teardown, authoring command
// and physics. The root's body_parts lists the limbs' bodies, and each limb carries a RagdollPart
// pointing back at the root; the teardown tests rely on both links. They copy the list of
// references first, because a reference reads false once its body is gone. The physics tests use
// JointWatch, which compares the joints with the template's rest pose while frames run. SetUp
// loads the build settings before a test spawns from the template.
constexpr size_t kLimbs = 11;  // head, torso, pelvis, two upper and lower arms, two upper and lower legs

class RagdollTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(ContentLoader::LoadBuildSettings());
    // Taken after the settings are loaded, so the check in TearDown covers just what the test
    // itself does.
    errors_before = Log::ErrorCount();
  }
  void TearDown() override {
    EXPECT_EQ(Log::ErrorCount(), errors_before) << "nothing in a ragdoll's life is an error";
    SceneFixture::TearDown();
  }
  // Returns null when the template is missing. ASSERT macros need a function returning void, so
  // the failure is noted with EXPECT and the callers check the pointer.
  Ragdoll* Spawn(glm::vec3 at, glm::vec3 euler = glm::vec3(0.f)) {
    SceneObject* original = TemplateLibrary::Load("Ragdoll");
    EXPECT_NE(original, nullptr);
    if (!original) return nullptr;
    SceneObject* copy = World::Clone(*original, at, Euler(euler));
    return copy->Get<Ragdoll>();
  }
  void Floor() {
    SceneObject* floor = Make("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->Add<BoxCollider>()->size = {60, 1, 60};
  }
  // Counts references that still lead to a body. The list does not shrink when a limb is
  // destroyed, so its size would not tell.
  static size_t Alive(const Ragdoll& ragdoll) {
    return std::count_if(ragdoll.body_parts.begin(), ragdoll.body_parts.end(),
                         [](const Ref<Rigidbody>& part) { return static_cast<bool>(part); });
  }
  int errors_before = 0;
};

// ---- bookkeeping ---------------------------------------------------------------------------------

TEST_F(RagdollTest, TheTemplateListsEveryLimbOfTheCopyOnceAndEachLimbPointsBackAtItsRoot) {
  Ragdoll* a = Spawn({0, 2, 0});
  // A second copy makes crossed references visible: a limb of one that named the other's root
  // would fail below.
  Ragdoll* b = Spawn({5, 2, 0});
  ASSERT_TRUE(a && b);
  SceneObject* root = a->scene_object();
  EXPECT_EQ(root->tag, "Ragdoll");
  EXPECT_EQ(root->name, "Ragdoll");
  ASSERT_EQ(a->body_parts.size(), kLimbs);

  std::set<const Rigidbody*> listed;
  for (const Ref<Rigidbody>& part : a->body_parts) {
    ASSERT_TRUE(part);
    SceneObject* limb = part->scene_object();
    EXPECT_TRUE(limb->transform()->IsChildOf(root->transform())) << limb->name << " belongs to this copy";
    EXPECT_EQ(limb->tag, "RagdollPart") << limb->name;
    EXPECT_EQ(limb->layer, Layers::NameToLayer("Object")) << limb->name;
    RagdollPart* mark = limb->Get<RagdollPart>();
    ASSERT_NE(mark, nullptr) << limb->name;
    EXPECT_EQ(mark->parent.Get(), root) << limb->name << " names its own ragdoll, not the template or another copy";
    // insert reports false in .second when the body is already in the set, which gives away a
    // duplicate entry.
    EXPECT_TRUE(listed.insert(part.Get()).second) << limb->name << " is listed twice";
    if (auto* joint = limb->Get<CharacterJoint>()) {
      ASSERT_TRUE(joint->connectedBody) << limb->name;
      EXPECT_TRUE(joint->connectedBody->transform()->IsChildOf(root->transform())) << limb->name;
    }
  }
  // The loop above shows that what is listed belongs to the copy; this one shows the reverse, that
  // no body under the root is missing from the list.
  for (Rigidbody* body : root->GetAllInChildren<Rigidbody>())
    EXPECT_TRUE(listed.count(body)) << body->scene_object()->name << " is a body the list leaves out";
  EXPECT_EQ(a->body_parts[0]->scene_object()->name, b->body_parts[0]->scene_object()->name)
      << "a fixed order";
}

// ---- teardown --------------------------------------------------------------------------------------

struct TeardownCase {
  const char* name;
  /// Done to a live ragdoll (after its first frames) in the frame before the check.
  std::function<void(Ragdoll&)> act;
};

class RagdollTeardownTest : public RagdollTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(RagdollTeardownTest, EveryLimbGoesWithTheRootAndAnotherRagdollIsLeftAlone) {
  Ragdoll* ragdoll = Spawn({0, 1, 0});
  Ragdoll* other = Spawn({4, 1, 0});
  ASSERT_TRUE(ragdoll && other);
  Frames(3);
  // Makes sure all eleven limbs are there beforehand, or their absence after act would prove
  // nothing.
  ASSERT_EQ(Alive(*ragdoll), kLimbs);
  std::vector<Ref<Rigidbody>> parts = ragdoll->body_parts;  // the list itself may go with the root
  GetParam().act(*ragdoll);
  Frames(1);
  for (const Ref<Rigidbody>& part : parts) EXPECT_FALSE(part) << "a limb survived";
  EXPECT_EQ(Alive(*other), kLimbs);
  EXPECT_TRUE(other->enabled() && other->scene_object()->active_in_hierarchy());
  // Half a second more, so that a teardown reaching the wrong limbs late would still be caught.
  Frames(30);
  EXPECT_EQ(Alive(*other), kLimbs) << "the other ragdoll keeps simulating";
}

// Finds a limb by name, skipping entries whose body is gone, and returns null if there is none.
// The cases below use the result unchecked, so their names must match the template's.
SceneObject* Limb(Ragdoll& r, const char* name) {
  for (const Ref<Rigidbody>& part : r.body_parts)
    if (part && part->scene_object()->name == name) return part->scene_object();
  return nullptr;
}

// The last argument turns a case's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, RagdollTeardownTest,
    ::testing::Values(TeardownCase{"RootDestroyed", [](Ragdoll& r) { World::Destroy(r.scene_object()); }},
                      TeardownCase{"ComponentDisabled", [](Ragdoll& r) { r.SetEnabled(false); }},
                      TeardownCase{"RootDeactivated", [](Ragdoll& r) { r.scene_object()->SetActive(false); }},
                      TeardownCase{"DeleteThroughALimbsParent",
                                   [](Ragdoll& r) {
                                     // What the tool gun's delete does with a limb it hits.
                                     World::Destroy(Limb(r, "LowerLegL")->Get<RagdollPart>()->parent.Get());
                                   }},
                      TeardownCase{"LimbsThatLeftTheHierarchy",
                                   [](Ragdoll& r) {
                                     // A loaded save detaches frozen limbs; a carried limb hangs under the
                                     // carry point.
                                     Limb(r, "Head")->transform()->SetParent(nullptr, true);
                                     // Carry stands outside the ragdoll, so destroying the root
                                     // does not reach this limb, or the detached head, through the
                                     // hierarchy. They can go only by way of the list.
                                     SceneObject* carry = r.scene_object()->scene()->CreateObject("Carry");
                                     Limb(r, "LowerArmR")->transform()->SetParent(carry->transform(), true);
                                     World::Destroy(r.scene_object());
                                   }},
                      TeardownCase{"ALimbAlreadyGone",
                                   [](Ragdoll& r) {
                                     World::Destroy(Limb(r, "UpperArmL"));
                                     Limb(r, "Head")->transform()->SetParent(nullptr, true);
                                     // Carries out the pending destruction now, so that the root's
                                     // teardown meets a limb that is already gone and not one
                                     // merely marked.
                                     World::ProcessDestroyed();
                                     World::Destroy(r.scene_object());
                                   }},
                      TeardownCase{"LimbAndRootInOneFrame",
                                   [](Ragdoll& r) {
                                     Limb(r, "Torso")->transform()->SetParent(nullptr, true);
                                     World::Destroy(r.scene_object());
                                     // The torso is asked to go twice in one frame, by its root's
                                     // teardown and directly. Limb still finds it here because
                                     // destruction waits until later in the frame.
                                     World::Destroy(Limb(r, "Torso"));
                                   }}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, AListWithGapsAndForeignEntriesTearsDownWhatIsLeft) {
  Ragdoll* ragdoll = Spawn({0, 1, 0});
  ASSERT_NE(ragdoll, nullptr);
  Frames(2);
  std::vector<Ref<Rigidbody>> parts = ragdoll->body_parts;
  // The gap goes into the ragdoll's list alone. parts was copied before, so its indices are not
  // shifted and it still holds the eleven real limbs.
  ragdoll->body_parts.insert(ragdoll->body_parts.begin() + 3, Ref<Rigidbody>());  // an empty entry
  World::Destroy(parts[5]->scene_object());
  Frames(1);
  ASSERT_FALSE(parts[5]);
  World::Destroy(ragdoll->scene_object());
  Frames(1);
  for (const Ref<Rigidbody>& part : parts) EXPECT_FALSE(part);
}

// ---- the authoring command -------------------------------------------------------------------------

TEST_F(RagdollTest, FixTestTakesTheSpringsAndProjectionOffEveryJointAndSkipsLimbsWithout) {
  Ragdoll* ragdoll = Spawn({0, 1, 0});
  ASSERT_NE(ragdoll, nullptr);
  int joints = 0;
  for (const Ref<Rigidbody>& part : ragdoll->body_parts) {
    if (auto* j = part->scene_object()->Get<CharacterJoint>()) {
      // Values other than zero are set first, so the zeros found afterwards must come from
      // FixTest.
      j->twistLimitSpring = {5, 1};
      j->swingLimitSpring = {3, 2};
      j->enableProjection = true;
      ++joints;
    }
  }
  EXPECT_EQ(joints, static_cast<int>(kLimbs) - 1) << "every limb but the pelvis hangs on a joint";
  // An empty entry at the end makes FixTest meet a limb that is not there.
  ragdoll->body_parts.push_back(Ref<Rigidbody>());
  ragdoll->FixTest();
  for (const Ref<Rigidbody>& part : ragdoll->body_parts) {
    if (!part) continue;
    auto* j = part->scene_object()->Get<CharacterJoint>();
    if (!j) continue;
    SCOPED_TRACE(part->scene_object()->name);
    EXPECT_EQ(j->twistLimitSpring.spring, 0);
    EXPECT_EQ(j->twistLimitSpring.damper, 0);
    EXPECT_EQ(j->swingLimitSpring.spring, 0);
    EXPECT_EQ(j->swingLimitSpring.damper, 0);
    EXPECT_FALSE(j->enableProjection);
    // Had the limits been zeroed with the springs, low and high would be equal.
    EXPECT_NE(j->lowTwistLimit.limit, j->highTwistLimit.limit) << "limits are left alone";
  }
}

// Runs the command as the program would from its command line, on copies in a scratch folder, so
// the real content is not touched. It uses no fixture, since RunFromCommandLine is given the
// content folder itself.
TEST(RagdollTemplateCommand, FixTestRewritesOnlyTheChangedFieldsOfTheTemplateFile) {
  namespace fs = std::filesystem;
  const fs::path content = testing_support::FreshTempDir("ragdoll_template_command");
  fs::remove_all(content);
  fs::create_directories(content / "templates");
  // Goes two levels up from the test data folder to reach the content folder beside the tests.
  const fs::path source = fs::path(SANDBOX_TEST_DATA_DIR).parent_path().parent_path() / "content";
  fs::copy_file(source / "build.json", content / "build.json");
  fs::copy_file(source / "templates" / "Ragdoll.json", content / "templates" / "Ragdoll.json");
  const fs::path file = content / "templates" / "Ragdoll.json";
  auto read = [&] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto run = [&](const char* name, const char* operation) {
    std::vector<std::string> args = {"sandbox", "--template-call", name, operation, "--content", content.string()};
    // argv points into the strings of args, so args must not change or go away before the run is
    // over.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Log::SetQuiet(true);
    int code = RunFromCommandLine(static_cast<int>(argv.size()), argv.data());
    Log::SetQuiet(false);
    return code;
  };
  const nlohmann::ordered_json before = nlohmann::ordered_json::parse(read());

  ASSERT_EQ(run("Ragdoll", "Ragdoll.FixTest"), 0);
  const std::string once = read();
  nlohmann::ordered_json after = nlohmann::ordered_json::parse(once);
  int joints = 0;
  // Walks both trees side by side by index, so it also expects components and children to keep
  // their order. It is a std::function because a lambda cannot call itself by name.
  std::function<void(const nlohmann::ordered_json&, const nlohmann::ordered_json&)> compare =
      [&](const nlohmann::ordered_json& was, const nlohmann::ordered_json& now) {
        // An object without components yields an empty array here, and the loop is skipped.
        for (size_t c = 0; c < now.value("components", nlohmann::ordered_json::array()).size(); ++c) {
          const auto& f = now["components"][c]["fields"];
          const auto& g = was["components"][c]["fields"];
          // Components other than joints must come out with the same fields as before.
          if (now["components"][c]["type"] != "CharacterJoint") {
            EXPECT_EQ(f, g);
            continue;
          }
          ++joints;
          EXPECT_EQ(f["twistLimitSpring"]["spring"], 0);
          EXPECT_EQ(f["twistLimitSpring"]["damper"], 0);
          EXPECT_EQ(f["swingLimitSpring"]["damper"], 0);
          EXPECT_EQ(f["enableProjection"], false);
          // On a joint, these fields have to survive the rewrite unchanged.
          for (const char* kept : {"connectedBody", "anchor", "axis", "lowTwistLimit", "highTwistLimit", "swing1Limit",
                                   "solverIterations"})
            EXPECT_EQ(f[kept], g[kept]) << kept;
        }
        for (size_t i = 0; i < now.value("children", nlohmann::ordered_json::array()).size(); ++i)
          compare(was["children"][i], now["children"][i]);
      };
  compare(before, after);
  // Eleven limbs less the pelvis, which has no joint. The count also shows that the walk got down
  // to the joints at all.
  EXPECT_EQ(joints, 10);
  EXPECT_EQ(after["name"], before["name"]);

  EXPECT_EQ(run("Ragdoll", "Ragdoll.FixTest"), 0);
  // Compares the text itself, so a mere change of layout or key order would fail too.
  EXPECT_EQ(read(), once) << "a second run finds nothing to change and leaves the file as it is";
  // An unknown operation, a class that does not fit and a missing template each end with exit code
  // 1, and the file must stay as it was.
  EXPECT_EQ(run("Ragdoll", "Ragdoll.Unknown"), 1);
  EXPECT_EQ(run("Ragdoll", "Rigidbody.FixTest"), 1);
  EXPECT_EQ(run("NoSuchTemplate", "Ragdoll.FixTest"), 1);
  EXPECT_EQ(read(), once);
  fs::remove_all(content);
}

// ---- on real physics -------------------------------------------------------------------------------

float FastestLimb(const Ragdoll& ragdoll) {
  // Follows each reference unchecked, so the ragdoll must still have all its limbs.
  float v = 0;
  for (const Ref<Rigidbody>& part : ragdoll.body_parts) v = std::max(v, glm::length(part->velocity()));
  return v;
}

/// Watches a ragdoll's joints: how far each joint's two halves drift apart and how far the limb turns
/// outside the joint's limits, measured in the joint's own frame from the rest pose of the template.
class JointWatch {
 public:
  // For each joint, works out where the child's anchor sits in the parent's frame and how the
  // child is turned against the parent, both in the template's rest pose. Limbs are matched to the
  // template by name. The entries keep plain pointers, so a watch must not be used after a limb is
  // destroyed.
  explicit JointWatch(const Ragdoll& ragdoll) {
    const Transform* original = TemplateLibrary::Load("Ragdoll")->transform();
    for (const Ref<Rigidbody>& part : ragdoll.body_parts) {
      auto* j = part->scene_object()->Get<CharacterJoint>();
      if (!j) continue;
      Transform* child = j->transform();
      Transform* parent = j->connectedBody->transform();
      const Transform* rest_child = original->Find(child->scene_object()->name);
      const Transform* rest_parent = original->Find(parent->scene_object()->name);
      Entry e{j, child, parent, rest_parent->PointToLocal(rest_child->PointToWorld(j->anchor)),
              glm::inverse(rest_parent->rotation()) * rest_child->rotation()};
      entries_.push_back(e);
    }
  }
  /// Largest gap between the two halves of any joint, metres.
  float Gap() const {
    // The child's anchor and the matching point on the parent are both brought to world space,
    // where an intact joint has them in the same place.
    float worst = 0;
    for (const Entry& e : entries_)
      worst = std::max(
          worst, glm::distance(e.child->PointToWorld(e.joint->anchor), e.parent->PointToWorld(e.in_parent)));
    return worst;
  }
  /// Largest excess of any joint angle over its limit, degrees; `name` receives the joint's limb.
  float Overshoot(std::string* name = nullptr) const {
    float worst = 0;
    for (const Entry& e : entries_) {
      glm::vec3 a = Angles(e);
      const CharacterJoint& j = *e.joint;
      // Twist has separate low and high limits, while the two swings are symmetric about zero.
      // With limits of -20 and 70, for example, a twist of 75 is 5 over. Inside the limits no term
      // is above zero, so worst stays 0 and name is left as it was.
      float over = std::max({a.x - j.highTwistLimit.limit, j.lowTwistLimit.limit - a.x,
                             std::abs(a.y) - j.swing1Limit.limit, std::abs(a.z) - j.swing2Limit.limit});
      if (over > worst) {
        worst = over;
        if (name) *name = e.child->scene_object()->name;
      }
    }
    return worst;
  }
  /// Notes the worst gap, overshoot (with its limb) and limb speed so far.
  void Record(const Ragdoll& ragdoll) {
    worst_gap = std::max(worst_gap, Gap());
    std::string name;
    // The limb's name is replaced only together with a new maximum, so worst_joint belongs to
    // worst_overshoot and not to the latest frame.
    if (float o = Overshoot(&name); o > worst_overshoot) {
      worst_overshoot = o;
      worst_joint = name;
    }
    fastest = std::max(fastest, FastestLimb(ragdoll));
  }
  float worst_gap = 0, worst_overshoot = 0, fastest = 0;
  std::string worst_joint;

  /// Twist, swing1 and swing2 of one limb's joint, degrees.
  glm::vec3 AnglesOf(const std::string& limb) const {
    for (const Entry& e : entries_)
      if (e.child->scene_object()->name == limb) return Angles(e);
    // NaN fails any comparison, so a misspelt limb name makes the test fail instead of passing by
    // accident.
    return glm::vec3(NAN);
  }

 private:
  struct Entry {
    CharacterJoint* joint;
    Transform* child;
    Transform* parent;
    glm::vec3 in_parent;
    glm::quat rest;
  };
  static glm::vec3 Angles(const Entry& e) {
    const CharacterJoint& j = *e.joint;
    glm::vec3 x = glm::normalize(j.axis);
    // Removes the part of swingAxis that lies along the twist axis, so the two are at right angles
    // and the cross product completes an orthonormal frame. The axes must not be parallel, or
    // nothing would be left to normalise.
    glm::vec3 y = glm::normalize(j.swingAxis - x * glm::dot(j.swingAxis, x));
    glm::mat3 frame(x, y, glm::cross(x, y));
    // The child's present rotation relative to the parent, with the rest rotation taken out: in
    // the rest pose this is the identity and all three angles are 0.
    glm::quat turn = glm::inverse(e.rest) * (glm::inverse(e.parent->rotation()) * e.child->rotation());
    // Expresses the turn in the joint's frame; for an orthonormal matrix the transpose is the
    // inverse. In the sine read from the result, rounding can go slightly past 1, where asin gives
    // NaN, hence the clamp.
    glm::mat3 m = glm::transpose(frame) * glm::mat3_cast(turn) * frame;  // m[column][row]
    // m = Rx(a) Ry(b) Rz(c): the order the joint limits are measured in.
    float b = std::asin(Clamp(m[2][0], -1.f, 1.f));
    // Both entries carry the factor cos b, which cancels in atan2. For a pure twist of 30 degrees
    // they are -0.5 and 0.866, which gives a = 30 while b and c are 0.
    float a = std::atan2(-m[2][1], m[2][2]);
    float c = std::atan2(-m[1][0], m[0][0]);
    return glm::vec3(a, b, c) * kRad2Deg;
  }
  std::vector<Entry> entries_;
};

bool AllAsleep(const Ragdoll& ragdoll) {
  return std::all_of(ragdoll.body_parts.begin(), ragdoll.body_parts.end(),
                     [](const Ref<Rigidbody>& part) { return part->IsSleeping(); });
}

TEST_F(RagdollTest, AFigureDroppedOnTheFloorCollapsesWithinItsLimitsAndFallsAsleep) {
  Floor();
  Ragdoll* ragdoll = Spawn({0, 1.5f, 0}, {0, 20, 0});
  ASSERT_NE(ragdoll, nullptr);
  JointWatch watch(*ragdoll);
  // Stays -1 until all limbs sleep, which also ends the loop; if that does not happen within 900
  // frames, the check after it fails.
  int asleep_at = -1;
  for (int frame = 0; frame < 60 * 15 && asleep_at < 0; ++frame) {
    Frames(1);
    watch.Record(*ragdoll);
    if (AllAsleep(*ragdoll)) asleep_at = frame;
  }
  EXPECT_GE(asleep_at, 0) << "every limb asleep within 15 s";
  EXPECT_LT(watch.worst_gap, 0.06f) << "joints hold together, also in the landing";
  EXPECT_LT(watch.worst_overshoot, 20.f) << watch.worst_joint << " turned past its limit";
  EXPECT_LT(watch.fastest, 9.f) << "nothing faster than the fall itself";
  std::string resting;
  // At rest the bounds are much tighter than on impact: 0.01 m against 0.06 for the gap, and 6
  // degrees against 20 for the angles.
  EXPECT_LT(watch.Gap(), 0.01f);
  EXPECT_LT(watch.Overshoot(&resting), 6.f) << resting << " rests outside its limits";
  for (const Ref<Rigidbody>& part : ragdoll->body_parts)
    EXPECT_LT(part->transform()->position().y, 0.45f) << part->scene_object()->name << " lies on the floor";
}

TEST_F(RagdollTest, DraggedByOneHandTheFigureHangsTogetherAndSettlesWhenDropped) {
  Floor();
  Ragdoll* ragdoll = Spawn({0, 0.02f, 0});
  ASSERT_NE(ragdoll, nullptr);
  Frames(90);  // it folds up on the floor first
  // Although the figure is already folded up, the watch measures against the template's rest pose,
  // so the angles are true joint angles and not changes since this moment.
  JointWatch watch(*ragdoll);

  // The gravity gun's building carry: the limb goes kinematic under a carry point that glides
  // toward the aim point at 8 per second.
  SceneObject* hand = Limb(*ragdoll, "LowerArmR");
  SceneObject* carry = Make("BuldingTranform");
  carry->transform()->SetPosition(hand->transform()->position());
  // A kinematic body follows its transform instead of forces, so the hand goes where the carry
  // point goes and pulls the other limbs along through the joints.
  hand->Get<Rigidbody>()->SetIsKinematic(true);
  hand->transform()->SetParent(carry->transform(), true);
  const glm::vec3 start = carry->transform()->position();
  for (int frame = 0; frame < 240; ++frame) {
    float t = frame / 60.f;
    // Lifted to head height, then swung back and forth at a walk (up to 2.3 m/s).
    glm::vec3 aim = start + glm::vec3(1.5f * std::sin(t * 1.5f), 1.9f * std::min(1.f, t / 0.8f), 1.f * std::sin(t * 1.1f));
    glm::vec3 p = carry->transform()->position();
    // Covers a share of the remaining distance per frame: at 1/60 s that is 8/60, about 13
    // percent. The clamp keeps a long frame from going past the aim, as 0.2 s would give 1.6.
    carry->transform()->SetPosition(p + (aim - p) * Clamp01(Time::frame() * 8));
    Frames(1);
    watch.Record(*ragdoll);
  }
  EXPECT_LT(watch.worst_gap, 0.08f) << "the limbs follow the hand instead of tearing off";
  EXPECT_LT(watch.worst_overshoot, 30.f) << watch.worst_joint
                                         << " gave way (a joint that lets go turns by 100 degrees and more)";
  EXPECT_LT(watch.fastest, 15.f) << "no limb flung off";
  // Shows that the pelvis was really lifted; the joints could also look fine on a figure that had
  // stayed on the floor.
  EXPECT_GT(Limb(*ragdoll, "Pelvis")->transform()->position().y, 0.3f) << "the body hangs from the hand";

  // Lets go in the reverse order of picking up: first off the carry point with the world pose
  // kept, then back to a body moved by forces.
  hand->transform()->SetParent(nullptr, true);
  hand->Get<Rigidbody>()->SetIsKinematic(false);
  Frames(60 * 8);
  // Asks for slow limbs rather than sleeping ones, so a little leftover movement after eight
  // seconds is allowed.
  EXPECT_LT(FastestLimb(*ragdoll), 0.3f) << "lying still again";
  EXPECT_LT(watch.Gap(), 0.03f);
  glm::vec3 knee = watch.AnglesOf("LowerLegL");
  // The knee's bend is its twist angle, negative when it goes forwards; six degrees are allowed
  // for the joint's give.
  EXPECT_GT(knee.x, -6.f) << "the knee does not bend forwards";
}

}  // namespace
