#include "HomePageState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/Rounding.h"
#include "engine/TextLayout.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {

constexpr std::uint32_t kHiderColor = 0x4C64A1;

/// Room for the balance, in stage points: twelve digits at the full size.
constexpr float kBalanceWidth = 120.0f;
constexpr float kBalanceSize = 20.0f;
constexpr float kBalanceMinSize = 14.0f;
constexpr float kDailySize = 20.0f;
constexpr float kDailyMinSize = 12.0f;
/// Kept clear at each side of the daily percentage, inside the icon square's frame.
constexpr float kDailyMargin = 8.0f;

float textWidth(const TextField& tf, const std::string& text, float size) {
    if (tf.font() == nullptr) {
        return 0.0f;
    }
    return TextLayout::build(*tf.font(), text, size, 0.0f, 0.0f, HAlign::Left, VAlign::Top, false)
        .contentWidth;
}

/// Shows in `tf` the first of `texts` that fits on one line of `width` points (in the
/// field's own units) at a size from `size` down to `minSize`, at the largest size that fits.
/// The last text is shrunk below `minSize` if it must be: nothing ever leaves the box.
void fitText(TextField& tf, const std::vector<std::string>& texts, float width, float size,
             float minSize) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const float full = textWidth(tf, texts[i], size);
        float fitted = size;
        if (full > width) {
            // Bitmap text widens about in proportion to its size; the glyphs' rounding is
            // settled by halving, a bounded number of layouts whatever the box.
            float fits = 0.0f;
            float wide = size * width / full;
            if (textWidth(tf, texts[i], wide) <= width) {
                fits = wide;
            } else {
                for (int step = 0; step < 24; ++step) {
                    const float mid = (fits + wide) / 2.0f;
                    (textWidth(tf, texts[i], mid) <= width ? fits : wide) = mid;
                }
            }
            fitted = fits;
        }
        if (fitted >= minSize || i + 1 == texts.size()) {
            tf.setFont(tf.font(), fitted);
            tf.setText(texts[i]);
            return;
        }
    }
}

/// Kept, in design points (times s), between an element moved off another and that other.
constexpr float kClearance = 2.0f;
/// Points between the sound switch and the settings button beside it, at layout scale 1.
constexpr float kSettingsGap = 6.0f;

// The decorations' idle motion: offsets in design points, half-periods and delays in seconds.
constexpr Point kSheep1Motion{-3.0f, -3.0f};
constexpr Point kSheep2Motion{5.0f, -5.0f};
constexpr Point kSheep3Motion{7.0f, -7.0f};
constexpr Point kBoob1Motion{-2.0f, -3.0f};
constexpr Point kBoob2Motion{0.0f, -4.0f};

bool overlaps(const Rect& a, const Rect& b) {
    return !a.intersected(b).empty();
}

/// What a text draws, in its parent's space: its glyphs, not the empty rest of its box.
Rect ink(const TextField& tf) {
    return tf.localTransform().applyBounds(tf.inkBounds());
}

/// `r` and `r` moved by `motion`: all that an element swinging between the two covers.
Rect swept(const Rect& r, Point motion) {
    return r.united(Rect{r.x + motion.x, r.y + motion.y, r.w, r.h});
}

