/*
 * Builds the placeholder ads out of UI objects and runs a card's countdown. OpenCard and
 * OpenBanner each make a root canvas and lay their elements out under it; OnFrame then counts a
 * card down and ShowTime updates its text and bar. Running out and Close both end in Finish, with
 * finished_ guarding against a second end, so the closed callback runs at most once. A banner has
 * no countdown and stays until its owner destroys it.
 */
#include "engine/services/PlaceholderAd.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PlaceholderAd)

namespace {

/// Above every canvas of the game's scenes; the card above a banner.
constexpr int kCardOrder = 32000;
constexpr int kBannerOrder = 31000;

const glm::vec4 kPanel{0.13f, 0.15f, 0.20f, 1.f};
const glm::vec4 kBadge{0.98f, 0.76f, 0.22f, 1.f};
const glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.f};
const glm::vec4 kMuted{0.72f, 0.77f, 0.86f, 1.f};
const glm::vec4 kAccent{0.36f, 0.62f, 1.f, 1.f};

SceneObject* Root(const char* name, int sorting_order) {
  SceneObject* root = World::Persistent().CreateObject(name);
  root->Add<RectLayout>();
  Canvas* canvas = root->Add<Canvas>();
  canvas->drawOrder = sorting_order;
  canvas->scaling = CanvasScaling::FitScreen;
  return root;
}

/// An element placed by anchors, pivot, offset and size (canvas units, as in content).
SceneObject* Element(SceneObject* parent, const char* name, glm::vec2 anchor_min, glm::vec2 anchor_max,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  SceneObject* go = parent->scene()->CreateObject(name, parent->transform());
  auto* rt = go->Add<RectLayout>();
  rt->anchorMin = anchor_min;
  rt->anchorMax = anchor_max;
  rt->pivot = pivot;
  rt->offset = position;
  // With equal anchors this is the size itself; with anchors apart it is added to the span between
  // them. The card's title, anchored across the 620 wide card with -64, is 556 wide.
  rt->sizeOffset = size;
  return go;
}

SceneObject* Filling(SceneObject* parent, const char* name) {
  return Element(parent, name, glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f), glm::vec2(0.f), glm::vec2(0.f));
}

Image* Paint(SceneObject* go, glm::vec4 color, const char* sprite = "", bool catches_pointers = false) {
  auto* image = go->Add<Image>();
  image->color = color;
  image->sprite = sprite;
  image->type = *sprite ? ImageType::NineSlice : ImageType::Plain;
  image->takesPointer = catches_pointers;
  return image;
}

Text* Write(SceneObject* go, const std::string& text, int size, glm::vec4 color, Align alignment,
            FontStyle style = FontStyle::Normal) {
  auto* t = go->Add<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->fontStyle = style;
  // Text lets pointers through, so a press on the Close label reaches the button's image behind
  // it.
  t->takesPointer = false;
  return t;
}

// The anchor also serves as pivot, so `position` moves the badge's matching corner: {0, 1} with
// {28, -26} puts its top left 28 right of and 26 below the card's top left.
void Badge(SceneObject* parent, glm::vec2 anchor, glm::vec2 position) {
  SceneObject* badge = Element(parent, "Badge", anchor, anchor, anchor, position, {56, 28});
  Paint(badge, kBadge, "circle");
  Write(Filling(badge, "Label"), "AD", 15, kInk, Align::Center, FontStyle::Bold);
}

}  // namespace

void PlaceholderAd::Reflect(Reflector<PlaceholderAd>& r) {
  r.ReadOnly("secondsLeft", &PlaceholderAd::seconds_left)
      .ReadOnly("isCard", &PlaceholderAd::is_card)
      .Method("Close", &PlaceholderAd::Close);
}

