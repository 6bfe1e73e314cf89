#pragma once
// A scroll area: `content` (a child of `viewport`, usually taller or wider than it) moves when the
// area is dragged or the mouse wheel turns over it, and is clipped to the viewport (a ClipRect is
// added to the viewport when it has none). Past its ends the content springs back (Elastic), stops
// (Clamped) or runs free (Unrestricted); released, it glides on with inertia.
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollArea final : public Component,
                         public DragReadyHandler,
                         public DragStartHandler,
                         public DragHandler,
                         public DragEndHandler,
                         public ScrollHandler {
  ENGINE_COMPONENT(ScrollArea)
 public:
  static void Reflect(Reflector<ScrollArea>& r);

  Ref<RectLayout> content;
  /// The clipping window (this element when not set).
  Ref<RectLayout> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the content takes to spring back (Elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the glide speed kept after a second.
  float decelerationRate = 0.135f;
  /// Canvas units moved per wheel notch.
  float scrollSensitivity = 24.f;
  /// Raised with verticalNormalizedPosition (float) when the content moves.
  Event onValueChanged;

  /// 0 at the left end, 1 at the right end.
  float horizontalNormalizedPosition() const;
  void ScrollToX(float t);
  /// 0 at the bottom end, 1 at the top end (the usual start of a list).
  float verticalNormalizedPosition() const;
  void ScrollToY(float t);
  /// Content movement, canvas units a second.
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.f); }

  void OnCreate() override;
  void OnLateFrame() override;
  void OnDragReady(PointerEvent& e) override;
  void OnDragStarted(PointerEvent& e) override;
  void OnDragged(PointerEvent& e) override;
  void OnDragEnded(PointerEvent& e) override;
  void OnScrolled(PointerEvent& e) override;

 private:
  RectLayout* view() const;
  /// How far the content must move to be back inside its limits, canvas units.
  glm::vec2 Offset(glm::vec2 extra) const;
  /// Content and viewport extents along an axis in viewport units: min and max of each.
  void Bounds(int axis, float& cmin, float& cmax, float& vmin, float& vmax) const;
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float t);
  void MoveContent(glm::vec2 position);

  bool dragging_ = false;
  int drag_pointer_ = 0;
  glm::vec2 drag_start_content_{0.f};
  glm::vec2 drag_start_pointer_{0.f};
  glm::vec2 velocity_{0.f};
  glm::vec2 previous_position_{0.f};
  glm::vec2 spring_velocity_{0.f};
  float last_reported_ = -1.f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MovementType, "Unrestricted", "Elastic", "Clamped")
