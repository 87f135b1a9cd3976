#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "Engine/Core/Event.h"
#include "Engine/Core/Service.h"
#include "Engine/Platform/Bitmap.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Rendering/DrawOrder.h"
#include "Engine/Rendering/View.h"

namespace Nalvo::Engine {

class Fonts;
class PictureCache;

/// Draws the world. Drawing changes nothing in the game, which runs the same whether or not it is ever drawn.
class RenderSystem : public Service<RenderSystem> {
public:
    RenderSystem();
    ~RenderSystem();

    /// Raised when the main camera has been set to show something else.
    Event<> OnViewChanged;

    /// Raised once the world is in the screen's draw list, for tools that draw above everything.
    Event<DrawList&> OnDrawOverlay;

    /// How long a frame may spend rasterising glyphs that it needs for the first time; sprites are made on other
    /// threads meanwhile. A picture that is left waiting is not shown: the last whole one stays on the screen until the
    /// rest are ready.
    static constexpr std::chrono::milliseconds RasterisingPerFrame{4};

    /// Shows this frame, if anyone could see it.
    void Draw();

    /// Where the last frame was not shown because its picture waited for sprites, and they are done, tries again to
    /// show it. Returns whether it still waits.
    bool ShowOnceWhole();

    /// The screen as it would look now.
    Bitmap Screenshot();

    /// The world as another camera sees it.
    Bitmap Render(const View& view);

    /// This frame as triangles; good until the next drawing.
    const DrawList& BuildScreen();

    /// This frame as Draw builds it, within a frame's time for rasterising: none while the picture waits.
    const DrawList* BuildFrame();

    /// The running renderers from back to front, without drawing them; good until the scene changes.
    std::span<const DrawItem> RenderersInOrder();

    Fonts& GetFonts() { return *m_fonts; }
    const PictureCache& Pictures() const { return *m_pictures; }

private:
    void BuildWorld(const View& view, bool isWithinAFrame = false);
    void BuildScreenList(bool isWithinAFrame);

    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<PictureCache> m_pictures;
    DrawOrder m_order;
    DrawList m_list;
    std::optional<std::chrono::steady_clock::time_point> m_waitingSince;  ///< of the picture on the screen
    bool m_isDrawingAgain = false;  ///< the frame that waited, once its pictures are done
};

}  // namespace Nalvo::Engine
