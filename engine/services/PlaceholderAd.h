#pragma once
// What the local advertising services show in place of an advertisement, drawn with the engine's
// interface over everything else: a full-screen card (interstitials and videos) that counts down
// and closes by itself, or earlier with its Close button; or a banner strip that stays until its
// owner hides it. Both live in the part of the world that survives scene changes, so an ad asked
// for while leaving a map shows over the menu. Nothing blocks: the card counts real time in OnFrame.
#include <functional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/services/BannerView.h"

namespace engine {

class Text;
class Image;

class PlaceholderAd final : public Component {
  ENGINE_COMPONENT(PlaceholderAd)
 public:
  static void Reflect(Reflector<PlaceholderAd>& r);

  /// Called once when a card closes: true when it ran its whole time (a video watched to its
  /// end), false when the player closed it first.
  using OnClosed = std::function<void(bool watched)>;

  /// Opens a card for `seconds` of real time.
  static PlaceholderAd* OpenCard(const std::string& title, const std::string& detail, float seconds, OnClosed on_closed);
  /// Opens a banner strip at a screen position.
  static PlaceholderAd* OpenBanner(const std::string& text, BannerPosition position);

  /// Moves a banner strip.
  void SetBannerPosition(BannerPosition position);
  /// Closes a card early (its Close button); banners ignore it.
  void Close();
  /// Seconds of real time before a card closes by itself (0 for banners).
  float seconds_left() const { return seconds_left_; }
  bool is_card() const { return seconds_ > 0; }

  void OnFrame() override;

 private:
  void Finish(bool watched);
  void ShowTime();

  float seconds_ = 0;
  float seconds_left_ = 0;
  bool finished_ = false;
  OnClosed on_closed_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  Ref<SceneObject> strip_;
};

}  // namespace engine