/// The least shift of `r`, straight up, down, left or right, that takes it off every
/// rectangle of `taken`, keeping `gap` from each one it passes and staying on the `w` × `h`
/// screen. Zero when `r` lies on none of them; when no direction works it is left where it is.
Point leastShift(const Rect& r, const std::vector<Rect>& taken, float gap, float w, float h) {
    const auto onTaken = [&taken](const Rect& m) -> const Rect* {
        for (const Rect& t : taken) {
            if (overlaps(m, t)) {
                return &t;
            }
        }
        return nullptr;
    };
    if (onTaken(r) == nullptr) {
        return {};
    }
    Point best;
    float bestLength = -1.0f;
    for (int dir = 0; dir < 4; ++dir) {
        Rect m = r;
        // Each pass leaves one rectangle behind for good, so the walk ends.
        for (const Rect* t = onTaken(m); t != nullptr; t = onTaken(m)) {
            switch (dir) {
                case 0:
                    m.y = t->y - gap - m.h;
                    break;
                case 1:
                    m.y = t->bottom() + gap;
                    break;
                case 2:
                    m.x = t->x - gap - m.w;
                    break;
                default:
                    m.x = t->right() + gap;
                    break;
            }
            if (m.x < 0.0f || m.y < 0.0f || m.right() > w || m.bottom() > h) {
                break;
            }
        }
        if (onTaken(m) != nullptr || m.x < 0.0f || m.y < 0.0f || m.right() > w || m.bottom() > h) {
            continue;
        }
        const float length = std::fabs(m.x - r.x) + std::fabs(m.y - r.y);
        if (bestLength < 0.0f || length < bestLength) {
            bestLength = length;
            best = Point{m.x - r.x, m.y - r.y};
        }
    }
    return best;
}

}  // namespace

HomePageState::HomePageState() : State("HomePageState") {}

std::shared_ptr<Image> HomePageState::image(const std::string& frame, const std::string& n) {
    auto img = std::make_shared<Image>(&engine().assets().frame(frame));
    img->name = n;
    img->scaleX = img->scaleY = _s;
    addChild(img);
    return img;
}

std::shared_ptr<Button> HomePageState::button(const std::string& frame) {
    AssetRegistry& a = engine().assets();
    auto b = std::make_shared<Button>(&a.frame(frame), &a.frame(frame + "Down"));
    b->name = frame;
    b->scaleX = b->scaleY = _s;
    addChild(b);
    return b;
}

std::shared_ptr<TextField> HomePageState::text(const std::string& font, float size,
                                               const std::string& s, const std::string& n) {
    auto tf = std::make_shared<TextField>(200.0f, 30.0f, s, engine().assets().font(font), size);
    tf->name = n;
    tf->touchable = false;
    tf->smoothing = false;
    tf->setAutoSize(TextField::AutoSize::Horizontal);
    tf->scaleX = tf->scaleY = _s;
    addChild(tf);
    return tf;
}

float HomePageState::vy(float v) const {
    return roundHalfUp((v + _b / 2.0f) * _s);
}

