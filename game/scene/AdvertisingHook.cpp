/*
 * Stores the hook as an object id in the current engine context and turns it back into a reference
 * at each call.
 */
#include "game/scene/AdvertisingHook.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace game {
namespace {
struct AdvertisingHookState : engine::ContextModule {
  engine::ObjectId hook;
};
AdvertisingHookState& S() { return engine::EngineContext::Current().Get<AdvertisingHookState>(); }
}  // namespace

engine::Ref<Relakma> AdvertisingHook::Instance() { return engine::Ref<Relakma>::FromId(S().hook); }

void AdvertisingHook::SetInstance(engine::ObjectId hook) { S().hook = hook; }

void AdvertisingHook::ShowInterstitial() {
  // Relakma is only declared here, not defined, so the call has to go through the role.
  if (InterstitialRole* hook = Instance().As<InterstitialRole>())
    hook->ShowInterstitial();
  else
    engine::Log::Info("Relakma.Instance Null");
}

}  // namespace game
