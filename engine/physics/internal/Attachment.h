#pragma once
// Joints and vehicles: something built on bodies that must leave the world before they change.

namespace engine::internal {

struct Record;

class Attachment {
 public:
  virtual ~Attachment() = default;
  /// Builds its constraint or action and adds it; false when its bodies are not there yet.
  virtual bool Attach() = 0;
  /// Takes it out of the world.
  virtual void Detach() = 0;
  virtual bool Uses(const Record* record) const = 0;
  /// Before and after each step (control inputs, breaking, projection).
  virtual void PreStep(float /*seconds*/) {}
  virtual void PostStep(float /*seconds*/) {}
  bool attached = false;
};

}  // namespace engine::internal
