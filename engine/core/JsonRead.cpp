/*
 * Turns JSON text or a whole file into a document, or into a problem with a line number instead of
 * an exception. Both public parsers share one template, which measures nesting first, then parses,
 * and translates what the library throws. The number readers below it work on values already
 * parsed; they zero their output before checking, so a refused value leaves 0.
 */
#include "engine/core/JsonRead.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

int LineAt(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The line where nesting first passes the limit, or 0 when it never does. Brackets inside strings
// do not count.
int LineTooDeep(std::string_view text) {
  int depth = 0;
  int line = 1;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (in_string) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

template <class Json>
std::optional<Json> Parse(std::string_view text, JsonProblem& problem) {
  problem = {};
  // Runs before the parser, so no document deeper than the limit is ever built.
  if (int line = LineTooDeep(text)) {
    problem = {line, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    problem = {LineAt(text, e.byte), std::string("not valid JSON (") + e.what() + ")"};
  } catch (const nlohmann::json::exception& e) {
    // A number beyond double range; the message quotes it, which finds its line.
    const std::string what = e.what();
    const size_t open = what.find('\'');
    const size_t close = what.rfind('\'');
    size_t at = std::string_view::npos;
    // For '1e999' this searches for 1e999 and takes its first occurrence; without a quoted pair
    // the line falls back to 1.
    if (open != std::string::npos && close > open) at = text.find(what.substr(open + 1, close - open - 1));
    problem = {at == std::string_view::npos ? 1 : LineAt(text, at), std::string("unreadable value (") + e.what() + ")"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonProblem& problem) {
  return Parse<nlohmann::json>(text, problem);
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, JsonProblem& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = {0, "cannot be read"};
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), problem);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonProblem& problem) {
  return Parse<nlohmann::ordered_json>(text, problem);
}

bool JsonToFloat(const nlohmann::json& j, float& out) {
  out = 0.0f;
  return j.is_number() && TryFloatFromDouble(j.get<double>(), out);
}

bool JsonToLong(const nlohmann::json& j, long long& out) {
  out = 0;
  // The library stores non-negative whole numbers as unsigned, and is_number_integer accepts those
  // too, so 9223372036854775808 has to be refused here, before the signed read.
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(v);
    return true;
  }
  // 2.0 is stored as a floating-point number and refused.
  if (!j.is_number_integer()) return false;
  out = j.get<long long>();
  return true;
}

bool JsonToInt(const nlohmann::json& j, int& out) {
  out = 0;
  long long v = 0;
  // 3000000000 passes the first check and fails the second.
  return JsonToLong(j, v) && TryIntFromLong(v, out);
}

bool IsFloatArray(const nlohmann::json& j, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  float v = 0.0f;
  for (const nlohmann::json& e : j)
    if (!JsonToFloat(e, v)) return false;
  return true;
}

}  // namespace engine
