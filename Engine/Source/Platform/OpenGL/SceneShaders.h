#pragma once

// GLSL of the scene pass. Lighting runs in linear colour; every scene shader ends with the
// camera's colour gain and the sRGB encoding, so the frame target holds display values.
// On a software rasteriser every transcendental call costs, so the shaders favour square
// roots and multiplications where they give the same picture.
namespace Tervalon::Platform::SceneShaders
{
    inline constexpr const char* Shading = R"(
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFogOn;
uniform vec4 uFog; // density per unit at the eye's height, maximum opacity, start distance, unused
uniform float uFogFalloff; // per unit of height
uniform vec3 uFogColor;
uniform vec3 uGain;

#ifdef FOG
// Density falls off with height; integrated along the ray from the eye, it scales the density
// at the eye by (1 - exp(-rise)) / rise, which only the ray's climb decides.
float FogAlongRay(float climb)
{
    float rise = uFogFalloff * climb;
    return abs(rise) > 0.001 ? (1.0 - exp(-rise)) / rise : 1.0;
}

float FogAmount(float distance, float alongRay)
{
    float travelled = max(distance - uFog.z, 0.0);
    return min(1.0 - exp(-uFog.x * alongRay * travelled), uFog.y);
}
#endif

float Squared(float x)
{
    return x * x;
}

vec3 EncodeSrgb(vec3 linearColour)
{
    vec3 c = clamp(linearColour * uGain, 0.0, 1.0);
    vec3 low = c * 12.92;
    // 1.055 c^(1/2.4) - 0.055 from three square roots: within 0.4 of a level out of 255.
    vec3 r2 = sqrt(c);
    vec3 r4 = sqrt(r2);
    vec3 high = 0.585122381 * r2 + 0.783140355 * r4 - 0.368262736 * sqrt(r4);
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// x^0.45 on [0, 1] from three square roots: within 0.001, a quarter of a level.
float Power045(float x)
{
    float r2 = sqrt(x);
    float r4 = sqrt(r2);
    return -0.0569696172 * x + 0.93305488 * r2 + 0.146778261 * r4 - 0.0237582912 * sqrt(r4);
}

vec3 SunLight(float sunFacing)
{
    return uSunColor * max(sunFacing, 0.0);
}

// The sky lights upward faces fully and faces turned to the ground about half as much.
vec3 SkyLight(vec3 normal)
{
    return uAmbient * mix(0.55, 1.0, normal.z * 0.5 + 0.5);
}
)";

    inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uClip;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
// The depth pass and the colour pass must reach the very same depths.
invariant gl_Position;
void main()
{
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uClip * world;
}
)";

    // The depth pass only fills the depth buffer, so each pixel is shaded once afterwards.
    inline constexpr const char* DepthFragment = R"(#version 330 core
void main()
{
}
)";

    // Compiled once per case: UNLIT, GLOSSY (with the sun's highlight) or matte, each with or
    // without FOG, so no pixel pays for a branch the draw never takes.
    inline constexpr const char* MeshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uBaseColor;
uniform vec3 uEmissive;
uniform float uOpacity;
uniform float uShininess;
uniform float uHighlight; // the highlight's strength, from the material's smoothness
out vec4 outColour;
vec3 Lit(vec3 normal, vec3 toEye)
{
#ifdef UNLIT
    return uBaseColor;
#else
    float sunFacing = dot(normal, -uSunDirection);
    vec3 lit = uBaseColor * (SkyLight(normal) + SunLight(sunFacing));
#ifdef GLOSSY
    vec3 halfway = normalize(toEye - uSunDirection);
    lit += uSunColor * (uHighlight * pow(max(dot(normal, halfway), 0.0), uShininess) * step(0.0, sunFacing));
#endif
    return lit;
#endif
}
void main()
{
    vec3 ray = vWorld - uEye;
    float squared = dot(ray, ray);
    float inverseDistance = inversesqrt(squared);
    vec3 toEye = -ray * inverseDistance;
    vec3 normal = normalize(vNormal);
    // Thin and open meshes are lit from the side the camera sees.
    if (dot(normal, toEye) < 0.0)
        normal = -normal;
    vec3 colour = Lit(normal, toEye) + uEmissive;
#ifdef FOG
    colour = mix(colour, uFogColor, FogAmount(squared * inverseDistance, FogAlongRay(ray.z)));
#endif
    outColour = vec4(EncodeSrgb(colour), uOpacity);
}
)";

    inline constexpr const char* FullScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

    inline constexpr const char* SkyFragmentMain = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uInverseFocal;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
