#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ScreenCover.h"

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

/// Draws the world as one camera sees it: lit meshes (sorted so that draws sharing a program,
/// texture and mesh follow each other), the sky and floor where no mesh is, then everything
/// that blends (transparent meshes, sprites, lines, particles, text) from far to near.
class ScenePass {
public:
  ScenePass(GlState& state, GpuCache& cache, GlyphAtlas& atlas);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  static SceneContents Collect();
  /// Draws into the bound framebuffer of `width` x `height` pixels; `paintSky` for a screen
  /// camera (targets are cleared to their background colour instead, so UI pictures of models
  /// stay see-through).
  void Draw(const SceneContents& scene, const Camera& camera, bool paintSky, int width, int height);

private:
  struct View {
    glm::mat4 viewProj;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    uint32_t cullingMask;
    // +1 when a triangle whose edges' cross product points at the eye turns counter-clockwise
    // on the screen, -1 when the projection mirrors it; 0 when that could not be told.
    int winding = 0;
  };
  struct Opaque {
    Program* program;
    int rank;  // the program's place in the draw order
    unsigned variant;  // the lit variant's bits, or kUnlit
    GLuint texture;
    const GpuMesh* mesh;
    const MeshRenderer* renderer;
    Color color;
    float nearest;  // how far the mesh's bounding sphere stays from the eye
  };
  struct Blended {
    float order;
    float distance;
    const void* item;
    int kind;
  };

  /// Paints the sky over `open`, the part of the frame the opaque meshes may leave open.
  void DrawSky(const Camera& camera, const View& view, const PixelBox& open, int width, int height);
  /// The part of the frame the opaque draws of this pass may leave open.
  PixelBox OpenToSky(const View& view, int width, int height) const;
  void DrawOpaque(const SceneContents& scene, const Camera& camera, const View& view);
  /// What drawing the mesh takes: the flat program for unlit materials, else the lit one, without
  /// haze when the mesh lies wholly nearer than the haze starts; false when there is nothing
  /// to draw.
  bool MakeDraw(const MeshRenderer& renderer, const View& view, Opaque& draw);
  /// The face to leave out of an opaque draw (see GlState::Cull): the inner faces of a closed
  /// solid the eye is outside of, which the solid's outer faces always hide.
  GLenum HiddenFace(const Opaque& draw, const Camera& camera, const View& view) const;
  // The lit programs' variants, one bit each; unlit meshes have a program of their own.
  static constexpr unsigned kHaze = 1, kTextured = 2, kFaceted = 4, kLitVariants = 8, kUnlit = kLitVariants;
  /// The lit program of `variant`, built the first time it is asked for.
  Program& LitProgram(unsigned variant);
  void UseLit(Program& program, unsigned variant, const SceneContents& scene, const Camera& camera, const View& view);
  void DrawMesh(const Opaque& draw);
  void UseWorld(const View& view, int mode);
  void DrawSprite(const SpriteRenderer& renderer);
  void DrawLine(const LineRenderer& line, const View& view);
  void DrawParticles(const ParticleSystem& system, const View& view);
  void DrawText(const WorldText& text);
  std::vector<Blended> BlendedItems(const SceneContents& scene, const View& view) const;

  GlState& state_;
  GpuCache& cache_;
  GlyphAtlas& atlas_;
  std::array<std::unique_ptr<Program>, kLitVariants> lit_;
  Program unlit_;
  Program sky_;
  Program world_;
  StreamBuffer worldBuffer_;
  GLuint emptyVao_ = 0;
  std::vector<float> scratch_;
  std::vector<Opaque> opaque_;
  // The mesh programs given this pass's view (and lights), one bit per variant.
  uint16_t meshReady_ = 0;
};

}  // namespace engine::gl
