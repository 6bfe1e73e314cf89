#pragma once
// UTF-8 text: the engine's one decoder (strict: no overlong forms, surrogates or values past
// U+10FFFF) and encoder. Text that goes into JSON (the log, the dump, preferences) must be valid
// UTF-8; text on screen shows each byte that is not as U+FFFD, as ValidUtf8 replaces it.
#include <string>
#include <string_view>

namespace engine {

/// Reads the code point at `i` and moves `i` past it; false (with `i` unchanged) when the bytes at
/// `i` are not a well-formed sequence or `i` is at the end.
bool NextCodePoint(std::string_view text, size_t& i, char32_t& code_point);
/// Appends the UTF-8 form of `code_point` (a value past U+10FFFF or a surrogate appends U+FFFD).
void AppendUtf8(std::string& out, char32_t code_point);
/// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
/// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
