/*
 * Decides whether a save file may be loaded, going from the cheapest check to the dearest:
 * presence, size in bytes, parsing, then the count of objects and parts. Read returns at the first
 * check that fails, with one text for the log and one for the player. Both forms of Excess share
 * the same limits and wording, one counting a parsed document and the other taking finished
 * counts.
 */
#include "game/persistence/SaveDocument.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

namespace game {

std::string SaveDocument::Excess(size_t objects, size_t parts) {
  // A save exactly at a limit passes. When both limits are exceeded, the object count is the one
  // reported.
  if (objects > kMaxObjects)
    return "More than " + std::to_string(kMaxObjects) +
           " objects (parts and limbs counted): more than a save holds.";
  if (parts > kMaxPartsPerGroup)
    return "A group of more than " + std::to_string(kMaxPartsPerGroup) + " parts: more than a save holds.";
  return {};
}

std::string SaveDocument::Excess(const pugi::xml_node& map) {
  size_t objects = 0, largest = 0;
  for (pugi::xml_node node = map.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    size_t parts = 0;
    for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling())
      if (part.type() == pugi::node_element) ++parts;
    // The group itself counts too: one with three parts adds 4.
    objects += 1 + parts;
    largest = std::max(largest, parts);
    // Stops after the group that crosses a limit; the rest cannot change the verdict.
    if (objects > kMaxObjects || largest > kMaxPartsPerGroup) break;
  }
  return Excess(objects, largest);
}

SaveDocument::Outcome SaveDocument::Read(const std::string& path, pugi::xml_document& document) {
  std::error_code ec;
  // A folder at this path, or a path that cannot be examined, also counts as missing.
  if (!std::filesystem::is_regular_file(path, ec)) return {Status::Missing, "there is no save " + path, "The save is gone."};
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec) return {Status::Damaged, "cannot read the save " + path + ": " + ec.message(), "The save cannot be read."};
  // The kilobytes in the notice are rounded up, so a file one byte over the limit, 8388609 bytes,
  // shows as 8193 kB against 8192 and not as equal to it.
  if (bytes > kMaxFileBytes)
    return {Status::TooLarge,
            "the save " + path + " has " + std::to_string(bytes) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a save may have; it is not read",
            "The save is too large to open (" + std::to_string((bytes + 1023) / 1024) + " kB; a save has at most " +
                std::to_string(kMaxFileBytes / 1024) + " kB)."};
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  if (!parsed || !document.document_element())
    return {Status::Damaged,
            "the save " + path + " cannot be read: " + (parsed ? std::string("it has no element") : parsed.description()) +
                " at byte " + std::to_string(parsed.offset),
            "The save is damaged and cannot be opened."};
  if (std::string excess = Excess(document.document_element()); !excess.empty()) {
    document.reset();  // its memory goes at once
    return {Status::TooLarge, "the save " + path + " is beyond the limits: " + excess, excess};
  }
  return {Status::Read, {}, {}};
}

}  // namespace game
