/*
 * Runs a settings panel of two volume sliders, two switches and a close button, worked by touch or
 * by keys. The constructor builds the rows, and showPopup loads them from the settings held by
 * UserDataManager. Both kinds of input end in setLevel for a slider and flip for a switch, which
 * update the picture and the stored value together. A row's number gives its place on the panel
 * and also its index in the slider or switch array, so the order of the rows and of the arrays
 * must agree.
 */
#include "SettingsPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Rounding.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {
/// The labels' box and text size; the same dark small face as the missions' rows.
constexpr float kLabelWidth = 140.0f;
// Half of this is the middle line of a row, on which track, knob, switch and marker are centred.
constexpr float kRowHeight = 26.0f;
constexpr float kTextSize = 22.0f;
/// The per-cent text after a track, clear of the knob standing at its end.
constexpr float kValueGap = 18.0f;  // past the knob at 100 %
constexpr float kValueWidth = 60.0f;
/// The room a finger may miss a slider's track by and still move it.
constexpr float kTrackReach = 12.0f;
/// The switches stand this far from the panel's right edge.
constexpr float kSwitchRight = 28.0f;
/// The keyboard's row marker: a soft pink band behind the row.
constexpr float kFocusMargin = 14.0f;
constexpr float kFocusAlpha = 0.35f;
}  // namespace

SettingsPopup::SettingsPopup(Engine& engine)
    : PanelPopup(engine, {.name = "SettingsPopup",
                          .logTag = "SETTINGS POPUP",
                          .background = "missions_bg",
                          .dimAlpha = BLACK_BG_ALPHA,
                          .width = PANEL_WIDTH,
                          .height = PANEL_HEIGHT}) {
    AssetRegistry& assets = engine.assets();
    const float panelW = background().width();

    // Added before the other parts so that it lies behind them. Being 6 points lower than a row
    // step, it leaves a gap to the neighbouring rows.
    _focusBar =
        std::make_shared<Quad>(panelW - 2.0f * kFocusMargin, ROW_STEP - 6.0f, Color::hex(0xF8BBD0));
    _focusBar->name = "focusBar";
    _focusBar->x = kFocusMargin;
    _focusBar->alpha = kFocusAlpha;
    _focusBar->visible = false;
    _focusBar->touchable = false;
    panel().addChild(_focusBar);

    _title = std::make_shared<Image>(&assets.frame("settingsTitle"));
    _title->x = roundHalfUp(panelW / 2.0f - _title->width() / 2.0f);
    _title->y = TITLE_Y;
    panel().addChild(_title);

    // key() finds a slider by its row number and a switch by the row number less Shake, so these
    // pairs of index and row cannot be changed on their own.
    buildSlider(_sliders[0], "MUSIC", Music);
    buildSlider(_sliders[1], "EFFECTS", Effects);
    buildSwitch(_switches[0], "SCREEN SHAKE", Shake);
    buildSwitch(_switches[1], "WHITE FLASH", Flash);

    _closeBtn = std::make_shared<Button>(&assets.frame("popupCloseBtn"),
                                         &assets.frame("popupCloseBtnDown"));
    _closeBtn->name = "settingsCloseBtn";
    _closeBtn->x = roundHalfUp(panelW / 2.0f - _closeBtn->width() / 2.0f);
    _closeBtn->y = background().height() - CLOSE_FROM_BOTTOM;
    _closeAction = [this] { hidePopup(); };
    addPanelButton(_closeBtn, _closeAction);
    panel().addChild(_closeBtn);
}

// The label's y is the base from which the builders place the rest of the row: row 2 lies two
// ROW_STEPs below FIRST_ROW_Y.
std::shared_ptr<TextField> SettingsPopup::rowLabel(const std::string& text, int row) {
    auto tf = std::make_shared<TextField>(kLabelWidth, kRowHeight, text,
                                          engine().assets().font("munroSmall_missionsText"),
                                          kTextSize, Color::hex(0xFFFFFF));
    tf->setAlign(HAlign::Left, VAlign::Center);
    tf->x = LABEL_X;
    tf->y = FIRST_ROW_Y + ROW_STEP * static_cast<float>(row);
    tf->touchable = false;
    panel().addChild(tf);
    return tf;
}

