#pragma once

// The renderer's GLSL programs. Every program starts with the version line added by
// `Program`; attribute locations are fixed by layout qualifiers so vertex formats can be
// set up once per buffer.
namespace engine::gl::shaders {

// Lit meshes: a toy look from up to four directional lights (the first, the key, with a soft
// band), a sky/ground ambient, a faint light from the viewer (no face the camera sees is
// left to the ambient alone) and a rim that keeps silhouettes readable against the sky.
// Bright sums roll off toward white instead of clipping.
//
// The fragment comes in variants chosen by defines before it: TEXTURED samples the
// material's texture (without it the colour is used as it is, which a white texture would
// give anyway), HAZE fades far meshes into the horizon, and FACETED is for meshes whose
// every triangle has one normal at all three corners (boxes, quads): the light from the
// lights and the ambient is then the same across a triangle and is worked out per corner by
// kLitFacetedVertex, leaving only what depends on the viewer to each pixel.

// The light on a surface facing n from the ambient and the lights. The key has the band; the
// others (black when unused) are plain. A fixed count unrolls, which a software rasteriser
// runs far faster than a loop.
inline constexpr const char* kLitLight = R"(
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
vec3 Light(vec3 n) {
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float key = dot(n, uLightDir[0]);
  light += uLightColor[0] * (smoothstep(-0.1, 0.35, key) * 0.7 + max(key, 0.0) * 0.3);
  for (int i = 1; i < 4; ++i) light += uLightColor[i] * max(dot(n, uLightDir[i]), 0.0);
  return light;
}
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // The normals' matrix up to scale and sign (the cofactors of the model's 3x3): the fragment
  // normalises the normal and turns it to the viewer, so neither matters.
  mat3 m = mat3(uModel);
  vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
  vUV = aUV;
  gl_Position = uViewProj * world;
})";

// Follows kLitLight.
inline constexpr const char* kLitFacetedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
// One normal at all three corners gives all three the same light: it needs no interpolating.
flat out vec3 vFront;
flat out vec3 vBack;
out vec3 vToCamera;
out float vSide;
out vec2 vUV;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  mat3 m = mat3(uModel);
  vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
  vToCamera = uCameraPos - world.xyz;
  // Linear across the triangle, so the pixels get it exactly: its sign says which side the
  // viewer sees, and over the distance it is how squarely the face is seen.
  vSide = dot(n, vToCamera);
  vFront = Light(n);
  vBack = Light(-n);
  vUV = aUV;
  gl_Position = uViewProj * world;
})";

// Follows kLitLight.
inline constexpr const char* kLitFragment = R"(
#ifdef FACETED
flat in vec3 vFront;
flat in vec3 vBack;
in vec3 vToCamera;
in float vSide;
#else
in vec3 vNormal;
in vec3 vWorld;
#endif
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uHaze;
uniform float uHazeStart;
uniform float uHazeEnd;
out vec4 oColor;
void main() {
#ifdef TEXTURED
  vec4 base = uColor * texture(uTex, vUV);
#else
  vec4 base = uColor;
#endif
#ifdef FACETED
  float distance2 = dot(vToCamera, vToCamera);
  // Meshes are drawn from both sides; light the side that faces the viewer.
  vec3 light = vSide < 0.0 ? vBack : vFront;
  float facing = abs(vSide) * inversesqrt(distance2);
#else
  vec3 toCamera = uCameraPos - vWorld;
  vec3 n = normalize(vNormal);
  vec3 v = normalize(toCamera);
  if (dot(n, v) < 0.0) n = -n;
  vec3 light = Light(n);
  float facing = max(dot(n, v), 0.0);
#endif
  light += vec3(0.2) * facing;
  float away = 1.0 - facing;
  float rim = away * away * away * 0.22;
  vec3 c = base.rgb * light + vec3(rim);
  // Above 0.8 the colour rolls off as 1 - exp(-x), with exp(x) taken to its fourth power
  // series: within 0.6 of a step in 255 everywhere, and far cheaper per pixel than exp.
  vec3 x = max(c - 0.8, 0.0) * 5.0;
  vec3 series = 1.0 + x * (1.0 + x * (0.5 + x * (1.0 / 6.0 + x * (1.0 / 24.0))));
  c = min(c, 0.8) + 0.2 - 0.2 / series;
  // A little extra saturation for the toy look.
  c = mix(vec3(dot(c, vec3(0.3, 0.59, 0.11))), c, 1.12);
#ifdef HAZE
#ifdef FACETED
  float haze = smoothstep(uHazeStart, uHazeEnd, sqrt(distance2));
#else
  float haze = smoothstep(uHazeStart, uHazeEnd, length(toCamera));
#endif
  c = mix(c, uHaze, haze * 0.6);
#endif
  oColor = vec4(c, base.a);
})";

