/*
 * Supplies the renderer's GLSL as string constants, plus the preprocessor lines that select a form
 * of the lit shader. The lit, sky and particle sources call ToDisplay, Tonemap or SkyColor without
 * declaring them, so kCommonSource has to stand ahead of them in the compiled text. The lit and
 * post sources also branch on macros, which must be defined before the first #if that tests them.
 * Stages are tied together only by the names and types of their in and out variables and uniforms,
 * and to the C++ side by attribute locations and uniform names, so a rename has to be made on both
 * sides.
 */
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

// The sky without clouds: zenith to a hazy, brighter horizon, the ground's colour below, and the
// sun's glow (wide, then tight) around its direction.
vec3 SkyColor(vec3 dir) {
  float y = dir.y;
  vec3 c;
  if (y >= 0.0) {
    float r = sqrt(clamp(y, 0.0, 1.0));  // y^0.55 within 1/255
    c = mix(u_skyHorizon, u_skyZenith, 1.004469 * r + 0.071654 * r * r - 0.075409 * sqrt(r));
    // Haze: a pale band just above the horizon, warmer towards the sun.
    float band = 1.0 - clamp(y * 6.0, 0.0, 1.0);
    c = mix(c, mix(u_skyHorizon, vec3(1.0), 0.35), band * band * 0.6);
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

float CloudHash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}

float CloudNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(CloudHash(i), CloudHash(i + vec2(1.0, 0.0)), f.x),
             mix(CloudHash(i + vec2(0.0, 1.0)), CloudHash(i + vec2(1.0, 1.0)), f.x), f.y);
}

// Soft fair-weather clouds over the sky colour `c` in direction `dir`, drifting with `time`
// (seconds); `octaves` of detail.
vec3 WithClouds(vec3 c, vec3 dir, float time, int octaves) {
  if (dir.y <= 0.0) return c;
  vec2 p = dir.xz / (dir.y + 0.12) * 1.6 + vec2(time * 0.006, time * 0.002);
  float n = 0.0, w = 0.55, total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    n += w * CloudNoise(p);
    total += w;
    p = p * 2.03 + vec2(17.1, 9.2);
    w *= 0.5;
  }
  n /= total;
  float cover = smoothstep(0.50, 0.78, n) * smoothstep(0.0, 0.25, dir.y);
  float lit = 0.75 + 0.25 * max(dot(dir, u_sunDir), 0.0);
  vec3 cloud = mix(vec3(0.72, 0.76, 0.84), vec3(1.0, 0.99, 0.96) * 1.05, smoothstep(0.5, 0.9, n)) * lit;
  return mix(c, cloud, cover * 0.9);
}
)";

// Locations 3 to 13 carry per-instance data, and the flat outputs pass it on without
// interpolation. In the tiled case each model axis length turns the mesh position into metres: a
// face 1 unit wide on an axis of length 4, with u_tileMetres 2, spans two repeats. The plane
// follows the largest component of a_normal, and a tie goes to y, then x. The software shadow
// offset grows from 1 to 3 times its base as the normal turns from the sun. Both fragment shadow
// coordinates come from the near matrix, so u_farCascadeScale and u_farCascadeOffset must belong
// to that same matrix.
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
uniform float u_tileMetres;  // > 0: the texture tiles over the faces, this many metres a repeat

#if SHADOW_TAPS > 0 && SOFTWARE
// Software rasterizers: both cascades' coordinates per vertex (the sun's views are orthographic,
// so they interpolate exactly over a flat triangle), which spares a matrix product per pixel.
uniform mat4 u_shadowMatrix;
uniform vec3 u_farCascadeScale;
uniform vec3 u_farCascadeOffset;
uniform float u_shadowNormalOffset[2];
out vec3 v_shadowNear;
out vec3 v_shadowFar;
#endif

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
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
#if SHADOW_TAPS > 0 && SOFTWARE
  float grazing = 1.0 + 2.0 * (1.0 - max(dot(n, u_sunDir), 0.0));
  v_shadowNear = (u_shadowMatrix * vec4(world.xyz + n * (u_shadowNormalOffset[0] * grazing), 1.0)).xyz;
  v_shadowFar = (u_shadowMatrix * vec4(world.xyz + n * (u_shadowNormalOffset[1] * grazing), 1.0)).xyz *
                u_farCascadeScale + u_farCascadeOffset;