void SettingsPopup::buildSlider(Slider& s, const std::string& label, int row) {
    AssetRegistry& assets = engine().assets();
    s.label = rowLabel(label, row);
    const float rowY = s.label->y;
    s.track = std::make_shared<Image>(&assets.frame("sliderTrack"));
    s.track->name = "sliderTrack";
    s.track->setWidth(TRACK_WIDTH);
    s.track->x = TRACK_X;
    s.track->y = roundHalfUp(rowY + kRowHeight / 2.0f - s.track->height() / 2.0f);
    s.track->touchable = false;
    panel().addChild(s.track);

    s.value = std::make_shared<TextField>(kValueWidth, kRowHeight, "",
                                          assets.font("munroSmall_missionsText"), kTextSize,
                                          Color::hex(0xFFFFFF));
    s.value->setAlign(HAlign::Left, VAlign::Center);
    s.value->x = TRACK_X + TRACK_WIDTH + kValueGap;
    s.value->y = rowY;
    s.value->touchable = false;
    panel().addChild(s.value);

    // Gets no x here; setLevel places it when the popup is shown.
    s.knob = std::make_shared<Image>(&assets.frame("sliderKnob"));
    s.knob->name = "sliderKnob";
    s.knob->touchable = false;
    s.knob->y = roundHalfUp(rowY + kRowHeight / 2.0f - s.knob->height() / 2.0f);

    // Touches are taken by this unseen area rather than by the thin track or the knob. It reaches
    // kTrackReach past both ends of the track, which onSliderTouch subtracts again.
    s.hit = std::make_shared<Quad>(TRACK_WIDTH + 2.0f * kTrackReach, ROW_STEP - 6.0f,
                                   Color::hex(0x000000));
    s.hit->name = row == Music ? "musicSlider" : "effectsSlider";
    s.hit->alpha = 0.0f;
    s.hit->x = TRACK_X - kTrackReach;
    s.hit->y = rowY + kRowHeight / 2.0f - s.hit->h / 2.0f;
    panel().addChild(s.hit);
    panel().addChild(s.knob);
    // Holds a reference to the slider, so the elements of _sliders must stay where they are for as
    // long as the area can be touched.
    s.hit->touched.add([this, &s, row](const Touch& t) { onSliderTouch(s, row, t); });
}

void SettingsPopup::buildSwitch(Switch& s, const std::string& label, int row) {
    AssetRegistry& assets = engine().assets();
    s.label = rowLabel(label, row);
    s.button = std::make_shared<Button>(&assets.frame("switchOn"), &assets.frame("switchOnDown"));
    s.button->name = row == Shake ? "shakeSwitch" : "flashSwitch";
    s.button->x = background().width() - kSwitchRight - s.button->width();
    s.button->y = roundHalfUp(s.label->y + kRowHeight / 2.0f - s.button->height() / 2.0f);
    // Reads s.on at the moment of the press, so that repeated presses alternate.
    s.action = [this, &s, row] { flip(s, row, !s.on); };
    addPanelButton(s.button, s.action);
    panel().addChild(s.button);
}

void SettingsPopup::showPopup(float availableHT) {
    const float band = beginShowing(availableHT);
    const DeviceSettings& d = UserDataManager::getInstance().settings;
    // These levels come from the record, so there is nothing to write back. A level that differs
    // from the slider's last one is still reported through onLevelsChanged.
    setLevel(_sliders[0], Music, d.musicVolume(), false);
    setLevel(_sliders[1], Effects, d.effectsVolume(), false);
    _switches[0].on = d.screenShake();
    _switches[1].on = d.whiteFlash();
    for (Switch& s : _switches) {
        showSwitch(s);
    }
    // -1 stands for no row chosen: the marker stays hidden until a key is used.
    _focus = -1;
    _focusBar->visible = false;
    slideIn(band);
}

// Takes any percentage and clamps it, so callers may step past the ends. With `keep` the level is
// also stored, if it differs from the stored one.
void SettingsPopup::setLevel(Slider& s, int row, int percent, bool keep) {
    const int p = std::clamp(percent, 0, DeviceSettings::MAX_VOLUME);
    const bool changed = p != s.percent;
    s.percent = p;
    // Puts the middle of the knob on the level: at 50 it stands over the middle of the track.
    s.knob->x = roundHalfUp(TRACK_X + TRACK_WIDTH * static_cast<float>(p) / 100.0f -
                            s.knob->width() / 2.0f);
    s.value->setText(std::to_string(p) + "%");
    UserDataManager& record = UserDataManager::getInstance();
    DeviceSettings& d = record.settings;
    const int stored = row == Music ? d.musicVolume() : d.effectsVolume();
    // Compared with the stored level, not with the slider's. When a drag from 40 to 70 ends, the
    // slider is already at 70 and `changed` is false, yet the record still holds 40 and has to be
    // written.
    if (keep && p != stored) {
        if (row == Music) {
            d.setMusicVolume(record, p);
        } else {
            d.setEffectsVolume(record, p);
        }
    }
    // Reports both levels, whichever moved; a drag that stays within the same per cent reports
    // nothing.
    if (changed && onLevelsChanged) {
        onLevelsChanged(_sliders[0].percent, _sliders[1].percent);
    }
}

