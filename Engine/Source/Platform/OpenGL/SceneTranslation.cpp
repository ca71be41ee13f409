/*
 * Converts the engine's plain scene, mesh and canvas descriptions into the structures the OpenGL
 * renderer draws. TranslateScene runs per scene and carries only mesh ids, while TranslateMesh
 * builds the bulky vertex and index arrays separately, so a caller can do that just for ids
 * ScenePass::HasMesh does not know. TranslateCanvas handles the HUD items on its own. The
 * functions keep no state between calls.
 */
#include "OpenGL/SceneTranslation.h"

#include "Text/Utf32.h"

#include <algorithm>

namespace Tervalon::Platform
{
    namespace
    {
        Vec3f Vec(const float (&v)[3])
        {
            return {v[0], v[1], v[2]};
        }

        // World data arrives as doubles and is narrowed here. Near 1000000 units a float moves in
        // steps of 0.0625.
        Vec3f Vec(const double (&v)[3])
        {
            return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
        }

        Vec3f Scaled(const float (&v)[3], float factor)
        {
            return {v[0] * factor, v[1] * factor, v[2] * factor};
        }

        RenderLighting Lighting(const FRenderScene& scene)
        {
            const FRenderLighting& in = scene.Lighting;
            RenderLighting out;
            out.HasSun = in.bHasSun && in.SunIntensity > 0;
            out.SunDirection = Vec(in.SunDirection);
            // Intensity 10 leaves the colour as it is, and 5 halves it.
            out.SunColor = Scaled(in.SunColor, in.SunIntensity / 10.0f);
            const Vec3f sky = in.bHasSky ? Scaled(in.SkyColor, std::max(in.SkyIntensity, 0.0f) * SkyAmbientScale) : Vec3f{0, 0, 0};
            // The floor applies to each channel: a pure red sky at intensity 1 gives (0.35, 0.02,
            // 0.02), and no sky light gives 0.02 throughout.
            out.Ambient = {std::max(sky[0], AmbientFloor), std::max(sky[1], AmbientFloor), std::max(sky[2], AmbientFloor)};
            out.FogVisible = in.bFog;
            out.FogDensity = in.FogDensity;
            out.FogMaxOpacity = in.FogMaxOpacity;
            out.FogStartDistance = in.FogStartDistance;
            out.FogHeight = in.FogHeight;
            out.FogHeightFalloff = in.FogHeightFalloff;
            out.FogColor = Vec(in.FogColor);
            const float (&gain)[3] = scene.Camera.ColorGain;
            // SetShading ignores the gain unless this is set. It also multiplies by the fourth
            // component, which is therefore 1.
            out.ColorGainEnabled = gain[0] != 1 || gain[1] != 1 || gain[2] != 1;
            out.ColorGain = {gain[0], gain[1], gain[2], 1};
            return out;
        }

        // A value whose flag is false is not copied, so the default in RenderEnvironment stands,
        // not the one in FRenderEnvironment.
        RenderEnvironment Environment(const FRenderEnvironment& in)
        {
            RenderEnvironment out;
            if (in.bSkyColor)
                out.SkyColor = Vec(in.SkyColor);
            if (in.bHorizonColor)
                out.HorizonColor = Vec(in.HorizonColor);
            if (in.bWaterColor)
                out.WaterColor = Vec(in.WaterColor);
            if (in.bWaterLevel)
                out.WaterLevel = in.WaterLevel;
            return out;
        }

        RenderMaterial Material(const FRenderMaterial& in)
        {
            RenderMaterial out;
            out.BaseColor = Vec(in.BaseColor);
            out.Emissive = Vec(in.Emissive);
            out.Opacity = in.Opacity;
            out.Roughness = in.Roughness;
            out.Unlit = in.bUnlit;
            return out;
        }

        // There is no default label, so a compiler can warn when a new kind is left out. A value
        // outside the enum ends up as Rect.
        CanvasItem::Kind KindOf(ECanvasItemKind kind)
        {
            switch (kind)
            {
            case ECanvasItemKind::Text: return CanvasItem::Kind::Text;
            case ECanvasItemKind::Line: return CanvasItem::Kind::Line;
            case ECanvasItemKind::Texture: return CanvasItem::Kind::Texture;
            case ECanvasItemKind::Rect: break;
            }
            return CanvasItem::Kind::Rect;
        }
    }

