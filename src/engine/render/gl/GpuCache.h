#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/Math.h"
#include "engine/render/gl/GlState.h"

namespace engine {
class Mesh;
class Texture;
class RenderTexture;
}  // namespace engine

namespace engine::gl {

/// A mesh on the graphics card: positions, normals and texture coordinates, indexed.
struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  /// Every triangle has one normal at all three corners (a box, a quad), so its light from
  /// directions alone is the same all across it.
  bool faceted = false;
  /// The corners whose convex hull the triangles cover (see `ScreenCover`); empty for others.
  std::vector<Vector3> convexCorners;
  /// +1 or -1 when the triangles close a solid, each edge shared by two triangles wound
  /// against each other: +1 when the cross product of a triangle's edges (b - a) x (c - a)
  /// points out of the solid, -1 when it points in. 0 for an open or tangled mesh.
  int solid = 0;
};

/// A camera's target on the graphics card: a colour texture the UI can show and a depth buffer.
struct GpuTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
};

/// Copies of the data model's meshes and textures on the graphics card, keyed by the object
/// and refreshed when its revision moves. An entry whose object is gone is freed by
/// `Sweep`, and never mistaken for a new object that reuses the address.
class GpuCache {
public:
  /// Uploads bind through `state`, which must outlive the cache.
  explicit GpuCache(GlState& state);
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  /// Null for a mesh without triangles.
  const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  /// The texture to sample: a camera target's colour, a made or content image, or white.
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  GLuint White() const { return white_; }
  /// The framebuffer a camera draws its target into, sized as the texture says.
  const GpuTarget& TargetFor(const std::shared_ptr<RenderTexture>& texture);
  /// Frees the entries of objects that no longer exist.
  void Sweep();

private:
  struct MeshEntry {
    std::weak_ptr<Mesh> owner;
    uint64_t revision = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    uint64_t revision = 0;
    GLuint id = 0;
  };
  struct TargetEntry {
    std::weak_ptr<RenderTexture> owner;
    GpuTarget gpu;
  };

  void Upload(const Mesh& mesh, GpuMesh& gpu);
  void Upload(const Texture& texture, GLuint id);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_map<const Texture*, TargetEntry> targets_;
  GlState& state_;
  GLuint white_ = 0;
};

/// A vertex buffer refilled for every draw (sprites, lines, particles, the UI), with its
/// float attributes laid out once. A draw leaves its vertex array bound.
class StreamBuffer {
public:
  /// `layout` holds each attribute's number of floats, in location order.
  explicit StreamBuffer(GlState& state, std::vector<int> layout);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  int FloatsPerVertex() const { return stride_; }
  void Draw(const std::vector<float>& vertices, GLenum mode = GL_TRIANGLES);

private:
  GlState& state_;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  int stride_ = 0;
};

}  // namespace engine::gl