// Meshes of flat colour (the unlit shaders): the lit vertex stage, and the colour as it is.
inline constexpr const char* kUnlitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  oColor = uColor * texture(uTex, vUV);
})";

// The background of a screen camera: a vertical sky gradient above the horizon and, below
// it, a bright floor that fades into the haze with distance from the arena.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  // The far plane's point under each pixel is linear in these homogeneous coordinates, so
  // the matrix is applied per corner and only the division is left to each pixel.
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
})";

inline constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform vec3 uGroundNear;
uniform vec3 uGroundFar;
uniform vec3 uArenaCentre;
uniform float uArenaRadius;
out vec4 oColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
  // Half a step of noise keeps the long gradients from showing 8-bit bands.
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  vec3 dither = vec3((noise - 0.5) / 255.0);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uSkyTop, sqrt(up)) + dither;
  if (dir.y >= -0.0001 || uCameraPos.y <= 0.0) { oColor = vec4(sky, 1.0); return; }
  float t = -uCameraPos.y / dir.y;
  vec2 onFloor = uCameraPos.xz + dir.xz * t - uArenaCentre.xz;
  float d = length(onFloor);
  vec3 ground = mix(uGroundNear, uGroundFar, smoothstep(uArenaRadius * 0.6, uArenaRadius * 2.5, d));
  // A faint ring marks the arena's edge, like a mat on the floor.
  float ring = 1.0 - smoothstep(0.0, 0.25, abs(d - uArenaRadius));
  ground *= 1.0 - ring * 0.06;
  float haze = smoothstep(uArenaRadius * 3.0, uArenaRadius * 14.0, t);
  oColor = vec4(mix(ground, uHorizon, haze) + dither, 1.0);
})";

// Sprites, lines, particles and text in the scene: unlit, coloured per vertex, in world
// space. uMode 0 is a textured quad, 1 a particle, 2 a line's ribbon (across it from v = 0
// to v = 1), 3 text from the signed-distance glyph atlas (uOutline its outline's width).
inline constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

inline constexpr const char* kWorldFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
uniform float uOutline;
out vec4 oColor;
void main() {
  if (uMode == 3) {
    float d = texture(uTex, vUV).r;
    float w = fwidth(d) * 0.75;
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - uOutline;
    float outline = uOutline > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
    oColor = vec4(mix(vec3(0.07, 0.06, 0.12), vColor.rgb, fill), vColor.a * max(fill, outline * 0.85));
    return;
  }
  if (uMode == 1) {
    // A particle: a soft round dot.
    float r = length(vUV * 2.0 - 1.0);
    oColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, r)));
    return;
  }
  if (uMode == 2) {
    // A line: darker along both edges of the ribbon, so it reads on a bright floor too.
    float edge = smoothstep(0.0, 0.3, min(vUV.y, 1.0 - vUV.y));
    oColor = vec4(vColor.rgb * mix(0.45, 1.0, edge), vColor.a);
    return;
  }
  oColor = vColor * texture(uTex, vUV);
})";

// The UI in screen pixels. aParams.x picks the kind: 0 a textured quad, 1 text from the
// signed-distance glyph atlas (aParams.y the outline's width in distance units, aParams.z
// extra softness for shadows).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUV = aUV;
  vColor = aColor;
  vParams = aParams;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

inline constexpr const char* kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  if (vParams.x < 0.5) { oColor = vColor * texture(uTex, vUV); return; }
  float d = texture(uTex, vUV).r;
  float w = fwidth(d) * 0.75 + vParams.z;
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = 0.5 - vParams.y;
  float outline = vParams.y > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
  vec3 outlineColor = vec3(0.07, 0.06, 0.12);
  vec3 rgb = mix(outlineColor, vColor.rgb, fill);
  float a = vColor.a * max(fill, outline * 0.85);
  oColor = vec4(rgb, a);
})";

}  // namespace engine::gl::shaders
