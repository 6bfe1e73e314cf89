/*
 * Converts materials to and from JSON and checks their texture names against the procedural
 * generators. Loading is all or nothing: keys are applied to a copy, which replaces the material
 * only after the last one passes.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/ProceduralTextures.h"

namespace engine {

// The empty name counts as known, since it means no texture.
bool Material::IsKnownTexture(const std::string& name) {
  const auto& names = ProceduralTextures::Names();
  return name.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

nlohmann::json FieldTraits<Material>::ToJson(const Material& m, const DumpContext& ctx) {
  return {{"color", FieldTraits<glm::vec4>::ToJson(m.color, ctx)},
          {"texture", m.texture},
          {"smoothness", m.smoothness},
          {"metallic", m.metallic},
          {"emission", FieldTraits<glm::vec3>::ToJson(m.emission, ctx)}};
}

bool FieldTraits<Material>::FromJson(Material& m, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) return detail::Fail(ctx, "expected a material object");
  // Starting from the current values lets content give only some keys; the others keep what `m`
  // already had.
  Material out = m;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool ok = true;
    if (key == "color") {
      // For example [1, 0, 0] becomes (1, 0, 0, 1).
      if (it->is_array() && it->size() == 3) {  // alpha may be left out
        glm::vec3 rgb;
        ok = FieldTraits<glm::vec3>::FromJson(rgb, *it, ctx);
        out.color = glm::vec4(rgb, 1.f);
      } else {
        ok = FieldTraits<glm::vec4>::FromJson(out.color, *it, ctx);
      }
    } else if (key == "texture") {
      std::string name;
      // A null leaves `name` empty, which clears the texture.
      if (!it->is_null()) ok = FieldTraits<std::string>::FromJson(name, *it, ctx);
      if (ok && !Material::IsKnownTexture(name)) {
        std::string known;
        for (std::string_view n : ProceduralTextures::Names()) known += std::string(known.empty() ? "" : ", ") + std::string(n);
        return detail::Fail(ctx, "unknown texture \"" + name + "\" (" + known + " or none)");
      }
      out.texture = name;
    } else if (key == "smoothness") {
      ok = FieldTraits<float>::FromJson(out.smoothness, *it, ctx);
    } else if (key == "metallic") {
      ok = FieldTraits<float>::FromJson(out.metallic, *it, ctx);
    } else if (key == "emission") {
      ok = FieldTraits<glm::vec3>::FromJson(out.emission, *it, ctx);
    } else {
      // An unknown key is an error, so a misspelt one is reported instead of being silently
      // ignored.
      return detail::Fail(ctx, "unknown material key \"" + key + "\"");
    }
    if (!ok) {
      // Puts the key in front of the field's own message, so the reader learns which part of the
      // material failed.
      ctx.error = "material " + key + ": " + ctx.error;
      return false;
    }
  }
  m = out;
  return true;
}

}  // namespace engine
