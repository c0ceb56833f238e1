/*
 * Turns the slides and fades of a popup into tweens on the caller's Tweens. slide and fade each
 * stop what runs on their target before adding a tween, and leave combines the two for the way
 * out. No state is kept here: whatever must follow a motion travels in its completion callback.
 */
#include "PopupMotion.h"

namespace pf {

void PopupMotion::slide(Tweens& tweens, Container& panel, float toY, float toAlpha, double ms,
                        Ease ease, std::function<void()> done) {
    tweens.stopTarget(&panel);
    panel.setCached(true);  // one picture while it moves; its content may have changed
    // The tween holds bare pointers, so the panel must outlive it or have it stopped first.
    // Nothing here ends the caching; a caller that wants the panel live again does that itself.
    Container* p = &panel;
    Tween t;
    t.target = p;
    t.durationMs = ms;
    t.ease = ease;
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->y); },
                                         [p](double v) { p->y = static_cast<float>(v); }, toY});
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->alpha); },
                                         [p](double v) { p->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

void PopupMotion::fade(Tweens& tweens, DisplayObject& layer, float toAlpha, double ms,
                       std::function<void()> done) {
    tweens.stopTarget(&layer);
    DisplayObject* l = &layer;
    Tween t;
    t.target = l;
    t.durationMs = ms;
    t.ease = Ease::Linear;
    t.properties.push_back(TweenProperty{[l] { return static_cast<double>(l->alpha); },
                                         [l](double v) { l->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

void PopupMotion::leave(Tweens& tweens, Container& popup, Container& panel, DisplayObject& dimming,
                        float parkedY, float parkedAlpha, double slideMs, double fadeMs,
                        bool offStage) {
    // Without offStage the dimming layer and the popup's parent stay as they are.
    if (offStage) {
        DisplayObject* d = &dimming;
        fade(tweens, dimming, 0.0f, fadeMs, [d] { d->visible = false; });
    }
    Container* p = &popup;
    // Leaving hangs on the slide, not on the fade: a fadeMs longer than slideMs would see the
    // popup gone before its layer has faded. The parent is tested at the end, as the popup may
    // have been removed meanwhile.
    slide(tweens, panel, parkedY, parkedAlpha, slideMs, Ease::BackIn, [p, offStage] {
        if (offStage && p->parent() != nullptr) {
            // Stay alive while leaving, should the stage hold the last reference.
            const auto keep = p->shared_from_this();
            p->removeFromParent();
        }
    });
}

}  // namespace pf
