/*
 * Boils a scene's lighting settings down to one set of per-frame constants, from which the fog
 * integral of a ray can then be taken.
 */
#include "OpenGL/FrameLight.h"

#include "OpenGL/RenderMath.h"

#include <algorithm>
#include <cmath>

namespace Tervalon::Platform
{
    FrameLight LightOf(const RenderScene& scene)
    {
        const RenderLighting& in = scene.Lighting;
        FrameLight out;
        const Vec4f gain = in.ColorGainEnabled ? in.ColorGain : Vec4f{1, 1, 1, 1};
        out.Gain = {gain[0] * gain[3], gain[1] * gain[3], gain[2] * gain[3]};
        out.Sun = in.HasSun ? in.SunColor : Vec3f{0, 0, 0};
        out.ToSun = Scaled(Normalized(in.SunDirection), -1.0f);
        out.Ambient = in.Ambient;
        out.Fog = in.FogVisible && in.FogDensity > 0;
        // The density falls off with height the same for every ray: once here, at the eye.
        const float falloff = std::max(in.FogHeightFalloff, 0.0f) / 1000.0f;
        // Falloff is at least 0, so the fog thins above its own height and thickens below it: at 2
        // per 1000 units, an eye 500 units up keeps exp(-1), about 0.37 of the density.
        const float densityAtEye = in.FogDensity / 1000.0f * std::exp(-falloff * (scene.Camera.Location[2] - in.FogHeight));
        const float maxOpacity = std::clamp(in.FogMaxOpacity, 0.0f, 1.0f);
        out.FogShape = {densityAtEye, maxOpacity, std::max(in.FogStartDistance, 0.0f), falloff};
        out.FogColor = Times(in.FogColor, out.Gain);
        out.SkyFog = out.Fog ? maxOpacity : 0.0f;
        return out;
    }

    float FogDensityAlong(const FrameLight& light, float climb)
    {
        const float rise = light.FogShape[3] * climb;
        // For a level ray the quotient would be 0/0, while its limit is 1; at the 0.001 cut-over
        // it is already about 0.9995.
        return light.FogShape[0] * (std::abs(rise) > 0.001f ? (1.0f - std::exp(-rise)) / rise : 1.0f);
    }
}
