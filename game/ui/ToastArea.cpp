/*
 * Turns queued notices into toasts cloned from a template row, each with its own age, fade and
 * place in the column. OnFrame works in a fixed order: drop finished toasts, apply withdrawals,
 * fill free places through Show, then age, fade and move what is left. The vector's order is the
 * column's order from top to bottom, and the layout pass depends on it.
 */
#include "game/ui/ToastArea.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/core/Notices.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToastArea)

void ToastArea::Reflect(Reflector<ToastArea>& r) {
  r.Field("row", &ToastArea::row)
      .Field("max_shown", &ToastArea::max_shown)
      .Field("spacing", &ToastArea::spacing)
      .Field("padding", &ToastArea::padding)
      .Field("fade_in", &ToastArea::fade_in)
      .Field("fade_out", &ToastArea::fade_out)
      .ReadOnly("shown", &ToastArea::shown);
}

namespace {
/// Canvas units a second a toast slides towards its slot.
constexpr float kSlideSpeed = 400.f;
}  // namespace

std::vector<std::string> ToastArea::shown() const {
  std::vector<std::string> out;
  for (const Toast& t : toasts_)
    if (!Fading(t)) out.push_back(t.text);
  return out;
}

void ToastArea::OnCreate() {
  Notices::Clear();  // what another scene posted is not news here
  if (row) row->SetActive(false);
}

// The copies hang under the template row's parent, which need not be this object, so they are
// destroyed here explicitly.
void ToastArea::OnDestroy() {
  for (Toast& t : toasts_)
    if (t.object) World::Destroy(t.object.Get());
  toasts_.clear();
}

void ToastArea::Show(const std::string& text, float seconds) {
  for (Toast& t : toasts_)
    if (t.text == text && !Fading(t)) {
      // A repeat counts from the present age: at age 2, a repeat of 3 seconds makes it stay until
      // 5. The maximum keeps a shorter repeat from cutting the time already granted. A fading
      // toast is not matched, so its text gets a new toast.
      t.stays = std::max(t.stays, t.age + seconds);
      return;
    }
  if (!row) {
    Log::Error("ToastArea on \"" + scene_object()->name + "\": no row to show \"" + text + "\" in");
    return;
  }
  SceneObject* copy = World::Clone(*row, row->transform()->parent());
  Toast t;
  t.object = copy;
  t.layout = copy->Get<RectLayout>();
  t.alpha = copy->Get<GroupAlpha>() ? copy->Get<GroupAlpha>() : copy->Add<GroupAlpha>();
  t.alpha->alpha = 0.f;
  t.text = text;
  t.stays = seconds;
  if (Text* label = copy->GetInChildren<Text>(true)) {
    label->SetText(text);
    // Only ever widens the copy; a short text keeps the row's own width.
    if (t.layout) t.layout->sizeOffset.x = std::max(t.layout->sizeOffset.x, label->preferredWidth() + padding);
  }
  // A new toast starts in the slot below the last one, so nothing jumps.
  float below = 0;
  for (const Toast& other : toasts_)
    if (other.layout) below = std::max(below, other.y + other.layout->sizeOffset.y + spacing);
  t.y = below;
  copy->SetActive(true);
  toasts_.push_back(std::move(t));
}

void ToastArea::OnFrame() {
  const float dt = Time::unscaled_frame();
  std::erase_if(toasts_, [this](Toast& t) {
    // The object was destroyed elsewhere, so only the entry is left to drop.
    if (!t.object) return true;
    if (t.age > t.stays + fade_out) {
      World::Destroy(t.object.Get());
      return true;
    }
    return false;
  });
  // Ending the stay at the present age starts the fade as soon as the age next grows.
  for (const std::string& text : Notices::TakeWithdrawn())
    for (Toast& t : toasts_)
      if (t.text == text && !Fading(t)) t.stays = t.age;
  // Fading toasts are not counted, so a waiting notice can appear below one that is still fading
  // out.
  size_t showing = size_t(std::count_if(toasts_.begin(), toasts_.end(), [this](const Toast& t) { return !Fading(t); }));
  Notices::Notice next;
  // The room test comes first, so a notice is taken from the queue only when it can be shown. A
  // `max_shown` below 1 works as 1.
  while (showing < size_t(std::max(1, max_shown)) && Notices::Take(next)) {
    // Show may just extend a toast or find no row; only a toast really added uses up a place.
    const size_t before = toasts_.size();
    Show(next.text, next.seconds);
    if (toasts_.size() > before) ++showing;
  }
  float slot = 0;
  for (Toast& t : toasts_) {
    t.age += dt;
    const float in = fade_in > 0 ? Clamp01(t.age / fade_in) : 1.f;
    // Above 1 before the stay ends, hence the clamp. With a stay of 3 and a fade of 0.35, age
    // 3.175 gives 0.5.
    const float out = fade_out > 0 ? Clamp01(1.f - (t.age - t.stays) / fade_out) : (Fading(t) ? 0.f : 1.f);
    if (t.alpha) t.alpha->alpha = std::min(in, out);
    if (!t.layout) continue;
    // A fading toast keeps its place until it is gone; then the ones below slide up into it.
    t.y = t.y > slot ? std::max(slot, t.y - kSlideSpeed * dt) : slot;
    // Measured from where this toast is now, not where it is heading, so the next one cannot slide
    // over it.
    slot = t.y + t.layout->sizeOffset.y + spacing;
    t.layout->offset.y = -t.y;
  }
}

}  // namespace game
