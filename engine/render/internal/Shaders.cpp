#include "engine/render/internal/Shaders.h"

#include <algorithm>

#include "engine/core/NumberText.h"

namespace engine::gl {

// Colour handling: colours arrive linear (the renderer converts material and light colours, the
// GPU decodes sRGB textures), lighting is linear, output is tonemapped and encoded for an 8-bit
// display buffer. Fog fades to the sky colour of the view direction. Powers with fixed exponents
// are written as products: a software rasterizer pays for every pow.
const char* const kCommonSource = R"(
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_exposure;

// c^(1/2.2) within 1/255 on 0..1, from square roots (a pow costs a software rasterizer ten times).
vec3 ToDisplay(vec3 c) {
  vec3 r = sqrt(max(c, vec3(0.0)));
  return 0.954873 * r - 0.05108 * r * r + 0.095591 * sqrt(r);
}

// Identity through the mid tones, a soft shoulder above (slope 1 where it starts, towards 1).
vec3 Tonemap(vec3 c) {
  c *= u_exposure;
  const float k = 0.6;
  vec3 over = max(c - vec3(k), vec3(0.0));
  return min(c, vec3(k)) + over * (1.0 - k) / (over + vec3(1.0 - k));
}

vec3 SkyColor(vec3 dir) {
  float y = dir.y;
  vec3 c;
  if (y >= 0.0) {
    float r = sqrt(clamp(y, 0.0, 1.0));  // y^0.55 within 1/255
    c = mix(u_skyHorizon, u_skyZenith, 1.004469 * r + 0.071654 * r * r - 0.075409 * sqrt(r));
  } else {
    c = mix(u_skyHorizon, u_skyGround, clamp(-y * 5.0, 0.0, 1.0));
  }
  float s = max(dot(dir, u_sunDir), 0.0);
  float s2 = s * s;
  float s6 = s2 * s2 * s2;
  float s12 = s6 * s6;
  float s48 = s12 * s12 * s12 * s12;
  c += u_sunColor * (s6 * 0.10 + s48 * 0.25) * clamp(u_sunDir.y * 4.0 + 0.3, 0.0, 1.0);
  return c;
}
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_params;
layout(location = 12) in vec4 i_emission;
layout(location = 13) in vec4 i_highlight;

uniform mat4 u_viewProj;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
flat out vec3 v_color;
flat out vec4 v_params;
flat out vec3 v_emission;
flat out vec4 v_highlight;

void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  mat3 normalMatrix = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz);
  vec4 world = model * vec4(a_position, 1.0);
  vec3 n = normalize(normalMatrix * a_normal);
  v_worldPos = world.xyz;
  v_normal = n;
  v_uv = a_uv;
  v_color = i_color.rgb;
  v_params = i_params;
  v_emission = i_emission.rgb;
  v_highlight = i_highlight;
  gl_Position = u_viewProj * world;
}
)";

// Compiled with SHADOW_TAPS (0: no shadows, 1: one filtered tap) and, above one tap, the array
// kShadowTaps of that many offsets in filter radii (LitShaderDefines).
const char* const kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
flat in vec3 v_color;
flat in vec4 v_params;  // smoothness, metallic, receives shadows, highlight exponent
flat in vec3 v_emission;
flat in vec4 v_highlight;  // rim colour, strength 0..1

uniform sampler2D u_albedo;
uniform int u_textureMode;  // 0 none, 1 mesh coordinates, 2 world-space tiles of 1 m
uniform vec3 u_cameraPos;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_fogDensity;
uniform int u_fogToSky;
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

#if SHADOW_TAPS > 0
uniform highp sampler2DShadow u_shadowMap;  // two cascades side by side
uniform mat4 u_shadowMatrix;           // world to the near cascade's texture coordinates and depth
uniform vec3 u_farCascadeScale;        // near cascade coordinates to the far one's
uniform vec3 u_farCascadeOffset;
uniform float u_shadowNormalOffset[2];  // metres: about one texel of each cascade
uniform float u_cascadeSplit;  // metres from the camera where the far cascade takes over
uniform float u_shadowRadius;  // texels
uniform vec2 u_shadowTexel;
uniform float u_shadowStrength;
uniform float u_shadowFadeStart;
uniform float u_shadowFadeEnd;

