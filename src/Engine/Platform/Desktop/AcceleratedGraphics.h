#pragma once

#include "Engine/Platform/IDisplay.h"
#include "Engine/Platform/SdlHandles.h"

namespace Nalvo::Engine {

/// Draws with the graphics card, through SDL's renderer.
class AcceleratedGraphics final : public IGraphicsDevice {
public:
    using RendererHandle = Sdl::Handle<SDL_Renderer, SDL_DestroyRenderer>;

    /// None where SDL could only draw in software, which it does without filtering or premultiplied colours.
    static std::unique_ptr<AcceleratedGraphics> TryCreate(SDL_Window& window);

    explicit AcceleratedGraphics(RendererHandle renderer) : m_renderer(std::move(renderer)) {}

    std::unique_ptr<ITexture> CreateTexture(glm::ivec2 size) override;
    void Present(const DrawList& list) override;
    Bitmap Render(const DrawList& list) override;

private:
    void Submit(const DrawList& list);

    RendererHandle m_renderer;
};

}  // namespace Nalvo::Engine