out vec4 outColour;
void main()
{
    vec3 direction = normalize(uForward + vNdc.x * uInverseFocal.x * uRight + vNdc.y * uInverseFocal.y * uUp);
    float height = clamp(direction.z, -1.0, 1.0);
    vec3 sky = height >= 0.0 ? mix(uHorizonColor, uSkyColor, Power045(height)) : uHorizonColor * (1.0 + 0.6 * height);
    float sunGlow = max(dot(direction, -uSunDirection), 0.0);
    float g4 = Squared(Squared(sunGlow));
    float g128 = Squared(Squared(Squared(Squared(Squared(g4)))));
    float g256 = Squared(g128);
    // sunGlow^900 and sunGlow^12 by squaring.
    sky += uSunColor * (Squared(g256) * g256 * g128 * g4 * 4.0 + Squared(g4) * g4 * 0.12);
    float fog = uFogOn != 0 ? uFog.y : 0.0;
    outColour = vec4(EncodeSrgb(mix(sky, uFogColor, fog)), 1.0);
}
)";

    inline constexpr const char* WaterVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uClip;
uniform vec3 uCentre;
uniform float uExtent;
out vec3 vWorld;
void main()
{
    vWorld = vec3(uCentre.xy + aCorner * uExtent, uCentre.z);
    gl_Position = uClip * vec4(vWorld, 1.0);
}
)";

    // The water lies level, so every ray to it climbs the same: its fog along the ray comes
    // from the CPU, as does the brightness of the sky in its mirror.
    inline constexpr const char* WaterFragmentMain = R"(
in vec3 vWorld;
uniform vec3 uWaterColor;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform float uTime;
uniform float uFogAlongRay;
uniform float uMirrorBrightness;
out vec4 outColour;
// cos(x) for x in turns: the turn folded into a quarter either side of a crest of sin, then a
// fifth-degree polynomial, within 0.0001.
vec3 CosineOfTurns(vec3 turns)
{
    vec3 t = turns - floor(turns + 0.5);
    vec3 y = 0.25 - abs(t);
    vec3 y2 = y * y;
    return y * (6.28128322 + y2 * (-41.0954856 + y2 * 73.5890936));
}
vec2 Slope(vec2 p)
{
    // A few travelling swells; their slopes tilt the normal, heights are never needed.
    // Wave numbers and speeds are per turn (the radian figures over two pi).
    const mat3x2 directions = mat3x2(0.8, 0.6, -0.3, 0.95, 0.97, -0.24);
    const vec3 waveNumbers = vec3(0.0021, 0.0043, 0.0110) / 6.28318531;
    const vec3 speeds = vec3(1.1, 1.7, 2.6) / 6.28318531;
    vec3 phases = vec3(dot(p, directions[0]), dot(p, directions[1]), dot(p, directions[2])) * waveNumbers + uTime * speeds;
    vec3 heights = vec3(0.030, 0.022, 0.012) * CosineOfTurns(phases);
    return directions * heights;
}
void main()
{
    vec3 ray = vWorld - uEye;
    // Far swells are finer than a pixel; flattening them keeps the horizon from shimmering.
    float calm = 1.0 / (1.0 + length(ray.xy) / 15000.0);
    vec3 normal = normalize(vec3(-Slope(vWorld.xy) * calm, 1.0));
    float squared = dot(ray, ray);
    float inverseDistance = inversesqrt(squared);
    vec3 toEye = -ray * inverseDistance;
    float towards = dot(toEye, normal);
    vec3 mirrored = 2.0 * towards * normal - toEye;
    float grazing = 1.0 - clamp(towards, 0.0, 1.0);
    float fresnel = 0.02 + 0.98 * Squared(Squared(grazing)) * grazing;
    vec3 skyInMirror = mix(uHorizonColor, uSkyColor, Power045(clamp(mirrored.z, 0.0, 1.0)));
    vec3 body = uWaterColor * (uAmbient + SunLight(dot(normal, -uSunDirection)));
    // The glint's power of 240 by squaring: 16 + 32 + 64 + 128.
    float g16 = Squared(Squared(Squared(Squared(max(dot(mirrored, -uSunDirection), 0.0)))));
    float g32 = Squared(g16);
    float g64 = Squared(g32);
    vec3 glint = uSunColor * (g16 * g32 * g64 * Squared(g64)) * 2.0;
    vec3 colour = mix(body, skyInMirror * uMirrorBrightness, fresnel) + glint;
#ifdef FOG
    colour = mix(colour, uFogColor, FogAmount(squared * inverseDistance, uFogAlongRay));
#endif
    outColour = vec4(EncodeSrgb(colour), 1.0);
}
)";
}
