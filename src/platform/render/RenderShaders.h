/*
 * Four vertex and fragment pairs that share a few conventions. World-space distance to the camera
 * drives the same fog curve in the lit, soft and beam programs, exp(-(density x distance)^2): at
 * density 0.03 and 20 m about 70% of the colour is left. Colours leave premultiplied, so an alpha
 * of 0 means light that is purely added, and such light fades towards black in fog where blended
 * surfaces turn into the fog colour. The depth pair reads its instance matrix from the same
 * attribute locations as the lit pair, so both can draw from one instance layout.
 */
#pragma once
// GLSL sources (without their #version line: GlDialect.h gives it) of the renderer's programs: lit
// instanced meshes (with world-space XZ textures and filtered shadow maps), the depth-only shadow
// pass, unlit soft strips and sprites (premultiplied colour), and the volumetric beam.

namespace engine::shaders {

// The three limits are repeated as plain numbers in the uniform arrays of kLitFragment, which
// cannot see these constants, so both places have to change together. The shader loops up to the
// count uniforms, and a count above the limit would index past the arrays.
inline constexpr int kMaxDirectional = 2;
inline constexpr int kMaxPoint = 16;
// Spot lights fill three arrays of this length. uSpotShadowIndex points into the same arrays, so
// the shadowed spot has to be named by its place in this list.
inline constexpr int kMaxSpot = 8;

// Attributes 2 to 5 are the columns of the instance's model matrix. For the normal, each component
// is divided by the squared length of its column and then multiplied by that column, which leaves
// 1 / scale along the rotated axis: with a scale of 2 the factor is 2 / 4 = 0.5. The lower bound
// on s2 avoids a division by zero for an axis flattened to nothing. vNormal is not unit length, so
// the fragment stage normalizes it.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmissive;  // w: texture tiling in metres, 0 untextured
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmissive;
out float vTiling;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation x scale without a matrix inverse.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = iColor;
    vEmissive = iEmissive.rgb;
    vTiling = iEmissive.w;
    gl_Position = uViewProjection * world;
}
)";

// Falloff reaches zero exactly at the range, so skipping lights beyond it leaves no visible edge;
// at half the range it gives 0.75^2 / 2, about 0.28. A spot's full brightness starts a quarter of
// the way from its outer cosine to 1: 0.8 gives 0.85. Points outside a shadow map count as lit,
// which keeps the area beyond the map from going dark. The shadow lookup moves along the normal
// and subtracts a bias so that surfaces do not shadow themselves. Textures are laid out by world X
// and Z, so neighbouring objects continue one pattern.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmissive;
in float vTiling;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uAdditive;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec4 uPointPositionRange[16];
uniform vec3 uPointColor[16];
uniform int uSpotCount;
uniform vec4 uSpotPositionRange[8];
uniform vec4 uSpotDirectionCos[8];
uniform vec3 uSpotColor[8];
uniform sampler2D uAlbedo;
// Shadows: the first directional light's map and one spot light's map (uSpotShadowIndex,
// -1 for none). Offsets are metres along the normal per metre of distance (spot) or flat
// (directional), bias is in depth units, uShadowTaps the side of the filter grid (2 or 3).
uniform int uDirShadowOn;
uniform sampler2DShadow uDirShadowMap;
uniform mat4 uDirShadowMatrix;
uniform vec3 uDirShadowParams;   // texel size in map units, normal offset, depth bias
uniform int uSpotShadowIndex;
uniform sampler2DShadow uSpotShadowMap;
uniform mat4 uSpotShadowMatrix;
uniform vec3 uSpotShadowParams;  // texel size in map units, normal offset per metre, bias
uniform int uShadowTaps;
uniform float uShadowAmbient;    // share of the ambient the directional shadow takes away
out vec4 fragColor;

