#pragma once

#include "OpenGL/GlProgram.h"
#include "OpenGL/RenderScene.h"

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
            GLint Eye = -1, SunDirection = -1, SunColor = -1, Ambient = -1, FogOn = -1, Fog = -1, FogFalloff = -1, FogColor = -1,
                  Gain = -1, Clip = -1;
            explicit ShadingUniforms(const GlProgram& program);
        };
        struct MeshUniforms
        {
            GLint World = -1, NormalMatrix = -1, BaseColor = -1, Emissive = -1, Opacity = -1, Roughness = -1, Unlit = -1;
        };
        struct SkyUniforms
        {
            GLint Forward = -1, Right = -1, Up = -1, InverseFocal = -1, SkyColor = -1, HorizonColor = -1;
        };
        struct WaterUniforms
        {
            GLint Centre = -1, Extent = -1, WaterColor = -1, SkyColor = -1, HorizonColor = -1, Time = -1;
        };

        const GpuMesh* Upload(const RenderMeshDraw& draw);
        void SetShading(const GlProgram& program, const ShadingUniforms& slots, const RenderScene& scene, const float* clip) const;
        void DrawMeshes(const std::vector<Visible>& visible, MeshStage stage);
        void DrawMesh(const RenderMeshDraw& draw, const GpuMesh& mesh, MeshStage stage);
        void SetMaterial(const RenderMaterial& material);
        void DrawWater(const RenderScene& scene, const float* clip) const;
        void DrawSky(const RenderScene& scene, const float* clip, float aspect) const;

        GlProgram MeshProgram;
        ShadingUniforms MeshShading;
        MeshUniforms MeshSlots;
        GlProgram DepthProgram;
        GLint DepthClip = -1, DepthWorld = -1;
        GlProgram SkyProgram;
        ShadingUniforms SkyShading;
        SkyUniforms SkySlots;
        GlProgram WaterProgram;
        ShadingUniforms WaterShading;
        WaterUniforms WaterSlots;
        GLuint EmptyVao = 0;
        GLuint WaterVao = 0;
        GLuint WaterBuffer = 0;
        // The material last set on the mesh program, so unchanged ones are not set again.
        RenderMaterial CurrentMaterial;
        bool HasCurrentMaterial = false;
        std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> Meshes;
    };
}
