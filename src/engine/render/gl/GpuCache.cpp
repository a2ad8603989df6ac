/*
 * Puts meshes, textures and render targets on the graphics card when they are first asked for, and
 * hands back the same GL objects until the source changes. A lookup finds its entry by address,
 * then checks the weak owner and the revision or size, and uploads again only when they differ.
 * Mesh uploads also work out facts that let the drawing code skip work: flat normals, closed
 * winding and convex corners. Vertex arrays, array buffers and textures are bound through the
 * shared GlState, so its record of them holds. The stream buffer at the end carries vertices that
 * are new for each draw.
 */
#include "engine/render/gl/GpuCache.h"

#include "engine/render/gl/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <map>
#include <unordered_set>

#include <stb_image.h>

#include "engine/content/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Texture.h"
#include "engine/render/SceneRenderer.h"

namespace engine::gl {
namespace {

// Only exactly equal normals count: the per-corner light is then the light of every pixel.
bool Faceted(const std::vector<Vector3>& normals, const std::vector<uint32_t>& indices) {
  // An index past the normals gives false, so such a mesh counts as smooth. Indices left over
  // after the last whole triangle are not looked at.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= normals.size() || b >= normals.size() || c >= normals.size()) return false;
    if (normals[a] != normals[b] || normals[a] != normals[c]) return false;
  }
  return true;
}

// Corners at the same place are one corner here, whatever else (normal, texture place) they
// carry: a box's faces and a sphere's seam have corners of their own that meet. A seam made
// by going round a circle lands a rounding error away from where it started, so places are
// compared on a grid a hundred-thousandth of the mesh's size; corners that close are one on
// the screen too.
std::vector<uint32_t> WeldedCorners(const std::vector<Vector3>& vertices) {
  Vector3 low(0.0f), high(0.0f);
  if (!vertices.empty()) low = high = vertices.front();
  for (const Vector3& v : vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  const Vector3 size = high - low;
  // The floor of 1e-6 keeps the cell above zero when all corners share one place; the divisions
  // below rely on that. A mesh 2 units across gets cells of 0.00002.
  const double cell = std::max({size.x, size.y, size.z, 1e-6f}) * 1e-5;
  std::map<std::array<long long, 3>, uint32_t> ids;
  std::vector<uint32_t> welded(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const std::array<long long, 3> key{std::llround(vertices[i].x / cell), std::llround(vertices[i].y / cell),
                                       std::llround(vertices[i].z / cell)};
    // An existing key is left alone and its entry returned, so a place seen before gives its first
    // number and a new one takes the next: places P, Q, P become 0, 1, 0.
    welded[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
  }
  return welded;
}

// See GpuMesh::solid. Triangles that weld to a line or a point (a sphere's poles) cover
// nothing and are left out; any edge met twice the same way round, or never the other way,
// makes the mesh open.
int SolidWinding(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices) {
  // The smallest closed solid is a tetrahedron, with 4 triangles or 12 indices.
  if (indices.size() < 12 || indices.size() % 3 != 0) return 0;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return 0;
  const std::vector<uint32_t> welded = WeldedCorners(vertices);
  std::unordered_set<uint64_t> edges;
  double volume = 0.0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const uint32_t a = welded[indices[i]], b = welded[indices[i + 1]], c = welded[indices[i + 2]];
    if (a == b || b == c || c == a) continue;
    // Each directed edge is packed into 64 bits, start corner high and end corner low, so 2 to 5
    // and 5 to 2 are different keys. A failed insert means two triangles run along the edge in the
    // same direction.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
      if (!edges.insert(static_cast<uint64_t>(from) << 32 | to).second) return 0;
    const glm::dvec3 pa(vertices[indices[i]]), pb(vertices[indices[i + 1]]), pc(vertices[indices[i + 2]]);
    // Adds six times the signed volume of the tetrahedron between the origin and this triangle.
    // Over a closed surface the parts outside the solid cancel, so the sum does not depend on
    // where the origin lies; it is positive when the triangles' cross products point outwards.
    volume += glm::dot(pa, glm::cross(pb, pc));
  }
  // Swapping the halves of a key gives the same edge the other way round.
  for (uint64_t edge : edges)
    if (!edges.count((edge & 0xffffffffu) << 32 | edge >> 32)) return 0;
  // A closed surface without volume, such as two sheets back to back, has no inside to tell from
  // its outside.
  if (volume == 0.0) return 0;
  return volume > 0.0 ? 1 : -1;
}

// Rounds to the nearest step instead of down: 0.5 becomes 127.5, plus 0.5, so 128. Clamping first
// keeps values outside 0 to 1 from overflowing the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Acts on whichever texture is bound, so callers bind theirs first. The filter must be one without
// mipmaps, since none are made; GL's default minifying filter wants them and would leave the
// texture incomplete.
void SetSampling(GLint filter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// A content image keeps only its name; its pixels are read from the content folder here,
// bottom row first as the data model keeps them. Empty when the file cannot be decoded.
std::vector<uint8_t> ReadContentPixels(const Texture& texture, int& width, int& height) {
  // The name is tried with .png added, then as it stands, which serves names that carry their own
  // extension.
  for (const char* ext : {".png", ""}) {
    auto file = Resources::ContentRoot() / (texture.Name() + ext);
    int channels = 0;
    // The 4 makes stb_image return RGBA whatever the file holds; the row size below counts on it.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) continue;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    // stb_image gives the top row first, so rows are copied in reverse: in an image 4 high, row 0
    // here is row 3 of the file.
    for (int y = 0; y < height; ++y)
      std::copy_n(data + (height - 1 - y) * row, row, pixels.data() + y * row);
    stbi_image_free(data);
    return pixels;
  }
  return {};
}

}  // namespace

// The single white pixel is what TextureFor gives for a null texture, so callers have a real
// texture to bind even without a picture.
GpuCache::GpuCache(GlState& state) : state_(state) {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  state_.BindTexture(white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(GL_NEAREST, GL_CLAMP_TO_EDGE);
}

// Deletes the GL objects directly, so their context must still be current.
GpuCache::~GpuCache() {
  for (auto& [key, e] : meshes_) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vertexBuffer);
    glDeleteBuffers(1, &e.gpu.indexBuffer);
  }
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
  for (auto& [key, e] : targets_) {
    glDeleteFramebuffers(1, &e.gpu.framebuffer);
    glDeleteTextures(1, &e.gpu.color);
    glDeleteRenderbuffers(1, &e.gpu.depth);
  }
  glDeleteTextures(1, &white_);
}

// The pointer leads into the map, whose elements stay put when it grows, so it holds until the
// entry is erased by Sweep or the cache is destroyed.
const GpuMesh* GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->Triangles().empty()) return nullptr;
  auto& entry = meshes_[mesh.get()];
  // An owner that has expired or is another mesh means the address was reused. The GL names are
  // kept and refilled; by revision alone, a new mesh with the old one's number would be drawn with
  // the old shape.
  const bool fresh = entry.gpu.vao == 0 || entry.owner.expired() || entry.owner.lock() != mesh;
  if (entry.gpu.vao == 0) {
    glGenVertexArrays(1, &entry.gpu.vao);
    glGenBuffers(1, &entry.gpu.vertexBuffer);
    glGenBuffers(1, &entry.gpu.indexBuffer);
  }
  if (fresh || entry.revision != mesh->Revision()) {
    entry.owner = mesh;
    entry.revision = mesh->Revision();
    Upload(*mesh, entry.gpu);
  }
  return &entry.gpu;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const auto& vertices = mesh.Vertices();
  std::vector<Vector3> normals = mesh.Normals();
  if (normals.size() != vertices.size()) {
    // Missing normals are worked out on a copy, which leaves the source mesh and its revision
    // untouched.
    Mesh copy = mesh;
    copy.RecalculateNormals();
    normals = copy.Normals();
  }
  const auto& uv = mesh.UV();
  std::vector<float> data;
  data.reserve(vertices.size() * 8);
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vector2 t = i < uv.size() ? uv[i] : Vector2(0.0f);
    data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, normals[i].x, normals[i].y, normals[i].z,
                             t.x, t.y});
  }
  std::vector<uint32_t> indices(mesh.Triangles().begin(), mesh.Triangles().end());
  gpu.faceted = Faceted(normals, indices);
  gpu.solid = SolidWinding(vertices, indices);
  gpu.convexCorners = ScreenCover::ConvexCorners(mesh);
  // The vertex array is bound before the index buffer and the attribute pointers because it
  // records both. With another array bound, these calls would change that one's layout.
  state_.BindVertexArray(gpu.vao);
  state_.BindArrayBuffer(gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, texture coordinates at
  // 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  gpu.indexCount = static_cast<GLsizei>(indices.size());
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  // A render texture is also a Texture, so it is picked out before the ordinary lookup. Asking for
  // its picture before a camera has drawn into it creates the target.
  if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture)) return TargetFor(target).color;
  auto& entry = textures_[texture.get()];
  const bool fresh = entry.id == 0 || entry.owner.lock() != texture;
  if (entry.id == 0) glGenTextures(1, &entry.id);
  if (fresh || entry.revision != texture->Revision()) {
    entry.owner = texture;
    entry.revision = texture->Revision();
    Upload(*texture, entry.id);
  }
  return entry.id;
}