void HomePageState::initialize() {
    const float W = Assets::realBaseWidth;
    const float H = Assets::realBaseHeight;
    AssetRegistry& a = engine().assets();

    // The background covers the screen, keeps its proportions and sits on the bottom edge.
    _bg = std::make_shared<Image>(&a.frame("homeBg"));
    _bg->name = "homeBg";
    const float bw = _bg->frame()->width;
    const float bh = _bg->frame()->height;
    _s = std::max(W / bw, H / bh);
    _bg->scaleX = _bg->scaleY = _s;
    _bg->x = std::floor((W - bw * _s) / 2.0f);
    _b = std::floor(H - bh * _s);
    // The layout reads the whole-point top b; the picture itself sits exactly on the bottom
    // edge, so no sliver of the screen stays uncovered below it.
    _bg->y = H - bh * _s;
    addChild(_bg);

    _sheep1 = image("homePageSheep1", "sheep1");
    _sheep2 = image("homePageSheep2", "sheep2");
    _sheep3 = image("homePageSheep3", "sheep3");
    _boob1 = image("homePageBoob1", "boob1");
    _boob2 = image("homePageBoob2", "boob2");
    _iconBg = image("homeIconBg", "homeIconBg");
    _playBtn = button("playBtn");
    _playBtn->smoothing = false;
    _highScore2Btn = button("highScoreBtn2");
    _highScore1Btn = button("highScoreBtn1");
    _storeBtn = button("storeBtn");
    _missionsBtn = button("missionsBtn");
    _cloudPicture = image("homePageQFOnCloud1", "cloudPicture");
    _cloudPicture->smoothing = false;

    _dailyPercentTf = std::make_shared<TextField>(_iconBg->frame()->width, 30.0f, "0%",
                                                  a.font("munroSmall_pinkBorder"), kDailySize);
    _dailyPercentTf->name = "dailyPercent";
    // Centred across the square, from the top of its box, so it stands above the bar.
    _dailyPercentTf->setAlign(HAlign::Center, VAlign::Top);
    _dailyPercentTf->touchable = false;
    _dailyPercentTf->smoothing = false;
    _dailyPercentTf->scaleX = _dailyPercentTf->scaleY = _s;
    addChild(_dailyPercentTf);

    _barBg = image("homeBar2", "homeBar2");
    _barClip = std::make_shared<Container>();
    _barClip->name = "barClip";
    _barClip->scaleX = _barClip->scaleY = _s;
    _barFill = std::make_shared<Image>(&a.frame("homeBar1"));
    _barClip->addChild(_barFill);
    addChild(_barClip);

    _dailyCaption =
        text("munroSmall_pinkBorder", 10.0f, "Daily Fight  Against Cancer", "dailyCaption");
    _logo = image("homeLogo", "homeLogo");
    _logo->smoothing = false;
    _soundOnBtn = button("soundOnBtn");
    _soundOffBtn = button("soundOffBtn");
    _settingsBtn = button("settingsBtn");
    _missionsCaption = text("munroSmall_pinkBorder", 10.0f, "MISSIONS", "missionsCaption");
    _storeCaption = text("munroSmall_pinkBorder", 10.0f, "STORE", "storeCaption");
    _highScoresCaption = text("munroSmall_pinkBorder", 10.0f, "HIGH SCORES", "highScoresCaption");
    _distanceCaption = text("munroSmall_pinkBorder", 8.0f, "distance traveled", "distanceCaption");
    _beatdownCaption = text("munroSmall_pinkBorder", 8.0f, "cancer beatdown", "beatdownCaption");
    _closeBg = image("closeBg", "closeBg");
    _closeBtn = button("closeBtn");

    _progressArea =
        std::make_shared<Quad>(_iconBg->frame()->width, _iconBg->frame()->height, Color{});
    _progressArea->name = "progressArea";
    _progressArea->alpha = 0.0f;  // invisible, but it takes touches
    _progressArea->scaleX = _progressArea->scaleY = _s;
    addChild(_progressArea);

    _boobsTf =
        std::make_shared<TextField>(100.0f, 33.0f, "0", a.font("munro_pinkBorder"), kBalanceSize);
    _boobsTf->name = "balance";
    _boobsTf->setAlign(HAlign::Left, VAlign::Center);
    _boobsTf->setAutoSize(TextField::AutoSize::Horizontal);
    _boobsTf->touchable = false;
    addChild(_boobsTf);
    _boobIcon = image("blue tit bigger", "boobIcon");

    _hider = std::make_shared<Quad>(W, H, Color::hex(kHiderColor));
    _hider->name = "hider";
    addChild(_hider);

    layout();
    setDailyFightPercentage();
    refreshBoobsNr();

    const bool muted = engine().sound().muted();
    _soundOnBtn->visible = !muted;
    _soundOffBtn->visible = muted;

    startIdleMotion();
    if (!UserDataManager::getInstance().isLoaded) {
        disableButtons();
    }

    // Fade in; only then do the controls answer.
    Tween fade;
    fade.target = _hider.get();
    fade.durationMs = 350.0;
    Quad* hider = _hider.get();
    fade.properties.push_back(
        TweenProperty{[hider] { return static_cast<double>(hider->alpha); },
                      [hider](double v) { hider->alpha = static_cast<float>(v); }, 0.0});
    fade.onComplete = [this] {
        _hider->visible = false;
        attachHandlers();
        if (_playBtn->enabled()) {
            engine().automation().reached(Automation::Moment::HomeReady);
        }
    };
    engine().tweens().add(std::move(fade));
    // The next frame shown is the first that draws the home screen, whether this runs before
    // a frame is drawn or inside a frame's shown notice (which does not call what it gains).
    engine().frameShown.addOnce([&automation = engine().automation()] {
        automation.reached(Automation::Moment::HomeShown);
    });
}

