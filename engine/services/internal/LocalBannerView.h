#pragma once
// A banner view of the local SDK: a placeholder strip, shown and hidden on request and gone for
// good once released.
#include <string>

#include "engine/core/Object.h"
#include "engine/services/BannerView.h"

namespace engine {

class PlaceholderAd;

class LocalBannerView final : public BannerView {
 public:
  /// `name` is how the record calls it ("banner 1 of manager x").
  explicit LocalBannerView(std::string name) : name_(std::move(name)) {}
  ~LocalBannerView() override;
  void SetPosition(BannerPosition position) override;
  void Show() override;
  void Hide() override;
  void Release() override;

 private:
  bool Usable(const char* what);

  std::string name_;
  BannerPosition position_ = BannerPosition::BottomCenter;
  Ref<PlaceholderAd> strip_;
  bool released_ = false;
};

}  // namespace engine
