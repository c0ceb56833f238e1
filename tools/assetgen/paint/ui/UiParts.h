#pragma once

#include <string>
#include <vector>

#include "../Kit.h"

/// Drawing pieces shared by the popups, the store frame and the card controls. Sizes in
/// points; every icon is centred on (cx, cy).
namespace assetgen::art::ui {

/// Colours of this group that the palette does not hold, mixed from it.
namespace tone {
/// Secondary buttons (cancel): a quiet plum grey that still reads on the dark panel.
inline constexpr Color mauve = Color::hex(0x9A7894);
inline constexpr Color goldLight = Color::hex(0xFFE68A);
inline constexpr Color gold = Color::hex(0xFFC233);
inline constexpr Color goldDeep = Color::hex(0xC97A00);
/// The unlock button: gold warmed towards the awareness pink.
inline constexpr Color goldPink = Color::hex(0xFF9A5C);
inline constexpr Color leaf = Color::hex(0x43A047);
inline constexpr Color leafLight = Color::hex(0x7BD67F);
inline constexpr Color leafDeep = Color::hex(0x2E7D32);
/// The dark message panel.
inline constexpr Color plumPanelTop = Color::hex(0x6A2A5E);
inline constexpr Color plumPanelBottom = Color::hex(0x451A3E);
}  // namespace tone

struct Pt {
    double x;
    double y;
};

/// Adds a closed polygon whose corners are rounded by about `radius` as a new sub-path.
void roundedPolygon(Canvas& c, const std::vector<Pt>& points, double radius);

/// Icons are painted in two passes so that overlapping parts share one plum outline: the
/// outline pass paints every part in plum, 1.5 pt wider on each side, then the fill pass
/// paints the parts in their own colours. These two helpers ink the current path.
void inkFill(Canvas& c, bool outlinePass, Color color);
void inkStroke(Canvas& c, bool outlinePass, Color color, double width);

/// Outline width kit::buttonWords uses for words of `size`.
double buttonWordsOutline(double size);

/// The largest size up to `maxSize` at which bold button words, outline included, are at
/// most `maxWidth` wide.
double fitSize(Canvas& c, const std::string& words, double maxWidth, double maxSize);

/// Places an icon `iconWidth` wide, a gap and bold button words of `size` as one group
/// centred on the face; paints the words and returns the icon's centre x.
double iconAndWords(Canvas& c, const kit::Rect& face, const std::string& words, double size,
                    double iconWidth, double gap);

void playIcon(Canvas& c, double cx, double cy, double h, Color fill = palette::white);
void houseIcon(Canvas& c, double cx, double cy, double h);
void replayIcon(Canvas& c, double cx, double cy, double r);
void padlockIcon(Canvas& c, double cx, double cy, double h, Color body = palette::white);
/// A tick `w` wide with strokes `thickness` thick.
void tickIcon(Canvas& c, double cx, double cy, double w, double thickness,
              Color fill = palette::white);
void crossIcon(Canvas& c, double cx, double cy, double w, double thickness);
void backArrowIcon(Canvas& c, double cx, double cy, double w);
void pauseBarsIcon(Canvas& c, double cx, double cy, double h);
void minusIcon(Canvas& c, double cx, double cy, double w, double thickness);
void plusIcon(Canvas& c, double cx, double cy, double w, double thickness,
              Color fill = palette::white);
/// Five-pointed star of outer radius r.
void starIcon(Canvas& c, double cx, double cy, double r, Color fill);
/// A pair of beamed eighth notes filling about w × h.
void notesIcon(Canvas& c, double cx, double cy, double w, double h, Color fill);
/// A chunky upward arrow w wide and h high.
void upArrowIcon(Canvas& c, double cx, double cy, double w, double h, Color fill);
/// A game controller w wide.
void gamepadIcon(Canvas& c, double cx, double cy, double w, Color body);
/// A mallet w wide, its head up and to the right, swung down onto the lower left.
void hammerIcon(Canvas& c, double cx, double cy, double w);
/// A t-shirt w wide carrying the awareness ribbon: the skins (outfits) of the hero.
void shirtIcon(Canvas& c, double cx, double cy, double w);
/// A framed little landscape (sky, sun, hills, cloud) w × h.
void landscapeIcon(Canvas& c, double cx, double cy, double w, double h);
/// A small four-pointed sparkle, no outline.
void sparkle(Canvas& c, double cx, double cy, double r, Color color);

}  // namespace assetgen::art::ui