void HomePageState::layout() {
    const float W = Assets::realBaseWidth;
    const float s = _s;

    _iconBg->y = vy(75.0f);
    _playBtn->x = roundHalfUp(W / 2.0f - _playBtn->width() / 2.0f);
    _playBtn->y = vy(173.0f);
    for (auto* b : {&_highScore2Btn, &_highScore1Btn, &_storeBtn, &_missionsBtn}) {
        (*b)->y = vy(78.0f);
    }

    // The row, from the right, with the gap d.
    const float total = _highScore2Btn->width() + _highScore1Btn->width() + _storeBtn->width() +
                        _missionsBtn->width() + _iconBg->width();
    const float d = std::min(std::floor((W - total) / 10.0f), 10.0f);
    _highScore2Btn->x = roundHalfUp(W - 2.0f * d - _highScore2Btn->width());
    _highScore1Btn->x = roundHalfUp(_highScore2Btn->x - d - _highScore1Btn->width());
    _storeBtn->x = roundHalfUp(_highScore1Btn->x - 2.0f * d - _storeBtn->width());
    _missionsBtn->x = roundHalfUp(_storeBtn->x - d - _missionsBtn->width());
    _iconBg->x = roundHalfUp(2.0f * d);

    _cloudPicture->x = _iconBg->x + 11.0f * s;
    _cloudPicture->y = _iconBg->y + 5.0f * s;
    _dailyPercentTf->x = _iconBg->x;
    _dailyPercentTf->y = _iconBg->y + 60.0f * s;
    _barBg->x = _iconBg->x + 10.0f * s;
    _barBg->y = _iconBg->y + 75.0f * s;
    _barClip->x = _barBg->x;
    _barClip->y = _barBg->y;
    _dailyCaption->x = _iconBg->x;
    _dailyCaption->y = vy(41.0f);

    const float iconCentre = _iconBg->x + _iconBg->width() / 2.0f;
    _logo->x = std::max(3.0f, roundHalfUp(iconCentre - _logo->width() / 2.0f));
    _logo->y = vy(177.0f);

    _soundOnBtn->x = _soundOffBtn->x = _iconBg->x;
    _soundOnBtn->y = _soundOffBtn->y = 8.0f * s;
    _settingsBtn->x = roundHalfUp(_soundOnBtn->x + _soundOnBtn->width() + kSettingsGap * s);
    _settingsBtn->y = _soundOnBtn->y;

    auto over = [s](TextField& tf, float left, float width, float top) {
        tf.x = roundHalfUp(left + width / 2.0f - tf.width() / 2.0f);
        tf.y = roundHalfUp(top - 5.0f * s - tf.height());
    };
    over(*_missionsCaption, _missionsBtn->x, _missionsBtn->width(), _missionsBtn->y);
    over(*_storeCaption, _storeBtn->x, _storeBtn->width(), _storeBtn->y);
    over(*_highScoresCaption, _highScore1Btn->x,
         _highScore2Btn->x + _highScore2Btn->width() - _highScore1Btn->x, _highScore1Btn->y);
    auto under = [s](TextField& tf, const Button& b) {
        tf.x = roundHalfUp(b.x + b.width() / 2.0f - tf.width() / 2.0f);
        tf.y = roundHalfUp(b.y + b.height() + 5.0f * s);
    };
    under(*_distanceCaption, *_highScore1Btn);
    under(*_beatdownCaption, *_highScore2Btn);

    _closeBg->x = W - _closeBg->width() + 10.0f * s;
    _closeBg->y = 0.0f;
    _closeBtn->x = W - _closeBtn->width() - 4.0f * s;
    _closeBtn->y = 4.0f * s;

    _progressArea->x = _iconBg->x;
    _progressArea->y = _iconBg->y;

    _boobIcon->x = _closeBg->x - 7.0f - _boobIcon->width();
    _boobsTf->y = 6.0f;
    _boobIcon->y =
        roundHalfUp(_boobsTf->y + _boobsTf->height() / 2.0f - _boobIcon->height() / 2.0f - 1.0f);

    // Decorations.
    _sheep1->x = _playBtn->x + _playBtn->width() + 5.0f * s;
    _sheep1->y = _playBtn->y - 16.0f * s;
    _sheep2->x = _missionsBtn->x + 35.0f * s;
    _sheep2->y = _missionsBtn->y + 50.0f * s;
    _sheep3->x = _iconBg->x + _iconBg->width() + 24.0f * s;
    _sheep3->y = 10.0f * s;
    _boob1->x = _playBtn->x - 26.0f * s;
    _boob1->y = _playBtn->y - 5.0f * s;
    const float gapCentre = (_iconBg->x + _iconBg->width() + _missionsBtn->x) / 2.0f;
    _boob2->x = roundHalfUp(gapCentre - _boob2->width() / 2.0f);
    _boob2->y = _missionsBtn->y + 30.0f * s;

    separate();
}

