#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tervalon::Platform
{
    using Vec3f = std::array<float, 3>;
    using Vec4f = std::array<float, 4>;
    // Column-major 4x4, world units (cm) in engine axes: X forward, Y right, Z up.
    using Mat4f = std::array<float, 16>;

    // Mesh data as the renderer uploads it once per mesh id: one triangle list, split
    // into sections by material slot.
    struct RenderMeshData
    {
        std::vector<float> Positions; // x y z per vertex
        std::vector<float> Normals;   // x y z per vertex
        std::vector<std::uint32_t> Indices;
        struct Section
        {
            std::uint32_t FirstIndex = 0;
            std::uint32_t IndexCount = 0;
        };
        std::vector<Section> Sections; // one per material slot, in slot order
    };

    struct RenderMaterial
    {
        Vec3f BaseColor{0.7f, 0.7f, 0.7f}; // linear
        Vec3f Emissive{0, 0, 0};
        float Opacity = 1;
        float Roughness = 0.6f; // 1 is fully matte; smoother surfaces show a sun highlight
        bool Unlit = false;
    };

    struct RenderMeshDraw
    {
        std::uint64_t MeshId = 0;             // stable for the mesh's lifetime
        const RenderMeshData* Mesh = nullptr; // read only when the id is new to the renderer
        Mat4f World{};
        std::vector<RenderMaterial> Slots;    // missing slots render light grey
        std::uint64_t OwnerId = 0;            // reported back when drawn on screen
    };

    struct RenderCamera
    {
        Vec3f Location{0, 0, 0};
        Vec3f Forward{1, 0, 0};
        Vec3f Right{0, 1, 0};
        Vec3f Up{0, 0, 1};
        float HorizontalFovDegrees = 90;
    };

    struct RenderLighting
    {
        bool HasSun = false;
        Vec3f SunDirection{0, 0, -1}; // the way the light travels
        Vec3f SunColor{1, 1, 1};      // linear colour × intensity, already in renderer scale
        Vec3f Ambient{0.2f, 0.2f, 0.2f};

        bool FogVisible = false;
        float FogDensity = 0;    // per 1000 units, like the fog component's own setting
        float FogMaxOpacity = 1;
        float FogStartDistance = 0;
        float FogHeight = 0;     // world Z of the fog component
        float FogHeightFalloff = 0.2f; // per 1000 units of height
        Vec3f FogColor{0.45f, 0.5f, 0.55f};

        bool ColorGainEnabled = false;
        Vec4f ColorGain{1, 1, 1, 1};
    };

    struct RenderEnvironment
    {
        Vec3f SkyColor{0.16f, 0.36f, 0.72f};
        Vec3f HorizonColor{0.62f, 0.74f, 0.86f};
        Vec3f WaterColor{0.02f, 0.11f, 0.16f};
        float WaterLevel = 0;
        bool HasWater = true;
    };

    struct RenderScene
    {
        RenderCamera Camera;
        RenderLighting Lighting;
        RenderEnvironment Environment;
        std::vector<RenderMeshDraw> Meshes;
        double TimeSeconds = 0; // animates the water
    };

    // What the HUD drew this frame, in canvas pixels (origin top left), linear colours.
    struct CanvasItem
    {
        enum class Kind
        {
            Text,
            Rect,
            Line,
            Texture
        };
        Kind Type = Kind::Rect;
        Vec4f Color{1, 1, 1, 1};
        float X = 0, Y = 0;    // text, rect and texture position; line start
        float W = 0, H = 0;    // rect and texture size
        float X1 = 0, Y1 = 0;  // line end
        float Thickness = 1;
        float Scale = 1;       // text scale
        std::u32string Text;
        // Texture items: the image in 8-bit RGBA rows top first, shared across frames.
        std::uint64_t TextureId = 0;       // unique per texture for the life of the process
        std::uint64_t TextureRevision = 0; // a new revision means new pixels
        int TextureWidth = 0, TextureHeight = 0;
        const std::uint8_t* TexturePixels = nullptr;
        float U = 0, V = 0, UL = 1, VL = 1;
        bool Translucent = true;
    };
}
