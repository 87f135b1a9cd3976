/*
 * Replays a draw list as SDL geometry, either to the window or into a texture whose pixels are
 * read back. Present and Render share Submit, which draws to whichever target is current, so
 * Render switches the target first and restores the screen on leaving. The renderer and its
 * textures use one blend mode, made for premultiplied colours.
 */
#include "Engine/Platform/Desktop/AcceleratedGraphics.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Platform/DrawList.h"

namespace Nalvo::Engine {

namespace {

static_assert(sizeof(Tint) == sizeof(SDL_Color), "SDL reads the tints of vertices in place");

// The source is added unscaled, as its colour already holds its opacity. Half-opaque white,
// 0x80808080, gives 128 over black; ordinary alpha blending would multiply again and give 64.
SDL_BlendMode PremultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

class CardTexture final : public ITexture {
public:
    CardTexture(SDL_Renderer* renderer, glm::ivec2 size, SDL_TextureAccess access)
        : m_texture(SDL_CreateTexture(renderer, Sdl::PixelFormat, access, size.x, size.y)), m_size(size) {
        if (!m_texture) Sdl::Fail("Could not create a texture");
        SDL_SetTextureBlendMode(Get(), PremultipliedBlending());
        SDL_SetTextureScaleMode(Get(), SDL_ScaleModeLinear);
    }

    glm::ivec2 Size() const override { return m_size; }

    void Write(glm::ivec2 topLeft, const Bitmap& pixels) override {
        const SDL_Rect area{topLeft.x, topLeft.y, pixels.Size().x, pixels.Size().y};
        if (SDL_UpdateTexture(Get(), &area, pixels.Row(0), Sdl::PitchOf(pixels)) != 0) {
            Sdl::Fail("Could not write to a texture");
        }
    }

    /// Reading back would stall the card, and its memory is not the game's to save.
    std::optional<Bitmap> Read(glm::ivec2, glm::ivec2) const override { return std::nullopt; }

    SDL_Texture* Get() const { return m_texture.get(); }

private:
    Sdl::Handle<SDL_Texture, SDL_DestroyTexture> m_texture;
    glm::ivec2 m_size;
};

}  // namespace

std::unique_ptr<AcceleratedGraphics> AcceleratedGraphics::TryCreate(SDL_Window& window) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    RendererHandle renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // A renderer that refuses the custom blend mode is given up too, and its handle destroys it on
    // return.
    if (!renderer || SDL_SetRenderDrawBlendMode(renderer.get(), PremultipliedBlending()) != 0) return nullptr;
    return std::make_unique<AcceleratedGraphics>(std::move(renderer));
}

std::unique_ptr<ITexture> AcceleratedGraphics::CreateTexture(glm::ivec2 size) {
    return std::make_unique<CardTexture>(m_renderer.get(), size, SDL_TEXTUREACCESS_STATIC);
}

void AcceleratedGraphics::Present(const DrawList& list) {
    Submit(list);
    SDL_RenderPresent(m_renderer.get());
}

Bitmap AcceleratedGraphics::Render(const DrawList& list) {
    SDL_Renderer* const renderer = m_renderer.get();
    const CardTexture target(renderer, list.Size(), SDL_TEXTUREACCESS_TARGET);
    if (SDL_SetRenderTarget(renderer, target.Get()) != 0) Sdl::Fail("Could not draw into a texture");
    // Declared after the texture, so it runs before the texture is destroyed, also when an error
    // is raised below.
    const ScopeExit backToScreen([renderer] { SDL_SetRenderTarget(renderer, nullptr); });

    Submit(list);
    Bitmap picture(list.Size());
    // This reads the current target, so it has to come before the screen is restored.
    if (SDL_RenderReadPixels(renderer, nullptr, Sdl::PixelFormat, picture.Row(0), Sdl::PitchOf(picture)) != 0) {
        Sdl::Fail("Could not read a texture");
    }
    return picture;
}

void AcceleratedGraphics::Submit(const DrawList& list) {
    SDL_Renderer* const renderer = m_renderer.get();
    const Tint background = list.Background();
    SDL_SetRenderDrawColor(renderer, background.R, background.G, background.B, background.A);
    SDL_RenderClear(renderer);

    const std::span<const Vertex> vertices = list.Vertices();
    for (const DrawList::Batch& batch : list.Batches()) {
        // Both edges are rounded and the size follows from them, so clips that share an edge still
        // meet: 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
        const glm::ivec2 corner(glm::round(batch.Clip.Min));
        const glm::ivec2 size = glm::ivec2(glm::round(batch.Clip.Max)) - corner;
        const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
        if (SDL_RectEmpty(&clip)) continue;
        SDL_RenderSetClipRect(renderer, &clip);

        const Vertex& first = vertices.front();
        const std::span<const std::uint32_t> indices = list.IndicesOf(batch);
        // SDL steps through the interleaved vertices by the size of a whole Vertex. Indices count
        // from the start of the list's vertices, so each batch passes them all. The cast is
        // unchecked: a batch's texture has to be a CardTexture.
        SDL_RenderGeometryRaw(renderer, static_cast<const CardTexture*>(batch.Texture)->Get(), &first.Position.x,
                              sizeof first, reinterpret_cast<const SDL_Color*>(&first.Color), sizeof first, &first.Uv.x,
                              sizeof first, static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), sizeof indices.front());
    }
    // The clip is the renderer's state and would otherwise outlast this list.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace Nalvo::Engine