void SettingsPopup::onSliderTouch(Slider& s, int row, const Touch& t) {
    // A drag already begun is followed even after the panel stops answering, so that its end still
    // stores the level and gives the knob its normal picture back.
    if (!interactive() && !s.dragging) {
        return;
    }
    // Measured from the start of the track: a local x of kTrackReach gives 0, a quarter of
    // TRACK_WIDTH further gives 25, and a finger beyond either end gives 0 or 100.
    const Point local = s.hit->globalToLocal(t.position);
    const int percent = static_cast<int>(
        std::lround(std::clamp((local.x - kTrackReach) / TRACK_WIDTH, 0.0f, 1.0f) * 100.0f));
    AssetRegistry& assets = engine().assets();
    switch (t.phase) {
        case TouchPhase::Began:
            s.dragging = true;
            s.knob->setFrame(&assets.frame("sliderKnobDown"));
            // While the finger moves the level is heard at once; the device keeps it when the
            // finger lets go, not at every step of the drag.
            setLevel(s, row, percent, false);
            break;
        case TouchPhase::Moved:
            // A touch whose beginning was turned away above has no drag, so its later moves change
            // nothing even if the panel answers by then.
            if (s.dragging) {
                setLevel(s, row, percent, false);
            }
            break;
        case TouchPhase::Ended:
            if (s.dragging) {
                s.dragging = false;
                s.knob->setFrame(&assets.frame("sliderKnob"));
                setLevel(s, row, percent, true);
            }
            break;
    }
}

void SettingsPopup::showSwitch(Switch& s) {
    setButtonPicture(*s.button, s.on ? "switchOn" : "switchOff");
}

// Takes the state wanted instead of toggling, since Left and Right ask for a definite one. The
// choice is stored at once.
void SettingsPopup::flip(Switch& s, int row, bool on) {
    s.on = on;
    showSwitch(s);
    UserDataManager& record = UserDataManager::getInstance();
    if (row == Shake) {
        record.settings.setScreenShake(record, on);
    } else {
        record.settings.setWhiteFlash(record, on);
    }
}

void SettingsPopup::focus(int row) {
    // The ends do not wrap: Up on the first row stays there.
    _focus = std::clamp(row, 0, RowCount - 1);
    _focusBar->visible = true;
    // The close button stands off the grid of rows, so its middle comes from the button itself.
    const float rowY =
        _focus == Close ? _closeBtn->y + _closeBtn->height() / 2.0f
                        : FIRST_ROW_Y + ROW_STEP * static_cast<float>(_focus) + kRowHeight / 2.0f;
    _focusBar->y = roundHalfUp(rowY - _focusBar->h / 2.0f);
}

void SettingsPopup::key(GameKey key, bool pressed) {
    if (!pressed || !interactive()) {
        return;
    }
    switch (key) {
        case GameKey::Up:
            // The first key only brings up the marker on row 0, whether it is an arrow or Enter;
            // nothing is changed until a row is marked.
            focus(_focus < 0 ? 0 : _focus - 1);
            return;
        case GameKey::Down:
            focus(_focus < 0 ? 0 : _focus + 1);
            return;
        case GameKey::Left:
        case GameKey::Right: {
            const int step = key == GameKey::Left ? -KEY_STEP : KEY_STEP;
            if (_focus == Music || _focus == Effects) {
                Slider& s = _sliders[static_cast<std::size_t>(_focus)];
                // Each key step is stored at once, unlike the steps of a drag. At the end of the
                // range the clamp leaves the level as it was, and nothing is stored or reported.
                setLevel(s, _focus, s.percent + step, true);
            } else if (_focus == Shake || _focus == Flash) {
                Switch& s = _switches[static_cast<std::size_t>(_focus - Shake)];
                // Right means on and Left means off. A switch already in that state is left alone,
                // without a click sound.
                if (s.on != (step > 0)) {
                    // Goes through press() for the same sound as a touch; row and state are copied
                    // into the action, so it does not depend on _focus.
                    press([this, &s, row = _focus, on = step > 0] { flip(s, row, on); });
                }
            } else if (_focus < 0) {
                focus(0);
            }
            return;
        }
        case GameKey::Enter:
            if (_focus == Shake || _focus == Flash) {
                // Enter toggles, using the very action of the switch's button. On a slider's row
                // it does nothing.
                press(_switches[static_cast<std::size_t>(_focus - Shake)].action);
            } else if (_focus == Close) {
                _closeBtn->trigger();
            } else if (_focus < 0) {
                focus(0);
            }
            return;
        default:
            return;
    }
}

void SettingsPopup::dumpContents(nlohmann::json& out) const {
    // The levels are those on show, which during a drag may differ from the stored ones.
    out["rows"] = {{"music", _sliders[0].percent},      {"effects", _sliders[1].percent},
                   {"shake", _switches[0].on},          {"flash", _switches[1].on},
                   {"musicKnobX", _sliders[0].knob->x}, {"effectsKnobX", _sliders[1].knob->x}};
    out["focus"] = _focus;
    out["close"] = dumpButton(*_closeBtn, "popupCloseBtn");
    out["panelWidth"] = background().width();
    out["panelHeight"] = background().height();
}

}  // namespace pf
