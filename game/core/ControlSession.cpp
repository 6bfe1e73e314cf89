/*
 * Stores the scheme beside its publisher's id in a context module.
 */
#include "game/core/ControlSession.h"

#include "engine/core/EngineContext.h"

namespace game {
namespace {
struct ControlSessionState : engine::ContextModule {
  ControlScheme scheme = ControlScheme::Pc;
  engine::ObjectId publisher;
};
ControlSessionState& S() { return engine::EngineContext::Current().Get<ControlSessionState>(); }
}  // namespace

void ControlSession::Publish(ControlScheme scheme, const engine::Object& publisher) {
  S().scheme = scheme;
  S().publisher = publisher.Id();
}

std::optional<ControlScheme> ControlSession::Current() {
  const ControlSessionState& s = S();
  // Looking the publisher up at each read makes the scheme lapse with that object, so nobody has
  // to clear it.
  if (!engine::Object::Find(s.publisher)) return std::nullopt;
  return s.scheme;
}

}  // namespace game
