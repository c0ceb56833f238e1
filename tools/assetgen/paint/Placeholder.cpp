/*
 * Fills the canvas with translucent magenta, frames it and writes the name across the middle,
 * adding the frame number when frameCount is above zero.
 */
#include "Placeholder.h"

namespace assetgen::art {

void paintPlaceholder(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    canvas.rect(0, 0, canvas.width(), canvas.height(), Color::hex(0xFF00FF, 0.6));
    cairo_new_path(canvas.cr());
    // The half-point inset keeps the whole 1-point stroke on the canvas.
    cairo_rectangle(canvas.cr(), 0.5, 0.5, canvas.width() - 1, canvas.height() - 1);
    canvas.stroke(palette::plum, 1.0);
    TextStyle style;
    style.size = std::min(10.0, canvas.height() * 0.4);
    style.fill = palette::plum;
    canvas.textCentered(frameCount > 0 ? name + " " + std::to_string(frame) : name,
                        canvas.width() / 2, canvas.height() / 2, style);
}

}  // namespace assetgen::art
