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

float FogAmount(vec3 worldPosition)
{
    if (uFogOn == 0)
        return 0.0;
    vec3 ray = worldPosition - uEye;
    float distance = length(ray);
    float travelled = max(distance - uFog.z, 0.0);
    // Density falls off with height; integrate it along the ray from the eye.
    float density = uFog.x;
    float rise = uFogFalloff * ray.z;
    float alongRay = abs(rise) > 0.001 ? (1.0 - exp(-rise)) / rise : 1.0;
    return min(1.0 - exp(-density * alongRay * travelled), uFog.y);
}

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

vec3 Finish(vec3 litColour, vec3 worldPosition)
{
    return EncodeSrgb(mix(litColour, uFogColor, FogAmount(worldPosition)));
}

vec3 SunLight(vec3 normal)
{
    return uSunColor * max(dot(normal, -uSunDirection), 0.0);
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

    inline constexpr const char* MeshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uBaseColor;
uniform vec3 uEmissive;
uniform float uOpacity;
uniform float uRoughness;
uniform int uUnlit;
out vec4 outColour;
vec3 SunHighlight(vec3 normal)
{
    float smoothness = clamp(1.0 - uRoughness, 0.0, 1.0);
    if (smoothness <= 0.0)
        return vec3(0.0);
    vec3 halfway = normalize(normalize(uEye - vWorld) - uSunDirection);
    float shininess = mix(4.0, 256.0, smoothness * smoothness);
    return uSunColor * (0.3 * smoothness * pow(max(dot(normal, halfway), 0.0), shininess) * step(0.0, dot(normal, -uSunDirection)));
}
void main()
{
    vec3 normal = normalize(vNormal);
    // Thin and open meshes are lit from the side the camera sees.
    if (dot(normal, uEye - vWorld) < 0.0)
        normal = -normal;
    vec3 lit = uUnlit != 0 ? uBaseColor : uBaseColor * (SkyLight(normal) + SunLight(normal)) + SunHighlight(normal);
    outColour = vec4(Finish(lit + uEmissive, vWorld), uOpacity);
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
    vec3 sky = height >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(height, 0.45)) : uHorizonColor * (1.0 + 0.6 * height);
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

    inline constexpr const char* WaterFragmentMain = R"(
in vec3 vWorld;
uniform vec3 uWaterColor;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform float uTime;
out vec4 outColour;
vec2 Slope(vec2 p)
{
    // A few travelling swells; their slopes tilt the normal, heights are never needed.
    vec2 slope = vec2(0.0);
    slope += 0.030 * vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 0.0021 + uTime * 1.1);
    slope += 0.022 * vec2(-0.3, 0.95) * cos(dot(p, vec2(-0.3, 0.95)) * 0.0043 + uTime * 1.7);
    slope += 0.012 * vec2(0.97, -0.24) * cos(dot(p, vec2(0.97, -0.24)) * 0.0110 + uTime * 2.6);
    return slope;
}
void main()
{
    // Far swells are finer than a pixel; flattening them keeps the horizon from shimmering.
    float calm = 1.0 / (1.0 + length(vWorld.xy - uEye.xy) / 15000.0);
    vec3 normal = normalize(vec3(-Slope(vWorld.xy) * calm, 1.0));
    vec3 toEye = normalize(uEye - vWorld);
    vec3 mirrored = reflect(-toEye, normal);
    float facing = clamp(dot(toEye, normal), 0.0, 1.0);
    float grazing = 1.0 - facing;
    float fresnel = 0.02 + 0.98 * Squared(Squared(grazing)) * grazing;
    vec3 skyInMirror = mix(uHorizonColor, uSkyColor, pow(clamp(mirrored.z, 0.0, 1.0), 0.45));
    vec3 body = uWaterColor * (uAmbient + SunLight(normal));
    // The glint's power of 240 by squaring: 16 + 32 + 64 + 128.
    float g16 = Squared(Squared(Squared(Squared(max(dot(mirrored, -uSunDirection), 0.0)))));
    float g32 = Squared(g16);
    float g64 = Squared(g32);
    vec3 glint = uSunColor * (g16 * g32 * g64 * Squared(g64)) * 2.0;
    outColour = vec4(Finish(mix(body, skyInMirror * (0.35 + 0.65 * length(uAmbient + uSunColor) / 1.9), fresnel) + glint, vWorld), 1.0);
}
)";
}
