/*
 * Computes an element's rectangle from its anchors, pivot, offset and size by walking up its
 * parents, and keeps the Transform in step with the result. A root canvas ends the walk, as its
 * size and scale come from the screen and the canvas scale factor instead of its own fields. Sizes
 * and screen frames are recomputed on each call; only the canvas lookup is cached. SyncTransform
 * first folds outside moves of the Transform into anchoredPosition, then writes the position the
 * layout gives.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/internal/RectGeometry.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {

using ui_internal::ScreenFrame;

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::OwnRootCanvas() const {
  const unsigned long version = ui_internal::UiSystem::Get().structure_version();
  Canvas* canvas = own_canvas_.Get();
  // A null result is cached too, so elements without a canvas skip the lookup until the structure
  // version changes. A canvas marked for destruction is looked up again even at the same version.
  if (own_canvas_version_ != version || (canvas && canvas->marked_for_destroy())) {
    canvas = game_object()->GetComponent<Canvas>();
    own_canvas_ = canvas;
    own_canvas_version_ = version;
  }
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::parent_rect() const {
  Transform* p = transform()->parent();
  return p ? p->game_object()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
  // Screen pixels to canvas units: 1920 pixels at a scale factor of 2 are 960 units.
  if (Canvas* c = OwnRootCanvas()) return Canvas::ScreenSize() / c->ScaleFactor();
  RectTransform* p = parent_rect();
  return ui_internal::SizeIn(p ? p->size() : glm::vec2(0.f), anchorMin, anchorMax, sizeDelta);
}

UiRect RectTransform::rect() const {
  return ui_internal::LocalRect(size(), OwnRootCanvas() ? glm::vec2(0.5f) : pivot);
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  glm::vec2 offset = value - offsetMin();
  // Only the lower-left corner moves. With size 100, pivot 0.5 and position 0, offsetMin is -50;
  // setting -30 gives offset 20, size 80 and position 10, so offsetMax stays at 50.
  sizeDelta -= offset;
  anchoredPosition += offset * (glm::vec2(1.f) - pivot);
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  glm::vec2 offset = value - offsetMax();
  sizeDelta += offset;
  // Moving by the pivot's share of the growth keeps offsetMin where it was.
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  if (axis < 0 || axis > 1) return;
  RectTransform* p = parent_rect();
  float parent_size = p ? p->size()[axis] : 0.f;
  // The anchors' span already supplies part of the size: a parent of 400 with anchors 0 and 0.5
  // gives 200, so a value of 250 needs a sizeDelta of 50.
  sizeDelta[axis] = value - parent_size * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  anchoredPosition = glm::vec2(0.f);
  sizeDelta = glm::vec2(0.f);
}

glm::vec2 RectTransform::LocalPositionInParent() const {
  RectTransform* p = parent_rect();
  if (!p || OwnRootCanvas()) return anchoredPosition;
  return PositionIn(p->rect());
}

glm::vec2 RectTransform::PositionIn(const UiRect& parent_rect) const {
  return ui_internal::PositionIn(parent_rect, anchorMin, anchorMax, pivot, anchoredPosition);
}

ScreenFrame RectTransform::Frame() const {
  if (Canvas* c = OwnRootCanvas()) {
    float s = c->ScaleFactor();
    return {Canvas::ScreenSize() * 0.5f, glm::vec2(s)};
  }
  RectTransform* p = parent_rect();
  glm::vec2 local_scale(transform()->local_scale());
  // With no parent rectangle to measure from, anchoredPosition itself is the screen origin and the
  // recursion ends.
  if (!p) return {anchoredPosition, local_scale};
  return ui_internal::ChildFrame(p->Frame(), LocalPositionInParent(), local_scale);
}

glm::vec2 RectTransform::ScreenScale() const { return Frame().scale; }
glm::vec2 RectTransform::ScreenPivot() const { return Frame().origin; }

UiRect RectTransform::ScreenRect() const { return ui_internal::ToScreen(Frame(), rect()); }

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
  UiRect r = ScreenRect();
  corners[0] = {r.x, r.y, 0.f};
  corners[1] = {r.x, r.y + r.height, 0.f};
  corners[2] = {r.x + r.width, r.y + r.height, 0.f};
  corners[3] = {r.x + r.width, r.y, 0.f};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  ScreenFrame f = Frame();
  glm::vec2 s = f.scale;
  // A zero scale cannot be inverted, so the point is reported as lying on the pivot.
  if (s.x == 0 || s.y == 0) return glm::vec2(0.f);
  return (screen - f.origin) / s;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }

RectTransform* RectTransform::Of(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  auto* rt = object->AddComponent<RectTransform>();
  if (!object->GetComponent<Canvas>()) rt->Stretch();
  return rt;
}

void RectTransform::OnEnable() { SyncTransform(); }

void RectTransform::SyncTransform() {
  Transform* t = transform();
  if (Canvas* c = OwnRootCanvas()) {
    glm::vec3 local = t->local_position();
    glm::vec2 centre = Canvas::ScreenSize() * 0.5f;
    float s = c->ScaleFactor();
    // Setters run only on a difference, so a canvas that has not changed leaves its Transform
    // untouched.
    if (glm::vec2(local) != centre) t->SetLocalPosition({centre, local.z});
    if (t->local_scale() != glm::vec3(s, s, 1.f)) t->SetLocalScale({s, s, 1.f});
    return;
  }
  // Has to come before the write below, which would overwrite a move made by code and lose it.
  TakeOverTransformMove();
  RectTransform* p = parent_rect();
  WriteLocalPosition(p ? PositionIn(p->rect()) : anchoredPosition);
}

void RectTransform::SyncTransform(const UiRect& parent_rect) {
  TakeOverTransformMove();
  WriteLocalPosition(PositionIn(parent_rect));
}

void RectTransform::TakeOverTransformMove() {
  glm::vec2 local(transform()->local_position());
  // Whatever differs from the last written position is an outside move: 100 written and 130 found
  // adds 30 to anchoredPosition. Before the first write there is nothing to compare with, so the
  // Transform's position is ignored.
  if (written_ && local != written_local_) anchoredPosition += local - written_local_;
}

void RectTransform::WriteLocalPosition(glm::vec2 wanted) {
  Transform* t = transform();
  glm::vec3 local = t->local_position();
  if (glm::vec2(local) != wanted) t->SetLocalPosition({wanted, local.z});
  // Recorded even when the Transform already matched, since the next takeover measures from this
  // value.
  written_local_ = wanted;
  written_ = true;
}

ENGINE_REGISTER_COMPONENT(RectTransform)

}  // namespace engine
