#include "Engine/Rendering/RenderSystem.h"

#include "Engine/Platform/Font.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Painter.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Scene/World.h"

namespace Nalvo::Engine {

namespace {

IGraphicsDevice& Graphics() {
    return Platform::Current().Display().Graphics();
}

}  // namespace

RenderSystem::RenderSystem()
    : m_fonts(std::make_unique<Fonts>()), m_pictures(std::make_unique<PictureCache>(Graphics(), *m_fonts)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Draw() {
    if (Platform::Current().IsVisible()) Graphics().Present(BuildScreen());
}

Bitmap RenderSystem::Screenshot() {
    return Graphics().Render(BuildScreen());
}

Bitmap RenderSystem::Render(const View& view) {
    BuildWorld(view);
    return Graphics().Render(m_list);
}

const DrawList& RenderSystem::BuildScreen() {
    BuildWorld(Camera::ScreenView());
    RunGuarded([this] { OnDrawOverlay(m_list); });
    return m_list;
}

std::span<const DrawItem> RenderSystem::RenderersInOrder() {
    return m_order.Sort(World::Current().Root());
}

void RenderSystem::BuildWorld(const View& view) {
    m_pictures->BeginDrawing(Platform::Current().Display().Size());
    m_list.Restart(view.PixelSize, view.Background);
    Painter painter(m_list, *m_pictures, view);
    for (const DrawItem& item : RenderersInOrder()) RunGuarded([&] { painter.Paint(item); });
}

}  // namespace Nalvo::Engine
