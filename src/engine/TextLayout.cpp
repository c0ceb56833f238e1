/*
 * Turns UTF-8 text into positioned glyph boxes. rebuild() decodes the string, splits it at '\n',
 * sends each paragraph through wrapParagraph() when wrapping, then measures the lines and places
 * their glyphs. The working strings sit in one static Scratch shared by all layouts, so rebuild()
 * must not run on two threads at once.
 */
#include "TextLayout.h"

#include <algorithm>
#include <string_view>

namespace pf {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    decodeUtf8Into(s, out);
    return out;
}

void decodeUtf8Into(const std::string& s, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length; 0 marks a byte that cannot start a
        // character. For C3 A9, C3 >> 5 is 6, so len is 2; the mask 0x7F >> 2 leaves 3, and (3 <<
        // 6) | 0x29 gives U+00E9.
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
        // A bad sequence skips only its first byte, so a good character behind it survives: C3 41
        // gives U+FFFD, then 'A'.
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
}

namespace {

struct Metrics {
    const Font& font;
    float k;  ///< points per page pixel at the requested size

    // prev is 0 at the start of a line, where no kerning applies. A missing glyph takes no width,
    // as the placement loop skips it too.
    [[nodiscard]] float advance(char32_t prev, char32_t c) const {
        const Glyph* g = font.glyph(c);
        if (g == nullptr) {
            return 0.0f;
        }
        const int kern = prev != 0 ? font.kerning(prev, c) : 0;
        return static_cast<float>(g->xadvance + kern) * k;
    }
    [[nodiscard]] float width(std::u32string_view s) const { return width(s, {}); }
    /// The width of `a` followed by `b`, as one string.
    [[nodiscard]] float width(std::u32string_view a, std::u32string_view b) const {
        // prev carries over from `a` to `b`, so kerning at the join counts without building the
        // joined string.
        float w = 0.0f;
        char32_t prev = 0;
        for (const std::u32string_view part : {a, b}) {
            for (const char32_t c : part) {
                w += advance(prev, c);
                prev = c;
            }
        }
        return w;
    }
};

/// The lines of a layout under way. Their strings are kept from one layout to the next, so
/// that laying out a text again takes no memory once the lines have had their room.
struct Lines {
    std::vector<std::u32string> text;
    std::size_t count = 0;

    void start() { count = 0; }
    // Entries past count are leftovers of earlier texts; readers must stop at count, not
    // text.size().
    void push(std::u32string_view line) {
        if (count == text.size()) {
            text.emplace_back();
        }
        text[count++].assign(line);
    }
};

/// What build() works in, kept between calls (layouts are made one at a time).
struct Scratch {
    std::u32string text;
    std::u32string para;
    std::u32string line;
    std::u32string part;
    Lines lines;
};

/// Breaks one paragraph (no '\n') into lines that fit `maxWidth`.
void wrapParagraph(const Metrics& m, std::u32string_view para, float maxWidth, Scratch& s) {
    // `para` is a view of s.para, so that string must not change in here.
    std::u32string& line = s.line;
    line.clear();
    std::size_t i = 0;
    // With 10-point characters, no kerning and maxWidth 50, "ab cd ef" fills a line with "ab cd"
    // at exactly 50; " ef" would make 80, so "ef" starts the next line.
    while (i < para.size()) {
        // Next word with the spaces before it.
        std::size_t j = i;
        while (j < para.size() && para[j] == U' ') {
            ++j;
        }
        while (j < para.size() && para[j] != U' ') {
            ++j;
        }
        const std::u32string_view piece = para.substr(i, j - i);
        if (m.width(line, piece) <= maxWidth || line.empty()) {
            if (!line.empty() || m.width(piece) <= maxWidth) {
                line += piece;
                i = j;
                continue;
            }
            // A word wider than the box: as many characters as fit, at least one.
            std::u32string& part = s.part;
            part.clear();
            std::size_t k = i;
            // The first character is taken even when too wide, otherwise i would never advance. At
            // 10 points a character and maxWidth 30, "abcdefg" gives "abc" and "def"; "g" is then
            // an ordinary piece that later words may join.
            while (k < j &&
                   (part.empty() || m.width(part, std::u32string_view(&para[k], 1)) <= maxWidth)) {
                part += para[k++];
            }
            i = k;
            if (i < j) {
                s.lines.push(part);
            } else {
                line = part;
            }
            continue;
        }
        s.lines.push(line);
        line.clear();
        // The line break eats the spaces.
        while (i < para.size() && para[i] == U' ') {
            ++i;
        }
    }
    // An empty paragraph also ends here as an empty line, so blank lines keep their height.
    s.lines.push(line);
}

}  // namespace

TextLayout TextLayout::build(const Font& font, const std::string& utf8, float size, float boxWidth,
                             float boxHeight, HAlign h, VAlign v, bool wrap) {
    TextLayout out;
    out.rebuild(font, utf8, size, boxWidth, boxHeight, h, v, wrap);
    return out;
}

void TextLayout::rebuild(const Font& family, const std::string& utf8, float size, float boxWidth,
                         float boxHeight, HAlign h, VAlign v, bool wrap) {
    TextLayout& out = *this;
    // Resetting comes before the early return, so a font without a size leaves an empty layout
    // with a null font.
    out.glyphs.clear();
    out.contentWidth = 0.0f;
    out.contentHeight = 0.0f;
    out.lineCount = 0;
    out.missing.clear();
    out.font = nullptr;
    if (family.size() <= 0) {
        return;
    }
    const Font& font = family.cutFor(size);
    out.font = &font;
    static Scratch scratch;
    Scratch& s = scratch;
    const float nativePoints = static_cast<float>(font.size()) / font.scale();
    // The factor comes to size / font.size(): a cut of size 64 at scale 2 has nativePoints 32, so
    // 16 points give 16 / 32 / 2 = 0.25.
    const Metrics m{font, size / nativePoints / font.scale()};
    decodeUtf8Into(utf8, s.text);
    const std::u32string& text = s.text;
    for (const char32_t c : text) {
        if (c != U'\n' && font.glyph(c) == nullptr && out.missing.find(c) == std::u32string::npos) {
            out.missing.push_back(c);
        }
    }

    s.lines.start();
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find(U'\n', start);
        // A count of npos takes the rest of the text. Empty text still yields one line, and "a\n"
        // yields two.
        s.para.assign(text, start, nl == std::u32string::npos ? nl : nl - start);
        if (wrap && boxWidth > 0.0f) {
            wrapParagraph(m, s.para, boxWidth, s);
        } else {
            s.lines.push(s.para);
        }
        if (nl == std::u32string::npos) {
            break;
        }
        start = nl + 1;
    }

    const std::size_t lineCount = s.lines.count;
    const std::vector<std::u32string>& lines = s.lines.text;
    const float lineHeight = static_cast<float>(font.lineHeight()) * m.k;
    out.lineCount = static_cast<int>(lineCount);
    out.contentHeight = lineHeight * static_cast<float>(lineCount);
    for (std::size_t li = 0; li < lineCount; ++li) {
        out.contentWidth = std::max(out.contentWidth, m.width(lines[li]));
    }
    // Text taller than the box gets a negative top: 40 points of lines in a 20-point box start at
    // -10 with Center and -20 with Bottom.
    float top = 0.0f;
    if (v == VAlign::Center) {
        top = (boxHeight - out.contentHeight) / 2.0f;
    } else if (v == VAlign::Bottom) {
        top = boxHeight - out.contentHeight;
    }
    for (std::size_t li = 0; li < lineCount; ++li) {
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
            // Glyphs without area are not listed but still advance x.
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
}

}  // namespace pf
