/*
 * Works out an element's rectangle on demand by recursing through its parents up to the root
 * canvas, whose size and place come from the screen. No computed rectangle is stored, so changes
 * to anchors or offsets show in the next query. SyncTransform carries the result over to the
 * Transform and remembers what it wrote, which is how a later move made there by code is noticed.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/internal/RectGeometry.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {

using ui_internal::ScreenFrame;

void RectLayout::Reflect(Reflector<RectLayout>& r) {
  r.Field("anchorMin", &RectLayout::anchorMin)
      .Field("anchorMax", &RectLayout::anchorMax)
      .Field("pivot", &RectLayout::pivot)
      .Field("offset", &RectLayout::offset)
      .Field("sizeOffset", &RectLayout::sizeOffset);
}

Canvas* RectLayout::OwnRootCanvas() const {
  const unsigned long version = ui_internal::UiSystem::Get().structure_version();
  Canvas* canvas = own_canvas_.Get();
  // A null result is cached for the version too. A canvas marked for destruction forces a new
  // lookup even when the version is unchanged.
  if (own_canvas_version_ != version || (canvas && canvas->marked_for_destroy())) {
    canvas = scene_object()->Get<Canvas>();
    own_canvas_ = canvas;
    own_canvas_version_ = version;
  }
  return canvas && canvas->is_root() ? canvas : nullptr;
}

RectLayout* RectLayout::parent_rect() const {
  Transform* p = transform()->parent();
  return p ? p->scene_object()->Get<RectLayout>() : nullptr;
}

glm::vec2 RectLayout::size() const {
  // A root canvas ignores its own anchors and sizeOffset: a 1920x1080 screen at scale factor 2
  // gives 960x540 units.
  if (Canvas* c = OwnRootCanvas()) return Canvas::ScreenSize() / c->ScaleFactor();
  RectLayout* p = parent_rect();
  return ui_internal::SizeIn(p ? p->size() : glm::vec2(0.f), anchorMin, anchorMax, sizeOffset);
}

UiRect RectLayout::rect() const {
  return ui_internal::LocalRect(size(), OwnRootCanvas() ? glm::vec2(0.5f) : pivot);
}

glm::vec2 RectLayout::cornerMin() const {
  return offset - sizeOffset * pivot;
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, offset 0
// and sizeOffset 100 the corner is at -50; setting -30 gives sizeOffset 80 and offset 10, so the
// other corner stays at 50.
void RectLayout::SetCornerMin(glm::vec2 value) {
  glm::vec2 shift = value - cornerMin();
  sizeOffset -= shift;
  offset += shift * (glm::vec2(1.f) - pivot);
}

glm::vec2 RectLayout::cornerMax() const {
  return offset + sizeOffset * (glm::vec2(1.f) - pivot);
}

void RectLayout::SetCornerMax(glm::vec2 value) {
  glm::vec2 shift = value - cornerMax();
  sizeOffset += shift;
  // Shifting by the pivot's share of the growth holds the lower-left corner still.
  offset += shift * pivot;
}

void RectLayout::SetSizeKeepingAnchors(int axis, float value) {
  if (axis < 0 || axis > 1) return;
  RectLayout* p = parent_rect();
  float parent_size = p ? p->size()[axis] : 0.f;
  // Takes away what the anchors already span: 300 wanted in a parent 400 wide with anchors 0 and 1
  // stores -100. The offset is untouched, so the element grows or shrinks about its pivot.
  sizeOffset[axis] = value - parent_size * (anchorMax[axis] - anchorMin[axis]);
}

void RectLayout::Stretch() {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  offset = glm::vec2(0.f);
  sizeOffset = glm::vec2(0.f);
}

glm::vec2 RectLayout::LocalPositionInParent() const {
  RectLayout* p = parent_rect();
  if (!p || OwnRootCanvas()) return offset;
  return PositionIn(p->rect());
}

glm::vec2 RectLayout::PositionIn(const UiRect& parent_rect) const {
  return ui_internal::PositionIn(parent_rect, anchorMin, anchorMax, pivot, offset);
}

ScreenFrame RectLayout::Frame() const {
  if (Canvas* c = OwnRootCanvas()) {
    float s = c->ScaleFactor();
    // The origin is the screen centre, which matches the 0.5 pivot that rect() uses for a root
    // canvas.
    return {Canvas::ScreenSize() * 0.5f, glm::vec2(s)};
  }
  RectLayout* p = parent_rect();
  glm::vec2 local_scale(transform()->local_scale());
  if (!p) return {offset, local_scale};
  return ui_internal::ChildFrame(p->Frame(), LocalPositionInParent(), local_scale);
}

glm::vec2 RectLayout::ScreenScale() const {
  return Frame().scale;
}
glm::vec2 RectLayout::ScreenPivot() const {
  return Frame().origin;
}

UiRect RectLayout::ScreenRect() const {
  return ui_internal::ToScreen(Frame(), rect());
}

void RectLayout::ScreenCorners(glm::vec3 corners[4]) const {
  UiRect r = ScreenRect();
  corners[0] = {r.x, r.y, 0.f};
  corners[1] = {r.x, r.y + r.height, 0.f};
  corners[2] = {r.x + r.width, r.y + r.height, 0.f};
  corners[3] = {r.x + r.width, r.y, 0.f};
}

glm::vec2 RectLayout::ScreenToLocal(glm::vec2 screen) const {
  ScreenFrame f = Frame();
  glm::vec2 s = f.scale;
  // An element scaled to zero has no inverse mapping, so its pivot is returned instead of dividing
  // by zero.
  if (s.x == 0 || s.y == 0) return glm::vec2(0.f);
  return (screen - f.origin) / s;
}

bool RectLayout::ContainsScreenPoint(glm::vec2 screen) const {
  return ScreenRect().Contains(screen);
}

RectLayout* RectLayout::Of(SceneObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->Get<RectLayout>()) return rt;
  auto* rt = object->Add<RectLayout>();
  // An object with a Canvas keeps the default anchors and is not stretched.
  if (!object->Get<Canvas>()) rt->Stretch();
  return rt;
}

void RectLayout::OnActivate() {
  SyncTransform();
}

void RectLayout::SyncTransform() {
  Transform* t = transform();
  // A root canvas is always put back to the screen centre and scale factor, so moves made on its
  // Transform are not taken over.
  if (Canvas* c = OwnRootCanvas()) {
    glm::vec3 local = t->local_position();
    glm::vec2 centre = Canvas::ScreenSize() * 0.5f;
    float s = c->ScaleFactor();
    if (glm::vec2(local) != centre) t->SetLocalPosition({centre, local.z});
    if (t->local_scale() != glm::vec3(s, s, 1.f)) t->SetLocalScale({s, s, 1.f});
    return;
  }
  // Must come before the position is computed, which reads the offset this may change.
  TakeOverTransformMove();
  RectLayout* p = parent_rect();
  WriteLocalPosition(p ? PositionIn(p->rect()) : offset);
}

void RectLayout::SyncTransform(const UiRect& parent_rect) {
  TakeOverTransformMove();
  WriteLocalPosition(PositionIn(parent_rect));
}

void RectLayout::TakeOverTransformMove() {
  glm::vec2 local(transform()->local_position());
  // If 10 was written and code has since moved the Transform to 25, the offset grows by 15. Before
  // the first write there is nothing to compare with, so the initial position is ignored.
  if (written_ && local != written_local_) offset += local - written_local_;
}

void RectLayout::WriteLocalPosition(glm::vec2 wanted) {
  Transform* t = transform();
  glm::vec3 local = t->local_position();
  if (glm::vec2(local) != wanted) t->SetLocalPosition({wanted, local.z});
  // Recorded even when the Transform already matched, so the next comparison starts from the
  // current layout.
  written_local_ = wanted;
  written_ = true;
}

ENGINE_REGISTER_COMPONENT(RectLayout)

}  // namespace engine