float SunVisibility(float viewDistance, vec3 n, float ndl) {
  // The far cascade's texture coordinates are the near one's scaled and moved (both look along
  // the sun), which spares a software rasterizer gathering a matrix per pixel.
  bool first = viewDistance < u_cascadeSplit;
  // Offsetting along the normal, more at grazing angles, keeps lit faces free of stripes.
  float push = (first ? u_shadowNormalOffset[0] : u_shadowNormalOffset[1]) * (1.0 + 2.0 * (1.0 - ndl));
  vec3 p = (u_shadowMatrix * vec4(v_worldPos + n * push, 1.0)).xyz;  // orthographic: w stays 1
  if (!first) p = p * u_farCascadeScale + u_farCascadeOffset;
  float lo = first ? 0.0 : 0.5, hi = lo + 0.5;
  if (p.x <= lo || p.x >= hi || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  float lit = texture(u_shadowMap, p);
#else
  float lit = 0.0;
  for (int i = 0; i < SHADOW_TAPS; ++i) {
    vec2 uv = p.xy + kShadowTaps[i] * u_shadowRadius * u_shadowTexel;
    uv.x = clamp(uv.x, lo + u_shadowTexel.x, hi - u_shadowTexel.x);
    lit += texture(u_shadowMap, vec3(uv, p.z));
  }
  lit *= 1.0 / float(SHADOW_TAPS);
#endif
  float fade = clamp((viewDistance - u_shadowFadeStart) / max(u_shadowFadeEnd - u_shadowFadeStart, 0.001), 0.0, 1.0);
  return mix(lit, 1.0, fade) * u_shadowStrength + (1.0 - u_shadowStrength);
}
#endif

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = u_cameraPos - v_worldPos;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);

  // One fetch whatever the mode (a software rasterizer runs both sides of a branch).
  vec3 a = abs(n);
  vec2 tiles = a.y >= a.x && a.y >= a.z ? v_worldPos.xz : (a.x >= a.z ? v_worldPos.zy : v_worldPos.xy);
  vec3 albedo = v_color * texture(u_albedo, u_textureMode == 2 ? tiles : v_uv).rgb;
  float smoothness = clamp(v_params.x, 0.0, 1.0);
  float metallic = clamp(v_params.y, 0.0, 1.0);

  float ndl = max(dot(n, u_sunDir), 0.0);
#if SHADOW_TAPS > 0
  float sunLight = v_params.z > 0.5 && ndl > 0.0 ? ndl * SunVisibility(dist, n, ndl) : ndl;
#else
  float sunLight = ndl;
#endif

  vec3 h = normalize(u_sunDir + v);
  float shininess = v_params.w;
  vec3 specColor = mix(vec3(0.04), albedo, metallic);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0 * smoothness;

  float hemi = n.y * 0.5 + 0.5;
  vec3 ambient = mix(u_ambientGround, u_ambientSky, hemi);
  // Faces turned from the sun read a little darker: a cheap stand-in for occlusion.
  float wrap = 0.85 + 0.15 * dot(n, u_sunDir);
  vec3 color = albedo * ambient * mix(1.0, 0.6, metallic) * wrap;
  color += albedo * (1.0 - metallic * 0.8) * u_sunColor * sunLight;
  color += specColor * u_sunColor * spec * sunLight;
  // The sky mirrored in smooth and metal surfaces, stronger at grazing angles.
  float ndv = clamp(dot(n, v), 0.0, 1.0);
  float grazing = 1.0 - ndv;
  float grazing2 = grazing * grazing;
  vec3 fresnel = specColor + (vec3(1.0) - specColor) * (grazing2 * grazing2 * grazing) * smoothness;
  color += SkyColor(reflect(-v, n)) * fresnel * smoothness * smoothness * 0.8;
  color += v_emission;
  // A highlighted model (aimed at, picked, frozen) glows at its rim and lifts a little overall.
  color += v_highlight.rgb * v_highlight.a * (grazing2 * 1.6 + 0.12);

  if (u_fogDensity > 0.0) {
    vec3 fogColor = u_fogToSky == 1 ? SkyColor(-v) : u_fogColor;
    float f = dist * u_fogDensity;
    color = mix(color, fogColor, 1.0 - exp(-f * f));
  }
  o_color = vec4(ToDisplay(Tonemap(color)), 1.0);
}
)";

