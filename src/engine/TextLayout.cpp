#include "TextLayout.h"

#include <algorithm>

namespace pf {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : (c & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

namespace {

struct Metrics {
    const Font& font;
    float k;  ///< points per page pixel at the requested size

    [[nodiscard]] float advance(char32_t prev, char32_t c) const {
        const Glyph* g = font.glyph(c);
        if (g == nullptr) {
            return 0.0f;
        }
        const int kern = prev != 0 ? font.kerning(prev, c) : 0;
        return static_cast<float>(g->xadvance + kern) * k;
    }
    [[nodiscard]] float width(const std::u32string& s) const {
        float w = 0.0f;
        char32_t prev = 0;
        for (const char32_t c : s) {
            w += advance(prev, c);
            prev = c;
        }
        return w;
    }
};

/// Breaks one paragraph (no '\n') into lines that fit `maxWidth`.
void wrapParagraph(const Metrics& m, const std::u32string& para, float maxWidth,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    std::size_t i = 0;
    while (i < para.size()) {
        // Next word with the spaces before it.
        std::size_t j = i;
        while (j < para.size() && para[j] == U' ') {
            ++j;
        }
        while (j < para.size() && para[j] != U' ') {
            ++j;
        }
        const std::u32string piece = para.substr(i, j - i);
        if (m.width(line + piece) <= maxWidth || line.empty()) {
            if (!line.empty() || m.width(piece) <= maxWidth) {
                line += piece;
                i = j;
                continue;
            }
            // A word wider than the box: as many characters as fit, at least one.
            std::u32string part;
            std::size_t k = i;
            while (k < j && (part.empty() || m.width(part + para[k]) <= maxWidth)) {
                part += para[k++];
            }
            i = k;
            if (i < j) {
                lines.push_back(part);
            } else {
                line = part;
            }
            continue;
        }
        lines.push_back(line);
        line.clear();
        // The line break eats the spaces.
        while (i < para.size() && para[i] == U' ') {
            ++i;
        }
    }
    lines.push_back(line);
}

}  // namespace

TextLayout TextLayout::build(const Font& font, const std::string& utf8, float size, float boxWidth,
                             float boxHeight, HAlign h, VAlign v, bool wrap) {
    TextLayout out;
    if (font.size() <= 0) {
        return out;
    }
    const float nativePoints = static_cast<float>(font.size()) / font.scale();
    const Metrics m{font, size / nativePoints / font.scale()};
    const std::u32string text = decodeUtf8(utf8);
    for (const char32_t c : text) {
        if (c != U'\n' && font.glyph(c) == nullptr && out.missing.find(c) == std::u32string::npos) {
            out.missing.push_back(c);
        }
    }

    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find(U'\n', start);
        const std::u32string para =
            text.substr(start, nl == std::u32string::npos ? nl : nl - start);
        if (wrap && boxWidth > 0.0f) {
            wrapParagraph(m, para, boxWidth, lines);
        } else {
            lines.push_back(para);
        }
        if (nl == std::u32string::npos) {
            break;
        }
        start = nl + 1;
    }

    const float lineHeight = static_cast<float>(font.lineHeight()) * m.k;
    out.lineCount = static_cast<int>(lines.size());
    out.contentHeight = lineHeight * static_cast<float>(lines.size());
    for (const auto& line : lines) {
        out.contentWidth = std::max(out.contentWidth, m.width(line));
    }
    float top = 0.0f;
    if (v == VAlign::Center) {
        top = (boxHeight - out.contentHeight) / 2.0f;
    } else if (v == VAlign::Bottom) {
        top = boxHeight - out.contentHeight;
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float w = m.width(line);
        float x = 0.0f;
        if (h == HAlign::Center) {
            x = (boxWidth - w) / 2.0f;
        } else if (h == HAlign::Right) {
            x = boxWidth - w;
        }
        const float y = top + lineHeight * static_cast<float>(li);
        char32_t prev = 0;
        for (const char32_t c : line) {
            const Glyph* g = font.glyph(c);
            if (g == nullptr) {
                continue;
            }
            if (prev != 0) {
                x += static_cast<float>(font.kerning(prev, c)) * m.k;
            }
            if (g->width > 0 && g->height > 0) {
                out.glyphs.push_back(PlacedGlyph{g, Rect{x + static_cast<float>(g->xoffset) * m.k,
                                                         y + static_cast<float>(g->yoffset) * m.k,
                                                         static_cast<float>(g->width) * m.k,
                                                         static_cast<float>(g->height) * m.k}});
            }
            x += static_cast<float>(g->xadvance) * m.k;
            prev = c;
        }
    }
    return out;
}

}  // namespace pf
