#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "ui/PanelPopup.h"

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
class Popup : public PanelPopup {
  public:
    explicit Popup(Engine& engine);

    /// Shows the popup in the band of `availableHT` points from the top of the screen (-1:
    /// the screen height less 50). An empty title hides the title bar, an empty picture name
    /// hides that button; the callbacks replace those of any earlier showing. Called while
    /// the popup is still sliding out, it takes the panel over from above the screen.
    void showPopup(float availableHT = -1, const std::string& title = "",
                   const std::string& description = "", const std::string& btn1TextureName = "",
                   const std::string& btn2TextureName = "",
                   std::function<void()> btn1Function = nullptr,
                   std::function<void()> btn2Function = nullptr);

    /// Enter: presses button 1 when it shows, else button 2, once the popup answers.
    void pressPrimary() { (_btn1->visible ? _btn1 : _btn2)->trigger(); }

    /// Alpha of the dimming layer while the popup shows.
    static constexpr float BLACK_BG_ALPHA = 0.7f;
    /// Height in points of the message block below the title bar.
    static constexpr float TEXT_HEIGHT = 104.0f;

  private:
    /// "title", "titleVisible", "text", "textY", "textHeight", "btn1" and "btn2".
    void dumpContents(nlohmann::json& out) const override;
    /// Narrows the message's box, centred where the full one was, to the least width that
    /// keeps its number of lines.
    void balanceText();
    void placeButtons();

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
