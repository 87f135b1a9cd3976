/*
 * Builds a View from the owner's world position, the orthographic size and the size of the target
 * texture or screen. Enabling a camera that has no target texture makes it the main one, and
 * AnnounceView tells the render system of changes to that one alone.
 */
#include "Engine/Rendering/Camera.h"

#include "Engine/Platform/Platform.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Scene/Fields.h"

namespace Nalvo::Engine {

namespace {

constexpr float SmallestSize = 0.001f;

}  // namespace

View Camera::ScreenView() {
    return s_main ? s_main->GetView() : View{.PixelSize = Platform::Current().Display().Size()};
}

void Camera::Describe(Fields& fields) {
    fields("orthographicSize", m_orthographicSize);
    fields("background", m_background);
    fields("targetTexture", m_targetTexture);
}

void Camera::Validate() const {
    if (m_orthographicSize < SmallestSize) throw std::invalid_argument("orthographicSize must be above 0");
}

void Camera::SetOrthographicSize(float size) {
    // Written this way round so that NaN, which fails the comparison, also becomes SmallestSize.
    m_orthographicSize = size > SmallestSize ? size : SmallestSize;
    AnnounceView();
}

void Camera::SetPosition(glm::vec3 position) {
    Owner().SetPosition(position);
    AnnounceView();
}

glm::ivec2 Camera::PixelSize() const {
    return m_targetTexture ? m_targetTexture->Size() : Platform::Current().Display().Size();
}

View Camera::GetView() const {
    return {Owner().WorldTransform().Origin, m_orthographicSize, PixelSize(), m_background};
}

void Camera::Render() const {
    m_targetTexture->SetPixels(RenderSystem::Current().Render(GetView()));
}

void Camera::OnEnable() {
    if (!m_targetTexture) s_main = this;
    AnnounceView();
}

void Camera::OnDisable() {
    // Another camera may have become the main one since, and must not be cleared by this one.
    if (s_main.Get() == this) s_main = nullptr;
}

void Camera::AnnounceView() const {
    if (s_main.Get() == this) RenderSystem::Current().OnViewChanged();
}

}  // namespace Nalvo::Engine
