#pragma once
// A save file read within the game's limits, so that a save of any size or arrangement loads in
// bounded memory and time or is refused whole: the file's size before it is parsed, then the count
// of its objects (free-standing objects, their parts and limbs together) and the parts of each
// group. The writer keeps to the same limits (docs/CONTENT.md, "Save limits").
#include <cstddef>
#include <cstdint>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace game {

class SaveDocument {
 public:
  /// The most objects one save holds, counting each free-standing object, each part of a group
  /// and each limb of a ragdoll.
  static constexpr size_t kMaxObjects = 10000;
  /// The most parts one group holds.
  static constexpr size_t kMaxPartsPerGroup = 1000;
  /// The largest save file read, in bytes: far above what kMaxObjects objects take.
  static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

  enum class Status {
    Read,      ///< parsed and within the limits
    Missing,   ///< no file at the path
    Damaged,   ///< not a well-formed XML document
    TooLarge   ///< beyond a limit; not parsed further
  };
  struct Outcome {
    Status status = Status::Missing;
    /// For the log: what is wrong, naming the file; empty when read.
    std::string problem;
    /// For the player: a short line on why the save cannot be opened; empty when read.
    std::string notice;
    bool ok() const { return status == Status::Read; }
  };

  /// Reads the save file at `path` into `document`, checking its size first and its objects after.
  static Outcome Read(const std::string& path, pugi::xml_document& document);
  /// Why the save whose document element is `map` exceeds a limit, for the player; empty when it
  /// does not. Looks at the document element's children and theirs only.
  static std::string Excess(const pugi::xml_node& map);
  /// The notice for a save of `objects` objects whose largest group has `parts` parts, when that
  /// is beyond a limit; empty when it is not. (Counts stop once past a limit, so the notice says
  /// "more than".)
  static std::string Excess(size_t objects, size_t parts);
};

}  // namespace game
