#pragma once
// Builds an advertising manager of the mediation SDK; building starts its initialisation.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdManager.h"

namespace engine {

class AdManagerBuilder {
 public:
  /// Told once whether initialisation succeeded, with the SDK's error text when it did not.
  using InitListener = std::function<void(bool success, const std::string& error)>;

  virtual ~AdManagerBuilder() = default;
  /// The manager identifier (one of MediationSdk::ManagerIds).
  virtual AdManagerBuilder& SetManagerId(const std::string& id) = 0;
  /// The listener of the initialisation; without one, initialisation runs unobserved.
  virtual AdManagerBuilder& SetInitListener(InitListener listener) = 0;
  /// The manager, whose initialisation has started.
  virtual std::shared_ptr<AdManager> Build() = 0;
};

}  // namespace engine