void HomePageState::separate() {
    const float W = Assets::realBaseWidth;
    const float H = Assets::realBaseHeight;
    const float s = _s;
    const float gap = kClearance * s;

    // What is in place, with what it covers. The icon square with all drawn on it, the row,
    // play, the logo and the captions of the row's buttons always keep their places.
    std::vector<std::pair<const DisplayObject*, Rect>> placed;
    const std::initializer_list<const DisplayObject*> kept = {
        _iconBg.get(),   _playBtn.get(),     _highScore2Btn.get(), _highScore1Btn.get(),
        _storeBtn.get(), _missionsBtn.get(), _logo.get()};
    for (const DisplayObject* o : kept) {
        placed.emplace_back(o, o->bounds());
    }
    for (const TextField* tf : {_missionsCaption.get(), _storeCaption.get(), _distanceCaption.get(),
                                _beatdownCaption.get()}) {
        placed.emplace_back(tf, ink(*tf));
    }
    const auto except = [&placed](std::initializer_list<const DisplayObject*> allowed) {
        std::vector<Rect> taken;
        for (const auto& [o, r] : placed) {
            if (std::find(allowed.begin(), allowed.end(), o) == allowed.end()) {
                taken.push_back(r);
            }
        }
        return taken;
    };
    const auto shift = [](DisplayObject& o, Point by) {
        // Only the way it moves is rounded: the other stays as the rules put it.
        if (by.x != 0.0f) {
            o.x = roundHalfUp(o.x + by.x);
        }
        if (by.y != 0.0f) {
            o.y = roundHalfUp(o.y + by.y);
        }
    };

    // Where the row comes up to the close plate, the plate rises past the top edge until it
    // clears the row, and the button rises with it as far as the top edge.
    const float rowTop = _highScore2Btn->y;
    if (overlaps(_closeBg->bounds(), _highScore2Btn->bounds())) {
        const float lift = _closeBg->bounds().bottom() - (rowTop - gap);
        _closeBg->y -= lift;
        _closeBtn->y = std::max(0.0f, roundHalfUp(_closeBtn->y - lift));
    }
    placed.emplace_back(_closeBg.get(), _closeBg->bounds());
    placed.emplace_back(_closeBtn.get(), _closeBtn->bounds());

    // The balance's corner: the room of the widest balance and the orb icon. Where it lies on
    // the high scores' caption, the caption comes down toward its buttons (keeping the gap
    // above them) and the corner rises, as far as the top edge, by what is still missing.
    const auto corner = [this] {
        const Rect text = ink(*_boobsTf);
        const Rect room{_boobIcon->x - 7.0f - kBalanceWidth, text.y, kBalanceWidth, text.h};
        return room.united(_boobIcon->bounds());
    };
    if (overlaps(ink(*_highScoresCaption), corner())) {
        const Rect caption = ink(*_highScoresCaption);
        const float down =
            std::min(corner().bottom() + gap - caption.y, rowTop - gap - caption.bottom());
        _highScoresCaption->y += std::ceil(std::max(0.0f, down));
        const float missing = corner().bottom() + gap - ink(*_highScoresCaption).y;
        const float lift = std::ceil(std::min(std::max(0.0f, missing), corner().y));
        _boobsTf->y -= lift;
        _boobIcon->y -= lift;
    }
    placed.emplace_back(_highScoresCaption.get(), ink(*_highScoresCaption));
    placed.emplace_back(_boobIcon.get(), corner());

    // The sound switch and then the daily caption move the least that takes them off what
    // is in place.
    const Point sound = leastShift(_soundOnBtn->bounds(), except({}), gap, W, H);
    shift(*_soundOnBtn, sound);
    shift(*_soundOffBtn, sound);
    placed.emplace_back(_soundOnBtn.get(), _soundOnBtn->bounds());
    shift(*_settingsBtn, leastShift(_settingsBtn->bounds(), except({}), gap, W, H));
    placed.emplace_back(_settingsBtn.get(), _settingsBtn->bounds());
    shift(*_dailyCaption, leastShift(ink(*_dailyCaption), except({}), gap, W, H));
    placed.emplace_back(_dailyCaption.get(), ink(*_dailyCaption));

    // The decorations last, over all their idle motion: sheep 1 may float behind the caption
    // under the distance button, sheep 2 peeks out from behind the missions and store buttons.
    const auto decoration = [&](Image& o, Point motion,
                                std::initializer_list<const DisplayObject*> allowed) {
        const Point m{motion.x * s, motion.y * s};
        shift(o, leastShift(swept(o.bounds(), m), except(allowed), gap, W, H));
        placed.emplace_back(&o, swept(o.bounds(), m));
    };
    decoration(*_sheep1, kSheep1Motion, {_distanceCaption.get()});
    decoration(*_sheep2, kSheep2Motion, {_missionsBtn.get(), _storeBtn.get()});
    decoration(*_sheep3, kSheep3Motion, {});
    decoration(*_boob1, kBoob1Motion, {});
    decoration(*_boob2, kBoob2Motion, {});
}

