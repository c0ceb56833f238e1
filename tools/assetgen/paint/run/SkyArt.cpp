#include "SkyArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "Rng.h"
#include "RunShapes.h"

namespace assetgen::art::run {

using namespace palette;

namespace {

/// Lobes hanging under a ceiling slab: `count` lobes evenly over one period with a little
/// jitter, each reaching down to between bottomMin and bottomMax.
std::vector<Puff> hangingLobes(Rng& rng, double period, int count, double rMin, double rMax,
                               double bottomMin, double bottomMax) {
    std::vector<Puff> puffs;
    const double step = period / count;
    for (int i = 0; i < count; ++i) {
        const bool big = i % 2 == 0;
        const double r =
            big ? rng.range((rMin + rMax) / 2, rMax) : rng.range(rMin, (rMin + rMax) / 2);
        const double bottom = big ? rng.range((bottomMin + bottomMax) / 2, bottomMax)
                                  : rng.range(bottomMin, (bottomMin + bottomMax) / 2);
        puffs.push_back({(i + rng.range(-0.2, 0.2)) * step, bottom - r, r, false});
    }
    return puffs;
}

/// Lobes standing on a floor slab, their tops between topMin and topMax.
std::vector<Puff> standingLobes(Rng& rng, double period, int count, double rMin, double rMax,
                                double topMin, double topMax, double phase) {
    std::vector<Puff> puffs;
    const double step = period / count;
    for (int i = 0; i < count; ++i) {
        const bool big = i % 2 == 0;
        const double r =
            big ? rng.range((rMin + rMax) / 2, rMax) : rng.range(rMin, (rMin + rMax) / 2);
        const double top = big ? rng.range(topMin, (topMin + topMax) / 2)
                               : rng.range((topMin + topMax) / 2, topMax);
        puffs.push_back({(i + phase + rng.range(-0.2, 0.2)) * step, top + r, r, big});
    }
    return puffs;
}

/// A soft stratus layer spanning the sky: a lit upper edge and a pink body fading to its base.
struct Stratus {
    double top;
    double bottom;
    double strength;  ///< how far the body leans to the layer's pink, 0..1
};

constexpr Stratus kStratus[] = {{64, 80, 0.30}, {136, 158, 0.42}, {196, 226, 0.55}};
/// The brightest line of the sky, where the haze meets the floor clouds.
constexpr double kHorizon = 252.0;
constexpr double kSkyHeight = 320.0;
/// The sky is laid in flat bands about this high, in points...
constexpr double kBand = 16.0;
/// ...each stepping in from the one above over this many points of alternate rows.
constexpr double kStep = 4.0;

Color baseSky(double y) {
    struct Key {
        double at;
        Color color;
    };
    const Key keys[] = {{0.0, skyTop.mix(pinkLight, 0.3)},
                        {0.45, skyTop.mix(skyHorizon, 0.5)},
                        {0.78, skyHorizon},
                        {1.0, skyHorizon.mix(skyBlueHint, 0.6)}};
    const double t = std::clamp(y / kSkyHeight, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(keys); ++i) {
        if (t <= keys[i].at) {
            const double u = (t - keys[i - 1].at) / (keys[i].at - keys[i - 1].at);
            return keys[i - 1].color.mix(keys[i].color, u);
        }
    }
    return keys[std::size(keys) - 1].color;
}

/// The sky before it is laid in bands: the gradient, the haze brightening towards the
/// horizon, the stratus bodies.
Color smoothSky(double y) {
    Color color = baseSky(y);
    const double glow = std::exp(-std::pow((y - kHorizon) / 22.0, 2));
    color = color.mix(white, 0.55 * glow);
    for (const Stratus& s : kStratus) {
        if (y >= s.top && y < s.bottom) {
            const double depth = (y - s.top) / (s.bottom - s.top);
            return color.mix(pinkLight, s.strength).mix(color, 0.55 * depth);
        }
    }
    return color;
}

/// Where the flat bands begin: every kBand points, and at each stratus layer's edges.
const std::vector<double>& bandTops() {
    static const std::vector<double> tops = [] {
        std::vector<double> layerEdges;
        for (const Stratus& s : kStratus) {
            layerEdges.push_back(s.top);
            layerEdges.push_back(s.top + 1.0);  // under the lit edge
            layerEdges.push_back((s.top + s.bottom) / 2.0);
            layerEdges.push_back(s.bottom);
        }
        std::vector<double> all = layerEdges;
        for (double y = 0.0; y < kSkyHeight; y += kBand) {
            const bool clear = std::none_of(layerEdges.begin(), layerEdges.end(),
                                            [y](double e) { return std::abs(e - y) < 6.0; });
            if (clear) {
                all.push_back(y);
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    }();
    return tops;
}

bool isLitEdge(double top) {
    return std::any_of(std::begin(kStratus), std::end(kStratus),
                       [top](const Stratus& s) { return s.top == top; });
}

/// The colour of the band that begins at `tops[i]`.
Color bandColor(std::size_t i) {
    const std::vector<double>& tops = bandTops();
    const double top = tops[i];
    const double bottom = i + 1 < tops.size() ? tops[i + 1] : kSkyHeight;
    const Color flat = smoothSky((top + bottom) / 2.0);
    return isLitEdge(top) ? smoothSky(top + 1.5).mix(white, 0.6) : flat;
}

/// The colour of the sky's row at `y` points: flat bands, each stepping in from the one
/// above in alternate point rows; one colour a row, so the picture stretches sideways to any
/// width unchanged and the renderer fills it in few, tall runs.
Color skyRow(double y) {
    const std::vector<double>& tops = bandTops();
    std::size_t i = 0;
    while (i + 1 < tops.size() && tops[i + 1] <= y) {
        ++i;
    }
    const Color flat = bandColor(i);
    if (i == 0 || isLitEdge(tops[i]) || isLitEdge(tops[i - 1]) || y >= tops[i] + kStep) {
        return flat;
    }
    const int pointRow = static_cast<int>(std::floor(y - tops[i]));
    return pointRow % 2 == 0 ? bandColor(i - 1) : flat;
}

}  // namespace

void paintSkyBackdrop(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const int scale = c.pixelsPerPoint();
    for (int row = 0; row < static_cast<int>(h) * scale; ++row) {
        const double top = static_cast<double>(row) / scale;
        cairo_rectangle(c.cr(), 0, top, w, 1.0 / scale);
        c.fill(skyRow(top + 0.5 / scale));
    }
}

void paintPinkCeilingNear(Canvas& c) {
    const double period = stripPeriod(c.width());
    Rng rng("pinksOfSky_topCloud1");
    const auto puffs =
        withValleyLobes(hangingLobes(rng, period, 24, 7.5, 11.5, 15.0, 21.5), period, -2.5, 0.7);
    CloudStyle st;
    st.lightTop = pinkLight.lighter(0.3);
    st.lightBottom = pinkLight.mix(pinkMid, 0.12);
    st.gradTop = 0;
    st.gradBottom = 22;
    st.shade = pinkMid.mix(pinkLight, 0.25);
    st.gloss = white.withAlpha(0);
    st.period = period;
    auto slabs = lobeStems(puffs, -10);
    slabs.push_back({-4, -10, c.width() + 8, 14});
    paintCloud(c, puffs, slabs, st);
}

void paintPinkCeilingFar(Canvas& c) {
    const double period = stripPeriod(c.width());
    Rng rng("pinksOfSky_topCloud2");
    const auto puffs =
        withValleyLobes(hangingLobes(rng, period, 17, 9.0, 14.0, 23.0, 30.0), period, -3.0, 0.7);
    CloudStyle st;
    st.lightTop = pinkLight.mix(pinkMid, 0.2);
    st.lightBottom = pinkLight.mix(pinkMid, 0.45);
    st.gradTop = 0;
    st.gradBottom = 30;
    st.shade = pinkMid.mix(pinkStrong, 0.2);
    st.outline = plum.withAlpha(0.45);
    st.gloss = white.withAlpha(0);
    st.period = period;
    auto slabs = lobeStems(puffs, -10);
    slabs.push_back({-4, -10, c.width() + 8, 19});
    paintCloud(c, puffs, slabs, st);
}

void paintPinkFloor(Canvas& c) {
    const double period = stripPeriod(c.width());
    const double w = c.width();
    Rng rng("pinksOfSky_bottomCloud");
    // Back bank: deeper pink, higher lobes.
    CloudStyle back;
    back.lightTop = pinkLight.lighter(0.1);
    back.lightBottom = pinkLight.mix(pinkMid, 0.35);
    back.gradTop = 4;
    back.gradBottom = 40;
    back.shade = pinkMid.mix(pinkLight, 0.3);
    back.gloss = white.withAlpha(0.45);
    back.period = period;
    const auto backLobes = withValleyLobes(
        standingLobes(rng, period, 14, 12.0, 18.0, 3.0, 12.0, 0.0), period, 3.5, 0.75);
    auto backSlabs = lobeStems(backLobes, c.height() + 10);
    backSlabs.push_back({-4, 27, w + 8, 40});
    paintCloud(c, backLobes, backSlabs, back);
    // Front bank: nearly white on top, pink underneath.
    CloudStyle front;
    front.lightTop = white;
    front.lightBottom = pinkLight.lighter(0.2);
    front.gradTop = 14;
    front.gradBottom = 48;
    front.shade = pinkLight.mix(pinkMid, 0.35);
    front.gloss = white.withAlpha(0.9);
    front.period = period;
    const auto frontLobes = withValleyLobes(
        standingLobes(rng, period, 18, 10.0, 14.0, 14.0, 23.0, 0.5), period, 3.0, 0.75);
    auto frontSlabs = lobeStems(frontLobes, c.height() + 10);
    frontSlabs.push_back({-4, 35, w + 8, 30});
    paintCloud(c, frontLobes, frontSlabs, front);
}

void paintDriftCloud(Canvas& c, bool pink) {
    const std::vector<Puff> puffs{
        {13, 33, 8, false},  {26, 24, 12, true}, {44, 18, 15, true},
        {60, 25, 11, false}, {67, 33, 8, false},
    };
    const std::vector<Slab> slabs{{13, 28, 54, 13}};
    CloudStyle st;
    if (pink) {
        st.lightTop = pinkLight.lighter(0.5);
        st.lightBottom = pinkLight.mix(pinkMid, 0.1);
        st.shade = pinkMid.mix(pinkLight, 0.35);
    } else {
        st.lightTop = white;
        st.lightBottom = white.mix(skyBlueHint, 0.45);
        st.shade = skyBlueHint.mix(pinkLight, 0.35).darker(0.12);
    }
    st.gradTop = 3;
    st.gradBottom = 41;
    st.lightDx = -2.0;
    st.lightDy = -2.6;
    st.lightShrink = 1.0;
    st.gloss = white.withAlpha(0.85);
    paintCloud(c, puffs, slabs, st);
}

}  // namespace assetgen::art::run
