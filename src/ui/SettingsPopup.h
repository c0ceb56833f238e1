#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/GameKey.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "ui/PanelPopup.h"

namespace pf {

class Engine;

/// The player's settings: the music and effects levels on two sliders (0 to 100 %), and
/// switches for the screen's shake and its white flash when the hero is hit. Each change
/// applies at once and is kept in the device's store (see DeviceSettings): a switch or a key
/// when it is pressed, a slider when the finger lets go of it.
///
/// Main builds one after the assets are loaded and keeps it until the app exits; it must be
/// owned by a std::shared_ptr. Its controls answer between the end of the slide-in and the
/// start of the slide-out; from the keyboard Up and Down choose a row, Left and Right move a
/// slider by a step or set a switch, Enter flips a switch or, on the close row, closes.
class SettingsPopup : public PanelPopup {
  public:
    explicit SettingsPopup(Engine& engine);

    /// Shows the settings as the device holds them, in the band of `availableHT` points (-1:
    /// the screen height less 50).
    void showPopup(float availableHT = -1);
    /// A game key while the popup is shown.
    void key(GameKey key, bool pressed);

    /// The levels as the sliders show them, in per cent, at every change (while a slider
    /// moves too, before the device keeps it): the sound manager follows.
    std::function<void(int music, int effects)> onLevelsChanged;

    /// The rows, in keyboard order; the close button is the last.
    enum Row { Music, Effects, Shake, Flash, Close, RowCount };

    static constexpr float BLACK_BG_ALPHA = 0.7f;
    static constexpr float PANEL_WIDTH = 400.0f;
    static constexpr float PANEL_HEIGHT = 270.0f;
    /// Rows: the first one's top and the step between them; the labels' left edge.
    static constexpr float FIRST_ROW_Y = 58.0f;
    static constexpr float ROW_STEP = 42.0f;
    static constexpr float LABEL_X = 28.0f;
    /// The sliders' tracks: left edge and length; the per-cent text after them.
    static constexpr float TRACK_X = 170.0f;
    static constexpr float TRACK_WIDTH = 150.0f;
    /// Per cent a Left or Right key moves a slider.
    static constexpr int KEY_STEP = 5;
    static constexpr float CLOSE_FROM_BOTTOM = 35.0f;

  private:
    struct Slider {
        std::shared_ptr<TextField> label;
        std::shared_ptr<Image> track;
        std::shared_ptr<Image> knob;
        std::shared_ptr<TextField> value;
        /// Takes the touches over the track and a little around it.
        std::shared_ptr<Quad> hit;
        int percent = 100;
        bool dragging = false;
    };
    struct Switch {
        std::shared_ptr<TextField> label;
        std::shared_ptr<Button> button;
        std::function<void()> action;
        bool on = true;
    };

    /// "rows" (music and effects: percent; shake and flash: on), "focus" (-1 when no key has
    /// chosen a row), "close" (enabled, x, y), "panelWidth", "panelHeight".
    void dumpContents(nlohmann::json& out) const override;
    std::shared_ptr<TextField> rowLabel(const std::string& text, int row);
    void buildSlider(Slider& s, const std::string& label, int row);
    void buildSwitch(Switch& s, const std::string& label, int row);
    void onSliderTouch(Slider& s, int row, const Touch& t);
    /// Moves `s` to `percent` and shows it; `keep` writes it to the device too.
    void setLevel(Slider& s, int row, int percent, bool keep);
    void showSwitch(Switch& s);
    void flip(Switch& s, int row, bool on);
    void focus(int row);

    std::shared_ptr<Image> _title;
    std::shared_ptr<Quad> _focusBar;
    std::array<Slider, 2> _sliders;
    std::array<Switch, 2> _switches;
    std::shared_ptr<Button> _closeBtn;
    std::function<void()> _closeAction;
    int _focus = -1;
};

}  // namespace pf