#endif
  if (u_tileMetres > 0.0) {
    // Metres over the object's own faces, on the plane its face turns to: the texture keeps its
    // size on a stretched box and travels with a moving one.
    vec3 metric = a_position * vec3(length(i_model0.xyz), length(i_model1.xyz), length(i_model2.xyz)) + i_model3.xyz;
    vec3 a = abs(a_normal);
    vec2 t = a.y >= a.x && a.y >= a.z ? metric.xz : (a.x >= a.z ? metric.zy : metric.xy);
    v_uv = t / u_tileMetres;
  } else {
    v_uv = a_uv;
  }
  v_color = i_color;
  v_params = i_params;
  v_emission = i_emission.rgb;
  v_highlight = i_highlight;
  gl_Position = u_viewProj * world;
}
)";

// Compiled with SHADOW_TAPS (0: no shadows, 1: one filtered tap) and, above one tap, the array
// kShadowTaps of that many offsets in filter radii; with SOFTWARE for CPU rasterizers (no normal
// map, the sky's reflection and the fog from the hemisphere's colours instead of the sky
// function); and with TRANSPARENT for see-through materials (LitShaderDefines).
const char* const kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_params;  // smoothness, metallic, receives shadows, highlight exponent
flat in vec3 v_emission;
flat in vec4 v_highlight;  // rim colour, strength 0..1

uniform sampler2D u_albedo;
#if !SOFTWARE
uniform sampler2D u_normalMap;
uniform float u_reliefStrength;  // 0 for untextured materials
#endif
uniform vec3 u_cameraPos;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_fogDensity;
uniform int u_fogToSky;
uniform vec3 u_fogColor;

layout(location = 0) out vec4 o_color;

#if SHADOW_TAPS > 0
uniform highp sampler2DShadow u_shadowMap;  // two cascades side by side
#if SOFTWARE
in vec3 v_shadowNear;
in vec3 v_shadowFar;
#else
uniform mat4 u_shadowMatrix;           // world to the near cascade's texture coordinates and depth
uniform vec3 u_farCascadeScale;        // near cascade coordinates to the far one's
uniform vec3 u_farCascadeOffset;
uniform float u_shadowNormalOffset[2];  // metres: about one texel of each cascade
#endif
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
#if SOFTWARE
  vec3 p = first ? v_shadowNear : v_shadowFar;
#else
  // Offsetting along the normal, more at grazing angles, keeps lit faces free of stripes.
  float push = (first ? u_shadowNormalOffset[0] : u_shadowNormalOffset[1]) * (1.0 + 2.0 * (1.0 - ndl));
  vec3 p = (u_shadowMatrix * vec4(v_worldPos + n * push, 1.0)).xyz;  // orthographic: w stays 1
  if (!first) p = p * u_farCascadeScale + u_farCascadeOffset;
#endif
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

  vec3 albedo = v_color.rgb * texture(u_albedo, v_uv).rgb;
#if !SOFTWARE
  if (u_reliefStrength > 0.0) {
    // The relief's normal, turned into the surface's frame from the screen-space derivatives of
    // the position and the texture coordinates (no tangents stored with the meshes).
    vec3 t = texture(u_normalMap, v_uv).xyz * 2.0 - 1.0;
    vec3 dp1 = dFdx(v_worldPos), dp2 = dFdy(v_worldPos);
    vec2 duv1 = dFdx(v_uv), duv2 = dFdy(v_uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 tangent = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 bitangent = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(tangent, tangent), dot(bitangent, bitangent)), 1e-20));
    vec3 bumped = normalize(mat3(tangent * scale, bitangent * scale, n) * vec3(t.xy * u_reliefStrength, t.z));
    n = dot(bumped, bumped) > 0.5 ? bumped : n;
  }
