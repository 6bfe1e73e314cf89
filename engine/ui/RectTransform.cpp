#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Reflect(Reflector<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::OwnRootCanvas() const {
  Canvas* c = game_object()->GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parent_rect() const {
  Transform* p = transform()->parent();
  return p ? p->game_object()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
  if (Canvas* c = OwnRootCanvas()) return Canvas::ScreenSize() / c->ScaleFactor();
  RectTransform* p = parent_rect();
  glm::vec2 parent_size = p ? p->size() : glm::vec2(0.f);
  return parent_size * (anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::rect() const {
  glm::vec2 s = size();
  glm::vec2 p = OwnRootCanvas() ? glm::vec2(0.5f) : pivot;
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  glm::vec2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (glm::vec2(1.f) - pivot);
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition + sizeDelta * (glm::vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  glm::vec2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  if (axis < 0 || axis > 1) return;
  RectTransform* p = parent_rect();
  float parent_size = p ? p->size()[axis] : 0.f;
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
  UiRect pr = p->rect();
  glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return pr.min() + pr.size() * anchor + anchoredPosition;
}

RectTransform::Frame RectTransform::ScreenFrame() const {
  if (Canvas* c = OwnRootCanvas()) {
    float s = c->ScaleFactor();
    return {Canvas::ScreenSize() * 0.5f, glm::vec2(s)};
  }
  RectTransform* p = parent_rect();
  glm::vec2 local_scale(transform()->local_scale());
  if (!p) return {anchoredPosition, local_scale};
  Frame pf = p->ScreenFrame();
  return {pf.origin + pf.scale * LocalPositionInParent(), pf.scale * local_scale};
}

glm::vec2 RectTransform::ScreenScale() const { return ScreenFrame().scale; }
glm::vec2 RectTransform::ScreenPivot() const { return ScreenFrame().origin; }

UiRect RectTransform::ScreenRect() const {
  Frame f = ScreenFrame();
  UiRect r = rect();
  glm::vec2 a = f.origin + f.scale * r.min(), b = f.origin + f.scale * r.max();
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
  UiRect r = ScreenRect();
  corners[0] = {r.x, r.y, 0.f};
  corners[1] = {r.x, r.y + r.height, 0.f};
  corners[2] = {r.x + r.width, r.y + r.height, 0.f};
  corners[3] = {r.x + r.width, r.y, 0.f};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  Frame f = ScreenFrame();
  glm::vec2 s = f.scale;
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

void RectTransform::SyncTransform() {
  Transform* t = transform();
  glm::vec3 local = t->local_position();
  if (Canvas* c = OwnRootCanvas()) {
    glm::vec2 centre = Canvas::ScreenSize() * 0.5f;
    float s = c->ScaleFactor();
    if (glm::vec2(local) != centre) t->SetLocalPosition({centre, local.z});
    if (t->local_scale() != glm::vec3(s, s, 1.f)) t->SetLocalScale({s, s, 1.f});
    return;
  }
  if (written_ && glm::vec2(local) != written_local_) anchoredPosition += glm::vec2(local) - written_local_;
  glm::vec2 wanted = LocalPositionInParent();
  if (glm::vec2(local) != wanted) t->SetLocalPosition({wanted, local.z});
  written_local_ = wanted;
  written_ = true;
}

ENGINE_REGISTER_COMPONENT(RectTransform)

}  // namespace engine
