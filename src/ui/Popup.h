#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextField.h"

namespace pf {

class Engine;

/// The game's one message box: a panel with an optional title bar, a block of centred text
/// and one or two picture buttons, sliding in from above the screen over a dimming layer.
///
/// Main builds one after the assets are loaded and keeps it until the app exits; it must be
/// owned by a std::shared_ptr, since showing it puts it on the stage. The engine must
/// outlive it. While it is on the stage the dimming layer takes every touch outside the
/// panel. The buttons only answer once the slide-in has ended; a press plays "btnClick"
/// and then runs that button's callback, which is what hides the popup, never the press.
class Popup : public Container {
  public:
    explicit Popup(Engine& engine);
    ~Popup() override;

    /// Shows the popup in the band of `availableHT` points from the top of the screen (-1:
    /// the screen height less 50). An empty title hides the title bar, an empty picture name
    /// hides that button; the callbacks replace those of any earlier showing. Called while
    /// the popup is still sliding out, it takes the panel over from above the screen.
    void showPopup(float availableHT = -1, const std::string& title = "",
                   const std::string& description = "", const std::string& btn1TextureName = "",
                   const std::string& btn2TextureName = "",
                   std::function<void()> btn1Function = nullptr,
                   std::function<void()> btn2Function = nullptr);

    /// Slides the panel out; with `hideBlackBg` the dimming layer fades too and the popup
    /// leaves the stage at the end, without it both stay until a later hidePopup(true).
    /// Returns the seconds after which the popup is out of the way (always 0.4, a little
    /// more than the slide).
    double hidePopup(bool hideBlackBg = true);

    /// On the stage: from showPopup until a slide-out with the dimming layer has ended.
    [[nodiscard]] bool isOpen() const;

    /// Adds to `out`: "open", "title", "titleVisible", "text", "textY", "textHeight",
    /// "btn1" and "btn2" (visible, enabled, picture, x, y, width, height; x and y in the
    /// panel), "panelX", "panelY", "panelAlpha", "cached", "dimVisible", "dimAlpha".
    void dump(nlohmann::json& out) const;

    /// Seconds of the dimming fade and of the panel's slide.
    static constexpr double FADE_TIME = 0.25;
    static constexpr double SLIDE_TIME = 0.35;
    /// What hidePopup returns: callers wait this long before their next step.
    static constexpr double HIDE_TIME = 0.4;
    /// Alpha of the dimming layer while the popup shows.
    static constexpr float BLACK_BG_ALPHA = 0.7f;
    /// Alpha of the panel parked above the screen.
    static constexpr float PARKED_ALPHA = 0.2f;
    /// Height in points of the message block below the title bar.
    static constexpr float TEXT_HEIGHT = 104.0f;
    /// Title bar's distance from the top of the panel.
    static constexpr float TITLE_Y = 17.0f;
    /// Screen height kept free below the band when no band is given.
    static constexpr float DEFAULT_BOTTOM_MARGIN = 50.0f;

  private:
    [[nodiscard]] float parkedY() const;
    void placeButtons();
    void onButton(int which);
    void slidePanel(float toY, float toAlpha, Ease ease, std::function<void()> done);
    void fadeBlackBg(float toAlpha, std::function<void()> done);

    Engine& _engine;
    std::shared_ptr<Quad> _blackBg;
    std::shared_ptr<Container> _cnt;
    std::shared_ptr<Image> _bg;
    std::shared_ptr<Button> _btn1;
    std::shared_ptr<Button> _btn2;
    std::shared_ptr<Image> _titleBg;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<TextField> _text;
    std::function<void()> _btn1Function;
    std::function<void()> _btn2Function;
    std::string _btn1Texture;  ///< picture names of this showing, for dumps
    std::string _btn2Texture;
};

}  // namespace pf
