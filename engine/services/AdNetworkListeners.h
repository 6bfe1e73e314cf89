#pragma once
// What the advertising network reports to the game: the answers to its permission requests and
// the life of each ad kind (loaded, failed to load, shown, clicked, closed, finished). A listener
// is called on the engine's main thread; whoever registers one clears it before it goes away.
#include <string>

namespace engine {

/// Answers to the runtime permission requests; 0 is granted, anything else refused.
class AdPermissionListener {
 public:
  virtual ~AdPermissionListener() = default;
  virtual void WriteExternalStorageResponse(int result) = 0;
  virtual void AccessCoarseLocationResponse(int result) = 0;
};

class AdBannerListener {
 public:
  virtual ~AdBannerListener() = default;
  virtual void OnBannerLoaded() = 0;
  virtual void OnBannerFailedToLoad() = 0;
  virtual void OnBannerShown() = 0;
  virtual void OnBannerClicked() = 0;
};

class AdInterstitialListener {
 public:
  virtual ~AdInterstitialListener() = default;
  virtual void OnInterstitialLoaded() = 0;
  virtual void OnInterstitialFailedToLoad() = 0;
  virtual void OnInterstitialShown() = 0;
  virtual void OnInterstitialClicked() = 0;
  virtual void OnInterstitialClosed() = 0;
};

class AdSkippableVideoListener {
 public:
  virtual ~AdSkippableVideoListener() = default;
  virtual void OnSkippableVideoLoaded() = 0;
  virtual void OnSkippableVideoFailedToLoad() = 0;
  virtual void OnSkippableVideoShown() = 0;
  virtual void OnSkippableVideoClosed() = 0;
  virtual void OnSkippableVideoFinished() = 0;
};

class AdRewardedVideoListener {
 public:
  virtual ~AdRewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded() = 0;
  virtual void OnRewardedVideoFailedToLoad() = 0;
  virtual void OnRewardedVideoShown() = 0;
  virtual void OnRewardedVideoClosed() = 0;
  /// The video was watched to its end: `amount` of the reward called `name`.
  virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
};

}  // namespace engine
