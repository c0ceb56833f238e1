#include "FightGround.h"

#include <vector>

#include "../run/Rng.h"
#include "../run/RunShapes.h"

namespace assetgen::art {

namespace {

using namespace palette;

/// Where the crest's body meets the body picture, and the body's bottom.
constexpr Color kBodyTop = white.mix(pinkLight, 0.28);
constexpr Color kBodyBottom = pinkLight.mix(white, 0.15);

}  // namespace

void paintFightGroundCrest(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double period = run::stripPeriod(w);
    Rng rng("fightGroundCrest");
    // Lobes in pairs of a big and a small one, their tops between 2 and 12 points.
    std::vector<run::Puff> lobes;
    const int count = 14;
    const double step = period / count;
    for (int i = 0; i < count; ++i) {
        const bool big = i % 2 == 0;
        const double r = big ? rng.range(12.0, 15.0) : rng.range(9.0, 11.5);
        const double top = big ? rng.range(2.0, 6.0) : rng.range(7.0, 12.0);
        lobes.push_back({(i + rng.range(-0.15, 0.15)) * step, top + r, r, big});
    }
    lobes = run::withValleyLobes(lobes, period, 3.0, 0.75);
    auto slabs = run::lobeStems(lobes, h + 10);
    slabs.push_back({-4, 24, w + 8, h});

    run::CloudStyle st;
    st.lightTop = white;
    st.lightBottom = kBodyTop;
    st.gradTop = 4;
    st.gradBottom = h;
    st.shade = pinkLight.mix(white, 0.35);
    st.gloss = white.withAlpha(0.9);
    st.period = period;
    run::paintCloud(c, lobes, slabs, st);
}

void paintFightGroundBody(Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    c.fillLinear(0, 0, 0, c.height(), {{0.0, kBodyTop}, {1.0, kBodyBottom}});
}

}  // namespace assetgen::art
