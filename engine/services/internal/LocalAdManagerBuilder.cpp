/*
 * Collects an identifier and a listener, then turns them into a manager and hands it to the SDK,
 * which times its initialisation.
 */
#include "engine/services/internal/LocalAdManagerBuilder.h"

#include "engine/services/LocalAdManager.h"
#include "engine/services/LocalMediationSdk.h"

namespace engine {

AdManagerBuilder& LocalAdManagerBuilder::SetManagerId(const std::string& id) {
  id_ = id;
  sdk_.record().Add("builder: manager id " + id);
  return *this;
}

AdManagerBuilder& LocalAdManagerBuilder::SetInitListener(InitListener listener) {
  listener_ = std::move(listener);
  sdk_.record().Add(std::string("builder: init listener ") + (listener_ ? "set" : "cleared"));
  return *this;
}

std::shared_ptr<AdManager> LocalAdManagerBuilder::Build() {
  if (built_) sdk_.record().Add("builder: built again (a second manager)");
  built_ = true;
  // The builder keeps its identifier and listener, so building again gives another manager with
  // the same settings.
  auto manager = std::make_shared<LocalAdManager>(id_, listener_);
  sdk_.record().Add("manager " + id_ + ": built, initialisation started" + (listener_ ? "" : " without a listener"));
  // The SDK keeps only a weak pointer, so the caller must hold the returned manager to get the
  // report.
  sdk_.StartInit(manager);
  return manager;
}

}  // namespace engine
