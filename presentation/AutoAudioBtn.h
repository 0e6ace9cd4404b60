#pragma once
// A button that clicks: each tap of the Button on the same object plays
// AudioClipPath on the effects channel. A press alone plays nothing.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"

#include <string>

namespace bc {

class AutoAudioBtn : public Component {
public:
    static void Describe(TypeInfo<AutoAudioBtn>& t);

    std::string AudioClipPath = "Audio/btndown";

    void OnEnable() override;
    void OnDisable() override;
    // What a tap does.
    void OnPointerClick();

private:
    Weak<Button> button_;
    int listener_ = 0;
};

} // namespace bc
