#pragma once
// What the renderer needs of anything that draws camera-facing sprites (particle systems):
// each source lists its live sprites when a camera draws. Sources register while enabled.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct ParticleSprite {
  /// World-space centre.
  glm::vec3 position{0.f};
  /// Edge length in metres.
  float size = 1.f;
  /// Linear RGBA; alpha fades the sprite.
  glm::vec4 color{1.f};
  /// Turn about the view axis, in degrees.
  float rotation = 0.f;
  /// World metres per second; sparks are drawn as streaks along it.
  glm::vec3 velocity{0.f};
};

enum class ParticleBlend { Alpha, Additive };

/// The sprite shape drawn for each particle: a soft round blob; a lumpy puff of smoke; a hot
/// spark, streaked along its velocity; a tongue of flame with a white-hot core (drawn additive,
/// it glows, and blooms where the level has bloom).
enum class ParticleShape { SoftCircle, Smoke, Spark, Flame };

class ParticleSource {
 public:
  ParticleSource() = default;
  // A copy is a new source: it registers on its own.
  ParticleSource(const ParticleSource&) {}
  ParticleSource& operator=(const ParticleSource&) { return *this; }
  virtual ~ParticleSource();
  /// Appends this source's sprites for the current frame.
  virtual void CollectSprites(std::vector<ParticleSprite>& out) const = 0;
  virtual ParticleBlend blend() const = 0;
  virtual ParticleShape shape() const = 0;
  /// The layer of the source's object, for camera culling masks.
  virtual int layer() const = 0;

  /// Every registered source, in registration order.
  static const std::vector<const ParticleSource*>& All();

 protected:
  void RegisterSource();
  void UnregisterSource();

 private:
  bool registered_ = false;  // listed in All(): a save's thousands of sources register without a search each
};

}  // namespace engine
