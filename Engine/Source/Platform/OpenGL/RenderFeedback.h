#pragma once

#include <cstddef>
#include <vector>

namespace Tervalon::Platform
{
    // What a renderer learned while drawing the last frame. The SDL renderer offers it next
    // to IRenderer (reach it with dynamic_cast); the engine marks the actors behind these
    // draws as rendered, so "recently rendered" means inside the view that was drawn.
    class IRenderFeedback
    {
    public:
        virtual ~IRenderFeedback() = default;
        // Indices into FRenderScene::Draws of the draws whose bounds touched the view.
        virtual const std::vector<std::size_t>& DrawsInView() const = 0;
    };
}
