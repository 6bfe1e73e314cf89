#pragma once
// The resource library: templates by name from content/templates/<name>.json, loaded once.
#include <string>

namespace engine {

class SceneObject;

class TemplateLibrary {
 public:
  /// The template called `name`, or null (with a log line) when there is none or it is damaged.
  static SceneObject* Load(const std::string& name);
  /// Whether a template of that name exists, without loading it.
  static bool Exists(const std::string& name);
  /// Forgets loaded templates (tests, content reloads).
  static void Clear();
};

}  // namespace engine