float FilteredShadow(sampler2DShadow map, vec4 clip, float texel, float bias) {
    if (clip.w <= 0.0) {
        return 1.0;
    }
    vec3 c = clip.xyz / clip.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) {
        return 1.0;
    }
    float z = c.z - bias;
    // Each tap is itself a 2x2 comparison blended by the sampler (linear filtering).
    float sum = 0.0;
    if (uShadowTaps >= 3) {
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                sum += texture(map, vec3(c.xy + vec2(x, y) * texel, z));
            }
        }
        return sum / 9.0;
    }
    sum += texture(map, vec3(c.xy + vec2(-0.5, -0.5) * texel, z));
    sum += texture(map, vec3(c.xy + vec2(0.5, -0.5) * texel, z));
    sum += texture(map, vec3(c.xy + vec2(-0.5, 0.5) * texel, z));
    sum += texture(map, vec3(c.xy + vec2(0.5, 0.5) * texel, z));
    return sum * 0.25;
}

// (max(x, 0))^32 by squaring: far cheaper than pow() on software GL.
float Shine(float x) {
    float s = max(x, 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    return s * s;
}

float Falloff(float distance, float range) {
    float x = clamp(distance / max(range, 1e-4), 0.0, 1.0);
    float w = 1.0 - x * x;
    return w * w / (1.0 + 4.0 * x * x);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPosition - vWorld;
    float eyeDistance = length(toEye);
    vec3 v = toEye / max(eyeDistance, 1e-5);
    // The first directional light's shadow; it also takes part of the sky's light (the
    // ambient) away, so a shadow reads by moonlight too, where the ambient is most of it.
    float sunLit = 1.0;
    if (uDirShadowOn != 0 && uDirectionalCount > 0 && dot(n, uDirectionalDirection[0]) < 0.0) {
        vec3 p = vWorld + n * uDirShadowParams.y;
        sunLit = FilteredShadow(uDirShadowMap, uDirShadowMatrix * vec4(p, 1.0),
                                uDirShadowParams.x, uDirShadowParams.z);
    }
    // Hemisphere ambient: a little more from above.
    vec3 diffuse = uAmbient * (0.75 + 0.25 * n.y) * (1.0 - uShadowAmbient * (1.0 - sunLit));
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uDirectionalCount; ++i) {
        vec3 l = -uDirectionalDirection[i];
        float d = max(dot(n, l), 0.0);
        float lit = i == 0 ? sunLit : 1.0;
        diffuse += uDirectionalColor[i] * d * lit;
        specular += uDirectionalColor[i] * Shine(dot(n, normalize(l + v))) * 0.2 * step(0.0, d) *
                    lit;
    }
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float dist = length(toLight);
        if (dist >= uPointPositionRange[i].w) {
            continue;
        }
        vec3 l = toLight / max(dist, 1e-5);
        float a = Falloff(dist, uPointPositionRange[i].w);
        float d = max(dot(n, l), 0.0);
        diffuse += uPointColor[i] * d * a;
        specular += uPointColor[i] * a * Shine(dot(n, normalize(l + v))) * 0.2 * step(0.0, d);
    }
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toLight = uSpotPositionRange[i].xyz - vWorld;
        float dist = length(toLight);
        if (dist >= uSpotPositionRange[i].w) {
            continue;
        }
        vec3 l = toLight / max(dist, 1e-5);
        float cosOuter = uSpotDirectionCos[i].w;
        float cosInner = mix(cosOuter, 1.0, 0.25);
        float cone = smoothstep(cosOuter, cosInner, dot(-l, uSpotDirectionCos[i].xyz));
        float a = Falloff(dist, uSpotPositionRange[i].w) * cone;
        float d = max(dot(n, l), 0.0);
        if (i == uSpotShadowIndex && a * d > 0.0) {
            vec3 p = vWorld + n * (uSpotShadowParams.y * dist);
            a *= FilteredShadow(uSpotShadowMap, uSpotShadowMatrix * vec4(p, 1.0),
                                uSpotShadowParams.x, uSpotShadowParams.z);
        }
        diffuse += uSpotColor[i] * d * a;
        specular += uSpotColor[i] * a * Shine(dot(n, normalize(l + v))) * 0.3 * step(0.0, d);
    }
    vec3 albedo = vColor.rgb;
    if (vTiling > 0.0) {
        albedo *= texture(uAlbedo, vWorld.xz / vTiling).rgb;
    }
    vec3 color = albedo * diffuse + specular + vEmissive;
    float f = uFogDensity * eyeDistance;
    float fog = 1.0 - exp(-f * f);
    if (uAdditive != 0) {
        fragColor = vec4(color * vColor.a * (1.0 - fog), 0.0);
    } else {
        color = mix(color, uFogColor, fog);
        fragColor = vec4(color * vColor.a, vColor.a);
    }
}
)";