PlaceholderAd* PlaceholderAd::OpenCard(const std::string& title, const std::string& detail, float seconds,
                                       OnClosed on_closed) {
  LifecycleBatch batch;
  SceneObject* root = Root("Placeholder Ad", kCardOrder);
  auto* ad = root->Add<PlaceholderAd>();
  // The floor of 0.1 keeps ShowTime from dividing by zero when `seconds` is 0.
  ad->seconds_ = ad->seconds_left_ = std::max(seconds, 0.1f);
  ad->on_closed_ = std::move(on_closed);

  Paint(Filling(root, "Dim"), {0.02f, 0.025f, 0.04f, 0.86f}, "", true);  // the game below gets no pointers
  const glm::vec2 centre(0.5f);
  SceneObject* card = Element(root, "Card", centre, centre, centre, {0, 0}, {620, 300});
  Paint(card, kPanel, "rounded", true);
  Badge(card, {0, 1}, {28, -26});

  const glm::vec2 top_left(0, 1), top_right(1, 1), top(0.5f, 1);
  Write(Element(card, "Title", top_left, top_right, top, {0, -70}, {-64, 48}), title, 34, glm::vec4(1.f),
        Align::Center, FontStyle::Bold);
  Write(Element(card, "Detail", top_left, top_right, top, {0, -122}, {-96, 60}), detail, 19, kMuted,
        Align::Top);

  SceneObject* track = Element(card, "Track", {0, 0}, {1, 0}, {0.5f, 0}, {0, 94}, {-64, 6});
  Paint(track, {1, 1, 1, 0.12f});
  ad->progress_ = Paint(Filling(track, "Fill"), kAccent);
  // Paint chose Plain; the bar needs the Fill type for the fraction that ShowTime sets to shorten
  // it.
  ad->progress_->type = ImageType::Fill;

  ad->countdown_ = Write(Element(card, "Countdown", {0, 0}, {0, 0}, {0, 0}, {32, 30}, {320, 44}), "", 19,
                         kMuted, Align::Left);
  SceneObject* close = Element(card, "Close", {1, 0}, {1, 0}, {1, 0}, {-32, 30}, {148, 44});
  Image* close_image = Paint(close, {0.27f, 0.31f, 0.42f, 1.f}, "rounded", true);
  auto* button = close->Add<Button>();
  button->tintTarget = close_image;
  button->onClick.AddListener([ref = Ref<PlaceholderAd>(ad)](const ArgValue&) {
    if (ref) ref->Close();
  });
  Write(Filling(close, "Label"), "Close", 19, glm::vec4(1.f), Align::Center, FontStyle::Bold);

  ad->ShowTime();
  return ad;
}

PlaceholderAd* PlaceholderAd::OpenBanner(const std::string& text, BannerPosition position) {
  LifecycleBatch batch;
  SceneObject* root = Root("Placeholder Banner", kBannerOrder);
  auto* ad = root->Add<PlaceholderAd>();
  SceneObject* strip =
      Element(root, "Strip", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {728, 84});
  Paint(strip, {0.10f, 0.12f, 0.17f, 0.97f}, "rounded", true);
  Badge(strip, {0, 0.5f}, {20, 0});
  // The badge covers 20 to 76 from the left; the text starts at 92 and is 728 - 112 = 616 wide,
  // which ends it 20 short of the right edge.
  Write(Element(strip, "Label", {0, 0}, {1, 1}, {0, 0.5f}, {92, 0}, {-112, 0}), text, 20, kMuted,
        Align::Left);
  ad->strip_ = strip;
  ad->SetBannerPosition(position);
  return ad;
}

void PlaceholderAd::SetBannerPosition(BannerPosition position) {
  if (!strip_) return;
  // Relies on BannerPosition listing its values row by row, three to a row. BottomCenter is 7:
  // column 1, row 2, anchor (0.5, 0) and offset (0, 8), so the strip sits 8 above the bottom edge.
  const int i = static_cast<int>(position);
  const int column = i % 3, row = i / 3;  // left, centre, right; top, middle, bottom
  const glm::vec2 anchor(column * 0.5f, 1.f - row * 0.5f);
  auto* rt = strip_->Get<RectLayout>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  const float margin = 8;
  rt->offset = {column == 0   ? margin
                : column == 2 ? -margin
                              : 0.f,
                row == 0   ? -margin
                : row == 2 ? margin
                           : 0.f};
}

void PlaceholderAd::Close() {
  if (is_card() && !finished_) Finish(false);
}

void PlaceholderAd::OnFrame() {
  if (!is_card() || finished_) return;
  // Unscaled time keeps the card running while the game's time scale is 0.
  seconds_left_ = std::max(seconds_left_ - Time::unscaled_frame(), 0.f);
  if (seconds_left_ <= 0) {
    Finish(true);
    return;
  }
  ShowTime();
}

void PlaceholderAd::ShowTime() {
  // Rounded up: 2.5 seconds left reads 3, and 0 is never shown because OnFrame finishes the card
  // first.
  if (countdown_) countdown_->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(seconds_left_)));
  if (progress_) progress_->fill = seconds_left_ / seconds_;
}

// The order matters: finished_ blocks a second end, and the callback is moved out and called last,
// with no member touched afterwards, so it may open another ad. on_closed_ is reset by hand
// because a moved-from callback need not be empty.
void PlaceholderAd::Finish(bool watched) {
  finished_ = true;
  World::Destroy(scene_object());
  OnClosed closed = std::move(on_closed_);
  on_closed_ = nullptr;
  if (closed) closed(watched);
}

}  // namespace engine
