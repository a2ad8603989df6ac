/*
 * Draws one camera's view in three steps: opaque meshes, the sky in the pixels they left open,
 * then everything that blends. Collect walks the object tree into plain lists, and Draw turns
 * those into sorted records for one view. Mesh programs are built per variant and receive view and
 * light values on first use in a pass, tracked by bits that Draw resets. Sprites, lines, particles
 * and text become quads in one scratch list, sent through one stream buffer. The order is fixed,
 * since the sky step reads the opaque list and the depth the meshes left.
 */
#include "engine/render/gl/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {
namespace {

// Says which renderer type a blended item points to. Draw casts the pointer back by this tag, so
// tag and pointer must be stored together correctly. These values are not the mode numbers given
// to UseWorld.
enum Kind { kMesh, kSprite, kLine, kParticles, kText };

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Goes depth first, a parent's components before its children, and that order later settles ties
// in the stable sorts. An inactive object drops its whole subtree, while a disabled component
// drops only itself. The lists hold plain pointers, so they are good only while the scene objects
// live.
void CollectFrom(SceneObject& object, SceneContents& out, std::vector<Light*>& lights) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    Component* c = component.get();
    auto* behaviour = dynamic_cast<Behaviour*>(c);
    if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) out.meshes.push_back(m);
    else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) out.sprites.push_back(s);
    else if (auto* l = dynamic_cast<LineRenderer*>(c)) out.lines.push_back(l);
    else if (auto* p = dynamic_cast<ParticleSystem*>(c)) out.particles.push_back(p);
    else if (auto* t = dynamic_cast<WorldText*>(c)) out.texts.push_back(t);
    else if (auto* light = dynamic_cast<Light*>(c)) lights.push_back(light);
  }
  for (const auto& child : object.Children()) CollectFrom(*child, out, lights);
}

// A light's intensity 1 lights a face turned to it to a little under its own colour, so a
// key, a fill and the ambient together stay short of white.
constexpr float kLightScale = 0.7f;

// Takes lights in the order given until the rig is full; Collect has put the brightest first, so
// the weakest are the ones left out. Directions point towards the light, hence the minus. With no
// lights at all, a warm key and a dimmer bluish fill are made up.
LightRig MakeRig(const std::vector<Light*>& lights, const Vector3& forward) {
  LightRig rig;
  for (Light* light : lights) {
    if (rig.count == LightRig::kMaxLights) break;
    rig.directions[rig.count] = -light->GetTransform().Forward();
    rig.colors[rig.count] = Rgb(light->GetColor()) * light->Intensity() * kLightScale;
    ++rig.count;
  }
  if (rig.count > 0) return rig;
  // The made-up lights turn with the camera but ignore its tilt, so they stay above the scene when
  // it looks up or down. A view straight up or down leaves nothing level to follow, and world z is
  // used instead.
  Vector3 ahead = SafeNormalize(Vector3(forward.x, 0.0f, forward.z));
  if (glm::length(ahead) < 0.5f) ahead = Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 up(0.0f, 1.0f, 0.0f);
  const Vector3 right = glm::cross(up, ahead);
  rig.count = 2;
  // For a camera looking along +z, right is +x, so the key lies towards (-0.45, 0.8, -0.4): above,
  // to the left and behind the viewer. The fill lies to the right and lower.
  rig.directions[0] = SafeNormalize(-0.45f * right + 0.8f * up - 0.4f * ahead);
  rig.colors[0] = Vector3(1.0f, 0.95f, 0.86f) * kLightScale;
  rig.directions[1] = SafeNormalize(0.7f * right + 0.3f * up - 0.5f * ahead);
  rig.colors[1] = Vector3(0.6f, 0.7f, 0.9f) * 0.24f;
  return rig;
}

// The shift binds before the &, so this tests one bit of the mask: layer 3 is seen when the mask
// has bit 8 set. The layer has to be within 0 to 31.
bool Visible(const Component& c, uint32_t mask) { return (mask >> c.GameObject().Layer() & 1u) != 0; }

