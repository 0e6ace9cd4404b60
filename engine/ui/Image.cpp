/*
 * Registers the image's fields and keeps its fill amount and origin in range for whoever draws it.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace bc {

void Image::Describe(TypeInfo<Image>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite);
    // "type" names the component itself in scene files, so the image type goes by another key.
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    // Goes through the setter, so a value from content is clamped like one from code.
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    t.Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float value) {
    // NaN would pass both comparisons below unchanged.
    if (std::isnan(value)) value = 0.0f;
    fillAmount_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

int Image::ResolvedFillOrigin() const {
    const int count = (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) ? 2 : 4;
    // The remainder keeps the sign of fillOrigin: with four origins -1 gives -1, then 3; with two,
    // 5 gives 1.
    const int r = fillOrigin % count;
    return r < 0 ? r + count : r;
}

} // namespace bc
