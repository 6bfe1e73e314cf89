#pragma once
// A manager of the local mediation SDK: full-screen ads are placeholder cards, ready once its
// initialisation has succeeded; one shows at a time; a rewarded card that runs its whole time
// calls the rewarded-completed handlers in the order they were subscribed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/AdManager.h"
#include "engine/services/AdManagerBuilder.h"

namespace engine {

class PlaceholderAd;

class LocalAdManager final : public AdManager, public std::enable_shared_from_this<LocalAdManager> {
 public:
  LocalAdManager(std::string id, AdManagerBuilder::InitListener listener);

  const std::string& id() const { return id_; }
  /// Initialisation has succeeded: ads are loaded.
  bool ready() const { return ready_; }
  /// Initialisation has ended, either way.
  bool init_finished() const { return init_finished_; }
  /// The handlers subscribed to rewarded-ad completion, in order.
  const std::vector<Callback>& rewarded_handlers() const { return rewarded_; }
  /// The full-screen placeholder on screen, or null.
  PlaceholderAd* showing() const;
  /// Full-screen ads shown so far.
  int shown_count() const { return shown_; }

  void ShowAd(AdKind kind) override;
  void SubscribeRewardedCompleted(const Callback& handler) override;
  void UnsubscribeRewardedCompleted(const Callback& handler) override;
  std::unique_ptr<BannerView> CreateBannerView(BannerSize size) override;

  /// Ends initialisation (the SDK calls it when it is due) and tells the listener.
  void FinishInit(bool success, const std::string& error);

 private:
  void Closed(AdKind kind, bool watched);
  std::string Name() const { return "manager " + id_; }

  std::string id_;
  AdManagerBuilder::InitListener listener_;
  bool ready_ = false;
  bool init_finished_ = false;
  std::vector<Callback> rewarded_;
  Ref<PlaceholderAd> showing_;
  int shown_ = 0;
  int next_banner_ = 1;
};

}  // namespace engine