// Drawn lit: the solid and toon shaders and plain transparency; the others are flat colour.
bool IsLit(const Material& m) {
  const auto& name = m.ShaderName();
  return name == "Standard" || name == "Toon" || name == "Transparent";
}

// A small triangle straight ahead of the eye, facing it, projected: which way it turns on the
// screen is which way every triangle facing the eye turns through this camera.
template <class View>
int ScreenWinding(const View& view, float nearPlane) {
  // Four near distances ahead keeps the triangle clear of the near plane: a near plane of 0.3
  // gives d = 1.2 and sides of 0.12. The floor covers a near plane of zero.
  const float d = std::max(nearPlane, 0.01f) * 4.0f;
  const Vector3 a = view.position + view.forward * d;
  const Vector3 b = a + view.up * (0.1f * d);
  const Vector3 c = a + view.right * (0.1f * d);
  // Positive when the triangle's cross product points at the eye. Comparing its sign with the
  // screen area's makes the answer independent of the order the corners were picked in.
  const float toEye = glm::dot(glm::cross(b - a, c - a), view.position - a);
  glm::vec2 screen[3];
  const Vector3 corners[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const glm::vec4 clip = view.viewProj * glm::vec4(corners[i], 1.0f);
    // A corner at or behind the eye cannot be divided by w. The 0 returned here makes HiddenFace
    // leave culling off, which costs time but loses no faces.
    if (clip.w <= 0.0f) return 0;
    screen[i] = glm::vec2(clip) / clip.w;
  }
  const glm::vec2 u = screen[1] - screen[0], v = screen[2] - screen[0];
  const float area = u.x * v.y - u.y * v.x;
  if (area == 0.0f || toEye == 0.0f) return 0;
  // 1 means a triangle whose cross product points at the eye turns anticlockwise on the screen, -1
  // clockwise. With right +x, up +y and forward +z, toEye is positive; if the screen shows up as
  // up and right as right, the area is negative, giving -1.
  return (area > 0.0f) == (toEye > 0.0f) ? 1 : -1;
}

// Splits the meshes between the two lists: DrawOpaque takes those for which this is false,
// BlendedItems those for which it is true, so none is drawn in both. A mesh without a material
// counts as opaque.
bool Blends(const Material& m) {
  if (m.ShaderName() == "Toon") return m.GetFloat("_RenderingMode") >= 2.0f || m.GetFloat("_ZWrite") < 0.5f;
  return m.GetShader().IsTransparent();
}

// Nine floats in the order of worldBuffer_'s layout {3, 2, 4}: place, texture coordinates, colour.
// Change both together.
void PushVertex(std::vector<float>& out, const Vector3& p, float u, float v, const Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

void PushQuad(std::vector<float>& out, const Vector3 corners[4], const Vector2 uv[4], const Color& c0, const Color& c1) {
  // corners: bottom-left, bottom-right, top-right, top-left; c0 colours the first edge.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  // Corners 0 and 3 take c0 and corners 1 and 2 take c1, so a line segment can blend from its
  // start colour to its end colour. Callers with one colour pass it twice.
  for (int i : order) PushVertex(out, corners[i], uv[i].x, uv[i].y, (i == 0 || i == 3) ? c0 : c1);
}

}  // namespace

