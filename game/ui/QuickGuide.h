#pragma once
// The main menu's quick guide: a panel of short pages on the controls that the player opens and
// closes. Its pages are switched by the panel's own controls (a page switcher in the scene). Its
// "Start here" hint goes away for good once the guide has been opened (kept in the preferences).
#include "engine/scene/SceneObject.h"

namespace game {

class QuickGuide : public engine::Component {
  ENGINE_COMPONENT(QuickGuide)
 public:
  static void Reflect(engine::Reflector<QuickGuide>& r);

  /// The panel holding the guide's pages.
  engine::Ref<engine::SceneObject> guidePanel;
  /// A control hidden once the guide is created (a hint pointing at it), and on every later visit.
  engine::Ref<engine::SceneObject> guideButton;
  /// The preferences key (an int, 1) noting that the guide was opened once.
  static constexpr const char* kOpenedKey = "GuideOpened";
  /// A page number of the guide; nothing reads it.
  int currentImage = 0;

  void OnCreate() override;
  /// Hides the hint if the guide was opened on an earlier visit (the menu calls it at its start:
  /// the guide itself starts inactive).
  void HideHintIfOpenedBefore();

  /// Shows (true) or hides (false) the guide's panel.
  void ActivePanel(bool shown);
  /// Takes a next (true) or previous (false) request and does nothing with it: the guide's pages
  /// are switched by the page switcher of its panel.
  void ChangeImage(bool next);
};

}  // namespace game
