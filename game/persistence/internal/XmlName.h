#pragma once
// Which texts may name an XML element: the Name production of XML 1.0 (letters of every script,
// digits, '_', ':', '-', '.' and a few combining marks, not starting with a digit, '-' or '.').
#include <string_view>

namespace game::internal {

/// True when `text` is UTF-8 that XML 1.0 accepts as an element name.
bool IsXmlName(std::string_view text);

}  // namespace game::internal