// The unlit program shares the lit vertex shader, so DrawMesh can set the same uniforms on either.
// The lit programs are not built here but on first use in LitProgram.
ScenePass::ScenePass(GlState& state, GpuCache& cache, GlyphAtlas& atlas)
    : state_(state), cache_(cache), atlas_(atlas),
      unlit_("unlit", shaders::kLitVertex, shaders::kUnlitFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      world_("world", shaders::kWorldVertex, shaders::kWorldFragment), worldBuffer_(state, {3, 2, 4}) {
  // The sky is drawn without vertex data, yet a core GL context still wants a vertex array bound
  // for a draw.
  glGenVertexArrays(1, &emptyVao_);
}

ScenePass::~ScenePass() { glDeleteVertexArrays(1, &emptyVao_); }

// Without a current Runtime the lists come back empty.
SceneContents ScenePass::Collect() {
  SceneContents contents;
  if (Runtime* rt = Runtime::Current())
    for (const auto& root : rt->Roots()) CollectFrom(*root, contents, contents.lights);
  // Only directional lights reach the rig. They are sorted brightest first because MakeRig stops
  // at its limit, and equal lights keep their scene order so the choice does not flicker between
  // frames.
  std::erase_if(contents.lights, [](Light* l) { return l->Type() != LightType::Directional; });
  std::stable_sort(contents.lights.begin(), contents.lights.end(),
                   [](Light* a, Light* b) { return a->Intensity() > b->Intensity(); });
  return contents;
}

// Expects the target framebuffer bound and its depth cleared to the far plane, as nothing is
// cleared here. Width and height are the target's size in pixels.
void ScenePass::Draw(const SceneContents& scene, const Camera& camera, bool paintSky, int width, int height) {
  const Transform& t = camera.GetTransform();
  View view{camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), t.Position(), t.Right(), t.Up(), t.Forward(),
            camera.CullingMask().value};
  view.winding = ScreenWinding(view, camera.NearPlane());
  // A new view makes the values held by the mesh programs stale. Clearing the bits has UseLit send
  // them again, once for each program this pass uses.
  meshReady_ = 0;
  state_.DepthTest(true);
  state_.DepthFunc(GL_LESS);
  state_.DepthWrite(true);
  state_.Blend(false);
  DrawOpaque(scene, camera, view);
  // After the meshes, so the sky's shader runs only on the pixels they left, and not at all
  // where they surely left none.
  if (paintSky) {
    const PixelBox open = OpenToSky(view, width, height);
    if (!open.Empty()) DrawSky(camera, view, open, width, height);
  }

  // The sky step may have left the comparison at GL_LEQUAL. Blended items are still hidden by the
  // opaque meshes, but do not write depth, so one of them cannot cut out another drawn after it.
  state_.DepthFunc(GL_LESS);
  state_.Blend(true);
  state_.DepthWrite(false);
  for (const Blended& item : BlendedItems(scene, view)) {
    switch (item.kind) {
      case kMesh: {
        Opaque draw;
        // The break leaves only the switch, so a mesh that cannot be drawn is skipped and the next
        // item follows.
        if (!MakeDraw(*static_cast<const MeshRenderer*>(item.item), view, draw)) break;
        UseLit(*draw.program, draw.variant, scene, camera, view);
        DrawMesh(draw);
        break;
      }
      case kSprite:
        // The mode tells the world shader what it is drawing: 0 sprites, 1 particles, 2 lines, 3
        // text.
        UseWorld(view, 0);
        DrawSprite(*static_cast<const SpriteRenderer*>(item.item));
        break;
      case kLine:
        UseWorld(view, 2);
        DrawLine(*static_cast<const LineRenderer*>(item.item), view);
        break;
      case kText:
        UseWorld(view, 3);
        DrawText(*static_cast<const WorldText*>(item.item));
        break;
      default:
        UseWorld(view, 1);
        DrawParticles(*static_cast<const ParticleSystem*>(item.item), view);
        break;
    }
  }
}

// Draws sharing a program, then a texture, then a mesh follow each other; among equals the
// scene's order holds.
void ScenePass::DrawOpaque(const SceneContents& scene, const Camera& camera, const View& view) {
  // The list stays filled after this method returns because OpenToSky reads it for the same view.
  opaque_.clear();
  for (MeshRenderer* m : scene.meshes) {
    auto material = m->SharedMaterial();
    Opaque draw;
    if (Visible(*m, view.cullingMask) && !(material && Blends(*material)) && MakeDraw(*m, view, draw))
      opaque_.push_back(draw);
  }
  // Rank comes first, so all near lit meshes go before hazed ones and flat colour ends the list.
  // The later keys only group draws to save state changes and do not affect which surface wins the
  // depth test.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Opaque& a, const Opaque& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.mesh->vao < b.mesh->vao;
  });
  for (const Opaque& draw : opaque_) {
    UseLit(*draw.program, draw.variant, scene, camera, view);
    state_.Cull(HiddenFace(draw, camera, view));
    DrawMesh(draw);
  }
  // Blended meshes are drawn with culling off, so both their sides show.
  state_.Cull(0);
}

