#pragma once
// The part of a Filled image that shows, as a triangle fan in the unit square
// of the image's rectangle: (0, 0) its lower-left corner, (1, 1) its
// upper-right, y up. points[0] is the fan's hub; the triangles are
// (0, i, i + 1). The same coordinates serve as texture coordinates (v = 1 − y),
// so a sprite is cut, never squeezed.
//
// Radial fills turn through an angle in proportion to the fill amount,
// measured in the unit square, so the sweep stretches with the rectangle and
// a countdown ring on a square reads like a clock hand. By symmetry a
// Radial360 fill at each eighth (a quarter, a half, ...), a Radial180 fill at
// a half and a Radial90 fill at a half show exactly that share of the area;
// in between the share is close but not equal. Hubs and start directions
// per origin:
//   Radial90   hub at the corner of the origin (bottom-left, top-left,
//              top-right, bottom-right); clockwise starts along the edge
//              that comes first clockwise (bottom-left: the left edge, up)
//   Radial180  hub at the middle of the origin's edge (bottom, left, top,
//              right); sweeps the half facing away from it
//   Radial360  hub at the centre; starts towards the origin's edge (bottom,
//              right, top, left)

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <vector>

namespace bc {

struct FillFan {
    std::vector<Vector2> points; // empty: nothing shows
};

// amount is taken in 0..1; origin as Image::ResolvedFillOrigin gives it.
[[nodiscard]] FillFan FillShape(Image::FillMethod method, int origin, bool clockwise, float amount);
// The area of a fan, in units of the unit square.
[[nodiscard]] float FanArea(const FillFan& fan);

} // namespace bc