// Keeps the attribute locations of kLitVertex and leaves out the normal at location 1 along with
// colour and emissive, which depth does not need. uViewProjection is the light's matrix here, and
// it has to be the one the lit shader later looks the map up with, or shadows land in the wrong
// place.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: depth is written by the fixed part of the pipeline, and no colour output is
// declared. The stage is still present because OpenGL ES programs need one to draw.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Positions arrive in world space already, so there is no model matrix. aEdge is passed through
// for the fragment stage, which takes its length as the distance from the soft shape's middle.
inline constexpr const char* kSoftVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aEdge;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vEdge;
out float vDistance;
void main() {
    vColor = aColor;
    vEdge = aEdge;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSoftFragment = R"(
in vec4 vColor;
in vec2 vEdge;
in float vDistance;
uniform float uFogDensity;
uniform int uSoft;
out vec4 fragColor;
void main() {
    float soft = 1.0;
    if (uSoft != 0) {
        float r = clamp(dot(vEdge, vEdge), 0.0, 1.0);
        soft = (1.0 - r) * (1.0 - r) * 1.5;
    }
    float f = uFogDensity * vDistance;
    float fade = exp(-f * f);
    fragColor = vColor * min(soft, 1.0) * fade;
}
)";

inline constexpr const char* kBeamVertex = R"(
layout(location = 0) in vec3 aUnit;  // x, y on the unit circle; z from 0 (source) to 1 (end)
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform float uStartRadius;
uniform float uEndRadius;
uniform float uLength;
out vec3 vWorld;
out vec3 vNormal;
out float vAlong;
void main() {
    float r = mix(uStartRadius, uEndRadius, aUnit.z);
    vec3 local = vec3(aUnit.xy * r, aUnit.z * uLength);
    float slope = (uEndRadius - uStartRadius) / max(uLength, 1e-4);
    vec3 normal = normalize(vec3(aUnit.xy, -slope));
    vec4 world = uModel * vec4(local, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uModel) * normal;
    vAlong = aUnit.z;
    gl_Position = uViewProjection * world;
}
)";

// The absolute value lets the near and far walls of the cone glow alike. Along the beam the light
// rises from zero over the first 4% of the length, which hides a hard rim at the source, and then
// falls to zero at the end; halfway it is 0.5^1.6, about 0.33. Alpha is 0, so the beam only adds
// light.
inline constexpr const char* kBeamFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vAlong;
uniform vec3 uCameraPosition;
uniform vec3 uColor;
uniform float uIntensity;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 v = normalize(uCameraPosition - vWorld);
    // Bright where the view grazes through the cone's middle, soft at its silhouette.
    float facing = abs(dot(normalize(vNormal), v));
    float edge = pow(facing, 1.5);
    float along = pow(1.0 - vAlong, 1.6) * smoothstep(0.0, 0.04, vAlong);
    float f = uFogDensity * length(uCameraPosition - vWorld);
    float fade = exp(-f * f);
    fragColor = vec4(uColor * (uIntensity * edge * along * fade), 0.0);
}
)";

}  // namespace engine::shaders
