/*
 * Loads screenshots from PNG files, tests them for a single colour and lays them out on one
 * labelled sheet. add() loads a shot at once and keeps it in _cells in call order; compose() then
 * places the cells left to right in rows and draws them. An unreadable PNG travels as an empty
 * image, which compose() turns into a grey placeholder. compose() changes no member, so cells can
 * be added afterwards and the sheet composed again.
 */
#include "ScreenSheet.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"

namespace screensheet {
namespace {

constexpr int kGap = 16;
constexpr int kLabel = 26;
constexpr int kTitle = 40;
constexpr int kMissingWidthRatio = 3;  // an unreadable shot's cell is 1.5 × its height wide

}  // namespace

assetgen::Image readPng(const std::filesystem::path& png) {
    // On failure cairo returns an error surface rather than null, so the status is what tells, and
    // that surface is destroyed like a good one.
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return {};
    }
    const int w = cairo_image_surface_get_width(loaded);
    const int h = cairo_image_surface_get_height(loaded);
    assetgen::Image image(w, h);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_surface(cr, loaded, 0, 0);
    // SOURCE replaces the target pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    image.markDirty();
    return image;
}

bool isFlat(const assetgen::Image& image) {
    if (image.empty() || image.width() == 0 || image.height() == 0) {
        return true;
    }
    // Whole 32-bit pixels are compared, and the first difference ends the scan.
    const std::uint32_t first = image.row(0)[0];
    for (int y = 0; y < image.height(); ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != first) {
                return false;
            }
        }
    }
    return true;
}

ScreenSheet::ScreenSheet(std::string title, int cellHeight, int maxWidth)
    : _title(std::move(title)), _cellHeight(cellHeight), _maxWidth(maxWidth) {}

bool ScreenSheet::add(const std::string& label, const std::filesystem::path& png) {
    Cell cell{label, readPng(png), {}};
    if (cell.shot.empty()) {
        cell.problem = "not readable: " + png.filename().string();
    }
    // Taken before the move below, which may leave cell.problem empty.
    const bool ok = cell.problem.empty();
    _cells.push_back(std::move(cell));
    return ok;
}

assetgen::Image ScreenSheet::compose() const {
    struct Place {
        int x;
        int y;
        int w;
    };
    // places[i] belongs to _cells[i]. Layout is a pass of its own because the sheet's size must be
    // known before its surface is made.
    std::vector<Place> places;
    int x = kGap;
    int y = kTitle;
    int widest = 0;
    for (const Cell& cell : _cells) {
        const int w =
            cell.shot.empty()
                ? _cellHeight * kMissingWidthRatio / 2
                : std::max(1, static_cast<int>(std::lround(static_cast<double>(cell.shot.width()) *
                                                           _cellHeight / cell.shot.height())));
        // With height 320 and limit 2600, a 1920x1080 shot is 569 wide, so four fit (x reaches
        // 2356) and the fifth starts a row at y 402. The x > kGap test keeps a cell wider than the
        // limit on its row instead of leaving an empty one above.
        if (x + w + kGap > _maxWidth && x > kGap) {
            x = kGap;
            y += _cellHeight + kLabel + kGap;
        }
        places.push_back(Place{x, y, w});
        x += w + kGap;
        widest = std::max(widest, x);
    }
    // x already includes the right-hand gap. The floor of 480 holds even when the limit is
    // smaller.
    const int sheetW = std::max(widest, 480);
    const int sheetH = y + _cellHeight + kLabel + kGap;

    assetgen::Image sheet(sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_set_source_rgb(cr, 0.16, 0.09, 0.14);
    cairo_paint(cr);
    assetgen::Canvas canvas(cr, sheetW, sheetH, 1, false);
    assetgen::TextStyle titleStyle;
    titleStyle.face = assetgen::TextFace::Bold;
    titleStyle.size = 22;
    titleStyle.fill = assetgen::palette::white;
    titleStyle.align = assetgen::Align::Left;
    canvas.text(_title, kGap, 28, titleStyle);
    assetgen::TextStyle labelStyle = titleStyle;
    labelStyle.size = 15;
    labelStyle.fill = assetgen::palette::pinkLight;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const Cell& cell = _cells[i];
        const Place& place = places[i];
        if (cell.shot.empty()) {
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            cairo_rectangle(cr, place.x, place.y, place.w, _cellHeight);
            cairo_fill(cr);
            assetgen::TextStyle problemStyle = labelStyle;
            problemStyle.fill = assetgen::palette::white;
            problemStyle.align = assetgen::Align::Center;
            canvas.text(cell.problem, place.x + place.w / 2.0, place.y + _cellHeight / 2.0,
                        problemStyle);
        } else {
            cairo_save(cr);
            cairo_rectangle(cr, place.x, place.y, place.w, _cellHeight);
            cairo_clip(cr);
            cairo_translate(cr, place.x, place.y);
            // The axes scale separately because place.w was rounded; the shot thus fills its cell
            // exactly.
            cairo_scale(cr, static_cast<double>(place.w) / cell.shot.width(),
                        static_cast<double>(_cellHeight) / cell.shot.height());
            cairo_set_source_surface(cr, cell.shot.surface(), 0, 0);
            // The filter belongs to the source pattern, so it is set after the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        canvas.text(cell.label, place.x, place.y + _cellHeight + 18, labelStyle);
    }
    cairo_destroy(cr);
    sheet.markDirty();
    return sheet;
}

}  // namespace screensheet
