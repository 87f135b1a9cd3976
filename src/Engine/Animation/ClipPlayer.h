#pragma once

#include <string>
#include <string_view>

#include "Engine/Animation/ClipTrack.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"

namespace Nalvo::Engine {

/// What the two players share: clips by name, which are checked at load against the objects that they pose.
class ClipPlayer : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    bool HasClip(std::string_view name) const { return static_cast<bool>(FindClip(name)); }

protected:
    Ref<Clip> FindClip(std::string_view name) const;

    /// The clip of that name. Code that asks for one that was never authored gets an error that names both.
    Ref<Clip> GetClip(std::string_view name) const;

    const std::string& DefaultClip() const { return m_defaultClip; }

private:
    OrderedMap<std::string, Ref<Clip>> m_clips;
    std::string m_defaultClip;
};

}  // namespace Nalvo::Engine
