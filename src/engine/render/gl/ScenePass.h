#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/GpuCache.h"

namespace engine {
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace engine::gl {

/// The directional lights of a view: the scene's brightest four, or, when it has none, a
/// warm key from above the viewer's left shoulder and a cool fill from the right, so whatever
/// a camera looks at is lit from the front. Directions point toward the lights.
struct LightRig {
  static constexpr int kMaxLights = 4;
  int count = 0;
  Vector3 directions[kMaxLights]{};
  Vector3 colors[kMaxLights]{};
};

/// What the scene holds to draw this frame; gathered once and drawn by every camera. The
/// pointers live for the one frame they were gathered in.
struct SceneContents {
  std::vector<MeshRenderer*> meshes;
  std::vector<SpriteRenderer*> sprites;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleSystem*> particles;
  std::vector<WorldText*> texts;
  /// Directional lights, brightest first.
  std::vector<Light*> lights;
};

/// Draws the world as one camera sees it: the sky and floor, lit meshes, then everything
/// that blends (transparent meshes, sprites, lines, particles, text) from far to near.
class ScenePass {
public:
  ScenePass(GpuCache& cache, GlyphAtlas& atlas);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  static SceneContents Collect();
  /// Draws into the bound framebuffer; `paintSky` for a screen camera (targets are cleared to
  /// their background colour instead, so UI pictures of models stay see-through).
  void Draw(const SceneContents& scene, const Camera& camera, bool paintSky);

private:
  struct View {
    glm::mat4 viewProj;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    uint32_t cullingMask;
  };
  struct Blended {
    float order;
    float distance;
    const void* item;
    int kind;
  };

  void DrawSky(const Camera& camera, const View& view);
  void SetLitUniforms(const SceneContents& scene, const Camera& camera, const View& view);
  void DrawMesh(const MeshRenderer& renderer, const View& view);
  void DrawSprite(const SpriteRenderer& renderer);
  void DrawLine(const LineRenderer& line, const View& view);
  void DrawParticles(const ParticleSystem& system, const View& view);
  void DrawText(const WorldText& text);
  std::vector<Blended> BlendedItems(const SceneContents& scene, const View& view) const;

  GpuCache& cache_;
  GlyphAtlas& atlas_;
  Program lit_;
  Program sky_;
  Program world_;
  StreamBuffer worldBuffer_;
  GLuint emptyVao_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine::gl
