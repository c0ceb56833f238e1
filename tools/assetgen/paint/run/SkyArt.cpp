#include "SkyArt.h"

#include <algorithm>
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

}  // namespace

void paintSkyBackdrop(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fillLinear(0, 0, 0, h,
                 {{0.0, skyTop.mix(pinkLight, 0.25)},
                  {0.45, skyTop.mix(skyHorizon, 0.55)},
                  {0.78, skyHorizon},
                  {1.0, skyHorizon.mix(skyBlueHint, 0.55)}});
    // Thin haze bands: lighter streaks across the whole width, so stretching cannot warp them.
    // Each band: centre y, height, strength.
    const double bands[3][3] = {{58, 26, 0.22}, {150, 34, 0.28}, {236, 40, 0.32}};
    for (const auto& band : bands) {
        const double y = band[0];
        const double bh = band[1];
        const double a = band[2];
        cairo_rectangle(c.cr(), 0, y - bh / 2, w, bh);
        c.fillLinear(
            0, y - bh / 2, 0, y + bh / 2,
            {{0.0, white.withAlpha(0)}, {0.5, white.withAlpha(a)}, {1.0, white.withAlpha(0)}});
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
