/*
 * Expands one font definition into a flat list: the font itself first, then its redrawn cuts, then
 * its reduced ones, all with empty cut lists so that none can be expanded again.
 */
#include "FontCuts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

std::vector<FontDef> fontCuts(const FontDef& def) {
    std::vector<FontDef> out{def};
    out.front().cuts.clear();
    out.front().reducedCuts.clear();
    for (const int size : def.cuts) {
        FontDef cut = def;
        cut.cuts.clear();
        cut.name = def.name + "@" + std::to_string(size);
        const double ratio = size / double(def.nativeSize);
        cut.nativeSize = size;
        cut.dotPixels = 0;
        cut.reducedCuts.clear();
        if (def.outlinePx > 0.0) {
            // Rounds to half pixels, never under one: an outline of 1 cut from size 20 to 10 would
            // be 0.5 and becomes 1.
            cut.outlinePx = std::max(1.0, std::round(def.outlinePx * ratio * 2.0) / 2.0);
        }
        if (def.shadowPx > 0) {
            cut.shadowPx = std::max(1, static_cast<int>(std::lround(def.shadowPx * ratio)));
        }
        out.push_back(std::move(cut));
    }
    for (const int size : def.reducedCuts) {
        FontDef cut = def;
        cut.cuts.clear();
        cut.reducedCuts.clear();
        cut.name = def.name + "@" + std::to_string(size);
        cut.nativeSize = size;
        // Outline, shadow and dotPixels stay at their native values here, as the glyphs are those
        // of the original size.
        cut.reducedFrom = def.nativeSize;
        out.push_back(std::move(cut));
    }
    return out;
}

}  // namespace assetgen
