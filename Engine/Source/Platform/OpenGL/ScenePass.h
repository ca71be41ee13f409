#pragma once

#include "OpenGL/FrameLight.h"
#include "OpenGL/GlProgram.h"
#include "OpenGL/RenderScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    // Draws the world: the depth of opaque meshes, then their colour, the water, the sky, then
    // translucent meshes far to near. One forward pass, no shadows.
    class ScenePass
    {
    public:
        ScenePass();
        ~ScenePass();
        ScenePass(const ScenePass&) = delete;
        ScenePass& operator=(const ScenePass&) = delete;

        bool IsValid() const;
        bool HasMesh(std::uint64_t meshId) const { return Meshes.count(meshId) != 0; }
        // Draws into the bound framebuffer of that size; answers the owners of the meshes
        // that were inside the view.
        std::vector<std::uint64_t> Draw(const RenderScene& scene, int width, int height);

    private:
        struct GpuMesh;
        struct Visible
        {
            const RenderMeshDraw* Draw;
            const GpuMesh* Mesh;
            float Distance;
        };
        // Which sections a mesh draw covers, and how.
        enum class MeshStage
        {
            DepthOnly,
            Opaque,
            Translucent
        };
        // The uniforms every scene program shares, looked up once.
        struct ShadingUniforms
        {
            GLint Eye = -1, ToSun = -1, Fog = -1, FogColor = -1, Clip = -1;
            explicit ShadingUniforms(const GlProgram& program);
        };
        struct MeshUniforms
        {
            GLint World = -1, NormalMatrix = -1, Emissive = -1, SkyLit = -1, SunLit = -1, Glint = -1, Surface = -1;
        };
        // How a material is lit decides which mesh program draws it.
        enum class MeshLook
        {
            Matte,
            Glossy,
            Unlit
        };
        static constexpr size_t MeshLooks = 3;
        // One mesh program, with what was last set on it this frame, so unchanged values are not set again.
        struct MeshVariant
        {
            MeshVariant(MeshLook look, bool fog);
            GlProgram Program;
            ShadingUniforms Shading;
            MeshUniforms Slots;
            const RenderMeshDraw* WorldOf = nullptr;
            RenderMaterial Material;
            bool HasMaterial = false;
        };
        using MeshVariants = std::array<std::unique_ptr<MeshVariant>, MeshLooks>;
        struct SkyUniforms
        {
            GLint Forward = -1, RightStep = -1, UpStep = -1, Top = -1, Horizon = -1, SunGlow = -1, Haze = -1;
        };
        struct WaterUniforms
        {
            GLint Centre = -1, Extent = -1, SkyLit = -1, SunLit = -1, MirrorTop = -1, MirrorHorizon = -1, Glint = -1, SwellPhases = -1,
                  FogDensity = -1;
        };
        struct WaterVariant
        {
            explicit WaterVariant(bool fog);
            GlProgram Program;
            ShadingUniforms Shading;
            WaterUniforms Slots;
        };

        const GpuMesh* Upload(const RenderMeshDraw& draw);
        void SetShading(const GlProgram& program, const ShadingUniforms& slots, const RenderScene& scene, const float* clip) const;
        void DrawMeshes(const std::vector<Visible>& visible, MeshStage stage);
        void DrawMesh(const RenderMeshDraw& draw, const GpuMesh& mesh, MeshStage stage);
        MeshVariant& UseVariant(const RenderMaterial& material);
        void SetMaterial(MeshVariant& variant, const RenderMaterial& material) const;
        void DrawWater(const RenderScene& scene, const float* clip) const;
        void DrawSky(const RenderScene& scene, const float* clip, float aspect) const;

        // Without fog and with it.
        std::array<MeshVariants, 2> Mesh;
        std::array<std::unique_ptr<WaterVariant>, 2> Water;
        GlProgram DepthProgram;
        GLint DepthClip = -1, DepthWorld = -1;
        GlProgram SkyProgram;
        ShadingUniforms SkyShading;
        SkyUniforms SkySlots;
        GLuint EmptyVao = 0;
        GLuint WaterVao = 0;
        GLuint WaterBuffer = 0;
        FrameLight Light;
        // This frame's mesh programs (with or without fog) and the one in use.
        MeshVariants* FrameMesh = nullptr;
        MeshVariant* CurrentMesh = nullptr;
        std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> Meshes;
    };
}
