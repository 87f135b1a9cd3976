#include "Engine/Rendering/RenderSystem.h"

#include "Engine/Core/ScopeExit.h"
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

/// The renderers lie all over the heap, and on a large board a frame would mostly wait for memory. Asking for those a
/// few places ahead lets the waits overlap.
constexpr std::size_t PrefetchAhead = 8;

void Prefetch(const DrawItem& item) {
    const auto* const renderer = reinterpret_cast<const char*>(item.Source);
    __builtin_prefetch(renderer);
    __builtin_prefetch(renderer + 64);
    __builtin_prefetch(renderer + 128);
    item.Object->PrefetchWorldTransform();
}

}  // namespace

RenderSystem::RenderSystem()
    : m_fonts(std::make_unique<Fonts>()), m_pictures(std::make_unique<PictureCache>(Graphics(), *m_fonts)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Draw() {
    if (!Platform::Current().IsVisible()) return;
    if (const DrawList* list = BuildFrame()) Graphics().Present(*list);
}

bool RenderSystem::ShowOnceWhole() {
    // Only once all are done, since each try builds the whole list again.
    if (!m_waitingSince) return false;
    if (m_pictures->IsRasterising()) return true;
    // Ahead of the list, so that the time it has for glyphs is not spent on the atlas.
    m_pictures->KeepFinishedPictures();
    // As the frame drew it, so that what moved in it is drawn as moving, from the same pictures.
    m_isDrawingAgain = true;
    {
        const ScopeExit drawnAgain([this] { m_isDrawingAgain = false; });
        Draw();
    }
    return m_waitingSince.has_value();
}

Bitmap RenderSystem::Screenshot() {
    return Graphics().Render(BuildScreen());
}

Bitmap RenderSystem::Render(const View& view) {
    BuildWorld(view);
    return Graphics().Render(m_list);
}

const DrawList& RenderSystem::BuildScreen() {
    BuildScreenList(false);
    return m_list;
}

const DrawList* RenderSystem::BuildFrame() {
    // However much is new, a picture waits no longer than a few frames of a shown game. That is counted in time rather
    // than in frames, so that frames which come faster, as without a window, do not end the wait before its time.
    constexpr auto MostTimeLeftWaiting = 8 * std::chrono::milliseconds(1s) / 60;

    const auto now = std::chrono::steady_clock::now();
    BuildScreenList(!m_waitingSince || now - *m_waitingSince < MostTimeLeftWaiting);
    if (!m_pictures->HasLeftOut()) {
        m_waitingSince.reset();
        return &m_list;
    }
    if (!m_waitingSince) m_waitingSince = now;
    return nullptr;
}

std::span<const DrawItem> RenderSystem::RenderersInOrder() {
    return m_order.Sort(World::Current().Root());
}

void RenderSystem::BuildScreenList(bool isWithinAFrame) {
    BuildWorld(Camera::ScreenView(), isWithinAFrame);
    RunGuarded([this] { OnDrawOverlay(m_list); });
}

void RenderSystem::BuildWorld(const View& view, bool isWithinAFrame) {
    const auto start = PictureCache::Clock::now();
    m_pictures->BeginDrawing(Platform::Current().Display().Size(),
                             isWithinAFrame ? std::optional(start + RasterisingPerFrame) : std::nullopt);
    m_list.Restart(view.PixelSize, view.Background);
    Painter painter(m_list, *m_pictures, view, m_isDrawingAgain);
    const std::span<const DrawItem> items = RenderersInOrder();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + PrefetchAhead < items.size()) Prefetch(items[i + PrefetchAhead]);
        RunGuarded([&] { painter.Paint(items[i]); });
    }
}

}  // namespace Nalvo::Engine
