#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"
#include "engine/render/gl/GlState.h"

namespace engine::gl {

/// A linked GLSL program with its uniform locations looked up once each, and the values it
/// was last given remembered, so that setting a uniform to the value it holds makes no call.
class Program {
public:
  /// Compiles and links; throws `RenderError` with the driver's log when that fails.
  Program(const char* name, const char* vertex, const char* fragment);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use(GlState& state) const { state.UseProgram(id_); }
  /// -1 for a uniform the program does not use (the driver drops unused ones). Names are
  /// the callers' string literals; each is looked up by the driver once.
  GLint Uniform(const char* name);

  // Setters of the uniform at a location: the program must be in use.
  void Set(GLint at, int value);
  void Set(GLint at, float value);
  void Set(GLint at, const Vector3& value);
  void Set(GLint at, const Vector4& value);
  void Set(GLint at, const glm::mat4& value);
  /// `count` vec3s.
  void Set(GLint at, const Vector3* values, int count);

private:
  struct Location {
    const char* name;
    GLint at;
  };
  struct Value {
    uint8_t bytes[64];
    size_t size = 0;
  };

  /// Whether the value differs from the one last set at `at` (and remembers it).
  bool Changed(GLint at, const void* data, size_t size);

  std::string name_;
  GLuint id_ = 0;
  std::vector<Location> locations_;
  std::vector<Value> values_;
};

}  // namespace engine::gl