void GpuCache::Upload(const Texture& texture, GLuint id) {
  int width = texture.Width(), height = texture.Height();
  std::vector<uint8_t> pixels;
  if (texture.HasPixels()) {
    pixels.reserve(texture.Pixels().size() * 4);
    for (const Color& c : texture.Pixels()) pixels.insert(pixels.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
  } else {
    // Width and height go by reference: a content image takes its size from the decoded file.
    pixels = ReadContentPixels(texture, width, height);
  }
  // A blank texture (a size and no picture yet) shows as clear, not as garbage.
  if (pixels.empty() || width <= 0 || height <= 0) {
    width = height = 1;
    pixels = {0, 0, 0, 0};
  }
  state_.BindTexture(id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // One-pixel built-ins stay exact; pictures are smoothed when scaled.
  SetSampling(width * height == 1 ? GL_NEAREST : GL_LINEAR, GL_CLAMP_TO_EDGE);
}

// Keeps the target while owner and size match; otherwise the same GL names get new storage and the
// old picture is lost. Sizes below 1 are raised to 1.
const GpuTarget& GpuCache::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
  auto& entry = targets_[texture.get()];
  const int width = std::max(texture->Width(), 1), height = std::max(texture->Height(), 1);
  auto& gpu = entry.gpu;
  const bool same = gpu.framebuffer != 0 && entry.owner.lock() == texture && gpu.width == width && gpu.height == height;
  if (same) return gpu;
  entry.owner = texture;
  if (gpu.framebuffer == 0) {
    glGenFramebuffers(1, &gpu.framebuffer);
    glGenTextures(1, &gpu.color);
    glGenRenderbuffers(1, &gpu.depth);
  }
  gpu.width = width;
  gpu.height = height;
  state_.BindTexture(gpu.color);
  // A null pointer reserves storage without filling it, so the contents are undefined until
  // something clears or draws them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
  // Bound behind the state's back and put back, so what it remembers stays true.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Restored before the throw below, so a failure also leaves the caller's framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) throw RenderError("the target texture '" + texture->Name() + "' cannot be drawn into");
  return gpu;
}

// Run this when no pointer from MeshFor or reference from TargetFor is still in use, as both lead
// into the entries. In each loop erase gives the next position, so the iterator moves by either
// erase or ++, not both.
void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.gpu.vao);
    glDeleteBuffers(1, &it->second.gpu.vertexBuffer);
    glDeleteBuffers(1, &it->second.gpu.indexBuffer);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteFramebuffers(1, &it->second.gpu.framebuffer);
    glDeleteTextures(1, &it->second.gpu.color);
    glDeleteRenderbuffers(1, &it->second.gpu.depth);
    it = targets_.erase(it);
  }
}

StreamBuffer::StreamBuffer(GlState& state, std::vector<int> layout) : state_(state) {
  // The stride is summed first because each attribute call needs the whole of it. Layout {3, 2, 4}
  // gives 9 floats or 36 bytes, with attributes at bytes 0, 12 and 20.
  for (int n : layout) stride_ += n;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  state_.BindVertexArray(vao_);
  state_.BindArrayBuffer(buffer_);
  int offset = 0;
  for (size_t i = 0; i < layout.size(); ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(i));
    glVertexAttribPointer(static_cast<GLuint>(i), layout[i], GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride_ * sizeof(float)),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
    offset += layout[i];
  }
}

StreamBuffer::~StreamBuffer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void StreamBuffer::Draw(const std::vector<float>& vertices, GLenum mode) {
  if (vertices.empty()) return;
  state_.BindVertexArray(vao_);
  state_.BindArrayBuffer(buffer_);
  // Orphaning the old storage lets the driver keep drawing from it while we fill the new.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  // A quad of 6 vertices with 9 floats each is 54 floats, and 54 / 9 gives back the 6 to draw.
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / static_cast<size_t>(stride_)));
}

}  // namespace engine::gl
