#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Quad.h"

namespace pf {

class Engine;

/// What every popup panel of the game shares: a black dimming layer over the whole screen,
/// under the panel, that takes every touch outside it; and the panel, a container on a
/// background picture, parked above the screen at alpha 0.2, that slides into a band of the
/// screen and back out, drawn as one picture while it slides.
///
/// A derived popup builds its contents into panel() and shows itself in three steps:
/// beginShowing(), its own layout, slideIn(). It must be owned by a std::shared_ptr, since
/// showing puts it on the stage; the engine must outlive it. The buttons it hands to
/// addPanelButton() only answer between the end of a slide-in and the start of a slide-out;
/// a press plays "btnClick" and then runs the button's action, which is what hides the
/// popup, never the press.
class PanelPopup : public Container {
  public:
    ~PanelPopup() override;
    PanelPopup(const PanelPopup&) = delete;
    PanelPopup& operator=(const PanelPopup&) = delete;

    /// Slides the panel out; with `hideBlackBg` the dimming layer fades too and the popup
    /// leaves the stage at the end, without it both stay until a later hidePopup(true).
    /// Returns the seconds after which the popup is out of the way (always HIDE_TIME, a
    /// little more than the slide).
    double hidePopup(bool hideBlackBg = true);

    /// On the stage: from a showing until a slide-out with the dimming layer has ended.
    [[nodiscard]] bool isOpen() const;
    /// Shown and not leaving: from a showing until the next hidePopup.
    [[nodiscard]] bool isShowing() const { return isOpen() && _showing; }

    /// While another popup lies over this one, the whole popup (dimming layer and panel)
    /// fades out of sight, so that no rim of it shows around the other panel; it fades back
    /// when uncovered. It stays on the stage and keeps its state and its place; leaving the
    /// stage uncovers it at once.
    void setCovered(bool covered);
    [[nodiscard]] bool covered() const { return _covered; }
    /// Runs when hidePopup begins, before the slide-out (for a popup that covers another).
    std::function<void()> onHiding;

    /// Adds to `out` the popup's own fields (see dumpContents of each popup) and "open",
    /// "panelX", "panelY", "panelAlpha", "cached", "dimVisible", "dimAlpha", "covered",
    /// "alpha" (of the whole popup).
    void dump(nlohmann::json& out) const;

    /// Seconds of the dimming fade and of the panel's slide.
    static constexpr double FADE_TIME = 0.25;
    static constexpr double SLIDE_TIME = 0.35;
    /// What hidePopup returns: callers wait this long before their next step.
    static constexpr double HIDE_TIME = 0.4;
    /// Alpha of the panel parked above the screen.
    static constexpr float PARKED_ALPHA = 0.2f;
    /// The most a panel's picture while it slides may take (see Container::setCacheLimit).
    static constexpr std::size_t SLIDE_PICTURE_BYTES = 4 * 1024 * 1024;
    /// Points between the bottom of the parked panel and the top of the screen.
    static constexpr float PARKED_GAP = 5.0f;
    /// Screen height kept free below the band when no band is given.
    static constexpr float DEFAULT_BOTTOM_MARGIN = 50.0f;
    /// Title's distance from the top of the panel, the same in every popup.
    static constexpr float TITLE_Y = 17.0f;

  protected:
    /// How a popup differs from the others before its contents.
    struct Look {
        /// Name of the popup's display object.
        std::string name;
        /// Starts the popup's log lines ("MISSIONS POPUP").
        std::string logTag;
        /// Picture of the panel's background, whose size is the panel's size.
        std::string background;
        /// Alpha the dimming layer fades to while the popup shows.
        float dimAlpha = 0.7f;
        /// The background stretched to this many points; 0 keeps the picture's size.
        float width = 0.0f;
        float height = 0.0f;
    };

    PanelPopup(Engine& engine, const Look& look);

    /// The first step of every showing: returns the band to centre the panel in, where
    /// `availableHT` -1 (and, with a log line, any band that is not on the screen) means the
    /// screen height less DEFAULT_BOTTOM_MARGIN. Turns the buttons off until the slide-in
    /// ends and draws the panel live, so that its contents can change.
    float beginShowing(float availableHT);
    /// The last step: puts the popup on top of the stage, fades the dimming layer in and
    /// slides the panel from above the screen to the middle of `band`. Called while the
    /// popup is up or leaving, it takes the panel over from above the screen.
    void slideIn(float band);

    /// Makes `button` one of the panel's buttons, disabled until the next slide-in ends. A
    /// press runs whatever `action` holds at that moment; `action` must live as long as the
    /// popup (a member of the derived one).
    void addPanelButton(const std::shared_ptr<Button>& button, const std::function<void()>& action);
    /// What a press of a panel button does: plays "btnClick", then runs a copy of `action`
    /// (the action may show the popup again and replace itself). Also for touches on other
    /// parts, which call it only while interactive().
    void press(const std::function<void()>& action);
    /// True between the end of the slide-in and the start of the slide-out.
    [[nodiscard]] bool interactive() const { return _interactive; }

    /// Shows `picture` (its pressed picture is the name + "Down") on `button`, or hides the
    /// button for an empty name.
    void setButtonPicture(Button& button, const std::string& picture);
    /// A button in a dump: visible, enabled, picture, x, y, width, height (x, y in the panel).
    [[nodiscard]] static nlohmann::json dumpButton(const Button& button,
                                                   const std::string& picture);

    [[nodiscard]] Engine& engine() const { return _engine; }
    [[nodiscard]] Container& panel() { return *_cnt; }
    [[nodiscard]] const Image& background() const { return *_bg; }

  private:
    /// The derived popup's fields of dump().
    virtual void dumpContents(nlohmann::json& out) const = 0;

    [[nodiscard]] float parkedY() const;
    void setInteractive(bool on);
    /// A new slide or fade replaces the running one without completing it, so that an old
    /// slide-out cannot take the popup off the stage, nor an old slide-in enable buttons.
    void slidePanel(float toY, float toAlpha, Ease ease, std::function<void()> done);
    void fadeBlackBg(float toAlpha, std::function<void()> done);
    /// Fades the popup itself (not its panel or dimming layer, which have tweens of their own).
    void fadeWhole(float toAlpha);
    /// A linear fade of `object`'s alpha that replaces the one running on it.
    void fadeAlpha(DisplayObject& object, float toAlpha, double seconds,
                   std::function<void()> done);

    Engine& _engine;
    std::string _logTag;
    float _dimAlpha;
    std::shared_ptr<Quad> _blackBg;
    std::shared_ptr<Container> _cnt;
    std::shared_ptr<Image> _bg;
    std::vector<std::shared_ptr<Button>> _buttons;
    bool _interactive = false;
    bool _showing = false;
    bool _covered = false;
};

}  // namespace pf
