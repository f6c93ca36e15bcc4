#include "platform/gpu/Shaders.h"

#include "platform/gpu/GlApi.h"

namespace spruce::shaders {

const char* prologue() {
  return gl::es() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Features (see ShaderVariants): TEXTURED, MASKED (a paint layer through a
// mask), LAYER_TEXTURED (the mask holds the layer's look too), UNLIT, FLAT (the mesh has no normals), DOUBLE_SIDED,
// INSTANCED (model, normal matrix and colour per instance instead of uniforms),
// VERTEX_LIT (lighting worked out at the vertices, for faces whose normals
// barely turn across them, where it matches the lighting per pixel),
// LOWER_LAYER and LOWER_LAYER_TEXTURED (a second paint layer under the first,
// as a skin right below this one would draw it), FRONT_LAYERS (the layers
// cover front faces only, as skins over a double-sided surface do).
const char* const meshVertex = R"(
#if defined(TEXTURED) || defined(MASKED)
#define HAS_UV
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aInstanceColor;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#define COLOR aInstanceColor
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#define COLOR uColor
#endif
uniform mat4 uViewProjection;
#ifdef FLAT
out vec3 vWorld;
#elif defined(VERTEX_LIT)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vLight;
#elif !defined(UNLIT)
out vec3 vNormal;
#endif
#ifdef HAS_UV
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
  vec4 world = MODEL * vec4(aPosition, 1.0);
#ifdef FLAT
  vWorld = world.xyz;
#elif defined(VERTEX_LIT)
  vec3 n = normalize(NORMAL_MATRIX * aNormal);
  float wrap = dot(n, uToLight) * 0.5 + 0.5;
  vLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uLightColor * wrap * wrap;
#elif !defined(UNLIT)
  vNormal = NORMAL_MATRIX * aNormal;
#endif
#ifdef HAS_UV
  vUv = aUv;
#endif
  vColor = COLOR * aColor;
  gl_Position = uViewProjection * world;
}
)";

// Half-Lambert (squared) keeps the unlit side of a shape readable, and a sky
// and ground ambient tells top faces from bottom ones on flat colours.
const char* const meshFragment = R"(
#if defined(TEXTURED) || defined(MASKED)
#define HAS_UV
#endif
#ifdef FLAT
in vec3 vWorld;
#elif defined(VERTEX_LIT)
in vec3 vLight;
#elif !defined(UNLIT)
in vec3 vNormal;
#endif
#ifdef HAS_UV
in vec2 vUv;
#endif
in vec4 vColor;
uniform sampler2D uTexture;
// A layer's mask: its coverage in every channel, or with LAYER_TEXTURED its
// look's colour and the look's alpha times the coverage.
uniform sampler2D uMask;
uniform vec4 uLayerColor;
uniform sampler2D uLowerMask;
uniform vec4 uLowerLayerColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
#ifdef FRONT_LAYERS
#define ON_THIS_SIDE (gl_FrontFacing ? 1.0 : 0.0)
#else
#define ON_THIS_SIDE 1.0
#endif
// A layer over a colour: its look (its colour, times the look in its mask
// with `textured`) with the mask's coverage as its alpha.
vec4 layered(vec4 color, vec4 mask, bool textured, vec4 base) {
  vec4 look = textured ? color * vec4(mask.rgb, 1.0) : color;
  float a = (textured ? mask.a : mask.r) * look.a * ON_THIS_SIDE;
  float alpha = a + base.a * (1.0 - a);
  vec3 rgb = alpha > 0.0 ? (look.rgb * a + base.rgb * base.a * (1.0 - a)) / alpha : base.rgb;
  return vec4(rgb, alpha);
}
#ifdef LAYER_TEXTURED
#define UPPER_LOOK true
#else
#define UPPER_LOOK false
#endif
#ifdef LOWER_LAYER_TEXTURED
#define LOWER_LOOK true
#else
#define LOWER_LOOK false
#endif
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef LOWER_LAYER
  base = layered(uLowerLayerColor, texture(uLowerMask, vUv), LOWER_LOOK, base);
#endif
#ifdef MASKED
  base = layered(uLayerColor, texture(uMask, vUv), UPPER_LOOK, base);
#endif
#ifdef UNLIT
  fragColor = base;
#elif defined(VERTEX_LIT)
  fragColor = vec4(base.rgb * vLight, base.a);
#else
#ifdef FLAT
  // Faces shaded flat, turned towards the viewer.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
#else
  vec3 n = normalize(vNormal);
#ifdef DOUBLE_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
#endif
  float wrap = dot(n, uToLight) * 0.5 + 0.5;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uLightColor * wrap * wrap);
  fragColor = vec4(lit, base.a);