void HomePageState::bob(const std::shared_ptr<DisplayObject>& o, Point offset, double halfPeriod,
                        double delay) {
    const float dx = offset.x;
    const float dy = offset.y;
    DisplayObject* obj = o.get();
    Tween t;
    t.target = obj;
    t.durationMs = halfPeriod * 1000.0;
    t.delayMs = delay * 1000.0;
    t.ease = Ease::SineInOut;
    t.yoyoForever = true;
    t.properties.push_back(TweenProperty{[obj] { return static_cast<double>(obj->x); },
                                         [obj](double v) { obj->x = static_cast<float>(v); },
                                         static_cast<double>(obj->x + dx * _s)});
    t.properties.push_back(TweenProperty{[obj] { return static_cast<double>(obj->y); },
                                         [obj](double v) { obj->y = static_cast<float>(v); },
                                         static_cast<double>(obj->y + dy * _s)});
    engine().tweens().add(std::move(t));
}

void HomePageState::startIdleMotion() {
    bob(_sheep1, kSheep1Motion, 2.0, 0.6);
    bob(_sheep2, kSheep2Motion, 1.8, 0.3);
    bob(_sheep3, kSheep3Motion, 1.6, 0.0);
    bob(_boob1, kBoob1Motion, 2.0, 0.3);
    bob(_boob2, kBoob2Motion, 1.7, 0.0);
}