    RenderScene TranslateScene(const FRenderScene& scene, double timeSeconds)
    {
        RenderScene out;
        out.Camera.Location = Vec(scene.Camera.Location);
        out.Camera.Forward = Vec(scene.Camera.Forward);
        out.Camera.Right = Vec(scene.Camera.Right);
        out.Camera.Up = Vec(scene.Camera.Up);
        out.Camera.HorizontalFovDegrees = scene.Camera.HorizontalFovDegrees;
        out.Lighting = Lighting(scene);
        out.Environment = Environment(scene.Environment);
        out.TimeSeconds = timeSeconds;
        out.Meshes.reserve(scene.Draws.size());
        for (size_t i = 0; i < scene.Draws.size(); ++i)
        {
            const FRenderMeshDraw& draw = scene.Draws[i];
            if (!draw.Mesh)
                continue;
            RenderMeshDraw translated;
            translated.MeshId = draw.Mesh->Id;
            std::transform(std::begin(draw.World), std::end(draw.World), translated.World.begin(), [](double v) { return static_cast<float>(v); });
            for (const FRenderMaterial& material : draw.Materials)
                translated.Slots.push_back(Material(material));
            // The owner is the index in scene.Draws, not in out.Meshes. If draw 1 of three has no
            // mesh, the two results report owners 0 and 2, which still lead back to the right
            // draws.
            translated.OwnerId = i;
            out.Meshes.push_back(std::move(translated));
        }
        return out;
    }

    // Joins the indices of all sections into one array and records each section's range in it.
    // Without vertices the result is empty, and Upload turns it down.
    RenderMeshData TranslateMesh(const FRenderMesh& mesh)
    {
        RenderMeshData out;
        if (!mesh.Vertices)
            return out;
        out.Positions.reserve(static_cast<size_t>(mesh.VertexCount) * 3);
        out.Normals.reserve(static_cast<size_t>(mesh.VertexCount) * 3);
        for (std::uint32_t i = 0; i < mesh.VertexCount; ++i)
        {
            const FRenderVertex& v = mesh.Vertices[i];
            out.Positions.insert(out.Positions.end(), std::begin(v.Position), std::end(v.Position));
            out.Normals.insert(out.Normals.end(), std::begin(v.Normal), std::end(v.Normal));
        }
        for (const FRenderSection& section : mesh.Sections)
        {
            const auto first = static_cast<std::uint32_t>(out.Indices.size());
            std::uint32_t kept = 0;
            for (std::uint32_t i = 0; section.Indices && i < section.IndexCount; ++i)
            {
                // An index past the vertices would read outside the buffer on the GPU.
                if (section.Indices[i] < mesh.VertexCount)
                {
                    out.Indices.push_back(section.Indices[i]);
                    ++kept;
                }
            }
            // Cuts an incomplete triangle off the end: 8 kept indices become 6. The resize below
            // drops the same tail, so the next section starts right after this range.
            kept -= kept % 3;
            out.Indices.resize(first + kept);
            // A section with nothing left is still recorded, because DrawMesh pairs sections and
            // materials by position; leaving it out would shift every later material.
            out.Sections.push_back({first, kept});
        }
        return out;
    }

    // Items keep their order. The pixel pointer is passed on without copying the image, and the
    // pixels are promised only for the duration of the call, so the result should not outlive it.
    std::vector<CanvasItem> TranslateCanvas(const FCanvasFrame& canvas, int basePixelSize)
    {
        std::vector<CanvasItem> out;
        out.reserve(canvas.Items.size());
        for (const FCanvasItem& in : canvas.Items)
        {
            CanvasItem item;
            item.Type = KindOf(in.Kind);
            item.Color = {in.Color[0], in.Color[1], in.Color[2], in.Color[3]};
            item.X = in.X;
            item.Y = in.Y;
            item.W = in.W;
            item.H = in.H;
            // For a line, W and H hold the end point instead of a size, so they are stored under
            // both meanings and the kind decides which applies.
            item.X1 = in.W;
            item.Y1 = in.H;
            item.Thickness = in.Thickness;
            if (item.Type == CanvasItem::Kind::Text)
            {
                item.Text = DecodeUtf8(in.Text);
                // Scale is relative to the size the glyphs were made at: 30 pixels over a base of
                // 20 gives 1.5. A base of zero or less is replaced by 20, which avoids dividing by
                // zero.
                item.Scale = in.PixelSize / static_cast<float>(basePixelSize > 0 ? basePixelSize : 20);
            }
            item.TextureId = in.TextureId;
            item.TextureRevision = in.TextureRevision;
            item.TexturePixels = in.TexturePixels;
            item.TextureWidth = in.TextureWidth;
            item.TextureHeight = in.TextureHeight;
            item.U = in.U;
            item.V = in.V;
            item.UL = in.UL;
            item.VL = in.VL;
            item.Translucent = in.bTranslucent;
            out.push_back(std::move(item));
        }
        return out;
    }
}
