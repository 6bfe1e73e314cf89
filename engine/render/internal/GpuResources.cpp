/*
 * Creates and caches the GL objects the renderer draws with, making each the first time it is
 * asked for. Meshes are keyed by uid, material maps by texture name, store textures and targets by
 * TextureId, and later requests return the cached entry. Init must run first with a GL context
 * current, because the white and flat textures it makes are the fallbacks that the lookups hand
 * out. Collect drops entries whose source is gone, and ReleaseAll deletes the GL objects while the
 * context still exists.
 */
#include "engine/render/internal/GpuResources.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

/// Rows top first in memory; GL wants the bottom row first so that v = 0 is the picture's bottom.
std::vector<uint8_t> FlipRows(const uint8_t* px, int w, int h) {
  // Widening w to size_t first keeps the byte count out of int arithmetic. px must hold w * h * 4
  // bytes; with h = 3, output row 0 comes from source row 2 and output row 2 from source row 0.
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::copy(px + size_t(h - 1 - y) * w * 4, px + size_t(h - y) * w * 4, out.begin() + size_t(y) * w * 4);
  return out;
}

}  // namespace

void GpuTarget::Ensure(int w, int h, int want_samples, bool with_depth) {
  // An unchanged shape returns early and binds nothing, while a rebuild leaves the new fbo bound,
  // so callers can't rely on the binding afterwards.
  if (fbo && w == width && h == height && want_samples == samples && (depth != 0) == with_depth) return;
  // This has to come before samples is overwritten: Release uses the old count to tell whether
  // color names a renderbuffer or a texture.
  Release();
  width = w;
  height = h;
  samples = want_samples;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (samples > 0) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  } else {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, so the minifying filter must not be a mipmap one; GL's default would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  }
  if (with_depth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Depth takes the same sample count as colour, since attachments with differing counts make
    // the framebuffer incomplete.
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  // An incomplete target is only logged. Its objects and size are kept, so the next Ensure with
  // the same shape returns early and doesn't log again.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    Log::Error(Str("render target ", w, " x ", h, " (", samples, " samples) is incomplete: 0x", std::hex, status));
}

void GpuTarget::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) {
    if (samples > 0) glDeleteRenderbuffers(1, &color);
    else glDeleteTextures(1, &color);
  }
  if (depth) glDeleteRenderbuffers(1, &depth);
  // Zeroed names make a second Release do nothing and force the next Ensure to rebuild.
  fbo = color = depth = 0;
  width = height = samples = 0;
}

GpuResources::~GpuResources() = default;

void GpuResources::Init(const std::string& cache_folder, bool software) {
  // SetMaterialSampling reads software_ and max_anisotropy, so both are settled before the first
  // texture is made.
  software_ = software;
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy);
  // White, sampled like the material textures (format, levels, filters, wrapping), so untextured
  // and textured draws share one compiled shader variant on software rasterizers.
  const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexImage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The 2 x 2 and 1 x 1 levels form the whole chain, which the mipmap filters need for a complete
  // texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
  SetMaterialSampling();
  // With the usual normal encoding, c * 2 - 1, 128 of 255 gives about 0.004 and 255 gives 1, so
  // each texel points almost straight out of the surface. The format is RGBA8 because sRGB
  // decoding would bend these values.
  const uint8_t flat[16] = {128, 128, 255, 255, 128, 128, 255, 255, 128, 128, 255, 255, 128, 128, 255, 255};
  glGenTextures(1, &flat_normal_);
  glBindTexture(GL_TEXTURE_2D, flat_normal_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, flat);
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, flat);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
  SetMaterialSampling();
  // And white for untextured interface quads, sampled like the pictures and font pages.
  glGenTextures(1, &picture_white_);
  glBindTexture(GL_TEXTURE_2D, picture_white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  baker_.Start(cache_folder);
}

