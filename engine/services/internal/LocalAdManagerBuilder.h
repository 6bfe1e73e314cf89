#pragma once
// The local SDK's builder: records the identifier and listener it is given, and builds a manager
// whose initialisation the SDK then runs.
#include "engine/services/AdManagerBuilder.h"

namespace engine {

class LocalMediationSdk;

class LocalAdManagerBuilder final : public AdManagerBuilder {
 public:
  explicit LocalAdManagerBuilder(LocalMediationSdk& sdk) : sdk_(sdk) {}
  AdManagerBuilder& SetManagerId(const std::string& id) override;
  AdManagerBuilder& SetInitListener(InitListener listener) override;
  std::shared_ptr<AdManager> Build() override;

 private:
  LocalMediationSdk& sdk_;
  std::string id_;
  InitListener listener_;
  bool built_ = false;
};

}  // namespace engine
