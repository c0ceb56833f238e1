#include "FontRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "FaceLayout.h"
#include "GlyphPicture.h"
#include "PagePlacement.h"

namespace assetgen {

namespace {

/// Pixels left free between glyphs on the page and along its border, so that filtering
/// a scaled text never picks up a neighbour.
constexpr int kSpacing = 2;
constexpr int kMaxPageSide = 4096;
constexpr char32_t kSpace = U' ';

/// The characters to render: those of `chars` from the space up, once each, by code, and
/// always the space. Line breaks need no glyph.
std::vector<char32_t> charCodes(const std::string& chars) {
    std::vector<char32_t> codes{kSpace};
    for (const char c : chars) {
        const auto code = static_cast<char32_t>(static_cast<unsigned char>(c));
        if (code >= kSpace) {
            codes.push_back(code);
        }
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

/// Whether any pixel of `page` is partly transparent, i.e. its edges are anti-aliased.
bool hasSmoothEdges(const Image& page) {
    for (int y = 0; y < page.height(); ++y) {
        const std::uint32_t* row = page.row(y);
        for (int x = 0; x < page.width(); ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            if (alpha != 0 && alpha != 255) {
                return true;
            }
        }
    }
    return false;
}

/// Places the glyphs' pictures (one per glyph, in order; empty for none) on the font's page.
void packGlyphs(BitmapFont& font, const std::vector<Image>& pictures,
                const std::vector<std::pair<int, int>>& sizes) {
    const PagePlacement placement = packPage(sizes, kSpacing, kMaxPageSide);
    font.page = Image(placement.width, placement.height);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        BitmapGlyph& glyph = font.glyphs[i];
        if (glyph.width > 0) {
            glyph.x = placement.positions[i].first;
            glyph.y = placement.positions[i].second;
            font.page.blit(pictures[i], glyph.x, glyph.y);
        }
    }
}

/// `image`, whose top left lies at (x, y) pixels from the pen on the baseline, drawn
/// `ratio` times as large: each new pixel the average of the area it covers (premultiplied,
/// so edges keep their colour). The new image's top left is written to (x, y).
Image reducedImage(const Image& image, int& x, int& y, double ratio) {
    const double inv = 1.0 / ratio;
    const int x0 = static_cast<int>(std::floor(x * ratio));
    const int y0 = static_cast<int>(std::floor(y * ratio));
    const int x1 = static_cast<int>(std::ceil((x + image.width()) * ratio));
    const int y1 = static_cast<int>(std::ceil((y + image.height()) * ratio));
    Image out(x1 - x0, y1 - y0);
    for (int oy = 0; oy < out.height(); ++oy) {
        // The source rows this pixel covers, in the image's own pixels.
        const double top = (y0 + oy) * inv - y;
        const double bottom = top + inv;
        std::uint32_t* row = out.row(oy);
        for (int ox = 0; ox < out.width(); ++ox) {
            const double left = (x0 + ox) * inv - x;
            const double right = left + inv;
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            for (int sy = std::max(0, static_cast<int>(std::floor(top)));
                 sy < std::min(image.height(), static_cast<int>(std::ceil(bottom))); ++sy) {
                const double h = std::min(bottom, sy + 1.0) - std::max(top, double(sy));
                const std::uint32_t* src = image.row(sy);
                for (int sx = std::max(0, static_cast<int>(std::floor(left)));
                     sx < std::min(image.width(), static_cast<int>(std::ceil(right))); ++sx) {
                    const double area =
                        h * (std::min(right, sx + 1.0) - std::max(left, double(sx)));
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += area * ((src[sx] >> (8 * c)) & 0xFFu);
                    }
                }
            }
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                const double v = std::clamp(sum[c] * ratio * ratio, 0.0, 255.0);
                pixel |= static_cast<std::uint32_t>(std::lround(v)) << (8 * c);
            }
            row[ox] = pixel;
        }
    }
    out.markDirty();
    x = x0;
    y = y0;
    return out;
}

}  // namespace