void HomePageState::enableButtons() {
    for (auto* b :
         {&_playBtn, &_missionsBtn, &_storeBtn, &_highScore1Btn, &_highScore2Btn, &_settingsBtn}) {
        (*b)->setEnabled(true);
    }
    _progressArea->touchable = true;
    if (_handlersAttached) {
        engine().automation().reached(Automation::Moment::HomeReady);
    }
}

void HomePageState::disableButtons() {
    for (auto* b :
         {&_playBtn, &_missionsBtn, &_storeBtn, &_highScore1Btn, &_highScore2Btn, &_settingsBtn}) {
        (*b)->setEnabled(false);
    }
    _progressArea->touchable = false;
}

void HomePageState::setDailyFightPercentage() {
    const double count = UserDataManager::getInstance().todaysCount();
    _dailyPercent = std::isfinite(count) ? std::floor(count / 10.0) : 0.0;
    const double shown = std::min(100.0, std::max(0.0, _dailyPercent));
    const float width = std::floor(2.0f * static_cast<float>(shown) * 38.0f / 100.0f);
    _barClip->clipRect = Rect{0.0f, 0.0f, width, _barFill->frame()->height};
    // Not capped at 100: the whole percentage, made smaller to fit across the icon square.
    fitText(*_dailyPercentTf,
            {NumberText::whole(_dailyPercent) + "%", NumberText::abbreviated(_dailyPercent) + "%"},
            _dailyPercentTf->boxWidth() - 2.0f * kDailyMargin, kDailySize, kDailyMinSize);
}

void HomePageState::refreshBoobsNr() {
    const double balance = UserDataManager::getInstance().boobsCollected;
    fitText(*_boobsTf, {NumberText::whole(balance), NumberText::abbreviated(balance)},
            kBalanceWidth, kBalanceSize, kBalanceMinSize);
    _boobsTf->x = _boobIcon->x - 7.0f - _boobsTf->width();
}

void HomePageState::attachHandlers() {
    if (_handlersAttached || _leaving) {
        return;
    }
    _handlersAttached = true;
    auto click = [this] { engine().sound().play("btnClick"); };
    _playBtn->triggered.add([this, click] {
        click();
        onPlay();
    });
    _missionsBtn->triggered.add([this, click] {
        click();
        missionsClicked.notify();
    });
    _storeBtn->triggered.add([this, click] {
        click();
        storeClicked.notify();
    });
    _highScore1Btn->triggered.add([this, click] {
        click();
        distanceScoresClicked.notify();
    });
    _highScore2Btn->triggered.add([this, click] {
        click();
        fightScoresClicked.notify();
    });
    _soundOnBtn->triggered.add([this, click] {
        click();
        setMuted(true);
    });
    _soundOffBtn->triggered.add([this, click] {
        click();
        setMuted(false);
    });
    _settingsBtn->triggered.add([this, click] {
        click();
        settingsClicked.notify();
    });
    _closeBtn->triggered.add([this, click] {
        click();
        engine().quit();
    });
    _progressArea->touched.add([this](const Touch& t) {
        if (t.phase == TouchPhase::Began && _progressArea->touchable) {
            dailyFightTouched.notify();
        }
    });
}

void HomePageState::onPlay() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    for (auto* b :
         {&_playBtn, &_closeBtn, &_missionsBtn, &_storeBtn, &_highScore1Btn, &_highScore2Btn}) {
        (*b)->setEnabled(false);
    }
    setChildIndex(_hider.get(), numChildren());
    _hider->visible = true;
    _hider->alpha = 0.0f;
    Tween fade;
    fade.target = _hider.get();
    fade.durationMs = 350.0;
    Quad* hider = _hider.get();
    fade.properties.push_back(
        TweenProperty{[hider] { return static_cast<double>(hider->alpha); },
                      [hider](double v) { hider->alpha = static_cast<float>(v); }, 1.0});
    fade.onComplete = [this] { playClicked.notify(); };
    engine().tweens().add(std::move(fade));
}

