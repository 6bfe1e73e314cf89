#pragma once
// GPU copies of meshes, textures and render targets, created on first use. Internal to the renderer.
#include "engine/render/internal/GlApi.h"
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/TextureStore.h"
#include "engine/render/internal/TextureBaker.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
  std::weak_ptr<const Mesh> source;
};

/// A colour texture with a depth buffer to draw into.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  /// Makes it `w` × `h` with `samples` (0: none); a texture colour unless multisampled.
  void Ensure(int w, int h, int samples, bool with_depth);
  void Release();
};

class GpuResources {
 public:
  ~GpuResources();
  /// The VAO of a mesh; instance attributes 3.. are pointed at the instance buffer per draw.
  GpuMesh* Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
  /// The GL textures of a material texture name: its colour (sRGB, mipmapped, repeating) and its
  /// normal map; the white one and the flat one for none or an unknown name.
  struct MaterialMaps {
    GLuint color = 0, normal = 0;
  };
  MaterialMaps MaterialTextures(const std::string& name);
  /// The GL texture of a TextureStore id (render targets included); a white one for 0 or unknown
  /// ids.
  GLuint StoreTexture(TextureId id);
  /// The render target behind a store id.
  GpuTarget& Target(TextureId id) { return targets_[id]; }
  /// Sets up the white texture and starts making the material textures (kept in `cache_folder`,
  /// "" for none). On a software rasterizer (`software`) textures are sampled from the nearest
  /// mipmap level, not blended between two.
  void Init(const std::string& cache_folder, bool software);
  /// Anisotropy of every material texture, now and when made (1: none).
  void SetAnisotropy(int anisotropy);
  /// Drops copies of released textures and freed meshes.
  void Collect();
  void ReleaseAll();
  float max_anisotropy = 1.f;

 private:
  /// Filters, wrapping and anisotropy of the bound material texture.
  void SetMaterialSampling() const;
  struct StoreCopy {
    GLuint texture = 0;
    uint64_t version = 0;
  };
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::string, MaterialMaps> material_textures_;
  std::unordered_map<TextureId, StoreCopy> store_;
  std::unordered_map<TextureId, GpuTarget> targets_;
  TextureBaker baker_;
  GLuint white_ = 0, picture_white_ = 0, flat_normal_ = 0;
  bool software_ = false;
  int anisotropy_ = 1;
};

}  // namespace engine::gl