BitmapFont renderFont(const FontDef& def, int scale, const FontFiles& files) {
    if (def.reducedFrom > 0) {
        // The font at the size it is reduced from, every glyph and metric made smaller.
        FontDef full = def;
        full.nativeSize = def.reducedFrom;
        full.reducedFrom = 0;
        BitmapFont font = renderFont(full, scale, files);
        const double ratio = double(def.nativeSize) / def.reducedFrom;
        const int base = static_cast<int>(std::lround(font.base * ratio));
        std::vector<Image> pictures;
        std::vector<std::pair<int, int>> sizes;
        for (BitmapGlyph& glyph : font.glyphs) {
            Image picture;
            if (glyph.width > 0) {
                Image cut(glyph.width, glyph.height);
                for (int row = 0; row < glyph.height; ++row) {
                    const std::uint32_t* src = font.page.row(glyph.y + row) + glyph.x;
                    std::copy(src, src + glyph.width, cut.row(row));
                }
                cut.markDirty();
                // Placed against the pen on the baseline, so that the baseline stays whole.
                int x = glyph.xoffset;
                int y = glyph.yoffset - font.base;
                picture = reducedImage(cut, x, y, ratio);
                glyph.xoffset = x;
                glyph.yoffset = base + y;
                glyph.width = picture.width();
                glyph.height = picture.height();
            }
            glyph.xadvance = static_cast<int>(std::lround(glyph.xadvance * ratio));
            sizes.emplace_back(glyph.width, glyph.height);
            pictures.push_back(std::move(picture));
        }
        packGlyphs(font, pictures, sizes);
        for (BitmapKerning& k : font.kernings) {
            k.amount = static_cast<int>(std::lround(k.amount * ratio));
        }
        font.name = def.name;
        font.size = def.nativeSize * scale;
        font.lineHeight = static_cast<int>(std::lround(font.lineHeight * ratio));
        font.base = base;
        return font;
    }
    FaceLayout layout(def, files);
    const std::vector<char32_t> codes = charCodes(def.chars);

    // Room the outline and the shadow take around the glyphs, in 1x pixels. The advance
    // grows by what an outline needs beyond the face's own gap, so that a glyph's outline
    // never covers its neighbour.
    const bool hasOutline = def.outline.a > 0.0 && def.outlinePx > 0.0;
    const int outlineRoom = hasOutline ? static_cast<int>(std::ceil(def.outlinePx)) : 0;
    const int shadowRoom = def.shadow.a > 0.0 ? def.shadowPx : 0;
    // Neighbouring outlines may share the gap a face leaves between its glyphs.
    const int advanceGrowth = std::max(0, outlineRoom - layout.gap());

    // Line metrics are fixed at 1x and scaled, so a text lays out alike at every scale. A
    // line is at least the em high; spare height is shared above and below the glyphs.
    const int content = outlineRoom + layout.ascent() + layout.descent() + outlineRoom + shadowRoom;
    const int lineHeight = std::max(content, def.nativeSize);
    const int base = outlineRoom + layout.ascent() + (lineHeight - content) / 2;

    BitmapFont font;
    font.name = def.name;
    font.size = def.nativeSize * scale;
    font.lineHeight = lineHeight * scale;
    font.base = base * scale;

    // Crisp fonts are baked at 1x and enlarged whole, so every scale shows the same pixels.
    const int bakeScale = def.crisp ? 1 : scale;
    const int enlarge = def.crisp ? scale : 1;
    const OutlineShape shape = layout.pixel() ? OutlineShape::Square : OutlineShape::Round;

    std::vector<Image> pictures;
    std::vector<std::pair<int, int>> sizes;
    for (const char32_t code : codes) {
        GlyphPicture picture =
            bakeGlyph(code == kSpace ? GlyphMask{} : layout.fill(code, bakeScale, def.crisp), def,
                      def.outlinePx * bakeScale, shadowRoom * bakeScale, shape, def.crisp);
        BitmapGlyph glyph;
        glyph.id = static_cast<std::uint32_t>(code);
        glyph.xadvance = (layout.advance(code) + advanceGrowth) * scale;
        if (!picture.image.empty()) {
            if (enlarge > 1) {
                picture.image = picture.image.enlarged(enlarge);
            }
            glyph.width = picture.image.width();
            glyph.height = picture.image.height();
            glyph.xoffset = picture.left * enlarge;
            glyph.yoffset = font.base - picture.top * enlarge;
        }
        sizes.emplace_back(glyph.width, glyph.height);
        font.glyphs.push_back(glyph);
        pictures.push_back(std::move(picture.image));
    }

    packGlyphs(font, pictures, sizes);

    for (const char32_t first : codes) {
        for (const char32_t second : codes) {
            const int amount = layout.kerning(first, second);
            if (amount != 0) {
                font.kernings.push_back({static_cast<std::uint32_t>(first),
                                         static_cast<std::uint32_t>(second), amount * scale});
            }
        }
    }
    return font;
}

bool writeBmFont(const BitmapFont& font, const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        return false;
    }
    const std::string pageFile = font.name + ".png";
    std::ofstream out(dir / (font.name + ".fnt"), std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    // A BitmapFont does not record how it was rendered, so "smooth" reports what its page
    // shows.
    out << "info face=\"" << font.name << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth="
        << (hasSmoothEdges(font.page) ? 1 : 0) << " aa=1 padding=0,0,0,0 spacing=" << kSpacing
        << ',' << kSpacing << '\n';
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base
        << " scaleW=" << font.page.width() << " scaleH=" << font.page.height()
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    out << "chars count=" << font.glyphs.size() << '\n';
    for (const BitmapGlyph& g : font.glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    out << "kernings count=" << font.kernings.size() << '\n';
    for (const BitmapKerning& k : font.kernings) {
        out << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount
            << '\n';
    }
    out.close();
    return out.good() && font.page.writePng(dir / pageFile);
}

}  // namespace assetgen
