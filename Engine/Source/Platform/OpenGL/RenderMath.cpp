/*
 * Vector and matrix helpers, and the camera matrix built on them. Matrices are column-major: an
 * element sits at column * 4 + row, and Multiply, Transform and the frustum test all rely on that.
 * ViewProjection takes world points to GL clip space; ProjectToViewport carries one on to pixels,
 * and SphereInFrustum reads the view's planes back out of such a matrix.
 */
#include "OpenGL/RenderMath.h"

#include <cmath>

namespace Tervalon::Platform
{
    float Dot(const Vec3f& a, const Vec3f& b)
    {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }

    Vec3f Normalized(const Vec3f& v)
    {
        const float length = std::sqrt(Dot(v, v));
        // A zero vector stays zero instead of turning into NaN, so callers cannot count on length
        // 1.
        if (length <= 0)
            return {0, 0, 0};
        return {v[0] / length, v[1] / length, v[2] / length};
    }

    Vec3f Times(const Vec3f& a, const Vec3f& b)
    {
        return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
    }

    Vec3f Scaled(const Vec3f& v, float k)
    {
        return {v[0] * k, v[1] * k, v[2] * k};
    }

    Vec3f Plus(const Vec3f& a, const Vec3f& b)
    {
        return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    }

    namespace
    {
        float FocalX(const RenderCamera& camera)
        {
            constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
            // Angles outside 1..179, and NaN, fall back to 90 degrees, where the focal factor is 1
            // / tan(45 degrees) = 1.
            const float fov = camera.HorizontalFovDegrees > 1 && camera.HorizontalFovDegrees < 179 ? camera.HorizontalFovDegrees : 90;
            return 1.0f / std::tan(fov * 0.5f * DegreesToRadians);
        }

        void SetRow(Mat4f& m, int row, const Vec3f& axis, float translation, float factor)
        {
            for (int column = 0; column < 3; ++column)
                m[static_cast<size_t>(column * 4 + row)] = axis[static_cast<size_t>(column)] * factor;
            m[static_cast<size_t>(12 + row)] = translation * factor;
        }
    }

    Mat4f ViewProjection(const RenderCamera& camera, float aspect)
    {
        // View axes: x right, y up, and the camera looks down -z (GL's convention).
        const float fx = FocalX(camera);
        // The camera's angle is horizontal, so the vertical factor follows from it: at 90 degrees
        // and 16:9, fx is 1 and fy about 1.78.
        const float fy = fx * (aspect > 0 ? aspect : 1);
        const float a = (FarClip + NearClip) / (NearClip - FarClip);
        const float b = 2 * FarClip * NearClip / (NearClip - FarClip);
        const Vec3f& eye = camera.Location;
        Mat4f m{};
        SetRow(m, 0, camera.Right, -Dot(camera.Right, eye), fx);
        SetRow(m, 1, camera.Up, -Dot(camera.Up, eye), fy);
        // With d the distance along Forward, clip z is -a * d + b and clip w is d, which puts
        // NearClip at -1 and FarClip at +1 after the divide. b is added on its own because SetRow
        // would scale it by -a.
        SetRow(m, 2, camera.Forward, -Dot(camera.Forward, eye), -a);
        m[14] += b;
        SetRow(m, 3, camera.Forward, -Dot(camera.Forward, eye), 1);
        return m;
    }

    Mat4f Multiply(const Mat4f& a, const Mat4f& b)
    {
        Mat4f out{};
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
            {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += a[static_cast<size_t>(k * 4 + row)] * b[static_cast<size_t>(column * 4 + k)];
                out[static_cast<size_t>(column * 4 + row)] = sum;
            }
        return out;
    }

    Vec4f Transform(const Mat4f& m, const Vec4f& v)
    {
        Vec4f out{};
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[static_cast<size_t>(row)] += m[static_cast<size_t>(k * 4 + row)] * v[static_cast<size_t>(k)];
        return out;
    }

    std::optional<ScreenPoint> ProjectToViewport(const RenderCamera& camera, const Vec3f& world, int width, int height)
    {
        if (width <= 0 || height <= 0)
            return std::nullopt;
        const Vec4f clip = Transform(ViewProjection(camera, static_cast<float>(width) / static_cast<float>(height)), {world[0], world[1], world[2], 1});
        // Level with the eye or behind it, the divide would fail or mirror the point. Points off
        // to the side are still answered, with coordinates outside the viewport.
        if (clip[3] <= 0)
            return std::nullopt;
        const float ndcX = clip[0] / clip[3];
        const float ndcY = clip[1] / clip[3];
        // y is flipped to run down from the top: in 1280x720, NDC (0.5, 0.5) lands at (960, 180).
        return ScreenPoint{(ndcX + 1) * 0.5f * static_cast<float>(width), (1 - ndcY) * 0.5f * static_cast<float>(height)};
    }

    bool SphereInFrustum(const Mat4f& clip, const Vec3f& centre, float radius)
    {
        auto row = [&](int r) { return Vec4f{clip[static_cast<size_t>(r)], clip[static_cast<size_t>(4 + r)], clip[static_cast<size_t>(8 + r)], clip[static_cast<size_t>(12 + r)]}; };
        const Vec4f w = row(3);
        for (int axis = 0; axis < 3; ++axis)
        {
            const Vec4f r = row(axis);
            for (float sign : {1.0f, -1.0f})
            {
                if (axis == 2 && sign < 0)
                    continue; // no far plane: the sky is the limit
                // Inside means -w <= x <= w, so the w row plus or minus another row gives a plane
                // whose inner side is positive.
                const Vec4f plane{w[0] + sign * r[0], w[1] + sign * r[1], w[2] + sign * r[2], w[3] + sign * r[3]};
                const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (length <= 0)
                    continue;
                // Dividing by the length gives world units: at -5 a radius of 5 still touches, 4
                // does not. A sphere outside near a corner can pass every plane, so true means it
                // may be in view.
                const float distance = (plane[0] * centre[0] + plane[1] * centre[1] + plane[2] * centre[2] + plane[3]) / length;
                if (distance < -radius)
                    return false;
            }
        }
        return true;
    }
}
