/*
 * Paints draw lists in main memory, either into the screen's own rows and then shown, or into a
 * new bitmap that needs no screen.
 */
#include "Engine/Platform/Software/SoftwareGraphics.h"

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/Software/Rasterizer.h"
#include "Engine/Platform/Software/SoftwareTexture.h"

namespace Nalvo::Engine {

std::unique_ptr<ITexture> SoftwareGraphics::CreateTexture(glm::ivec2 size) {
    return std::make_unique<SoftwareTexture>(size);
}

void SoftwareGraphics::Present(const DrawList& list) {
    if (!m_screen) return;
    // Asked for anew each frame, since HoldLastFrame describes only the rows returned with it.
    const ISoftwareScreen::Pixels pixels = m_screen->PixelsFor(list.Size());
    m_painter.Paint(list, pixels.Rows, pixels.HoldLastFrame);
    m_screen->Show();
}

Bitmap SoftwareGraphics::Render(const DrawList& list) {
    Bitmap picture(list.Size());
    Rasterize(list, picture, &m_occlusion);
    return picture;
}

}  // namespace Nalvo::Engine