void HomePageState::setMuted(bool muted) {
    _soundOnBtn->visible = !muted;
    _soundOffBtn->visible = muted;
    engine().sound().setMute(muted);
    UserDataManager::getInstance().writeLocal("muteSounds", muted);
}

void HomePageState::destroy() {
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(_sheep1.get()), static_cast<DisplayObject*>(_sheep2.get()),
          static_cast<DisplayObject*>(_sheep3.get()), static_cast<DisplayObject*>(_boob1.get()),
          static_cast<DisplayObject*>(_boob2.get()), static_cast<DisplayObject*>(_hider.get())}) {
        engine().tweens().stopTarget(o);
    }
    for (auto* b : {&_playBtn, &_highScore2Btn, &_highScore1Btn, &_storeBtn, &_missionsBtn,
                    &_soundOnBtn, &_soundOffBtn, &_closeBtn, &_settingsBtn}) {
        (*b)->triggered.removeAll();
    }
    _progressArea->touched.removeAll();
    for (Signal<>* s : {&playClicked, &missionsClicked, &storeClicked, &distanceScoresClicked,
                        &fightScoresClicked, &dailyFightTouched, &settingsClicked}) {
        s->removeAll();
    }
    removeChildren();
}

void HomePageState::dump(nlohmann::json& out) const {
    auto state = [](const std::shared_ptr<Button>& b) {
        return nlohmann::json{{"enabled", b->enabled()}, {"visible", b->visible}};
    };
    out["buttons"] = {{"playBtn", state(_playBtn)},
                      {"missionsBtn", state(_missionsBtn)},
                      {"storeBtn", state(_storeBtn)},
                      {"highScoreBtn1", state(_highScore1Btn)},
                      {"highScoreBtn2", state(_highScore2Btn)},
                      {"soundOnBtn", state(_soundOnBtn)},
                      {"soundOffBtn", state(_soundOffBtn)},
                      {"closeBtn", state(_closeBtn)},
                      {"settingsBtn", state(_settingsBtn)}};
    out["progressAreaTouchable"] = _progressArea->touchable;
    out["handlersAttached"] = _handlersAttached;
    out["balanceText"] = _boobsTf->text();
    out["balanceRight"] = _boobsTf->x + _boobsTf->width();
    out["balanceWidth"] = _boobsTf->width();
    out["balanceSize"] = _boobsTf->fontSize();
    out["dailyText"] = _dailyPercentTf->text();
    out["dailyTextWidth"] = _dailyPercentTf->layout().contentWidth * _dailyPercentTf->scaleX;
    out["dailyTextLines"] = _dailyPercentTf->layout().lineCount;
    out["dailyBoxWidth"] = _dailyPercentTf->width();
    out["dailyBarWidth"] = _barClip->clipRect ? _barClip->clipRect->w * _s : 0.0f;
    out["scale"] = _s;
    out["backgroundTop"] = _b;
    out["layout"] = {{"iconBg", {_iconBg->x, _iconBg->y}},
                     {"playBtn", {_playBtn->x, _playBtn->y}},
                     {"missionsBtn", {_missionsBtn->x, _missionsBtn->y}},
                     {"storeBtn", {_storeBtn->x, _storeBtn->y}},
                     {"highScoreBtn1", {_highScore1Btn->x, _highScore1Btn->y}},
                     {"highScoreBtn2", {_highScore2Btn->x, _highScore2Btn->y}},
                     {"logo", {_logo->x, _logo->y}},
                     {"settingsBtn", {_settingsBtn->x, _settingsBtn->y}}};
}

}  // namespace pf