// A solid's inner faces lie behind its outer ones from any point outside it, so leaving them
// out changes no pixel while halving the triangles the rasteriser sets up and tests. Which
// way an outer face turns on the screen follows from the mesh's own winding, whether its
// transform mirrors it, and whether the camera's projection does.
GLenum ScenePass::HiddenFace(const Opaque& draw, const Camera& camera, const View& view) const {
  // Near the eye the near plane may cut the solid open, showing its inside.
  if (draw.mesh->solid == 0 || draw.nearest <= camera.NearPlane() || view.winding == 0) return 0;
  // A negative determinant means the transform mirrors the mesh, which turns its triangles the
  // other way round. Zero means it is flattened, so no side is the outer one.
  const float det = glm::determinant(glm::mat3(draw.renderer->GetTransform().LocalToWorldMatrix()));
  if (det == 0.0f) return 0;
  // Each factor is 1 or -1, and each mirroring flips the result. Solid 1, an unmirrored transform
  // and view winding -1 give -1: outer faces turn clockwise, which GL by default calls back faces,
  // so the inner ones to drop are the front faces.
  const int outerTurnsLeft = draw.mesh->solid * (det > 0.0f ? 1 : -1) * view.winding;
  return outerTurnsLeft > 0 ? GL_BACK : GL_FRONT;
}