#endif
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
#if SOFTWARE
  // (1 - x/4)^4 for e^-x: the highlight's shape without a pow per pixel.
  float lobe = max(1.0 - (1.0 - max(dot(n, h), 0.0)) * shininess * 0.25, 0.0);
  lobe *= lobe;
  float spec = lobe * lobe * (shininess + 8.0) / 25.0 * smoothness;
#else
  float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0 * smoothness;
#endif

  // Hemisphere light: the sky's colour from above, the ground's bounce from below.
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
#if SOFTWARE
  vec3 r = reflect(-v, n);
  vec3 mirrored = mix(u_skyHorizon, u_skyZenith, clamp(r.y, 0.0, 1.0));
#else
  vec3 mirrored = SkyColor(reflect(-v, n));
#endif
  color += mirrored * fresnel * smoothness * smoothness * 0.8;
  color += v_emission;
  // A highlighted model (aimed at, picked, frozen) glows at its rim and lifts a little overall.
  color += v_highlight.rgb * v_highlight.a * (grazing2 * 1.6 + 0.12);

  if (u_fogDensity > 0.0) {
#if SOFTWARE
    vec3 fogColor = u_fogColor;
#else
    vec3 fogColor = u_fogToSky == 1 ? SkyColor(-v) : u_fogColor;
#endif
    float f = dist * u_fogDensity;
    color = mix(color, fogColor, 1.0 - exp(-f * f));
  }
#if TRANSPARENT
  // Glass lets the light through where it faces the eye and mirrors more at a slant.
  float alpha = clamp(v_color.a + grazing2 * grazing2 * (1.0 - v_color.a), 0.0, 1.0);
  o_color = vec4(ToDisplay(Tonemap(color)), alpha);
#else
  o_color = vec4(ToDisplay(Tonemap(color)), 1.0);
#endif
}
)";

