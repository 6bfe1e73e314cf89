/*
 * Passes control from the first scene to the menu and prepares advertising. OnCreate finds the
 * gate and publishes the component, OnStart opens the gate and builds the manager, and
 * ShowInterstitial later reads that manager from state kept in the engine context.
 */
#include "game/startup/Relakma.h"

#include "engine/app/SceneLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/MediationSdk.h"
#include "game/core/ClassInstance.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Relakma)

namespace {
struct RelakmaState : ContextModule {
  std::shared_ptr<AdManager> manager;
};
// Looked up anew on each call, so the state belongs to whichever context is current.
RelakmaState& S() { return EngineContext::Current().Get<RelakmaState>(); }
}  // namespace

void Relakma::Reflect(Reflector<Relakma>& r) {
  r.Field("startScene", &Relakma::startScene).Method("ShowInterstitial", &Relakma::ShowInterstitial);
}

Relakma* Relakma::Instance() { return ClassInstance<Relakma>::Get(); }

void Relakma::AskForInterstitial() {
  if (Relakma* hook = Instance())
    hook->ShowInterstitial();
  else
    Log::Info("Relakma.Instance Null");
}

const std::shared_ptr<AdManager>& Relakma::manager() { return S().manager; }

void Relakma::OnCreate() {
  startScene = World::FindFirst<StartScene>();
  ClassInstance<Relakma>::Set(this);
  World::KeepAcrossScenes(scene_object());
}

void Relakma::OnStart() {
  // Started in any scene but the first, the hook leaves both the gate and the manager as they are.
  if (SceneLoader::Active().build_index != 0) return;

  if (startScene) {
    startScene->sdkInitCompleted = true;
    startScene->LoadScene();
  } else {
    Log::Warning("Relakma: the start-up scene has no StartScene; the menu will not load from here");
  }

  // The gate comes first, so a missing identifier below costs the ads but does not hold up the
  // menu.
  MediationSdk& sdk = MediationSdk::Current();
  const std::vector<std::string>& ids = sdk.ManagerIds();
  if (ids.empty()) {
    Log::Error("Relakma: the advertising SDK has no manager identifier configured; no ads this run");
  } else {
    std::unique_ptr<AdManagerBuilder> builder = sdk.CreateManagerBuilder();
    // Just the first identifier is used, and the listener ignores the outcome.
    builder->SetManagerId(ids[0]).SetInitListener([](bool /*success*/, const std::string& /*error*/) {});
    S().manager = builder->Build();
  }

  Log::Info("userConsent " + EnumName(sdk.UserConsent()));
  Log::Info("userCCPAStatus " + EnumName(sdk.UserCcpaStatus()));
}

void Relakma::ShowInterstitial() {
  if (Host::InEditor()) return;
  Log::Info("ShowInterstitial");
  if (const std::shared_ptr<AdManager>& m = S().manager) m->ShowAd(AdKind::Interstitial);
}

}  // namespace game
