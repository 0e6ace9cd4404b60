#pragma once
// A sprite drawn in the object's rectangle, whole or partly filled (patience
// bars, countdown rings).

#include "engine/ui/Graphic.h"

#include <string>

namespace bc {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin per method:
    //   Horizontal  0 left, 1 right             Vertical   0 bottom, 1 top
    //   Radial90    0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
    //   Radial180   0 bottom, 1 left, 2 top, 3 right
    //   Radial360   0 bottom, 1 right, 2 top, 3 left

    std::string sprite; // resource path without extension ("Sprites/Ingredients/bun"); "" draws the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Describe(TypeInfo<Image>& t);

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN becomes 0 (a division by a zero duration must not
    // leave a bar in an undefined state).
    void SetFillAmount(float value);
    // fillOrigin brought into the range of the current method (content may
    // carry an origin meant for another method).
    [[nodiscard]] int ResolvedFillOrigin() const;

private:
    float fillAmount_ = 1.0f;
};

} // namespace bc
