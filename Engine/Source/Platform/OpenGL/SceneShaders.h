#pragma once

// GLSL of the scene pass. Lighting runs in linear colour; every scene shader ends with the
// sRGB encoding, so the frame target holds display values.
// On a software rasteriser every transcendental call costs, and so does every uniform a pixel
// reads, where an input that is flat across a triangle is set up once for a block of pixels:
// the shaders favour square roots and multiplications where they give the same picture,
// whatever is the same for a whole draw (the camera's colour gain, a material under the sun,
// the fog's colour) is worked out once on the CPU and folded into a few colours, and the
// vertex shaders hand those colours on as flat inputs.
namespace Tervalon::Platform::SceneShaders
{
    // The part of every scene vertex shader that hands the frame's light on.
    inline constexpr const char* VertexShading = R"(
uniform vec3 uToSun;
uniform vec4 uFog; // density per unit at the eye's height, maximum opacity, start distance, falloff per unit of height
uniform vec3 uFogColor;
flat out vec3 vToSun;
flat out vec4 vFog;
flat out vec3 vFogColor;
void PassShading()
{
    vToSun = uToSun;
    vFog = uFog;
    vFogColor = uFogColor;
}
)";

    inline constexpr const char* Shading = R"(
flat in vec3 vToSun;
flat in vec4 vFog;
flat in vec3 vFogColor;

#ifdef FOG
// Density falls off with height; integrated along the ray from the eye, it scales the density
// at the eye by (1 - exp(-rise)) / rise, which only the ray's climb decides.
float FogAlongRay(float climb)
{
    float rise = vFog.w * climb;
    return abs(rise) > 0.001 ? (1.0 - exp(-rise)) / rise : 1.0;
}

vec3 Fogged(vec3 colour, float distance, float density)
{
    float travelled = max(distance - vFog.z, 0.0);
    return mix(colour, vFogColor, min(1.0 - exp(-density * travelled), vFog.y));
}
#endif

float Squared(float x)
{
    return x * x;
}

vec3 EncodeSrgb(vec3 linearColour)
{
    vec3 c = clamp(linearColour, 0.0, 1.0);
    vec3 low = c * 12.92;
    // 1.055 c^(1/2.4) - 0.055 from two square roots: within 0.1 of a level out of 255.
    vec3 r2 = sqrt(c);
    vec3 high = -0.0553032712 * c + 0.833686217 * r2 + 0.29817544 * sqrt(r2) - 0.0769202155;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// x^0.45 on [0, 1] from three square roots: within 0.001, a quarter of a level.
float Power045(float x)
{
    float r2 = sqrt(x);
    float r4 = sqrt(r2);
    return -0.0569696172 * x + 0.93305488 * r2 + 0.146778261 * r4 - 0.0237582912 * sqrt(r4);
}
)";

    inline constexpr const char* MeshVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uClip;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform vec3 uEmissive; // for an unlit material, its base colour too
uniform vec3 uSkyLit;   // the base colour under the sky's light
uniform vec3 uSunLit;   // the base colour under the sun
uniform vec3 uGlint;    // the sun's highlight, from the material's smoothness
uniform vec2 uSurface;  // the highlight's shininess, the opacity
out vec3 vRay;
out vec3 vNormal;
flat out vec3 vEmissive;
flat out vec3 vSkyLit;
flat out vec3 vSunLit;
flat out vec3 vGlint;
flat out vec2 vSurface;
// The depth pass and the colour pass must reach the very same depths.
invariant gl_Position;
void main()
{
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vRay = world.xyz - uEye;
    vNormal = uNormalMatrix * aNormal;
    PassShading();
    vEmissive = uEmissive;
    vSkyLit = uSkyLit;
    vSunLit = uSunLit;
    vGlint = uGlint;
    vSurface = uSurface;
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
in vec3 vRay;
in vec3 vNormal;
flat in vec3 vEmissive;
flat in vec3 vSkyLit;
flat in vec3 vSunLit;
flat in vec3 vGlint;
flat in vec2 vSurface;
out vec4 outColour;
void main()
{
    float squared = dot(vRay, vRay);
    float inverseDistance = inversesqrt(squared);
    vec3 toEye = -vRay * inverseDistance;
    vec3 normal = normalize(vNormal);
    // Thin and open meshes are lit from the side the camera sees.
    if (dot(normal, toEye) < 0.0)
        normal = -normal;
    vec3 colour = vEmissive;
#ifndef UNLIT
    // The sky lights upward faces fully and faces turned to the ground about half as much.
    float sunFacing = dot(normal, vToSun);
    colour += vSkyLit * (0.775 + 0.225 * normal.z) + vSunLit * max(sunFacing, 0.0);
#ifdef GLOSSY
    vec3 halfway = normalize(toEye + vToSun);
    colour += vGlint * (pow(max(dot(normal, halfway), 0.0), vSurface.x) * step(0.0, sunFacing));
#endif
#endif
#ifdef FOG
    colour = Fogged(colour, squared * inverseDistance, vFog.x * FogAlongRay(vRay.z));
#endif
    outColour = vec4(EncodeSrgb(colour), vSurface.y);
}
)";

    // The view ray through each corner of the screen; it varies linearly across the screen.
    // Its colours come with the fog's share taken out; the fog's own share is uHaze.
    inline constexpr const char* SkyVertexMain = R"(