// Builds the text that goes ahead of kLitVertex and kLitFragment. Both stages need the same text,
// because v_shadowNear and v_shadowFar exist only when SHADOW_TAPS is above 0 and SOFTWARE is 1,
// and an input without its matching output does not link. With taps 4 and both flags off the
// result is the lines SHADOW_TAPS 4, SOFTWARE 0 and TRANSPARENT 0, followed by a constant array of
// four vec2 offsets that SunVisibility loops over.
std::string LitShaderDefines(const LitVariant& variant) {
  // Offsets within the unit disc: a rotated square for four taps, a Poisson disc above.
  static constexpr float kSquare[4][2] = {{-0.4f, -1.f}, {1.f, -0.4f}, {0.4f, 1.f}, {-1.f, 0.4f}};
  // The rows are used from the top, so 8 taps take the first eight and their order decides how
  // evenly a small count covers the area. SunVisibility multiplies each by u_shadowRadius and the
  // texel size. Each coordinate lies within -1..1, but a pair can reach further than one radius:
  // (0.97484398, 0.75648379) is about 1.23 from the centre.
  static constexpr float kPoisson[16][2] = {
      {-0.94201624f, -0.39906216f}, {0.94558609f, -0.76890725f}, {-0.09418410f, -0.92938870f},
      {0.34495938f, 0.29387760f},   {-0.91588581f, 0.45771432f}, {-0.81544232f, -0.87912464f},
      {-0.38277543f, 0.27676845f},  {0.97484398f, 0.75648379f},  {0.44323325f, -0.97511554f},
      {0.53742981f, -0.47373420f},  {-0.26496911f, -0.41893023f}, {0.79197514f, 0.19090188f},
      {-0.24188840f, 0.99706507f},  {-0.81409955f, 0.91437590f}, {0.19984126f, 0.78641367f},
      {0.14383161f, -0.14100790f}};
  // Sixteen is the number of rows in kPoisson, so the upper bound keeps the loop below inside the
  // table, and a negative count becomes 0, which means no shadows. For example 20 gives 16 and -3
  // gives 0. The macro and the array length both use this clamped value, so the shader's loop
  // cannot run past its array.
  const int taps = std::clamp(variant.taps, 0, 16);
  // The flags are written as 0 or 1 rather than defined or left out, because the sources test them
  // by value, as in "#if SHADOW_TAPS > 0 && SOFTWARE" and "#if !SOFTWARE". Each directive needs a
  // line of its own, hence the line break after the last one too, where either the array or the
  // shader source follows.
  std::string out = "#define SHADOW_TAPS " + std::to_string(taps) + "\n#define SOFTWARE " +
                    (variant.software ? "1" : "0") + "\n#define TRANSPARENT " + (variant.transparent ? "1" : "0") +
                    "\n";
  // Neither form below two taps mentions kShadowTaps: with 0 the whole of SunVisibility is
  // compiled out, and with 1 it makes a single lookup at the unshifted position, where the linear
  // filter of the depth-compare texture does the smoothing.
  if (taps < 2) return out;
  // The declared length and the number of constructor arguments have to agree or the shader does
  // not compile, so both come from taps. For 4 taps this starts "const vec2 kShadowTaps[4] =
  // vec2[](".
  out += "const vec2 kShadowTaps[" + std::to_string(taps) + "] = vec2[](";
  for (int i = 0; i < taps; ++i) {
    // Only a count of exactly 4 takes the square, which keeps i below that table's four rows. Its
    // points are quarter turns of one another, (-0.4, -1) to (1, -0.4) to (0.4, 1) to (-1, 0.4),
    // so the taps are balanced around the centre. Other counts, 2 and 3 among them, read the first
    // rows of kPoisson.
    const float* o = taps == 4 ? kSquare[i] : kPoisson[i];
    // The separator goes before each entry but the first, as GLSL allows no trailing comma in a
    // constructor. The number text must use a decimal point whatever the locale: a decimal comma
    // would split one number into two arguments of vec2.
    out += (i ? ", vec2(" : "vec2(") + FloatText(o[0]) + ", " + FloatText(o[1]) + ")";
  }
  // The closing line break matters as much as the bracket: a shader source that begins with a #
  // directive would be invalid if it continued this line.
  return out + ");\n";
}

// Reads the position and model matrix from the same locations as kLitVertex (0 and 3 to 6), so one
// layout of instance data can serve both passes. A location changed in one has to change in the
// other, or shadows would part from their objects. ShadowMap::Draw sets u_lightViewProj for each
// cascade it redraws and picks that cascade's half of the atlas with the viewport, so the matrix
// here ends in plain clip space, without the shift into the atlas that the sampling matrix
// carries.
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

// Writes nothing, since the depth comes from gl_Position by way of the rasterizer and the shadow
// framebuffer has no colour attachment. The stage still has to exist because OpenGL ES 3.0 does
// not link a program without a fragment shader. As nothing is discarded, a caster throws the
// shadow of its whole triangles, whatever the alpha of its texture.
const char* const kShadowFragment = R"(
void main() {}
)";

// The view direction is an affine function of the screen position, so it is worked out at the
// corners of the screen-covering triangle and interpolated. Graphics hardware draws the clouds per
// pixel.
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

// The direction is normalised here and not in the vertex stage, since normalising at the corners
// of the huge triangle would bend the interpolation between them. The disc's edge runs from a
// cosine of 0.9990 to 0.9995, about 2.6 to 1.8 degrees from the sun's centre. It is added after
// the clouds, so they do not hide it, and before Tonemap, which holds it below 1: at exposure 1 a
// channel of 4.0 becomes 0.6 + 3.4 * 0.4 / 3.8, about 0.96. With u_sunDisc at 0 the glow inside
// SkyColor remains.
const char* const kSkyFragment = R"(
in vec3 v_dir;
uniform float u_sunDisc;
uniform float u_time;
layout(location = 0) out vec4 o_color;
void main() {
  vec3 dir = normalize(v_dir);
  vec3 c = WithClouds(SkyColor(dir), dir, u_time, 4);
  float s = dot(dir, u_sunDir);
  c += u_sunColor * smoothstep(0.9990, 0.9995, s) * 4.0 * u_sunDisc;
  o_color = vec4(ToDisplay(Tonemap(c)), 1.0);
}
)";

