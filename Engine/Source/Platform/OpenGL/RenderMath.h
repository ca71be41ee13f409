#pragma once

#include "OpenGL/RenderScene.h"

#include <optional>

namespace Tervalon::Platform
{
    inline constexpr float NearClip = 20.0f;
    inline constexpr float FarClip = 2000000.0f;

    float Dot(const Vec3f& a, const Vec3f& b);
    Vec3f Normalized(const Vec3f& v);
    // Component by component.
    Vec3f Times(const Vec3f& a, const Vec3f& b);
    Vec3f Scaled(const Vec3f& v, float k);
    Vec3f Plus(const Vec3f& a, const Vec3f& b);

    // The camera's clip transform: horizontal field of view, aspect = width / height.
    Mat4f ViewProjection(const RenderCamera& camera, float aspect);
    Mat4f Multiply(const Mat4f& a, const Mat4f& b);
    Vec4f Transform(const Mat4f& m, const Vec4f& v);

    struct ScreenPoint
    {
        float X = 0;
        float Y = 0;
    };
    // Where a world point lands in a viewport of that size (pixels, origin top left);
    // empty when it lies behind the camera. The same maths the renderer draws with.
    std::optional<ScreenPoint> ProjectToViewport(const RenderCamera& camera, const Vec3f& world, int width, int height);

    // Whether a sphere touches the view volume of a clip transform.
    bool SphereInFrustum(const Mat4f& clip, const Vec3f& centre, float radius);
}