GpuMesh* GpuResources::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
  // A mesh without indices gets no GL objects; SceneBatch::Prepare drops the groups whose mesh
  // comes back null.
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = meshes_.find(mesh->uid());
  if (it != meshes_.end()) return &it->second;
  GpuMesh g;
  g.source = mesh;
  g.index_count = GLsizei(mesh->indices.size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  // The VAO records the element buffer binding, so it must be bound at this point and until the
  // attributes below are set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
  // Attributes 3 to 13 are the eleven vec4s of InstanceData and advance once per instance. They
  // get no pointer here; SceneBatch::BindInstances sets them while this VAO is bound.
  for (GLuint a = 3; a <= 13; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  // An unordered_map doesn't move its elements when it grows, so the pointer holds until Collect
  // or ReleaseAll erases the entry.
  return &meshes_.emplace(mesh->uid(), g).first->second;
}

GpuResources::MaterialMaps GpuResources::MaterialTextures(const std::string& name) {
  if (name.empty()) return {white_, flat_normal_};
  auto it = material_textures_.find(name);
  if (it != material_textures_.end()) return it->second;
  const BakedTexture baked = baker_.Take(name);
  // Starting from the fallbacks means a missing normal map, or a failed lookup, still leaves two
  // usable texture names.
  MaterialMaps maps{white_, flat_normal_};
  if (baked.size > 0) {
    auto upload = [&](const std::vector<std::vector<uint8_t>>& levels, GLenum format) {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      for (size_t level = 0; level < levels.size(); ++level) {
        // Each level halves the edge and stops at 1: a size of 256 gives 256, 128, 64 and so on,
        // and level 8 gives 1.
        const int edge = std::max(1, baked.size >> level);
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GLint(format), edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     levels[level].data());
      }
      // Capping the level range at what was uploaded keeps the texture complete even if the chain
      // ends before 1 x 1.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
      SetMaterialSampling();
      return tex;
    };
    maps.color = upload(baked.levels, GL_SRGB8_ALPHA8);
    // Software rasterizers draw without normal maps: theirs is never sampled.
    if (!software_ && !baked.normal_levels.empty()) maps.normal = upload(baked.normal_levels, GL_RGBA8);
  } else {
    Log::Warning("no texture generator named \"" + name + "\"");
  }
  // Unknown names are cached too, with the fallback maps, so the warning appears once per name
  // until ReleaseAll.
  material_textures_[name] = maps;
  return maps;
}

// Acts on whatever is bound to GL_TEXTURE_2D, so the caller binds the texture first.
void GpuResources::SetMaterialSampling() const {
  // Blending two mipmap levels cost llvmpipe about a tenth of the map's frame.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, software_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (max_anisotropy > 1.f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(anisotropy_));
}

void GpuResources::SetAnisotropy(int anisotropy) {
  // The upper bound is at least 1 because std::clamp needs low <= high. With a maximum of 16, a
  // request for 32 becomes 16; without the extension every request becomes 1.
  anisotropy = std::clamp(anisotropy, 1, std::max(1, int(max_anisotropy)));
  if (anisotropy == anisotropy_) return;
  anisotropy_ = anisotropy;
  if (max_anisotropy <= 1.f) return;
  for (auto& [name, maps] : material_textures_)
    for (GLuint tex : {maps.color, maps.normal}) {
      // The fallbacks are shared by many entries, so they are skipped here; white gets its new
      // value once, after the loop.
      if (tex == white_ || tex == flat_normal_) continue;
      glBindTexture(GL_TEXTURE_2D, tex);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(anisotropy_));
    }
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(anisotropy_));
}

GLuint GpuResources::StoreTexture(TextureId id) {
  const TextureData* d = id ? TextureStore::Find(id) : nullptr;
  if (!d) return picture_white_;
  // Targets are returned as drawn, with no row flip, since GL already wrote them bottom row first.
  // Until Ensure has given the target a colour, white stands in.
  if (d->target) {
    GpuTarget& t = targets_[id];
    return t.color ? t.color : picture_white_;
  }
  StoreCopy& c = store_[id];
  // A copy is reused only while its version matches the store's. On a mismatch the same GL name is
  // filled again, and glTexImage2D lets the size change as well.
  if (c.texture && c.version == d->version) return c.texture;
  if (!c.texture) glGenTextures(1, &c.texture);
  std::vector<uint8_t> flipped = FlipRows(d->pixels.data(), d->width, d->height);
  glBindTexture(GL_TEXTURE_2D, c.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d->width, d->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  GLint filter = d->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  c.version = d->version;
  return c.texture;
}

// Pointers from Mesh may die here, and DrawGroup holds such pointers, so this must not run between
// SceneBatch::Prepare and the last use of its groups.
void GpuResources::Collect() {
  for (TextureId id : TextureStore::TakeReleased()) {
    if (auto it = store_.find(id); it != store_.end()) {
      glDeleteTextures(1, &it->second.texture);
      store_.erase(it);
    }
    if (auto it = targets_.find(id); it != targets_.end()) {
      it->second.Release();
      targets_.erase(it);
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The weak pointer doesn't keep the mesh alive, so an entry expires once the last shared owner
    // lets go.
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the GL context current. The maps hold plain GL names, so destroying them alone would free
// nothing on the GL side.
void GpuResources::ReleaseAll() {
  for (auto& [uid, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  // White and flat must still have their names here, so that the shared fallbacks are told apart
  // and deleted just once, below.
  for (auto& [n, maps] : material_textures_)
    for (GLuint t : {maps.color, maps.normal})
      if (t != white_ && t != flat_normal_) glDeleteTextures(1, &t);
  material_textures_.clear();
  for (auto& [id, c] : store_) glDeleteTextures(1, &c.texture);
  store_.clear();
  for (auto& [id, t] : targets_) t.Release();
  targets_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (picture_white_) glDeleteTextures(1, &picture_white_);
  if (flat_normal_) glDeleteTextures(1, &flat_normal_);
  white_ = picture_white_ = flat_normal_ = 0;
}

}  // namespace engine::gl