std::string LitShaderDefines(int taps) {
  // Offsets within the unit disc: a rotated square for four taps, a Poisson disc above.
  static constexpr float kSquare[4][2] = {{-0.4f, -1.f}, {1.f, -0.4f}, {0.4f, 1.f}, {-1.f, 0.4f}};
  static constexpr float kPoisson[16][2] = {
      {-0.94201624f, -0.39906216f}, {0.94558609f, -0.76890725f}, {-0.09418410f, -0.92938870f},
      {0.34495938f, 0.29387760f},   {-0.91588581f, 0.45771432f}, {-0.81544232f, -0.87912464f},
      {-0.38277543f, 0.27676845f},  {0.97484398f, 0.75648379f},  {0.44323325f, -0.97511554f},
      {0.53742981f, -0.47373420f},  {-0.26496911f, -0.41893023f}, {0.79197514f, 0.19090188f},
      {-0.24188840f, 0.99706507f},  {-0.81409955f, 0.91437590f}, {0.19984126f, 0.78641367f},
      {0.14383161f, -0.14100790f}};
  taps = std::clamp(taps, 0, 16);
  std::string out = "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
  if (taps < 2) return out;
  out += "const vec2 kShadowTaps[" + std::to_string(taps) + "] = vec2[](";
  for (int i = 0; i < taps; ++i) {
    const float* o = taps == 4 ? kSquare[i] : kPoisson[i];
    out += (i ? ", vec2(" : "vec2(") + FloatText(o[0]) + ", " + FloatText(o[1]) + ")";
  }
  return out + ");\n";
}

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  gl_Position = u_lightViewProj * model * vec4(a_position, 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// The view direction is an affine function of the screen position, so it is worked out at the
// corners of the screen-covering triangle and interpolated.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
out vec3 v_dir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 nearP = u_invViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = u_invViewProj * vec4(p, 1.0, 1.0);
  v_dir = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_dir;
uniform float u_sunDisc;
layout(location = 0) out vec4 o_color;
void main() {
  vec3 dir = normalize(v_dir);
  vec3 c = SkyColor(dir);
  float s = dot(dir, u_sunDir);
  c += u_sunColor * smoothstep(0.9990, 0.9995, s) * 4.0 * u_sunDisc;
  o_color = vec4(ToDisplay(Tonemap(c)), 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_centerSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in float i_rotation;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  float r = radians(i_rotation);
  vec2 c = vec2(cos(r) * a_corner.x - sin(r) * a_corner.y, sin(r) * a_corner.x + cos(r) * a_corner.y);
  vec3 world = i_centerSize.xyz + (u_cameraRight * c.x + u_cameraUp * c.y) * i_centerSize.w;
  v_uv = a_corner * 2.0;
  v_color = i_color;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform int u_shape;     // 0 soft circle, 1 smoke, 2 spark
uniform int u_additive;
layout(location = 0) out vec4 o_color;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  float d = length(v_uv);
  float a;
  if (u_shape == 1) {
    float n = Noise(v_uv * 2.5 + 7.0) * 0.6 + Noise(v_uv * 5.0 + 3.0) * 0.4;
    a = smoothstep(1.0, 0.2, d + (n - 0.5) * 0.55);
  } else if (u_shape == 2) {
    a = smoothstep(1.0, 0.0, d);
    a = a * a * a + smoothstep(0.25, 0.0, d);
  } else {
    a = smoothstep(1.0, 0.0, d);
    a *= a;
  }
  a = clamp(a * v_color.a, 0.0, 1.0);
  vec3 c = ToDisplay(v_color.rgb);
  o_color = u_additive == 1 ? vec4(c * a, a) : vec4(c, a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace engine::gl
