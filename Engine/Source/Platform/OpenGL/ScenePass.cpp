#include "OpenGL/ScenePass.h"

#include "OpenGL/RenderMath.h"
#include "OpenGL/SceneShaders.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tervalon::Platform
{
    struct ScenePass::GpuMesh
    {
        GLuint Vao = 0;
        GLuint Buffers[3] = {0, 0, 0};
        std::vector<RenderMeshData::Section> Sections;
        Vec3f Centre{0, 0, 0};
        float Radius = 0;

        ~GpuMesh()
        {
            glDeleteBuffers(3, Buffers);
            glDeleteVertexArrays(1, &Vao);
        }
    };

    namespace
    {
        const RenderMaterial DefaultMaterial{};
        constexpr float WaterExtent = 1000000.0f;

        std::string WithShading(const char* main, const std::string& defines = {})
        {
            return "#version 330 core\n" + defines + SceneShaders::Shading + main;
        }

        std::string FogDefine(bool fog)
        {
            return fog ? "#define FOG\n" : "";
        }

        bool FogShows(const RenderLighting& light)
        {
            return light.FogVisible && light.FogDensity > 0;
        }

        // Per 1000 units of height in the settings, per unit in the shaders.
        float FogFalloff(const RenderLighting& light)
        {
            return std::max(light.FogHeightFalloff, 0.0f) / 1000.0f;
        }

        float Smoothness(const RenderMaterial& m)
        {
            return std::clamp(1.0f - m.Roughness, 0.0f, 1.0f);
        }

        void BoundsOf(const RenderMeshData& data, Vec3f& centre, float& radius)
        {
            Vec3f low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
            for (size_t i = 0; i + 2 < data.Positions.size(); i += 3)
                for (size_t axis = 0; axis < 3; ++axis)
                {
                    low[axis] = std::min(low[axis], data.Positions[i + axis]);
                    high[axis] = std::max(high[axis], data.Positions[i + axis]);
                }
            if (data.Positions.empty())
                return;
            centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
            const Vec3f half{high[0] - centre[0], high[1] - centre[1], high[2] - centre[2]};
            radius = std::sqrt(Dot(half, half));
        }

        Vec3f WorldPoint(const Mat4f& m, const Vec3f& p)
        {
            const Vec4f w = Transform(m, {p[0], p[1], p[2], 1});
            return {w[0], w[1], w[2]};
        }

        float LargestAxisScale(const Mat4f& m)
        {
            float largest = 0;
            for (size_t column = 0; column < 3; ++column)
            {
                const Vec3f axis{m[column * 4], m[column * 4 + 1], m[column * 4 + 2]};
                largest = std::max(largest, std::sqrt(Dot(axis, axis)));
            }
            return largest;
        }

        // Inverse transpose of the upper 3x3, so normals stay perpendicular under scaling.
        std::array<float, 9> NormalMatrix(const Mat4f& m)
        {
            const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
            const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
            const float k = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
            // Column-major inverse transpose equals the cofactor matrix divided by det.
            return {(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k,
                    (f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k,
                    (d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k};
        }

        void Set3(GLint location, const Vec3f& v)
        {
            glUniform3f(location, v[0], v[1], v[2]);
        }
    }

    ScenePass::ShadingUniforms::ShadingUniforms(const GlProgram& p)
        : Eye(p.Uniform("uEye")), SunDirection(p.Uniform("uSunDirection")), SunColor(p.Uniform("uSunColor")), Ambient(p.Uniform("uAmbient")),
          FogOn(p.Uniform("uFogOn")), Fog(p.Uniform("uFog")), FogFalloff(p.Uniform("uFogFalloff")), FogColor(p.Uniform("uFogColor")),
          Gain(p.Uniform("uGain")), Clip(p.Uniform("uClip"))
    {
    }

    ScenePass::MeshVariant::MeshVariant(MeshLook look, bool fog)
        : Program("mesh", SceneShaders::MeshVertex,
                  WithShading(SceneShaders::MeshFragmentMain,
                              FogDefine(fog) + (look == MeshLook::Unlit ? "#define UNLIT\n" : look == MeshLook::Glossy ? "#define GLOSSY\n" : ""))
                      .c_str()),
          Shading(Program),
          Slots{Program.Uniform("uWorld"), Program.Uniform("uNormalMatrix"), Program.Uniform("uBaseColor"), Program.Uniform("uEmissive"),
                Program.Uniform("uOpacity"), Program.Uniform("uShininess"), Program.Uniform("uHighlight")}
    {
    }

    ScenePass::WaterVariant::WaterVariant(bool fog)
        : Program("water", SceneShaders::WaterVertex, WithShading(SceneShaders::WaterFragmentMain, FogDefine(fog)).c_str()),
          Shading(Program),
          Slots{Program.Uniform("uCentre"), Program.Uniform("uExtent"), Program.Uniform("uWaterColor"), Program.Uniform("uSkyColor"),
                Program.Uniform("uHorizonColor"), Program.Uniform("uTime"), Program.Uniform("uFogAlongRay"), Program.Uniform("uMirrorBrightness")}
    {
    }

    ScenePass::ScenePass()
        : DepthProgram("mesh depth", SceneShaders::MeshVertex, SceneShaders::DepthFragment),
          DepthClip(DepthProgram.Uniform("uClip")), DepthWorld(DepthProgram.Uniform("uWorld")),
          SkyProgram("sky", SceneShaders::FullScreenVertex, WithShading(SceneShaders::SkyFragmentMain).c_str()),
          SkyShading(SkyProgram),
          SkySlots{SkyProgram.Uniform("uForward"), SkyProgram.Uniform("uRight"), SkyProgram.Uniform("uUp"),
                   SkyProgram.Uniform("uInverseFocal"), SkyProgram.Uniform("uSkyColor"), SkyProgram.Uniform("uHorizonColor")}
    {
        for (bool fog : {false, true})
        {
            for (size_t look = 0; look < MeshLooks; ++look)
                Mesh[fog][look] = std::make_unique<MeshVariant>(static_cast<MeshLook>(look), fog);
            Water[fog] = std::make_unique<WaterVariant>(fog);
        }
        glGenVertexArrays(1, &EmptyVao);
        static const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &WaterVao);
        glGenBuffers(1, &WaterBuffer);
        glBindVertexArray(WaterVao);
        glBindBuffer(GL_ARRAY_BUFFER, WaterBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }

    ScenePass::~ScenePass()
    {
        Meshes.clear();
        glDeleteBuffers(1, &WaterBuffer);
        glDeleteVertexArrays(1, &WaterVao);
        glDeleteVertexArrays(1, &EmptyVao);
    }

    bool ScenePass::IsValid() const
    {
        for (bool fog : {false, true})
        {
            if (!Water[fog]->Program.IsValid())
                return false;
            for (const std::unique_ptr<MeshVariant>& variant : Mesh[fog])
                if (!variant->Program.IsValid())
                    return false;
        }
        return DepthProgram.IsValid() && SkyProgram.IsValid();
    }

    const ScenePass::GpuMesh* ScenePass::Upload(const RenderMeshDraw& draw)
    {
        if (auto it = Meshes.find(draw.MeshId); it != Meshes.end())
            return it->second.get();
        if (!draw.Mesh || draw.Mesh->Indices.empty() || draw.Mesh->Normals.size() != draw.Mesh->Positions.size())
            return nullptr;
        const RenderMeshData& data = *draw.Mesh;
        auto mesh = std::make_unique<GpuMesh>();
        mesh->Sections = data.Sections.empty() ? std::vector<RenderMeshData::Section>{{0, static_cast<std::uint32_t>(data.Indices.size())}} : data.Sections;
        BoundsOf(data, mesh->Centre, mesh->Radius);
        glGenVertexArrays(1, &mesh->Vao);
        glGenBuffers(3, mesh->Buffers);
        glBindVertexArray(mesh->Vao);
        for (GLuint attribute = 0; attribute < 2; ++attribute)
        {
            const std::vector<float>& values = attribute == 0 ? data.Positions : data.Normals;
            glBindBuffer(GL_ARRAY_BUFFER, mesh->Buffers[attribute]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(float)), values.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->Buffers[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)), data.Indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return Meshes.emplace(draw.MeshId, std::move(mesh)).first->second.get();
    }

    void ScenePass::SetShading(const GlProgram& program, const ShadingUniforms& slots, const RenderScene& scene, const float* clip) const
    {
        const RenderLighting& light = scene.Lighting;
        glUseProgram(program.Id());
        Set3(slots.Eye, scene.Camera.Location);
        Set3(slots.SunDirection, Normalized(light.SunDirection));
        Set3(slots.SunColor, light.HasSun ? light.SunColor : Vec3f{0, 0, 0});
        Set3(slots.Ambient, light.Ambient);
        glUniform1i(slots.FogOn, FogShows(light) ? 1 : 0);
        // The density falls off with height the same for every ray: once here, at the eye.
        const float falloff = FogFalloff(light);
        const float densityAtEye = light.FogDensity / 1000.0f * std::exp(-falloff * (scene.Camera.Location[2] - light.FogHeight));
        glUniform4f(slots.Fog, densityAtEye, std::clamp(light.FogMaxOpacity, 0.0f, 1.0f), std::max(light.FogStartDistance, 0.0f), 0.0f);
        glUniform1f(slots.FogFalloff, falloff);
        Set3(slots.FogColor, light.FogColor);
        const Vec4f gain = light.ColorGainEnabled ? light.ColorGain : Vec4f{1, 1, 1, 1};
        glUniform3f(slots.Gain, gain[0] * gain[3], gain[1] * gain[3], gain[2] * gain[3]);
        if (slots.Clip >= 0)
            glUniformMatrix4fv(slots.Clip, 1, GL_FALSE, clip);
    }

    std::vector<std::uint64_t> ScenePass::Draw(const RenderScene& scene, int width, int height)
    {
        std::vector<std::uint64_t> seen;
        if (!IsValid() || width <= 0 || height <= 0)
            return seen;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Mat4f clip = ViewProjection(scene.Camera, aspect);

        std::vector<Visible> opaque, translucent;
        for (const RenderMeshDraw& draw : scene.Meshes)
        {
            const GpuMesh* mesh = Upload(draw);
            if (!mesh)
                continue;
            const Vec3f centre = WorldPoint(draw.World, mesh->Centre);
            const float radius = mesh->Radius * LargestAxisScale(draw.World);
            if (!SphereInFrustum(clip, centre, radius))
                continue;
            seen.push_back(draw.OwnerId);
            const Vec3f offset{centre[0] - scene.Camera.Location[0], centre[1] - scene.Camera.Location[1], centre[2] - scene.Camera.Location[2]};
            const float centreDistance = std::sqrt(Dot(offset, offset));
            const bool anyTranslucent = std::any_of(draw.Slots.begin(), draw.Slots.end(), [](const RenderMaterial& m) { return m.Opacity < 1; });
            // Opaque meshes by their nearest bound, so the land around the camera goes first.
            opaque.push_back({&draw, mesh, std::max(centreDistance - radius, 0.0f)});
            if (anyTranslucent)
                translucent.push_back({&draw, mesh, centreDistance});
        }

        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        FrameMesh = &Mesh[FogShows(scene.Lighting)];
        // Near to far; the depth pass first, so the colour pass shades each pixel once.
        std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) { return a.Distance < b.Distance; });
        glUseProgram(DepthProgram.Id());
        glUniformMatrix4fv(DepthClip, 1, GL_FALSE, clip.data());
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawMeshes(opaque, MeshStage::DepthOnly);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        for (const std::unique_ptr<MeshVariant>& variant : *FrameMesh)
            SetShading(variant->Program, variant->Shading, scene, clip.data());
        DrawMeshes(opaque, MeshStage::Opaque);
        if (scene.Environment.HasWater)
            DrawWater(scene, clip.data());
        DrawSky(scene, clip.data(), aspect);

        std::sort(translucent.begin(), translucent.end(), [](const Visible& a, const Visible& b) { return a.Distance > b.Distance; });
        glEnable(GL_BLEND);
        // The frame's alpha stays opaque, so captures need no fixing up.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Back to the mesh programs, whose shading uniforms still hold this frame's values.
        DrawMeshes(translucent, MeshStage::Translucent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        return seen;
    }

    void ScenePass::DrawMeshes(const std::vector<Visible>& visible, MeshStage stage)
    {
        // Draws of another list may sit where these did; their worlds are set afresh.
        for (const std::unique_ptr<MeshVariant>& variant : *FrameMesh)
            variant->WorldOf = nullptr;
        CurrentMesh = nullptr;
        for (const Visible& v : visible)
            DrawMesh(*v.Draw, *v.Mesh, stage);
    }

    void ScenePass::DrawMesh(const RenderMeshDraw& draw, const GpuMesh& mesh, MeshStage stage)
    {
        if (stage == MeshStage::DepthOnly)
            glUniformMatrix4fv(DepthWorld, 1, GL_FALSE, draw.World.data());
        glBindVertexArray(mesh.Vao);
        const bool translucent = stage == MeshStage::Translucent;
        for (size_t slot = 0; slot < mesh.Sections.size(); ++slot)
        {
            const RenderMaterial& material = slot < draw.Slots.size() ? draw.Slots[slot] : DefaultMaterial;
            if ((material.Opacity < 1) != translucent || material.Opacity <= 0)
                continue;
            if (stage != MeshStage::DepthOnly)
            {
                MeshVariant& variant = UseVariant(material);
                if (variant.WorldOf != &draw)
                {
                    glUniformMatrix4fv(variant.Slots.World, 1, GL_FALSE, draw.World.data());
                    const std::array<float, 9> normals = NormalMatrix(draw.World);
                    glUniformMatrix3fv(variant.Slots.NormalMatrix, 1, GL_FALSE, normals.data());
                    variant.WorldOf = &draw;
                }
                SetMaterial(variant, material);
            }
            const RenderMeshData::Section& section = mesh.Sections[slot];
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(section.IndexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(section.FirstIndex) * sizeof(std::uint32_t)));
        }
    }

    ScenePass::MeshVariant& ScenePass::UseVariant(const RenderMaterial& m)
    {
        const MeshLook look = m.Unlit ? MeshLook::Unlit : Smoothness(m) > 0 ? MeshLook::Glossy : MeshLook::Matte;
        MeshVariant& variant = *(*FrameMesh)[static_cast<size_t>(look)];
        if (CurrentMesh != &variant)
            glUseProgram(variant.Program.Id());
        CurrentMesh = &variant;
        return variant;
    }

    void ScenePass::SetMaterial(MeshVariant& variant, const RenderMaterial& m) const
    {
        const RenderMaterial& was = variant.Material;
        if (variant.HasMaterial && m.BaseColor == was.BaseColor && m.Emissive == was.Emissive && m.Opacity == was.Opacity &&
            m.Roughness == was.Roughness)
            return;
        Set3(variant.Slots.BaseColor, m.BaseColor);
        Set3(variant.Slots.Emissive, m.Emissive);
        glUniform1f(variant.Slots.Opacity, std::min(m.Opacity, 1.0f));
        const float smoothness = Smoothness(m);
        glUniform1f(variant.Slots.Shininess, 4.0f + 252.0f * smoothness * smoothness);
        glUniform1f(variant.Slots.Highlight, 0.3f * smoothness);
        variant.Material = m;
        variant.HasMaterial = true;
    }

    void ScenePass::DrawWater(const RenderScene& scene, const float* clip) const
    {
        const WaterVariant& water = *Water[FogShows(scene.Lighting)];
        SetShading(water.Program, water.Shading, scene, clip);
        const WaterUniforms& slots = water.Slots;
        glUniform3f(slots.Centre, scene.Camera.Location[0], scene.Camera.Location[1], scene.Environment.WaterLevel);
        glUniform1f(slots.Extent, WaterExtent);
        Set3(slots.WaterColor, scene.Environment.WaterColor);
        Set3(slots.SkyColor, scene.Environment.SkyColor);
        Set3(slots.HorizonColor, scene.Environment.HorizonColor);
        glUniform1f(slots.Time, static_cast<float>(std::fmod(scene.TimeSeconds, 3600.0)));
        // Every ray from the eye to the level water climbs the same, so the fog's integral along it is one figure.
        const float rise = FogFalloff(scene.Lighting) * (scene.Environment.WaterLevel - scene.Camera.Location[2]);
        glUniform1f(slots.FogAlongRay, std::abs(rise) > 0.001f ? (1.0f - std::exp(-rise)) / rise : 1.0f);
        const Vec3f sky{scene.Lighting.Ambient[0] + (scene.Lighting.HasSun ? scene.Lighting.SunColor[0] : 0.0f),
                        scene.Lighting.Ambient[1] + (scene.Lighting.HasSun ? scene.Lighting.SunColor[1] : 0.0f),
                        scene.Lighting.Ambient[2] + (scene.Lighting.HasSun ? scene.Lighting.SunColor[2] : 0.0f)};
        glUniform1f(slots.MirrorBrightness, 0.35f + 0.65f * std::sqrt(Dot(sky, sky)) / 1.9f);
        glBindVertexArray(WaterVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    void ScenePass::DrawSky(const RenderScene& scene, const float* clip, float aspect) const
    {
        SetShading(SkyProgram, SkyShading, scene, clip);
        const RenderCamera& camera = scene.Camera;
        const float focal = 1.0f / std::tan(std::clamp(camera.HorizontalFovDegrees, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
        Set3(SkySlots.Forward, camera.Forward);
        Set3(SkySlots.Right, camera.Right);
        Set3(SkySlots.Up, camera.Up);
        glUniform2f(SkySlots.InverseFocal, 1.0f / focal, 1.0f / (focal * aspect));
        Set3(SkySlots.SkyColor, scene.Environment.SkyColor);
        Set3(SkySlots.HorizonColor, scene.Environment.HorizonColor);
        // The sky sits at the far plane, behind everything already drawn.
        glDepthMask(GL_FALSE);
        glBindVertexArray(EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }
}
