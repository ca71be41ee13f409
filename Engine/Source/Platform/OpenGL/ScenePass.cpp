/*
 * Draws one frame of the world with OpenGL: meshes, water and sky. Draw uploads meshes on first
 * sight, culls them by bounding sphere and sorts them, then computes Light and picks FrameMesh
 * from its fog flag; the later passes read both, so this must come before SetShading or
 * DrawMeshes. DrawMeshes runs three times, for depth, opaque colour and translucent sections, with
 * water and sky between the last two. Each mesh program remembers the world and material last set
 * on it, and that memory holds for one DrawMeshes call. A current OpenGL context is needed from
 * construction to destruction.
 */
#include "OpenGL/ScenePass.h"

#include "OpenGL/RenderMath.h"
#include "OpenGL/SceneShaders.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tervalon::Platform
{
    // A mesh as it lives on the GPU, owned by the Meshes map. Its destructor frees the OpenGL
    // names, so it must run while the context is current.
    struct ScenePass::GpuMesh
    {
        GLuint Vao = 0;
        // In order: positions, normals, indices. Upload uses the first two positions in this array
        // as the vertex attribute numbers too.
        GLuint Buffers[3] = {0, 0, 0};
        std::vector<RenderMeshData::Section> Sections;
        // Bounding sphere in the mesh's own space; Draw carries it into the world for each
        // placement.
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
        // Needs static lifetime, because DrawMesh binds a reference to it for slots the draw does
        // not fill.
        const RenderMaterial DefaultMaterial{};
        constexpr float WaterExtent = 1000000.0f;

        // GLSL wants #version ahead of everything else, and the defines must precede the shared
        // shading code so that both it and the main part can test them.
        std::string WithShading(const char* main, const std::string& defines = {})
        {
            return "#version 330 core\n" + defines + SceneShaders::Shading + main;
        }

        // The first piece is made a std::string because two plain character pointers cannot be
        // added.
        std::string VertexWithShading(const char* main)
        {
            return std::string("#version 330 core\n") + SceneShaders::VertexShading + main;
        }

        std::string FogDefine(bool fog)
        {
            return fog ? "#define FOG\n" : "";
        }

        // Roughness turned round and held to 0..1. UseVariant and SetMaterial both go through
        // here, so the choice of program and the highlight values agree on what counts as smooth:
        // roughness 1 or more gives exactly 0.
        float Smoothness(const RenderMaterial& m)
        {
            return std::clamp(1.0f - m.Roughness, 0.0f, 1.0f);
        }

        // Fits a box round the vertices and takes its centre and half diagonal. A box from (0, 0,
        // 0) to (2, 4, 4) gives centre (1, 2, 2) and radius sqrt(1 + 4 + 4) = 3. The sphere may be
        // looser than the tightest one, but it holds every vertex.
        void BoundsOf(const RenderMeshData& data, Vec3f& centre, float& radius)
        {
            Vec3f low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
            for (size_t i = 0; i + 2 < data.Positions.size(); i += 3)
                for (size_t axis = 0; axis < 3; ++axis)
                {
                    low[axis] = std::min(low[axis], data.Positions[i + axis]);
                    high[axis] = std::max(high[axis], data.Positions[i + axis]);
                }
            // Without vertices, low and high still hold their inverted start values; leaving here
            // keeps the caller's centre and radius.
            if (data.Positions.empty())
                return;
            centre = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
            const Vec3f half{high[0] - centre[0], high[1] - centre[1], high[2] - centre[2]};
            radius = std::sqrt(Dot(half, half));
        }

        // The fourth component of 1 lets the translation apply. The resulting w is dropped without
        // a divide, so this suits world matrices, not projections.
        Vec3f WorldPoint(const Mat4f& m, const Vec3f& p)
        {
            const Vec4f w = Transform(m, {p[0], p[1], p[2], 1});
            return {w[0], w[1], w[2]};
        }

        // The first three columns are where the mesh's axes end up, so their lengths are the scale
        // factors. A mesh scaled by (1, 3, 2) has its bounding radius multiplied by 3, enough for
        // its most stretched direction.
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
            // The letters read the column-major matrix row by row: a b c is the top row, d e f the
            // middle, g h i the bottom.
            const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
            const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
            // A matrix flattened to no volume has no inverse; k = 0 then yields zero normals
            // instead of infinities. For a scale of (2, 1, 1), det is 2 and the result is the
            // diagonal (0.5, 1, 1).
            const float k = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
            // Column-major inverse transpose equals the cofactor matrix divided by det.
            return {(e * i - f * h) * k, (c * h - b * i) * k, (b * f - c * e) * k,
                    (f * g - d * i) * k, (a * i - c * g) * k, (c * d - a * f) * k,
                    (d * h - e * g) * k, (b * g - a * h) * k, (a * e - b * d) * k};
        }

        // OpenGL silently ignores location -1, so callers need not test for a uniform that the
        // program does not use.
        void Set3(GLint location, const Vec3f& v)
        {
            glUniform3f(location, v[0], v[1], v[2]);
        }

        // Where each swell stands, in turns, below the eye: the part of its phase that is the
        // same for every pixel, in double precision before it is folded into a turn.
        Vec3f SwellPhases(const Vec3f& eye, double time)
        {
            constexpr double Turn = 6.283185307179586;
            constexpr double Directions[3][2] = {{0.8, 0.6}, {-0.3, 0.95}, {0.97, -0.24}};
            constexpr double WaveNumbers[3] = {0.0021, 0.0043, 0.0110};
            constexpr double Speeds[3] = {1.1, 1.7, 2.6};
            Vec3f phases{};
            for (size_t i = 0; i < 3; ++i)
            {
                // Distance along the swell's direction times its wave number, plus time times
                // speed, is an angle in radians; dividing by Turn makes it turns. At the world
                // origin after 10 seconds the first swell stands at 11 / 6.283 = 1.751 turns,
                // which folds to 0.751.
                const double turns = ((eye[0] * Directions[i][0] + eye[1] * Directions[i][1]) * WaveNumbers[i] + time * Speeds[i]) / Turn;
                // Using floor rather than truncation keeps negative positions in the same range:
                // -0.25 turns becomes 0.75. Narrowing to float comes last, when the number is
                // small and little precision is lost.
                phases[i] = static_cast<float>(turns - std::floor(turns));
            }
            return phases;
        }
    }

    ScenePass::ShadingUniforms::ShadingUniforms(const GlProgram& p)
        : Eye(p.Uniform("uEye")), ToSun(p.Uniform("uToSun")), Fog(p.Uniform("uFog")), FogColor(p.Uniform("uFogColor")), Clip(p.Uniform("uClip"))
    {
    }

    // Looks differ only in the defines given to the fragment shader; matte is the case with none.
    // Program is declared before Shading and Slots, so it is built before they look up locations
    // in it. Slots is filled by position, so this list must keep the field order of MeshUniforms:
    // a swap would still compile, as they are all GLint.
    ScenePass::MeshVariant::MeshVariant(MeshLook look, bool fog)
        : Program("mesh", VertexWithShading(SceneShaders::MeshVertexMain).c_str(),
                  WithShading(SceneShaders::MeshFragmentMain,
                              FogDefine(fog) + (look == MeshLook::Unlit ? "#define UNLIT\n" : look == MeshLook::Glossy ? "#define GLOSSY\n" : ""))
                      .c_str()),
          Shading(Program),
          Slots{Program.Uniform("uWorld"), Program.Uniform("uNormalMatrix"), Program.Uniform("uEmissive"), Program.Uniform("uSkyLit"),
                Program.Uniform("uSunLit"), Program.Uniform("uGlint"), Program.Uniform("uSurface")}
    {
    }

    // Slots is filled by position here as well and must follow the order of WaterUniforms.
    ScenePass::WaterVariant::WaterVariant(bool fog)
        : Program("water", VertexWithShading(SceneShaders::WaterVertexMain).c_str(), WithShading(SceneShaders::WaterFragmentMain, FogDefine(fog)).c_str()),
          Shading(Program),
          Slots{Program.Uniform("uCentre"), Program.Uniform("uExtent"), Program.Uniform("uSkyLit"), Program.Uniform("uSunLit"),
                Program.Uniform("uMirrorTop"), Program.Uniform("uMirrorHorizon"), Program.Uniform("uGlint"), Program.Uniform("uSwellPhases"),
                Program.Uniform("uFogDensity")}
    {
    }

    // The depth program shares the mesh vertex shader with the colour programs, so both passes
    // place a vertex with the same code and arrive at matching depths. SkySlots is filled in the
    // field order of SkyUniforms.
    ScenePass::ScenePass()
        : DepthProgram("mesh depth", VertexWithShading(SceneShaders::MeshVertexMain).c_str(), SceneShaders::DepthFragment),
          DepthClip(DepthProgram.Uniform("uClip")), DepthWorld(DepthProgram.Uniform("uWorld")),
          SkyProgram("sky", VertexWithShading(SceneShaders::SkyVertexMain).c_str(), WithShading(SceneShaders::SkyFragmentMain).c_str()),
          SkyShading(SkyProgram),
          SkySlots{SkyProgram.Uniform("uForward"), SkyProgram.Uniform("uRightStep"), SkyProgram.Uniform("uUpStep"), SkyProgram.Uniform("uTop"),
                   SkyProgram.Uniform("uHorizon"), SkyProgram.Uniform("uSunGlow"), SkyProgram.Uniform("uHaze")}
    {
        // The fog flag serves as the array index: 0 without, 1 with. Every combination is built up
        // front, six mesh programs and two for water, so fog switching on mid-game compiles
        // nothing.
        for (bool fog : {false, true})
        {
            // The index is cast straight to MeshLook, so its values must run from 0 without gaps
            // and MeshLooks must match their number.
            for (size_t look = 0; look < MeshLooks; ++look)
                Mesh[fog][look] = std::make_unique<MeshVariant>(static_cast<MeshLook>(look), fog);
            Water[fog] = std::make_unique<WaterVariant>(fog);
        }
        // The core profile refuses to draw without a bound vertex array, even when no attributes
        // are read, as for the sky.
        glGenVertexArrays(1, &EmptyVao);
        // Two triangles that make up a square from -1 to 1, two floats per corner.
        static const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenVertexArrays(1, &WaterVao);
        glGenBuffers(1, &WaterBuffer);
        glBindVertexArray(WaterVao);
        glBindBuffer(GL_ARRAY_BUFFER, WaterBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Records the buffer bound at this moment into the vertex array, so WaterBuffer has to be
        // bound first. DrawWater then needs only the vertex array.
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

    // One failed program makes the whole pass invalid, even a variant the current scene would not
    // use. Draw then returns before touching any OpenGL state.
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

    // Answers the GPU copy for the draw's mesh id, making it on first use. A known id is answered
    // without looking at the mesh data, so changed geometry needs a new id. The pointer survives
    // later uploads, because the map holds unique_ptr and rehashing does not move the mesh itself;
    // Draw relies on this while it collects its lists.
    const ScenePass::GpuMesh* ScenePass::Upload(const RenderMeshDraw& draw)
    {
        if (auto it = Meshes.find(draw.MeshId); it != Meshes.end())
            return it->second.get();
        // One index picks both position and normal, so the two arrays must be equally long. A
        // refusal is not remembered: the same id is tried again on the next draw.
        if (!draw.Mesh || draw.Mesh->Indices.empty() || draw.Mesh->Normals.size() != draw.Mesh->Positions.size())
            return nullptr;
        const RenderMeshData& data = *draw.Mesh;
        auto mesh = std::make_unique<GpuMesh>();
        // A mesh without sections becomes one section over all its indices, drawn with material
        // slot 0.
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
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // that array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->Buffers[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint32_t)), data.Indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return Meshes.emplace(draw.MeshId, std::move(mesh)).first->second.get();
    }

    // Leaves the program in use, which DrawWater and DrawSky count on when they set their own
    // uniforms afterwards. Reads Light, so that must already hold this frame's values.
    void ScenePass::SetShading(const GlProgram& program, const ShadingUniforms& slots, const RenderScene& scene, const float* clip) const
    {
        glUseProgram(program.Id());
        Set3(slots.Eye, scene.Camera.Location);
        Set3(slots.ToSun, Light.ToSun);
        glUniform4f(slots.Fog, Light.FogShape[0], Light.FogShape[1], Light.FogShape[2], Light.FogShape[3]);
        Set3(slots.FogColor, Light.FogColor);
        if (slots.Clip >= 0)
            glUniformMatrix4fv(slots.Clip, 1, GL_FALSE, clip);
    }

    // The answer has one entry per draw that passed the frustum test, so an owner with several
    // meshes appears several times, and a mesh hidden behind another still counts.
    std::vector<std::uint64_t> ScenePass::Draw(const RenderScene& scene, int width, int height)
    {
        std::vector<std::uint64_t> seen;
        // Also keeps a zero height out of the aspect division below.
        if (!IsValid() || width <= 0 || height <= 0)
            return seen;
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Mat4f clip = ViewProjection(scene.Camera, aspect);

        std::vector<Visible> opaque, translucent;
        for (const RenderMeshDraw& draw : scene.Meshes)
        {
            // Uploading comes before culling, since the bounds are only known afterwards. A mesh
            // out of view is therefore uploaded as well.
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
            // A mesh can mix both kinds of slot, so it joins the opaque list regardless and the
            // translucent one in addition; DrawMesh picks the fitting sections in each stage.
            const bool anyTranslucent = std::any_of(draw.Slots.begin(), draw.Slots.end(), [](const RenderMaterial& m) { return m.Opacity < 1; });
            // Opaque meshes by their nearest bound, so the land around the camera goes first.
            opaque.push_back({&draw, mesh, std::max(centreDistance - radius, 0.0f)});
            if (anyTranslucent)
                translucent.push_back({&draw, mesh, centreDistance});
        }

        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        // The colour pass draws at the very depths the depth pass has written, and plain GL_LESS
        // would reject those pixels. The sky, level with the cleared depth, needs the equality
        // too.
        glDepthFunc(GL_LEQUAL);
        // Must precede glClear, which leaves the depth buffer alone while depth writes are off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        Light = LightOf(scene);
        FrameMesh = &Mesh[Light.Fog];
        // Near to far; the depth pass first, so the colour pass shades each pixel once.
        std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) { return a.Distance < b.Distance; });
        glUseProgram(DepthProgram.Id());
        glUniformMatrix4fv(DepthClip, 1, GL_FALSE, clip.data());
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawMeshes(opaque, MeshStage::DepthOnly);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        // Uniform values stay with their program, so setting them once on each look serves both
        // the opaque and the translucent stage.
        for (const std::unique_ptr<MeshVariant>& variant : *FrameMesh)
            SetShading(variant->Program, variant->Shading, scene, clip.data());
        DrawMeshes(opaque, MeshStage::Opaque);
        if (scene.Environment.HasWater)
            DrawWater(scene, clip.data());
        DrawSky(scene, clip.data(), aspect);

        // Blending depends on order, so the farthest centre goes first. The sorting is per mesh,
        // not per triangle.
        std::sort(translucent.begin(), translucent.end(), [](const Visible& a, const Visible& b) { return a.Distance > b.Distance; });
        glEnable(GL_BLEND);
        // The frame's alpha stays opaque, so captures need no fixing up.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent surfaces are still hidden by what is solid, but do not hide one another.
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
        // Draws of another list may sit where these did, and the light may have changed since
        // another frame: worlds and materials are set afresh.
        for (const std::unique_ptr<MeshVariant>& variant : *FrameMesh)
        {
            variant->WorldOf = nullptr;
            variant->HasMaterial = false;
        }
        // Other programs have been in use since the last call, so the first UseVariant must bind
        // its program again.
        CurrentMesh = nullptr;
        for (const Visible& v : visible)
            DrawMesh(*v.Draw, *v.Mesh, stage);
    }

    // Draws the sections of one mesh that belong to the stage. In the depth stage it expects
    // DepthProgram to be in use already; in the others UseVariant binds the program.
    void ScenePass::DrawMesh(const RenderMeshDraw& draw, const GpuMesh& mesh, MeshStage stage)
    {
        if (stage == MeshStage::DepthOnly)
            glUniformMatrix4fv(DepthWorld, 1, GL_FALSE, draw.World.data());
        glBindVertexArray(mesh.Vao);
        const bool translucent = stage == MeshStage::Translucent;
        for (size_t slot = 0; slot < mesh.Sections.size(); ++slot)
        {
            const RenderMaterial& material = slot < draw.Slots.size() ? draw.Slots[slot] : DefaultMaterial;
            // Each section goes to one kind of stage: opacity 0.5 is skipped for depth and opaque
            // colour and drawn when translucent, opacity 1 the reverse. Opacity 0 or less is drawn
            // in none, so it leaves no depth behind either.
            if ((material.Opacity < 1) != translucent || material.Opacity <= 0)
                continue;
            if (stage != MeshStage::DepthOnly)
            {
                MeshVariant& variant = UseVariant(material);
                // The world is remembered per program, not per mesh: a mesh with matte and glossy
                // slots sets it once on each, however the slots alternate.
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
            // With an index buffer bound, the last argument is a byte offset into it, not a
            // pointer: FirstIndex 300 becomes 1200.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(section.IndexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(section.FirstIndex) * sizeof(std::uint32_t)));
        }
    }

    // Unlit wins over any roughness. The default roughness of 0.6 is already glossy; only 1 or
    // more is matte. The program is bound before returning, so the caller can set uniforms at
    // once.
    ScenePass::MeshVariant& ScenePass::UseVariant(const RenderMaterial& m)
    {
        const MeshLook look = m.Unlit ? MeshLook::Unlit : Smoothness(m) > 0 ? MeshLook::Glossy : MeshLook::Matte;
        MeshVariant& variant = *(*FrameMesh)[static_cast<size_t>(look)];
        if (CurrentMesh != &variant)
            glUseProgram(variant.Program.Id());
        CurrentMesh = &variant;
        return variant;
    }

    // Skips the work when the program already holds an equal material. The values sent also depend
    // on Light, which is not compared; that works because DrawMeshes clears HasMaterial at the
    // start of each run.
    void ScenePass::SetMaterial(MeshVariant& variant, const RenderMaterial& m) const
    {
        const RenderMaterial& was = variant.Material;
        if (variant.HasMaterial && m.BaseColor == was.BaseColor && m.Emissive == was.Emissive && m.Opacity == was.Opacity &&
            m.Roughness == was.Roughness && m.Unlit == was.Unlit)
            return;
        const Vec3f base = Times(m.BaseColor, Light.Gain);
        // An unlit material shows its base colour as if it gave off that light itself, unaffected
        // by sun or ambient.
        Set3(variant.Slots.Emissive, Plus(Times(m.Emissive, Light.Gain), m.Unlit ? base : Vec3f{0, 0, 0}));
        Set3(variant.Slots.SkyLit, Times(base, Light.Ambient));
        Set3(variant.Slots.SunLit, Times(base, Light.Sun));
        const float smoothness = Smoothness(m);
        Set3(variant.Slots.Glint, Scaled(Times(Light.Sun, Light.Gain), 0.3f * smoothness));
        // The first value runs from 4 for matte to 256 for fully smooth, and the square keeps it
        // low over the middle range: roughness 0.6 gives smoothness 0.4 and 4 + 252 * 0.16 =
        // 44.32. Smoother surfaces also get a stronger glint, here 0.3 * 0.4 = 0.12 of the sun.
        glUniform2f(variant.Slots.Surface, 4.0f + 252.0f * smoothness * smoothness, std::min(m.Opacity, 1.0f));
        variant.Material = m;
        variant.HasMaterial = true;
    }

    // Runs after the opaque meshes with depth testing and writing still on, so land hides the
    // water and the water hides the sky.
    void ScenePass::DrawWater(const RenderScene& scene, const float* clip) const
    {
        const WaterVariant& water = *Water[Light.Fog];
        SetShading(water.Program, water.Shading, scene, clip);
        const WaterUniforms& slots = water.Slots;
        const RenderEnvironment& environment = scene.Environment;
        // The sheet is centred under the camera, so its edge stays equally far off wherever the
        // camera goes.
        glUniform3f(slots.Centre, scene.Camera.Location[0], scene.Camera.Location[1], environment.WaterLevel);
        glUniform1f(slots.Extent, WaterExtent);
        const Vec3f colour = Times(environment.WaterColor, Light.Gain);
        Set3(slots.SkyLit, Times(colour, Light.Ambient));
        Set3(slots.SunLit, Times(colour, Light.Sun));
        // The sky in the mirror dims with the light of the day.
        const Vec3f daylight = Plus(Light.Ambient, Light.Sun);
        // With no light at all the mirror keeps 0.35 of the sky. Ambient and sun adding up to
        // (1.1, 1.1, 1.1) have length 1.905 and give about 1; brighter light goes above that.
        const float mirror = 0.35f + 0.65f * std::sqrt(Dot(daylight, daylight)) / 1.9f;
        Set3(slots.MirrorTop, Scaled(Times(environment.SkyColor, Light.Gain), mirror));
        Set3(slots.MirrorHorizon, Scaled(Times(environment.HorizonColor, Light.Gain), mirror));
        Set3(slots.Glint, Scaled(Times(Light.Sun, Light.Gain), 2.0f));
        Set3(slots.SwellPhases, SwellPhases(scene.Camera.Location, std::fmod(scene.TimeSeconds, 3600.0)));
        // Every ray from the eye to the level water climbs the same.
        glUniform1f(slots.FogDensity, FogDensityAlong(Light, environment.WaterLevel - scene.Camera.Location[2]));
        glBindVertexArray(WaterVao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }

    // Drawn after the opaque meshes and water, so only pixels they left open are shaded.
    void ScenePass::DrawSky(const RenderScene& scene, const float* clip, float aspect) const
    {
        SetShading(SkyProgram, SkyShading, scene, clip);
        const RenderCamera& camera = scene.Camera;
        // One over the tangent of half the field of view: 90 degrees gives 1. The clamp keeps the
        // tangent away from zero and from its jump at 180 degrees.
        const float focal = 1.0f / std::tan(std::clamp(camera.HorizontalFovDegrees, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
        Set3(SkySlots.Forward, camera.Forward);
        // The steps reach from the middle of the view to its right and top edges. At 90 degrees
        // and an aspect of 16:9 the right step has length 1 and the up step 0.5625, given unit
        // camera axes.
        Set3(SkySlots.RightStep, Scaled(camera.Right, 1.0f / focal));
        Set3(SkySlots.UpStep, Scaled(camera.Up, 1.0f / (focal * aspect)));
        // The fog veils the whole sky alike: its share of the colour is taken out here.
        const Vec3f clear = Scaled(Light.Gain, 1.0f - Light.SkyFog);
        Set3(SkySlots.Top, Times(scene.Environment.SkyColor, clear));
        Set3(SkySlots.Horizon, Times(scene.Environment.HorizonColor, clear));
        Set3(SkySlots.SunGlow, Times(Light.Sun, clear));
        // The fog's share is added back as its own colour: with SkyFog 0.25 the sky colours above
        // are scaled by 0.75 and the haze is a quarter of the fog colour.
        Set3(SkySlots.Haze, Scaled(Light.FogColor, Light.SkyFog));
        // The sky sits at the far plane, behind everything already drawn.
        glDepthMask(GL_FALSE);
        glBindVertexArray(EmptyVao);
        // One triangle without vertex attributes; the bound vertex array is empty.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }
}
