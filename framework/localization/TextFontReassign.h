#pragma once
// Gives its label the current language's font when its object first becomes
// active: the font the process-wide provider onFontReq hands out for
// `fontPath` when a provider is set, else the font loaded through LResources
// from `fontPath`. A font that cannot be found leaves the label's font as it
// was (logged).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Assets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bc {

class TextFontReassign : public Component {
public:
    using FontProvider = std::function<std::shared_ptr<const Font>(std::string_view fontPath)>;

    std::string fontPath;
    static FontProvider onFontReq;

    static void Describe(TypeInfo<TextFontReassign>& t);

    void Awake() override;
};

} // namespace bc
