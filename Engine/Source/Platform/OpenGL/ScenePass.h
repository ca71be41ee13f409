#pragma once

#include "OpenGL/GlProgram.h"
#include "OpenGL/RenderScene.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    // Draws the world: opaque meshes, the water, the sky, then translucent meshes far to
    // near. One forward pass, no shadows.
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
        const GpuMesh* Upload(const RenderMeshDraw& draw);
        void SetShading(const GlProgram& program, const RenderScene& scene) const;
        void DrawMesh(const RenderMeshDraw& draw, const GpuMesh& mesh, bool translucent) const;
        void DrawWater(const RenderScene& scene, const float* clip) const;
        void DrawSky(const RenderScene& scene, float aspect) const;

        struct MeshUniforms
        {
            GLint World = -1, NormalMatrix = -1, BaseColor = -1, Emissive = -1, Opacity = -1, Roughness = -1, Unlit = -1;
        };

        GlProgram MeshProgram;
        MeshUniforms MeshSlots;
        GlProgram SkyProgram;
        GlProgram WaterProgram;
        GLuint EmptyVao = 0;
        GLuint WaterVao = 0;
        GLuint WaterBuffer = 0;
        std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> Meshes;
    };
}
