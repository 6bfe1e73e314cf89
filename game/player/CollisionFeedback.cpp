#include "game/player/CollisionFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Model.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CollisionFeedback)

void CollisionFeedback::Reflect(Reflector<CollisionFeedback>& r) {
  r.Field("min_speed", &CollisionFeedback::min_speed)
      .Field("loud_speed", &CollisionFeedback::loud_speed)
      .Field("volume", &CollisionFeedback::volume)
      .Field("max_playing", &CollisionFeedback::max_playing)
      .Field("per_body_per_second", &CollisionFeedback::per_body_per_second)
      .Field("frame_loudness", &CollisionFeedback::frame_loudness)
      .Field("dust_mass", &CollisionFeedback::dust_mass)
      .Field("dust_speed", &CollisionFeedback::dust_speed)
      .Field("dust_per_second", &CollisionFeedback::dust_per_second)
      .Field("dust", &CollisionFeedback::dust)
      .ReadOnly("strikes", &CollisionFeedback::strikes)
      .ReadOnly("limited", &CollisionFeedback::limited)
      .ReadOnly("dust_puffs", &CollisionFeedback::dust_puffs)
      .ReadOnly("playing", &CollisionFeedback::playing);
}

namespace {

uint64_t Key(const Object& o) { return (uint64_t(o.Id().index) << 32) | o.Id().generation; }

CollisionFeedback::Material FromModel(const Model& model, bool on_body) {
  using M = CollisionFeedback::Material;
  const std::string& t = model.material.texture;
  if (t == "wood" || t == "plastic") return M::Wood;
  if (t == "metal" || t == "painted") return M::Metal;
  if (t == "rubber") return M::Rubber;
  if (t == "grass" || t == "sand") return M::Ground;
  if (t == "concrete" || t == "asphalt" || t == "grid" || t == "glass") return M::Hard;
  if (model.material.metallic >= 0.5f) return M::Metal;
  const std::string& name = model.scene_object()->name;
  if (name == "Tire" || name == "Tyre") return M::Rubber;
  return on_body ? M::Wood : M::Ground;
}

/// Two bodies of one built thing (gadgets jointed to the prop they are on, a ragdoll's limbs) press
/// on one another all the time: not a collision anyone hears.
bool OneBuild(const Rigidbody& a, const Rigidbody* b) {
  return b && a.transform()->root() == b->transform()->root();
}

}  // namespace

CollisionFeedback::Material CollisionFeedback::MaterialOf(const Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  if (body && dynamic_cast<const SphereCollider*>(&collider)) {
    // A ball: rubber unless its finish says metal.
    const Model* m = collider.scene_object()->Get<Model>();
    return m && FromModel(*m, true) == Material::Metal ? Material::Metal : Material::Rubber;
  }
  // The collider's own model, else the first model of its body (or of its own children).
  const Model* model = collider.scene_object()->Get<Model>();
  if (!model && body) model = body->scene_object()->GetInChildren<Model>();
  if (!model) model = collider.scene_object()->GetInChildren<Model>();
  if (model) return FromModel(*model, body != nullptr);
  return body ? Material::Wood : Material::Ground;
}

CollisionFeedback::Material CollisionFeedback::Meeting(Material a, Material b) {
  for (Material m : {Material::Rubber, Material::Metal, Material::Ground, Material::Wood})
    if (a == m || b == m) return m;
  return Material::Wood;  // hard on hard: a knock
}

const char* CollisionFeedback::SoundOf(Material m) {
  switch (m) {
    case Material::Metal: return "gen:impact_metal";
    case Material::Rubber: return "gen:impact_rubber";
    case Material::Ground: return "gen:impact_ground";
    default: return "gen:impact_wood";
  }
}

void CollisionFeedback::OnStart() {
  own_body_ = scene_object()->Get<Rigidbody>();
  sounds_.clear();
  for (Material m : {Material::Wood, Material::Metal, Material::Rubber, Material::Ground})
    sounds_.push_back(Sound::Load(SoundOf(m)));
}

int CollisionFeedback::playing() const {
  size_t n = 0;
  for (size_t i = 0; i < sounds_.size(); ++i)
    if (sounds_[i]) n += AudioSystem::Get().playing_count(*sounds_[i]);
  return int(n);
}

float CollisionFeedback::Vary() {
  random_ = random_ * 1664525u + 1013904223u;
  return 0.92f + 0.16f * float(random_ >> 8) / float(1u << 24);
}

float CollisionFeedback::Loudness(const Impact& hit, float& speed, float& mass) const {
  // The speed the strike took away: the impulse over the pair's reduced mass (the ground's is endless).
  const float m1 = hit.body->mass();
  const float m2 = hit.other_body && !hit.other_body->isKinematic() ? hit.other_body->mass() : 0.f;
  mass = std::max(m1, m2);
  const float reduced = m2 > 0 ? m1 * m2 / (m1 + m2) : m1;
  if (!(reduced > 0)) return 0.f;
  speed = hit.impulse / reduced;
  if (!(speed > min_speed)) return 0.f;
  const float hard = std::clamp((speed - min_speed) / std::max(0.1f, loud_speed - min_speed), 0.f, 1.f);
  // Heavier props sound fuller: a 1 kg can at about 0.6 of a 1000 kg weight.
  const float weight = std::clamp(0.6f + 0.13f * std::log10(std::max(mass, 1.f)), 0.6f, 1.f);
  return hard * weight;  // amplitude grows with the impulse
}

