/*
 * Registers the outline's colour, distance and alpha setting, so content can set them by name.
 */
#include "engine/ui/Outline.h"

namespace bc {

void Outline::Describe(TypeInfo<Outline>& t) {
    t.Field("effectColor", &Outline::effectColor);
    t.Field("effectDistance", &Outline::effectDistance);
    t.Field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

} // namespace bc
