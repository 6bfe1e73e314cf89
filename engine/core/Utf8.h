#pragma once
// Text that goes into JSON (the log, the dump, preferences) must be valid UTF-8.
#include <string>
#include <string_view>

namespace engine {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
/// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
