/*
 * Cuts the unit square down to the part a fill amount shows. Straight fills give a box whose one
 * edge moves with the amount. Radial fills build a sector from a hub: where the start ray leaves
 * the square, the corners passed on the way, then where the end ray leaves. A full radial fill
 * returns the whole box, so the sector code is only given sweeps short of its full angle.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bc {

namespace {

constexpr double PI = std::numbers::pi;

FillFan Box(float x0, float y0, float x1, float y1) {
    return FillFan{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// Where a ray from the hub at the angle leaves the unit square.
Vector2 Exit(Vector2 hub, double angle) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    double t = 1e9;
    // The thresholds drop directions that are zero but for rounding. From the hub (1, 1) at −90°
    // the cosine is about 6e-17, and (1 − 1) / 6e-17 would give t = 0, ending the ray on the hub
    // itself.
    if (dx > 1e-12) t = std::min(t, (1.0 - hub.x) / dx);
    if (dx < -1e-12) t = std::min(t, -hub.x / dx);
    if (dy > 1e-12) t = std::min(t, (1.0 - hub.y) / dy);
    if (dy < -1e-12) t = std::min(t, -hub.y / dy);
    const auto x = std::clamp(static_cast<float>(hub.x + t * dx), 0.0f, 1.0f);
    const auto y = std::clamp(static_cast<float>(hub.y + t * dy), 0.0f, 1.0f);
    return {x, y};
}

// The sector of the unit square seen from the hub between the start angle and
// start + sweep (direction +1 counter-clockwise, −1 clockwise).
FillFan Sector(Vector2 hub, double start, double sweep, double direction) {
    FillFan fan;
    fan.points.push_back(hub);
    fan.points.push_back(Exit(hub, start));
    // The corners strictly inside the sweep, in sweep order, keep the outline
    // on the square's edges.
    struct Corner {
        double along;
        Vector2 p;
    };
    std::vector<Corner> corners;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        // A Radial90 hub is itself a corner, and has no direction from itself.
        if (corner == hub) continue;
        const double angle = std::atan2(corner.y - hub.y, corner.x - hub.x);
        // Angle travelled from the start to this corner. From (0, 0), clockwise from 90°, the
        // corner (1, 1) lies at 45°, so along is 45°. fmod keeps the sign of its input, hence the
        // added full turn for negatives.
        double along = std::fmod((angle - start) * direction, 2.0 * PI);
        if (along < 0.0) along += 2.0 * PI;
        // A corner on the first or last ray is already supplied by Exit; the margin keeps it from
        // appearing twice.
        if (along > 1e-9 && along < sweep - 1e-9) corners.push_back({along, corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& l, const Corner& r) { return l.along < r.along; });
    for (const Corner& c : corners)
        fan.points.push_back(c.p);
    fan.points.push_back(Exit(hub, start + direction * sweep));
    return fan;
}

} // namespace

FillFan FillShape(Image::FillMethod method, int origin, bool clockwise, float amount) {
    if (std::isnan(amount) || amount <= 0.0f) return {};
    const float f = std::min(amount, 1.0f);
    const double deg = PI / 180.0;
    const double dir = clockwise ? -1.0 : 1.0;
    switch (method) {
    case Image::FillMethod::Horizontal:
        return origin == 1 ? Box(1.0f - f, 0.0f, 1.0f, 1.0f) : Box(0.0f, 0.0f, f, 1.0f);
    case Image::FillMethod::Vertical:
        return origin == 1 ? Box(0.0f, 1.0f - f, 1.0f, 1.0f) : Box(0.0f, 0.0f, 1.0f, f);
    case Image::FillMethod::Radial90: {
        if (f >= 1.0f) return Box(0, 0, 1, 1);
        static const Vector2 hubs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Clockwise from the bottom-left corner starts straight up (90°);
        // each next origin turns the picture by a quarter clockwise.
        const double cw = 90.0 - 90.0 * origin;
        const double start = clockwise ? cw : cw - 90.0;
        // The mask keeps the index inside the table. The start angle needs none, since four
        // origins more is one full turn.
        return Sector(hubs[origin & 3], start * deg, 90.0 * f * deg, dir);
    }
    case Image::FillMethod::Radial180: {
        if (f >= 1.0f) return Box(0, 0, 1, 1);
        static const Vector2 hubs[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const double cw = 180.0 - 90.0 * origin;
        const double start = clockwise ? cw : cw - 180.0;
        return Sector(hubs[origin & 3], start * deg, 180.0 * f * deg, dir);
    }
    case Image::FillMethod::Radial360: {
        if (f >= 1.0f) return Box(0, 0, 1, 1);
        const double start = -90.0 + 90.0 * origin;
        return Sector({0.5f, 0.5f}, start * deg, 360.0 * f * deg, dir);
    }
    }
    return {};
}

float FanArea(const FillFan& fan) {
    double area = 0.0;
    for (std::size_t i = 1; i + 1 < fan.points.size(); ++i) {
        const Vector2 a = fan.points[0], b = fan.points[i], c = fan.points[i + 1];
        // Clockwise fans give negative cross products, so the absolute value is summed. A box
        // filled to 0.25 gives 0.125 + 0.125; an empty fan gives 0.
        area += 0.5 * std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    return static_cast<float>(area);
}

} // namespace bc
