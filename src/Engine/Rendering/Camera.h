#pragma once

#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/View.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// An orthographic camera that looks along z from its object's position.
class Camera final : public Component {
public:
    /// The running camera that draws to the screen, if there is one.
    static Ref<Camera> Main() { return s_main; }

    /// What the screen shows: the main camera's view, or a plain one of the origin while there is no camera.
    static View ScreenView();

    void Describe(Fields& fields) override;
    void Validate() const override;

    /// Half the height of what it sees, in world units.
    float OrthographicSize() const { return m_orthographicSize; }

    // The canvases follow these two at once, and any other move of the camera by the end of the frame.
    void SetOrthographicSize(float size);
    void SetPosition(glm::vec3 position);

    /// The size of the screen, or of its target texture.
    glm::ivec2 PixelSize() const;
    View GetView() const;

    /// Screen points are pixels from the bottom left.
    glm::vec2 WorldToScreenPoint(glm::vec3 point) const { return GetView().WorldToScreen(point); }

    /// The point of the z = 0 plane under a pixel.
    glm::vec3 ScreenToWorldPoint(glm::vec2 point) const { return {GetView().ScreenToWorld(point), 0.0f}; }

    /// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    glm::vec2 WorldToViewportPoint(glm::vec3 point) const { return WorldToScreenPoint(point) / glm::vec2(PixelSize()); }

    const Ref<RenderTexture>& TargetTexture() const { return m_targetTexture; }

    /// Draws the world into its target texture now, whether it is enabled or not. It must have one.
    void Render() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void AnnounceView() const;

    static inline Ref<Camera> s_main;

    float m_orthographicSize = 5.0f;
    Color m_background = Colors::Black;
    Ref<RenderTexture> m_targetTexture;
};

}  // namespace Nalvo::Engine
