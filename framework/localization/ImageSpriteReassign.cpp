/*
 * Swaps an image's sprite for the one LResources finds for the configured path. Awake does the
 * work once, using the fields that Describe registers by name. A missing Image or sprite is logged
 * and ends the step with nothing changed.
 */
#include "framework/localization/ImageSpriteReassign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/localization/LResources.h"
#include "framework/localization/SpriteNativeSize.h"

namespace bc {

void ImageSpriteReassign::Describe(TypeInfo<ImageSpriteReassign>& t) {
    t.Field("atlasPath", &ImageSpriteReassign::atlasPath);
    t.Field("spriteName", &ImageSpriteReassign::spriteName);
    t.Field("autoResize", &ImageSpriteReassign::autoResize);
}

void ImageSpriteReassign::Awake() {
    Image* image = gameObject()->GetComponent<Image>();
    if (image == nullptr) {
        Log::Error("ImageSpriteReassign on " + gameObject()->GetPath() + " has no Image");
        return;
    }
    const std::string path = atlasPath.empty() ? spriteName : atlasPath + "/" + spriteName;
    const std::shared_ptr<const Sprite> sprite = LResources::Load<Sprite>(path);
    if (sprite == nullptr) {
        Log::Error("ImageSpriteReassign on " + gameObject()->GetPath() + ": no sprite \"" + path +
                   "\" for the current language");
        return;
    }
    // The image receives the path of the loaded sprite, not the sprite object.
    image->sprite = sprite->path;
    if (!autoResize) return;
    // The size stays as it was when SpriteNativeSize gives no value.
    if (const std::optional<Vector2> size = SpriteNativeSize(*sprite))
        gameObject()->rectTransform.sizeDelta = *size;
}

} // namespace bc
