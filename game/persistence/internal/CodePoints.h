#pragma once
// Walking UTF-8 text one code point at a time.
#include <string_view>

namespace game::internal {

/// Reads the code point at `i` and moves `i` past it; false (with `i` unchanged) when the bytes at
/// `i` are not well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
bool NextCodePoint(std::string_view text, size_t& i, char32_t& code_point);

}  // namespace game::internal
