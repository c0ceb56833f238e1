/*
 * Lays out pictures and bitmap fonts on one large image so that a whole set can be seen at once.
 * Items are collected in the order they are added, and compose() then works in passes: it measures
 * a cell for each item, flows the cells into rows, sizes the sheet from the last row, and draws
 * background, names and contents. Cells are kept in pixels, while the names are drawn in points
 * through a scaled Canvas. The cell list runs parallel to the item list, so both are read with the
 * same index.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "Canvas.h"

namespace assetgen {
namespace {

constexpr int kSheetWidthPt = 1600;
constexpr int kLabelPt = 12;
constexpr int kGapPt = 10;

/// Draws `text` with the bitmap font's own glyphs; returns the width used.
int drawBitmapText(cairo_t* cr, const BitmapFont& font, const std::string& text, int x, int y) {
    int pen = x;
    for (unsigned char ch : text) {
        // The binary search needs font.glyphs sorted by ascending id. A character without a glyph
        // is skipped and takes no width.
        auto it = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), ch,
                                   [](const BitmapGlyph& g, unsigned c) { return g.id < c; });
        if (it == font.glyphs.end() || it->id != ch) {
            continue;
        }
        const BitmapGlyph& g = *it;
        if (g.width > 0 && g.height > 0) {
            const int dx = pen + g.xoffset;
            const int dy = y + g.yoffset;
            // Shifts the whole glyph page so that the glyph's corner (g.x, g.y) lands on (dx, dy);
            // the rectangle then lets only that glyph through. Blank glyphs such as a space skip
            // this but still advance the pen.
            cairo_set_source_surface(cr, font.page.surface(), dx - g.x, dy - g.y);
            cairo_rectangle(cr, dx, dy, g.width, g.height);
            cairo_fill(cr);
        }
        pen += g.xadvance;
    }
    return pen - x;
}

/// The characters of a font in lines of at most `perLine`.
std::vector<std::string> fontLines(const BitmapFont& font, std::size_t perLine) {
    // Starts with one empty line, so back() is valid and a font without printable ASCII still gets
    // a panel one line high.
    std::vector<std::string> lines(1);
    for (const BitmapGlyph& g : font.glyphs) {
        if (g.id < 0x20 || g.id > 0x7E) {
            continue;
        }
        if (lines.back().size() >= perLine) {
            lines.emplace_back();
        }
        lines.back() += static_cast<char>(g.id);
    }
    return lines;
}

}  // namespace

ContactSheet::ContactSheet(int scale) : _scale(scale) {}

void ContactSheet::addPicture(const std::string& name, const Image& image) {
    _items.push_back(Item{name, image, nullptr});
}

void ContactSheet::addFont(const BitmapFont& font) {
    _fonts.push_back(font);
    _items.push_back(Item{font.name, Image{}, &_fonts.back()});
}

Image ContactSheet::compose() const {
    const int s = _scale;
    const int sheetW = kSheetWidthPt * s;
    const int gap = kGapPt * s;
    const int label = kLabelPt * s;

    // Cell sizes first: a picture is its image; a font is a dark panel with its characters.
    struct Cell {
        int w;
        int h;
        int x = 0;
        int y = 0;
    };
    std::vector<Cell> cells;
    for (const Item& item : _items) {
        if (item.font) {
            const auto lines = fontLines(*item.font, 32);
            int w = 0;
            for (const std::string& line : lines) {
                int pen = 0;
                for (unsigned char ch : line) {
                    for (const BitmapGlyph& g : item.font->glyphs) {
                        if (g.id == ch) {
                            pen += g.xadvance;
                        }
                    }
                }
                w = std::max(w, pen);
            }
            // The 8 points are a 4-point margin on each side, matched by the offsets used when the
            // lines are drawn. At scale 2, a widest line of 320 pixels gives a cell of 336.
            cells.push_back(Cell{std::min(sheetW, w + 8 * s),
                                 static_cast<int>(lines.size()) * item.font->lineHeight + 8 * s});
        } else {
            cells.push_back(Cell{std::min(sheetW, item.image.width()), item.image.height()});
        }
    }
    // Rows, left to right.
    int x = gap;
    int y = gap;
    int rowH = 0;
    for (Cell& cell : cells) {
        // The x > gap test keeps an over-wide cell at the start of its row instead of leaving an
        // empty row above it. At scale 1, a second 800-pixel cell would start at 820 and end past
        // 1600, so it wraps.
        if (x + cell.w + gap > sheetW && x > gap) {
            x = gap;
            y += rowH + label + gap;
            rowH = 0;
        }
        cell.x = x;
        cell.y = y;
        // Narrow pictures still take 90 points, which leaves room for their names: at scale 1 a
        // 23-pixel picture moves x on by 100.
        x += std::max(cell.w, 90 * s) + gap;
        rowH = std::max(rowH, cell.h);
    }
    const int sheetH = y + rowH + label + gap;

    Image sheet(sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet.surface());
    // A soft checkerboard shows transparency.
    const int square = 8 * s;
    for (int cy = 0; cy < sheetH; cy += square) {
        for (int cx = 0; cx < sheetW; cx += square) {
            const bool dark = ((cx / square) + (cy / square)) % 2 == 1;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.88, dark ? 0.80 : 0.88, dark ? 0.84 : 0.92);
            cairo_rectangle(cr, cx, cy, square, square);
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    // Names are placed in points, hence the divisions by s below; each goes 10 points under its
    // cell, inside the 12-point label strip. The restore afterwards brings back pixel units, so
    // pictures and glyphs are drawn unscaled.
    cairo_scale(cr, s, s);
    Canvas labels(cr, sheetW / s, sheetH / s, s, false);
    TextStyle style;
    style.face = TextFace::Bold;
    style.size = 9;
    style.fill = palette::plum;
    style.align = Align::Left;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        labels.text(_items[i].name, cells[i].x / s, (cells[i].y + cells[i].h) / s + 10, style);
    }
    cairo_restore(cr);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        const Cell& cell = cells[i];
        if (item.font) {
            cairo_set_source_rgb(cr, 0.23, 0.11, 0.2);
            cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
            cairo_fill(cr);
            int lineY = cell.y + 4 * s;
            // The line length must equal the 32 used for measuring, or the text would no longer
            // fit its panel.
            for (const std::string& line : fontLines(*item.font, 32)) {
                drawBitmapText(cr, *item.font, line, cell.x + 4 * s, lineY);
                lineY += item.font->lineHeight;
            }
        } else {
            cairo_set_source_surface(cr, item.image.surface(), cell.x, cell.y);
            cairo_paint(cr);
        }
    }
    cairo_destroy(cr);
    sheet.markDirty();
    return sheet;
}

}  // namespace assetgen
