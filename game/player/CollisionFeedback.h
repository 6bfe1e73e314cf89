#pragma once
// The sandbox heard and seen where things collide: every new contact the physics steps report
// (Physics::impacts) that stopped enough is a strike, louder the harder it hit and the heavier the
// props, in the sound of what met (wood, metal, rubber, the soft ground); resting contacts and tiny
// taps are silent. A pile landing at once stays a clatter, not a roar: only so many strikes sound
// at once, one body is heard only so often in a second, and the strikes begun in one frame share a
// loudness budget. A heavy prop landing hard raises a puff of dust. On the player's object; the
// player's own body is left to its own sounds (PlayerSounds), and the bodies of one built thing
// (under one root: gadgets on their prop, a ragdoll's limbs) pressing on each other are not heard.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
class Rigidbody;
class Sound;
struct Impact;
}  // namespace engine

namespace game {

class CollisionFeedback : public engine::Component {
  ENGINE_COMPONENT(CollisionFeedback)
 public:
  static void Reflect(engine::Reflector<CollisionFeedback>& r);

  /// What a collider sounds like when struck.
  enum class Material { Wood, Metal, Rubber, Ground, Hard };

  /// Speed, m/s, a strike takes away below which it is silent (a tap, or a contact settling).
  float min_speed = 0.7f;
  /// Speed, m/s, at which a strike is at its loudest.
  float loud_speed = 7.f;
  /// Loudness of the strongest strike.
  float volume = 0.85f;
  /// Collision sounds playing at once, at most.
  int max_playing = 8;
  /// Strikes one body makes heard in a second, at most.
  int per_body_per_second = 4;
  /// The summed loudness of the strikes begun in one frame, at most (a pile landing together).
  float frame_loudness = 1.6f;
  /// A prop at least this heavy (kg) landing at least this fast (m/s) raises dust.
  float dust_mass = 15.f;
  float dust_speed = 3.5f;
  /// Dust puffs raised in a second, at most.
  int dust_per_second = 6;
  /// The dust's effect template.
  std::string dust = "fx/DustPuff";

  /// Strikes heard, those left silent by the limits, and dust puffs raised so far (tests, dump).
  int strikes() const { return strikes_; }
  int limited() const { return limited_; }
  int dust_puffs() const { return dust_puffs_; }
  /// The loudness and sound of the last strike heard (0 and "" before the first).
  float last_volume() const { return last_volume_; }
  const std::string& last_sound() const { return last_sound_; }
  /// Collision sounds playing now.
  int playing() const;

  /// The material a collider sounds like: its model's texture ("wood", "metal", "rubber", "grass"
  /// ...) or a metallic finish, a ball or a tyre is rubber, the bare ground soft, a prop wood.
  static Material MaterialOf(const engine::Collider& collider);
  /// The sound two materials make meeting: rubber over metal over the soft ground over wood.
  static Material Meeting(Material a, Material b);
  /// The sound's content name ("gen:impact_wood" ...).
  static const char* SoundOf(Material m);

  void OnStart() override;
  void OnFrame() override;

 private:
  struct Strike {
    const engine::Impact* impact;
    float loudness;  // 0..1 before the frame's budget
  };
  /// How loud an impact is (0: silent) from the speed it took away and the props' weight.
  float Loudness(const engine::Impact& hit, float& speed, float& mass) const;
  /// Whether the bodies of a strike (either may be null) may be heard again now; counts them if so.
  bool Admit(const engine::Rigidbody* body, const engine::Rigidbody* other);
  Material CachedMaterial(const engine::Collider& c);
  void Play(const engine::Impact& hit, float loudness);
  void Dust(const engine::Impact& hit, float speed, float mass);
  float Vary();

  engine::Ref<engine::Rigidbody> own_body_;
  std::vector<std::shared_ptr<const engine::Sound>> sounds_;  // by material
  std::unordered_map<uint64_t, std::vector<float>> heard_;    // body id: times of its strikes in the last second
  std::unordered_map<uint64_t, Material> materials_;          // collider id: its material
  std::vector<float> dust_times_;
  std::vector<Strike> strikes_now_;
  float clock_ = 0;
  int strikes_ = 0, limited_ = 0, dust_puffs_ = 0;
  float last_volume_ = 0;
  std::string last_sound_;
  uint32_t random_ = 0x9e3779b9u;
};

}  // namespace game