bool CollisionFeedback::Admit(const Rigidbody* body, const Rigidbody* other) {
  std::vector<float>* lists[2] = {nullptr, nullptr};
  int n = 0;
  for (const Rigidbody* b : {body, other}) {
    if (!b) continue;
    std::vector<float>& times = heard_[Key(*b)];
    std::erase_if(times, [this](float t) { return clock_ - t >= 1.f; });
    if (int(times.size()) >= per_body_per_second) return false;
    lists[n++] = &times;
  }
  for (int i = 0; i < n; ++i) lists[i]->push_back(clock_);
  return true;
}

CollisionFeedback::Material CollisionFeedback::CachedMaterial(const Collider& c) {
  auto [it, fresh] = materials_.try_emplace(Key(c), Material::Wood);
  if (fresh) it->second = MaterialOf(c);
  return it->second;
}

void CollisionFeedback::Play(const Impact& hit, float loudness) {
  const Material m = Meeting(CachedMaterial(*hit.collider), CachedMaterial(*hit.other));
  // Heavier strikes ring lower.
  const float mass = std::max(hit.body->mass(), hit.other_body ? hit.other_body->mass() : 0.f);
  const float pitch = std::clamp(1.15f - 0.1f * std::log10(std::max(mass, 1.f)), 0.8f, 1.15f) * Vary();
  last_volume_ = volume * loudness;
  last_sound_ = SoundOf(m);
  SoundSource::PlayAt(last_sound_, hit.point, last_volume_, pitch);
  ++strikes_;
}

void CollisionFeedback::Dust(const Impact& hit, float speed, float mass) {
  if (dust.empty() || mass < dust_mass || speed < dust_speed || hit.normal.y < 0.6f) return;
  std::erase_if(dust_times_, [this](float t) { return clock_ - t >= 1.f; });
  if (int(dust_times_.size()) >= dust_per_second) return;
  SceneObject* puff = TemplateLibrary::Load(dust);
  if (!puff) return;
  dust_times_.push_back(clock_);
  // Round the prop's footprint: at the contact, and at the corners of its box at the contact's
  // height (a big crate's base would hide one puff beneath it).
  // The puffs start a little above the ground and out from the box, so the ground and the prop
  // do not hide them.
  const glm::quat turn = puff->transform()->rotation();
  const float y = hit.point.y + 0.15f;
  World::Clone(*puff, {hit.point.x, y, hit.point.z}, turn);
  const Bounds box = hit.collider->bounds();
  if (box.extents.x > 0.4f || box.extents.z > 0.4f) {
    const float out_x = box.extents.x + 0.2f, out_z = box.extents.z + 0.2f;
    for (float sx : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) World::Clone(*puff, {box.center.x + sx * out_x, y, box.center.z + sz * out_z}, turn);
  }
  ++dust_puffs_;
}

void CollisionFeedback::OnFrame() {
  clock_ += Time::unscaled_frame();
  if (heard_.size() > 256)  // bodies not heard for a second are forgotten
    std::erase_if(heard_, [this](const auto& e) { return e.second.empty() || clock_ - e.second.back() >= 1.f; });
  const std::vector<Impact>& hits = Physics::impacts();
  if (hits.empty()) return;
  // This frame's strikes, loudest first, so the limits keep the ones that matter.
  strikes_now_.clear();
  for (const Impact& hit : hits) {
    if (!hit.collider || !hit.other || !hit.body) continue;
    if (own_body_ && (hit.body == own_body_.Get() || hit.other_body == own_body_.Get())) continue;
    if (OneBuild(*hit.body, hit.other_body)) continue;
    float speed = 0, mass = 0;
    const float loudness = Loudness(hit, speed, mass);
    if (loudness <= 0) continue;
    Dust(hit, speed, mass);
    strikes_now_.push_back({&hit, loudness});
  }
  std::stable_sort(strikes_now_.begin(), strikes_now_.end(),
                   [](const Strike& a, const Strike& b) { return a.loudness > b.loudness; });
  int playing_now = playing();
  float budget = frame_loudness;
  for (const Strike& s : strikes_now_) {
    const bool room = playing_now < max_playing && budget > 0.05f;
    if (!room || !Admit(s.impact->body, s.impact->other_body)) {
      ++limited_;
      continue;
    }
    const float loudness = std::min(s.loudness, budget);
    budget -= loudness;
    Play(*s.impact, loudness);
    ++playing_now;
  }
}

}  // namespace game