// Software rasterizers: a dome of a few hundred vertices around the eye carries the sky's colour
// and clouds, worked out per vertex; each pixel only adds the sun's disc.
const char* const kSkyDomeVertex = R"(
layout(location = 0) in vec3 a_dir;
uniform mat4 u_viewRotProj;  // the view without its translation, then the projection
uniform float u_time;
out vec3 v_color;
out vec3 v_dir;
void main() {
  vec3 dir = normalize(a_dir);
  v_color = ToDisplay(Tonemap(WithClouds(SkyColor(dir), dir, u_time, 3)));
  v_dir = dir;
  vec4 p = u_viewRotProj * vec4(dir, 1.0);
  gl_Position = p.xyww;  // on the far plane
}
)";

// Interpolating between unit vectors gives a shorter one, so the dot product is divided by the
// length of v_dir. Without that the disc would fade between vertices: halfway between two that lie
// 10 degrees apart the length is about 0.996, already below the 0.9990 where the disc starts. The
// ramp is linear over the same range as in kSkyFragment, so a cosine of 0.99925 gives half
// strength. The vertex stage has already applied Tonemap and ToDisplay, and applying them here
// again would wash the sky out.
const char* const kSkyDomeFragment = R"(
in vec3 v_color;
in vec3 v_dir;
uniform float u_sunDisc;
layout(location = 0) out vec4 o_color;
void main() {
  // The colour arrives ready for display; the disc is white-hot whatever the sun's tint.
  float s = dot(v_dir, u_sunDir) * inversesqrt(dot(v_dir, v_dir));
  o_color = vec4(v_color + vec3(clamp((s - 0.9990) * 2000.0, 0.0, 1.0) * u_sunDisc), 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_centerSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_rotationStretch;  // turn in degrees; velocity (m/s) for streaks
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform int u_shape;
out vec2 v_uv;
out vec4 v_color;
flat out float v_seed;
void main() {
  vec3 world;
  if (u_shape == 2 && dot(i_rotationStretch.yzw, i_rotationStretch.yzw) > 1e-4) {
    // Sparks: streaks along their velocity as seen from the eye, a tenth of a second long.
    vec3 vel = i_rotationStretch.yzw;
    vec3 along = vel - dot(vel, cross(u_cameraRight, u_cameraUp)) * cross(u_cameraRight, u_cameraUp);
    float len = length(along);
    vec3 axis = len > 1e-4 ? along / len : u_cameraUp;
    vec3 side = normalize(cross(axis, cross(u_cameraRight, u_cameraUp)));
    world = i_centerSize.xyz + side * a_corner.x * i_centerSize.w + axis * a_corner.y * (i_centerSize.w + len * 0.1);
  } else {
    float r = radians(i_rotationStretch.x);
    vec2 c = vec2(cos(r) * a_corner.x - sin(r) * a_corner.y, sin(r) * a_corner.x + cos(r) * a_corner.y);
    world = i_centerSize.xyz + (u_cameraRight * c.x + u_cameraUp * c.y) * i_centerSize.w;
  }
  v_uv = a_corner * 2.0;
  v_color = i_color;
  v_seed = fract(dot(i_centerSize.xyz, vec3(0.713, 0.371, 0.519)) * 17.0 + float(gl_InstanceID) * 0.618);
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// The seed shifts the noise lookup so that particles show different patches of it. The two octave
// weights add up to 1, which keeps n within 0..1 and smoke's brightness factor within 0.85..1.15.
// Hash and Noise have names of their own because kCommonSource already defines CloudHash and
// CloudNoise. The colour is tonemapped before it meets alpha. In the additive case it leaves
// already multiplied, so 0.8 at alpha 0.5 is written as 0.4, and a blend that scales by source
// alpha again would dim it twice. Otherwise colour and alpha leave separately.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
flat in float v_seed;
uniform int u_shape;     // 0 soft circle, 1 smoke, 2 spark, 3 flame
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
  vec3 rgb = v_color.rgb;
  if (u_shape == 1) {
    // Smoke: a lumpy puff, denser inside, its edge eaten by two octaves of noise.
    vec2 q = v_uv * 2.5 + v_seed * 19.0;
    float n = Noise(q) * 0.6 + Noise(q * 2.0 + 3.0) * 0.4;
    a = smoothstep(1.0, 0.15, d + (n - 0.5) * 0.6);
    rgb *= 0.85 + 0.3 * n;
  } else if (u_shape == 2) {
    a = smoothstep(1.0, 0.0, d);
    a = a * a * a + smoothstep(0.25, 0.0, d);
    rgb += vec3(0.6) * smoothstep(0.3, 0.0, d);
  } else if (u_shape == 3) {
    // Flame: a tongue with a white-hot core, its rim licked by noise.
    vec2 q = v_uv * 1.8 + vec2(v_seed * 23.0, v_seed * 7.0);
    float n = Noise(q) * 0.65 + Noise(q * 2.3) * 0.35;
    float body = smoothstep(1.0, 0.25, d + (n - 0.5) * 0.7);
    float core = smoothstep(0.55, 0.0, d + (n - 0.5) * 0.3);
    a = body;
    rgb = mix(rgb, vec3(1.0, 0.92, 0.75) * max(max(rgb.r, rgb.g), 1.0), core * 0.6);
    rgb *= 1.0 + core * 0.6;
  } else {
    a = smoothstep(1.0, 0.0, d);
    a *= a;
  }
  a = clamp(a * v_color.a, 0.0, 1.0);
  vec3 c = ToDisplay(Tonemap(rgb));
  o_color = u_additive == 1 ? vec4(c * a, a) : vec4(c, a);
}
)";

// Maps positions in the units of u_screenSize to clip space, with (0, 0) at the bottom left and y
// growing upwards, as there is no flip here. On a 1920 by 1080 screen (960, 540) lands in the
// centre and x = 480 becomes 480 / 1920 * 2 - 1 = -0.5. Neither side of u_screenSize may be 0.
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

// Texture and tint are multiplied and written as they are, so both must already be in display
// encoding: a 0.5 stays 0.5 here, while ToDisplay would turn it into about 0.73. There is no
// switch for untextured shapes, which therefore need a white texel to show their plain vertex
// colour.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

// Full-screen passes over the drawn scene: one triangle covering the target.
const char* const kPostVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The scene to the output: edges smoothed by a fast approximate filter on luma (ANTIALIAS, the
// scene's own antialiasing where multisampling is not drawn), darkened by the occlusion pass,
// smoothed over its pattern (OCCLUSION), and bloom added (BLOOM).
const char* const kPostFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_texel;  // one texel of the scene
#if BLOOM
uniform sampler2D u_bloom;
uniform float u_bloomStrength;
#endif
#if OCCLUSION
uniform sampler2D u_occlusion;  // the occlusion pass, in a 4 x 4 pattern
#endif
layout(location = 0) out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = texture(u_scene, v_uv).rgb;
#if ANTIALIAS == 2
  // Software rasterizers: four filtered reads where four texels meet, the pixel's 3 x 3
  // neighbourhood between them; where their lumas differ (an edge runs through) the pixel leans
  // towards their mean. Five reads instead of nine, no branch (a CPU runs both sides of one).
  vec3 c0 = texture(u_scene, v_uv + vec2(-0.5, 0.5) * u_texel).rgb;
  vec3 c1 = texture(u_scene, v_uv + vec2(0.5, 0.5) * u_texel).rgb;
  vec3 c2 = texture(u_scene, v_uv + vec2(-0.5, -0.5) * u_texel).rgb;
  vec3 c3 = texture(u_scene, v_uv + vec2(0.5, -0.5) * u_texel).rgb;
  float l0 = Luma(c0), l1 = Luma(c1), l2 = Luma(c2), l3 = Luma(c3);
  float lo = min(min(l0, l1), min(l2, l3)), hi = max(max(l0, l1), max(l2, l3));
  float edge = clamp((hi - lo) / max(hi, 0.125) * 3.0 - 0.3, 0.0, 1.0);
  m = mix(m, (c0 + c1 + c2 + c3) * 0.25, edge * 0.85);
#elif ANTIALIAS
  float lm = Luma(m);
  float nw = Luma(texture(u_scene, v_uv + vec2(-1.0, 1.0) * u_texel).rgb);
  float ne = Luma(texture(u_scene, v_uv + vec2(1.0, 1.0) * u_texel).rgb);
  float sw = Luma(texture(u_scene, v_uv + vec2(-1.0, -1.0) * u_texel).rgb);
  float se = Luma(texture(u_scene, v_uv + vec2(1.0, -1.0) * u_texel).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo > max(0.0312, hi * 0.125)) {
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
    vec3 a = 0.5 * (texture(u_scene, v_uv - dir * (1.0 / 6.0)).rgb + texture(u_scene, v_uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(u_scene, v_uv - dir * 0.5).rgb + texture(u_scene, v_uv + dir * 0.5).rgb);
    float lb = Luma(b);
    m = lb < lo || lb > hi ? a : b;
  }
#endif
#if OCCLUSION
  // Four filtered taps: the mean of the 4 x 4 block, which holds every turn of the pattern.
  float ao = 0.25 * (texture(u_occlusion, v_uv + vec2(-1.5, -1.5) * u_texel).r +
                     texture(u_occlusion, v_uv + vec2(0.5, -1.5) * u_texel).r +
                     texture(u_occlusion, v_uv + vec2(-1.5, 0.5) * u_texel).r +
                     texture(u_occlusion, v_uv + vec2(0.5, 0.5) * u_texel).r);
  m *= ao;
#endif
#if BLOOM
  m += texture(u_bloom, v_uv).rgb * u_bloomStrength;
#endif
  o_color = vec4(m, 1.0);
}
)";

// Screen-space ambient occlusion from the scene's depth: the share of twelve points in the
// hemisphere over each surface that lie behind what the eye sees there.
const char* const kOcclusionFragment = R"(
in vec2 v_uv;
uniform highp sampler2D u_depth;
uniform vec4 u_view;       // near, far, tan(half the vertical field of view), aspect
uniform float u_worldDepth;  // where the world's depth range starts (the hand-held models' ends)
// Metres from the eye along the view axis at a depth-buffer value (0 for the hand-held range).
float EyeDepth(float d) {
  float n = u_view.x, f = u_view.y;
  float z = (d - u_worldDepth) / (1.0 - u_worldDepth) * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}
vec3 EyePoint(vec2 uv, float depth) {
  return vec3((uv * 2.0 - 1.0) * vec2(u_view.z * u_view.w, u_view.z) * depth, depth);
}
float Occlusion() {
  float d = texture(u_depth, v_uv).r;
  if (d < u_worldDepth || d >= 1.0) return 1.0;  // the hand, the sky
  vec3 p = EyePoint(v_uv, EyeDepth(d));
  vec3 n = normalize(cross(dFdx(p), dFdy(p)));
  if (dot(n, p) > 0.0) n = -n;  // towards the eye
  // Twelve taps on a spiral within half a metre, turned per pixel in a 4 x 4 pattern.
  vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
  float turn = (cell.x * 4.0 + cell.y) * 0.3927;
  float occluded = 0.0;
  for (int i = 0; i < 12; ++i) {
    float t = (float(i) + 0.5) / 12.0;
    float a = turn + float(i) * 2.3999;
    vec3 dir = vec3(cos(a) * t, sin(a) * t, sqrt(1.0 - t * t));
    if (dot(dir, n) < 0.0) dir = -dir;  // into the hemisphere over the surface, clear of its plane
    dir = normalize(dir + n * 0.35);
    vec3 s = p + n * 0.03 + dir * 0.5 * (0.3 + 0.7 * t);
    vec2 uv = s.xy / (vec2(u_view.z * u_view.w, u_view.z) * s.z) * 0.5 + 0.5;
    float scene = EyeDepth(texture(u_depth, uv).r);
    float closer = s.z - scene;
    // Depth steps grow with distance: so does what counts as in front.
    occluded += step(0.02 + 0.006 * p.z, closer) * smoothstep(1.0, 0.0, closer - 0.5);
  }
  return 1.0 - occluded / 12.0 * 0.75;
}
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(vec3(Occlusion()), 1.0); }
)";