#endif
}
)";

const char* const billboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes: 0 texture, 1 soft dot, 2 square, 3 star, 4 bubble ring.
const char* const billboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float aa = fwidth(r);
  if (uShape == 0) {
    color *= texture(uTexture, vUv);
  } else if (uShape == 1) {
    color.a *= smoothstep(1.0, 0.2, r);
  } else if (uShape == 3) {
    float angle = atan(p.y, p.x);
    float edge = 0.55 + 0.45 * pow(abs(cos(angle * 2.5)), 6.0);
    color.a *= 1.0 - smoothstep(edge - aa, edge + aa, r);
    color.rgb = mix(vec3(1.0), color.rgb, smoothstep(0.0, 0.5, r));
  } else if (uShape == 4) {
    float ring = smoothstep(0.65, 0.9, r) * (1.0 - smoothstep(1.0 - aa, 1.0, r));
    float shine = 1.0 - smoothstep(0.0, 0.25, length(p - vec2(-0.35, 0.35)));
    color.a *= max(ring, shine) * 0.9 + 0.1 * (1.0 - smoothstep(1.0 - aa, 1.0, r));
  }
  if (color.a <= 0.003) discard;
  fragColor = color;
}
)";

const char* const backgroundVertex = R"(
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const backgroundFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)); }
)";

const char* const panelVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;    // x, y, width, height in pixels
uniform vec2 uScreen;
uniform vec4 uUvRect;  // u0, v0, u1, v1
out vec2 vLocal;
out vec2 vUv;
void main() {
  vLocal = aCorner * uRect.zw;
  vUv = mix(uUvRect.xy, uUvRect.zw, aCorner);
  gl_Position = vec4((uRect.xy + vLocal) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A rounded box by its signed distance, shaded over one pixel for smooth
// edges; linear fills clip to a rectangle, radial fills to a swept angle.
// Features (see ShaderVariants): TEXTURED, RADIAL, PLAIN (a whole rectangle on
// the pixel grid: the rasterizer's coverage is the box's).
const char* const panelFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform vec4 uRect;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uRadius;
uniform vec4 uClip;  // x0, y0, x1, y1 in pixels
uniform float uRadialStart;  // radians, counter-clockwise from +x
uniform float uRadialAmount;
uniform int uRadialClockwise;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
#ifdef PLAIN
  fragColor = uColor;
#ifdef TEXTURED
  fragColor *= texture(uTexture, vUv);
#endif
#else
  vec2 pixel = uRect.xy + vLocal;
  if (pixel.x < uClip.x || pixel.y < uClip.y || pixel.x > uClip.z || pixel.y > uClip.w) discard;
  vec2 halfSize = uRect.zw * 0.5;
  vec2 p = vLocal - halfSize;
#ifdef RADIAL
  float angle = atan(p.y, p.x);
  float swept = uRadialClockwise == 1 ? uRadialStart - angle : angle - uRadialStart;
  if (mod(swept, TAU) > uRadialAmount * TAU) discard;
#endif
  float r = min(uRadius, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - (halfSize - r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  vec4 color = uColor;
#ifdef TEXTURED
  color *= texture(uTexture, vUv);
#endif
  color.a *= clamp(0.5 - d, 0.0, 1.0);
  if (color.a <= 0.0) discard;
  fragColor = color;
#endif
}
)";

const char* const glyphVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const glyphFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float coverage = texture(uAtlas, vUv).r;
  if (coverage <= 0.0) discard;
  fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

}  // namespace spruce::shaders
