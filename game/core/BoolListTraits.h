#pragma once
// Lists of bools as component fields (std::vector<bool> packs its values, so the general list
// traits, which hand out a reference to each element, do not apply): an array of true and false
// in content and the dump.
#include <vector>

#include "engine/core/FieldTraits.h"

template <>
struct engine::FieldTraits<std::vector<bool>> {
  static const char* Kind() { return "list of bool"; }
  static nlohmann::json ToJson(const std::vector<bool>& v, const DumpContext&) {
    nlohmann::json j = nlohmann::json::array();
    for (bool e : v) j.push_back(e);
    return j;
  }
  static bool FromJson(std::vector<bool>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return detail::Fail(ctx, "expected an array");
    std::vector<bool> read;
    for (const nlohmann::json& e : j) {
      if (!e.is_boolean()) return detail::Fail(ctx, "expected true or false");
      read.push_back(e.get<bool>());
    }
    v = std::move(read);
    return true;
  }
  static void Copy(std::vector<bool>& dst, const std::vector<bool>& src, const CopyContext&) { dst = src; }
};