// Bloom: the bright parts of the scene, then blurred at a quarter of its size in two passes.
const char* const kBloomFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform vec2 u_step;   // (1, 0) or (0, 1): the blur's direction; (0, 0) picks the bright parts
layout(location = 0) out vec4 o_color;
void main() {
  if (u_step == vec2(0.0)) {
    vec3 c = 0.25 * (texture(u_source, v_uv + vec2(-1.0, -1.0) * u_texel).rgb +
                     texture(u_source, v_uv + vec2(1.0, -1.0) * u_texel).rgb +
                     texture(u_source, v_uv + vec2(-1.0, 1.0) * u_texel).rgb +
                     texture(u_source, v_uv + vec2(1.0, 1.0) * u_texel).rgb);
    float l = max(c.r, max(c.g, c.b));
    // Only what is close to white: flames, lamps, glints of the sun (the sky stays out).
    o_color = vec4(c * smoothstep(0.93, 1.0, l), 1.0);
    return;
  }
  const float w[5] = float[](0.227, 0.194, 0.122, 0.054, 0.016);
  vec3 sum = texture(u_source, v_uv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    vec2 o = u_step * u_texel * float(i) * 1.5;
    sum += (texture(u_source, v_uv + o).rgb + texture(u_source, v_uv - o).rgb) * w[i];
  }
  o_color = vec4(sum, 1.0);
}
)";