std::vector<ScenePass::Blended> ScenePass::BlendedItems(const SceneContents& scene, const View& view) const {
  std::vector<Blended> items;
  // Depth along the view direction, not straight-line distance, so items side by side on a plane
  // facing the camera count as equally far.
  auto distance = [&](const Renderer& r) { return glm::dot(r.GetBounds().center - view.position, view.forward); };
  for (MeshRenderer* m : scene.meshes) {
    auto material = m->SharedMaterial();
    if (Visible(*m, view.cullingMask) && material && Blends(*material)) items.push_back({0.0f, distance(*m), m, kMesh});
  }
  // The filters here keep promises the draw methods rely on: DrawSprite dereferences the sprite
  // without asking, and DrawLine divides by the number of points less one.
  for (SpriteRenderer* s : scene.sprites)
    if (Visible(*s, view.cullingMask) && s->GetSprite())
      items.push_back({static_cast<float>(s->DrawOrder()), distance(*s), s, kSprite});
  for (LineRenderer* l : scene.lines)
    if (Visible(*l, view.cullingMask) && l->PositionCount() >= 2) items.push_back({0.0f, distance(*l), l, kLine});
  for (ParticleSystem* p : scene.particles)
    if (Visible(*p, view.cullingMask) && p->ParticleCount() > 0) items.push_back({0.0f, distance(*p), p, kParticles});
  for (WorldText* t : scene.texts)
    if (Visible(*t, view.cullingMask) && !t->Text().empty()) items.push_back({0.0f, distance(*t), t, kText});
  // Lower draw orders first, then far to near so nearer blends land on top.
  std::stable_sort(items.begin(), items.end(), [](const Blended& a, const Blended& b) {
    // Only sprites carry an order; the rest use 0. A sprite of order -1 is drawn before every
    // mesh, line, particle system and text here, however near it is. Within order 0, an item at
    // distance 10 is drawn before one at 4.
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  return items;
}

// Only opaque meshes with convex corners are counted as cover. Leaving the others out can make the
// open box larger than needed, which costs some sky pixels but leaves no hole.
PixelBox ScenePass::OpenToSky(const View& view, int width, int height) const {
  ScreenCover cover(width, height);
  for (const Opaque& draw : opaque_)
    if (!draw.mesh->convexCorners.empty())
      cover.AddConvex(draw.mesh->convexCorners, view.viewProj * draw.renderer->GetTransform().LocalToWorldMatrix());
  return cover.Uncovered();
}

void ScenePass::DrawSky(const Camera& camera, const View& view, const PixelBox& open, int width, int height) {
  const Vector3 bg = Rgb(camera.BackgroundColor());
  // Halfway from the background to white: a channel of 0.4 becomes 0.7. UseLit works out the haze
  // colour by the same formula so that far meshes fade into the horizon; keep the two alike.
  const Vector3 horizon = Mix(bg, Vector3(1.0f), 0.5f);
  const Vector3 groundNear(0.96f, 0.92f, 0.83f);
  // The sky lies on the far plane, where the cleared depth is: it passes only where nothing
  // was drawn, and leaves the depth as it is.
  state_.DepthTest(true);
  state_.DepthFunc(GL_LEQUAL);
  state_.DepthWrite(false);
  state_.Blend(false);
  sky_.Use(state_);
  sky_.Set(sky_.Uniform("uInvViewProj"), glm::inverse(view.viewProj));
  sky_.Set(sky_.Uniform("uCameraPos"), view.position);
  sky_.Set(sky_.Uniform("uSkyTop"), bg * 0.9f);
  sky_.Set(sky_.Uniform("uHorizon"), horizon);
  sky_.Set(sky_.Uniform("uGroundNear"), groundNear);
  sky_.Set(sky_.Uniform("uGroundFar"), Mix(groundNear, horizon, 0.45f));
  sky_.Set(sky_.Uniform("uArenaCentre"), Vector3(0.0f));
  sky_.Set(sky_.Uniform("uArenaRadius"), 7.0f);
  state_.BindVertexArray(emptyVao_);
  // The scissor limits the sky to the open box. It is switched directly and not through state_, so
  // it has to be off again before the next draw, which it would otherwise clip.
  const bool whole = open.x == 0 && open.y == 0 && open.width == width && open.height == height;
  if (!whole) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(open.x, open.y, open.width, open.height);
  }
  // Three vertices with no attributes: the vertex shader has to place the corners itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (!whole) glDisable(GL_SCISSOR_TEST);
}

// Haze starts this far from the camera and is full at kHazeEnd.
constexpr float kHazeStart = 40.0f;
// UseLit passes both distances to the mesh programs.
constexpr float kHazeEnd = 140.0f;

// Sets the program's view and lights once per pass; the program keeps the values it was last
// given, so a frame like the last sends none of them again.
Program& ScenePass::LitProgram(unsigned variant) {
  // Each combination of the haze, texture and facet bits is compiled the first time a mesh needs
  // it and then kept. The slot is filled only after the Program is built, so a throw leaves it
  // empty for another try.
  auto& program = lit_[variant];
  if (program) return *program;
  std::string defines;
  // The defines stand ahead of the fragment code so that its conditionals see them. The faceted
  // vertex shader is given the light code as well, since its light is worked out at the corners.
  if (variant & kHaze) defines += "#define HAZE\n";
  if (variant & kTextured) defines += "#define TEXTURED\n";
  if (variant & kFaceted) defines += "#define FACETED\n";
  const std::string vertex =
      variant & kFaceted ? std::string(shaders::kLitLight) + shaders::kLitFacetedVertex : shaders::kLitVertex;
  const std::string fragment = defines + shaders::kLitLight + shaders::kLitFragment;
  const std::string name = "lit" + std::to_string(variant);
  program = std::make_unique<Program>(name.c_str(), vertex.c_str(), fragment.c_str());
  return *program;
}

void ScenePass::UseLit(Program& lit, unsigned variant, const SceneContents& scene, const Camera& camera,
                       const View& view) {
  lit.Use(state_);
  // One bit for each variant, so variant 5 uses bit value 32. Variants must stay below 16 to fit,
  // and kUnlit needs a number of its own because the unlit program passes through here too.
  const auto bit = static_cast<uint16_t>(1u << variant);
  if (meshReady_ & bit) return;
  meshReady_ |= bit;
  const LightRig rig = MakeRig(scene.lights, view.forward);
  const Vector3 horizon = Mix(Rgb(camera.BackgroundColor()), Vector3(1.0f), 0.5f);
  lit.Set(lit.Uniform("uViewProj"), view.viewProj);
  lit.Set(lit.Uniform("uCameraPos"), view.position);
  // The arrays are sent at their full length, and no light count goes with them.
  lit.Set(lit.Uniform("uLightDir"), rig.directions, LightRig::kMaxLights);
  lit.Set(lit.Uniform("uLightColor"), rig.colors, LightRig::kMaxLights);
  // Bright ambient: a toy's shaded side is its colour a little darker, never near black.
  lit.Set(lit.Uniform("uSkyAmbient"), Vector3(0.48f, 0.50f, 0.56f));
  lit.Set(lit.Uniform("uGroundAmbient"), Vector3(0.46f, 0.43f, 0.41f));
  lit.Set(lit.Uniform("uHaze"), horizon);
  lit.Set(lit.Uniform("uHazeStart"), kHazeStart);
  lit.Set(lit.Uniform("uHazeEnd"), kHazeEnd);
  lit.Set(lit.Uniform("uTex"), 0);
}

// Fills draw only when it returns true. It returns false for an object without a mesh filter, a
// mesh without triangles, or a colour with no opacity.
bool ScenePass::MakeDraw(const MeshRenderer& renderer, const View& view, Opaque& draw) {
  auto* filter = renderer.GameObject().GetComponent<MeshFilter>();
  if (!filter) return false;
  const GpuMesh* gpu = cache_.MeshFor(filter->SharedMesh());
  if (!gpu) return false;
  auto material = renderer.SharedMaterial();
  // An object without a material is drawn light grey and lit.
  const Color color = material ? material->GetColor() : Color{0.8f, 0.8f, 0.8f, 1.0f};
  if (color.a <= 0.0f) return false;
  const bool lit = !material || IsLit(*material);
  const Bounds bounds = renderer.GetBounds();
  // True when the sphere around the bounds lies wholly short of the haze. A centre 30 away with
  // extents of length 5 reaches 35 and can use the program without haze; 37 and 5 reach 42 and
  // need it.
  const bool near = glm::length(bounds.center - view.position) + glm::length(bounds.extents) <= kHazeStart;
  // The meshes nearer than the haze first, so that they hide as much of the farther ones and
  // of the backdrop as they can; flat colour last.
  const int rank = !lit ? 2 : near ? 0 : 1;
  const auto texture = material ? material->MainTexture() : nullptr;
  const unsigned variant =
      !lit ? kUnlit : (near ? 0 : kHaze) | (texture ? kTextured : 0) | (gpu->faceted ? kFaceted : 0);
  Program& program = lit ? LitProgram(variant) : unlit_;
  // The last value is the nearest the bounding sphere comes to the eye, 30 - 5 = 25 for the case
  // above, and it is negative with the eye inside the sphere. HiddenFace compares it with the near
  // plane. For a null texture the cache gives white.
  draw = {&program, rank, variant, cache_.TextureFor(texture), gpu, &renderer, color,
          glm::length(bounds.center - view.position) - glm::length(bounds.extents)};
  return true;
}

// Sets only what differs between objects; UseLit must have put the program in use first. The null
// pointer means offset 0 in the index buffer the vertex array recorded.
void ScenePass::DrawMesh(const Opaque& draw) {
  Program& lit = *draw.program;
  lit.Set(lit.Uniform("uModel"), draw.renderer->GetTransform().LocalToWorldMatrix());
  lit.Set(lit.Uniform("uColor"), Vector4(draw.color.r, draw.color.g, draw.color.b, draw.color.a));
  state_.BindTexture(draw.texture);
  state_.BindVertexArray(draw.mesh->vao);
  glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void ScenePass::UseWorld(const View& view, int mode) {
  world_.Use(state_);
  world_.Set(world_.Uniform("uViewProj"), view.viewProj);
  world_.Set(world_.Uniform("uMode"), mode);
  world_.Set(world_.Uniform("uTex"), 0);
}

void ScenePass::DrawSprite(const SpriteRenderer& renderer) {
  const Sprite& sprite = *renderer.GetSprite();
  const auto& texture = sprite.GetTexture();
  const Bounds local = sprite.LocalBounds();
  const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
  const Vector3 lo = local.center - local.extents, hi = local.center + local.extents;
  const Vector3 corners[4] = {Vector3(model * Vector4(lo.x, lo.y, 0, 1)), Vector3(model * Vector4(hi.x, lo.y, 0, 1)),
                              Vector3(model * Vector4(hi.x, hi.y, 0, 1)), Vector3(model * Vector4(lo.x, hi.y, 0, 1))};
  // The rectangle is in pixels and is divided by the texture's size: x 16 and width 32 in a
  // texture 64 wide give u from 0.25 to 0.75. Without a texture the size counts as 1.
  const float tw = texture ? std::max(texture->Width(), 1) : 1, th = texture ? std::max(texture->Height(), 1) : 1;
  const PixelRect& r = sprite.Rect();
  float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps its
  // place.
  if (renderer.FlipX()) std::swap(u0, u1);
  if (renderer.FlipY()) std::swap(v0, v1);
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Color color = renderer.GetColor();
  if (auto material = renderer.SharedMaterial()) color = color * material->GetColor();
  scratch_.clear();
  PushQuad(scratch_, corners, uv, color, color);
  state_.BindTexture(cache_.TextureFor(texture));
  worldBuffer_.Draw(scratch_);
}

// A ribbon through the points that always faces the camera, its width and colour running
// from the start values to the end values.
void ScenePass::DrawLine(const LineRenderer& line, const View& view) {
  const int n = line.PositionCount();
  std::vector<Vector3> points;
  for (int i = 0; i < n; ++i) points.push_back(line.WorldPosition(i));
  // Repeating the first point at the end adds the closing segment.
  if (line.Loop()) points.push_back(points.front());
  const size_t count = points.size();
  // The direction at a point runs from the point before to the point after, clamped at the ends.
  // Its cross product with the way to the eye lies across the ribbon. Both segments meeting at a
  // point use the same side, so their edges join without a gap. A line aimed straight at the eye
  // has no such side and takes the camera's right.
  auto sideAt = [&](size_t i) {
    Vector3 along = points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 side = glm::cross(along, view.position - points[i]);
    float length = glm::length(side);
    return length > 1e-6f ? side / length : view.right;
  };
  Color tint = Color::White();
  if (auto material = line.SharedMaterial()) tint = material->GetColor();
  scratch_.clear();
  // A dotted line skips every second segment: 5 points draw only 0 to 1 and 2 to 3. The fractions
  // go by point number, not length, so these run from 0 to 0.25 and from 0.5 to 0.75.
  for (size_t i = 0; i + 1 < count; i += line.Dotted() ? 2 : 1) {
    float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
    // Halved because the side is laid off both ways from the point: widths 0.2 to 0.4 give 0.3 in
    // the middle, so 0.15 to each side.
    float w0 = (line.StartWidth() + (line.EndWidth() - line.StartWidth()) * t0) * 0.5f;
    float w1 = (line.StartWidth() + (line.EndWidth() - line.StartWidth()) * t1) * 0.5f;
    Vector3 s0 = sideAt(i) * w0, s1 = sideAt(i + 1) * w1;
    const Vector3 corners[4] = {points[i] - s0, points[i + 1] - s1, points[i + 1] + s1, points[i] + s0};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    PushQuad(scratch_, corners, uv, Lerp(line.StartColor(), line.EndColor(), t0) * tint,
             Lerp(line.StartColor(), line.EndColor(), t1) * tint);
  }
  worldBuffer_.Draw(scratch_);
}

void ScenePass::DrawParticles(const ParticleSystem& system, const View& view) {
  Color tint = Color::White();
  if (auto material = system.SharedMaterial()) tint = material->GetColor();
  scratch_.clear();
  for (const Particle& p : system.Particles()) {
    // Particles fade out over the last part of their lives instead of popping away.
    float life = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    Color c = p.color * tint;
    // The square keeps most of the opacity until late: 0.75 of it is left at half the life and
    // 0.19 at nine tenths. A lifetime of zero counts as finished and shows nothing.
    c.a *= 1.0f - life * life;
    // Built from the camera's own right and up, so the quads lie parallel to the screen. The
    // positions are used as world places, without the object's transform.
    const Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
    const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    PushQuad(scratch_, corners, uv, c, c);
  }
  worldBuffer_.Draw(scratch_);
}

// Lines of text in the object's x-y plane, each `characterSize` tall, the block centred on
// the object; light text gets the UI's dark outline.
void ScenePass::DrawText(const WorldText& text) {
  const std::vector<uint32_t> chars = GlyphAtlas::Codepoints(text.Text());
  // Asks for every character before layout starts, so the loops below find their glyphs already
  // made.
  for (uint32_t cp : chars) atlas_.GlyphFor(cp);
  // Turns atlas pixels into object units so that one line comes out characterSize tall. The floor
  // guards the division against a font with no line height.
  const float scale = text.CharacterSize() / std::max(atlas_.LineHeight(), 1e-6f);
  std::vector<std::pair<size_t, size_t>> lines{{0, 0}};
  for (size_t i = 0; i < chars.size(); ++i) {
    // Each line is a half-open range that leaves out its newline: "ab", newline, "cd" gives 0 to 2
    // and 3 to 5. An empty line keeps an empty range and still takes its height.
    if (chars[i] == '\n') lines.push_back({i + 1, i + 1});
    else lines.back().second = i + 1;
  }
  Color color = text.GetColor();
  if (auto material = text.SharedMaterial()) color = color * material->GetColor();
  const glm::mat4 model = text.GetTransform().LocalToWorldMatrix();
  const float lineHeight = atlas_.LineHeight() * scale;
  // Two lines of height 1 put the top at 1 and the bottom at -1, with the object's origin between
  // them.
  const float top = lineHeight * static_cast<float>(lines.size()) * 0.5f;
  scratch_.clear();
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto [begin, end] = lines[l];
    float width = 0.0f;
    // Adds up the same advances and kerning that move the pen below; if the two sums differed, the
    // line would sit off centre.
    for (size_t i = begin; i < end; ++i)
      width += atlas_.GlyphFor(chars[i]).advance * scale + (i > begin ? atlas_.Kerning(chars[i - 1], chars[i]) * scale : 0.0f);
    float x = -width * 0.5f;
    const float baseline = top - atlas_.Ascent() * scale - lineHeight * static_cast<float>(l);
    for (size_t i = begin; i < end; ++i) {
      const Glyph& g = atlas_.GlyphFor(chars[i]);
      if (i > begin) x += atlas_.Kerning(chars[i - 1], chars[i]) * scale;
      // A glyph with nothing to draw makes no quad but still moves the pen.
      if (g.visible) {
        const float x0 = x + g.x0 * scale, x1 = x + g.x1 * scale;
        const float y0 = baseline + g.y0 * scale, y1 = baseline + g.y1 * scale;
        const Vector3 corners[4] = {Vector3(model * Vector4(x0, y0, 0, 1)), Vector3(model * Vector4(x1, y0, 0, 1)),
                                    Vector3(model * Vector4(x1, y1, 0, 1)), Vector3(model * Vector4(x0, y1, 0, 1))};
        const Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
        PushQuad(scratch_, corners, uv, color, color);
      }
      x += g.advance * scale;
    }
  }
  const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  // Set for every text, including the 0, because the program keeps the value of the text before.
  // White has luminance 1 and gets the outline; pure red has 0.3 and does not.
  world_.Set(world_.Uniform("uOutline"), luminance > 0.55f ? 0.17f : 0.0f);
  // Fetched after the last GlyphFor, so the upload includes every glyph the quads refer to.
  state_.BindTexture(atlas_.Texture(state_));
  worldBuffer_.Draw(scratch_);
}

}  // namespace engine::gl
