#pragma once
// Gives its image the current language's picture when its object first
// becomes active. An atlas is a folder of sprites: with `atlasPath` the
// sprite is <atlasPath>/<spriteName>, without it the sprite is <spriteName>,
// both loaded through LResources (the language folder; a patch wins). With
// `autoResize` the image then takes the picture's own size. A picture that
// cannot be found leaves the image as it was (logged).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace bc {

class ImageSpriteReassign : public Component {
public:
    std::string atlasPath;
    std::string spriteName;
    bool autoResize = false;

    static void Describe(TypeInfo<ImageSpriteReassign>& t);

    void Awake() override;
};

} // namespace bc
