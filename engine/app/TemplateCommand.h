#pragma once
// Maintenance commands on templates: runs an operation of a template's components outside the game
// and writes the fields it changed back into the template's file (`sandbox --template-call`).
#include <string>

namespace engine {

class TemplateCommand {
 public:
  /// Runs the operation `method` (taking no argument) of every `component` in the template `name`
  /// and writes the fields that changed into its file, keeping the file's order of keys. Returns
  /// the exit code: 0 when done (also when nothing changed), 1 when the template, the component or
  /// the operation is missing, a changed object is not written out in the file itself, or the file
  /// cannot be written.
  static int Run(const std::string& name, const std::string& component, const std::string& method);
};

}  // namespace engine
