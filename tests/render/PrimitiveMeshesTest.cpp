/*
 * Checks the generated basic meshes and the model component that shows them. The mesh tests
 * compare bounds with expected sizes and make sure that triangles face outwards. The component
 * tests pick meshes by name, follow the bounds through a transform, and load a material from JSON
 * through the reflected field, including values that must be refused.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(PrimitiveMeshes, BoundsFollowTheUsualSizes) {
  struct Case {
    const char* name;
    glm::vec3 center, size;
  } cases[] = {
      {"cube", {0, 0, 0}, {1, 1, 1}},       {"sphere", {0, 0, 0}, {1, 1, 1}},  {"capsule", {0, 0, 0}, {1, 2, 1}},
      {"cylinder", {0, 0, 0}, {1, 2, 1}},   {"plane", {0, 0, 0}, {10, 0, 10}}, {"quad", {0, 0, 0}, {1, 1, 0}},
      {"cone", {0, 0, 0}, {1, 1, 1}},       {"ramp", {0, 0, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = PrimitiveMeshes::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    for (int i = 0; i < 3; ++i) {
      // Indexing the vectors compares x, y and z in turn. Plane and quad are flat, so one of their
      // sizes is 0.
      EXPECT_NEAR(mesh->bounds.center[i], c.center[i], 1e-4f);
      EXPECT_NEAR(mesh->bounds.size()[i], c.size[i], 1e-4f);
    }
  }
  // An unknown name gives null, so callers have to check the result.
  EXPECT_EQ(PrimitiveMeshes::Get("dodecahedron"), nullptr);
}

TEST(PrimitiveMeshes, TrianglesFaceOutwards) {
  // A triangle facing into the solid would vanish under back-face culling.
  for (std::string_view name : PrimitiveMeshes::Names()) {
    SCOPED_TRACE(std::string(name));
    auto mesh = PrimitiveMeshes::Get(name);
    ASSERT_FALSE(mesh->indices.empty());
    // Three indices make one triangle; the loop below reads them in threes and relies on this.
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    int inward = 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const auto& a = mesh->vertices[mesh->indices[t]];
      const auto& b = mesh->vertices[mesh->indices[t + 1]];
      const auto& c = mesh->vertices[mesh->indices[t + 2]];
      // The cross product points to the side from which the corners run counter-clockwise, which
      // is the front.
      glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // A triangle with no area has no direction to check.
      if (glm::length(face) < 1e-9f) continue;
      // Taken from the middle of the bounds, so for a convex solid it points outwards and must
      // agree with the face direction.
      glm::vec3 centroid = (a.position + b.position + c.position) / 3.f - mesh->bounds.center;
      // Plane and quad enclose nothing, so they have no inside; for them only the comparison with
      // the normal counts.
      if (name != "plane" && name != "quad" && glm::dot(face, centroid) < 0.f) ++inward;
      // Winding and stored normal must agree, or a visible face would be lit from the wrong side.
      // A triangle can be counted twice, which does no harm because the expected total is 0.
      if (glm::dot(face, a.normal) < 0.f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

// Quiet logging is switched off here and not in the test, so it is undone even when an assertion
// ends the test early.
class ModelComponent : public ::testing::Test {
 protected:
  void TearDown() override {
    EngineContext::Current().Reset();
    Log::SetQuiet(false);
  }
};

TEST_F(ModelComponent, ModelPicksGeneratorsAndRejectsUnknownNames) {
  SceneObject* o = World::Active().CreateObject("Prop");
  auto* filter = o->Add<Model>();
  filter->SetMeshName("capsule");
  ASSERT_NE(filter->mesh(), nullptr);
  EXPECT_EQ(filter->mesh_name(), "capsule");

  Log::SetQuiet(true);
  filter->SetMeshName("teapot");
  // The failed name also drops the capsule set before; the old mesh is not kept.
  EXPECT_EQ(filter->mesh(), nullptr);
  EXPECT_NE(Log::Recent().back().find("teapot"), std::string::npos);
}

TEST_F(ModelComponent, ModelBoundsFollowTheTransform) {
  SceneObject* o = World::Active().CreateObject("Plank");
  auto* r = o->Add<Model>();
  r->SetMeshName("cube");
  o->transform()->SetPosition({1, 2, 3});
  o->transform()->SetLocalScale({4, 1, 2});
  o->transform()->SetEulerAngles({0, 90, 0});  // a quarter turn swaps the x and z extents
  // The scaled cube measures 4 × 1 × 2, so its half sizes are 2, 0.5 and 1; after the turn they
  // are 1, 0.5 and 2 along the world axes.
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.center.y, 2, 1e-4f);
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2, 1e-4f);
}

TEST_F(ModelComponent, MaterialLoadsFromContentAndRejectsBadValues) {
  // Loading goes through the type's field table, so the test covers the JSON conversion and not
  // just the struct.
  const FieldInfo* field = TypeOf<Model>().FindField("material");
  ASSERT_NE(field, nullptr);
  SceneObject* o = World::Active().CreateObject("Crate");
  auto* r = o->Add<Model>();
  LoadContext ctx;
  ASSERT_TRUE(field->from_json(*r, nlohmann::json::parse(R"({"color": [1, 0.5, 0], "texture": "wood", "metallic": 0.3})"), ctx))
      << ctx.error;
  EXPECT_EQ(r->material.texture, "wood");
  EXPECT_FLOAT_EQ(r->material.color.y, 0.5f);
  // The colour was given with three numbers; the missing alpha becomes 1.
  EXPECT_FLOAT_EQ(r->material.color.w, 1.f);
  EXPECT_FLOAT_EQ(r->material.metallic, 0.3f);

  // One row for each kind of mistake: an unknown texture, an unknown key, a value of the wrong
  // type, and a list where an object belongs. The second text must appear in the error, so that a
  // content author can find the spot.
  struct Bad {
    const char* json;
    const char* why;
  } bad[] = {{R"({"texture": "marble"})", "marble"},
             {R"({"colour": [1, 1, 1]})", "colour"},
             {R"({"smoothness": "high"})", "smoothness"},
             {R"([1, 2, 3])", "material"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    // A new context for each row, so an error left by an earlier row cannot satisfy the check.
    LoadContext c;
    EXPECT_FALSE(field->from_json(*r, nlohmann::json::parse(b.json), c));
    EXPECT_NE(c.error.find(b.why), std::string::npos) << c.error;
  }
  EXPECT_EQ(r->material.texture, "wood");  // a rejected value leaves the material as it was
}
