#pragma once

#include "OpenGL/RenderScene.h"

namespace Tervalon::Platform
{
    // A frame's lighting as the scene shaders take it: whatever is the same for every pixel is
    // worked out here once, so that no pixel works it out again. Colours that reach the screen
    // without passing through the fog's mix already carry the camera's colour gain.
    struct FrameLight
    {
        Vec3f Gain{1, 1, 1};
        Vec3f Sun{0, 0, 0}; // black without a sun
        Vec3f ToSun{0, 0, 1};
        Vec3f Ambient{0, 0, 0};
        bool Fog = false;
        // Density per unit at the eye's height, maximum opacity, start distance, falloff per unit of height.
        Vec4f FogShape{0, 0, 0, 0};
        Vec3f FogColor{0, 0, 0}; // with the gain
        float SkyFog = 0;        // the fog's share of the sky's colour
    };

    FrameLight LightOf(const RenderScene& scene);

    // The fog's integral along any ray from the eye that climbs by that much: its density at
    // the eye scaled by (1 - exp(-rise)) / rise, as the shaders work it out per pixel.
    float FogDensityAlong(const FrameLight& light, float climb);
}
