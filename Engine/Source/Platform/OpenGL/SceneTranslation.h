#pragma once

#include "OpenGL/RenderScene.h"
#include "PlatformInterface.h"

#include <vector>

namespace Tervalon::Platform
{
    // The renderer's sky light: ambient = intensity × colour × this.
    inline constexpr float SkyAmbientScale = 0.35f;
    // A scene without a sky light still shows its shadowed faces faintly.
    inline constexpr float AmbientFloor = 0.02f;

    // The engine's scene description in the renderer's terms. Draw i reports owner i, and
    // mesh data is left for the caller to attach (it is read only for new meshes).
    RenderScene TranslateScene(const FRenderScene& scene, double timeSeconds);
    RenderMeshData TranslateMesh(const FRenderMesh& mesh);
    std::vector<CanvasItem> TranslateCanvas(const FCanvasFrame& canvas, int basePixelSize);
}
