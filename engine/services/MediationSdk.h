#pragma once
// The mediation advertising SDK as the game sees it: manager builders, the configured manager
// identifiers, the user's privacy choices and the main-thread option. A platform build installs
// its SDK with Install; every other run talks to the local one (LocalMediationSdk), which needs no
// network. The installed SDK lives in the engine context: it survives scene changes, and a reset
// goes back to the local one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/services/AdManagerBuilder.h"

namespace engine {

/// The user's answer to the consent question, as the SDK keeps it.
enum class ConsentStatus { Undefined, Accepted, Denied };
/// The user's choice about the sale of personal data under the CCPA.
enum class CcpaStatus { Undefined, OptOutSale, OptInSale };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ConsentStatus, "Undefined", "Accepted", "Denied")
ENGINE_ENUM_NAMES(engine::CcpaStatus, "Undefined", "OptOutSale", "OptInSale")

namespace engine {

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  /// The SDK of this run: the installed one, else the local one.
  static MediationSdk& Current();
  /// Makes `sdk` the SDK of this run until the next reset; null goes back to the local one.
  static void Install(std::unique_ptr<MediationSdk> sdk);

  /// A builder of a new advertising manager.
  virtual std::unique_ptr<AdManagerBuilder> CreateManagerBuilder() = 0;
  /// The manager identifiers the SDK is configured with, in order (empty when none is).
  virtual const std::vector<std::string>& ManagerIds() = 0;
  virtual ConsentStatus UserConsent() = 0;
  virtual CcpaStatus UserCcpaStatus() = 0;
  /// Whether listeners and handlers are called on the engine's main thread rather than on the
  /// SDK's own threads.
  virtual void SetInvokeEventsOnMainThread(bool on) = 0;
};

}  // namespace engine