// Contact shade: a soft dark disc on the ground under each prop, multiplied over the scene.
const char* const kContactVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_centerRadius;
layout(location = 2) in vec4 i_axisStrength;  // the disc's first axis (its second is the normal's cross), strength
layout(location = 3) in vec4 i_normal;
uniform mat4 u_viewProj;
out vec2 v_uv;
flat out float v_strength;
void main() {
  vec3 n = i_normal.xyz;
  vec3 u = i_axisStrength.xyz;
  vec3 w = cross(n, u);
  vec3 world = i_centerRadius.xyz + (u * a_corner.x + w * a_corner.y) * 2.0 * i_centerRadius.w + n * 0.01;
  v_uv = a_corner * 2.0;
  v_strength = i_axisStrength.w;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// The value is a factor for the scene's colour: 1 leaves it as it is, less darkens it. As d is the
// squared distance in radii, it reaches 1 at the disc's rim, and beyond that the shade is 0, so
// the quad's corners leave no mark. At half the radius d is 0.25, smoothstep gives 0.156, and the
// squared remainder is about 0.71; a strength of 0.5 then writes about 0.64. Squaring makes the
// shade fall off faster towards the rim. Strength should stay within 0..1, since a larger one
// makes the factor negative in the middle.
const char* const kContactFragment = R"(
in vec2 v_uv;
flat in float v_strength;
layout(location = 0) out vec4 o_color;
void main() {
  float d = dot(v_uv, v_uv);
  float shade = v_strength * (1.0 - smoothstep(0.0, 1.0, d)) * (1.0 - smoothstep(0.0, 1.0, d));
  o_color = vec4(vec3(1.0 - shade), 1.0);
}
)";

}  // namespace engine::gl
