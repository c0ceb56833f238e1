#pragma once

#include <string>

#include "../../Canvas.h"

/// The painters behind paintUiArt, one per kind of picture. Each fills the whole canvas;
/// `down` selects a button's pressed look.
namespace assetgen::art::ui {

// Panels and titles (PanelArt.cpp).
/// The message panel: light like the others, with a dark plum well under its title bar and
/// message, where light pink and white text go.
void paintMessagePanel(Canvas& c);
/// The strong-pink title bar of the message panel; white title text goes on it.
void paintMessageTitleBar(Canvas& c);
/// Light panel (white body, strong-pink border, plum shadow) with a soft header band for its
/// title; dark text goes on it.
void paintLightPanel(Canvas& c);
/// Blocky title words, as large as the picture allows.
void paintTitle(Canvas& c, const std::string& words);

// Buttons (ButtonArt.cpp).
/// A button carrying only words.
void paintWordsButton(Canvas& c, bool down, Color body, const std::string& words, double maxSize);
void paintHomeButton(Canvas& c, bool down);
void paintResumeButton(Canvas& c, bool down);
void paintReplayButton(Canvas& c, bool down);
void paintPauseButton(Canvas& c, bool down);
void paintBackButton(Canvas& c, bool down);
void paintCloseXButton(Canvas& c, bool down);

/// Which store tab a chooser tile opens.
enum class StoreTab { Skins, Backgrounds, Music, Upgrades };
/// A store chooser tile: the tab's icon over its name.
void paintStoreTabButton(Canvas& c, bool down, StoreTab tab);

// Card controls (CardControlArt.cpp).
void paintUnlockButton(Canvas& c, bool down);
void paintSelectButton(Canvas& c, bool down);
void paintSelectedMark(Canvas& c);
void paintMaxedMark(Canvas& c);
void paintStepButton(Canvas& c, bool down, bool plus);
void paintPageDot(Canvas& c, bool selected);

// Settings panel.
/// The groove a level slider's knob runs in, the picture's full size.
void paintSliderTrack(Canvas& c);
/// The slider's round knob; pressed, it sinks a little and darkens.
void paintSliderKnob(Canvas& c, bool down);

// Missions (MissionArt.cpp).
/// Badge of mission `number` (1 to 4); `done` gives the completed, golden look.
void paintMissionIcon(Canvas& c, int number, bool done);
/// The tick that overhangs a completed mission's icon.
void paintMissionDoneSign(Canvas& c);

}  // namespace assetgen::art::ui
