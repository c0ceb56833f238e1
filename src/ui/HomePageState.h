#pragma once

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Signal.h"
#include "engine/State.h"
#include "engine/TextField.h"

namespace pf {

/// The screen between runs: logo and artwork with bobbing decorations, the orb balance,
/// the daily fight bar, the sound switch, play, missions, store, the two high-score buttons
/// and the close button. Its main buttons stay disabled until the player record is loaded;
/// no control answers before the screen has faded in.
class HomePageState : public State {
  public:
    HomePageState();

    void initialize() override;
    void destroy() override;
    void dump(nlohmann::json& out) const override;

    void enableButtons();
    void disableButtons();
    void setDailyFightPercentage();
    void refreshBoobsNr();
    /// Enter: the play button, when it can be pressed.
    void pressPlay() { _playBtn->trigger(); }

    /// Run when the play button's fade-out ends.
    Signal<> playClicked;
    // The other controls, each after its click sound; the application acts on them.
    Signal<> missionsClicked;
    Signal<> storeClicked;
    /// The settings button was pressed.
    Signal<> settingsClicked;
    /// The distance and the fight leaderboards' buttons.
    Signal<> distanceScoresClicked;
    Signal<> fightScoresClicked;
    /// A touch on the daily fight bar: the application explains the daily fight.
    Signal<> dailyFightTouched;

    /// The fight popup's message.
    static constexpr const char* kFightMessage =
        "EVERY ORB YOU COLLECT IN THE GAME JOINS TODAY'S FIGHT AGAINST CANCER. FLY, COLLECT AND "
        "FILL THE BAR!";

  private:
    std::shared_ptr<Image> image(const std::string& frame, const std::string& name);
    std::shared_ptr<Button> button(const std::string& frame);
    std::shared_ptr<TextField> text(const std::string& font, float size, const std::string& s,
                                    const std::string& name);
    [[nodiscard]] float vy(float v) const;
    void layout();
    void startIdleMotion();
    /// Where the layout's rules make elements collide, moves the captions, the corner
    /// controls and the decorations the least that separates them.
    void separate();
    void bob(const std::shared_ptr<DisplayObject>& o, Point offset, double halfPeriod,
             double delay);
    void attachHandlers();
    void onPlay();
    void setMuted(bool muted);

    float _s = 1.0f;  ///< the background's scale
    float _b = 0.0f;  ///< the background's top edge on the screen
    std::shared_ptr<Image> _bg;
    std::shared_ptr<Image> _sheep1, _sheep2, _sheep3, _boob1, _boob2;
    std::shared_ptr<Image> _iconBg;
    std::shared_ptr<Button> _playBtn, _highScore2Btn, _highScore1Btn, _storeBtn, _missionsBtn;
    std::shared_ptr<Image> _cloudPicture;
    std::shared_ptr<TextField> _dailyPercentTf;
    std::shared_ptr<Image> _barBg;
    std::shared_ptr<Container> _barClip;
    std::shared_ptr<Image> _barFill;
    std::shared_ptr<TextField> _dailyCaption;
    std::shared_ptr<Image> _logo;
    std::shared_ptr<Button> _soundOnBtn, _soundOffBtn;
    std::shared_ptr<Button> _settingsBtn;
    std::shared_ptr<TextField> _missionsCaption, _storeCaption, _highScoresCaption;
    std::shared_ptr<TextField> _distanceCaption, _beatdownCaption;
    std::shared_ptr<Image> _closeBg;
    std::shared_ptr<Button> _closeBtn;
    std::shared_ptr<Quad> _progressArea;
    std::shared_ptr<TextField> _boobsTf;
    std::shared_ptr<Image> _boobIcon;
    std::shared_ptr<Quad> _hider;
    bool _handlersAttached = false;
    bool _leaving = false;
    /// floor(today's count / 10): a whole number of any size, never narrowed to an int.
    double _dailyPercent = 0.0;
    std::vector<Signal<>::Id> _connections;
};

}  // namespace pf
