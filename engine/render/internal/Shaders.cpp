#include "engine/render/internal/Shaders.h"

namespace engine::gl {

// Colour handling: inputs are sRGB, lighting is linear, output is tonemapped and encoded for an
// 8-bit display buffer. Fog fades to the sky colour of the view direction.
const char* const kCommonSource = R"(
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_exposure;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

// Identity through the mid tones, a soft shoulder above.
vec3 Tonemap(vec3 c) {
  c *= u_exposure;
  const float k = 0.6;
  vec3 over = max(c - vec3(k), vec3(0.0));
  vec3 shoulder = vec3(k) + (1.0 - k) * (vec3(1.0) - exp(-over / (1.0 - k)));
  return mix(c, shoulder, step(vec3(k), c));
}

vec3 SkyColor(vec3 dir) {
  float y = dir.y;
  vec3 c;
  if (y >= 0.0) {
    c = mix(u_skyHorizon, u_skyZenith, pow(clamp(y, 0.0, 1.0), 0.55));
  } else {
    c = mix(u_skyHorizon, u_skyGround, clamp(-y * 5.0, 0.0, 1.0));
  }
  float s = max(dot(dir, u_sunDir), 0.0);
  c += u_sunColor * (pow(s, 6.0) * 0.10 + pow(s, 48.0) * 0.25) * clamp(u_sunDir.y * 4.0 + 0.3, 0.0, 1.0);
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

uniform mat4 u_viewProj;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec3 v_emission;

void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  mat3 normalMatrix = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz);
  vec4 world = model * vec4(a_position, 1.0);
  vec3 n = normalize(normalMatrix * a_normal);
  v_worldPos = world.xyz;
  v_normal = n;
  v_uv = a_uv;
  v_color = i_color;
  v_params = i_params;
  v_emission = i_emission.rgb;
  gl_Position = u_viewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
in vec3 v_emission;

uniform sampler2D u_albedo;
uniform int u_textureMode;  // 0 none, 1 mesh coordinates, 2 world-space tiles of 1 m
uniform highp sampler2DShadow u_shadowMap;  // two cascades side by side
uniform mat4 u_shadowMatrix[2];
uniform float u_shadowNormalOffset[2];  // metres: about one texel of each cascade
uniform float u_cascadeSplit;           // metres from the camera where the far cascade takes over
uniform int u_shadowTaps;
uniform float u_shadowRadius;  // texels
uniform vec2 u_shadowTexel;
uniform float u_shadowStrength;
uniform float u_shadowFadeStart;
uniform float u_shadowFadeEnd;
uniform vec3 u_cameraPos;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_fogDensity;
uniform int u_fogToSky;
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

const vec2 kPoisson[16] = vec2[16](
  vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.09418410, -0.92938870),
  vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
  vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
  vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
  vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
  vec2(0.14383161, -0.14100790));

float SunVisibility(float viewDistance, vec3 n, float ndl) {
  if (u_shadowTaps <= 0) return 1.0;
  int c = viewDistance < u_cascadeSplit ? 0 : 1;
  // Offsetting along the normal, more at grazing angles, keeps lit faces free of stripes.
  vec3 world = v_worldPos + n * u_shadowNormalOffset[c] * (1.0 + 2.0 * (1.0 - ndl));
  vec4 sp = u_shadowMatrix[c] * vec4(world, 1.0);
  vec3 p = sp.xyz / sp.w;
  float lo = 0.5 * float(c), hi = lo + 0.5;
  if (p.x <= lo || p.x >= hi || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  if (u_shadowTaps == 1) {
    lit = texture(u_shadowMap, p);
  } else {
    for (int i = 0; i < 16; ++i) {
      if (i >= u_shadowTaps) break;
      vec2 uv = p.xy + kPoisson[i] * u_shadowRadius * u_shadowTexel;
      uv.x = clamp(uv.x, lo + u_shadowTexel.x, hi - u_shadowTexel.x);
      lit += texture(u_shadowMap, vec3(uv, p.z));
    }
    lit /= float(u_shadowTaps);
  }
  float fade = clamp((viewDistance - u_shadowFadeStart) / max(u_shadowFadeEnd - u_shadowFadeStart, 0.001), 0.0, 1.0);
  return mix(lit, 1.0, fade);
}

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 toCamera = u_cameraPos - v_worldPos;
  float dist = length(toCamera);
  vec3 v = toCamera / max(dist, 1e-4);

  vec3 albedo = ToLinear(v_color.rgb);
  if (u_textureMode == 1) {
    albedo *= texture(u_albedo, v_uv).rgb;
  } else if (u_textureMode == 2) {
    vec3 a = abs(n);
    vec2 uv = a.y >= a.x && a.y >= a.z ? v_worldPos.xz : (a.x >= a.z ? v_worldPos.zy : v_worldPos.xy);
    albedo *= texture(u_albedo, uv).rgb;
  }
  float smoothness = clamp(v_params.x, 0.0, 1.0);
  float metallic = clamp(v_params.y, 0.0, 1.0);
  float receive = v_params.z;

  float ndl = max(dot(n, u_sunDir), 0.0);
  float visibility = receive > 0.5 && ndl > 0.0 ? SunVisibility(dist, n, ndl) : 1.0;
  float sunLight = ndl * mix(1.0, visibility, u_shadowStrength);

  vec3 h = normalize(u_sunDir + v);
  float shininess = exp2(10.0 * smoothness + 1.0);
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
  vec3 fresnel = specColor + (vec3(1.0) - specColor) * pow(1.0 - ndv, 5.0) * smoothness;
  color += SkyColor(reflect(-v, n)) * fresnel * smoothness * smoothness * 0.8;
  color += ToLinear(v_emission);

  if (u_fogDensity > 0.0) {
    vec3 fogColor = u_fogToSky == 1 ? SkyColor(-v) : u_fogColor;
    float f = dist * u_fogDensity;
    color = mix(color, fogColor, 1.0 - exp(-f * f));
  }
  o_color = vec4(ToDisplay(Tonemap(color)), 1.0);
}
)";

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

const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform float u_sunDisc;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 nearP = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
  vec4 farP = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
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
