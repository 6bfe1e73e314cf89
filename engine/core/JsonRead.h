#pragma once
// Reading JSON from files, scripts and preferences without ever throwing: documents are checked
// for depth and number range, and values for type and range before use.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Deepest nesting of arrays and objects a document may have; deeper ones are refused.
constexpr int kMaxJsonDepth = 256;

/// Why a document did not read, and the 1-based line where that shows.
struct JsonProblem {
  int line = 0;
  std::string message;
};

/// Parses JSON text: nothing (with the problem and its line) for a syntax error, a number beyond
/// double range or nesting deeper than kMaxJsonDepth.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonProblem& problem);
/// ParseJson of the whole file at `path`; nothing (line 0, "cannot be read") when it cannot be opened.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, JsonProblem& problem);
/// ParseJson keeping the objects' member order (for tools that rewrite a file in place).
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, JsonProblem& problem);
/// A number (whole or not) within float range; false and 0 otherwise.
bool JsonToFloat(const nlohmann::json& j, float& out);
/// A whole number (no fraction part written) within int range; false and 0 otherwise.
bool JsonToInt(const nlohmann::json& j, int& out);
/// A whole number within 64-bit range; false and 0 otherwise.
bool JsonToLong(const nlohmann::json& j, long long& out);
/// True for an array of `n` numbers, each within float range.
bool IsFloatArray(const nlohmann::json& j, size_t n);

}  // namespace engine