uniform vec3 uForward;
uniform vec3 uRightStep; // the camera's right, one half-width of the screen long
uniform vec3 uUpStep;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunGlow;
uniform vec3 uHaze;
out vec3 vDirection;
flat out vec3 vTop;
flat out vec3 vHorizon;
flat out vec3 vSunGlow;
flat out vec3 vHaze;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uForward + corner.x * uRightStep + corner.y * uUpStep;
    PassShading();
    vTop = uTop;
    vHorizon = uHorizon;
    vSunGlow = uSunGlow;
    vHaze = uHaze;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

    inline constexpr const char* SkyFragmentMain = R"(
in vec3 vDirection;
flat in vec3 vTop;
flat in vec3 vHorizon;
flat in vec3 vSunGlow;
flat in vec3 vHaze;
out vec4 outColour;
void main()
{
    vec3 direction = normalize(vDirection);
    float height = clamp(direction.z, -1.0, 1.0);
    vec3 sky = height >= 0.0 ? mix(vHorizon, vTop, Power045(height)) : vHorizon * (1.0 + 0.6 * height);
    float sunGlow = max(dot(direction, vToSun), 0.0);
    float g4 = Squared(Squared(sunGlow));
    float g128 = Squared(Squared(Squared(Squared(Squared(g4)))));
    float g256 = Squared(g128);
    // sunGlow^900 and sunGlow^12 by squaring.
    sky += vSunGlow * (Squared(g256) * g256 * g128 * g4 * 4.0 + Squared(g4) * g4 * 0.12);
    outColour = vec4(EncodeSrgb(sky + vHaze), 1.0);
}
)";

    // The water lies level, so every ray to it climbs the same: its fog density along the ray
    // comes from the CPU, and so do the swells' phases at the eye.
    inline constexpr const char* WaterVertexMain = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uClip;
uniform vec3 uEye;
uniform vec3 uCentre;
uniform float uExtent;
uniform vec3 uSkyLit;  // the water's colour under the sky's light
uniform vec3 uSunLit;  // and under the sun
uniform vec3 uMirrorTop;
uniform vec3 uMirrorHorizon;
uniform vec3 uGlint;
uniform vec3 uSwellPhases; // in turns, below the eye
uniform float uFogDensity;
out vec3 vRay;
flat out vec3 vSkyLit;
flat out vec3 vSunLit;
flat out vec3 vMirrorTop;
flat out vec3 vMirrorHorizon;
flat out vec3 vGlint;
flat out vec4 vSwellPhasesAndFog;
void main()
{
    vec3 world = vec3(uCentre.xy + aCorner * uExtent, uCentre.z);
    vRay = world - uEye;
    PassShading();
    vSkyLit = uSkyLit;
    vSunLit = uSunLit;
    vMirrorTop = uMirrorTop;
    vMirrorHorizon = uMirrorHorizon;
    vGlint = uGlint;
    vSwellPhasesAndFog = vec4(uSwellPhases, uFogDensity);
    gl_Position = uClip * vec4(world, 1.0);
}
)";

    inline constexpr const char* WaterFragmentMain = R"(
in vec3 vRay;
flat in vec3 vSkyLit;
flat in vec3 vSunLit;
flat in vec3 vMirrorTop;
flat in vec3 vMirrorHorizon;
flat in vec3 vGlint;
flat in vec4 vSwellPhasesAndFog;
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
vec2 Slope(vec2 fromEye)
{
    // A few travelling swells; their slopes tilt the normal, heights are never needed.
    // Their directions with their wave numbers per turn (the radian figures over two pi).
    const mat3x2 directions = mat3x2(0.8, 0.6, -0.3, 0.95, 0.97, -0.24);
    const vec3 waveNumbers = vec3(0.0021, 0.0043, 0.0110) / 6.28318531;
    vec3 phases = vec3(dot(fromEye, directions[0]), dot(fromEye, directions[1]), dot(fromEye, directions[2])) * waveNumbers + vSwellPhasesAndFog.xyz;
    vec3 heights = vec3(0.030, 0.022, 0.012) * CosineOfTurns(phases);
    return directions * heights;
}
void main()
{
    // Far swells are finer than a pixel; flattening them keeps the horizon from shimmering.
    float calm = 1.0 / (1.0 + length(vRay.xy) / 15000.0);
    vec3 normal = normalize(vec3(-Slope(vRay.xy) * calm, 1.0));
    float squared = dot(vRay, vRay);
    float inverseDistance = inversesqrt(squared);
    vec3 toEye = -vRay * inverseDistance;
    float towards = dot(toEye, normal);
    vec3 mirrored = 2.0 * towards * normal - toEye;
    float grazing = 1.0 - clamp(towards, 0.0, 1.0);
    float fresnel = 0.02 + 0.98 * Squared(Squared(grazing)) * grazing;
    vec3 skyInMirror = mix(vMirrorHorizon, vMirrorTop, Power045(clamp(mirrored.z, 0.0, 1.0)));
    vec3 body = vSkyLit + vSunLit * max(dot(normal, vToSun), 0.0);
    // The glint's power of 240 by squaring: 16 + 32 + 64 + 128.
    float g16 = Squared(Squared(Squared(Squared(max(dot(mirrored, vToSun), 0.0)))));
    float g32 = Squared(g16);
    float g64 = Squared(g32);
    vec3 colour = mix(body, skyInMirror, fresnel) + vGlint * (g16 * g32 * g64 * Squared(g64));
#ifdef FOG
    colour = Fogged(colour, squared * inverseDistance, vSwellPhasesAndFog.w);
#endif
    outColour = vec4(EncodeSrgb(colour), 1.0);
}
)";
}
